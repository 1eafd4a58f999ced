// The credit sale window as a user drives it: goods by barcode, by name and
// by active substance, the price menu, pests, batches, dates and the grid's
// keys; the save with its messages, the write, the print hook, the
// collection question and the invoice that follows.
#include "GridTyping.h"
#include "OnScreen.h"
#include "SalesTest.h"

#include "data/Rights.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/LineGrid.h"
#include "documents/ui/EntryFrame.h"
#include "documents/ui/MusteriSearch.h"
#include "sales/SalesWindows.h"
#include "documents/ui/SubAccountPanels.h"
#include "documents/ui/SenetPrinter.h"
#include "sales/Unit_SatisBarkod.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

#include <stdexcept>

// The cases of this file and their helpers, apart from the other files
// of the batch they are compiled in.
namespace satis_barkod_test {

using namespace sales;
using platform::ui::LineGrid;
using platform::ui::Message;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using W = TForm_SatisBarkod;

class SatisBarkodTest : public SalesTest {
protected:
    void seed() override
    {
        musteri = customer();
        ek = ekHesap(musteri, level);
        zehir = goods({.adi = "ZEHİR", .barkod = "869001", .f2 = 0, .etken = "DELTAMETRIN 25"});
        gubre = goods({.adi = "GÜBRE", .barkod = "869002", .listeSekli = 1, .faturaSekli = 1});
    }

    void TearDown() override
    {
        shell::setOpenerWatcher({});
        setSatisFisiPrinter({});
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::MainForm = nullptr;
        mainForm.reset();
        shell::clearWindowReferences();
        SalesTest::TearDown();
    }

    W* open()
    {
        // The openers run for real: the windows not built yet say so.
        mainForm = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
        shell::MainForm = mainForm.get();
        shell::setOpenerWatcher([this](shell::OpenerId id, const QVariantList& args) {
            openers.push_back({id, args});
        });
        w = static_cast<W*>(makeSatisBarkod({musteri, ek}));
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        grid = w->StringGrid_Satis;
        return w;
    }

    // Types into the grid's current cell and presses Enter in the editor.
    void type(int line, int col, const QString& text)
    {
        grid->moveTo(line, col);
        QTest::keyClick(grid, text.at(0).toLatin1());
        ASSERT_TRUE(grid->editorOpen()) << text.toStdString();
        grid->setEditorText(text);
        enter(grid->editorWidget());
    }
    void enter(QWidget* target) { QTest::keyClick(target, Qt::Key_Return); }
    std::pair<int, int> cursor() const { return {grid->currentLine(), grid->currentCol()}; }
    void barcode(int line, const QString& code) { type(line, W::ColBarkod, code); }

    int level = 1;
    int musteri = 0, ek = 0, zehir = 0, gubre = 0;
    std::unique_ptr<shell::TMainForm> mainForm;
    QPointer<W> w;
    LineGrid* grid = nullptr;
    std::vector<std::pair<shell::OpenerId, QVariantList>> openers;
};

TEST_F(SatisBarkodTest, OpensWithTheAccountHeaderAndTheGridOfTheSale)
{
    books::set(db, "EKHESAP", ek, {{"VADEGUN", 30}});
    open();
    EXPECT_EQ(w->windowTitle(), "e-vorn  Barkodlu Satış");
    EXPECT_EQ(w->Panels->Label_MusteriAdi->text(), "Ali Çiftçi");
    EXPECT_EQ(w->Panels->Label_Ortak->text(), "Ortağı : Veli");
    EXPECT_EQ(w->Panels->Label_Bakiye->text(), "Bakiye : 0,00");
    EXPECT_TRUE(w->Action_SezonSonuIslemi->isEnabled());
    EXPECT_EQ(w->DBComboBox_Urun->currentText(), "DOMATES");
    EXPECT_EQ(w->DBComboBox_TarlaTur->currentIndex(), 1);
    EXPECT_EQ(w->SpinEdit_Gun->value(), 30);
    EXPECT_EQ(w->DateEdit_Vade->date(), QDate::currentDate().addDays(30));
    EXPECT_EQ(grid->lineCount(), 48);
    EXPECT_EQ(grid->cellText(1, 0), " 01 ");
    EXPECT_EQ(grid->cellText(48, 0), " 48 ");
    EXPECT_EQ(grid->horizontalHeaderItem(W::ColBarkod)->text(), " Mal BARKODU ");
    // Its designed 85 px: an amount wider than that widens it when shown;
    // the quantity as wide as nine typed characters show.
    EXPECT_EQ(grid->columnWidth(W::ColTutar), 85);
    EXPECT_GE(grid->columnWidth(W::ColAdet), platform::ui::cellWidth(grid, QStringLiteral("999.999.999")));
    EXPECT_EQ(cursor(), std::make_pair(1, 1));
    EXPECT_FALSE(w->changed());

    // The commands pass the sub-account; a double click on a total opens its list.
    w->Action_Tahsilat->trigger();
    QTest::mouseDClick(w->Panels->Label_Geciken, Qt::LeftButton);
    ASSERT_EQ(openers.size(), 2u);
    EXPECT_EQ(openers[0].first, shell::OpenerId::ShowTahsilat);
    EXPECT_EQ(openers[0].second, QVariantList{ek});
    EXPECT_EQ(openers[1].first, shell::OpenerId::ShowEkHesapGecikenler);

    w->Action_SenetBaskisi->trigger();   // the note print has not arrived
    EXPECT_EQ(testsupport::texts(answerOk).back(), "Henüz Tamamlanmadı...!");
    std::vector<int> notes;
    documents::setSenetPrinter([&](int m) { notes.push_back(m); });
    w->Action_SenetBaskisi->trigger();
    documents::setSenetPrinter({});
    EXPECT_EQ(notes, std::vector<int>{musteri});
}

TEST_F(SatisBarkodTest, BarcodeFindsTheGoodsOrSaysSoAndTheNameLookupTakesOver)
{
    open();
    barcode(1, "869001");
    EXPECT_EQ(w->lines().line(1).goods.RECORD_NO, zehir);
    EXPECT_DOUBLE_EQ(w->lines().line(1).price, 10);
    EXPECT_EQ(cursor(), std::make_pair(1, int(W::ColAdet)));
    EXPECT_EQ(grid->cellText(1, W::ColAdi).trimmed(), "ZEHİR");
    EXPECT_TRUE(w->changed());

    barcode(2, "000");
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{"Bu kodda kayıtlı mal bilgisine rastlanmadı.!"});
    EXPECT_EQ(answerOk.messages().back().helpContext, 1121);
    EXPECT_TRUE(grid->editorOpen());   // stays for another try
    EXPECT_TRUE(w->lines().line(2).empty());
    grid->setEditorText("");
    const int beeps = grid->beepCount();
    enter(grid->editorWidget());
    EXPECT_EQ(grid->beepCount(), beeps + 1);

