/*
 * Puts itself into the window's box layout and, through the grid's currentRowChanged signal,
 * refreshes its second label; showRow() may also be called directly.
 */
#include "lists/frame/RowStatusBar.h"

#include "platform/text/Format.h"
#include "platform/ui/DataGrid.h"

#include <QBoxLayout>
#include <QLabel>

namespace lists {

RowStatusBar::RowStatusBar(QWidget* window, platform::ui::DataGrid* grid)
    : QStatusBar(window), m_window(window), m_grid(grid)
{
    m_first = new QLabel(this);
    m_second = new QLabel(this);
    addWidget(m_first, 1);
    addWidget(m_second, 1);
    if (auto* box = qobject_cast<QBoxLayout*>(window->layout()))
        box->addWidget(this);
    connect(grid, &platform::ui::DataGrid::currentRowChanged, this, [this] {
        if (m_window->isVisible())
            showRow();
    });
}

QString RowStatusBar::rowText() const { return m_second->text(); }

void RowStatusBar::showRow()
{
    // Without a query model the count is 0. The row is shown counting from 1: index 4 of 20 reads
    // "5 : 20".
    const int count = m_grid->queryModel() ? m_grid->queryModel()->rowCount() : 0;
    m_second->setText(platform::text::Format(QStringLiteral("%d : %d"), {m_grid->currentRow() + 1, count}));
}

}  // namespace lists
