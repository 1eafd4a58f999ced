// The goods report windows on the hand-worked goods books, opened from the
// main menu as a user does: each list's rows and title, its print form read
// back from the PDF, the filters, the warehouse panel, the totals drill-down,
// the profit summary and the invoice totals' "Listele".
#include "DataModuleFixture.h"
#include "GoodsBooks.h"

#include "../platform/report/PdfText.h"
#include "ListTesting.h"
#include "details/DetailsWindows.h"
#include "details/Unit_Mal_Detay.h"
#include "lists/ListsWindows.h"
#include "lists/DepoDagilimPaneli.h"
#include "lists/Unit_Aylik_Mal_Toplamlari.h"
#include "lists/Unit_Depo_Stoklar_Listesi.h"
#include "lists/Unit_MAL_FATURALAR_TOPLAMLARI.h"
#include "lists/Unit_Mal_Fiyat_Listesi.h"
#include "lists/Unit_Mal_Kar_Analiz.h"
#include "lists/Unit_Mal_Maliyet_Listesi.h"
#include "lists/Unit_Mal_Stok_Listesi.h"
#include "platform/report/Painter.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/LineGrid.h"
#include "purchases/PurchasesWindows.h"
#include "purchases/Unit_AlisFaturasi.h"
#include "platform/ui/SpreadsheetExport.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QProcess>
#include <QTest>

using namespace lists;
using platform::report::PdfTarget;

namespace {

class GoodsReportWindowsTest : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        books.fill();
        int id = 0;
        for (const char* g : {"ILAC", "GUBRE"})
            books::groupName(db, "MALGRUP1", ++id, g);
        books::groupName(db, "MALGRUP2", 1, "SERA");
        books::settings(db, {{"FIRMAADI", "YEŞİL TARIM"}});
        registerListWindows();
        details::registerDetailWindows();
        mainForm = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
        shell::MainForm = mainForm.get();
        ListWindow::setPrintTarget(&pdf);
    }

    void TearDown() override
    {
        ListWindow::setPrintTarget(nullptr);
        testsupport::deleteWindowsBut(mainForm.get());
        shell::MainForm = nullptr;
        mainForm.reset();
        shell::clearWindowReferences();
        DataModuleTest::TearDown();
    }

    template <class W>
    W* open(QAction* action, const char* windowClass)
    {
        action->trigger();
        QCoreApplication::processEvents();
        return qobject_cast<W*>(shell::windowReference(QLatin1String(windowClass)).data());
    }

    // The strings of the workbook the list's "Excel" writes.
    static QString exported(ListWindow* w)
    {
        QString written;
        const auto before = platform::ui::setWorkbookOpener([&](const QString& path) {
            written = path;
            return true;
        });
        w->Excel1->trigger();
        platform::ui::setWorkbookOpener(before);
        if (!written.endsWith(".xlsx"))
            return {};
        QProcess unzip;
        unzip.start("unzip", {"-p", written, "xl/sharedStrings.xml"});
        unzip.waitForFinished();
        return QString::fromUtf8(unzip.readAllStandardOutput());
    }

    QString printed(ListWindow* w)
    {
        const size_t before = pdf.jobs().size();
        QTest::mouseClick(w->Btn_Yazdir, Qt::LeftButton);
        if (pdf.jobs().size() != before + 1)
            return {};
        return pdfText(pdf.jobs().back().path);
    }

    GoodsBooks books{db};
    std::unique_ptr<shell::TMainForm> mainForm;
    PdfTarget pdf{working.path()};
};

