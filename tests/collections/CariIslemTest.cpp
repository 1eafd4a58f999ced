// Free movements between two accounts and the change and deletion of cash
// and free movements: both sides required, the stamp checked in the unit,
// the reversal of a carried-over movement, and the window as a user drives
// it in its two uses.
#include "MovementBooks.h"

#include "collections/Unit_CariIslem.h"
#include "documents/engine/Postings.h"
#include "lists/engine/StatementReads.h"
#include "platform/ui/CurrencyEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace cari_islem_test {

using namespace collections;
using platform::ui::MsgButton;

class CariIslemEngineTest : public MovementBooks {
protected:
    void seed() override
    {
        yedi = account(QStringLiteral("ORTAKLAR"));
        oniki = account(QStringLiteral("GİDERLER"));
    }
    AccountMovement free(int borclu, int alacakli, double meblag)
    {
        AccountMovement m;
        m.code = 513;
        m.borclu = borclu;
        m.alacakli = alacakli;
        m.meblag = meblag;
        m.islemTarihi = QDate(2026, 4, 1);
        return m;
    }
    AccountMovement read(int no) { return *readAccountMovement(reader(), no, {9, 17, 513, 18, 19}); }
    int yedi = 0, oniki = 0;
};

TEST_F(CariIslemEngineTest, AFreeMovementDebitsOneAccountAndCreditsTheOther)
{
    const data::Outcome out = insertAccountMovement(connection(), free(yedi, oniki, 400), context());
    ASSERT_TRUE(out.written());
    EXPECT_EQ(column(out.key, "RECORD_CODE").toInt(), 513);
    EXPECT_EQ(column(out.key, "DEVIRKODU").toInt(), 0);   // the database's default
    EXPECT_DOUBLE_EQ(balance(yedi), 400);
    EXPECT_DOUBLE_EQ(balance(oniki), -400);
}

TEST_F(CariIslemEngineTest, ChecksRefuseAMissingSideEqualSidesNoAmountAndAMovedCashBox)
{
    struct Case {
        int code;
        int borclu;
        int alacakli;
        double amount;
        QString text;
        QString input;
    };
    const std::vector<Case> cases{
        {513, 0, oniki, 10, kHesaplarYok, kInputDebitAccount},
        {513, yedi, 0, 10, kHesaplarYok, kInputCreditAccount},
        {513, 0, 0, 10, kHesaplarYok, kInputDebitAccount},
        {513, yedi, yedi, 10, kHesaplarAyni, kInputCreditAccount},
        {513, yedi, oniki, 0.5, kMeblagYazilmali, kInputMovementAmount},
        {9, yedi, oniki, 10, kKasaTahsilatBorclu, kInputCreditAccount},
        {9, 1, oniki, 10, {}, {}},
        {17, oniki, yedi, 10, kKasaTediyeAlacakli, kInputCreditAccount},
        {17, oniki, 1, 10, {}, {}},
        {513, yedi, oniki, 1, {}, {}},
    };
    for (const Case& c : cases) {
        AccountMovement m = free(c.borclu, c.alacakli, c.amount);
        m.code = c.code;
        const data::Checks checks = freeMovementChecks(m, 1);
        if (c.text.isEmpty()) {
            EXPECT_TRUE(checks.empty()) << c.code << " " << c.borclu << " " << c.alacakli;
            continue;
        }
        ASSERT_EQ(checks.size(), 1u) << c.text.toStdString();
        EXPECT_EQ(checks[0].text, c.text);
        EXPECT_EQ(checks[0].input, c.input);
    }
}

TEST_F(CariIslemEngineTest, AChangeKeepsCodeEntryDateAndBranchAndStopsAtAStaleStamp)
{
    const int no = movement(9, 1, yedi, 250);
    AccountMovement m = read(no);
    m.alacakli = oniki;
    m.meblag = 300;
    m.evrak = QStringLiteral("YENİ");
    m.islemTarihi = QDate(2026, 4, 2);
    ASSERT_TRUE(updateAccountMovement(connection(), m, MovementEdit::Accounts, context()).written());
    EXPECT_EQ(column(no, "RECORD_CODE").toInt(), 9);
    EXPECT_EQ(column(no, "ALACAKLICARIRECORDNO").toInt(), oniki);
    EXPECT_DOUBLE_EQ(column(no, "MEBLAG").toDouble(), 300);
    EXPECT_EQ(column(no, "EVRAK").toString(), "YENİ");
    EXPECT_EQ(column(no, "ISLEMTARIHI").toDate(), QDate(2026, 4, 2));
    EXPECT_EQ(column(no, "USERADI").toString(), "TEST");
    EXPECT_EQ(column(no, "INSERTDATE").toDate(), QDate(2026, 1, 5));
    EXPECT_EQ(column(no, "SUBE").toString(), "ESKİ");
    EXPECT_EQ(column(no, "REFERANS1RECORDNO").toInt(), 0);

    // Another user changes it in between: nothing of ours is written.
    AccountMovement stale = read(no);
    touch(QStringLiteral("CARIISLEM"), no);
    stale.meblag = 999;
    const data::Outcome out = updateAccountMovement(connection(), stale, MovementEdit::Accounts, context());
    EXPECT_EQ(out.status, data::Outcome::Status::Changed);
    ASSERT_TRUE(out.check);
    EXPECT_EQ(out.check->text, "İlgili kayıt bir başkası tarafından DEĞİŞTİRİLMİŞ.!!!");
    EXPECT_EQ(out.check->helpContext, 1006);
    EXPECT_DOUBLE_EQ(column(no, "MEBLAG").toDouble(), 300);
}

