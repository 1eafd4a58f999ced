// The slip layout file: directives, items, tags and the conversion errors.
#include "platform/report/SlipLayout.h"
#include "platform/text/Cp1254.h"

#include <gtest/gtest.h>

using namespace platform::report;

namespace {

// "@" with left, top, width, height in columns 2-4, 6-8, 10-12, 14-16; the
// item from column 18.
QString item(int left, int top, int width, int height, const QString& rest)
{
    return QStringLiteral("@%1 %2 %3 %4 ").arg(left, 3).arg(top, 3).arg(width, 3).arg(height, 3) + rest;
}

QByteArray file(const QStringList& lines)
{
    return platform::text::toCp1254(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

const QDateTime kNow(QDate(2026, 3, 5), QTime(9, 7, 4));

SlipTagTable tagTable()
{
    return {
        {QStringLiteral("TARIH"), TagKind::Date},
        {QStringLiteral("SAAT"), TagKind::Time},
        {QStringLiteral("TARIHSAAT"), TagKind::DateTime},
        {QStringLiteral("MUSTERI-ADI"), TagKind::Field, QStringLiteral("H"), QStringLiteral("ADI")},
        {QStringLiteral("KALEM-TUTAR"), TagKind::Field, QStringLiteral("D"), QStringLiteral("TOPLAM"),
         Align::Right, QStringLiteral(",.## TL")},
        {QStringLiteral("SAYFANO"), TagKind::PageNumber},
        {QStringLiteral("SATIRNO"), TagKind::RowNumber},
        {QStringLiteral("SATIRADET"), TagKind::RowCount},
        {QStringLiteral("UZUN-ETIKET-OTUZ-IKI-KARAKTER-XY"), TagKind::Field, QStringLiteral("H"),
         QStringLiteral("UZUN")},
    };
}

PrintForm parse(const QStringList& lines, std::optional<QString>* error = nullptr)
{
    PrintForm form = makeSlipForm(false);
    const auto e = applySlipLayout(file(lines), tagTable(), form, kNow);
    if (error)
        *error = e;
    else
        EXPECT_FALSE(e.has_value()) << e->toStdString();
    return form;
}

}  // namespace

TEST(SlipLayoutTest, EveryDirectiveAndItemKind)
{
    const PrintForm form = parse({
        QStringLiteral("Satış fişi, müşteri nüshası"),                  // a comment
        item(1, 1, 30, 4, QStringLiteral("\"Dışarıda\"")),               // band 0
        QStringLiteral(":FONT Arial"),
        QStringLiteral(":SAYFA 150 200   5 7,5   8   9 11"),
        QStringLiteral(":USTBILGI  25"),
        item(10, 2, 60, 5, QStringLiteral("\"Şükrü Çağ Iğdır Öğüt\"")),  // closing quote dropped
        item(10, 8, 60, 5, QStringLiteral("\"Açık uçlu")),                // no closing quote
        item(80, 2, 25, 5, QStringLiteral("TARIH")),
        item(80, 8, 25, 5, QStringLiteral("SAAT")),
        item(80, 14, 40, 5, QStringLiteral("TARIHSAAT")),
        QStringLiteral(":FONT Courier New"),
        QStringLiteral(":BASLIK 10"),
        item(5, 1, 60, 5, QStringLiteral("MUSTERI-ADI")),
        item(5, 1, 60, 5, QStringLiteral("MUSTERI-ADI ")),               // trailing blank: nothing
        item(5, 1, 60, 5, QStringLiteral("musteri-adi")),                // case counts: nothing
        item(5, 1, 60, 5, QStringLiteral("UZUN-ETIKET-OTUZ-IKI-KARAKTER-XYfazlası")),  // cut at 49
        QStringLiteral(":KOLON   6 12"),
        QStringLiteral("@  1   1  10   4 \"\""),                          // 19 characters: empty label
        QStringLiteral("@  1   1  10   4 X"),                             // 18 characters: nothing
        QStringLiteral("@  1   1  10"),                                   // short: nothing
        QStringLiteral(":SATIR   5  8"),
        item(1, 0, 10, 5, QStringLiteral("SATIRNO")),
        item(60, 0, 30, 5, QStringLiteral("KALEM-TUTAR")),
        QStringLiteral(":toplam  15"),                                    // lower case: a comment
        item(1, 0, 10, 5, QStringLiteral("SATIRADET")),                   // still the detail band
        QStringLiteral(":TOPLAM 12"),
        QStringLiteral(":ALTBILGI   8"),
        item(1, 1, 10, 5, QStringLiteral("SAYFANO")),
        item(1, 1, 10, 5, QStringLiteral("BILINMEYEN")),
    });

    EXPECT_DOUBLE_EQ(form.page.width, 150);
    EXPECT_DOUBLE_EQ(form.page.length, 200);
    EXPECT_DOUBLE_EQ(form.page.leftMargin, 5);
    EXPECT_DOUBLE_EQ(form.page.rightMargin, 7.5);
    EXPECT_DOUBLE_EQ(form.page.topMargin, 8);
    EXPECT_DOUBLE_EQ(form.page.bottomMargin, 9);
    EXPECT_EQ(form.page.font.family, QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(form.page.font.pointSize, 11);

    ASSERT_EQ(form.unplaced.size(), 1u);
    EXPECT_EQ(form.unplaced[0].text, QStringLiteral("Dışarıda"));

    const Band* header = form.findBand(BandKind::PageHeader);
    EXPECT_DOUBLE_EQ(header->height, 25);
    EXPECT_EQ(header->font.family, QStringLiteral("Arial"));
    ASSERT_EQ(header->items.size(), 5u);
    EXPECT_EQ(header->items[0].text, QStringLiteral("Şükrü Çağ Iğdır Öğüt"));
    EXPECT_EQ(header->items[0].box, QRectF(10, 2, 60, 5));
    EXPECT_EQ(header->items[1].text, QStringLiteral("Açık uçlu"));
    EXPECT_EQ(header->items[2].text, QStringLiteral("05.03.2026"));
    EXPECT_EQ(header->items[3].text, QStringLiteral("09:07:04"));
    EXPECT_EQ(header->items[4].text, QStringLiteral("05.03.2026 09:07:04"));

    const Band* title = form.findBand(BandKind::Title);
    EXPECT_DOUBLE_EQ(title->height, 10);
    EXPECT_EQ(title->font.family, QStringLiteral("Courier New"));   // the second :FONT
    EXPECT_FALSE(title->font.bold);
    ASSERT_EQ(title->items.size(), 2u);
    EXPECT_EQ(title->items[0].kind, PrintItem::Kind::Field);
    EXPECT_EQ(title->items[0].source, QStringLiteral("H"));
    EXPECT_EQ(title->items[0].field, QStringLiteral("ADI"));
    EXPECT_EQ(title->items[1].field, QStringLiteral("UZUN"));

    const Band* columnHeader = form.findBand(BandKind::ColumnHeader);
    EXPECT_DOUBLE_EQ(columnHeader->height, 6);
    EXPECT_DOUBLE_EQ(columnHeader->font.pointSize, 12);
    EXPECT_TRUE(columnHeader->font.underline);
    ASSERT_EQ(columnHeader->items.size(), 1u);
    EXPECT_EQ(columnHeader->items[0].text, QString());

    const Band* detail = form.findBand(BandKind::Detail);
    EXPECT_DOUBLE_EQ(detail->height, 5);
    EXPECT_DOUBLE_EQ(detail->font.pointSize, 8);
    ASSERT_EQ(detail->items.size(), 3u);
    EXPECT_EQ(detail->items[0].system, SystemKind::RowNumber);
    EXPECT_EQ(detail->items[0].align, Align::Right);
    EXPECT_EQ(detail->items[1].align, Align::Right);
    EXPECT_EQ(detail->items[1].displayFormat, QStringLiteral(",.## TL"));
    EXPECT_EQ(detail->items[2].system, SystemKind::RowCount);

    EXPECT_DOUBLE_EQ(form.findBand(BandKind::Summary)->height, 12);
    const Band* footer = form.findBand(BandKind::PageFooter);
    EXPECT_DOUBLE_EQ(footer->height, 8);
    ASSERT_EQ(footer->items.size(), 1u);
    EXPECT_EQ(footer->items[0].system, SystemKind::PageNumber);
}

TEST(SlipLayoutTest, ColumnsCountBytesNotCharacters)
{
    // Turkish letters in the unread columns between the fields: one byte
    // each on disk, so the fields after them stay where they are.
    const QByteArray bytes = platform::text::toCp1254(
        QStringLiteral(":FONT ŞĞÜİÖÇ\r\n:USTBILGIŞ 20\r\n@  3Ş  4Ğ 50Ü  6İ\"ığüşöç\"\r\n"));
    PrintForm form = makeSlipForm(true);
    ASSERT_FALSE(applySlipLayout(bytes, tagTable(), form, kNow).has_value());
    const Band* header = form.findBand(BandKind::PageHeader);
    EXPECT_DOUBLE_EQ(header->height, 20);
    EXPECT_EQ(header->font.family, QStringLiteral("ŞĞÜİÖÇ"));
    ASSERT_EQ(header->items.size(), 1u);
    EXPECT_EQ(header->items[0].text, QStringLiteral("ığüşöç"));
    EXPECT_EQ(header->items[0].box, QRectF(3, 4, 50, 6));
    EXPECT_TRUE(form.findBand(BandKind::Title)->font.bold);
}

TEST(SlipLayoutTest, NumberFieldsThatAreNoNumbers)
{
    struct Case {
        QString line;
        std::optional<QString> error;
    };
    const std::vector<Case> cases = {
        {QStringLiteral(":SAYFA 210 297  10  10  10  10  9"), std::nullopt},
        {QStringLiteral(":SAYFA 210 297  10  10  10  10 9 "), QStringLiteral("'9 ' geçerli bir tam sayı değil.")},
        {QStringLiteral(":SAYFA 210 2x7  10  10  10  10  9"),
         QStringLiteral("'2x7' geçerli bir sayı değil.")},
        {QStringLiteral(":SAYFA 210 297"), QStringLiteral("'' geçerli bir sayı değil.")},
        {QStringLiteral(":SATIR   5 a"), QStringLiteral("'a' geçerli bir tam sayı değil.")},
        {QStringLiteral(":ALTBILGI  ab"), QStringLiteral("' ab' geçerli bir sayı değil.")},
        {QStringLiteral(":USTBILGI 5"), std::nullopt},   // cut short by the line's end
        {QStringLiteral("@ab    1  10   4 \"metin\""), QStringLiteral("'ab ' geçerli bir sayı değil.")},
        {QStringLiteral("@ab    1  10   4 TARIH"), QStringLiteral("'ab ' geçerli bir sayı değil.")},
        // Items that make nothing read no numbers.
        {QStringLiteral("@ab    1  10   4 BILINMEYEN"), std::nullopt},
        {QStringLiteral("@ab"), std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<QString> error;
        parse({QStringLiteral(":USTBILGI  10"), c.line}, &error);
        EXPECT_EQ(error, c.error) << c.line.toStdString();
    }
}

TEST(SlipLayoutTest, NumbersAsTheFilesWriteThem)
{
    EXPECT_EQ(parseWholeNumber(QStringLiteral(" 9")), 9);
    EXPECT_EQ(parseWholeNumber(QStringLiteral("-1")), -1);
    EXPECT_EQ(parseWholeNumber(QStringLiteral("9 ")), std::nullopt);
    EXPECT_EQ(parseWholeNumber(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(parseWholeNumber(QStringLiteral("1.5")), std::nullopt);
    EXPECT_EQ(parseDecimalNumber(QStringLiteral(" 7,5 ")), 7.5);
    EXPECT_EQ(parseDecimalNumber(QStringLiteral("12.25")), 12.25);
    EXPECT_EQ(parseDecimalNumber(QStringLiteral("   ")), std::nullopt);
}
