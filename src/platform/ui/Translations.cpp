#include "platform/ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>
#include <langinfo.h>
#include <optional>

namespace platform::ui {

namespace translations {

// LC_MESSAGES as the program was started with it (nullopt: not set), given
// back once Qt has read the Turkish one.
std::optional<QByteArray>& startedMessages()
{
    static std::optional<QByteArray> value;
    return value;
}

bool prepared = false;

}  // namespace translations

void prepareTurkishLocale()
{
    // The C library takes the machine's locale before the application object
    // asks for it with the Turkish messages below: where tr_TR is not
    // installed that request fails and leaves this one standing, never the
    // "C" locale, whose ASCII would garble the window titles Xlib sends.
    if (!std::setlocale(LC_ALL, "")) {
        // A category names a locale the machine lacks: the others take theirs.
        for (const int category : {LC_CTYPE, LC_NUMERIC, LC_TIME, LC_COLLATE, LC_MONETARY, LC_MESSAGES})
            std::setlocale(category, "");
    }
    if (QByteArrayView(nl_langinfo(CODESET)) != "UTF-8")
        std::setlocale(LC_CTYPE, "C.UTF-8");
    if (!qEnvironmentVariableIsEmpty("LC_ALL"))
        return;
    translations::prepared = true;
    if (qEnvironmentVariableIsSet("LC_MESSAGES"))
        translations::startedMessages() = qgetenv("LC_MESSAGES");
    qputenv("LC_MESSAGES", "tr_TR.UTF-8");
}

bool installTurkishTranslations(QCoreApplication& app)
{
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    QLocale::setDefault(turkish);
    if (translations::prepared) {
        // Qt keeps the system locale it reads now; the programs this one
        // starts (a spreadsheet, a companion) get the environment as it was.
        (void)QLocale::system();
        if (const auto& started = translations::startedMessages())
            qputenv("LC_MESSAGES", *started);
        else
            qunsetenv("LC_MESSAGES");
        translations::prepared = false;
    }

    const QString name = QStringLiteral("zelp-qtbase-tr");
    if (app.findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly))
        return true;
    auto* translator = new QTranslator(&app);
    translator->setObjectName(name);
    if (!translator->load(turkish, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    app.installTranslator(translator);
    return true;
}

}  // namespace platform::ui
