// The desk collection window as a user drives it: its panels and open
// lines, the listing choices, picks by double click and Space, the
// automatic distribution, the discount to the balance, the entry rules of
// the payment kinds and rights, the save with F2 and its refusals, and the
// rate kept in GENEL.INI.
#include "SalesTest.h"

#include "data/Unit_ZELPData.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridQueryModel.h"
#include "documents/ui/MusteriSearch.h"
#include "collections/CollectionsWindows.h"
#include "documents/ui/SubAccountPanels.h"
#include "documents/ui/TahsilatFisiPrinter.h"
#include "collections/Unit_Tahsilat.h"
#include "collections/Unit_VadeFarkiSecenekleri.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// The cases of this file and their helpers, apart from the other files
// of the batch they are compiled in.
namespace tahsilat_test {

using namespace collections;
using platform::ui::MsgButton;
using W = TForm_Tahsilat;

// The tests share one sub-account with three open sale lines and one paid line. They open the
// window with open(), drive it with keys and mouse, and then check its labels, the messages
// gathered in answerOk and the rows in the database.
class TahsilatTest : public SalesTest {
protected:
    // The four sales make 100 + 80 + 50 + 40 = 270, and the collection of 40 leaves a balance of
    // 230. Due dates are counted from today, so the line of 100 stays overdue and the line of 80
    // stays not yet due on whatever day the tests run.
    void seed() override
    {
        musteri = customer();
        ek = ekHesap(musteri);
        mal = goods({.adi = "ZEHİR", .barkod = "869001"});
        const QDate today = QDate::currentDate();
        gecen = dated(saleLine(musteri, ek, mal, 100, 0), today.addDays(-10));
        gelmemis = dated(saleLine(musteri, ek, mal, 80, 0), today.addDays(20));
        vadesiz = saleLine(musteri, ek, mal, 50, 0);
        kapali = dated(saleLine(musteri, ek, mal, 40, 40), today.addDays(-5));   // fully paid: not listed
        // This slip matches the 40 already paid on the closed line. It is the one row that later
        // counts of EKHESAPTAHSILAT start from, and it brings no rows in TAHSILATKALEM or
        // CARIISLEM.
        collection(musteri, ek, 40);
    }

    // The callbacks go first because they hold references to locals of a test that has ended. The
    // window and its pending deletions follow, then the main form, whose global pointer is cleared
    // before the object is destroyed. The base comes last, after the windows are gone.
    void TearDown() override
    {
        documents::setOpenerWatcher({});
        documents::setTahsilatFisiPrinter({});
        // The pointer is already null when the window closed and deleted itself, and deleting null
        // does nothing.
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::MainForm = nullptr;
        mainForm.reset();
        shell::clearWindowReferences();
        delete Form_VadeFarkiSecenekleri.data();
        SalesTest::TearDown();
    }

    // Hands the record number back so that it can wrap saleLine(). A line that does not pass
    // through here has no due date and is listed as "VADESİZ".
    int dated(int line, const QDate& due)
    {
        books::set(db, "SATISKALEM", line, {{"VADETARIHI", due}});
        return line;
    }

    // Waits until the window is active, because key presses and focus checks depend on it. The
    // grid pointer is renewed at each call; after a window is deleted it must not be used until
    // the next open().
    W* open(int ekHesap)
    {
        w = static_cast<W*>(makeTahsilat({ekHesap}));
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        grid = w->RxDBGrid_SatisKalem;
        return w;
    }

