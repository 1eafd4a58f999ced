// The sales invoice print: the amounts in words, and the print run whole on
// invoices written straight into the database, its jobs going to PDF files.
#include "SalesTest.h"
#include "SlipPrintTesting.h"

#include "platform/report/Painter.h"
#include "platform/text/AmountInWords.h"
#include "platform/text/Cp1254.h"
#include "sales/Unit_SatisFaturaQR.h"

#include <QFile>

#include <gtest/gtest.h>

#include <limits>
#include <set>

using namespace sales;
using platform::report::Align;
using platform::report::BandKind;
using platform::report::RenderedReport;
using platform::text::AmountInWords;
using platform::text::HundredsInWords;
using platform::ui::MessageResponder;
using slipprint::KeepingPdf;
using slipprint::layoutFile;

// The cases pin the joining rules: the words run together, a group of 1 before thousand is plain
// "Bin" while a million keeps its "Bir", and an empty group leaves nothing behind. So 1001000
// gives "BirMilyonBin", but 101000 gives "YüzBirBin", since its thousands group is 101 and not 1.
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
    // The table is UTF-8, as "Yüz" and "Dört" keep their ü and ö, so the words go through fromUtf8
    // before the comparison. The value behind << names the failing case.
    for (const auto& c : cases)
        EXPECT_EQ(AmountInWords(c.value), QString::fromUtf8(c.words)) << c.value;

    // The ends of the range have words, not a crash or a stray sign.
    EXPECT_TRUE(AmountInWords(std::numeric_limits<qint64>::max()).startsWith(QStringLiteral("DokuzKentilyon")));
    // The smallest qint64 has no positive counterpart in the type, so a plain negation before
    // spelling it would overflow.
    EXPECT_TRUE(AmountInWords(std::numeric_limits<qint64>::min()).startsWith(QStringLiteral("EksiDokuzKentilyon")));
}

// The helper spells one group of three digits. Zero gives no word here, while the full amount 0 is
// "Sifir", and 1000 lies past the group and gives an empty text as well.
TEST(AmountInWords, HundredsOfOneGroup)
{
    // A null and an empty QString compare equal, so this accepts either.
    EXPECT_EQ(HundredsInWords(0), QString());
    EXPECT_EQ(HundredsInWords(7), QStringLiteral("Yedi"));
    EXPECT_EQ(HundredsInWords(60), QStringLiteral("Altmis"));
    EXPECT_EQ(HundredsInWords(208), QStringLiteral("IkiYüzSekiz"));
    EXPECT_EQ(HundredsInWords(1000), QString());
}

// The lira and the kuruş are spelled separately, and the KR part is left out when the kuruş come
// to zero. A negative total carries its "Eksi" on the lira alone.
TEST(AmountInWords, InvoiceTotalInLiraAndKurus)
{
    // Cases near a half show the rounding: 0.125 is 12.5 kuruş and goes to 12, 0.135 is 13.5 and
    // goes to 14. As a double 1.15 lies slightly below its decimal value, so cutting off the kuruş
    // instead of rounding would give 14 and not 15.
    const struct {
        double total;
        const char* words;
    } cases[] = {
        {1234.50, "BinIkiYüzOtuzDört TL.Elli KR dir."},
        {2000.00, "IkiBin TL dir."},
        {1001000.00, "BirMilyonBin TL dir."},
        {100000.00, "YüzBin TL dir."},
        {1001.00, "BinBir TL dir."},
        {0.75, "Sifir TL.YetmisBes KR dir."},
        {0, "Sifir TL dir."},
        // The kuruş round to 100: one lira more.
        {12.999, "OnÜc TL dir."},
        // Held to four decimals: half a kuruş goes to the even one.
        {0.125, "Sifir TL.OnIki KR dir."},
        {0.135, "Sifir TL.OnDört KR dir."},
        {1.15, "Bir TL.OnBes KR dir."},
        {1000000.01, "BirMilyon TL.Bir KR dir."},
        {-20.5, "EksiYirmi TL.Elli KR dir."},
    };
    // Totals are passed as doubles, as the invoice stores them, so the cases cover binary
    // fractions too.
    for (const auto& c : cases)
        EXPECT_EQ(invoiceTotalInWords(c.total), QString::fromUtf8(c.words)) << c.total;
}

