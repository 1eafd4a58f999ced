#include "platform/ini/IniFile.h"

#include "platform/text/Cp1254.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSaveFile>
#include <QStringDecoder>

#include <sys/stat.h>

#include <memory>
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

// A section as the profile functions see it: its header line, the lines up
// to the next header, and the first line of each key name (names folded).
struct Section {
    int header;
    int end;  // one past the last line of the section
    QHash<QString, int> keyLines;
    QStringList keyOrder;  // each key name once, as first written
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

    // The first section of that name; later ones of the same name are not seen.
    const Section* findSection(const QString& name) const
    {
        const auto it = m_sectionByName.constFind(name.toCaseFolded());
        return it == m_sectionByName.cend() ? nullptr : &m_sections[*it];
    }

    int findKey(const Section& section, const QString& key) const
    {
        return section.keyLines.value(key.toCaseFolded(), -1);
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
    void addKey(const Section& section, const QString& key, const QString& value)
    {
        int at = section.header + 1;
        for (int i = section.header + 1; i < section.end; ++i)
            if (m_parsed[i].kind == LineKind::Key)
                at = i + 1;
        insertLine(at, encode(key) + '=' + encode(value));
        index();
    }

    void addSection(const QString& section, const QString& key, const QString& value)
    {
        insertLine(int(m_lines.size()), '[' + encode(section) + ']');
        insertLine(int(m_lines.size()), encode(key) + '=' + encode(value));
        index();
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
        index();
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
    // Builds the section and key tables from the parsed lines.
    void index()
    {
        m_sections.clear();
        m_sectionByName.clear();
        for (int i = 0; i < m_parsed.size(); ++i) {
            const ParsedLine& parsed = m_parsed[i];
            if (parsed.kind == LineKind::Section) {
                if (!m_sections.isEmpty())
                    m_sections.back().end = i;
                m_sections.append(Section{i, int(m_parsed.size()), {}, {}});
                const QString folded = parsed.name.toCaseFolded();
                if (!m_sectionByName.contains(folded))
                    m_sectionByName.insert(folded, int(m_sections.size()) - 1);
            } else if (parsed.kind == LineKind::Key && !m_sections.isEmpty()) {
                const QString folded = parsed.name.toCaseFolded();
                Section& section = m_sections.back();
                if (!section.keyLines.contains(folded)) {
                    section.keyLines.insert(folded, i);
                    section.keyOrder.append(parsed.name);
                }
            }
        }
    }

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
    QList<Section> m_sections;
    QHash<QString, int> m_sectionByName;  // folded name: the first section of it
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

    // Line ends are shared copies of two constants, not one allocation a line.
    static const QByteArray lf("\n");
    doc.m_lines.reserve(body.count('\n') + 1);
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
        doc.m_lines.append({body.mid(pos, end - pos), newline > end ? kCrLf : lf});
        pos = newline + 1;
    }
    if (!doc.m_lines.isEmpty() && !doc.m_lines.front().eol.isEmpty())
        doc.m_eol = doc.m_lines.front().eol;
    doc.m_parsed.reserve(doc.m_lines.size());
    for (const Line& line : std::as_const(doc.m_lines))
        doc.m_parsed.append(doc.parse(line.text));
    doc.index();
    return doc;
}

QString stripTrailingBlanks(QString text)
{
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
    return text;
}

// What tells one state of a file from another without reading it.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> stampOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size,
                     qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                     qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

qint64 nowNs()
{
    return QDateTime::currentMSecsSinceEpoch() * 1000000;
}

// A file changed again within the file system's time resolution of the
// moment it was read could keep its stamp; such a copy is not trusted until
// it is older than this.
constexpr qint64 kStampResolutionNs = 2'000'000'000;

// Every file parsed once per process and kept while its stamp holds, so a
// large file is not read again at every call while a change made by another
// program is still seen.
class DocumentCache {
public:
    using Shared = std::shared_ptr<const Document>;

    static DocumentCache& instance()
    {
        static DocumentCache cache;
        return cache;
    }

