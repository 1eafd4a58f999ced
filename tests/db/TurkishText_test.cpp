// Names in Turkish order and Turkish case, in the database (PXW_TURK through
// data/SqlNames.h) and in the program (platform/text/TurkishText) alike: a
// list the statement sorts and one the grid sorts in place read the same,
// and a typed name finds the same names whichever side looks for it.
#include "TestSupport.h"

#include "data/SqlNames.h"
#include "platform/db/Database.h"
#include "platform/text/TurkishText.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform::db;

namespace {

// Runs one fixed set of names through both sides and compares the results. The names become the
// rows of a derived table, so no stored table is needed; the same statement text then gets either
// an ORDER BY or a WHERE, and the program sorts or filters the list itself. Pairs such as ismail
// and İSMAİL or A B and AB pin down how case and spaces weigh.
const QStringList kNames = {
    QStringLiteral("ZEKİ"),  QStringLiteral("İSMAİL"), QStringLiteral("ismail"),   QStringLiteral("ILGIN"),
    QStringLiteral("ılgın"), QStringLiteral("AHMET"),  QStringLiteral("ahmet"),    QStringLiteral("ÇUKUROVA"),
    QStringLiteral("CEM"),   QStringLiteral("DAVUT"),  QStringLiteral("ŞEKER"),    QStringLiteral("SU"),
    QStringLiteral("ÜRE"),   QStringLiteral("UZUN"),   QStringLiteral("ÖZ"),       QStringLiteral("OYA"),
    QStringLiteral("ĞA"),    QStringLiteral("GÜL"),    QStringLiteral("IŞIK"),     QStringLiteral("Işıl"),
    QStringLiteral("A B"),   QStringLiteral("AB"),     QStringLiteral("1A"),       QStringLiteral("İLAÇ"),
};

// The names as rows of one statement, each a parameter.
QString namesSelect()
{
    // RDB$DATABASE holds exactly one row, so each SELECT yields one name. The CAST gives the bare
    // parameter a type and length.
    QStringList parts;
    for (int i = 0; i < kNames.size(); ++i)
        parts << QStringLiteral("SELECT CAST(:N%1 AS VARCHAR(24)) AS ADI FROM RDB$DATABASE").arg(i);
    return QStringLiteral("SELECT ADI FROM (") + parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") T");
}

// Binds N0 onwards and executes, so any other parameter of the statement must be bound before the
// call.
QStringList read(Query& q)
{
    for (int i = 0; i < kNames.size(); ++i)
        q.bind(QStringLiteral("N%1").arg(i), kNames[i]);
    QStringList rows;
    for (q.exec(); !q.eof(); q.next())
        rows << q.asString(QStringLiteral("ADI"));
    return rows;
}

}  // namespace

TEST(TurkishText, DatabaseAndProgramOrderAndFindNamesAlike)
{
    testsupport::TestDatabase db;
    Transaction tr(db.connection(), TransactionParams::reader());

    Query ordered(tr, namesSelect() + QStringLiteral(" ORDER BY ") + data::sql::turkishOrder(QStringLiteral("ADI")));
    const QStringList byDatabase = read(ordered);
    QStringList byProgram = kNames;
    // std::sort does not keep equal elements in place, so ahmet and AHMET must not compare as 0 or
    // their order would be left open.
    std::sort(byProgram.begin(), byProgram.end(),
              [](const QString& a, const QString& b) { return platform::text::compareTurkish(a, b) < 0; });
    EXPECT_EQ(byDatabase, byProgram);
    EXPECT_EQ(byProgram.mid(0, 8), (QStringList{"1A", "A B", "AB", "ahmet", "AHMET", "CEM", "ÇUKUROVA", "DAVUT"}));
    EXPECT_EQ(byProgram.mid(10, 8),
              (QStringList{"ılgın", "ILGIN", "IŞIK", "Işıl", "İLAÇ", "ismail", "İSMAİL", "OYA"}));

    struct Typed {
        const char* prefix;
        QStringList found;   // in kNames' order
    };
    const Typed cases[] = {
        {"i", {"İSMAİL", "ismail", "İLAÇ"}},
        {"ı", {"ILGIN", "ılgın", "IŞIK", "Işıl"}},
        {"a", {"AHMET", "ahmet", "A B", "AB"}},
        {"İs", {"İSMAİL", "ismail"}},
        {"ış", {"IŞIK", "Işıl"}},
        {"ç", {"ÇUKUROVA"}},
        {"Ş", {"ŞEKER"}},
        {"u", {"UZUN"}},
    };
    // There is no ORDER BY, so the expected lists count on rows arriving in the order of the UNION
    // ALL branches.
    Query found(tr, namesSelect() + QStringLiteral(" WHERE ")
                        + data::sql::startsWithTurkish(QStringLiteral("ADI"), QStringLiteral(":P"), 24));
    for (const Typed& t : cases) {
        SCOPED_TRACE(t.prefix);
        const QString prefix = QString::fromUtf8(t.prefix);
        found.bind(QStringLiteral("P"), prefix);
        EXPECT_EQ(read(found), t.found);
        QStringList byProgramSearch;
        for (const QString& name : kNames)
            if (platform::text::startsWithTurkish(name, prefix))
                byProgramSearch << name;
        EXPECT_EQ(byProgramSearch, t.found);
    }
    // Dotted i must become İ and only ı become I, unlike the language-neutral mapping.
    EXPECT_EQ(platform::text::turkishUpper(QStringLiteral("ıiçğöşü")), QStringLiteral("IİÇĞÖŞÜ"));
}
