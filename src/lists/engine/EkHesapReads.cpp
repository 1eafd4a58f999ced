#include "lists/engine/EkHesapReads.h"

#include "data/SaleLineSql.h"

#include <cmath>

namespace lists {

using platform::db::Query;

QStringList EkHesapBaslik::printLines() const
{
    return {QStringLiteral("Müşteri No: ") + musteriNo + u' ' + adiSoyadi, QStringLiteral("Ortak : ") + ortak,
            QStringLiteral("Komisyoncu: ") + komisyoncu, QStringLiteral("Tel : ") + telefon};
}

EkHesapBaslik readEkHesapBaslik(platform::db::ReadHandle reader, int ekHesapRecordNo)
{
    Query q(reader, QStringLiteral("Select EH.ORTAK, EH.BARKODU, MS.RECORD_ID, MS.ID,\n"
                                   "  Cast(MS.ADI || ' ' || MS.SOYADI As VarChar(49)) As F_1, MS.UNVAN,"
                                   " MS.TELEFON,\n"
                                   "  Cast(KM.ADI || ' ' || KM.SOYADI As VarChar(49)) As F_2,"
                                   " DNM.DANISMAN_IS_ADI\n"
                                   "From EKHESAP EH\n"
                                   "Join MUSTERI MS On MS.RECORD_NO = EH.MUSTERIRECORDNO\n"
                                   "Join KOMISYONCU KM On KM.RECORD_NO = EH.KOMISYONCURECORDNO\n"
                                   "Join DANISMAN DNM On DNM.RECORD_NO = EH.DANISMANRECORDNO\n"
                                   "Where EH.RECORD_NO = :EKHESAP"));
    q.bind(QStringLiteral("EKHESAP"), ekHesapRecordNo);
    q.exec();
    EkHesapBaslik b;
    if (q.eof())
        return b;
    b.musteriNo = q.asString(QStringLiteral("RECORD_ID"));
    b.kodu = q.asString(QStringLiteral("ID"));
    b.adiSoyadi = q.asString(QStringLiteral("F_1"));
    b.unvan = q.asString(QStringLiteral("UNVAN"));
    b.telefon = q.asString(QStringLiteral("TELEFON"));
    b.ortak = q.asString(QStringLiteral("ORTAK"));
    b.barkod = q.asString(QStringLiteral("BARKODU"));
    b.komisyoncu = q.asString(QStringLiteral("F_2"));
    b.danisman = q.asString(QStringLiteral("DANISMAN_IS_ADI"));
    return b;
}

std::vector<OverdueLine> readOverdueLines(platform::db::ReadHandle reader, int ekHesapRecordNo)
{
    Query q(reader, QStringLiteral("Select SK.*, ML.ADI, %1 As F_1\n"
                                   "From SATISKALEM SK\n"
                                   "Join MAL ML On ML.RECORD_NO = SK.MALRECORDNO\n"
                                   "Where SK.EKHESAPRECORDNO = :EKHESAP\n"
                                   "  And %2\n"
                                   "Order By SK.VADETARIHI")
                        .arg(data::sql::lineRemaining(QStringLiteral("SK")),
                             data::sql::lineOverdue(QStringLiteral("SK"))));
    q.bind(QStringLiteral("EKHESAP"), ekHesapRecordNo);
    std::vector<OverdueLine> lines;
    for (q.exec(); !q.eof(); q.next()) {
        OverdueLine l;
        l.SATISFISRECORDNO = q.value(QStringLiteral("SATISFISRECORDNO"));
        l.ISLEMTARIHI = q.value(QStringLiteral("ISLEMTARIHI"));
        l.VADETARIHI = q.value(QStringLiteral("VADETARIHI"));
        l.ADI = q.value(QStringLiteral("ADI"));
        l.vade = q.asDate(QStringLiteral("VADETARIHI"));
        l.ADET = q.asDouble(QStringLiteral("ADET"));
        l.FIYAT = q.asDouble(QStringLiteral("FIYAT"));
        l.VADEFARKITOPLAMI = q.asDouble(QStringLiteral("VADEFARKITOPLAMI"));
        l.TOPLAM = q.asDouble(QStringLiteral("TOPLAM"));
        l.TAHSILATTOPLAMI = q.asDouble(QStringLiteral("TAHSILATTOPLAMI"));
        l.kalan = q.asDouble(QStringLiteral("F_1"));
        lines.push_back(std::move(l));
    }
    return lines;
}

ListStatement ekHesapReturnsStatement(int ekHesapRecordNo)
{
    ListStatement s(QStringLiteral("Select IA.*, ML.ADI\n"
                                   "From IADEKALEM IA\n"
                                   "Join MAL ML On ML.RECORD_NO = IA.MALRECORDNO"));
    s.where(QStringLiteral("IA.EKHESAPRECORDNO = :EKHESAP"), QStringLiteral("EKHESAP"), ekHesapRecordNo);
    return s;
}

double GoodsTotal::averagePrice() const { return std::abs(adet) < 1e-9 ? 0.0 : exact / adet; }

std::vector<GoodsTotal> readGoodsTotals(platform::db::ReadHandle reader, int ekHesapRecordNo)
{
    // Each line's money at the cents it keeps, as the sub-account's lines show it.
    Query q(reader, QStringLiteral("Select SK.MALRECORDNO As MAL_REC, ML.ADI As MAL_ADI, Sum(SK.ADET) As ADET,\n"
                                   "  Sum(SK.TOPLAM_KURUS) / 100e0 As TOPLAM, Sum(SK.VADEFARKI_KURUS) / 100e0 As VDFARKI,\n"
                                   "  Sum(SK.TAHSILAT_KURUS) / 100e0 As ODENEN,\n"
                                   "  Sum(SK.TOPLAM_KURUS - SK.TAHSILAT_KURUS) / 100e0 As KALAN, Sum(SK.TOPLAM) As TAM\n"
                                   "From SATISKALEM SK\n"
                                   "Left Join MAL ML On ML.RECORD_NO = SK.MALRECORDNO\n"
                                   "Where SK.EKHESAPRECORDNO = :EKHESAP And SK.RECORD_CODE > 0\n"
                                   "Group By SK.MALRECORDNO, ML.ADI\n"
                                   "Order By SK.MALRECORDNO"));
    q.bind(QStringLiteral("EKHESAP"), ekHesapRecordNo);
    std::vector<GoodsTotal> totals;
    for (q.exec(); !q.eof(); q.next())
        totals.push_back({q.value(QStringLiteral("MAL_REC")), q.value(QStringLiteral("MAL_ADI")),
                          q.asDouble(QStringLiteral("ADET")), q.asDouble(QStringLiteral("TOPLAM")),
                          q.asDouble(QStringLiteral("VDFARKI")), q.asDouble(QStringLiteral("ODENEN")),
                          q.asDouble(QStringLiteral("KALAN")), q.asDouble(QStringLiteral("TAM"))});
    return totals;
}

SaleLineHeader readSaleLineHeader(platform::db::ReadHandle reader, int satisKalemRecordNo)
{
    Query q(reader,
            QStringLiteral("Select SF.RECORD_NO As FIS_NO, SF.FISTARIHI, SF.FISVADESI, SF.ACIKLAMA, SK.ADET, SK.FIYAT,\n"
                           "  SK.VADEFARKITOPLAMI, SK.TOPLAM, SK.TAHSILATTOPLAMI, Ms.RECORD_ID,\n"
                           "  Ms.ADI || ' ' || Ms.SOYADI As F_1, EH.ORTAK, M.ADI As MAL_ADI\n"
                           "From SATISKALEM SK\n"
                           "Join SATISFIS SF On SF.RECORD_NO = SK.SATISFISRECORDNO\n"
                           "Join MUSTERI Ms On Ms.RECORD_NO = SF.MUSTERIRECORDNO\n"
                           "Join EKHESAP EH On EH.RECORD_NO = SK.EKHESAPRECORDNO\n"
                           "Join MAL M On M.RECORD_NO = SK.MALRECORDNO\n"
                           "Where SK.RECORD_NO = :SATISKALEM And SK.RECORD_CODE > 0"));
    q.bind(QStringLiteral("SATISKALEM"), satisKalemRecordNo).exec();
    SaleLineHeader h;
    if (q.eof())
        return h;
    h.RECORD_ID = q.asString(QStringLiteral("RECORD_ID"));
    h.F_1 = q.asString(QStringLiteral("F_1"));
    h.ORTAK = q.asString(QStringLiteral("ORTAK"));
    h.FIS_NO = q.asString(QStringLiteral("FIS_NO"));
    h.ACIKLAMA = q.asString(QStringLiteral("ACIKLAMA"));
    h.MAL_ADI = q.asString(QStringLiteral("MAL_ADI"));
    h.FISTARIHI = q.value(QStringLiteral("FISTARIHI"));
    h.FISVADESI = q.value(QStringLiteral("FISVADESI"));
    h.ADET = q.asDouble(QStringLiteral("ADET"));
    h.FIYAT = q.asDouble(QStringLiteral("FIYAT"));
    h.VADEFARKITOPLAMI = q.asDouble(QStringLiteral("VADEFARKITOPLAMI"));
    h.TOPLAM = q.asDouble(QStringLiteral("TOPLAM"));
    h.TAHSILATTOPLAMI = q.asDouble(QStringLiteral("TAHSILATTOPLAMI"));
    return h;
}

ListStatement saleLinePaymentsStatement(int satisKalemRecordNo)
{
    ListStatement s(QStringLiteral("Select EHT.*, TK.RECORD_NO As TK_RECORD_NO, TK.MEBLAG As MEBLAG1,\n"
                                   "  EHT.MEBLAG - EHT.ISKONTO As F_1\n"
                                   "From TAHSILATKALEM TK\n"
                                   "Join EKHESAPTAHSILAT EHT On EHT.RECORD_NO = TK.TAHSILATRECORDNO"));
    s.where(QStringLiteral("TK.SATISKALEMRECORDNO = :SATISKALEM"), QStringLiteral("SATISKALEM"), satisKalemRecordNo);
    s.orderBy({{QStringLiteral("EHT.FISTARIHI")}});
    return s;
}

}  // namespace lists
