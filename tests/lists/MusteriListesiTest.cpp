// The customer list on a small set of books whose balances are worked out
// by hand, with the frame's behaviour on it: totals, options, groups and
// titles, title-click sorting, key search, "Yazdır", drill-down, Esc.
#include "Books.h"
#include "DataModuleFixture.h"

#include "../platform/report/PdfText.h"
#include "ListTesting.h"
#include "lists/ListsWindows.h"
#include "lists/Unit_Musteri_Listesi.h"
#include "platform/report/Fonts.h"
#include "platform/report/Painter.h"
#include "platform/db/DbErrorText.h"
#include "platform/ui/CurrencyEdit.h"
#include "shell/Openers.h"
#include "shell/Unit_Bekleyiniz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QBuffer>
#include <QPdfWriter>
#include <cmath>

#include <algorithm>
#include <map>
#include <set>

using namespace lists;
using platform::report::PdfTarget;
using platform::report::RenderedReport;

class MusteriListesiTest : public testsupport::DataModuleTest {
protected:
    // The grid reads two rows a page and shows less than one: the program's
    // loop turns while the list is read, and a grid whose last row is in
    // view reads on.
    static void pagesOfTwo(ListGrid& g)
    {
        g.model->setPageSize(2);
        g.grid->setFixedHeight(g.grid->horizontalHeader()->sizeHint().height()
                               + g.grid->verticalHeader()->defaultSectionSize() / 2);
    }
    void SetUp() override
    {
        DataModuleTest::SetUp();
        int id = 0;
        for (const char* g : {"SEBZE", "MEYVE", "BOS"})
            books::groupName(db, "MSTRGRUP1", ++id, g);
        books::groupName(db, "MSTRGRUP2", 1, "KOY1");
        books::groupName(db, "MSTRGRUP3", 1, "X");
        // Hand-worked: sales - collections = balance; overdue = lines past due.
        a = customer(11, "Ahmet", "Yılmaz", "MERKEZ", "SEBZE", "KOY1", {});
        line(a, 500.00, QDate::currentDate().addDays(-10));   // overdue 500
        line(a, 250.25, {});
        collection(a, 100.00);                                // balance 650.25
        b = customer(12, "Bekir", "Demir", "MERKEZ", "MEYVE", "KOY1", "X");
        line(b, 150.50, {});                                  // balance 150.50
        c = customer(13, "ayşe", "Kaya", "MERKEZ", "SEBZE", {}, "X");
        line(c, 200.00, {});
        collection(c, 300.00);                                // balance -100
        d = customer(14, "Cemal", "Ak", "MERKEZ", "SEBZE", {}, {});   // balance 0
        e = customer(15, "Adem", "Uzak", "SUBE2", "SEBZE", {}, {});
        line(e, 999.00, {});
        f = customer(16, "Zeki", "Öz", "MERKEZ", "MEYVE", {}, {});
        line(f, 150.51, {});                                  // balance 150.51
        db.exec(QStringLiteral("UPDATE ZELPAPPOPTIONS SET FIRMAADI = 'YEŞİL TARIM'"));
        dm->ProgramOptions.MUSTERIGRUP1TITLE = QStringLiteral("Köy :");
    }

    void TearDown() override
    {
        ListWindow::setPrintTarget(nullptr);
        ListWindow::setPreviewHandler(nullptr);
        DataModuleTest::TearDown();
    }

    int customer(int no, const QString& adi, const QString& soyadi, const QString& sube, const QVariant& g1,
                 const QVariant& g2, const QVariant& g3)
    {
        return books::customer(db, {{"RECORD_ID", no}, {"SUBE", sube}, {"ADI", adi}, {"SOYADI", soyadi}, {"GRUP1", g1},
                                    {"GRUP2", g2}, {"GRUP3", g3}, {"ADRES", "Adres " + adi}, {"ILCE", "KUMLUCA"},
                                    {"SEHIR", "ANTALYA"}, {"TELEFON", "0242-" + QString::number(no)},
                                    {"CEPTLFN", "0532"}});
    }

    void line(int musteri, double toplam, const QVariant& vade)
    {
        books::saleLine(db, {{"MUSTERIRECORDNO", musteri}, {"MALRECORDNO", 1},
                             {"ISLEMTARIHI", QDate::currentDate().addDays(-30)}, {"FIYAT", toplam}, {"TOPLAM", toplam},
                             {"ESKIFIYAT", toplam}, {"ILKSATISFIYATI", toplam}, {"VADETARIHI", vade}});
    }

    void collection(int musteri, double meblag)
    {
        const QDate today = QDate::currentDate();
        books::collection(db, {{"MUSTERIRECORDNO", musteri}, {"FISTARIHI", today}, {"INSERTDATE", today},
                               {"MEBLAG", meblag}, {"DAGITILANMEBLAG", 0.0}});
    }

    TForm_Musteri_Listesi* open()
    {
        auto* w = static_cast<TForm_Musteri_Listesi*>(makeMusteriListesi({}));
        w->show();
        return w;
    }

    static QStringList totals(TForm_Musteri_Listesi* w)
    {
        return {w->Edit_Satis->text(), w->Edit_Tahsilat->text(), w->Edit_Bakiye->text(), w->Edit_Geciken->text()};
    }

    int a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
};

