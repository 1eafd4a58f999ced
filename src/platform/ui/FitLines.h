#pragma once
// A grid of report lines (text of a fixed-pitch font, its figures in fixed
// fields): a line wider than the grid's view would be cut inside a figure
// at the view's edge ("11.111" for 11.111.113).  The lines are shown in the
// largest type, up to the grid's own, at which they fit the view, down to
// 7 point; each column of lines is as wide as its characters in that type.
// The grid is never narrower than its lines at 7 point, so a window holding
// it cannot be made narrower than what it shows whole.
#include <QFont>

#include <vector>

class QTableView;

namespace platform::ui {

// A column of the grid whose texts are at most `characters` long.
struct LinesColumn {
    int column = 0;
    int characters = 0;
};

// Fits the columns of lines (and the grid's other columns, as wide as they
// are) to the grid's view from now on, as the view is resized.
void fitLinesToView(QTableView* grid, std::vector<LinesColumn> columns);
inline void fitLinesToView(QTableView* grid, int column, int characters)
{
    fitLinesToView(grid, std::vector<LinesColumn>{{column, characters}});
}

// The fixed-pitch type report lines are written in.
QFont linesFont(int pointSize = 9);

// The width a column needs for lines of `characters` in the grid's font.
int linesWidth(const QTableView* grid, int characters);

}  // namespace platform::ui
