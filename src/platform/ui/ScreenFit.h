#pragma once
// Windows within the screen they are shown on, down to 1024x768: a window
// opens wide enough to show every column of its grids and every row of its
// body whole, and no larger than the screen's free area (as far as its
// minimum size lets it), inside it; a window whose content needs more room
// than that shows it in a scroll area, so every input, button and total
// stays reachable.
#include <QPointer>
#include <QScrollArea>

class QApplication;
class QTableView;
class QVBoxLayout;

namespace platform::ui {

// A window's body that scrolls down where the window is shorter than the
// body.  It asks for the body's own size, so a window keeps the size it
// would have had on a screen large enough; it is never narrower than the
// body's minimum width, as far as the screen goes (a body scrolled sideways
// cuts what it shows at the window's edge), so the window cannot be made
// narrower than what it shows whole; it takes no focus, so the window's tab
// order is the body's.
class ScrollBody : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollBody(QWidget* parent = nullptr);
    ~ScrollBody() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // While measured (keepOnScreen), the body's minimum width is the
    // body's own even where the screen is narrower.
    void setMeasured(bool measured);

    // The body's column of rows (made by scrollBody).  It is laid on the body
    // when the window is first polished, just before its first show: the
    // widgets the window makes with itself as parent and lays out in the
    // column move into the body only then, once the window is whole (their
    // event filters see the move with every member of the window made).
    QVBoxLayout* column() const { return m_column; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend QVBoxLayout* scrollBody(QWidget* window, QLayout* below);
    void layBody();

    QVBoxLayout* m_column = nullptr;
    bool m_laid = false;
    bool m_measured = false;
};

// Lays the window out as a scroll body over `below` (the window's commands,
// which stay in view; none: the body alone) and answers the body's column,
// in which the window lays out its inputs, grids and totals.  Widgets made
// with the window as parent keep their place in the tab order.
QVBoxLayout* scrollBody(QWidget* window, QLayout* below = nullptr);

// The width a grid needs beside its columns: its row header, its frame and
// room for a vertical scroll bar.
int gridChromeWidth(const QTableView* grid);

// The width a grid needs to show every column whole: its columns and the
// rest (gridChromeWidth).
int gridWidthNeeded(const QTableView* grid);

// The width at which a grid still shows its widest column whole: no grid
// is narrower (fitGrids), so that each column can be scrolled whole into
// view.
int gridLeastWidth(const QTableView* grid);

// The grid fits its columns to its view itself (platform/ui/FitLines.h):
// its window opens wide enough for its columns as they stand, but the grid
// is not held to that width and narrows with its window.
void letGridNarrow(QTableView* grid);

// Makes the window's grids (those on tab pages not shown included) as wide
// as their columns where `room` (the screen's free width, less the frame)
// holds the window then: they keep that minimum width (a grid let narrow
// aside); else no narrower than their widest column (gridLeastWidth).
// Answers the width the window needs to show them and its scroll bodies
// without scrolling sideways, as its layout lays it out; 0 for a window
// without a layout.
// A grid held to a width narrower than its columns (a fixed width) may
// grow to them from then on.
int fitGrids(QWidget* window, int room);

// At its first show: the window widened to what fitGrids needs, then no
// larger than its screen's free area and within it.  A window of a fixed
// width keeps a fixed width, the one its grids need.  The frame (title bar,
// borders) counts as the window manager draws it, at least 16 by 40
// pixels.  A maximized window takes the screen's free area as its own size
// (without a window manager nothing else would maximize it); a full-screen
// window is left to the window manager.
void keepOnScreen(QWidget* window);

// A grid of the window has widened a column to what it shows: once the
// events queued are done, a window already shown is widened to its grids
// again as at its first show, up to its screen's free area.
void fitAgain(QWidget* window);

// Every top-level window of the application is kept on its screen at its
// first show (menus, tool tips and pop-ups aside); every grid keeps its
// columns whole (platform/ui/WholeColumns.h); every label, line edit and
// choice, and the rows of a choice's list, have room for the marks of their
// capitals (platform/ui/MarkRoom.h); a choice's open list is as wide as its
// widest entry; a read-only box shows a text given to it from its start.
void keepWindowsOnScreen(QApplication& app);

}  // namespace platform::ui
