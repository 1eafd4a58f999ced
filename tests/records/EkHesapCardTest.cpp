// The sub-account card on a real database with real widgets: a customer's
// new sub-account, the checks before a save, the change of agent that moves
// the open sale lines (together with the row or not at all), picked rows and
// the conditions of a deletion.
#include "Books.h"
#include "CardFixture.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"
#include "records/Unit_EkHesap.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace records;
using testsupport::texts;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionParams;
using platform::ui::Message;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using platform::ui::MsgKind;


namespace {

const QString kRequired = QStringLiteral(
    "Tarla Türü ,Ürün, Sezon, Satış Fiyat Seviyesi,\r\nBorç Değerlendirme Seçenekleri ve Alan miktarı \n\r"
    "alanları boş bırakılamaz.!");
const QString kPastDue = QStringLiteral("Satışlar Vadesi bu günden küçük olamaz...");
const QString kAgentQuestion = QStringLiteral("Eski komisyoncudan tahsilat var!!!\r\nİşlemi onaylıyor musunuz?");

// A data module on a private database copy, in a temporary working folder,
// with group titles "Ürün" and "Sezon" (group 3 switched off), one crop, one
// season, one city, two agents and one customer.  Tests that change the
// schema do so before start().
class EkHesapCardTest : public CardFixture<TForm_EkHesap> {
protected:
    // Each test starts the module when its rows are in place.
    EkHesapCardTest() { startAtSetUp = false; }
    void SetUp() override
    {
        CardFixture::SetUp();
        books::settings(db, {{"EKHESAPGRUP1TITLE", "Ürün"}, {"EKHESAPGRUP2TITLE", "Sezon"}, {"EKHESAPGRUP3TITLE", ""}});
        books::groupName(db, "EKHESAPGRUP1", 1, "DOMATES");
        books::groupName(db, "EKHESAPGRUP2", 1, "2026");
        books::placeName(db, "SEHIRLER", "ANTALYA");
        agentA = agent(7, "Şükrü");
        agentB = agent(8, "Cemil");
        musteri = books::customer(db, {{"RECORD_ID", 7}, {"ADI", "Ali"}, {"SOYADI", "Veli"}, {"UNVAN", "Ali Veli"},
                                       {"GRUP1", "KÖY"}, {"ADRES", "Adres"}, {"SEHIR", "ANTALYA"}, {"OZEL", 1}});
    }
    void start()
    {
        startModule();
        grantOnly({"EKHESAP_TANIM", "EKHESAP_DEG", "EKHESAP_SIL", "MESAJ_VER"});
    }

    // As the opener makes it: for the customer, with a new row, then shown.
    TForm_EkHesap* openCard(int musteriRecordNo)
    {
        return showCard(static_cast<TForm_EkHesap*>(
            makeEkHesap({musteriRecordNo, 7, QStringLiteral("Ali"), QStringLiteral("Veli")})));
    }