namespace {

// One item per tag: the header and totals on the title band, the lines on
// the detail band.
QByteArray probe(const QStringList& titleTags, const QStringList& lineTags = {})
{
    // The title band is 80 high and each tag takes 5, so it holds up to 16 tags; the longest list
    // in these tests has 14 and ends at 70.
    QStringList lines = {QStringLiteral(":SAYFA 210 297  10  10  10  10  9"), QStringLiteral(":BASLIK  80")};
    int top = 0;
    for (const QString& tag : titleTags) {
        // The number is padded to three places to keep the layout's columns in line. The items
        // stand below each other, so the order of the tags is the order of the texts in the
        // report.
        lines << QStringLiteral("@  0 %1 190   5 %2").arg(top, 3).arg(tag);
        top += 5;
    }
    // Without line tags there is no detail band, and the printed texts are then those of the title
    // band alone, however many lines the invoice has.
    if (!lineTags.isEmpty()) {
        lines << QStringLiteral(":SATIR   5");
        int left = 0;
        for (const QString& tag : lineTags) {
            // The items are 30 wide and start 31 apart, so six of them end at 185, still within
            // the 190 given to the title items.
            lines << QStringLiteral("@%1   0  30   5 %2").arg(left, 3).arg(tag);
            left += 31;
        }
    }
    return layoutFile(lines);
}

// The tests fill this with designated initializers, which must follow the order of the fields
// here. Fields left out keep these defaults, so a line that names no rate has 18 % VAT.
struct PrintedInvoiceLine {
    int mal = 0;   // 0: a line without goods, as the special invoice writes it
    double adet = 1;
    double fiyat = 0;
    double kdv = 18;
    // Both discounts are percentages. They are stored with the line but do not lower the amounts
    // that invoice() adds up.
    double iskonto1 = 0;
    double iskonto2 = 0;
    QString adi{};
};

}  // namespace

class SatisFaturaPrintTest : public SalesTest {
protected:
    void SetUp() override
    {
        // The base goes first, since the records made below come from its helpers.
        SalesTest::SetUp();
        musteri = customer();
        ekhesap = ekHesap(musteri);
        ilac = goods({.adi = "İLAÇ", .barkod = "869001"});
        gubre = goods({.adi = "GÜBRE", .barkod = "869002"});
        // A sale of 250 and a collection of 40 leave the customer a balance of 210, the figures
        // the account test expects in print.
        saleLine(musteri, ekhesap, ilac, 250, 0);
        collection(musteri, ekhesap, 40);
    }

