#include "shell/Startup.h"

#include "data/SchemaVersion.h"
#include "data/Unit_ZELPData.h"
#include "shell/Unit_AciklamaHatirlat.h"
#include "shell/Unit_Background.h"
#include "shell/Unit_Bekleyiniz.h"
#include "shell/Unit_KullaniciSifre.h"
#include "shell/Unit_Login.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Options.h"
#include "shell/Unit_PrinterSet.h"
#include "shell/Openers.h"
#include "shell/Unit_Splash.h"

#include "platform/ui/Messages.h"


#include <QApplication>

namespace shell {

int runMainProgram(QApplication& app, const data::SettingsFolders& folders)
{
    // 1. The application names itself; the main window stays hidden until
    //    the start-up is done.
    //    No display name: Qt would append it to every window's caption.
    app.setApplicationName(QStringLiteral("e-vorn"));
    app.setProperty("helpFile", QStringLiteral("ZELP.HLP"));

    // 2. The main window and the please-wait window.  A screen too small
    //    for the main window ends the program after its message.
    //    The shell's own windows of the openers come with it.
    setWindowFactory(OpenerId::ShowKullaniciSifre, &makeKullaniciSifre);
    setWindowFactory(OpenerId::Yazici1Click, &makePrinterSet);
    auto* mainForm = new TMainForm(folders);
    MainForm = mainForm;
    if (!mainForm->createdOk()) {
        delete mainForm;
        return 1;
    }
    mainForm->setAttribute(Qt::WA_DeleteOnClose, false);
    // Closing the main window ends the program, whatever else is on screen
    // (the background window stays up to the end).
    QObject::connect(mainForm, &TMainForm::programEnds, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    Form_Bekleyiniz = new TForm_Bekleyiniz;

    // 3. The splash window, painted at once.
    auto* splash = new TForm_Splash;
    Form_Splash = splash;
    splash->show();
    splash->repaint();
    app.processEvents();

    // 4. The data module: settings file, connection, tables.  A failure
    //    shows its one message, with the engine's own text beneath it;
    //    nothing further is made.
    auto* dataModule = new data::TZELPData(folders, &app);
    data::ZELPData = dataModule;
    if (!dataModule->DataModuleCreate()) {
        platform::ui::Message m = data::messageOf(dataModule->StartupFailure());
        m.buttons = platform::ui::MsgButton::Abort | platform::ui::MsgButton::Help;
        platform::ui::showMessage(m);
        delete splash;
        delete Form_Bekleyiniz.data();
        delete mainForm;
        delete dataModule;
        return 1;
    }
    // A desktop logout or shutdown (SIGTERM, SIGHUP) or Ctrl+C ends the
    // program as "Çıkış" does, once every message box and modal window (the
    // login, a question) has given way.  The Firebird client set handlers
    // of its own at the first attachment: the signals are taken back now.
    platform::ui::endOnTerminationSignals([] {
        if (MainForm) {
            // Nobody is there to answer the backup window.
            MainForm->setUnattendedExit();
            MainForm->close();
        }
    });

    Form_Login = new TForm_Login;
    Form_Background = new TForm_Background;
    Form_Background->setPictureSetting(dataModule->AppSettings.RESIM);
    Form_Background->setVersionText(TMainForm::VersionText);
    Form_Options = new TForm_Options;
    Form_AciklamaHatirlat = new TForm_AciklamaHatirlat;

    // 5. The splash goes.  Read-only books are told before anything is
    //    typed that could not be saved.
    splash->close();
    delete splash;
    try {
        if (const std::optional<data::Check> note =
                data::readOnlyDatabase(dataModule->IBDatabase_ZELP, dataModule->AppSettings.Name))
            platform::ui::showMessage(data::messageOf(*note));
    } catch (const platform::db::DbError&) {
        // Its state unread: a write tells read-only books all the same.
    }

    // 6. The main window shows and the message loop runs.
    mainForm->show();
    const int rc = app.exec();

    delete Form_AciklamaHatirlat.data();
    delete Form_Options.data();
    delete Form_Login.data();
    delete Form_Background.data();
    delete Form_Bekleyiniz.data();
    delete mainForm;
    dataModule->CloseDatabase();
    return rc;
}

}  // namespace shell