    int agent(int no, const QString& adi)
    {
        return books::agent(db, {{"RECORD_ID", no}, {"ADI", adi}, {"SOYADI", "Hal"}});
    }
    int ekHesap(int code, const QString& ortak, int komisyoncu = 0, const QVariant& hesapVadesi = {})
    {
        return books::subAccount(db, {{"RECORD_CODE", code}, {"MUSTERIRECORDNO", musteri},
                                      {"KOMISYONCURECORDNO", komisyoncu}, {"ORTAK", ortak}, {"SATISFIYATSEVIYESI", 2},
                                      {"DONUM", 10.0}, {"ACIK_ALAN", 1}, {"HESAPVADESI", hesapVadesi}});
    }
    int slip(int ekh, int komisyoncu)
    {
        const QDate today = QDate::currentDate();
        return books::saleSlip(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekh},
                                    {"KOMISYONCURECORDNO", komisyoncu}, {"FISTARIHI", today}, {"INSERTDATE", today}});
    }
    int line(int fis, int ekh, int komisyoncu, double toplam, double tahsilat, int code = 1)
    {
        return books::saleLine(db, {{"RECORD_CODE", code}, {"SATISFISRECORDNO", fis}, {"MUSTERIRECORDNO", musteri},
                                    {"EKHESAPRECORDNO", ekh}, {"KOMISYONCURECORDNO", komisyoncu}, {"MALRECORDNO", 1},
                                    {"ISLEMTARIHI", QDate::currentDate()}, {"FIYAT", toplam}, {"TOPLAM", toplam},
                                    {"ESKIFIYAT", toplam}, {"ILKSATISFIYATI", toplam}, {"TAHSILATTOPLAMI", tahsilat}});
    }
    void collection(int ekh, int code)
    {
        const QDate today = QDate::currentDate();
        books::collection(db, {{"RECORD_CODE", code}, {"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekh},
                               {"FISTARIHI", today}, {"INSERTDATE", today}, {"MEBLAG", 10.0}, {"DAGITILANMEBLAG", 0.0}});
    }
    void returnLine(int ekh)
    {
        books::returnLine(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekh}, {"MALRECORDNO", 1},
                               {"ISLEMTARIHI", QDate::currentDate()}, {"FIYAT", 5.0}, {"TUTAR", 5.0}});
    }

    int agentOf(const char* table, int recordNo)
    {
        return db.scalar(QStringLiteral("SELECT KOMISYONCURECORDNO FROM %1 WHERE RECORD_NO = %2")
                             .arg(QLatin1String(table))
                             .arg(recordNo))
            .toInt();
    }
    QList<int> listed() const
    {
        QList<int> out;
        for (int r = 0; r < card->searchList()->rowCount(); ++r)
            out << card->searchList()->value(r, "RECORD_NO").toInt();
        return out;
    }
    void pick(int recordNo)
    {
        const int row = int(listed().indexOf(recordNo));
        ASSERT_GE(row, 0) << "sub-account " << recordNo << " is not listed";
        card->grid()->setCurrentRow(row);
        card->PickRecord();
        ASSERT_EQ(card->recordNo(), recordNo);
    }
    void chooseAgent(int recordNo)
    {
        const int i = card->RxDBLookupCombo_Komisyoncu->findData(recordNo);
        ASSERT_GE(i, 0);
        card->RxDBLookupCombo_Komisyoncu->setCurrentIndex(i);
    }

    // Everything a new sub-account needs, as a user enters it.
    void fillValid()
    {
        type(card->RxLookupEdit_Grup1, QStringLiteral("DOMATES"));
        type(card->RxLookupEdit_Grup2, QStringLiteral("2026"));
        card->EDT_TARLATURU->setCurrentIndex(1);
        card->RxDBComboBox_SatisFiyatSeviyesi->setCurrentIndex(2);
        card->CurrencyEdit_Donum->setValue(12.5);
        card->DBEdit_Adres->setFocus();
    }
    static bool focusIsIn(QWidget* input)
    {
        QWidget* f = QApplication::focusWidget();
        return f && (f == input || input->isAncestorOf(f));
    }

    int agentA = 0, agentB = 0, musteri = 0;
    MessageResponder yesToTheRest{MsgButton::Yes};
};

}  // namespace

// --- a customer's new sub-account ---------------------------------------------------

