#include "records/engine/EkHesapRecord.h"
#include "data/Vocabularies.h"

namespace records {

using platform::db::Query;
using platform::db::ReadHandle;
using platform::db::Transaction;

namespace {

// What keeps a sub-account from being deleted: its collections, sale lines
// and return lines, each found through the index on EKHESAPRECORDNO.
const char* const kEkHesapHistory[] = {
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
    "(SELECT 1 FROM EKHESAPTAHSILAT WHERE EKHESAPRECORDNO = :EkHspRN)",
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
    "(SELECT 1 FROM SATISKALEM WHERE EKHESAPRECORDNO = :EkHspRN)",
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
    "(SELECT 1 FROM IADEKALEM WHERE EKHESAPRECORDNO = :EkHspRN)",
};

const QString kAgent = QStringLiteral("KOMISYONCURECORDNO");
// The date value 0: written empty on a change.
using platform::db::kZeroDate;

}  // namespace

EkHesapRecord::EkHesapRecord(RecordBooks books) : RecordEngine(books, QStringLiteral("EKHESAP"), {}) {}

const QString& EkHesapRecord::listSql()
{
    static const QString sql = QStringLiteral(
        "SELECT RECORD_NO, RECORD_CODE, MUSTERIRECORDNO, ORTAK, BARKODU, GRUP1, GRUP2, GRUP3, ADRES, SEHIR, "
        "SATISFIYATSEVIYESI, SATISLARVADESI, VADEGUN, HESAPVADESI, DONUM, KOMISYONCURECORDNO "
        "FROM EKHESAP WHERE RECORD_CODE < %1 AND MUSTERIRECORDNO = :M ORDER BY RECORD_NO")
        .arg(data::sql::code(data::kEkHesapClosed));
    return sql;
}

std::optional<data::Check> EkHesapRecord::deleteRefusal(ReadHandle tr, int recordNo)
{
    if (anyRows(tr, kEkHesapHistory, QStringLiteral("EkHspRN"), recordNo))
        return data::Check::error(kSilmeHatasiMesaji);
    return std::nullopt;
}

int EkHesapRecord::agentCollections(int recordNo) const
{
    Query q(m_store.reader(), QStringLiteral("SELECT COUNT(*) FROM EKHESAPTAHSILAT WHERE EKHESAPRECORDNO = :EkHspRN "
                                               "AND RECORD_CODE = %1")
                                    .arg(data::sql::code(data::EkHesapTahsilatKind::ThroughAgent)));
    q.bind(QStringLiteral("EkHspRN"), recordNo);
    return q.scalar().toInt();
}

bool EkHesapRecord::agentChanged(const RecordValues& stored, const RecordValues& now)
{
    return !stored.isEmpty() && now.value(kAgent).toInt() != stored.value(kAgent).toInt();
}

void EkHesapRecord::completeInsert(RecordValues& values)
{
    values.insert(QStringLiteral("MUSTERIRECORDNO"), m_musteri > 0 ? m_musteri : 0);
    if (values.value(QStringLiteral("ORTAK")).toString().isEmpty())
        values.insert(QStringLiteral("ORTAK"), QStringLiteral("*"));
    if (values.value(kAgent).isNull())
        values.insert(kAgent, 0);
    if (values.value(QStringLiteral("DANISMANRECORDNO")).isNull())
        values.insert(QStringLiteral("DANISMANRECORDNO"), 0);
    values.insert(QStringLiteral("SEZONSONUISLEMTARIHI"), kZeroDate);
    values.insert(QStringLiteral("SEZONSONUISKONTOMIKTARI"), 0.0);
}

void EkHesapRecord::completeUpdate(RecordValues& values)
{
    for (const QString& column : {QStringLiteral("SATISLARVADESI"), QStringLiteral("HESAPVADESI")}) {
        const QDate d = values.value(column).toDate();
        if (d.isValid() && d <= kZeroDate)
            values.insert(column, QVariant());
    }
    if (values.value(QStringLiteral("DANISMANRECORDNO")).isNull())
        values.insert(QStringLiteral("DANISMANRECORDNO"), 0);
}

bool EkHesapRecord::writeWith(Transaction& work, int recordNo, const RecordValues& values, const RecordValues& stored)
{
    if (!agentChanged(stored, values))
        return true;
    // The open sale lines follow the sub-account to its new agent: the same
    // unit of work commits both or neither.
    Query q(work, QStringLiteral("SELECT AA FROM PRCDREKHESAPKomisyoncuDegistir(:Ekh, :Kms)"));
    q.bind(QStringLiteral("Ekh"), recordNo);
    q.bind(QStringLiteral("Kms"), values.value(kAgent).toInt());
    q.exec();
    q.close();
    return true;
}

}  // namespace records
