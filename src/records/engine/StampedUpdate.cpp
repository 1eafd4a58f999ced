/*
 * Prepares one UPDATE whose WHERE clause holds both key and stamp, then runs it per row with fresh
 * values, asking for the reason only when no row was hit.
 */
#include "records/engine/StampedUpdate.h"

#include "data/RecordStamp.h"
#include "platform/db/Database.h"

namespace records {

StampedUpdate::StampedUpdate(platform::db::Transaction& work, const QString& table, const QStringList& columns)
    : m_work(work), m_table(table), m_columns(int(columns.size()))
{
    QStringList sets;
    for (int i = 0; i < m_columns; ++i)
        sets << QStringLiteral("%1 = :V%2").arg(columns[i]).arg(i);
    m_update = std::make_unique<platform::db::Query>(
        work, QStringLiteral("UPDATE %1 SET %2 WHERE RECORD_NO = :R AND RECORD_DATETIME = :S")
                  .arg(table, sets.join(QStringLiteral(", "))));
}

StampedUpdate::~StampedUpdate() = default;

quint8 StampedUpdate::write(int recordNo, const QDateTime& stamp, const QVariantList& values)
{
    // Values go by position, in the order of the constructor's columns.
    for (int i = 0; i < m_columns; ++i)
        m_update->bind(QStringLiteral("V%1").arg(i), values.value(i));
    m_update->bind(QStringLiteral("R"), recordNo).bind(QStringLiteral("S"), stamp);
    if (m_update->execute() == 1)
        return 0;
    // Not written: read the row in the unit to tell changed from deleted.
    const quint8 code = data::checkRecordChanged(m_work, m_table, recordNo, stamp);
    // When the check finds nothing wrong after all, 1 is still answered, because 0 would tell the
    // caller that the row was written.
    return code ? code : quint8(1);
}

}  // namespace records