TEST_F(EkHesapCardTest, NewSubAccountIsSavedForTheCustomerAndListedAmongItsOpenOnes)
{
    const int open1 = ekHesap(1, "Eski");
    const int open3 = ekHesap(3, "Hatırlat");
    ekHesap(5, "Sezonu kapanmış");
    start();
    openCard(musteri);

    // The list holds the customer's open sub-accounts only; the new row
    // starts with rule 1 and group 3 is switched off.
    EXPECT_EQ(listed(), (QList<int>{open1, open3}));
    EXPECT_EQ(card->mode(), CardMode::Insert);
    EXPECT_EQ(card->BorcDegerlendirmeTipi->checkedId(), 1);
    EXPECT_FALSE(card->RxLookupEdit_Grup3->isEnabled());
    EXPECT_FALSE(card->Label_Grup3->isEnabled());
    EXPECT_EQ(card->Label_Grup1->text(), QStringLiteral("Ürün"));
    EXPECT_TRUE(card->Action_Kaydet->isEnabled());
    EXPECT_FALSE(card->Action_Sil->isEnabled());
    EXPECT_FALSE(card->Action_Satis->isEnabled());
    EXPECT_TRUE(card->Action_KomisyoncuNIOEOD->isEnabled());
    EXPECT_FALSE(card->hasUnsavedChanges());
    // Enter skips the switched-off group 3.
    card->RxLookupEdit_Grup2->setFocus();
    QTest::keyClick(card->RxLookupEdit_Grup2, Qt::Key_Return);
    EXPECT_TRUE(focusIsIn(card->RxDBComboBox_SatisFiyatSeviyesi));

    MessageResponder responder;
    fillValid();  // partner, agent and adviser left empty
    card->Action_Kaydet->trigger();

    EXPECT_EQ(texts(responder), QStringList{QStringLiteral("Yeni Ek Hesap Kaydedildi.")});
    Transaction tr(db.connection());
    Query q(tr, QStringLiteral("SELECT RECORD_NO, RECORD_CODE, ORTAK, KOMISYONCURECORDNO, DANISMANRECORDNO, GRUP1, "
                               "GRUP2, ACIK_ALAN, SATISFIYATSEVIYESI, DONUM, BORCDEGERLENDIRMETIPI, "
                               "SEZONSONUISLEMTARIHI, SEZONSONUISKONTOMIKTARI, SATISLARVADESI "
                               "FROM EKHESAP WHERE MUSTERIRECORDNO = :M AND RECORD_CODE < 5 ORDER BY RECORD_NO"));
    q.bind("M", musteri);
    q.exec();
    QList<int> found;
    for (; !q.eof(); q.next()) {
        found << q.value(0).toInt();
        if (q.value(0).toInt() == open1 || q.value(0).toInt() == open3)
            continue;
        EXPECT_EQ(q.value(1).toInt(), 1);
        EXPECT_EQ(q.value(2).toString(), QStringLiteral("*"));
        EXPECT_EQ(q.value(3).toInt(), 0);
        EXPECT_FALSE(q.value(3).isNull());
        EXPECT_EQ(q.value(4).toInt(), 0);
        EXPECT_FALSE(q.value(4).isNull());
        EXPECT_EQ(q.value(5).toString(), QStringLiteral("DOMATES"));
        EXPECT_EQ(q.value(6).toString(), QStringLiteral("2026"));
        EXPECT_EQ(q.value(7).toInt(), 1);   // "Açık Tarla"
        EXPECT_EQ(q.value(8).toInt(), 3);   // "3. Fiyat"
        EXPECT_DOUBLE_EQ(q.value(9).toDouble(), 12.5);
        EXPECT_EQ(q.value(10).toInt(), 1);
        EXPECT_EQ(q.value(11).toDate(), QDate(1899, 12, 30));
        EXPECT_DOUBLE_EQ(q.value(12).toDouble(), 0.0);
        EXPECT_TRUE(q.value(13).isNull());
    }
    q.close();
    ASSERT_EQ(found.size(), 3);
    // A new row is started and the list shows the new sub-account too.
    EXPECT_EQ(card->mode(), CardMode::Insert);
    EXPECT_EQ(listed(), found);
    EXPECT_EQ(card->CurrencyEdit_Donum->value(), 0.0);
}

// --- the checks before a save -----------------------------------------------------------

