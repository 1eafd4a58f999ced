// The daily reports on small books worked out by hand: the two daily
// procedures, the daily sale and return lists with their totals and print
// forms, the sales and returns of one goods item with their statistics and
// the invoicing mark, and the cash box of one day.
#include "Books.h"
#include "DataModuleFixture.h"

#include "ListTesting.h"
#include "data/Unit_ZELPData.h"
#include "lists/engine/FaturaKesimEngeli.h"
#include "lists/Unit_Gunluk_Kasa_Toplami.h"
#include "lists/Unit_Gunluk_Mal_Iadeleri.h"
#include "lists/Unit_Gunluk_Mal_Satislari.h"
#include "lists/Unit_Mal_Satis_Listeleri.h"
#include "lists/engine/DailyReportReads.h"
#include "platform/report/Painter.h"
#include "platform/ui/Messages.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <cmath>

using namespace lists;

namespace {

const QDate kD1{2024, 5, 10};
const QDate kD2{2024, 5, 11};
const QDate kZero{1899, 12, 30};

void doubleClickRow(ListGrid& g, int row)
{
    QAbstractItemView* grid = g.grid;
    const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

struct Opened {
    QString window;
    QVariantList args;
    bool operator==(const Opened&) const = default;
};
std::vector<Opened> g_opened;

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

class DailyReportsTest : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        books::settings(db, {{"FIRMAADI", "YEŞİL TARIM"}});
        ali = customer(31, "Ali", "Yılmaz", "MERKEZ");
        veli = customer(32, "Veli", "Kara", "SUBE2");
        ehAli = subAccount(ali, 0, "Ali Ortak");
        ehAliYeni = subAccount(ali, 77, "Yeni Ortak");   // adviser 77 has no row
        ehVeli = subAccount(veli, 0, "Veli Ortak");
        gubre = goods(1, "Gübre A");
        ilac = goods(2, "İlaç B");
    }

    void TearDown() override
    {
        ListWindow::setPrintTarget(nullptr);
        DataModuleTest::TearDown();
    }

    int customer(int no, const QString& adi, const QString& soyadi, const QString& sube)
    {
        return books::customer(db, {{"RECORD_ID", no}, {"ID", QStringLiteral("000000%1").arg(no)}, {"SUBE", sube},
                                    {"ADI", adi}, {"SOYADI", soyadi}});
    }

    int subAccount(int musteri, int danisman, const QString& ortak)
    {
        return books::subAccount(db, {{"MUSTERIRECORDNO", musteri}, {"DANISMANRECORDNO", danisman}, {"ORTAK", ortak},
                                      {"GRUP2", ""}, {"BORCDEGERLENDIRMETIPI", 3}, {"BARKODU", "EK1"}});
    }

    int goods(int no, const QString& adi)
    {
        const QString id = QStringLiteral("M%1").arg(no);
        return books::goods(db, {{"RECORD_ID", no}, {"ID", id}, {"ADI", adi}, {"BARKOD", id}, {"BIRIM", "KUTU"},
                                 {"GRUP1", "ILAC"}, {"GRUP2", "SERA"}, {"KDVORANI", 18.0}, {"SATISFIYATI1", 1.0},
                                 {"SATISFIYATI2", 1.0}, {"SATISFIYATI3", 1.0}, {"SATISFIYATI4", 1.0}});
    }

    struct Line {
        int fis, musteri, ekHesap, mal;
        QDate date;
        double adet, fiyat, vadeFarki, tahsilat;
        QVariant vade;
        int pesin = 0;
        QString sube = QStringLiteral("MERKEZ");
        int code = 1;
        int devir = 0;
        QVariant mark = {};
        double ilkFiyat = 0;
    };

    // TOPLAM = adet x fiyat + interest.
    int line(const Line& l)
    {
        return books::saleLine(db, {{"RECORD_CODE", l.code}, {"SATISFISRECORDNO", l.fis}, {"MUSTERIRECORDNO", l.musteri},
                                    {"EKHESAPRECORDNO", l.ekHesap}, {"MALRECORDNO", l.mal}, {"ISLEMTARIHI", l.date},
                                    {"SUBE", l.sube}, {"ADET", l.adet}, {"FIYAT", l.fiyat},
                                    {"TOPLAM", l.adet * l.fiyat + l.vadeFarki}, {"ESKIFIYAT", l.fiyat},
                                    {"ILKSATISFIYATI", l.ilkFiyat}, {"VADEFARKITOPLAMI", l.vadeFarki},
                                    {"TAHSILATTOPLAMI", l.tahsilat}, {"SARZNUMARASI", "SZ-1"}, {"ZARARLI", "Zehirli"},
                                    {"VADETARIHI", l.vade}, {"PESIN", l.pesin}, {"DEVIRKODU", l.devir},
                                    {"FATURA_KALEM_RECORD_NO", l.mark}});
    }

