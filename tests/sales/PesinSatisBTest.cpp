// The cash sale window as a user drives it: walk-in and customer mode, the
// discount, the change calculator, the save by left and right press with
// its print hooks, a refused check, a card sale's bank picked with the mouse,
// a minus refused in the grid and the opener row.
#include "GridTyping.h"
#include "SalesTest.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/LineGrid.h"
#include "documents/ui/PesinSatisFisiPrinter.h"
#include "documents/ui/EtkenPanel.h"
#include "documents/engine/PaymentRows.h"
#include "sales/SalesWindows.h"
#include "sales/Unit_PesinSatisB.h"
#include "sales/Unit_SatisBarkod.h"
#include "shell/Openers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QMenu>

// The cases of this file and their helpers, apart from the other files
// of the batch they are compiled in.
namespace pesin_satis_b_test {

using namespace sales;
using platform::ui::LineGrid;
using W = TForm_PesinSatisB;

class PesinSatisBTest : public SalesTest {
protected:
    void seed() override
    {
        musteri = customer();
        ek = ekHesap(musteri);
        zehir = goods({.adi = "ZEHİR", .barkod = "869001", .f1 = 12.50, .f2 = 99});
        ilac = goods({.adi = "İLAÇ", .barkod = "869005", .f1 = 7, .etken = "DELTAMETRIN 25"});
    }

    void TearDown() override
    {
        setSatisFisiPrinter({});
        documents::setPesinSatisFisiPrinter({});
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SalesTest::TearDown();
    }

    W* open(int m, int e)
    {
        w = static_cast<W*>(makePesinSatisB({m, e}));
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        grid = w->StringGrid_Satis;
        return w;
    }

    void barcode(int line, const QString& code)
    {
        grid->moveTo(line, W::ColBarkod);
        QTest::keyClick(grid, code.at(0).toLatin1());
        ASSERT_TRUE(grid->editorOpen());
        grid->setEditorText(code);
        QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
    }