TEST_F(MusteriListesiTest, OpensOnBalanceTabWithBranchRowsAndTotals)
{
    // The opener's please-wait window goes when the rows are in.
    shell::Form_Bekleyiniz = new shell::TForm_Bekleyiniz;
    shell::Form_Bekleyiniz->showAndPaint();
    auto* w = open();
    EXPECT_FALSE(shell::Form_Bekleyiniz->isVisible());
    delete shell::Form_Bekleyiniz;
    EXPECT_EQ(w->windowTitle(), "Müşteri Listesi");
    EXPECT_EQ(w->tabs->currentWidget(), w->TabSheet_Bakiye);
    EXPECT_EQ(w->Label_Grup1->text(), "Köy :");
    EXPECT_EQ(w->Grup1Sec->itemText(0), "Hepsi");
    // Ordered by name in Turkish order (capitals and small letters together),
    // as the rows come (no sort by the engine); the other branch's customer
    // is not there.
    EXPECT_FALSE(w->bakiye().statement.text().contains("Order By"));
    EXPECT_EQ(listtesting::intColumn(w->bakiye(), "RECNO_"), (std::vector<int>{a, c, b, d, f}));
    EXPECT_EQ(listtesting::intColumn(w->genel(), "RECORD_NO"), (std::vector<int>{a, c, b, d, f}));
    EXPECT_EQ(totals(w), (QStringList{"1.251,26 TL", "400,00 TL", "851,26 TL", "500,00 TL"}));
    EXPECT_EQ(w->genelTitle(), " Tüm Müşterilerin Listesi ");
    EXPECT_EQ(w->bakiyeTitle(), " Tüm Müşterilerin Bakiye Listesi ");
    // The branch it lists is named beside the buttons.
    EXPECT_TRUE(w->Label_Sube->isVisible());
    EXPECT_EQ(w->Label_Sube->text(), "Şube : MERKEZ");
    // Money cells through ",0.00".
    EXPECT_EQ(w->bakiye().model->index(0, w->bakiye().grid->columnOf("TOPBAKIYE")).data().toString(), "650,25");
}

TEST_F(MusteriListesiTest, BalanceOptionsTakeEffectWithListele)
{
    auto* w = open();
    EXPECT_TRUE(w->CB_BAKIYE_2->isChecked());
    EXPECT_EQ(w->bakiye().model->rowCount(), 5);   // ticked, but not yet in force

    w->Btn_E->click();
    EXPECT_FALSE(w->Panel_Bakiye->isHidden());
    w->Btn_Listele->click();
    EXPECT_TRUE(w->Panel_Bakiye->isHidden());
    // Zero and credit balances left out of the balance tab only.
    EXPECT_EQ(listtesting::intColumn(w->bakiye(), "RECNO_"), (std::vector<int>{a, b, f}));
    EXPECT_EQ(w->genel().model->rowCount(), 5);
    EXPECT_EQ(totals(w), (QStringList{"1.051,26 TL", "100,00 TL", "951,26 TL", "500,00 TL"}));

    // A limit with a fraction, ordered by balance.
    w->CE_LIMIT->setValue(150.50);
    w->CB_BAKIYE->setChecked(true);
    w->Listele();
    EXPECT_EQ(listtesting::intColumn(w->bakiye(), "RECNO_"), (std::vector<int>{a, f}));
    EXPECT_EQ(w->bakiye().statement.order().line(), "Order By TOPBAKIYE DESC");

    // Without "leave out": every customer again, still by balance.
    w->CB_BAKIYE_2->setChecked(false);
    w->Listele();
    EXPECT_EQ(listtesting::intColumn(w->bakiye(), "RECNO_"), (std::vector<int>{a, f, b, d, c}));
    // The options stay in force through a group change.
    w->Grup1Sec->setCurrentText("MEYVE");
    EXPECT_EQ(listtesting::intColumn(w->bakiye(), "RECNO_"), (std::vector<int>{f, b}));
}

TEST_F(MusteriListesiTest, GroupsNarrowAndNameTheHeadings)
{
    auto* w = open();
    struct Case {
        QString g1, g2, g3;
        QString names;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"SEBZE", "Hepsi", "X", "SEBZE,X,", {c}},
        {"SEBZE", "KOY1", "Hepsi", "SEBZE,KOY1", {a}},
        {"Hepsi", "KOY1", "X", "KOY1X,", {b}},
        {"MEYVE", "Hepsi", "Hepsi", "MEYVE,", {b, f}},
        {"Hepsi", "Hepsi", "Hepsi", "", {a, c, b, d, f}},
    };
    for (const Case& k : cases) {
        w->Grup1Sec->setCurrentText(k.g1);
        w->Grup2Sec->setCurrentText(k.g2);
        w->Grup3Sec->setCurrentText(k.g3);
        EXPECT_EQ(listtesting::intColumn(w->bakiye(), "RECNO_"), k.rows) << k.names.toStdString();
        EXPECT_EQ(listtesting::intColumn(w->genel(), "RECORD_NO"), k.rows) << k.names.toStdString();
        if (k.names.isEmpty()) {
            EXPECT_EQ(w->genelTitle(), " Tüm Müşterilerin Listesi ");
            EXPECT_EQ(w->bakiyeTitle(), " Tüm Müşterilerin Bakiye Listesi ");
        } else {
            EXPECT_EQ(w->genelTitle(), k.names + " Ait Müşterilerin Listesi ");
            EXPECT_EQ(w->bakiyeTitle(), k.names + " Ait Müşterilerin Bakiye Listesi ");
        }
    }
}

