#include "platform/ui/ScreenFit.h"

#include "platform/ui/MarkRoom.h"
#include "platform/ui/TurkishChoice.h"
#include "platform/ui/WholeColumns.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QEvent>
#include <QHeaderView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace platform::ui {

namespace screenfit {

// Set on a grid that fits its columns to its view (letGridNarrow).
constexpr const char* kNarrows = "narrowsWithItsWindow";

// The room a window has on its screen: the screen's free area less the
// frame the window manager draws (before it has drawn one, room for a
// title bar and borders).
QSize freeRoom(const QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const QSize strut = (window->frameGeometry().size() - window->size()).expandedTo(QSize(16, 40));
    return screen->availableGeometry().size() - strut;
}

// The width a part of a window may have on its screen: the window's room
// less what the window lays beside the part.
int roomAcross(const QWidget* part)
{
    const QWidget* window = part->window();
    const int beside = window == part ? 0 : std::max(0, window->width() - part->width());
    return freeRoom(window).width() - (part->isVisible() ? beside : 0);
}

}  // namespace screenfit

ScrollBody::ScrollBody(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("ScrollBody"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
}

ScrollBody::~ScrollBody()
{
    // A column never laid on the body (the window was never shown) is ours.
    if (!m_laid)
        delete m_column;
}

QSize ScrollBody::sizeHint() const
{
    if (!widget())
        return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    return widget()->sizeHint() + QSize(frame, frame);
}

QSize ScrollBody::minimumSizeHint() const
{
    // Room for a few lines and the vertical scroll bar that reaches the rest.
    const int line = fontMetrics().height();
    QSize hint(12 * line, 4 * line);
    if (widget()) {
        // The body whole across, beside the vertical scroll bar it may need:
        // scrolled sideways, it would cut what it shows at the window's
        // edge.  Only a body wider than the screen scrolls sideways.
        const int body = widget()->minimumSizeHint().expandedTo(widget()->minimumSize()).width();
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
        int across = body + 2 * frameWidth() + bar;
        if (!m_measured)
            across = std::min(across, screenfit::roomAcross(this));
        hint.setWidth(std::max(hint.width(), across));
    }
    return hint;
}

void ScrollBody::setMeasured(bool measured)
{
    if (m_measured == measured)
        return;
    m_measured = measured;
    updateGeometry();
}

bool ScrollBody::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish && watched == window())
        layBody();
    // The body laid out afresh (a text shown, a row added): the window
    // lays itself out again with the body's new minimum width.
    if (event->type() == QEvent::LayoutRequest && watched == widget())
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

void ScrollBody::layBody()
{
    if (m_laid || !m_column)
        return;
    m_laid = true;
    window()->removeEventFilter(this);
    widget()->setLayout(m_column);
    widget()->installEventFilter(this);
}

QVBoxLayout* scrollBody(QWidget* window, QLayout* below)
{
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* scroll = new ScrollBody(window);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("Body"));
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    if (below) {
        // The commands keep the window's margins below the body.
        auto* bar = new QWidget(window);
        bar->setLayout(below);
        outer->addWidget(bar);
    }
    // The column has no widget until the window is polished (see column()).
    scroll->m_column = new QVBoxLayout;
    if (window->testAttribute(Qt::WA_WState_Polished))
        scroll->layBody();
    else
        window->installEventFilter(scroll);
    return scroll->m_column;
}

namespace screenfit {

// The columns' width: each shown column as wide as it stands, a stretched
// one as wide as its title.
int columnsWidth(const QHeaderView* header)
{
    int last = -1;
    for (int visual = header->count() - 1; visual >= 0 && last < 0; --visual)
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            last = header->logicalIndex(visual);
    int width = 0;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const bool stretched = header->sectionResizeMode(section) == QHeaderView::Stretch
                            || (header->stretchLastSection() && section == last);
        width += stretched ? std::max(header->minimumSectionSize(), header->sectionSizeHint(section))
                           : header->sectionSize(section);
    }
    return width;
}

// A grid of the window that shows when its window does, or when its tab page
// is chosen: not one of a calendar or a pop-up, nor one hidden.
bool shownWith(const QTableView* grid, const QWidget* window)
{
    if (grid->window() != window)
        return false;
    for (const QWidget* w = grid; w && w != window; w = w->parentWidget()) {
        if (qobject_cast<const QCalendarWidget*>(w))
            return false;
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return false;
    }
    return true;
}

