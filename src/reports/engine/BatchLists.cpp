/*
 * Builds the SQL of the batch, purchase, sale, invoice and cheque lists, and reads the goods items
 * for the sales card. The statement functions run nothing: they return a ListStatement holding the
 * text, its bound parameters, conditions and order, which the caller executes. The goods readers
 * execute at once on the read handle they are given and return plain vectors. Batches are matched
 * by number, manufacture date and expiry date, and a missing date is compared as 30.12.1899
 * throughout.
 */
#include "reports/engine/BatchLists.h"

#include "data/SqlNames.h"
#include "data/Vocabularies.h"

namespace reports {

using lists::ListStatement;

namespace batchlists {

// Stands in for a missing date in comparisons. Sale lines are matched with an equals sign, and in
// SQL a null parameter would match no row at all.
QDate orZero(const QDate& date) { return date.isValid() ? date : QDate(1899, 12, 30); }

}  // namespace batchlists

ListStatement batchGoodsStatement(BatchGoods which)
{
    switch (which) {
    case BatchGoods::Registered: {
        // The inner join also drops rows whose goods item has no MAL record.
        ListStatement s(QStringLiteral("Select MS.*, ML.LISTE_SEKLI\n"
                                       "From MAL_SARJ_DOKUM2(1) MS\n"
                                       "Join MAL ML On ML.RECORD_NO = MS.MAL_REC"));
        // The parentheses keep the Or together when further conditions are added beside it.
        s.where(QStringLiteral("(MS.ALISMIKTAR <> 0 Or MS.SATISMIKTAR <> 0)"));
        // For a null LISTE_SEKLI this comparison is unknown rather than true, so those goods drop
        // out as well.
        s.where(QStringLiteral("ML.LISTE_SEKLI <> 1"));
        s.orderBy({{data::sql::turkishOrder(QStringLiteral("MS.MAL_ADI_"))}});
        return s;
    }
    case BatchGoods::WithMovements: {
        ListStatement s(QStringLiteral("Select * From MAL_SARJ_DOKUM2(1)"));
        s.where(QStringLiteral("(ALISMIKTAR <> 0 Or SATISMIKTAR <> 0)"));
        s.orderBy({{data::sql::turkishOrder(QStringLiteral("MAL_ADI_"))}});
        return s;
    }
    // Leaves the switch for the unfiltered statement below, which also gives the function a return
    // on every path.
    case BatchGoods::All:
        break;
    }
    ListStatement s(QStringLiteral("Select * From MAL_SARJ_DOKUM2(1)"));
    s.orderBy({{data::sql::turkishOrder(QStringLiteral("MAL_ADI_"))}});
    return s;
}

// The inner select computes SATIS and IADE under their names so that the outer one can subtract
// them: 100 bought, 30 sold and 20 returned leave a KALAN of 50. Both sums are wrapped in Coalesce
// because a sum over no rows is null, which would make KALAN null for a line that never moved. A
// purchase line without a batch number equals no sale line, so its SATIS is 0.
ListStatement batchPurchasesStatement(int malRecordNo)
{
    // The sold quantity per line through NdxSatisKalemMal, and what return
    // invoices sent back of it (their draws on the line,
    // NdxAlisSatisKalemAlisKlmRec), in the same read.
    ListStatement s(QStringLiteral(
        "Select P.*, P.ADET - P.SATIS - P.IADE As KALAN\n"
        "From (Select AF.RECORD_NO, AF.FATURANO, AF.FATURATARIHI, FR.ADI, AK.ADET, AK.SARZNUMARASI,\n"
        "  AK.SONKULLANMATARIHI, AK.IMALTARIHI, AF.FIRMARECORDNO, AK.RECORD_NO As KALEMNO,\n"
        "  Coalesce((Select Sum(SK.ADET) From SATISKALEM SK\n"
        "    Where SK.MALRECORDNO = AK.MALRECORDNO And SK.SARZNUMARASI = AK.SARZNUMARASI\n"
        "      And SK.IMALTARIHI = Coalesce(AK.IMALTARIHI, Date '1899-12-30')\n"
        "      And SK.SONKULLANIMTARIHI = Coalesce(AK.SONKULLANMATARIHI, Date '1899-12-30')), 0) As SATIS,\n"
        "  Coalesce((Select Sum(X.ADET) From ALISSATISKALEM X\n"
        "    Where X.ALISKALEMRECORDNO = AK.RECORD_NO And X.RECORD_CODE = %1), 0) As IADE\n"
        "  From ALISKALEM AK\n"
        "  Join ALISFATURA AF On AF.RECORD_NO = AK.ALISFATURARECORDNO\n"
        "  Join FIRMA FR On FR.RECORD_NO = AF.FIRMARECORDNO\n"
        "  Where AK.MALRECORDNO = :MAL) P").arg(data::sql::code(data::SatisFaturaKind::SupplierReturnInvoice)));
    // The condition on the goods item sits inside the derived table, where AK is visible, so only
    // its parameter is bound here instead of going through where().
    s.bind(QStringLiteral("MAL"), malRecordNo);
    s.orderBy({{QStringLiteral("P.KALEMNO")}});
    return s;
}

// The customer is left-joined, so a slip without a customer record still appears, with a null
// MUSTERIADI; the slip and the sub-account must exist. The outer Trim removes the blank left over
// when the surname is empty.
ListStatement batchSalesStatement(int malRecordNo, const std::optional<Batch>& batch)
{
    ListStatement s(QStringLiteral(
        "Select SF.RECORD_NO As FISNO, SF.FISTARIHI, SK.ADET, SK.ZARARLI, SK.SARZNUMARASI, SK.IMALTARIHI,\n"
        "  SK.SONKULLANIMTARIHI, SF.MUSTERIRECORDNO, SF.EKHESAPRECORDNO, EH.ACIKLAMA,\n"
        "  Trim(Trim(M.ADI) || ' ' || Trim(M.SOYADI)) As MUSTERIADI, EH.ORTAK As EKHESAPADI,\n"
        "  EH.GRUP1 As URUN, EH.GRUP2 As SEZON, EH.DONUM\n"
        "From SATISKALEM SK\n"
        "Join SATISFIS SF On SF.RECORD_NO = SK.SATISFISRECORDNO\n"
        "Join EKHESAP EH On EH.RECORD_NO = SF.EKHESAPRECORDNO\n"
        "Left Join MUSTERI M On M.RECORD_NO = SF.MUSTERIRECORDNO"));
    s.where(QStringLiteral("SK.MALRECORDNO = :MAL"), QStringLiteral("MAL"), malRecordNo);
    if (batch) {
        s.where(QStringLiteral("SK.SARZNUMARASI = :SARZ"), QStringLiteral("SARZ"), batch->sarzNumarasi);
        // An invalid date searches for lines stored with 30.12.1899, not for lines of any date.
        s.where(QStringLiteral("SK.IMALTARIHI = :IMAL"), QStringLiteral("IMAL"), batchlists::orZero(batch->imalTarihi));
        s.where(QStringLiteral("SK.SONKULLANIMTARIHI = :SONK"), QStringLiteral("SONK"),
                batchlists::orZero(batch->sonKullanmaTarihi));
    } else {
        s.where(QStringLiteral("SK.SARZNUMARASI Is Not Null"));
    }
    // The line number settles the order of lines whose slips share a date.
    s.orderBy({{QStringLiteral("SF.FISTARIHI"), QStringLiteral("SK.RECORD_NO")}});
    return s;
}

ListStatement dailyPurchasesStatement(const QDate& ilk, const QDate& son, const QString& grup1,
                                      const QString& grup2)
{
    // Through NdxAlisFaturaTarih.
    ListStatement s(QStringLiteral(
        "Select AF.RECORD_NO, AF.FATURANO, AF.FATURATARIHI, FR.ADI As FIRMAD, ML.ADI As MALAD, ML.GRUP1,\n"
        "  ML.GRUP2, AK.ADET, AK.FIYAT, AK.KDVORANI, AK.TOPLAM, AK.SARZNUMARASI, AK.IMALTARIHI,\n"
        "  AK.SONKULLANMATARIHI\n"
        "From ALISKALEM AK\n"
        "Join ALISFATURA AF On AF.RECORD_NO = AK.ALISFATURARECORDNO\n"
        "Join FIRMA FR On FR.RECORD_NO = AF.FIRMARECORDNO\n"
        "Join MAL ML On ML.RECORD_NO = AK.MALRECORDNO"));
    // A group left at the "Hepsi" choice adds no condition, so the two groups narrow the list
    // independently.
    s.whereChosen(QStringLiteral("ML.GRUP1"), QStringLiteral("GRUP1"), grup1);
    s.whereChosen(QStringLiteral("ML.GRUP2"), QStringLiteral("GRUP2"), grup2);
    s.whereDates(QStringLiteral("AF.FATURATARIHI"), ilk, son);
    s.orderBy({{QStringLiteral("AF.FATURATARIHI"), QStringLiteral("AK.RECORD_NO")}});
    return s;
}

ListStatement salesInvoiceListStatement(bool normal, bool returns, const QDate& ilk, const QDate& son)
{
    using data::SatisFaturaKind;
    // The cast makes this a floating-point division whatever the column's type: a rounding of 5
    // gives 0.05, where an integer division would give 0.
    ListStatement s(QStringLiteral("Select AF.*, Cast(AF.YUVARLAMA As Double Precision) / 100 As F_1\n"
                                   "From SATISFATURA AF"));
    if (!normal && !returns) {
        s.where(QStringLiteral("1 = 0"));   // no kind chosen: nothing, not the deleted invoices
    } else {
        QStringList kinds;
        if (normal)
            kinds << QStringLiteral("AF.RECORD_CODE = ") + data::sql::code(SatisFaturaKind::SalesInvoice);
        if (returns)
            kinds << QStringLiteral("AF.RECORD_CODE = ") + data::sql::code(SatisFaturaKind::SupplierReturnInvoice);
        // With both kinds chosen this is one bracketed Or. Without the brackets the date bounds
        // below would bind to the last kind only, and sales invoices of every date would come
        // through.
        s.where(QStringLiteral("(") + kinds.join(QStringLiteral(" Or ")) + QStringLiteral(")"));
        // Each bound is tested separately, so a range may be open at one end. Day zero and
        // anything earlier count as no bound, like an invalid date.
        if (ilk.isValid() && ilk > QDate(1899, 12, 30))
            s.where(QStringLiteral("AF.FATURATARIHI >= :ILK"), QStringLiteral("ILK"), ilk);
        if (son.isValid() && son > QDate(1899, 12, 30))
            s.where(QStringLiteral("AF.FATURATARIHI <= :SON"), QStringLiteral("SON"), son);
    }
    s.orderBy({{QStringLiteral("AF.FATURATARIHI"), QStringLiteral("AF.FATURASERINO")}});
    return s;
}

// Splits each paper into cheque and note columns that can be summed separately: a customer cheque
// of 500 gives CEK_ 500, SENET_ 0, CEK_SAYI_ 1 and SENET_SAYI_ 0. Whatever is not one of the two
// cheque kinds counts as a note. CEKSENET is joined only to reach the account endorsed to, and
// CARI is left-joined so that papers without one stay in the list with a null CIRO_ADI.
ListStatement papersStatement(int durum, const std::optional<std::pair<QDate, QDate>>& vade)
{
    using data::CekSenetKind;
    const QString cheques = data::sql::codes(CekSenetKind::CustomerCheque, CekSenetKind::AgentCheque);
    ListStatement s(QStringLiteral("Select C.*, IIF(C.TUR2_ In (%1), C.MEBLAG_, 0) As CEK_,\n"
                                   "  IIF(C.TUR2_ In (%1), 0, C.MEBLAG_) As SENET_,\n"
                                   "  IIF(C.TUR2_ In (%1), 1, 0) As CEK_SAYI_, IIF(C.TUR2_ In (%1), 0, 1) As SENET_SAYI_,\n"
                                   "  IIF(Trim(Coalesce(C.BORCLU_, '')) <> '', C.BORCLU_, C.ADI_) As ADSOY,\n"
                                   "  CR.ADI As CIRO_ADI\n"
                                   "From CEKDOKUM(:DURUM) C\n"
                                   "Join CEKSENET P On P.RECORD_NO = C.CS_REC_\n"
                                   "Left Join CARI CR On CR.RECORD_NO = P.REFERANS2RECORDNO")
                        .arg(cheques));
    // DURUM is an argument of the procedure, so the state is already applied before the due-date
    // condition filters its rows.
    s.bind(QStringLiteral("DURUM"), durum);
    if (vade)
        s.whereDates(QStringLiteral("C.VADE_"), vade->first, vade->second);
    s.orderBy({{QStringLiteral("C.VADE_")}});
    return s;
}

// Starts at the link row and follows it both ways, to the purchase line with its invoice and to
// the sales line with its invoice. Three dates share one name: suffix 1 is the purchase invoice's,
// suffix 2 the link row's own, and the plain one the sales invoice's. No order is set here, so the
// rows come in no defined order unless the caller adds one.
ListStatement saleLinkStatement()
{
    return ListStatement(QStringLiteral(
        "Select ML.ADI, AF.FATURANO, AF.FATURATARIHI As FATURATARIHI1, ASK.SARZNUMARASI, ASK.IMALTARIHI,\n"
        "  ASK.SONKULLANMATARIHI, ASK.ADET, ASK.FATURATARIHI As FATURATARIHI2, SF.MUSTERIADI, SF.FATURASERINO,\n"
        "  SF.FATURATARIHI\n"
        "From ALISSATISKALEM ASK\n"
        "Join ALISKALEM AK On AK.RECORD_NO = ASK.ALISKALEMRECORDNO\n"
        "Join ALISFATURA AF On AF.RECORD_NO = AK.ALISFATURARECORDNO\n"
        "Join SATISFATURAKALEM SK On SK.RECORD_NO = ASK.SATISKALEMRECORDNO\n"
        "Join SATISFATURA SF On SF.RECORD_NO = SK.SATISFATURARECORDNO\n"
        "Join MAL ML On ML.RECORD_NO = ASK.MALRECORDNO"));
}

namespace batchlists {

// The condition is pasted into the SQL as it stands, so it must be fixed text that names its
// parameter; the searched value goes in only through bind. The firm's name is read as ADI1 because
// the goods name already occupies ADI. The result is empty when nothing matches and holds several
// items when the value is not unique.
std::vector<KartMal> readKartMal(platform::db::ReadHandle reader, const QString& condition, const QString& name,
                                 const QVariant& value)
{
    platform::db::Query q(reader, QStringLiteral("Select ML.RECORD_NO, ML.RECORD_ID, ML.BARKOD, ML.ADI, ML.GRUP1,"
                                                 " ML.GRUP2, FR.ADI As ADI1 From MAL ML"
                                                 " Join FIRMA FR On FR.RECORD_NO = ML.FIRMARECORDNO Where ")
                                      + condition);
    q.bind(name, value);
    std::vector<KartMal> out;
    // The values fill KartMal by position, with ADI1 going to FIRMA_ADI; reordering the struct's
    // members means reordering them here.
    for (q.exec(); !q.eof(); q.next())
        out.push_back({q.value(QStringLiteral("RECORD_NO")).toInt(), q.value(QStringLiteral("RECORD_ID")).toInt(),
                       q.value(QStringLiteral("BARKOD")).toString(), q.value(QStringLiteral("ADI")).toString(),
                       q.value(QStringLiteral("ADI1")).toString(), q.value(QStringLiteral("GRUP1")).toString(),
                       q.value(QStringLiteral("GRUP2")).toString()});
    return out;
}

}  // namespace batchlists

std::vector<KartMal> readKartMalByNumber(platform::db::ReadHandle reader, int recordId)
{
    return batchlists::readKartMal(reader, QStringLiteral("ML.RECORD_ID = :NO"), QStringLiteral("NO"), recordId);
}

std::vector<KartMal> readKartMalByBarcode(platform::db::ReadHandle reader, const QString& barkod)
{
    return batchlists::readKartMal(reader, QStringLiteral("ML.BARKOD = :BARKOD"), QStringLiteral("BARKOD"), barkod);
}

// The number paired with each name is RECORD_ID, the one readKartMalByNumber searches by, not the
// RECORD_NO that the statements take.
std::vector<std::pair<QString, int>> readMalAdlari(platform::db::ReadHandle reader)
{
    // IX_MAL_AD: the names in Turkish order from the index.
    platform::db::Query q(reader, QStringLiteral("Select ADI, RECORD_ID From MAL Order By ")
                                      + data::sql::turkishOrder(QStringLiteral("ADI")));
    std::vector<std::pair<QString, int>> out;
    for (q.exec(); !q.eof(); q.next())
        out.emplace_back(q.value(0).toString(), q.value(1).toInt());
    return out;
}

// The walk-in customer is recognised by the full name alone, first name, blank and surname
// together equalling "Peşin Satış"; renaming that customer would bring back the ordinary name and
// partner columns. All joins are inner, so a line needs its slip, customer and sub-account to
// appear.
ListStatement salesCardStatement(int malRecordNo, const std::optional<std::pair<QDate, QDate>>& range)
{
    // Through NdxSatisKalemMal.
    ListStatement s(QStringLiteral(
        "Select IIF(M.ADI || ' ' || M.SOYADI = 'Peşin Satış', SF.ACIKLAMA, M.ADI || ' ' || M.SOYADI) As MUS_ADI,\n"
        "  IIF(M.ADI || ' ' || M.SOYADI = 'Peşin Satış', 'Peşin Satış', EH.ORTAK) As ORT_AD,\n"
        "  EH.GRUP1, EH.GRUP2, EH.DONUM, SK.SATISFISRECORDNO, SK.ISLEMTARIHI, SK.ADET, SK.FIYAT, SK.TOPLAM,\n"
        "  SK.TAHSILATTOPLAMI, SK.ZARARLI, SK.SARZNUMARASI, SK.IMALTARIHI, SK.SONKULLANIMTARIHI, SF.ACIKLAMA\n"
        "From SATISKALEM SK\n"
        "Join SATISFIS SF On SF.RECORD_NO = SK.SATISFISRECORDNO\n"
        "Join MUSTERI M On M.RECORD_NO = SF.MUSTERIRECORDNO\n"
        "Join EKHESAP EH On EH.RECORD_NO = SF.EKHESAPRECORDNO"));
    s.where(QStringLiteral("SK.MALRECORDNO = :REC"), QStringLiteral("REC"), malRecordNo);
    if (range)
        s.whereDates(QStringLiteral("SK.ISLEMTARIHI"), range->first, range->second);
    s.orderBy({{QStringLiteral("SK.RECORD_NO")}});
    return s;
}

}  // namespace reports
