// E_VORN_DOWN: downloads a new main program, verifies its signature and puts
// it in place.
#include "platform/ui/Translations.h"
#include "service/Unit_Down.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

int main(int argc, char** argv)
{
    platform::ui::prepareTurkishLocale();
    QApplication app(argc, argv);
    platform::ui::installTurkishTranslations(app);
    service::down::TForm1 form(QCoreApplication::applicationDirPath(), QDir::currentPath());
    form.show();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    return app.exec();
}
