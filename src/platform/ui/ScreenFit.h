#pragma once
// Windows within the screen they are shown on, down to 1024x768: a window
// opens no larger than the screen's free area (as far as its minimum size
// lets it) and inside it; a window whose content needs more room shows it in
// a scroll area, so every input, button and total stays reachable.
#include <QPointer>
#include <QScrollArea>

class QApplication;
class QVBoxLayout;

namespace platform::ui {

// A window's body that scrolls where the window is smaller than the body's
// minimum size.  It asks for the body's own size, so a window keeps the size
// it would have had on a screen large enough; it takes no focus, so the
// window's tab order is the body's.
class ScrollBody : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollBody(QWidget* parent = nullptr);
    ~ScrollBody() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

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
};

// Lays the window out as a scroll body over `below` (the window's commands,
// which stay in view; none: the body alone) and answers the body's column,
// in which the window lays out its inputs, grids and totals.  Widgets made
// with the window as parent keep their place in the tab order.
QVBoxLayout* scrollBody(QWidget* window, QLayout* below = nullptr);

// At its first show: the window no larger than its screen's free area and
// within it.  The frame (title bar, borders) counts as the window manager
// draws it, at least 16 by 40 pixels.  A maximized or full-screen window
// is left to the window manager.
void keepOnScreen(QWidget* window);

// Every top-level window of the application is kept on its screen at its
// first show (menus, tool tips and pop-ups aside).
void keepWindowsOnScreen(QApplication& app);

}  // namespace platform::ui
