// The VAT report on books worked out by hand with the rates 0.5, 1, 8, 18
// and 40: the rates in the order found, each summing only its own lines
// (0.5 neither takes the lines of 1 nor loses its own), the profit
// percentage, the opening stock on and off, the inclusive range, the
// totals table and the print form read back from its PDF.
#include "Books.h"
#include "DataModuleFixture.h"

#include "../platform/report/PdfText.h"
#include "platform/report/Painter.h"
#include "reports/Unit_KDVRaporu.h"
#include "reports/engine/VatReport.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <QApplication>
#include <QTest>

using namespace reports;
using testsupport::typeDate;
using platform::report::PdfTarget;

class VatReportTest : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        books::settings(db, {{"FIRMAADI", "YEŞİL TARIM"}});
        // Opening stock: 18 % 10 × 5 = 50; 0.5 % 4 × 25 = 100; 8 % no cost;
        // 40 % 2 × 3 = 6 (no lines at all); a deleted goods item of 1 %.
        goods(1, 18, 10, 5, 1);
        goods(2, 8, 0, 9, 1);
        goods(3, 0.5, 4, 25, 1);
        goods(4, 1, 7, 10, -1);
        goods(5, 40, 2, 3, 1);
        // Purchases of March 2026: 18 % 200 (on the last day), 0.5 % 100,
        // 1 % 100; an 18 % line of April.
        purchaseLine(18, 20, 10, {2026, 3, 31});
        purchaseLine(0.5, 12.5, 8, {2026, 3, 10});
        purchaseLine(1, 50, 2, {2026, 3, 1});
        purchaseLine(18, 1000, 1, {2026, 4, 1});
        // Sales invoices: 8 % 200 less 10 % (the second discount ignored)
        // = 180; 0.5 % 150; 1 % 250; 18 % 1250; a 1 % line of February.
        saleLine(8, 100, 2, 10, 50, {2026, 3, 15});
        saleLine(0.5, 30, 5, 0, 0, {2026, 3, 15});
        saleLine(1, 10, 25, 0, 0, {2026, 3, 16});
        saleLine(18, 125, 10, 0, 0, {2026, 3, 17});
        saleLine(1, 999, 1, 0, 0, {2026, 2, 28});
    }

    void TearDown() override
    {
        lists::ListWindow::setPrintTarget(nullptr);
        DataModuleTest::TearDown();
    }

    void goods(int no, double kdv, double devirMaliyeti, double devirMiktari, int code)
    {
        const QString id = QStringLiteral("M%1").arg(no);
        books::goods(db, {{"RECORD_CODE", code}, {"RECORD_ID", no}, {"ID", id}, {"ADI", id}, {"BIRIM", "KG"},
                          {"GRUP1", "G"}, {"KDVORANI", kdv}, {"SATISFIYATI1", 1.0}, {"SATISFIYATI2", 1.0},
                          {"SATISFIYATI3", 1.0}, {"SATISFIYATI4", 1.0}, {"DEVIRMIKTARI", devirMiktari},
                          {"DEVIRMALIYETI", devirMaliyeti}});
    }

    void purchaseLine(double kdv, double netFiyat, double adet, const QDate& date)
    {
        books::purchaseLine(db, {{"ALISFATURARECORDNO", 1}, {"FIRMARECORDNO", 1}, {"MALRECORDNO", 1},
                                 {"FATURATARIHI", date}, {"ADET", adet}, {"FIYAT", netFiyat}, {"NETFIYAT", netFiyat},
                                 {"KDVORANI", kdv}, {"IMALTARIHI", QDate(2026, 1, 1)},
                                 {"SONKULLANMATARIHI", QDate(2027, 1, 1)}});
    }

    void saleLine(double kdv, double fiyat, double adet, double iskonto1, double iskonto2, const QDate& date)
    {
        books::invoiceLine(db, {{"RECORD_CODE", 3}, {"SATISFATURARECORDNO", 1}, {"MUSTERIRECORDNO", 1},
                                {"MALRECORDNO", 1}, {"FATURATARIHI", date}, {"ADET", adet}, {"FIYAT", fiyat},
                                {"ISKONTO1", iskonto1}, {"ISKONTO2", iskonto2}, {"KDVORANI", kdv}});
    }
};