TEST_F(CariIslemEngineTest, ADeletionChecksTheStampAndIsOneTransaction)
{
    const int no = movement(513, yedi, oniki, 100);
    const AccountMovement m = read(no);
    touch(QStringLiteral("CARIISLEM"), no);
    EXPECT_EQ(deleteAccountMovement(connection(), m, kDevirCariIslemIptal, context()).status,
              data::Outcome::Status::Changed);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_NO = %1").arg(no)), 1);

    const AccountMovement fresh = read(no);
    ASSERT_TRUE(deleteAccountMovement(connection(), fresh, kDevirCariIslemIptal, context()).written());
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM"), 0);   // no reversal for a row of this period
    // Gone meanwhile: the deleted-row word.
    const data::Outcome again = deleteAccountMovement(connection(), fresh, kDevirCariIslemIptal, context());
    EXPECT_EQ(again.status, data::Outcome::Status::Changed);
    EXPECT_EQ(again.check->helpContext, 1005);
}

TEST_F(CariIslemEngineTest, DeletingACarriedOverMovementLeavesItsReversal)
{
    for (const int code : {9, 17, 513}) {
        const int borclu = code == 17 ? yedi : (code == 9 ? 1 : yedi);
        const int alacakli = code == 17 ? 1 : oniki;
        const int no = movement(code, borclu, alacakli, 250, 1);
        const double before = balance(borclu);
        const double beforeOther = balance(alacakli);
        ASSERT_TRUE(deleteAccountMovement(connection(), read(no), kDevirCariIslemIptal, context()).written()) << code;
        const int rev = db.scalar("SELECT MAX(RECORD_NO) FROM CARIISLEM WHERE RECORD_CODE = 514").toInt();
        EXPECT_EQ(column(rev, "BORCLUCARIRECORDNO").toInt(), alacakli) << code;
        EXPECT_EQ(column(rev, "ALACAKLICARIRECORDNO").toInt(), borclu) << code;
        EXPECT_DOUBLE_EQ(column(rev, "MEBLAG").toDouble(), 250);
        EXPECT_EQ(column(rev, "ACIKLAMA").toString(), kDevirCariIslemIptal);
        EXPECT_EQ(column(rev, "USERADI").toString(), "TEST");
        EXPECT_EQ(column(rev, "ISLEMTARIHI").toDate(), QDate::currentDate());
        // The carried-over row stays; its counter-entry takes it out once.
        EXPECT_DOUBLE_EQ(balance(borclu), before - 250) << code;
        EXPECT_DOUBLE_EQ(balance(alacakli), beforeOther + 250) << code;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_NO = %1").arg(no)), 1);
        // Taken out once, it is not taken out again.
        const data::Outcome again = deleteAccountMovement(connection(), read(no), kDevirCariIslemIptal, context());
        EXPECT_EQ(again.status, data::Outcome::Status::Refused) << code;
        EXPECT_DOUBLE_EQ(balance(borclu), before - 250) << code;
    }
}

// --- the window --------------------------------------------------------------------

class CariIslemWindowTest : public MovementBooks {
protected:
    void seed() override
    {
        ortaklar = account(QStringLiteral("ORTAKLAR"));
        gider = account(QStringLiteral("GİDERLER"));
    }
    void TearDown() override
    {
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MovementBooks::TearDown();
    }
    void open(int no)
    {
        w = static_cast<TForm_CariIslem*>(makeCariIslem({no}));
        showActive(w);
    }
    void retype(QLineEdit* edit, const char* text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        testsupport::typeText(edit, QString::fromUtf8(text));
    }

    int ortaklar = 0, gider = 0;
    QPointer<TForm_CariIslem> w;
};

