#pragma once
// The statements and header rows of the purchase lists, without widgets:
// the purchase headers of a track by supplier and dates, and the purchase
// lines of one goods item with its opening and costs.
#include "lists/engine/ListStatement.h"
#include "platform/db/Database.h"
#include "purchases/engine/PurchaseLines.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace purchases {

// A supplier of the lists' supplier box.
struct SupplierChoice {
    QVariant recordNo;
    QString adi;
};
// The live suppliers (code above 0), by name.
std::vector<SupplierChoice> readListSuppliers(platform::db::ReadHandle reader);

// The purchase headers of the track, oldest invoice date first, with the
// supplier's name; a NULL supplier and an invalid date apply no condition.
// The invoiced track adds ISKONTO, TOPLAM, KDV and MATRAH (TOPLAM - ISKONTO).
lists::ListStatement purchaseInvoicesStatement(Track track, const QVariant& firma, const QDate& ilk,
                                               const QDate& son);

// The goods row the goods' purchase lists head with.
struct PurchasedGoods {
    int recordNo = -1;
    QVariant RECORD_ID, ID, ADI, BARKOD, GRUP1, GRUP2, FIRMAADI;
    double devirMiktari = 0, devirMaliyeti = 0;
    double devirMiktariFaturasiz = 0, devirMaliyetiFaturasiz = 0;
};
// By the goods' RECORD_ID; nothing when no goods has it.
std::optional<PurchasedGoods> readPurchasedGoods(platform::db::ReadHandle reader, const QVariant& malNo);

// The goods' invoiced purchase lines by purchase date, with the invoice
// number and the supplier; F_1 is what sales invoices have not used of a
// line, SUM_ADET the quantity of all rows.  With `onHandOnly` only the lines
// not yet used up.
lists::ListStatement invoicedPurchaseLinesStatement(int mal, bool onHandOnly);
// The goods' order purchase lines by purchase date; SUM_ADET and SUM_TOPLAM
// of all rows come with each.
lists::ListStatement orderPurchaseLinesStatement(int mal);

// The documents of one supplier (code above 0): its invoiced purchases,
// order purchases (with F_1 = the two costs) or order-track returns, in
// date order.
enum class SupplierDocuments { InvoicedPurchases, OrderPurchases, OrderReturns };
lists::ListStatement supplierDocumentsStatement(SupplierDocuments kind, int firma);

// The goods' average, FIFO and LIFO cost (MALMALIYET); zeros without a row.
struct GoodsCosts {
    double ortalama = 0, fifo = 0, lifo = 0;
};
GoodsCosts readGoodsCosts(platform::db::ReadHandle reader, int mal);

}  // namespace purchases