    int returnLine(int fis, int musteri, int ekHesap, int mal, const QDate& date, double adet, double fiyat,
                   const QString& sube = QStringLiteral("MERKEZ"))
    {
        return books::returnLine(db, {{"IADEFISRECORDNO", fis}, {"MUSTERIRECORDNO", musteri},
                                      {"EKHESAPRECORDNO", ekHesap}, {"MALRECORDNO", mal}, {"ISLEMTARIHI", date},
                                      {"ADET", adet}, {"FIYAT", fiyat}, {"TUTAR", adet * fiyat}, {"SUBE", sube}});
    }

    // The sales of the books:
    //   L1 slip 1, Ali, Gübre: 2 x 45 + 10 interest = 100, 40 paid, due in the past (60 overdue)
    //   L2 slip 1, Ali (sub-account without adviser row), İlaç: 30, due the zero date (open, not overdue)
    //   L3 slip 2, walk-in cash sale, Gübre, next day: 3 x 20 = 60, paid, PESIN 1
    //   L4 slip 3, Ali, Gübre, next day, season closed: 25, due far ahead
    //   L5 Veli (customer of SUBE2) sold at SUBE2; L6 Ali sold at SUBE2
    //   L7 a carried-over line of Ali before the range
    void sales()
    {
        l1 = line({1, ali, ehAli, gubre, kD1, 2, 45, 10, 40, QDate(2024, 6, 1), 0, "MERKEZ", 1, 0, {}, 40});
        l2 = line({1, ali, ehAliYeni, ilac, kD1, 1, 30, 0, 0, kZero, 0, "MERKEZ", 1, 0, {}, 30});
        l3 = line({2, 0, 0, gubre, kD2, 3, 20, 0, 60, {}, 1, "MERKEZ", 1, 0, {}, 20});
        l4 = line({3, ali, ehAli, gubre, kD2, 1, 25, 0, 0, QDate(2099, 1, 1), 0, "MERKEZ", 3, 0, {}, 25});
        l5 = line({4, veli, ehVeli, gubre, kD1, 5, 10, 0, 0, {}, 0, "SUBE2"});
        l6 = line({6, ali, ehAli, gubre, kD1, 1, 15, 0, 0, {}, 0, "SUBE2"});
        l7 = line({7, ali, ehAli, gubre, QDate(2024, 1, 1), 4, 5, 0, 0, {}, 0, "MERKEZ", 1, 1});
    }

    int ali = 0, veli = 0, ehAli = 0, ehAliYeni = 0, ehVeli = 0, gubre = 0, ilac = 0;
    int l1 = 0, l2 = 0, l3 = 0, l4 = 0, l5 = 0, l6 = 0, l7 = 0;
};

// --- the two procedures ----------------------------------------------------------------------

TEST_F(DailyReportsTest, DailyProceduresSumTheBranchsLinesPerGoods)
{
    sales();
    returnLine(1, ali, ehAli, gubre, kD1, 1, 50);
    returnLine(2, ali, ehAli, gubre, kD2, 1, 40);
    returnLine(3, veli, ehVeli, ilac, kD1, 9, 10, "SUBE2");
    returnLine(4, ali, ehAli, ilac, kD2, 2, 15);

    auto rows = [&](const ListStatement& s, const QStringList& fields) {
        platform::db::Query q(data::reader(), s.text());
        for (auto it = s.parameters().cbegin(); it != s.parameters().cend(); ++it)
            q.bind(it.key(), it.value());
        std::vector<QVariantList> out;
        for (q.exec(); !q.eof(); q.next()) {
            QVariantList row;
            for (const QString& f : fields)
                row << (q.value(f).typeId() == QMetaType::Double ? QVariant(std::round(q.asDouble(f) * 10000) / 10000)
                                                                 : q.value(f));
            out.push_back(row);
        }
        return out;
    };
    const QStringList sold{"MAL_NO", "MAL_KODU", "SATIS_FIS", "SATIS_ADET", "SATIS_ORTALA", "SATIS_VFARKI",
                           "SATIS_TOPLAM", "SATIS_ODENEN", "SATIS_KALAN", "SATIS_GECIKEN"};
    // Gübre: L1, L3, L4 (season-closed lines count); İlaç: L2, open but never
    // overdue on the zero date.  The other branch's lines and the
    // carry-over before the range stay out.
    EXPECT_EQ(rows(dailyGoodsTotalsStatement(kD1, kD2, "MERKEZ"), sold),
              (std::vector<QVariantList>{{1, "M1", 3, 6.0, 29.1667, 10.0, 185.0, 100.0, 85.0, 60.0},
                                         {2, "M2", 1, 1.0, 30.0, 0.0, 30.0, 0.0, 30.0, 0.0}}));
    EXPECT_EQ(rows(dailyGoodsTotalsStatement(kD1, kD1, "SUBE2"), sold),
              (std::vector<QVariantList>{{1, "M1", 2, 6.0, 10.8333, 0.0, 65.0, 0.0, 65.0, 0.0}}));
    EXPECT_TRUE(rows(dailyGoodsTotalsStatement(kD2, kD1, "MERKEZ"), sold).empty());

    const QStringList returned{"MAL_NO", "MAL_ADI", "IADE_ADET", "IADE_ORTALA", "IADE_TOPLAM"};
    EXPECT_EQ(rows(dailyReturnTotalsStatement(kD1, kD2, "MERKEZ"), returned),
              (std::vector<QVariantList>{{1, "Gübre A", 2.0, 45.0, 90.0}, {2, "İlaç B", 2.0, 15.0, 30.0}}));
    EXPECT_EQ(rows(dailyReturnTotalsStatement(kD1, kD1, "MERKEZ"), returned),
              (std::vector<QVariantList>{{1, "Gübre A", 1.0, 50.0, 50.0}}));

    // Half a unit taken back at 65,45 came to 32,72 (32,725 at its cents):
    // the total is what the return came to, the average the price it was
    // taken back at.
    const QDate kD3 = kD2.addDays(1);
    books::returnLine(db, {{"IADEFISRECORDNO", 5}, {"MUSTERIRECORDNO", ali}, {"EKHESAPRECORDNO", ehAli},
                           {"MALRECORDNO", ilac}, {"ISLEMTARIHI", kD3}, {"ADET", 0.5}, {"FIYAT", 65.45},
                           {"TUTAR", 32.72}, {"SUBE", "MERKEZ"}});
    EXPECT_EQ(rows(dailyReturnTotalsStatement(kD3, kD3, "MERKEZ"), returned),
              (std::vector<QVariantList>{{2, "İlaç B", 0.5, 65.45, 32.72}}));
}

