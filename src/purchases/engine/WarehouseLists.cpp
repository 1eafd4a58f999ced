#include "purchases/engine/WarehouseLists.h"

#include "data/Vocabularies.h"

namespace purchases {

using data::DepoIslemKind;
using platform::db::Query;
using platform::db::ReadHandle;

namespace warehouse_lists {

QString kindCode(DepoIslemKind kind) { return data::sql::code(kind); }

const QString kCarriedOver = QStringLiteral("DEVIRKODU IS DISTINCT FROM %1");

}  // namespace warehouse_lists


QString readWarehouseName(ReadHandle reader, int depo)
{
    Query q(reader, QStringLiteral("SELECT ADI FROM DEPO WHERE RECORD_NO = :REC"));
    q.bind(QStringLiteral("REC"), depo);
    q.exec();
    return q.eof() ? QString() : q.asString(QStringLiteral("ADI"));
}

QString readGoodsName(ReadHandle reader, int mal)
{
    Query q(reader, QStringLiteral("SELECT ADI FROM MAL WHERE RECORD_NO = :REC"));
    q.bind(QStringLiteral("REC"), mal);
    q.exec();
    return q.eof() ? QString() : q.asString(QStringLiteral("ADI"));
}

lists::ListStatement warehouseStockStatement(int depo, bool withoutZero)
{
    auto s = lists::ListStatement::procedure(QStringLiteral("DEPOSTOKLISTESI"), {{QStringLiteral("DEPOREC"), depo}});
    if (withoutZero)
        s.where(QStringLiteral("STOK <> 0"));
    s.orderBy({{QStringLiteral("NOSU")}, false});
    return s;
}

lists::ListStatement goodsWarehouseStockStatement(int mal)
{
    return lists::ListStatement::procedure(QStringLiteral("MALDEPOSTOK"), {{QStringLiteral("MAL"), mal}});
}

MovementTotals readMovementTotals(ReadHandle reader, int depo, int mal)
{
    // IX_DEPOISLEM_MAL_DEPO
    Query q(reader, QStringLiteral(
        "SELECT SUM(IIF(GIRISCIKIS = %1, ADET, 0)) AS GIREN, SUM(IIF(GIRISCIKIS = %2, ADET, 0)) AS CIKAN"
        " FROM DEPOISLEM WHERE MALRECORDNO = :MAL AND DEPORECORDNO = :DEPO"
        " AND RECORD_CODE + 0 > 0 AND %3")
        .arg(data::sql::code(data::GirisCikis::In), data::sql::code(data::GirisCikis::Out),
             warehouse_lists::kCarriedOver.arg(data::sql::code(data::DevirKodu::CarriedOver))));
    q.bind(QStringLiteral("MAL"), mal).bind(QStringLiteral("DEPO"), depo);
    q.exec();
    MovementTotals t;
    if (!q.eof()) {
        t.giren = q.isNull(QStringLiteral("GIREN")) ? 0 : q.asDouble(QStringLiteral("GIREN"));
        t.cikan = q.isNull(QStringLiteral("CIKAN")) ? 0 : q.asDouble(QStringLiteral("CIKAN"));
    }
    return t;
}

std::vector<WarehouseMovement> readWarehouseMovements(ReadHandle reader, int depo, int mal, const MovementKinds& kinds)
{
    QStringList codes = {warehouse_lists::kindCode(DepoIslemKind::InvoicedOpening), warehouse_lists::kindCode(DepoIslemKind::OrderOpening)};
    if (kinds.alislar)
        codes << warehouse_lists::kindCode(DepoIslemKind::InvoicedPurchase) << warehouse_lists::kindCode(DepoIslemKind::OrderPurchase);
    if (kinds.satislar)
        codes << warehouse_lists::kindCode(DepoIslemKind::Sale);
    if (kinds.depoIslemleri)
        codes << warehouse_lists::kindCode(DepoIslemKind::Transfer);
    if (kinds.iade)
        codes << warehouse_lists::kindCode(DepoIslemKind::CustomerReturn)
              << warehouse_lists::kindCode(DepoIslemKind::InvoicedSupplierReturn)
              << warehouse_lists::kindCode(DepoIslemKind::OrderSupplierReturn)
              << warehouse_lists::kindCode(DepoIslemKind::UnlabelledReturn);
    if (!kinds.alislar && !kinds.satislar && !kinds.depoIslemleri && !kinds.iade)
        codes << QStringLiteral("0");

    // IX_DEPOISLEM_MAL_DEPO, then each kind's document by its key.  A sale
    // line gone (returned in full) is named through its return line; a
    // customer's return through its own line.
    Query q(reader, QStringLiteral(
        "SELECT I.RECORD_CODE, I.GIRISCIKIS, I.ADET, I.ISLEMTARIHI, I.REFERANSRECORDNO,"
        " AF.FATURANO AS AF_NO, AF.USERADI AS AF_USER, AFF.ADI AS AF_FIRMA,"
        " GF.FATURANO AS GF_NO, GF.USERADI AS GF_USER, GFF.ADI AS GF_FIRMA,"
        " SK.SATISFISRECORDNO AS SK_FIS, SK.USERADI AS SK_USER,"
        " COALESCE(SM.ADI, RM.ADI, CM.ADI) AS M_ADI, COALESCE(SM.SOYADI, RM.SOYADI, CM.SOYADI) AS M_SOYADI,"
        " COALESCE(SE.ORTAK, RE.ORTAK, CE.ORTAK) AS E_ORTAK, SK.RECORD_NO AS SK_NO, IK.RECORD_NO AS IK_NO,"
        " CK.RECORD_NO AS CK_NO, CK.IADEFISRECORDNO AS CK_FIS, CK.USERADI AS CK_USER,"
        " DF.GIRENDEPORECORDNO AS DF_GIREN, DF.USERADI AS DF_USER, DG.ADI AS DF_GIRENADI, DC.ADI AS DF_CIKANADI,"
        " RF.ADI AS R_FIRMA, FF.FATURASERINO AS FF_NO, FF.USERADI AS FF_USER, FFR.ADI AS FF_FIRMA"
        " FROM DEPOISLEM I"
        " LEFT JOIN ALISKALEM AK ON I.RECORD_CODE = %1 AND AK.RECORD_NO = I.REFERANSRECORDNO"
        " LEFT JOIN ALISFATURA AF ON AF.RECORD_NO = AK.ALISFATURARECORDNO"
        " LEFT JOIN FIRMA AFF ON AFF.RECORD_NO = AF.FIRMARECORDNO"
        " LEFT JOIN ALISGKALEM GK ON I.RECORD_CODE = %2 AND GK.RECORD_NO = I.REFERANSRECORDNO"
        " LEFT JOIN ALISGFATURA GF ON GF.RECORD_NO = GK.ALISGFATURARECORDNO"
        " LEFT JOIN FIRMA GFF ON GFF.RECORD_NO = GF.FIRMARECORDNO"
        " LEFT JOIN SATISKALEM SK ON I.RECORD_CODE = %3 AND SK.RECORD_NO = I.REFERANSRECORDNO"
        " LEFT JOIN MUSTERI SM ON SM.RECORD_NO = SK.MUSTERIRECORDNO"
        " LEFT JOIN EKHESAP SE ON SE.RECORD_NO = SK.EKHESAPRECORDNO"
        " LEFT JOIN IADEKALEM IK ON SK.RECORD_NO IS NULL AND I.RECORD_CODE = %3 AND IK.RECORD_NO ="
        "   (SELECT FIRST 1 X.RECORD_NO FROM IADEKALEM X WHERE X.SATISKALEMRECORDNO = I.REFERANSRECORDNO"
        "    ORDER BY X.RECORD_NO)"
        " LEFT JOIN MUSTERI RM ON RM.RECORD_NO = IK.MUSTERIRECORDNO"
        " LEFT JOIN EKHESAP RE ON RE.RECORD_NO = IK.EKHESAPRECORDNO"
        " LEFT JOIN IADEKALEM CK ON I.RECORD_CODE = %8 AND CK.RECORD_NO = I.REFERANSRECORDNO"
        " LEFT JOIN MUSTERI CM ON CM.RECORD_NO = CK.MUSTERIRECORDNO"
        " LEFT JOIN EKHESAP CE ON CE.RECORD_NO = CK.EKHESAPRECORDNO"
        " LEFT JOIN DEPOFIS DF ON I.RECORD_CODE = %4 AND DF.RECORD_NO = I.REFERANSRECORDNO"
        " LEFT JOIN DEPO DG ON DG.RECORD_NO = DF.GIRENDEPORECORDNO"
        " LEFT JOIN DEPO DC ON DC.RECORD_NO = DF.CIKANDEPORECORDNO"
        " LEFT JOIN ALISIADEKALEM RK ON I.RECORD_CODE = %5 AND RK.RECORD_NO = I.REFERANSRECORDNO"
        " LEFT JOIN FIRMA RF ON RF.RECORD_NO = RK.FIRMARECORDNO"
        " LEFT JOIN SATISFATURAKALEM FK ON I.RECORD_CODE = %9 AND FK.RECORD_NO = I.REFERANSRECORDNO"
        " LEFT JOIN SATISFATURA FF ON FF.RECORD_NO = FK.SATISFATURARECORDNO"
        " LEFT JOIN FIRMA FFR ON FFR.RECORD_NO = FF.MUSTERIRECORDNO"
        " WHERE I.MALRECORDNO = :MAL AND I.DEPORECORDNO = :DEPO AND I.%6 AND I.RECORD_CODE IN (%7)")
        .arg(warehouse_lists::kindCode(DepoIslemKind::InvoicedPurchase), warehouse_lists::kindCode(DepoIslemKind::OrderPurchase),
             warehouse_lists::kindCode(DepoIslemKind::Sale), warehouse_lists::kindCode(DepoIslemKind::Transfer),
             warehouse_lists::kindCode(DepoIslemKind::OrderSupplierReturn),
             warehouse_lists::kCarriedOver.arg(data::sql::code(data::DevirKodu::CarriedOver)), codes.join(QStringLiteral(", ")),
             warehouse_lists::kindCode(DepoIslemKind::CustomerReturn),
             warehouse_lists::kindCode(DepoIslemKind::InvoicedSupplierReturn)));
    q.bind(QStringLiteral("MAL"), mal).bind(QStringLiteral("DEPO"), depo);

    std::vector<WarehouseMovement> rows;
    for (q.exec(); !q.eof(); q.next()) {
        WarehouseMovement m;
        m.tarih = q.asDate(QStringLiteral("ISLEMTARIHI"));
        const double adet = q.asDouble(QStringLiteral("ADET"));
        const auto text = [&](const char* column) { return q.asString(QString::fromLatin1(column)); };
        const auto customer = [&] {
            return text("M_ADI") + QLatin1Char(' ') + text("M_SOYADI") + QStringLiteral(" - (") + text("E_ORTAK")
                   + QLatin1Char(')');
        };
        switch (DepoIslemKind(q.asInt(QStringLiteral("RECORD_CODE")))) {
        case DepoIslemKind::InvoicedPurchase:
            m.cariAdi = text("AF_FIRMA");
            m.islem = data::caption(DepoIslemKind::InvoicedPurchase);
            m.giren = adet;
            m.evrakNo = int(q.asInt(QStringLiteral("AF_NO")));
            m.user = text("AF_USER");
            break;
        case DepoIslemKind::OrderPurchase:
            m.cariAdi = text("GF_FIRMA");
            m.islem = data::caption(DepoIslemKind::OrderPurchase);
            m.giren = adet;
            m.evrakNo = int(q.asInt(QStringLiteral("GF_NO")));
            m.user = text("GF_USER");
            break;
        case DepoIslemKind::Sale:
            if (!q.isNull(QStringLiteral("SK_NO")) || !q.isNull(QStringLiteral("IK_NO")))
                m.cariAdi = customer();
            m.islem = data::caption(DepoIslemKind::Sale);
            m.cikan = adet;
            m.evrakNo = int(q.asInt(QStringLiteral("SK_FIS")));
            m.user = text("SK_USER");
            break;
        case DepoIslemKind::CustomerReturn:
            if (!q.isNull(QStringLiteral("CK_NO")))
                m.cariAdi = customer();
            m.islem = data::caption(DepoIslemKind::CustomerReturn);
            m.giren = adet;
            m.evrakNo = int(q.asInt(QStringLiteral("CK_FIS")));
            m.user = text("CK_USER");
            break;
        case DepoIslemKind::Transfer:
            m.islem = data::caption(DepoIslemKind::Transfer);
            if (q.asInt(QStringLiteral("DF_GIREN")) == depo) {
                m.cariAdi = text("DF_CIKANADI");
                m.giren = adet;
            } else {
                m.cariAdi = text("DF_GIRENADI");
                m.cikan = adet;
            }
            m.evrakNo = int(q.asInt(QStringLiteral("REFERANSRECORDNO")));
            m.user = text("DF_USER");
            break;
        case DepoIslemKind::InvoicedOpening:
            m.cariAdi = QStringLiteral("DEVİR");
            m.islem = data::caption(DepoIslemKind::InvoicedOpening);
            m.giren = adet;
            break;
        case DepoIslemKind::OrderOpening:
            m.cariAdi = QStringLiteral("DEVİR");
            m.islem = data::caption(DepoIslemKind::OrderOpening);
            m.giren = adet;
            m.cikan = 0.0;
            break;
        case DepoIslemKind::InvoicedSupplierReturn:
            m.cariAdi = text("FF_FIRMA");
            m.islem = data::caption(DepoIslemKind::InvoicedSupplierReturn);
            m.cikan = adet;
            m.evrakNo = int(q.asInt(QStringLiteral("FF_NO")));
            m.user = text("FF_USER");
            break;
        case DepoIslemKind::OrderSupplierReturn:
            m.cariAdi = text("R_FIRMA");
            m.islem = data::caption(DepoIslemKind::OrderSupplierReturn);
            m.giren = 0.0;
            m.cikan = adet;
            break;
        default:
            break;   // code 0 and 92: the date alone
        }
        rows.push_back(m);
    }
    return rows;
}

}  // namespace purchases