    // Rows follow the due date and not the order of insertion, so tests look a line up by its
    // record number. -1 means that the line is not listed, and must not be passed on as a row.
    int rowOf(int line) const
    {
        for (int r = 0; r < w->lines().count(); ++r)
            if (w->lines().line(r).RECORDNO == line)
                return r;
        return -1;
    }
    // Sorted so that the order in the grid plays no part. The expected lists name the lines in the
    // order they were inserted, which is also that of rising record numbers.
    std::vector<int> listed() const
    {
        std::vector<int> v;
        for (const CollectionLine& l : w->lines().lines())
            v.push_back(l.RECORDNO);
        std::sort(v.begin(), v.end());
        return v;
    }
    // Selecting the old text first makes the typed digits replace the amount instead of adding to
    // it.
    void typeAmount(const char* text)
    {
        w->Edit_Meblag->setFocus();
        w->Edit_Meblag->selectAll();
        QTest::keyClicks(w->Edit_Meblag, text);
    }
    // The events go to the viewport because an item view takes its mouse input there, and
    // visualRect() gives the position in the viewport's coordinates.
    void doubleClickRow(int row)
    {
        const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    // The part of the new collection given to this line, which must be listed. Amounts paid by
    // earlier slips are not in it.
    double share(int line) const { return w->lines().line(rowOf(line)).TahsilatToplamiNew; }

    int musteri = 0, ek = 0, mal = 0, gecen = 0, gelmemis = 0, vadesiz = 0, kapali = 0;
    // Turns null when the window is destroyed, which is how tests see that a save closed it.
    QPointer<W> w;
    platform::ui::DataGrid* grid = nullptr;
    // Stays null except in the tests that follow the openers called after a save.
    std::unique_ptr<shell::TMainForm> mainForm;
};

TEST_F(TahsilatTest, OpensWithTheSubAccountsStateAndOpenLinesAndListsByChoice)
{
    open(ek);
    EXPECT_EQ(w->windowTitle(), "e-vorn Ek Hesap Tahsilat");
    ASSERT_TRUE(w->ready());
    EXPECT_EQ(w->Panels->Label_MusteriAdi->text(), "Ali Çiftçi");
    EXPECT_EQ(w->Panels->Label_Ortak->text(), "Veli");
    EXPECT_EQ(w->Panels->Label_Barkodu->text(), "Kodu :EK1");
    // The fully paid line still counts in the sales total, though it is missing from the list
    // below.
    EXPECT_EQ(w->Panels->Label_Satis->text(), "Satış : 270,00");
    EXPECT_EQ(w->Panels->Label_Bakiye->text(), "Bakiye : 230,00");
    // Just the line of 100: the closed line is past its due date too, but nothing is owed on it.
    EXPECT_EQ(w->Panels->Label_Geciken->text(), "Geciken : 100,00");
    EXPECT_EQ(w->CB_VadeFarki->text(), "Vade Farkı Uygula");
    EXPECT_EQ(w->Label_ToplamVadeFarkiTitle->text(), "Toplam Vade Farkı : ");
    EXPECT_FALSE(w->Action_SezonSonuIslemi->isEnabled());
    EXPECT_FALSE(w->Action_SezonSonuEkHesap->isEnabled());
    EXPECT_EQ(listed(), (std::vector<int>{gecen, gelmemis, vadesiz}));

    // The grid: its titles and an undated line's due date.
    QStringList titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"NO", "Tarih", "Vadesi", "Mal Adı", "Adet", "Fiyat", "H.Vade Farkı", "Toplam",
                                   "Y. Ödenen", "E.Vade Farkı", "E. Ödenen"}));
    EXPECT_EQ(grid->model()->index(rowOf(vadesiz), 2).data().toString(), "VADESİZ");

    // The listing choices; a change drops the picks.
    doubleClickRow(0);
    // Choice 1 lists lines without a due date, 2 the overdue ones, 3 those not yet due and 0 all
    // open lines. 0 comes last because the window opens with that list, so each step really
    // changes the choice.
    const std::vector<std::pair<int, std::vector<int>>> cases{
        {1, {vadesiz}}, {2, {gecen}}, {3, {gelmemis}}, {0, {gecen, gelmemis, vadesiz}}};
    for (const auto& [choice, lines] : cases) {
        w->RadioGroup_ListelemeSekli->setItemIndex(choice);
        EXPECT_EQ(listed(), lines) << choice;
        EXPECT_EQ(w->lines().selectedCount(), 0) << choice;
    }
}

TEST_F(TahsilatTest, AnUnreadableSubAccountStartsNoSlip)
{
    // The row stays in the table, but with RECORD_CODE 0 the window no longer accepts it as a
    // sub-account.
    books::set(db, "EKHESAP", ek, {{"RECORD_CODE", 0}});
    open(ek);
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{"Ek hesap bulunamadı. Tahsilat yapılamaz.!"});
    EXPECT_FALSE(w->ready());
    EXPECT_TRUE(w->lines().empty());
    // The amount and F2 are tried all the same, to show that a window that is not ready writes no
    // slip.
    typeAmount("50");
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM EKHESAPTAHSILAT").toInt(), 1);   // the seeded one
}