    // The name lookup lists the goods (read as it opens); a found name
    // makes the name column the start of the next lines.
    grid->moveTo(2, W::ColAdi);
    QTest::keyClick(grid, 'G');
    auto* combo = qobject_cast<QComboBox*>(grid->editorWidget());
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->count(), 2);
    // Enter on the typed beginning takes the first name that begins so.
    enter(combo);
    EXPECT_EQ(w->lines().line(2).goods.RECORD_NO, gubre);
    EXPECT_EQ(cursor(), std::make_pair(2, int(W::ColAdet)));
    grid->moveTo(2, W::ColSarj);
    w->SetLine(2, documents::LineChange{.batch = "X"});
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(cursor(), std::make_pair(3, int(W::ColAdi)));
}

// The name lookup lists the goods as Turkish reads them: a name that begins
// with Ç, İ, Ö, Ş or Ü stands by its letter, not after every other name.
TEST_F(SatisBarkodTest, TheNameLookupListsTheGoodsInTurkishOrder)
{
    int barkod = 869100;
    for (const char* adi : {"TOHUM", "ÇAPA", "AMONYUM SÜLFAT", "ÖZEL", "ÜRE", "İLAÇ", "ŞEKER", "HASAT", "ILGIN", "CAM"})
        goods({.adi = adi, .barkod = QString::number(++barkod)});
    open();
    grid->moveTo(1, W::ColAdi);
    QTest::keyClick(grid, Qt::Key_Space);
    auto* combo = qobject_cast<QComboBox*>(grid->editorWidget());
    ASSERT_TRUE(combo);
    QStringList listed;
    for (int i = 0; i < combo->count(); ++i)
        listed << combo->itemText(i).trimmed();
    EXPECT_EQ(listed, (QStringList{"AMONYUM SÜLFAT", "CAM", "ÇAPA", "GÜBRE", "HASAT", "ILGIN", "İLAÇ", "ÖZEL", "ŞEKER",
                                   "TOHUM", "ÜRE", "ZEHİR"}));
    // A small letter typed on the line takes the first name that begins
    // with its capital in Turkish: "i" is İ, not I.
    QTest::keyClick(combo, Qt::Key_Escape);
    ASSERT_FALSE(grid->editorOpen());
    QTest::keyClicks(grid, QStringLiteral("i"));
    ASSERT_TRUE(grid->editorOpen());
    enter(grid->editorWidget());
    EXPECT_EQ(grid->cellText(1, W::ColAdi).trimmed(), "İLAÇ");
}

// Letters typed on the name column propose a name in Turkish ("il" is
// İLAÇ, not ILGAZ TOHUM) and Enter puts that goods on the line; a name no
// goods bears is told, and the line stays empty for another try.
TEST_F(SatisBarkodTest, TypedLettersProposeATurkishNameAndEnterFillsTheLineOrSaysWhyNot)
{
    const int ilac = goods({.adi = "İLAÇ", .barkod = "869101"});
    const int ilgaz = goods({.adi = "ILGAZ TOHUM", .barkod = "869102"});
    open();
    struct Case {
        int line;
        QString typed;
        QString shown;
        int goods;
    };
    for (const Case& c : {Case{1, "il", "İLAÇ", ilac}, Case{2, "ılg", "ILGAZ TOHUM", ilgaz}}) {
        SCOPED_TRACE(c.typed.toStdString());
        grid->moveTo(c.line, W::ColAdi);
        testsupport::typeText(grid, c.typed.left(1));
        ASSERT_TRUE(grid->editorOpen());
        testsupport::typeText(QApplication::focusWidget(), c.typed.mid(1));
        EXPECT_EQ(grid->editorText(), c.shown);
        enter(QApplication::focusWidget());
        EXPECT_EQ(w->lines().line(c.line).goods.RECORD_NO, c.goods);
        EXPECT_EQ(grid->cellText(c.line, W::ColAdi).trimmed(), c.shown);
        EXPECT_EQ(cursor(), std::make_pair(c.line, int(W::ColAdet)));
    }
    EXPECT_TRUE(answerOk.messages().empty()) << testsupport::texts(answerOk).join(" | ").toStdString();

    grid->moveTo(3, W::ColAdi);
    testsupport::typeText(grid, QStringLiteral("x"));
    testsupport::typeText(QApplication::focusWidget(), QStringLiteral("q"));
    enter(QApplication::focusWidget());
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{"Bu isimde kayıtlı mal bilgisine rastlanmadı.!"});
    EXPECT_EQ(answerOk.messages().back().helpContext, 1121);
    EXPECT_TRUE(grid->editorOpen());
    EXPECT_TRUE(w->lines().line(3).empty());
}

