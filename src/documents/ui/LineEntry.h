#pragma once
// The pieces the sale entry windows share around their line grid: the
// grid's column set, the price menu, the keys that step a quantity, the
// name lookup's match, the dates of a line, the low batch stock warning and
// the small inputs of their headers.
#include "platform/ui/LineGrid.h"
#include "documents/GoodsLines.h"
#include "documents/GoodsReads.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class QAction;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QStatusBar;
class QVBoxLayout;
class QMenu;
class QWidget;

namespace documents {

// The eleven columns of a sale line grid (No, barcode, name, VAT, quantity,
// price, total, pest, batch, manufacture, expiry) with the window's widths
// and the pest editor's length.
std::vector<platform::ui::LineGridColumn> saleLineColumns(const std::array<int, 11>& widths, int pestLength);

// The price menu: four entries, each choosing its level (1 to 4), popped up
// by the grid's context menu.
QMenu* makePriceMenu(platform::ui::LineGrid* grid, QAction* (&items)[4], const std::function<void(int)>& choose);
// Its entries for the line: "&n. Fiyat = " and the level price, enabled on
// the price column of a line with goods and a price above 0.
void fillPriceMenu(QAction* (&items)[4], const GoodsLine& line, bool priceColumn);

// "+" adds 1 to a quantity above 0, "-" takes 1 from one above 1 (typed on
// the quantity cell): the new quantity, or 0 when the key changes nothing.
double steppedQuantity(double quantity, bool plus);
// The goods name the name lookup stands on: the text itself when it is a
// name, else the first name that begins with it.
QString lookedUpName(const QStringList& names, const QString& typed);
// The change a date typed in a date column makes: a manufacture date
// brings the expiry two years on.
LineChange dateChange(bool manufacture, const QDate& date);
// The warning of a batch with less stock than the line's quantity.
QString lowBatchStockText(const Batch& batch, const QString& kalmistir);

// A number as the system's FloatToStr writes it: decimal comma, no grouping.
QString floatText(double v);
// A date input of the headers; an empty one shows blank at its minimum.
QDateEdit* entryDateEdit(QWidget* parent, bool emptyAllowed);
QDate entryDateValue(const QDateEdit* edit);
// A stock text painted white above the critical level, red otherwise.
void paintStock(QWidget* label, double stock, double critical);
// A label's text colour, and its background when one is given (an invalid
// colour keeps the background as it is).
void paintLabel(QWidget* label, const QColor& background, const QColor& text);

// The rows beneath a sale grid: the figures' labels, made here, each after
// its caption, then the status bar without a size grip.
struct GridFigure {
    QString caption;
    QLabel** label;
};
QStatusBar* addGridFigures(QWidget* window, QVBoxLayout* box, std::initializer_list<GridFigure> figures);

// The goods names of the name lookups come from readGoodsNames
// (documents/GoodsReads.h), read afresh each time a lookup opens.

// The goods a barcode, code or name editor names on Enter: an empty text
// beeps; a barcode or code not found shows `notFound`, a name no goods
// bears kMalAdiBulunamadi (error, OK and Help, help context 1121).  guarded
// runs the read and shows its error.
extern const QString kMalAdiBulunamadi;
enum class GoodsKey { Barcode, Code, Name };
std::optional<GoodsItem> typedGoods(platform::ui::LineGrid* grid, GoodsKey key, const QString& text,
                                    const QStringList& names, const QString& notFound,
                                    const std::function<void(const std::function<void()>&)>& guarded);

// The wiring every entry window's line grid repeats: the columns up to
// `keyColumns` find a line's goods, the others edit only a filled line; the
// lookup's entries; Enter in an editor and on a cell; other keys of the
// window's own, then Backspace, which clears the line; the cursor's arrival
// at a cell.
struct LineGridWiring {
    int keyColumns = 0;
    std::function<bool(int line)> filled{};
    std::function<QStringList(int line, int col)> lookup{};
    std::function<bool(int line, int col, const QString& text)> editorEnter{};
    std::function<void(int line, int col)> gridEnter{};
    std::function<bool(int line, int col, QKeyEvent* event)> key{};   // true: handled
    std::function<void(int line, int col)> clear{};                 // Backspace
    std::function<void(int line, int col)> entered{};
};
void wireLineGrid(platform::ui::LineGrid* grid, LineGridWiring wiring);
// The goods name lookup: the names read afresh into `names` each time it opens.
std::function<QStringList(int, int)> goodsNameLookup(QStringList& names);

// The grid behaviour both sale windows share, over the window's lines:
// which cells edit, what a blank opens an editor with, the lookup lists
// (goods names, the goods' pests and batches, read when they open), "+"
// and "-" on the quantity cell, Backspace, Enter on a cell and in every editor, the editors being
// left, the price menu on the price editor and its choice, a new pest.  The
// window answers through its hooks and keeps the cursor's arrival at a
// cell; the columns are those of saleLineColumns.
class SaleLineEntry {
public:
    enum Col { ColBarkod = 1, ColAdi, ColKdv, ColAdet, ColFiyat, ColTutar, ColZararli, ColSarj, ColImal, ColSon };
    // The engines' line checks name these columns (documents/GoodsLines.h).
    static_assert(ColAdet == kSaleQuantityColumn && ColFiyat == kSalePriceColumn);

