#include "shell/GridReset.h"

#include "platform/ui/Messages.h"

#include <QDir>
#include <QFile>

namespace shell {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

QStringList resetLayoutFileNames()
{
    QStringList names;
    for (int n = 1; n <= 21; ++n)
        names << QStringLiteral("ZELP.P%1").arg(n, 2, 10, QLatin1Char('0'));
    names << QStringLiteral("ZELP.P33");
    return names;
}

void ResetGridLayouts(const QString& workingFolder)
{
    if (platform::ui::messageDlg(QStringLiteral("Liste Kayıtlarını silmek istediğinizden emin misiniz?"),
                                 MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != MsgButton::Yes)
        return;
    const QDir folder(workingFolder);
    for (const QString& name : resetLayoutFileNames())
        if (!QFile::remove(folder.filePath(name)))
            platform::ui::showInfo(name + QStringLiteral(" silinemedi...!"));
    platform::ui::showInfo(QStringLiteral("Silme İşlemi Tamamlandı"));
}

}  // namespace shell