TEST_F(SatisBarkodTest, PriceMenuOffersTheFourListPrices)
{
    open();
    barcode(1, "869001");
    grid->moveTo(1, W::ColFiyat);
    EXPECT_EQ(w->Fiyat[0]->text(), "&1. Fiyat = 10");
    EXPECT_TRUE(w->Fiyat[0]->isEnabled());
    EXPECT_EQ(w->Fiyat[1]->text(), "2. Fiyat = ...");   // price 0
    EXPECT_FALSE(w->Fiyat[1]->isEnabled());
    w->Fiyat[2]->trigger();   // editor closed: straight onto the line
    EXPECT_DOUBLE_EQ(w->lines().line(1).price, 30);

    QTest::keyClick(grid, '5');
    // The open editor's own menu is the price menu.
    emit grid->editorWidget()->customContextMenuRequested(QPoint(2, 2));
    EXPECT_TRUE(w->PopupMenu_Fiyat->isVisible());
    w->PopupMenu_Fiyat->hide();
    w->Fiyat[3]->trigger();   // editor open: into the editor
    EXPECT_EQ(grid->editorText(), "40");
    enter(grid->editorWidget());
    EXPECT_DOUBLE_EQ(w->lines().line(1).price, 40);
    EXPECT_EQ(cursor(), std::make_pair(1, int(W::ColTutar)));

    grid->moveTo(1, W::ColAdet);
    EXPECT_FALSE(w->Fiyat[0]->isEnabled());

    // Six decimals at most, as the cell shows them: more are told and
    // nothing of them is taken.
    {
        MessageResponder told;
        type(1, W::ColFiyat, "1,23456789");
        EXPECT_EQ(testsupport::texts(told),
                  QStringList{"'1,23456789' geçerli değil: virgülden sonra en fazla 6 hane yazılabilir."});
        EXPECT_DOUBLE_EQ(w->lines().line(1).price, 40);
        QTest::keyClick(grid->editorWidget(), Qt::Key_Escape);
    }
    type(1, W::ColFiyat, "1,234568");
    EXPECT_DOUBLE_EQ(w->lines().line(1).price, 1.234568);
}

class SatisBarkodLevelTest : public SatisBarkodTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        level = GetParam();
        SatisBarkodTest::SetUp();
    }
};

TEST_P(SatisBarkodLevelTest, PriceLevelOutsideOneToFourGivesOne)
{
    open();
    barcode(1, "869002");
    EXPECT_DOUBLE_EQ(w->lines().line(1).price, 1.00);
}

INSTANTIATE_TEST_SUITE_P(Levels, SatisBarkodLevelTest, ::testing::Values(0, 5));

TEST_F(SatisBarkodTest, QuantityKeysAndBackspaceAndTheKeysThatBeep)
{
    open();
    barcode(1, "869001");
    QTest::keyClick(grid, '+');
    QTest::keyClick(grid, '+');
    EXPECT_DOUBLE_EQ(w->lines().line(1).quantity, 3);
    EXPECT_DOUBLE_EQ(w->lines().line(1).total, 30);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(grid, '-');
    EXPECT_DOUBLE_EQ(w->lines().line(1).quantity, 1);   // never below 1

    type(1, W::ColAdet, "3");
    type(1, W::ColFiyat, "0,333");
    EXPECT_DOUBLE_EQ(w->lines().line(1).total, 0.999);
    EXPECT_EQ(w->Label_Toplam->text(), "1,00");

    const int beeps = grid->beepCount();
    grid->moveTo(1, W::ColAdet);
    QTest::keyClick(grid, 'a');             // not a digit
    grid->moveTo(1, W::ColTutar);
    QTest::keyClick(grid, '1');             // not editable
    grid->moveTo(2, W::ColAdet);
    QTest::keyClick(grid, '1');             // no goods on the line
    grid->moveTo(1, W::ColImal);
    QTest::keyClick(grid, '0');             // dates open on 1-9 and blank
    grid->moveTo(2, W::ColBarkod);
    QTest::keyClick(grid, Qt::Key_Return);  // empty cell
    EXPECT_EQ(grid->beepCount(), beeps + 5);
    EXPECT_FALSE(grid->editorOpen());

    // A blank opens the editor with the cell's value, selected.
    grid->moveTo(1, W::ColAdet);
    QTest::keyClick(grid, ' ');
    auto* edit = qobject_cast<QLineEdit*>(grid->editorWidget());
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->text(), "3");
    EXPECT_EQ(edit->selectedText(), "3");
    QTest::keyClick(edit, Qt::Key_Escape);   // the editor's, not the window's
    EXPECT_FALSE(grid->editorOpen());
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());

    grid->moveTo(1, W::ColAdi);
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_TRUE(w->lines().line(1).empty());
    EXPECT_TRUE(grid->cellText(1, W::ColAdi).isEmpty());
    EXPECT_EQ(w->Label_Toplam->text(), "0,00");
}

