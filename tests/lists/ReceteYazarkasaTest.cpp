// The prescription sale list and the cash-register output list on small
// books worked out by hand: date ranges, the filters, the -2 cash-register
// mark, the lines of the highlighted slip, titles, totals, and the print
// forms read back from their PDF.
#include "Books.h"
#include "DataModuleFixture.h"

#include "../platform/report/PdfText.h"
#include "ListTesting.h"
#include "lists/Unit_Recete_liste.h"
#include "lists/Unit_Yazarkasa_Cikis.h"
#include "platform/report/Painter.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace lists;
using platform::report::PdfTarget;

namespace {

}  // namespace

// Runs two list windows against a small test database and compares what they show and print with
// figures worked out by hand. SetUp writes two customers and two goods, and each test adds its own
// slips and lines through the helpers, opens a window by its factory, works its controls and reads
// the grid back by column. For print checks a PdfTarget takes the place of the printer and the
// text is read out of its PDF. Rows must be in the database before the window loads, because the
// expected values rest on that load. The range test is a plain calculation and needs no database.
class ReceteYazarkasaTest : public testsupport::DataModuleTest {
protected:
    // The base class has to run first, since the helpers write through db. The company name goes
    // into the settings row because the print tests look for it in the page text.
    void SetUp() override
    {
        DataModuleTest::SetUp();
        ali = customer(31, "Ali", "Yılmaz");
        veli = customer(32, "Veli", "Kara");
        gubre = goods(1, "Gübre A", "Azot");
        ilac = goods(2, "İlaç B", "Abamektin");
        books::settings(db, {{"FIRMAADI", "YEŞİL TARIM"}});
    }

    // The print target is a static setting of ListWindow and points at a PdfTarget local to a test
    // body. Clearing it here keeps the next test from printing to an object that has gone.
    void TearDown() override
    {
        ListWindow::setPrintTarget(nullptr);
        DataModuleTest::TearDown();
    }

    // Writes a customer under a fixed record number and returns what the books helper gives back.
    // The ID is the number behind six zeros, so 31 becomes 00000031.
    int customer(int no, const QString& adi, const QString& soyadi)
    {
        return books::customer(db, {{"RECORD_ID", no}, {"ID", QStringLiteral("000000%1").arg(no)}, {"ADI", adi},
                                    {"SOYADI", soyadi}});
    }

    // The four sale prices are all 1.0 and play no part in the expected totals: each line states
    // its own price. Only the name and the active substance are read back by the tests.
    int goods(int no, const QString& adi, const QString& etken)
    {
        return books::goods(db, {{"RECORD_ID", no}, {"ID", QStringLiteral("M%1").arg(no)}, {"ADI", adi},
                                 {"SATISFIYATI1", 1.0}, {"SATISFIYATI2", 1.0}, {"SATISFIYATI3", 1.0},
                                 {"SATISFIYATI4", 1.0}, {"ETKILIMADDE", etken}});
    }

    // The prescription values are variants so that a caller can leave them NULL, which decides
    // whether and where the slip is listed. Customer 0 makes it a walk-in slip. One date serves as
    // both slip date and insert date.
    int slip(int musteri, const QDate& date, const QVariant& receteNo, const QVariant& receteTarih,
             const QVariant& muhendis, const QVariant& urun)
    {
        return books::saleSlip(db, {{"MUSTERIRECORDNO", musteri}, {"FISTARIHI", date}, {"INSERTDATE", date},
                                    {"RECETE_NO", receteNo}, {"RECETE_TARIH", receteTarih},
                                    {"RECETE_MUHENDIS", muhendis}, {"URUN", urun}});
    }

