// The commission agent card through its window, for a user without any
// right: a new agent typed in along the Enter order and saved with its
// account of kind 9; a pick and a change naming the account again; Sil
// offered only while nothing names the agent, and the deletion taking the
// account with it; the required inputs under an empty group title; an agent
// whose account is gone; the commands handing the agent to their openers.
#include "Books.h"
#include "CardFixture.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/Messages.h"
#include "records/RecordsWindows.h"
#include "records/Unit_Komisyoncu.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace records;
using data::Outcome;
using testsupport::texts;
using platform::ui::Message;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using platform::ui::MsgKind;


namespace {

// Expected as the second message of a confirmed deletion that fails, right after the question. The
// comparison is exact, so the line break and the punctuation count.
const QString kDeleteFailed = QStringLiteral("SİLME İŞLEMİ GERÇEKLEŞTİRİLEMEDİ.!\r\nBİLİNMEYEN BİR HATA OLUŞTU.?");

// The openers the card's commands call, as (opener, agent) pairs.
QStringList g_opened;

// The tag is a template argument, so the four openers get four separate functions that need no
// captured state. It indexes the names below and must stay within 0 to 3.
template <int Tag>
QWidget* recordOpening(const QVariantList& args)
{
    static const char* const names[] = {"Detay", "EkHesaplar", "EkHesapTahsilatlari", "TahsilatlarListesi"};
    // value(0) yields an invalid QVariant when the argument list is empty, so an opener called
    // without an agent would be recorded as "Detay 0" instead of failing here.
    g_opened << QStringLiteral("%1 %2").arg(QLatin1String(names[Tag])).arg(args.value(0).toInt());
    return nullptr;
}

// A user with no right at all; one agent group, city and district.
class KomisyoncuCardTest : public CardFixture<TForm_Komisyoncu> {
protected:
    // The base set-up runs first because the lines after it work on its database. MERKEZ, ADANA
    // and SEYHAN are the names that addAgent stores and the tests type, so they must stay in step.
    void SetUp() override
    {
        CardFixture::SetUp();
        grantOnly({"MESAJ_VER"});
        books::groupName(db, "KMSYNCGRUP", 1, "MERKEZ");
        books::placeName(db, "SEHIRLER", "ADANA");
        books::placeName(db, "ILCELER", "SEYHAN");
    }
    void TearDown() override
    {
        // The card may be gone already; deleting null does nothing. It is destroyed before the
        // main form, and shell::MainForm is reset right after the form it pointed to, so no test
        // starts with a dangling pointer.
        delete card.data();
        form.reset();
        shell::MainForm = nullptr;
        shell::clearWindowReferences();
        CardFixture::TearDown();
    }

    TForm_Komisyoncu* openCard() { return showCard(new TForm_Komisyoncu); }
    // The fixture owns the form through the unique_ptr; shell::MainForm is just a second pointer
    // to it. Tests that go through the main form or the openers call this before they open the
    // card.
    void makeMainForm()
    {
        form = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
        shell::MainForm = form.get();
    }

