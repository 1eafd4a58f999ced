/*
 * Measures and places items that wrap. Both jobs go through arrange: heightForWidth runs it
 * without touching the items, setGeometry runs it again and moves them, so the height asked for
 * and the height used come from the same steps. The layout owns the items in its list; takeAt
 * hands one over to the caller, and the destructor deletes those still left.
 */
#include "platform/ui/FlowLayout.h"

#include <QWidget>

#include <algorithm>

namespace platform::ui {

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent), m_spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // takeAt answers null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { m_items.append(item); }

void FlowLayout::insertWidget(int index, QWidget* widget)
{
    // QLayout::addWidget would do this by itself; the list is filled directly here, so the widget
    // gets its parent by hand.
    addChildWidget(widget);
    auto* item = new QWidgetItem(widget);
    if (index < 0 || index > m_items.size())
        index = int(m_items.size());
    m_items.insert(index, item);
    invalidate();
}

int FlowLayout::count() const { return int(m_items.size()); }

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const { return {}; }

bool FlowLayout::hasHeightForWidth() const { return true; }

int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const
{
    // As narrow as the widest item: everything else wraps.
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // Everything on one line.
    int width = 0, height = 0, visible = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        width += hint.width();
        height = std::max(height, hint.height());
        ++visible;
    }
    // Gaps lie between visible items alone: three of width 50 with spacing 6 give 150 + 12 = 162.
    if (visible > 1)
        width += (visible - 1) * m_spacing;
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    // Items of one line share its height and are centred in it.
    QList<QPair<QLayoutItem*, QRect>> line;
    const bool right = alignment() & Qt::AlignRight;
    // A line is held back until it is complete: the centring needs its full height, the right
    // alignment its end.
    auto flush = [&] {
        // With the area ending at 99 and the last item at 79 the line moves 20 to the right. An
        // item wider than the area makes this negative, and it then stays at the left edge.
        const int shift = right && !line.isEmpty() ? area.right() + 1 - line.last().second.right() - 1 : 0;
        if (apply)
            for (auto& [item, r] : line)
                item->setGeometry(
                    QRect(QPoint(r.x() + std::max(0, shift), r.y() + (lineHeight - r.height()) / 2), r.size()));
        line.clear();
    };
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint().boundedTo(QSize(area.width(), QWIDGETSIZE_MAX))
                               .expandedTo(item->minimumSize());
        // The first item of a line stays there however wide it is. In a width of 100 with spacing
        // 6, the item after one of 50 starts at 56: 44 wide still fits, 45 wraps.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            flush();
            x = area.x();
            y += lineHeight + m_spacing;
            lineHeight = 0;
        }
        line.append({item, QRect(QPoint(x, y), hint)});
        x += hint.width() + m_spacing;
        lineHeight = std::max(lineHeight, hint.height());
    }
    flush();
    return y + lineHeight - rect.y() + m.bottom();
}

}  // namespace platform::ui
