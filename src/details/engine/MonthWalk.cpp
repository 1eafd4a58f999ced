/*
 * Folds dated source rows into a table with one row per month. walk reads an opened query row by
 * row into add, which opens months and fills gaps, while the accumulate function passed in decides
 * what the columns mean. rows then extends a copy of the table towards the current month, and
 * monthTableRows turns the result into cells. The only state is the list of months, whose last
 * entry is the open one, so the source must arrive in date order.
 */
#include "details/engine/MonthWalk.h"

#include "platform/db/Database.h"
#include "platform/text/Format.h"

namespace details {

namespace {

// Numbers the months without a gap across years: December 2023 gives 24287 and January 2024 gives
// 24288. Months can thus be compared as plain integers.
int monthKey(int year, int month) { return year * 12 + (month - 1); }

}  // namespace

// The remainder is recomputed from the running sums, not added up. Rows of 100 with 40 collected
// and 50 with 50 collected leave 150, 90 and 60.
void addSales(std::vector<double>& row, const std::vector<double>& source)
{
    row[0] += source[0];
    row[1] += source[1];
    row[2] = row[0] - row[1];
}

// The kind is captured by value, so the returned function stays usable after this call. The exact
// comparison of doubles suits whole-number codes, which a double holds exactly. With kind 5, a
// source of 30 and 5 adds 30 to column 1.
MonthAccumulate splitByKind(double kind)
{
    return [kind](std::vector<double>& row, const std::vector<double>& source) {
        row[source[1] == kind ? 1 : 0] += source[0];
        row[2] = row[0] + row[1];
    };
}

QString MonthRow::monthName() const { return platform::text::monthName(month); }

MonthWalk::MonthWalk(int columns, MonthAccumulate accumulate)
    : m_columns(columns), m_accumulate(std::move(accumulate))
{
}

void MonthWalk::appendEmpty(int year, int month)
{
    m_rows.push_back(MonthRow{year, month, std::vector<double>(size_t(m_columns), 0.0)});
}

// After a November row, a date in February first appends December and January with zeros, then
// February, and adds the values there.
void MonthWalk::add(const QDate& date, const std::vector<double>& source)
{
    const int key = monthKey(date.year(), date.month());
    if (m_rows.empty() || monthKey(m_rows.back().year, m_rows.back().month) != key) {
        // The months between the open row and this one, each with zeros.
        // A row dated before the open month (out of order) just starts a
        // month of its own.
        if (!m_rows.empty()) {
            int y = m_rows.back().year, m = m_rows.back().month;
            for (;;) {
                // Stepping before the test keeps the open month from being appended a second time.
                if (++m > 12) {
                    m = 1;
                    ++y;
                }
                // Greater or equal, not just equal, also ends the loop at once when the new date
                // lies before the open month.
                if (monthKey(y, m) >= key)
                    break;
                appendEmpty(y, m);
            }
        }
        appendEmpty(date.year(), date.month());
    }
    m_accumulate(m_rows.back().values, source);
}

// Works on a copy, so the closing zero months never become part of the walk's own state. With the
// last row in March and today in June, April and May are added.
std::vector<MonthRow> MonthWalk::rows(const QDate& today) const
{
    std::vector<MonthRow> out = m_rows;
    if (out.empty())
        return out;
    int y = out.back().year, m = out.back().month;
    const int now = monthKey(today.year(), today.month());
    while (monthKey(y, m) < now) {
        if (++m > 12) {
            m = 1;
            ++y;
        }
        // The loop condition tested the month before the step; this second test keeps the current
        // month itself out.
        if (monthKey(y, m) >= now)
            break;
        out.push_back(MonthRow{y, m, std::vector<double>(size_t(m_columns), 0.0)});
    }
    return out;
}

// Expects a query already opened and standing on its first row. The position of a name in
// sourceColumns is the index at which the accumulate function finds its value.
std::vector<MonthRow> MonthWalk::walk(platform::db::Query& query, const QString& dateColumn,
                                      const QStringList& sourceColumns, int columns,
                                      const MonthAccumulate& accumulate, const QDate& today)
{
    MonthWalk walk(columns, accumulate);
    // One buffer is refilled for every source row, so an accumulate function must not keep a
    // reference to it.
    std::vector<double> source(size_t(sourceColumns.size()));
    for (; !query.eof(); query.next()) {
        for (qsizetype i = 0; i < sourceColumns.size(); ++i)
            source[size_t(i)] = query.asDouble(sourceColumns[i]);
        walk.add(query.asDate(dateColumn), source);
    }
    return walk.rows(today);
}

std::vector<std::vector<QVariant>> monthTableRows(const std::vector<MonthRow>& rows)
{
    std::vector<std::vector<QVariant>> out;
    out.reserve(rows.size());
    for (const MonthRow& row : rows) {
        std::vector<QVariant> cells{row.year, row.monthName()};
        for (double v : row.values)
            cells.emplace_back(v);
        out.push_back(std::move(cells));
    }
    return out;
}

}  // namespace details
