// The sale slip print, run whole on a written slip with the shipped layout
// and its jobs going to PDF files read back with pdftotext; its off switch,
// missing layout and missing slip; the promissory note's text.
#include "SalesTest.h"

#include "../platform/report/PdfText.h"
#include "ModalSteps.h"
#include "data/Unit_ZELPData.h"
#include "platform/report/Painter.h"
#include "platform/report/Preview.h"
#include "platform/text/Cp1254.h"
#include "platform/text/NumberFormat.h"
#include "documents/ui/Unit_SatisPrintQR.h"
#include "collections/Unit_Senet_BaskiQR.h"
#include "sales/engine/CreditSale.h"

#include <QFile>

#include <set>

using namespace sales;
using platform::report::PdfTarget;
using platform::ui::MessageResponder;

namespace {

// Starts with a slash because it is joined straight onto sourceDir(). The tag test reads this file
// in place, the print tests through the copy shipLayout makes.
const QString kSatisFisiLayout = QStringLiteral("/layouts/SatisFisi.ZELP");

// Four different sale prices, so a line's price depends on which one setGoods takes. The lines
// whose amounts are checked get their own price through update afterwards.
documents::GoodsItem printItem(int recordNo)
{
    documents::GoodsItem g;
    g.RECORD_NO = recordNo;
    g.SATISFIYATI = {10, 20, 30, 40};
    return g;
}

// Uses EXPECT, so one run reports each missing part, with the whole text beside it. The parts are
// UTF-8 literals and go through fromUtf8 to keep their Turkish letters.
void expectAllIn(const QString& text, std::initializer_list<const char*> parts)
{
    for (const char* part : parts)
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
}

// An empty text passes this check, so call it beside expectAllIn on the same text, which proves
// that something was printed.
void expectLacks(const QString& text, std::initializer_list<const char*> parts)
{
    for (const char* part : parts)
        EXPECT_FALSE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
}

}  // namespace

// Fixture with one written slip that has an agent, a prescription and three lines, the third
// switched off after writing. Tests either print that slip or write their own for the same
// customer; printed() runs the form into a PDF and hands back its text.
class SatisPrintTest : public SalesTest {
protected:
    // The order matters: the sub-account needs the keys of the customer and the agent, the header
    // needs all three, and the row edits at the end need the key that writeSlip returns. If an
    // ASSERT fails here, gtest skips the test body.
    void SetUp() override
    {
        SalesTest::SetUp();
        musteri = customer();
        books::set(db, "MUSTERI", musteri, {{"BABAADI", "Hüseyin"}, {"ILCE", "KUMLUCA"}, {"VERGINO", "1234567890"}});
        const int agent = books::agent(db, {{"RECORD_ID", 77}, {"ID", "K0000077"}, {"ADI", "Şükrü"},
                                            {"SOYADI", "Güneş"}, {"HALNO", 12}, {"SIRKETADI", "Güneş Tarım"},
                                            {"GRUP", "HAL"}, {"ADRES", "Hal içi"}, {"SEHIR", "MERSİN"}});
        ek = ekHesap(musteri, 1, 1, agent);
        const int ilac = goods({.adi = "ÇİÇEK İLACI", .barkod = "869001"});
        const int gubre = goods({.adi = "GÜBRE ŞEKER", .barkod = "869002"});
        const int silinen = goods({.adi = "SİLİNEN MAL", .barkod = "869003"});

        SlipHeader h;
        h.musteri = musteri;
        h.ekHesap = ek;
        h.komisyoncu = agent;
        h.fisTarihi = QDate(2026, 3, 10);
        h.fisVadesi = QDate(2026, 4, 9);
        h.aciklama = "Sezon başı";
        h.receteNo = "RCT-7";
        h.receteTarih = QDate(2026, 3, 9);
        h.receteMuhendis = "Zir. Müh. Ayşe Işık";
        documents::GoodsLines lines;
        lines.setGoods(1, printItem(ilac), 1);
        lines.update(1, {.quantity = 3, .price = 12.5, .batch = "B-01", .manufacture = QDate(2026, 1, 5),
                         .expiry = QDate(2028, 1, 5)});
        lines.setGoods(2, printItem(gubre), 1);
        // 1.5 x 1234.567 = 1851.8505, which must print as 1.851,85. The price has three decimals,
        // so the slip also shows whether the unit price keeps them.
        lines.update(2, {.quantity = 1.5, .price = 1234.567, .pest = "Yaprak biti", .batch = "B-02"});
        lines.setGoods(3, printItem(silinen), 1);
        // A batch found on no other line, so that its absence from the print proves this line was
        // left out.
        lines.line(3).batch = "B-03";
        const data::Outcome w = writeSlip(dm->IBDatabase_ZELP, h, lines, {"KASİYER", "MERKEZ", 1, InvoiceMode::None});
        ASSERT_TRUE(w.written());
        slip = w.key;
        // Finds a line's row by slip and goods. This gives one row only while each goods stands
        // once on the slip, as it does here.
        const auto lineOf = [&](int mal) {
            return db.scalar(QStringLiteral("SELECT RECORD_NO FROM SATISKALEM WHERE SATISFISRECORDNO = %1"
                                            " AND MALRECORDNO = %2").arg(slip).arg(mal)).toInt();
        };
        // Interest on the first line: its total is no longer quantity x price.
        books::set(db, "SATISKALEM", lineOf(ilac), {{"TOPLAM", 40.0}, {"VADEFARKITOPLAMI", 2.5}});
        // Done after writing, so the row stays in the table with its slip number and the print
        // itself has to pass over it.
        books::set(db, "SATISKALEM", lineOf(silinen), {{"RECORD_CODE", 0}});
    }

