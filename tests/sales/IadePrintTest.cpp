// The return slip print, run whole on return rows written straight into the
// database: its jobs go to PDF files and the rendered reports are kept, so
// the tests read the items' texts, alignment and fonts.
#include "SalesTest.h"
#include "SlipPrintTesting.h"

#include "../platform/report/PdfText.h"
#include "sales/Unit_IadePrintQR.h"

#include <QFile>

using namespace sales;
using platform::report::Align;
using platform::report::RenderedReport;
using platform::ui::MessageResponder;
using slipprint::KeepingPdf;
using slipprint::layoutFile;

namespace {

const QString kIadeFisiLayout = QStringLiteral("/layouts/IadeFisi.ZELP");

}  // namespace

class IadePrintTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        musteri = customer();
        const int agent = books::agent(db, {{"RECORD_ID", 77}, {"ID", "K0000077"}, {"ADI", "Şükrü"},
                                            {"SOYADI", "Güneş"}, {"HALNO", 12}, {"SIRKETADI", "Güneş Tarım"},
                                            {"GRUP", "HAL"}, {"ADRES", "Hal içi"}, {"SEHIR", "MERSİN"}});
        ek = ekHesap(musteri, 1, 1, agent);
        const int ilac = goods({.adi = "ÇİÇEK İLACI", .barkod = "869001"});
        const int gubre = goods({.adi = "GÜBRE ŞEKER", .barkod = "869002"});
        saleLine(musteri, ek, ilac, 2500, 0);
        iade = books::returnSlip(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ek},
                                      {"FISTARIHI", QDate(2026, 3, 12)}, {"INSERTDATE", QDate(2026, 3, 13)},
                                      {"USERADI", "İADECİ"}, {"ACIKLAMA", "Bozuk ambalaj"}, {"DEVIRKODU", 0}});
        returnLine(ilac, 2.4, 514.4, 1234.56, 1);
        returnLine(gubre, 1, 10.125, 10.13, 1);
        returnLine(gubre, 5, 1, 5, 0);   // cancelled: neither printed nor counted
    }

    void returnLine(int mal, double adet, double fiyat, double tutar, int code)
    {
        books::returnLine(db, {{"RECORD_CODE", code}, {"IADEFISRECORDNO", iade}, {"MUSTERIRECORDNO", musteri},
                               {"EKHESAPRECORDNO", ek}, {"MALRECORDNO", mal}, {"ISLEMTARIHI", QDate(2026, 3, 12)},
                               {"ADET", adet}, {"FIYAT", fiyat}, {"TUTAR", tutar}, {"USERADI", "İADECİ"},
                               {"DEVIRKODU", 0}});
    }

    void useLayout(const QByteArray& bytes)
    {
        QFile f(dm->AppSettings.SlipLayoutPaths.IadeFisi);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // Prints the slip; answers its one report (empty when nothing printed)
    // and the text of its PDF.
    RenderedReport printed(int number, bool* result = nullptr, QString* pdfText = nullptr)
    {
        MessageResponder boxes;
        KeepingPdf pdf(working.path(), QStringLiteral("iade"));
        TForm_IadePrintQR form;
        form.setTarget(&pdf);
        const bool r = form.PrintIadeFisi(number, 1);
        if (result)
            *result = r;
        EXPECT_TRUE(form.lastError().isEmpty()) << form.lastError().toStdString();
        EXPECT_TRUE(boxes.messages().empty());
        if (pdf.reports.empty())
            return {};
        EXPECT_EQ(pdf.reports.size(), 1u);
        EXPECT_EQ(pdf.jobs()[0].settings.title, QStringLiteral("e-vorn İade Fişi"));
        if (pdfText)
            *pdfText = ::pdfText(pdf.jobs()[0].path);
        return pdf.reports[0];
    }

    int musteri = 0, ek = 0, iade = 0;
};

TEST_F(IadePrintTest, ShippedLayoutPrintsTheSlipWithKurusAndFractions)
{
    QFile f(testsupport::sourceDir() + kIadeFisiLayout);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    slipprint::expectKnownTags(bytes, TForm_IadePrintQR::IadeFisiTags());

    useLayout(bytes);
    bool result = false;
    QString text;
    const RenderedReport report = printed(iade, &result, &text);
    EXPECT_TRUE(result);
    ASSERT_EQ(report.pages.size(), 1u);
    for (const char* part : {"e-vorn İade Fişi", "İADECİ", "MERKEZ", "12.03.26", "13.03.26", "Bozuk ambalaj",
                             "Ali Çiftçi", "Şükrü Güneş", "Güneş Tarım", "ÇİÇEK İLACI", "GÜBRE ŞEKER",
                             // a fractional quantity and the amounts with their kuruş
                             "2,4", "514,40 YTL", "1.234,56 YTL", "10,125 YTL", "10,13 YTL",
                             // the slip total over the live lines, the sub-account's sales
                             "1.244,69 YTL", "2.500,00 YTL"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("5,00 YTL"))) << text.toStdString();
}

