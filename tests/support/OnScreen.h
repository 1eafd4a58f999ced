#pragma once
// What a user on a small screen can reach of a window: the window within
// its screen's free area, and every button and figure box of its own shown
// whole, at once or once the scroll areas around it have scrolled to it.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

#include <algorithm>

namespace testsupport {

// A widget of the window's own, not a part of a tab bar, a spin box, a
// calendar, a scroll bar or a grid.
inline bool isOwnControl(const QWidget* widget)
{
    for (const QObject* p = widget->parent(); p; p = p->parent())
        if (qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QAbstractItemView*>(p)
            || qobject_cast<const QScrollBar*>(p))
            return false;
    return true;
}

// Scrolls the area so that the whole widget (not only a line edit's cursor,
// which is all QScrollArea::ensureWidgetVisible brings into view) is in view.
inline void scrollToWhole(QScrollArea* scroll, QWidget* widget)
{
    const QRect r(widget->mapTo(scroll->widget(), QPoint(0, 0)), widget->size());
    const QSize view = scroll->viewport()->size();
    QScrollBar* h = scroll->horizontalScrollBar();
    if (r.right() >= h->value() + view.width())
        h->setValue(r.right() + 1 - view.width());
    if (r.left() < h->value())
        h->setValue(r.left());
    QScrollBar* v = scroll->verticalScrollBar();
    if (r.bottom() >= v->value() + view.height())
        v->setValue(r.bottom() + 1 - view.height());
    if (r.top() < v->value())
        v->setValue(r.top());
}

// Whether the widget shows whole in the window once the scroll areas around
// it have scrolled to it.
inline bool reachable(QWidget* window, QWidget* widget)
{
    for (QWidget* p = widget->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(p); scroll && scroll->widget())
            scrollToWhole(scroll, widget);
    const QRect inWindow(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return window->rect().contains(inWindow) && widget->visibleRegion().boundingRect() == widget->rect();
}

// The columns [left, left + width) of the widget (its own coordinates) that
// the window shows as it stands, in the window's coordinates: clipped by
// every widget around it (a scroll area's viewport among them) and by the
// window.  Empty (right <= left) when none shows.
struct ShownSpan {
    int left = 0;
    int right = 0;
    int width() const { return std::max(0, right - left); }
};
inline ShownSpan shownSpan(const QWidget* window, const QWidget* widget, int left, int width)
{
    const int x = widget->mapTo(window, QPoint(left, 0)).x();
    ShownSpan span{x, x + width};
    for (const QWidget* p = widget->parentWidget(); p && p != window; p = p->parentWidget()) {
        const int px = p->mapTo(window, QPoint(0, 0)).x();
        span.left = std::max(span.left, px);
        span.right = std::min(span.right, px + p->width());
    }
    span.left = std::max(span.left, 0);
    span.right = std::min(span.right, window->width());
    return span;
}

// The window as wide as its screen's free area lets it be (the frame the
// window manager draws, at least 16 pixels, beside it): what is wider
// still scrolls.
inline bool asWideAsItsScreen(const QWidget* window)
{
    if (!window->screen())
        return false;
    const int frame = std::max(16, window->frameGeometry().width() - window->width());
    return window->width() + frame >= window->screen()->availableGeometry().width();
}

// The largest figure of the shape a figure box shows: an amount in TL, a
// number with as many decimals as it shows, or a whole number.  An empty box
// is taken to be filled with amounts in TL (the list windows' totals), or,
// where `emptyInTL` is false, with amounts of two decimals.
inline QString widestFigureLike(const QString& text, bool emptyInTL = true)
{
    if (text.isEmpty() && !emptyInTL)
        return QStringLiteral("-9.999.999.999,99");
    if (text.isEmpty() || text.endsWith(QStringLiteral(" TL")))
        return QStringLiteral("-9.999.999.999,99 TL");
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (comma >= 0)
        return QStringLiteral("-9.999.999.999,") + QString(text.size() - comma - 1, QLatin1Char('9'));
    return QStringLiteral("-9.999.999.999");
}

// A figure box: read-only, its text to the right, and showing a figure or
// nothing.
inline bool isFigureBox(const QLineEdit* box)
{
    static const QRegularExpression figure(QStringLiteral("^-?[0-9.]*(,[0-9]*)?( TL)?$"));
    return box->isReadOnly() && (box->alignment() & Qt::AlignRight) && figure.match(box->text()).hasMatch();
}

// The window's frame within the free area of its screen.
inline bool withinScreen(const QWidget* window)
{
    return window->screen() && window->screen()->availableGeometry().contains(window->frameGeometry());
}

// The shown buttons and figure boxes (read-only, right-aligned) of the
// window (or of a part of it, a child window in its work area) that cannot
// be reached in the window, by their texts or names.
inline QStringList outOfReach(QWidget* window, QWidget* part = nullptr)
{
    if (!part)
        part = window;
    QStringList out;
    const auto name = [](const QWidget* w, const QString& text) {
        return !text.isEmpty() ? text
               : w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                           : w->objectName();
    };
    for (QAbstractButton* b : part->findChildren<QAbstractButton*>())
        if (b->isVisible() && isOwnControl(b) && !reachable(window, b))
            out << name(b, b->text());
    for (QLineEdit* box : part->findChildren<QLineEdit*>())
        if (box->isVisible() && box->isReadOnly() && (box->alignment() & Qt::AlignRight) && isOwnControl(box)
            && !reachable(window, box))
            out << name(box, QString());
    return out;
}

}  // namespace testsupport
