// The bank card through its window: a new bank typed in and saved with its
// three accounts, found, renamed (the accounts with it) and deleted with
// them; the card-terminal inputs following the "Post Cihaz" choice and the
// day count kept for a new row; the required checks one after the other;
// Sil, Kaydet and Detay by the rights and the accounts' movements; the
// label that closes the card.
#include "Books.h"
#include "CardFixture.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/Messages.h"
#include "records/Unit_Banka.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace records;
using testsupport::texts;
using platform::ui::Message;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using platform::ui::MsgKind;


namespace {


// Two banks written as the card writes them (RECORD_NO 5 and 6) with their
// accounts; bank 5 has a card terminal paying after 30 days.
class BankaCardTest : public CardFixture<TForm_Banka> {
protected:
    void SetUp() override
    {
        CardFixture::SetUp();
        grantOnly({"BANKA_TANIM", "BANKA_DEG", "BANKA_SIL", "BANKA_DETAY", "MESAJ_VER"});
        addBank(5, "AKBANK", 1, "T-77", 30);
        addBank(6, "VAKIFBANK", 0, "", 0);
    }
    void addBank(int recordNo, const char* name, int postVar, const char* device, int days)
    {
        books::bank(db, {{"RECORD_NO", recordNo}, {"RECORD_ID", recordNo}, {"ADI", QString::fromUtf8(name)},
                         {"SUBEADI", "MERKEZ"}, {"SUBEKODU", "100"}, {"HESAPNO", "555"}, {"POST_VAR", postVar},
                         {"POST_CIHAZ_NO", QString::fromUtf8(device)}, {"\"GUN SAYISI\"", days}});
        const char* prefixes[] = {"BM", "BK", "BT"};
        const int kinds[] = {33, 65, 129};
        for (int i = 0; i < 3; ++i) {
            const int n = recordNo * 10 + i;
            books::account(db, {{"RECORD_NO", n}, {"RECORD_CODE", kinds[i]}, {"RECORD_ID", -n},
                                {"ID", QLatin1String(prefixes[i]) + QStringLiteral("%1").arg(n, 6, 10, QChar('0'))},
                                {"ADI", QString::fromUtf8(name)}, {"REFERANSRECORDNO", recordNo}});
        }
    }
    TForm_Banka* openCard() { return showCard(new TForm_Banka); }

    void pick(int recordId)
    {
        pickByNumber({card->DBEdit_BankaNO, card->DBEdit_BankaKODu, card->DBEdit_BankaADi}, recordId);
    }
    void typeBank(const QString& name)
    {
        card->DBEdit_BankaADi->setText(name);
        card->DBEdit_SubeAdi->setText(QStringLiteral("ÇARŞI"));
        card->DBEdit_SubeKodu->setText("123");
        card->DBEdit_HesapNo->setText("987654");
    }
    QVariant bankColumn(const QString& adi, const char* col)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM BANKA WHERE ADI = '%2'").arg(QLatin1String(col), adi));
    }
    // The bank's accounts as "code RECORD_ID ID ADI", by code.
    QStringList accountsOf(int bank)
    {
        QStringList rows;
        for (int kind : {33, 65, 129}) {
            const QString where =
                QStringLiteral(" FROM CARI WHERE RECORD_CODE = %1 AND REFERANSRECORDNO = %2").arg(kind).arg(bank);
            if (db.scalar("SELECT COUNT(*)" + where).toInt() == 0)
                continue;
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(kind)
                        .arg(db.scalar("SELECT RECORD_ID" + where).toInt())
                        .arg(db.scalar("SELECT ID" + where).toString(), db.scalar("SELECT ADI" + where).toString());
        }
        return rows;
    }
    bool terminalInputsEnabled() const
    {
        return card->DBEdit_CIHAZ_NO->isEnabled() && card->DBEdit_GUN->isEnabled()
               && card->Label_CihazNo->isEnabled() && card->Label_Gun->isEnabled();
    }
    bool terminalInputsDisabled() const
    {
        return !card->DBEdit_CIHAZ_NO->isEnabled() && !card->DBEdit_GUN->isEnabled()
               && !card->Label_CihazNo->isEnabled() && !card->Label_Gun->isEnabled();
    }

