#pragma once
// One column of a list grid; its cells show through platform/text/NumberFormat.
#include <QColor>
#include <QString>
#include <QVariant>

namespace platform::ui {

// What a window says about one column of its grid.  The field names a column
// of the grid's query (any case); the layout file keeps title, width,
// visibility and order, the rest is the window's design.  Windows describe
// columns with designated initializers: {.field = "ADI", .title = "AD", .width = 100}.
struct GridColumn {
    QString field{};
    QString title{};
    int width = 64;               // pixels
    bool visible = true;
    QString displayFormat{};      // a display mask: ",0.00", ",0.##", "dd.MM.yy", ...
    Qt::Alignment alignment{};    // none: numbers right, everything else left
    int tag = 0;                  // export kind: 1 summed money, 2 two decimals, 3 four decimals
    QColor color{};               // cell background; invalid: the grid's own
    QColor textColor{};           // invalid: the grid's own
    bool bold = false;
};

// A cell's alignment: the column's own, else numbers right and everything
// else left; always vertically centred.
Qt::Alignment cellAlignment(const GridColumn& column, const QVariant& value);

}  // namespace platform::ui
