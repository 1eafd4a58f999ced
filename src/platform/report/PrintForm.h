#pragma once
// A banded print form: a page of given size and margins, bands of given
// heights, and items at millimetre positions within their bands.  A form is a
// description only; Renderer.h lays it out into pages, Painter.h draws them.
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform::report {

// The font of the form, a band or an item.  An empty family or a size of 0
// takes the form's own (a band's font inherits the page font, an item's the
// band font).
struct FontStyle {
    QString family;
    double pointSize = 0;
    bool bold = false;
    bool underline = false;
};

enum class Align { Left = 0, Right = 1, Center = 2 };

// Bands by the numbers the slip layout files use.  Group bands (kept by a
// field of the detail source) are for the list forms and come with them.
enum class BandKind {
    None = 0,   // outside every band: items there are kept, never printed
    PageHeader = 1,
    Title = 2,
    ColumnHeader = 3,
    Detail = 4,
    Summary = 5,
    PageFooter = 6,
};

enum class SystemKind { PageNumber, RowNumber, RowCount };

struct PrintItem {
    enum class Kind { Label, Field, System };
    Kind kind = Kind::Label;
    QRectF box;              // mm: left, top from the band's corner; width, height
    Align align = Align::Left;
    QString text;            // a label's caption
    QString source;          // a field's row source
    QString field;           // and its field name
    QString displayFormat;   // a field's display mask (platform::text::formatDisplay)
    SystemKind system = SystemKind::PageNumber;
    std::optional<FontStyle> font;   // none: the band's
    bool wordWrap = false;   // breaks the text into lines at word ends
    // A text wider than the box goes on in lines of the box's height under
    // it, indented (Fonts.h continuedLines); the band grows by them and
    // the items below it in the band move down.  Not with wordWrap.  An
    // item without it is drawn smaller to fit its box, down to 7 points;
    // a text that needs less goes on in further lines all the same.
    bool continues = false;
    // A text never broken over lines (a telephone, a code): drawn smaller to
    // fit its box, down to 7 points; one that would need less goes on whole
    // on the line under its row, as a figure does.
    bool unbroken = false;

    static PrintItem label(const QRectF& box, const QString& text, Align align = Align::Left);
    static PrintItem fieldText(const QRectF& box, const QString& source, const QString& field,
                               Align align = Align::Left, const QString& displayFormat = {});
    static PrintItem systemItem(const QRectF& box, SystemKind kind, Align align = Align::Right);
};

struct Band {
    bool enabled = true;
    double height = 0;       // mm
    FontStyle font;
    std::vector<PrintItem> items;
};

struct PageSetup {
    double width = 210;      // mm, as the paper stands in portrait
    double length = 297;
    double leftMargin = 10;
    double rightMargin = 10;
    double topMargin = 10;
    double bottomMargin = 10;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    FontStyle font{QStringLiteral("Courier New"), 10};

    // The page as it is printed: landscape turns width and length.
    double pageWidth() const;
    double pageLength() const;
};

class PrintForm {
public:
    PageSetup page;
    QString title;           // the print job's title
    QString detailSource;    // the row source the detail band runs over
    // A line of a band (its items at one top) whose fields all print nothing
    // is left out with its labels, as is a line of labels alone right above
    // it (a heading): a slip prints no block of a record it lacks.  The lines
    // below keep their places.
    bool leaveOutBlankLines = false;

    // Every band kind but None has a band, made on first use.
    Band& band(BandKind kind);
    const Band* findBand(BandKind kind) const;
    // Items placed on band None.
    std::vector<PrintItem> unplaced;

    // Adds the item to the band (None keeps it in `unplaced`).
    void addItem(BandKind kind, PrintItem item);
    // Every band on or off.
    void setBandsEnabled(bool on);

private:
    std::map<BandKind, Band> m_bands;
};

// Rows a form prints from.  A header source has one row, a detail source
// one per line; values by field name (any case).
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    virtual bool hasField(const QString& field) const = 0;
    // NULL when the row or the field is missing.
    virtual QVariant value(int row, const QString& field) const = 0;
    // The text an item prints: the value through the display mask
    // (platform::text::formatDisplay; no mask: dates "dd.MM.yy").  A missing
    // row or field prints nothing.
    virtual QString displayText(int row, const QString& field, const QString& displayFormat) const;
};

// Rows held in memory: column names and rows of values in that order.
class VectorRowSource : public RowSource {
public:
    VectorRowSource() = default;
    VectorRowSource(QStringList fields, std::vector<QVariantList> rows);

    int rowCount() const override { return int(m_rows.size()); }
    bool hasField(const QString& field) const override;
    QVariant value(int row, const QString& field) const override;

    void setRows(std::vector<QVariantList> rows) { m_rows = std::move(rows); }
    void clear() { m_rows.clear(); }
    const QStringList& fields() const { return m_fields; }
    // One value of a row given anew (a row or field it lacks: nothing).
    void setValue(int row, const QString& field, const QVariant& value);

private:
    int column(const QString& field) const;

    QStringList m_fields;
    std::vector<QVariantList> m_rows;
};

// One run over a stream's rows, from the first, a row at a time as asked.
class RowCursor {
public:
    virtual ~RowCursor() = default;
    // The next row's values in the order of the stream's fields(); false
    // after the last.
    virtual bool next(std::vector<QVariant>& values) = 0;
};

// Rows too many to hold, read one after another: each run (open) reads
// them anew from the first.
class RowStream {
public:
    virtual ~RowStream() = default;
    virtual QStringList fields() const = 0;
    virtual std::unique_ptr<RowCursor> open() const = 0;
};

// The sources of one print by name; the form names the detail source.
using RowSources = std::map<QString, const RowSource*>;

}  // namespace platform::report
