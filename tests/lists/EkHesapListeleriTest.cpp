// The overdue lines, returns and goods totals of one sub-account on a small
// set of books worked out by hand: which lines are overdue, their days and
// the weighted delay, returns of every row code, goods summed per item, the
// print form read back from its PDF, empty lists.
#include "Books.h"
#include "DataModuleFixture.h"

#include "../platform/report/PdfText.h"
#include "ListTesting.h"
#include "lists/ListsWindows.h"
#include "lists/Unit_EkHesap_Gecikenler.h"
#include "lists/Unit_EkHesap_Iadeler.h"
#include "lists/Unit_EkhesapSatilanMalToplamlari.h"
#include "platform/report/Painter.h"
#include "shell/Openers.h"

#include <QLineEdit>
#include <QTest>

using namespace lists;
using platform::report::PdfTarget;

// Sets up a customer with an agent, an adviser, two goods and two sub-accounts, then checks what
// three list windows show for them. A test writes sale or return lines through sale() and iade(),
// opens the window with open(), and compares the grid's columns and the total boxes with figures
// worked out by hand. Lines go in before the window opens; the returns test also adds one
// afterwards and sends an activation event to have it read. The sub-account ek carries the lines
// under test, while bos gives the empty lists and the lines that must stay out of ek's totals.
class EkHesapListeleriTest : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the rows below are written through its db.
        DataModuleTest::SetUp();
        const int k = books::agent(db, {{"RECORD_ID", 7}, {"ID", "K0000007"}, {"ADI", "Şükrü"}, {"SOYADI", "Çağlar"}});
        // The two adviser names differ on purpose: the windows are expected to show
        // DANISMAN_IS_ADI, "Deniz Tarım", and not "Deniz".
        const int d = books::adviser(db, {{"DANISMAN_ADI", "Deniz"}, {"DANISMAN_IS_ADI", "Deniz Tarım"}});
        const int m = books::customer(db, {{"RECORD_ID", 21}, {"ADI", "Hasan"}, {"SOYADI", "Öztürk"}, {"GRUP1", "KÖY"},
                                           {"ADRES", "Adres"}, {"SEHIR", "ANTALYA"}, {"TELEFON", "0242-21"},
                                           {"CEPTLFN", "0532-21"}});
        ek = ekHesap(m, k, d, "Fatma Öztürk", "B-77");
        bos = ekHesap(m, k, d, "Boş", "B-78");
        gubre = goods(1, "Gübre A");
        ilac = goods(2, "İlaç B");
        db.exec(QStringLiteral("UPDATE ZELPAPPOPTIONS SET FIRMAADI = 'YEŞİL TARIM'"));
    }

    void TearDown() override
    {
        // The print target is static and points to a PdfTarget on a test's stack. Clearing it
        // here, which also happens after a failed ASSERT, keeps the next test from printing into
        // an object that is gone.
        ListWindow::setPrintTarget(nullptr);
        DataModuleTest::TearDown();
    }

    int ekHesap(int musteri, int k, int d, const QString& ortak, const QString& barkod)
    {
        return books::subAccount(db, {{"MUSTERIRECORDNO", musteri}, {"KOMISYONCURECORDNO", k}, {"DANISMANRECORDNO", d},
                                      {"ORTAK", ortak}, {"GRUP2", "SERA"}, {"BARKODU", barkod}});
    }

    // The number gives both RECORD_ID and the text ID, so 1 becomes "M1"; the returned key is what
    // the lines carry in MALRECORDNO.
    int goods(int no, const QString& adi)
    {
        return books::goods(db, {{"RECORD_ID", no}, {"ID", QStringLiteral("M%1").arg(no)}, {"ADI", adi},
                                 {"SATISFIYATI1", 1.0}, {"SATISFIYATI2", 1.0}, {"SATISFIYATI3", 1.0},
                                 {"SATISFIYATI4", 1.0}});
    }

    // Filled by position: {3, ilac, 2, 500, 200, date, 3} is slip 3, quantity 2, total 500,
    // collected 200, row code 3. Values left off the end fall back to row code 1 and no interest.
    // The due date is a QVariant so that a line can have none.
    struct Line {
        int fis;
        int mal;
        double adet, toplam, tahsilat;
        QVariant vade;
        int code = 1;
        double vadeFarki = 0;
    };
    // The price stays 50 whatever total is passed, so an average taken from FIYAT can be told from
    // one taken from the totals.
    void sale(int ekHesap, const Line& l)
    {
        books::saleLine(db, {{"RECORD_CODE", l.code}, {"SATISFISRECORDNO", l.fis}, {"EKHESAPRECORDNO", ekHesap},
                             {"MALRECORDNO", l.mal}, {"ISLEMTARIHI", QDate::currentDate().addDays(-40)},
                             {"ADET", l.adet}, {"FIYAT", 50.0}, {"TOPLAM", l.toplam}, {"ESKIFIYAT", 50.0},
                             {"ILKSATISFIYATI", 50.0}, {"VADEFARKITOPLAMI", l.vadeFarki},
                             {"TAHSILATTOPLAMI", l.tahsilat}, {"VADETARIHI", l.vade}});
    }

    void iade(int ekHesap, int fis, int code, double tutar)
    {
        books::returnLine(db, {{"RECORD_CODE", code}, {"IADEFISRECORDNO", fis}, {"EKHESAPRECORDNO", ekHesap},
                               {"MALRECORDNO", gubre}, {"ISLEMTARIHI", QDate::currentDate()}, {"FIYAT", tutar},
                               {"TUTAR", tutar}});
    }

    // The cast is unchecked: W must be the class that the factory passed with it really makes.
    template <class W>
    W* open(QWidget* (*make)(const QVariantList&), int ekHesap)
    {
        auto* w = static_cast<W*>(make({ekHesap}));
        w->show();
        return w;
    }

    int ek = 0, bos = 0, gubre = 0, ilac = 0;
};

