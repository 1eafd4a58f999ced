#include "platform/ui/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace platform::ui {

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
    // Room for a few lines and the scroll bars that reach the rest.
    const int line = fontMetrics().height();
    return {12 * line, 4 * line};
}

bool ScrollBody::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish && watched == window())
        layBody();
    return QScrollArea::eventFilter(watched, event);
}

void ScrollBody::layBody()
{
    if (m_laid || !m_column)
        return;
    m_laid = true;
    window()->removeEventFilter(this);
    widget()->setLayout(m_column);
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

void keepOnScreen(QWidget* window)
{
    QScreen* screen = window->screen();
    // A maximized or full-screen window is the window manager's to fit.
    if (!screen || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QRect area = screen->availableGeometry();
    // The frame the window manager draws; before it has drawn one, room for
    // a title bar and borders.
    const QSize strut = (window->frameGeometry().size() - window->size()).expandedTo(QSize(16, 40));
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

// Watches the application's windows for their first show.
class OnScreen : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            const Qt::WindowType type = w->windowType();
            if (w->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop
                && !w->property(kKept).toBool()) {
                w->setProperty(kKept, true);
                keepOnScreen(w);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr const char* kKept = "keptOnScreen";
};

}  // namespace screenfit

void keepWindowsOnScreen(QApplication& app)
{
    app.installEventFilter(new screenfit::OnScreen(&app));
}

}  // namespace platform::ui
