/*
 * Fetches one sub-account with a single joined query and copies its customer, agent and adviser
 * columns into a flat struct. A missing account is reported through found, with the other fields
 * left at their defaults, and not as an error.
 */
#include "collections/engine/SubAccountHeader.h"

namespace collections {

SubAccountHeader readSubAccountHeader(platform::db::ReadHandle reader, int ekHesap)
{
    // The customer is an inner join, so an account without its customer record counts as not
    // found, while a missing agent or adviser cannot hide the account. The K_ aliases keep the
    // agent's names apart from the customer's ADI and SOYADI.
    platform::db::Query q(reader, QStringLiteral(
        "SELECT E.ORTAK, E.BARKODU, C.RECORD_NO, C.RECORD_ID, C.ID, C.ADI, C.SOYADI, C.UNVAN, C.TELEFON, C.CEPTLFN, "
        "KM.ADI AS K_ADI, KM.SOYADI AS K_SOYADI, D.DANISMAN_ADI FROM EKHESAP E "
        "JOIN MUSTERI C ON C.RECORD_NO = E.MUSTERIRECORDNO "
        "LEFT JOIN KOMISYONCU KM ON KM.RECORD_NO = E.KOMISYONCURECORDNO "
        "LEFT JOIN DANISMAN D ON D.RECORD_NO = E.DANISMANRECORDNO "
        "WHERE E.RECORD_NO = :E AND E.RECORD_CODE > 0"));
    q.bind(QStringLiteral("E"), ekHesap);
    q.exec();
    SubAccountHeader h;
    if (q.eof())
        return h;
    h.found = true;
    h.MusteriRecordNo = int(q.asInt(QStringLiteral("RECORD_NO")));
    h.MusteriNo = int(q.asInt(QStringLiteral("RECORD_ID")));
    h.Kodu = q.asString(QStringLiteral("ID"));
    h.Adi = q.asString(QStringLiteral("ADI")) + QLatin1Char(' ') + q.asString(QStringLiteral("SOYADI"));
    h.Unvan = q.asString(QStringLiteral("UNVAN"));
    h.Ortak = q.asString(QStringLiteral("ORTAK"));
    h.Telefon = q.asString(QStringLiteral("TELEFON"));
    h.Cep = q.asString(QStringLiteral("CEPTLFN"));
    h.Barkod = q.asString(QStringLiteral("BARKODU"));
    // With both names empty only the joining space would remain; trimming makes that an empty
    // text.
    h.Komisyoncu = (q.asString(QStringLiteral("K_ADI")) + QLatin1Char(' ') + q.asString(QStringLiteral("K_SOYADI")))
                       .trimmed();
    h.Danisman = q.asString(QStringLiteral("DANISMAN_ADI"));
    return h;
}

}  // namespace collections