TEST_F(EkHesapListeleriTest, OverdueLinesDaysAndWeightedDelay)
{
    const QDate today = QDate::currentDate();
    sale(ek, {1, gubre, 1, 100, 0, today});                     // due today: not yet overdue
    // The due day itself counts: a line due yesterday is 2 days late, one due nine days ago 10.
    sale(ek, {2, gubre, 1, 100, 0, today.addDays(-1)});         // 100 remaining, 2 days
    sale(ek, {3, ilac, 2, 500, 200, today.addDays(-9), 3});    // 300 remaining, 10 days, season-closed
    sale(ek, {4, gubre, 1, 100, 0, QVariant()});                // no due date
    sale(ek, {5, gubre, 1, 100, 0, QDate(1899, 12, 30)});      // the null date
    sale(ek, {6, gubre, 1, 50, 50, today.addDays(-5)});         // fully paid
    // 0,004 remains here, less than a cent, and the line must not be listed.
    sale(ek, {7, gubre, 1, 50.004, 50, today.addDays(-5)});     // paid to the cent
    // A key that neither sub-account of the fixture has.
    sale(bos + 1000, {8, gubre, 1, 70, 0, today.addDays(-5)});  // another sub-account

    auto* w = open<TForm_EkHesap_Gecikenler>(&makeEkHesapGecikenler, ek);
    EXPECT_EQ(w->windowTitle(), "Ek Hesap Gecikenler Listesi");
    ListGrid& g = w->grid();
    // Slip 3 stands before slip 2 although it was written later, so the grid does not follow the
    // order of writing.
    EXPECT_EQ(listtesting::columnValues(g, "RXSATISFISRECORDNO"), (std::vector<QVariant>{3, 2}));
    EXPECT_EQ(listtesting::columnValues(g, "RXGGUN"), (std::vector<QVariant>{10, 2}));
    EXPECT_EQ(listtesting::columnValues(g, "RXF_1"), (std::vector<QVariant>{300.0, 100.0}));
    EXPECT_EQ(listtesting::columnValues(g, "RXADI"), (std::vector<QVariant>{"İlaç B", "Gübre A"}));
    EXPECT_EQ(w->Edit_Toplam->text(), "400,00 TL");
    // The weight is the remaining amount: a plain mean of the days would give 6,00, and weighting
    // by TOPLAM 8,67.
    EXPECT_EQ(w->Edit_Ortalama->text(), "8,00");   // (100 x 2 + 300 x 10) / 400
    // Display formats of the grid.
    EXPECT_EQ(g.model->index(0, g.grid->columnOf("RXF_1")).data().toString(), "300 TL");
    // The collected column shows the bare number, without the "TL" of the remaining column.
    EXPECT_EQ(g.model->index(0, g.grid->columnOf("RXTAHSILATTOPLAMI")).data().toString(), "200");

    EXPECT_EQ(w->Edit_AdiSoyadi->text(), "Hasan Öztürk");
    EXPECT_EQ(w->Edit_MusteriNo->text(), "21");
    EXPECT_EQ(w->Edit_Ortak->text(), "Fatma Öztürk");
    EXPECT_EQ(w->Edit_Komisyoncu->text(), "Şükrü Çağlar");
    EXPECT_EQ(w->Edit_Danisman->text(), "Deniz Tarım");
    EXPECT_EQ(w->Edit_Barkod->text(), "B-77");
}