// The goods lists read names as Turkish is read, on screen, on paper and in
// the spreadsheet alike (ÇAPA after Cemre, IŞIK before İLAÇ, Şeker before
// Zeytin), and a letter typed in the grid goes to the first name beginning
// with it in Turkish case.
TEST_F(GoodsReportWindowsTest, StockListInTurkishOrderOnScreenPaperAndSheet)
{
    int no = 3;
    for (const char* adi : {"Zeytin", "Şeker", "İLAÇ", "IŞIK", "ÇAPA"})
        books.goods(++no, QString::fromUtf8(adi), 0, "ILAC", 0, 0, 0, 1);
    const QStringList order{"Altın", "Bereket", "Cemre", "ÇAPA", "IŞIK", "İLAÇ", "Şeker", "Zeytin"};
    auto* w = open<TForm_Mal_Stok_Listesi>(mainForm->command(shell::OpenerId::Action_MalStokListesi),
                                           "TForm_Mal_Stok_Listesi");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(listtesting::textColumn(w->liste(), "MALADI"), order);
    // Their first page as the procedure gives them: no second sort.
    EXPECT_FALSE(w->liste().statement.text().contains(QStringLiteral("Order By")));

    const auto inOrder = [&order](const QString& text) {
        qsizetype at = -1;
        for (const QString& name : order) {
            const qsizetype next = text.indexOf(name, at + 1);
            if (next < 0)
                return name + QStringLiteral(" missing or out of order");
            at = next;
        }
        return QString();
    };
    EXPECT_EQ(inOrder(printed(w)), QString());
    EXPECT_EQ(inOrder(exported(w)), QString());

    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QAbstractItemView* grid = w->liste().grid;
    grid->setFocus();
    const std::pair<const char*, const char*> typed[] = {{"i", "İLAÇ"}, {"ı", "IŞIK"}, {"ç", "ÇAPA"}, {"ş", "Şeker"},
                                                          {"z", "Zeytin"}, {"a", "Altın"}};
    for (const auto& [letter, name] : typed) {
        SCOPED_TRACE(letter);
        QTest::sendKeyEvent(QTest::Click, grid, Qt::Key_unknown, QString::fromUtf8(letter), Qt::NoModifier);
        EXPECT_EQ(w->liste().model->value(grid->currentIndex().row(), "MALADI").toString(), QString::fromUtf8(name));
    }
}

TEST_F(GoodsReportWindowsTest, EveryListOpensFromTheMenuAndPrints)
{
    shell::TMainForm& m = *mainForm;
    struct Case {
        QAction* action;
        const char* windowClass;
        QString field;            // a column of the first grid
        QStringList firstRows;    // its first rows
        QStringList printedParts;
    };
    const std::vector<Case> cases{
        {m.command(shell::OpenerId::Action_MalStokListesi), "TForm_Mal_Stok_Listesi", "STOK_R", {"23", "4", "0"},
         {" Tüm Malların Stok Listesi", "MAL STOK LİSTESİ", "Altın", "Satış",
          "Faturalı stok (fatura hareketlerine göre)"}},
        {m.command(shell::OpenerId::Action_Net_Stok_Listesi), "TForm_Mal_NetStok_Listesi", "STOK_G", {"38", "3"},
         {" Tüm Malların Net Stok Listesi", "Sip.İade", "38"}},
        {m.command(shell::OpenerId::Act_Mal_Kritik_Stoklistesi), "TForm_Mal_KritikStok_Listesi", "MALADI", {"Cemre"},
         {"Kritik Stok Listesi", "Kritik S.", "Cemre"}},
        {m.command(shell::OpenerId::ActionMalMaliyetListesi), "TForm_Mal_Maliyet_Listesi",
         "RXMD_MTuru", {"ORT", "FIFO"},
         {"Tüm Malların Stok Maliyet Listesi", "TOPLAM MALİYET :", "540,88", "ORT"}},
        {m.command(shell::OpenerId::Action_MalStokMaliyet), "TForm_Mal_StokMaliyet_Listesi",
         "RXMD_Toplam", {"232.75", "300"},
         {"Stok Maliyet Listesi", "532,75"}},
        {m.command(shell::OpenerId::Action_Donemsel_Maliyet), "TForm_Mal_Donemsel_Maliyet", "RXMD_Stok", {"23", "4"},
         {"Tüm Malların Dönemlik Stok Maliyet Listesi", "Birim Maliyeti"}},
        {m.command(shell::OpenerId::Action_MalFiyatListesi), "TForm_Mal_Fiyat_Listesi",
         "ADI", {"Altın", "Bereket", "Cemre"},
         {" Tüm Malların Fiyat Listesi", "4. Fiyat", "Bereket"}},
        {m.command(shell::OpenerId::Action_MalGrupToplamlari), "TForm_Mal_Grup_Toplamlar",
         "GRUP_ADI", {"GUBRE", "ILAC"},
         {"Mal Grup 1 Toplamları", "Toplamlar :", "303,00 TL", "150,00 TL"}},
        {m.command(shell::OpenerId::Action_MalSatisAnalizi), "TForm_Aylik_Mal_Toplamlari",
         "MALADI", {"Altın", "Bereket", "Cemre"},
         {"Aralık Ayına Ait Toplam Mal Satışları Listesi", "ORTALAMA FİYAT"}},
        {m.command(shell::OpenerId::Action_AlisAnalizi), "TForm_Aylik_Mal_Alis_Toplamlari", "ADI", {},
         {"Aralık Ayına Ait Toplam Mal Alışlar Listesi", "Toplamlar"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowClass);
        auto* w = open<ListWindow>(c.action, c.windowClass);
        ASSERT_NE(w, nullptr);
        // The invoiced stock list says what it counts above its grid; the
        // others need no such line.
        const QLabel* note = w->findChild<QLabel*>(QStringLiteral("Label_Not"));
        if (QString::fromLatin1(c.windowClass) == QLatin1String("TForm_Mal_Stok_Listesi")) {
            ASSERT_NE(note, nullptr);
            EXPECT_TRUE(note->isVisible());
            EXPECT_EQ(note->text(), "Faturalı stok (fatura hareketlerine göre)");
            EXPECT_LT(note->mapTo(w, QPoint()).y(), w->grid(0).grid->mapTo(w, QPoint()).y());
        } else {
            EXPECT_EQ(note, nullptr);
        }
        const QStringList rows = listtesting::textColumn(w->grid(0), c.field);
        ASSERT_GE(rows.size(), c.firstRows.size());
        EXPECT_EQ(rows.mid(0, int(c.firstRows.size())), c.firstRows);
        const QString text = printed(w);
        for (const QString& part : c.printedParts)
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains("YEŞİL TARIM"));
        w->close();
    }
}

