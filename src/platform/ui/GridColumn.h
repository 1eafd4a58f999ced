#pragma once
// One column of a list grid; its cells show through platform/text/NumberFormat.
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>

class QTableView;

namespace platform::ui {

// What a window says about one column of its grid.  The field names a column
// of the grid's query (any case); the layout file keeps title, width,
// visibility and order, the rest is the window's design.  Windows describe
// columns with designated initializers: {.field = "ADI", .title = "AD", .width = 100}.
struct GridColumn {
    QString field{};
    QString title{};
    // Pixels; the grid widens a column of its design to its title and to
    // the widest figure or date of its display format.
    int width = 64;
    bool visible = true;
    // A display mask: ",0.00", ",0.##", "dd.MM.yy", ...  A column of texts the
    // window makes itself names the mask they were made with, for its width.
    QString displayFormat{};
    Qt::Alignment alignment{};    // none: numbers right, everything else left
    int tag = 0;                  // export kind: 1 summed money, 2 two decimals, 3 four decimals
    QColor color{};               // cell background; invalid: the grid's own
    QColor textColor{};           // invalid: the grid's own
    bool bold = false;
};

// A cell's alignment: the column's own, else numbers right and everything
// else left; always vertically centred.
Qt::Alignment cellAlignment(const GridColumn& column, const QVariant& value);

// The width a cell of the view needs to show the text whole, between the
// grid line and the cell's margins.
int cellWidth(const QTableView* view, const QString& text);
// The width a column of the view needs to show its title (as the header
// draws it, with room for the sort marker where it stands on this column;
// nothing for a hidden column) and each of the texts whole.
int neededColumnWidth(const QTableView* view, int column, const QStringList& texts);
// A cell's text that reads as another when cut, so that its column is
// widened to it: one word (a figure, a date, a code, a barcode) or a
// telephone number (digits in groups: "0532 123 45 67").
bool mustShowWhole(const QString& text);
// Widens every column of a grid of the window's own making to its title.
void fitColumnTitles(QTableView* view);

}  // namespace platform::ui
