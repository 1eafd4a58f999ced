#include "records/EditorMessages.h"

#include "platform/db/Database.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QDialog>

namespace records {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

void showOutcome(const data::Outcome& outcome, QWidget* parent)
{
    if (outcome.written() || !outcome.check || outcome.check->text.isEmpty())
        return;
    // An error with a message of its own (another user's save, the
    // connection gone) is told by it; any other beneath the editor's words.
    platform::ui::showSaveFailure(data::messageOf(*outcome.check), outcome.error ? &*outcome.error : nullptr, parent);
}

bool confirmYesNo(const QString& text, int helpContext)
{
    return platform::ui::messageDlg(text, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No, helpContext)
           == MsgButton::Yes;
}

void applyEdit(QDialog* editor, const std::function<data::Outcome()>& write,
               const std::function<void()>& refresh)
{
    try {
        const data::Outcome r = write();
        if (r.written()) {
            refresh();
            editor->accept();
            return;
        }
        showOutcome(r, editor);
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
}

QAction* addEscapeCommand(QWidget* editor)
{
    auto* action = new QAction(editor);
    action->setObjectName(QStringLiteral("Action_Cik"));
    action->setShortcut(Qt::Key_Escape);
    action->setShortcutContext(Qt::WindowShortcut);
    editor->addAction(action);
    return action;
}

QWidget* shownOrFreed(QDialog* editor, const std::function<bool()>& formShow)
{
    bool shown = false;
    try {
        shown = formShow();
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
    if (!shown) {
        delete editor;
        return nullptr;
    }
    return editor;
}

}  // namespace records
