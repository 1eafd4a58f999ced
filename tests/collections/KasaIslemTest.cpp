// Cash-box receipts and payments: the balance words of every balance box,
// the rows the engine writes with both sides and their refusals, and the
// window as a user drives it.
#include "MovementBooks.h"

#include "collections/Unit_KasaIslem.h"
#include "documents/engine/BalanceText.h"
#include "documents/ui/BalanceBox.h"
#include "platform/ui/CurrencyEdit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace kasa_islem_test {

using namespace collections;
using platform::ui::MsgButton;

// The table pins down that the side follows the amount rounded to the cent, not the sign of the
// raw number: 0.004 is positive yet reads as an even "0", while -0.006 rounds to 0,01 and so
// counts as credit. The minus sign never appears in the text; the trailing B or A carries it.
TEST(BalanceText, DebitCreditAndEvenToTheCent)
{
    struct Case {
        double balance;
        const char* text;
        documents::BalanceSide side;
    };
    const Case cases[] = {
        {1000.0, "1.000,00 B", documents::BalanceSide::Debit},
        {-250.0, "250,00 A", documents::BalanceSide::Credit},
        {0.0, "0", documents::BalanceSide::Even},
        {0.004, "0", documents::BalanceSide::Even},      // below a cent
        {-0.005, "0", documents::BalanceSide::Even},     // half a cent goes to the even 0
        {-0.006, "0,01 A", documents::BalanceSide::Credit},
        {1234567.891, "1.234.567,89 B", documents::BalanceSide::Debit},
    };
    for (const Case& c : cases) {
        const documents::BalanceText t = documents::balanceText(c.balance);
        EXPECT_EQ(t.text, QString::fromUtf8(c.text)) << c.balance;
        EXPECT_EQ(t.side, c.side) << c.balance;
    }
    // The box: red with white text on the credit side only.
    QLabel box;
    // The same label is painted credit first and debit second, so the later checks show that the
    // second call takes the red and the background fill back off. A fresh label would not catch
    // colours left over from the earlier balance.
    documents::showBalance(&box, documents::balanceText(-5));
    EXPECT_EQ(box.palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(box.palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_TRUE(box.autoFillBackground());
    documents::showBalance(&box, documents::balanceText(5));
    EXPECT_NE(box.palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_FALSE(box.autoFillBackground());
}

class KasaIslemEngineTest : public MovementBooks {
protected:
    void seed() override { yedi = account(QStringLiteral("ORTAKLAR")); }
    int yedi = 0;
};

// A receipt puts the cash box (account 1) on the debit side and the other account on the credit
// side; a payment swaps the two. Both are booked against the same accounts, so the balances
// checked after the payment include the receipt.
TEST_F(KasaIslemEngineTest, ReceiptAndPaymentBookBothSidesWithTheirKeys)
{
    AccountMovement receipt = cashMovement(true, yedi, 1);
    receipt.islemTarihi = QDate(2026, 3, 2);
    receipt.meblag = 250;
    receipt.evrak = QStringLiteral("MAKBUZ 1");
    EXPECT_TRUE(cashEntryChecks(receipt).empty());
    const data::Outcome r = insertAccountMovement(connection(), receipt, context());
    ASSERT_TRUE(r.written());
    // The outcome's key must be the number of the row just written, since all the column checks
    // below look the row up by it.
    EXPECT_EQ(r.key, db.scalar("SELECT MAX(RECORD_NO) FROM CARIISLEM").toInt());
    EXPECT_EQ(column(r.key, "RECORD_CODE").toInt(), 9);
    EXPECT_EQ(column(r.key, "BORCLUCARIRECORDNO").toInt(), 1);
    EXPECT_EQ(column(r.key, "ALACAKLICARIRECORDNO").toInt(), yedi);
    EXPECT_EQ(column(r.key, "ISLEMTARIHI").toDate(), QDate(2026, 3, 2));
    // The movement date is the one given in the entry, 2 March 2026, while the insert date is the
    // day the row is written; the two must not be mixed up.
    EXPECT_EQ(column(r.key, "INSERTDATE").toDate(), QDate::currentDate());
    EXPECT_EQ(column(r.key, "EVRAK").toString(), "MAKBUZ 1");
    // No description was set, and it has to arrive as NULL rather than as an empty text.
    EXPECT_TRUE(column(r.key, "ACIKLAMA").isNull());
    EXPECT_EQ(column(r.key, "SUBE").toString(), "MERKEZ");
    EXPECT_EQ(column(r.key, "USERADI").toString(), "TEST");
    EXPECT_EQ(column(r.key, "DEVIRKODU").toInt(), 0);
    EXPECT_EQ(column(r.key, "REFERANS1RECORDNO").toInt(), 0);
    EXPECT_DOUBLE_EQ(balance(1), 250);
    EXPECT_DOUBLE_EQ(balance(yedi), -250);
    EXPECT_EQ(documents::balanceText(balance(yedi)).text, "250,00 A");

    AccountMovement payment = cashMovement(false, yedi, 1);
    payment.islemTarihi = QDate(2026, 3, 3);
    payment.meblag = 1000;
    const data::Outcome p = insertAccountMovement(connection(), payment, context());
    ASSERT_TRUE(p.written());
    EXPECT_EQ(column(p.key, "RECORD_CODE").toInt(), 17);
    EXPECT_EQ(column(p.key, "BORCLUCARIRECORDNO").toInt(), yedi);
    EXPECT_EQ(column(p.key, "ALACAKLICARIRECORDNO").toInt(), 1);
    // 250 received less 1,000 paid leaves the cash box at -750, and the other account goes from
    // -250 to 750. The cash box may go below zero here: the insert does not refuse it.
    EXPECT_DOUBLE_EQ(balance(1), -750);
    EXPECT_DOUBLE_EQ(balance(yedi), 750);
}

TEST_F(KasaIslemEngineTest, ChecksRefuseTheCashBoxTwiceNoAccountAndAnAmountBelowOne)
{
    struct Case {
        bool receipt;
        int account;
        double amount;
        QString text;
        QString input;
        int help;
    };
    // The first four rows try each account fault in both directions, as the rule must not depend
    // on receipt or payment. The amounts close in on the limit: 0.99 is refused and 1.00 passes.
    // An empty text marks the entry that must be accepted.
    const std::vector<Case> cases{
        {true, 1, 10, kAyniKasa, kInputAccount, 1145},
        {false, 1, 10, kAyniKasa, kInputAccount, 1145},
        {true, 0, 10, kKarsiCariYok, kInputAccount, 1144},
        {false, 0, 10, kKarsiCariYok, kInputAccount, 1144},
        {true, yedi, 0.99, kMeblagYazilmali, kInputMovementAmount, 1146},
        {false, yedi, 0, kMeblagYazilmali, kInputMovementAmount, 1146},
        {true, yedi, 1.00, {}, {}, 0},
    };
    for (const Case& c : cases) {
        AccountMovement m = cashMovement(c.receipt, c.account, 1);
        m.meblag = c.amount;
        const data::Checks checks = cashEntryChecks(m);
        if (c.text.isEmpty()) {
            EXPECT_TRUE(checks.empty());
            continue;
        }
        // Each faulty entry has a single fault and must give exactly one refusal. The assertion
        // also stops the test before checks[0] is read from an empty list.
        ASSERT_EQ(checks.size(), 1u) << c.text.toStdString();
        EXPECT_EQ(checks[0].text, c.text);
        EXPECT_EQ(checks[0].input, c.input);
        EXPECT_EQ(checks[0].helpContext, c.help);
    }
}

// --- the window --------------------------------------------------------------------

class KasaIslemWindowTest : public MovementBooks {
protected:
    void seed() override
    {
        ortaklar = account(QStringLiteral("ORTAKLAR"));
        gider = account(QStringLiteral("GİDERLER"));
    }
    // The window goes before the base fixture is torn down. The pointer is null if a test never
    // opened the window or it has already been destroyed, and deleting null does nothing. Objects
    // queued with deleteLater are then flushed by hand, as no event loop is running to do it.
    void TearDown() override
    {
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MovementBooks::TearDown();
    }
    void open()
    {
        // The cast is unchecked, so the factory has to return a TForm_KasaIslem for the member
        // accesses in these tests to be valid.
        w = static_cast<TForm_KasaIslem*>(makeKasaIslem({}));
        showActive(w);
    }
    void typeAmount(const char* text)
    {
        w->Edit_Meblag->setFocus();
        QTest::keyClicks(w->Edit_Meblag, text);
    }

    int ortaklar = 0, gider = 0;
    QPointer<TForm_KasaIslem> w;
};

TEST_F(KasaIslemWindowTest, AReceiptIsSavedToldAndANewEntryStarts)
{
    // Booked before the window opens, because the opening balance is checked straight away: 40 on
    // the cash box's debit side shows as "40,00 B", and the same 40 shows as "40,00 A" once the
    // other account is chosen.
    movement(9, 1, ortaklar, 40);
    open();
    EXPECT_EQ(w->windowTitle(), "Kasa İşlem");
    EXPECT_TRUE(w->Radio_Tediyat->isChecked());
    EXPECT_EQ(w->ST_KasaBakiye->text(), "40,00 B");
    EXPECT_EQ(w->ST_CariBakiye->text(), "0");
    EXPECT_EQ(w->RxDBLookupCombo->findText("KASA"), -1);   // the cash box is no counter account
    EXPECT_FALSE(w->Action_CariDokum->isEnabled());

    // The window starts on payment, so the receipt has to be picked explicitly; the saved row's
    // code 9 below confirms the choice reached the engine.
    QTest::mouseClick(w->Radio_Tahsilat, Qt::LeftButton);
    choose(w->RxDBLookupCombo, QStringLiteral("ORTAKLAR"));
    EXPECT_EQ(w->ST_CariBakiye->text(), "40,00 A");
    EXPECT_TRUE(w->Action_CariDokum->isEnabled());
    // A plus sign typed after the digits multiplies by a thousand, so "3+" becomes 3,000.
    typeAmount("3+");
    EXPECT_DOUBLE_EQ(w->Edit_Meblag->value(), 3000);
    QTest::keyClicks(w->DBEdit_Evrak, "M-7");
    QTest::keyClick(w, Qt::Key_F2);

    const int no = db.scalar("SELECT MAX(RECORD_NO) FROM CARIISLEM").toInt();
    EXPECT_EQ(testsupport::texts(answerOk),
              QStringList{QStringLiteral("Kasa İşlemi Kaydedildi.\r\nİşlem Kayıt NO : %1.").arg(no)});
    EXPECT_EQ(column(no, "RECORD_CODE").toInt(), 9);
    EXPECT_EQ(column(no, "ALACAKLICARIRECORDNO").toInt(), ortaklar);
    EXPECT_DOUBLE_EQ(column(no, "MEBLAG").toDouble(), 3000);
    // A new entry, the cash box's balance read again.
    EXPECT_TRUE(w->Radio_Tediyat->isChecked());
    EXPECT_DOUBLE_EQ(w->Edit_Meblag->value(), 0);
    EXPECT_EQ(w->RxDBLookupCombo->currentIndex(), -1);
    EXPECT_TRUE(w->DBEdit_Evrak->text().isEmpty());
    // The 40 booked beforehand plus the 3,000 just saved.
    EXPECT_EQ(w->ST_KasaBakiye->text(), "3.040,00 B");
    ASSERT_TRUE(w->close());   // untouched: no question
}

// The same entry is saved twice, with one more fault mended each time. The responder keeps the
// texts of the whole test, so index 0 is the missing account and index 1 the amount below one.
TEST_F(KasaIslemWindowTest, RefusalsFocusTheirInputAndAnUnsavedEntryAsksBeforeLeaving)
{
    open();
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_EQ(testsupport::texts(answerOk).value(0), kKarsiCariYok);
    EXPECT_EQ(QApplication::focusWidget(), w->RxDBLookupCombo);

    choose(w->RxDBLookupCombo, QStringLiteral("GİDERLER"));
    typeAmount("0,99");
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_EQ(testsupport::texts(answerOk).value(1), kMeblagYazilmali);
    EXPECT_EQ(QApplication::focusWidget(), w->Edit_Meblag);
    // The seed creates accounts but no movements, so a count of zero shows that neither refused
    // save left a row behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM"), 0);

    // Answering No must keep the window open, which is why close() returns false. The fixture then
    // deletes the window directly, which sends no close event and so does not ask again.
    platform::ui::MessageResponder no(MsgButton::No);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(testsupport::texts(no), QStringList{"Kayıt yapmadınız! Çıkmak istediğinizden emin misiniz?"});
}

}  // namespace kasa_islem_test