TEST_F(CariIslemWindowTest, ANewFreeMovementIsToldAndTheBalancesFollowTheChoices)
{
    movement(513, gider, ortaklar, 30);
    open(0);
    EXPECT_EQ(w->windowTitle(), "Cari İşlem");
    EXPECT_FALSE(w->Label_IslemTuru->isVisible());
    EXPECT_EQ(w->ST_BorcluBakiye->text(), "0");
    EXPECT_GE(w->RxDBLookupCombo->findText("KASA"), 0);   // the cash box is offered here
    choose(w->RxDBLookupCombo, QStringLiteral("ORTAKLAR"));
    EXPECT_EQ(w->ST_BorcluBakiye->text(), "30,00 A");
    choose(w->RxDBLookupCombo1, QStringLiteral("GİDERLER"));
    EXPECT_EQ(w->ST_CariBakiye->text(), "30,00 B");
    w->Edit_Meblag->setFocus();
    QTest::keyClicks(w->Edit_Meblag, "100");
    QTest::keyClick(w, Qt::Key_F2);
    const int no = db.scalar("SELECT MAX(RECORD_NO) FROM CARIISLEM").toInt();
    EXPECT_EQ(testsupport::texts(answerOk),
              QStringList{QStringLiteral("Cari İşlemi Kaydedildi.\r\nİşlem Kayıt NO : %1.").arg(no)});
    EXPECT_EQ(column(no, "RECORD_CODE").toInt(), 513);
    EXPECT_EQ(w->RxDBLookupCombo->currentIndex(), -1);

    // "Sil" with no stored row ends at the deleted-row message.
    platform::ui::MessageResponder yes(MsgButton::Yes);
    QTest::mouseClick(w->Bt_Sil, Qt::LeftButton);
    EXPECT_EQ(testsupport::texts(yes), (QStringList{"Bu Kayıtı silmek istediğinizden emin misiniz ? ",
                                                    "İlgili kayıt bir başkası tarafından SİLİNMİŞ.!!!"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM"), 2);
}

TEST_F(CariIslemWindowTest, AReceiptKeepsTheCashBoxAndItsChangeIsSavedAndCloses)
{
    const int no = movement(9, 1, ortaklar, 250);
    open(no);
    EXPECT_EQ(w->Label_IslemTuru->text(), "KASA TAHSILAT");
    EXPECT_FALSE(w->RxDBLookupCombo->isEnabled());
    EXPECT_EQ(w->RxDBLookupCombo->currentText(), "KASA");
    EXPECT_DOUBLE_EQ(w->Edit_Meblag->value(), 250);
    choose(w->RxDBLookupCombo1, QStringLiteral("GİDERLER"));
    w->Edit_Meblag->setFocus();
    w->Edit_Meblag->selectAll();
    QTest::keyClicks(w->Edit_Meblag, "275");
    retype(w->DBEdit_Aciklama, "düzeltildi");
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_TRUE(testsupport::texts(answerOk).isEmpty());
    EXPECT_EQ(column(no, "ALACAKLICARIRECORDNO").toInt(), gider);
    EXPECT_DOUBLE_EQ(column(no, "MEBLAG").toDouble(), 275);
    EXPECT_EQ(column(no, "ACIKLAMA").toString(), "düzeltildi");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// A row of another window (a desk collection's cash row) is there: the
// window says it is not changed here, not that someone deleted it.
TEST_F(CariIslemWindowTest, AMovementOfAnotherWindowIsToldSoNotAsDeleted)
{
    const int no = movement(3, 1, ortaklar, 50);
    w = static_cast<TForm_CariIslem*>(makeCariIslem({no}));
    w->show();   // it closes itself at once
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{kHareketBuradaDegismez});
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_NO = %1").arg(no)), 1);
}

TEST_F(CariIslemWindowTest, DeletingAMovementChangedMeanwhileKeepsIt)
{
    const int no = movement(17, gider, 1, 80);
    open(no);
    EXPECT_EQ(w->Label_IslemTuru->text(), "KASA TEDİYAT");
    EXPECT_FALSE(w->RxDBLookupCombo1->isEnabled());
    touch(QStringLiteral("CARIISLEM"), no);
    platform::ui::MessageResponder yes(MsgButton::Yes);
    QTest::mouseClick(w->Bt_Sil, Qt::LeftButton);
    EXPECT_EQ(testsupport::texts(yes), (QStringList{"Bu Kayıtı silmek istediğinizden emin misiniz ? ",
                                                    "İlgili kayıt bir başkası tarafından DEĞİŞTİRİLMİŞ.!!!"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_NO = %1").arg(no)), 1);
    EXPECT_FALSE(w.isNull());
}

// A carried-over receipt of 333,33 deleted through the window stays beside
// its counter-entry; opened again it shows as undone, and neither "Kaydet"
// nor a second "Sil" moves any account.
TEST_F(CariIslemWindowTest, AnUndoneCarriedOverReceiptIsShownUndoneAndNeverChangedAgain)
{
    const int genel = account(QStringLiteral("GENEL HESAP"));
    const int no = movement(9, 1, genel, 333.33, 1);
    open(no);
    {
        platform::ui::MessageResponder yes(MsgButton::Yes);
        QTest::mouseClick(w->Bt_Sil, Qt::LeftButton);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(w.isNull());
    EXPECT_DOUBLE_EQ(balance(1), 0);
    EXPECT_DOUBLE_EQ(balance(genel), 0);

    // The cash statement lists it beside its counter-entry, both marked.
    const auto lines = lists::readStatementLines(reader(), 1, {}, {}, false);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].FIS_NO, no);
    EXPECT_TRUE(lines[0].undone);
    EXPECT_EQ(lines[0].ACIKLAMA, "(İPTAL EDİLMİŞ) eski");
    EXPECT_EQ(lines[1].REC_COD, 514);
    EXPECT_TRUE(lines[1].undone);
    EXPECT_EQ(lines[1].ACIKLAMA, "(İPTAL EDİLMİŞ) " + kDevirCariIslemIptal);

    open(no);
    EXPECT_EQ(w->Label_IslemTuru->text(), "KASA TAHSILAT  (İPTAL EDİLMİŞ)");
    w->Edit_Meblag->setFocus();
    w->Edit_Meblag->selectAll();
    QTest::keyClicks(w->Edit_Meblag, "500");
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{documents::kDevirZatenIptal});
    EXPECT_DOUBLE_EQ(column(no, "MEBLAG").toDouble(), 333.33);
    EXPECT_DOUBLE_EQ(balance(1), 0);
    EXPECT_DOUBLE_EQ(balance(genel), 0);
    ASSERT_FALSE(w.isNull());

    platform::ui::MessageResponder yes(MsgButton::Yes);
    QTest::mouseClick(w->Bt_Sil, Qt::LeftButton);
    EXPECT_EQ(testsupport::texts(yes),
              (QStringList{"Bu Kayıtı silmek istediğinizden emin misiniz ? ", documents::kDevirZatenIptal}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM"), 2);
    EXPECT_DOUBLE_EQ(balance(1), 0);
}

// A row fixed for good is told so before any input's check, in its own
// words: a counter-entry (the one-sided 513 that cancelled a carried-over
// agent collection) with its amount changed says that it is a counter-entry,
// not that an account is missing; an undone receipt with its amount emptied
// says that it is undone, not that the amount is missing.  Nothing moves.
TEST_F(CariIslemWindowTest, AFixedRowIsToldBeforeTheInputsChecks)
{
    const int carried = movement(5, 1, 0, 120, 1);
    const int counter = books::movement(db, {{"RECORD_CODE", 513}, {"BORCLUCARIRECORDNO", 0},
                                             {"ALACAKLICARIRECORDNO", 1}, {"REFERANS1RECORDNO", carried},
                                             {"REFERANS2RECORDNO", 77}, {"MEBLAG", 120.0}, {"IPTALKODU", 1},
                                             {"ACIKLAMA", "iptal"}});
    const int receipt = movement(9, 1, gider, 333.33, 1);
    books::set(db, "CARIISLEM", movement(514, gider, 1, 333.33), {{"REFERANS1RECORDNO", receipt}});
    const double cash = balance(1);

    struct Case {
        const char* what;
        int row;
        const char* amount;
        QString told;
    };
    for (const Case& c : {Case{"counter-entry, amount changed", counter, "150", documents::kIptalKaydiDegismez},
                          Case{"undone receipt, amount emptied", receipt, "0", documents::kDevirZatenIptal}}) {
        SCOPED_TRACE(c.what);
        open(c.row);
        EXPECT_TRUE(w->Label_IslemTuru->text().endsWith(QStringLiteral("(İPTAL EDİLMİŞ)")));
        retype(w->Edit_Meblag, c.amount);
        {
            platform::ui::MessageResponder ok(MsgButton::Ok);
            QTest::keyClick(w, Qt::Key_F2);
            EXPECT_EQ(testsupport::texts(ok), QStringList{c.told});
        }
        {
            platform::ui::MessageResponder yes(MsgButton::Yes);
            QTest::mouseClick(w->Bt_Sil, Qt::LeftButton);
            EXPECT_EQ(testsupport::texts(yes),
                      (QStringList{"Bu Kayıtı silmek istediğinizden emin misiniz ? ", c.told}));
        }
        ASSERT_FALSE(w.isNull());
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_DOUBLE_EQ(column(counter, "MEBLAG").toDouble(), 120);
    EXPECT_DOUBLE_EQ(column(receipt, "MEBLAG").toDouble(), 333.33);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM"), 4);
    EXPECT_DOUBLE_EQ(balance(1), cash);
}

}  // namespace cari_islem_test