    int musteri = 0, ek = 0, zehir = 0, ilac = 0;
    QPointer<W> w;
    LineGrid* grid = nullptr;
    std::vector<int> pesinPrinted;
    std::vector<int> printed;
};

TEST_F(PesinSatisBTest, WalkInSaleShowsTheChangeAndARightPressSavesWithoutPrinting)
{
    documents::setPesinSatisFisiPrinter([this](int s) { pesinPrinted.push_back(s); });
    open(0, 0);
    EXPECT_EQ(w->windowTitle(), "e-vorn  Barkodlu Peşin Satış");
    EXPECT_TRUE(w->Panel_Pesin->isVisible());
    EXPECT_FALSE(w->Panel_Musteri->isVisible());
    barcode(1, "869001");
    w->SetCashSaleLine(1, documents::LineChange{.quantity = 3, .batch = "B1"});
    EXPECT_DOUBLE_EQ(w->Edit_Tahsilat->value(), 37.50);

    w->Action_ParaUstu->trigger();
    ASSERT_TRUE(w->Panel_ParaUstu->isVisible());
    EXPECT_EQ(w->Label_PUTahsilat->text(), "37,5");
    QTest::keyClicks(w->Edit_Alinan, "50");
    QTest::keyClick(w->Edit_Alinan, Qt::Key_Return);
    EXPECT_EQ(w->Label_ParaUstu->text(), "12,5");
    EXPECT_EQ(QApplication::focusWidget(), w->BitBtn_PUKaydet);

    w->DBEdit_PesinAdi->setText("Ayşe Yolcu");
    w->CheckBox_YazarKasa->setChecked(true);
    QTest::mouseClick(w->BitBtn_PUKaydet, Qt::RightButton);
    const int no = db.scalar("SELECT MAX(RECORD_NO) FROM SATISFIS").toInt();
    EXPECT_EQ(testsupport::texts(answerOk),
              QStringList{QStringLiteral("Yeni Satış Kaydedildi.\r\nYeni Satış Fiş NO : %1").arg(no)});
    EXPECT_TRUE(pesinPrinted.empty());
    EXPECT_EQ(db.scalar("SELECT PESIN_ADI FROM PESIN WHERE PESIN_SATISFIS_NO = " + QString::number(no)).toString(),
              "Ayşe Yolcu");
    EXPECT_EQ(db.scalar("SELECT MUSTERIRECORDNO FROM SATISKALEM").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT FATURA_KALEM_RECORD_NO FROM SATISKALEM").toInt(), -2);
    EXPECT_DOUBLE_EQ(db.scalar("SELECT MEBLAG FROM CARIISLEM WHERE RECORD_CODE = 3").toDouble(), 37.50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// The grid shows line totals with two decimals, "İşlemler" offers the goods
// detail, and the change calculator takes a typed decimal point.
TEST_F(PesinSatisBTest, GridTotalsTheCommandsButtonAndTheChangeCalculator)
{
    open(0, 0);
    barcode(1, "869001");
    w->SetCashSaleLine(1, documents::LineChange{.quantity = 3, .batch = "B1"});
    EXPECT_EQ(grid->cellText(1, W::ColTutar).trimmed(), "37,50");

    EXPECT_EQ(w->Button_Islemler->text(), "İşlemler");
    EXPECT_TRUE(w->Button_Islemler->isVisible());
    ASSERT_NE(w->Button_Islemler->menu(), nullptr);
    EXPECT_EQ(w->Button_Islemler->menu()->actions(), QList<QAction*>{w->Action_MalDetay});
    grid->moveTo(1, W::ColAdi);
    EXPECT_TRUE(w->Action_MalDetay->isEnabled());

    QTest::keyClick(w, Qt::Key_F5);
    ASSERT_TRUE(w->Panel_ParaUstu->isVisible());
    QTest::keyClicks(w->Edit_Alinan, "50.25");
    EXPECT_DOUBLE_EQ(w->Edit_Alinan->value(), 50.25);
    QTest::keyClick(w->Edit_Alinan, Qt::Key_Return);
    EXPECT_EQ(w->Label_ParaUstu->text(), "12,75");
}

TEST_F(PesinSatisBTest, CustomerSaleTakesTheDiscountAndPrintsTheSaleSlipOnALeftPress)
{
    setSatisFisiPrinter([this](int s) { printed.push_back(s); });
    documents::setPesinSatisFisiPrinter([this](int s) { pesinPrinted.push_back(s); });
    books::settings(db, {{"INDIRIM", 10.0}});
    open(musteri, ek);
    EXPECT_FALSE(w->Panel_Pesin->isVisible());
    EXPECT_EQ(w->Label_MusteriAdi->text(), "Ali Çiftçi");
    EXPECT_EQ(w->DBComboBox_Urun->currentText(), "DOMATES");   // the sub-account's crop
    barcode(1, "869001");
    EXPECT_DOUBLE_EQ(w->lines().line(1).price, 11.25);
    w->Edit_Indirim->setText("0");
    emit w->Edit_Indirim->textEdited("0");
    EXPECT_DOUBLE_EQ(w->lines().line(1).price, 12.50);
    w->SetCashSaleLine(1, documents::LineChange{.batch = "B1"});

    // A cheque needs its due date first; nothing is written.
    w->Radio_Cek->setChecked(true);
    QTest::mouseClick(w->BitBtn_Kaydet, Qt::LeftButton);
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{kVadeYok});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SATISFIS").toInt(), 0);

    // A note in customer mode asks no walk-in name or address.
    answerOk.clear();
    w->Radio_Senet->setChecked(true);
    w->DateEdit_Vade->setDate(QDate::currentDate());
    w->DBEdit_Borclu->setText("Ali Çiftçi");
    QTest::mouseClick(w->BitBtn_Kaydet, Qt::LeftButton);
    const int no = db.scalar("SELECT MAX(RECORD_NO) FROM SATISFIS").toInt();
    ASSERT_GT(no, 0);
    EXPECT_EQ(printed, std::vector<int>{no});
    EXPECT_TRUE(pesinPrinted.empty());
    EXPECT_EQ(db.scalar("SELECT RECORD_CODE FROM CEKSENET").toInt(), 5);
    EXPECT_EQ(db.scalar("SELECT EKHESAPRECORDNO FROM SATISKALEM").toInt(), ek);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM PESIN").toInt(), 0);
}

TEST_F(PesinSatisBTest, ClosingAChangedSaleAsksAndTheOpenerRowMakesTheWindow)
{
    open(0, 0);
    barcode(1, "869001");
    platform::ui::MessageResponder no(platform::ui::MsgButton::No);
    w->close();
    ASSERT_FALSE(no.messages().empty());
    EXPECT_EQ(no.messages().back().text, "Kayıt yapmadınız! Çıkmak istediğinizden emin misiniz?");
    EXPECT_TRUE(w->isVisible());

    const shell::OpenerRow& row = shell::openerRow(shell::OpenerId::ShowPesinSatis);
    registerSalesWindows();
    EXPECT_TRUE(shell::windowReady(row));
    EXPECT_EQ(row.instances, shell::Instances::ClosePrevious);
    auto* made = static_cast<W*>(row.factory({-1, 7}));
    EXPECT_EQ(made->CustomerNo, 0);
    EXPECT_EQ(made->SubAccountNo, 0);
    delete made;
}

TEST_F(PesinSatisBTest, FailedSaveKeepsTheEntryOnScreenAndWritesNothing)
{
    db.execAsOwner("CREATE EXCEPTION E_TEST_SATIR 'satır reddedildi'");
    db.execAsOwner("CREATE TRIGGER T_TEST_SATIR FOR TAHSILATKALEM BEFORE INSERT AS BEGIN EXCEPTION E_TEST_SATIR; END");
    db.execAsOwner("GRANT USAGE ON EXCEPTION E_TEST_SATIR TO TRIGGER T_TEST_SATIR");
    open(0, 0);
    barcode(1, "869001");
    w->SetCashSaleLine(1, documents::LineChange{.batch = "B1"});
    w->Action_Kaydet->trigger();
    const QStringList shown = testsupport::texts(answerOk);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.back(), data::kKayitHatasiMesaji);
    EXPECT_EQ(answerOk.messages().back().helpContext, 1115);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->lines().line(1).goods.RECORD_NO, zehir);
    for (const char* table : {"SATISFIS", "SATISKALEM", "EKHESAPTAHSILAT", "CARIISLEM", "PESIN"})
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0) << table;
}