TEST_F(GoodsReportWindowsTest, FiltersNarrowTheStockListAndMakeItsTitle)
{
    auto* w = open<TForm_Mal_Stok_Listesi>(mainForm->command(shell::OpenerId::Action_MalStokListesi),
                                           "TForm_Mal_Stok_Listesi");
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w->FirmaSec, Qt::Key_Down);   // Toros Tarım
    QTest::keyClick(w->Grup1Sec, Qt::Key_Down);   // GUBRE
    EXPECT_EQ(listtesting::textColumn(w->liste(), "MALADI"), (QStringList{"Bereket"}));
    EXPECT_EQ(w->title(), "Toros Tarım Ait , GUBRE Malların Stok Listesi ");
    QTest::keyClick(w->Grup1Sec, Qt::Key_Up);
    QTest::mouseClick(w->CB_Sifir, Qt::LeftButton);   // zero stock left out
    EXPECT_EQ(listtesting::textColumn(w->liste(), "MALADI"), (QStringList{"Altın", "Bereket"}));

    // The stock beside a sale: invoiced stock above 0, both figures.
    mainForm->open(shell::OpenerId::ShowSatisMalStokListesi);
    QCoreApplication::processEvents();
    auto* s = qobject_cast<TForm_SatisMalStokListesi*>(
        shell::windowReference(QStringLiteral("TForm_SatisMalStokListesi")).data());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(listtesting::textColumn(s->grid(), "MALADI"), (QStringList{"Altın", "Bereket"}));
    EXPECT_EQ(listtesting::textColumn(s->grid(), "STOK_G"), (QStringList{"38", "3"}));

    // The price list puts group 1 straight after the firm.
    auto* f = open<TForm_Mal_Fiyat_Listesi>(mainForm->command(shell::OpenerId::Action_MalFiyatListesi),
                                            "TForm_Mal_Fiyat_Listesi");
    QTest::keyClick(f->FirmaSec, Qt::Key_Down);
    QTest::keyClick(f->Grup1Sec, Qt::Key_Down);
    EXPECT_EQ(f->title(), "Toros Tarım Ait GUBRE Malların Fiyat Listesi ");
    EXPECT_EQ(listtesting::textColumn(f->grid(), "FIYAT4"), (QStringList{"4"}));
}

