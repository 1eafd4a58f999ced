// ZELP_RESTORE: puts a backup of the backup folder in place of the program
// folder's database.
#include "platform/os/FirebirdRoot.h"
#include "platform/os/GraphicalSession.h"
#include "platform/ui/Messages.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Translations.h"
#include "service/Unit_Restore.h"
#include "service/engine/Restore.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <cstring>

int main(int argc, char** argv)
{
    // The checks of a backup's copy run in a process of their own: this
    // program started again with the check switch.
    if (argc > 1 && std::strcmp(argv[1], service::kCopyCheckSwitch) == 0) {
        platform::os::useProgramFirebirdRoot(argv[0]);
        return service::runCopyCheck(argc, argv);
    }
    // A desktop program: without a window system it says so and ends.
    if (!platform::os::graphicalSessionNamed(argc, argv))
        return 1;
    // Termination signals reach one thread of ours only, never the
    // database engine's threads.
    platform::ui::endOnTerminationSignalsFromStart();
    platform::os::useProgramFirebirdRoot(argv[0]);
    platform::ui::prepareTurkishLocale();
    QApplication app(argc, argv);
    platform::ui::installTurkishTranslations(app);
    platform::ui::keepWindowsOnScreen(app);
    platform::ui::escapeClosesPopupsFirst(app);
    service::restore::TForm1 form(QCoreApplication::applicationDirPath());
    // A technician's leave for a backup whose code differs (README).
    form.allowDifferentCode(QCoreApplication::arguments().contains(service::kDifferentCodeSwitch));
    if (!form.FillList())
        return 0;
    form.show();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    // A logout, shutdown or Ctrl+C ends the program as "Çıkış" does, once
    // a restore under way has put the backup in place or left the database
    // as it was; an open message box gives way first.
    platform::ui::endOnTerminationSignals([&form] { form.close(); });
    return app.exec();
}