    // An agent as another workstation wrote it, with its account.
    int addAgent(int recordId, const QString& adi, int satisDurdur = 0)
    {
        // The insert goes through KomisyoncuRecord instead of plain SQL because it also creates
        // the account row that accountOf looks for.
        KomisyoncuRecord engine(booksOf(*dm));
        // The code follows from the number: 5 gives KMS5, which the saved message and the deletion
        // question repeat. RECORD_CODE 3 is what a save with the reminder box checked writes, so a
        // picked agent shows that box checked.
        const Outcome o = engine.insert({{"RECORD_ID", recordId}, {"ID", QStringLiteral("KMS%1").arg(recordId)},
                                         {"ADI", adi},            {"SOYADI", "Kaya"},
                                         {"HALNO", 7},            {"GRUP", "MERKEZ"}, {"SIRKETADI", "Kaya Ltd."},
                                         {"ADRES", "Hal 7"},      {"SEHIR", "ADANA"}, {"ILCE", "SEYHAN"},
                                         {"RECORD_CODE", 3},      {"SATISDURDUR", satisDurdur}});
        // An ASSERT cannot stand here, since gtest allows fatal assertions only in functions
        // returning void.
        EXPECT_TRUE(o.written());
        // This key is the agent's RECORD_NO, which field, accountOf and the openers work with. It
        // is not the recordId passed in: that one is the RECORD_ID that pick types into the card.
        return o.key;
    }
    // The agent's account as (RECORD_ID, ID, ADI); empty when it has none.
    QStringList accountOf(int agent)
    {
        QStringList row;
        for (const char* col : {"RECORD_ID", "ID", "ADI"}) {
            const QVariant v = db.scalar(
                QStringLiteral("SELECT %1 FROM CARI WHERE RECORD_CODE = 9 AND REFERANSRECORDNO = %2").arg(col).arg(agent));
            // A null in one of the three columns counts as no account at all. Callers build on
            // this: isEmpty() tells that the account is gone, and value(2) on an empty list is an
            // empty name, which matches no expected one.
            if (v.isNull())
                return {};
            row << v.toString();
        }
        return row;
    }
    QVariant field(int agent, const char* col)
    {
        // The QVariant is handed back unconverted so that a test can tell a null column from an
        // empty text or a 0, as the check on TELEFON does.
        return db.scalar(QStringLiteral("SELECT %1 FROM KOMISYONCU WHERE RECORD_NO = %2").arg(col).arg(agent));
    }

    // Fills the seven inputs that the required message lists, the group among them. A test that
    // wants one of them empty has to clear it afterwards.
    void fillRequired(const QString& adi, const QString& soyadi)
    {
        type(card->DBEdit_KomisyoncuADi, adi);
        type(card->DBEdit_KomisyoncuSOYADi, soyadi);
        type(card->DBEdit_KomisyoncuHalNo, "12");
        type(card->RxLookupEdit_Grup, "MERKEZ");
        type(card->DBEdit_SirketAdi, "Hal Ticaret");
        type(card->DBEdit_Adres, "Sebze Hali 12");
        type(card->RxLookupEdit_Sehir, "ADANA");
    }
    void pick(int recordId)
    {
        // Cleared first so that the search is for recordId alone. The search narrows the list, and
        // Enter in the grid then takes the row.
        card->DBEdit_KomisyoncuNO->clear();
        type(card->DBEdit_KomisyoncuNO, QString::number(recordId));
        QTest::keyClick(card->grid(), Qt::Key_Return);
        // A failed ASSERT returns from this helper only and the calling test goes on, so the
        // number is printed to tell which pick went wrong.
        ASSERT_EQ(card->mode(), CardMode::Edit) << recordId;
    }

    std::unique_ptr<shell::TMainForm> form;
    // A search typed into a new row's number input is a change: a pick asks.
    MessageResponder yesToTheRest{MsgButton::Yes};
};

}  // namespace

