/*
 * Builds the queries that show one item's sales lines and the sums over them, all from
 * SATISFATURAKALEM filtered by MALRECORDNO. RECORD_CODE splits the rows into invoice lines, which
 * join their SATISFATURA header, and register lines, which join a SATISKALEM row instead. Two
 * functions only return a list statement for the caller to run, while the two readers execute at
 * once and return totals.
 */
#include "purchases/engine/GoodsInvoiceLists.h"

#include "data/Vocabularies.h"

namespace purchases {

using data::SatisFaturaKind;
using platform::db::Query;

namespace goods_invoice_lists {

QString kindCode(SatisFaturaKind kind) { return data::sql::code(kind); }

// SUM over no rows, or over nothing but nulls, gives NULL, so an item without lines reads as 0
// here.
double number(const Query& q, const char* column)
{
    const QString c = QString::fromLatin1(column);
    return q.isNull(c) ? 0.0 : q.asDouble(c);
}

}  // namespace goods_invoice_lists

lists::ListStatement goodsInvoiceLinesStatement(int mal, bool returnsOnly)
{
    lists::ListStatement s(QStringLiteral(
        "Select K.RECORD_NO, K.RECORD_CODE, K.ADET, K.FIYAT, K.KDVORANI, K.TOPLAM, F.RECORD_NO As FATURA_RECORD_NO,"
        " F.FATURASERINO, F.FATURATARIHI, F.MUSTERIADI\n"
        "From SATISFATURAKALEM K\n"
        "Join SATISFATURA F On F.RECORD_NO = K.SATISFATURARECORDNO"));
    s.where(QStringLiteral("K.MALRECORDNO = :MAL"), QStringLiteral("MAL"), mal);   // NdxSatisFaturaKalemMal
    // Both branches leave register lines out; returnsOnly narrows the list to the rows
    // readGoodsReturnTotals adds up.
    s.where(returnsOnly ? QStringLiteral("K.RECORD_CODE = %1").arg(goods_invoice_lists::kindCode(SatisFaturaKind::SupplierReturnInvoice))
                        : QStringLiteral("K.RECORD_CODE IN (%1)")
                              .arg(data::sql::codes(SatisFaturaKind::SalesInvoice, SatisFaturaKind::SupplierReturnInvoice)));
    s.orderBy({{QStringLiteral("F.FATURATARIHI")}, false});
    return s;
}

lists::ListStatement goodsRegisterLinesStatement(int mal)
{
    // The inner join drops a register line whose sale line is gone, matching the EXISTS test in
    // readGoodsInvoiceTotals.
    lists::ListStatement s(QStringLiteral(
        "Select K.RECORD_NO, K.ADET, K.FIYAT, K.KDVORANI, K.TOPLAM, S.ISLEMTARIHI\n"
        "From SATISFATURAKALEM K\n"
        "Join SATISKALEM S On S.RECORD_NO = K.SATISKALEMRECORDNO"));
    s.where(QStringLiteral("K.MALRECORDNO = :MAL"), QStringLiteral("MAL"), mal);
    s.where(QStringLiteral("K.RECORD_CODE = %1").arg(goods_invoice_lists::kindCode(SatisFaturaKind::CashRegister)));
    s.orderBy({{QStringLiteral("S.ISLEMTARIHI")}, false});
    return s;
}

// Tax is worked out in two ways, because an invoice line's TOPLAM is taken as net and a register
// line's as gross. At a rate of 20, an invoice line of 100 adds 20 to V, and a register line of
// 120 adds 120 - 120 / 1.2, also 20.
GoodsInvoiceTotals readGoodsInvoiceTotals(platform::db::ReadHandle reader, int mal)
{
    // NdxSatisFaturaKalemMal; register lines count only with their sale line.
    Query q(reader, QStringLiteral(
        "SELECT SUM(IIF(K.RECORD_CODE IN (%1), K.ADET, 0)) AS Q, SUM(IIF(K.RECORD_CODE IN (%1), K.TOPLAM, 0)) AS A,"
        " SUM(IIF(K.RECORD_CODE = %2, K.ADET, 0)) AS R, SUM(IIF(K.RECORD_CODE = %2, K.TOPLAM, 0)) AS B,"
        " SUM(IIF(K.RECORD_CODE IN (%1), K.TOPLAM * K.KDVORANI / 100,"
        "         K.TOPLAM - K.TOPLAM / (1 + K.KDVORANI / 100))) AS V"
        " FROM SATISFATURAKALEM K WHERE K.MALRECORDNO = :MAL"
        " AND (K.RECORD_CODE IN (%1) OR (K.RECORD_CODE = %2"
        "      AND EXISTS (SELECT 1 FROM SATISKALEM S WHERE S.RECORD_NO = K.SATISKALEMRECORDNO)))")
        .arg(data::sql::codes(SatisFaturaKind::SalesInvoice, SatisFaturaKind::SupplierReturnInvoice),
             goods_invoice_lists::kindCode(SatisFaturaKind::CashRegister)));
    q.bind(QStringLiteral("MAL"), mal);
    q.exec();
    using goods_invoice_lists::number;
    // The values fill the result by position, so this order must follow the field order of
    // GoodsInvoiceTotals.
    return {number(q, "Q"), number(q, "A"), number(q, "R"), number(q, "B"), number(q, "V")};
}

// KDVLI adds tax to each line before summing, so lines with different rates mix correctly: 100 at
// 20 and 100 at 10 give 230.
GoodsReturnTotals readGoodsReturnTotals(platform::db::ReadHandle reader, int mal)
{
    Query q(reader, QStringLiteral(
        "SELECT COUNT(*) AS N, SUM(K.ADET) AS ADET, SUM(K.TOPLAM) AS TOPLAM,"
        " SUM(K.TOPLAM * (1 + K.KDVORANI / 100)) AS KDVLI"
        " FROM SATISFATURAKALEM K JOIN SATISFATURA F ON F.RECORD_NO = K.SATISFATURARECORDNO"
        " WHERE K.MALRECORDNO = :MAL AND K.RECORD_CODE = %1")
        .arg(goods_invoice_lists::kindCode(SatisFaturaKind::SupplierReturnInvoice)));
    q.bind(QStringLiteral("MAL"), mal);
    q.exec();
    using goods_invoice_lists::number;
    // COUNT yields 0 rather than NULL when nothing matches, so N needs no null check, unlike the
    // sums.
    return {int(q.asInt(QStringLiteral("N"))), number(q, "ADET"), number(q, "TOPLAM"), number(q, "KDVLI")};
}

}  // namespace purchases
