// E_VORN: the dealer's main program.
#include "EveryWindow.h"
#include "collections/Unit_VadeFarkiSecenekleri.h"
#include "platform/os/FirebirdRoot.h"
#include "platform/os/GraphicalSession.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Translations.h"
#include "shell/Application.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    // A desktop program: without a window system it says so and ends.
    if (!platform::os::graphicalSessionNamed(argc, argv))
        return 1;
    // Termination signals reach one thread of ours only, never the
    // database engine's threads (see TerminationSignals).
    platform::ui::endOnTerminationSignalsFromStart();
    // The embedded engine reads its root at the first attachment.
    platform::os::useProgramFirebirdRoot(argv[0]);
    // Errors a window did not handle are shown, never the end of the program.
    platform::ui::prepareTurkishLocale();
    shell::Application app(argc, argv);
    platform::ui::installTurkishTranslations(app);
    // Each subsystem makes its own windows for the main window's openers.
    e_vorn::registerEveryWindow();
    // ZELP.INI is read from the working folder; the default database and the
    // installation settings lie in the program's folder.
    const data::SettingsFolders folders{QDir::currentPath(), QCoreApplication::applicationDirPath()};
    // The late-payment interest options are read once and kept for the run.
    collections::createInterestOptionsDialog(folders.working);
    const int rc = shell::runMainProgram(app, folders);
    delete collections::Form_VadeFarkiSecenekleri.data();
    return rc;
}
