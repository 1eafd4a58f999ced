// Bank deposits and withdrawals: the rows with both sides, the refusal of a
// movement with one side, the change and deletion with the stamp read at
// show, and both windows as a user drives them.
#include "MovementBooks.h"
#include "HeldCards.h"

#include "collections/Unit_BankaIslemDetay.h"
#include "collections/Unit_BankaIslemleri.h"
#include "collections/engine/BankMovements.h"
#include "documents/engine/CardHold.h"
#include "documents/engine/Postings.h"
#include "documents/engine/WriteChecks.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/CurrencyEdit.h"
#include "records/engine/BankaRecord.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <chrono>
#include <thread>

namespace banka_islem_test {

using namespace collections;
using platform::ui::MsgButton;

// Checks bank movements at two levels: the engine that checks, writes and reads them, and the
// entry and detail windows driven by keys and clicks. A movement is one row of CARIISLEM with a
// debit and a credit account; code 18 is a deposit with the bank on the debit side, code 19 a
// withdrawal with the bank on the credit side. The tests share a bank with a current account, one
// without, and a partners' account, while account 1 is the cash box. The last test adds a second
// connection to set a bank's deletion against a deposit.
class BankaIslemTest : public MovementBooks {
protected:
    void seed() override
    {
        b = bank(QStringLiteral("ZİRAAT"));
        bos = bank(QStringLiteral("AAA BANKASI"), 0, false);   // no current account
        ortaklar = account(QStringLiteral("ORTAKLAR"));
    }
    void TearDown() override
    {
        // The windows go before the books they work on. A window that has already deleted itself
        // has set its pointer to null, and deleting null does nothing.
        delete entryWindow.data();
        delete detail.data();
        // Deletions asked for with deleteLater wait for an event loop; this carries them out
        // before the base class takes the books down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MovementBooks::TearDown();
    }

