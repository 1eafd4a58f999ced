#include "platform/text/Cp1254.h"

#include <gtest/gtest.h>

using namespace platform::text;

TEST(Cp1254, TurkishLettersAndEuroHaveTheirBytes)
{
    const std::vector<std::pair<QString, unsigned char>> letters = {
        {"ç", 0xE7}, {"ğ", 0xF0}, {"ı", 0xFD}, {"ö", 0xF6}, {"ş", 0xFE}, {"ü", 0xFC},
        {"Ç", 0xC7}, {"Ğ", 0xD0}, {"İ", 0xDD}, {"Ö", 0xD6}, {"Ş", 0xDE}, {"Ü", 0xDC},
        {"€", 0x80},
    };
    for (const auto& [letter, byte] : letters) {
        const QByteArray bytes = toCp1254(letter);
        ASSERT_EQ(bytes.size(), 1) << letter.toStdString();
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), byte) << letter.toStdString();
        EXPECT_EQ(fromCp1254(bytes), letter);
    }
}

TEST(Cp1254, RoundTripsText)
{
    const QString text = "çğıöşüÇĞİÖŞÜ € Müşteri Kaydedildi.\r\nBAKİYE: 1.234,50";
    const QByteArray bytes = toCp1254(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(fromCp1254(bytes), text);

    // Every assigned byte reads back to itself.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        if (fromCp1254(QByteArray(1, char(b))) != QChar(0xFFFD))
            all.append(char(b));
    EXPECT_EQ(toCp1254(fromCp1254(all)), all);
}

TEST(Cp1254, UnknownCharactersAndBytes)
{
    // Letters outside the code page become '?'.
    EXPECT_EQ(toCp1254("a\u0434b\u4e2d"), QByteArray("a?b?"));
    // Unassigned bytes read as the replacement character.
    EXPECT_EQ(fromCp1254(QByteArray("\x81x", 2)), QString(QChar(0xFFFD)) + "x");
}
