// The collection slip print, run whole on collection rows written straight
// into the database: its jobs go to PDF files and the rendered reports are
// kept, so the tests read the items' texts, alignment and fonts.
#include "SalesTest.h"
#include "SlipPrintTesting.h"

#include "platform/report/Painter.h"
#include "platform/text/Cp1254.h"
#include "collections/Unit_TahsilatPrintQR.h"

#include <QFile>

#include <set>

using namespace collections;
using platform::report::Align;
using platform::report::BandKind;
using platform::report::JobSettings;
using platform::report::PageItem;
using platform::report::PdfTarget;
using platform::report::RenderedReport;
using platform::ui::MessageResponder;
using slipprint::KeepingPdf;
using slipprint::layoutFile;

namespace {

// Joined to the source folder by the shipped layout's test; the other tests write small layouts of
// their own.
const QString kLayout = QStringLiteral("/layouts/TahsilatFisi.ZELP");

// The items a probe layout prints on its title band, one per tag.
const QStringList kProbe = {
    QStringLiteral(":SAYFA 210 297  10  10  10  10  9"),
    QStringLiteral(":BASLIK  40"),
    QStringLiteral("@  0   0  40   5 TAHSILATFISI-MEBLAG"),
    QStringLiteral("@  0   5  40   5 TAHSILATFISI-ISKONTO"),
    QStringLiteral("@  0  10  40   5 TAHSILATFISI-TURU"),
    QStringLiteral("@  0  15  40   5 MUSTERI-ADISOYADI"),
    QStringLiteral("@  0  20  40   5 KOMISYONCU-ADISOYADI"),
    QStringLiteral("@  0  25  40   5 EKHESAP-SATISTOPLAM"),
    QStringLiteral("@  0  30  40   5 SUBEADI"),
};

}  // namespace

// A test puts a layout where the settings look for it, inserts a collection row and then prints
// it. The layout has to be written before the print, since the form reads the file when it prints.
class TahsilatPrintTest : public SalesTest {
protected:
    // The base set-up runs first because the rows below need its database. The single sale of 250
    // is what EKHESAP-SATISTOPLAM later prints as "250 TL", and the agent's ADI and SOYADI come
    // out joined as "Kemal Komisyon".
    void SetUp() override
    {
        SalesTest::SetUp();
        musteri = customer();
        ekhesap = ekHesap(musteri);
        agent = books::agent(db, {{"RECORD_ID", 7}, {"ADI", "Kemal"}, {"SOYADI", "Komisyon"}, {"HALNO", 12},
                                  {"SIRKETADI", "Hal Ltd"}, {"GRUP", "HAL"}, {"ADRES", "Hal Adres"}, {"SEHIR", "ANTALYA"}});
        saleLine(musteri, ekhesap, goods({.adi = "İLAÇ", .barkod = "869001"}), 250, 0);
    }

    // A desk collection of 110 with a discount of 10.
    int collection(int kind, int komisyoncu)
    {
        // A fixed day keeps the printed date predictable: the shipped slip shows it as "10.03.26".
        const QDate day(2026, 3, 10);
        // MEBLAG includes the discount, so the slip prints 110 - 10 = "100,00 TL" as the amount
        // and "10,00 TL" as the discount. The kind is stored as a number: 1 prints "Nakit", 5
        // "POS", and 9, which has no word, prints as "9".
        return books::collection(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekhesap},
                                      {"KOMISYONCURECORDNO", komisyoncu}, {"FISTARIHI", day}, {"INSERTDATE", day},
                                      {"MEBLAG", 110.0}, {"ISKONTO", 10.0}, {"TAHSILATTURU", kind}, {"USERADI", "VEZNE"},
                                      {"DAGITILANMEBLAG", 110.0}, {"EVRAK", "EV-9"}, {"BANKA", "Ziraat"},
                                      {"BORCLU", "Mehmet Borçlu"}, {"ACIKLAMA", "Mart tahsilatı"}});
    }

    // Replaces whatever layout an earlier call left. The bytes reach the disk when the QFile goes
    // out of scope, so the file is complete before the form opens it. A failed ASSERT_TRUE leaves
    // this helper but not the calling test.
    void useLayout(const QByteArray& bytes)
    {
        QFile f(dm->AppSettings.SlipLayoutPaths.TahsilatFisi);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // Prints the slip; answers its one report (empty when nothing printed).
    RenderedReport printed(int tahsilat, bool* result = nullptr)
    {
        // Collects message boxes raised while the form prints, so the check below can show that
        // there were none.
        MessageResponder boxes;
        KeepingPdf pdf(working.path(), QStringLiteral("tahsilat"));
        TForm_TahsilatPrintQR form;
        form.setTarget(&pdf);
        // A count of 1 is passed here and one report is expected; the calls without a second
        // argument take their two copies from PRINTER_SET.INI.
        const bool r = form.PrintTahsilatFisi(tahsilat, 1);
        if (result)
            *result = r;
        EXPECT_TRUE(form.lastError().isEmpty()) << form.lastError().toStdString();
        EXPECT_TRUE(boxes.messages().empty());
        // With printing switched off no report exists, so reports[0] must not be reached. The
        // empty report returned has no pages, and the off switch test relies on that.
        if (pdf.reports.empty())
            return {};
        EXPECT_EQ(pdf.reports.size(), 1u);
        EXPECT_EQ(pdf.jobs()[0].settings.title, QStringLiteral("e-vorn Tahsilat Fişi"));
        return pdf.reports[0];
    }

    // Record numbers of the inserted rows, which collection() uses to link a new slip to its
    // customer and sub-account.
    int musteri = 0, ekhesap = 0, agent = 0;
};

