#include "sales/engine/SaleHeaders.h"

#include "data/Vocabularies.h"

namespace sales {

using platform::db::Query;

namespace {

std::optional<int> optionalInt(const Query& q, const QString& column)
{
    if (q.isNull(column))
        return std::nullopt;
    return int(q.asInt(column));
}

}  // namespace

CreditAccountHeader readCreditAccountHeader(platform::db::ReadHandle reader, int ekHesap)
{
    Query e(reader, QStringLiteral(
        "SELECT E.MUSTERIRECORDNO, E.KOMISYONCURECORDNO, E.ORTAK, E.GRUP1, E.GRUP2, E.BARKODU, "
        "E.SATISFIYATSEVIYESI, D.DANISMAN_IS_ADI FROM EKHESAP E "
        "LEFT JOIN DANISMAN D ON D.RECORD_NO = E.DANISMANRECORDNO WHERE E.RECORD_NO = :E AND E.RECORD_CODE + 0 > 0"));
    e.bind(QStringLiteral("E"), ekHesap);
    e.exec();
    CreditAccountHeader h;
    if (e.eof())
        return h;
    h.found = true;
    h.MUSTERIRECORDNO = int(e.asInt(QStringLiteral("MUSTERIRECORDNO")));
    h.KOMISYONCURECORDNO = int(e.asInt(QStringLiteral("KOMISYONCURECORDNO")));
    h.SATISFIYATSEVIYESI = int(e.asInt(QStringLiteral("SATISFIYATSEVIYESI")));
    h.ORTAK = e.asString(QStringLiteral("ORTAK"));
    h.GRUP1 = e.asString(QStringLiteral("GRUP1"));
    h.GRUP2 = e.asString(QStringLiteral("GRUP2"));
    h.BARKODU = e.asString(QStringLiteral("BARKODU"));
    h.DANISMAN_IS_ADI = e.asString(QStringLiteral("DANISMAN_IS_ADI"));
    return h;
}

SaleAgent readSaleAgent(platform::db::ReadHandle reader, int komisyoncu)
{
    Query k(reader, QStringLiteral("SELECT ADI || ' ' || SOYADI AS ADI, SATISDURDUR FROM KOMISYONCU "
                                   "WHERE RECORD_NO = :K AND RECORD_CODE + 0 >= 0"));
    k.bind(QStringLiteral("K"), komisyoncu);
    k.exec();
    SaleAgent a;
    if (k.eof())
        return a;
    a.found = true;
    a.adi = k.asString(QStringLiteral("ADI"));
    a.SATISDURDUR = int(k.asInt(QStringLiteral("SATISDURDUR")));
    return a;
}

SlipDefaults readSlipDefaults(platform::db::ReadHandle reader, int ekHesap)
{
    Query q(reader, QStringLiteral("SELECT GRUP1, DONUM, ACIK_ALAN, SATISLARVADESI, VADEGUN FROM EKHESAP "
                                   "WHERE RECORD_NO = :E"));
    q.bind(QStringLiteral("E"), ekHesap);
    q.exec();
    SlipDefaults d;
    if (q.eof())
        return d;
    d.found = true;
    d.GRUP1 = q.asString(QStringLiteral("GRUP1"));
    d.DONUM = q.asDouble(QStringLiteral("DONUM"));
    d.ACIK_ALAN = optionalInt(q, QStringLiteral("ACIK_ALAN"));
    d.SATISLARVADESI = q.asDate(QStringLiteral("SATISLARVADESI"));
    d.VADEGUN = int(q.asInt(QStringLiteral("VADEGUN")));
    return d;
}

CashAccountHeader readCashAccountHeader(platform::db::ReadHandle reader, int ekHesap)
{
    Query q(reader, QStringLiteral(
        "SELECT E.KOMISYONCURECORDNO, E.ORTAK, E.BARKODU, E.GRUP1, E.DONUM, E.ACIK_ALAN, M.ADI, M.SOYADI, M.ID, "
        "M.RECORD_ID FROM EKHESAP E JOIN MUSTERI M ON M.RECORD_NO = E.MUSTERIRECORDNO "
        "WHERE E.RECORD_NO = :E AND E.RECORD_CODE + 0 > 0"));
    q.bind(QStringLiteral("E"), ekHesap);
    q.exec();
    CashAccountHeader h;
    if (q.eof())
        return h;
    h.found = true;
    h.KOMISYONCURECORDNO = int(q.asInt(QStringLiteral("KOMISYONCURECORDNO")));
    h.ORTAK = q.asString(QStringLiteral("ORTAK"));
    h.BARKODU = q.asString(QStringLiteral("BARKODU"));
    h.GRUP1 = q.asString(QStringLiteral("GRUP1"));
    h.DONUM = q.asDouble(QStringLiteral("DONUM"));
    h.ACIK_ALAN = optionalInt(q, QStringLiteral("ACIK_ALAN"));
    h.ADI = q.asString(QStringLiteral("ADI"));
    h.SOYADI = q.asString(QStringLiteral("SOYADI"));
    h.ID = q.asString(QStringLiteral("ID"));
    h.RECORD_ID = int(q.asInt(QStringLiteral("RECORD_ID")));
    return h;
}

}  // namespace sales
