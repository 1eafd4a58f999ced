// The customer card's own behaviour: a new customer typed in by a user and
// the sub-account card asked for, the columns the card fills itself, the
// district-list mark, deletion with the customer's account row and its
// refusals, and the card's rights.
#include "Books.h"
#include "CardFixture.h"

#include "data/Rights.h"
#include "data/Unit_ZELPData.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"
#include "records/RecordsWindows.h"
#include "records/Unit_Musteri.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace records;
using testsupport::texts;
using platform::ui::Message;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

// Readable QString values in failure messages.

namespace {

const QString kNotReady = QStringLiteral("Henüz Tamamlanmadı...!");
const QString kHistoryRefusal =
    QStringLiteral("Bu müşterinin satış, tahsilat, iade veya cari hareket kayıtları bulunduğundan silinemez.!");

// A started data module on a private database copy, in a temporary working
// folder, with one group, city and district to pick.
class MusteriCardTest : public CardFixture<TForm_Musteri> {
protected:
    void SetUp() override
    {
        CardFixture::SetUp();
        grant({"MUSTERI_TANIM", "MUSTERI_DEG", "MUSTERI_SIL", "MUSTERI_DETAY", "MESAJ_VER", "EKHESAP_TANIM"});
        books::groupName(db, "MSTRGRUP1", 1, "SEBZE");
        books::placeName(db, "SEHIRLER", "ANTALYA");
        books::placeName(db, "ILCELER", "KUMLUCA");
    }
    void grant(std::initializer_list<const char*> flags)
    {
        dm->Options.clear();
        for (const char* flag : flags)
            dm->Options.setFlag(QString::fromLatin1(flag), true);
    }
    TForm_Musteri* openCard() { return showCard(new TForm_Musteri); }

    int addCustomer(int recordId, const QString& adi)
    {
        return books::customer(db, {{"RECORD_ID", recordId}, {"ID", QStringLiteral("K%1").arg(recordId)},
                                    {"ADI", adi}, {"SOYADI", "Kaya"}, {"UNVAN", adi + " Kaya"}, {"GRUP1", "SEBZE"},
                                    {"ADRES", "Merkez"}, {"SEHIR", "ANTALYA"}, {"OZEL", 1}});
    }
    int addEkHesap(int musteri, int code)
    {
        return books::subAccount(db, {{"RECORD_CODE", code}, {"MUSTERIRECORDNO", musteri}, {"GRUP1", "BUĞDAY"},
                                      {"GRUP2", "2024"}});
    }
    int accountOf(int musteri)
    {
        return db.scalar(QStringLiteral("SELECT RECORD_NO FROM CARI WHERE RECORD_CODE = 5 AND REFERANSRECORDNO = %1")
                             .arg(musteri))
            .toInt();
    }
    QVariant field(int recordNo, const QString& col)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM MUSTERI WHERE RECORD_NO = %2").arg(col).arg(recordNo));
    }

    void fillRequired(const QString& adi, const QString& soyadi = QStringLiteral("Yılmaz"))
    {
        type(card->DBEdit_MusteriADi, adi);
        type(card->DBEdit_MusteriSOYADi, soyadi);
        type(card->RxLookupEdit_Grup1, QStringLiteral("SEBZE"));
        type(card->DBEdit_Adres, QStringLiteral("Merkez Mah."));
        type(card->RxLookupEdit_Sehir, QStringLiteral("ANTALYA"));
    }
    void pick(int recordId)
    {
        card->DBEdit_MusteriNO->clear();
        type(card->DBEdit_MusteriNO, QString::number(recordId));
        QTest::keyClick(card->grid(), Qt::Key_Return);
        ASSERT_EQ(card->mode(), CardMode::Edit);
    }

    MessageResponder yesToTheRest{MsgButton::Yes};
};

}  // namespace