TEST_F(EkHesapCardTest, SaveChecksAreaRuleLevelGroupsKindAndDueDate)
{
    struct Case {
        const char* what;
        std::function<void(TForm_EkHesap*)> change;
        QStringList messages;
        std::function<QWidget*(TForm_EkHesap*)> focus;  // where the focus ends; null: not looked at
        bool saved;
    };
    const QDate today = QDate::currentDate();
    auto noRule = [](TForm_EkHesap* c) {
        c->BorcDegerlendirmeTipi->setExclusive(false);
        c->BorcDegerlendirmeTipi->checkedButton()->setChecked(false);
        c->BorcDegerlendirmeTipi->setExclusive(true);
    };
    const Case cases[] = {
        {"area 0.5", [](auto* c) { c->CurrencyEdit_Donum->setValue(0.5); }, {kRequired},
         [](auto* c) { return c->CurrencyEdit_Donum; }, false},
        {"no price level", [](auto* c) { c->RxDBComboBox_SatisFiyatSeviyesi->setCurrentIndex(-1); }, {kRequired},
         [](auto* c) { return c->RxDBComboBox_SatisFiyatSeviyesi; }, false},
        {"no season", [](auto* c) { c->RxLookupEdit_Grup2->setEditText(QString()); }, {kRequired},
         [](auto* c) { return c->RxLookupEdit_Grup2; }, false},
        {"no crop", [](auto* c) { c->RxLookupEdit_Grup1->setEditText(QString()); }, {kRequired},
         [](auto* c) { return c->RxLookupEdit_Grup1; }, false},
        {"no field kind", [](auto* c) { c->EDT_TARLATURU->setCurrentIndex(-1); }, {kRequired},
         [](auto* c) { return c->EDT_TARLATURU; }, false},
        // No rule stops at once: no message, not even for a past due date.
        {"no rule, past due date",
         [&](auto* c) {
             noRule(c);
             c->DBDateEdit_SatislarVadesi->setDate(today.addDays(-1));
         },
         {}, [](auto* c) { return c->BorcDegerlendirmeTipi->button(1); }, false},
        {"due yesterday", [&](auto* c) { c->DBDateEdit_SatislarVadesi->setDate(today.addDays(-1)); }, {kPastDue},
         [](auto* c) { return c->DBDateEdit_SatislarVadesi; }, false},
        // The due date is checked whatever the required inputs gave.
        {"area 0 and due yesterday",
         [&](auto* c) {
             c->CurrencyEdit_Donum->setValue(0);
             c->DBDateEdit_SatislarVadesi->setDate(today.addDays(-1));
         },
         {kRequired, kPastDue}, nullptr, false},
        {"due today", [&](auto* c) { c->DBDateEdit_SatislarVadesi->setDate(today); },
         {QStringLiteral("Yeni Ek Hesap Kaydedildi.")}, nullptr, true},
        {"no due date, area exactly 1", [](auto* c) { c->CurrencyEdit_Donum->setValue(1); },
         {QStringLiteral("Yeni Ek Hesap Kaydedildi.")}, nullptr, true},
    };
    start();
    openCard(musteri);
    for (const Case& c : cases) {
        card->Action_Vazgec->trigger();
        fillValid();
        c.change(card);
        const QVariant before = db.scalar(QStringLiteral("SELECT COUNT(*) FROM EKHESAP WHERE MUSTERIRECORDNO = %1")
                                              .arg(musteri));
        MessageResponder responder;
        card->Action_Kaydet->trigger();

        EXPECT_EQ(texts(responder), c.messages) << c.what;
        for (const Message& m : responder.messages()) {
            if (m.text == kRequired) {
                EXPECT_EQ(m.kind, MsgKind::Error) << c.what;
                EXPECT_EQ(m.buttons, MsgButton::Ok | MsgButton::Help) << c.what;
                EXPECT_EQ(m.helpContext, 1117) << c.what;
            } else if (m.text == kPastDue) {
                EXPECT_EQ(m.kind, MsgKind::Error) << c.what;
                EXPECT_EQ(m.buttons, unsigned(MsgButton::Ok)) << c.what;
            }
        }
        if (c.focus) {
            EXPECT_TRUE(focusIsIn(c.focus(card))) << c.what;
        }
        const int after = db.scalar(QStringLiteral("SELECT COUNT(*) FROM EKHESAP WHERE MUSTERIRECORDNO = %1")
                                        .arg(musteri))
                              .toInt();
        EXPECT_EQ(after, before.toInt() + (c.saved ? 1 : 0)) << c.what;
        EXPECT_EQ(card->mode(), CardMode::Insert) << c.what;
    }
}

