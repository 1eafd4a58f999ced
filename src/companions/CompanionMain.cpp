#include "companions/CompanionMain.h"

#include "companions/Unit_MAL_SARZ_LISTESI2.h"
#include "companions/Unit_OZEL_DM.h"
#include "data/TotalsFold.h"
#include "platform/os/FirebirdRoot.h"
#include "platform/os/GraphicalSession.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Translations.h"

#include <QApplication>
#include <QDir>
#include <QPointer>

namespace companions {

namespace companion_main {

// A termination signal closes the window as "Çıkış" does, a message box or
// dialog that is open at the time giving way first.
void closeOnSignal(QWidget* window)
{
    platform::ui::endOnTerminationSignals([window = QPointer<QWidget>(window)] {
        if (window)
            window->close();
    });
}

// Folds the running totals while the window is open, as E_VORN does; a
// failure is told once.
void foldTotalsWhileOpen(platform::db::Connection& connection, QWidget* window)
{
    auto* folder = new data::TotalsFolder(connection, window);
    folder->failed = [](const platform::db::DbError& e) {
        platform::ui::showSaveFailure(platform::ui::technicalFailure(data::kToplamlarBirlestirilemediMesaji, QString()), &e);
    };
    folder->start();
}

}  // namespace companion_main

int runListReportProgram(int argc, char** argv, OzelBuild build)
{
    // A desktop program: without a window system it says so and ends.
    if (!platform::os::graphicalSessionNamed(argc, argv))
        return 1;
    platform::ui::endOnTerminationSignalsFromStart();
    platform::os::useProgramFirebirdRoot(argv[0]);
    platform::ui::prepareTurkishLocale();
    QApplication app(argc, argv);
    platform::ui::installTurkishTranslations(app);
    platform::ui::keepWindowsOnScreen(app);
    platform::ui::escapeClosesPopupsFirst(app);
    const data::SettingsFolders folders{QDir::currentPath(), QCoreApplication::applicationDirPath()};
    TDataModule2 dataModule;
    const TDataModule2::Start start = dataModule.DataModuleCreate(folders);
    if (start == TDataModule2::Start::FileMissing || start == TDataModule2::Start::Outdated)
        return 0;
    TForm1 form(build, dataModule.IBD_ZELP, QCoreApplication::arguments());
    companion_main::closeOnSignal(&form);
    form.showMaximized();
    companion_main::foldTotalsWhileOpen(dataModule.IBD_ZELP, &form);
    return app.exec();
}

int runBatchOverviewProgram(int argc, char** argv)
{
    // A desktop program: without a window system it says so and ends.
    if (!platform::os::graphicalSessionNamed(argc, argv))
        return 1;
    platform::ui::endOnTerminationSignalsFromStart();
    platform::os::useProgramFirebirdRoot(argv[0]);
    platform::ui::prepareTurkishLocale();
    QApplication app(argc, argv);
    platform::ui::installTurkishTranslations(app);
    platform::ui::keepWindowsOnScreen(app);
    platform::ui::escapeClosesPopupsFirst(app);
    if (!containsLaunchSwitch(QCoreApplication::arguments()))
        return 0;
    const data::SettingsFolders folders{QDir::currentPath(), QCoreApplication::applicationDirPath()};
    platform::db::Connection connection;
    if (!ReadConnectionSettings(folders, connection))
        return 0;
    TFORM_MAL_SARZ_LISTESI2 form(connection);
    companion_main::closeOnSignal(&form);
    form.showMaximized();
    companion_main::foldTotalsWhileOpen(connection, &form);
    return app.exec();
}

}  // namespace companions
