#include "platform/ini/IniFile.h"

#include "platform/text/Cp1254.h"

#include <QFile>
#include <QList>
#include <QSaveFile>
#include <QStringDecoder>

#include <optional>
#include <utility>

namespace platform::ini {
namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QByteArray kCrLf("\r\n");

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

QByteArray trimBlanks(const QByteArray& bytes)
{
    qsizetype from = 0;
    qsizetype to = bytes.size();
    while (from < to && isBlank(bytes[from]))
        ++from;
    while (to > from && isBlank(bytes[to - 1]))
        --to;
    return bytes.mid(from, to - from);
}

bool hasNonAscii(const QByteArray& bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

bool isValidUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The error flag is set while decoding, so the text must be made.
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

// One physical line: its bytes and its terminator ("\r\n", "\n", or nothing
// for a last line without one).
struct Line {
    QByteArray text;
    QByteArray eol;
};

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    QString name;                // section or key name, blanks removed
    qsizetype valueStart = 0;    // key lines: offset of the value after "=" and blanks
};

struct SectionRange {
    int header;
    int end;  // one past the last line of the section
};

int digitValue(QChar c, bool hex)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (hex && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (hex && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Delphi's Val on a whole number, with "$" for hexadecimal.  Hexadecimal
// takes up to 32 bits and wraps into the negative range as Delphi does.
std::optional<int> parseInteger(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    bool hex = false;
    if (i < n && text[i] == u'$') {
        hex = true;
        ++i;
    }
    if (i == n)
        return std::nullopt;
    const quint64 limit = hex ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
    quint64 value = 0;
    for (; i < n; ++i) {
        const int digit = digitValue(text[i], hex);
        if (digit < 0)
            return std::nullopt;
        value = value * (hex ? 16 : 10) + quint64(digit);
        if (value > limit)
            return std::nullopt;
    }
    if (hex) {
        const auto wrapped = static_cast<qint32>(static_cast<quint32>(value));
        return negative ? -wrapped : wrapped;
    }
    return static_cast<int>(negative ? -static_cast<qint64>(value) : static_cast<qint64>(value));
}

// The file's lines as read, with what the profile functions see in them.
class Document {
public:
    static Document load(const QString& path);

    bool readable() const { return m_readable; }

    std::optional<SectionRange> findSection(const QString& name) const
    {
        for (int i = 0; i < m_parsed.size(); ++i) {
            if (m_parsed[i].kind != LineKind::Section ||
                m_parsed[i].name.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            int end = i + 1;
            while (end < m_parsed.size() && m_parsed[end].kind != LineKind::Section)
                ++end;
            return SectionRange{i, end};
        }
        return std::nullopt;
    }

    int findKey(const SectionRange& range, const QString& key) const
    {
        for (int i = range.header + 1; i < range.end; ++i)
            if (m_parsed[i].kind == LineKind::Key &&
                m_parsed[i].name.compare(key, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    QStringList keys(const SectionRange& range) const
    {
        QStringList names;
        for (int i = range.header + 1; i < range.end; ++i)
            if (m_parsed[i].kind == LineKind::Key &&
                !names.contains(m_parsed[i].name, Qt::CaseInsensitive))
                names.append(m_parsed[i].name);
        return names;
    }

    // The value as GetPrivateProfileString gives it: blanks removed, then one
    // pair of surrounding quotes stripped.
    QString value(int line) const
    {
        QString text = decode(trimBlanks(m_lines[line].text.mid(m_parsed[line].valueStart)));
        if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') &&
            text.back() == text.front())
            text = text.mid(1, text.size() - 2);
        return text;
    }

    void setValue(int line, const QString& value)
    {
        Line& l = m_lines[line];
        l.text = l.text.left(m_parsed[line].valueStart) + encode(value);
    }

    // New key at the end of its section: after its last key line, or right
    // under the header when it has none.
    void addKey(const SectionRange& range, const QString& key, const QString& value)
    {
        int at = range.header + 1;
        for (int i = range.header + 1; i < range.end; ++i)
            if (m_parsed[i].kind == LineKind::Key)
                at = i + 1;
        insertLine(at, encode(key) + '=' + encode(value));
    }

    void addSection(const QString& section, const QString& key, const QString& value)
    {
        insertLine(int(m_lines.size()), '[' + encode(section) + ']');
        insertLine(int(m_lines.size()), encode(key) + '=' + encode(value));
    }

    // Removes lines [from, to).  When the removed tail had no final newline,
    // the line now last loses its newline too.
    void removeLines(int from, int to)
    {
        const bool tailWithoutEol = to == m_lines.size() && m_lines[to - 1].eol.isEmpty();
        m_lines.remove(from, to - from);
        m_parsed.remove(from, to - from);
        if (tailWithoutEol && from > 0)
            m_lines[from - 1].eol.clear();
    }

    bool save(const QString& path) const
    {
        QByteArray bytes = m_bom;
        for (const Line& line : m_lines)
            bytes += line.text + line.eol;
        QSaveFile file(path);
        file.setDirectWriteFallback(true);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        if (file.write(bytes) != bytes.size()) {
            file.cancelWriting();
            return false;
        }
        return file.commit();
    }

private:
    QString decode(const QByteArray& bytes) const
    {
        return m_utf8 ? QString::fromUtf8(bytes) : text::fromCp1254(bytes);
    }

    QByteArray encode(const QString& text) const
    {
        return m_utf8 ? text.toUtf8() : text::toCp1254(text);
    }

    ParsedLine parse(const QByteArray& text) const
    {
        ParsedLine parsed;
        qsizetype i = 0;
        while (i < text.size() && isBlank(text[i]))
            ++i;
        if (i == text.size() || text[i] == ';')
            return parsed;
        if (text[i] == '[') {
            const qsizetype close = text.lastIndexOf(']');
            if (close > i) {
                parsed.kind = LineKind::Section;
                parsed.name = decode(trimBlanks(text.mid(i + 1, close - i - 1)));
            }
            return parsed;
        }
        const qsizetype eq = text.indexOf('=', i);
        if (eq < 0)
            return parsed;
        const QByteArray name = trimBlanks(text.mid(i, eq - i));
        if (name.isEmpty())
            return parsed;
        qsizetype valueStart = eq + 1;
        while (valueStart < text.size() && isBlank(text[valueStart]))
            ++valueStart;
        parsed.kind = LineKind::Key;
        parsed.name = decode(name);
        parsed.valueStart = valueStart;
        return parsed;
    }

    // A line inserted after a last line without newline takes over that
    // state: the file still ends without one.
    void insertLine(int at, const QByteArray& text)
    {
        Line line{text, m_eol};
        if (at > 0 && m_lines[at - 1].eol.isEmpty()) {
            m_lines[at - 1].eol = m_eol;
            line.eol.clear();
        }
        m_lines.insert(at, line);
        m_parsed.insert(at, parse(text));
    }

    bool m_readable = true;
    bool m_utf8 = false;
    QByteArray m_bom;
    QByteArray m_eol = kCrLf;
    QList<Line> m_lines;
    QList<ParsedLine> m_parsed;
};

Document Document::load(const QString& path)
{
    Document doc;
    QFile file(path);
    if (!file.exists())
        return doc;
    if (!file.open(QIODevice::ReadOnly)) {
        doc.m_readable = false;
        return doc;
    }
    QByteArray body = file.readAll();
    if (body.startsWith(kUtf8Bom)) {
        doc.m_bom = kUtf8Bom;
        body.remove(0, kUtf8Bom.size());
    }
    doc.m_utf8 = (!doc.m_bom.isEmpty() || hasNonAscii(body)) && isValidUtf8(body);

    qsizetype pos = 0;
    while (pos < body.size()) {
        const qsizetype newline = body.indexOf('\n', pos);
        if (newline < 0) {
            doc.m_lines.append({body.mid(pos), {}});
            break;
        }
        qsizetype end = newline;
        if (end > pos && body[end - 1] == '\r')
            --end;
        doc.m_lines.append({body.mid(pos, end - pos), body.mid(end, newline + 1 - end)});
        pos = newline + 1;
    }
    if (!doc.m_lines.isEmpty() && !doc.m_lines.front().eol.isEmpty())
        doc.m_eol = doc.m_lines.front().eol;
    for (const Line& line : std::as_const(doc.m_lines))
        doc.m_parsed.append(doc.parse(line.text));
    return doc;
}

QString stripTrailingBlanks(QString text)
{
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
    return text;
}

}  // namespace

IniFile::IniFile(const QString& fileName) : m_fileName(fileName) {}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const
{
    const Document doc = Document::load(m_fileName);
    if (const auto range = doc.findSection(section.trimmed())) {
        const int line = doc.findKey(*range, key.trimmed());
        if (line >= 0)
            return doc.value(line);
    }
    return stripTrailingBlanks(defaultValue);
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    QString text = readString(section, key, QString());
    // Delphi's ReadInteger turns a C-style "0x" into its own "$".
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        text = u'$' + text.mid(2);
    return parseInteger(text).value_or(defaultValue);
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    Document doc = Document::load(m_fileName);
    if (!doc.readable())
        return false;
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    if (const auto range = doc.findSection(sectionName)) {
        const int line = doc.findKey(*range, keyName);
        if (line >= 0)
            doc.setValue(line, value);
        else
            doc.addKey(*range, keyName, value);
    } else {
        doc.addSection(sectionName, keyName, value);
    }
    return doc.save(m_fileName);
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::deleteKey(const QString& section, const QString& key)
{
    Document doc = Document::load(m_fileName);
    if (!doc.readable())
        return false;
    const auto range = doc.findSection(section.trimmed());
    if (!range)
        return true;
    const int line = doc.findKey(*range, key.trimmed());
    if (line < 0)
        return true;
    doc.removeLines(line, line + 1);
    return doc.save(m_fileName);
}

bool IniFile::eraseSection(const QString& section)
{
    Document doc = Document::load(m_fileName);
    if (!doc.readable())
        return false;
    const auto range = doc.findSection(section.trimmed());
    if (!range)
        return true;
    doc.removeLines(range->header, range->end);
    return doc.save(m_fileName);
}

bool IniFile::sectionExists(const QString& section) const
{
    return !readSection(section).isEmpty();
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return readSection(section).contains(key.trimmed(), Qt::CaseInsensitive);
}

QStringList IniFile::readSection(const QString& section) const
{
    const Document doc = Document::load(m_fileName);
    const auto range = doc.findSection(section.trimmed());
    return range ? doc.keys(*range) : QStringList();
}

QStringList IniFile::readSectionValues(const QString& section) const
{
    const Document doc = Document::load(m_fileName);
    const auto range = doc.findSection(section.trimmed());
    if (!range)
        return {};
    QStringList lines;
    for (const QString& key : doc.keys(*range))
        lines.append(key + u'=' + doc.value(doc.findKey(*range, key)));
    return lines;
}

}  // namespace platform::ini
