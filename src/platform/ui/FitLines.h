#pragma once
// A grid of report lines (text of a fixed-pitch font in one column, its
// figures in fixed fields): a line wider than the grid's view would be cut
// inside a figure at the view's edge ("11.111" for 11.111.113).  The lines
// are shown in the largest type, up to the grid's own, at which the longest
// line fits the view, down to 7 point; the column is as wide as that line.
// Only a view too narrow for 7 point scrolls sideways.
class QTableView;

namespace platform::ui {

// Fits `column` of the grid, whose lines are at most `characters` long, to
// the grid's view from now on (as the view is resized).
void fitLinesToView(QTableView* grid, int column, int characters);

// The width a column needs for lines of `characters` in the grid's font.
int linesWidth(const QTableView* grid, int characters);

}  // namespace platform::ui