// Both rounds run in one card: the second agent is typed into the new row that the first save
// leaves behind, which also proves that nothing of the first one sticks.
TEST_F(KomisyoncuCardTest, NewAgentsAreTypedAlongTheEnterOrderAndGetTheirAccounts)
{
    makeMainForm();
    registerRecordWindows();
    form->command(shell::OpenerId::Action_KomisyoncuNIOEOD)->trigger();  // no right asked for
    // The command returns no window, so the card is fetched from the shell's window references.
    // Storing it in the fixture's pointer lets the helpers use it and TearDown delete it.
    card = qobject_cast<TForm_Komisyoncu*>(shell::windowReference("TForm_Komisyoncu").data());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->windowTitle(), "e-vorn   Komisyoncu Tanıtımı");
    card->activateWindow();
    // Keys are sent to whatever has the focus, and QApplication::focusWidget() is null while no
    // window of the program is active. Without this wait the typing below would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(card));
    ASSERT_TRUE(card->DBEdit_KomisyoncuADi->hasFocus());
    EXPECT_EQ(card->Label_Grup->text(), "Grubu : ");
    EXPECT_TRUE(card->Action_Kaydet->isEnabled());

    // Both names are 24 characters long. Joined by a space they make 49, one more than the 48 kept
    // in the account's name, so the expected name loses the final z.
    const QString adi24 = QStringLiteral("Abdurrahman Şerafettin A");
    const QString soyadi24 = QStringLiteral("Karamustafaoğulları Beyz");
    struct Case {
        const char* what;
        int lastCari;  // RECORD_NO of the last CARI row; 0: CARI empty
        QString adi, soyadi;
        bool remind, stopSales;
        int recordCode, satisDurdur;
        QStringList account;
    };
    // The account is numbered one past the last CARI row: an empty table gives 1, hence -1 and
    // K0000001; a last row 41 gives 42, hence -42 and K0000042. The two boxes take opposite states
    // in the two cases, so a mix-up of RECORD_CODE (1, or 3 with the reminder) and SATISDURDUR
    // would show.
    const Case cases[] = {
        {"empty CARI", 0, "Ali", "Kaya", false, true, 1, 1, {"-1", "K0000001", "Ali Kaya"}},
        {"last CARI row 41, long names", 41, adi24, soyadi24, true, false, 3, 0,
         {"-42", "K0000042", (adi24 + ' ' + soyadi24).left(48)}},
    };
    // Agents are not deleted between the rounds, so they count 1, 2 while the account numbers jump
    // to 42. The two numberings are independent of each other.
    int expectedId = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.exec("DELETE FROM CARI");
        if (c.lastCari > 0)
            books::account(db, {{"RECORD_NO", c.lastCari}, {"RECORD_CODE", 3}, {"RECORD_ID", c.lastCari},
                                {"ID", QString::number(c.lastCari)}, {"ADI", "KASA"}});
        // Name, surname, hall number, group, company, tax office, tax
        // number, address, district, city, telephone, fax, mobile, note:
        // Enter after each.
        for (const QString& text : {c.adi, c.soyadi, QStringLiteral("12"), QStringLiteral("MERKEZ"),
                                    QStringLiteral("Hal Ticaret"), QString(), QString(), QStringLiteral("Sebze Hali 12"),
                                    QStringLiteral("SEYHAN"), QStringLiteral("ADANA"), QStringLiteral("0322"),
                                    QString(), QString(), QStringLiteral("not")}) {
            // The text goes to the focused widget and not to a named input. If the Enter order
            // changed, a value would land in the wrong column and the field checks below would
            // catch it. An empty text stands for an optional input passed over with Enter.
            typeInFocus(text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        EXPECT_EQ(card->DBMemo_Aciklama->toPlainText(), "not");  // Enter breaks no line
        // Fourteen texts, fourteen Enters: the focus must now have left the note and reached the
        // first box.
        ASSERT_TRUE(card->CheckBox_Hatirlat->hasFocus());
        if (c.remind)
            QTest::keyClick(card->CheckBox_Hatirlat, Qt::Key_Space);
        // Space toggles the box and Enter just moves on, so a box that is passed over keeps its
        // state.
        QTest::keyClick(card->CheckBox_Hatirlat, Qt::Key_Return);
        ASSERT_TRUE(card->CheckBox_SatisDurdur->hasFocus());
        if (c.stopSales)
            QTest::keyClick(card->CheckBox_SatisDurdur, Qt::Key_Space);
        QTest::keyClick(card->CheckBox_SatisDurdur, Qt::Key_Return);
        ASSERT_TRUE(card->BitBtn_Kaydet->hasFocus());

        // Created after the typing, so it holds the messages of the save and nothing earlier.
        MessageResponder saved(MsgButton::Ok);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        ++expectedId;
        // Only the saved message: no other window opens.
        EXPECT_EQ(texts(saved), QStringList{QStringLiteral("Yeni Komisyoncu Kaydedildi.\r\nYeni Komisyoncu NO : %1.\r\n"
                                                           "Yeni Komisyoncu KODU : %2.")
                                                .arg(expectedId)
                                                .arg(expectedId, 8, 10, QChar('0'))});
        // The agent saved last has the highest key, which makes this the row of the current round.
        const int rec = db.scalar("SELECT MAX(RECORD_NO) FROM KOMISYONCU").toInt();
        EXPECT_EQ(field(rec, "ADI").toString(), c.adi);
        EXPECT_EQ(field(rec, "HALNO").toInt(), 12);
        EXPECT_EQ(field(rec, "GRUP").toString(), "MERKEZ");
        EXPECT_EQ(field(rec, "SIRKETADI").toString(), "Hal Ticaret");
        EXPECT_EQ(field(rec, "ILCE").toString(), "SEYHAN");
        EXPECT_EQ(field(rec, "SEHIR").toString(), "ADANA");
        EXPECT_EQ(field(rec, "TELEFON").toString(), "0322");
        EXPECT_EQ(field(rec, "ACIKLAMA").toString(), "not");
        EXPECT_EQ(field(rec, "RECORD_CODE").toInt(), c.recordCode);
        EXPECT_EQ(field(rec, "SATISDURDUR"), QVariant(c.satisDurdur));
        EXPECT_EQ(accountOf(rec), c.account);

        // The next new row starts empty, boxes unchecked.
        EXPECT_EQ(card->mode(), CardMode::Insert);
        EXPECT_TRUE(card->DBEdit_KomisyoncuADi->hasFocus());
        EXPECT_TRUE(card->RxLookupEdit_Grup->currentText().isEmpty());
        EXPECT_FALSE(card->CheckBox_Hatirlat->isChecked());
        EXPECT_FALSE(card->CheckBox_SatisDurdur->isChecked());
        EXPECT_FALSE(card->Action_EkHesapListesi->isEnabled());
    }
}