// A layout and the layouts within it compute their sizes afresh.
void invalidateLayout(QLayout* layout)
{
    layout->invalidate();
    for (int i = 0; QLayoutItem* item = layout->itemAt(i); ++i)
        if (QLayout* inner = item->layout())
            invalidateLayout(inner);
}

// Every layout of the window computes its sizes afresh.
void invalidateLayouts(QWidget* window)
{
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window)
            continue;
        if (w->layout())
            invalidateLayout(w->layout());
        w->updateGeometry();
    }
    if (window->layout())
        invalidateLayout(window->layout());
}

}  // namespace screenfit

int gridChromeWidth(const QTableView* grid)
{
    int width = 2 * grid->frameWidth();
    if (!grid->verticalHeader()->isHidden())
        width += grid->verticalHeader()->sizeHint().width();
    if (grid->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid->verticalScrollBar());
    return width;
}

int gridWidthNeeded(const QTableView* grid)
{
    return screenfit::columnsWidth(grid->horizontalHeader()) + gridChromeWidth(grid);
}

int gridLeastWidth(const QTableView* grid)
{
    const QHeaderView* header = grid->horizontalHeader();
    int widest = 0;
    for (int section = 0; section < header->count(); ++section)
        if (!header->isSectionHidden(section))
            widest = std::max(widest, header->sectionSize(section));
    return widest + gridChromeWidth(grid);
}

void letGridNarrow(QTableView* grid) { grid->setProperty(screenfit::kNarrows, true); }

int fitGrids(QWidget* window, int room)
{
    QLayout* layout = window->layout();
    if (!layout)
        return 0;
    // The layout is asked for its minimum with every grid as wide as its
    // columns and every scroll body as wide as its body.
    struct Kept {
        QPointer<QTableView> grid;
        int minimum;
        bool narrows;
    };
    std::vector<Kept> kept;
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        if (!screenfit::shownWith(grid, window))
            continue;
        const int needed = gridWidthNeeded(grid);
        // A grid held to a width narrower than its columns grows to them.
        if (grid->maximumWidth() < needed)
            grid->setMaximumWidth(needed);
        // Never narrower than its widest column: every column can be
        // scrolled whole into view, End's last one among them.  A grid
        // that fits its columns to its view keeps its own least width.
        const bool narrows = grid->property(screenfit::kNarrows).toBool();
        const int least = gridLeastWidth(grid);
        if (!narrows && grid->minimumWidth() < least)
            grid->setMinimumWidth(least);
        if (needed <= grid->minimumWidth())
            continue;
        kept.push_back({grid, grid->minimumWidth(), narrows});
        grid->setMinimumWidth(needed);
    }
    const QList<ScrollBody*> bodies = window->findChildren<ScrollBody*>();
    for (ScrollBody* body : bodies)
        body->setMeasured(true);
    screenfit::invalidateLayouts(window);
    const int needed = layout->totalMinimumSize().width();
    // Where the screen holds them, the grids stay that wide, so that the
    // layout gives each its columns; else they scroll as they did.  A grid
    // that fits its columns to its view narrows with the window.
    for (const Kept& k : kept)
        if (k.grid && (needed > room || k.narrows))
            k.grid->setMinimumWidth(k.minimum);
    for (ScrollBody* body : bodies)
        body->setMeasured(false);
    screenfit::invalidateLayouts(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return needed;
}

void keepOnScreen(QWidget* window)
{
    QScreen* screen = window->screen();
    // A full-screen window is the window manager's to fit.
    if (!screen || (window->windowState() & Qt::WindowFullScreen))
        return;
    const QRect area = screen->availableGeometry();
    const QSize strut = area.size() - screenfit::freeRoom(window);
    if (window->windowState() & Qt::WindowMaximized) {
        // A window manager maximizes it; without one (or before it does)
        // the window takes the screen's free area as its own size, so it
        // never opens at the small size of its design.
        const QSize full = (area.size() - strut).expandedTo(window->minimumSize()).boundedTo(window->maximumSize());
        if (window->size() != full)
            window->resize(full);
        if (window->frameGeometry().topLeft() != area.topLeft())
            window->move(area.topLeft());
        return;
    }
    // As wide as its grids and bodies need, as far as the screen goes.
    const int room = area.width() - strut.width();
    const int wide = std::min(fitGrids(window, room), room);
    if (wide > window->width()) {
        if (window->minimumWidth() == window->maximumWidth())
            window->setFixedWidth(wide);
        else if (window->maximumWidth() < wide)
            window->setMaximumWidth(wide);
        window->resize(wide, window->height());
    }
    const QSize size = window->size().boundedTo(area.size() - strut).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);
    const QSize outer = size + strut;
    const QPoint at = window->frameGeometry().topLeft();
    const QPoint inside(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
                        std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    if (inside != at)
        window->move(inside);
}

