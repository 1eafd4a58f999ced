#include "data/RecordStamp.h"

#include "data/SqlNames.h"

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

std::optional<Check> recordChangedMessage(quint8 code)
{
    if (code == 255)
        return Check::error(QStringLiteral("İlgili kayıt bir başkası tarafından SİLİNMİŞ.!!!"), {}, 1005);
    if (code == 1)
        return Check::error(QStringLiteral("İlgili kayıt bir başkası tarafından DEĞİŞTİRİLMİŞ.!!!"), {}, 1006);
    return std::nullopt;
}

}  // namespace data