TEST_F(EkHesapListeleriTest, EmptyListsGiveZeroTotals)
{
    auto* late = open<TForm_EkHesap_Gecikenler>(&makeEkHesapGecikenler, bos);
    EXPECT_EQ(late->grid().model->rowCount(), 0);
    EXPECT_EQ(late->Edit_Toplam->text(), "0,00 TL");
    // Nothing remains, so there is no weight to divide by; the box then reads a plain "0", without
    // decimals.
    EXPECT_EQ(late->Edit_Ortalama->text(), "0");

    auto* ret = open<TForm_EkHesap_Iadeler>(&makeEkHesapIadeler, bos);
    EXPECT_EQ(ret->grid().model->rowCount(), 0);
    EXPECT_EQ(ret->Edit_IadeToplami->text(), "0,00 TL");
    std::vector<int> opened;
    ret->grid().drillDown = [&](int fis) { opened.push_back(fis); return 0; };
    ret->openRow(ret->grid(), 0);
    EXPECT_TRUE(opened.empty());

    auto* mal = open<TForm_EkhesapSatilanMalToplamlari>(&makeEkhesapSatilanMalToplamlari, bos);
    EXPECT_EQ(mal->grid().model->rowCount(), 0);
    for (QLineEdit* box : {mal->Edit_Tutarlar, mal->Edit_VadeFarklari, mal->Edit_Odenenler, mal->Edit_Kalanlar})
        EXPECT_EQ(box->text(), "0,00");
}

TEST_F(EkHesapListeleriTest, ReturnsOfEveryRowCodeReloadOnActivation)
{
    // Three row codes on one sub-account, 40,50 + 10,25 + 5 = 55,75; the 99 on bos must not enter
    // the sum.
    iade(ek, 31, 1, 40.50);
    iade(ek, 32, 0, 10.25);
    iade(ek, 33, 7, 5);
    iade(bos, 34, 1, 99);

    auto* w = open<TForm_EkHesap_Iadeler>(&makeEkHesapIadeler, ek);
    EXPECT_EQ(w->windowTitle(), "Ek Hesap İade Mallar Listesi");
    auto fisler = listtesting::columnValues(w->grid(), "IADEFISRECORDNO");
    // Sorted here so that the check does not depend on the order in which the window lists the
    // returns.
    std::sort(fisler.begin(), fisler.end(), [](const QVariant& a, const QVariant& b) { return a.toInt() < b.toInt(); });
    EXPECT_EQ(fisler, (std::vector<QVariant>{31, 32, 33}));
    EXPECT_EQ(w->Edit_IadeToplami->text(), "55,75 TL");
    EXPECT_EQ(w->Edit_Barkod->text(), "B-77");
    EXPECT_EQ(w->Edit_Danisman->text(), "Deniz Tarım");

    // A double click opens the row's return slip.
    std::vector<int> opened;
    w->grid().drillDown = [&](int fis) { opened.push_back(fis); return 0; };
    w->openRow(w->grid(), 0);
    // The expected slip is read back from row 0, since the order of the rows is left open above.
    EXPECT_EQ(opened, (std::vector<int>{w->grid().model->value(0, "IADEFISRECORDNO").toInt()}));

    // A return written meanwhile shows when the window is activated again.
    iade(ek, 35, 1, 4.25);
    // sendEvent delivers the event before it returns, so the grid can be checked at once: 55,75 +
    // 4,25 = 60,00.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &activate);
    EXPECT_EQ(w->grid().model->rowCount(), 4);
    EXPECT_EQ(w->Edit_IadeToplami->text(), "60,00 TL");
}