TEST_F(TahsilatTest, PicksByDoubleClickAndSpaceSpendTheAmount)
{
    open(ek);
    typeAmount("120");
    EXPECT_EQ(w->Label_Kalan->text(), "120,00");

    // The undated line takes its full 50, which leaves 120 - 50 = 70.
    doubleClickRow(rowOf(vadesiz));
    EXPECT_DOUBLE_EQ(share(vadesiz), 50);
    EXPECT_EQ(w->Label_Kalan->text(), "70,00");
    // A picked row is told apart by its teal background.
    EXPECT_EQ(grid->model()->index(rowOf(vadesiz), 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 128, 128));

    grid->setCurrentRow(rowOf(gecen));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Space);
    // The line is open for 100 but just 70 is left, so it takes that and the remainder falls to
    // zero.
    EXPECT_DOUBLE_EQ(share(gecen), 70);   // in part: what remains
    EXPECT_EQ(w->Label_Kalan->text(), "0,00");
    // The balance of 230 less the 120 entered.
    EXPECT_EQ(w->Label_OlusacakBakiye->text(), "110,00");

    // Nothing remains for the third line; a second pick releases a line.
    grid->setCurrentRow(rowOf(gelmemis));
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_FALSE(w->lines().line(rowOf(gelmemis)).Selected);
    // Releasing the line gives its 70 back to the remainder, while the 50 on the undated line
    // stays.
    doubleClickRow(rowOf(gecen));
    EXPECT_FALSE(w->lines().line(rowOf(gecen)).Selected);
    EXPECT_EQ(w->Label_Kalan->text(), "70,00");

    // Enter in the grid goes to "Kaydet".
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->BitBtn_Kaydet);
}

TEST_F(TahsilatTest, F4DistributesInListOrderAndF5DiscountsTheRest)
{
    open(ek);
    // Enough for 50 and 100 in full and for 20 of the last line's 80.
    typeAmount("170");
    QTest::keyClick(w, Qt::Key_F4);
    // By due date: the undated line first (the database's order of empty
    // values), then the overdue one, the last in part.
    std::vector<double> shares;
    for (const CollectionLine& l : w->lines().lines())
        shares.push_back(l.TahsilatToplamiNew);
    EXPECT_EQ(shares, (std::vector<double>{50, 100, 20}));
    EXPECT_EQ(w->Label_Kalan->text(), "0,00");

    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_DOUBLE_EQ(w->Edit_Iskonto->value(), 60);   // the balance 230 less 170
    // The button is switched off after its use, but the action behind F5 stays enabled.
    EXPECT_FALSE(w->BitBtn_Iskonto->isEnabled());
    EXPECT_TRUE(w->Action_Iskonto->isEnabled());
    EXPECT_EQ(w->Label_OlusacakBakiye->text(), "0,00");
    // The discount is added to what can be distributed: 170 + 60 less the 170 already given out
    // leaves 60. The balance to come is zero all the same, since it does not depend on the
    // distribution.
    EXPECT_EQ(w->Label_Kalan->text(), "60,00");
}

TEST_F(TahsilatTest, AmountPlusPaymentKindsAndRights)
{
    open(ek);
    typeAmount("12");
    // Plus multiplies the amount by a thousand, 12 becoming 12000, and the sign itself must not
    // end up in the text.
    QTest::keyClick(w->Edit_Meblag, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(w->Edit_Meblag->value(), 12000);
    EXPECT_EQ(w->Edit_Meblag->text().count(u'+'), 0);

    w->Radio_Cek->setChecked(true);
    EXPECT_TRUE(w->DBEdit_Banka->isEnabled());
    w->DateEdit_Vade->setDate(QDate(2026, 5, 1));
    w->DBEdit_Banka->setText("Ziraat");
    w->DBEdit_Borclu->setText("Mehmet");
    // Changing from cheque to note empties and locks the bank box but keeps the debtor, as both
    // kinds have one. Going on to cash clears the debtor as well and locks the due date.
    w->Radio_Senet->setChecked(true);
    EXPECT_FALSE(w->DBEdit_Banka->isEnabled());
    EXPECT_TRUE(w->DBEdit_Banka->text().isEmpty());
    EXPECT_EQ(w->DBEdit_Borclu->text(), "Mehmet");
    w->Radio_Nakit->setChecked(true);
    EXPECT_TRUE(w->DBEdit_Borclu->text().isEmpty());
    EXPECT_FALSE(w->DateEdit_Vade->isEnabled());
    EXPECT_FALSE(w->DBEdit_Borclu->isEnabled());
    EXPECT_FALSE(w->Radio_Post->isEnabled());   // no bank with a card terminal
    // Rights and banks are changed next, and the checks on them need a window opened after the
    // change.
    delete w.data();

    // A terminal bank enables "POST"; the rights rule the other entries.
    books::bank(db, {{"RECORD_ID", 3}, {"ID", "B3"}, {"ADI", "ZİRAAT"}, {"SUBEADI", "MERKEZ"}, {"SUBEKODU", "1"},
                     {"HESAPNO", "2"}, {"\"GUN SAYISI\"", 30}, {"POST_VAR", 1}});
    // Leaves the user with these two rights and no others, so the cheque can still be chosen while
    // the note, the interest, the discount and the slip date are locked.
    grantOnly({"TAHSILAT_CK_AL", "MESAJ_VER"});
    open(ek);
    EXPECT_TRUE(w->Radio_Post->isEnabled());
    EXPECT_FALSE(w->DateEdit_FisTarihi->isEnabled());
    EXPECT_EQ(w->DateEdit_FisTarihi->date(), QDate::currentDate());
    EXPECT_TRUE(w->Radio_Cek->isEnabled());
    EXPECT_FALSE(w->Radio_Senet->isEnabled());
    EXPECT_FALSE(w->CB_VadeFarki->isEnabled());
    EXPECT_FALSE(w->Edit_Iskonto->isEnabled());
    EXPECT_FALSE(w->BitBtn_Iskonto->isEnabled());
    EXPECT_FALSE(w->BitBtn_MaliyetListesi->isVisible());
    EXPECT_FALSE(w->Action_MaliyetListesi->isEnabled());
    EXPECT_TRUE(w->Action_MaliyetToplam->isEnabled());   // the cost totals are everyone's
    // Drops earlier messages so that the comparison sees just the one raised by the action.
    answerOk.clear();
    // The action can still be triggered without the right; it answers with a refusal.
    w->Action_VadeFarkiSecenekleri->trigger();
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{"Vade Farkı Düzenleme Hakkınız Verilmemiştir."});
    w->Radio_Post->setChecked(true);
    // For a card payment the list of terminal banks takes the place of the free bank text.
    EXPECT_TRUE(w->ComboBox_PostBanka->isVisible());
    EXPECT_FALSE(w->DBEdit_Banka->isVisible());
}