    // A sale line; mark -2 sends it to the cash register (the database
    // writes its code-7 invoice line).
    int line(int fis, int musteri, int mal, const QDate& date, double adet, double fiyat, const QVariant& mark,
             const QString& zararli = QStringLiteral("."), const QString& sarz = QStringLiteral("."),
             const QVariant& imal = QVariant(), const QVariant& sonKullanim = QVariant())
    {
        // TOPLAM is worked out here as quantity times price, so 3 at 33.5 is stored as 100.5. The
        // window totals in the tests are sums of these products.
        return books::saleLine(db, {{"SATISFISRECORDNO", fis}, {"MUSTERIRECORDNO", musteri}, {"MALRECORDNO", mal},
                                    {"ISLEMTARIHI", date}, {"ADET", adet}, {"FIYAT", fiyat}, {"TOPLAM", adet * fiyat},
                                    {"ESKIFIYAT", fiyat}, {"ILKSATISFIYATI", fiyat}, {"SARZNUMARASI", sarz},
                                    {"ZARARLI", zararli}, {"FATURA_KALEM_RECORD_NO", mark}, {"IMALTARIHI", imal},
                                    {"SONKULLANIMTARIHI", sonKullanim}});
    }

    // Record numbers filled by SetUp. Expected rows are compared against these and never against
    // literal numbers.
    int ali = 0, veli = 0, gubre = 0, ilac = 0;
};

// --- cash register output ---------------------------------------------------------

