// The purchase arithmetic of both tracks: line amounts, net prices, totals,
// cost VAT and how a line takes its values.
#include "purchases/engine/PurchaseLines.h"

#include <gtest/gtest.h>

using namespace purchases;

namespace {

const QDate kToday(2026, 3, 10);

// RECORD_ID lies 1000 above RECORD_NO, so a test can tell which of the two a line took. The code
// and the name are longer than a line keeps: "KOD9-LONGER" ends up as "KOD9-LON" and the name as
// its first 24 characters.
documents::GoodsItem item(int recordNo, double kdv = 18)
{
    documents::GoodsItem g;
    g.RECORD_NO = recordNo;
    g.RECORD_ID = recordNo + 1000;
    g.RECORD_CODE = 1;
    g.ID = QStringLiteral("KOD%1-LONGER").arg(recordNo);
    g.ADI = QStringLiteral("Gübre %1 uzun adı bir yirmidört sınırı").arg(recordNo);
    g.BARKOD = QStringLiteral("869%1").arg(recordNo);
    g.BIRIM = QStringLiteral("KG");
    g.KDVORANI = kdv;
    return g;
}

// Quantity and price stay at their defaults, which SetLineValues reads as "keep what the line
// has".
LineValues goods(const documents::GoodsItem& g)
{
    LineValues v;
    v.goods = g;
    return v;
}

// Carries no item, so the line keeps the one an earlier goods() call gave it.
LineValues qp(double adet, double fiyat)
{
    LineValues v;
    v.adet = adet;
    v.fiyat = fiyat;
    return v;
}

}  // namespace

TEST(PurchaseLines, LineAmountRoundsTheDoubleProduct)
{
    struct Case {
        Track track;
        double adet, fiyat, tutar;
    };
    // In cents: 0.125 gives 12.5, which goes to the even 12, while 2.675 gives 267.5 and goes to
    // the even 268. For 3 x 1.005 the double product stays just under 301.5, so it falls to 301.
    const Case cases[] = {
        {Track::Invoiced, 1, 0.125, 0.12},   // an exact half: to even
        {Track::Invoiced, 1, 2.675, 2.68},   // the double lies below the half, its product is one
        {Track::Invoiced, 3, 1.005, 3.01},
        {Track::Invoiced, 1, 2.345, 2.35},   // the product lies above the half
        {Track::Order, 2, 0.125, 0.25},
        {Track::Order, 1, 2.675, 2.68},
    };
    for (const Case& c : cases) {
        PurchaseLines lines(c.track);
        lines.SetLineValues(1, goods(item(7)), kToday);
        lines.SetLineValues(1, qp(c.adet, c.fiyat), kToday);
        EXPECT_DOUBLE_EQ(lines.line(1).tutar, c.tutar) << c.adet << " x " << c.fiyat;
        // With a single line and no costs the total has to repeat the line amount, already
        // rounded.
        EXPECT_DOUBLE_EQ(recalcTotals(lines, {}).TOPLAM, c.tutar);
    }
}

