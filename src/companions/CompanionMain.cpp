#include "companions/CompanionMain.h"

#include "companions/Unit_MAL_SARZ_LISTESI2.h"
#include "companions/Unit_OZEL_DM.h"
#include "data/TotalsFold.h"
#include "platform/os/FirebirdRoot.h"
#include "platform/os/TerminationSignals.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Translations.h"

#include <QApplication>
#include <QDir>

namespace companions {

namespace companion_main {

// Closes the window on a termination signal.
void closeOnSignal(platform::os::TerminationSignals& termination, QWidget* window)
{
    termination.install();
    QObject::connect(&termination, &platform::os::TerminationSignals::terminationRequested, window, &QWidget::close);
}

// Folds the running totals while the window is open, as E_VORN does; a
// failure is told once.
void foldTotalsWhileOpen(platform::db::Connection& connection, QWidget* window)
{
    auto* folder = new data::TotalsFolder(connection, window);
    folder->failed = [](const platform::db::DbError& e) {
        platform::ui::showSaveFailure({.text = data::kToplamlarBirlestirilemediMesaji, .kind = platform::ui::MsgKind::Error}, &e);
    };
    folder->start();
}

}  // namespace companion_main

int runListReportProgram(int argc, char** argv, OzelBuild build)
{
    platform::os::TerminationSignals::blockInThisThread();
    platform::os::useProgramFirebirdRoot(argv[0]);
    QApplication app(argc, argv);
    platform::ui::installTurkishTranslations(app);
    const data::SettingsFolders folders{QDir::currentPath(), QCoreApplication::applicationDirPath()};
    TDataModule2 dataModule;
    if (dataModule.DataModuleCreate(folders) == TDataModule2::Start::FileMissing)
        return 0;
    TForm1 form(build, dataModule.IBD_ZELP, QCoreApplication::arguments());
    platform::os::TerminationSignals termination;
    companion_main::closeOnSignal(termination, &form);
    form.showMaximized();
    companion_main::foldTotalsWhileOpen(dataModule.IBD_ZELP, &form);
    return app.exec();
}

int runBatchOverviewProgram(int argc, char** argv)
{
    platform::os::TerminationSignals::blockInThisThread();
    platform::os::useProgramFirebirdRoot(argv[0]);
    QApplication app(argc, argv);
    platform::ui::installTurkishTranslations(app);
    if (!containsLaunchSwitch(QCoreApplication::arguments()))
        return 0;
    const data::SettingsFolders folders{QDir::currentPath(), QCoreApplication::applicationDirPath()};
    platform::db::Connection connection;
    if (!ReadConnectionSettings(folders, connection))
        return 0;
    TFORM_MAL_SARZ_LISTESI2 form(connection);
    platform::os::TerminationSignals termination;
    companion_main::closeOnSignal(termination, &form);
    form.showMaximized();
    companion_main::foldTotalsWhileOpen(connection, &form);
    return app.exec();
}

}  // namespace companions
