#include "collections/engine/CollectionReads.h"

#include "data/Vocabularies.h"

namespace sales {

using platform::db::Query;

CollectionPanel readCollectionPanel(platform::db::ReadHandle reader, int ekHesap)
{
    Query e(reader, QStringLiteral(
        "SELECT E.ORTAK, E.GRUP1, E.GRUP2, E.BARKODU, E.MUSTERIRECORDNO, D.DANISMAN_IS_ADI, "
        "K.ADI AS K_ADI, K.SOYADI AS K_SOYADI FROM EKHESAP E "
        "JOIN DANISMAN D ON D.RECORD_NO = E.DANISMANRECORDNO "
        "LEFT JOIN KOMISYONCU K ON K.RECORD_NO = E.KOMISYONCURECORDNO "
        "WHERE E.RECORD_NO = :E AND E.RECORD_CODE + 0 > 0"));
    e.bind(QStringLiteral("E"), ekHesap);
    e.exec();
    CollectionPanel p;
    if (e.eof())
        return p;
    p.found = true;
    p.ORTAK = e.asString(QStringLiteral("ORTAK"));
    p.GRUP1 = e.asString(QStringLiteral("GRUP1"));
    p.GRUP2 = e.asString(QStringLiteral("GRUP2"));
    p.BARKODU = e.asString(QStringLiteral("BARKODU"));
    p.DANISMAN_IS_ADI = e.asString(QStringLiteral("DANISMAN_IS_ADI"));
    p.komisyoncu = (e.asString(QStringLiteral("K_ADI")) + u' ' + e.asString(QStringLiteral("K_SOYADI"))).trimmed();
    p.musteri = int(e.asInt(QStringLiteral("MUSTERIRECORDNO")));
    return p;
}

int closedSubAccounts(platform::db::ReadHandle reader, int musteri)
{
    Query q(reader, QStringLiteral("SELECT COUNT(*) AS N FROM EKHESAP WHERE MUSTERIRECORDNO = :M "
                                   "AND RECORD_CODE + 0 = :CLOSED"));
    q.bind(QStringLiteral("M"), musteri).bind(QStringLiteral("CLOSED"), data::kEkHesapClosed);
    q.exec();
    return int(q.asInt(QStringLiteral("N")));
}

std::vector<PostBank> readPostBanks(platform::db::ReadHandle reader)
{
    std::vector<PostBank> banks;
    Query q(reader, QStringLiteral("SELECT RECORD_NO, ADI FROM BANKA WHERE POST_VAR = 1 ORDER BY ADI"));
    for (q.exec(); !q.eof(); q.next())
        banks.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), q.asString(QStringLiteral("ADI"))});
    return banks;
}

}  // namespace sales