// The card is opened on an agent whose account has a wrong name. Saving an unrelated field must
// repair it, and saving a new surname must carry it over.
TEST_F(KomisyoncuCardTest, AChangeNamesTheAccountAgainAtEverySave)
{
    const int rec = addAgent(5, "Veli", 1);
    // The account's name drifted behind the card's back.
    db.exec(QStringLiteral("UPDATE CARI SET ADI = 'ESKI' WHERE RECORD_CODE = 9 AND REFERANSRECORDNO = %1").arg(rec));
    openCard();
    pick(5);
    EXPECT_EQ(card->DBEdit_KomisyoncuHalNo->text(), "7");
    EXPECT_EQ(card->RxLookupEdit_Grup->currentText(), "MERKEZ");
    EXPECT_EQ(card->RxLookupEdit_Ilce->currentText(), "SEYHAN");
    EXPECT_EQ(card->RxLookupEdit_Sehir->currentText(), "ADANA");
    EXPECT_TRUE(card->CheckBox_Hatirlat->isChecked());
    EXPECT_TRUE(card->CheckBox_SatisDurdur->isChecked());
    EXPECT_TRUE(card->Action_Kaydet->isEnabled());

    // Only the telephone changes: the account is named again all the same.
    {
        // The inner block ends this responder before the second save, whose message is then
        // answered by the fixture's own responder.
        MessageResponder saved(MsgButton::Ok);
        type(card->DBEdit_Telefon, "0322");
        card->Action_Kaydet->trigger();
        EXPECT_EQ(texts(saved), QStringList{"Komisyoncu Kaydedildi.\r\nKomisyoncu NO : 5.\r\nKomisyoncu KODU : KMS5."});
    }
    EXPECT_EQ(field(rec, "TELEFON").toString(), "0322");
    // Element 2 is ADI. The name is built again from the agent's name and surname, so ESKI is
    // overwritten although neither was touched.
    EXPECT_EQ(accountOf(rec).value(2), "Veli Kaya");

    // A new surname renames it; unchecking the stop-sales box writes 0.
    pick(5);
    // selectAll makes the typed text replace "Kaya". A second pick was needed before this because
    // a successful save leaves the card on a new row.
    card->DBEdit_KomisyoncuSOYADi->setFocus();
    card->DBEdit_KomisyoncuSOYADi->selectAll();
    typeInFocus("Demir");
    // The agent was stored with SATISDURDUR 1, so one click unchecks the box.
    card->CheckBox_SatisDurdur->click();
    card->Action_Kaydet->trigger();
    EXPECT_EQ(field(rec, "SOYADI").toString(), "Demir");
    EXPECT_EQ(field(rec, "SATISDURDUR").toInt(), 0);
    EXPECT_EQ(accountOf(rec).value(2), "Veli Demir");
    EXPECT_EQ(card->mode(), CardMode::Insert);
}

