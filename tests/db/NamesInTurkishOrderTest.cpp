// Names are listed as Turkish reads them wherever the programs order them:
// no statement of src/ or db/ orders by a text column outside
// data::sql::turkishOrder (COLLATE PXW_TURK), and no sort of the program
// compares texts outside platform::text::compareTurkish.  The text columns
// are those of a database made from db/.
#include "NameOrderCheck.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using nameorder::Check;
using nameorder::SourceFile;

// Holds the real source tree to the rule. The text columns come from a live database and the files
// from disk, so a new text column or a new statement is covered without touching this test.
TEST(NamesInTurkishOrder, EveryOrderOfTheSourceTreeIsTurkish)
{
    // Needed only while the columns are read; they are copied into plain sets and maps, which
    // Check then takes by value.
    testsupport::TestDatabase db;
    const QString root = testsupport::sourceDir();
    const nameorder::TextColumns columns = nameorder::readTextColumns(db.connection());
    // Stops the test if the column list is unusable. With an empty list no order would count as
    // one of texts and the expectations below would pass on nothing; with numbers such as
    // RECORD_NO in it, harmless orders would be reported.
    ASSERT_TRUE(columns.names.contains(QStringLiteral("ADI")) && columns.names.contains(QStringLiteral("MALADI"))
                && !columns.names.contains(QStringLiteral("RECORD_NO")));
    const Check check(columns, nameorder::cppSources(root), nameorder::sqlSources(root));
    const auto statements = check.statements();
    // An EXPECT, not an ASSERT, so that the program's sorts are still checked and one run reports
    // both kinds of fault.
    EXPECT_TRUE(statements.empty()) << statements.size() << " orders of texts outside the Turkish order:\n"
                                    << nameorder::report(statements).toStdString();
    const auto sorts = check.programSorts();
    EXPECT_TRUE(sorts.empty()) << "sorts of texts outside the Turkish order:\n"
                               << nameorder::report(sorts).toStdString();
}