TEST_F(MusteriCardTest, NewUserTypesACustomerAndTheSubAccountCardIsAskedFor)
{
    ASSERT_TRUE(openFromMenu(shell::OpenerId::Action_MusteriNIOEOD, "TForm_Musteri"));
    EXPECT_EQ(card->windowTitle(), "e-vorn  Müşteri Tanıtımı");
    ASSERT_TRUE(card->DBEdit_MusteriADi->hasFocus());

    MessageResponder responder([](const Message& m) {
        return m.text == kNotReady ? MsgButton::Abort : MsgButton::Ok;
    });
    // Name, surname, title (left empty), tax office, tax number, group 1,
    // groups 2 and 3, address, district, city, telephone, fax, mobile,
    // identity number, father's name, risk: Enter after each.
    for (const char* text : {"Ayşe", "Demir", "", "", "", "SEBZE", "", "", "Köy Yolu 5", "KUMLUCA", "ANTALYA",
                             "05321234567", "", "", "", "", "1234567,5"}) {
        typeInFocus(QString::fromUtf8(text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_TRUE(card->CheckBox_Hatirlat->hasFocus());
    EXPECT_EQ(card->CurrencyEdit_Risk->text(), "1.234.567,5 YTL");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);

    ASSERT_GE(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text,
              "Yeni Müşteri Kaydedildi.\r\nYeni Müşteri NO : 1.\r\nYeni Müşteri KODU : 00000001.");
    EXPECT_EQ(responder.messages()[0].kind, MsgKind::Information);
    const int rec = db.scalar("SELECT RECORD_NO FROM MUSTERI WHERE ADI = 'Ayşe'").toInt();
    ASSERT_GT(rec, 0);
    EXPECT_EQ(field(rec, "SOYADI").toString(), "Demir");
    EXPECT_EQ(field(rec, "UNVAN").toString(), "Ayşe Demir");
    EXPECT_EQ(field(rec, "ADRES").toString(), "Köy Yolu 5");
    EXPECT_EQ(field(rec, "ILCE").toString(), "KUMLUCA");
    EXPECT_EQ(field(rec, "TELEFON").toString(), "05321234567");
    EXPECT_DOUBLE_EQ(field(rec, "RISK").toDouble(), 1234567.5);
    EXPECT_EQ(field(rec, "SUBE").toString(), "MERKEZ");
    EXPECT_EQ(field(rec, "OZEL").toInt(), 1);
    EXPECT_EQ(field(rec, "RECORD_CODE").toInt(), 1);
    EXPECT_TRUE(field(rec, "ILCETARIM").isNull());  // the box was never used
    EXPECT_GT(accountOf(rec), 0);                  // made by the database

    // The sub-account card is asked for the new customer.
    if (shell::windowReady(shell::openerRow(shell::OpenerId::ShowEkHesap))) {
        QWidget* ekHesap = shell::windowReference("TForm_EkHesap");
        ASSERT_TRUE(ekHesap);
        EXPECT_EQ(ekHesap->windowTitle(), "e-vorn   Ek Hesap Tanıtımı ; (1, Ayşe Demir)");
    } else {
        EXPECT_EQ(texts(responder), (QStringList{responder.messages()[0].text, kNotReady}));
    }
    EXPECT_EQ(card->mode(), CardMode::Insert);
    EXPECT_TRUE(card->DBEdit_MusteriADi->text().isEmpty());
}

TEST_F(MusteriCardTest, TitleDefaultsToTheNamesAndTheDistrictMarkIsWrittenOnceUsed)
{
    openCard();
    struct Case {
        QString adi, soyadi;
        int clicks;  // on the district-list box
        QString unvan;
        QVariant ilceTarim;
    };
    const QString adi24 = QStringLiteral("Abdurrahman Şerafettin A");
    const QString soyadi24 = QStringLiteral("Karamustafaoğulları Beyz");
    const Case cases[] = {
        {"Ali", "Kaya", 0, "Ali Kaya", QVariant()},
        {adi24, soyadi24, 1, (adi24 + ' ' + soyadi24).left(48), 1},
        {"Veli", "Kaya", 2, "Veli Kaya", 0},
    };
    for (const Case& c : cases) {
        fillRequired(c.adi, c.soyadi);
        for (int i = 0; i < c.clicks; ++i)
            card->CB_ILCETARIM->click();
        card->Action_Kaydet->trigger();
        const int rec = db.scalar("SELECT MAX(RECORD_NO) FROM MUSTERI").toInt();
        EXPECT_EQ(field(rec, "UNVAN").toString(), c.unvan);
        EXPECT_EQ(field(rec, "ILCETARIM"), c.ilceTarim) << c.adi.toStdString();
        EXPECT_FALSE(card->CB_ILCETARIM->isChecked());  // the next row starts unchecked
    }

    // A picked customer shows its mark; saving without touching the box keeps it.
    pick(2);
    EXPECT_TRUE(card->CB_ILCETARIM->isChecked());
    card->DBEdit_Telefon->setFocus();
    typeInFocus("1");
    card->Action_Kaydet->trigger();
    EXPECT_EQ(db.scalar("SELECT ILCETARIM FROM MUSTERI WHERE RECORD_ID = 2").toInt(), 1);
}

TEST_F(MusteriCardTest, SilIsOfferedOnlyWithoutOpenSubAccountsAndWithTheRight)
{
    struct Case {
        std::vector<int> subAccounts;  // their codes
        bool right;
        bool sil;
        bool seasonEnd;
    };
    const Case cases[] = {
        {{}, true, true, false},     {{1}, true, false, false}, {{3}, true, false, false},
        {{5}, true, true, true},     {{5, 1}, true, false, true}, {{}, false, false, false},
    };
    openCard();
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        const int rec = addCustomer(n, QStringLiteral("Kisi%1").arg(n));
        for (int code : c.subAccounts)
            addEkHesap(rec, code);
        dm->Options.setFlag("MUSTERI_SIL", c.right);
        pick(n);
        EXPECT_EQ(card->Action_Sil->isEnabled(), c.sil) << n;
        EXPECT_EQ(card->Action_SezonSonuEkHesaplar->isEnabled(), c.seasonEnd) << n;
        EXPECT_TRUE(card->Action_EkHesap->isEnabled());
        EXPECT_TRUE(card->BitBtn_Islemler->isEnabled());
        card->Action_Vazgec->trigger();
        EXPECT_FALSE(card->Action_Sil->isEnabled());
        EXPECT_FALSE(card->Action_EkHesap->isEnabled());
        EXPECT_FALSE(card->BitBtn_Islemler->isEnabled());
    }
}

TEST_F(MusteriCardTest, DeleteAsksThenRemovesTheCustomerWithItsAccountRow)
{
    const int rec = addCustomer(12, "Ahmet");
    const int closed = addEkHesap(rec, 5);  // a season-closed sub-account without history
    const int account = accountOf(rec);
    ASSERT_GT(account, 0);
    openCard();
    for (MsgButton answer : {MsgButton::No, MsgButton::Yes}) {
        pick(12);
        ASSERT_TRUE(card->Action_Sil->isEnabled());
        EXPECT_EQ(askDeletion(answer), "Müşteri NO : 12.\r\nMüşteri KODU : K12.\r\nMüşteri Adı : Ahmet.\r\n"
                                       "Müşteri Soyadı : Kaya.\r\nBu müşteriyi silmek istediğinizden emin misiniz?");
        const bool deleted = answer == MsgButton::Yes;
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM MUSTERI WHERE RECORD_NO = %1").arg(rec)).toInt(),
                  deleted ? 0 : 1);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CARI WHERE RECORD_NO = %1").arg(account)).toInt(),
                  deleted ? 0 : 1);
        EXPECT_EQ(card->mode(), deleted ? CardMode::Insert : CardMode::Edit);
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM EKHESAP WHERE RECORD_NO = %1").arg(closed)).toInt(), 1);
}