// A due date typed past 2099 (a slip of the finger: 2106 for 2016) is no
// date the books take: the box tells it and keeps what it held, and the
// last day of 2099 is saved as typed.
TEST_F(EkHesapCardTest, ADueDateTypedBeyondTheBooksYearsIsToldAndNeverSaved)
{
    start();
    openCard(musteri);
    fillValid();
    QWidget* box = card->DBDateEdit_HesapVadesi;
    box->setFocus();
    {
        MessageResponder told;
        QTest::keyClicks(box, QStringLiteral("01012106"));
        EXPECT_EQ(texts(told), QStringList{QStringLiteral("'01.01.2106' geçerli bir tarih değil.")});
    }
    EXPECT_EQ(card->DBDateEdit_HesapVadesi->date(), QDate(1899, 12, 30));   // still empty
    QTest::keyClicks(box, QStringLiteral("31122099"));
    MessageResponder responder;
    card->Action_Kaydet->trigger();
    EXPECT_EQ(texts(responder), QStringList{QStringLiteral("Yeni Ek Hesap Kaydedildi.")});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MAX(HESAPVADESI) FROM EKHESAP WHERE MUSTERIRECORDNO = %1").arg(musteri))
                  .toDate(),
              QDate(2099, 12, 31));
}

// --- a picked row -------------------------------------------------------------------------

TEST_F(EkHesapCardTest, PickedRowShowsItsValuesAndSavesReminderAndZeroDateAsTheyAreMeant)
{
    const int ekh = ekHesap(3, "Ortak", 0, QDate(1899, 12, 30));
    start();
    openCard(musteri);
    pick(ekh);

    EXPECT_EQ(card->mode(), CardMode::Edit);
    EXPECT_TRUE(card->CheckBox_Hatirlat->isChecked());
    EXPECT_EQ(card->DBEdit_Ortak->text(), QStringLiteral("Ortak"));
    EXPECT_EQ(card->RxDBComboBox_SatisFiyatSeviyesi->currentText(), QStringLiteral("2. Fiyat"));
    EXPECT_EQ(card->EDT_TARLATURU->currentText(), QStringLiteral("Açık Tarla"));
    EXPECT_EQ(card->DBDateEdit_HesapVadesi->date(), QDate(1899, 12, 30));  // shown empty
    EXPECT_FALSE(card->hasUnsavedChanges());
    for (QAction* a : {card->Action_Detay, card->Action_Satis, card->Action_Tahsilat,
                       card->Action_YenidenDegerlendirme, card->Action_Iade})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();

    MessageResponder responder;
    card->CheckBox_Hatirlat->setChecked(false);
    card->Action_Kaydet->trigger();

    EXPECT_EQ(texts(responder), QStringList{QStringLiteral("Ek Hesap Kaydedildi.")});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT RECORD_CODE FROM EKHESAP WHERE RECORD_NO = %1").arg(ekh)).toInt(), 1);
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT HESAPVADESI FROM EKHESAP WHERE RECORD_NO = %1").arg(ekh)).isNull());
    EXPECT_EQ(card->mode(), CardMode::Insert);
}