TEST_F(GoodsReportWindowsTest, WarehousePanelShowsTheGoodsItemsWarehouses)
{
    auto* w = open<TForm_Mal_NetStok_Listesi>(mainForm->command(shell::OpenerId::Action_Net_Stok_Listesi),
                                              "TForm_Mal_NetStok_Listesi");
    ASSERT_NE(w, nullptr);
    const QModelIndex first = w->liste().model->index(0, 1);
    QTest::mouseClick(w->liste().grid->viewport(), Qt::LeftButton, {}, w->liste().grid->visualRect(first).center());
    w->DepoDagilim->trigger();
    ASSERT_TRUE(w->PNL_DEPOLAR->isVisible());
    EXPECT_EQ(w->PNL_DEPOLAR->Edit_Adi->text(), "Altın");
    w->PNL_DEPOLAR->model->fetchAll();
    ASSERT_EQ(w->PNL_DEPOLAR->model->rowCount(), 2);
    EXPECT_EQ(w->PNL_DEPOLAR->model->value(1, "DEPOADI"), "Yan Depo");
    EXPECT_EQ(w->PNL_DEPOLAR->model->value(1, "STOK").toDouble(), 6);
    QTest::keyClick(w->PNL_DEPOLAR->grid, Qt::Key_Escape);
    EXPECT_FALSE(w->PNL_DEPOLAR->isVisible());
    EXPECT_TRUE(w->isVisible());
    // Moving to another row sends the panel back too.
    w->DepoDagilim->trigger();
    QTest::keyClick(w->liste().grid, Qt::Key_Down);
    EXPECT_FALSE(w->PNL_DEPOLAR->isVisible());
}

TEST_F(GoodsReportWindowsTest, WarehouseStockListOfOneWarehouse)
{
    auto* w = open<TForm_Depo_Stoklar_Listesi>(mainForm->command(shell::OpenerId::Action_Depo_Stok_Listesi),
                                               "TForm_Depo_Stoklar_Listesi");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->FirmaSec->currentText(), "Seçiniz");
    EXPECT_EQ(w->grid().model->rowCount(), 0);   // empty until a warehouse is chosen
    // "Yan Depo" after the first warehouse by name: only Altın moved there.
    const int at = w->FirmaSec->findText("Yan Depo");
    for (int i = 0; i < at; ++i)
        QTest::keyClick(w->FirmaSec, Qt::Key_Down);
    EXPECT_EQ(listtesting::textColumn(w->grid(), "ADI"), (QStringList{"Altın"}));
    EXPECT_EQ(listtesting::textColumn(w->grid(), "G_MIKTAR"), (QStringList{"6"}));
    EXPECT_EQ(w->title(), "Yan Depo Deposu Stok Listesi");
    w->openRow(w->grid(), 0);
    EXPECT_TRUE(w->PNL_DEPOLAR->isVisible());
    const QString text = printed(w);
    for (const char* part : {"MAL DEPO STOK", "Yan Depo Deposu Stok Listesi", "Barkodu", "M1", "Altın"})
        EXPECT_TRUE(text.contains(part)) << part << "\n" << text.toStdString();

    // A second command makes a second window.
    mainForm->command(shell::OpenerId::Action_Depo_Stok_Listesi)->trigger();
    QCoreApplication::processEvents();
    EXPECT_NE(shell::windowReference(QStringLiteral("TForm_Depo_Stoklar_Listesi")).data(), w);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(GoodsReportWindowsTest, GroupTotalsOpenTheGoodsTotalsOfAGroup)
{
    auto* w = open<TForm_Mal_Grup_Toplamlar>(mainForm->command(shell::OpenerId::Action_MalGrupToplamlari),
                                             "TForm_Mal_Grup_Toplamlar");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Edit_Satis->text(), "303,00 TL");
    EXPECT_EQ(w->Edit_Bakiye->text(), "133,00 TL");
    // Firms and back: the same totals.
    QTest::mouseClick(w->RG_Gruplar->button(2), Qt::LeftButton);
    EXPECT_EQ(listtesting::textColumn(w->grid(), "GRUP_ADI"), (QStringList{"", "Toros Tarım"}));
    EXPECT_EQ(w->Edit_KSatis->text(), "150,00 TL");
    QTest::mouseClick(w->RG_Gruplar->button(0), Qt::LeftButton);
    EXPECT_EQ(w->Edit_Satis->text(), "303,00 TL");
    EXPECT_EQ(w->Edit_KSatis->text(), "150,00 TL");

    // A double click on ILAC lists its goods.
    w->openRow(w->grid(), 1);
    QCoreApplication::processEvents();
    auto* t = qobject_cast<TForm_Mal_Toplamlar_Listesi*>(
        shell::windowReference(QStringLiteral("TForm_Mal_Toplamlar_Listesi")).data());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), "Mal Grup 1 Grubu Toplamlar Listesi");
    EXPECT_EQ(t->Label_Baslik->text(), "Grup 1 Grubu ILAC'e ait Malların Toplamlar Listesi");
    EXPECT_EQ(listtesting::textColumn(t->grid(), "MALADI"), (QStringList{"Altın", "Cemre"}));
    EXPECT_EQ(t->Edit_Satis->text(), "153,00 TL");
    QTest::mouseClick(t->CB_Satis, Qt::LeftButton);
    EXPECT_EQ(listtesting::textColumn(t->grid(), "MALADI"), (QStringList{"Altın"}));
    const QString text = printed(t);
    for (const char* part : {"MAL TOPLAMLARI", "Toplamlar", "153,00 TL", "3,00 TL", "Farkı", "ILAC'e ait"})
        EXPECT_TRUE(text.contains(part)) << part << "\n" << text.toStdString();
}

