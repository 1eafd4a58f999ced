#include "data/LookupTable.h"

#include "data/SqlNames.h"

#include <algorithm>

namespace data {

using platform::db::Query;

LookupTable::LookupTable(QString tableName, QStringList keyColumns, Order order, QObject* parent,
                         QString selectList)
    : QObject(parent),
      m_table(std::move(tableName)),
      m_keyColumns(std::move(keyColumns)),
      m_order(order),
      m_selectList(selectList.isEmpty() ? QStringLiteral("*") : std::move(selectList))
{
}

void LookupTable::open(platform::db::ReadHandle transaction)
{
    m_transaction = transaction;
    m_open = true;
    m_current = -1;
    refresh();
    first();
}

void LookupTable::close()
{
    m_open = false;
    m_rows.clear();
    m_columns.clear();
    m_current = -1;
    m_state = State::Browse;
    m_transaction.reset();
    emit changed();
}

void LookupTable::refresh()
{
    if (!m_open || !m_transaction)
        return;
    std::vector<QVariant> bookmark;
    if (m_current >= 0 && m_current < rowCount())
        for (const QString& k : m_keyColumns)
            bookmark.push_back(value(k));

    QString order;
    if (m_order == Order::ByName)
        order = QStringLiteral(" ORDER BY ") + sql::turkishOrder(QStringLiteral("ADI"));
    else if (m_order == Order::ByNumber)
        order = QStringLiteral(" ORDER BY RECORD_NO");
    Query q(*m_transaction, QStringLiteral("SELECT %1 FROM %2%3").arg(m_selectList, m_table, order));
    q.exec();
    m_columns.clear();
    for (int i = 0; i < q.columnCount(); ++i)
        m_columns << q.columnName(i).toUpper();
    m_rows.clear();
    for (; !q.eof(); q.next()) {
        std::vector<QVariant> row;
        row.reserve(size_t(m_columns.size()));
        for (int i = 0; i < m_columns.size(); ++i)
            row.push_back(q.value(i));
        m_rows.push_back(std::move(row));
    }
    q.close();

    const int before = m_current;
    m_current = m_rows.empty() ? -1 : 0;
    if (m_keyColumns.isEmpty() && before >= 0) {
        // Without a key the row is found again by its place.
        setCurrentRow(before);
    } else if (!bookmark.empty()) {
        for (int r = 0; r < rowCount(); ++r) {
            bool same = true;
            for (int k = 0; k < m_keyColumns.size() && same; ++k)
                same = value(r, m_keyColumns.at(k)) == bookmark[size_t(k)];
            if (same) {
                m_current = r;
                break;
            }
        }
    }
    emit changed();
}

void LookupTable::setCurrentRow(int row)
{
    m_current = m_rows.empty() ? -1 : std::clamp(row, 0, rowCount() - 1);
}

QVariant LookupTable::value(const QString& column) const { return value(m_current, column); }

QVariant LookupTable::value(int row, const QString& column) const
{
    const int c = int(m_columns.indexOf(column.toUpper()));
    if (row < 0 || row >= rowCount() || c < 0)
        return {};
    return m_rows[size_t(row)][size_t(c)];
}

QStringList LookupTable::strings(const QString& column) const
{
    QStringList out;
    for (int r = 0; r < rowCount(); ++r)
        out << value(r, column).toString();
    return out;
}

void LookupTable::enableControls()
{
    if (m_disabled > 0 && --m_disabled == 0)
        emit changed();
}

}  // namespace data