TEST_F(MusteriCardTest, DeleteIsRefusedWhileTheCustomerHasHistory)
{
    // Each row names the customer, one of its sub-accounts or its account
    // in the column given.
    using Row = int (*)(testsupport::TestDatabase&, const books::Values&);
    enum class Names { Customer, SubAccount, Account };
    struct Case {
        const char* what;
        Row row;
        const char* column;
        Names names;
        books::Values values{};
    };
    const books::Values amount{{"MEBLAG", 10.0}};
    const books::Values transfer{{"RECORD_CODE", 513}, {"MEBLAG", 10.0}};
    const Case cases[] = {
        {"sale line of the customer", books::saleLine, "MUSTERIRECORDNO", Names::Customer},
        {"sale line of a season-closed sub-account", books::saleLine, "EKHESAPRECORDNO", Names::SubAccount},
        {"collection of the customer", books::collection, "MUSTERIRECORDNO", Names::Customer, amount},
        {"collection of a sub-account", books::collection, "EKHESAPRECORDNO", Names::SubAccount, amount},
        {"return line of the customer", books::returnLine, "MUSTERIRECORDNO", Names::Customer},
        {"return line of a sub-account", books::returnLine, "EKHESAPRECORDNO", Names::SubAccount},
        {"account debited", books::movement, "BORCLUCARIRECORDNO", Names::Account, transfer},
        {"account credited", books::movement, "ALACAKLICARIRECORDNO", Names::Account, transfer},
    };
    openCard();
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        const int rec = addCustomer(n, QStringLiteral("Kisi%1").arg(n));
        const int ekHesap = addEkHesap(rec, 5);
        const int account = accountOf(rec);
        books::Values values = c.values;
        values[c.column] = c.names == Names::Customer ? rec : c.names == Names::SubAccount ? ekHesap : account;
        c.row(db, values);
        pick(n);
        ASSERT_TRUE(card->Action_Sil->isEnabled()) << c.what;
        MessageResponder responder(MsgButton::Yes);
        card->Action_Sil->trigger();
        ASSERT_EQ(responder.messages().size(), 1u) << c.what;
        EXPECT_EQ(responder.messages()[0].text, kHistoryRefusal) << c.what;
        EXPECT_EQ(responder.messages()[0].kind, MsgKind::Error);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM MUSTERI WHERE RECORD_NO = %1").arg(rec)).toInt(), 1)
            << c.what;
        EXPECT_EQ(accountOf(rec), account) << c.what;
        card->Action_Vazgec->trigger();
    }
}