// Lines of a half kuruş (2,5 x 65,45 = 163,625) show at their cents, and
// the slip's total is the sum of the lines as shown: 751,65 + 163,62.
TEST_F(SatisBarkodTest, TheSlipTotalIsTheSumOfItsLinesAsShown)
{
    open();
    barcode(1, "869001");
    type(1, W::ColAdet, "3");
    type(1, W::ColFiyat, "250,55");
    barcode(2, "869002");
    type(2, W::ColAdet, "2,5");
    type(2, W::ColFiyat, "65,45");
    EXPECT_EQ(grid->cellText(1, W::ColTutar).trimmed(), "751,65");
    EXPECT_EQ(grid->cellText(2, W::ColTutar).trimmed(), "163,62");
    EXPECT_EQ(w->Label_Toplam->text(), "915,27");
}

// A minus typed into the price is that cell's key: refused with a beep (a
// pasted one is not taken), the quantity left alone; on the quantity cell it
// steps the quantity down as before.
TEST_F(SatisBarkodTest, AMinusTypedIntoThePriceIsRefusedAndChangesNoOtherCell)
{
    open();
    barcode(1, "869001");
    type(1, W::ColAdet, "5");
    grid->moveTo(1, W::ColFiyat);
    const int beeps = grid->beepCount();
    QTest::keyClick(grid, '-');
    QTest::keyClick(grid, '+');
    EXPECT_EQ(grid->beepCount(), beeps + 2);
    EXPECT_FALSE(grid->editorOpen());
    EXPECT_DOUBLE_EQ(w->lines().line(1).quantity, 5);
    QTest::keyClick(grid, '3');
    EXPECT_EQ(gridtyping::minusIntoOpenEditor(grid), "3");
    EXPECT_EQ(grid->beepCount(), beeps + 4);   // the typed and the pasted minus
    enter(grid->editorWidget());
    EXPECT_DOUBLE_EQ(w->lines().line(1).quantity, 5);
    EXPECT_DOUBLE_EQ(w->lines().line(1).price, 3);
    EXPECT_DOUBLE_EQ(w->lines().line(1).total, 15);

    grid->moveTo(1, W::ColAdet);
    QTest::keyClick(grid, '-');
    EXPECT_DOUBLE_EQ(w->lines().line(1).quantity, 4);
    EXPECT_DOUBLE_EQ(w->lines().line(1).price, 3);
}

TEST_F(SatisBarkodTest, BatchesProposedFromPurchasesWithTheLowStockWarning)
{
    purchase(zehir, "S1", 5, QDate(2025, 4, 1), QDate(2027, 4, 1));
    purchase(zehir, "S0", 1, QDate(2024, 1, 1), QDate(2026, 1, 1));
    saleLine(musteri, ek, zehir, 20, 0, "S0", "BİT", QDate(2024, 1, 1), QDate(2026, 1, 1));   // S0 sold out
    open();
    barcode(1, "869001");
    ASSERT_EQ(w->batches().size(), 1u);
    EXPECT_EQ(w->batches()[0].SARJ_NO, "S1");

    // Selecting the line fills its batch, dates and pest from the first proposal.
    const documents::GoodsLine& l = w->lines().line(1);
    EXPECT_EQ(l.batch, "S1");
    EXPECT_EQ(l.manufacture, QDate(2025, 4, 1));
    EXPECT_EQ(l.expiry, QDate(2027, 4, 1));
    EXPECT_EQ(l.pest, "BİT");
    EXPECT_EQ(w->Label_SarjStok->text(), "5");
    EXPECT_EQ(w->Label_GenelStok->text(), "-1");
    EXPECT_TRUE(w->StatusBar->currentMessage().startsWith("[ BRUT :"));
    EXPECT_TRUE(w->Action_MalDetay->isEnabled());

    // The batch editor lists every batch; the one chosen with too little stock warns.
    type(1, W::ColAdet, "7");
    grid->moveTo(1, W::ColSarj);
    QTest::keyClick(grid, ' ');
    auto* combo = qobject_cast<QComboBox*>(grid->editorWidget());
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->count(), 2);
    enter(combo);
    EXPECT_EQ(testsupport::texts(answerOk).back(),
              "S1 Şarz Numaralı Alıştan elinizde 5 elinizde adet kalmıştır. \n\r Adeti düzenleyerek yeniden satış "
              "yapınız.");
    EXPECT_EQ(cursor(), std::make_pair(1, int(W::ColAdet)));
    EXPECT_DOUBLE_EQ(w->lines().line(1).quantity, 7);

    type(1, W::ColAdet, "4");
    grid->moveTo(1, W::ColSarj);
    QTest::keyClick(grid, ' ');
    grid->setEditorText("S0");
    enter(grid->editorWidget());   // S0 has nothing left
    EXPECT_EQ(cursor(), std::make_pair(1, int(W::ColAdet)));

    // A batch typed that is not in the list is taken as typed; on to the dates.
    grid->moveTo(1, W::ColSarj);
    QTest::keyClick(grid, 'Y');
    grid->setEditorText("YENİ-1");
    enter(grid->editorWidget());
    EXPECT_EQ(w->lines().line(1).batch, "YENİ-1");
    EXPECT_EQ(cursor(), std::make_pair(1, int(W::ColImal)));
}

class SatisBarkodLastSaleTest : public SatisBarkodTest {
protected:
    SatisBarkodLastSaleTest() { m_ini = "SATISSARJ=SATIS\r\n"; }
};

