#include "lists/engine/SaleLineBalance.h"

#include "data/SeasonGuard.h"
#include "data/Vocabularies.h"
#include "platform/db/Database.h"
#include "platform/db/UnitOfWork.h"

#include <set>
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
    // A share joining the sub-account to one closed at season end (a line
    // of it paid by one of these collections, one of these lines paid by a
    // collection of it) would change the closed season: refused.  The other
    // sub-accounts so joined are held with this one to the commit.
    // NdxSatisKalemEkHesap / NdxEkHesapTahsilatEkHesap, the shares by their
    // owner's index, the other side by key.
    std::set<int> joined{ekHesapRecordNo};
    for (const QString& sql :
         {QStringLiteral("SELECT DISTINCT E.RECORD_NO, E.RECORD_CODE FROM EKHESAPTAHSILAT T "
                         "JOIN TAHSILATKALEM TK ON TK.TAHSILATRECORDNO = T.RECORD_NO "
                         "JOIN SATISKALEM K ON K.RECORD_NO = TK.SATISKALEMRECORDNO "
                         "JOIN EKHESAP E ON E.RECORD_NO = K.EKHESAPRECORDNO "
                         "WHERE T.EKHESAPRECORDNO = :EKHESAP AND E.RECORD_NO <> T.EKHESAPRECORDNO"),
          QStringLiteral("SELECT DISTINCT E.RECORD_NO, E.RECORD_CODE FROM SATISKALEM K "
                         "JOIN TAHSILATKALEM TK ON TK.SATISKALEMRECORDNO = K.RECORD_NO "
                         "JOIN EKHESAPTAHSILAT T ON T.RECORD_NO = TK.TAHSILATRECORDNO "
                         "JOIN EKHESAP E ON E.RECORD_NO = T.EKHESAPRECORDNO "
                         "WHERE K.EKHESAPRECORDNO = :EKHESAP AND K.RECORD_CODE + 0 > 0 "
                         "AND E.RECORD_NO <> K.EKHESAPRECORDNO")}) {
        Query q(work, sql);
        q.bind(ekHesap, ekHesapRecordNo);
        for (q.exec(); !q.eof(); q.next()) {
            if (q.asInt(QStringLiteral("RECORD_CODE")) == data::kEkHesapClosed)
                return data::Outcome::refused(data::Check::error(data::kSezonKapaliDegismez));
            joined.insert(int(q.asInt(QStringLiteral("RECORD_NO"))));
        }
    }
    deleteShares(QStringLiteral("SATISKALEMRECORDNO"), lines);
    deleteShares(QStringLiteral("TAHSILATRECORDNO"), collections);
    Query(work, QStringLiteral("UPDATE EKHESAPTAHSILAT SET DAGITILANMEBLAG = 0 WHERE EKHESAPRECORDNO = :EKHESAP"))
        .bind(ekHesap, ekHesapRecordNo)
        .execute();
    Query(work, QStringLiteral("UPDATE SATISKALEM SET TAHSILATTOPLAMI = 0 WHERE EKHESAPRECORDNO = :EKHESAP"))
        .bind(ekHesap, ekHesapRecordNo)
        .execute();
    // The last step: none of them closed by a season end meanwhile.
    data::Outcome closed;
    for (const int e : joined)
        if (!data::holdSeasonOpen(work, e, closed))
            return closed;
    work.commit();
    return data::Outcome::writtenAs(ekHesapRecordNo);
}

}  // namespace lists