    Bank b, bos;
    int ortaklar = 0;
    // These pointers turn null when a window deletes itself, which lets a test see that a save
    // closed it and lets TearDown delete whatever is left.
    QPointer<TForm_BankaIslemleri> entryWindow;
    QPointer<TForm_BankaIslemDetay> detail;
};

// Follows the same bank account through both directions. The deposit of 5000 debits it and credits
// account 1, whose balance becomes -5000, since a balance is debit less credit. The withdrawal of
// 1200 swaps the sides, which leaves the bank at 5000 - 1200 = 3800.
TEST_F(BankaIslemTest, DepositAndWithdrawalBookTheBankAndTheOtherSide)
{
    // The movement is booked on the bank's current account, not on the bank card, so the lookup
    // from card number to account has to agree with the fixture.
    EXPECT_EQ(readBankCurrentAccount(reader(), b.no), b.cari);
    AccountMovement deposit = bankMovement(true, b.cari, 1);
    deposit.meblag = 5000;
    deposit.islemTarihi = QDate(2026, 5, 1);
    EXPECT_TRUE(bankEntryChecks(deposit).empty());
    const data::Outcome d = insertAccountMovement(connection(), deposit, context());
    ASSERT_TRUE(d.written());
    EXPECT_EQ(column(d.key, "RECORD_CODE").toInt(), 18);
    EXPECT_EQ(column(d.key, "BORCLUCARIRECORDNO").toInt(), b.cari);
    EXPECT_EQ(column(d.key, "ALACAKLICARIRECORDNO").toInt(), 1);
    EXPECT_DOUBLE_EQ(documents::readAccountFigures(reader(), b.cari).borc, 5000);
    EXPECT_DOUBLE_EQ(balance(1), -5000);

    AccountMovement withdrawal = bankMovement(false, b.cari, ortaklar);
    withdrawal.meblag = 1200;
    withdrawal.islemTarihi = QDate(2026, 5, 2);
    const data::Outcome w = insertAccountMovement(connection(), withdrawal, context());
    ASSERT_TRUE(w.written());
    EXPECT_EQ(column(w.key, "RECORD_CODE").toInt(), 19);
    EXPECT_EQ(column(w.key, "BORCLUCARIRECORDNO").toInt(), ortaklar);
    EXPECT_EQ(column(w.key, "ALACAKLICARIRECORDNO").toInt(), b.cari);
    EXPECT_DOUBLE_EQ(balance(b.cari), 3800);
}

TEST_F(BankaIslemTest, AMovementWithOneSideOrNoAmountIsRefused)
{
    // One movement and the refusal expected for it: the message and the name of the input it
    // belongs to. An empty text marks a movement that must pass.
    struct Case {
        bool deposit;
        int bankAccount;
        int other;
        double amount;
        QString text;
        QString input;
    };
    // Zero stands for a side that was not chosen. The amounts lie on both sides of the limit: 0.5
    // counts as no amount, while 1 is accepted.
    const std::vector<Case> cases{
        {true, 0, 1, 100, kBankaSecilmedi, kInputBank},
        {false, 0, 1, 100, kBankaSecilmedi, kInputBank},
        {true, b.cari, 0, 100, kKarsiCariYok, kInputAccount},
        {false, b.cari, 1, 0.5, kBankaMeblagYok, kInputMovementAmount},
        {true, b.cari, 1, 1, {}, {}},
    };
    for (const Case& c : cases) {
        AccountMovement m = bankMovement(c.deposit, c.bankAccount, c.other);
        m.meblag = c.amount;
        const data::Checks checks = bankEntryChecks(m);
        if (c.text.isEmpty()) {
            EXPECT_TRUE(checks.empty());
            continue;
        }
        // Each faulty case breaks one rule and must give one check. The size is asserted first
        // because the lines below read element 0.
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_EQ(checks[0].text, c.text);
        EXPECT_EQ(checks[0].input, c.input);
    }
}

// Goes through a refusal and a save in the same window. The amount typed before the refusal stays
// in its box and is the 12000 saved later, and the saved row is a deposit although no radio button
// is clicked.
TEST_F(BankaIslemTest, EntryWindowDepositsFromTheFirstAccountAndShowsTheBalance)
{
    // A withdrawal that credits the bank with 300, so the window has a credit balance to show. Its
    // code is 19, so it does not disturb the count of deposits below.
    movement(19, ortaklar, b.cari, 300);
    entryWindow = static_cast<TForm_BankaIslemleri*>(makeBankaIslemleri({}));
    showActive(entryWindow);
    EXPECT_EQ(entryWindow->windowTitle(), "Banka İşlemleri");
    EXPECT_FALSE(entryWindow->Action_MevduatHareket->isEnabled());
    // A bank without a current account: refused, nothing written.
    choose(entryWindow->RxDBLookupCombo2, QStringLiteral("AAA BANKASI"));
    entryWindow->Edit_Meblag->setFocus();
    QTest::keyClicks(entryWindow->Edit_Meblag, "12+");
    // The plus key multiplies by a thousand: 12 becomes 12000.
    EXPECT_DOUBLE_EQ(entryWindow->Edit_Meblag->value(), 12000);
    QTest::keyClick(entryWindow, Qt::Key_F2);
    // The bank was chosen in the list, but with no current account there is no side to book, so
    // the message is the same as for no bank at all.
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{kBankaSecilmedi});
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 18"), 0);

