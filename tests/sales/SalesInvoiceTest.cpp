// The sales invoice engine: the line arithmetic and totals worked by hand,
// the pull of a customer's sale lines, the save with its allocation to
// purchase lines in one unit, its undo on delete, and the special invoice.
#include "SalesFixture.h"

#include "platform/db/UnitOfWork.h"
#include "sales/engine/PurchaseAllocation.h"
#include "sales/engine/SalesInvoice.h"

using namespace sales;

namespace {

GoodsItem item(int no, double kdv, double kar = 0, std::array<double, 4> prices = {})
{
    GoodsItem g;
    g.RECORD_NO = no;
    g.ADI = QStringLiteral("MAL %1").arg(no);
    g.KDVORANI = kdv;
    g.KARORANI = kar;
    g.SATISFIYATI = prices;
    return g;
}

InvoiceLine line(double adet, double fiyat, double iskonto, double kdv, int virgul)
{
    InvoiceLine l;
    l.goods = item(1, kdv);
    l.adet = adet;
    l.fiyat = fiyat;
    l.iskonto = iskonto;
    recomputeAmount(l, virgul);
    return l;
}

}  // namespace

TEST(SalesInvoiceArithmetic, NetPriceAtFiveDecimals)
{
    EXPECT_DOUBLE_EQ(netPrice(118, 18), 100.0);
    EXPECT_DOUBLE_EQ(netPrice(100, 8), 92.59259);    // 92.5925925...
    EXPECT_DOUBLE_EQ(netPrice(10, 18), 8.47458);     // 8.4745762...
    EXPECT_DOUBLE_EQ(netPrice(50, 0), 50.0);
}

TEST(SalesInvoiceArithmetic, LineAmountAtVirgulDecimals)
{
    EXPECT_DOUBLE_EQ(line(2, 1.23456, 0, 18, 2).tutar, 2.47);     // 2.46912
    EXPECT_DOUBLE_EQ(line(2, 1.23456, 0, 18, 4).tutar, 2.4691);
    EXPECT_DOUBLE_EQ(line(2, 1.23456, 0, 18, 3).tutar, 2.47);     // anything but 4 is two decimals
    EXPECT_DOUBLE_EQ(line(0, 9.99, 0, 18, 2).tutar, 0.0);         // quantity never entered
}

struct TotalsCase {
    const char* name;
    std::vector<InvoiceLine> lines;
    int virgul;
    bool rounding;
    double toplam, iskonto, kdv, genel, yuvarlama;
    int kurus;
};

TEST(SalesInvoiceArithmetic, TotalsTable)
{
    const std::vector<TotalsCase> cases = {
        // 31.00 (3 x 10.333 = 30.999) less 10 % = 3.10, VAT 18 % of 27.90 = 5.022 -> 5.02;
        // 5.50 at 8 %: 0.44.  G = 36.50 + 5.46 - 3.10 = 38.86.
        {"two lines", {line(3, 10.333, 10, 18, 2), line(1, 5.5, 0, 8, 2)}, 2, false, 36.50, 3.10, 5.46, 38.86, 0, 0},
        {"two lines rounded", {line(3, 10.333, 10, 18, 2), line(1, 5.5, 0, 8, 2)}, 2, true, 36.50, 3.10, 5.46, 39, 0.14,
         14},
        {"10.40 down", {line(1, 10.4, 0, 0, 2)}, 2, true, 10.4, 0, 0, 10, 0.40, 40},
        {"10.60 up", {line(1, 10.6, 0, 0, 2)}, 2, true, 10.6, 0, 0, 11, 0.40, 40},
        {"10.50 to even", {line(1, 10.5, 0, 0, 2)}, 2, true, 10.5, 0, 0, 10, 0.50, 50},
        {"11.50 to even", {line(1, 11.5, 0, 0, 2)}, 2, true, 11.5, 0, 0, 12, 0.50, 50},
        // Discount 0.4 % of 1.00 is 0.004 per line, rounded after each line: 0.00 (once at the end: 0.01).
        {"discount rounded per line", {line(1, 1, 0.4, 0, 2), line(1, 1, 0.4, 0, 2), line(1, 1, 0.4, 0, 2)}, 2, false,
         3, 0, 0, 3, 0, 0},
        // VAT 18 % of 0.10 is 0.018 -> 0.02 per line: 0.06 (once at the end: 0.054 -> 0.05).
        {"VAT rounded per line", {line(1, 0.1, 0, 18, 2), line(1, 0.1, 0, 18, 2), line(1, 0.1, 0, 18, 2)}, 2, false,
         0.30, 0, 0.06, 0.36, 0, 0},
        // Four decimals: 2.4691, VAT 0.444438 -> 0.4444, discount 5 % 0.123455 -> 0.1235.
        {"four decimals", {line(2, 1.23456, 5, 18, 4)}, 4, false, 2.4691, 0.1235, 0.4222, 2.7678, 0, 0},
    };
    for (const TotalsCase& c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceLines lines{};
        for (size_t i = 0; i < c.lines.size(); ++i)
            lines[i + 1] = c.lines[i];
        const InvoiceTotals t = invoiceTotals(lines, c.virgul, c.rounding);
        EXPECT_NEAR(t.toplam, c.toplam, 1e-9);
        EXPECT_NEAR(t.iskonto, c.iskonto, 1e-9);
        EXPECT_NEAR(t.kdv, c.kdv, 1e-9);
        EXPECT_NEAR(t.genelToplam, c.genel, 1e-9);
        EXPECT_NEAR(t.yuvarlama, c.yuvarlama, 1e-9);
        EXPECT_EQ(t.yuvarlamaKurus(), c.kurus);
    }
}