TEST_F(KomisyoncuCardTest, SilIsOfferedOnlyWhileNothingNamesTheAgent)
{
    struct Case {
        const char* what;
        // The books helpers share this signature, so the table can hold the function that inserts
        // the row; a null pointer means that no row is inserted.
        int (*row)(testsupport::TestDatabase&, const books::Values&);  // a row naming the agent, of the code
        int code;
        bool sil;
    };
    const Case cases[] = {
        {"nothing names it", nullptr, 0, true},
        {"an open sub-account", books::subAccount, 1, false},
        {"a season-closed sub-account", books::subAccount, 5, false},
        {"an agent collection", books::agentCollection, 1, false},
    };
    openCard();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        // Each case gets an agent of its own, numbered 1 to 4. Number 1 stays without references
        // and is the one deleted at the end.
        const int rec = addAgent(n, QStringLiteral("Kisi%1").arg(n));
        if (c.row)
            c.row(db, {{"RECORD_CODE", c.code}, {"KOMISYONCURECORDNO", rec}});
        pick(n);
        EXPECT_EQ(card->Action_Sil->isEnabled(), c.sil);
        EXPECT_TRUE(card->Action_Detay->isEnabled());
        EXPECT_TRUE(card->Action_EkHesapListesi->isEnabled());
        EXPECT_TRUE(card->BitBtn_Islemler->isEnabled());
        // Dropping the agent has to switch all four commands off again, and it leaves the card
        // ready for the next pick.
        card->Action_Vazgec->trigger();
        EXPECT_FALSE(card->Action_Sil->isEnabled());
        EXPECT_FALSE(card->Action_Detay->isEnabled());
        EXPECT_FALSE(card->Action_EkHesapListesi->isEnabled());
        EXPECT_FALSE(card->BitBtn_Islemler->isEnabled());
    }

    // The free agent: asked, answered No, then Yes; the account goes with it.
    const int free = db.scalar("SELECT RECORD_NO FROM KOMISYONCU WHERE RECORD_ID = 1").toInt();
    // Without this check an account that never existed would pass for one deleted along with the
    // agent.
    ASSERT_FALSE(accountOf(free).isEmpty());
    // No comes first because it must leave the agent in place for the round that answers Yes.
    for (MsgButton answer : {MsgButton::No, MsgButton::Yes}) {
        pick(1);
        MessageResponder responder(answer);
        QTest::keyClick(card, Qt::Key_T, Qt::ControlModifier);
        ASSERT_EQ(responder.messages().size(), 1u);
        const Message& q = responder.messages()[0];
        EXPECT_EQ(q.text, "Komisyoncu NO : 1.\r\nKomisyoncu KODU : KMS1.\r\nKomisyoncu Adı : Kisi1.\r\n"
                          "Komisyoncu Soyadı : Kaya.\r\nBu komisyoncuyu silmek istediğinizden emin misiniz?");
        EXPECT_EQ(q.kind, MsgKind::Confirmation);
        EXPECT_EQ(q.buttons, MsgButton::Yes | MsgButton::No);
        EXPECT_FALSE(card->searchList()->isOpen());
        const bool deleted = answer == MsgButton::Yes;
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM KOMISYONCU WHERE RECORD_ID = 1").toInt(), deleted ? 0 : 1);
        // The key was read before the deletion. accountOf queries CARI alone, so it still works
        // once the agent's row is gone.
        EXPECT_EQ(accountOf(free).isEmpty(), deleted);
        EXPECT_EQ(card->mode(), deleted ? CardMode::Insert : CardMode::Edit);
    }
}