    choose(entryWindow->RxDBLookupCombo2, QStringLiteral("ZİRAAT"));
    EXPECT_EQ(QApplication::focusWidget(), entryWindow->Radio_ParaYatirma);
    EXPECT_TRUE(entryWindow->Action_MevduatHareket->isEnabled());
    EXPECT_EQ(entryWindow->ST_Alacak->text(), "300,00");
    // Credits of 300 against no debits give a credit balance, marked (A) and shown in red.
    EXPECT_EQ(entryWindow->ST_Mevduat->text(), "(A) 300,00");
    EXPECT_EQ(entryWindow->ST_Mevduat->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(entryWindow->RxDBLookupCombo1->currentText(), "KASA");   // the first account by name
    QTest::keyClick(entryWindow, Qt::Key_F2);
    // The responder still holds the refusal at index 0. Reading with value gives an empty text if
    // the second message is missing, so the test fails here instead of reading past the end.
    EXPECT_EQ(testsupport::texts(answerOk).value(1), "Kayıt İşlemi Yapıldı.!");
    const int no = db.scalar("SELECT MAX(RECORD_NO) FROM CARIISLEM").toInt();
    EXPECT_EQ(column(no, "RECORD_CODE").toInt(), 18);
    EXPECT_EQ(column(no, "BORCLUCARIRECORDNO").toInt(), b.cari);
    EXPECT_EQ(column(no, "ALACAKLICARIRECORDNO").toInt(), 1);
    EXPECT_DOUBLE_EQ(column(no, "MEBLAG").toDouble(), 12000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A successful save closes the window and has it deleted.
    EXPECT_TRUE(entryWindow.isNull());
}

// The pickers list the banks and the accounts as Turkish reads them: Ç
// after C, İ after I, Ö after O, Ş after S.
TEST_F(BankaIslemTest, ThePickersListBanksAndAccountsInTurkishOrder)
{
    // The names are added out of order, so neither the order of entry nor that of the record
    // numbers could pass. By plain character codes Ç, İ and Ş would come after Z, and ÇİFTÇİ BANK
    // would stand behind ZİRAAT.
    for (const char* adi : {"İŞ BANKASI", "ÇİFTÇİ BANK", "HALK", "ILGAZ", "CEP BANK", "ŞEKER BANK"})
        bank(QString::fromUtf8(adi));
    for (const char* adi : {"ÇEK HESABI", "AVANS", "GİDER", "ÖDEME", "OFİS"})
        account(QString::fromUtf8(adi));
    entryWindow = static_cast<TForm_BankaIslemleri*>(makeBankaIslemleri({}));
    showActive(entryWindow);
    const auto listed = [](const QComboBox* box) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    };
    // The bank without a current account is listed as well; it is refused only on saving.
    EXPECT_EQ(listed(entryWindow->RxDBLookupCombo2),
              (QStringList{"AAA BANKASI", "CEP BANK", "ÇİFTÇİ BANK", "HALK", "ILGAZ", "İŞ BANKASI", "ŞEKER BANK",
                           "ZİRAAT"}));
    EXPECT_EQ(listed(entryWindow->RxDBLookupCombo1),
              (QStringList{"AVANS", "ÇEK HESABI", "GİDER", "KASA", "OFİS", "ORTAKLAR", "ÖDEME"}));
    // KASA has the lower record number, but AVANS comes first by name and is the one preselected.
    EXPECT_EQ(entryWindow->RxDBLookupCombo1->currentText(), "AVANS");   // the first account by name
}

// Works on one withdrawal in two rounds. The first changes amount and document number and must
// leave the code and both accounts as they were; the second opens the row afresh and meets a
// change made after it was shown.
TEST_F(BankaIslemTest, DetailChangesAWithdrawalAndRefusesToDeleteOneChangedMeanwhile)
{
    const int no = movement(19, ortaklar, b.cari, 300);
    detail = static_cast<TForm_BankaIslemDetay*>(makeBankaIslemDetay({no}));
    showActive(detail);
    EXPECT_EQ(detail->windowTitle(), "Banka İşlem Detay");
    EXPECT_EQ(detail->Label_BankaAdi->text(), "ZİRAAT MEVDUAT");
    EXPECT_EQ(detail->Label_CariAdi->text(), "ORTAKLAR");
    EXPECT_EQ(detail->Label_IslemTuru->text(), "Para  Çekme");
    detail->Edit_Meblag->setFocus();
    detail->Edit_Meblag->selectAll();
    QTest::keyClicks(detail->Edit_Meblag, "350");
    detail->DBEdit_Evrak->setFocus();
    detail->DBEdit_Evrak->selectAll();
    QTest::keyClicks(detail->DBEdit_Evrak, "DEKONT");
    QTest::keyClick(detail, Qt::Key_F2);
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{"Kayıt İşlemi Yapıldı.!"});
    EXPECT_EQ(column(no, "RECORD_CODE").toInt(), 19);
    EXPECT_EQ(column(no, "BORCLUCARIRECORDNO").toInt(), ortaklar);
    EXPECT_EQ(column(no, "ALACAKLICARIRECORDNO").toInt(), b.cari);
    EXPECT_DOUBLE_EQ(column(no, "MEBLAG").toDouble(), 350);
    EXPECT_EQ(column(no, "EVRAK").toString(), "DEKONT");
    EXPECT_EQ(column(no, "INSERTDATE").toDate(), QDate::currentDate());
    EXPECT_EQ(column(no, "SUBE").toString(), "MERKEZ");
    EXPECT_EQ(column(no, "USERADI").toString(), data::CurrentUser);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Checked before the pointer is used again for the second window.
    EXPECT_TRUE(detail.isNull());