TEST_F(SatisBarkodLastSaleTest, BatchFromTheLastSaleWhenTheSettingSaysSo)
{
    saleLine(musteri, ek, zehir, 10, 0, "ESKİ", ".", QDate(2025, 2, 2), QDate(2027, 2, 2));
    open();
    barcode(1, "869001");
    ASSERT_EQ(w->batches().size(), 1u);
    EXPECT_EQ(w->batches()[0].SARJ_NO, "ESKİ");
    EXPECT_DOUBLE_EQ(w->batches()[0].STOK, 0);
    EXPECT_EQ(w->lines().line(1).batch, "ESKİ");
    EXPECT_EQ(w->lines().line(1).expiry, QDate(2027, 2, 2));
}

TEST_F(SatisBarkodTest, NewPestIsWrittenAtOnceAndPutOnTheLine)
{
    pest(zehir, "AKAR");
    open();
    barcode(1, "869001");
    grid->moveTo(1, W::ColZararli);
    QTest::keyClick(grid, 'K');
    EXPECT_EQ(w->lines().line(1).pest, "AKAR");   // opening puts the first pest on
    grid->setEditorText("KÖK URU");
    enter(grid->editorWidget());
    EXPECT_EQ(w->lines().line(1).pest, "KÖK URU");
    EXPECT_EQ(cursor(), std::make_pair(1, int(W::ColSarj)));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ZARARLI WHERE MALRECORDNO = %1 AND ADI = 'KÖK URU'")
                            .arg(zehir))
                  .toInt(),
              1);
}

// A batch typed on a line without a pest brings no pest from another line:
// a pesticide with its pest first, seed after it.
TEST_F(SatisBarkodTest, ATypedBatchKeepsTheLinesOwnPest)
{
    const int tohum = goods({.adi = "TOHUM", .barkod = "869003"});
    open();
    barcode(1, "869001");
    grid->moveTo(1, W::ColZararli);
    QTest::keyClick(grid, 'Y');
    grid->setEditorText(QStringLiteral("YEŞİL KURT"));
    enter(grid->editorWidget());
    QTest::keyClick(grid, 'D');
    QTest::keyClicks(grid->editorWidget(), QStringLiteral("2611"));
    enter(grid->editorWidget());
    ASSERT_EQ(w->lines().line(1).pest, "YEŞİL KURT");
    ASSERT_EQ(w->lines().line(1).batch, "D2611");

    barcode(2, "869003");
    QTest::keyClick(grid, '1');
    enter(grid->editorWidget());   // quantity 1, on to the price
    enter(grid);                   // on to the pest
    enter(grid);                   // empty: stays
    ASSERT_EQ(cursor(), std::make_pair(2, int(W::ColZararli)));
    // A double click on line 2's batch cell, then the batch typed.
    grid->scrollTo(grid->model()->index(1, W::ColSarj));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       grid->visualRect(grid->model()->index(1, W::ColSarj)).center());
    ASSERT_EQ(cursor(), std::make_pair(2, int(W::ColSarj)));
    QTest::keyClick(grid, 'M');
    ASSERT_TRUE(grid->editorOpen());
    EXPECT_EQ(grid->editorText(), "M");
    QTest::keyClicks(grid->editorWidget(), QStringLiteral("2611"));
    enter(grid->editorWidget());
    EXPECT_EQ(w->lines().line(2).batch, "M2611");
    EXPECT_EQ(w->lines().line(2).pest, "");
    EXPECT_EQ(grid->cellText(2, W::ColZararli).trimmed(), "");
    EXPECT_EQ(w->lines().line(1).pest, "YEŞİL KURT");

    w->Action_Kaydet->trigger();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ZARARLI FROM SATISKALEM WHERE MALRECORDNO = %1").arg(tohum))
                  .toString()
                  .trimmed(),
              ".");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ZARARLI FROM SATISKALEM WHERE MALRECORDNO = %1").arg(zehir)).toString(),
              "YEŞİL KURT");
}

TEST_F(SatisBarkodTest, ManufactureDateGivesTheExpiryTwoYearsOn)
{
    open();
    barcode(1, "869001");
    QTest::keyClick(grid, '+');
    type(1, W::ColImal, "29.02.2024");
    EXPECT_DOUBLE_EQ(w->lines().line(1).quantity, 2);   // the date leaves the quantity alone
    EXPECT_EQ(w->lines().line(1).manufacture, QDate(2024, 2, 29));
    EXPECT_EQ(w->lines().line(1).expiry, QDate(2026, 2, 28));
    EXPECT_EQ(grid->cellText(1, W::ColSon), "28-02-2026");
    EXPECT_EQ(cursor(), std::make_pair(1, int(W::ColSon)));
    type(1, W::ColSon, "15.06.2026");
    EXPECT_EQ(w->lines().line(1).expiry, QDate(2026, 6, 15));
    EXPECT_EQ(cursor(), std::make_pair(2, 1));

    // A text that is no date changes nothing, by Enter or by leaving.
    barcode(2, "869001");
    const int beeps = grid->beepCount();
    type(2, W::ColImal, "31.13.20");
    EXPECT_TRUE(grid->editorOpen());
    EXPECT_EQ(grid->beepCount(), beeps + 1);
    w->DBEdit_Aciklama->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->lines().line(2).manufacture.isValid());
    EXPECT_FALSE(w->lines().line(2).expiry.isValid());
}

TEST_F(SatisBarkodTest, ListKindOneSkipsPestAndBatchAndTheLastRowStays)
{
    open();
    barcode(1, "869002");
    type(1, W::ColFiyat, "12");
    EXPECT_EQ(w->lines().line(1).batch, "1");
    EXPECT_EQ(w->lines().line(1).pest, ".");
    EXPECT_EQ(cursor(), std::make_pair(2, 1));

    barcode(48, "869001");
    w->SetLine(48, documents::LineChange{.batch = "Z"});
    grid->moveTo(48, W::ColSarj);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(cursor(), std::make_pair(48, int(W::ColSon)));
}

