/*
 * Runs a list's aggregate statement once and returns each sum under its column's name, ROW_COUNT_
 * among them.
 */
#include "lists/engine/ListSums.h"

namespace lists {

QMap<QString, double> readListSums(platform::db::ReadHandle reader, const ListStatement& statement,
                                   const QStringList& sumColumns, const QStringList& centsColumns)
{
    platform::db::Query q(reader, statement.aggregateText(sumColumns, centsColumns));
    statement.bindTo(q);
    q.exec();
    QMap<QString, double> sums;
    // ROW_COUNT_ joins the columns here, so callers do not name it.
    for (const QString& column : sumColumns + QStringList{QStringLiteral("ROW_COUNT_")})
        sums[column] = q.eof() ? 0 : q.asDouble(column);
    return sums;
}

}  // namespace lists