    // QFile::copy does not overwrite, so a second call in one test would fail while the first copy
    // is there. The ASSERT leaves only this helper; the calling test runs on.
    void shipLayout()
    {
        ASSERT_TRUE(QFile::copy(testsupport::sourceDir() + kSatisFisiLayout, dm->AppSettings.SlipLayoutPaths.SatisFisi));
    }

    // Prints the slip; answers the text of its one job (empty when none).
    QString printed(int number, MessageResponder& boxes, bool* result = nullptr)
    {
        // Declared before the form, which keeps a pointer to it, so the target is destroyed after
        // the form.
        PdfTarget pdf(working.path(), QStringLiteral("satis"));
        documents::TForm_SatisPrintQR form;
        form.setTarget(&pdf);
        const bool r = form.PrintSatisFisi(number);
        if (result)
            *result = r;
        EXPECT_TRUE(form.lastError().isEmpty()) << form.lastError().toStdString();
        // With the print switched off there is no job. Leaving here keeps jobs()[0] below from
        // reading an empty list, and the caller gets an empty text.
        if (pdf.jobs().empty())
            return {};
        EXPECT_EQ(pdf.jobs().size(), 1u);
        EXPECT_EQ(pdf.jobs()[0].settings.title, QStringLiteral("e-vorn Satış Fişi"));
        return pdfText(pdf.jobs()[0].path);
    }

    int musteri = 0, ek = 0, slip = 0;
};

// Compares both ways: a tag in the layout that the form does not know fails, and so does a tag of
// the form that the layout never uses. Sets are compared, so a tag used several times counts once.
TEST_F(SatisPrintTest, ShippedLayoutUsesEveryTagAndNothingElse)
{
    QFile f(testsupport::sourceDir() + kSatisFisiLayout);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    std::set<QString> used;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        // The carriage return is cut first, or it would end up in a name that runs to the end of
        // its line. CP1254 has one byte per character, so decoding does not shift the columns read
        // below.
        const QString line = platform::text::fromCp1254(raw.endsWith('\r') ? raw.chopped(1) : raw);
        // The name starts at index 17 and takes at most 32 characters: an @ line of 25 characters
        // gives the 8 from 17 to 24. The size test must stand before line[17], and a quote there
        // means the line is not counted as a tag.
        if (line.startsWith(u'@') && line.size() > 17 && line[17] != u'"')
            used.insert(line.mid(17, 32));
    }
    std::set<QString> known;
    for (const auto& tag : documents::TForm_SatisPrintQR::SatisFisiTags())
        known.insert(tag.name);
    EXPECT_EQ(used, known);
}

TEST_F(SatisPrintTest, SavedSlipPrintsItsAccountsLinesAndTotals)
{
    shipLayout();
    MessageResponder boxes;
    bool result = false;
    const QString text = printed(slip, boxes, &result);
    EXPECT_TRUE(result);
    EXPECT_TRUE(boxes.messages().empty());
    // The stored 40 must print, not 3 x 12.5 = 37.5. With the second line the total is 40 +
    // 1851.85 = 1891.85.
    expectAllIn(text, {"e-vorn Satış Fişi", "KASİYER", "MERKEZ", "10.03.26", "09.04.26", "Sezon başı",
                          // the customer, the sub-account, its agent
                          "Ali Çiftçi", "Hüseyin", "KUMLUCA", "1234567890", "Veli", "DOMATES", "SERA", "EK1",
                          "Şükrü Güneş", "Güneş Tarım", "MERSİN",
                          // the prescription
                          "RCT-7", "09.03.26", "Zir. Müh. Ayşe Işık",
                          // the lines: quantity, price, stored total, batch, pest, dates
                          "ÇİÇEK İLACI", "GÜBRE ŞEKER", "12,5 TL", "40 TL", "1,5", "1.234,567 TL", "1.851,85 TL",
                          "B-01", "B-02", "Yaprak biti", "05.01.26", "05.01.28",
                          // the slip total is the sum of the stored line totals
                          "1.891,85 TL"});
    // A line of code 0 is no longer on the slip.
    expectLacks(text, {"SİLİNEN MAL", "B-03"});
    // The sub-account's figures of the totals procedure.
    const double satis = db.scalar(QStringLiteral("SELECT TUMSATISLAR FROM PRCDREKHESAPTOPLAMLARI(%1)").arg(ek)).toDouble();
    // The next check looks for a substring, so a zero or tiny figure could be found by chance
    // inside another amount. This bound rules that out.
    EXPECT_GT(satis, 1891);
    EXPECT_TRUE(text.contains(platform::text::formatFloat(QStringLiteral(",.## TL"), satis)));
}

