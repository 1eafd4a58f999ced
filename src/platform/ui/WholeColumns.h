#pragma once
// A grid column is shown whole or not at all: a figure cut by the edge of
// the grid's view would read as another figure ("383,26" as "38").  The grid
// scrolls sideways column by column, so the first column in view stands
// whole, but at the end of the scroll the last column stands at the right
// edge: a column cut by either edge of the view is not drawn, in its rows
// nor in the title row, and the scroll bar says there is more.  A grid with
// a column wider than the whole view scrolls by the pixel, so that its end
// can be reached.
class QTableView;

namespace platform::ui {

// Keeps the view's columns whole from now on.
void keepColumnsWhole(QTableView* view);

// Where, in the view's viewport, the columns shown whole begin and end: the
// right edge of a column cut by the view's left edge (else 0) and the left
// edge of one cut by its right edge (else the viewport's width).
struct WholeSpan {
    int left = 0;
    int right = 0;
};
WholeSpan wholeColumns(const QTableView* view);

}  // namespace platform::ui
