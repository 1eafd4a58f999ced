#include "platform/ui/WholeColumns.h"

#include <QEvent>
#include <QHeaderView>
#include <QRegion>
#include <QScrollBar>
#include <QTableView>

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

// Masks the viewport and the title row beyond the columns shown whole.
class Keeper : public QObject {
public:
    explicit Keeper(QTableView* view) : QObject(view), m_view(view)
    {
        QHeaderView* header = view->horizontalHeader();
        connect(header, &QHeaderView::sectionResized, this, &Keeper::apply);
        connect(header, &QHeaderView::sectionMoved, this, &Keeper::apply);
        connect(header, &QHeaderView::sectionCountChanged, this, &Keeper::apply);
        connect(header, &QHeaderView::geometriesChanged, this, &Keeper::apply);
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &Keeper::apply);
        connect(view->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &Keeper::apply);
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            apply();
        return QObject::eventFilter(watched, event);
    }

private:
    void apply()
    {
        QWidget* viewport = m_view->viewport();
        // Column by column, unless a column is wider than the view: that
        // one scrolls by the pixel, or its end could never be reached.
        const QHeaderView* header = m_view->horizontalHeader();
        bool wider = false;
        for (int section = 0; section < header->count() && !wider; ++section)
            wider = !header->isSectionHidden(section) && header->sectionSize(section) > viewport->width();
        const auto mode = wider ? QAbstractItemView::ScrollPerPixel : QAbstractItemView::ScrollPerItem;
        if (m_view->horizontalScrollMode() != mode)
            m_view->setHorizontalScrollMode(mode);
        QWidget* titles = m_view->horizontalHeader()->viewport();
        const WholeSpan span = wholeColumns(m_view);
        if (span.left <= 0 && span.right >= viewport->width()) {
            if (!viewport->mask().isEmpty())
                viewport->clearMask();
            if (!titles->mask().isEmpty())
                titles->clearMask();
            return;
        }
        // As high as the view may ever be: only the width matters.
        const QRegion shown(span.left, 0, span.right - span.left, QWIDGETSIZE_MAX / 2);
        if (viewport->mask() != shown)
            viewport->setMask(shown);
        if (titles->mask() != shown)
            titles->setMask(shown);
    }

    QTableView* m_view;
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
