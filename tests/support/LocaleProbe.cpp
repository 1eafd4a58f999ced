// Starts as every program starts (the Turkish locale prepared, the
// application object, Qt's Turkish translations) and tells the locale it
// runs in, one "name=value" a line: the C library's categories and code set,
// how the C library reads a Turkish window title, Qt's system locale, and
// LC_MESSAGES and LC_ALL as a program started from here would get them.
#include "platform/ui/Translations.h"

#include <QApplication>
#include <QLocale>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <langinfo.h>

int main(int argc, char** argv)
{
    platform::ui::prepareTurkishLocale();
    QApplication app(argc, argv);
    platform::ui::installTurkishTranslations(app);

    const auto line = [](const char* name, const QString& value) {
        std::printf("%s=%s\n", name, value.toUtf8().constData());
    };
    line("LC_CTYPE", QString::fromLocal8Bit(std::setlocale(LC_CTYPE, nullptr)));
    line("LC_MESSAGES", QString::fromLocal8Bit(std::setlocale(LC_MESSAGES, nullptr)));
    line("CODESET", QString::fromLatin1(nl_langinfo(CODESET)));
    // A title as Xlib's multibyte conversion reads it: the characters the
    // C library finds in its UTF-8 bytes (-1 when it finds none).
    const QByteArray title = QStringLiteral("e-vorn  Giriş (Kullanıcı)").toUtf8();
    line("TITLE_CHARS", QString::number(qlonglong(std::mbstowcs(nullptr, title.constData(), 0))));
    line("QT_SYSTEM", QLocale::system().name());
    line("QT_SIZE", QLocale::system().formattedDataSize(83));
    for (const char* variable : {"LC_MESSAGES", "LC_ALL"}) {
        const char* value = std::getenv(variable);
        line(QByteArray("ENV_").append(variable).constData(), value ? QString::fromLocal8Bit(value) : QStringLiteral("-"));
    }
    return 0;
}