TEST_F(VatReportTest, RatesFiguresAndOptions)
{
    const QDate ilk(2026, 3, 1), son(2026, 3, 31);
    struct Expected {
        double oran, devir, alis, satis;
    };
    auto check = [](const KdvRaporu& r, const std::vector<Expected>& rows, const char* at) {
        ASSERT_EQ(r.rows.size(), rows.size()) << at;
        for (size_t i = 0; i < rows.size(); ++i) {
            const KdvSatiri& s = r.rows[i];
            const Expected& e = rows[i];
            EXPECT_DOUBLE_EQ(s.Oran, e.oran) << at << " " << i;
            EXPECT_DOUBLE_EQ(s.DevirMatrah, e.devir) << at << " " << e.oran;
            EXPECT_DOUBLE_EQ(s.AlisMatrah, e.alis) << at << " " << e.oran;
            EXPECT_DOUBLE_EQ(s.SatisMatrah, e.satis) << at << " " << e.oran;
            EXPECT_DOUBLE_EQ(s.DevirKDV, e.oran * e.devir / 100) << at << " " << e.oran;
            EXPECT_DOUBLE_EQ(s.AlisKDV, e.oran * e.alis / 100) << at << " " << e.oran;
            EXPECT_DOUBLE_EQ(s.SatisKDV, e.oran * e.satis / 100) << at << " " << e.oran;
            EXPECT_DOUBLE_EQ(s.FarkMatrah, e.devir + e.alis - e.satis) << at << " " << e.oran;
            EXPECT_DOUBLE_EQ(s.FarkKDV, e.oran * (e.devir + e.alis - e.satis) / 100) << at << " " << e.oran;
        }
    };
    const auto reader = dm->ReadTransaction();
    // Purchases' rates first, then the sales', then the opening stock's.
    const KdvRaporu full = readKdvRaporu(reader, ilk, son, 0, true);
    check(full, {{0.5, 100, 100, 150}, {1, 0, 100, 250}, {18, 50, 200, 1250}, {8, 0, 0, 180}, {40, 6, 0, 0}},
          "devir");
    EXPECT_DOUBLE_EQ(full.totals.DevirMatrah, 156);
    EXPECT_DOUBLE_EQ(full.totals.DevirKDV, 0.5 + 9 + 2.4);
    EXPECT_DOUBLE_EQ(full.totals.AlisMatrah, 400);
    EXPECT_DOUBLE_EQ(full.totals.AlisKDV, 0.5 + 1 + 36);
    EXPECT_DOUBLE_EQ(full.totals.SatisMatrah, 1830);
    EXPECT_NEAR(full.totals.SatisKDV, 0.75 + 2.5 + 225 + 14.4, 1e-9);
    // 25 % profit: 1250 of sales at 18 % is a base of 1000 and VAT of 180.
    check(readKdvRaporu(reader, ilk, son, 25, false),
          {{0.5, 0, 100, 120}, {1, 0, 100, 200}, {18, 0, 200, 1000}, {8, 0, 0, 144}}, "kar");
    // A period without lines and without the opening stock: nothing.
    const KdvRaporu empty = readKdvRaporu(reader, {2025, 1, 1}, {2025, 1, 31}, 0, false);
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_DOUBLE_EQ(empty.totals.farkMatrah(), 0);
}