TEST(PurchaseLines, NetPriceCascadesTheDiscountsToFourDecimals)
{
    struct Case {
        double fiyat, adet, d1, d2, d3, net;
    };
    // Each discount works on what the one before it left: 100 becomes 90, then 81, then 72.9.
    // Rounding to four decimals happens only when there is a discount, and a missing quantity or
    // price gives 0 instead of a price.
    const Case cases[] = {
        {100, 1, 10, 10, 10, 72.9},
        {10, 1, 33, 0, 0, 6.7},
        {1.23456, 1, 10, 0, 0, 1.1111},      // 1.111104
        {1.23456, 5, 0, 0, 0, 1.23456},      // no discount: every decimal kept
        {10, 1, 100, 0, 0, 0},
        {10, 0, 10, 0, 0, 0},                // no quantity
        {0, 3, 10, 0, 0, 0},                 // no price
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(netPrice(c.fiyat, c.adet, c.d1, c.d2, c.d3), c.net) << c.fiyat << " " << c.d1;
}

TEST(PurchaseLines, TotalsDiscountTheLineAmountsAndAddVat)
{
    PurchaseLines lines(Track::Invoiced);
    EXPECT_EQ(lines.count(), 100);
    EXPECT_EQ(PurchaseLines(Track::Order).count(), 48);

    lines.SetLineValues(1, goods(item(1, 18)), kToday);
    lines.SetLineValues(1, qp(2, 50), kToday);      // 100
    LineValues d;
    d.isk1 = 10;
    d.isk2 = 10;
    lines.SetLineValues(1, d, kToday);              // discounts 10 + 9, VAT on 81
    lines.SetLineValues(3, goods(item(2, 8)), kToday);
    lines.SetLineValues(3, qp(1, 25), kToday);
    LineValues all;
    all.isk1 = 100;
    lines.SetLineValues(3, all, kToday);            // the whole amount is discount
    lines.SetLineValues(5, goods(item(3, 8)), kToday);   // no quantity or price: adds nothing

    CostSlots costs{CostSlot{"Nakliye", 10.00, 18}, CostSlot{"Hamaliye", 5.55, 8}};
    const PurchaseTotals t = recalcTotals(lines, costs);
    EXPECT_EQ(lines.filledCount(), 3);
    EXPECT_DOUBLE_EQ(t.TOPLAM, 125);
    EXPECT_DOUBLE_EQ(t.isk1, 35);
    EXPECT_DOUBLE_EQ(t.isk2, 9);
    EXPECT_DOUBLE_EQ(t.ISKONTO, 44);
    EXPECT_DOUBLE_EQ(t.malKdv, 81 * 18 / 100.0);
    EXPECT_DOUBLE_EQ(t.masrafKdv, 2.24);            // 1.80 + 0.44 (5.55 x 8 = 44.39...)
    EXPECT_DOUBLE_EQ(t.MASRAF, 15.55);
    EXPECT_DOUBLE_EQ(t.kdv, t.malKdv + 2.24);
    EXPECT_DOUBLE_EQ(t.araToplam(), 125 - 44 + 15.55);
    // Compared exactly, unlike the values around it. Adding doubles in another order can change
    // the last bit, so this sum has to be kept in step with the one in genelToplam().
    EXPECT_EQ(t.genelToplam(), t.TOPLAM - t.ISKONTO + t.MASRAF + t.malKdv + t.masrafKdv);
    EXPECT_DOUBLE_EQ(lines.line(3).netFiyat, 0);

    // A slot counts its VAT only with an amount above 0.
    EXPECT_DOUBLE_EQ(costVat({CostSlot{"", 0, 18}, CostSlot{"", -5, 18}}), 0);
    EXPECT_DOUBLE_EQ(costVat({CostSlot{"", 0.25, 10}, CostSlot{"", 0.75, 10}}), 0.02 + 0.08);  // 2.5 -> 2, 7.5 -> 8
}

TEST(PurchaseLines, OrderTrackCountsOnlyAmountsAndCosts)
{
    PurchaseLines lines(Track::Order);
    lines.SetLineValues(2, goods(item(4, 18)), kToday);
    lines.SetLineValues(2, qp(4, 2.5), kToday);
    LineValues d;
    d.isk1 = 50;
    // The item has a unit and 18 % VAT, and the first cost slot has a VAT rate too. The order
    // track drops all of these along with the discount, which leaves 10 + 0.50.
    lines.SetLineValues(2, d, kToday);       // the order track has no discount
    const PurchaseTotals t = recalcTotals(lines, {CostSlot{"Nakliye", 0.50, 18}, CostSlot{}});
    EXPECT_DOUBLE_EQ(t.TOPLAM, 10);
    EXPECT_DOUBLE_EQ(t.ISKONTO, 0);
    EXPECT_DOUBLE_EQ(t.kdv, 0);
    EXPECT_DOUBLE_EQ(t.MASRAF, 0.5);
    EXPECT_EQ(t.genelToplam(), 10.5);
    EXPECT_TRUE(lines.line(2).birim.isEmpty());
    EXPECT_DOUBLE_EQ(lines.line(2).kdv, 0);
}

TEST(PurchaseLines, SetLineValuesRules)
{
    PurchaseLines lines(Track::Invoiced);
    lines.SetLineValues(1, goods(item(9, 8)), kToday);
    PurchaseLine& l = lines.line(1);
    EXPECT_EQ(l.mal, 9);
    EXPECT_EQ(l.malNo, 1009);
    EXPECT_EQ(l.kodu, "KOD9-LON");
    EXPECT_EQ(l.adi.size(), 24);
    EXPECT_EQ(l.birim, "KG");
    EXPECT_EQ(l.imal, kToday);
    EXPECT_EQ(l.sonKul, QDate(2028, 3, 10));

    LineValues v = qp(3, 10);
    v.isk1 = 10;
    v.isk2 = 5;
    v.isk3 = 2;
    // The batch number is cut to 16 characters, which here ends right after the second hyphen.
    v.sarzNo = QStringLiteral("SARJ-0123456789-EXTRA");
    v.imal = QDate(2025, 1, 5);
    v.sonKul = QDate(2027, 6, 30);
    lines.SetLineValues(1, v, kToday);
    EXPECT_EQ(l.sarzNo, "SARJ-0123456789-");
    EXPECT_DOUBLE_EQ(l.tutar, 30);
    // The three discounts take 10 to 9, then 8.55, then 8.379.
    EXPECT_DOUBLE_EQ(l.netFiyat, netPrice(10, 3, 10, 5, 2));

    // 0 and empty keep; -1 clears a discount.
    LineValues keep;
    // As 0 means "keep", a discount can't be removed by passing 0; -1 is the value that sets it
    // back to 0. The net price must follow: 10 x 0.9 x 0.98 = 8.82.
    keep.isk2 = -1;
    lines.SetLineValues(1, keep, kToday);
    EXPECT_DOUBLE_EQ(l.adet, 3);
    EXPECT_DOUBLE_EQ(l.fiyat, 10);
    EXPECT_DOUBLE_EQ(l.isk1, 10);
    EXPECT_DOUBLE_EQ(l.isk2, 0);
    EXPECT_DOUBLE_EQ(l.isk3, 2);
    EXPECT_EQ(l.sarzNo, "SARJ-0123456789-");
    EXPECT_EQ(l.imal, QDate(2025, 1, 5));
    EXPECT_EQ(l.sonKul, QDate(2027, 6, 30));
    EXPECT_DOUBLE_EQ(l.netFiyat, netPrice(10, 3, 10, 0, 2));

    // Another item keeps quantity and price, resets discounts, batch and dates.
    lines.SetLineValues(1, goods(item(11, 18)), QDate(2024, 2, 29));
    EXPECT_EQ(l.mal, 11);
    EXPECT_DOUBLE_EQ(l.kdv, 18);
    EXPECT_DOUBLE_EQ(l.adet, 3);
    EXPECT_DOUBLE_EQ(l.fiyat, 10);
    EXPECT_DOUBLE_EQ(l.tutar, 30);
    EXPECT_DOUBLE_EQ(l.isk1 + l.isk2 + l.isk3, 0);
    EXPECT_DOUBLE_EQ(l.netFiyat, 10);
    EXPECT_TRUE(l.sarzNo.isEmpty());
    EXPECT_EQ(l.imal, QDate(2024, 2, 29));
    EXPECT_EQ(l.sonKul, QDate(2026, 2, 28));   // 29 February in a common year
    EXPECT_EQ(expiryFrom(QDate(2024, 2, 29)), QDate(2026, 2, 28));
    // The day of the month is kept, not the end of the month: two years after 28 February 2026 is
    // the 28th, although 2028 has a 29th.
    EXPECT_EQ(expiryFrom(QDate(2026, 2, 28)), QDate(2028, 2, 28));

    // Clearing: nothing left but fresh dates, no shares.
    l.shares[3] = WarehouseShare{2, QStringLiteral("Şube Depo"), 4};
    EXPECT_EQ(l.splitMark(), "+");
    lines.clear(1, kToday);
    EXPECT_TRUE(l.empty());
    EXPECT_DOUBLE_EQ(l.adet + l.fiyat + l.tutar + l.kdv, 0);
    EXPECT_TRUE(l.adi.isEmpty());
    EXPECT_EQ(l.imal, kToday);
    EXPECT_EQ(l.sonKul, QDate(2028, 3, 10));
    EXPECT_EQ(l.splitMark(), " ");
    EXPECT_EQ(lines.filledCount(), 0);
}

TEST(PurchaseLines, SharesCountOnlyWithAWarehouse)
{
    PurchaseLine l;
    l.adet = 10;
    l.shares[0] = WarehouseShare{2, "A", 4};
    l.shares[4] = WarehouseShare{0, "", 3};    // no warehouse: not counted
    l.shares[9] = WarehouseShare{5, "B", 0};
    EXPECT_DOUBLE_EQ(l.distributed(), 4);
    EXPECT_DOUBLE_EQ(l.remaining(), 6);
    EXPECT_EQ(l.splitMark(), "+");
    // The mark follows the distributed quantity. Slots 0 and 9 still name a warehouse and slot 4
    // still has a quantity, but none has both, so the mark goes.
    l.shares[0].adet = 0;
    EXPECT_EQ(l.splitMark(), " ");
}
