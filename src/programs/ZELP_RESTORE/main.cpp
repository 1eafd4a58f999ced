// ZELP_RESTORE: puts a backup of the backup folder in place of the program
// folder's database.
#include "platform/os/FirebirdRoot.h"
#include "platform/os/TerminationSignals.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Translations.h"
#include "service/Unit_Restore.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

int main(int argc, char** argv)
{
    // Termination signals reach one thread of ours only, never the
    // database engine's threads.
    platform::os::TerminationSignals::blockInThisThread();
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
    // A logout, shutdown or Ctrl+C ends the program as "Çıkış" does, once
    // a restore under way has put the backup in place or left the database
    // as it was; an open message box gives way first.
    platform::ui::endOnTerminationSignals([&form] { form.close(); });
    return app.exec();
}