// --- daily sales ---------------------------------------------------------------------------

TEST_F(DailyReportsTest, DailySalesListTotalsTitleDrillDownAndPrint)
{
    sales();
    shell::TMainForm main(data::SettingsFolders{working.path(), program.path()});
    shell::MainForm = &main;
    shell::setWindowFactory(shell::OpenerId::ShowPesinSatisFisDetay, &cashDetail);
    shell::setWindowFactory(shell::OpenerId::ShowSatisFisDetay, &creditDetail);
    g_opened.clear();

    auto* w = static_cast<TForm_Gunluk_Mal_Satislari*>(makeGunlukMalSatislari({}));
    w->show();
    EXPECT_EQ(w->windowTitle(), "Günlük Mal Satışları");
    w->Tarihler.first->setDate(kD1);
    w->Tarihler.last->setDate(kD2);
    // The line of the sub-account without an adviser row is listed too.
    EXPECT_EQ(listtesting::columnValues(w->grid(), "RECORD_NO"), (std::vector<QVariant>{l1, l2, l3, l4}));
    EXPECT_EQ(listtesting::columnValues(w->grid(), "DANISMAN_IS_ADI"), (std::vector<QVariant>{"", QVariant(), "", ""}));
    EXPECT_EQ(w->title(), "10.05.2024 ile 11.05.2024 tarihleri arası satışların listesi ");
    EXPECT_EQ(w->Edit_SatisToplami->text(), "215,00 TL");
    EXPECT_EQ(w->Edit_VadeFarki->text(), "10,00 TL");
    EXPECT_EQ(w->Edit_GenelToplam->text(), "215,00 TL");   // the interest is in the line totals
    EXPECT_EQ(w->Edit_Sayisi->text(), "4");
    EXPECT_EQ(w->Edit_Adet->text(), "7");
    EXPECT_EQ(w->Edit_Pesin->text(), "60,00");
    EXPECT_EQ(w->Edit_Veresiye->text(), "155,00");

    const QString text = listtesting::printedText(w, working.path());
    for (const char* part : {"YEŞİL TARIM", "MERKEZ", "Günlük Satılan Mallar Listesi",
                             "10.05.2024 ile 11.05.2024 tarihleri arası satışların listesi", "Sarj Numarası",
                             "Reçete Danışman", "10-05-24", "Ali Yılmaz", "Gübre A", "SZ-1", "Sayı : 4",
                             "Veresiye : 155,00", "Peşin : 60,00", "Satılan Mallar Toplamı : 215,00 TL"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();

    // A cash sale opens the cash slip's detail, a credit sale the credit one.
    doubleClickRow(w->grid(), 2);
    doubleClickRow(w->grid(), 0);
    EXPECT_EQ(g_opened, (std::vector<Opened>{{"TForm_PesinSatisFis_Detay", {2, 0}}, {"TForm_SatisFis_Detay", {1}}}));

    // One day: the single-date title; an empty range shows zeros.
    w->Tarihler.last->setDate(kD1);
    EXPECT_EQ(w->title(), "10.05.2024 tarihli satışların listesi ");
    EXPECT_EQ(w->Edit_Pesin->text(), "0,00");
    w->Tarihler.first->setDate(kD2);
    EXPECT_EQ(w->Edit_Sayisi->text(), "0");
    EXPECT_EQ(w->Edit_GenelToplam->text(), "0,00 TL");

    delete w;
    shell::setWindowFactory(shell::OpenerId::ShowPesinSatisFisDetay, nullptr);
    shell::setWindowFactory(shell::OpenerId::ShowSatisFisDetay, nullptr);
    shell::MainForm = nullptr;
}

// Each total is the sum of the figures it stands under, each row to the
// cent: three lines of 1,0035 show 1,00 each and add up to 3,00, two of
// 10,004 (0,004 of it interest) to 20,00; the interest is counted once.
TEST_F(DailyReportsTest, DailySalesTotalsAreTheRowsAsShown)
{
    for (int i = 0; i < 3; ++i)
        line({10 + i, ali, ehAli, gubre, kD1, 3, 0.3345, 0, 0, {}, i == 2 ? 1 : 0});
    for (int i = 0; i < 2; ++i)
        line({20 + i, ali, ehAli, ilac, kD1, 1, 10, 0.004, 0, {}});
    auto* w = static_cast<TForm_Gunluk_Mal_Satislari*>(makeGunlukMalSatislari({}));
    w->show();
    w->Tarihler.first->setDate(kD1);
    w->Tarihler.last->setDate(kD1);
    ASSERT_EQ(w->grid().model->rowCount(), 5);
    EXPECT_EQ(w->Edit_SatisToplami->text(), "23,00 TL");
    EXPECT_EQ(w->Edit_VadeFarki->text(), "0,00 TL");
    EXPECT_EQ(w->Edit_GenelToplam->text(), "23,00 TL");
    EXPECT_EQ(w->Edit_Pesin->text(), "1,00");
    EXPECT_EQ(w->Edit_Veresiye->text(), "22,00");
    EXPECT_EQ(w->Edit_Adet->text(), "11");
    delete w;
}

// A line of 163,625 is 16362 cents (a tie, to the even cent): its row shows
// 163,62 as the total counts it, so the rows add up to the total.
TEST_F(DailyReportsTest, DailySalesRowsShowTheCentsTheTotalCounts)
{
    line({30, ali, ehAli, gubre, kD1, 1, 163.625, 0, 0, {}});
    line({31, ali, ehAli, gubre, kD1, 1, 163.625, 0, 0, {}});
    line({32, ali, ehAli, ilac, kD1, 1, 20.51875, 0, 0, {}});
    auto* w = static_cast<TForm_Gunluk_Mal_Satislari*>(makeGunlukMalSatislari({}));
    w->show();
    w->Tarihler.first->setDate(kD1);
    w->Tarihler.last->setDate(kD1);
    ListModel* m = w->grid().model;
    ASSERT_EQ(m->rowCount(), 3);
    QStringList shown;
    for (int row = 0; row < m->rowCount(); ++row)
        shown << m->index(row, w->grid().grid->columnOf("TOPLAM")).data().toString();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"163,62", "163,62", "20,52"}));
    EXPECT_EQ(w->Edit_SatisToplami->text(), "347,76 TL");
    delete w;
}