namespace screenfit {

// Set on a window once it has been kept on its screen at its first show.
constexpr const char* kKept = "keptOnScreen";
// Set while a fit asked for by fitAgain waits for the events queued.
constexpr const char* kFitPending = "fitAgainPending";

}  // namespace screenfit

void fitAgain(QWidget* window)
{
    if (!window || !window->property(screenfit::kKept).toBool() || window->property(screenfit::kFitPending).toBool())
        return;
    window->setProperty(screenfit::kFitPending, true);
    QTimer::singleShot(0, window, [window] {
        window->setProperty(screenfit::kFitPending, false);
        keepOnScreen(window);
    });
}

namespace screenfit {

// A line edit of its own, not the one inside a choice or a spin box.
bool ownBox(const QLineEdit* box)
{
    const QWidget* parent = box->parentWidget();
    return !qobject_cast<const QComboBox*>(parent) && !qobject_cast<const QAbstractSpinBox*>(parent);
}

// A box that shows a text (read-only) shows it from its start: the toolkit
// puts the cursor at the end of a text given to it and so shows only the
// end of a text longer than the box ("İ İLAÇ SANAYİ…" read "…SANAYİ TİC.
// LTD."), also where the box has the focus.  A box that takes typing keeps
// its cursor where the typing goes on.
void startFromTheTextsStart(QLineEdit* box)
{
    if (box->isReadOnly() && box->cursorPosition() != 0)
        box->setCursorPosition(0);
}

// Set on a box while its user moves about in it (from a key or a click in
// it until it loses the focus).
constexpr const char* kReadOn = "readOnByItsUser";

// From now on, and for a text given before (the window filled it before it
// was first shown).  The same text given again changes no text but puts the
// cursor at its end: it goes back to the start, unless the box's user is
// moving about in it.
void showTextFromItsStart(QLineEdit* box)
{
    startFromTheTextsStart(box);
    QObject::connect(box, &QLineEdit::textChanged, box, [box] { startFromTheTextsStart(box); });
    QObject::connect(box, &QLineEdit::cursorPositionChanged, box, [box] {
        if (!box->property(kReadOn).toBool())
            startFromTheTextsStart(box);
    });
}

// Watches the application's windows for their first show.
class OnScreen : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Every label, line edit and choice with room for the marks of its
        // capitals, before it is first laid out.
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && ownBox(box)) {
            const QEvent::Type type = event->type();
            // A box made read-only after its text was given.
            if (type == QEvent::ReadOnlyChange)
                startFromTheTextsStart(box);
            else if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
                box->setProperty(kReadOn, true);
            else if (type == QEvent::FocusOut)
                box->setProperty(kReadOn, false);
        }
        if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange) {
            if (auto* label = qobject_cast<QLabel*>(watched))
                makeRoomForMarks(label);
            else if (auto* choice = qobject_cast<QComboBox*>(watched))
                makeRoomForMarks(choice);
            else if (auto* box = qobject_cast<QLineEdit*>(watched); box && ownBox(box)) {
                makeRoomForMarks(box);
                if (event->type() == QEvent::Polish)
                    showTextFromItsStart(box);
            }
        }
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // A choice's list as wide as its widest entry.
            if (w->windowType() == Qt::Popup)
                if (auto* choice = qobject_cast<QComboBox*>(w->parentWidget()))
                    widenOpenList(choice);
            // Every grid, also one a window makes of the toolkit's own.
            if (auto* view = qobject_cast<QTableView*>(w); view && !qobject_cast<QCalendarWidget*>(view->parentWidget()))
                keepColumnsWhole(view);
            const Qt::WindowType type = w->windowType();
            if (w->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop
                && !w->property(kKept).toBool()) {
                w->setProperty(kKept, true);
                keepOnScreen(w);
                // Once the show is done, as wide again as what it filled in
                // then needs (a layout file's widths, the first rows read).
                QTimer::singleShot(0, w, [w] { keepOnScreen(w); });
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace screenfit

void keepWindowsOnScreen(QApplication& app)
{
    app.installEventFilter(new screenfit::OnScreen(&app));
}

}  // namespace platform::ui
