#include "platform/ui/GridColumn.h"

#include "platform/text/NumberFormat.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace platform::ui {

Qt::Alignment cellAlignment(const GridColumn& column, const QVariant& value)
{
    Qt::Alignment a = column.alignment & Qt::AlignHorizontal_Mask;
    if (!a)
        a = text::isNumber(value) ? Qt::AlignRight : Qt::AlignLeft;
    return a | Qt::AlignVCenter;
}

int cellWidth(const QTableView* view, const QString& text)
{
    // The item's text stands between margins of the focus frame's width and
    // a pixel each side; the grid line and a little air come on top.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return view->fontMetrics().horizontalAdvance(text) + 2 * margin + 4;
}

int neededColumnWidth(const QTableView* view, int column, const QStringList& texts)
{
    int needed = 0;
    if (QHeaderView* header = view->horizontalHeader(); header && header->model()) {
        // The header makes room for a sort marker on every title while it
        // shows one; only the marked title draws it.
        const bool unmarked = header->isSortIndicatorShown() && header->sortIndicatorSection() != column;
        if (unmarked)
            header->setSortIndicatorShown(false);
        needed = header->sectionSizeHint(column);
        if (unmarked)
            header->setSortIndicatorShown(true);
    }
    for (const QString& text : texts)
        needed = std::max(needed, cellWidth(view, text));
    return needed;
}

bool mustShowWhole(const QString& text)
{
    if (text.isEmpty())
        return false;
    if (!text.contains(u' '))
        return true;
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit())
            digit = true;
        else if (!QStringView(u" +-()/.").contains(c))
            return false;
    }
    return digit;
}

void fitColumnTitles(QTableView* view)
{
    const int columns = view->model() ? view->model()->columnCount() : 0;
    for (int c = 0; c < columns; ++c)
        view->setColumnWidth(c, std::max(view->columnWidth(c), neededColumnWidth(view, c, {})));
}

}  // namespace platform::ui