TEST_F(MusteriListesiTest, EmptyListZeroTotalsAndStillPrints)
{
    auto* w = open();
    w->Grup1Sec->setCurrentText("BOS");
    EXPECT_EQ(w->bakiye().model->rowCount(), 0);
    EXPECT_EQ(totals(w), (QStringList{"0,00 TL", "0,00 TL", "0,00 TL", "0,00 TL"}));
    // A title click on an empty list changes nothing.
    const QString before = w->bakiye().statement.text();
    w->titleClicked(w->bakiye(), w->bakiye().grid->columnOf("NO_"));
    EXPECT_EQ(w->bakiye().statement.text(), before);

    PdfTarget pdf(working.path());
    ListWindow::setPrintTarget(&pdf);
    w->Yazici(1);
    ASSERT_EQ(pdf.jobs().size(), 1u);
    const QString text = pdfText(pdf.jobs()[0].path);
    for (const char* part : {"YEŞİL TARIM", "MERKEZ", "Sayfa No:", "BOS, Ait Müşterilerin Bakiye Listesi",
                             "MÜŞTERİ ADI", "Toplamlar", "0,00 TL"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
}

// A workstation whose ZELP.INI names no branch, over books kept under
// MERKEZ (and SUBE2) with one customer of no branch: the list is that of
// the empty branch, rows and totals, and says that no branch is set.
class MusteriListesiSubesizTest : public MusteriListesiTest {
protected:
    QByteArray iniSettings() const override { return {}; }

    void SetUp() override
    {
        MusteriListesiTest::SetUp();
        g = customer(17, "Nuri", "Boş", "", "SEBZE", {}, {});
        line(g, 75.00, {});
    }

    int g = 0;
};

TEST_F(MusteriListesiSubesizTest, ListsTheEmptyBranchAndSaysNoBranchIsSet)
{
    auto* w = open();
    EXPECT_TRUE(w->Label_Sube->isVisible());
    EXPECT_EQ(w->Label_Sube->text(), "Şube : tanımsız (ZELP.INI'de Sube ayarı yok)");
    EXPECT_EQ(listtesting::intColumn(w->bakiye(), "RECNO_"), std::vector<int>{g});
    EXPECT_EQ(listtesting::intColumn(w->genel(), "RECORD_NO"), std::vector<int>{g});
    EXPECT_EQ(totals(w), (QStringList{"75,00 TL", "0,00 TL", "75,00 TL", "0,00 TL"}));
}

// A reload cut off by a lost connection leaves no old rows or totals on
// screen: the list is emptied and says why; a title click later reads again
// and says again that it cannot.
TEST_F(MusteriListesiTest, AReloadCutOffByALostConnectionEmptiesTheListAndSaysSo)
{
    auto* w = open();
    ASSERT_EQ(w->bakiye().model->rowCount(), 5);
    db.execAsOwner(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));

    platform::ui::MessageResponder responder(platform::ui::MsgButton::Ok);
    w->Btn_E->click();
    w->Btn_Listele->click();
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, platform::db::kConnectionLostText);
    for (ListGrid* g : {&w->bakiye(), &w->genel()}) {
        EXPECT_EQ(g->model->rowCount(), 0);
        EXPECT_TRUE(g->grid->updatesEnabled());
    }
    EXPECT_EQ(totals(w), (QStringList{"0,00 TL", "0,00 TL", "0,00 TL", "0,00 TL"}));

    responder.clear();
    w->titleClicked(w->bakiye(), w->bakiye().grid->columnOf("ADI_"));
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, platform::db::kConnectionStillLostText);
    EXPECT_EQ(w->bakiye().model->rowCount(), 0);
}

// The list read, then the connection lost: whichever way the next read of
// the list is asked for, it empties the list and its totals and says so,
// and a title click after it reads again and says again that it cannot.
// The grid holds two rows a page, so that the third is still to be read.
enum class LaterRead { TitleByName, TitleByBalance, ScrollToEnd, KeySearch };

class MusteriListesiLostTest : public MusteriListesiTest, public ::testing::WithParamInterface<LaterRead> {};

