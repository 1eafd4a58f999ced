#include "collections/engine/SeasonReads.h"

namespace collections {

using platform::db::Query;

namespace {

// The customer's columns of the current row, named as MUSTERI names them.
SeasonCustomer customerOf(const Query& q)
{
    const auto col = [&](const char* name) { return q.asString(QString::fromLatin1(name)); };
    return {true,         col("RECORD_ID"), col("ID"),    col("ADI"),     col("SOYADI"),
            col("ADRES"), col("ILCE"),      col("SEHIR"), col("TELEFON"), col("CEPTLFN")};
}

}  // namespace

SeasonCustomer readSeasonCustomer(platform::db::ReadHandle reader, int musteri)
{
    Query q(reader, QStringLiteral("SELECT RECORD_ID, ID, ADI, SOYADI, ADRES, ILCE, SEHIR, TELEFON, CEPTLFN "
                                   "FROM MUSTERI WHERE RECORD_NO = :M"));
    q.bind(QStringLiteral("M"), musteri);
    q.exec();
    return q.eof() ? SeasonCustomer{} : customerOf(q);
}

SeasonSubAccount readSeasonSubAccount(platform::db::ReadHandle reader, int ekHesap)
{
    Query q(reader, QStringLiteral(
        "SELECT E.RECORD_DATETIME, E.ORTAK, E.ADRES AS E_ADRES, E.SEHIR AS E_SEHIR, E.GRUP1, E.GRUP2, E.GRUP3, "
        "C.RECORD_ID, C.ID, C.ADI, C.SOYADI, C.TELEFON, C.CEPTLFN, C.ADRES, C.ILCE, C.SEHIR, "
        "K.ADI AS K_ADI, K.SOYADI AS K_SOYADI FROM EKHESAP E "
        "JOIN MUSTERI C ON C.RECORD_NO = E.MUSTERIRECORDNO "
        "LEFT JOIN KOMISYONCU K ON K.RECORD_NO = E.KOMISYONCURECORDNO WHERE E.RECORD_NO = :E"));
    q.bind(QStringLiteral("E"), ekHesap);
    q.exec();
    SeasonSubAccount s;
    if (q.eof())
        return s;
    s.customer = customerOf(q);
    s.stamp = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
    s.ORTAK = q.asString(QStringLiteral("ORTAK"));
    s.ADRES = q.asString(QStringLiteral("E_ADRES"));
    s.SEHIR = q.asString(QStringLiteral("E_SEHIR"));
    s.GRUP1 = q.asString(QStringLiteral("GRUP1"));
    s.GRUP2 = q.asString(QStringLiteral("GRUP2"));
    s.GRUP3 = q.asString(QStringLiteral("GRUP3"));
    s.komisyoncu = (q.asString(QStringLiteral("K_ADI")) + u' ' + q.asString(QStringLiteral("K_SOYADI"))).trimmed();
    return s;
}

}  // namespace collections