// A sale paid by card: without a bank it is refused by a message naming the
// bank, nothing written; a bank picked with the mouse in the list's popup
// stays picked, and the sale is saved with the receivable owed by it.
TEST_F(PesinSatisBTest, ACardSaleKeepsTheBankPickedWithTheMouse)
{
    const auto bank = [&](int id, const char* adi, int gun) {
        return books::bank(db, {{"RECORD_ID", id}, {"ID", QStringLiteral("B%1").arg(id)}, {"ADI", adi},
                                {"\"GUN SAYISI\"", gun}, {"POST_VAR", 1}});
    };
    bank(81, "HALK", 1);
    const int ziraat = bank(82, "ZİRAAT", 3);
    open(0, 0);
    barcode(1, "869001");
    w->SetCashSaleLine(1, documents::LineChange{.batch = "B1"});
    w->Radio_Post->setFocus();
    QTest::keyClick(w->Radio_Post, Qt::Key_Space);
    ASSERT_TRUE(w->Radio_Post->isChecked());
    ASSERT_TRUE(w->ComboBox_PostBanka->isVisible());

    QTest::mouseClick(w->BitBtn_Kaydet, Qt::RightButton);
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{documents::kPostBankasiYok});
    EXPECT_EQ(QApplication::focusWidget(), w->ComboBox_PostBanka);
    for (const char* table : {"SATISFIS", "EKHESAPTAHSILAT", "POST_TAHSILAT"})
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0) << table;
    answerOk.clear();

    testsupport::pickWithMouse(w->ComboBox_PostBanka, QStringLiteral("ZİRAAT"));
    EXPECT_EQ(w->ComboBox_PostBanka->currentText(), "ZİRAAT");
    QTest::mouseClick(w->BitBtn_Kaydet, Qt::RightButton);
    const int no = db.scalar("SELECT MAX(RECORD_NO) FROM SATISFIS").toInt();
    EXPECT_EQ(testsupport::texts(answerOk),
              QStringList{QStringLiteral("Yeni Satış Kaydedildi.\r\nYeni Satış Fiş NO : %1").arg(no)});
    EXPECT_EQ(db.scalar("SELECT BANKA_ID FROM POST_TAHSILAT").toInt(), ziraat);
    EXPECT_EQ(db.scalar("SELECT VADE_TARIHI FROM POST_TAHSILAT").toDate(),
              db.scalar("SELECT FISTARIHI FROM SATISFIS").toDate().addDays(3));
    EXPECT_DOUBLE_EQ(db.scalar("SELECT MEBLAG FROM POST_TAHSILAT").toDouble(), 12.50);
}

