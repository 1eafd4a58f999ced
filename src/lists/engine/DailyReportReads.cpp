#include "lists/engine/DailyReportReads.h"

#include "data/SaleLineSql.h"
#include "data/SqlNames.h"
#include "data/Vocabularies.h"

#include <algorithm>

namespace lists {

using platform::db::Query;

namespace dailyreads {

const QString kSube = QStringLiteral("SUBE");
const QString kMal = QStringLiteral("MAL");

// The figures every list of one goods item's sale lines carries.
QString saleLineFigures()
{
    return QStringLiteral(", %1 As F_2, %2 As F_GECIKEN, IIF(%3, 1, 0) As F_GECIKMIS,"
                          " SK.ADET * SK.ILKSATISFIYATI As F_ILK,"
                          " CASE SK.RECORD_CODE WHEN %4 THEN '' WHEN %5 THEN 'S'"
                          " ELSE CAST(SK.RECORD_CODE AS VARCHAR(11)) END As F_SS")
        .arg(data::sql::lineRemaining(QStringLiteral("SK")), data::sql::lineOverdueAmount(QStringLiteral("SK")),
             data::sql::lineOverdue(QStringLiteral("SK")))
        .arg(data::kSatisFisCode)
        .arg(data::kSatisKalemSeasonClosed);
}

}  // namespace dailyreads

ListStatement dailySaleLineSumsStatement(const QString& sube, const QDate& first, const QDate& last)
{
    // The money as the rows show it: the cents each line keeps, summed.
    ListStatement s(QStringLiteral(
                        "Select Count(*) As N, Sum(TOPLAM_KURUS) / 100e0 As TOPLAM,"
                        " Sum(VADEFARKI_KURUS) / 100e0 As VADEFARKI,"
                        " Sum(ADET) As ADET, Sum(IIF(PESIN = %1, TOPLAM_KURUS, 0)) / 100e0 As PESIN,"
                        " Min(SATISFISRECORDNO) As ILK, Max(SATISFISRECORDNO) As SON\n"
                        "From SATISKALEM")
                        .arg(data::kSatisKalemPesin));
    s.where(QStringLiteral("SUBE = :SUBE"), dailyreads::kSube, sube);
    s.whereDates(QStringLiteral("ISLEMTARIHI"), first, last);
    s.plan(QStringLiteral("Plan (SATISKALEM Index (NDXSATISKALEMISLEMTARIHI))"));
    return s;
}

DailySaleLineSums readDailySaleLineSums(platform::db::ReadHandle reader, const QString& sube, const QDate& first,
                                        const QDate& last)
{
    const ListStatement statement = dailySaleLineSumsStatement(sube, first, last);
    Query q(reader, statement.text());
    statement.bindTo(q);
    q.exec();
    DailySaleLineSums s;
    s.count = q.asInt(QStringLiteral("N"));
    s.toplam = q.asDouble(QStringLiteral("TOPLAM"));
    s.vadeFarki = q.asDouble(QStringLiteral("VADEFARKI"));
    s.adet = q.asDouble(QStringLiteral("ADET"));
    s.pesin = q.asDouble(QStringLiteral("PESIN"));
    s.firstSlip = int(q.asInt(QStringLiteral("ILK")));
    s.lastSlip = int(q.asInt(QStringLiteral("SON")));
    return s;
}

ListStatement dailySaleLinesStatement(const QString& sube, const QDate& first, const QDate& last,
                                      const DailySaleLineSums& sums)
{
    ListStatement s(QStringLiteral(
        "Select SK.*, IIF(SK.PESIN = %1, SK.TOPLAM, 0) As F_PESIN,"
        // A walk-in's line: the buyer's name as typed on the cash sale, if any.
        " Coalesce(IIF(SK.MUSTERIRECORDNO = 0, (Select First 1 NullIf(Trim(P.PESIN_ADI), '') From PESIN P"
        " Where P.PESIN_SATISFIS_NO = SK.SATISFISRECORDNO Order By P.PESIN_ID Desc), Null),"
        " MS.ADI || ' ' || MS.SOYADI) As F_1, MS.RECORD_ID,"
        " Mal.ADI, Mal.BARKOD, Mal.GRUP1,"
        " EH.ORTAK, EH.GRUP1 As GRUP11, EH.BARKODU, Dnm.DANISMAN_IS_ADI, SF.RECETE_NO, SF.RECETE_TARIH,"
        " SF.RECETE_MUHENDIS\n"
        "From SATISKALEM SK\n"
        "Join MUSTERI MS On MS.RECORD_NO = SK.MUSTERIRECORDNO\n"
        "Join EKHESAP EH On EH.RECORD_NO = SK.EKHESAPRECORDNO\n"
        "Join MAL On Mal.RECORD_NO = SK.MALRECORDNO\n"
        "Left Join DANISMAN Dnm On Dnm.RECORD_NO = EH.DANISMANRECORDNO\n"
        "Left Join SATISFIS SF On SF.RECORD_NO = SK.SATISFISRECORDNO")
                        .arg(data::kSatisKalemPesin));
    s.where(QStringLiteral("SK.SUBE = :SUBE"), dailyreads::kSube, sube);
    s.whereDates(QStringLiteral("SK.ISLEMTARIHI"), first, last);
    s.where(QStringLiteral("SK.SATISFISRECORDNO Between :ILKFIS And :SONFIS"));
    s.bind(QStringLiteral("ILKFIS"), sums.firstSlip);
    s.bind(QStringLiteral("SONFIS"), sums.lastSlip);
    // By slip (a slip's lines in the index's order, as they were written):
    // walked in that order through the slips' index, the range's lines
    // picked by the date index; the rest by primary keys.
    s.orderBy({{QStringLiteral("SK.SATISFISRECORDNO")}});
    s.plan(QStringLiteral("Plan Join (Join (Join (Join (Join (SK Order NDXSATISKALEMSATISFIS"
                          " Index (NDXSATISKALEMISLEMTARIHI), MS Index (PK_MUSTERI)), EH Index (PK_EKHESAP)),"
                          " Mal Index (PK_MAL)), Dnm Index (PK_DANISMAN)), SF Index (PK_SATISFIS))"));
    return s;
}

ListStatement dailyGoodsTotalsStatement(const QDate& first, const QDate& last, const QString& sube)
{
    ListStatement s = ListStatement::procedure(
        QStringLiteral("GUNLUKMALKUMULATIF"),
        {{QStringLiteral("ILKTARIH"), first}, {QStringLiteral("SONTARIH"), last}, {dailyreads::kSube, sube}});
    s.orderBy({{data::sql::turkishOrder(QStringLiteral("MAL_ADI"))}});
    return s;
}

ListStatement dailyReturnLinesStatement(const QString& sube, const QDate& first, const QDate& last)
{
    // NdxIadeKalemIslemTarihi; the rest by primary keys.
    ListStatement s(QStringLiteral("Select IK.*, MS.ADI || ' ' || MS.SOYADI As F_1, MS.RECORD_ID, Mal.ADI, EH.ORTAK\n"
                                   "From IADEKALEM IK\n"
                                   "Join MUSTERI MS On MS.RECORD_NO = IK.MUSTERIRECORDNO\n"
                                   "Join MAL On Mal.RECORD_NO = IK.MALRECORDNO\n"
                                   "Join EKHESAP EH On EH.RECORD_NO = IK.EKHESAPRECORDNO"));
    s.where(QStringLiteral("IK.SUBE = :SUBE"), dailyreads::kSube, sube);
    s.whereDates(QStringLiteral("IK.ISLEMTARIHI"), first, last);
    s.orderBy({{QStringLiteral("IK.ISLEMTARIHI"), QStringLiteral("IK.IADEFISRECORDNO")}});
    return s;
}

ListStatement dailyReturnTotalsStatement(const QDate& first, const QDate& last, const QString& sube)
{
    return ListStatement::procedure(
        QStringLiteral("GUNLUKIADEMALTOPLAM"),
        {{QStringLiteral("ILKTARIH"), first}, {QStringLiteral("SONTARIH"), last}, {dailyreads::kSube, sube}});
}

GoodsHead readGoodsHead(platform::db::ReadHandle reader, int malNo)
{
    // NdxMalRecordId.
    Query q(reader, QStringLiteral("Select RECORD_NO, RECORD_ID, ID, ADI, GRUP1, GRUP2 From MAL Where RECORD_ID = :NO"));
    q.bind(QStringLiteral("NO"), malNo);
    q.exec();
    GoodsHead g;
    if (q.eof())
        return g;
    g.recordNo = int(q.asInt(QStringLiteral("RECORD_NO")));
    g.RECORD_ID = q.value(QStringLiteral("RECORD_ID"));
    g.ID = q.value(QStringLiteral("ID"));
    g.ADI = q.value(QStringLiteral("ADI"));
    g.GRUP1 = q.value(QStringLiteral("GRUP1"));
    g.GRUP2 = q.value(QStringLiteral("GRUP2"));
    return g;
}

ListStatement goodsSaleLinesStatement(int malRecordNo, const QString& sube, const GoodsSalesFilter& filter)
{
    // NdxSatisKalemMal; customer and sub-account by primary keys.
    ListStatement s(QStringLiteral("Select SK.*, MS.ADI || ' ' || MS.SOYADI As F_1, MS.RECORD_ID, EH.ORTAK")
                    + dailyreads::saleLineFigures()
                    + QStringLiteral("\nFrom SATISKALEM SK\n"
                                     "Join MUSTERI MS On MS.RECORD_NO = SK.MUSTERIRECORDNO\n"
                                     "Join EKHESAP EH On EH.RECORD_NO = SK.EKHESAPRECORDNO"));
    s.where(QStringLiteral("SK.MALRECORDNO = :MAL"), dailyreads::kMal, malRecordNo);
    s.where(QStringLiteral("SK.SUBE = :SUBE"), dailyreads::kSube, sube);
    if (filter.leaveCarryOver)
        s.where(QStringLiteral("SK.DEVIRKODU IS DISTINCT FROM %1").arg(data::sql::code(data::DevirKodu::CarriedOver)));
    if (filter.choice == SaleLineChoice::Overdue)
        s.where(data::sql::lineOverdue(QStringLiteral("SK")));
    else if (filter.choice == SaleLineChoice::Unpaid)
        s.where(data::sql::lineOpen(QStringLiteral("SK")));
    if (filter.byDate)
        s.whereDates(QStringLiteral("SK.ISLEMTARIHI"), filter.first, filter.last);
    if (filter.byDue)
        s.whereDates(QStringLiteral("SK.VADETARIHI"), filter.dueFirst, filter.dueLast, QStringLiteral("ILKVADE"),
                     QStringLiteral("SONVADE"));
    s.orderBy({{QStringLiteral("SK.ISLEMTARIHI"), QStringLiteral("SK.SATISFISRECORDNO")}});
    return s;
}

ListStatement goodsSaleLinesOfCustomersStatement(int malRecordNo, const QString& sube)
{
    ListStatement s(QStringLiteral("Select SK.*, MS.ADI || ' ' || MS.SOYADI As F_1, MS.RECORD_ID, EH.ORTAK, EH.BARKODU")
                    + dailyreads::saleLineFigures()
                    + QStringLiteral("\nFrom SATISKALEM SK\n"
                                     "Join MUSTERI MS On MS.RECORD_NO = SK.MUSTERIRECORDNO\n"
                                     "Join EKHESAP EH On EH.RECORD_NO = SK.EKHESAPRECORDNO"));
    s.where(QStringLiteral("SK.MALRECORDNO = :MAL"), dailyreads::kMal, malRecordNo);
    s.where(QStringLiteral("MS.SUBE = :SUBE"), dailyreads::kSube, sube);
    s.orderBy({{QStringLiteral("SK.ISLEMTARIHI"), QStringLiteral("SK.SATISFISRECORDNO")}});
    return s;
}

ListStatement goodsReturnLinesStatement(int malRecordNo, const QString& sube, const QDate& first, const QDate& last)
{
    // NdxIadeKalemMal; customer and sub-account by primary keys.  F_TAM: the
    // line's exact amount, its price times its quantity.
    ListStatement s(QStringLiteral("Select IK.*, MS.ADI || ' ' || MS.SOYADI As F_1, MS.RECORD_ID, EH.ORTAK, EH.BARKODU,"
                                   " IK.FIYAT * IK.ADET As F_TAM\n"
                                   "From IADEKALEM IK\n"
                                   "Join MUSTERI MS On MS.RECORD_NO = IK.MUSTERIRECORDNO\n"
                                   "Join EKHESAP EH On EH.RECORD_NO = IK.EKHESAPRECORDNO"));
    s.where(QStringLiteral("IK.MALRECORDNO = :MAL"), dailyreads::kMal, malRecordNo);
    s.where(QStringLiteral("IK.SUBE = :SUBE"), dailyreads::kSube, sube);
    if (first.isValid() || last.isValid())
        s.whereDates(QStringLiteral("IK.ISLEMTARIHI"), first, last);
    s.orderBy({{QStringLiteral("IK.ISLEMTARIHI"), QStringLiteral("IK.IADEFISRECORDNO")}});
    return s;
}

CashDay readCashDay(platform::db::ReadHandle reader, int kasa, const QDate& day)
{
    using data::CariIslemKind;
    // Each sum walks IX_CARIISLEM_BORCLU_TARIH or IX_CARIISLEM_ALACAKLI_TARIH,
    // the receivables IX_POST_TAHSILAT_ISLEM_TARIH.
    const QString debit = QStringLiteral("From CARIISLEM Where BORCLUCARIRECORDNO = :K");
    const QString credit = QStringLiteral("From CARIISLEM Where ALACAKLICARIRECORDNO = :K");
    const QString sum = QStringLiteral("(Select Coalesce(Sum(MEBLAG), 0) %1 And ISLEMTARIHI %2)");
    const QString kind = QStringLiteral("(Select Coalesce(Sum(MEBLAG), 0) %1 And ISLEMTARIHI = :D And RECORD_CODE = %2)");
    const QString sql =
        QStringLiteral("Select %1 As BORC_ONCE, %2 As ALACAK_ONCE,"
                       " (Select Max(ISLEMTARIHI) %3 And ISLEMTARIHI < :D) As SON_BORC,"
                       " (Select Max(ISLEMTARIHI) %4 And ISLEMTARIHI < :D) As SON_ALACAK,"
                       " %5 As MUSTERI, %6 As KOMISYONCU, %7 As CEKSENET, %8 As BORC, %9 As TADIYAT,"
                       " (Select Coalesce(Sum(MEBLAG), 0) From POST_TAHSILAT Where ISLEM_TARIH = :D"
                       " And RECORD_CODE = %10) As POST\n"
                       "From RDB$DATABASE")
            .arg(sum.arg(debit, QStringLiteral("< :D")), sum.arg(credit, QStringLiteral("< :D")), debit, credit,
                 kind.arg(debit, data::sql::code(CariIslemKind::CashCollection)),
                 kind.arg(debit, data::sql::code(CariIslemKind::AgentCashCollection)),
                 kind.arg(debit, data::sql::code(CariIslemKind::PaperCollected)),
                 sum.arg(debit, QStringLiteral("= :D")), sum.arg(credit, QStringLiteral("= :D")))
            .arg(data::kPostTahsilatOpen);
    Query q(reader, sql);
    q.bind(QStringLiteral("K"), kasa);
    q.bind(QStringLiteral("D"), day);
    q.exec();
    CashDay c;
    c.devir = q.asDouble(QStringLiteral("BORC_ONCE")) - q.asDouble(QStringLiteral("ALACAK_ONCE"));
    const QDate sonBorc = q.asDate(QStringLiteral("SON_BORC"));
    const QDate sonAlacak = q.asDate(QStringLiteral("SON_ALACAK"));
    c.lastBefore = std::max(sonBorc, sonAlacak);
    c.musteri = q.asDouble(QStringLiteral("MUSTERI"));
    c.komisyoncu = q.asDouble(QStringLiteral("KOMISYONCU"));
    c.cekSenet = q.asDouble(QStringLiteral("CEKSENET"));
    c.borc = q.asDouble(QStringLiteral("BORC"));
    c.tadiyat = q.asDouble(QStringLiteral("TADIYAT"));
    c.post = q.asDouble(QStringLiteral("POST"));
    return c;
}

}  // namespace lists
