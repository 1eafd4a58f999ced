#pragma once
// The folders the service programs start their dialogs in, and their
// message boxes.
#include "platform/ui/Messages.h"

#include <QString>

namespace service {

// The system's folder: "c:\ZELP" on Windows, "zelp" in the home folder
// elsewhere (the parent of data::defaultBackupFolder()).
QString zelpFolder();

// A box of the service programs: plain (MsgKind::Custom) boxes carry the
// program's title as `caption`; `detail` is the engine's or the system's text.
platform::ui::MsgButton tell(QWidget* parent, const QString& text, platform::ui::MsgKind kind,
                             const QString& detail = {}, const QString& caption = {},
                             platform::ui::MsgButtons buttons = unsigned(platform::ui::MsgButton::Ok));

}  // namespace service
