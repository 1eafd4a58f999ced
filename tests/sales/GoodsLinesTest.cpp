// The goods lines of a slip: prices by level, what a new goods goodsItem keeps
// and clears, unrounded totals, expiry dates, the grid texts.
#include "documents/GoodsLines.h"

#include <gtest/gtest.h>

using namespace documents;

namespace {

// Builds goods that differ only in RECORD_NO, so a test that sets 7 and then 8 on a line changes
// the identity and nothing else.
GoodsItem goodsItem(int recordNo)
{
    GoodsItem g;
    g.RECORD_NO = recordNo;
    g.BARKOD = "869";
    g.ADI = "ZEHİR";
    g.KDVORANI = 18;
    g.SATISFIYATI = {10, 20, 30, 40.5};
    return g;
}

}  // namespace

TEST(GoodsLines, PriceLevelsOneToFourTakeTheirListPriceOthersOne)
{
    // Levels 0, 5 and -1 lie just outside the four list prices and must give 1.00, not a
    // neighbouring entry.
    const std::pair<int, double> cases[] = {{0, 1.00}, {1, 10}, {2, 20}, {3, 30}, {4, 40.5}, {5, 1.00}, {-1, 1.00}};
    for (const auto& [level, price] : cases) {
        GoodsLines lines;
        lines.setGoods(1, goodsItem(7), level);
        EXPECT_DOUBLE_EQ(lines.line(1).price, price) << level;
        EXPECT_DOUBLE_EQ(lines.line(1).total, price) << level;
        EXPECT_DOUBLE_EQ(lines.line(1).quantity, 1) << level;
    }
}

TEST(GoodsLines, SameGoodsKeepsPestBatchAndDatesAnotherClearsThem)
{
    GoodsLines lines;
    lines.setGoods(5, goodsItem(7), 1);
    lines.update(5, {.quantity = 4, .pest = "KIRMIZI ÖRÜMCEK", .batch = "S1", .manufacture = QDate(2025, 1, 1),
                     .expiry = QDate(2027, 1, 1)});
    // Record 7 again, now at level 2: pest, batch and expiry stay, while the quantity typed as 4
    // returns to 1 and the price becomes 20.
    lines.setGoods(5, goodsItem(7), 2);
    EXPECT_EQ(lines.line(5).pest, "KIRMIZI ÖRÜMCEK");
    EXPECT_EQ(lines.line(5).batch, "S1");
    EXPECT_EQ(lines.line(5).expiry, QDate(2027, 1, 1));
    EXPECT_DOUBLE_EQ(lines.line(5).quantity, 1);
    EXPECT_DOUBLE_EQ(lines.line(5).price, 20);

    // Barcode and name are the same as before, so only the record number can tell the line that
    // its goods changed.
    lines.setGoods(5, goodsItem(8), 1);
    EXPECT_TRUE(lines.line(5).pest.isEmpty());
    EXPECT_TRUE(lines.line(5).batch.isEmpty());
    EXPECT_FALSE(lines.line(5).manufacture.isValid());
    EXPECT_FALSE(lines.line(5).expiry.isValid());
}

// A line keeps its exact total; the slip's total adds the lines as shown,
// each at its cents (0,999 shows 1,00).
TEST(GoodsLines, LineTotalsAreNotRoundedTheSlipAddsTheirCentsAndZeroChangesLeaveItemsAlone)
{
    GoodsLines lines;
    lines.setGoods(1, goodsItem(7), 1);
    lines.update(1, {.quantity = 3, .price = 0.333});
    EXPECT_DOUBLE_EQ(lines.line(1).total, 0.999);
    lines.setGoods(2, goodsItem(8), 1);
    // A zero quantity and a negative price count as no change, so the 1 and 10 given by setGoods
    // stand.
    lines.update(2, {.quantity = 0, .price = -5, .pest = "", .batch = ""});
    EXPECT_DOUBLE_EQ(lines.line(2).quantity, 1);
    EXPECT_DOUBLE_EQ(lines.line(2).price, 10);
    // 0.999 counts as 1.00 and the second line adds 10; summing the exact totals would give
    // 10.999.
    EXPECT_DOUBLE_EQ(lines.total(), 11);
    lines.clear(2);
    EXPECT_TRUE(lines.line(2).empty());
    EXPECT_DOUBLE_EQ(lines.total(), 1);
    EXPECT_TRUE(lines.anyGoods());
}

TEST(GoodsLines, ExpiryIsTwoYearsOnWithTheDayCutToTheMonth)
{
    // 2026 has no 29 February, so the day drops to the 28th instead of running over into March.
    EXPECT_EQ(expiryFromManufacture(QDate(2024, 2, 29)), QDate(2026, 2, 28));
    EXPECT_EQ(expiryFromManufacture(QDate(2025, 7, 31)), QDate(2027, 7, 31));
    EXPECT_FALSE(expiryFromManufacture(QDate()).isValid());
}

TEST(GoodsLines, GridTextsOfACreditSaleLine)
{
    GoodsLines lines;
    lines.setGoods(1, goodsItem(7), 1);
    // No expiry is given here, and update does not derive one from the manufacture date, so the
    // last cell stays empty.
    lines.update(1, {.quantity = 1234.5, .price = 0.123456, .pest = "Yaprak biti", .batch = "S-1",
                     .manufacture = QDate(2025, 3, 4)});
    const QStringList cells = creditSaleCells(lines.line(1));
    ASSERT_EQ(cells.size(), 10);
    EXPECT_EQ(cells[0], QString("869").leftJustified(24));
    EXPECT_EQ(cells[2], "   18");
    EXPECT_EQ(cells[3], QString("1.234,5").rightJustified(8));
    EXPECT_EQ(cells[4], QString("0,123456").leftJustified(20));
    // 1234.5 × 0.123456 is 152.406432, cut to cents only for display, while the price cell keeps
    // its six decimals.
    EXPECT_EQ(cells[5], QString("152,41").rightJustified(24));
    EXPECT_EQ(cells[8], "04-03-2025");
    EXPECT_EQ(cells[9], "");
    // A line without goods gives ten empty texts, with no padding and no zeros.
    EXPECT_EQ(creditSaleCells(lines.line(2)), QStringList(10, QString()));
}

TEST(GoodsLines, TypedNumbersTakeCommaOrPointBeforeTheDecimals)
{
    EXPECT_DOUBLE_EQ(parseTypedNumber("2.5"), 2.5);
    EXPECT_DOUBLE_EQ(parseTypedNumber("2,5"), 2.5);
    // As the program writes numbers: a thousand two hundred and a half.
    EXPECT_DOUBLE_EQ(parseTypedNumber("1.234,5"), 1234.5);
    // A dot before a decimal comma must group three digits; "1.23,5" has only two after it, so the
    // whole text reads as 0 and not as 123.5.
    EXPECT_DOUBLE_EQ(parseTypedNumber("1.23,5"), 0);
    EXPECT_DOUBLE_EQ(parseTypedNumber(" 7 "), 7);
    EXPECT_DOUBLE_EQ(parseTypedNumber("x"), 0);
}
