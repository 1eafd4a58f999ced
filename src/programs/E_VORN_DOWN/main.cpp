// E_VORN_DOWN: downloads a new main program, verifies its signature and puts
// it in place.
#include "platform/os/GraphicalSession.h"
#include "platform/ui/Messages.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Translations.h"
#include "service/Unit_Down.h"

#include <QApplication>
#include <QDir>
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
    platform::ui::prepareTurkishLocale();
    QApplication app(argc, argv);
    platform::ui::installTurkishTranslations(app);
    platform::ui::keepWindowsOnScreen(app);
    platform::ui::escapeClosesPopupsFirst(app);
    service::down::TForm1 form(QCoreApplication::applicationDirPath(), QDir::currentPath());
    form.show();
    // A logout, shutdown or Ctrl+C ends the program as "Cikis" does; a
    // program half downloaded is never put in place.
    platform::ui::endOnTerminationSignals([&form] { form.close(); });
    if (QScreen* screen = QGuiApplication::primaryScreen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    return app.exec();
}