TEST_F(TahsilatPrintTest, ShippedLayoutParsesAndUsesOnlyKnownTags)
{
    QFile f(testsupport::sourceDir() + kLayout);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // A tag in the shipped layout that the form does not know fails here, before anything is
    // printed.
    slipprint::expectKnownTags(bytes, TForm_TahsilatPrintQR::TahsilatFisiTags());

    // Printed whole: the slip, its customer, agent and amounts.
    useLayout(bytes);
    const RenderedReport report = printed(collection(1, agent));
    ASSERT_EQ(report.pages.size(), 1u);
    const QStringList texts = report.texts(0);
    // The order is left open so that items can be moved in the layout, but each part must equal
    // the whole text of an item, not just a piece of it.
    for (const char* part : {"e-vorn Tahsilat Fişi", "Nakit", "100,00 TL", "10,00 TL", "Ali Çiftçi",
                             "Kemal Komisyon", "EV-9", "Ziraat", "Mehmet Borçlu", "Mart tahsilatı", "VEZNE",
                             "250 TL", "10.03.26"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(part))) << part << "\n" << texts.join('|').toStdString();
}

TEST_F(TahsilatPrintTest, AmountWithoutDiscountKindWordsAndEmptyHeader)
{
    useLayout(layoutFile(kProbe));
    struct Case {
        int kind;
        int komisyoncu;   // -1: the test's agent; 999: no such row
        QStringList texts;
    };
    // The texts stand in the order of the probe's items from top to bottom, with left-out items
    // simply missing. The discount of 10 is already off the first amount in the cases that print.
    const std::vector<Case> cases = {
        {1, -1, {"100,00 TL", "10,00 TL", "Nakit", "Ali Çiftçi", "Kemal Komisyon", "250 TL", "MERKEZ"}},
        // No agent: his line left out, not "0" nor a blank name.
        {5, 0, {"100,00 TL", "10,00 TL", "POS", "Ali Çiftçi", "250 TL", "MERKEZ"}},
        {9, 0, {"100,00 TL", "10,00 TL", "9", "Ali Çiftçi", "250 TL", "MERKEZ"}},
        // The agent row missing: no header row, every field empty, the totals
        // too: no line prints.
        {1, 999, {}},
    };
    for (const Case& c : cases) {
        // The agent's record number comes from the fixture, so the table holds -1 for it and it is
        // swapped in here. 0 and 999 go into the row as they are.
        const RenderedReport report = printed(collection(c.kind, c.komisyoncu < 0 ? agent : c.komisyoncu));
        // Even the case without texts yields a page; it just carries no items.
        ASSERT_EQ(report.pages.size(), 1u);
        EXPECT_EQ(report.texts(0), c.texts) << c.kind << " " << c.komisyoncu;
        const auto& items = report.pages[0].items;
        // Must hold before items are read by index below.
        ASSERT_EQ(items.size(), size_t(c.texts.size()));
        if (items.empty())
            continue;
        // Items 0 and 2 are the amount and the kind in the cases with and without an agent,
        // because the agent's line comes later in the layout.
        EXPECT_EQ(items[0].align, Align::Right);
        EXPECT_EQ(items[2].align, Align::Center);
        // The title band prints bold.
        EXPECT_TRUE(items[0].font.bold);
    }
}

