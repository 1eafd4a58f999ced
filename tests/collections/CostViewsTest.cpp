// The cost views of the desk collection: EKHESAP_MAL_MALIYET's rows over
// purchases at known prices, discounts and VAT, the figures of both panels
// and the rounding of the proposed payment.
#include "CollectionBooks.h"

#include "collections/engine/CostViews.h"

using namespace collections;

TEST(CostViews, ProposedAmountRoundsToTensAHalfGoingDown)
{
    struct Case {
        double cost, margin, hesap, amount;
    };
    for (const Case& k : {Case{1234, 0, 1234, 1230}, Case{1236, 0, 1236, 1240}, Case{1235, 0, 1235, 1230},
                          Case{1000, 10, 1100, 1100}, Case{1000, -2.5, 975, 970}, Case{1000, 0.5, 1005, 1000},
                          Case{4, 0, 4, 0}, Case{6, 0, 6, 10}}) {
        SCOPED_TRACE(k.cost);
        SCOPED_TRACE(k.margin);
        EXPECT_DOUBLE_EQ(withMargin(k.cost, k.margin), k.hesap);
        EXPECT_DOUBLE_EQ(proposedAmount(k.cost, k.margin), k.amount);
    }
}

namespace {

class CostViewsTest : public CollectionBooks {
protected:
    void purchaseAt(int m, double adet, double fiyat, double netFiyat)
    {
        books::purchaseLine(db, {{"MALRECORDNO", m}, {"FATURATARIHI", QDate::currentDate()}, {"ADET", adet},
                                 {"FIYAT", fiyat}, {"ISKONTO1", 10.0}, {"NETFIYAT", netFiyat}, {"KDVORANI", 18.0},
                                 {"IMALTARIHI", QDate(1899, 12, 30)}, {"SONKULLANMATARIHI", QDate(1899, 12, 30)}});
    }
};

}  // namespace

TEST_F(CostViewsTest, RowsAtTheAverageCostWithVat)
{
    // 10 at 10 (net 9) and 30 at 20 (net 16): average 17.5, net 14.25; VAT 18.
    purchaseAt(mal, 10, 10, 9);
    purchaseAt(mal, 30, 20, 16);
    line(65, 10, 5, QDate(2026, 3, 1), QDate(2026, 1, 5), {}, 1, 2);     // 2 x 30 + interest 5, 10 paid
    line(40, 40, 0, {}, QDate(2026, 1, 6), {}, 3, 1);                    // paid, season-closed code
    line(99, 0, 0, {}, QDate(2026, 1, 7), {}, 0, 1);                     // removed: no row
    line(20.004, 20, 0, {}, QDate(2026, 1, 8), {}, 1, 1);                // paid to the cent

    const std::vector<CostRow> all = readCostRows(reader(), ek, false);
    ASSERT_EQ(all.size(), 3u);
    const CostRow& r = all[0];
    EXPECT_EQ(r.MAL_ADI, "GÜBRE");
    EXPECT_EQ(r.SATIS_TARIH, QDate(2026, 1, 5));
    EXPECT_DOUBLE_EQ(r.ADET, 2);
    EXPECT_DOUBLE_EQ(r.FIYAT, 30);
    EXPECT_DOUBLE_EQ(r.TOPLAM, 60);
    EXPECT_DOUBLE_EQ(r.VADE_FARKI, 5);
    EXPECT_DOUBLE_EQ(r.ODENEN, 10);
    EXPECT_NEAR(r.MALIYET, 20.65, 1e-9);
    EXPECT_NEAR(r.MALIYET_TOPLAM, 41.3, 1e-9);
    EXPECT_NEAR(r.NET_MALIYET, 16.815, 1e-9);
    EXPECT_NEAR(r.NET_MALIYET_TOPLAM, 33.63, 1e-9);

    const std::vector<CostRow> unpaid = readCostRows(reader(), ek, true);
    ASSERT_EQ(unpaid.size(), 1u);

    // Each row at its cents, as the list shows it, and the sums are the
    // sums of the rows: 20,004 is 20,00 and a unit's net cost 16,815 (VAT
    // included) is 16,81 on a line of one, 33,63 on the line of two.
    EXPECT_DOUBLE_EQ(all[2].TOPLAM, 20);
    EXPECT_NEAR(all[2].NET_MALIYET_TOPLAM, 16.81, 1e-9);
    const std::optional<CostList> list = costList(all);
    ASSERT_TRUE(list.has_value());
    EXPECT_NEAR(list->gross.sales, 120, 1e-9);
    EXPECT_NEAR(list->gross.cost, 82.6, 1e-9);
    EXPECT_NEAR(list->net.cost, 67.25, 1e-9);
    EXPECT_NEAR(list->gross.percent(), (120 - 82.6) * 100 / 82.6, 1e-9);

    const std::optional<CostTotals> totals = costTotals(unpaid);
    ASSERT_TRUE(totals.has_value());
    EXPECT_DOUBLE_EQ(totals->S, 65);
    EXPECT_NEAR(totals->R, 41.3, 1e-9);
    EXPECT_NEAR(totals->N, 33.63, 1e-9);
}

TEST_F(CostViewsTest, GoodsWithoutPurchasesHaveNoCost)
{
    line(65, 0);
    const std::vector<CostRow> rows = readCostRows(reader(), ek, true);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].MALIYET, 0);
    EXPECT_FALSE(costList(rows).has_value());
    EXPECT_FALSE(costTotals(rows).has_value());
    EXPECT_FALSE(costList({}).has_value());
}
