#include "platform/text/Money.h"

#include <gtest/gtest.h>

#include <cfenv>

using namespace platform::text;

TEST(Money, CentsRoundToNearestTiesToEven)
{
    const std::vector<std::pair<double, qint64>> cases = {
        {0.0, 0},
        {12.34, 1234},
        {0.125, 12},          // x100 is exactly 12.5: tie to even
        {0.135, 14},          // 13.5000000000000009 is above the tie
        {0.375, 38},          // 37.5: tie to even
        {-0.125, -12},
        {-0.375, -38},
        {-12.34, -1234},
        {0.1 + 0.2, 30},      // 30.000000000000004
        {2.675, 267},         // held as 2.67499999...; its double product is 267.5
        {-2.675, -267},
        {1.115, 111},         // likewise: 111.4999... though the double product is 111.5
        {12.345, 1235},       // 1234.50000000000006, not a tie though the double product is
        {1.005, 100},         // 100.49999999999999
        {1e9 + 0.005, 100000000000},  // 100000000000.4999995, the double product .5
        {1e9 + 0.015, 100000000001},
        {19.999, 2000},
        {-0.004, 0},
        {123456789.99, 12345678999},
    };
    for (const auto& [amount, cents] : cases) {
        EXPECT_EQ(toCents(amount), cents) << amount;
        EXPECT_DOUBLE_EQ(roundCents(amount), double(cents) / 100.0) << amount;
    }
}

TEST(Money, RoundingDoesNotFollowTheFloatingPointMode)
{
    const int saved = std::fegetround();
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        EXPECT_EQ(toCents(0.125), 12);
        EXPECT_EQ(toCents(-0.375), -38);
        EXPECT_EQ(toCents(12.345), 1235);
        EXPECT_EQ(toCents(1.115), 111);
        EXPECT_EQ(toCents(0.135), 14);
        EXPECT_EQ(toCents(-19.999), -2000);
    }
    std::fesetround(saved);
}

TEST(Money, ComparesInCents)
{
    EXPECT_EQ(compareCents(0.1 + 0.2, 0.3), 0);
    EXPECT_EQ(compareCents(100.004, 100.0), 0);
    EXPECT_EQ(compareCents(100.006, 100.0), 1);
    EXPECT_EQ(compareCents(-5.0, 5.0), -1);
    EXPECT_EQ(compareCents(0.125, 0.12), 0);   // both 12 cents
    EXPECT_FALSE(centsGreater(0.1 + 0.2, 0.3));
    EXPECT_TRUE(centsGreater(0.31, 0.3));
    EXPECT_FALSE(centsGreater(0.3, 0.31));
}

TEST(Money, FourDecimalsAndProductsRoundTheExactValue)
{
    const std::vector<std::pair<double, qint64>> cases = {
        {72.9, 729000},
        {1.11105, 11111},       // held as 1.1110500...09: above the tie
        {1.11115, 11112},       // held above, though its double product is 11111.5
        {0.00005, 1},           // held above the tie
        {0.00015, 1},           // held below
        {2.00005, 20000},       // x10000 is 20000.5 as a double, below it exactly
        {0.125, 1250},
        {-1.11115, -11112},
    };
    for (const auto& [amount, units] : cases) {
        EXPECT_EQ(toTenThousandths(amount), units) << amount;
        EXPECT_DOUBLE_EQ(roundTenThousandths(amount), double(units) / 10000.0) << amount;
    }
    EXPECT_EQ(roundedProduct(5.55, 8), 44);     // 44.3999...
    EXPECT_EQ(roundedProduct(0.5, 5), 2);       // 2.5 exactly: to even
    EXPECT_EQ(roundedProduct(1.5, 5), 8);       // 7.5 exactly: to even
    EXPECT_EQ(roundedProduct(-0.5, 5), -2);
    EXPECT_EQ(roundedProduct(-0.5, -7), 4);     // 3.5
}
