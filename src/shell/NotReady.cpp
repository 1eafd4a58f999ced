/*
 * Casts the Abort button to the mask that messageDlg takes and returns its answer as an int.
 */
#include "shell/NotReady.h"

#include "platform/ui/Messages.h"

namespace shell {

int ShowNotReady()
{
    using platform::ui::MsgButton;
    return int(platform::ui::messageDlg(QStringLiteral("Henüz Tamamlanmadı...!"), platform::ui::MsgKind::Warning,
                                        unsigned(MsgButton::Abort), 0));
}

}  // namespace shell