TEST_F(EkHesapCardTest, WithoutTheChangeRightOnlyNewRowsAreSaved)
{
    const int ekh = ekHesap(1, "Ortak");
    start();
    dm->Options.setFlag(QStringLiteral("EKHESAP_DEG"), false);
    openCard(musteri);
    EXPECT_TRUE(card->Action_Kaydet->isEnabled());
    pick(ekh);
    EXPECT_FALSE(card->Action_Kaydet->isEnabled());
    card->Action_Vazgec->trigger();
    EXPECT_TRUE(card->Action_Kaydet->isEnabled());
}

// --- change of agent --------------------------------------------------------------------------

TEST_F(EkHesapCardTest, NewAgentTakesTheOpenLinesAndTheirSlipsPaidLinesKeepTheirAgent)
{
    const int ekh = ekHesap(1, "Ortak", agentA);
    const int other = ekHesap(1, "Başka", agentA);
    const int mixed = slip(ekh, agentA);
    const int open = line(mixed, ekh, agentA, 100, 40);
    const int paid = line(mixed, ekh, agentA, 50, 50);
    const int paidSlip = slip(ekh, agentA);
    const int paidToTheCent = line(paidSlip, ekh, agentA, 20.004, 20);
    const int deletedSlip = slip(ekh, agentA);
    const int deleted = line(deletedSlip, ekh, agentA, 30, 0, 0);
    const int otherSlip = slip(other, agentA);
    const int otherLine = line(otherSlip, other, agentA, 70, 0);
    collection(ekh, 1);  // a collection not made through the agent asks nothing
    start();
    openCard(musteri);
    pick(ekh);

    MessageResponder responder;
    chooseAgent(agentB);
    card->Action_Kaydet->trigger();

    EXPECT_EQ(texts(responder), QStringList{QStringLiteral("Ek Hesap Kaydedildi.")});
    EXPECT_EQ(agentOf("EKHESAP", ekh), agentB);
    EXPECT_EQ(agentOf("SATISKALEM", open), agentB);
    EXPECT_EQ(agentOf("SATISFIS", mixed), agentB);
    EXPECT_EQ(agentOf("SATISKALEM", paid), agentA);
    EXPECT_EQ(agentOf("SATISKALEM", paidToTheCent), agentA);
    EXPECT_EQ(agentOf("SATISFIS", paidSlip), agentA);
    EXPECT_EQ(agentOf("SATISKALEM", deleted), agentA);
    EXPECT_EQ(agentOf("SATISFIS", deletedSlip), agentA);
    EXPECT_EQ(agentOf("SATISKALEM", otherLine), agentA);
    EXPECT_EQ(agentOf("SATISFIS", otherSlip), agentA);
    EXPECT_EQ(agentOf("EKHESAP", other), agentA);
}

TEST_F(EkHesapCardTest, AgentCollectionsAskBeforeTheAgentChanges)
{
    const int ekh = ekHesap(1, "Ortak", agentA);
    const int open = line(slip(ekh, agentA), ekh, agentA, 100, 0);
    collection(ekh, 5);
    start();
    openCard(musteri);
    for (const MsgButton answer : {MsgButton::No, MsgButton::Yes}) {
        card->Action_Vazgec->trigger();
        pick(ekh);
        MessageResponder responder(answer);
        chooseAgent(agentB);
        card->Action_Kaydet->trigger();

        ASSERT_FALSE(responder.messages().empty());
        const Message& q = responder.messages().front();
        EXPECT_EQ(q.text, kAgentQuestion);
        EXPECT_EQ(q.kind, MsgKind::Confirmation);
        EXPECT_EQ(q.buttons, MsgButton::Yes | MsgButton::No | MsgButton::Help);
        EXPECT_EQ(q.helpContext, 1137);
        if (answer == MsgButton::No) {
            // Nothing saved, no further word, the row stays as typed.
            EXPECT_EQ(responder.messages().size(), 1u);
            EXPECT_EQ(agentOf("EKHESAP", ekh), agentA);
            EXPECT_EQ(agentOf("SATISKALEM", open), agentA);
            EXPECT_EQ(card->mode(), CardMode::Edit);
            EXPECT_EQ(card->RxDBLookupCombo_Komisyoncu->currentData().toInt(), agentB);
        } else {
            EXPECT_EQ(texts(responder).last(), QStringLiteral("Ek Hesap Kaydedildi."));
            EXPECT_EQ(agentOf("EKHESAP", ekh), agentB);
            EXPECT_EQ(agentOf("SATISKALEM", open), agentB);
        }
    }
}