// A slip of half-kuruş lines (2,5 x 65,45 = 163,625): its total under the
// lines is the sum of the lines as printed, 751,65 + 163,62 = 915,27, as the
// balance printed under it counts them.
TEST_F(SatisPrintTest, TheSlipTotalIsTheSumOfItsLinesAsPrinted)
{
    shipLayout();
    SlipHeader h;
    h.musteri = musteri;
    h.ekHesap = ek;
    h.fisTarihi = QDate(2026, 3, 10);
    h.fisVadesi = QDate(2026, 4, 9);
    h.komisyoncu = db.scalar(QStringLiteral("SELECT KOMISYONCURECORDNO FROM EKHESAP WHERE RECORD_NO = %1").arg(ek))
                       .toInt();   // the sub-account's agent
    documents::GoodsLines lines;
    lines.setGoods(1, printItem(goods({.adi = "KARATE", .barkod = "869101"})), 1);
    lines.update(1, {.quantity = 3, .price = 250.55, .batch = "K-102"});
    lines.setGoods(2, printItem(goods({.adi = "MANTAR", .barkod = "869102"})), 1);
    lines.update(2, {.quantity = 2.5, .price = 65.45, .batch = "M-202"});
    const data::Outcome w = writeSlip(dm->IBDatabase_ZELP, h, lines, {"KASİYER", "MERKEZ", 1, InvoiceMode::None});
    ASSERT_TRUE(w.written()) << (w.check ? w.check->text.toStdString() : std::string());
    MessageResponder boxes;
    const QString text = printed(w.key, boxes);
    expectAllIn(text, {"751,65 TL", "163,62 TL", "915,27 TL"});
    // Adding before rounding gives 751.65 + 163.625 = 915.275, which could print as 915,28. Its
    // absence shows that the rounded line amounts were added.
    expectLacks(text, {"915,28"});
}

// A slip without an agent (its row numbered 0 stands for none) prints no
// agent block: neither its caption nor "No: 0" and "00000000"; money in the
// Part's format, the kuruş only where there are some.
TEST_F(SatisPrintTest, ASlipWithoutAnAgentLeavesItsBlockOut)
{
    shipLayout();
    SlipHeader h;
    h.musteri = musteri;
    // A second sub-account, made without an agent, since the fixture's own one has one. The
    // header's komisyoncu is left unset as well.
    h.ekHesap = ekHesap(musteri);
    h.fisTarihi = QDate(2026, 3, 10);
    documents::GoodsLines lines;
    lines.setGoods(1, printItem(goods({.adi = "ÜRE"})), 1);
    // 2 x 425 = 850: both amounts are whole, so they must print without decimals.
    lines.update(1, {.quantity = 2, .price = 425, .batch = "B-9"});
    const data::Outcome w = writeSlip(dm->IBDatabase_ZELP, h, lines, {"KASİYER", "MERKEZ", 1, InvoiceMode::None});
    ASSERT_TRUE(w.written()) << (w.check ? w.check->text.toStdString() : std::string());
    MessageResponder boxes;
    const QString text = printed(w.key, boxes);
    expectAllIn(text, {"MÜŞTERİ", "Ali Çiftçi", "EK HESAP", "Veli", "ÜRE", "425 TL", "850 TL"});
    expectLacks(text, {"KOMİSYONCU", "00000000", "Hal No:", "Şirket:"});
}

