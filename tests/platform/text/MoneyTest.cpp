#include "platform/text/Money.h"

#include <gtest/gtest.h>

#include <cfenv>

using namespace platform::text;

// The cents of an amount are its product with 100 as a stored double,
// rounded to the nearest whole number, a tie to the even one: what the double
// holds below or above the decimal tie does not count once the product is one.
TEST(Money, CentsRoundTheStoredProductTiesToEven)
{
    const std::vector<std::pair<double, qint64>> cases = {
        {0.0, 0},
        {12.34, 1234},
        {0.125, 12},          // x100 is exactly 12.5: tie to even
        {0.375, 38},          // 37.5: tie to even
        {0.135, 14},          // 13.5 as a double: tie to even
        {0.015, 2},           // 1.5
        {2.675, 268},         // held as 2.67499999..., its double product 267.5
        {-2.675, -268},
        {1.115, 112},         // 111.5 as a double
        {12.345, 1234},       // 1234.5 as a double, to the even 1234
        {10.125, 1012},
        {-0.125, -12},
        {-0.375, -38},
        {-12.34, -1234},
        {0.1 + 0.2, 30},      // 30.000000000000004
        {1.005, 100},         // 100.49999999999999 is no tie
        {10.12, 1012},        // 1011.9999999999999
        {1e9 + 0.005, 100000000000},  // 100000000000.5: tie to even
        {1e9 + 0.015, 100000000002},  // 100000000001.5
        {19.999, 2000},
        {-0.004, 0},
        {123456789.99, 12345678999},
    };
    for (const auto& [amount, cents] : cases) {
        EXPECT_EQ(toCents(amount), cents) << amount;
        EXPECT_DOUBLE_EQ(roundCents(amount), double(cents) / 100.0) << amount;
    }
}

// Under a directed mode the processor's product of 2.675 and 100 falls below
// 267.5 and that of 12.345 above 1234.5; the rule takes the nearest double.
TEST(Money, RoundingDoesNotFollowTheFloatingPointMode)
{
    const int saved = std::fegetround();
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        EXPECT_EQ(toCents(0.125), 12) << mode;
        EXPECT_EQ(toCents(-0.375), -38) << mode;
        EXPECT_EQ(toCents(2.675), 268) << mode;
        EXPECT_EQ(toCents(-2.675), -268) << mode;
        EXPECT_EQ(toCents(12.345), 1234) << mode;
        EXPECT_EQ(toCents(1.115), 112) << mode;
        EXPECT_EQ(toCents(0.015), 2) << mode;
        EXPECT_EQ(toCents(1.005), 100) << mode;
        EXPECT_EQ(toCents(-19.999), -2000) << mode;
        EXPECT_EQ(toTenThousandths(2.00005), 20000) << mode;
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

TEST(Money, FourDecimalsAndProductsRoundTheStoredProduct)
{
    const std::vector<std::pair<double, qint64>> cases = {
        {72.9, 729000},
        {1.11105, 11111},       // 11110.500000000002: above the tie
        {1.11115, 11112},       // 11111.5: tie to even
        {0.00005, 0},           // 0.5: tie to even
        {0.00015, 1},           // 1.4999999999999998
        {2.00005, 20000},       // 20000.5: tie to even
        {0.125, 1250},
        {-1.11115, -11112},
    };
    for (const auto& [amount, units] : cases) {
        EXPECT_EQ(toTenThousandths(amount), units) << amount;
        EXPECT_DOUBLE_EQ(roundTenThousandths(amount), double(units) / 10000.0) << amount;
    }
    EXPECT_EQ(roundedProduct(5.55, 8), 44);     // 44.4
    EXPECT_EQ(roundedProduct(0.5, 5), 2);       // 2.5 exactly: to even
    EXPECT_EQ(roundedProduct(1.5, 5), 8);       // 7.5 exactly: to even
    EXPECT_EQ(roundedProduct(-0.5, 5), -2);
    EXPECT_EQ(roundedProduct(-0.5, -7), 4);     // 3.5
}
