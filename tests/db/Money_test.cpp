// Cents in the database and in the program: KURUS and the sale-line
// predicates against platform/text/Money, on ties, near-ties and random
// amounts, read through the statement pieces the lists and engines use.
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
TEST_F(Money, DatabaseAndProgramAgreeOnEveryAmount)
{
    Transaction tr(db.connection());
    Query q(tr, QStringLiteral(
                    "WITH RECURSIVE N (I) AS (SELECT 0 FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N WHERE I < 999)"
                    " SELECT A.X, KURUS(A.X) AS K FROM ("
                    " SELECT (I * 10 + 5) / 1000e0 AS X FROM N"
                    " UNION ALL SELECT -(I * 10 + 5) / 1000e0 FROM N"
                    " UNION ALL SELECT 1e9 + (I * 10 + 5) / 1000e0 FROM N"
                    " UNION ALL SELECT FLOOR(RAND() * 100000000) / 1000e0 FROM N"
                    " UNION ALL SELECT (RAND() - 0.5) * 2000000 FROM N) A"));
    int rows = 0, ties = 0, awayFromZero = 0;
    for (q.exec(); !q.eof(); q.next(), ++rows) {
        const double x = q.asDouble(QStringLiteral("X"));
        const qint64 k = q.asInt(QStringLiteral("K"));
        ASSERT_EQ(k, toCents(x)) << qPrintable(QString::number(x, 'g', 17));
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

}  // namespace