TEST_F(TahsilatTest, CashCollectionSavedWithF2WritesItsRowsAndCloses)
{
    std::vector<int> printed;
    // Records the slip number that the save hands over for printing, in place of a real print.
    // TearDown removes the callback, which refers to the local vector.
    documents::setTahsilatFisiPrinter([&](int slip) { printed.push_back(slip); });
    open(ek);
    typeAmount("170");
    w->DBEdit_Aciklama->setText("Ödeme");
    QTest::keyClick(w, Qt::Key_F4);
    QTest::keyClick(w, Qt::Key_F2);

    // The new slip has the highest number, since the seeded one is the only slip before it.
    const int no = db.scalar("SELECT MAX(RECORD_NO) FROM EKHESAPTAHSILAT").toInt();
    ASSERT_GT(no, 0);
    EXPECT_EQ(testsupport::texts(answerOk),
              QStringList{QStringLiteral("Yeni Tahsilat Kaydedildi.\r\nYeni Tahsilat Fiş NO : %1").arg(no)});
    EXPECT_EQ(printed, std::vector<int>{no});
    const QString slip = " WHERE RECORD_NO = " + QString::number(no);
    EXPECT_EQ(db.scalar("SELECT RECORD_CODE FROM EKHESAPTAHSILAT" + slip).toInt(), 3);
    EXPECT_EQ(db.scalar("SELECT TAHSILATTURU FROM EKHESAPTAHSILAT" + slip).toInt(), 1);
    EXPECT_DOUBLE_EQ(db.scalar("SELECT MEBLAG FROM EKHESAPTAHSILAT" + slip).toDouble(), 170);
    EXPECT_DOUBLE_EQ(db.scalar("SELECT DAGITILANMEBLAG FROM EKHESAPTAHSILAT" + slip).toDouble(), 170);
    EXPECT_EQ(db.scalar("SELECT ACIKLAMA FROM EKHESAPTAHSILAT" + slip).toString(), "Ödeme");
    // The account movement is found by the slip's number in REFERANS1RECORDNO together with the
    // same record code 3 that the slip carries.
    EXPECT_DOUBLE_EQ(db.scalar("SELECT MEBLAG FROM CARIISLEM WHERE RECORD_CODE = 3 AND REFERANS1RECORDNO = "
                               + QString::number(no)).toDouble(),
                     170);
    // One row for each line that got a share: 50, 100 and 20.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TAHSILATKALEM WHERE TAHSILATRECORDNO = " + QString::number(no)).toInt(),
              3);
    // The closed line is included to show that its earlier 40 is left alone.
    const std::vector<std::pair<int, double>> paid{{vadesiz, 50}, {gecen, 100}, {gelmemis, 20}, {kapali, 40}};
    for (const auto& [line, total] : paid)
        EXPECT_DOUBLE_EQ(db.scalar("SELECT TAHSILATTOPLAMI FROM SATISKALEM WHERE RECORD_NO = " + QString::number(line))
                             .toDouble(),
                         total)
            << line;
    // The closed window is deleted through a deferred event, so that event has to be delivered
    // before the pointer can be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// A cheque taken as a user types it: the due date typed digit by digit
