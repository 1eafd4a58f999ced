#pragma once
// One column of a list grid, and the display masks its cells are shown with.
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

// A number through a display mask, with "." between thousands and "," before
// the decimals, whatever the machine's locale:
//   0      a digit that is always written (the leftmost 0 before the point and
//          the rightmost after it fix the digits always present)
//   #      a digit written only when the number has one there
//   .      the decimal point (the first one counts)
//   ,      anywhere in the number part: group the thousands
// Text before and after the number part is copied (",0.## YTL").  Rounding is
// half away from zero, as the system's Format rounds; a result of zero has no
// sign.  ",.##" shows 0 as an empty text.
QString formatFloat(const QString& mask, double value);

// A cell's text: a number through formatFloat, a date or time stamp through
// FormatDateTime; without a mask dates read "dd.MM.yy" (time stamps add
// "hh:nn:ss" when they have a time), fractions show up to 15 significant
// digits with a decimal comma.  NULL shows as an empty text.
QString formatDisplay(const QString& mask, const QVariant& value);

// True for a value of a number type (whole numbers and fractions).
bool isNumber(const QVariant& value);

// A cell's alignment: the column's own, else numbers right and everything
// else left; always vertically centred.
Qt::Alignment cellAlignment(const GridColumn& column, const QVariant& value);

}  // namespace platform::ui