TEST_F(VatReportTest, WindowFiltersTotalsAndPrint)
{
    auto* w = static_cast<TForm_KDVRaporu*>(makeKdvRaporu({}));
    w->show();
    EXPECT_EQ(w->windowTitle(), "Dönemsel KDV Raporu");
    EXPECT_EQ(w->Tarihler.first->date(), QDate::currentDate().addDays(-30));
    EXPECT_EQ(w->Tarihler.last->date(), QDate::currentDate());
    EXPECT_TRUE(w->CheckBox_Devirler->isChecked());
    EXPECT_EQ(w->SpinEdit_Kar->value(), 0);

    typeDate(w->Tarihler.first, "01032026");
    typeDate(w->Tarihler.last, "31032026");
    lists::ListGrid& g = w->grid();
    ASSERT_EQ(g.model->rowCount(), 5);
    EXPECT_EQ(g.model->value(0, "Oran").toDouble(), 0.5);
    EXPECT_EQ(g.model->value(4, "Oran").toDouble(), 40);
    EXPECT_EQ(w->Edit_DevirMatrah->text(), "156,00");
    EXPECT_EQ(w->Edit_DevirKDV->text(), "11,90");
    EXPECT_EQ(w->Edit_AlisMatrah->text(), "400,00");
    EXPECT_EQ(w->Edit_AlisKDV->text(), "37,50");
    EXPECT_EQ(w->Edit_SatisMatrah->text(), "1.830,00");
    EXPECT_EQ(w->Edit_SatisKDV->text(), "242,65");
    EXPECT_EQ(w->Edit_FarkMatrah->text(), "-1.274,00");
    EXPECT_EQ(w->Edit_FarkKDV->text(), "-193,25");

    // The opening stock off: the 40 % row goes, the opening columns are 0.
    QTest::mouseClick(w->CheckBox_Devirler, Qt::LeftButton);
    ASSERT_EQ(g.model->rowCount(), 4);
    EXPECT_EQ(w->Edit_DevirMatrah->text(), "0,00");
    // 25 % profit typed at full speed, each key where the focus is: the list
    // loads once the typing settles, and no key leaves the box.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->SpinEdit_Kar->setFocus();
    w->SpinEdit_Kar->selectAll();
    for (const char key : {'2', '5'})
        QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(w->SpinEdit_Kar->value(), 25);
    EXPECT_TRUE(w->SpinEdit_Kar->hasFocus());
    QTRY_COMPARE(g.model->value(2, "SatisMatrah").toDouble(), 1000.0);
    EXPECT_EQ(g.model->value(2, "SatisKDV").toDouble(), 180);
    EXPECT_EQ(w->Edit_SatisMatrah->text(), "1.464,00");

    PdfTarget pdf(working.path());
    lists::ListWindow::setPrintTarget(&pdf);
    QTest::mouseClick(w->Btn_Yazdir, Qt::LeftButton);
    ASSERT_EQ(pdf.jobs().size(), 1u);
    // Two lines a rate: the VAT under its base (spaces as the titles have them).
    const QString text = pdfText(pdf.jobs()[0].path).simplified();
    for (const char* part : {"YEŞİL TARIM", "01-03-2026 Dönemine Ait KDV Raporu", "Sayfa No:", "Oran",
                             "DEVİR MATRAH ALIŞ MATRAH SATIŞ MATRAH FARK MATRAH", "DEVİR KDV ALIŞ KDV SATIŞ KDV FARK KDV",
                             "18 0,00 200,00 1.000,00 -800,00 0,00 36,00 180,00 -144,00",
                             "TOPLAM: 0,00 400,00 1.464,00 -1.064,00 0,00 37,50 194,12 -156,62"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
}

// Each row to the cent and each total the sum of its rows: purchase lines
// of 1,005 (1,00499... as a double) at 8 % and at 18 % show 1,00 each; three
// more lines of 0,05 at 18 % carry 0,009 of VAT each, a cent on each of
// their invoice lines.  The totals are 2,15 and 0,29 (the unrounded sum of
// the bases would show 2,16).
TEST_F(VatReportTest, TotalsAreTheSumsOfTheRowsEachToTheCent)
{
    purchaseLine(8, 1.005, 1, {2026, 5, 4});
    purchaseLine(18, 1.005, 1, {2026, 5, 4});
    for (int i = 0; i < 3; ++i)
        purchaseLine(18, 0.05, 1, {2026, 5, 5});
    const KdvRaporu r = readKdvRaporu(dm->ReadTransaction(), {2026, 5, 1}, {2026, 5, 31}, 0, false);
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(r.rows[0].AlisMatrah, 1);
    EXPECT_DOUBLE_EQ(r.rows[0].AlisKDV, 0.08);
    EXPECT_DOUBLE_EQ(r.rows[1].AlisMatrah, 1.15);
    EXPECT_DOUBLE_EQ(r.rows[1].AlisKDV, 0.21);
    EXPECT_DOUBLE_EQ(r.rows[1].FarkKDV, 0.21);
    EXPECT_DOUBLE_EQ(r.totals.AlisMatrah, 2.15);
    EXPECT_DOUBLE_EQ(r.totals.AlisKDV, 0.29);

    auto* w = static_cast<TForm_KDVRaporu*>(makeKdvRaporu({}));
    w->show();
    QTest::mouseClick(w->CheckBox_Devirler, Qt::LeftButton);
    typeDate(w->Tarihler.first, "01052026");
    typeDate(w->Tarihler.last, "31052026");
    ASSERT_EQ(w->grid().model->rowCount(), 2);
    EXPECT_EQ(w->Edit_AlisMatrah->text(), "2,15");
    EXPECT_EQ(w->Edit_AlisKDV->text(), "0,29");
    EXPECT_EQ(w->Edit_FarkMatrah->text(), "2,15");
    EXPECT_EQ(w->Edit_FarkKDV->text(), "0,29");
    delete w;
}