    detail = static_cast<TForm_BankaIslemDetay*>(makeBankaIslemDetay({no}));
    showActive(detail);
    // The change comes after the window has read the row's stamp, so the stamp it holds no longer
    // matches when the delete compares them.
    touch(QStringLiteral("CARIISLEM"), no);
    platform::ui::MessageResponder yes(MsgButton::Yes);
    QTest::mouseClick(detail->BitBtn1, Qt::LeftButton);
    // The question is answered with Yes, then the delete finds the changed row and tells it twice,
    // the second time naming the table. The window stays open and the row stays in place.
    EXPECT_EQ(testsupport::texts(yes),
              (QStringList{"Banka İşlemini Silmek İstiyor musunuz ?", "İlgili kayıt bir başkası tarafından DEĞİŞTİRİLMİŞ.!!!",
                           "Bu Banka İşlemine Ait CARIISLEM bir Başka Kullanıcı Tarafından Değiştirimiş ?"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_NO = %1").arg(no)), 1);
    EXPECT_FALSE(detail.isNull());
}

// Deleting a carried-over movement books a counter-entry instead of removing the row. The deposit
// debits the bank with 500 and credits account 1; the row with code 514 turns the sides round, so
// both balances return to zero.
TEST_F(BankaIslemTest, DetailDeletesACarriedOverDepositWithItsReversal)
{
    // The last argument marks the row as carried over, which is what sends the delete down the
    // reversal path.
    const int no = movement(18, b.cari, 1, 500, 1);
    detail = static_cast<TForm_BankaIslemDetay*>(makeBankaIslemDetay({no}));
    showActive(detail);
    EXPECT_EQ(detail->Label_IslemTuru->text(), "Para  Yatırma");
    platform::ui::MessageResponder yes(MsgButton::Yes);
    QTest::mouseClick(detail->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(testsupport::texts(yes),
              (QStringList{"Banka İşlemini Silmek İstiyor musunuz ?", "Silme İşlemi Tamamlandı."}));
    // The carried-over row stays; the counter-entry takes it out.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_NO = %1").arg(no)), 1);
    const int rev = db.scalar("SELECT MAX(RECORD_NO) FROM CARIISLEM WHERE RECORD_CODE = 514").toInt();
    // The reversal points back to the row it undoes.
    EXPECT_EQ(column(rev, "REFERANS1RECORDNO").toInt(), no);
    EXPECT_EQ(column(rev, "BORCLUCARIRECORDNO").toInt(), 1);
    EXPECT_EQ(column(rev, "ALACAKLICARIRECORDNO").toInt(), b.cari);
    EXPECT_EQ(column(rev, "ACIKLAMA").toString(), kDevirBankaIslemIptal);
    EXPECT_DOUBLE_EQ(balance(b.cari), 0);
    EXPECT_DOUBLE_EQ(balance(1), 0);

    // Opened again it shows as undone: its amount is not changed, nor is it
    // deleted a second time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Asserted because the pointer is about to take a new window; an old one still alive would be
    // lost to TearDown.
    ASSERT_TRUE(detail.isNull());
    detail = static_cast<TForm_BankaIslemDetay*>(makeBankaIslemDetay({no}));
    showActive(detail);
    EXPECT_EQ(detail->Label_IslemTuru->text(), "Para  Yatırma  (İPTAL EDİLMİŞ)");
    yes.clear();
    detail->Edit_Meblag->setFocus();
    detail->Edit_Meblag->selectAll();
    QTest::keyClicks(detail->Edit_Meblag, "800");
    QTest::keyClick(detail, Qt::Key_F2);
    QTest::mouseClick(detail->BitBtn1, Qt::LeftButton);
    // Saving is refused at once, while the delete first asks its question and is refused after the
    // Yes. That makes three messages, two of them the same.
    EXPECT_EQ(testsupport::texts(yes), (QStringList{documents::kDevirZatenIptal, "Banka İşlemini Silmek İstiyor musunuz ?",
                                                    documents::kDevirZatenIptal}));
    EXPECT_DOUBLE_EQ(column(no, "MEBLAG").toDouble(), 500);
    // The original and its single reversal; a second reversal would make three rows and throw the
    // balances off by 500.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM"), 2);
    EXPECT_DOUBLE_EQ(balance(b.cari), 0);
    EXPECT_DOUBLE_EQ(balance(1), 0);
    EXPECT_FALSE(detail.isNull());
}

// A bank deleted (its card and its accounts) while another clerk books a
// deposit on it.  The delete, made on a second connection, is pending while
// the deposit is saved and committed a moment later: the deposit waits for
// it, finds the account gone and writes nothing.  The other way round, a
// deposit holding the account keeps the bank's delete from going through.
TEST_F(BankaIslemTest, ABankDeletedWhileADepositIsSavedIsNeverLeftWithIt)
{
    AccountMovement deposit = bankMovement(true, b.cari, 1);
    deposit.meblag = 700;
    deposit.islemTarihi = QDate(2026, 5, 1);
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM"));
    {
        platform::db::Connection other(db.params());
        // Runs on its own connection, as another clerk's program would, and is left uncommitted so
        // that the deposit runs into it.
        platform::db::Transaction deleting(other, platform::db::TransactionParams::noWait());
        platform::db::Query accounts(deleting, QStringLiteral("DELETE FROM CARI WHERE REFERANSRECORDNO = :B"));
        // The bank's accounts refer to its card through this column. One row must go, or the
        // deposit would not be aimed at a deleted account.
        ASSERT_EQ(accounts.bind("B", b.no).execute(), 1);
        platform::db::Query card(deleting, QStringLiteral("DELETE FROM BANKA WHERE RECORD_NO = :B"));
        ASSERT_EQ(card.bind("B", b.no).execute(), 1);
        // The commit needs a thread of its own, because this one is held inside the insert until
        // the delete is settled. If the insert started only after the 400 ms it would still be
        // refused, just without having waited.
        std::thread commitLater([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            deleting.commit();
        });
        const data::Outcome o = insertAccountMovement(connection(), deposit, context());
        // Joined before any check, so the thread is done with the transaction by the time the
        // block ends and destroys it.
        commitLater.join();
        EXPECT_EQ(o.status, data::Outcome::Status::Refused);
        ASSERT_TRUE(o.check.has_value());
        EXPECT_EQ(o.check->text, documents::kCariBulunamadi);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM")), before);
    }

    // The first bank is gone by now, so the opposite order needs a new one.
    const Bank other = bank(QStringLiteral("HALK"));
    deposit = bankMovement(true, other.cari, 1);
    deposit.meblag = 700;
    deposit.islemTarihi = QDate(2026, 5, 1);
    records::BankaRecord banks(records::booksOf(*dm));
    {
        platform::db::Connection second(db.params());
        platform::db::UnitOfWork depositing(second);
        // A false result means the account was found and is now held. The hold lasts as long as
        // the unit of work, so the delete has to be tried inside this block.
        ASSERT_FALSE(documents::holdCards(depositing, {{documents::Named::Account, other.cari}}));
        testsupport::expectDeleteHeldOff(banks, other.no);
    }
    // With the hold released by the end of the block, an ordinary deposit on the same account goes
    // through.
    ASSERT_TRUE(insertAccountMovement(connection(), deposit, context()).written());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BANKA WHERE RECORD_NO = %1").arg(other.no)), 1);
}

}  // namespace banka_islem_test