TEST_F(DailyReportsTest, GoodsTotalsHideOverdueAndDrillIntoTheGoodsSales)
{
    sales();
    auto* w = static_cast<TForm_Gunluk_Mal_Toplamlari*>(makeGunlukMalToplamlari({}));
    w->show();
    w->Tarihler.first->setDate(kD2);
    w->Tarihler.last->setDate(kD2);
    EXPECT_EQ(listtesting::columnValues(w->grid(), "MAL_ADI"), (std::vector<QVariant>{"Gübre A"}));
    EXPECT_EQ(w->title(), "11.05.2024 Tarihli Satışların Mal Toplamları Listesi ");
    EXPECT_EQ(w->Edit_SatisToplami->text(), "85,00 TL");
    // An amount below one lira reads with its zero ("0,00 TL"), never
    // ",00 TL" (",50 TL" would read as fifty).
    for (const char* field : {"SATIS_VFARKI", "SATIS_TOPLAM", "SATIS_ODENEN", "SATIS_KALAN", "SATIS_GECIKEN"}) {
        const int column = w->grid().grid->columnOf(QString::fromLatin1(field));
        for (int row = 0; row < w->grid().model->rowCount(); ++row) {
            const QString shown = w->grid().model->index(row, column).data().toString();
            EXPECT_TRUE(!shown.isEmpty() && (shown.front().isDigit() || shown.front() == u'-')) << field << ": " << shown.toStdString();
        }
    }
    EXPECT_FALSE(w->Edit_Geciken->isVisible());
    EXPECT_FALSE(w->Label_Geciken->isVisible());

    w->Tarihler.first->setDate(kD1);
    EXPECT_TRUE(w->Edit_Geciken->isVisible());
    EXPECT_TRUE(w->Label_Geciken->isVisible());
    EXPECT_EQ(w->Edit_Geciken->text(), "60,00 TL");
    EXPECT_EQ(w->Edit_Bakiye->text(), "115,00 TL");
    EXPECT_EQ(w->Edit_Odemeler->text(), "100,00 TL");
    EXPECT_EQ(w->title(), "10.05.2024 ile 11.05.2024 Tarihleri Arası Satışların Mal Toplamları Listesi ");

    const QString text = listtesting::printedText(w, working.path());
    for (const char* part : {"GORVEN Günlük Mal Toplamları", "Ort. Fiyat", "Toplamlar", "215,00 TL", "60,00 TL"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();

    // The drill-down: the goods item's sales of the same range, carry-overs kept.
    doubleClickRow(w->grid(), 0);
    ASSERT_TRUE(Form_Mal_Satis_Listeleri);
    TForm_Mal_Satis_Listeleri* s = Form_Mal_Satis_Listeleri;
    EXPECT_EQ(s->MalNo, 1);
    EXPECT_TRUE(s->CB_IslemTarihi->isChecked());
    EXPECT_EQ(s->Date_Islem1->date(), kD1);
    EXPECT_EQ(s->Date_Islem2->date(), kD2);
    EXPECT_EQ(listtesting::columnValues(s->grid(), "RECORD_NO"), (std::vector<QVariant>{l1, l3, l4}));
    // A second drill-down replaces it.
    doubleClickRow(w->grid(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(Form_Mal_Satis_Listeleri);
    EXPECT_EQ(Form_Mal_Satis_Listeleri->MalNo, 2);
    delete Form_Mal_Satis_Listeleri.data();
    delete w;
}

// --- daily returns -------------------------------------------------------------------------

TEST_F(DailyReportsTest, DailyReturnsListsTotalsAndDrillDown)
{
    const int r1 = returnLine(1, ali, ehAli, gubre, kD1, 1, 50);
    const int r2 = returnLine(2, ali, ehAli, ilac, kD2, 2, 15);
    returnLine(3, veli, ehVeli, ilac, kD1, 9, 10, "SUBE2");

    auto* lines = static_cast<TForm_Gunluk_Mal_Iadeleri*>(makeGunlukMalIadeleri({}));
    lines->show();
    lines->Tarihler.first->setDate(kD1);
    lines->Tarihler.last->setDate(kD2);
    EXPECT_EQ(listtesting::columnValues(lines->grid(), "RECORD_NO"), (std::vector<QVariant>{r1, r2}));
    EXPECT_EQ(lines->Edit_Toplam->text(), "80,00");
    EXPECT_EQ(lines->title(), "10.05.2024 ile 11.05.2024 tarihleri arası iadelerin listesi ");
    const QString text = listtesting::printedText(lines, working.path());
    for (const char* part : {"10.05.2024 ile 11.05.2024 tarihleri arası iadelerin listesi", "Müşteri", "Ali Ortak",
                             "İlaç B", "İade Mallar Toplamı :", "80,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    lines->Tarihler.first->setDate({2024, 6, 1});
    lines->Tarihler.last->setDate({2024, 6, 1});
    EXPECT_EQ(lines->Edit_Toplam->text(), "0,00");
    EXPECT_EQ(lines->title(), "01.06.2024 tarihli iadelerin listesi ");
    delete lines;

    auto* totals = static_cast<TForm_Gunluk_Iade_Toplamlari*>(makeGunlukIadeToplamlari({}));
    totals->show();
    totals->Tarihler.first->setDate(kD1);
    totals->Tarihler.last->setDate(kD2);
    EXPECT_EQ(listtesting::columnValues(totals->grid(), "MAL_ADI"), (std::vector<QVariant>{"Gübre A", "İlaç B"}));
    EXPECT_EQ(totals->Edit_Toplam->text(), "80,00");
    EXPECT_EQ(totals->title(), "10.05.2024 ile 11.05.2024 Tarihleri Arası İade Mal Toplamları Listesi ");
    const QString sums = listtesting::printedText(totals, working.path());
    for (const char* part : {" S.Adet", "Ort. Fiyat", "İade Toplamı", "80,00"})
        EXPECT_TRUE(sums.contains(QString::fromUtf8(part))) << part << "\n" << sums.toStdString();

    // The returns of one goods item over the same range.
    doubleClickRow(totals->grid(), 1);
    ASSERT_TRUE(Form_Mal_Iade_Listeleri);
    TForm_Mal_Iade_Listeleri* one = Form_Mal_Iade_Listeleri;
    EXPECT_EQ(one->windowTitle(), "Mal - Müşteri İade Listesi (Şube İadeleri)");
    EXPECT_EQ(one->Edit_MalAdi->text(), "İlaç B");
    EXPECT_EQ(listtesting::columnValues(one->grid(), "RECORD_NO"), (std::vector<QVariant>{r2}));
    EXPECT_EQ(one->Edit_Adet->text(), "2");
    EXPECT_EQ(one->Edit_Ortalama->text(), "15");
    EXPECT_EQ(one->Edit_Toplam->text(), "30");
    const QString goodsText = listtesting::printedText(one, working.path());
    for (const char* part : {"LİSTESİ", "Mal No: 2", "Kodu: M2", "Adı: İlaç B",
                             "Mal İade Listesi Toplamları", "11-05-24"})
        EXPECT_TRUE(goodsText.contains(QString::fromUtf8(part))) << part << "\n" << goodsText.toStdString();
    delete one;
    delete totals;
}

// Esc closes both return windows, as it closes the other lists.
TEST_F(DailyReportsTest, EscClosesTheReturnWindows)
{
    for (auto make : {&makeGunlukMalIadeleri, &makeGunlukIadeToplamlari}) {
        QPointer<ListWindow> w = static_cast<ListWindow*>(make({}));
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.data()));
        QTest::keyClick(w->grid().grid, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        delete w.data();
    }
}

// --- the sales of one goods item -------------------------------------------------------------

TEST_F(DailyReportsTest, GoodsSalesOptionsFiltersAndStatistics)
{
    sales();
    // As the goods detail opens it: carried-over lines out, every date.
    auto* w = static_cast<TForm_Mal_Satis_Listeleri*>(makeMalSatisListeleri({1, 1, QDate(), QDate()}));
    w->show();
    EXPECT_EQ(w->windowTitle(), "Mal - Müşteri Satis Listesi (Şube Satışları)");
    EXPECT_EQ(w->Edit_MalKodu->text(), "M1");
    EXPECT_EQ(w->Edit_Grup1->text(), "ILAC");
    EXPECT_FALSE(w->CB_IslemTarihi->isChecked());
    EXPECT_EQ(listtesting::columnValues(w->grid(), "RECORD_NO"), (std::vector<QVariant>{l1, l3, l4}));
    EXPECT_EQ(listtesting::columnValues(w->grid(), "F_SS"), (std::vector<QVariant>{"", "", "S"}));
    // S 185, paid 100, interest 10, overdue 60 (L1), 6 units,
    // first-price value 2 x 40 + 3 x 20 + 25 = 165.
    const std::vector<std::pair<QLineEdit*, QString>> all{
        {w->Edit_SatisToplami, "185,00 TL"}, {w->Edit_Odenen, "100,00 TL"},  {w->Edit_OdenenYuzde, "54,05"},
        {w->Edit_VadeFarki, "10,00 TL"},     {w->Edit_VadeFarkiYuzde, "5,41"}, {w->Edit_Geciken, "60,00 TL"},
        {w->Edit_GecikenYuzde, "32,43"},     {w->Edit_Adet, "6"},            {w->Edit_Ortalama, "29,17"},
        {w->Edit_FiyatArtisi, "10,00 TL"},   {w->Edit_FiyatArtisiYuzde, "5,41"}, {w->Edit_Kalan, "85,00 TL"},
        {w->Edit_KalanYuzde, "46"}};
    for (const auto& [box, text] : all)
        EXPECT_EQ(box->text(), text);

    // "Gecikenleri Listele": only L1; the row is painted red.
    QTest::mouseClick(w->RadioGroup1->button(1), Qt::LeftButton);
    EXPECT_EQ(listtesting::columnValues(w->grid(), "RECORD_NO"), (std::vector<QVariant>{l1}));
    EXPECT_EQ(w->grid().model->data(w->grid().model->index(0, 0), Qt::BackgroundRole).value<QColor>(),
              QColor(Qt::red));
    // "Ödenmemişleri listele": L1 and L4.
    QTest::mouseClick(w->RadioGroup1->button(2), Qt::LeftButton);
    EXPECT_EQ(listtesting::columnValues(w->grid(), "RECORD_NO"), (std::vector<QVariant>{l1, l4}));

    // The filter page: the options go along, the date boxes start unticked.
    QTest::mouseClick(w->Btn_Filtre, Qt::LeftButton);
    EXPECT_EQ(w->PageControl->currentIndex(), 1);
    EXPECT_EQ(w->RadioGroup2->checkedId(), 2);
    EXPECT_FALSE(w->Date_Islem1->isEnabled());
    QTest::mouseClick(w->CB_IslemTarihi, Qt::LeftButton);
    EXPECT_TRUE(w->Date_Islem1->isEnabled());
    w->Date_Islem1->setDate(kD2);
    w->Date_Islem2->setDate(kD2);
    QTest::mouseClick(w->RadioGroup2->button(0), Qt::LeftButton);
    QTest::mouseClick(w->Btn_Toplamlar, Qt::LeftButton);
    EXPECT_EQ(w->PageControl->currentIndex(), 0);
    EXPECT_EQ(w->RadioGroup1->checkedId(), 0);
    EXPECT_EQ(listtesting::columnValues(w->grid(), "RECORD_NO"), (std::vector<QVariant>{l3, l4}));

    // A range with no lines: every percentage "0".
    QTest::mouseClick(w->Btn_Filtre, Qt::LeftButton);
    QTest::mouseClick(w->CB_VadeTarihi, Qt::LeftButton);
    w->Date_Vade1->setDate({2030, 1, 1});
    w->Date_Vade2->setDate({2030, 1, 2});
    QTest::mouseClick(w->Btn_Toplamlar, Qt::LeftButton);
    EXPECT_EQ(w->grid().model->rowCount(), 0);
    for (QLineEdit* box : {w->Edit_OdenenYuzde, w->Edit_VadeFarkiYuzde, w->Edit_GecikenYuzde,
                           w->Edit_FiyatArtisiYuzde, w->Edit_KalanYuzde, w->Edit_Ortalama})
        EXPECT_EQ(box->text(), "0");
    // "Gecikenleri Listele" never keeps a due-date range.
    QTest::mouseClick(w->RadioGroup1->button(1), Qt::LeftButton);
    EXPECT_FALSE(w->CB_VadeTarihi->isChecked());
    delete w;
}

TEST_F(DailyReportsTest, InvoicingMarkIsSetClearedAndRefusedOnInvoicedLines)
{
    sales();
    const int invoiced = line({8, ali, ehAli, gubre, kD1, 1, 12, 0, 0, {}, 0, "MERKEZ", 1, 0, 555});
    auto* w = static_cast<TForm_Mal_Satis2_Listeleri*>(makeMalSatis2Listeleri({1}));
    w->show();
    EXPECT_EQ(w->windowTitle(), "Mal - Müşteri  Satış Listeleri");
    // Lines of any branch sold to the branch's customers, carry-overs too;
    // the walk-in cash sale's customer belongs to no branch.
    const std::vector<QVariant> expected{l7, l1, l6, invoiced, l4};
    EXPECT_EQ(listtesting::columnValues(w->grid(), "RECORD_NO"), expected);
    auto mark = [&](int line) { return db.scalar(QStringLiteral("SELECT FATURA_KALEM_RECORD_NO FROM SATISKALEM WHERE RECORD_NO = %1").arg(line)); };

    // Keep L1 out of invoicing.
    doubleClickRow(w->grid(), 1);
    ASSERT_TRUE(w->Panel_Fatura->isVisible());
    EXPECT_TRUE(w->CB_FaturaKesme->isEnabled());
    EXPECT_FALSE(w->CB_FaturaKesme->isChecked());
    QTest::mouseClick(w->CB_FaturaKesme, Qt::LeftButton);
    QTest::mouseClick(w->Btn_Kayit, Qt::LeftButton);
    EXPECT_FALSE(w->Panel_Fatura->isVisible());
    EXPECT_EQ(mark(l1), QVariant(-3));
    // Marked: the box shows ticked; cleared, it can be invoiced again.
    doubleClickRow(w->grid(), 1);
    EXPECT_TRUE(w->CB_FaturaKesme->isChecked());
    QTest::mouseClick(w->CB_FaturaKesme, Qt::LeftButton);
    QTest::mouseClick(w->Btn_Kayit, Qt::LeftButton);
    EXPECT_TRUE(mark(l1).isNull());

    // An invoiced line: the box is disabled and "Kayıt" leaves it alone.
    doubleClickRow(w->grid(), 3);
    EXPECT_FALSE(w->CB_FaturaKesme->isEnabled());
    QTest::mouseClick(w->Btn_Kayit, Qt::LeftButton);
    EXPECT_EQ(mark(invoiced), QVariant(555));

    // A line sent to the cash register meanwhile: told, nothing written;
    // shown again, its box is disabled.
    doubleClickRow(w->grid(), 2);
    db.exec(QStringLiteral("UPDATE SATISKALEM SET FATURA_KALEM_RECORD_NO = -2 WHERE RECORD_NO = %1").arg(l6));
    {
        platform::ui::MessageResponder responder(platform::ui::MsgButton::Ok);
        QTest::mouseClick(w->CB_FaturaKesme, Qt::LeftButton);
        QTest::mouseClick(w->Btn_Kayit, Qt::LeftButton);
        EXPECT_EQ(testsupport::texts(responder).size(), 1);
    }
    EXPECT_EQ(mark(l6), QVariant(-2));
    doubleClickRow(w->grid(), 2);
    EXPECT_FALSE(w->CB_FaturaKesme->isEnabled());
    // "Çıkış" hides the panel without writing.
    QTest::mouseClick(w->Btn_PanelCikis, Qt::LeftButton);
    EXPECT_FALSE(w->Panel_Fatura->isVisible());
    delete w;
}

TEST_F(DailyReportsTest, InvoicingMarkEngineChecksTheStampAndTheLine)
{
    sales();
    auto stamp = [&](int line) {
        return db.scalar(QStringLiteral("SELECT RECORD_DATETIME FROM SATISKALEM WHERE RECORD_NO = %1").arg(line))
            .toDateTime();
    };
    platform::db::Connection& c = data::ZELPData->IBDatabase_ZELP;
    const QDateTime s1 = stamp(l1);
    ASSERT_TRUE(setFaturaKesimEngeli(c, l1, s1, true).written());
    // A stamp that is not the line's: changed by someone else.
    const data::Outcome stale = setFaturaKesimEngeli(c, l1, s1.addSecs(-60), false);
    EXPECT_EQ(stale.status, data::Outcome::Status::Changed);
    // A line invoiced meanwhile (through its new stamp) is refused.
    db.exec(QStringLiteral("UPDATE SATISKALEM SET FATURA_KALEM_RECORD_NO = 901 WHERE RECORD_NO = %1").arg(l1));
    const data::Outcome invoiced = setFaturaKesimEngeli(c, l1, stamp(l1), false);
    EXPECT_EQ(invoiced.status, data::Outcome::Status::Refused);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT FATURA_KALEM_RECORD_NO FROM SATISKALEM WHERE RECORD_NO = %1").arg(l1)),
              QVariant(901));
    // A deleted line.
    const QDateTime s2 = stamp(l2);
    db.exec(QStringLiteral("DELETE FROM SATISKALEM WHERE RECORD_NO = %1").arg(l2));
    const data::Outcome gone = setFaturaKesimEngeli(c, l2, s2, true);
    EXPECT_EQ(gone.status, data::Outcome::Status::Refused);
    ASSERT_TRUE(gone.check);
    EXPECT_EQ(gone.check->text, "SatisKalem Kayıtına Ulaşılamıyor.");

    struct Case {
        QVariant value;
        bool changes;
    };
    for (const Case& k : std::vector<Case>{{QVariant(), true}, {0, true}, {-3, true}, {-4, true}, {-2, false}, {7, false}})
        EXPECT_EQ(faturaKesimEngeliDegisir(k.value), k.changes) << k.value.toString().toStdString();
}

// --- the cash box of one day -----------------------------------------------------------------

TEST_F(DailyReportsTest, DailyCashTotalsOfAHandWorkedDay)
{
    const int other = books::account(db, {{"RECORD_CODE", 3}, {"RECORD_ID", 2}, {"ADI", "BANKA"}, {"GRUP1", ""},
                                          {"GRUP2", ""}});
    const int kasa = 1;
    auto move = [&](int code, int borclu, int alacakli, double meblag, const QDate& date) {
        books::movement(db, {{"RECORD_CODE", code}, {"BORCLUCARIRECORDNO", borclu}, {"ALACAKLICARIRECORDNO", alacakli},
                             {"MEBLAG", meblag}, {"ISLEMTARIHI", date}, {"INSERTDATE", date}});
    };
    auto card = [&](int code, double meblag, const QDate& date) {
        books::cardCollection(db, {{"RECORD_CODE", code}, {"BANKA_ID", 0}, {"TAHSILAT_ID", 0}, {"MUSTERI_ID", 0},
                                   {"MEBLAG", meblag}, {"ISLEM_TARIH", date}, {"VADE_TARIHI", date}});
    };
    // Before the day: 1000 in, 1300 out: the box was overdrawn by 300.
    move(3, kasa, other, 1000, {2024, 5, 1});
    move(1, other, kasa, 1300, {2024, 5, 3});
    // The day: desk collections in cash (150, and 80 of a cash sale), an
    // agent's collection 200, a collected paper 500, money put in 70,
    // payments 120 and a transfer out 30; another account's movement.
    move(3, kasa, other, 150, kD1);
    move(3, kasa, other, 80, kD1);
    move(5, kasa, other, 200, kD1);
    move(33, kasa, other, 500, kD1);
    move(11, kasa, other, 70, kD1);
    move(1, other, kasa, 120, kD1);
    move(2, other, kasa, 30, kD1);
    move(3, other, other, 999, kD1);
    card(1, 90, kD1);    // open card receivable of the day
    card(2, 40, kD1);    // collected meanwhile
    card(1, 60, kD2);

    auto* w = static_cast<TForm_Gunluk_Kasa_Toplami*>(makeGunlukKasaToplami({}));
    w->show();
    EXPECT_EQ(w->windowTitle(), "Gunluk Kasa Toplamı");
    struct Case {
        QDate day;
        QString devirCaption, devir, musteri, komisyoncu, cek, diger, post, toplam, tadiyat, mevcut;
        bool devirGreen, mevcutGreen;
    };
    const std::vector<Case> cases{
        {{2024, 4, 30}, " Devir :", "0,00 TL", "0,00 TL", "0,00 TL", "0,00 TL", "0,00 TL", "0,00 TL", "0,00 TL",
         "0,00 TL", "0,00 TL", true, true},
        {kD1, "03-05-2024 den Devir :", "300,00 TL", "230,00 TL", "200,00 TL", "500,00 TL", "70,00 TL", "90,00 TL",
         "700,00 TL", "150,00 TL", "550,00 TL", false, true},
        {kD2, "10-05-2024 den Devir :", "550,00 TL", "0,00 TL", "0,00 TL", "0,00 TL", "0,00 TL", "60,00 TL",
         "550,00 TL", "0,00 TL", "550,00 TL", true, true},
    };
    const QColor lime(0x00, 0xFF, 0x00);
    for (const Case& c : cases) {
        w->DateEdit_Tarih->setDate(c.day);
        const std::string at = c.day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(w->Label_Devir->text(), c.devirCaption) << at;
        EXPECT_EQ(w->Edit_Devir->text(), c.devir) << at;
        EXPECT_EQ(w->Edit_MusteriTahsilat->text(), c.musteri) << at;
        EXPECT_EQ(w->Edit_KomisyoncuTahsilat->text(), c.komisyoncu) << at;
        EXPECT_EQ(w->Edit_CekSenetTahsilat->text(), c.cek) << at;
        EXPECT_EQ(w->Edit_DigerTahsilat->text(), c.diger) << at;
        EXPECT_EQ(w->Edit_PostTahsilat->text(), c.post) << at;
        EXPECT_EQ(w->Edit_ToplamTahsilat->text(), c.toplam) << at;
        EXPECT_EQ(w->Edit_Tadiyatlar->text(), c.tadiyat) << at;
        EXPECT_EQ(w->Edit_Mevcut->text(), c.mevcut) << at;
        EXPECT_EQ(w->Edit_Devir->palette().color(QPalette::Base), c.devirGreen ? lime : QColor(Qt::red)) << at;
        EXPECT_EQ(w->Edit_Mevcut->palette().color(QPalette::Base), c.mevcutGreen ? lime : QColor(Qt::red)) << at;
    }
    QTest::mouseClick(w->Btn_Cikis, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Form_Gunluk_Kasa_Toplami);
}
