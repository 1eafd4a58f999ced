/*
 * Reads an update script and runs it item by item through callbacks of the host. The reader takes
 * the name, the question and the items from fixed line positions; the runner asks the question,
 * has the log opened, writes its header and walks the items once, front to back. Lines gather into
 * a statement until a marker executes them, while an INI command takes the four lines after it and
 * acts at once. The result word that comes back is what the footer and the decision to record the
 * run are made from.
 */
#include "service/engine/UpdateScript.h"

#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Cp1254.h"

#include <QFile>
#include <QLocale>

#include <cmath>

namespace service {

namespace update_script {

const QString kMarkerT = QStringLiteral("T*****");
const QString kMarkerK = QStringLiteral("K*****");
const QString kIniWrite = QStringLiteral("INIYAZ");
const QString kIniChange = QStringLiteral("INIDEG");
const QString kIniDelete = QStringLiteral("INISIL");
const QString kStopped = QStringLiteral("İŞLEM KESİLDİ.");
const QString kLineBreak = QStringLiteral("\n\r");

// The comparison is exact: "t*****", or a marker with a blank after it, counts as a line of the
// statement.
bool isMarker(const QString& line) { return line == kMarkerT || line == kMarkerK; }
bool isIniCommand(const QString& line) { return line == kIniWrite || line == kIniChange || line == kIniDelete; }

// Whole numbers as the platform reads them: blanks around, a sign, decimal
// digits or "$" and hexadecimal digits.
std::optional<int> toWholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    int value = 0;
    if (t.startsWith(u'$'))
        value = t.mid(1).toInt(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = t.mid(2).toInt(&ok, 16);
    else
        value = t.toInt(&ok, 10);
    // For example " $1F " gives 31 and "0x10" gives 16; a value beyond int, such as 2147483648,
    // gives none rather than a wrapped number.
    if (!ok)
        return std::nullopt;
    return value;
}

// A truth value: a number (0 false, any other true) or "True"/"False".
std::optional<bool> toTruth(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number != 0;
}

// A decimal number with the Turkish separator ",", written back the same way.
std::optional<QString> toDecimalText(const QString& text)
{
    const QString t = text.trimmed();
    // A point is refused because the comma is the separator here: "3,50" is read as 3.5 and
    // written back as "3,5", while "1.234,5" gives none.
    if (t.contains(u'.'))
        return std::nullopt;
    bool ok = false;
    const double value = QString(t).replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return QString::number(value, 'g', 15).replace(u'.', u',');
}

// The write or deletion of one INI command; false when it failed.
bool applyIniCommand(platform::ini::IniFile* ini, const QString& command, const QString& type,
                     const QString& section, const QString& key, const QString& value)
{
    // Without an INI file the command counts as failed, so the user is asked whether to go on.
    if (!ini)
        return false;
    // Deletion is settled before the type is looked at, so the type and value given with it play
    // no part.
    if (command == kIniDelete)
        return ini->deleteKey(section, key);
    if (type == QLatin1String("STRING"))
        return ini->writeString(section, key, value);
    if (type == QLatin1String("INTEGER")) {
        const auto number = toWholeNumber(value);
        return number && ini->writeInteger(section, key, *number);
    }
    if (type == QLatin1String("BOOLEAN")) {
        const auto truth = toTruth(value);
        return truth && ini->writeBool(section, key, *truth);
    }
    if (type == QLatin1String("FLOAT")) {
        const auto decimal = toDecimalText(value);
        return decimal && ini->writeString(section, key, *decimal);
    }
    return true;  // another type writes nothing and counts as done
}

// One run over the items, in the order the script gives them.
class Run {
public:
    // Holds references only, so the script and the host must outlive the run; the position is not
    // set back, so one object serves one go().
    Run(const UpdateScript& script, ScriptHost& host) : m_script(script), m_host(host) {}

    data::Outcome go()
    {
        bool linesRead = false;   // a line other than an INI command followed the header
        QString current = m_script.question;
        while (m_next < m_script.items.size() && m_goOn) {
            if (isMarker(current))
                m_statement.clear();
            current = readLine();
            if (isIniCommand(current)) {
                m_label = current;
                if (!execIni(current))
                    m_goOn = false;
            } else if (!isMarker(current)) {
                // Set only while empty, so blank opening lines are passed over as a name but still
                // go into the statement: after "", "ALTER TABLE X", "ADD Y" the label is "ALTER
                // TABLE X".
                if (m_label.isEmpty())
                    m_label = current;
                m_statement.append(current);
                linesRead = true;
            } else {
                // A statement runs only when its marker is reached; lines after the last marker
                // are gathered but not executed.
                if (!execStatement(current, current == kMarkerK))
                    m_goOn = false;
                m_label.clear();
                linesRead = true;
            }
        }
        // m_cutAt is filled only when the user stops the run, so its being non-empty tells a cut
        // run from one that reached its end.
        data::Outcome outcome = !m_cutAt.isEmpty()
                                    ? data::Outcome::failed(data::Check::error(kStopped).withDetail(m_cutAt))
                                : linesRead ? data::Outcome::writtenAs(0)
                                            : data::Outcome::failed();
        // A partial result stays to the end, even when the user went on and the later statements
        // succeeded.
        outcome.word = !linesRead ? kResultFailure : m_resultWord.isEmpty() ? kResultSuccess : m_resultWord;
        return outcome;
    }

private:
    // The next line; past the end an empty one, as a read at the end gives.
    QString readLine() { return m_next < m_script.items.size() ? m_script.items.at(m_next++) : QString(); }