    // A search typed into a new row's number input is a change: a pick asks.
    MessageResponder yesToTheRest{MsgButton::Yes};
};

}  // namespace

TEST_F(BankaCardTest, NewBanksGetTheirAccountsAreRenamedAndDeletedWithThem)
{
    openCard();
    EXPECT_EQ(card->windowTitle(), QStringLiteral("e-vorn  Banka Tanıtımı"));
    // A new row shows every bank by name.
    EXPECT_EQ(listedNames(), (QStringList{"AKBANK", "VAKIFBANK"}));
    EXPECT_EQ(card->StatusBar_Panel2->text(), "1 : 2");

    // An empty account table: the accounts are -1, -2, -3; the last account
    // being 41: -42, -43, -44.
    struct Case {
        const char* name;
        int lastAccount;  // 0: none
        int expectedId;
        QStringList accounts;
    };
    const Case cases[] = {
        {"ZİRAAT", 0, 7, {"33 -1 BM000001 ZİRAAT", "65 -2 BK000002 ZİRAAT", "129 -3 BT000003 ZİRAAT"}},
        {"HALKBANK", 41, 8, {"33 -42 BM000042 HALKBANK", "65 -43 BK000043 HALKBANK", "129 -44 BT000044 HALKBANK"}},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(c.name);
        db.exec("DELETE FROM CARI");
        if (c.lastAccount)
            books::account(db, {{"RECORD_NO", c.lastAccount}, {"RECORD_CODE", 3}, {"RECORD_ID", c.lastAccount},
                                {"ADI", "KASA 2"}});
        MessageResponder saved(MsgButton::Yes);
        typeBank(name);
        card->RadioButton_Yok->click();
        card->Action_Kaydet->trigger();
        EXPECT_EQ(texts(saved), QStringList{QStringLiteral("Yeni Banka Kaydedildi.\r\nYeni Banka NO : %1.\r\nYeni "
                                                           "Banka KODU : 0000000%1.")
                                                .arg(c.expectedId)});
        const int rec = bankColumn(name, "RECORD_NO").toInt();
        ASSERT_GT(rec, 0);
        EXPECT_EQ(bankColumn(name, "RECORD_CODE").toInt(), 1);
        EXPECT_EQ(bankColumn(name, "POST_VAR").toInt(), 0);
        EXPECT_EQ(bankColumn(name, "\"GUN SAYISI\"").toInt(), 0);
        EXPECT_TRUE(bankColumn(name, "POST_CIHAZ_NO").isNull());
        EXPECT_EQ(accountsOf(rec), c.accounts);
        EXPECT_EQ(card->mode(), CardMode::Insert);
    }
    EXPECT_EQ(listedNames(), (QStringList{"AKBANK", "HALKBANK", "VAKIFBANK", "ZİRAAT"}));

    // Renamed: the three accounts take the new name in the same save.
    pick(8);
    EXPECT_TRUE(card->RadioButton_Yok->isChecked());
    EXPECT_TRUE(card->Action_Sil->isEnabled());
    const int halk = card->recordNo();
    MessageResponder saved(MsgButton::Yes);
    card->DBEdit_BankaADi->setText(QStringLiteral("HALK BANKASI"));
    card->Action_Kaydet->trigger();
    EXPECT_EQ(texts(saved), QStringList{"Banka Kaydedildi.\r\nBanka NO : 8.\r\nBanka KODU : 00000008."});
    EXPECT_EQ(accountsOf(halk), (QStringList{"33 -42 BM000042 HALK BANKASI", "65 -43 BK000043 HALK BANKASI",
                                             "129 -44 BT000044 HALK BANKASI"}));

    // Deleted after the question, with its accounts; the others stay.
    pick(8);
    const int accounts = db.scalar("SELECT COUNT(*) FROM CARI").toInt();
    MessageResponder yes(MsgButton::Yes);
    card->Action_Sil->trigger();
    EXPECT_EQ(texts(yes), QStringList{"Banka NO : 8.\r\nBanka KODU : 00000008.\r\nBanka Adı : HALK BANKASI.\r\n"
                                      "Bu bankayı silmek istediğinizden emin misiniz?"});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM BANKA WHERE RECORD_NO = %1").arg(halk)).toInt(), 0);
    EXPECT_TRUE(accountsOf(halk).isEmpty());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM CARI").toInt(), accounts - 3);
    EXPECT_EQ(card->mode(), CardMode::Insert);
    EXPECT_EQ(listedNames(), (QStringList{"AKBANK", "VAKIFBANK", "ZİRAAT"}));
}

