#include "sales/engine/SalesLists.h"

#include "data/Vocabularies.h"

#include <algorithm>

namespace sales {

using lists::ListStatement;
using platform::db::Query;

namespace {

int invoiceKind(data::SatisFaturaKind kind) { return data::code(kind); }

}  // namespace

// --- a customer's invoices -------------------------------------------------------------

std::optional<ListCustomer> readListCustomer(platform::db::ReadHandle reader, int musteri)
{
    // By the primary key.
    Query q(reader, QStringLiteral("Select RECORD_ID, ID, ADI, SOYADI, ADRES, TELEFON, ILCE, SEHIR From MUSTERI"
                                   " Where RECORD_NO = :M"));
    q.bind(QStringLiteral("M"), musteri);
    q.exec();
    if (q.eof())
        return std::nullopt;
    const auto v = [&](const char* column) { return q.value(QString::fromLatin1(column)); };
    return ListCustomer{v("RECORD_ID"), v("ID"), v("ADI"), v("SOYADI"), v("ADRES"), v("TELEFON"), v("ILCE"), v("SEHIR")};
}

ListStatement customerInvoicesStatement(int musteri)
{
    // Through NdxSatisFaturaMsuteri; YUVARLAMA is kept in cents.  The rows
    // come in the order they were written.
    ListStatement s(QStringLiteral(
        "Select F.RECORD_NO, F.FATURASERINO, F.FATURATARIHI, F.TOPLAM, F.ISKONTOTOPLAM, F.TOPLAMKDV,"
        " Cast(F.YUVARLAMA As Double Precision) / 100 As F_1, F.GENELTOPLAM, F.USERADI\n"
        "From SATISFATURA F"));
    s.where(QStringLiteral("F.MUSTERIRECORDNO = :MUSTERI"), QStringLiteral("MUSTERI"), musteri);
    s.where(QStringLiteral("F.RECORD_CODE = :KIND"), QStringLiteral("KIND"),
            invoiceKind(data::SatisFaturaKind::SalesInvoice));
    s.orderBy({{QStringLiteral("F.RECORD_NO")}});
    return s;
}

// --- the sales of a purchase line ------------------------------------------------------

std::optional<PurchaseLineHeader> readPurchaseLineHeader(platform::db::ReadHandle reader, int alisKalem)
{
    // All by primary keys.
    Query q(reader, QStringLiteral("Select K.ADET, K.FIYAT, K.TOPLAM, K.KDVORANI, K.SARZNUMARASI, K.IMALTARIHI,"
                                   " K.SONKULLANMATARIHI, F.FATURANO, F.FATURATARIHI, M.RECORD_ID, M.ID, M.ADI As MALADI,"
                                   " FR.ADI As FIRMAADI\n"
                                   "From ALISKALEM K\n"
                                   "Left Join ALISFATURA F On F.RECORD_NO = K.ALISFATURARECORDNO\n"
                                   "Left Join MAL M On M.RECORD_NO = K.MALRECORDNO\n"
                                   "Left Join FIRMA FR On FR.RECORD_NO = M.FIRMARECORDNO\n"
                                   "Where K.RECORD_NO = :AK"));
    q.bind(QStringLiteral("AK"), alisKalem);
    q.exec();
    if (q.eof())
        return std::nullopt;
    const auto v = [&](const char* column) { return q.value(QString::fromLatin1(column)); };
    PurchaseLineHeader h{v("FIRMAADI"), v("FATURANO"), v("FATURATARIHI"), v("RECORD_ID"), v("MALADI"), v("ID"),
                         v("SARZNUMARASI"), v("IMALTARIHI"), v("SONKULLANMATARIHI")};
    h.ADET = q.asDouble(QStringLiteral("ADET"));
    h.FIYAT = q.asDouble(QStringLiteral("FIYAT"));
    h.TOPLAM = q.asDouble(QStringLiteral("TOPLAM"));
    h.KDVORANI = q.asDouble(QStringLiteral("KDVORANI"));
    return h;
}

ListStatement purchaseLineSalesStatement(int alisKalem)
{
    // The purchase line's draws through NdxAlisSatisKalemAlisKlmRec; lines
    // and headers by their primary keys.  Supplier return lines draw too
    // but are not sales.
    ListStatement s(QStringLiteral(
        "Select K.RECORD_NO, K.SATISFATURARECORDNO, F.FATURASERINO, F.FATURATARIHI, F.MUSTERIADI, K.KDVORANI,"
        " K.ADET, K.FIYAT, K.TOPLAM, K.TOPLAM * (1 + K.KDVORANI / 100) As KDVLITOPLAM\n"
        "From ALISSATISKALEM A\n"
        "Join SATISFATURAKALEM K On K.RECORD_NO = A.SATISKALEMRECORDNO\n"
        "Join SATISFATURA F On F.RECORD_NO = K.SATISFATURARECORDNO"));
    s.where(QStringLiteral("A.ALISKALEMRECORDNO = :AK"), QStringLiteral("AK"), alisKalem);
    s.where(QStringLiteral("K.RECORD_CODE = :KIND"), QStringLiteral("KIND"),
            invoiceKind(data::SatisFaturaKind::SalesInvoice));
    s.orderBy({{QStringLiteral("F.FATURATARIHI"), QStringLiteral("K.RECORD_NO")}});
    return s;
}

// --- the purchase lines still on hand --------------------------------------------------

std::vector<KalanMal> kalanMallar(double cikanMiktar, double devirMiktari, double devirMaliyeti, double kdvOrani,
                                  const std::vector<AlisKalemi>& kalemler)
{
    std::vector<KalanMal> out;
    double rest = cikanMiktar;
    if (devirMiktari > 0 && devirMiktari >= rest) {
        KalanMal devir;
        devir.kalan = devirMiktari - rest;
        devir.kalem.faturaTarihi = platform::db::kZeroDate;
        devir.kalem.faturaNo = 0;
        devir.kalem.firmaAdi = QStringLiteral("Devredilen Mal");
        devir.kalem.adet = devirMiktari;
        devir.kalem.fiyat = devir.kalem.netFiyat = devirMaliyeti;
        devir.kalem.kdv = kdvOrani;
        devir.toplam = devirMaliyeti * devirMiktari;
        out.push_back(devir);
    }
    rest = std::max(rest - devirMiktari, 0.0);
    for (const AlisKalemi& k : kalemler) {
        if (!(rest > 0 && rest - k.adet > 0))
            out.push_back({k.adet - rest, k, k.adet * k.fiyat});
        rest = std::max(rest - k.adet, 0.0);
    }
    return out;
}

std::vector<KalanMal> kalanMallar(const GoodsOnHand& goods)
{
    return kalanMallar(goods.cikan(), goods.devirMiktari, goods.devirMaliyeti, goods.kdv, goods.kalemler);
}

GoodsOnHand readGoodsOnHand(platform::db::ReadHandle reader, int mal)
{
    // The goods with its supplier and the three quantity sums
    // (NdxSatisFaturaKalemMal, NdxAlisKalemMal); a missing sum is 0.
    Query q(reader,
            QStringLiteral(
                "Select M.RECORD_ID, M.ID, M.ADI, M.GRUP1, M.GRUP2, M.KDVORANI, M.DEVIRMIKTARI, M.DEVIRMALIYETI,"
                " FR.ADI As FIRMAADI,\n"
                " (Select Sum(S.ADET) From SATISFATURAKALEM S Where S.MALRECORDNO = M.RECORD_NO"
                " And S.RECORD_CODE In (:SALE, :REGISTER)) As SATIS,\n"
                " (Select Sum(A.ADET) From ALISKALEM A Where A.MALRECORDNO = M.RECORD_NO) As ALIS,\n"
                " (Select Sum(S.ADET) From SATISFATURAKALEM S Where S.MALRECORDNO = M.RECORD_NO"
                " And S.RECORD_CODE = :RETURN) As IADE\n"
                "From MAL M\n"
                "Left Join FIRMA FR On FR.RECORD_NO = M.FIRMARECORDNO\n"
                "Where M.RECORD_NO = :MAL"));
    q.bind(QStringLiteral("SALE"), invoiceKind(data::SatisFaturaKind::SalesInvoice))
        .bind(QStringLiteral("REGISTER"), invoiceKind(data::SatisFaturaKind::CashRegister))
        .bind(QStringLiteral("RETURN"), invoiceKind(data::SatisFaturaKind::SupplierReturnInvoice))
        .bind(QStringLiteral("MAL"), mal);
    q.exec();
    GoodsOnHand g;
    if (!q.eof()) {
        g.found = true;
        const auto v = [&](const char* column) { return q.value(QString::fromLatin1(column)); };
        g.RECORD_ID = v("RECORD_ID");
        g.ID = v("ID");
        g.ADI = v("ADI");
        g.FIRMAADI = v("FIRMAADI");
        g.GRUP1 = v("GRUP1");
        g.GRUP2 = v("GRUP2");
        g.satis = q.asDouble(QStringLiteral("SATIS"));
        g.alis = q.asDouble(QStringLiteral("ALIS"));
        g.iade = q.asDouble(QStringLiteral("IADE"));
        g.devirMiktari = q.asDouble(QStringLiteral("DEVIRMIKTARI"));
        g.devirMaliyeti = q.asDouble(QStringLiteral("DEVIRMALIYETI"));
        g.kdv = q.asDouble(QStringLiteral("KDVORANI"));
    }

    // The purchase lines in purchase date order (NdxAlisKalemMal); invoice
    // and supplier by their primary keys.
    Query l(reader, QStringLiteral("Select K.FATURATARIHI, F.FATURANO, FR.ADI, K.ADET, K.FIYAT, K.NETFIYAT, K.KDVORANI,"
                                   " K.ISKONTO1, K.ISKONTO2\n"
                                   "From ALISKALEM K\n"
                                   "Left Join ALISFATURA F On F.RECORD_NO = K.ALISFATURARECORDNO\n"
                                   "Left Join FIRMA FR On FR.RECORD_NO = K.FIRMARECORDNO\n"
                                   "Where K.MALRECORDNO = :MAL\n"
                                   "Order By K.FATURATARIHI, K.RECORD_NO"));
    l.bind(QStringLiteral("MAL"), mal);
    for (l.exec(); !l.eof(); l.next())
        g.kalemler.push_back({l.asDate(QStringLiteral("FATURATARIHI")), l.value(QStringLiteral("FATURANO")),
                              l.value(QStringLiteral("ADI")).toString(), l.asDouble(QStringLiteral("ADET")),
                              l.asDouble(QStringLiteral("FIYAT")), l.asDouble(QStringLiteral("NETFIYAT")),
                              l.asDouble(QStringLiteral("KDVORANI")), l.asDouble(QStringLiteral("ISKONTO1")),
                              l.asDouble(QStringLiteral("ISKONTO2"))});

    if (g.found) {
        Query c(reader, QStringLiteral("Select ORTMALIYET, FIFOMALIYET, LIFOMALIYET From MALMALIYET(:MAL)"));
        c.bind(QStringLiteral("MAL"), mal);
        c.exec();
        if (!c.eof()) {
            g.ortalama = c.asDouble(QStringLiteral("ORTMALIYET"));
            g.fifo = c.asDouble(QStringLiteral("FIFOMALIYET"));
            g.lifo = c.asDouble(QStringLiteral("LIFOMALIYET"));
        }
    }
    return g;
}

}  // namespace sales