TEST_F(SatisBarkodTest, ActiveSubstanceSearchNeedsFourCharactersAndPutsTheGoodsOn)
{
    open();
    w->Action_EtkenMadde->trigger();
    EXPECT_TRUE(w->Panel_Etken->isVisible());
    w->Edit_Etken->setText("MET");
    w->BitBtn_EtkenAra->click();
    EXPECT_EQ(w->Grid_Etken->rowCount(), 0);
    w->Edit_Etken->setText("TAME");
    w->BitBtn_EtkenAra->click();
    ASSERT_EQ(w->Grid_Etken->rowCount(), 1);
    EXPECT_EQ(w->Label_EtkenStok->text(), "0");
    w->BitBtn_EtkenSec->click();
    EXPECT_FALSE(w->Panel_Etken->isVisible());
    EXPECT_EQ(w->lines().line(1).goods.RECORD_NO, zehir);
    EXPECT_EQ(cursor(), std::make_pair(1, int(W::ColAdet)));
}

class SatisBarkodFaturaTest : public SatisBarkodTest {
protected:
    SatisBarkodFaturaTest() { m_ini = "FATURAISLEM=FATURA\r\n"; }
};

TEST_F(SatisBarkodFaturaTest, SaveWritesAnnouncesClosesAndOpensTheInvoice)
{
    std::vector<int> printed;
    setSatisFisiPrinter([&](int no) { printed.push_back(no); });
    open();
    barcode(1, "869001");
    w->SetLine(1, documents::LineChange{.quantity = 2, .batch = "B"});
    w->DBEdit_Aciklama->setText("not");
    QTest::mouseClick(w->ComboBox_ReceteMuhendis, Qt::LeftButton);   // reads the givers used before
    w->ComboBox_ReceteMuhendis->setEditText("Müh. Ayşe");
    w->Action_Kaydet->trigger();

    const int no = db.scalar("SELECT MAX(RECORD_NO) FROM SATISFIS").toInt();
    EXPECT_EQ(testsupport::texts(answerOk),
              (QStringList{QStringLiteral("Yeni Satış Kaydedildi.\r\nYeni Satış Fiş NO : %1").arg(no),
                           "Henüz Tamamlanmadı...!"}));   // the sales invoice, behind its opener
    EXPECT_EQ(printed, std::vector<int>{no});
    EXPECT_EQ(db.scalar("SELECT ACIKLAMA FROM SATISFIS").toString(), "not");
    EXPECT_EQ(db.scalar("SELECT RECETE_MUHENDIS FROM SATISFIS").toString(), "Müh. Ayşe");
    EXPECT_EQ(db.scalar("SELECT USERADI FROM SATISKALEM").toString(), data::CurrentUser);
    EXPECT_DOUBLE_EQ(db.scalar("SELECT TOPLAM FROM SATISKALEM").toDouble(), 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    ASSERT_FALSE(openers.empty());
    EXPECT_EQ(openers.back().first, shell::OpenerId::ShowFaturaliSatis);
    EXPECT_EQ(openers.back().second, (QVariantList{musteri, 1}));
}

TEST_F(SatisBarkodFaturaTest, FailedPrintIsToldAndTheSaveGoesOn)
{
    setSatisFisiPrinter([](int) { throw std::runtime_error("yazıcı yok"); });
    open();
    barcode(1, "869001");
    w->SetLine(1, documents::LineChange{.batch = "B"});
    w->Action_Kaydet->trigger();
    const QStringList shown = testsupport::texts(answerOk);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[1], "Yazdırma işlemi yapılamadı.");
    EXPECT_EQ(answerOk.messages()[1].detail, "yazıcı yok");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SATISKALEM").toInt(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    ASSERT_FALSE(openers.empty());
    EXPECT_EQ(openers.back().first, shell::OpenerId::ShowFaturaliSatis);
}

class SatisBarkodYazmaTest : public SatisBarkodTest {
protected:
    SatisBarkodYazmaTest() { m_ini = "FATURAISLEM=FATURA\r\nYaziciYaz=yazma\r\n"; }
};