    // An invoice of the kind (3 sale, 5 supplier return) with its lines, its
    // totals as the entry stores them.
    int invoice(int kind, const std::vector<PrintedInvoiceLine>& lines, int party = -1)
    {
        // The sums are gross: quantity times price, with no discount taken off. The printed VAT
        // breakdown is net of discounts, so the two differ as soon as a line has one.
        double toplam = 0, kdv = 0;
        for (const auto& l : lines) {
            toplam += l.adet * l.fiyat;
            kdv += l.adet * l.fiyat * l.kdv / 100;
        }
        const QDate day(2026, 3, 10);
        // A party of -1 stands for the fixture's customer, while 0 is written as it is and means
        // no party. YUVARLAMA is kept in hundredths: the -50 here prints as "-0,50" and matches
        // the 0.5 taken off GENELTOPLAM.
        const int fatura = books::invoice(
            db, {{"RECORD_CODE", kind}, {"FATURASERINO", serial++}, {"FATURATARIHI", day},
                 {"INSERTDATE", QDate(2026, 3, 11)}, {"MUSTERIRECORDNO", party < 0 ? musteri : party},
                 {"MUSTERIADI", "Ali Çiftçi"}, {"MUSTERIBABAADI", "Hasan"}, {"MUSTERICIFTCIBELGENO", "CB-1"},
                 {"MUSTERIADRESI", "Çarşı Mah. 5"}, {"MUSTERIILCE", "MERKEZ"}, {"MUSTERISEHIR", "ANTALYA"},
                 {"MUSTERIVERGIDAIRESI", "KALE"}, {"MUSTERIVERGINO", "123"}, {"TOPLAM", toplam}, {"TOPLAMKDV", kdv},
                 {"GENELTOPLAM", toplam + kdv - 0.5}, {"YUVARLAMA", -50}, {"USERADI", "FATURACI"},
                 {"VADE_TARIHI", QDate(2026, 4, 10)}, {"ACIKLAMA", "Mart faturası"}});
        // The lines are tied to the header by the record number just returned, so the header has
        // to be written first.
        for (const auto& l : lines)
            books::invoiceLine(db, {{"RECORD_CODE", kind}, {"SATISFATURARECORDNO", fatura}, {"MUSTERIRECORDNO", musteri},
                                    {"MALRECORDNO", l.mal}, {"FATURATARIHI", day}, {"ADET", l.adet},
                                    {"FIYAT", l.fiyat}, {"ISKONTO1", l.iskonto1}, {"ISKONTO2", l.iskonto2},
                                    {"KDVORANI", l.kdv}, {"TOPLAM", l.adet * l.fiyat}, {"USERADI", "FATURACI"},
                                    {"KALEM_ADI", l.adi}});
        return fatura;
    }