TEST_F(EkHesapListeleriTest, GoodsTotalsOneRowPerItemAndPrintForm)
{
    const QDate today = QDate::currentDate();
    sale(ek, {1, gubre, 2, 110, 0, today, 1, 10});   // interest inside TOPLAM
    sale(ek, {2, gubre, 3, 150, 60, QVariant(), 3});
    sale(ek, {3, gubre, 9, 999, 0, QVariant(), 0});   // a row code 0 line: left out
    // A total of 20 over a quantity of 0: the average price must come out as 0 instead of a
    // division by zero.
    sale(ek, {4, ilac, 0, 20, 0, QVariant()});        // quantity sums to 0
    sale(bos, {5, ilac, 1, 70, 0, QVariant()});

    auto* w = open<TForm_EkhesapSatilanMalToplamlari>(&makeEkhesapSatilanMalToplamlari, ek);
    EXPECT_EQ(w->windowTitle(), "Ek Hesap Satılan Mal Toplamları");
    EXPECT_EQ(w->Btn_Cikis->text(), "Çık");
    ListGrid& g = w->grid();
    EXPECT_EQ(listtesting::columnValues(g, "MAL_REC"), (std::vector<QVariant>{gubre, ilac}));
    EXPECT_EQ(listtesting::columnValues(g, "MAL_ADET"), (std::vector<QVariant>{5.0, 0.0}));
    // The average is total over quantity, (110 + 150) / (2 + 3) = 52, interest included, and not
    // the lines' price of 50.
    EXPECT_EQ(listtesting::columnValues(g, "MAL_ORT_FIYAT"), (std::vector<QVariant>{52.0, 0.0}));
    EXPECT_EQ(listtesting::columnValues(g, "MAL_TOPLAM"), (std::vector<QVariant>{260.0, 20.0}));
    EXPECT_EQ(listtesting::columnValues(g, "MAL_VADEFARKI"), (std::vector<QVariant>{10.0, 0.0}));
    EXPECT_EQ(listtesting::columnValues(g, "MAL_ODENEN"), (std::vector<QVariant>{60.0, 0.0}));
    // Total less collected: 260 - 60 for the first item, 20 - 0 for the second.
    EXPECT_EQ(listtesting::columnValues(g, "MAL_KALAN"), (std::vector<QVariant>{200.0, 20.0}));
    EXPECT_EQ(w->Edit_Tutarlar->text(), "280,00");
    EXPECT_EQ(w->Edit_VadeFarklari->text(), "10,00");
    EXPECT_EQ(w->Edit_Odenenler->text(), "60,00");
    EXPECT_EQ(w->Edit_Kalanlar->text(), "220,00");
    EXPECT_EQ(w->Edit_Adi->text(), "Hasan Öztürk");
    EXPECT_EQ(w->Edit_Cep->text(), "0532-21");
    EXPECT_EQ(w->Edit_Komisyoncu->text(), "Şükrü Çağlar");

    PdfTarget pdf(working.path());
    // Must be set before the click, so that the print goes to the PDF that is read back below.
    ListWindow::setPrintTarget(&pdf);
    QTest::mouseClick(w->Btn_Yazdir, Qt::LeftButton);
    // Stops the test when nothing was printed, as the next line reads the first job.
    ASSERT_EQ(pdf.jobs().size(), 1u);
    const QString text = pdfText(pdf.jobs()[0].path);
    for (const char* part : {"YEŞİL TARIM", "MERKEZ", "Ek hesaba Mal Toplam Satışlar Listesi", "Sayfa:",
                             "Müşteri: 21 Hasan Öztürk", "Ek Hesap Fatma Öztürk", "B-77", "Danışman Deniz Tarım",
                             "Ürün Adı", "Ort.Fiyat", "Tahsilat", "Gübre A", "52,00", "İlaç B", "Toplam :", "280,00",
                             "220,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("Sayfa No:"));
    // indexOf gives -1 for a missing text, which would pass as "before"; the loop above has
    // already checked that both names are there.
    EXPECT_LT(text.indexOf("Gübre A"), text.indexOf("İlaç B"));
}

TEST_F(EkHesapListeleriTest, OpenerRowsMakeTheWindows)
{
    // The rows are compared after registration, by the address of the factory function.
    registerListWindows();
    EXPECT_EQ(shell::openerRow(shell::OpenerId::ShowEkHesapGecikenler).factory, &makeEkHesapGecikenler);
    EXPECT_EQ(shell::openerRow(shell::OpenerId::ShowEkHesapIadeler).factory, &makeEkHesapIadeler);
    EXPECT_EQ(shell::openerRow(shell::OpenerId::ShowEkhesapSatilanMalToplamlari).factory,
              &makeEkhesapSatilanMalToplamlari);
}