// The check on small trees of its own: the orders it must find and those it
// must let be.
TEST(NamesInTurkishOrder, TheCheckFindsAnOrderThatForgetsTheHelper)
{
    // No relations are given, so a column is judged by its name alone: these four are texts, and
    // RECORD_NO, RECNO or ISLEMTARIHI are not. Names must be in upper case, as TextColumns keeps
    // them.
    const nameorder::TextColumns columns{{QStringLiteral("ADI"), QStringLiteral("SOYADI"), QStringLiteral("GRUP1"),
                                          QStringLiteral("MAL_ADI_")},
                                         {}};
    // The code is only read as text, never compiled or run, so a snippet may use undeclared names
    // such as r or table.
    struct Case {
        const char* code;
        bool cpp;
        // The exact number expected, so a fault reported twice fails as surely as one missed.
        size_t findings;
    };
    // Most orders come in pairs that differ in one point. ORDER BY 1 gives a finding where the
    // first selected column is text, and none in "SELECT RECORD_NO, ADI", where it is a number.
    // The function read() called with RECORD_NO and T.SOYADI gives one finding, for the second
    // caller only; with no caller it also gives one, as its order cannot be followed. Of the three
    // DECODE branches only 'SOYADI DESC' counts.
    const Case cases[] = {
        // Statements of the program.
        {R"(Query q(r, QStringLiteral("SELECT ADI FROM MAL ORDER BY ADI"));)", true, 1},
        {R"(Query q(r, QStringLiteral("SELECT ADI FROM MAL WHERE RECORD_CODE > 0 ORDER BY ")
                + data::sql::turkishOrder(QStringLiteral("ADI")) + QStringLiteral(", RECORD_NO"));)",
         true, 0},
        {R"(Query q(r, "SELECT RECORD_NO FROM MAL ORDER BY RECORD_NO DESC");)", true, 0},
        {R"(Query q(r, QStringLiteral("SELECT DISTINCT GRUP%1 AS G FROM EKHESAP ORDER BY 1").arg(n));)", true, 1},
        {R"(Query q(r, QStringLiteral("SELECT RECORD_NO, M.ADI MUS FROM MAL M ORDER BY MUS"));)", true, 1},
        {R"(Query q(r, QStringLiteral("SELECT RECORD_NO, ADI FROM MAL ORDER BY 1"));)", true, 0},
        // Placeholders, variables, functions and callers followed.
        {R"(const QString byName = data::sql::turkishOrder(QStringLiteral("ADI"));
            Query q(r, QStringLiteral("SELECT ADI FROM %1 ORDER BY %2").arg(table, byName));)",
         true, 0},
        {R"(const QString byName = QStringLiteral("SOYADI");
            Query q(r, QStringLiteral("SELECT ADI FROM %1 ORDER BY %2").arg(table, byName));)",
         true, 1},
        {R"(QString order(bool byName) { return byName ? QStringLiteral("ADI") : QStringLiteral("RECORD_NO"); }
            void read() { Query q(r, QStringLiteral("SELECT ADI FROM MAL ORDER BY ") + order(true)); })",
         true, 1},
        {R"(void read(const QString& order) { Query q(r, QStringLiteral("SELECT X FROM T ORDER BY ") + order); }
            void both() { read(QStringLiteral("RECORD_NO")); read(QStringLiteral("T.SOYADI")); })",
         true, 1},
        {R"(void read(const QString& order) { Query q(r, QStringLiteral("SELECT X FROM T ORDER BY ") + order); })",
         true, 1},
        // The orders of the lists.
        {R"(s.orderBy({{QStringLiteral("M.ADI")}});)", true, 1},
        {R"(s.orderBy({{data::sql::turkishOrder(QStringLiteral("MAL_ADI_")), QStringLiteral("RECNO")}});)", true, 0},
        {R"(const SortOrder byName{{QStringLiteral("MAL_ADI_")}, true};)", true, 1},
        {R"(g.sortable = {{"ADI", {"Cr.ADI"}}, {"RECORD_ID", {"Cr.RECORD_ID"}}};)", true, 1},
        {R"(for (const char* f : {"ISLEMTARIHI", "GRUP1"})
                g.sortable[QString::fromLatin1(f)] = {QStringLiteral("SK.") + QString::fromLatin1(f)};)",
         true, 1},
        // Statements of the database, the procedures' own among them.
        {"FOR SELECT M.ADI FROM MAL M ORDER BY M.ADI INTO :A DO SUSPEND;", false, 1},
        {"FOR SELECT M.ADI FROM MAL M ORDER BY M.ADI COLLATE PXW_TURK, M.RECORD_NO INTO :A DO SUSPEND;", false, 0},
        {"FOR SELECT MAX(G.ADI), G.RECORD_NO FROM MALGRUP1 G GROUP BY 2 ORDER BY 1 INTO :A, :B DO SUSPEND;", false, 1},
        {"FOR EXECUTE STATEMENT ('SELECT ADI FROM MUSTERI ORDER BY ' || DECODE(S, 1, 'ADI COLLATE PXW_TURK', "
         "2, 'RECORD_ID', 'SOYADI DESC')) INTO :A DO SUSPEND;",
         false, 1},
    };
    for (const Case& c : cases) {
        // Prints the snippet with a failure, which would otherwise not tell which case of the loop
        // it came from.
        SCOPED_TRACE(c.code);
        const SourceFile file{c.cpp ? QStringLiteral("src/x.cpp") : QStringLiteral("db/x.sql"),
                              QString::fromUtf8(c.code)};
        // The file goes into one list and the other stays empty, so each finding comes from the
        // reader under test.
        const Check check(columns, c.cpp ? std::vector<SourceFile>{file} : std::vector<SourceFile>{},
                          c.cpp ? std::vector<SourceFile>{} : std::vector<SourceFile>{file});
        const auto found = check.statements();
        EXPECT_EQ(found.size(), c.findings) << nameorder::report(found).toStdString();
    }

    // Reuses Case, but the loop below does not read cpp: each snippet is passed as a C++ file. A
    // plain std::sort of a QStringList counts because QString's own order goes by character code,
    // which puts Ç after Z; the sort of doubles compares no texts and must pass.
    const Case sorts[] = {
        {R"(std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return QString::compare(a.adi, b.adi) < 0; });)",
         true, 1},
        {R"(std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
                return QVariant::compare(a.key, b.key) == QPartialOrdering::Less; });)",
         true, 1},
        {R"(std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
                return platform::text::compareTurkish(a.adi, b.adi) < 0; });)",
         true, 0},
        {R"(QStringList names = read(); std::sort(names.begin(), names.end());)", true, 1},
        {R"(names.sort();)", true, 1},
        {R"(std::sort(v.begin(), v.end(), [](double a, double b) { return a < b; });)", true, 0},
    };
    for (const Case& c : sorts) {
        SCOPED_TRACE(c.code);
        const Check check(columns, {{QStringLiteral("src/x.cpp"), QString::fromUtf8(c.code)}}, {});
        const auto found = check.programSorts();
        EXPECT_EQ(found.size(), c.findings) << nameorder::report(found).toStdString();
    }
}