TEST_F(GoodsReportWindowsTest, ProfitSummaryAfterListele)
{
    // A sale of Cemre, which cost nothing: its ratios stay empty.
    books.sale(books.c, "2026-04-01", 2, 10, 20, 0, 0, 0, "1899-12-30", 0, 0);
    mainForm->open(shell::OpenerId::TarihSatKarAnalizi1Click);
    QCoreApplication::processEvents();
    auto* w = qobject_cast<MalKarAnalizi*>(shell::windowReference(QStringLiteral("TForm_Tarih_Mal_Kar_Analiz")).data());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->figure("Satışlar Toplamı", 0)->text(), "0,00");
    auto typeDate = [](QDateEdit* e, const QString& text) { e->setDate(QDate::fromString(text, "dd.MM.yyyy")); };
    typeDate(w->EDT_ILK, "10.02.2026");
    typeDate(w->EDT_SON, "10.02.2026");
    EXPECT_EQ(w->figure("Satışlar Toplamı", 0)->text(), "0,00");   // nothing before "Listele"
    QTest::mouseClick(w->Btn_Listele, Qt::LeftButton);
    EXPECT_EQ(w->figure("Satışlar Toplamı", 0)->text(), "50,00");
    EXPECT_EQ(w->figure("Satışlar Toplamı", 2)->text(), "29,50");
    EXPECT_EQ(w->figure("Farklar", 2)->text(), "20,50");
    EXPECT_EQ(w->figure("Oran", 2)->text(), "% 69,49");
    EXPECT_EQ(w->figure("Net Farklar", 2)->text(), "21,50");   // 20.50 - 2 + 3
    EXPECT_EQ(w->figure("Bakiye", 0)->text(), "33,00");         // 50 + 3 - 20
    EXPECT_EQ(listtesting::textColumn(w->grid(), "MAL_ADI"), (QStringList{"Altın"}));

    typeDate(w->EDT_ILK, "01.04.2026");
    typeDate(w->EDT_SON, "01.04.2026");
    QTest::mouseClick(w->Btn_Listele, Qt::LeftButton);
    EXPECT_EQ(w->figure("Satışlar Toplamı", 1)->text(), "0,00");
    EXPECT_EQ(w->figure("Oran", 1)->text(), "");
    EXPECT_EQ(w->figure("Net Oran", 2)->text(), "");
}

