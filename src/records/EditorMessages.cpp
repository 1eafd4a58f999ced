#include "records/EditorMessages.h"

#include "platform/ui/Messages.h"

namespace records {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

void showEditResult(const EditResult& result, QWidget* parent)
{
    if (result.done() || result.text.isEmpty())
        return;
    platform::ui::Message m;
    m.text = result.text;
    m.kind = MsgKind::Error;
    m.buttons = result.help ? (MsgButton::Ok | MsgButton::Help) : unsigned(MsgButton::Ok);
    m.helpContext = result.help;
    m.detail = result.detail;
    platform::ui::showMessage(m, parent);
}

bool confirmYesNo(const QString& text, int helpContext)
{
    return platform::ui::messageDlg(text, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No, helpContext)
           == MsgButton::Yes;
}

}  // namespace records