TEST(SalesInvoiceArithmetic, EditsOfALine)
{
    InvoiceLine l;
    // A list price of 118.00 with VAT 18 inside becomes 100.00000; the amount follows the goods.
    l.adet = 2;
    setInvoiceGoods(l, item(7, 18, 0, {118, 236, 0, 0}), 0, 1, true, 2);
    EXPECT_DOUBLE_EQ(l.fiyat, 100.0);
    EXPECT_DOUBLE_EQ(l.tutar, 200.0);
    setInvoiceGoods(l, item(7, 18, 0, {118, 236, 0, 0}), 0, 0, true, 2);   // "Normal Fiyat": to be typed
    EXPECT_DOUBLE_EQ(l.fiyat, 0.0);
    setInvoicePrice(l, 59, true, 2);
    EXPECT_DOUBLE_EQ(l.fiyat, 50.0);
    EXPECT_DOUBLE_EQ(l.tutar, 100.0);
    setInvoiceQuantity(l, 0, 2);   // not set
    EXPECT_DOUBLE_EQ(l.adet, 2.0);
    setInvoiceQuantity(l, 3, 2);
    EXPECT_DOUBLE_EQ(l.tutar, 150.0);

    // The discount editor: typed, else the default, else cleared.
    setInvoiceDiscount(l, 5, 10);
    EXPECT_EQ(l.iskonto, 5);
    setInvoiceDiscount(l, 0, 10);
    EXPECT_EQ(l.iskonto, 10);
    setInvoiceDiscount(l, 0, 0);
    EXPECT_EQ(l.iskonto, 0);

    InvoiceLines lines{};
    lines[1] = l;
    lines[3] = l;
    applyPriceLevel(lines, 2, false, 2);
    EXPECT_DOUBLE_EQ(lines[1].fiyat, 236.0);
    EXPECT_DOUBLE_EQ(lines[3].tutar, 708.0);
    EXPECT_FALSE(lines[2].hasGoods());

    EXPECT_EQ(invoiceLineCount(60), 48);
    EXPECT_EQ(invoiceLineCount(0), 1);
    EXPECT_EQ(invoiceLineCount(20), 20);
}

TEST(SalesInvoiceArithmetic, PulledLinesPricingAndStockTest)
{
    const auto sale = [](int no, double adet, double fiyat, double stock) {
        UninvoicedSaleLine s;
        s.recordNo = no;
        s.adet = adet;
        s.fiyat = fiyat;
        s.goods = item(no, 18, 10);
        s.stock = stock;
        return s;
    };
    const std::vector<UninvoicedSaleLine> sales = {sale(11, 3, 118, 5), sale(12, 4, 118, 2), sale(13, 1, 59, 1)};

    // The profit taken off the price: 118 - 11.80 = 106.20, net 90.00000.
    InvoiceLines lines{};
    lines[1].iskonto = 7;
    EXPECT_EQ(fillPulledLines(lines, sales, {.stockTest = true, .kariFiyattanDus = true}), 2);
    EXPECT_EQ(lines[1].satisKalem, 11);
    EXPECT_DOUBLE_EQ(lines[1].fiyat, 90.0);
    EXPECT_DOUBLE_EQ(lines[1].tutar, 270.0);
    EXPECT_EQ(lines[1].iskonto, 7);   // neither a default nor the profit rate: kept
    EXPECT_EQ(lines[2].satisKalem, 13);   // 12 sells 4 of a stock of 2
    EXPECT_DOUBLE_EQ(lines[2].fiyat, 45.0);
    EXPECT_FALSE(lines[3].hasGoods());

    // No stock test, the profit rate as discount, at most KALEM lines, amounts in cents whatever VIRGUL.
    InvoiceLines all{};
    EXPECT_EQ(fillPulledLines(all, sales, {.karOraniIskonto = true, .kalem = 2}), 2);
    EXPECT_EQ(all[2].satisKalem, 12);
    EXPECT_DOUBLE_EQ(all[1].fiyat, 100.0);
    EXPECT_EQ(all[1].iskonto, 10);
    EXPECT_FALSE(all[3].hasGoods());

    InvoiceLines byDefault{};
    fillPulledLines(byDefault, {sale(14, 3, 10, 0)}, {.defaultDiscount = 5, .karOraniIskonto = true});
    EXPECT_EQ(byDefault[1].iskonto, 5);
    EXPECT_DOUBLE_EQ(byDefault[1].fiyat, 8.47458);
    EXPECT_DOUBLE_EQ(byDefault[1].tutar, 25.42);   // 25.42374
}
