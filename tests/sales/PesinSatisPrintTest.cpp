// The cash sale slip print, run whole on a walk-in cash sale with the
// shipped layout and its job going to a PDF file read back with pdftotext:
// the slip, its lines, its total and the collection with its cents; the
// kind's word; the off switch; a collection number of 0.
#include "SalesTest.h"

#include "../platform/report/PdfText.h"
#include "platform/report/Painter.h"
#include "platform/text/Cp1254.h"
#include "sales/Unit_PesinSatisPrintQR.h"

#include <QFile>
#include <QRegularExpression>

#include <set>

using namespace sales;
using platform::report::PdfTarget;
using platform::ui::MessageResponder;

namespace {

const QString kPesinSatisFisiLayout = QStringLiteral("/layouts/PesinSatisFisi.ZELP");

void expectContains(const QString& text, const QStringList& parts)
{
    for (const QString& part : parts)
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
}

}  // namespace

class PesinSatisPrintTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        ilac = goods({.adi = "ÇİÇEK İLACI", .barkod = "869001"});
        gubre = goods({.adi = "GÜBRE ŞEKER", .barkod = "869002"});
        ASSERT_TRUE(QFile::copy(testsupport::sourceDir() + kPesinSatisFisiLayout, dm->AppSettings.SlipLayoutPaths.PesinSatisFisi));
    }

    // Prints the sale; answers the text of its one job (empty when none).
    QString printed(int slip, int tahsilat, bool* result = nullptr)
    {
        MessageResponder boxes;
        PdfTarget pdf(working.path(), QStringLiteral("pesin"));
        TForm_PesinSatisPrintQR form;
        form.setTarget(&pdf);
        const bool r = form.PrintPesinSatisFisi(slip, tahsilat, 1);
        if (result)
            *result = r;
        EXPECT_TRUE(form.lastError().isEmpty()) << form.lastError().toStdString();
        EXPECT_TRUE(boxes.messages().empty());
        if (pdf.jobs().empty())
            return {};
        EXPECT_EQ(pdf.jobs().size(), 1u);
        EXPECT_EQ(pdf.jobs()[0].settings.title, QStringLiteral("e-vorn Peşin Satış Fişi"));
        return pdfText(pdf.jobs()[0].path);
    }

    int ilac = 0, gubre = 0;
};

TEST_F(PesinSatisPrintTest, ShippedLayoutUsesEveryTagAndNothingElse)
{
    QFile f(testsupport::sourceDir() + kPesinSatisFisiLayout);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    std::set<QString> used;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = platform::text::fromCp1254(raw.endsWith('\r') ? raw.chopped(1) : raw);
        if (line.startsWith(u'@') && line.size() > 17 && line[17] != u'"')
            used.insert(line.mid(17, 32));
    }
    std::set<QString> known;
    for (const auto& tag : TForm_PesinSatisPrintQR::PesinSatisFisiTags())
        known.insert(tag.name);
    EXPECT_EQ(used, known);
    for (const char* gone : {"SATISFISI-RECETENO", "EKHESAP-BARKODU", "SATISKALEM-SARJNO", "MAL-AMBALAJI"})
        EXPECT_EQ(known.count(QString::fromUtf8(gone)), 0u) << gone;
}

TEST_F(PesinSatisPrintTest, SalePrintsItsLinesTotalAndCollectionWithCents)
{
    // 750.00 + 501.00 = 1,251.00 collected as 1,250.75: 0.25 discount.
    const CashSaleRows s = cashSale({.kind = 1, .collected = 1250.75,
                                     .lines = {{ilac, 3, 250}, {gubre, 2, 250.5}}});
    bool result = false;
    const QString text = printed(s.slip, s.tahsilat, &result);
    EXPECT_TRUE(result);
    expectContains(text, {"e-vorn Peşin Satış Fişi", "KASİYER", "MERKEZ", "10.03.26", "Peşin açıklama",
                          QString::number(s.slip), QString::number(s.tahsilat), "Nakit",
                          // the lines: quantity, price, total
                          "ÇİÇEK İLACI", "GÜBRE ŞEKER", "250,00 TL", "250,50 TL", "750,00 TL", "501,00 TL",
                          // the slip total, the amount collected and the discount with their cents
                          "1.251,00 TL", "1.250,75", "0,25"});
}

// The walk-in buyer prints as typed on the sale (none typed: "Peşin
// Satış"); the rows that stand for the customer, sub-account and agent a
// walk-in sale lacks print nothing, their blocks left out with their
// captions: no "No: 0", no "00000000", no totals of the sub-account.
TEST_F(PesinSatisPrintTest, TheWalkInBuyerAsTypedAndNoBlockOfARecordItLacks)
{
    const CashSaleRows named = cashSale({.lines = {{ilac, 1, 850}}});
    const QString text = printed(named.slip, named.tahsilat);
    expectContains(text, {"MÜŞTERİ", "Adı Soyadı:", "Hasan Yürek", "Adres:", "Çarşı Mah. 5", "850,00 TL"});
    for (const char* gone : {"Peşin Satış(?! Fişi)", "00000000", "No:\\s+0\\b", "(?<!Adı )Soyadı:", "Ünvan:",
                             "EK HESAP", "Komisyoncu:", "Hal No:", "Satışlar:", "Bakiye:"})
        EXPECT_FALSE(text.contains(QRegularExpression(QString::fromUtf8(gone)))) << gone << "\n" << text.toStdString();

    const CashSaleRows unnamed = cashSale({.lines = {{ilac, 1, 10}}, .adi = QString(), .adres = QString()});
    const QString plain = printed(unnamed.slip, unnamed.tahsilat);
    expectContains(plain, {"Adı Soyadı:", "Peşin Satış"});
    EXPECT_FALSE(plain.contains(QStringLiteral("Adres:"))) << plain.toStdString();
}

TEST_F(PesinSatisPrintTest, KindWordsOffSwitchAndNoCollection)
{
    const CashSaleRows pos = cashSale({.kind = 5, .lines = {{ilac, 1, 10}}});
    EXPECT_TRUE(printed(pos.slip, pos.tahsilat).contains(QStringLiteral("POS")));
    const CashSaleRows cek = cashSale({.kind = 2, .lines = {{ilac, 1, 10}}});
    expectContains(printed(cek.slip, cek.tahsilat), {"Çek", "EV-42", "Ziraat", "Mehmet Borçlu", "09.04.26"});

    // Switched off by "YAZMA" in any mix of cases.
    struct Case {
        const char* yaziciYaz;
        bool prints;
    };
    for (const Case& c : {Case{"Yazma", false}, Case{"YAZMA", false}, Case{"yAzMa", false}, Case{"Yok", true}}) {
        dm->AppSettings.YaziciYaz = QString::fromUtf8(c.yaziciYaz);
        bool result = !c.prints;
        const QString text = printed(pos.slip, pos.tahsilat, &result);
        EXPECT_EQ(result, c.prints) << c.yaziciYaz;
        EXPECT_EQ(text.contains(QStringLiteral("ÇİÇEK İLACI")), c.prints) << c.yaziciYaz;
    }

    // A collection number of 0 keeps neither number: no header, no lines.
    const QString empty = printed(pos.slip, 0);
    expectContains(empty, {"e-vorn Peşin Satış Fişi", "FİŞ TOPLAMI"});
    EXPECT_FALSE(empty.contains(QStringLiteral("ÇİÇEK İLACI")));
    EXPECT_FALSE(empty.contains(QStringLiteral("KASİYER")));
}
