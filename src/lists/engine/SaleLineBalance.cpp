#include "lists/engine/SaleLineBalance.h"

#include "platform/db/Database.h"
#include "platform/db/UnitOfWork.h"

#include <cmath>

namespace lists {

using platform::db::Query;

QString remainingSql(const QString& alias)
{
    return QStringLiteral("%1.TOPLAM - %1.TAHSILATTOPLAMI").arg(alias);
}

QString unpaidSql(const QString& alias)
{
    return QStringLiteral("ROUND(%1.TOPLAM * 100) > ROUND(%1.TAHSILATTOPLAMI * 100)").arg(alias);
}

double remaining(double toplam, double tahsilatToplami) { return toplam - tahsilatToplami; }

qint64 cents(double amount) { return qint64(std::llround(amount * 100)); }

void resetCollectionDistribution(platform::db::Connection& connection, int ekHesapRecordNo)
{
    platform::db::UnitOfWork work(connection);
    const QString ekHesap = QStringLiteral("EKHESAP");
    // The shares on the sub-account's lines, then those of its collections
    // (a share of one of its collections may lie on a line of another).
    Query(work, QStringLiteral("DELETE FROM TAHSILATKALEM WHERE SATISKALEMRECORDNO IN"
                               " (SELECT RECORD_NO FROM SATISKALEM WHERE EKHESAPRECORDNO = :EKHESAP"
                               " AND RECORD_CODE + 0 > 0)"))
        .bind(ekHesap, ekHesapRecordNo)
        .execute();
    Query(work, QStringLiteral("DELETE FROM TAHSILATKALEM WHERE TAHSILATRECORDNO IN"
                               " (SELECT RECORD_NO FROM EKHESAPTAHSILAT WHERE EKHESAPRECORDNO = :EKHESAP)"))
        .bind(ekHesap, ekHesapRecordNo)
        .execute();
    Query(work, QStringLiteral("UPDATE EKHESAPTAHSILAT SET DAGITILANMEBLAG = 0 WHERE EKHESAPRECORDNO = :EKHESAP"))
        .bind(ekHesap, ekHesapRecordNo)
        .execute();
    Query(work, QStringLiteral("UPDATE SATISKALEM SET TAHSILATTOPLAMI = 0 WHERE EKHESAPRECORDNO = :EKHESAP"))
        .bind(ekHesap, ekHesapRecordNo)
        .execute();
    work.commit();
}

}  // namespace lists
