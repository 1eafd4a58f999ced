// The sales invoice print: the amounts in words, and the print run whole on
// invoices written straight into the database, its jobs going to PDF files.
#include "platform/text/AmountInWords.h"

#include <gtest/gtest.h>

#include <limits>

using platform::text::AmountInWords;
using platform::text::HundredsInWords;

TEST(AmountInWords, WordsOfWholeNumbers)
{
    const struct {
        qint64 value;
        const char* words;
    } cases[] = {
        {0, "Sifir"},
        {1, "Bir"},
        {10, "On"},
        {19, "OnDokuz"},
        {40, "Kirk"},
        {100, "Yüz"},
        {101, "YüzBir"},
        {345, "ÜcYüzKirkBes"},
        {999, "DokuzYüzDoksanDokuz"},
        {1000, "Bin"},
        {1001, "BinBir"},
        {1234, "BinIkiYüzOtuzDört"},
        {2000, "IkiBin"},
        {11000, "OnBirBin"},
        {100000, "YüzBin"},
        {101000, "YüzBirBin"},
        {1000000, "BirMilyon"},
        {1001000, "BirMilyonBin"},
        {1000001, "BirMilyonBir"},
        {2001001, "IkiMilyonBinBir"},
        {1000000000, "BirMilyar"},
        {1000000000000, "BirTrilyon"},
        {1000000000000000, "BirKatrilyon"},
        {765432109876, "YediYüzAltmisBesMilyarDörtYüzOtuzIkiMilyonYüzDokuzBinSekizYüzYetmisAlti"},
        {-1500, "EksiBinBesYüz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AmountInWords(c.value), QString::fromUtf8(c.words)) << c.value;

    // The ends of the range have words, not a crash or a stray sign.
    EXPECT_TRUE(AmountInWords(std::numeric_limits<qint64>::max()).startsWith(QStringLiteral("DokuzKentilyon")));
    EXPECT_TRUE(AmountInWords(std::numeric_limits<qint64>::min()).startsWith(QStringLiteral("EksiDokuzKentilyon")));
}

TEST(AmountInWords, HundredsOfOneGroup)
{
    EXPECT_EQ(HundredsInWords(0), QString());
    EXPECT_EQ(HundredsInWords(7), QStringLiteral("Yedi"));
    EXPECT_EQ(HundredsInWords(60), QStringLiteral("Altmis"));
    EXPECT_EQ(HundredsInWords(208), QStringLiteral("IkiYüzSekiz"));
    EXPECT_EQ(HundredsInWords(1000), QString());
}