TEST_F(IadePrintTest, TagTextsAlignmentAndFont)
{
    // A ":FONT" line is a comment here: everything prints in Courier New.
    useLayout(layoutFile({
        QStringLiteral(":FONT Arial"),
        QStringLiteral(":SAYFA 210 297  10  10  10  10  9"),
        QStringLiteral(":BASLIK  40"),
        QStringLiteral("@  0   0  40   5 IADEFISI-NO"),
        QStringLiteral("@  0   5  40   5 IADEFISI-TOPLAM"),
        QStringLiteral("@  0  10  40   5 MUSTERI-ADISOYADI"),
        QStringLiteral("@  0  15  40   5 KOMISYONCU-ADISOYADI"),
        QStringLiteral("@  0  20  40   5 EKHESAP-DONUM"),
        QStringLiteral("@  0  25  40   5 EKHESAP-BAKIYE"),
        QStringLiteral("@  0  30  40   5 SUBEADI"),
        QStringLiteral(":SATIR   5  8"),
        QStringLiteral("@  0   0  20   4 IADEKALEM-ADET"),
        QStringLiteral("@ 20   0  40   4 IADEKALEM-TUTAR"),
        QStringLiteral("@ 60   0  10   4 MAL-KDVORANI"),
        QStringLiteral("@ 70   0  10   4 SATIRNO"),
    }));
    const RenderedReport report = printed(iade);
    ASSERT_EQ(report.pages.size(), 1u);
    EXPECT_EQ(report.texts(0),
              (QStringList{QString::number(iade), "1.244,69 YTL", "Ali Çiftçi", "Şükrü Güneş", "13",
                           "2.500,00 YTL",
                           "MERKEZ", "2,4", "1.234,56 YTL", "18", "1", "1", "10,13 YTL", "18", "2"}));
    const auto& items = report.pages[0].items;
    EXPECT_EQ(items[0].align, Align::Right);
    EXPECT_EQ(items[2].align, Align::Left);
    EXPECT_TRUE(items[0].font.bold);   // the title band
    EXPECT_FALSE(items[7].font.bold);
    for (const auto& item : items)
        EXPECT_EQ(item.font.family, QStringLiteral("Courier New"));
}

TEST_F(IadePrintTest, OffSwitchMissingSlipAndMissingLayout)
{
    useLayout(layoutFile({QStringLiteral(":BASLIK  10"), QStringLiteral("@  0   0  40   5 MUSTERI-ADISOYADI"),
                          QStringLiteral(":SATIR   5  8"), QStringLiteral("@  0   0  40   5 MAL-ADI")}));
    // Only the three exact spellings switch printing off.
    struct Case {
        const char* yaziciYaz;
        bool prints;
    };
    for (const Case& c : {Case{"Yazma", false}, Case{"YAZMA", false}, Case{"yazma", false}, Case{"YaZMa", true},
                          Case{"Yok", true}}) {
        dm->AppSettings.YaziciYaz = QString::fromUtf8(c.yaziciYaz);
        bool result = !c.prints;
        const RenderedReport report = printed(iade, &result);
        EXPECT_EQ(result, c.prints) << c.yaziciYaz;
        EXPECT_EQ(report.pages.empty(), !c.prints) << c.yaziciYaz;
    }

    // A deleted slip prints neither its header nor its lines.
    db.exec(QStringLiteral("UPDATE IADEFIS SET RECORD_CODE = 0 WHERE RECORD_NO = %1").arg(iade));
    EXPECT_EQ(printed(iade).texts(0), QStringList{});

    // No layout file: the message with its help, then the empty slip.
    ASSERT_TRUE(QFile::remove(dm->AppSettings.SlipLayoutPaths.IadeFisi));
    MessageResponder boxes;
    KeepingPdf pdf(working.path());
    TForm_IadePrintQR form;
    form.setTarget(&pdf);
    EXPECT_TRUE(form.PrintIadeFisi(iade));
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].text,
              QStringLiteral("Kayıt işlemi gerçekleştirildi.\r\nİade fişi dizayn dosyası bulunamadı.!"));
    EXPECT_EQ(boxes.messages()[0].helpContext, 1141);
    EXPECT_EQ(pdf.jobs().size(), 1u);
}
