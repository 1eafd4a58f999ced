#include "data/SeasonGuard.h"

#include "data/RecordStamp.h"
#include "data/SqlNames.h"
#include "data/Vocabularies.h"

namespace data {

using platform::db::Query;

const QString kSezonKapaliDegismez = QStringLiteral(
    "Bu Kayıt SEZON SONU İşlemi Yapılmış Bir Ek Hesaba Aittir.\n\rDeğiştirilemez, Silinemez.");

Check seasonEndedRefusal(const QString& text)
{
    Check c = Check::error(text);
    c.closesWindow = true;
    return c;
}

bool subAccountClosed(platform::db::ReadHandle reader, int ekHesap)
{
    Query q(reader, QStringLiteral("SELECT RECORD_CODE FROM EKHESAP WHERE RECORD_NO = :E"));
    q.bind(QStringLiteral("E"), ekHesap);
    q.exec();
    return !q.eof() && q.asInt(QStringLiteral("RECORD_CODE")) == kEkHesapClosed;
}

bool seasonOpen(platform::db::UnitOfWork& work, const QString& table, int recordNo, data::Outcome& out,
                int& subAccount)
{
    requirePlainSqlName(table);
    // Both rows by their primary keys.
    Query q(work, QStringLiteral("SELECT E.RECORD_NO, E.RECORD_CODE FROM %1 T "
                                 "JOIN EKHESAP E ON E.RECORD_NO = T.EKHESAPRECORDNO WHERE T.RECORD_NO = :R").arg(table));
    q.bind(QStringLiteral("R"), recordNo);
    q.exec();
    subAccount = q.eof() ? 0 : int(q.asInt(QStringLiteral("RECORD_NO")));
    if (q.eof() || q.asInt(QStringLiteral("RECORD_CODE")) != kEkHesapClosed)
        return true;
    out.status = Outcome::Status::Refused;
    out.check = Check::error(kSezonKapaliDegismez);
    return false;
}

bool seasonOpen(platform::db::UnitOfWork& work, const QString& table, int recordNo, data::Outcome& out)
{
    int subAccount = 0;
    return seasonOpen(work, table, recordNo, out, subAccount);
}

bool holdSeasonOpen(platform::db::Transaction& work, int subAccount, data::Outcome& out)
{
    if (subAccount <= 0 || lockRow(work, QStringLiteral("EKHESAP"), subAccount) != kEkHesapClosed)
        return true;
    out = Outcome::refused(Check::error(kSezonKapaliDegismez));
    return false;
}

QString openSeasonSql(const QString& subAccountColumn)
{
    // One step down PK_EKHESAP per row.
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM EKHESAP SEZ WHERE SEZ.RECORD_NO = %1 AND SEZ.RECORD_CODE = %2)")
        .arg(subAccountColumn, data::sql::code(kEkHesapClosed));
}

}  // namespace data
