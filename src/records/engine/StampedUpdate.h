#pragma once
// The small editors' (groups, cities and districts, quick prices, quick VAT)
// stamped writes: each row written only while its change stamp is the one the
// editor read.  Their engines answer a data::Outcome and show nothing
// themselves.
#include "data/Outcome.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace platform::db {
class Query;
class Transaction;
}  // namespace platform::db

namespace records {

// Writes columns of rows of one table in a unit of work, each row only while
// its change stamp is the one the caller read: the stamp test and the write
// are one statement, prepared once for all rows.
class StampedUpdate {
public:
    StampedUpdate(platform::db::Transaction& work, const QString& table, const QStringList& columns);
    ~StampedUpdate();
    // 0 when written; otherwise CheckRecordChanged's result for the row
    // (1 changed, 255 deleted).
    quint8 write(int recordNo, const QDateTime& stamp, const QVariantList& values);

private:
    platform::db::Transaction& m_work;
    QString m_table;
    int m_columns;
    std::unique_ptr<platform::db::Query> m_update;
};

}  // namespace records