TEST_F(BankaCardTest, TerminalInputsFollowTheChoiceAndTheDayCountStaysForANewRow)
{
    openCard();
    // A new row has no choice: the terminal's inputs are off.
    EXPECT_FALSE(card->RadioButton_Var->isChecked());
    EXPECT_FALSE(card->RadioButton_Yok->isChecked());
    EXPECT_TRUE(terminalInputsDisabled());
    card->RadioButton_Var->click();
    EXPECT_TRUE(terminalInputsEnabled());
    card->RadioButton_Yok->click();
    EXPECT_TRUE(terminalInputsDisabled());

    // A picked bank's terminal is shown; a row without one switches off.
    pick(5);
    EXPECT_TRUE(card->RadioButton_Var->isChecked());
    EXPECT_TRUE(terminalInputsEnabled());
    EXPECT_EQ(card->DBEdit_CIHAZ_NO->text(), "T-77");
    EXPECT_EQ(card->DBEdit_GUN->value(), 30);
    pick(6);
    EXPECT_TRUE(terminalInputsDisabled());
    EXPECT_EQ(card->DBEdit_GUN->value(), 0);
    pick(5);

    // Enter walks the name, branch, code and account number to Kaydet; the
    // device number goes to Kaydet too.
    card->DBEdit_BankaADi->setFocus();
    for (QWidget* next : std::initializer_list<QWidget*>{card->DBEdit_SubeAdi, card->DBEdit_SubeKodu,
                                                         card->DBEdit_HesapNo, card->BitBtn_Kaydet}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    card->DBEdit_CIHAZ_NO->setFocus();
    QTest::keyClick(card->DBEdit_CIHAZ_NO, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), card->BitBtn_Kaydet);

    // A new row keeps the day count last shown, and is saved with it.
    card->Action_Vazgec->trigger();
    EXPECT_EQ(card->mode(), CardMode::Insert);
    EXPECT_EQ(card->DBEdit_GUN->value(), 30);
    EXPECT_TRUE(card->DBEdit_CIHAZ_NO->text().isEmpty());
    EXPECT_TRUE(terminalInputsDisabled());
    typeBank(QStringLiteral("GARANTİ"));
    card->Action_Kaydet->trigger();
    EXPECT_EQ(bankColumn(QStringLiteral("GARANTİ"), "\"GUN SAYISI\"").toInt(), 30);
    EXPECT_TRUE(bankColumn(QStringLiteral("GARANTİ"), "POST_VAR").isNull());
}