TEST_F(KomisyoncuCardTest, RequiredInputsEvenWithoutAGroupTitle)
{
    // This agent is the one row that the counts below expect, and the holder of number 3 in the
    // last part.
    addAgent(3, "Ali");
    struct Case {
        const char* title;
        bool fillAllButGroup;
        QString message;
        // The input is found through a function of the card because every case opens a new card; a
        // widget pointer kept in the table would not survive that.
        QWidget* (*focus)(const TForm_Komisyoncu&);
    };
    const Case cases[] = {
        {"Bölge", false, "Adı, Soyadı, HalNo, Bölge, Şirket Adı, Adres ve Şehir alanları boş bırakılamaz.!",
         [](const TForm_Komisyoncu& c) -> QWidget* { return c.DBEdit_KomisyoncuADi; }},
        {"", true, "Adı, Soyadı, HalNo, , Şirket Adı, Adres ve Şehir alanları boş bırakılamaz.!",
         [](const TForm_Komisyoncu& c) -> QWidget* { return c.RxLookupEdit_Grup; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The title is written before the card is built, and the old card is deleted, so that the
        // new one shows the changed setting.
        books::settings(db, {{"KOMISYONCUGRUPTITLE", QString::fromUtf8(c.title)}});
        delete card.data();
        openCard();
        EXPECT_EQ(card->Label_Grup->text(), QString::fromUtf8(c.title) + " : ");
        EXPECT_TRUE(card->RxLookupEdit_Grup->isEnabled());
        if (c.fillAllButGroup) {
            fillRequired("Veli", "Kaya");
            // Everything but the group is filled now. An empty title leaves a gap in the message
            // ("HalNo, , Şirket Adı") but does not make the group optional.
            card->RxLookupEdit_Grup->setEditText(QString());
        }
        MessageResponder required(MsgButton::Ok);
        card->Action_Kaydet->trigger();
        ASSERT_EQ(required.messages().size(), 1u);
        EXPECT_EQ(required.messages()[0].text, c.message);
        EXPECT_EQ(required.messages()[0].kind, MsgKind::Error);
        EXPECT_EQ(required.messages()[0].helpContext, 1103);
        // The focus goes to the first input left empty: the name when nothing is filled, the group
        // in the second case.
        EXPECT_EQ(QApplication::focusWidget(), c.focus(*card));
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM KOMISYONCU WHERE RECORD_CODE > 0").toInt(), 1);
    }

    // A typed number that another agent has: the agent's own message, then the save's.
    type(card->RxLookupEdit_Grup, "MERKEZ");
    // The card of the last case is still open with its other required inputs filled. With the
    // group added, the save gets past the required check and reaches the check of the number.
    type(card->DBEdit_KomisyoncuNO, "3");
    MessageResponder taken(MsgButton::Ok);
    card->Action_Kaydet->trigger();
    EXPECT_EQ(texts(taken), (QStringList{"Aynı numarada iki komisyoncu tanıtamazsınız.!", kSaveFailed}));
    EXPECT_EQ(card->searchList()->rowCount(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM KOMISYONCU WHERE RECORD_CODE > 0").toInt(), 1);
}

TEST_F(KomisyoncuCardTest, AnAgentWithoutItsAccountCanBeNeitherChangedNorDeleted)
{
    const int rec = addAgent(8, "Hasan");
    // Only the account goes; the agent's row stays and can still be picked.
    db.exec(QStringLiteral("DELETE FROM CARI WHERE RECORD_CODE = 9 AND REFERANSRECORDNO = %1").arg(rec));
    openCard();
    pick(8);
    // Two fields are changed so that the checks can show that neither was stored: the save fails
    // as a whole, not after writing part of the row.
    type(card->DBEdit_Telefon, "0322");
    card->DBEdit_KomisyoncuADi->selectAll();
    type(card->DBEdit_KomisyoncuADi, "Hüseyin");
    MessageResponder responder(MsgButton::Ok);
    card->Action_Kaydet->trigger();
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, kSaveFailed);
    EXPECT_EQ(responder.messages()[0].helpContext, 1115);
    EXPECT_EQ(field(rec, "ADI").toString(), "Hasan");
    EXPECT_TRUE(field(rec, "TELEFON").isNull());
    // The stored row is shown, browsing: Kaydet writes nothing until the next pick.
    EXPECT_EQ(card->mode(), CardMode::Browse);
    EXPECT_EQ(card->DBEdit_KomisyoncuADi->text(), "Hasan");
    EXPECT_TRUE(card->DBEdit_Telefon->text().isEmpty());
    // Emptied so that the check after the next trigger speaks of that trigger alone.
    responder.clear();
    card->Action_Kaydet->trigger();
    EXPECT_TRUE(responder.messages().empty());

    MessageResponder deleting(MsgButton::Yes);
    card->Action_Sil->trigger();
    ASSERT_EQ(deleting.messages().size(), 2u);  // the question, then the failure
    EXPECT_EQ(deleting.messages()[1].text, kDeleteFailed);
    EXPECT_EQ(deleting.messages()[1].helpContext, 1115);
    // The agent's row must still be there: it is not deleted when its account cannot be.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM KOMISYONCU WHERE RECORD_NO = %1").arg(rec)).toInt(), 1);
}

TEST_F(KomisyoncuCardTest, CommandsHandTheAgentToTheirOpeners)
{
    using shell::OpenerId;
    // The two arrays go together by index, and the tag in factories picks the label: ids[1] is
    // recorded as EkHesaplar. Reordering one means reordering the other and the names in
    // recordOpening.
    const OpenerId ids[] = {OpenerId::ShowKomisyoncuDetay, OpenerId::ShowKomisyoncuEkHesaplarListesi,
                            OpenerId::ShowKomisyoncuEkHesapTahsilatlari, OpenerId::ShowKomisyoncuTahsilatlarListesi};
    const shell::WindowFactory factories[] = {&recordOpening<0>, &recordOpening<1>, &recordOpening<2>,
                                              &recordOpening<3>};
    // The opener rows outlive this test, so the factories in use are kept here and put back at the
    // end for the tests that follow.
    shell::WindowFactory before[4];
    for (int i = 0; i < 4; ++i) {
        before[i] = shell::openerRow(ids[i]).factory;
        shell::setWindowFactory(ids[i], factories[i]);
    }
    makeMainForm();
    const int rec = addAgent(4, "Ayşe");
    openCard();

    // Separators become "-" so that one list comparison covers texts, order and grouping.
    QStringList items;
    for (QAction* a : card->PopupMenu_Islemler->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items, (QStringList{"Detay", "-", "Komisyoncu Ek Hesapları", "-", "Komisyoncu Tahsilatlar Listesi",
                                  "Ek Hesap Tahsilatlar Listesi"}));

    // The list is a global and keeps its entries until it is cleared.
    g_opened.clear();
    pick(4);
    QTest::keyClick(card, Qt::Key_F5, Qt::ControlModifier);
    QTest::keyClick(card, Qt::Key_L, Qt::ControlModifier);
    // The expected list follows the four calls in order: this one is recorded as
    // EkHesapTahsilatlari, the next as TahsilatlarListesi.
    card->Action_Komisyoncu_Tah_Listesi->trigger();
    card->Action_EkHesap_Tah_Listesi->trigger();
    // The openers get the agent's RECORD_NO, not the 4 that was typed to pick it.
    const QString n = QString::number(rec);
    EXPECT_EQ(g_opened, (QStringList{"Detay " + n, "EkHesaplar " + n, "EkHesapTahsilatlari " + n,
                                     "TahsilatlarListesi " + n}));

    // Without an agent in hand nothing opens.
    card->Action_Vazgec->trigger();
    g_opened.clear();
    card->Action_Komisyoncu_Tah_Listesi->trigger();
    card->Action_EkHesap_Tah_Listesi->trigger();
    EXPECT_TRUE(g_opened.isEmpty());

    for (int i = 0; i < 4; ++i)
        shell::setWindowFactory(ids[i], before[i]);
}