TEST_F(ReceteYazarkasaTest, CashRegisterOutputRangeTotalsAndTitle)
{
    // The lines are entered out of date order (10, 12, 15, 12 and 11 May), so the order of the
    // rows read back shows the list's own sorting and not the order of entry.
    line(1, ali, gubre, {2024, 5, 10}, 2, 12.5, -2);     // 25.00
    line(2, ali, ilac, {2024, 5, 12}, 3, 33.5, -2);      // 100.50
    line(3, veli, gubre, {2024, 5, 15}, 1, 7.25, -2);    // 7.25
    line(4, ali, ilac, {2024, 5, 12}, 5, 10, QVariant()); // not for the cash register
    line(5, 0, gubre, {2024, 5, 11}, 9, 10, -2);         // walk-in: the seed's customer row 0
    // A sales invoice line (code 3) of the same day is no cash-register output.
    books::invoiceLine(db, {{"RECORD_CODE", 3}, {"SATISFATURARECORDNO", 1}, {"MUSTERIRECORDNO", ali},
                            {"MALRECORDNO", ilac}, {"FATURATARIHI", QDate(2024, 5, 12)}, {"FIYAT", 40.0},
                            {"KDVORANI", 18.0}, {"TOPLAM", 40.0}});

    // The factory returns a plain widget pointer, so the cast relies on this factory making
    // exactly this form. The global pointer must name the same window.
    auto* w = static_cast<TForm_Yazarkasa_Cikis*>(makeYazarkasaCikis({}));
    EXPECT_EQ(Form_Yazarkasa_Cikis, w);
    w->show();
    EXPECT_EQ(w->windowTitle(), "Günlük Yazar Kasa Çıkışlar");

    struct Case {
        QDate first, last;
        std::vector<QVariant> names, goods;
        QString count, total, title;
    };
    // The totals add up by hand. For 10 to 12 May they are 25.00 + 9 x 10 + 100.50 = 215.50, and
    // 15 May brings 7.25 more, giving 222.75. The 50.00 of the unmarked line and the 40.00 of the
    // sales invoice are in neither. Both ends of a range count, a single day has its own title
    // wording, and a reversed range gives an empty list with a zero total and is not swapped.
    const std::vector<Case> cases = {
        {{2024, 5, 10}, {2024, 5, 12}, {"Ali Yılmaz", "Peşin Satış", "Ali Yılmaz"}, {"Gübre A", "Gübre A", "İlaç B"},
         "3", "215,50 TL", "10.05.2024 ile 12.05.2024 tarihleri arası yazar kasa çıkışlar listesi "},
        {{2024, 5, 10}, {2024, 5, 15}, {"Ali Yılmaz", "Peşin Satış", "Ali Yılmaz", "Veli Kara"},
         {"Gübre A", "Gübre A", "İlaç B", "Gübre A"}, "4", "222,75 TL",
         "10.05.2024 ile 15.05.2024 tarihleri arası yazar kasa çıkışlar listesi "},
        {{2024, 5, 12}, {2024, 5, 12}, {"Ali Yılmaz"}, {"İlaç B"}, "1", "100,50 TL",
         "12.05.2024 tarihli yazar kasa çıkışlar listesi "},
        {{2024, 5, 15}, {2024, 5, 10}, {}, {}, "0", "0,00 TL",
         "15.05.2024 ile 10.05.2024 tarihleri arası yazar kasa çıkışlar listesi "},
    };
    for (const Case& c : cases) {
        // Each change of a date loads again.
        w->Tarihler.first->setDate(c.first);
        // Between the two date changes the list has loaded once for a mixed range, the new first
        // date with the old last one. The checks therefore wait until both dates are set.
        w->Tarihler.last->setDate(c.last);
        const std::string at = c.title.toStdString();
        EXPECT_EQ(listtesting::columnValues(w->grid(), "ADSOY"), c.names) << at;
        EXPECT_EQ(listtesting::columnValues(w->grid(), "ADI"), c.goods) << at;
        EXPECT_EQ(w->Edit_Sayisi->text(), c.count) << at;
        EXPECT_EQ(w->Edit_GenelToplam->text(), c.total) << at;
        EXPECT_EQ(w->title(), c.title);
        EXPECT_EQ(w->Label_Baslik->text(), c.title);
    }

    // The print form over the rows on screen, with the window's totals.
    w->Tarihler.first->setDate({2024, 5, 10});
    // The last case left a reversed range with no rows on screen, so the full range is set again
    // before printing.
    w->Tarihler.last->setDate({2024, 5, 15});
    PdfTarget pdf(working.path());
    ListWindow::setPrintTarget(&pdf);
    QTest::mouseClick(w->Btn_Yazdir, Qt::LeftButton);
    // One click must give exactly one job. ASSERT stops the test here, because the next line reads
    // the first job.
    ASSERT_EQ(pdf.jobs().size(), 1u);
    const QString text = pdfText(pdf.jobs()[0].path);
    for (const char* part : {"YEŞİL TARIM", "MERKEZ", "Sayfa No:",
                             "10.05.2024 ile 15.05.2024 tarihleri arası yazar kasa çıkışlar listesi", "Müşteri",
                             "Mal Adı", "Fiyat", "10-05-24", "Ali Yılmaz", "Veli Kara", "İlaç B", "33,50", "100,50",
                             "Peşin Satış", "Sayı : 4", "Genel Toplam : 222,75 TL"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();

    // The layout file of the daily goods sales is read, never written here.
    w->close();
    // Closing only queues the deletion of the window, and no event loop runs here to carry it out.
    // Sending the deferred deletes by hand destroys it now, after which the global pointer must be
    // empty.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Form_Yazarkasa_Cikis);
    EXPECT_FALSE(QDir(working.path()).exists(QStringLiteral("ZELP.P33")));
}

// --- prescription sale list --------------------------------------------------------

TEST(ReceteAraligi, ChoicesSetTheirRange)
{
    // The day is passed in as a value, so month ends and the leap year can be checked without
    // depending on the clock.
    struct Case {
        int choice;
        QDate today, first, last;
    };
    // Seven days back from 5 March 2024 is 27 February, as that February has 29 days; with both
    // ends counted the range covers eight dates. The whole-period choice uses fixed outer dates,
    // and the free range starts with today at both ends until the user changes it.
    const std::vector<Case> cases = {
        {BuGun, {2024, 3, 5}, {2024, 3, 5}, {2024, 3, 5}},
        {Son7Gun, {2024, 3, 5}, {2024, 2, 27}, {2024, 3, 5}},
        {BuAy, {2024, 2, 10}, {2024, 2, 1}, {2024, 2, 29}},   // leap year
        {BuAy, {2023, 2, 10}, {2023, 2, 1}, {2023, 2, 28}},
        {BuAy, {2024, 4, 30}, {2024, 4, 1}, {2024, 4, 30}},
        {BuAy, {2024, 12, 1}, {2024, 12, 1}, {2024, 12, 31}},
        {Tamami, {2024, 3, 5}, {2000, 1, 1}, {2199, 1, 1}},
        {TarihAraligi, {2024, 3, 5}, {2024, 3, 5}, {2024, 3, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(receteAraligi(c.choice, c.today), std::make_pair(c.first, c.last))
            << c.choice << " " << c.today.toString(Qt::ISODate).toStdString();
}

// Five slips differ in just the points the filters look at. The test first runs the filters, then
// the lines under the highlighted slip, then the print of the same list, so the later steps rely
// on the filters being reset.
TEST_F(ReceteYazarkasaTest, PrescriptionListFiltersLinesAndPrint)
{
    const int f1 = slip(ali, {2024, 5, 10}, "R-1", QDate(2024, 5, 1), "Müh. Ayşe", "DOMATES");
    const int f2 = slip(0, {2024, 5, 20}, "R-2", QDate(2024, 6, 2), "Müh. Veli", "BİBER");   // walk-in
    // The slip belongs to customer 0, so the name of the buyer is stored separately. The list is
    // expected to show that name for it.
    books::cashBuyer(db, f2, "Hasan Kaya");
    const int f3 = slip(veli, {2024, 5, 25}, QVariant(), QVariant(), "Müh. Ayşe", "BİBER");  // giver, no number
    slip(ali, {2024, 5, 15}, QVariant(), QVariant(), QVariant(), "DOMATES");                 // no prescription
    // This slip and f2 are mirror cases. Here the slip date, 30 April, lies outside May and the
    // prescription date, 5 May, inside it; f2 has its slip date in May and its prescription date
    // on 2 June. Only one of the two can appear, depending on which date is searched.
    const int f5 = slip(ali, {2024, 4, 30}, "R-5", QDate(2024, 5, 5), "Müh. Ayşe", "DOMATES");
    line(f1, ali, ilac, {2024, 5, 10}, 2, 10, QVariant(), "Yaprak biti", "S-11", QDate(2024, 1, 15),
         QDate(2026, 1, 15));
    // Manufacture and expiry dates are left NULL on this line, which the check on empty dates
    // further down needs.
    line(f1, ali, gubre, {2024, 5, 10}, 1.5, 10, QVariant(), "Kırmızı örümcek", "S-12");
    line(f2, 0, gubre, {2024, 5, 20}, 4, 10, QVariant(), "Mildiyö", "S-21");

    auto* w = static_cast<TForm_Recete_liste*>(makeReceteListe({}));
    EXPECT_EQ(Form_Recete_liste, w);
    w->show();
    EXPECT_EQ(w->windowTitle(), "Reçete Listesi");
    EXPECT_EQ(w->liste().model->rowCount(), 0);   // nothing before "Listele"
    EXPECT_FALSE(w->DE_Ilk->isEnabled());

    // "Tarih Aralığı" with the first date after the second: the dates swapped.
    w->RG_Tarih->button(TarihAraligi)->click();
    EXPECT_TRUE(w->DE_Ilk->isEnabled());
    EXPECT_EQ(w->DE_Ilk->date(), QDate::currentDate());
    w->DE_Ilk->setDate({2024, 5, 31});
    w->DE_Son->setDate({2024, 5, 1});

    // ASSERT inside the lambda returns from the lambda only. If a text is missing from the box,
    // the failure is recorded and the test goes on with the earlier selection.
    auto choose = [](QComboBox* combo, const QString& text) {
        const int at = combo->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        combo->setCurrentIndex(at);
    };
    // The number tarama is the button id in RG_Tarama: 0 searches by slip date, 1 by prescription
    // date.
    struct Case {
        const char* what;
        QString danisman, uretici, urun;
        int tarama;
        std::vector<QVariant> slips, names;
    };
    // Searching by slip date lists f3 although it has no prescription number, because its adviser
    // is filled in; the 15 May slip has neither and stays out. Searching by prescription date
    // drops f2 (2 June) and f3 (NULL) and brings in f5. The last case needs all three filters at
    // once: the adviser leaves f1 and f3, and producer and crop then leave f3.
    const std::vector<Case> cases = {
        {"slip dates", "Tümü", "Tümü", "Tümü", 0, {f1, f2, f3}, {"Ali Yılmaz", "Hasan Kaya", "Veli Kara"}},
        {"prescription dates", "Tümü", "Tümü", "Tümü", 1, {f1, f5}, {"Ali Yılmaz", "Ali Yılmaz"}},
        {"adviser", "Müh. Ayşe", "Tümü", "Tümü", 0, {f1, f3}, {"Ali Yılmaz", "Veli Kara"}},
        {"producer", "Tümü", "Ali Yılmaz", "Tümü", 0, {f1}, {"Ali Yılmaz"}},
        {"walk-in slips match no producer", "Tümü", "Peşin Satış", "Tümü", 0, {}, {}},
        {"crop", "Tümü", "Tümü", "BİBER", 0, {f2, f3}, {"Hasan Kaya", "Veli Kara"}},
        {"all filters", "Müh. Ayşe", "Veli Kara", "BİBER", 0, {f3}, {"Veli Kara"}},
    };
    // Each case sets all four controls, so nothing carries over from the case before. The choices
    // take effect with the click on "Listele".
    for (const Case& c : cases) {
        choose(w->CB_Danisman, c.danisman);
        choose(w->CB_Uretici, c.uretici);
        choose(w->CB_Urun, c.urun);
        w->RG_Tarama->button(c.tarama)->click();
        QTest::mouseClick(w->Btn_Listele, Qt::LeftButton);
        EXPECT_EQ(listtesting::columnValues(w->liste(), "RECORD_NO"), c.slips) << c.what;
        EXPECT_EQ(listtesting::columnValues(w->liste(), "ADSOY"), c.names) << c.what;
    }
    // The pickers were set to 31 and 1 May. The window gives the pair back in ascending order.
    EXPECT_EQ(w->ilkTarih(), QDate(2024, 5, 1));
    EXPECT_EQ(w->sonTarih(), QDate(2024, 5, 31));

    // The lines follow the highlighted slip.
    for (QComboBox* c : {w->CB_Danisman, w->CB_Uretici, w->CB_Urun})
        c->setCurrentIndex(0);
    // The last case had narrowed the list to f3. With the boxes at their first entry and the
    // search by slip date, the reload gives f1, f2 and f3 as rows 0, 1 and 2, which the row
    // numbers below depend on.
    w->RG_Tarama->button(0)->click();
    QTest::mouseClick(w->Btn_Listele, Qt::LeftButton);
    // No row has been chosen by hand yet. After loading, the first slip is the highlighted one, so
    // its two lines must already be there.
    EXPECT_EQ(listtesting::columnValues(w->kalemler(), "ADI"), (std::vector<QVariant>{"İlaç B", "Gübre A"}));
    EXPECT_EQ(listtesting::columnValues(w->kalemler(), "ETKILIMADDE"), (std::vector<QVariant>{"Abamektin", "Azot"}));
    EXPECT_EQ(listtesting::columnValues(w->kalemler(), "ZARARLI"), (std::vector<QVariant>{"Yaprak biti", "Kırmızı örümcek"}));
    // Row 1 is the fertiliser line entered without a manufacture date. A missing date is shown as
    // an empty date pattern, not as an empty cell.
    ListModel& k = *w->kalemler().model;
    EXPECT_EQ(k.index(1, w->kalemler().grid->columnOf("IMALTARIHI")).data().toString(), " / / ");
    w->liste().grid->setCurrentRow(1);
    EXPECT_EQ(listtesting::columnValues(w->kalemler(), "ZARARLI"), (std::vector<QVariant>{"Mildiyö"}));
    // Row 2 is f3, which has no lines. The lower grid must empty itself and not keep those of f2.
    w->liste().grid->setCurrentRow(2);
    EXPECT_EQ(w->kalemler().model->rowCount(), 0);

    // The print: each slip, its lines under it, dates as dd-mm-yy.
    PdfTarget pdf(working.path());
    ListWindow::setPrintTarget(&pdf);
    QTest::mouseClick(w->Btn_Yazdir, Qt::LeftButton);
    ASSERT_EQ(pdf.jobs().size(), 1u);
    const QString text = pdfText(pdf.jobs()[0].path);
    for (const char* part : {"YEŞİL TARIM", "MERKEZ", "01-05-24 - 31-05-24 Tarihleri Arası Reçte Listesi",
                             "Üretici", "Danışman", "10-05-24", "R-1", "Müh. Ayşe", "İlaç Adı",
                             "Etkili Madde", "Son Kull. Trh", "Abamektin", "Yaprak biti", "S-11", "15-01-24",
                             "15-01-26", "1,5", "Hasan Kaya", "Mildiyö"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    // Lines print below their slip: Ali's lines before the walk-in slip.
    EXPECT_LT(text.indexOf("Yaprak biti"), text.indexOf("Hasan Kaya"));
    // Together with the check before it this fixes the order on paper: the lines of f1, then the
    // slip f2, then the line of f2.
    EXPECT_LT(text.indexOf("Hasan Kaya"), text.indexOf(QString::fromUtf8("Mildiyö")));
    // Veli's slip has no lines: the line captions print twice, not three times.
    EXPECT_EQ(text.count(QString::fromUtf8("Etkili Madde")), 2);

    // The title follows the chosen period at once, without another click on "Listele".
    w->RG_Tarih->button(Tamami)->click();
    EXPECT_EQ(w->printTitle(), "Tüm Reçteli Satışlar Listesi ");
}

// A double click on a slip opens its detail: a walk-in cash sale's slip the
// cash sale slip detail, a customer's slip the sale slip detail.
namespace {
// The factories below are plain functions that cannot capture a test's locals, so they record the
// requested form and its arguments here. The list lives as long as the program, so the test clears
// it before use.
std::vector<std::pair<QString, QVariantList>> g_opened;
// Returns null on purpose: the request is recorded and no detail window is built.
QWidget* cashDetail(const QVariantList& args)
{
    g_opened.push_back({"TForm_PesinSatisFis_Detay", args});
    return nullptr;
}
QWidget* creditDetail(const QVariantList& args)
{
    g_opened.push_back({"TForm_SatisFis_Detay", args});
    return nullptr;
}
}  // namespace

TEST_F(ReceteYazarkasaTest, ADoubleClickOpensTheSlipsDetailACashSalesToo)
{
    // Both slips are dated today because the test leaves the period as the window opens with it.
    // The list must then contain them without any date being set.
    const int f1 = slip(ali, QDate::currentDate(), "R-1", QDate::currentDate(), "Müh. Ayşe", "DOMATES");
    const int f2 = slip(0, QDate::currentDate(), "R-2", QDate::currentDate(), "Müh. Veli", "BİBER");   // walk-in
    books::cashBuyer(db, f2, "Hasan Kaya");
    // The form lives on this test's stack while the global pointer refers to it, so the pointer is
    // cleared again at the end.
    shell::TMainForm main(data::SettingsFolders{working.path(), program.path()});
    shell::MainForm = &main;
    shell::setWindowFactory(shell::OpenerId::ShowPesinSatisFisDetay, &cashDetail);
    shell::setWindowFactory(shell::OpenerId::ShowSatisFisDetay, &creditDetail);
    g_opened.clear();

    auto* w = static_cast<TForm_Recete_liste*>(makeReceteListe({}));
    w->show();
    QTest::mouseClick(w->Btn_Listele, Qt::LeftButton);
    ASSERT_EQ(listtesting::columnValues(w->liste(), "RECORD_NO"), (std::vector<QVariant>{f1, f2}));
    QAbstractItemView* grid = w->liste().grid;
    // The lower row goes first, so the recorded order, f2 then f1, shows that each double click
    // opened the row under the mouse and not simply the first one.
    for (int row : {1, 0}) {
        const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    // The cash sale detail receives two arguments, the slip and 0; the customer's sale slip detail
    // receives the slip alone.
    const std::vector<std::pair<QString, QVariantList>> expected{
        {"TForm_PesinSatisFis_Detay", {f2, 0}}, {"TForm_SatisFis_Detay", {f1}}};
    EXPECT_EQ(g_opened, expected);

    // The window goes first, then the factories are taken out and the main form pointer is
    // emptied, so that no later test reaches these recorders or the local form.
    delete w;
    shell::setWindowFactory(shell::OpenerId::ShowPesinSatisFisDetay, nullptr);
    shell::setWindowFactory(shell::OpenerId::ShowSatisFisDetay, nullptr);
    shell::MainForm = nullptr;
}
