#pragma once
// What a write of the small editors (groups, cities and districts, quick
// prices, quick VAT) answers to its window: done, or the message to show.
// The engines show nothing themselves.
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

struct EditResult {
    enum class Kind {
        Done,
        Refused,  // a check said no; nothing was written
        Stale,    // a row changed or deleted by another user; nothing was written
        Failed,   // the database refused a write; nothing was written
    };
    Kind kind = Kind::Done;
    QString text;    // the message (empty: none, as for a stamp result of 254)
    int help = 0;
    QString detail;  // the engine's own text of a failure

    bool done() const { return kind == Kind::Done; }
    static EditResult refused(QString text, int help = 0) { return {Kind::Refused, std::move(text), help, {}}; }
    // The message of CheckRecordChanged's result (none for 254).
    static EditResult stale(quint8 code);
};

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