// from the empty box, then Enter on to the bank.
// A collection paid by card: the second bank picked with the mouse in the
// list's popup stays picked (the first is chosen to start with) and is the
// one the receivable is owed by.
TEST_F(TahsilatTest, ACardCollectionKeepsTheBankPickedWithTheMouse)
{
    // POST_VAR 1 is what brings a bank into the list of the card payment. The function returns the
    // record number, which is compared with the saved row at the end.
    const auto bank = [&](int id, const char* adi) {
        return books::bank(db, {{"RECORD_ID", id}, {"ID", QStringLiteral("B%1").arg(id)}, {"ADI", adi},
                                {"\"GUN SAYISI\"", 2}, {"POST_VAR", 1}});
    };
    bank(81, "HALK");
    const int ziraat = bank(82, "ZİRAAT");
    // An empty callback stands in for the printer, as this test does not look at the slip.
    documents::setTahsilatFisiPrinter([](int) {});
    open(ek);
    w->Radio_Post->setFocus();
    // Space selects the focused radio button, as it would for a user at the keyboard.
    QTest::keyClick(w->Radio_Post, Qt::Key_Space);
    ASSERT_TRUE(w->ComboBox_PostBanka->isVisible());
    EXPECT_EQ(w->ComboBox_PostBanka->currentText(), "HALK");
    testsupport::pickWithMouse(w->ComboBox_PostBanka, QStringLiteral("ZİRAAT"));
    EXPECT_EQ(w->ComboBox_PostBanka->currentText(), "ZİRAAT");
    typeAmount("60");
    // Shares the 60 out, 50 to the undated line and 10 to the overdue one; an amount left
    // undistributed would be refused.
    QTest::keyClick(w, Qt::Key_F4);
    QTest::keyClick(w, Qt::Key_F2);
    const int no = db.scalar("SELECT MAX(RECORD_NO) FROM EKHESAPTAHSILAT").toInt();
    EXPECT_EQ(testsupport::texts(answerOk),
              QStringList{QStringLiteral("Yeni Tahsilat Kaydedildi.\r\nYeni Tahsilat Fiş NO : %1").arg(no)});
    // The bank picked second must be stored, not the one that was preselected.
    EXPECT_EQ(db.scalar("SELECT BANKA_ID FROM POST_TAHSILAT WHERE TAHSILAT_ID = " + QString::number(no)).toInt(), ziraat);
}

TEST_F(TahsilatTest, AChequeDueDateTypedIntoTheEmptyBoxIsSaved)
{
    documents::setTahsilatFisiPrinter([](int) {});
    open(ek);
    typeAmount("170");
    QTest::mouseClick(w->Radio_Cek, Qt::LeftButton);
    ASSERT_TRUE(w->Radio_Cek->isChecked());
    QTest::mouseClick(w->DBEdit_Evrak, Qt::LeftButton);
    QTest::keyClicks(w->DBEdit_Evrak, "CK-77");
    // The due date box opens up with the choice of the cheque; for cash it is locked.
    ASSERT_TRUE(w->DateEdit_Vade->isEnabled());
    QTest::mouseClick(w->DateEdit_Vade, Qt::LeftButton);
    ASSERT_TRUE(w->DateEdit_Vade->hasFocus());
    QTest::keyClicks(w->DateEdit_Vade, "14.01.2027");
    // Enter has to complete the typed date and move on to the bank, so the next keys can be sent
    // there without a click.
    QTest::keyClick(w->DateEdit_Vade, Qt::Key_Return);
    EXPECT_TRUE(w->DBEdit_Banka->hasFocus());
    EXPECT_EQ(w->DateEdit_Vade->date(), QDate(2027, 1, 14));
    QTest::keyClicks(w->DBEdit_Banka, "Ziraat");
    QTest::mouseClick(w->DBEdit_Borclu, Qt::LeftButton);
    QTest::keyClicks(w->DBEdit_Borclu, "Mehmet");
    QTest::keyClick(w, Qt::Key_F4);
    QTest::keyClick(w, Qt::Key_F2);

    const int no = db.scalar("SELECT MAX(RECORD_NO) FROM EKHESAPTAHSILAT").toInt();
    ASSERT_GT(no, 0);
    EXPECT_EQ(testsupport::texts(answerOk),
              QStringList{QStringLiteral("Yeni Tahsilat Kaydedildi.\r\nYeni Tahsilat Fiş NO : %1").arg(no)});
    // The due date is stored twice, on the cheque's own row and on the slip as FISVADESI, and both
    // must hold the typed day.
    EXPECT_EQ(db.scalar("SELECT VADESI FROM CEKSENET WHERE TAHSILATRECORDNO = " + QString::number(no)).toDate(),
              QDate(2027, 1, 14));
    EXPECT_EQ(db.scalar("SELECT FISVADESI FROM EKHESAPTAHSILAT WHERE RECORD_NO = " + QString::number(no)).toDate(),
              QDate(2027, 1, 14));
}

