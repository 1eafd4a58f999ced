/*
 * Turns maps of column values into single-row statements on one table, with names placed in the
 * SQL text and values bound as parameters. Reads use the reader of the books unless a transaction
 * is passed, while writes run in the caller's Transaction, which is neither committed nor rolled
 * back here. Neither update nor remove tests the change stamp, so staleness has to run before them
 * in the same Transaction. Numbered inserts repeat the plain insert with rising numbers until one
 * is accepted, refused or the attempts run out.
 */
#include "records/engine/RowStore.h"

#include "data/RecordStamp.h"
#include "data/SqlNames.h"

namespace records {

using platform::db::DbError;
using platform::db::Query;
using platform::db::ReadHandle;
using platform::db::Transaction;

namespace {

// A column name as statement text: plain names as they are, any other name
// (such as "GUN SAYISI") quoted.  Names come from code only.
QString sqlName(const QString& column)
{
    if (data::isPlainSqlName(column))
        return column;
    // Inner quotes are doubled so that they cannot end the name early: A"B becomes "A""B".
    return QLatin1Char('"') + QString(column).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

const QString kRecordNo = QStringLiteral("RECORD_NO");

}  // namespace

RowStore::RowStore(RecordBooks books, QString table, QStringList numberingKeys)
    : m_books(books), m_table(std::move(table)), m_numberingKeys(std::move(numberingKeys))
{
    Q_ASSERT(data::isPlainSqlName(m_table));
}

RecordValues RowStore::read(ReadHandle tr, int recordNo) const
{
    Query q(tr, QStringLiteral("SELECT * FROM %1 WHERE RECORD_NO = :R").arg(m_table));
    q.bind(QStringLiteral("R"), recordNo);
    q.exec();
    const RecordValues row = currentRow(q);
    q.close();
    return row;
}

RecordValues RowStore::currentRow(const Query& q)
{
    RecordValues row;
    // At the end of the result no column is touched and the map stays empty, which is how read
    // reports a row that is gone. Keys are raised to upper case because the map lookups are
    // case-sensitive.
    if (!q.eof())
        for (int i = 0; i < q.columnCount(); ++i)
            row.insert(q.columnName(i).toUpper(), q.value(i));
    return row;
}

int RowStore::lastRecordNo() const
{
    return data::lastRecordNo(reader(), m_table);
}

int RowStore::valueExists(const QString& column, const QString& text) const
{
    return data::valueExists(reader(), m_table, column, text);
}

int RowStore::insert(Transaction& work, const RecordValues& values) const
{
    QStringList columns;
    QStringList params;
    QVariantList binds;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.key() == kRecordNo || !it.value().isValid())
            continue;  // the key is the database's; NULL columns take their defaults
        columns << sqlName(it.key());
        // The number comes from binds, not from the loop position, so skipped columns leave no
        // gap: the first column kept is :P0 and matches binds.at(0).
        params << QStringLiteral(":P%1").arg(binds.size());
        binds << it.value();
    }
    Query q(work, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING RECORD_NO")
                      .arg(m_table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    for (int i = 0; i < binds.size(); ++i)
        q.bind(QStringLiteral("P%1").arg(i), binds.at(i));
    q.exec();
    const int rec = int(q.asInt(kRecordNo));
    q.close();
    return rec;
}

int RowStore::insertNumbered(Transaction& work, RecordValues& values, const Numberer& number,
                             data::Check& refusal) const
{
    return insertNumbered(work, values, number, refusal, lastRecordNo());
}

int RowStore::insertNumbered(Transaction& work, RecordValues& values, const Numberer& number,
                             data::Check& refusal, int last) const
{
    int n = last;
    // Skipped numbers use up attempts just as duplicates do. With last = 41 the first number
    // offered is 42, and a Skip or a duplicate there leads to 43.
    for (int attempt = 0; attempt < data::TZELPData::kNumberingAttempts; ++attempt) {
        ++n;
        // Each attempt starts from a fresh copy, so nothing the numberer wrote for a rejected
        // number carries over. The caller's values change only after a successful insert.
        RecordValues row = values;
        switch (number(n, row, refusal)) {
        case Numbered::Refused:
            return 0;
        case Numbered::Skip:
            continue;
        case Numbered::Use:
            break;
        }
        try {
            const int rec = insert(work, row);
            values = row;
            return rec;
        } catch (const DbError& e) {
            // A failed statement leaves the unit of work as it was.
            if (!isNumberingDuplicate(e))
                throw;
        }
    }
    throw data::NumberingExhausted();
}

int RowStore::update(Transaction& work, int recordNo, const RecordValues& columns) const
{
    QStringList sets;
    QVariantList binds;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        if (it.key() == kRecordNo)
            continue;
        // Unlike insert, an invalid value is not skipped here, so a column can be set back to
        // NULL.
        sets << QStringLiteral("%1 = :P%2").arg(sqlName(it.key())).arg(binds.size());
        binds << it.value();
    }
    // Without this an empty map would give an UPDATE with no SET list, which is not valid SQL.
    if (sets.isEmpty())
        sets << QStringLiteral("RECORD_NO = RECORD_NO");
    Query q(work, QStringLiteral("UPDATE %1 SET %2 WHERE RECORD_NO = :KEY").arg(m_table, sets.join(QStringLiteral(", "))));
    for (int i = 0; i < binds.size(); ++i)
        q.bind(QStringLiteral("P%1").arg(i), binds.at(i));
    q.bind(QStringLiteral("KEY"), recordNo);
    return q.execute();
}

int RowStore::remove(Transaction& work, int recordNo) const
{
    Query q(work, QStringLiteral("DELETE FROM %1 WHERE RECORD_NO = :R").arg(m_table));
    q.bind(QStringLiteral("R"), recordNo);
    return q.execute();
}

std::optional<data::Check> RowStore::staleness(Transaction& work, const RecordValues& stored,
                                               const RecordValues* writing) const
{
    const int recordNo = stored.value(kRecordNo).toInt();
    const quint8 code = data::checkRecordChanged(work, m_table, recordNo, stampOf(stored));
    // Only a changed row (code 1) can be excused; a deleted one stays stale whatever is being
    // written. The row is read again through the unit of work and compared with the stored values,
    // column by column. If ADI is being written and only TELEFON differs now, there is no clash.
    if (code == 1 && writing) {
        const RecordValues now = read(work, recordNo);
        bool clash = false;
        for (auto it = writing->cbegin(); it != writing->cend() && !clash; ++it)
            clash = stored.contains(it.key()) && now.value(it.key()) != stored.value(it.key());
        if (!clash)
            return std::nullopt;
    }
    return data::recordChangedMessage(code);
}

bool RowStore::isNumberingDuplicate(const DbError& error) const
{
    // Other database errors, and duplicates on keys not listed, are no numbering matter:
    // insertNumbered passes them on to its caller.
    if (!error.isDuplicateKey())
        return false;
    // The engine names the violated constraint in its message.
    for (const QString& key : m_numberingKeys)
        if (error.message().contains(QLatin1Char('"') + key + QLatin1Char('"'), Qt::CaseInsensitive))
            return true;
    return false;
}

RecordValues RowStore::changedColumns(const RecordValues& now, const RecordValues& before)
{
    RecordValues changed;
    // A column missing from before compares against an invalid QVariant; a column found only in
    // before is not reported.
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (it.value() != before.value(it.key()))
            changed.insert(it.key(), it.value());
    return changed;
}

QDateTime RowStore::stampOf(const RecordValues& row)
{
    return row.value(QStringLiteral("RECORD_DATETIME")).toDateTime();
}

}  // namespace records
