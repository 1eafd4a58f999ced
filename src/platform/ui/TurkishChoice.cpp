#include "platform/ui/TurkishChoice.h"

#include "platform/text/TurkishText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScreen>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>

#include <algorithm>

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

// The proposal of an editable choice: typed letters at the end of its text
// bring the first entry that begins with them, the part not typed selected
// (typing on replaces it; Backspace or Delete takes it away and proposes
// nothing).
class Proposer : public QObject {
public:
    explicit Proposer(QComboBox* choice) : QObject(choice), m_choice(choice), m_edit(choice->lineEdit())
    {
        choice->setCompleter(nullptr);
        m_edit->installEventFilter(this);
        connect(m_edit, &QLineEdit::textEdited, this, &Proposer::propose);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            m_deleting = key == Qt::Key_Backspace || key == Qt::Key_Delete;
        }
        return false;
    }

private:
    void propose(const QString& typed)
    {
        if (m_deleting || typed.isEmpty() || m_edit->cursorPosition() != typed.size())
            return;
        const int found = m_choice->findText(typed, Qt::MatchStartsWith);
        if (found < 0)
            return;
        const QString entry = m_choice->itemText(found);
        m_edit->setText(entry);
        m_edit->setSelection(int(entry.size()), int(typed.size() - entry.size()));
    }

    QComboBox* m_choice;
    QLineEdit* m_edit;
    bool m_deleting = false;
};

}  // namespace turkish_choice

void searchInTurkish(QComboBox* choice)
{
    choice->setModel(new turkish_choice::Entries(choice));
    if (choice->lineEdit())
        new turkish_choice::Proposer(choice);
}

void showEntriesWhole(QComboBox* choice)
{
    choice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void widenOpenList(QComboBox* choice)
{
    QAbstractItemView* list = choice->view();
    QWidget* popup = list ? list->window() : nullptr;
    if (!popup || popup == choice->window() || !popup->isVisible())
        return;
    const int widest = list->sizeHintForColumn(choice->modelColumn());
    // The list's frame and scroll bar beside its entries.
    const int needed = widest + popup->width() - list->viewport()->width();
    if (needed <= popup->width())
        return;
    QRect at = popup->geometry();
    const QRect screen = popup->screen() ? popup->screen()->availableGeometry() : QRect();
    at.setWidth(screen.isValid() ? std::min(needed, screen.width()) : needed);
    if (screen.isValid() && at.right() > screen.right())
        at.moveRight(screen.right());
    if (screen.isValid() && at.left() < screen.left())
        at.moveLeft(screen.left());
    popup->setGeometry(at);
}

}  // namespace platform::ui
