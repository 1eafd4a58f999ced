// Cents in the database and in the program: KURUS and the sale-line
// predicates against platform/text/Money, on ties, near-ties and random
// amounts, read through the statement pieces the lists and engines use.
#include "Books.h"
#include "TestSupport.h"

#include "data/SaleLineSql.h"
#include "platform/db/Database.h"
#include "platform/text/Money.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cmath>

using namespace platform::db;
using platform::text::toCents;
using testsupport::TestDatabase;

namespace {

class Money : public ::testing::Test {
protected:
    TestDatabase db;
};

TEST_F(Money, DatabaseGivesTheCentsOfTheRule)
{
    Transaction tr(db.connection());
    const std::pair<double, qint64> cases[] = {
        {2.675, 268}, {12.345, 1234}, {0.015, 2}, {10.125, 1012}, {10.12, 1012}, {-2.675, -268},
        {1.005, 100}, {0.125, 12}, {0.135, 14}, {-0.375, -38}, {1e9 + 0.015, 100000000002}, {0, 0},
    };
    Query q(tr, QStringLiteral("SELECT ") + data::sql::cents(QStringLiteral("CAST(:X AS DOUBLE PRECISION)"))
                    + QStringLiteral(" AS K FROM RDB$DATABASE"));
    for (const auto& [amount, cents] : cases) {
        q.bind(QStringLiteral("X"), amount).exec();
        EXPECT_EQ(q.asInt(QStringLiteral("K")), cents) << amount;
        EXPECT_EQ(toCents(amount), cents) << amount;
    }
    q.bind(QStringLiteral("X"), QVariant()).exec();
    EXPECT_TRUE(q.isNull(QStringLiteral("K")));
}

// Every three-decimal amount below 10 that ends in 5 (each a tie or a
// near-tie once multiplied), their negatives, the same beyond a billion, and
// random amounts with three decimals and with all their digits: one query.
// The cents written in a statement for a sum agree with the function.
TEST_F(Money, DatabaseAndProgramAgreeOnEveryAmount)
{
    Transaction tr(db.connection());
    Query q(tr, QStringLiteral(
                    "WITH RECURSIVE N (I) AS (SELECT 0 FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N WHERE I < 999)"
                    " SELECT A.X, KURUS(A.X) AS K, CAST(%1 AS BIGINT) AS S, KURUSLU(A.X) AS KL FROM ("
                    " SELECT (I * 10 + 5) / 1000e0 AS X FROM N"
                    " UNION ALL SELECT -(I * 10 + 5) / 1000e0 FROM N"
                    " UNION ALL SELECT 1e9 + (I * 10 + 5) / 1000e0 FROM N"
                    " UNION ALL SELECT FLOOR(RAND() * 100000000) / 1000e0 FROM N"
                    " UNION ALL SELECT (RAND() - 0.5) * 2000000 FROM N) A")
                    .arg(data::sql::centsInStatement(QStringLiteral("A.X"))));
    int rows = 0, ties = 0, awayFromZero = 0;
    for (q.exec(); !q.eof(); q.next(), ++rows) {
        const double x = q.asDouble(QStringLiteral("X"));
        const qint64 k = q.asInt(QStringLiteral("K"));
        ASSERT_EQ(k, toCents(x)) << qPrintable(QString::number(x, 'g', 17));
        ASSERT_EQ(q.asInt(QStringLiteral("S")), k) << qPrintable(QString::number(x, 'g', 17));
        // The amount at its cents, as the running totals count a line.
        ASSERT_EQ(q.asDouble(QStringLiteral("KL")), platform::text::roundCents(x)) << qPrintable(QString::number(x, 'g', 17));
        const double p = x * 100;
        ties += std::fabs(p - std::trunc(p)) == 0.5;
        awayFromZero += k != std::llround(p);
    }
    EXPECT_EQ(rows, 5000);
    // The table holds ties, and rounding them away from zero would fail it.
    EXPECT_GT(ties, 1000);
    EXPECT_GT(awayFromZero, 500);
}

// Open, unpaid and overdue of a sale line, as every list and engine asks
// them of the database.
TEST_F(Money, SaleLinePredicates)
{
    const QDate today = QDate::currentDate();
    struct Case {
        double toplam, tahsilat;
        QVariant vade;
        bool open, unpaid, overdue;
    };
    const Case cases[] = {
        {10.125, 10.12, today.addDays(-1), false, false, false},  // 1012 cents each
        {10.135, 10.13, today.addDays(-1), true, true, true},     // 1014 against 1013
        {2.675, 2.68, today.addDays(-1), false, false, false},
        {12.345, 12.35, today.addDays(-1), false, true, false},   // paid beyond
        {20.004, 20.0, today.addDays(-5), false, false, false},
        {100.0, 40.0, today, true, true, false},                  // due today
        {100.0, 40.0, today.addDays(3), true, true, false},
        {100.0, 40.0, QDate(1899, 12, 30), true, true, false},    // the zero date
        {100.0, 40.0, QVariant(), true, true, false},
        {100.0, 0.0, today.addDays(-30), true, true, true},
    };
    Transaction tr(db.connection());
    Query q(tr, QStringLiteral("SELECT IIF(%1, 1, 0) AS A, IIF(%2, 1, 0) AS U, IIF(%3, 1, 0) AS G, %4 AS GT"
                               " FROM (SELECT CAST(:T AS DOUBLE PRECISION) AS TOPLAM,"
                               " CAST(:C AS DOUBLE PRECISION) AS TAHSILATTOPLAMI, CAST(:V AS DATE) AS VADETARIHI"
                               " FROM RDB$DATABASE) L")
                    .arg(data::sql::lineOpen(QStringLiteral("L")), data::sql::lineUnpaid(QStringLiteral("L")),
                         data::sql::lineOverdue(QStringLiteral("L")),
                         data::sql::lineOverdueAmount(QStringLiteral("L"))));
    for (const Case& c : cases) {
        q.bind(QStringLiteral("T"), c.toplam).bind(QStringLiteral("C"), c.tahsilat).bind(QStringLiteral("V"), c.vade);
        q.exec();
        const QString what = QStringLiteral("%1 / %2 / %3").arg(c.toplam).arg(c.tahsilat).arg(c.vade.toString());
        EXPECT_EQ(q.asInt(QStringLiteral("A")), c.open) << qPrintable(what);
        EXPECT_EQ(q.asInt(QStringLiteral("U")), c.unpaid) << qPrintable(what);
        EXPECT_EQ(q.asInt(QStringLiteral("G")), c.overdue) << qPrintable(what);
        EXPECT_DOUBLE_EQ(q.asDouble(QStringLiteral("GT")), c.overdue ? c.toplam - c.tahsilat : 0) << qPrintable(what);
        // The program's own comparison says the same.
        EXPECT_EQ(platform::text::centsGreater(c.toplam, c.tahsilat), c.open) << qPrintable(what);
        EXPECT_EQ(platform::text::compareCents(c.toplam, c.tahsilat) != 0, c.unpaid) << qPrintable(what);
    }
}

// The rules written in the statement (the view SATISKALEM_KURAL and the
// program's pieces) against the functions, line by line: ties at half a
// cent, lines within a cent of paid, paid to the cent and beyond, interest
// added, zero and empty due dates, large amounts, and a thousand generated
// near-ties of each kind; NULL amounts through the pieces alone.
TEST_F(Money, TheRulesInTheStatementAreTheFunctions)
{
    const QDate today = QDate::currentDate();
    const int mal = books::goods(db);
    const auto line = [&](const QVariant& toplam, const QVariant& tahsilat, const QVariant& vade) {
        books::saleLine(db, {{"MALRECORDNO", mal}, {"ISLEMTARIHI", today}, {"SUBE", ""}, {"TOPLAM", toplam},
                             {"TAHSILATTOPLAMI", tahsilat}, {"SARZNUMARASI", ""}, {"ZARARLI", ""},
                             {"VADETARIHI", vade}});
    };
    struct Case {
        QVariant toplam, tahsilat, vade;
    };
    const QVariant past = today.addDays(-10);
    const Case cases[] = {
        {0.005, 0.0, past},  {0.015, 0.0, past},  {0.025, 0.02, past}, {2.675, 2.67, past},  {2.675, 2.68, past},
        {10.125, 10.12, past}, {10.135, 10.13, past}, {10.01, 10.0, past}, {10.0, 10.01, past}, {10.0, 10.0, past},
        {100.1 + 0.2, 100.3, past},   // interest added, paid to the cent
        {100.0 + 7.5, 100.0, past}, {0.1 + 0.2, 0.3, past}, {1e9 + 0.015, 1e9, past},
        {100.0, 40.0, today}, {100.0, 40.0, today.addDays(3)}, {100.0, 40.0, QDate(1899, 12, 30)},
        {100.0, 40.0, QDate(1899, 12, 29)}, {100.0, 40.0, QVariant()},
    };
    for (const Case& c : cases)
        line(c.toplam, c.tahsilat, c.vade);
    // Near-ties: an amount ending in half a cent, with interest of a few
    // cents added, against what was paid within a cent either way.
    {
        books::Batch batch(db);
        for (int i = 0; i < 1000; ++i) {
            const QDate vade = today.addDays(-(i % 3));
            const double toplam = (i * 10 + 5) / 1000e0 + (i % 7) / 100e0;
            line(toplam, toplam + (i % 5 - 2) / 200e0, vade);
            line(1e6 + i / 100e0 + 0.005, 1e6 + i / 100e0, vade);
        }
    }

    const QString differing = QStringLiteral(
        "SELECT COUNT(*) FROM SATISKALEM_KURAL K WHERE"
        " K.ACIK IS DISTINCT FROM SATIS_ACIK(K.TOPLAM, K.TAHSILATTOPLAMI)"
        " OR K.ODENMEMIS IS DISTINCT FROM SATIS_ODENMEMIS(K.TOPLAM, K.TAHSILATTOPLAMI)"
        " OR K.GECIKMIS IS DISTINCT FROM SATIS_GECIKMIS(K.TOPLAM, K.TAHSILATTOPLAMI, K.VADETARIHI)"
        " OR K.KALAN IS DISTINCT FROM SATIS_KALAN(K.TOPLAM, K.TAHSILATTOPLAMI)"
        " OR %1 IS DISTINCT FROM SATIS_ACIK(K.TOPLAM, K.TAHSILATTOPLAMI)"
        " OR %2 IS DISTINCT FROM SATIS_ODENMEMIS(K.TOPLAM, K.TAHSILATTOPLAMI)"
        " OR %3 IS DISTINCT FROM SATIS_GECIKMIS(K.TOPLAM, K.TAHSILATTOPLAMI, K.VADETARIHI)");
    const QString k = QStringLiteral("K");
    EXPECT_EQ(db.scalar(differing.arg(data::sql::lineOpen(k), data::sql::lineUnpaid(k), data::sql::lineOverdue(k)))
                  .toInt(),
              0);
    EXPECT_GT(db.scalar("SELECT COUNT(*) FROM SATISKALEM").toInt(), 2000);
    // The daily goods totals write the rules out once more: what is open
    // and overdue of the goods item's lines is the functions' sum, each line
    // at its cents.
    const QString sums = QStringLiteral(
        "SELECT SUM(IIF(SATIS_ACIK(TOPLAM, TAHSILATTOPLAMI), KURUS(TOPLAM) - KURUS(TAHSILATTOPLAMI), 0)) / 100e0,"
        " SUM(IIF(SATIS_GECIKMIS(TOPLAM, TAHSILATTOPLAMI, VADETARIHI), KURUS(TOPLAM) - KURUS(TAHSILATTOPLAMI), 0))"
        " / 100e0"
        " FROM SATISKALEM WHERE MALRECORDNO = :MAL AND ISLEMTARIHI = :GUN AND SUBE = ''"
        " PLAN (SATISKALEM INDEX (IX_SATISKALEM_MAL_TARIH))");
    Transaction tr(db.connection());
    Query byFunctions(tr, sums);
    byFunctions.bind(QStringLiteral("MAL"), mal).bind(QStringLiteral("GUN"), today).exec();
    Query daily(tr, QStringLiteral("SELECT SATIS_KALAN, SATIS_GECIKEN FROM GUNLUKMALKUMULATIF(:GUN, :GUN, '')"
                                   " WHERE MAL_NO = (SELECT RECORD_ID FROM MAL WHERE RECORD_NO = :MAL)"));
    daily.bind(QStringLiteral("MAL"), mal).bind(QStringLiteral("GUN"), today).exec();
    ASSERT_FALSE(daily.eof());
    EXPECT_EQ(daily.asDouble(0), byFunctions.asDouble(0));
    EXPECT_EQ(daily.asDouble(1), byFunctions.asDouble(1));
    EXPECT_GT(daily.asDouble(1), 0);
    // Each kind is there: open and not, overdue and not, paid over.
    for (const char* kind : {"ACIK", "NOT ACIK", "GECIKMIS", "NOT GECIKMIS", "ODENMEMIS AND NOT ACIK"})
        EXPECT_GT(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SATISKALEM_KURAL WHERE ") + kind).toInt(), 0)
            << kind;

    const QString nulls = QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT CAST(NULL AS DOUBLE PRECISION) AS TOPLAM, 40e0 AS TAHSILATTOPLAMI,"
        " CURRENT_DATE - 5 AS VADETARIHI FROM RDB$DATABASE UNION ALL SELECT 100e0, NULL, CURRENT_DATE - 5"
        " FROM RDB$DATABASE UNION ALL SELECT -5e0, -5.005e0, CURRENT_DATE - 5 FROM RDB$DATABASE) K WHERE"
        " %1 IS DISTINCT FROM SATIS_ACIK(K.TOPLAM, K.TAHSILATTOPLAMI)"
        " OR %2 IS DISTINCT FROM SATIS_ODENMEMIS(K.TOPLAM, K.TAHSILATTOPLAMI)"
        " OR %3 IS DISTINCT FROM SATIS_GECIKMIS(K.TOPLAM, K.TAHSILATTOPLAMI, K.VADETARIHI)");
    EXPECT_EQ(db.scalar(nulls.arg(data::sql::lineOpen(k), data::sql::lineUnpaid(k), data::sql::lineOverdue(k))).toInt(),
              0);
}

// A sale line keeps its money's cents beside it, worked by the rule as the
// line is written and changed: a collection, interest or a client writing
// the cents themselves never leaves them apart from the amounts.
TEST_F(Money, ASaleLineKeepsTheCentsOfItsAmounts)
{
    const int mal = books::goods(db);
    const int line = books::saleLine(db, {{"MALRECORDNO", mal}, {"TOPLAM", 163.625}, {"TAHSILATTOPLAMI", 0.015},
                                          {"VADEFARKITOPLAMI", 2.675}});
    const QString kept = QStringLiteral("SELECT TOPLAM_KURUS || '/' || VADEFARKI_KURUS || '/' || TAHSILAT_KURUS"
                                        " FROM SATISKALEM WHERE RECORD_NO = %1").arg(line);
    EXPECT_EQ(db.scalar(kept).toString(), "16362/268/2");
    books::set(db, "SATISKALEM", line, {{"TAHSILATTOPLAMI", 163.625}, {"TOPLAM", 20.51875}});
    EXPECT_EQ(db.scalar(kept).toString(), "2052/268/16362");
    books::set(db, "SATISKALEM", line, {{"TOPLAM_KURUS", 1}, {"VADEFARKI_KURUS", 1}, {"TAHSILAT_KURUS", 1}});
    EXPECT_EQ(db.scalar(kept).toString(), "2052/268/16362");
}

}  // namespace