    void log(const QString& line)
    {
        if (m_host.log)
            m_host.log(line);
    }

    bool execStatement(const QString& marker, bool ask)
    {
        if (m_host.showLabel)
            m_host.showLabel(m_label);
        try {
            // The marker line is not part of the text sent. Only a DbError counts as a failed
            // statement; another exception leaves the whole run.
            m_host.execute(m_statement.join(u'\n'));
            log(marker + QStringLiteral(" ( OK) ") + m_label);
            m_statement.clear();
            return true;
        } catch (const platform::db::DbError&) {
        }
        // After T***** a failure is just logged and the run goes on with its result word
        // unchanged; K***** marks the run partial before the user answers.
        if (ask) {
            m_resultWord = kResultPartial;
            if (!m_host.ask(m_label + kLineBreak + QStringLiteral("İşlemde aksama oldu. Devam etmek istermisiniz."))) {
                log(marker + QStringLiteral(" (NOT) ") + m_label);
                log(kStopped);
                // The marker stands in for an empty label, because go() would take an empty
                // m_cutAt for a run that was not cut.
                m_cutAt = m_label.isEmpty() ? marker : m_label;
                m_statement.clear();
                return false;
            }
        }
        log(marker + QStringLiteral(" (NOT) ") + m_label);
        m_statement.clear();
        return true;
    }

    bool execIni(const QString& command)
    {
        // Four lines are taken whatever the command, deletion included; a script that leaves one
        // out has the next item's first line read as a value.
        const QString type = readLine();
        const QString section = readLine();
        const QString key = readLine();
        const QString value = readLine();
        const QString values = QStringList{type, section, key, value}.join(u' ');
        if (applyIniCommand(m_host.ini, command, type, section, key, value)) {
            log(command + QStringLiteral("( OK) ") + values);
            return true;
        }
        log(command + QStringLiteral(" (NOT) ") + values);
        if (m_host.ask(command + u' ' + values + kLineBreak + QStringLiteral("INI Update işleminde Aksama oldu.")))
            return true;
        log(kStopped);
        m_cutAt = command + u' ' + values;
        return false;
    }

    const UpdateScript& m_script;
    ScriptHost& m_host;
    qsizetype m_next = 0;
    QStringList m_statement;
    QString m_label;
    QString m_resultWord;
    QString m_cutAt;
    bool m_goOn = true;
};

}  // namespace update_script

std::optional<UpdateScript> readUpdateScript(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    // For "a\r\nb\r\n" the split gives "a\r", "b\r" and an empty piece, which the steps below turn
    // into "a" and "b".
    QStringList lines = platform::text::fromCp1254(bytes).split(u'\n');
    // A final line break ends the last line; it does not start another.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    UpdateScript script;
    // value() and mid() give empty results past the end, so a script of fewer than five lines
    // reads without error and has no items. The second and third lines are not kept.
    script.name = lines.value(0);
    script.question = lines.value(3);
    script.items = lines.mid(4);
    return script;
}

QString confirmationQuestion(const UpdateScript& script)
{
    return script.question + update_script::kLineBreak + QStringLiteral("İşlemi Onaylıyormusunuz");
}

data::Outcome runUpdateScript(const UpdateScript& script, ScriptHost& host, const QDateTime& when,
                              const std::function<void()>& openLog)
{
    // Asked before the log is opened, so a refusal writes nothing to it and runs nothing. Unlike
    // log, ask is called without a test and must be set.
    if (!host.ask(confirmationQuestion(script)))
        return data::Outcome::unchanged();
    if (openLog)
        openLog();
    if (host.log)
        for (const QString& line : updateLogHeader(script.name, when))
            host.log(line);
    // The footer is not written here: it needs the result word that this outcome carries back.
    return update_script::Run(script, host).go();
}

QStringList updateLogHeader(const QString& name, const QDateTime& when)
{
    const QString stars(61, u'*');
    return {QString(), stars,
            QStringLiteral("************  ") + name + u' ' + when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                + QStringLiteral(" ***************"),
            stars, QString()};
}

QStringList updateLogFooter(const QString& name, const QString& resultWord)
{
    return {QString(), QStringLiteral("   UPDATE ") + name + QStringLiteral("İŞLEMİ ") + resultWord
                           + QStringLiteral(" İLE TAMAMLANDI"),
            QString()};
}

bool recordsRun(const QString& name, const QString& resultWord)
{
    // Both conditions must hold to leave the run out; the same name with another result, or a
    // failure under another name, is recorded.
    return !(resultWord == kResultFailure && name == kUnrecordedFailure);
}

}  // namespace service