    // Replaces the layout at the path the settings name, so each call sets the form for the prints
    // that follow. The file is closed when f goes out of scope, before anything reads it. A failed
    // ASSERT leaves this helper, not the test that called it.
    void useLayout(const QByteArray& bytes)
    {
        QFile f(dm->AppSettings.SlipLayoutPaths.SatisFaturasi);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // Rewrites the whole file with a single [FATURA] section, so no key from an earlier call stays
    // in force.
    void printerSettings(const QByteArray& fatura)
    {
        QFile ini(working.file(QStringLiteral("PRINTER_SET.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[FATURA]\r\n" + fatura);
    }

    // Prints the invoice; answers its one report (empty when nothing printed).
    RenderedReport printed(int fatura, TForm_SatisFaturaQR* window = nullptr)
    {
        // Stands ready before the form runs, so that a message box raised by the print is
        // recorded; a normal print must raise none.
        MessageResponder boxes;
        KeepingPdf pdf(working.path(), QStringLiteral("fatura"));
        TForm_SatisFaturaQR own;
        // A caller passes its own window when it wants to look at the form's state afterwards,
        // such as the KDV() groups; otherwise the local one serves.
        TForm_SatisFaturaQR& form = window ? *window : own;
        form.setTarget(&pdf);
        EXPECT_TRUE(form.PrintSatisFaturasi(fatura));
        EXPECT_TRUE(form.lastError().isEmpty()) << form.lastError().toStdString();
        EXPECT_TRUE(boxes.messages().empty());
        if (pdf.reports.empty())
            return {};
        // These are EXPECTs because gtest's ASSERT macros need a function that returns void. The
        // empty case has already returned, so the first job and report can be indexed.
        EXPECT_EQ(pdf.reports.size(), 1u);
        EXPECT_EQ(pdf.jobs()[0].settings.title, QStringLiteral("ZELP.SatışFatura"));
        EXPECT_TRUE(QFile::exists(pdf.jobs()[0].path));
        offeredAs = pdf.jobs()[0].settings.fileName;
        return pdf.reports[0];
    }

    QString offeredAs;   // the last print's file name offered in the printer's place

    int musteri = 0, ekhesap = 0, ilac = 0, gubre = 0;
    int serial = 4711;   // the next invoice's; each invoice has its own
};

// The two lines at 8 % must merge into one group though another rate stands between them. Its base
// is 100 less 10 %, or 90, plus 50 less half, or 25: together 115, with a VAT of 9.20.
TEST_F(SatisFaturaPrintTest, VatBreakdownByRateAndTotalInWords)
{
    // Two lines at 8 % (the first with 10 % off, the other with a second
    // discount of half), one at 18 % between them.
    const int fatura = invoice(3, {{.mal = ilac, .adet = 2, .fiyat = 50, .kdv = 8, .iskonto1 = 10, .adi = "İLAÇ"},
                                   {.mal = gubre, .adet = 1, .fiyat = 1000, .kdv = 18, .adi = "GÜBRE"},
                                   {.mal = ilac, .adet = 1, .fiyat = 50, .kdv = 8, .iskonto2 = 50, .adi = "İLAÇ"}});
    useLayout(probe({"MATRAH", "MATRAHA", "MATRAH1", "MATRAH1A", "MATRAH2", "MATRAH2A", "MATRAH3", "MATRAH3A",
                     "YALNIZ", "GENELTOPLAM", "YUVARLAMA", "FATURA-FATURATARIHI", "FATURA-VADETARIHI",
                     "FATURA-MUSTERIADI"},
                    {"FATURAKALEM-ADI", "FATURAKALEM-ADET", "FATURAKALEM-TUTAR", "MAL-KDVORANI"}));
    // Kept outside printed() so that its groups can be read after the print.
    TForm_SatisFaturaQR form;
    const RenderedReport report = printed(fatura, &form);
    ASSERT_EQ(form.KDV().size(), 2u);
    EXPECT_EQ(form.KDV()[0].KDVORAN, 8);
    EXPECT_DOUBLE_EQ(form.KDV()[0].KDVTOPLAM, 115);
    EXPECT_EQ(form.KDV()[1].KDVORAN, 18);
    EXPECT_DOUBLE_EQ(form.KDV()[1].KDVTOPLAM, 1000);

    // The stored grand total: 1150 with a VAT of 192, less the rounding of 0.50.
    ASSERT_EQ(report.pages.size(), 1u);
    // The title texts come first in the order of the tags, then four texts for each invoice line.
    // The MATRAH variants differ in showing the base, the VAT or both, and those ending in A break
    // the line after each rate. Amounts in them are padded to six places, hence "  9,20" beside
    // "115,00". FATURAKALEM-TUTAR stays gross: the line with 10 % off still prints 100,00.
    const QStringList expected = {
        "KDV :%  8 = 115,00 % 18 = 1.000,00 ",
        "%  8 = 115,00 \n\r% 18 = 1.000,00 \n\r",
        "KDV :%  8 =   9,20 % 18 = 180,00 ",
        "%  8 = 115,00\n\r% 18 = 1.000,00\n\r",
        "KDV :%  8 =   9,20 (115,00) % 18 = 180,00 (1.000,00) ",
        "%  8 = 115,00 (  9,20)\n\r% 18 = 1.000,00 (180,00)\n\r",
        "KDV :%  8 =   9,20 % 18 = 180,00 ",
        "KDV : %  8 =   9,20 \n\rKDV : % 18 = 180,00 \n\r",
        "BinÜcYüzKirkBir TL.Elli KR dir.",
        "1.341,50",
        "-0,50",
        "10.03.2026",
        "10.04.2026",
        "Ali Çiftçi",
        // The goods' own rate beside the line's.
        "İLAÇ", "2", "100,00", "18",
        "GÜBRE", "1", "1.000,00", "18",
        "İLAÇ", "1", "50,00", "18",
    };
    EXPECT_EQ(report.texts(0), expected);
    const auto& items = report.pages[0].items;
    EXPECT_EQ(items[0].align, Align::Left);
    // Item 9 is GENELTOPLAM: amounts stand to the right, while the breakdown text at item 0 stands
    // to the left.
    EXPECT_EQ(items[9].align, Align::Right);
    EXPECT_EQ(items.back().align, Align::Right);

    // Four decimals, read though SECIM leaves the printer to the dialog.
    printerSettings("SECIM=YOK\r\nVIRGUL=4\r\n");
    // VIRGUL changes the text around the amounts as well as their decimals: "8 =" becomes "8 %="
    // in MATRAH, so the expected strings are written out anew.
    useLayout(probe({"MATRAH", "MATRAH3A", "GENELTOPLAM"}, {"FATURAKALEM-TUTAR"}));
    EXPECT_EQ(printed(fatura).texts(0),
              (QStringList{"KDV :%  8 %= 115,0000 % 18 %= 1.000,0000 ",
                           "KDV : %  8) = 9,2000 \n\rKDV : % 18) = 180,0000 \n\r", "1.341,5000", "100,0000",
                           "1.000,0000", "50,0000"}));
}

// A line with no goods record must still appear, take a row number and enter the VAT: 500 at 18 %
// gives 90. MAL-KODU has no record to come from and prints empty, while the rate comes from the
// line itself.
TEST_F(SatisFaturaPrintTest, LineWithoutGoodsIsPrintedAndCounted)
{
    const int fatura = invoice(3, {{.mal = 0, .adet = 1, .fiyat = 500, .kdv = 18, .adi = "Danışmanlık hizmeti"}});
    useLayout(probe({"MATRAH2", "SATIRADET", "TOPLAMKDV"},
                    {"SATIRNO", "FATURAKALEM-ADI", "FATURAKALEM-TUTAR", "MAL-KODU", "FATURAKALEM-KDVORANI"}));
    EXPECT_EQ(printed(fatura).texts(0),
              (QStringList{"KDV :% 18 =  90,00 (500,00) ", "1", "90,00", "1", "Danışmanlık hizmeti", "500,00", "",
                           "18"}));
}

// The account tags give figures when FATURABAKIYE is "VAR", the invoice is a sale and it has a
// party. Otherwise they print a bare "0", and the name still appears because it is stored on the
// invoice.
TEST_F(SatisFaturaPrintTest, AccountFiguresOnlyForACustomersInvoice)
{
    const std::vector<PrintedInvoiceLine> lines = {{.mal = ilac, .adet = 1, .fiyat = 100, .adi = "İLAÇ"}};
    const int sale = invoice(3, lines);
    // A supplier return carries a supplier's number, here one a customer has too.
    const int supplierReturn = invoice(5, lines);
    useLayout(probe({"SATIS", "TAHSILAT", "BAKIYE", "GECIKEN", "FATURA-MUSTERIADI"}));

    // Off by default.
    EXPECT_EQ(printed(sale).texts(0), (QStringList{"0", "0", "0", "0", "Ali Çiftçi"}));

    // The setting is read at each print, so the same invoice now shows its figures. They are
    // padded to ten places inside the brackets, and the balance is 250 less 40.
    dm->AppSettings.FATURABAKIYE = QStringLiteral("VAR");
    const QStringList figures = printed(sale).texts(0);
    EXPECT_EQ(figures.mid(0, 3), (QStringList{"(    250,00)", "(     40,00)", "(    210,00)"}));
    // The overdue figure is checked for its brackets alone; its amount is not pinned here.
    EXPECT_TRUE(figures[3].startsWith(u'(') && figures[3].endsWith(u')')) << figures[3].toStdString();
    EXPECT_EQ(printed(supplierReturn).texts(0), (QStringList{"0", "0", "0", "0", "Ali Çiftçi"}));
    // A return invoice to a supplier is offered as one, not as a sales invoice.
    EXPECT_TRUE(offeredAs.startsWith(QStringLiteral("Firmaya İade Faturası "))) << offeredAs.toStdString();
    // Printed again just to refill offeredAs, which still holds the name of the supplier return.
    printed(sale);
    EXPECT_TRUE(offeredAs.startsWith(QStringLiteral("Satış Faturası "))) << offeredAs.toStdString();
    // No party: nothing to read.
    EXPECT_EQ(printed(invoice(3, lines, 0)).texts(0), (QStringList{"0", "0", "0", "0", "Ali Çiftçi"}));
}

// Checks the layout file of the source tree twice: its tags against the list the form knows, then
// a whole print with it.
TEST_F(SatisFaturaPrintTest, ShippedLayoutParsesAndUsesOnlyKnownTags)
{
    QFile f(testsupport::sourceDir() + QStringLiteral("/layouts/SatisFaturasi.ZELP"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    slipprint::expectKnownTags(bytes, TForm_SatisFaturaQR::SatisFaturasiTags());

    // The bytes are copied to the path the settings name, as that is where the print looks for its
    // layout.
    useLayout(bytes);
    const RenderedReport report =
        printed(invoice(3, {{.mal = ilac, .adet = 3, .fiyat = 12.5, .kdv = 8, .adi = "İLAÇ"},
                            {.mal = 0, .adet = 1, .fiyat = 200, .kdv = 18, .adi = "Nakliye"}}));
    ASSERT_EQ(report.pages.size(), 1u);
    const QStringList texts = report.texts(0);
    // Looks for each text anywhere on the page, so items may move in the layout without breaking
    // the test. The total is 237.50 plus a VAT of 39, less 0.50: an even 276, so the words have no
    // KR part.
    for (const char* part : {"e-vorn Satış Faturası", "4711", "10.03.2026", "Ali Çiftçi", "Çarşı Mah. 5", "İLAÇ",
                             "Nakliye", "37,50", "200,00", "FATURACI", "Mart faturası",
                             "KDV :%  8 =   3,00 ( 37,50) % 18 =  36,00 (200,00) ",
                             "IkiYüzYetmisAlti TL dir."})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(part))) << part << "\n" << texts.join('|').toStdString();
}

// Each run below has its own target and form, so the counts of previews, dialogs and jobs start
// from zero.
TEST_F(SatisFaturaPrintTest, PreviewDialogAndMissingLayout)
{
    const int fatura = invoice(3, {{.mal = ilac, .adet = 1, .fiyat = 100, .adi = "İLAÇ"}});
    useLayout(probe({"MATRAH"}, {"FATURAKALEM-TUTAR"}));

    // "GOSTER": one preview in place of the three copies.
    printerSettings("SECIM=VAR\r\nSORGU=SORMA\r\nKOPYA=3\r\nYAZIM=GOSTER\r\n");
    {
        KeepingPdf pdf(working.path());
        TForm_SatisFaturaQR form;
        form.setTarget(&pdf);
        EXPECT_TRUE(form.PrintSatisFaturasi(fatura));
        EXPECT_EQ(pdf.previewsShown(), 1);
        EXPECT_TRUE(pdf.jobs().empty());
        EXPECT_EQ(pdf.dialogsShown(), 0);
    }
    // Printed, three jobs, once YAZIM says otherwise.
    printerSettings("SECIM=VAR\r\nSORGU=SORMA\r\nKOPYA=3\r\nYAZIM=GOSTERME\r\n");
    {
        KeepingPdf pdf(working.path());
        TForm_SatisFaturaQR form;
        form.setTarget(&pdf);
        form.PrintSatisFaturasi(fatura);
        EXPECT_EQ(pdf.previewsShown(), 0);
        // KOPYA=3 yields three separate jobs, not one job with a copy count.
        EXPECT_EQ(pdf.jobs().size(), 3u);
    }
    // SECIM "YOK": the dialog, and YAZIM is not read.
    printerSettings("SECIM=YOK\r\nKOPYA=3\r\nYAZIM=GOSTER\r\n");
    {
        KeepingPdf pdf(working.path());
        TForm_SatisFaturaQR form;
        form.setTarget(&pdf);
        form.PrintSatisFaturasi(fatura);
        EXPECT_EQ(pdf.dialogsShown(), 1);
        EXPECT_EQ(pdf.previewsShown(), 0);
        // The dialog path gives a single job although KOPYA still says 3.
        ASSERT_EQ(pdf.jobs().size(), 1u);
        EXPECT_EQ(pdf.reports[0].texts(0), (QStringList{"KDV :% 18 = 100,00 ", "100,00"}));
    }

    // No layout file: the message without help, then the empty form.
    ASSERT_TRUE(QFile::remove(dm->AppSettings.SlipLayoutPaths.SatisFaturasi));
    // Has to exist before the print to record the message about the layout. The settings of the
    // last run are still in place, so this print also goes by SECIM "YOK".
    MessageResponder boxes;
    KeepingPdf pdf(working.path());
    TForm_SatisFaturaQR form;
    form.setTarget(&pdf);
    // A missing layout does not count as a failed print: the call answers true and one job still
    // goes out.
    EXPECT_TRUE(form.PrintSatisFaturasi(fatura));
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].text,
              QStringLiteral("Kayıt işlemi gerçekleştirildi.\r\nSatış Fatura dizayn dosyası bulunamadı.!"));
    EXPECT_EQ(boxes.messages()[0].helpContext, 0);
    EXPECT_EQ(pdf.jobs().size(), 1u);
}

// The second number of :KOLON sets that band's font size, but the 14 on :SATIR is not taken over.
// The detail band keeps 0 and its item is rendered at 9, the last number of :SAYFA.
TEST_F(SatisFaturaPrintTest, RowBandKeepsTheReportFontSize)
{
    useLayout(layoutFile({QStringLiteral(":SAYFA 210 297  10  10  10  10  9"),
                          QStringLiteral(":KOLON   8 12"), QStringLiteral("@  0   0  40   5 \"Tutar\""),
                          QStringLiteral(":SATIR   5 14"), QStringLiteral("@  0   0  40   5 FATURAKALEM-TUTAR")}));
    KeepingPdf pdf(working.path());
    TForm_SatisFaturaQR form;
    form.setTarget(&pdf);
    form.PrintSatisFaturasi(invoice(3, {{.mal = ilac, .adet = 1, .fiyat = 100, .adi = "İLAÇ"}}));
    EXPECT_EQ(form.form().findBand(BandKind::ColumnHeader)->font.pointSize, 12);
    EXPECT_EQ(form.form().findBand(BandKind::Detail)->font.pointSize, 0);   // the report's
    ASSERT_EQ(pdf.reports.size(), 1u);
    // The column header's item comes first and the invoice line's second, which the checks by
    // index rely on.
    const auto& items = pdf.reports[0].pages.at(0).items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].font.pointSize, 12);
    EXPECT_EQ(items[1].text, QStringLiteral("100,00"));
    EXPECT_EQ(items[1].font.pointSize, 9);
}