// The three analyses over one day, each from its opener as the clerk lists
// it: Altın costs 6,125 a unit gross (5,90 net) and Bereket 100, so that a
// line of one Altın costs 6,12 at its cents, three of them 18,36 where their
// exact cost 18,375 reads 18,38.  Each analysis counts each line's cost at
// its cents: the rows per goods item and per customer are the sums of their
// lines as the analysis by date lists them, and the three summaries agree.
//   line            customer    gross   net
//   Altın 1 x 10    Ali Veli     6,12   5,90
//   Altın 1 x 10    Ali Veli     6,12   5,90
//   Altın 1 x 10    Can Demir    6,12   5,90
//   Bereket 1 x 150 Can Demir  100,00 100,00
//   per goods item: Altın 18,36 / 17,70, Bereket 100,00 / 100,00
//   per customer:   Ali Veli 12,24 / 11,80, Can Demir 106,12 / 105,90
//   in all: sales 180,00, gross 118,36, net 117,70
TEST_F(GoodsReportWindowsTest, TheThreeProfitAnalysesCountEachLinesCostAtItsCents)
{
    const int ali = books::customer(db, {{"RECORD_ID", 501}, {"ADI", "Ali"}, {"SOYADI", "Veli"}});
    const int can = books::customer(db, {{"RECORD_ID", 502}, {"ADI", "Can"}, {"SOYADI", "Demir"}});
    const QDate day(2026, 5, 4);
    struct Line {
        int mal, musteri;
        double fiyat;
    };
    for (const Line& l : {Line{books.a, ali, 10}, Line{books.a, ali, 10}, Line{books.a, can, 10},
                          Line{books.b, can, 150}})
        books::saleLine(db, {{"SATISFISRECORDNO", 1}, {"MUSTERIRECORDNO", l.musteri}, {"MALRECORDNO", l.mal},
                             {"ISLEMTARIHI", day}, {"ADET", 1.0}, {"FIYAT", l.fiyat}, {"TOPLAM", l.fiyat},
                             {"ESKIFIYAT", l.fiyat}, {"ILKSATISFIYATI", l.fiyat}});

    struct Analysis {
        shell::OpenerId opener;
        const char* windowClass;
        const char* nameField;
        const char* costField;
        const char* netField;
        QStringList names, costs, netCosts;
    };
    const Analysis analyses[] = {
        {shell::OpenerId::TarihSatKarAnalizi1Click, "TForm_Tarih_Mal_Kar_Analiz", "MAL_ADI", "MALIYET_TOPLAM",
         "NET_MALIYET_TOPLAM", {"Altın", "Altın", "Altın", "Bereket"}, {"6,12", "6,12", "6,12", "100,00"},
         {"5,90", "5,90", "5,90", "100,00"}},
        {shell::OpenerId::N2MalSatKarAnalizi1Click, "TForm_Mal_Kar_Analiz", "MAL_ADI", "GMALIYET_TOPLAM",
         "GNET_MALIYET_TOPLAM", {"Altın", "Bereket"}, {"18,36", "100,00"}, {"17,70", "100,00"}},
        {shell::OpenerId::N3MteriSatKarAnalizi1Click, "TForm_Musteri_Mal_Kar_Analiz", "MUSTERI_ADI",
         "GMALIYET_TOPLAM", "GNET_MALIYET_TOPLAM", {"Ali Veli", "Can Demir"}, {"12,24", "106,12"},
         {"11,80", "105,90"}},
    };
    for (const Analysis& a : analyses) {
        SCOPED_TRACE(a.windowClass);
        mainForm->open(a.opener);
        QCoreApplication::processEvents();
        auto* w = qobject_cast<MalKarAnalizi*>(shell::windowReference(QString::fromLatin1(a.windowClass)).data());
        ASSERT_NE(w, nullptr);
        w->EDT_ILK->setDate(day);
        w->EDT_SON->setDate(day);
        QTest::mouseClick(w->Btn_Listele, Qt::LeftButton);
        EXPECT_EQ(listtesting::textColumn(w->grid(), a.nameField), a.names);
        EXPECT_EQ(listtesting::shownColumn(w->grid(), a.costField), a.costs);
        EXPECT_EQ(listtesting::shownColumn(w->grid(), a.netField), a.netCosts);
        EXPECT_EQ(w->figure("Satışlar Toplamı", 0)->text(), "180,00");
        EXPECT_EQ(w->figure("Satışlar Toplamı", 1)->text(), "118,36");
        EXPECT_EQ(w->figure("Satışlar Toplamı", 2)->text(), "117,70");
        EXPECT_EQ(w->figure("Farklar", 1)->text(), "61,64");
        EXPECT_EQ(w->figure("Farklar", 2)->text(), "62,30");
        w->close();
    }
}

