#include "platform/ui/GridFooter.h"

#include "platform/ui/DataGrid.h"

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
    m_items.push_back({field, label});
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
        const int left = origin + header->sectionViewportPosition(column);
        item.label->setGeometry(left + 2, 0, std::max(header->sectionSize(column) - 4, 0), height());
    }
}

void GridFooter::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

}  // namespace platform::ui