    Shared current(const QString& path)
    {
        const std::optional<FileStamp> stamp = stampOf(path);
        if (!stamp) {
            forget(path);
            return std::make_shared<const Document>(Document::load(path));
        }
        const qint64 readAt = nowNs();
        {
            QMutexLocker lock(&m_mutex);
            const auto it = m_entries.constFind(path);
            if (it != m_entries.cend() && it->stamp == *stamp &&
                (it->trusted || readAt - stamp->modifiedNs >= kStampResolutionNs))
                return it->document;
        }
        auto document = std::make_shared<const Document>(Document::load(path));
        if (document->readable())
            store(path, *stamp, document, readAt - stamp->modifiedNs >= kStampResolutionNs);
        else
            forget(path);
        return document;
    }

    // After a write of our own the saved document is what the file holds.
    void written(const QString& path, Shared document)
    {
        if (const std::optional<FileStamp> stamp = stampOf(path))
            store(path, *stamp, std::move(document), true);
        else
            forget(path);
    }

    void forget(const QString& path)
    {
        QMutexLocker lock(&m_mutex);
        m_entries.remove(path);
    }

private:
    struct Entry {
        FileStamp stamp;
        Shared document;
        bool trusted = false;
    };

    void store(const QString& path, const FileStamp& stamp, Shared document, bool trusted)
    {
        QMutexLocker lock(&m_mutex);
        m_entries.insert(path, Entry{stamp, std::move(document), trusted});
    }

    QMutex m_mutex;
    QHash<QString, Entry> m_entries;
};

QString absolutePath(const QString& fileName)
{
    return QFileInfo(fileName).absoluteFilePath();
}

DocumentCache::Shared currentDocument(const QString& fileName)
{
    return DocumentCache::instance().current(absolutePath(fileName));
}

// Runs an edit on a copy of the file's document and saves it; the cache
// keeps the saved copy.  An edit that changes nothing returns false and
// the file is not written.
template <typename Edit>
bool editFile(const QString& fileName, Edit edit)
{
    const QString path = absolutePath(fileName);
    DocumentCache& cache = DocumentCache::instance();
    const DocumentCache::Shared current = cache.current(path);
    if (!current->readable())
        return false;
    auto doc = std::make_shared<Document>(*current);
    if (!edit(*doc))
        return true;
    if (!doc->save(path)) {
        cache.forget(path);
        return false;
    }
    cache.written(path, std::move(doc));
    return true;
}

}  // namespace

IniFile::IniFile(const QString& fileName) : m_fileName(fileName) {}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const
{
    const auto doc = currentDocument(m_fileName);
    if (const Section* found = doc->findSection(section.trimmed())) {
        const int line = doc->findKey(*found, key.trimmed());
        if (line >= 0)
            return doc->value(line);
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
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    return editFile(m_fileName, [&](Document& doc) {
        if (const Section* found = doc.findSection(sectionName)) {
            const int line = doc.findKey(*found, keyName);
            if (line >= 0)
                doc.setValue(line, value);
            else
                doc.addKey(*found, keyName, value);
        } else {
            doc.addSection(sectionName, keyName, value);
        }
        return true;
    });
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
    return editFile(m_fileName, [&](Document& doc) {
        const Section* found = doc.findSection(section.trimmed());
        if (!found)
            return false;
        const int line = doc.findKey(*found, key.trimmed());
        if (line < 0)
            return false;
        doc.removeLines(line, line + 1);
        return true;
    });
}

bool IniFile::eraseSection(const QString& section)
{
    return editFile(m_fileName, [&](Document& doc) {
        const Section* found = doc.findSection(section.trimmed());
        if (!found)
            return false;
        doc.removeLines(found->header, found->end);
        return true;
    });
}

bool IniFile::sectionExists(const QString& section) const
{
    return !readSection(section).isEmpty();
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    const auto doc = currentDocument(m_fileName);
    const Section* found = doc->findSection(section.trimmed());
    return found && doc->findKey(*found, key.trimmed()) >= 0;
}

QStringList IniFile::readSection(const QString& section) const
{
    const auto doc = currentDocument(m_fileName);
    const Section* found = doc->findSection(section.trimmed());
    return found ? found->keyOrder : QStringList();
}

QStringList IniFile::readSectionValues(const QString& section) const
{
    const auto doc = currentDocument(m_fileName);
    const Section* found = doc->findSection(section.trimmed());
    if (!found)
        return {};
    QStringList lines;
    for (const QString& key : found->keyOrder)
        lines.append(key + u'=' + doc->value(doc->findKey(*found, key)));
    return lines;
}

}  // namespace platform::ini
