// E_VORN_DUZELT: the data correction program.
#include "forms/Unit_Main.h"
#include "platform/os/FirebirdRoot.h"
#include "platform/ui/Translations.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("e-vorn düzeltme Programı"));
    platform::ui::installTurkishTranslations(app);
    // ZELP.INI in the working folder; KURULUM.INI beside the program.
    duzelt::TDataModule2 data(data::SettingsFolders{QDir::currentPath(), QCoreApplication::applicationDirPath()});
    duzelt::TForm1 mainForm(data);
    mainForm.show();
    return app.exec();
}
