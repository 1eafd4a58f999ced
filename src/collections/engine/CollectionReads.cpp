/*
 * Reads the panel texts of one live sub-account in a single query, with adviser and agent joined
 * in.
 */
#include "collections/engine/CollectionReads.h"

#include "data/Vocabularies.h"

namespace collections {

using platform::db::Query;

CollectionPanel readCollectionPanel(platform::db::ReadHandle reader, int ekHesap)
{
    // The agent is a left join, so a sub-account without one is still found. The + 0 keeps
    // Firebird from choosing an index on RECORD_CODE for this condition.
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
    // Trimming removes the joining space when either name is empty, so two empty names give an
    // empty text.
    p.komisyoncu = (e.asString(QStringLiteral("K_ADI")) + u' ' + e.asString(QStringLiteral("K_SOYADI"))).trimmed();
    p.musteri = int(e.asInt(QStringLiteral("MUSTERIRECORDNO")));
    return p;
}

}  // namespace collections
