// The month walk as a table of cases, and the overdue rule of a sale line
// as the database computes it.
#include "DetailFixture.h"

#include "data/SaleLineSql.h"
#include "details/engine/Figures.h"
#include "details/engine/MonthWalk.h"

#include <gtest/gtest.h>

using details::MonthRow;
using details::MonthWalk;

namespace {

// One dated source line of a case; sums() feeds its date and amount to the walk.
struct Src {
    QDate date;
    double amount;
    double quantity;
};

// "yyyy-mm name amount" per row.
QStringList render(const std::vector<MonthRow>& rows)
{
    // Only the first value column is printed, so each row must have at least one. The month is
    // padded to two digits, as in "2026-01 Ocak 15".
    QStringList out;
    for (const MonthRow& r : rows)
        out << QStringLiteral("%1-%2 %3 %4")
                   .arg(r.year)
                   .arg(r.month, 2, 10, QLatin1Char('0'))
                   .arg(r.monthName())
                   .arg(r.values[0]);
    return out;
}

std::vector<MonthRow> sums(const std::vector<Src>& source, const QDate& today)
{
    // The 1 is the number of value columns in a row. The lambda folds each source line into its
    // month's row, so two January lines of 10 and 5 give 15.
    MonthWalk walk(1, [](std::vector<double>& row, const std::vector<double>& s) { row[0] += s[0]; });
    for (const Src& s : source)
        walk.add(s.date, {s.amount});
    // The date is passed in, not read from the clock, so the expected rows stay the same whenever
    // the test runs.
    return walk.rows(today);
}

// Months between the first and last source line are filled with zero rows, and zero rows then
// follow up to the month before today's. With lines in January and April and today in July, May
// and June are added but July is not; the current month appears only when it has a line of its
// own.
TEST(MonthWalk, Cases)
{
    struct Case {
        const char* name;
        std::vector<Src> source;
        QDate today;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"empty source: no row", {}, QDate(2026, 7, 10), {}},
        {"gaps and trailing months, not the current one",
         {{QDate(2026, 1, 3), 10, 0}, {QDate(2026, 1, 20), 5, 0}, {QDate(2026, 4, 1), 7, 0}},
         QDate(2026, 7, 10),
         {"2026-01 Ocak 15", "2026-02 Şubat 0", "2026-03 Mart 0", "2026-04 Nisan 7", "2026-05 Mayıs 0",
          "2026-06 Haziran 0"}},
        {"last row in the current month: nothing after it",
         {{QDate(2026, 5, 3), 1, 0}, {QDate(2026, 7, 1), 2, 0}},
         QDate(2026, 7, 31),
         {"2026-05 Mayıs 1", "2026-06 Haziran 0", "2026-07 Temmuz 2"}},
        {"December to January",
         {{QDate(2025, 11, 30), 1, 0}, {QDate(2026, 2, 1), 2, 0}},
         QDate(2026, 2, 5),
         {"2025-11 Kasım 1", "2025-12 Aralık 0", "2026-01 Ocak 0", "2026-02 Şubat 2"}},
        {"trailing months across the year's end",
         {{QDate(2025, 11, 2), 4, 0}},
         QDate(2026, 2, 1),
         {"2025-11 Kasım 4", "2025-12 Aralık 0", "2026-01 Ocak 0"}},
        {"a row dated after the current month: no trailing rows",
         {{QDate(2026, 9, 2), 3, 0}},
         QDate(2026, 7, 1),
         {"2026-09 Eylül 3"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(render(sums(c.source, c.today)), c.expected) << c.name;
}

// The goods window's tables: the average follows each added row, and a
// quantity below 1 gives 0.
TEST(MonthWalk, AverageOfTheQuantityTables)
{
    // The source order is total, quantity, while the row order is quantity, total, average. The
    // average is recomputed from the running sums, not averaged itself: April goes from 30 / 2 =
    // 15 to 80 / 4 = 20. March keeps its total of 40 but shows 0, as its quantity is 0.5.
    MonthWalk walk(3, [](std::vector<double>& row, const std::vector<double>& s) {
        row[0] += s[1];   // quantity
        row[1] += s[0];   // total
        row[2] = row[0] >= 1 ? row[1] / row[0] : 0;
    });
    walk.add(QDate(2026, 3, 1), {40, 0.5});
    walk.add(QDate(2026, 4, 1), {30, 2});
    walk.add(QDate(2026, 4, 9), {50, 2});
    const auto rows = walk.rows(QDate(2026, 5, 1));
    // Stops here on a wrong count, because the checks below index both rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].values, (std::vector<double>{0.5, 40, 0}));
    EXPECT_EQ(rows[1].values, (std::vector<double>{4, 80, 20}));
}

TEST(Figures, Texts)
{
    EXPECT_EQ(details::amountText(1234567.891), QStringLiteral("1.234.567,89 TL"));
    EXPECT_EQ(details::amountText(-50), QStringLiteral("-50,00 TL"));
    // 25 of 200 is 12,50; a zero or negative whole gives a bare "0" without decimals.
    EXPECT_EQ(details::percentText(25, 200), QStringLiteral("12,50"));
    EXPECT_EQ(details::percentText(25, 0), QStringLiteral("0"));
    EXPECT_EQ(details::percentText(25, -10), QStringLiteral("0"));
}

class Overdue : public testsupport::DataModuleTest {};

TEST_F(Overdue, RuleAsTable)
{
    // Today comes from the database, so the due dates follow its clock and not the program's.
    const QDate today = db.scalar("SELECT CURRENT_DATE FROM RDB$DATABASE").toDate();
    struct Case {
        const char* name;
        // A QVariant, so that a case can store a null date.
        QVariant due;
        double toplam, tahsilat, expected;
    };
    // A remainder of 0.004 counts as paid, and an overpayment gives 0 rather than -20.
    const std::vector<Case> cases = {
        {"no due date", QVariant(QMetaType(QMetaType::QDate)), 100, 0, 0},
        {"zero date 30.12.1899", QDate(1899, 12, 30), 100, 0, 0},
        {"due today", today, 100, 0, 0},
        {"due yesterday, partly paid", today.addDays(-1), 100, 30, 70},
        {"paid in full", today.addDays(-10), 100, 100, 0},
        {"a sub-cent remainder", today.addDays(-10), 100, 99.996, 0},
        {"overpaid", today.addDays(-10), 100, 120, 0},
    };
    // Record numbers in case order, so lines[i] belongs to cases[i].
    std::vector<int> lines;
    for (const Case& c : cases)
        lines.push_back(books::saleLine(
            db, {{"EKHESAPRECORDNO", 77}, {"VADETARIHI", c.due}, {"TOPLAM", c.toplam}, {"TAHSILATTOPLAMI", c.tahsilat}}));
    double total = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const QVariant g = db.scalar(QStringLiteral("SELECT %1 FROM SATISKALEM WHERE RECORD_NO = %2")
                                         .arg(data::sql::lineOverdueAmount(), QString::number(lines[i])));
        EXPECT_NEAR(g.toDouble(), cases[i].expected, 1e-9) << cases[i].name;
        total += cases[i].expected;
    }
    // The same lines again, now summed through their shared key 77.
    const auto f = details::readSaleLineFigures(dm->ReadTransaction(), QStringLiteral("EKHESAPRECORDNO = :E"),
                                                {{QStringLiteral("E"), 77}});
    EXPECT_EQ(f.lines, int(cases.size()));
    EXPECT_NEAR(f.overdue, total, 1e-9);
    // Sales count each line in full, overdue or not: 7 × 100.
    EXPECT_NEAR(f.sales, 700, 1e-9);
}

}  // namespace