// A refused cheque puts the cursor on the box its check names, in the
// order of the checks: number, due date, bank; filled in, it is saved.
TEST_F(TahsilatTest, ARefusedChequePutsTheCursorOnTheBoxItsCheckNames)
{
    documents::setTahsilatFisiPrinter([](int) {});
    open(ek);
    typeAmount("170");
    QTest::mouseClick(w->Radio_Cek, Qt::LeftButton);
    // Distributed beforehand, so that the empty boxes are what stops the save in the loop below.
    QTest::keyClick(w, Qt::Key_F4);
    // The order matters: each round fills the box the last refusal pointed to, so the next F2 gets
    // one check further. The debtor is never filled in, and the final save goes through without
    // it.
    const std::pair<QWidget*, const char*> steps[] = {
        {w->DBEdit_Evrak, "CK-77"}, {w->DateEdit_Vade, "14.01.2027"}, {w->DBEdit_Banka, "Ziraat"}};
    for (const auto& [box, typed] : steps) {
        SCOPED_TRACE(typed);
        // Each round compares the full list of messages, so those of the round before must be
        // gone.
        answerOk.clear();
        QTest::keyClick(w, Qt::Key_F2);
        EXPECT_EQ(testsupport::texts(answerOk), QStringList{kBosAlanVar});
        // Typing makes sense only in the right box, so a wrong focus ends the test here.
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClicks(box, typed);
    }
    EXPECT_EQ(w->DateEdit_Vade->date(), QDate(2027, 1, 14));
    answerOk.clear();
    QTest::keyClick(w, Qt::Key_F2);
    const int no = db.scalar("SELECT MAX(RECORD_NO) FROM EKHESAPTAHSILAT").toInt();
    EXPECT_EQ(testsupport::texts(answerOk),
              QStringList{QStringLiteral("Yeni Tahsilat Kaydedildi.\r\nYeni Tahsilat Fiş NO : %1").arg(no)});
    EXPECT_EQ(db.scalar("SELECT BANKA FROM CEKSENET WHERE TAHSILATRECORDNO = " + QString::number(no)).toString(),
              "Ziraat");
}