TEST_F(MusteriCardTest, DeleteWithoutTheAccountRowFailsAndKeepsTheCustomer)
{
    const int rec = addCustomer(12, "Ahmet");
    db.exec(QStringLiteral("DELETE FROM CARI WHERE RECORD_CODE = 5 AND REFERANSRECORDNO = %1").arg(rec));
    openCard();
    pick(12);
    MessageResponder responder(MsgButton::Yes);
    card->Action_Sil->trigger();
    ASSERT_EQ(responder.messages().size(), 2u);  // the question, then the failure
    const Message& failed = responder.messages()[1];
    EXPECT_EQ(failed.text, "SİLME İŞLEMİ GERÇEKLEŞTİRİLEMEDİ.!\r\nBİLİNMEYEN BİR HATA OLUŞTU.?");
    EXPECT_EQ(failed.kind, MsgKind::Error);
    EXPECT_EQ(failed.helpContext, 1115);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM MUSTERI WHERE RECORD_NO = %1").arg(rec)).toInt(), 1);
    // Browsing the stored row until the next command: Kaydet writes nothing.
    EXPECT_EQ(card->mode(), CardMode::Browse);
    EXPECT_EQ(card->DBEdit_MusteriADi->text(), "Ahmet");
    responder.clear();
    card->Action_Kaydet->trigger();
    EXPECT_TRUE(responder.messages().empty());
}

TEST_F(MusteriCardTest, CardRefusesUsersWithoutTheRightToAddCustomers)
{
    makeMainForm();
    registerRecordWindows();
    struct Case {
        bool mesajVer;
        QStringList messages;
    };
    const Case cases[] = {{true, {"Müşteri Tanımlama Hakkınız Verilmemiştir."}}, {false, {}}};
    for (const Case& c : cases) {
        grant({"MUSTERI_SIL"});
        dm->Options.setFlag("MESAJ_VER", c.mesajVer);
        MessageResponder responder;
        form->command(shell::OpenerId::Action_MusteriNIOEOD)->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(texts(responder), c.messages);
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(responder.messages()[0].kind, MsgKind::Confirmation);
            EXPECT_EQ(responder.messages()[0].buttons, unsigned(MsgButton::Ok));
        }
        EXPECT_FALSE(shell::windowReference("TForm_Musteri"));
        EXPECT_FALSE(QFile::exists(working.file("ZELP.P01")));  // the user's layout is left alone
    }

    // Without the delete right Sil is not offered; asked anyway, it refuses.
    grant({"MUSTERI_TANIM", "MESAJ_VER"});
    addCustomer(12, "Ahmet");
    openCard();
    pick(12);
    EXPECT_FALSE(card->Action_Sil->isEnabled());
    EXPECT_FALSE(card->Action_Detay->isEnabled());
    EXPECT_FALSE(card->Action_Kaydet->isEnabled());
    MessageResponder responder;
    card->Action_SilExecute();
    EXPECT_EQ(texts(responder), QStringList{"Müşteri Silme Hakkınız Verilmemiştir."});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MUSTERI WHERE RECORD_ID = 12").toInt(), 1);
}

// Another user holds the customer's row while this one saves a change: the
// card tells it in Turkish alone (the engine's words would only number its
// transactions), without the general failure message, keeps what was
// typed, and the save goes through once the other user is done.
TEST_F(MusteriCardTest, ASaveMeetingAnotherUsersChangeIsToldInTurkishAndCanBeTriedAgain)
{
    const int rec = addCustomer(1, QStringLiteral("Ali"));
    openCard();
    pick(1);
    type(card->DBEdit_Telefon, QStringLiteral("05321112233"));

    platform::db::Connection other(db.params());
    auto holder = std::make_unique<platform::db::UnitOfWork>(other);
    platform::db::Query(*holder, QStringLiteral("UPDATE MUSTERI SET ADRES = 'Öteki' WHERE RECORD_NO = %1").arg(rec))
        .execute();

    MessageResponder responder;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    ASSERT_EQ(texts(responder), QStringList{platform::ui::kSaveConflictText});
    EXPECT_EQ(responder.messages()[0].kind, MsgKind::Error);
    EXPECT_TRUE(responder.messages()[0].detail.isEmpty());
    EXPECT_EQ(card->DBEdit_Telefon->text(), "05321112233");
    EXPECT_TRUE(field(rec, "TELEFON").toString().isEmpty());

    holder->rollback();
    holder.reset();
    responder.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(field(rec, "TELEFON").toString(), "05321112233");
    EXPECT_FALSE(texts(responder).contains(platform::ui::kSaveConflictText));
}