TEST_F(BankaCardTest, RequiredChecksShowTheirMessagesOneAfterTheOther)
{
    openCard();
    const int banks = db.scalar("SELECT COUNT(*) FROM BANKA").toInt();
    const Message required{QStringLiteral("Adı, Şube Adı, Şube Kodu ve Hesap No alanları boş bırakılamaz.!"),
                           MsgKind::Error, MsgButton::Ok | MsgButton::Help, 1113, {}, {}};
    const Message noDevice{QStringLiteral("Ödeme Kayıt edici cihaz no girilmemiş"), MsgKind::Warning,
                           unsigned(MsgButton::Ok), 0, {}, {}};
    const Message noDays{QStringLiteral("Gün sayısı Verilmemiş"), MsgKind::Warning, unsigned(MsgButton::Ok), 0,
                         {}, {}};
    struct Case {
        const char* what;
        const char* branch;
        const char* device;
        int days;
        std::vector<Message> expected;
        bool branchFocused;  // the first empty required input takes the focus
    };
    const Case cases[] = {
        {"all three", "", "", 0, {required, noDevice, noDays}, true},
        {"no device", "ÇARŞI", "", 15, {noDevice}, false},
        {"no days", "ÇARŞI", "T-1", 0, {noDays}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        typeBank(QStringLiteral("DENİZBANK"));
        card->DBEdit_SubeAdi->setText(QString::fromUtf8(c.branch));
        card->RadioButton_Var->click();
        card->DBEdit_CIHAZ_NO->setText(QString::fromUtf8(c.device));
        card->DBEdit_GUN->setValue(c.days);
        MessageResponder answered(MsgButton::Ok);
        card->Action_Kaydet->trigger();
        ASSERT_EQ(answered.messages().size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(answered.messages()[i].text, c.expected[i].text);
            EXPECT_EQ(answered.messages()[i].kind, c.expected[i].kind);
            EXPECT_EQ(answered.messages()[i].buttons, c.expected[i].buttons);
            EXPECT_EQ(answered.messages()[i].helpContext, c.expected[i].helpContext);
        }
        if (c.branchFocused) {
            EXPECT_EQ(QApplication::focusWidget(), card->DBEdit_SubeAdi);
        }
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM BANKA").toInt(), banks);
        EXPECT_EQ(card->mode(), CardMode::Insert);
        EXPECT_EQ(card->DBEdit_BankaADi->text(), QStringLiteral("DENİZBANK"));
    }

    // A typed number another bank has: its message, then the save-failed one.
    card->DBEdit_BankaNO->setText("5");
    card->DBEdit_GUN->setValue(7);
    MessageResponder answered(MsgButton::Ok);
    card->Action_Kaydet->trigger();
    EXPECT_EQ(texts(answered), (QStringList{"Aynı numarada iki banka tanıtamazsınız.!", kSaveFailed}));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM BANKA").toInt(), banks);
}

TEST_F(BankaCardTest, RightsAndMovementsDecideTheRowCommands)
{
    // The bank's cheque account (65) has a movement: no Sil, even with the right.
    books::movement(db, {{"BORCLUCARIRECORDNO", 51}, {"ALACAKLICARIRECORDNO", 1}, {"MEBLAG", 10.0}});
    openCard();
    pick(5);
    EXPECT_FALSE(card->Action_Sil->isEnabled());
    EXPECT_TRUE(card->Action_Kaydet->isEnabled());
    EXPECT_TRUE(card->Action_Detay->isEnabled());
    EXPECT_TRUE(card->BitBtn_Islemler->isEnabled());
    pick(6);
    EXPECT_TRUE(card->Action_Sil->isEnabled());

    // The delete right taken away meanwhile: refused by name, nothing goes.
    grantOnly({"BANKA_TANIM", "MESAJ_VER"});
    {
        MessageResponder refused;
        card->Action_Sil->trigger();
        EXPECT_EQ(texts(refused), QStringList{"Banka Silme Hakkınız Verilmemiştir."});
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM BANKA WHERE RECORD_NO = 6").toInt(), 1);

    // Without the change, delete and detail rights the row commands stay off.
    pick(6);
    EXPECT_FALSE(card->Action_Sil->isEnabled());
    EXPECT_FALSE(card->Action_Kaydet->isEnabled());
    EXPECT_FALSE(card->Action_Detay->isEnabled());
    EXPECT_FALSE(card->BitBtn_Islemler->isEnabled());

    // Without the right to add banks the card refuses to open.
    delete card.data();
    grantOnly({"BANKA_DEG", "MESAJ_VER"});
    MessageResponder refused;
    TForm_Banka refusedCard;
    EXPECT_FALSE(refusedCard.createdOk());
    EXPECT_EQ(texts(refused), QStringList{"Banka Tanımlama Hakkınız Verilmemiştir."});
}

TEST_F(BankaCardTest, ClickOnTheDayCountLabelClosesLikeCik)
{
    openCard();
    // Unsaved changes: the closing question; No keeps the card.
    card->RadioButton_Var->click();
    typeBank(QStringLiteral("ING"));
    {
        MessageResponder no(MsgButton::No);
        QTest::mouseClick(card->Label_Gun, Qt::LeftButton);
        EXPECT_EQ(texts(no), QStringList{"Kayıt yapmadınız! Çıkmak istediğinizden emin misiniz?"});
        EXPECT_TRUE(card->isVisible());
    }
    // A picked row left as it was: the card closes without a question.
    pick(5);
    MessageResponder none(MsgButton::No);
    QTest::mouseClick(card->Label_Gun, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(none.messages().empty());
    EXPECT_TRUE(card.isNull());
}
