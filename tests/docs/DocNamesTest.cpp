// The names the design documents give in backticks are names of the code:
// every one that reads as a code name (a namespaced name, a call, a class,
// a table or column) is found in src/ or db/ (or the scripts, the build and
// the test support the documents describe), a namespaced one in that
// namespace and a member in its class; a call is of a function the code
// declares or calls, a call through an object of a member of the object's
// class, a TABLE.COLUMN of a column of that table; and every path into the
// source tree the documents give, in backticks or not, is there.
#include "SourceText.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <optional>

namespace {

QString withoutCppComments(const QString& s) { return testsupport::withoutComments(s, true); }
QString withoutSqlComments(const QString& s) { return testsupport::withoutComments(s, false); }

struct CodeFile {
    QString path;
    QString text;               // without comments
    QSet<QString> namespaces;   // as declared: "platform::ui", "lists", ...
    QSet<QString> types;        // classes, structs, enums and aliases it defines
};

const QRegularExpression kWord(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
// A name followed by an argument list: a function declared, defined or called.
const QRegularExpression kCalled(QStringLiteral("([A-Za-z_]\\w*)\\s*\\("));
// A table, view or procedure of db/ and its text up to the next one.
const QRegularExpression kSqlObject(
    QStringLiteral("\\b(?:CREATE|RECREATE|ALTER)\\s+(?:OR\\s+ALTER\\s+)?(?:GLOBAL\\s+TEMPORARY\\s+)?"
                   "(?:TABLE|VIEW|PROCEDURE)\\s+([A-Za-z_][\\w$]*)"),
    QRegularExpression::CaseInsensitiveOption);

// The code the documents speak of, read once.
class Code {
public:
    explicit Code(const QString& root)
    {
        const QDir top(root);
        const QStringList cpp{QStringLiteral("*.h"), QStringLiteral("*.cpp"), QStringLiteral("*.in")};
        for (const char* folder : {"src", "bench", "tests/support", "tests/server"})
            add(top, QString::fromLatin1(folder), cpp, &withoutCppComments);
        add(top, QStringLiteral("db"), {QStringLiteral("*.sql")}, &withoutSqlComments);
        // The scripts and the build as they are (shell and CMake comments stay).
        const auto asIs = [](const QString& s) { return s; };
        for (const char* folder : {"scripts", "cmake", "src", "bench", "tests"})
            add(top, QString::fromLatin1(folder), {QStringLiteral("CMakeLists.txt"), QStringLiteral("*.cmake")}, asIs);
        add(top, QStringLiteral("scripts"), {QStringLiteral("*")}, asIs);
        add(top, QStringLiteral("tests/server"), {QStringLiteral("with-test-server"), QStringLiteral("setup-server-test")},
            asIs);
        m_files.push_back({QStringLiteral("CMakeLists.txt"), testsupport::readSourceFile(top.filePath(QStringLiteral("CMakeLists.txt"))),
                           {}, {}});
        for (const CodeFile& f : m_files) {
            const bool sql = f.path.startsWith(QStringLiteral("db/"));
            for (auto it = kWord.globalMatch(f.text); it.hasNext();) {
                const QString word = it.next().captured();
                m_words.insert(word);
                if (sql)
                    m_sqlWords.insert(word.toUpper());   // SQL names in any case
            }
            for (auto it = kCalled.globalMatch(f.text); it.hasNext();) {
                const QString name = it.next().captured(1);
                m_called.insert(sql ? name.toUpper() : name);
            }
            if (sql)
                addSqlObjects(f.text);
        }
    }

    bool hasWord(const QString& word) const { return m_words.contains(word) || m_sqlWords.contains(word.toUpper()); }

    // A function of that name is declared, defined or called (a procedure
    // of db/ in any case).
    bool hasCall(const QString& name) const { return m_called.contains(name) || m_called.contains(name.toUpper()); }

    // "TABLE.COLUMN" where the code has it: the column in the table's (view's,
    // procedure's) own text.  Answers nothing for a name of another shape
    // (a file "ZELPDATA.GDB"): neither a table nor a column of one.
    std::optional<bool> hasColumn(const QString& table, const QString& column) const
    {
        const auto it = m_sqlObjects.constFind(table.toUpper());
        if (it != m_sqlObjects.constEnd())
            return it->contains(column.toUpper());
        if (m_sqlColumns.contains(column.toUpper()))
            return false;
        return std::nullopt;
    }

    // A call through an object, "object->member(...)" or "object.member(...)":
    // the member is one of the class the code declares the object with (or
    // of a class it derives from).  Where that class derives from one of
    // Qt's, a member in small letters may be Qt's (Qt names every member so):
    // a function of that name somewhere does.  An object declared with no
    // class of ours needs only a function of that name.
    bool hasMemberCall(const QString& object, const QString& member) const
    {
        bool foreignBase = false;
        bool typed = false;
        for (const QString& type : declaredTypes(object)) {
            typed = true;
            if (hasMember(type, member, foreignBase, 0))
                return true;
        }
        return (!typed || (foreignBase && member.front().isLower())) && hasCall(member);
    }

    // A name "a::b::c": written so in the code, or `c` declared unqualified
    // in a file of namespace "a::b" (or of namespace "a" defining class b).
    bool hasQualified(const QStringList& parts) const
    {
        const QString name = parts.join(QStringLiteral("::"));
        const QRegularExpression written(QStringLiteral("(?<![\\w:])") + QRegularExpression::escape(name)
                                         + QStringLiteral("\\b"));
        const QRegularExpression bare(QStringLiteral("(?<![\\w:])") + QRegularExpression::escape(parts.last())
                                      + QStringLiteral("\\b"));
        for (const CodeFile& f : m_files)
            if (f.text.contains(name) && f.text.contains(written))
                return true;
        for (qsizetype k = parts.size() - 1; k >= 0; --k) {
            const QString space = parts.mid(0, k).join(QStringLiteral("::"));
            const QStringList classes = parts.mid(k, parts.size() - 1 - k);
            for (const CodeFile& f : m_files) {
                if (k > 0 && !f.namespaces.contains(space))
                    continue;
                if (k == 0 && classes.isEmpty())
                    continue;
                if (!classes.isEmpty() && !f.types.contains(classes.last()))
                    continue;
                if (f.text.contains(parts.last()) && f.text.contains(bare))
                    return true;
            }
        }
        return false;
    }

    // A name of Qt or the standard library (not defined here): not ours to check.
    bool foreign(const QString& first) const
    {
        static const QRegularExpression qtClass(QStringLiteral("^Q[A-Z]"));
        return first == u"std" || first == u"Qt" || (first.contains(qtClass) && !m_types.contains(first));
    }

private:
    // The classes of ours the code declares a variable, member or parameter
    // of this name with: "Type* name", "QPointer<Type> name", "Type& name".
    QSet<QString> declaredTypes(const QString& object) const
    {
        const QRegularExpression declared(
            QStringLiteral("([A-Za-z_][\\w:]*)\\s*(?:<\\s*([A-Za-z_][\\w:]*)\\s*\\*?\\s*>)?[\\s*&]+")
            + QRegularExpression::escape(object) + QStringLiteral("\\s*[;=,)({\\[]"));
        QSet<QString> types;
        for (const CodeFile& f : m_files) {
            if (!f.text.contains(object))
                continue;
            for (auto it = declared.globalMatch(f.text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const QString type = (m.captured(2).isEmpty() ? m.captured(1) : m.captured(2)).section(u':', -1);
                if (m_types.contains(type))
                    types.insert(type);
            }
        }
        return types;
    }

    bool hasMember(const QString& type, const QString& member, bool& foreignBase, int depth) const
    {
        if (hasQualified({type, member}))
            return true;
        if (depth > 8)
            return false;
        for (const QString& base : m_bases.value(type)) {
            if (!m_types.contains(base))
                foreignBase = true;
            else if (hasMember(base, member, foreignBase, depth + 1))
                return true;
        }
        return false;
    }

    // Each table, view and procedure with the words of its text, in capitals.
    void addSqlObjects(const QString& text)
    {
        std::vector<std::pair<QString, qsizetype>> starts;
        for (auto it = kSqlObject.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            starts.emplace_back(m.captured(1).toUpper(), m.capturedStart());
        }
        for (size_t i = 0; i < starts.size(); ++i) {
            const qsizetype end = i + 1 < starts.size() ? starts[i + 1].second : text.size();
            const QString body = text.mid(starts[i].second, end - starts[i].second);
            const bool table = body.left(40).contains(QStringLiteral("TABLE"), Qt::CaseInsensitive);
            QSet<QString>& words = m_sqlObjects[starts[i].first];
            for (auto it = kWord.globalMatch(body); it.hasNext();) {
                const QString word = it.next().captured().toUpper();
                words.insert(word);
                if (table)
                    m_sqlColumns.insert(word);
            }
        }
    }

    void add(const QDir& top, const QString& folder, const QStringList& filters,
             const std::function<QString(const QString&)>& clean)
    {
        static const QRegularExpression space(QStringLiteral("\\bnamespace\\s+([A-Za-z_][\\w:]*)\\s*\\{"));
        static const QRegularExpression type(
            QStringLiteral("\\b(?:class|struct|union|enum(?:\\s+class)?)\\s+(?:\\[\\[\\w+\\]\\]\\s*)?"
                           "([A-Za-z_]\\w*)\\s*(?:final\\s*)?(?:[:{]|$)"),
            QRegularExpression::MultilineOption);
        static const QRegularExpression alias(QStringLiteral("\\busing\\s+([A-Za-z_]\\w*)\\s*="));
        static const QRegularExpression derived(
            QStringLiteral("\\b(?:class|struct)\\s+(?:\\[\\[\\w+\\]\\]\\s*)?([A-Za-z_]\\w*)\\s*(?:final\\s*)?:\\s*([^{;]*)\\{"));
        static const QRegularExpression baseName(QStringLiteral("([A-Za-z_]\\w*)\\s*(?:<[^,]*>)?\\s*$"));
        QDirIterator files(top.filePath(folder), filters, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (m_seen.contains(path))
                continue;
            m_seen.insert(path);
            CodeFile f{top.relativeFilePath(path), clean(testsupport::readSourceFile(path)), {}, {}};
            for (auto it = space.globalMatch(f.text); it.hasNext();)
                f.namespaces.insert(it.next().captured(1));
            for (const QRegularExpression* re : {&type, &alias})
                for (auto it = re->globalMatch(f.text); it.hasNext();)
                    f.types.insert(it.next().captured(1));
            for (auto it = derived.globalMatch(f.text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                for (const QString& base : m.captured(2).split(u','))
                    if (const QRegularExpressionMatch b = baseName.match(base.trimmed()); b.hasMatch())
                        m_bases[m.captured(1)].insert(b.captured(1));
            }
            m_types.unite(f.types);
            m_files.push_back(std::move(f));
        }
    }

    std::vector<CodeFile> m_files;
    QSet<QString> m_seen;
    QSet<QString> m_words;
    QSet<QString> m_sqlWords;
    QSet<QString> m_called;
    QSet<QString> m_types;
    QHash<QString, QSet<QString>> m_bases;        // class -> the classes it derives from
    QHash<QString, QSet<QString>> m_sqlObjects;   // table, view, procedure -> its words
    QSet<QString> m_sqlColumns;                   // every word of a table's definition
};

// A name in backticks where the documents name code: "a::b::c" or "name",
// either followed by a call's arguments.  A span of code around names
// ("model->setRows", "FormKeys keys(window)") has each of its names checked;
// spans of other shapes (file names, texts, statements, patterns with
// "...") say nothing to check.
const QRegularExpression kCodeName(QStringLiteral("^([A-Za-z_]\\w*(?:::[A-Za-z_]\\w*)*)(?:\\(.*\\))?$"));
const QRegularExpression kCodeAround(QStringLiteral("->|::|\\w\\("));
const QRegularExpression kStatement(QStringLiteral("^(select|insert|update|delete|execute)\\b"),
                                    QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kNameIn(QStringLiteral("[A-Za-z_]\\w*(?:::[A-Za-z_]\\w*)*"));
const QRegularExpression kQuoted(QStringLiteral("\"[^\"]*\""));

// Names of the world around the code that the documents give as such: a
// tool to carry a file with, the engine's function no statement may use.
const QSet<QString> kOutsideNames{QStringLiteral("scp"), QStringLiteral("ROUND")};

struct Missing {
    QString where;
    QString name;
};

// A call through an object in a span of code: "object->member(" or "object.member(".
const QRegularExpression kObjectCall(
    QStringLiteral("(?<![\\w.>:])([A-Za-z_]\\w*(?:::[A-Za-z_]\\w*)*)\\s*(?:->|\\.)\\s*([A-Za-z_]\\w*)\\s*\\("));
// A column named with its table, both in capitals.
const QRegularExpression kTableColumn(QStringLiteral("^([A-Z_][A-Z0-9_$]*)\\.([A-Z_][A-Z0-9_$]*)$"));

// A path into the source tree, from its top or from src/.  A path may stop
// at a file's stem ("platform/text/Money") or at the number that begins the
// files of db/ ("db/59").
QRegularExpression treePath(const QString& root)
{
    QStringList folders{QStringLiteral("src"), QStringLiteral("db"), QStringLiteral("docs"), QStringLiteral("tests"),
                        QStringLiteral("scripts"), QStringLiteral("bench"), QStringLiteral("cmake"),
                        QStringLiteral("layouts")};
    folders += QDir(QDir(root).filePath(QStringLiteral("src"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return QRegularExpression(QStringLiteral("(?<![\\w/.<>:-])((?:") + folders.join(u'|')
                              + QStringLiteral(")/[\\w./-]*)"));
}

bool pathInTree(const QString& root, const QString& path)
{
    for (const QString& base : {root, QDir(root).filePath(QStringLiteral("src"))}) {
        const QFileInfo info(QDir(base).filePath(path));
        if (info.exists())
            return true;
        const QString last = info.fileName();
        for (const QString& file : info.dir().entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            if (file.startsWith(last + u'.') || file.startsWith(last + u'_'))
                return true;
    }
    return false;
}

// The names and paths of a document's text (`document` names it in the
// report) that the code does not have.
std::vector<Missing> namesNotInCode(const Code& code, const QString& root, const QString& document,
                                    const QString& text)
{
#include "SourceText.h"
    // Fenced blocks are examples, not names given in the text.
    QString prose;
    bool fenced = false;
    for (const QString& line : text.split(u'\n')) {
        if (line.trimmed().startsWith(QStringLiteral("```")))
            fenced = !fenced;
        prose += (fenced || line.trimmed().startsWith(QStringLiteral("```")) ? QString(line.size(), u' ') : line)
                 + u'\n';
    }
    std::vector<Missing> missing;
    const auto where = [&](qsizetype at) {
        return document + u':' + QString::number(prose.left(at).count(u'\n') + 1);
    };
    static const QRegularExpression span(QStringLiteral("`([^`]+)`"));
    for (auto it = span.globalMatch(prose); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString inside = m.captured(1).simplified();
        if (inside.contains(QStringLiteral("...")))
            continue;
        if (const QRegularExpressionMatch column = kTableColumn.match(inside); column.hasMatch()) {
            if (code.hasColumn(column.captured(1), column.captured(2)) == false)
                missing.push_back({where(m.capturedStart()), inside});
            continue;
        }
        QStringList names;
        bool call = false;
        if (const QRegularExpressionMatch name = kCodeName.match(inside); name.hasMatch()) {
            names << name.captured(1);
            call = name.capturedLength(0) > name.capturedLength(1);
        } else if (inside.contains(kCodeAround) && !inside.contains(kStatement)) {
            QString text = inside;
            text.replace(kQuoted, QString());
            for (auto n = kNameIn.globalMatch(text); n.hasNext();)
                names << n.next().captured();
            for (auto c = kObjectCall.globalMatch(text); c.hasNext();) {
                const QRegularExpressionMatch objectCall = c.next();
                const QStringList object = objectCall.captured(1).split(QStringLiteral("::"));
                if (!code.foreign(object.first()) && !code.hasMemberCall(object.last(), objectCall.captured(2)))
                    missing.push_back({where(m.capturedStart()), objectCall.captured(0).chopped(1).trimmed()});
            }
        }
        for (const QString& name : names) {
            const QStringList parts = name.split(QStringLiteral("::"));
            if (code.foreign(parts.first()) || kOutsideNames.contains(name))
                continue;
            const bool found = parts.size() == 1 ? code.hasWord(name) && (!call || code.hasCall(name))
                                                 : code.hasQualified(parts);
            if (!found)
                missing.push_back({where(m.capturedStart()), call ? name + QStringLiteral("()") : name});
        }
    }
    for (auto it = treePath(root).globalMatch(prose); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString path = m.captured(1);
        while (path.endsWith(u'.') || path.endsWith(u'/'))
            path.chop(1);
        if (!pathInTree(root, path))
            missing.push_back({where(m.capturedStart()), path});
    }
    return missing;
}

std::vector<Missing> namesNotInCode(const Code& code, const QString& root, const QString& document)
{
    const QString text = testsupport::readSourceFile(QDir(root).filePath(document));
    EXPECT_FALSE(text.isEmpty()) << document.toStdString();
    return namesNotInCode(code, root, document, text);
}

const Code& theCode()
{
    static const Code code(testsupport::sourceDir());
    return code;
}

}  // namespace

// Every code name of docs/ and README.md is in the code, as it is written
// there; a name renamed or removed is mended in the document with the code.
TEST(DesignDocuments, NameOnlyWhatTheCodeHas)
{
    const QString root = testsupport::sourceDir();
    const Code& code = theCode();
    QStringList documents{QStringLiteral("README.md")};
    for (const QString& doc : QDir(QDir(root).filePath(QStringLiteral("docs"))).entryList({QStringLiteral("*.md")}))
        documents << QStringLiteral("docs/") + doc;
    ASSERT_GE(documents.size(), 3);
    QStringList report;
    for (const QString& doc : documents)
        for (const Missing& m : namesNotInCode(code, root, doc))
            report << m.where + QStringLiteral(": `") + m.name + u'`';
    EXPECT_TRUE(report.isEmpty()) << "names the code does not have:\n" << report.join(u'\n').toStdString();
}

// The check itself: a namespaced name is looked for in its namespace, a
// member in its class, and a word only where the code is not a comment.
TEST(DesignDocuments, TheCheckTellsAStaleNameFromALiveOne)
{
    const Code& code = theCode();
    const auto has = [&](const QString& name) {
        const QStringList parts = name.split(QStringLiteral("::"));
        return parts.size() == 1 ? code.hasWord(name) : code.hasQualified(parts);
    };
    for (const char* live : {"data::changedOutcome", "platform::ui::QueryModel", "QueryModel::eachRow",
                             "data::DepoIslemKind::Sale", "documents::EntryFrame", "KURUS", "MUSTERILISTE",
                             "zelp_shell_engine", "data::sql::lineOpen"})
        EXPECT_TRUE(has(QString::fromLatin1(live))) << live;
    for (const char* stale : {"records::changedOutcome", "documents::writeCarryOverReversal", "QueryModel::setSqlText",
                              "overdueAmountSql", "QueryRowSource", "data::EntryFrame"})
        EXPECT_FALSE(has(QString::fromLatin1(stale))) << stale;
}

// Each shape of a stale name put into a copy of a document is told, where
// its live form is not: a function that is gone, a call of a member its
// object's class lacks, a column its table lacks or a table that is gone, a
// path to no file (in backticks or not).
TEST(DesignDocuments, TheCheckFindsEveryShapeOfAStaleName)
{
    const QString root = testsupport::sourceDir();
    const QString document = QStringLiteral("docs/lists.md");
    const QString text = testsupport::readSourceFile(QDir(root).filePath(document));
    ASSERT_FALSE(text.isEmpty());
    const Code& code = theCode();
    ASSERT_TRUE(namesNotInCode(code, root, document, text).empty());
    const int line = int(text.count(u'\n')) + 2;
    struct Case {
        const char* stale;
        const char* told;
        const char* live;
    };
    const Case cases[] = {
        {"`ShowMusteriDetay()`", "ShowMusteriDetay()", "`FormShow()`"},
        {"`shell::MainForm->ShowMusteriDetay(id)`", "shell::MainForm->ShowMusteriDetay",
         "`shell::MainForm->close()`"},
        {"`data::ZELPData->FormShow()`", "data::ZELPData->FormShow", "`data::ZELPData->ReadTransaction()`"},
        {"`MUSTERI.BAKIYE`", "MUSTERI.BAKIYE", "`MUSTERI.ADRES`"},
        {"`MUSTERILER.ADI`", "MUSTERILER.ADI", "`ALISKALEM.RECORD_NO`"},
        {"src/lists/Unit_MusteriListesi.cpp", "src/lists/Unit_MusteriListesi.cpp",
         "src/lists/Unit_Musteri_Listesi.cpp"},
        {"`lists/engine/MusteriListe.h`", "lists/engine/MusteriListe.h", "`lists/engine/ListStatement.h`"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stale);
        const auto told = [&](const char* shape) {
            QStringList names;
            const QString copy = text + QStringLiteral("\nBkz. ") + QString::fromUtf8(shape) + QStringLiteral(".\n");
            for (const Missing& m : namesNotInCode(code, root, document, copy))
                names << m.where + u' ' + m.name;
            return names;
        };
        EXPECT_EQ(told(c.stale), QStringList{document + u':' + QString::number(line) + u' ' + QString::fromUtf8(c.told)});
        EXPECT_EQ(told(c.live), QStringList());
    }
}
