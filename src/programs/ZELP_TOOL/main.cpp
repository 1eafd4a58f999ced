// ZELP_TOOL: the account repair and purchase audit program.
#include "forms/Unit_Main.h"
#include "platform/os/FirebirdRoot.h"
#include "platform/ui/Translations.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZELP_TOOL"));
    platform::ui::installTurkishTranslations(app);
    // ZELP.INI in the working folder; the default database and KURULUM.INI
    // beside the program.
    tool::TZELPData data(data::SettingsFolders{QDir::currentPath(), QCoreApplication::applicationDirPath()});
    std::unique_ptr<tool::TMainForm> mainForm;
    if (!tool::startTool(data, mainForm))
        return 1;
    return app.exec();
}