TEST_F(TahsilatTest, PayingTheWholeBalanceOffersTheSeasonEnd)
{
    std::vector<std::pair<shell::OpenerId, QVariantList>> openers;
    mainForm = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
    shell::MainForm = mainForm.get();
    // Records which opener is called and with what arguments, so the test can check the request by
    // itself.
    documents::setOpenerWatcher([&](shell::OpenerId id, const QVariantList& args) { openers.push_back({id, args}); });
    open(ek);
    // Covers the three open lines exactly, 50 + 100 + 80 = 230, and brings the balance to zero,
    // which is what leads to the season end question.
    typeAmount("230");
    QTest::keyClick(w, Qt::Key_F4);
    // Answers Yes where that button is offered and Ok elsewhere. It takes over from answerOk while
    // it exists, so the messages are read from it.
    platform::ui::MessageResponder yes([](const platform::ui::Message& m) {
        return platform::ui::has(m.buttons, MsgButton::Yes) ? MsgButton::Yes : MsgButton::Ok;
    });
    QTest::keyClick(w, Qt::Key_F2);
    ASSERT_GE(testsupport::texts(yes).size(), 2);
    EXPECT_EQ(testsupport::texts(yes)[1], "Bu EkHesaba SEZON SONU işlemi Yapmak İstiyor musunuz ?");
    ASSERT_EQ(openers.size(), 1u);
    EXPECT_EQ(openers[0].first, shell::OpenerId::ShowSezonSonuIslemi);
    // The season end gets the sub-account and the word naming where it was called from.
    EXPECT_EQ(openers[0].second, (QVariantList{ek, QStringLiteral("Tahsilat")}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST_F(TahsilatTest, ARefusedCheckOrAFailedWriteKeepsTheWindowAndTheEntry)
{
    open(ek);
    typeAmount("100");
    // The amount is entered but no line has a share, while lines are still open, so the check
    // refuses before anything is written.
    QTest::keyClick(w, Qt::Key_F2);   // nothing distributed, balance 230
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{"Mala dağıtımı yapılmamış tahsilat var.!"});
    EXPECT_TRUE(w->isVisible());

    db.execAsOwner("CREATE EXCEPTION E_TEST_PAY 'pay reddedildi'");
    // Makes the insert of a line's share fail inside the database, so the error comes in the
    // middle of the save and after the window's own checks have passed.
    db.execAsOwner("CREATE TRIGGER T_TEST_PAY FOR TAHSILATKALEM BEFORE INSERT AS BEGIN EXCEPTION E_TEST_PAY; END");
    // Without this grant the trigger could be stopped for a missing right instead of raising its
    // own text.
    db.execAsOwner("GRANT USAGE ON EXCEPTION E_TEST_PAY TO TRIGGER T_TEST_PAY");
    answerOk.clear();
    QTest::keyClick(w, Qt::Key_F4);
    QTest::keyClick(w, Qt::Key_F2);
    ASSERT_FALSE(answerOk.messages().empty());
    EXPECT_EQ(answerOk.messages().back().text, data::kKayitHatasiMesaji);
    EXPECT_EQ(answerOk.messages().back().helpContext, 1115);
    // The user reads the general save error, while the database's own text is kept in the detail.
    EXPECT_TRUE(answerOk.messages().back().detail.contains("pay reddedildi"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_DOUBLE_EQ(w->Edit_Meblag->value(), 100);
    // The 100 was split as 50 and 50 over the first two lines, and these picks survive the
    // failure.
    EXPECT_EQ(w->lines().selectedCount(), 2);
    // The slip and its account movement must vanish together with the failed share: the save is
    // one whole, and no half of it may stay behind.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM EKHESAPTAHSILAT").toInt(), 1);   // the seeded one
    for (const char* table : {"CARIISLEM", "TAHSILATKALEM"})
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0) << table;
}

TEST_F(TahsilatTest, TheRateComesFromGenelIniAndIsWrittenWhenTheWindowIsAskedToClose)
{
    const QString ini = QDir::current().filePath("GENEL.INI");
    open(ek);
    EXPECT_EQ(w->Edt_Oran->text(), "50");   // no file yet
    // The file is written next, and the rate is expected in the window opened after that.
    delete w.data();

    platform::ini::IniFile(ini).writeString("TAHSILAT", "ORAN", "30");
    open(ek);
    EXPECT_EQ(w->Edt_Oran->text(), "30");
    w->DBEdit_Aciklama->setText("ABC");
    // Ticking the box puts the rate in front of the description. A new rate replaces that prefix
    // instead of adding a second one, and unticking takes it away and leaves the user's "ABC".
    w->CB_1_2->setChecked(true);
    EXPECT_EQ(w->DBEdit_Aciklama->text(), "ORAN(%30) ABC");
    w->Edt_Oran->setText("40");
    EXPECT_EQ(w->DBEdit_Aciklama->text(), "ORAN(%40) ABC");
    w->CB_1_2->setChecked(false);
    EXPECT_EQ(w->DBEdit_Aciklama->text(), "ABC");

    // Something was entered: No keeps the window, and the rate is written anyway.
    {
        // Answers No for the close below. The block ends its life before the window's state is
        // checked.
        platform::ui::MessageResponder no(MsgButton::No);
        w->close();
        ASSERT_EQ(no.messages().size(), 1u);
        EXPECT_EQ(no.messages()[0].text, "Kayıt yapmadınız! Çıkmak istediğinizden emin misiniz?");
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(platform::ini::IniFile(ini).readString("TAHSILAT", "ORAN", ""), "40");

    // The opener row makes the window for its sub-account.
    collections::registerCollectionWindows();
    // The row is looked up after the registration, which supplies the factory used below.
    const shell::OpenerRow& row = shell::openerRow(shell::OpenerId::ShowTahsilat);
    EXPECT_TRUE(shell::windowReady(row));
    auto* made = static_cast<W*>(row.factory({ek}));
    EXPECT_EQ(made->SubAccountNo, ek);
    // Made straight from the factory and not by open(), so TearDown does not know of it and the
    // test deletes it.
    delete made;
}

TEST_F(TahsilatTest, ALineChangedMeanwhileStopsTheSaveAndListsTheLinesAgain)
{
    open(ek);
    typeAmount("170");
    w->DBEdit_Aciklama->setText("Ödeme");
    QTest::keyClick(w, Qt::Key_F4);
    // Plays another user who changes the line after it was listed: its time stamp no longer equals
    // the one the window read, which is how the save notices.
    db.exec("UPDATE SATISKALEM SET RECORD_DATETIME = TIMESTAMP '2020-01-01 10:00:00' WHERE RECORD_NO = "
            + QString::number(gecen));
    answerOk.clear();
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_EQ(testsupport::texts(answerOk),
              (QStringList{"İlgili kayıt bir başkası tarafından DEĞİŞTİRİLMİŞ.!!!", data::kKayitHatasiMesaji}));
    EXPECT_TRUE(w->isVisible());
    // The list is read again, which drops the picks, but the amount and the description stay so
    // that the user can distribute and save once more.
    EXPECT_EQ(w->lines().selectedCount(), 0);
    EXPECT_EQ(listed(), (std::vector<int>{gecen, gelmemis, vadesiz}));
    EXPECT_DOUBLE_EQ(w->Edit_Meblag->value(), 170);
    EXPECT_EQ(w->DBEdit_Aciklama->text(), "Ödeme");
    // The line changed by someone else stops the whole save, so the lines that did not change get
    // no share rows either.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TAHSILATKALEM").toInt(), 0);
}

TEST_F(TahsilatTest, InterestFollowsTheOptionsCopyAndItsInvoiceIsOpenedAfterTheSave)
{
    // The options window has to exist before its options can be set; TearDown deletes it.
    createInterestOptionsDialog(working.path());
    InterestOptions o;
    o.oranBelirleme = 1;     // one fixed rate
    o.vadeFarkiSuresi = 1;   // once for the whole delay
    o.oran = 10;
    Form_VadeFarkiSecenekleri->setOptions(o);
    std::vector<std::pair<shell::OpenerId, QVariantList>> openers;
    mainForm = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
    shell::MainForm = mainForm.get();
    documents::setOpenerWatcher([&](shell::OpenerId id, const QVariantList& args) { openers.push_back({id, args}); });

    open(ek);
    // Ticking the box takes over how the interest is worked out. Later changes in the options
    // window do not reach this copy, except for the fixed rate as noted below.
    w->CB_VadeFarki->setChecked(true);   // copies the options
    EXPECT_EQ(w->interestOptions().oranBelirleme, 1);
    // Differs from the 10 set before, so the result shows which value was used: 10 would give an
    // interest of 10, while 20 gives 20.
    Form_VadeFarkiSecenekleri->RxSpinEdit_Oran->setValue(20);   // the fixed rate is read at each pick
    typeAmount("120");
    doubleClickRow(rowOf(gecen));
    const CollectionLine& l = w->lines().line(rowOf(gecen));
    // 20 percent of 100, charged once although the line is ten days late. The line then comes to
    // 120, which the amount covers exactly, so nothing remains.
    EXPECT_DOUBLE_EQ(l.VadeFarkiToplamiNew, 20);
    EXPECT_DOUBLE_EQ(l.ToplamNew, 120);
    EXPECT_DOUBLE_EQ(l.TahsilatToplamiNew, 120);
    EXPECT_EQ(w->Label_ToplamVadeFarki->text(), "20,00");
    EXPECT_EQ(w->Label_Kalan->text(), "0,00");

    w->CB_VadeFarkiFatura->setChecked(true);
    QTest::keyClick(w, Qt::Key_F2);
    // The interest is added to the sale line itself, apart from the amount paid.
    EXPECT_DOUBLE_EQ(db.scalar("SELECT VADEFARKITOPLAMI FROM SATISKALEM WHERE RECORD_NO = " + QString::number(gecen))
                         .toDouble(),
                     20);
    ASSERT_FALSE(openers.empty());
    EXPECT_EQ(openers[0].first, shell::OpenerId::ShowOzelFatura);
    // The interest of 20 includes the 18 percent passed as the last argument, so the invoice gets
    // the amount without it: 20 / 1.18 = 16.949, rounded to 16.95.
    EXPECT_EQ(openers[0].second, (QVariantList{musteri, 1, 0, QStringLiteral("Vade Farkı"), 16.95, 18.0}));
}

}  // namespace tahsilat_test
