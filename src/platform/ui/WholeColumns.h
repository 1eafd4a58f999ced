#pragma once
// A grid column is shown whole or not at all: a figure cut by the edge of
// the grid's view would read as another figure ("383,26" as "38").  The grid
// scrolls sideways column by column, so the first column in view stands
// whole, but a column may stand partly beyond the right edge (at the end of
// the scroll, beyond the left one): such a column is not drawn, in its rows
// nor in the title row, but painted as the empty room beyond the last
// column, and the scroll bar says there is more.  A click on it scrolls it
// whole into view.  A grid with a column wider than the whole view scrolls
// by the pixel, so that its end can be reached.  Shift with the wheel
// scrolls it sideways, a column a notch.
//
// What is drawn is worked out at each painting from where the columns stand
// then, and every scroll, resize or column change paints the grid afresh
// (a scroll would otherwise move the pixels of a column held back into the
// room of one in view).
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
