#pragma once
// The month table of a detail window: source rows in date order folded into
// one row per month, months without rows between the first and the last
// row given zero rows, and zero rows after the last row's month up to, not
// including, the current month.  The current month gets a row only when it
// has rows; a source without rows gives no row at all.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace platform::db {
class Query;
}

namespace details {

struct MonthRow {
    int year = 0;
    int month = 0;
    std::vector<double> values;   // the table's amount columns, in order

    QString monthName() const;
};

// Adds one source row's values to the open month row; it also keeps the
// row's derived columns (a remainder, an average) up to date.
using MonthAccumulate = std::function<void(std::vector<double>& row, const std::vector<double>& source)>;

// Sales by month: sales += the first source value, collected += the
// second; remaining = sales − collected.
void addSales(std::vector<double>& row, const std::vector<double>& source);
// Two kinds in one table: the first source value goes to column 1 when the
// second source value is `kind`, else to column 0; column 2 is their sum.
MonthAccumulate splitByKind(double kind);

class MonthWalk {
public:
    MonthWalk(int columns, MonthAccumulate accumulate);

    // The next source row; rows come in date order.
    void add(const QDate& date, const std::vector<double>& source);
    // The table, with the zero months up to the one before `today`'s.
    std::vector<MonthRow> rows(const QDate& today) const;

    // Every row of an opened query: its date column and the source columns
    // (numbers), then the table.
    static std::vector<MonthRow> walk(platform::db::Query& query, const QString& dateColumn,
                                      const QStringList& sourceColumns, int columns,
                                      const MonthAccumulate& accumulate, const QDate& today);

private:
    void appendEmpty(int year, int month);

    int m_columns;
    MonthAccumulate m_accumulate;
    std::vector<MonthRow> m_rows;
};

// The rows as an in-memory table: year, month name, then the values.
std::vector<std::vector<QVariant>> monthTableRows(const std::vector<MonthRow>& rows);

}  // namespace details
