#include "platform/ui/Translations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>
#include <langinfo.h>
#include <locale.h>
#include <optional>
#include <utility>
#include <vector>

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

// The locale variables as the program was started with them, where they
// named a locale that is not UTF-8; given back once Qt has read them.
std::vector<std::pair<const char*, QByteArray>>& startedLocale()
{
    static std::vector<std::pair<const char*, QByteArray>> value;
    return value;
}

// The code set of an installed locale; empty when the machine lacks it.
QByteArray codeSet(const QByteArray& name)
{
    locale_t l = newlocale(LC_CTYPE_MASK, name.constData(), locale_t(nullptr));
    if (!l)
        return {};
    const QByteArray set(nl_langinfo_l(CODESET, l));
    freelocale(l);
    return set;
}

// The same locale in UTF-8 where the machine has it ("tr_TR.ISO-8859-9":
// "tr_TR.UTF-8"), else C.UTF-8.
QByteArray utf8Locale(const QByteArray& name)
{
    QByteArray stem = name;
    for (const char end : {'.', '@'})
        if (const qsizetype at = stem.indexOf(end); at >= 0)
            stem.truncate(at);
    const QByteArray same = stem + ".UTF-8";
    return codeSet(same) == "UTF-8" ? same : QByteArray("C.UTF-8");
}

}  // namespace translations

void prepareTurkishLocale()
{
    // A locale asked for that is not UTF-8 ("C", "POSIX", a Latin-5 one)
    // would garble every Turkish letter the program hands to the window
    // system: it is asked for in UTF-8 instead (C.UTF-8 where the machine
    // lacks its UTF-8 form), in the environment, which the application
    // object reads again.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const QByteArray asked = qgetenv(variable);
        if (asked.isEmpty())
            continue;
        const QByteArray set = translations::codeSet(asked);
        if (set.isEmpty() || set == "UTF-8")
            continue;
        translations::startedLocale().emplace_back(variable, asked);
        qputenv(variable, translations::utf8Locale(asked));
    }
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
    // Qt keeps the system locale it reads now; the programs this one starts
    // (a spreadsheet, a companion) get the environment as it was.
    if (translations::prepared || !translations::startedLocale().empty())
        (void)QLocale::system();
    if (translations::prepared) {
        if (const auto& started = translations::startedMessages())
            qputenv("LC_MESSAGES", *started);
        else
            qunsetenv("LC_MESSAGES");
        translations::prepared = false;
    }
    for (const auto& [variable, asked] : translations::startedLocale())
        qputenv(variable, asked);
    translations::startedLocale().clear();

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