// Esc on the open list of card-terminal banks closes the list alone: the
// sale stays on screen, unasked, its bank as it was.  Esc on the window asks,
// and Enter there answers "Hayır".
TEST_F(PesinSatisBTest, EscOnTheOpenBankListClosesTheListAlone)
{
    books::bank(db, {{"RECORD_ID", 81}, {"ID", "B81"}, {"ADI", "HALK"}, {"\"GUN SAYISI\"", 1}, {"POST_VAR", 1}});
    books::bank(db, {{"RECORD_ID", 82}, {"ID", "B82"}, {"ADI", "ZİRAAT"}, {"\"GUN SAYISI\"", 3}, {"POST_VAR", 1}});
    open(0, 0);
    barcode(1, "869001");
    w->Radio_Post->setFocus();
    QTest::keyClick(w->Radio_Post, Qt::Key_Space);
    ASSERT_TRUE(w->ComboBox_PostBanka->isVisible());
    testsupport::pickWithMouse(w->ComboBox_PostBanka, QStringLiteral("ZİRAAT"));
    answerOk.clear();

    EXPECT_TRUE(testsupport::escapeFromOpenList(w->ComboBox_PostBanka));
    QCoreApplication::processEvents();
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(answerOk.messages().empty()) << testsupport::texts(answerOk).join(" | ").toStdString();
    EXPECT_EQ(w->ComboBox_PostBanka->currentText(), "ZİRAAT");
    EXPECT_EQ(w->lines().line(1).goods.RECORD_NO, zehir);

    QTest::keyClick(w->ComboBox_PostBanka, Qt::Key_Escape);
    ASSERT_EQ(answerOk.messages().size(), 1u);
    EXPECT_EQ(answerOk.messages()[0].text, "Kayıt yapmadınız! Çıkmak istediğinizden emin misiniz?");
    EXPECT_EQ(answerOk.messages()[0].defaultAnswer, platform::ui::MsgButton::No);
    EXPECT_TRUE(w->isVisible());
}

// The cash sale's grid as the credit sale's: a minus typed into the price
// beeps and leaves the quantity, a pasted one is not taken; "-" on the
// quantity cell steps it down.
TEST_F(PesinSatisBTest, AMinusTypedIntoThePriceIsRefusedAndChangesNoOtherCell)
{
    open(musteri, ek);
    barcode(1, "869001");
    grid->moveTo(1, W::ColAdet);
    QTest::keyClick(grid, '6');
    ASSERT_TRUE(grid->editorOpen());
    QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
    ASSERT_DOUBLE_EQ(w->lines().line(1).quantity, 6);
    grid->moveTo(1, W::ColFiyat);
    const int beeps = grid->beepCount();
    QTest::keyClick(grid, '-');
    EXPECT_EQ(grid->beepCount(), beeps + 1);
    EXPECT_DOUBLE_EQ(w->lines().line(1).quantity, 6);
    QTest::keyClick(grid, '3');
    EXPECT_EQ(gridtyping::minusIntoOpenEditor(grid), "3");
    EXPECT_EQ(grid->beepCount(), beeps + 3);   // the typed and the pasted minus
    QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(w->lines().line(1).quantity, 6);
    EXPECT_DOUBLE_EQ(w->lines().line(1).price, 3);

    grid->moveTo(1, W::ColAdet);
    QTest::keyClick(grid, '-');
    EXPECT_DOUBLE_EQ(w->lines().line(1).quantity, 5);
}

TEST_F(PesinSatisBTest, ActiveSubstancePickOfOtherGoodsEmptiesTheLinesBatchAndPest)
{
    open(0, 0);
    barcode(1, "869001");
    w->SetCashSaleLine(1, documents::LineChange{.pest = "KURT", .batch = "B1"});
    barcode(1, "869005");   // a lookup keeps them
    EXPECT_EQ(w->lines().line(1).batch, "B1");
    barcode(1, "869001");
    grid->moveTo(1, W::ColBarkod);
    w->Action_EtkenMadde->trigger();
    w->Panel_Etken->Edit_Etken->setText("DELT");
    QTest::keyClick(w->Panel_Etken->Edit_Etken, Qt::Key_Return);
    w->Panel_Etken->BitBtn_EtkenSec->click();
    EXPECT_FALSE(w->Panel_Etken->isVisible());
    EXPECT_EQ(w->lines().line(1).goods.RECORD_NO, ilac);
    EXPECT_TRUE(w->lines().line(1).batch.isEmpty());
    EXPECT_TRUE(w->lines().line(1).pest.isEmpty());
    EXPECT_DOUBLE_EQ(w->lines().line(1).price, 7);
    EXPECT_EQ(grid->currentCol(), int(W::ColAdet));
}

}  // namespace pesin_satis_b_test
