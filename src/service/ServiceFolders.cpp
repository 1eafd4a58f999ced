/*
 * Derives the service programs' start folder by cutting the last part off the default backup
 * folder, and packs the arguments of a message box into one Message for showMessage.
 */
#include "service/ServiceFolders.h"

#include "data/Backup.h"

#include <QFileInfo>

namespace service {

QString zelpFolder() { return QFileInfo(data::defaultBackupFolder()).path(); }

platform::ui::MsgButton tell(QWidget* parent, const QString& text, platform::ui::MsgKind kind, const QString& detail,
                             const QString& caption, platform::ui::MsgButtons buttons)
{
    platform::ui::Message m;
    m.text = text;
    m.kind = kind;
    m.buttons = buttons;
    m.detail = detail;
    m.caption = caption;
    return platform::ui::showMessage(m, parent);
}

}  // namespace service
