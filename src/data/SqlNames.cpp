#include "data/SqlNames.h"

#include <QRegularExpression>

namespace data {

bool isPlainSqlName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    return plain.match(name).hasMatch();
}

void requirePlainSqlName(const QString& name)
{
    if (!isPlainSqlName(name))
        throw platform::db::UsageError(QStringLiteral("Geçersiz tablo ya da sütun adı: ") + name);
}

int lastRecordNo(platform::db::ReadHandle reader, const QString& table)
{
    requirePlainSqlName(table);
    platform::db::Query q(reader,
                          QStringLiteral("SELECT FIRST 1 RECORD_NO FROM %1 ORDER BY RECORD_NO DESC").arg(table));
    return q.scalar().toInt();
}

int valueExists(platform::db::ReadHandle reader, const QString& table, const QString& column, const QString& text)
{
    if (table.isEmpty() || column.isEmpty() || text.isEmpty())
        return -1;
    requirePlainSqlName(table);
    requirePlainSqlName(column);
    // The parameter is typed wider than any column, so that a text longer
    // than the column is simply not found; the column's index still serves.
    platform::db::Query q(reader,
                          QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = CAST(:V AS VARCHAR(1000))").arg(table, column));
    q.bind(QStringLiteral("V"), text);
    return q.scalar().toInt();
}

QString sql::turkishOrder(const QString& column)
{
    return column + QStringLiteral(" COLLATE PXW_TURK");
}

QString sql::startsWithTurkish(const QString& column, const QString& parameter, int width)
{
    return QStringLiteral("UPPER(%1 COLLATE PXW_TURK) STARTING WITH UPPER(CAST(%2 AS VARCHAR(%3)) COLLATE PXW_TURK)")
        .arg(column, parameter)
        .arg(width);
}

}  // namespace data
