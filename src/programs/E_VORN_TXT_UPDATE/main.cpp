// E_VORN_TXT_UPDATE: applies the update script named by its first argument
// to a database the user picks.
#include "platform/os/FirebirdRoot.h"
#include "platform/os/GraphicalSession.h"
#include "platform/ui/Messages.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Translations.h"
#include "service/Unit_TxtUpdate.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

int main(int argc, char** argv)
{
    // A desktop program: without a window system it says so and ends.
    if (!platform::os::graphicalSessionNamed(argc, argv))
        return 1;
    // Termination signals reach one thread of ours only (see
    // TerminationSignals).
    platform::ui::endOnTerminationSignalsFromStart();
    platform::os::useProgramFirebirdRoot(argv[0]);
    platform::ui::prepareTurkishLocale();
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // Without a script there is nothing to do.
    if (arguments.size() < 2 || arguments.at(1).isEmpty())
        return 0;
    platform::ui::installTurkishTranslations(app);
    platform::ui::keepWindowsOnScreen(app);
    platform::ui::escapeClosesPopupsFirst(app);
    service::txt_update::TForm1 form(arguments.at(1), QCoreApplication::applicationDirPath());
    form.show();
    // A logout, shutdown or Ctrl+C ends the program as closing it does, an
    // open question answered as Esc answers it.
    platform::ui::endOnTerminationSignals([&form] { form.close(); });
    if (QScreen* screen = QGuiApplication::primaryScreen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    return app.exec();
}
