#include "platform/ui/WholeColumns.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

namespace platform::ui {

WholeSpan wholeColumns(const QTableView* view)
{
    const QHeaderView* header = view->horizontalHeader();
    const int width = view->viewport()->width();
    // The columns in view: [left, left + size) each, in the order shown.
    struct Shown {
        int left;
        int right;
    };
    std::vector<Shown> shown;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        const int size = header->sectionSize(logical);
        if (header->isSectionHidden(logical) || size <= 0)
            continue;
        const int left = header->sectionViewportPosition(logical);
        if (left + size > 0 && left < width)
            shown.push_back({left, left + size});
    }
    WholeSpan span{0, width};
    const auto whole = [&](const Shown& c) { return c.left >= 0 && c.right <= width; };
    // A cut column is held back only where a whole one stands beside it.
    if (shown.size() > 1 && shown.front().left < 0 && whole(shown[1]))
        span.left = shown.front().right;
    if (shown.size() > 1 && shown.back().right > width && whole(shown[shown.size() - 2]))
        span.right = shown.back().left;
    return span;
}

namespace wholecolumns {

// Paints only the columns shown whole, and the grid afresh whenever its
// columns may have moved.
class Keeper : public QObject {
public:
    explicit Keeper(QTableView* view) : QObject(view), m_view(view)
    {
        QHeaderView* header = view->horizontalHeader();
        connect(header, &QHeaderView::sectionResized, this, &Keeper::refresh);
        connect(header, &QHeaderView::sectionMoved, this, &Keeper::refresh);
        connect(header, &QHeaderView::sectionCountChanged, this, &Keeper::refresh);
        connect(header, &QHeaderView::geometriesChanged, this, &Keeper::refresh);
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &Keeper::refresh);
        connect(view->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &Keeper::refresh);
        view->viewport()->installEventFilter(this);
        header->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            refresh();
        else if (event->type() == QEvent::Paint && !m_painting)
            return paintWhole(static_cast<QWidget*>(watched), static_cast<QPaintEvent*>(event));
        else if (event->type() == QEvent::Wheel)
            return wheelSideways(static_cast<QWheelEvent*>(event));
        return QObject::eventFilter(watched, event);
    }

private:
    void refresh()
    {
        // Column by column, unless a column is wider than the view: that
        // one scrolls by the pixel, or its end could never be reached.
        QWidget* viewport = m_view->viewport();
        const QHeaderView* header = m_view->horizontalHeader();
        bool wider = false;
        for (int section = 0; section < header->count() && !wider; ++section)
            wider = !header->isSectionHidden(section) && header->sectionSize(section) > viewport->width();
        const auto mode = wider ? QAbstractItemView::ScrollPerPixel : QAbstractItemView::ScrollPerItem;
        if (m_view->horizontalScrollMode() != mode)
            m_view->setHorizontalScrollMode(mode);
        viewport->update();
        header->viewport()->update();
    }

    // Shift with the wheel scrolls the grid sideways, a column a notch
    // (the toolkit would page it down): turned down or towards its user to
    // the right.  Answers whether the event was taken.
    bool wheelSideways(QWheelEvent* event)
    {
        QScrollBar* bar = m_view->horizontalScrollBar();
        const QPoint delta = event->angleDelta();
        if (!(event->modifiers() & Qt::ShiftModifier) || delta.x() != 0 || delta.y() == 0 || bar->maximum() <= 0)
            return false;
        m_sideways += delta.y();
        constexpr int kNotch = 120;
        for (; m_sideways <= -kNotch; m_sideways += kNotch)
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        for (; m_sideways >= kNotch; m_sideways -= kNotch)
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        event->accept();
        return true;
    }

    // The view paints the part of `event` over the columns shown whole;
    // the rest is painted as the room beyond the last column.  Answers
    // whether the event was taken.
    bool paintWhole(QWidget* target, QPaintEvent* event)
    {
        const WholeSpan span = wholeColumns(m_view);
        if (span.left <= 0 && span.right >= m_view->viewport()->width())
            return false;
        const QRegion whole(span.left, 0, std::max(0, span.right - span.left), target->height());
        const QRegion inside = event->region() & whole;
        const QRegion outside = event->region() - whole;
        if (!inside.isEmpty()) {
            QPaintEvent part(inside);
            m_painting = true;
            QCoreApplication::sendEvent(target, &part);
            m_painting = false;
        }
        if (outside.isEmpty())
            return true;
        QPainter painter(target);
        painter.setClipRegion(outside);
        QHeaderView* header = m_view->horizontalHeader();
        if (target == header->viewport()) {
            QStyleOption option;
            option.initFrom(header);
            option.state |= QStyle::State_Horizontal;
            option.rect = outside.boundingRect();
            header->style()->drawControl(QStyle::CE_HeaderEmptyArea, &option, &painter, header);
        } else {
            painter.fillRect(outside.boundingRect(), target->palette().brush(target->backgroundRole()));
        }
        return true;
    }

    QTableView* m_view;
    bool m_painting = false;
    int m_sideways = 0;   // the wheel's turn with Shift not yet scrolled
};

}  // namespace wholecolumns

void keepColumnsWhole(QTableView* view)
{
    constexpr const char* kKept = "columnsKeptWhole";
    if (view->property(kKept).toBool())
        return;
    view->setProperty(kKept, true);
    new wholecolumns::Keeper(view);
}

}  // namespace platform::ui