TEST_F(GoodsReportWindowsTest, InvoiceTotalsWaitForListele)
{
    mainForm->open(shell::OpenerId::N3FaturaToplamlar1Click);
    QCoreApplication::processEvents();
    auto* w = qobject_cast<TMAL_FATURALAR_TOPLAMLARI*>(
        shell::windowReference(QStringLiteral("TMAL_FATURALAR_TOPLAMLARI")).data());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->grid(0).model->rowCount(), 0);
    QTest::mouseClick(w->Btn_Listele, Qt::LeftButton);
    EXPECT_FALSE(w->Btn_Listele->isVisible());
    EXPECT_EQ(listtesting::textColumn(w->grid(0), "SAYI"), (QStringList{"1", "2"}));
    EXPECT_EQ(listtesting::textColumn(w->grid(1), "TOPLAM"), (QStringList{"120"}));
    EXPECT_EQ(listtesting::textColumn(w->grid(2), "ADET"), (QStringList{"3"}));
    EXPECT_EQ(w->totals[0][0]->text(), "2");
    const QString text = printed(w);
    EXPECT_TRUE(text.contains("Alış Fatura Toplamları")) << text.toStdString();
    EXPECT_TRUE(text.contains("595,00"));   // 195 + 400

    // "Son 7 gün" ticks the date box and empties the tabs until "Listele".
    w->TarihMenu->actions().at(1)->trigger();
    EXPECT_TRUE(w->CB_TARIH->isChecked());
    EXPECT_TRUE(w->EDT_ILK_TARIH->isEnabled());
    EXPECT_EQ(w->grid(0).model->rowCount(), 0);
    EXPECT_TRUE(w->Btn_Listele->isVisible());
    QTest::mouseClick(w->Btn_Listele, Qt::LeftButton);
    EXPECT_EQ(w->grid(0).model->rowCount(), 0);
}

// A dealer's first look at the goods reports after buying and selling: each
// report from the menu, the stock list against each goods item's detail,
// a print preview and an export to .xlsx.
TEST_F(GoodsReportWindowsTest, ADealersFirstLookAtTheGoodsReports)
{
    // Buy 6 Bereket at 90 on an invoice, typed into the purchase entry.
    books::account(db, {{"RECORD_CODE", 17}, {"RECORD_ID", -1}, {"ID", "F0000001"}, {"ADI", "Toros Tarım"},
                        {"REFERANSRECORDNO", books.firma}});
    purchases::registerPurchaseWindows();
    mainForm->command(shell::OpenerId::Action_AlisFaturasi)->trigger();
    QCoreApplication::processEvents();
    auto* alis = qobject_cast<purchases::PurchaseEntryForm*>(
        shell::windowReference(QStringLiteral("TForm_AlisFaturasi")).data());
    ASSERT_NE(alis, nullptr);
    auto type = [&](int col, const QString& text) {
        platform::ui::LineGrid* grid = alis->SG_AlisKalem;
        grid->moveTo(1, col);
        QTest::keyClick(grid, text.at(0).toLatin1());
        ASSERT_TRUE(grid->editorOpen());
        grid->setEditorText(text);
        QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
    };
    type(1, "M2");
    type(5, "6");
    type(6, "90");
    QTest::keyClick(alis->RxDBLookupCombo1, Qt::Key_Down);
    QTest::keyClicks(alis->Edit_FaturaNo, "000777");
    alis->Action_Kaydet->trigger();
    ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM ALISKALEM WHERE ADET = 6").toInt(), 1);

    std::vector<platform::report::RenderedReport> previews;
    ListWindow::setPreviewHandler([&](const platform::report::RenderedReport& r) { previews.push_back(r); });
    auto* stock = open<TForm_Mal_Stok_Listesi>(mainForm->command(shell::OpenerId::Action_MalStokListesi),
                                               "TForm_Mal_Stok_Listesi");
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(listtesting::textColumn(stock->liste(), "STOK_R"), (QStringList{"23", "10", "0"}));   // Bereket 4 + 6
    // Bereket by FIFO: the 6 at 90 and 4 of the 100s.
    auto* cost = open<TForm_Mal_Maliyet_Listesi>(mainForm->command(shell::OpenerId::ActionMalMaliyetListesi),
                                                 "TForm_Mal_Maliyet_Listesi");
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(listtesting::textColumn(cost->brut(), "RXMD_Toplam").value(1), "940");
    EXPECT_EQ(cost->ST_Toplam->text(), "1.080,88");   // 140.875 + 940
    cost->close();
    auto* net = open<TForm_Mal_NetStok_Listesi>(mainForm->command(shell::OpenerId::Action_Net_Stok_Listesi),
                                                "TForm_Mal_NetStok_Listesi");
    ASSERT_TRUE(stock && net);
    // Each goods item's detail shows the same stock on both tracks.
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        stock->openRow(stock->liste(), row);
        QCoreApplication::processEvents();
        auto* detail = qobject_cast<details::TForm_Mal_Detay*>(
            shell::windowReference(QStringLiteral("TForm_Mal_Detay")).data());
        ASSERT_NE(detail, nullptr);
        const double stokR = stock->liste().model->value(row, "STOK_R").toDouble();
        EXPECT_EQ(detail->cell(details::TForm_Mal_Detay::Normal, details::TForm_Mal_Detay::Stok),
                  QLocale(QLocale::Turkish).toString(stokR, 'f', 0).remove(u'.'))
            << detail->cell(details::TForm_Mal_Detay::Normal, details::TForm_Mal_Detay::Stok).toStdString();
        detail->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(net->liste().model->value(0, "STOK_G").toDouble(), 38);

    // Print preview with the right button.
    QTest::mouseClick(stock->Btn_Yazdir, Qt::RightButton);
    ASSERT_EQ(previews.size(), 1u);

    // Export to .xlsx: the dealer, the column titles and the rows.
    const QString strings = exported(stock);
    for (const char* part : {">YEŞİL TARIM<", ">Stok Miktarı<", ">Altın<", ">Bereket<"})
        EXPECT_TRUE(strings.contains(part)) << part;
    ListWindow::setPreviewHandler(nullptr);
}

}  // namespace