    struct Hooks {
        std::function<void(int line, const GoodsItem& goods)> setGoods;
        std::function<void(int line, const LineChange& change)> change;
        std::function<void(int line, int col)> clear;          // Backspace
        std::function<void(const std::function<void()>&)> guarded;   // runs a read, shows its error
        std::function<void(int line, int col)> entered{};      // the cursor came to a cell
        // The stock of the batch Enter takes (nullptr: cleared); unset: not shown.
        std::function<void(const Batch* batch)> batchStock{};
    };

    // Where the two sale windows differ.
    struct Rules {
        QString kalmistir;          // the low batch stock warning's word
        // The batch stock is checked for goods of list kind 1 as well (they
        // need no batch; the credit sale lets them pass).
        bool listKindBatchStock = false;
        // The batch an empty one becomes when Enter passes the price of
        // goods of list kind 1.
        QString listKindBatch;
        // An empty manufacture date editor takes today.
        bool emptyManufactureToday = false;
        // Opening the pest editor puts the goods' first pest on the line.
        bool firstPestOnOpen = false;
    };

    SaleLineEntry(platform::ui::LineGrid* grid, GoodsLines& lines, Hooks hooks, Rules rules);

    // The price menu pops up on the price editor too.
    void setPriceMenu(QMenu* menu) { m_priceMenu = menu; }

    // The next line at the entry column; the last line stays at its last column.
    void nextLine(int line);
    // Enter on a cell outside its editor, as every sale window moves: an
    // empty cell beeps; the goods and quantity, pest, manufacture and expiry
    // cells move on.  False for the price, total and batch cells, whose
    // move the window decides.
    bool moveOnEnter(int line, int col);
    // After a date was taken: from the manufacture date to the expiry, from
    // the expiry to the next line.
    void moveAfterDate(int line, int col);
    // A level of the price menu: into the open price editor, else the line's price.
    void choosePrice(int level);
    // Enter in the barcode, name or quantity editor (the barcode's unknown
    // code told with help context 1121); true when the editor closes.
    bool enterGoods(int line, int col, const QString& text);
    // A pest typed or chosen: a new one is written at once for the goods.
    void acceptPest(int line, const QString& text);

    // Enter on a cell: moveOnEnter, then the price, total and batch cells.
    void gridEnter(int line, int col);
    // Enter in an editor; true when it closes.
    bool editorEnter(int line, int col, const QString& text);
    // The pest or manufacture date editor left to another input.
    void editorLeft(int line, int col, const QString& text, bool changed);
    // A batch typed or chosen (index: the lookup's highlighted entry).
    void takeBatch(int line, const QString& text, int index);
    // A date typed in a date column; false when the text is no date.
    bool takeDate(int line, int col, const QString& text, bool move);

    GoodsItem current;              // the goods the goods list stands on: the last looked up or entered
    int entryCol = 1;               // where the next line starts: 1 barcode, 2 name
    QStringList goodsNames;         // the name lookup's entries
    QStringList pests;              // the pests of the line's goods
    std::vector<Batch> batches;     // the batch editor's entries

private:
    void editorOpened(int line, int col);

    platform::ui::LineGrid* m_grid;
    GoodsLines& m_lines;
    Hooks m_hooks;
    Rules m_rules;
    QMenu* m_priceMenu = nullptr;
    bool m_priceMenuOnEditor = false;
};

}  // namespace documents