TEST_F(EkHesapCardTest, FailedPostTakesTheMovedLinesBackWithIt)
{
    const int ekh = ekHesap(1, "Ortak", agentA);
    const int fis = slip(ekh, agentA);
    const int open = line(fis, ekh, agentA, 100, 0);
    // The database refuses this row once the lines have moved.
    db.execAsOwner("CREATE TRIGGER EKHESAP_REFUSE FOR EKHESAP ACTIVE BEFORE UPDATE POSITION 9 AS "
                   "BEGIN IF (NEW.ORTAK = 'HATA') THEN NEW.GRUP1 = NULL; END");
    start();
    openCard(musteri);
    pick(ekh);
    {
        MessageResponder responder;
        chooseAgent(agentB);
        card->DBEdit_Ortak->setText(QStringLiteral("HATA"));
        card->Action_Kaydet->trigger();
        ASSERT_EQ(responder.messages().size(), 2u);
        EXPECT_EQ(responder.messages()[0].kind, MsgKind::Error);
        EXPECT_EQ(responder.messages()[1].text, data::kKayitHatasiMesaji);
        EXPECT_EQ(card->mode(), CardMode::Edit);  // the row stays as typed
    }
    {
        // A later save without the agent change commits the card's
        // transaction: the lines moved by the failed save must not be in it.
        MessageResponder responder;
        chooseAgent(agentA);
        card->DBEdit_Ortak->setText(QStringLiteral("İyi"));
        card->Action_Kaydet->trigger();
        EXPECT_EQ(texts(responder), QStringList{QStringLiteral("Ek Hesap Kaydedildi.")});
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ORTAK FROM EKHESAP WHERE RECORD_NO = %1").arg(ekh)).toString(),
              QStringLiteral("İyi"));
    EXPECT_EQ(agentOf("EKHESAP", ekh), agentA);
    EXPECT_EQ(agentOf("SATISKALEM", open), agentA);
    EXPECT_EQ(agentOf("SATISFIS", fis), agentA);
}

TEST_F(EkHesapCardTest, LineHeldByAnotherUserLeavesTheRowUnsavedUntilReleased)
{
    const int ekh = ekHesap(1, "Ortak", agentA);
    const int fis = slip(ekh, agentA);
    const int first = line(fis, ekh, agentA, 100, 0);
    const int held = line(fis, ekh, agentA, 60, 0);
    start();
    openCard(musteri);
    pick(ekh);

    Connection other(db.params());
    auto holder = std::make_unique<Transaction>(other, TransactionParams::noWait());
    Query(*holder, QStringLiteral("UPDATE SATISKALEM SET ADET = ADET WHERE RECORD_NO = %1").arg(held)).execute();
    {
        MessageResponder responder;
        chooseAgent(agentB);
        card->DBEdit_Ortak->setText(QStringLiteral("Yeni"));
        card->Action_Kaydet->trigger();
        // Another user's save on the same rows, told in Turkish; no general
        // failure message after it.
        ASSERT_EQ(responder.messages().size(), 1u);
        EXPECT_EQ(responder.messages()[0].kind, MsgKind::Error);
        EXPECT_EQ(responder.messages()[0].text, platform::ui::kSaveConflictText);
    }
    holder->rollback();
    holder.reset();
    EXPECT_EQ(agentOf("EKHESAP", ekh), agentA);
    EXPECT_EQ(agentOf("SATISKALEM", first), agentA);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ORTAK FROM EKHESAP WHERE RECORD_NO = %1").arg(ekh)).toString(),
              QStringLiteral("Ortak"));

    // Released: the same typed row saves, lines and all.
    MessageResponder responder;
    card->Action_Kaydet->trigger();
    EXPECT_EQ(texts(responder), QStringList{QStringLiteral("Ek Hesap Kaydedildi.")});
    EXPECT_EQ(agentOf("EKHESAP", ekh), agentB);
    EXPECT_EQ(agentOf("SATISKALEM", first), agentB);
    EXPECT_EQ(agentOf("SATISKALEM", held), agentB);
    EXPECT_EQ(agentOf("SATISFIS", fis), agentB);
}