TEST_P(MusteriListesiLostTest, AReadAfterTheConnectionIsLostEmptiesTheList)
{
    auto* w = open();
    ListGrid& g = w->bakiye();
    pagesOfTwo(g);
    w->Btn_E->click();
    w->CB_BAKIYE->setChecked(GetParam() == LaterRead::TitleByBalance);
    w->Btn_Listele->click();
    ASSERT_EQ(g.model->rowCount(), 2);
    ASSERT_TRUE(g.model->canFetchMore());
    ASSERT_EQ(totals(w), (QStringList{"1.051,26 TL", "100,00 TL", "951,26 TL", "500,00 TL"}));
    db.execAsOwner(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));

    platform::ui::MessageResponder responder(platform::ui::MsgButton::Ok);
    QHeaderView* header = g.grid->horizontalHeader();
    const auto clickTitle = [&](const char* field) {
        const int section = g.grid->columnOf(QString::fromLatin1(field));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    };
    g.grid->setFocus();
    switch (GetParam()) {
    case LaterRead::TitleByName:
    case LaterRead::TitleByBalance:
        clickTitle("NO_");
        break;
    case LaterRead::ScrollToEnd:
        QTest::keyClick(g.grid, Qt::Key_End, Qt::ControlModifier);
        break;
    case LaterRead::KeySearch:
        QTest::keyClick(g.grid, Qt::Key_Z);
        break;
    }
    QCoreApplication::processEvents();
    // Told once (in full the first time in the program, shorter after it).
    const QStringList told = testsupport::texts(responder);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0] == platform::db::kConnectionLostText || told[0] == platform::db::kConnectionStillLostText)
        << told[0].toStdString();
    for (ListGrid* grid : {&w->bakiye(), &w->genel()})
        EXPECT_EQ(grid->model->rowCount(), 0);
    EXPECT_EQ(totals(w), (QStringList{"0,00 TL", "0,00 TL", "0,00 TL", "0,00 TL"}));

    responder.clear();
    clickTitle("ADI_");
    QCoreApplication::processEvents();
    EXPECT_EQ(testsupport::texts(responder), QStringList{platform::db::kConnectionStillLostText});
    EXPECT_EQ(g.model->rowCount(), 0);
    EXPECT_EQ(totals(w), (QStringList{"0,00 TL", "0,00 TL", "0,00 TL", "0,00 TL"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, MusteriListesiLostTest,
                         ::testing::Values(LaterRead::TitleByName, LaterRead::TitleByBalance, LaterRead::ScrollToEnd,
                                           LaterRead::KeySearch));

TEST_F(MusteriListesiTest, TitleClickSortsAndMarks)
{
    auto* w = open();
    ListGrid& g = w->bakiye();
    QHeaderView* header = g.grid->horizontalHeader();
    const int name = g.grid->columnOf("ADI_"), no = g.grid->columnOf("NO_"), satis = g.grid->columnOf("TOPSATIS");
    EXPECT_EQ(header->sortIndicatorSection(), name);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);

    // The current column turns, through a real click on its title.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(name) + 5, header->height() / 2));
    EXPECT_EQ(g.statement.order().line(), "Order By ADI_ COLLATE PXW_TURK DESC");
    EXPECT_EQ(listtesting::intColumn(g, "RECNO_"), (std::vector<int>{f, d, b, c, a}));
    EXPECT_EQ(header->sortIndicatorSection(), name);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    w->titleClicked(g, name);
    EXPECT_EQ(g.statement.order().line(), "Order By ADI_ COLLATE PXW_TURK ASC");
    // Another column: ascending on it; its marker alone.
    w->titleClicked(g, no);
    EXPECT_EQ(g.statement.order().line(), "Order By NO_ ASC");
    EXPECT_EQ(listtesting::intColumn(g, "RECNO_"), (std::vector<int>{a, b, c, d, f}));
    EXPECT_EQ(header->sortIndicatorSection(), no);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // A column that does not sort changes nothing, its marker neither.
    w->titleClicked(g, satis);
    EXPECT_EQ(g.statement.order().line(), "Order By NO_ ASC");
    EXPECT_EQ(header->sortIndicatorSection(), no);
    // Totals stay.
    EXPECT_EQ(w->Edit_Bakiye->text(), "851,26 TL");
    // The print lists the rows as the screen shows them, by number.
    PdfTarget pdf(working.path());
    ListWindow::setPrintTarget(&pdf);
    w->Yazici(1);
    ASSERT_EQ(pdf.jobs().size(), 1u);
    const QString text = pdfText(pdf.jobs()[0].path);
    EXPECT_LT(text.indexOf("Bekir"), text.indexOf(QString::fromUtf8("ayşe"))) << text.toStdString();
    EXPECT_LT(text.indexOf(QString::fromUtf8("ayşe")), text.indexOf("Cemal")) << text.toStdString();
    EXPECT_EQ(w->Edit_Bakiye->text(), "851,26 TL");

    // The general tab's name column sorts by first name, then surname.
    ListGrid& gen = w->genel();
    w->titleClicked(gen, gen.grid->columnOf("F_1"));
    EXPECT_EQ(gen.statement.order().line(), "Order By (ADI || ' ' || SOYADI) COLLATE PXW_TURK DESC");
    EXPECT_EQ(listtesting::intColumn(gen, "RECORD_NO"), (std::vector<int>{f, d, b, c, a}));
    EXPECT_EQ(gen.grid->horizontalHeader()->sortIndicatorSection(), gen.grid->columnOf("F_1"));
}

// A title click on the list by balance reads the same rows again in the
// title's order from the engine, through the one statement the list by name
// runs: a page at once, the rest as the grid scrolls, each row with its own
// figures, the totals as they were; with every balance and with those not
// above the limit left out.
TEST_F(MusteriListesiTest, TitleClickByBalanceReadsTheSameRowsInTheTitlesOrder)
{
    auto* w = open();
    ListGrid& g = w->bakiye();
    pagesOfTwo(g);
    QHeaderView* header = g.grid->horizontalHeader();
    struct Case {
        bool leaveOut;
        const char* field;
        const char* line;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {false, "NO_", "Order By NO_ ASC", {a, b, c, d, f}},
        {false, "ADI_", "Order By ADI_ COLLATE PXW_TURK ASC", {a, c, b, d, f}},
        {true, "NO_", "Order By NO_ ASC", {a, b, f}},                      // c (-100) and d (0) left out
        {true, "ADI_", "Order By ADI_ COLLATE PXW_TURK ASC", {a, b, f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line + std::string(k.leaveOut ? ", above 0" : ""));
        w->Btn_E->click();
        w->CB_BAKIYE->setChecked(true);
        w->CB_BAKIYE_2->setChecked(k.leaveOut);
        w->Btn_Listele->click();
        ASSERT_EQ(g.statement.order().line(), "Order By TOPBAKIYE DESC");
        ASSERT_TRUE(g.model->canFetchMore());
        const QStringList shown = totals(w);
        std::map<int, double> balances;
        const std::vector<int> byBalance = listtesting::intColumn(g, "RECNO_");
        for (int row = 0; row < g.model->rowCount(); ++row)
            balances[g.model->value(row, "RECNO_").toInt()] = g.model->value(row, "TOPBAKIYE").toDouble();
        ASSERT_EQ(byBalance.size(), k.rows.size());
        w->Listele();

        const int section = g.grid->columnOf(QString::fromLatin1(k.field));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
        EXPECT_EQ(g.statement.order().line(), k.line);
        EXPECT_EQ(header->sortIndicatorSection(), section);
        // One statement of the engine in the new order, its first page read.
        EXPECT_TRUE(g.statement.text().contains("MUSTERILISTE_ADA_GORE"));
        EXPECT_FALSE(g.statement.text().contains("Order By"));
        EXPECT_TRUE(g.model->canFetchMore());
        EXPECT_EQ(g.model->rowCount(), 2);
        EXPECT_EQ(listtesting::intColumn(g, "RECNO_"), k.rows);
        for (int row = 0; row < g.model->rowCount(); ++row)
            EXPECT_EQ(g.model->value(row, "TOPBAKIYE").toDouble(), balances[g.model->value(row, "RECNO_").toInt()]);
        EXPECT_EQ(totals(w), shown);
    }
}

// Turkish names in Turkish order on both tabs, read in that order by the
// engine and sorted so on screen: Ç after C, İ after I, Ş after S, Ö after O.
TEST_F(MusteriListesiTest, NamesSortInTurkishOrder)
{
    db.exec(QStringLiteral("DELETE FROM MUSTERI WHERE SUBE = 'MERKEZ'"));
    const QStringList names{"TOHUM", "İLAÇ", "TOROS", "ÇUKUROVA", "ILIK", "SU", "ŞEKER", "ÖZ", "OZAN", "CAN"};
    int no = 100;
    for (const QString& n : names)
        line(customer(++no, n, "A", "MERKEZ", "SEBZE", {}, {}), 10, {});
    const QStringList turkish{"CAN A", "ÇUKUROVA A", "ILIK A", "İLAÇ A", "OZAN A", "ÖZ A", "SU A", "ŞEKER A",
                              "TOHUM A", "TOROS A"};
    QStringList reversed = turkish;
    std::reverse(reversed.begin(), reversed.end());

    auto* w = open();
    EXPECT_EQ(listtesting::textColumn(w->bakiye(), "ADI_"), turkish);
    EXPECT_EQ(listtesting::textColumn(w->genel(), "F_1"), turkish);
    // Sorted on screen (the rows read) and by the engine (the other tab).
    w->titleClicked(w->bakiye(), w->bakiye().grid->columnOf("ADI_"));
    EXPECT_EQ(listtesting::textColumn(w->bakiye(), "ADI_"), reversed);
    w->titleClicked(w->genel(), w->genel().grid->columnOf("F_1"));
    EXPECT_EQ(listtesting::textColumn(w->genel(), "F_1"), reversed);
    // With a balance option in force the engine sorts the procedure's rows
    // by name.
    w->Btn_E->click();
    w->Btn_Listele->click();
    EXPECT_EQ(listtesting::textColumn(w->bakiye(), "ADI_"), turkish);
}

// More customers than a grid's page: a title click shows the first page in
// the new order at once, read by the engine in that order, and the grid reads
// on as it scrolls; both directions, names in Turkish order, each row with
// its own figures and the totals unchanged.  Once every row is on hand a
// click sorts them where they are.
TEST_F(MusteriListesiTest, TitleClicksOverPagesReadAsTheGridScrolls)
{
    db.exec(QStringLiteral("UPDATE MUSTERI SET RECORD_CODE = -1"));
    // 300 customers, ten names in Turkish order with surnames 000 to 029;
    // numbers run against the names' order; the 29th of each name bought as
    // many TL as its name's place.
    const QStringList turkish{"CAN", "ÇUKUROVA", "ILIK", "İLAÇ", "OZAN", "ÖZ", "SU", "ŞEKER", "TOHUM", "TOROS"};
    const int count = 300, perName = count / int(turkish.size());
    {
        books::Batch batch(db);
        for (int i = 0; i < count; ++i)
            books::customer(db, {{"RECORD_ID", 1000 - i}, {"ID", QString::number(1000 - i)},
                                 {"ADI", turkish[i % turkish.size()]},
                                 {"SOYADI", QString::number(i / turkish.size()).rightJustified(3, u'0')},
                                 {"GRUP1", "SEBZE"}, {"ILCE", ""}, {"TELEFON", ""}, {"CEPTLFN", ""}});
    }
    for (int k = 0; k < turkish.size(); ++k)
        line(db.scalar(QStringLiteral("SELECT RECORD_NO FROM MUSTERI WHERE RECORD_ID = %1")
                           .arg(1000 - (perName - 1) * 10 - k))
                 .toInt(),
             k + 1, {});
    QStringList byName, byNumber;
    for (const QString& adi : turkish)
        for (int k = 0; k < perName; ++k)
            byName << adi + u' ' + QString::number(k).rightJustified(3, u'0');
    for (int i = count - 1; i >= 0; --i)
        byNumber << turkish[i % turkish.size()] + u' ' + QString::number(i / turkish.size()).rightJustified(3, u'0');
    auto reversed = [](QStringList l) {
        std::reverse(l.begin(), l.end());
        return l;
    };

    TForm_Musteri_Listesi* w = nullptr;
    auto click = [&](const char* field) {
        QHeaderView* header = w->bakiye().grid->horizontalHeader();
        const int column = w->bakiye().grid->columnOf(field);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    // The rows read so far, each checked for its own figures.
    auto rowsRead = [&] {
        ListGrid& g = w->bakiye();
        QStringList read;
        for (int row = 0; row < g.model->rowCount(); ++row) {
            const QString name = g.model->value(row, "ADI_").toString();
            const double bought = name.endsWith("029") ? turkish.indexOf(name.section(u' ', 0, 0)) + 1 : 0;
            EXPECT_EQ(g.model->value(row, "TOPSATIS").toDouble(), bought) << name.toStdString();
            read << name;
        }
        return read;
    };
    // A title click: a page read in the new order, not every row.
    auto clickedPage = [&](const char* field, const char* line, const QStringList& order) {
        click(field);
        ListGrid& g = w->bakiye();
        EXPECT_EQ(g.statement.order().line(), line);
        EXPECT_TRUE(g.model->canFetchMore()) << line;
        EXPECT_EQ(rowsRead(), order.mid(0, g.model->rowCount())) << line;
        EXPECT_EQ(w->Edit_Satis->text(), "55,00 TL");
    };
    // Scrolled to the end with Ctrl+End until every row is read.
    auto scrolled = [&] {
        ListGrid& g = w->bakiye();
        g.grid->setFocus();
        for (int i = 0; i < 20 && g.model->canFetchMore(); ++i) {
            QTest::keyClick(g.grid, Qt::Key_End, Qt::ControlModifier);
            QCoreApplication::processEvents();
        }
        EXPECT_FALSE(g.model->canFetchMore());
        return rowsRead();
    };

    w = open();
    EXPECT_EQ(w->Edit_Satis->text(), "55,00 TL");
    clickedPage("ADI_", "Order By ADI_ COLLATE PXW_TURK DESC", reversed(byName));
    EXPECT_EQ(scrolled(), reversed(byName));
    // Every row on hand: sorted where they are.
    click("NO_");
    EXPECT_EQ(w->bakiye().statement.order().line(), "Order By NO_ ASC");
    EXPECT_FALSE(w->bakiye().model->canFetchMore());
    EXPECT_EQ(rowsRead(), byNumber);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    w = open();
    clickedPage("NO_", "Order By NO_ ASC", byNumber);
    clickedPage("NO_", "Order By NO_ DESC", reversed(byNumber));
    EXPECT_EQ(scrolled(), reversed(byNumber));

    // "Listele" with balances not above a typed limit left out: the engine
    // leaves them out as it reads by name, so the first page shows at once,
    // the rest as the grid scrolls, a title click reads a page in its order,
    // and the totals are those of every row kept.
    auto listele = [&](const char* limit) {
        QTest::mouseClick(w->Btn_E, Qt::LeftButton);
        w->activateWindow();
        QTest::mouseClick(w->CE_LIMIT, Qt::LeftButton);
        QTest::keyClick(w->CE_LIMIT, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->CE_LIMIT, limit);
        QTest::mouseClick(w->Btn_Listele, Qt::LeftButton);
        EXPECT_TRUE(w->Panel_Bakiye->isHidden());
        EXPECT_FALSE(w->bakiye().statement.text().contains("Order By")) << limit;
    };
    listele("-1");   // below every balance: none left out
    EXPECT_TRUE(w->bakiye().model->canFetchMore());
    EXPECT_EQ(rowsRead(), byName.mid(0, w->bakiye().model->rowCount()));
    EXPECT_EQ(w->Edit_Satis->text(), "55,00 TL");
    EXPECT_EQ(scrolled(), byName);
    listele("-1");
    clickedPage("NO_", "Order By NO_ ASC", byNumber);
    EXPECT_EQ(scrolled(), byNumber);
    // The limit 0 of the options' start, then 5: only those who bought, then
    // those who bought more than 5 TL, by name.
    QStringList bought;
    for (const QString& adi : turkish)
        bought << adi + QStringLiteral(" 029");
    listele("0");
    EXPECT_EQ(rowsRead(), bought);
    EXPECT_EQ(w->Edit_Satis->text(), "55,00 TL");
    listele("5");
    EXPECT_EQ(rowsRead(), bought.mid(5));
    EXPECT_EQ(w->Edit_Satis->text(), "40,00 TL");
    EXPECT_EQ(w->Edit_Bakiye->text(), "40,00 TL");
    w->close();
}

TEST_F(MusteriListesiTest, KeySearchEscAndDrillDown)
{
    auto* w = open();
    ListGrid& g = w->bakiye();
    g.grid->setFocus();
    QTest::keyClicks(g.grid, "C");
    EXPECT_EQ(g.model->value(g.grid->currentRow(), "RECNO_").toInt(), d);
    // Capitals and small letters alike in Turkish case: "a" finds "Ahmet"
    // ahead of "ayşe".
    QTest::keyClicks(g.grid, "a");
    EXPECT_EQ(g.model->value(g.grid->currentRow(), "RECNO_").toInt(), a);
    // A character no name begins with leaves the row.
    QTest::keyClicks(g.grid, "Q");
    EXPECT_EQ(g.model->value(g.grid->currentRow(), "RECNO_").toInt(), a);

    // The balance tab opens the row's RECNO_, the general tab its RECORD_NO.
    std::vector<int> opened;
    g.drillDown = [&](int rec) { opened.push_back(rec); return 0; };
    w->genel().drillDown = g.drillDown;
    w->openRow(g, 1);
    w->openRow(w->genel(), 0);
    EXPECT_EQ(opened, (std::vector<int>{c, a}));

    QPointer<QWidget>& reference = shell::windowReference("TForm_Musteri_Listesi");
    reference = w;
    QPointer<TForm_Musteri_Listesi> alive(w);
    QTest::keyClick(g.grid, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(reference.isNull());
}

// Esc on the open group list closes the list alone; the window and the
// group chosen stay.  Esc on the closed list closes the window.
TEST_F(MusteriListesiTest, EscOnTheOpenGroupListClosesTheListAlone)
{
    QPointer<TForm_Musteri_Listesi> w(open());
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->Grup1Sec->setCurrentText("SEBZE");
    w->Grup1Sec->setFocus();
    EXPECT_TRUE(testsupport::escapeFromOpenList(w->Grup1Sec));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Grup1Sec->currentText(), "SEBZE");
    EXPECT_EQ(listtesting::intColumn(w->bakiye(), "RECNO_"), (std::vector<int>{a, c, d}));

    QTest::keyClick(w->Grup1Sec, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

// The balance print with the totals of a large dealer's books: every total
// on the summary's one line, ending where its column ends and standing
// within it (the overdue total once stood under "BAKIYE" and the balance
// total alone on the next line).
TEST_F(MusteriListesiTest, BalancePrintTotalsStandUnderTheirOwnColumnsOnOneLine)
{
    auto* w = open();
    w->Edit_Satis->setText("21.439.974,09 TL");
    w->Edit_Tahsilat->setText("10.010.564,80 TL");
    w->Edit_Bakiye->setText("11.429.409,29 TL");
    w->Edit_Geciken->setText("8.888.888,88 TL");
    const platform::report::ListReport r = TForm_MusteriListesiQR(*w);
    const platform::report::PrintForm form = r.form();
    const auto& headings = form.findBand(platform::report::BandKind::ColumnHeader)->items;
    const auto& summary = form.findBand(platform::report::BandKind::Summary)->items;
    ASSERT_EQ(headings.size(), r.columns.size());
    std::set<double> tops;
    for (const auto& [field, text] : r.totals) {
        SCOPED_TRACE(field.toStdString());
        size_t col = 0;
        while (col < r.columns.size() && r.columns[col].field != field)
            ++col;
        ASSERT_LT(col, r.columns.size());
        const QRectF column = headings[col].box;
        const auto total = std::find_if(summary.begin(), summary.end(), [&](const auto& i) { return i.text == text; });
        ASSERT_NE(total, summary.end());
        tops.insert(total->box.top());
        EXPECT_DOUBLE_EQ(total->box.right(), column.right());
        EXPECT_EQ(total->align, platform::report::Align::Right);
        // Whole within the column at the form's size.
        const double size = form.findBand(platform::report::BandKind::Summary)->font.pointSize;
        const platform::report::FontStyle style{form.page.font.family, size > 0 ? size : form.page.font.pointSize,
                                                true};
        EXPECT_GE(style.pointSize, 7);
        EXPECT_GE(total->box.right() - platform::report::textWidthMm(style, text), column.left());
    }
    EXPECT_EQ(tops.size(), 1u);
}

TEST_F(MusteriListesiTest, PrintButtonLeftPrintsRightPreviewsMiddleNothing)
{
    auto* w = open();
    PdfTarget pdf(working.path());
    ListWindow::setPrintTarget(&pdf);
    std::vector<RenderedReport> previews;
    ListWindow::setPreviewHandler([&](const RenderedReport& r) { previews.push_back(r); });

    QTest::mouseClick(w->Btn_Yazdir, Qt::MiddleButton);
    EXPECT_EQ(pdf.jobs().size(), 0u);
    EXPECT_TRUE(previews.empty());
    QTest::mouseClick(w->Btn_Yazdir, Qt::RightButton);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(pdf.jobs().size(), 0u);
    QTest::mouseClick(w->Btn_Yazdir, Qt::LeftButton);
    ASSERT_EQ(pdf.jobs().size(), 1u);

    // The balance form: rows in screen order and the totals as shown.
    const QString text = pdfText(pdf.jobs()[0].path);
    for (const char* part : {"YEŞİL TARIM", "Tüm Müşterilerin Bakiye Listesi", "Ahmet Yılmaz", "650,25", "Zeki Öz",
                             "1.251,26 TL", "851,26 TL", "Toplamlar", "Sayfa No:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("Uzak"));
    EXPECT_LT(text.indexOf("Ahmet"), text.indexOf("Bekir"));

    // The general tab prints the address form.
    w->tabs->setCurrentWidget(w->TabSheet_Genel);
    QTest::mouseClick(w->Btn_Yazdir, Qt::LeftButton);
    ASSERT_EQ(pdf.jobs().size(), 2u);
    const QString address = pdfText(pdf.jobs()[1].path);
    EXPECT_TRUE(address.contains(QRegularExpression("Cep\\s+Telefonu")));
    for (const char* part : {"Tüm Müşterilerin Listesi", "Adres Ahmet", "KUMLUCA", "0242-13"})
        EXPECT_TRUE(address.contains(QString::fromUtf8(part))) << part << "\n" << address.toStdString();
    EXPECT_FALSE(address.contains("Toplamlar"));
}

TEST_F(MusteriListesiTest, OpenerRowMakesTheWindow)
{
    registerListWindows();
    const shell::OpenerRow& row = shell::openerRow(shell::OpenerId::Action_MusteriListesi);
    EXPECT_EQ(row.factory, &makeMusteriListesi);
    EXPECT_TRUE(row.pleaseWait);
}

// A fresh session: the dealer's group titles and name are those of the
// settings row from the first window on, before any window has loaded them.
class MusteriListesiFreshSessionTest : public testsupport::DataModuleTest {
protected:
    void seed() override
    {
        books::settings(db, {{"MUSTERIGRUP1TITLE", "Köyü"}, {"MUSTERIGRUP2TITLE", "Bölge"},
                             {"MUSTERIGRUP3TITLE", "Ürün"}, {"FIRMAADI", "YEŞİL TARIM"}});
    }
};

TEST_F(MusteriListesiFreshSessionTest, FiltersReadTheTitlesSetInTheSettings)
{
    auto* w = static_cast<TForm_Musteri_Listesi*>(makeMusteriListesi({}));
    w->show();
    EXPECT_TRUE(w->Label_Grup1->text().startsWith(QStringLiteral("Köyü")));
    EXPECT_TRUE(w->Label_Grup2->text().startsWith(QStringLiteral("Bölge")));
    EXPECT_TRUE(w->Label_Grup3->text().startsWith(QStringLiteral("Ürün")));
    EXPECT_EQ(dm->ProgramOptions.FIRMAADI, QStringLiteral("YEŞİL TARIM"));
}

// The balance print of a customer with a long surname and a telephone of
// 16 characters among short ones, previewed as the clerk does: the
// telephone stands whole on one line (it was drawn "(0532) 123" over
// "45 67"), the surname whole ("ÖZDEMİRCİOĞ" over "ULLARINDAN"), and every
// name and every telephone is drawn in one size, 7 points or more (the
// long names were drawn smaller).
TEST_F(MusteriListesiTest, BalancePrintKeepsTelephonesAndSurnamesWholeInOneSize)
{
    const QString telephone = QStringLiteral("(0532) 123 45 67");
    const QString surname = QStringLiteral("ÖZDEMİRCİOĞULLARINDAN");
    const int g = customer(21, QStringLiteral("MUHAMMED MUSTAFA"), surname, "MERKEZ", "SEBZE", {}, {});
    db.exec(QStringLiteral("UPDATE MUSTERI SET TELEFON = '%1' WHERE RECORD_NO = %2").arg(telephone).arg(g));
    line(g, 21439974.09, {});
    auto* w = open();
    std::vector<RenderedReport> previews;
    ListWindow::setPreviewHandler([&](const RenderedReport& r) { previews.push_back(r); });
    QTest::mouseClick(w->Btn_Yazdir, Qt::RightButton);
    ASSERT_EQ(previews.size(), 1u);
    const RenderedReport held = previews[0].held();
    ASSERT_FALSE(held.pages.empty());

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter device(&buffer);
    const double dotsPerMm = device.resolution() / 25.4;
    std::set<double> nameSizes, telephoneSizes;
    int telephones = 0, surnames = 0;
    for (const platform::report::PageItem& item : held.pages[0].items) {
        const double size = std::round(platform::report::drawnFont(item, &device, dotsPerMm).pointSizeF() * 10) / 10;
        const QString text = item.text.trimmed();
        if (text.startsWith(QStringLiteral("0242-")) || text.contains(QStringLiteral("0532"))
            || text.contains(QStringLiteral("45 67"))) {
            EXPECT_TRUE(text.startsWith(QStringLiteral("0242-")) || text == telephone) << text.toStdString();
            telephoneSizes.insert(size);
            telephones += text == telephone;
        }
        if (text.contains(QStringLiteral("ÖZDEMİR")) || text.contains(QStringLiteral("ULLARINDAN"))) {
            EXPECT_TRUE(text.split(u' ').contains(surname)) << text.toStdString();
            surnames += 1;
        }
        for (const char* name : {"Ahmet Yılmaz", "Bekir Demir", "Zeki Öz", "MUHAMMED MUSTAFA", "ÖZDEMİRCİOĞ"})
            if (text.startsWith(QString::fromUtf8(name)))
                nameSizes.insert(size);
    }
    EXPECT_EQ(telephones, 1);
    EXPECT_EQ(surnames, 1);
    ASSERT_EQ(nameSizes.size(), 1u) << *nameSizes.begin() << " .. " << *nameSizes.rbegin();
    ASSERT_EQ(telephoneSizes.size(), 1u) << *telephoneSizes.begin() << " .. " << *telephoneSizes.rbegin();
    EXPECT_GE(*nameSizes.begin(), 7);
    EXPECT_GE(*telephoneSizes.begin(), 7);

    // The PDF shows both whole.
    const QString pdf = working.file(QStringLiteral("balance.pdf"));
    ASSERT_TRUE(platform::report::writePdf(held, pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(telephone)) << text.toStdString();
    EXPECT_TRUE(text.contains(surname)) << text.toStdString();
}