// The steps build on each other: the switch is tried on the intact slip, then the slip's header is
// switched off, and the layout is removed last. The final print therefore has neither header row
// nor layout.
TEST_F(SatisPrintTest, OffSwitchMissingLayoutAndMissingSlip)
{
    struct Case {
        const char* yaziciYaz;
        bool prints;
    };
    shipLayout();
    // Three spellings switch the print off, but yAzma does not, so the setting is not compared
    // regardless of case. Another word, such as Yok, prints.
    for (const Case& c : {Case{"Yazma", false}, Case{"YAZMA", false}, Case{"yazma", false}, Case{"yAzma", true},
                          Case{"Yok", true}}) {
        dm->AppSettings.YaziciYaz = QString::fromUtf8(c.yaziciYaz);
        MessageResponder boxes;
        // Starts as the opposite of the expected answer, so a result that was never set fails the
        // check.
        bool result = !c.prints;
        const QString text = printed(slip, boxes, &result);
        EXPECT_EQ(result, c.prints) << c.yaziciYaz;
        EXPECT_EQ(text.contains(QStringLiteral("Ali Çiftçi")), c.prints) << c.yaziciYaz;
        EXPECT_TRUE(boxes.messages().empty()) << c.yaziciYaz;
    }
    dm->AppSettings.YaziciYaz = QStringLiteral("Yok");

    // A slip that finds no header row prints its bands empty.
    db.exec(QStringLiteral("UPDATE SATISFIS SET RECORD_CODE = 0 WHERE RECORD_NO = %1").arg(slip));
    {
        MessageResponder boxes;
        const QString text = printed(slip, boxes);
        expectAllIn(text, {"e-vorn Satış Fişi", "FİŞ TOPLAMI"});
        // The lone comma stands for amounts with decimals: not one may appear on the empty slip,
        // in its lines or its totals.
        expectLacks(text, {"Ali Çiftçi", "ÇİÇEK İLACI", "KASİYER", ","});
    }

    // No layout file: the message, then the empty slip all the same.
    QFile::remove(dm->AppSettings.SlipLayoutPaths.SatisFisi);
    MessageResponder boxes;
    bool result = false;
    printed(slip, boxes, &result);
    EXPECT_TRUE(result);
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].text,
              QStringLiteral("Kayıt işlemi gerçekleştirildi.\r\nSatış fişi dizayn dosyası bulunamadı.!"));
    EXPECT_EQ(boxes.messages()[0].helpContext, 1139);
}

TEST_F(SatisPrintTest, PromissoryNoteCarriesTheDebtor)
{
    // Long enough to need a second line on the note. The test looks for its first and last words,
    // so a cut-off address fails.
    const QString address = QStringLiteral("Cumhuriyet Mahallesi Atatürk Caddesi No 12 Daire 3 Yukarı Köy Girişi");
    books::set(db, "MUSTERI", musteri, {{"ADRES", address}, {"ILCE", "KUMLUCA"}});
    collections::TForm_Senet_BaskiQR note;
    // No customer has this number, so loading must answer false. The same form then loads the real
    // customer, which shows that a failed load does not block the next.
    note.MusteriRecordNo = 999999;
    EXPECT_FALSE(note.LoadBorclu());
    note.MusteriRecordNo = musteri;
    ASSERT_TRUE(note.LoadBorclu());

    const auto report = note.report();
    // The page is measured in millimetres: 8.5 x 25.4 = 215.9 wide and 11 x 25.4 = 279.4 long.
    EXPECT_DOUBLE_EQ(report.page.width, 215.9);   // Letter
    EXPECT_DOUBLE_EQ(report.page.length, 279.4);
    ASSERT_EQ(report.pages.size(), 1u);
    const QString pdf = working.file(QStringLiteral("senet.pdf"));
    ASSERT_TRUE(platform::report::writePdf(report, pdf));
    const QString text = pdfText(pdf);
    expectAllIn(text, {"ÖDEME TARİHİ", "TÜRK LİRASI", "İşbu emre muharrer senedim", "ahzolunmuştur",
                          "mahkemelerinin selahiyetini", "BORCLU :", "Ali Çiftçi",
                          "TC Kimlik no, Vergi dairesi Hesap No", "KUMLUCA", "ANTALYA",
                          // the address wraps onto its second line
                          "Cumhuriyet Mahallesi", "Girişi"});
}

TEST_F(SatisPrintTest, NoteCommandShowsThePreviewOnlyForAFoundCustomer)
{
    testsupport::ModalWatchdog watchdog;
    collections::printSenet(999999);   // no row: nothing is shown (the watchdog would fail a modal window)
    bool preview = false;
    // Must be set before printSenet, which does not return until the modal window closes; the
    // handler closes it. preview stays false if no window comes or if it is of another type.
    testsupport::onNextModal([&](QWidget* modal) {
        preview = dynamic_cast<platform::report::ReportPreviewDialog*>(modal) != nullptr;
        modal->close();
    });
    collections::printSenet(musteri);
    EXPECT_TRUE(preview);
}