// --- deletion ---------------------------------------------------------------------------------

TEST_F(EkHesapCardTest, SilOnlyForSubAccountsWithoutHistoryAndWithTheRight)
{
    struct Case {
        const char* what;
        std::function<void(int)> history;
        bool right;
        bool enabled;
    };
    const Case cases[] = {
        {"nothing booked", [](int) {}, true, true},
        {"a sale line", [this](int e) { line(slip(e, 0), e, 0, 10, 10); }, true, false},
        {"a collection", [this](int e) { collection(e, 1); }, true, false},
        {"a return line", [this](int e) { returnLine(e); }, true, false},
        {"no right", [](int) {}, false, false},
    };
    start();
    openCard(musteri);
    for (const Case& c : cases) {
        const int ekh = ekHesap(1, QString::fromLatin1(c.what));
        c.history(ekh);
        dm->Options.setFlag(QStringLiteral("EKHESAP_SIL"), c.right);
        card->Action_Vazgec->trigger();
        pick(ekh);
        EXPECT_EQ(card->Action_Sil->isEnabled(), c.enabled) << c.what;
    }
}

TEST_F(EkHesapCardTest, DeletionAsksWithPartnerAndGroupsThenRemovesTheRow)
{
    const int keep = ekHesap(1, "Kalan");
    const int ekh = ekHesap(1, "Giden");
    start();
    openCard(musteri);
    pick(ekh);
    ASSERT_TRUE(card->Action_Sil->isEnabled());

    MessageResponder responder(MsgButton::Yes);
    card->Action_Sil->trigger();

    ASSERT_EQ(responder.messages().size(), 1u);
    const Message& q = responder.messages()[0];
    EXPECT_EQ(q.text, QStringLiteral("Ek Hesap :\r\nOrtağı : Giden.\r\nÜrün : DOMATES.\r\nSezon : 2026.\r\n"
                                     "Bu ek hesabı silmek istediğinizden emin misiniz?"));
    EXPECT_EQ(q.kind, MsgKind::Confirmation);
    EXPECT_EQ(q.buttons, MsgButton::Yes | MsgButton::No);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM EKHESAP WHERE RECORD_NO = %1").arg(ekh)).toInt(), 0);
    EXPECT_EQ(card->mode(), CardMode::Insert);
    EXPECT_EQ(listed(), QList<int>{keep});
}

TEST_F(EkHesapCardTest, SaleBookedAfterThePickStillKeepsTheSubAccount)
{
    const int ekh = ekHesap(1, "Ortak");
    start();
    openCard(musteri);
    pick(ekh);
    ASSERT_TRUE(card->Action_Sil->isEnabled());
    line(slip(ekh, 0), ekh, 0, 10, 0);  // another workstation sells on it

    MessageResponder responder(MsgButton::Yes);
    card->Action_Sil->trigger();

    EXPECT_EQ(texts(responder), QStringList{kEkHesapHistoryRefusal});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM EKHESAP WHERE RECORD_NO = %1").arg(ekh)).toInt(), 1);
}
