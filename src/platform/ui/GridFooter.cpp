#include "platform/ui/GridFooter.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/WholeColumns.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>

namespace platform::ui {

GridFooter::GridFooter(DataGrid* grid, QWidget* parent) : QWidget(parent), m_grid(grid)
{
    QHeaderView* header = grid->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, [this] { place(); });
    connect(header, &QHeaderView::sectionMoved, this, [this] { place(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { place(); });
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
    setMinimumHeight(fontMetrics().height() + 6);
}

QLabel* GridFooter::addText(const QString& field, Qt::Alignment align)
{
    auto* label = new QLabel(this);
    label->setAlignment(align | Qt::AlignVCenter);
    m_items.push_back({field, {}, label});
    place();
    return label;
}

QLabel* GridFooter::addSpan(const QString& first, const QString& last, const QString& text, Qt::Alignment align)
{
    auto* label = new QLabel(text, this);
    label->setAlignment(align | Qt::AlignVCenter);
    m_items.push_back({first, last, label});
    place();
    return label;
}

void GridFooter::place()
{
    QHeaderView* header = m_grid->horizontalHeader();
    // Where the grid's cells start, seen from this line: right of the
    // grid's frame and row header.
    const int origin = m_grid->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x()
                       + m_grid->viewport()->geometry().left();
    const WholeSpan whole = wholeColumns(m_grid);
    int free = 0;
    for (const Item& item : m_items) {
        const int column = m_grid->columnOf(item.field);
        if (column < 0 || header->isSectionHidden(column)) {
            // No column of its own: at the left, one after the other.
            item.label->adjustSize();
            item.label->setGeometry(free, 0, item.label->width(), height());
            free += item.label->width() + 8;
            continue;
        }
        int left = header->sectionViewportPosition(column);
        int right = left + header->sectionSize(column);
        if (item.last.isEmpty()) {
            // A figure wider than its column widens it: cut, it would read
            // as another.  Under a column the grid does not draw (cut by
            // the edge of its view), it is not drawn either.
            const int needed = item.label->fontMetrics().horizontalAdvance(item.label->text()) + 4 + 2;
            if (needed > right - left) {
                m_grid->setColumnWidth(column, needed);
                return;  // placed again as the column is resized
            }
            item.label->setVisible(left >= whole.left && right <= whole.right);
        }
        if (const int end = item.last.isEmpty() ? -1 : m_grid->columnOf(item.last); end >= 0) {
            // The band: from the leftmost to the rightmost of its columns shown.
            const int a = header->visualIndex(column), b = header->visualIndex(end);
            const int from = std::min(a, b), to = std::max(a, b);
            for (int visual = from; visual <= to; ++visual) {
                const int section = header->logicalIndex(visual);
                if (header->isSectionHidden(section))
                    continue;
                left = std::min(left, header->sectionViewportPosition(section));
                right = std::max(right, header->sectionViewportPosition(section) + header->sectionSize(section));
            }
            // A band scrolled partly out of view keeps its title over the
            // part still shown.
            left = std::max(left, whole.left);
            right = std::min(right, whole.right);
        }
        item.label->setGeometry(origin + left + 2, 0, std::max(right - left - 4, 0), height());
    }
}

bool GridFooter::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest)
        place();
    return QWidget::event(event);
}

void GridFooter::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

}  // namespace platform::ui
