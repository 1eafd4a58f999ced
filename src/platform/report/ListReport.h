#pragma once
// The print form of a list, described as data: a page header on every page
// (dealer name and print time at the left, branch at the right, the fixed
// heading and the list's title centred, "Sayfa No:" with the page number,
// the header lines of the record the list is about), a column header, one
// detail line per row of the list in its order, and a summary with the
// totals as the window shows them.  Printed even when the list is empty.
#include "platform/report/Painter.h"
#include "platform/report/PrintForm.h"

#include <QDateTime>

#include <map>
#include <memory>

namespace platform::ui {
class QueryModel;
}

namespace platform::report {

struct ListReportColumn {
    QString title;               // the column header's caption
    QString field;               // the row's field
    double width = 20;           // mm
    Align align = Align::Left;
    QString displayFormat{};     // platform::text::formatDisplay mask
    // A value wider than the column goes on in further lines of its row,
    // indented, at the form's size (lines of text set out in columns of
    // their own); otherwise it is drawn smaller on its line, and goes on
    // in further lines only where it would need less than 7 points.
    bool continues = false;
    // A column of codes (a telephone, a tax number, a barcode, a card's
    // code): the characters of the longest value its field holds.  A value
    // is never broken over lines, and every value prints at one size.
    int codeLength = 0;
    // A column of names: the characters of the longest word its field
    // holds.  A name goes on in further lines of its row only at a blank
    // or after a hyphen, as a value that `continues`, and every name prints
    // at one size.
    int wordLength = 0;
};

enum class PaperSize { Letter, A4 };

struct ListReport {
    QString heading;             // the fixed heading of the form
    QString jobTitle;            // the print job's title
    std::vector<ListReportColumn> columns;
    // A second line of each row and of the column header, its columns from
    // the left margin again; none: one line per row.
    std::vector<ListReportColumn> secondLine;
    QStringList headerLines;     // data of the record the list is about
    QString pageLabel = QStringLiteral("Sayfa No:");   // before the page number
    QString timeFormat = QStringLiteral("dd-mm-yyyy hh:nn");   // of the print time
    // The summary: its caption ("Toplamlar  : ", "Toplam") and the total
    // texts under the columns of these fields, each right-aligned in its
    // column's place, widened for it where the page and the widest
    // columns have room.  No caption and no totals: no summary band.
    QString summaryLabel;
    std::map<QString, QString> totals;
    // A second line of totals under the summary's first, under the columns
    // of these fields (of either line of columns).
    std::map<QString, QString> secondTotals;
    // Further summary lines under it, each across the page (forms whose
    // totals carry captions of their own).
    QStringList summaryLines;
    PaperSize paper = PaperSize::Letter;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    FontStyle font{QStringLiteral("Courier New"), 9};

    // Filled by the window at print time.
    QString dealerName;
    QString branch;
    QString title;
    QDateTime printedAt;

    // The banded form; the detail band runs over the row source named
    // `detailSource`.  Columns wider together than the page between its
    // margins are narrowed to fit it.  A column of codes or names holds its
    // longest value (word) at 7 points wherever the page has the room,
    // asks for the room it takes at the form's size, and prints at the
    // largest size at which it fits (docs/lists.md tells the order in which
    // the columns give and take room).
    PrintForm form(const QString& detailSource = QStringLiteral("LIST")) const;
    RenderedReport render(const RowSource& rows) const;
    // Laid out page by page as it is drawn, the rows read anew each time.
    RenderedReport renderStreamed(std::shared_ptr<const RowStream> rows) const;
};

// Every row of a list grid's model in the grid's order, one at a time,
// without the model holding them (QueryModel::walkRows).
class QueryRowStream : public RowStream {
public:
    explicit QueryRowStream(platform::ui::QueryModel& model) : m_model(model) {}
    QStringList fields() const override;
    std::unique_ptr<RowCursor> open() const override;

private:
    platform::ui::QueryModel& m_model;
};

}  // namespace platform::report
