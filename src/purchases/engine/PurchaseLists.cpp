#include "purchases/engine/PurchaseLists.h"

#include "data/SaleLineSql.h"
#include "data/SqlNames.h"

namespace purchases {

using lists::ListStatement;
using platform::db::Query;

std::vector<SupplierChoice> readListSuppliers(platform::db::ReadHandle reader)
{
    std::vector<SupplierChoice> suppliers;
    Query q(reader, QStringLiteral("Select RECORD_NO, ADI From FIRMA Where RECORD_CODE > 0 Order By ")
                        + data::sql::turkishOrder(QStringLiteral("ADI")));
    for (q.exec(); !q.eof(); q.next())
        suppliers.push_back({q.value(QStringLiteral("RECORD_NO")), q.value(QStringLiteral("ADI")).toString()});
    return suppliers;
}

ListStatement purchaseInvoicesStatement(Track track, const QVariant& firma, const QDate& ilk, const QDate& son)
{
    // Through NdxAlisFaturaTarih / NdxAlisGFaturaTarih (and the supplier's
    // index when one is chosen); the name by FIRMA's primary key.
    const bool invoiced = track == Track::Invoiced;
    ListStatement s(QStringLiteral("Select F.RECORD_NO, F.FATURANO, F.FATURATARIHI, FR.ADI, %1F.GENELTOPLAM\n"
                                   "From %2 F\n"
                                   "Left Join FIRMA FR On FR.RECORD_NO = F.FIRMARECORDNO")
                        .arg(invoiced ? QStringLiteral("F.ISKONTO, F.TOPLAM, F.KDV, F.TOPLAM - F.ISKONTO As MATRAH, ")
                                      : QString(),
                             invoiced ? QStringLiteral("ALISFATURA") : QStringLiteral("ALISGFATURA")));
    if (!firma.isNull())
        s.where(QStringLiteral("F.FIRMARECORDNO = :FIRMA"), QStringLiteral("FIRMA"), firma);
    if (ilk.isValid())
        s.where(QStringLiteral("F.FATURATARIHI >= :ILKTARIH"), QStringLiteral("ILKTARIH"), ilk);
    if (son.isValid())
        s.where(QStringLiteral("F.FATURATARIHI <= :SONTARIH"), QStringLiteral("SONTARIH"), son);
    s.orderBy({{QStringLiteral("F.FATURATARIHI"), QStringLiteral("F.RECORD_NO")}});
    return s;
}

std::optional<PurchasedGoods> readPurchasedGoods(platform::db::ReadHandle reader, const QVariant& malNo)
{
    // NdxMalRecordId; the firm by its primary key.
    Query q(reader, QStringLiteral("Select M.RECORD_NO, M.RECORD_ID, M.ID, M.ADI, M.BARKOD, M.GRUP1, M.GRUP2, M.DEVIRMIKTARI,"
                                   " M.DEVIRMALIYETI, M.DEVIRMIKTARIFATURASIZ, M.DEVIRMALIYETIFATURASIZ,"
                                   " FR.ADI As FIRMAADI\n"
                                   "From MAL M\n"
                                   "Left Join FIRMA FR On FR.RECORD_NO = M.FIRMARECORDNO\n"
                                   "Where M.RECORD_ID = :NO"));
    q.bind(QStringLiteral("NO"), malNo);
    q.exec();
    if (q.eof())
        return std::nullopt;
    PurchasedGoods g;
    g.recordNo = int(q.asInt(QStringLiteral("RECORD_NO")));
    g.RECORD_ID = q.value(QStringLiteral("RECORD_ID"));
    g.ID = q.value(QStringLiteral("ID"));
    g.ADI = q.value(QStringLiteral("ADI"));
    g.BARKOD = q.value(QStringLiteral("BARKOD"));
    g.GRUP1 = q.value(QStringLiteral("GRUP1"));
    g.GRUP2 = q.value(QStringLiteral("GRUP2"));
    g.FIRMAADI = q.value(QStringLiteral("FIRMAADI"));
    g.devirMiktari = q.asDouble(QStringLiteral("DEVIRMIKTARI"));
    g.devirMaliyeti = q.asDouble(QStringLiteral("DEVIRMALIYETI"));
    g.devirMiktariFaturasiz = q.asDouble(QStringLiteral("DEVIRMIKTARIFATURASIZ"));
    g.devirMaliyetiFaturasiz = q.asDouble(QStringLiteral("DEVIRMALIYETIFATURASIZ"));
    return g;
}

ListStatement invoicedPurchaseLinesStatement(int mal, bool onHandOnly)
{
    // Through NdxAlisKalemMal; invoice and supplier by their primary keys;
    // Σ ADET comes with the rows.
    ListStatement s(QStringLiteral(
        "Select K.RECORD_NO, K.ALISFATURARECORDNO, F.FATURANO, K.FATURATARIHI, FR.ADI, K.ADET, K.FIYAT,"
        " K.KDVORANI, K.ISKONTO1, K.ISKONTO2, K.ISKONTO3, K.TOPLAM, K.IMALTARIHI, K.SONKULLANMATARIHI,"
        " K.SARZNUMARASI, K.ADET - Coalesce(K.FATURALANANMIKTAR, 0) As F_1, Sum(K.ADET) Over () As SUM_ADET\n"
        "From ALISKALEM K\n"
        "Left Join ALISFATURA F On F.RECORD_NO = K.ALISFATURARECORDNO\n"
        "Left Join FIRMA FR On FR.RECORD_NO = K.FIRMARECORDNO"));
    s.where(QStringLiteral("K.MALRECORDNO = :MAL"), QStringLiteral("MAL"), mal);
    if (onHandOnly)
        s.where(QStringLiteral("Coalesce(K.FATURALANANMIKTAR, 0) < K.ADET"));
    s.orderBy({{QStringLiteral("K.FATURATARIHI"), QStringLiteral("K.RECORD_NO")}});
    return s;
}

ListStatement orderPurchaseLinesStatement(int mal)
{
    // Through NdxAlisGKalemMal.  The total sums the lines as they show, each
    // at its cents.
    ListStatement s(QStringLiteral(
        "Select K.RECORD_NO, K.ALISGFATURARECORDNO, F.FATURANO, K.FATURATARIHI, FR.ADI, K.ADET, K.FIYAT,"
        " K.TOPLAM, Sum(K.ADET) Over () As SUM_ADET, Sum(%1) Over () / 100e0 As SUM_TOPLAM\n"
        "From ALISGKALEM K\n"
        "Left Join ALISGFATURA F On F.RECORD_NO = K.ALISGFATURARECORDNO\n"
        "Left Join FIRMA FR On FR.RECORD_NO = K.FIRMARECORDNO")
                        .arg(data::sql::centsInStatement(QStringLiteral("K.TOPLAM"))));
    s.where(QStringLiteral("K.MALRECORDNO = :MAL"), QStringLiteral("MAL"), mal);
    s.orderBy({{QStringLiteral("K.FATURATARIHI"), QStringLiteral("K.RECORD_NO")}});
    return s;
}

GoodsCosts readGoodsCosts(platform::db::ReadHandle reader, int mal)
{
    Query q(reader, QStringLiteral("Select ORTMALIYET, FIFOMALIYET, LIFOMALIYET From MALMALIYET(:MAL)"));
    q.bind(QStringLiteral("MAL"), mal);
    q.exec();
    if (q.eof())
        return {};
    return {q.asDouble(QStringLiteral("ORTMALIYET")), q.asDouble(QStringLiteral("FIFOMALIYET")),
            q.asDouble(QStringLiteral("LIFOMALIYET"))};
}

ListStatement supplierDocumentsStatement(SupplierDocuments kind, int firma)
{
    // The supplier's index (IX_ALISIADE_FIRMA and the purchases' own).
    ListStatement s;
    switch (kind) {
    case SupplierDocuments::InvoicedPurchases:
    case SupplierDocuments::OrderPurchases:
        s = ListStatement(QStringLiteral("Select AF.*, (AF.MASRAF1MEBLAG + AF.MASRAF2MEBLAG) As F_1\nFrom %1 AF")
                              .arg(kind == SupplierDocuments::InvoicedPurchases ? QStringLiteral("ALISFATURA")
                                                                                 : QStringLiteral("ALISGFATURA")));
        s.where(QStringLiteral("AF.FIRMARECORDNO = :FIRMA"), QStringLiteral("FIRMA"), firma);
        s.where(QStringLiteral("AF.RECORD_CODE > 0"));
        s.orderBy({{QStringLiteral("AF.FATURATARIHI"), QStringLiteral("AF.RECORD_NO")}});
        break;
    case SupplierDocuments::OrderReturns:
        s = ListStatement(QStringLiteral("Select AF.*\nFrom ALISIADE AF"));
        s.where(QStringLiteral("AF.FIRMARECORDNO = :FIRMA"), QStringLiteral("FIRMA"), firma);
        s.where(QStringLiteral("AF.RECORD_CODE > 0"));
        s.orderBy({{QStringLiteral("AF.ISLEMTARIHI"), QStringLiteral("AF.RECORD_NO")}});
        break;
    }
    return s;
}

}  // namespace purchases