TEST_F(TahsilatPrintTest, ColumnAndRowBandsReadOnlyTheirHeight)
{
    // Font sizes of 14 and one that is no number: neither is read.
    useLayout(layoutFile({QStringLiteral(":SAYFA 210 297  10  10  10  10  9"),
                          QStringLiteral(":KOLON   8 ab"), QStringLiteral("@  0   0  40   5 SUBEADI"),
                          QStringLiteral(":SATIR   5 14"), QStringLiteral("@  0   0  40   5 TAHSILATFISI-NO")}));
    MessageResponder boxes;
    KeepingPdf pdf(working.path());
    TForm_TahsilatPrintQR form;
    form.setTarget(&pdf);
    form.PrintTahsilatFisi(collection(1, 0));
    EXPECT_TRUE(form.lastError().isEmpty()) << form.lastError().toStdString();
    // The bands are read from the form's own report, so the form has to stay alive for these
    // checks.
    const auto* detail = form.form().findBand(BandKind::Detail);
    ASSERT_NE(detail, nullptr);
    EXPECT_DOUBLE_EQ(detail->height, 5);
    // 0 means that the band sets no size of its own; the 14 on the :SATIR line would show here if
    // it were read.
    EXPECT_EQ(detail->font.pointSize, 0);   // the report's
    EXPECT_DOUBLE_EQ(form.form().findBand(BandKind::ColumnHeader)->height, 8);
    ASSERT_EQ(pdf.reports.size(), 1u);
    const auto& items = pdf.reports[0].pages.at(0).items;
    // One item comes out, the column header's branch name; the detail band adds none for this
    // slip.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, QStringLiteral("MERKEZ"));
    // The 9 is the last number of the :SAYFA line, which applies because "ab" on the :KOLON line
    // gives no size.
    EXPECT_EQ(items[0].font.pointSize, 9);
    EXPECT_TRUE(items[0].font.underline);
}

TEST_F(TahsilatPrintTest, OffSwitchMissingLayoutAndStoredCopies)
{
    useLayout(layoutFile(kProbe));
    const int slip = collection(1, 0);
    // Only the three exact spellings switch printing off.
    struct Case {
        const char* yaziciYaz;
        bool prints;
    };
    // "YaZMa" shows that the comparison is not simply case-insensitive, and "Yok" that another
    // word does not switch printing off. "Yok" also comes last, so printing is still on for the
    // steps after the loop.
    for (const Case& c : {Case{"Yazma", false}, Case{"YAZMA", false}, Case{"yazma", false}, Case{"YaZMa", true},
                          Case{"Yok", true}}) {
        dm->AppSettings.YaziciYaz = QString::fromUtf8(c.yaziciYaz);
        // Starts as the opposite of what is expected, so a result that was never set fails the
        // check.
        bool result = !c.prints;
        const RenderedReport report = printed(slip, &result);
        EXPECT_EQ(result, c.prints) << c.yaziciYaz;
        EXPECT_EQ(report.pages.empty(), !c.prints) << c.yaziciYaz;
    }

    // "SORMA": the stored copies, on the system's current printer, portrait.
    {
        // The inner block closes the file before the next form reads it.
        QFile ini(working.file(QStringLiteral("PRINTER_SET.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // Printer 3 and landscape are stored to show that they are not used: the jobs must carry
        // -1 and portrait. KOPYA=2 does count and gives two jobs.
        ini.write("[TAHSILAT]\r\nSECIM=VAR\r\nSORGU=SORMA\r\nYAZICI=3\r\nSAYFA=poLandscape\r\nKOPYA=2\r\n");
    }
    {
        KeepingPdf pdf(working.path());
        TForm_TahsilatPrintQR form;
        form.setTarget(&pdf);
        EXPECT_TRUE(form.PrintTahsilatFisi(slip));
        ASSERT_EQ(pdf.jobs().size(), 2u);
        for (const auto& job : pdf.jobs()) {
            EXPECT_EQ(job.settings.printerIndex, -1);
            EXPECT_EQ(job.settings.orientation, QPageLayout::Portrait);
        }
    }

    // No layout file: the message with its help, then the empty slip.
    ASSERT_TRUE(QFile::remove(dm->AppSettings.SlipLayoutPaths.TahsilatFisi));
    MessageResponder boxes;
    KeepingPdf pdf(working.path());
    // A new form, so nothing read from the layout by an earlier form can take part.
    TForm_TahsilatPrintQR form;
    form.setTarget(&pdf);
    EXPECT_TRUE(form.PrintTahsilatFisi(slip));
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].text,
              QStringLiteral("Kayıt işlemi gerçekleştirildi.\r\nTahsilat fişi dizayn dosyası bulunamadı.!"));
    EXPECT_EQ(boxes.messages()[0].helpContext, 1140);
    // PRINTER_SET.INI is still in place, so the empty slip is also printed twice.
    EXPECT_EQ(pdf.jobs().size(), 2u);
}
