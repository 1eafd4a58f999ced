// The two purchase detail windows as a user drives them: a saved purchase
// shown, a line changed through the change panel by keys, saved; a save
// stopped by someone else's change keeps the window open.
#include "PurchaseDetailFixture.h"

#include "ModalSteps.h"

#include "platform/text/Money.h"
#include "platform/ui/CurrencyEdit.h"
#include "purchases/PurchasesWindows.h"
#include "purchases/Unit_AlisFaturasiDetay.h"
#include "purchases/Unit_AlisGFaturasiDetay.h"
#include "purchases/Unit_AlisFaturasi_Masraf.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace purchases;
using platform::ui::Message;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;

class PurchaseDetailWindowTest : public PurchaseDetailTest {
protected:
    void TearDown() override
    {
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PurchaseDetailTest::TearDown();
    }

    template <class W>
    W* open(QWidget* (*make)(const QVariantList&), int key)
    {
        auto* window = static_cast<W*>(make({key}));
        w = window;
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    MessageResponder answerYes{[](const Message& m) {
        return platform::ui::has(m.buttons, MsgButton::Yes) ? MsgButton::Yes : MsgButton::Ok;
    }};
    QPointer<QWidget> w;
};

TEST_F(PurchaseDetailWindowTest, InvoiceLineChangedThroughThePanelIsSaved)
{
    using W = TForm_AlisFaturasiDetay;
    const int key = purchase(Track::Invoiced, {.lines = {{.adet = 10, .fiyat = 2.5}, {.adet = 4, .fiyat = 3}}});
    W* win = open<W>(&makeAlisFaturasiDetay, key);
    EXPECT_EQ(win->windowTitle(), "Alis Faturasi Detay");
    EXPECT_EQ(win->Label_FirmaAdi->text(), "TOHUM A.Ş.");
    EXPECT_EQ(win->Edit_FaturaNo->text(), "4711");
    ASSERT_EQ(win->RxDBGrid1->rowCount(), 2);
    EXPECT_EQ(win->RxDBGrid1->item(0, W::ColFiyat)->text(), "2,50");
    EXPECT_EQ(win->ST_TOPLAM->text(), "43,66");

    // A digit typed in the price column opens the panel with it.
    win->RxDBGrid1->setFocus();
    win->RxDBGrid1->setCurrentCell(0, W::ColFiyat);
    QTest::keyClick(win->RxDBGrid1, Qt::Key_3);
    ASSERT_FALSE(win->Deg->isHidden());
    EXPECT_EQ(win->Deg->title(), "Fiyat - İskonto  Değiştirme ");
    EXPECT_FALSE(win->RxDBGrid1->isEnabled());
    EXPECT_FALSE(win->CurrencyEdit_Adet->isHidden());
    EXPECT_EQ(win->CurrencyEdit_Fiyat->text(), "3");
    QTest::keyClick(win->CurrencyEdit_Fiyat, Qt::Key_Return);
    EXPECT_TRUE(win->CurrencyEdit_Adet->hasFocus());
    win->CurrencyEdit_Adet->selectAll();
    QTest::keyClicks(win->CurrencyEdit_Adet, "12");
    QTest::keyClick(win->CurrencyEdit_Adet, Qt::Key_Return);
    win->CE_Iskonto1->selectAll();
    QTest::keyClicks(win->CE_Iskonto1, "100");
    QTest::keyClick(win->CE_Iskonto1, Qt::Key_Return);
    EXPECT_TRUE(win->Button1->hasFocus());
    QTest::keyClick(win->Button1, Qt::Key_Return);
    EXPECT_TRUE(win->Deg->isHidden());
    EXPECT_EQ(win->RxDBGrid1->item(0, W::ColAdet)->text(), "12");
    EXPECT_EQ(win->RxDBGrid1->item(0, W::ColToplam)->text(), "36,000");
    EXPECT_EQ(win->ST_TOPLAM->text(), "14,16");

    // Someone else changed the other line: the save stops, the window stays.
    db.exec(QString("UPDATE ALISKALEM SET SARZNUMARASI = 'X' WHERE RECORD_NO = %1").arg(lineKeys[1]));
    win->DE_Tarih->setDate(QDate(2026, 3, 9));
    answerYes.clear();
    win->Kaydet();
    EXPECT_TRUE(testsupport::texts(answerYes).contains(detailTexts(Track::Invoiced).lineChanged));
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(stock(1), 14);

    // Read again, changed again, saved: the window closes.
    win->ShowPurchase();
    win->RxDBGrid1->setCurrentCell(0, W::ColFiyat);
    win->openPanel(0, W::ColFiyat, std::nullopt);
    win->CurrencyEdit_Fiyat->setValue(3);
    win->CurrencyEdit_Adet->setValue(12);
    win->Tamam();
    answerYes.clear();
    win->Kaydet();
    EXPECT_EQ(testsupport::texts(answerYes),
              (QStringList{detailTexts(Track::Invoiced).saveQuestion, detailTexts(Track::Invoiced).saved}));
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(db.scalar(QString("SELECT FIYAT FROM ALISKALEM WHERE RECORD_NO = %1").arg(lineKeys[0])).toDouble(), 3);
    EXPECT_EQ(stock(1), 16);
}

// A quantity of three decimals passes through the panel's quantity box (two
// decimals) unchanged when only the price is changed: the line and the stock
// keep 12,345.  A minus is not taken by the price or the quantity box.
TEST_F(PurchaseDetailWindowTest, PanelKeepsAQuantityItDidNotChangeAndTakesNoMinus)
{
    using W = TForm_AlisFaturasiDetay;
    const int key = purchase(Track::Invoiced, {.lines = {{.adet = 12.345, .fiyat = 2}}});
    W* win = open<W>(&makeAlisFaturasiDetay, key);
    EXPECT_DOUBLE_EQ(stock(1), 12.345);
    win->RxDBGrid1->setFocus();
    win->RxDBGrid1->setCurrentCell(0, W::ColFiyat);
    QTest::keyClick(win->RxDBGrid1, Qt::Key_3);
    ASSERT_FALSE(win->Deg->isHidden());
    QTest::keyClick(win->CurrencyEdit_Fiyat, Qt::Key_Home);
    QTest::keyClick(win->CurrencyEdit_Fiyat, '-');
    EXPECT_EQ(win->CurrencyEdit_Fiyat->text(), "3");
    QTest::keyClick(win->CurrencyEdit_Fiyat, Qt::Key_Return);
    ASSERT_TRUE(win->CurrencyEdit_Adet->hasFocus());
    QTest::keyClick(win->CurrencyEdit_Adet, Qt::Key_Home);
    QTest::keyClick(win->CurrencyEdit_Adet, '-');
    EXPECT_FALSE(win->CurrencyEdit_Adet->text().contains(u'-'));
    QTest::keyClick(win->CurrencyEdit_Adet, Qt::Key_Return);
    for (QWidget* box : {static_cast<QWidget*>(win->CE_Iskonto1), static_cast<QWidget*>(win->CE_Iskonto2),
                         static_cast<QWidget*>(win->CE_Iskonto3)})
        if (box->hasFocus())
            QTest::keyClick(box, Qt::Key_Return);
    win->Tamam();
    ASSERT_TRUE(win->Deg->isHidden());
    answerYes.clear();
    win->Kaydet();
    EXPECT_TRUE(testsupport::texts(answerYes).contains(detailTexts(Track::Invoiced).saved));
    EXPECT_EQ(db.scalar(QString("SELECT FIYAT FROM ALISKALEM WHERE RECORD_NO = %1").arg(lineKeys[0])).toDouble(), 3);
    EXPECT_EQ(db.scalar(QString("SELECT ADET FROM ALISKALEM WHERE RECORD_NO = %1").arg(lineKeys[0])).toDouble(), 12.345);
    EXPECT_DOUBLE_EQ(stock(1), 12.345);
}

// A double click on the sold quantity of a line that sales invoices drew on
// opens those invoice lines; on a line nothing drew on, the change panel.
namespace {
std::vector<QVariantList> g_soldLines;
QWidget* soldLines(const QVariantList& args)
{
    g_soldLines.push_back(args);
    return nullptr;
}
}  // namespace

TEST_F(PurchaseDetailWindowTest, DoubleClickOnTheSoldQuantityOpensTheSoldLines)
{
    using W = TForm_AlisFaturasiDetay;
    const int key = purchase(Track::Invoiced, {.lines = {{.adet = 10, .fiyat = 2.5}, {.adet = 4, .fiyat = 3}}});
    books::set(db, "ALISKALEM", lineKeys[0], {{"FATURALANANMIKTAR", 6.0}});
    shell::TMainForm main(data::SettingsFolders{working.path(), program.path()});
    shell::MainForm = &main;
    shell::setWindowFactory(shell::OpenerId::ShowAlisKalemSatilanMallar, &soldLines);
    g_soldLines.clear();

    W* win = open<W>(&makeAlisFaturasiDetay, key);
    auto doubleClick = [win](int row, int column) {
        QTableWidget* grid = win->RxDBGrid1;
        const QPoint at = grid->visualItemRect(grid->item(row, column)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    };
    doubleClick(0, W::ColSatilan);
    EXPECT_EQ(g_soldLines, std::vector<QVariantList>{{lineKeys[0]}});
    EXPECT_TRUE(win->Deg->isHidden());
    doubleClick(1, W::ColSatilan);   // nothing drawn on it
    EXPECT_EQ(g_soldLines.size(), 1u);
    EXPECT_FALSE(win->Deg->isHidden());

    shell::setWindowFactory(shell::OpenerId::ShowAlisKalemSatilanMallar, nullptr);
    shell::MainForm = nullptr;
}

TEST_F(PurchaseDetailWindowTest, OrderPriceChangedThroughThePanelIsSaved)
{
    using W = TForm_AlisGFaturasiDetay;
    grantOnly({"ALIS_G_DETAY", "ALIS_G_DEG"});
    // A line without a price, as stored data may hold one (the entry refuses
    // to write it): priced at the entry, then its price taken out.
    const int key = purchase(Track::Order, {.lines = {{.adet = 3, .fiyat = 1.1}, {.adet = 2, .fiyat = 0.5}}});
    db.exec(QStringLiteral("UPDATE ALISGKALEM SET FIYAT = 0, TOPLAM = 0 WHERE RECORD_NO = %1").arg(lineKeys[1]));
    db.exec(QStringLiteral("UPDATE ALISGFATURA SET TOPLAM = TOPLAM - 1, GENELTOPLAM = GENELTOPLAM - 1 WHERE RECORD_NO = %1")
                .arg(key));
    db.exec(QStringLiteral("UPDATE CARIISLEM SET MEBLAG = MEBLAG - 1 WHERE REFERANS1RECORDNO = %1 AND RECORD_CODE = 129")
                .arg(key));
    // Opened and left at once: nothing asked.
    answerYes.clear();
    open<W>(&makeAlisGFaturasiDetay, key)->Action_Cik();
    EXPECT_TRUE(answerYes.messages().empty());
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    delete w.data();

    W* win = open<W>(&makeAlisGFaturasiDetay, key);
    EXPECT_EQ(win->windowTitle(), "Alis Sipariş Faturasi Detay");
    EXPECT_TRUE(win->BitBtn1->isEnabled());
    EXPECT_FALSE(win->BT_Sil->isEnabled());
    EXPECT_EQ(win->ST_TOPLAM->text(), "3,30");

    // A line without a price does not open.
    win->RxDBGrid1->setFocus();
    win->RxDBGrid1->setCurrentCell(1, W::ColFiyat);
    QTest::keyClick(win->RxDBGrid1, Qt::Key_5);
    EXPECT_TRUE(win->Deg->isHidden());

    win->RxDBGrid1->setCurrentCell(0, W::ColFiyat);
    QTest::keyClick(win->RxDBGrid1, Qt::Key_Space);
    ASSERT_FALSE(win->Deg->isHidden());
    EXPECT_EQ(win->Deg->title(), "Fiyat Değiştirme ");
    win->CurrencyEdit_Fiyat->selectAll();
    QTest::keyClicks(win->CurrencyEdit_Fiyat, "1,105");
    QTest::keyClick(win->CurrencyEdit_Fiyat, Qt::Key_Return);
    QTest::keyClick(win->Button1, Qt::Key_Return);
    EXPECT_TRUE(win->Deg->isHidden());
    // 3 x 1.105 times 100 is 331.5 as a double: to the even 332 cents.
    EXPECT_EQ(win->ST_TOPLAM->text(), "3,32");

    // Leaving now asks; No keeps the window.
    {
        MessageResponder no{MsgButton::No};
        win->Action_Cik();
        EXPECT_EQ(testsupport::texts(no), QStringList{detailTexts(Track::Order).leaveQuestion});
        EXPECT_TRUE(win->isVisible());
    }

    // A cost below 1.00 through the cost dialog counts and is stored as typed.
    testsupport::ModalWatchdog watchdog;
    testsupport::onNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<CostDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->mode(), 2);
        dialog->E_Masraf1Adi->setText("NAKLİYE");
        dialog->CE_Masraf1->setValue(0.5);
        dialog->Action_tamamExecute();
    });
    win->Masraf();
    EXPECT_EQ(win->ST_Masraf->text(), "0,50");
    EXPECT_EQ(win->ST_TOPLAM->text(), "3,82");

    answerYes.clear();
    win->Kaydet();
    EXPECT_EQ(testsupport::texts(answerYes),
              (QStringList{detailTexts(Track::Order).saveQuestion, detailTexts(Track::Order).saved}));
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(db.scalar(QString("SELECT TOPLAM FROM ALISGKALEM WHERE RECORD_NO = %1").arg(lineKeys[0])).toDouble(),
              3.32);
    EXPECT_EQ(db.scalar(QString("SELECT MASRAF1MEBLAG FROM ALISGFATURA WHERE RECORD_NO = %1").arg(key)).toDouble(),
              0.5);
    EXPECT_EQ(platform::text::toCents(balance()), 382);
    EXPECT_EQ(stock(1), 5);
}
