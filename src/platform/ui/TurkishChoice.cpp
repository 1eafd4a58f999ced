#include "platform/ui/TurkishChoice.h"

#include "platform/text/TurkishText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <QStandardItemModel>

namespace platform::ui {

namespace turkish_choice {

// The entries of a choice: a search by the beginning of an entry, as the
// choice's typed letters run it, compares in Turkish case; any other
// search as the model's own.
class Entries : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;

    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override
    {
        if ((flags & Qt::MatchTypeMask) != Qt::MatchStartsWith || (flags & Qt::MatchCaseSensitive)
            || (flags & Qt::MatchRecursive) || !start.isValid())
            return QStandardItemModel::match(start, role, value, hits, flags);
        const QString typed = value.toString();
        const QModelIndex parent = start.parent();
        const int rows = rowCount(parent);
        QModelIndexList found;
        const auto walk = [&](int from, int to) {
            for (int row = from; row < to && (hits < 0 || found.size() < hits); ++row) {
                const QModelIndex at = index(row, start.column(), parent);
                if (platform::text::startsWithTurkish(data(at, role).toString(), typed))
                    found << at;
            }
        };
        walk(start.row(), rows);
        if (flags & Qt::MatchWrap)
            walk(0, start.row());
        return found;
    }
};

}  // namespace turkish_choice

void searchInTurkish(QComboBox* choice)
{
    choice->setModel(new turkish_choice::Entries(choice));
}

void widenDropDown(QComboBox* choice, QWidget* dropDown)
{
    QAbstractItemView* view = choice->view();
    if (!view || choice->count() == 0)
        return;
    // The entries, the frames around them and the scroll bar of a list
    // longer than it shows.
    const auto* frame = qobject_cast<const QFrame*>(dropDown);
    int needed = view->sizeHintForColumn(0) + 2 * (view->frameWidth() + (frame ? frame->frameWidth() : 0)) + 2;
    if (choice->count() > choice->maxVisibleItems())
        needed += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view->verticalScrollBar());
    if (needed <= dropDown->width())
        return;
    QRect at = dropDown->geometry();
    at.setWidth(needed);
    if (const QScreen* screen = choice->screen()) {
        const QRect area = screen->availableGeometry();
        at.setWidth(std::min(at.width(), area.width()));
        if (at.right() > area.right())
            at.moveRight(area.right());
    }
    dropDown->setGeometry(at);
}

void showEntriesWhole(QComboBox* choice)
{
    choice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

}  // namespace platform::ui
