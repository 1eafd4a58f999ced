#include "platform/ui/TurkishChoice.h"

#include "platform/text/TurkishText.h"

#include <QComboBox>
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

void showEntriesWhole(QComboBox* choice)
{
    choice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

}  // namespace platform::ui
