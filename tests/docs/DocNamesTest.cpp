// The names the design documents give in backticks are names of the code:
// every one that reads as a code name (a namespaced name, a call, a class,
// a table or column) is found in src/ or db/ (or the scripts, the build and
// the test support the documents describe), a namespaced one in that
// namespace and a member in its class.
#include "SourceText.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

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
        for (const CodeFile& f : m_files)
            for (auto it = kWord.globalMatch(f.text); it.hasNext();) {
                const QString word = it.next().captured();
                m_words.insert(word);
                if (f.path.startsWith(QStringLiteral("db/")))
                    m_sqlWords.insert(word.toUpper());   // SQL names in any case
            }
    }

    bool hasWord(const QString& word) const { return m_words.contains(word) || m_sqlWords.contains(word.toUpper()); }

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
    void add(const QDir& top, const QString& folder, const QStringList& filters,
             const std::function<QString(const QString&)>& clean)
    {
        static const QRegularExpression space(QStringLiteral("\\bnamespace\\s+([A-Za-z_][\\w:]*)\\s*\\{"));
        static const QRegularExpression type(
            QStringLiteral("\\b(?:class|struct|union|enum(?:\\s+class)?)\\s+(?:\\[\\[\\w+\\]\\]\\s*)?"
                           "([A-Za-z_]\\w*)\\s*(?:final\\s*)?(?:[:{]|$)"),
            QRegularExpression::MultilineOption);
        static const QRegularExpression alias(QStringLiteral("\\busing\\s+([A-Za-z_]\\w*)\\s*="));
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
            m_types.unite(f.types);
            m_files.push_back(std::move(f));
        }
    }

    std::vector<CodeFile> m_files;
    QSet<QString> m_seen;
    QSet<QString> m_words;
    QSet<QString> m_sqlWords;
    QSet<QString> m_types;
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

std::vector<Missing> namesNotInCode(const Code& code, const QString& root, const QString& document)
{
    const QString text = testsupport::readSourceFile(QDir(root).filePath(document));
    EXPECT_FALSE(text.isEmpty()) << document.toStdString();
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
    static const QRegularExpression span(QStringLiteral("`([^`]+)`"));
    for (auto it = span.globalMatch(prose); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString inside = m.captured(1).simplified();
        if (inside.contains(QStringLiteral("...")))
            continue;
        QStringList names;
        if (const QRegularExpressionMatch name = kCodeName.match(inside); name.hasMatch()) {
            names << name.captured(1);
        } else if (inside.contains(kCodeAround) && !inside.contains(kStatement)) {
            QString text = inside;
            text.replace(kQuoted, QString());
            for (auto n = kNameIn.globalMatch(text); n.hasNext();)
                names << n.next().captured();
        }
        for (const QString& name : names) {
            const QStringList parts = name.split(QStringLiteral("::"));
            if (code.foreign(parts.first()) || kOutsideNames.contains(name))
                continue;
            const bool found = parts.size() == 1 ? code.hasWord(parts.first()) : code.hasQualified(parts);
            if (!found)
                missing.push_back(
                    {document + u':' + QString::number(prose.left(m.capturedStart()).count(u'\n') + 1), name});
        }
    }
    return missing;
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
