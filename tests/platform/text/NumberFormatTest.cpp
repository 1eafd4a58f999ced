// Cell values through display masks, as grids, print forms and texts show them.
#include "platform/text/NumberFormat.h"

#include <QDate>
#include <QDateTime>

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

using platform::text::formatDisplay;

TEST(NumberFormatTest, DisplayMasksGiveTurkishSeparatorsWhateverTheLocale)
{
    struct Case {
        const char* mask;
        QVariant value;
        const char* expected;
    };
    const Case cases[] = {
        {",0.00", 1234.5, "1.234,50"},
        {",0.00", -1234567.891, "-1.234.567,89"},
        {",0.00", 0.0, "0,00"},
        {",0.00", -0.004, "0,00"},
        {",0.00", 2.675, "2,68"},  // the amount's cents, as totals count them
        {",0.00", 163.625, "163,62"},
        {",.##", 0.125, ",12"},
        {",0.##", 1234.5, "1.234,5"},
        {",0.##", 1234.0, "1.234"},
        {",0.##", 0.999, "1"},
        {"#,##0.00", 1000000.0, "1.000.000,00"},
        {",0", 1234.5, "1.235"},
        {",0", -999.5, "-1.000"},
        {",0", 42, "42"},
        {",.##", 0.5, ",5"},
        {",.##", 0.0, ""},
        {",.#####", 12.345678, "12,34568"},
        {",0.## YTL", 1500.0, "1.500 YTL"},
        {"0,.## YTL", 1234.567, "1.234,57 YTL"},
        {",## ", 1234567.0, "1.234.567 "},
        {"#,####0.0000", 1234.56789, "1.234,5679"},
        {",0.00 TL", qlonglong(12), "12,00 TL"},
        {"0.##", 1234.5, "1234,5"},
        {",0.00 TL;-,0.00 TL", 1712.7, "1.712,70 TL"},
        {",0.00 TL;-,0.00 TL", -1712.7, "-1.712,70 TL"},
        {",0.00 TL;-,0.00 TL", 0.0, "0,00 TL"},
        {",0.00;(,0.00);Yok", -5.0, "(5,00)"},
        {",0.00;(,0.00);Yok", 0.0, "Yok"},
        {",0.00;;Yok", -5.0, "-5,00"},
        {"dd.MM.yy", QDate(2024, 3, 5), "05.03.24"},
        {"dd/mm/yyyy", QDate(2024, 3, 5), "05.03.2024"},
        {"dd-mm-yyyy hh:nn", QDateTime(QDate(2024, 3, 5), QTime(9, 7)), "05-03-2024 09:07"},
        {"", 1234.5, "1234,5"},
        {"", 0.1 + 0.2, "0,3"},
        {"", 42, "42"},
        {"", QDate(2024, 3, 5), "05.03.24"},
        {"", QDateTime(QDate(2024, 3, 5), QTime(0, 0)), "05.03.24"},
        {"", QDateTime(QDate(2024, 3, 5), QTime(14, 30, 5)), "05.03.24 14:30:05"},
        {"", QString("Çiftçi"), "Çiftçi"},
        {",0.00", QVariant(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatDisplay(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected))
            << "mask \"" << c.mask << "\" value " << c.value.toString().toStdString();
}

// A quantity reads as it is kept: its decimals up to three, no trailing
// zeros, the thousands grouped; a sum of quantities that picked up the
// noise of adding doubles reads as the sum.
TEST(NumberFormatTest, QuantitiesShowTheirDecimalsUpToThree)
{
    const std::pair<double, const char*> cases[] = {
        {12.345, "12,345"}, {36.5, "36,5"},      {40.0, "40"},         {4.933, "4,933"},
        {7.778, "7,778"},   {1250.5, "1.250,5"}, {-4.5, "-4,5"},       {0.1 + 0.2, "0,3"},
        {0.0, "0"},         {-0.0004, "0"},      {2.0005, "2,001"},    {1234567.125, "1.234.567,125"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(platform::text::quantity(value), QString::fromUtf8(expected)) << value;
    EXPECT_EQ(formatDisplay(QString::fromLatin1(platform::text::kQuantityMask), 33.5), QStringLiteral("33,5"));

    // Written straight into a report line, a quantity reads as the mask
    // gives it: the rounding that carries into the whole part, the half
    // thousandth, signs that round away, the widest figures and no number
    // at all; then a spread of figures.
    std::vector<double> values = {999.9995, 0.0005,  -0.0005, -999999.9996, 1e15 + 0.5, 123456789.0125,
                                  -1.1,     1000.0, 0.001,   std::nan(""), HUGE_VAL,   -HUGE_VAL};
    for (int i = 0; i < 2000; ++i)
        values.push_back((i % 2 ? -1 : 1) * std::ldexp(double((i * 7919) % 100003) + i / 997.0, i % 30 - 10));
    for (const double value : values) {
        const QString masked = platform::text::formatFloat(QString::fromLatin1(platform::text::kQuantityMask), value);
        EXPECT_EQ(platform::text::quantity(value), masked) << value;
        QString line = QStringLiteral("|");
        platform::text::appendQuantity(line, value, 9);
        EXPECT_EQ(line, u'|' + masked.rightJustified(9)) << value;
    }
}

// The widest figures typed in a number of characters: every split between
// whole digits (ten at the most) and the mask's decimals; a quantity typed
// in nine, with the minus of a stock below zero.
TEST(NumberFormatTest, TheWidestTypedFiguresOfALength)
{
    EXPECT_EQ(platform::text::widestTyped(QStringLiteral(",0.###"), 9),
              (QStringList{"999.999.999", "9.999.999,9", "999.999,99", "99.999,999"}));
    EXPECT_EQ(platform::text::widestTyped(QStringLiteral(",0.00"), 15),
              (QStringList{"9.999.999.999,00", "9.999.999.999,90", "9.999.999.999,99"}));
    EXPECT_EQ(platform::text::widestTyped(QStringLiteral(",0"), 3), QStringList{"999"});
    EXPECT_EQ(platform::text::widestTyped(QStringLiteral("dd.mm.yy"), 9), QStringList());
    EXPECT_EQ(widestDisplays(QString::fromLatin1(platform::text::kQuantityMask)).front(), QStringLiteral("-999.999.999"));
}

// The widest texts a mask shows: what a grid column must show whole.
TEST(NumberFormatTest, TheWidestTextOfAMaskIsTheLargestFigureOrEveryMonthsDate)
{
    using platform::text::widestDisplays;
    struct Case {
        const char* mask;
        QStringList expected;
    };
    const Case cases[] = {
        {",0.00", {"-9.999.999.999,99"}},
        {",0.##", {"-9.999.999.999,99"}},
        {",.##", {"-9.999.999.999,99"}},
        {",0", {"-9.999.999.999"}},
        {"0.00", {"-9999999999,99"}},
        {",0.00###", {"-9.999.999.999,99999"}},
        {",0.###### TL", {"-9.999.999.999,999999 TL"}},
        {"0,.## YTL", {"-9.999.999.999,99 YTL"}},
        {",0.00;(,0.00);Yok", {"-9.999.999.999,99", "(9.999.999.999,99)"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(widestDisplays(QString::fromUtf8(c.mask)), c.expected) << c.mask;
    // A date mask: the 28th of every month, late in the day; month names
    // differ in width.
    const QStringList dates = widestDisplays(QStringLiteral("dd-mm-yyyy hh:nn"));
    ASSERT_EQ(dates.size(), 12);
    EXPECT_EQ(dates.front(), QStringLiteral("28-01-2088 23:58"));
    EXPECT_EQ(widestDisplays(QStringLiteral("mmmm yyyy")).at(7), QStringLiteral("Ağustos 2088"));
}
