#include "platform/ui/Translations.h"

#include <QCoreApplication>
#include <QHash>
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

// The toolkit's texts that the machine's Turkish file lacks: the kind the
// file dialog shows for a folder or a drive.  Every other text is left to
// the file (an empty answer).
class MissingTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0 || !sourceText)
            return {};
        static const QHash<QByteArray, QString> texts = {
            {"Folder", QStringLiteral("Klasör")},
            {"File Folder", QStringLiteral("Dosya Klasörü")},
            {"Drive", QStringLiteral("Sürücü")},
            {"Shortcut", QStringLiteral("Kısayol")},
            {"Unknown", QStringLiteral("Bilinmeyen")},
        };
        return texts.value(QByteArray(sourceText));
    }
};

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
    const QString missingName = name + QStringLiteral("-missing");
    if (app.findChild<QTranslator*>(missingName, Qt::FindDirectChildrenOnly))
        return app.findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly) != nullptr;
    auto* translator = new QTranslator(&app);
    translator->setObjectName(name);
    const bool loaded = translator->load(turkish, QStringLiteral("qtbase"), QStringLiteral("_"),
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded)
        app.installTranslator(translator);
    else
        delete translator;
    // Asked before the file: what it lacks, and nothing else.
    auto* missing = new translations::MissingTexts(&app);
    missing->setObjectName(missingName);
    app.installTranslator(missing);
    return loaded;
}

}  // namespace platform::ui
