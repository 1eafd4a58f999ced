#include "shell/Startup.h"

#include "data/Unit_ZELPData.h"
#include "shell/Unit_AciklamaHatirlat.h"
#include "shell/Unit_Background.h"
#include "shell/Unit_Bekleyiniz.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Splash.h"

#include <QApplication>

namespace shell {

int runMainProgram(QApplication& app, const data::SettingsFolders& folders)
{
    // 1. The application names itself; the main window stays hidden until
    //    the start-up is done.
    app.setApplicationName(QStringLiteral("e-vorn"));
    app.setApplicationDisplayName(QStringLiteral("e-vorn"));
    app.setProperty("helpFile", QStringLiteral("ZELP.HLP"));

    // 2. The main window and the please-wait window.
    auto* mainForm = new TMainForm;
    MainForm = mainForm;
    mainForm->setAttribute(Qt::WA_DeleteOnClose, false);
    Form_Bekleyiniz = new TForm_Bekleyiniz;

    // 3. The splash window, painted at once.
    auto* splash = new TForm_Splash;
    Form_Splash = splash;
    splash->show();
    splash->repaint();
    app.processEvents();

    // 4. The data module: settings file, connection, tables.  A failure has
    //    shown its message; nothing further is made.
    auto* dataModule = new data::TZELPData(folders, &app);
    data::ZELPData = dataModule;
    if (!dataModule->DataModuleCreate()) {
        delete splash;
        delete Form_Bekleyiniz.data();
        delete mainForm;
        delete dataModule;
        return 1;
    }
    Form_Background = new TForm_Background;
    Form_Background->setPictureSetting(dataModule->AppSettings.RESIM);
    Form_Background->setVersionText(TMainForm::VersionText);
    Form_AciklamaHatirlat = new TForm_AciklamaHatirlat;

    // 5. The splash goes.
    splash->close();
    delete splash;

    // 6. The main window shows and the message loop runs.
    mainForm->show();
    const int rc = app.exec();

    delete Form_AciklamaHatirlat.data();
    delete Form_Background.data();
    delete Form_Bekleyiniz.data();
    delete mainForm;
    dataModule->CloseDatabase();
    return rc;
}

}  // namespace shell