// VIRGUL and KALEM are read whatever SECIM says, while YAZIM counts only under SECIM "VAR". KALEM
// is taken from 1 to 48; 0, 49 and "abc" all fall back to 48, and a VIRGUL that is no number falls
// back to 2.
TEST_F(SatisFaturaPrintTest, InvoicePrinterSettings)
{
    const struct {
        const char* ini;
        int virgul;
        const char* yazim;
        int kalem;
    } cases[] = {
        {"", 2, "GOSTERME", 48},
        {"SECIM=YOK\r\nVIRGUL=4\r\nYAZIM=GOSTER\r\nKALEM=20\r\n", 4, "GOSTERME", 20},
        {"SECIM=VAR\r\nVIRGUL=x\r\nYAZIM=GOSTER\r\nKALEM=0\r\n", 2, "GOSTER", 48},
        {"SECIM=VAR\r\nKALEM=49\r\n", 2, "GOSTERME", 48},
        {"SECIM=VAR\r\nKALEM=1\r\n", 2, "GOSTERME", 1},
        {"SECIM=VAR\r\nKALEM=abc\r\n", 2, "GOSTERME", 48},
    };
    for (const auto& c : cases) {
        // The reader gets a fresh file for each case, so a key missing from the case is missing
        // from the file and its default shows.
        printerSettings(c.ini);
        const FaturaPrinterSettings s = readFaturaPrinterSettings(working.file(QStringLiteral("PRINTER_SET.INI")));
        EXPECT_EQ(s.VIRGUL, c.virgul) << c.ini;
        EXPECT_EQ(s.YAZIM, QString::fromUtf8(c.yazim)) << c.ini;
        EXPECT_EQ(s.KALEM, c.kalem) << c.ini;
    }
}
