// E_VORN_DUZELT: the data correction program.
#include "forms/Unit_Main.h"
#include "platform/os/FirebirdRoot.h"
#include "platform/os/GraphicalSession.h"
#include "platform/ui/Messages.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Translations.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    // A desktop program: without a window system it says so and ends.
    if (!platform::os::graphicalSessionNamed(argc, argv))
        return 1;
    // Termination signals reach one thread of ours only, never the
    // database engine's threads.
    platform::ui::endOnTerminationSignalsFromStart();
    platform::os::useProgramFirebirdRoot(argv[0]);
    platform::ui::prepareTurkishLocale();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("e-vorn düzeltme Programı"));
    platform::ui::installTurkishTranslations(app);
    platform::ui::keepWindowsOnScreen(app);
    platform::ui::escapeClosesPopupsFirst(app);
    // ZELP.INI in the working folder; KURULUM.INI beside the program.
    duzelt::TDataModule2 data(data::SettingsFolders{QDir::currentPath(), QCoreApplication::applicationDirPath()});
    duzelt::TForm1 mainForm(data);
    mainForm.show();
    // A logout, shutdown or Ctrl+C ends the program as "Çıkış" does, an
    // open message box or dialog giving way first.
    platform::ui::endOnTerminationSignals([&mainForm] { mainForm.close(); });
    return app.exec();
}
