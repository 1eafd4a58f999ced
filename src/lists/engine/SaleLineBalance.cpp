#include "lists/engine/SaleLineBalance.h"

#include "data/SeasonGuard.h"
#include "platform/db/Database.h"
#include "platform/db/UnitOfWork.h"

#include <vector>

namespace lists {

using platform::db::Query;

double remaining(double toplam, double tahsilatToplami) { return toplam - tahsilatToplami; }

data::Outcome resetCollectionDistribution(platform::db::Connection& connection, int ekHesapRecordNo)
{
    platform::db::UnitOfWork work(connection);
    if (data::subAccountClosed(work.transaction(), ekHesapRecordNo))
        return data::Outcome::refused(data::Check::error(data::kSezonKapaliDegismez));
    const QString ekHesap = QStringLiteral("EKHESAP");
    // The shares on the sub-account's lines, then those of its collections
    // (a share of one of its collections may lie on a line of another).
    // Each goes by its own index: a DELETE ... IN (SELECT ...) would read
    // every share of the books.
    auto keys = [&](const QString& sql) {
        std::vector<int> out;
        Query q(work, sql);
        q.bind(ekHesap, ekHesapRecordNo);
        for (q.exec(); !q.eof(); q.next())
            out.push_back(q.asInt(QStringLiteral("RECORD_NO")));
        return out;
    };
    const std::vector<int> lines = keys(QStringLiteral(
        "SELECT RECORD_NO FROM SATISKALEM WHERE EKHESAPRECORDNO = :EKHESAP AND RECORD_CODE + 0 > 0"));
    const std::vector<int> collections =
        keys(QStringLiteral("SELECT RECORD_NO FROM EKHESAPTAHSILAT WHERE EKHESAPRECORDNO = :EKHESAP"));
    auto deleteShares = [&](const QString& column, const std::vector<int>& owners) {
        Query q(work, QStringLiteral("DELETE FROM TAHSILATKALEM WHERE %1 = :NO").arg(column));
        for (int no : owners)
            q.bind(QStringLiteral("NO"), no).execute();
    };
    deleteShares(QStringLiteral("SATISKALEMRECORDNO"), lines);
    deleteShares(QStringLiteral("TAHSILATRECORDNO"), collections);
    Query(work, QStringLiteral("UPDATE EKHESAPTAHSILAT SET DAGITILANMEBLAG = 0 WHERE EKHESAPRECORDNO = :EKHESAP"))
        .bind(ekHesap, ekHesapRecordNo)
        .execute();
    Query(work, QStringLiteral("UPDATE SATISKALEM SET TAHSILATTOPLAMI = 0 WHERE EKHESAPRECORDNO = :EKHESAP"))
        .bind(ekHesap, ekHesapRecordNo)
        .execute();
    work.commit();
    return data::Outcome::writtenAs(ekHesapRecordNo);
}

}  // namespace lists
