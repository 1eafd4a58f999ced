// ZELP_RESTORE: puts a backup of the backup folder in place of the program
// folder's database.
#include "platform/os/FirebirdRoot.h"
#include "platform/ui/Translations.h"
#include "service/Unit_Restore.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    platform::ui::prepareTurkishLocale();
    QApplication app(argc, argv);
    platform::ui::installTurkishTranslations(app);
    service::restore::TForm1 form(QCoreApplication::applicationDirPath());
    if (!form.FillList())
        return 0;
    form.show();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    return app.exec();
}