TEST_F(SatisBarkodYazmaTest, NothingPrintedWithYAZMAAndNoInvoiceForNotInvoicedGoods)
{
    int printed = 0;
    setSatisFisiPrinter([&](int) { ++printed; });
    open();
    barcode(1, "869002");
    w->Action_Kaydet->trigger();
    EXPECT_EQ(printed, 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SATISKALEM").toInt(), 1);
    for (const auto& o : openers)
        EXPECT_NE(o.first, shell::OpenerId::ShowFaturaliSatis);
}

TEST_F(SatisBarkodTest, RefusedChecksKeepTheWindowAndTheRiskQuestionDecides)
{
    books::set(db, "MUSTERI", musteri, {{"RISK", 5.0}});
    grantOnly({"SATIS_YAP", "SATIS_RISK"});
    open();
    EXPECT_FALSE(w->DateEdit_FisTarihi->isEnabled());   // SATIS_TARIH
    EXPECT_FALSE(w->DateEdit_Vade->isEnabled());        // SATIS_VADE_DEG
    w->Action_Kaydet->trigger();   // no lines
    EXPECT_EQ(testsupport::texts(answerOk).back().left(28), "İşlem tarihi boş bırakılamaz");
    EXPECT_TRUE(grid->hasFocus());

    barcode(1, "869001");
    answerOk.clear();
    barcode(2, "869001");
    w->SetLine(1, documents::LineChange{.batch = "A"});
    grid->moveTo(1, W::ColAdi);
    w->Action_Kaydet->trigger();   // no batch on line 2: named, and the cursor on its cell
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{" Şarz numarasını vermemişsiniz...\n\r2. satır: ZEHİR"});
    EXPECT_EQ(cursor(), std::make_pair(2, int(W::ColSarj)));
    EXPECT_TRUE(grid->hasFocus());
    grid->moveTo(2, W::ColBarkod);
    QTest::keyClick(grid, Qt::Key_Backspace);   // line 2 goes

    w->SetLine(1, documents::LineChange{.batch = "B"});
    {
        MessageResponder no(
            [](const Message& m) { return m.buttons & unsigned(MsgButton::Yes) ? MsgButton::No : MsgButton::Ok; });
        w->Action_Kaydet->trigger();
        ASSERT_EQ(no.messages().size(), 1u);
        EXPECT_TRUE(no.messages()[0].text.startsWith("Bu satışla risk limiti 5,00 TL aşılmıştır."));
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SATISFIS").toInt(), 0);
    ASSERT_FALSE(w.isNull());
    {
        MessageResponder yes(MsgButton::Yes);
        w->Action_Kaydet->trigger();
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SATISFIS").toInt(), 1);
}

TEST_F(SatisBarkodTest, FailedWriteShowsBothMessagesKeepsTheSlipAndALaterSaveWorks)
{
    db.execAsOwner("CREATE EXCEPTION E_TEST_SATIR 'satır reddedildi'");
    db.execAsOwner("CREATE TRIGGER T_TEST_SATIR FOR SATISKALEM BEFORE INSERT AS BEGIN "
                   "IF (NEW.ADET = 2) THEN EXCEPTION E_TEST_SATIR; END");
    db.execAsOwner("GRANT USAGE ON EXCEPTION E_TEST_SATIR TO TRIGGER T_TEST_SATIR");
    open();
    barcode(1, "869001");
    barcode(2, "869001");
    w->SetLine(1, documents::LineChange{.batch = "B"});
    w->SetLine(2, documents::LineChange{.quantity = 2, .batch = "B"});
    w->Action_Kaydet->trigger();
    const QStringList shown = testsupport::texts(answerOk);
    ASSERT_EQ(shown.size(), 2);
    // The engine's words beneath a Turkish sentence.
    EXPECT_EQ(shown[0], "Veritabanı işlemi yapılamadı.");
    EXPECT_TRUE(answerOk.messages()[0].detail.contains("satır reddedildi"));
    EXPECT_EQ(shown[1], "KAYIT İŞLEMİ GERÇEKLEŞTİRİLEMEDİ.!\r\nBİLİNMEYEN BİR HATA OLUŞTU.?");
    EXPECT_EQ(answerOk.messages()[1].helpContext, 1115);
    EXPECT_EQ(answerOk.messages()[1].buttons, unsigned(MsgButton::Ok));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SATISFIS").toInt(), 0);
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->changed());

    w->SetLine(2, documents::LineChange{.quantity = 3});
    w->Action_Kaydet->trigger();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SATISKALEM").toInt(), 2);
}

// The due date typed over the proposed one, digit by digit; Tab leaves the
// box and the slip is saved with it.
TEST_F(SatisBarkodTest, ADueDateTypedOverTheProposedOneIsSaved)
{
    setSatisFisiPrinter([](int) {});
    open();
    barcode(1, "869001");
    w->SetLine(1, documents::LineChange{.batch = "B"});
    QTest::mouseClick(w->DateEdit_Vade, Qt::LeftButton);
    ASSERT_TRUE(w->DateEdit_Vade->hasFocus());
    QTest::keyClick(w->DateEdit_Vade, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->DateEdit_Vade, "15012027");
    EXPECT_EQ(w->DateEdit_Vade->date(), QDate(2027, 1, 15));
    QTest::keyClick(w->DateEdit_Vade, Qt::Key_Tab);
    EXPECT_FALSE(w->DateEdit_Vade->hasFocus());
    EXPECT_TRUE(answerOk.messages().empty());
    QTest::keyClick(w, Qt::Key_F2);
    ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM SATISKALEM").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT VADETARIHI FROM SATISKALEM").toDate(), QDate(2027, 1, 15));
    EXPECT_EQ(db.scalar("SELECT FISVADESI FROM SATISFIS").toDate(), QDate(2027, 1, 15));
}

TEST_F(SatisBarkodTest, UnfinishedCollectionIsOfferedUntilTheUserSaysNo)
{
    collection(musteri, ek, 100);
    saleLine(musteri, ek, zehir, 50, 0);
    open();
    barcode(1, "869001");
    w->SetLine(1, documents::LineChange{.batch = "B"});
    int asked = 0;
    MessageResponder r([&](const Message& m) {
        if (m.text.startsWith("Bu Ek Hesabın Kapanmamış Tahsilatı var."))
            return ++asked == 1 ? MsgButton::Yes : MsgButton::No;
        return MsgButton::Ok;
    });
    w->Action_Kaydet->trigger();
    EXPECT_EQ(asked, 2);
    int kapatma = 0;
    for (const auto& o : openers)
        if (o.first == shell::OpenerId::ShowFazlaTahsilatKapatma) {
            ++kapatma;
            EXPECT_EQ(o.second, (QVariantList{ek, 1}));
        }
    EXPECT_EQ(kapatma, 1);
}

