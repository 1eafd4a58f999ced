#include "data/RecordStamp.h"

#include "data/SqlNames.h"

#include <QThread>

namespace data {

using platform::db::Query;

quint8 checkRecordChanged(platform::db::ReadHandle reader, const QString& table, int recordNo,
                          const QDateTime& stamp, bool lock)
{
    if (!isPlainSqlName(table))
        throw platform::db::UsageError(QStringLiteral("Geçersiz tablo ya da sütun adı: ") + table);
    Query q(reader, QStringLiteral("SELECT RECORD_DATETIME FROM %1 WHERE RECORD_NO = :R%2")
                        .arg(table, lock ? QStringLiteral(" WITH LOCK") : QString()));
    q.bind(QStringLiteral("R"), recordNo);
    q.exec();
    if (q.eof())
        return 255;
    const QDateTime current = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
    if (q.next()) {
        q.close();
        return 254;
    }
    q.close();
    return current != stamp ? 1 : 0;
}

quint8 checkRecordChanged(platform::db::Transaction& work, const QString& table, int recordNo,
                          const QDateTime& stamp)
{
    return checkRecordChanged(work, table, recordNo, stamp, true);
}

// Another document's lock lasts from its last step to its commit: up to
// three seconds of tries.
constexpr int kRowLockTries = 150;
constexpr int kRowLockPauseMs = 20;

std::optional<int> lockRow(platform::db::Transaction& work, const QString& table, int recordNo)
{
    requirePlainSqlName(table);
    Query q(work, QStringLiteral("SELECT RECORD_CODE FROM %1 WHERE RECORD_NO = :R WITH LOCK").arg(table));
    q.bind(QStringLiteral("R"), recordNo);
    for (int tried = 1;; ++tried) {
        try {
            q.exec();
            break;
        } catch (const platform::db::DbError& e) {
            if (!e.isLockConflict() || tried >= kRowLockTries)
                throw;
            q.close();
            QThread::msleep(kRowLockPauseMs);
        }
    }
    if (q.eof())
        return std::nullopt;
    return int(q.asInt(QStringLiteral("RECORD_CODE")));
}

std::optional<Check> recordChangedMessage(quint8 code)
{
    if (code == 255)
        return Check::error(QStringLiteral("İlgili kayıt bir başkası tarafından SİLİNMİŞ.!!!"), {}, 1005);
    if (code == 1)
        return Check::error(QStringLiteral("İlgili kayıt bir başkası tarafından DEĞİŞTİRİLMİŞ.!!!"), {}, 1006);
    return std::nullopt;
}

}  // namespace data