// Stocks read as they are kept: of a goods item 36,5 bought and 3 sold on a
// slip, 36,5 taken into the side warehouse and 4,933 out of it, the
// warehouse stock list shows 36,5 in, 4,933 out and 31,567 left, and the net
// stock list 33,5, each cell's text as the grid draws it.
TEST_F(GoodsReportWindowsTest, StocksReadWithTheirDecimals)
{
    const int dolu = books.goods(4, "Dolu", books.firma, "ILAC", 0, 0, 0, 1);
    books.purchase(dolu, "2026-01-10", 36.5, 6.0, 6.0);
    books.sale(dolu, "2026-02-10", 3, 10, 30, 0, 0, 0, "2026-02-20", 0, 0);
    books.move(dolu, 2, 1, 36.5);
    books.move(dolu, 2, 2, 4.933, 33);
    // The text a row's cell shows, the row found by its name.
    const auto shown = [](ListGrid& g, const QString& nameField, const QString& field) {
        g.model->fetchAll();
        for (int row = 0; row < g.model->rowCount(); ++row)
            if (g.model->value(row, nameField).toString() == QLatin1String("Dolu"))
                return g.model->index(row, g.grid->columnOf(field)).data().toString();
        return QStringLiteral("(no row)");
    };

    auto* depo = open<TForm_Depo_Stoklar_Listesi>(mainForm->command(shell::OpenerId::Action_Depo_Stok_Listesi),
                                                  "TForm_Depo_Stoklar_Listesi");
    ASSERT_NE(depo, nullptr);
    const int at = depo->FirmaSec->findText("Yan Depo");
    for (int i = 0; i < at; ++i)
        QTest::keyClick(depo->FirmaSec, Qt::Key_Down);
    EXPECT_EQ(shown(depo->grid(), "ADI", "G_MIKTAR"), "36,5");
    EXPECT_EQ(shown(depo->grid(), "ADI", "C_MIKTAR"), "4,933");
    EXPECT_EQ(shown(depo->grid(), "ADI", "STOK"), "31,567");

    auto* net = open<TForm_Mal_NetStok_Listesi>(mainForm->command(shell::OpenerId::Action_Net_Stok_Listesi),
                                                "TForm_Mal_NetStok_Listesi");
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(shown(net->grid(0), "MALADI", "STOK_G"), "33,5");
    EXPECT_EQ(shown(net->grid(0), "MALADI", "ALIS_R"), "36,5");
}