TEST_F(SatisBarkodTest, ClosingAChangedSlipAsksAndSeasonClosedSubAccountClosesTheWindow)
{
    open();
    barcode(1, "869001");
    {
        MessageResponder no(MsgButton::No);
        w->close();
        EXPECT_EQ(no.messages().at(0).text, "Kayıt yapmadınız! Çıkmak istediğinizden emin misiniz?");
    }
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());

    w->SetLine(1, documents::LineChange{.batch = "B"});
    // The season closed elsewhere while the window is open.
    db.exec(QStringLiteral("UPDATE EKHESAP SET RECORD_CODE = 5 WHERE RECORD_NO = %1").arg(ek));
    answerOk.clear();
    w->Action_Kaydet->trigger();
    EXPECT_EQ(testsupport::texts(answerOk),
              QStringList{"Bu Ek Hesaba SEZON SONU İşlemi Yapılmıştır. Satış İşleminden Çıkmanız Gerekmektedir. .!"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// Esc on an open list of the grid (the goods names, the batches) closes the
// list alone: the window stays, unasked, with the line as it was.  Esc on
// the window itself asks, and Enter there answers "Hayır".
TEST_F(SatisBarkodTest, EscOnAnOpenListClosesTheListAloneAndTheQuestionKeepsTheSlip)
{
    purchase(zehir, "CA-2025", 5, QDate(2025, 4, 1), QDate(2027, 4, 1));
    open();
    barcode(1, "869001");
    answerOk.clear();
    struct Case {
        int line;
        int col;
    };
    for (const Case c : {Case{2, W::ColAdi}, Case{1, W::ColSarj}}) {
        SCOPED_TRACE(c.col);
        grid->moveTo(c.line, c.col);
        QTest::keyClick(grid, Qt::Key_Space);
        auto* list = qobject_cast<QComboBox*>(grid->editorWidget());
        ASSERT_TRUE(list);
        EXPECT_TRUE(testsupport::escapeFromOpenList(list));
        QCoreApplication::processEvents();
        ASSERT_FALSE(w.isNull());
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(answerOk.messages().empty()) << testsupport::texts(answerOk).join(" | ").toStdString();
        EXPECT_EQ(w->lines().line(1).goods.RECORD_NO, zehir);
        EXPECT_EQ(w->lines().line(1).batch, "CA-2025");
        QTest::keyClick(list, Qt::Key_Escape);   // the editor closes
        EXPECT_FALSE(grid->editorOpen());
        EXPECT_TRUE(w->isVisible());
    }
    // No list open: Esc is the window's, and its question keeps the slip on Enter.
    QTest::keyClick(grid, Qt::Key_Escape);
    ASSERT_EQ(answerOk.messages().size(), 1u);
    EXPECT_EQ(answerOk.messages()[0].text, documents::kKayitYapmadiniz);
    EXPECT_EQ(answerOk.messages()[0].defaultAnswer, MsgButton::No);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(SatisBarkodTest, AgentStopSalesIsWarnedOnActivation)
{
    const int k = books::agent(db, {{"RECORD_ID", 7}, {"ID", "K0000007"}, {"ADI", "Şükrü"}, {"SOYADI", "Çağlar"},
                                    {"SATISDURDUR", 1}});
    books::set(db, "EKHESAP", ek, {{"KOMISYONCURECORDNO", k}});
    open();
    EXPECT_EQ(w->Panels->Label_Komisyoncu->text(), "Komisyoncu:Şükrü Çağlar");
    ASSERT_FALSE(answerOk.messages().empty());
    EXPECT_EQ(answerOk.messages().back().text,
              "Komisyoncuya ait müstahsiller için \n\rSatışı Durdur Seçeneği seçilmiş...!");
    EXPECT_EQ(answerOk.messages().back().helpContext, 1143);
}

TEST_F(SatisBarkodTest, OpenerMakesOneCreditSaleWindowAtATime)
{
    const shell::OpenerRow& row = shell::openerRow(shell::OpenerId::ShowSatisBarkod);
    registerSalesWindows();
    EXPECT_TRUE(shell::windowReady(row));
    EXPECT_EQ(row.instances, shell::Instances::ClosePrevious);
    EXPECT_EQ(row.rights, QStringList{"SATIS_YAP"});
}

// On a screen of 1024x768 (the fixture runs on one) the credit sale opens
// wide enough for its grid: a line of a million lira shows its whole
// "Tutar", and every column, "Sarj No" among them, stands within what the
// window shows.
class WindowsOnScreen : public SatisBarkodTest {};

TEST_F(WindowsOnScreen, TheCreditSaleShowsALargeAmountAndEveryColumnWhole)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    open();
    EXPECT_TRUE(testsupport::withinScreen(w));
    barcode(1, "869001");
    type(1, W::ColAdet, "1");
    type(1, W::ColFiyat, "1001000,25");
    QCoreApplication::processEvents();
    const QString tutar = grid->model()->index(0, W::ColTutar).data().toString();
    EXPECT_EQ(tutar, "1.001.000,25");
    EXPECT_LE(platform::ui::cellWidth(grid, tutar), grid->columnWidth(W::ColTutar));
    for (int col = W::ColBarkod; col <= W::ColSon; ++col) {
        const int width = grid->columnWidth(col);
        const testsupport::ShownSpan shown =
            testsupport::shownSpan(w, grid->viewport(), grid->columnViewportPosition(col), width);
        EXPECT_EQ(shown.width(), width) << grid->horizontalHeaderItem(col)->text().toStdString();
    }
}


}  // namespace satis_barkod_test
