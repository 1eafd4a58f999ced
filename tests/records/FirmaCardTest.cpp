// The supplier card through its window: a supplier typed in from the main
// menu and saved with its account of kind 17 numbered from the shared
// sequence; a pick, a change and the account named again; deletion with its
// question taking the account along; the unique name; when Sil is offered;
// the required inputs; the group level without a title; the opening balance
// of the listed supplier; the card's own help file.
#include "Books.h"
#include "CardFixture.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/Messages.h"
#include "records/RecordsWindows.h"
#include "records/Unit_Firma.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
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


namespace {


// What the opening-balance opener was handed (its window is not built here).
QVariantList g_devirArgs;
// Takes the place of the real opener: it keeps the arguments for a later comparison and returns
// null, so no window comes of the call.
QWidget* recordDevirArgs(const QVariantList& args)
{
    g_devirArgs = args;
    return nullptr;
}

// Two suppliers (ACAR with its account, BEREKET with its account), a group
// name, a city and a district.
class FirmaCardTest : public CardFixture<TForm_Firma> {
protected:
    // The numbers given here are relied on further down: supplier 5 has account 30 and supplier 6
    // has account 31, so a test can expect "-30" and "F0000030" for ACAR without reading them
    // first.
    void SetUp() override
    {
        CardFixture::SetUp();
        // These are the rights every test starts with. GENEL_DEVR_FRM is not among them, so the
        // opening-balance test sets it for itself.
        grantOnly({"FIRMA_TANIM", "FIRMA_DEG", "FIRMA_SIL", "FIRMA_DETAY", "MESAJ_VER"});
        books::groupName(db, "FIRMAGRUP", 1, "İLAÇ");
        books::placeName(db, "SEHIRLER", "ADANA");
        books::placeName(db, "ILCELER", "CEYHAN");
        acar = addFirma(5, "ACAR TARIM", 30);
        bereket = addFirma(6, "BEREKET", 31);
    }
    TForm_Firma* openCard() { return showCard(new TForm_Firma); }

    // A supplier with its account row (RECORD_NO accountNo, kind 17).
    int addFirma(int recordId, const QString& adi, int accountNo)
    {
        // The returned RECORD_NO is the database key, which the account row below refers to.
        // RECORD_ID is the number shown on the card, and the code is built from it: 5 gives F5.
        const int rec = books::firm(db, {{"RECORD_ID", recordId}, {"ID", QStringLiteral("F%1").arg(recordId)},
                                         {"ADI", adi}, {"ADRES", "SANAYİ"}, {"SEHIR", "ADANA"}, {"TELEFON", "111"}});
        // RECORD_ID is the account number negated, and the ID is a fixed prefix with the number
        // appended: 30 gives -30 and F0000030. The prefix fits two-digit numbers only; another
        // length would not give the seven digits that saved accounts have.
        books::account(db, {{"RECORD_NO", accountNo}, {"RECORD_CODE", 17}, {"RECORD_ID", -accountNo},
                            {"ID", QStringLiteral("F00000%1").arg(accountNo)}, {"ADI", adi}, {"REFERANSRECORDNO", rec}});
        return rec;
    }
    // The supplier's accounts as (RECORD_ID, ID, ADI).
    QList<QStringList> accountsOf(int firma)
    {
        QList<QStringList> rows;
        // Each call reads in a transaction of its own, so the rows come from the database and not
        // from what the card holds in its inputs.
        platform::db::Transaction tr(db.connection(), platform::db::TransactionParams::reader());
        tr.start();
        // The rows come in no fixed order. That is enough while a supplier has at most one
        // account, as here; a test with several would have to sort them.
        platform::db::Query q(tr, "SELECT RECORD_ID, ID, ADI FROM CARI WHERE RECORD_CODE = 17 AND REFERANSRECORDNO = :R");
        q.bind("R", firma);
        for (q.exec(); !q.eof(); q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
        return rows;
    }
    QVariant field(int recordNo, const char* col)
    {
        // The column name goes into the statement as text, so pass only the name of a real FIRMA
        // column. The QVariant is returned unconverted, which lets a caller tell NULL from an
        // empty string with isNull().
        return db.scalar(QStringLiteral("SELECT %1 FROM FIRMA WHERE RECORD_NO = %2").arg(QLatin1String(col)).arg(recordNo));
    }
    int firmaNamed(const QString& adi)
    {
        // The name is placed between quotes as it is, so it must not contain an apostrophe. A
        // value that is no number becomes 0, which callers catch with ASSERT_GT(rec, 0).
        return db.scalar(QStringLiteral("SELECT RECORD_NO FROM FIRMA WHERE ADI = '%1'").arg(adi)).toInt();
    }

    // Picks a supplier as a user does: its number typed into the number input narrows the list,
    // and Return on the grid takes the row into the card. The argument is the RECORD_ID, such as
    // 5, not the RECORD_NO kept in acar. The input is cleared first because type() adds to the
    // text already there.
    void pick(int recordId)
    {
        card->DBEdit_FirmaNO->clear();
        type(card->DBEdit_FirmaNO, QString::number(recordId));
        QTest::keyClick(card->grid(), Qt::Key_Return);
        // A failed ASSERT leaves only this helper, not the test that called it, so the number is
        // printed to show which pick went wrong.
        ASSERT_EQ(card->mode(), CardMode::Edit) << recordId;
    }
    QStringList listedNames() const
    {
        QStringList names;
        for (int r = 0; r < card->searchList()->rowCount(); ++r)
            names << card->searchList()->value(r, "ADI").toString();
        return names;
    }

    // The RECORD_NO values of the two suppliers, for database checks; pick() wants their
    // RECORD_ID, 5 or 6, instead.
    int acar = 0;
    int bereket = 0;
    // A search typed into a new row is a change: a pick asks.
    MessageResponder yesToTheRest{MsgButton::Yes};
};

}  // namespace

// Both saves are made in one window, so the second also proves that the row offered after a save
// can be filled and saved in its turn.
TEST_F(FirmaCardTest, NewSupplierFromTheMenuIsSavedWithItsAccountNumberedFromTheSequence)
{
    ASSERT_TRUE(openFromMenu(shell::OpenerId::Action_FirmaNIOEOD, "TForm_Firma"));
    EXPECT_EQ(card->windowTitle(), "e-vorn   Firma Tanıtımı");
    // The typing below goes to whichever input has the focus, so the walk is right only if it
    // starts at the name.
    ASSERT_TRUE(card->DBEdit_FirmaADi->hasFocus());

    // An empty CARI starts the sequence at 1; after a row numbered 41 it goes on at 42.
    struct Case {
        int lastAccount;  // 0: CARI emptied before the save; else a general account of this number added
        QString adi;
        int n;
    };
    const Case cases[] = {
        {0, QStringLiteral("YEŞİL TARIM"), 1},
        {41, QStringLiteral("ÇİFTÇİ KOOP"), 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // Emptying CARI also removes accounts 30 and 31 from SetUp; otherwise the first number
        // could not be 1. The second pass adds a row of kind 3, not 17, to show that the numbering
        // runs across kinds: 41 is followed by 42.
        if (c.lastAccount == 0)
            db.exec("DELETE FROM CARI");
        else
            books::account(db, {{"RECORD_NO", c.lastAccount}, {"RECORD_CODE", 3}, {"RECORD_ID", c.lastAccount},
                                {"ADI", "KASA 2"}});
        MessageResponder saved;
        // Name, group, tax office, tax number, address, district, city,
        // telephone, fax, mobile, representative's name, telephone, mobile:
        // Enter after each.
        for (const QString& text : {c.adi, QStringLiteral("İLAÇ"), QStringLiteral("SEYHAN"), QStringLiteral("123"),
                                    QStringLiteral("Sanayi Sitesi 4"), QStringLiteral("CEYHAN"),
                                    QStringLiteral("ADANA"), QStringLiteral("3221112233"), QString(), QString(),
                                    QStringLiteral("Ali Rıza"), QStringLiteral("3224445566"), QString()}) {
            // The input is never named, so the order of the texts must match the order in which
            // Enter moves the focus. An empty text only passes its input by, which is why FAX is
            // expected to be NULL. The thirteenth Enter must land on the reminder box.
            typeInFocus(text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        EXPECT_TRUE(card->CheckBox_Hatirlat->hasFocus());
        QTest::keyClick(card->CheckBox_Hatirlat, Qt::Key_Space);
        // F2 is sent to the focused widget, so the save is reached from the keyboard without
        // touching the Kaydet action.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);

        const int rec = firmaNamed(c.adi);
        ASSERT_GT(rec, 0);
        // The new supplier's number is not known beforehand, so it is read back from the row and
        // the message is compared with it. The code is the same number padded to eight digits: 7
        // would give 00000007.
        const QString no = field(rec, "RECORD_ID").toString();
        EXPECT_EQ(texts(saved), QStringList{QStringLiteral("Yeni Firma Kaydedildi.\r\nYeni Firma NO : %1.\r\nYeni Firma "
                                                           "KODU : %2.")
                                                .arg(no, no.rightJustified(8, '0'))});
        EXPECT_EQ(field(rec, "RECORD_CODE").toInt(), 3);  // the reminder box was checked
        EXPECT_EQ(field(rec, "GRUP").toString(), "İLAÇ");
        EXPECT_EQ(field(rec, "VERGIDAIRESI").toString(), "SEYHAN");
        EXPECT_EQ(field(rec, "ADRES").toString(), "Sanayi Sitesi 4");
        EXPECT_EQ(field(rec, "ILCE").toString(), "CEYHAN");
        EXPECT_EQ(field(rec, "SEHIR").toString(), "ADANA");
        EXPECT_EQ(field(rec, "ILGILIKISIADI").toString(), "Ali Rıza");
        EXPECT_EQ(field(rec, "ILGILIKISITELEFON").toString(), "3224445566");
        EXPECT_TRUE(field(rec, "FAX").isNull());
        // The account number shows up twice: negated as RECORD_ID and padded to seven digits after
        // an F. For 42 that is -42 and F0000042.
        EXPECT_EQ(accountsOf(rec), (QList<QStringList>{{QString::number(-c.n),
                                                       "F" + QString::number(c.n).rightJustified(7, '0'), c.adi}}));
        // A new row follows, empty.
        EXPECT_EQ(card->mode(), CardMode::Insert);
        EXPECT_TRUE(card->DBEdit_FirmaADi->text().isEmpty());
        EXPECT_FALSE(card->CheckBox_Hatirlat->isChecked());
        // Puts the focus back where the next pass starts typing.
        card->DBEdit_FirmaADi->setFocus();
    }
}

// The account is compared after two saves, one that leaves the supplier's name alone and one that
// changes it, since both must write the name to CARI.
TEST_F(FirmaCardTest, PickedSupplierIsChangedAndItsAccountNamedAgainAtEverySave)
{
    openCard();
    // The account's name drifted: any save of the supplier writes it again.
    db.exec("UPDATE CARI SET ADI = 'ESKİ AD' WHERE RECORD_NO = 30");
    pick(5);
    EXPECT_EQ(card->DBEdit_FirmaADi->text(), "ACAR TARIM");
    EXPECT_EQ(card->RxLookupEdit_Sehir->currentText(), "ADANA");
    {
        MessageResponder saved;
        // The digit is added to the stored "111", so the row must hold "1112" afterwards.
        type(card->DBEdit_Telefon, "2");
        card->Action_Kaydet->trigger();
        EXPECT_EQ(texts(saved), QStringList{"Firma Kaydedildi.\r\nFirma NO : 5.\r\nFirma KODU : F5."});
    }
    EXPECT_EQ(field(acar, "TELEFON").toString(), "1112");
    EXPECT_EQ(accountsOf(acar), (QList<QStringList>{{"-30", "F0000030", "ACAR TARIM"}}));

    // A new name goes to the account too.
    pick(5);
    card->DBEdit_FirmaADi->clear();
    type(card->DBEdit_FirmaADi, "ACAR TARIM LTD");
    card->Action_Kaydet->trigger();
    EXPECT_EQ(field(acar, "ADI").toString(), "ACAR TARIM LTD");
    EXPECT_EQ(accountsOf(acar), (QList<QStringList>{{"-30", "F0000030", "ACAR TARIM LTD"}}));

    // Vazgeç after typing, answered Yes: the typed values go, an empty new row comes.
    pick(5);
    // The address input now reads "SANAYİ 2"; the check of the row at the end shows that this
    // never reached the database.
    type(card->DBEdit_Adres, " 2");
    card->Action_Vazgec->trigger();
    EXPECT_EQ(card->mode(), CardMode::Insert);
    EXPECT_TRUE(card->DBEdit_FirmaADi->text().isEmpty());
    EXPECT_TRUE(card->DBEdit_Adres->text().isEmpty());
    EXPECT_EQ(field(acar, "ADRES").toString(), "SANAYİ");
}

// The two cases differ in wording and in the mode the card must stay in, but share the pair of
// messages, the focus and the listed holder.
TEST_F(FirmaCardTest, TakenNameIsRefusedAndTheListShowsItsHolder)
{
    openCard();
    struct Case {
        bool picked;  // a change of BEREKET, else a new supplier
        QString message;
    };
    const Case cases[] = {
        {false, "Aynı isimde iki firma tanıtamazsınız.!"},
        {true, "Aynı isimde iki firma tanıtamaz yada adı boş bırakamazsınız.!"},
    };
    // Counted before either attempt, so each pass can show that neither a supplier nor an account
    // was added.
    const int firms = db.scalar("SELECT COUNT(*) FROM FIRMA").toInt();
    const int accounts = db.scalar("SELECT COUNT(*) FROM CARI").toInt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked);
        // Drops what the pass before left in the inputs; the fixture's responder answers Yes if
        // the card asks.
        card->Action_Vazgec->trigger();
        if (c.picked)
            pick(6);
        card->DBEdit_FirmaADi->clear();
        type(card->DBEdit_FirmaADi, "ACAR TARIM");
        if (!c.picked) {
            // Address and city are filled for the new supplier so that the taken name is the only
            // reason left for a refusal. The picked supplier already has both.
            type(card->DBEdit_Adres, "Yeni Adres");
            type(card->RxLookupEdit_Sehir, "ADANA");
        }
        // Typing the name has already worked on the list, so it is closed before the save to keep
        // those rows from being taken for the refusal's own result.
        card->searchList()->close();
        MessageResponder refused;
        card->Action_Kaydet->trigger();
        // The particular reason comes first and the general failure second. The count is asserted
        // because both entries are read by index next.
        ASSERT_EQ(refused.messages().size(), 2u);
        EXPECT_EQ(refused.messages()[0].text, c.message);
        EXPECT_EQ(refused.messages()[0].kind, MsgKind::Error);
        EXPECT_EQ(refused.messages()[0].helpContext, 1106);
        EXPECT_EQ(refused.messages()[1].text, kSaveFailed);
        EXPECT_EQ(refused.messages()[1].helpContext, 1115);
        EXPECT_TRUE(card->DBEdit_FirmaADi->hasFocus());
        EXPECT_EQ(listedNames(), QStringList{"ACAR TARIM"});
        // Nothing written; the inputs keep what was typed.
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM FIRMA").toInt(), firms);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM CARI").toInt(), accounts);
        EXPECT_EQ(field(bereket, "ADI").toString(), "BEREKET");
        EXPECT_EQ(card->mode(), c.picked ? CardMode::Edit : CardMode::Insert);
        EXPECT_EQ(card->DBEdit_FirmaADi->text(), "ACAR TARIM");
    }
}

TEST_F(FirmaCardTest, DeletionAsksThenRemovesTheSupplierWithItsAccount)
{
    openCard();
    // No comes first because the supplier must survive it to be picked again and deleted by Yes.
    for (MsgButton answer : {MsgButton::No, MsgButton::Yes}) {
        pick(6);
        ASSERT_TRUE(card->Action_Sil->isEnabled());
        EXPECT_EQ(askDeletion(answer), "Firma NO : 6.\r\nFirma KODU : F6.\r\nFirma Adı : BEREKET.\r\n"
                                       "Bu firmayı silmek istediğinizden emin misiniz?");
        const bool deleted = answer == MsgButton::Yes;
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM FIRMA WHERE RECORD_NO = %1").arg(bereket)).toInt(),
                  deleted ? 0 : 1);
        EXPECT_EQ(accountsOf(bereket).size(), deleted ? 0 : 1);
        EXPECT_EQ(card->mode(), deleted ? CardMode::Insert : CardMode::Edit);
    }
    EXPECT_EQ(accountsOf(acar).size(), 1);  // the other supplier's account stays
}

TEST_F(FirmaCardTest, SilIsOfferedOnlyWithTheRightForSuppliersNoGoodsName)
{
    // The goods row refers to ACAR by RECORD_NO; this alone makes supplier 5 undeletable in the
    // first case.
    books::goods(db, {{"ADI", "GÜBRE"}, {"FIRMARECORDNO", acar}});
    struct Case {
        int recordId;
        bool right;
        bool sil;
    };
    // Each condition is missing once before both are met: 5 has goods although the right is there,
    // 6 has no goods but the right is withheld, and only 6 with the right gets Sil.
    const Case cases[] = {{5, true, false}, {6, false, false}, {6, true, true}};
    openCard();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.recordId << " " << c.right);
        dm->Options.setFlag("FIRMA_SIL", c.right);
        pick(c.recordId);
        EXPECT_EQ(card->Action_Sil->isEnabled(), c.sil);
        EXPECT_TRUE(card->BitBtn_Islemler->isEnabled());
        EXPECT_TRUE(card->Ack_DevirIslemi->isEnabled());
        EXPECT_TRUE(card->Action_Detay->isEnabled());
        // Back on a new row there is no saved supplier to act on, so all four commands must be
        // off, whatever the rights are.
        card->Action_Vazgec->trigger();
        EXPECT_FALSE(card->Action_Sil->isEnabled());
        EXPECT_FALSE(card->BitBtn_Islemler->isEnabled());
        EXPECT_FALSE(card->Ack_DevirIslemi->isEnabled());
        EXPECT_FALSE(card->Action_Detay->isEnabled());
    }

    // Asked anyway without the right: refused by name, nothing goes.
    dm->Options.setFlag("FIRMA_SIL", false);
    pick(6);
    MessageResponder refused;
    // Called directly because triggering a disabled QAction does nothing; this reaches the check
    // inside the command itself.
    card->Action_SilExecute();
    EXPECT_EQ(texts(refused), QStringList{"Firma Silme Hakkınız Verilmemiştir."});
    EXPECT_EQ(refused.messages()[0].kind, MsgKind::Confirmation);
    EXPECT_EQ(accountsOf(bereket).size(), 1);
}

TEST_F(FirmaCardTest, RequiredInputsAreNameAddressAndCityButNotTheGroup)
{
    openCard();
    EXPECT_EQ(card->DBEdit_FirmaADi->maxLength(), 47);
    struct Case {
        QString adi, adres, sehir;
        // A function rather than a widget pointer, so the table can name an input without holding
        // on to a particular card.
        QWidget* (*focus)(const TForm_Firma&);
    };
    const Case cases[] = {
        {"", "Adres", "ADANA", [](const TForm_Firma& f) -> QWidget* { return f.DBEdit_FirmaADi; }},
        {"YENİ", "", "ADANA", [](const TForm_Firma& f) -> QWidget* { return f.DBEdit_Adres; }},
        {"YENİ", "Adres", "", [](const TForm_Firma& f) -> QWidget* { return f.RxLookupEdit_Sehir; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adi.toStdString() + "/" + c.adres.toStdString());
        // setText and setEditText replace the whole content, so each pass refills the same unsaved
        // row and leaves exactly one input blank.
        card->DBEdit_FirmaADi->setText(c.adi);
        card->DBEdit_Adres->setText(c.adres);
        card->RxLookupEdit_Sehir->setEditText(c.sehir);
        MessageResponder required;
        card->Action_Kaydet->trigger();
        ASSERT_EQ(required.messages().size(), 1u);
        EXPECT_EQ(required.messages()[0].text, "Adı, Adres ve Şehir alanları boş bırakılamaz.!");
        EXPECT_EQ(required.messages()[0].kind, MsgKind::Error);
        EXPECT_EQ(required.messages()[0].buttons, MsgButton::Ok | MsgButton::Help);
        EXPECT_EQ(required.messages()[0].helpContext, 1104);
        // The message is the same for all three, so the focus is what tells the user which input
        // is missing.
        EXPECT_EQ(QApplication::focusWidget(), c.focus(*card));
    }
    // Without a group the supplier is saved.
    card->RxLookupEdit_Sehir->setEditText("ADANA");
    card->Action_Kaydet->trigger();
    const int rec = firmaNamed("YENİ");
    ASSERT_GT(rec, 0);
    EXPECT_TRUE(field(rec, "GRUP").isNull());
    // With the reminder box left unchecked the code is 1; a checked box gives 3, as the menu test
    // shows.
    EXPECT_EQ(field(rec, "RECORD_CODE").toInt(), 1);
}

TEST_F(FirmaCardTest, GroupLevelTakesItsTitleAndGoesOffWithoutOne)
{
    struct Case {
        const char* title;
        QWidget* (*next)(const TForm_Firma&);
    };
    const Case cases[] = {
        {"Bayi Türü", [](const TForm_Firma& f) -> QWidget* { return f.RxLookupEdit_Grup; }},
        {"", [](const TForm_Firma& f) -> QWidget* { return f.DBEdit_VergiDairesi; }},
    };
    for (const Case& c : cases) {
        const QString title = QString::fromUtf8(c.title);
        SCOPED_TRACE(c.title);
        books::settings(db, {{"FIRMAGRUPTITLE", title}});
        // The title is checked on a newly built card, so the one from the pass before is deleted
        // first. Deleting a null pointer does nothing.
        delete card.data();
        openCard();
        EXPECT_EQ(card->Label_Grup->text(), title + " : ");
        EXPECT_EQ(card->RxLookupEdit_Grup->isEnabled(), !title.isEmpty());
        const auto columns = card->grid()->columns();
        // The column is looked up by its fixed name "Grup", which stays the same while the title
        // changes. With an empty title the column is still there, only without a heading.
        EXPECT_EQ(columns[size_t(card->grid()->columnOf("Grup"))].title, title);
        card->DBEdit_FirmaADi->setFocus();
        QTest::keyClick(card->DBEdit_FirmaADi, Qt::Key_Return);
        // Enter on the name goes to the group when it has a title, and past the disabled group to
        // the tax office when it has none.
        EXPECT_EQ(QApplication::focusWidget(), c.next(*card));
    }
}

TEST_F(FirmaCardTest, OpeningBalanceIsForTheListedSupplierAndHelpIsTheCardsOwn)
{
    makeMainForm();
    dm->Options.setFlag("GENEL_DEVR_FRM", true);
    // The opener table outlives this test, so the earlier factory is kept here and put back once
    // the command has run.
    const shell::WindowFactory before = shell::openerRow(shell::OpenerId::ShowFirmaDevirIslemi).factory;
    shell::setWindowFactory(shell::OpenerId::ShowFirmaDevirIslemi, &recordDevirArgs);
    g_devirArgs.clear();
    openCard();
    pick(5);
    // The list's cursor moves on to the other supplier after the pick.
    card->DBEdit_FirmaKODu->clear();
    type(card->DBEdit_FirmaKODu, "F6");
    ASSERT_EQ(listedNames(), QStringList{"BEREKET"});
    // The card still holds ACAR while the list shows only BEREKET, so the recorded argument tells
    // which of the two the command follows: it is the listed one's RECORD_NO.
    card->Ack_DevirIslemi->trigger();
    shell::setWindowFactory(shell::OpenerId::ShowFirmaDevirIslemi, before);
    EXPECT_EQ(g_devirArgs, QVariantList{bereket});
    EXPECT_EQ(card->PopupMenu_Islemler->actions(), (QList<QAction*>{card->Action_Detay, card->Ack_DevirIslemi}));
    EXPECT_EQ(card->Ack_DevirIslemi->text(), "Devir İşlemi");

    // Yardım and F1: context 10 of the card's own help file.
    std::vector<int> asked;
    platform::ui::setHelpHandler([&](int context) { asked.push_back(context); });
    card->BitBtn_Yardim->click();
    QTest::keyClick(card->DBEdit_FirmaADi, Qt::Key_F1);
    // The handler holds a reference to the local vector, so it must be removed before the test
    // returns.
    platform::ui::setHelpHandler(nullptr);
    // One entry is from the button and one from F1, so both ways must lead to the same context.
    EXPECT_EQ(asked, (std::vector<int>{10, 10}));
    EXPECT_EQ(card->property("helpFile").toString(), "GORVEN.HLP");
    EXPECT_EQ(platform::ui::helpContextOf(card->DBEdit_FirmaADi), 10);
}

TEST_F(FirmaCardTest, CardRefusesUsersWithoutTheRightToAddSuppliers)
{
    makeMainForm();
    registerRecordWindows();
    grantOnly({"FIRMA_DEG", "FIRMA_SIL", "MESAJ_VER"});
    {
        MessageResponder responder;
        form->command(shell::OpenerId::Action_FirmaNIOEOD)->trigger();
        // Deferred deletions wait for an event loop, which does not run here. They are carried out
        // by hand so that the checks below see the state after any refused window is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(texts(responder), QStringList{"Firma Tanımlama Hakkınız Verilmemiştir."});
        ASSERT_EQ(responder.messages().size(), 1u);
        EXPECT_EQ(responder.messages()[0].kind, MsgKind::Confirmation);
        EXPECT_FALSE(shell::windowReference("TForm_Firma"));
        // The refusal must leave neither a registered window nor this file in the working folder.
        EXPECT_FALSE(QFile::exists(working.file("ZELP.P03")));
    }

    // Allowed to add but not to change: a pick turns Kaydet and Detay off.
    grantOnly({"FIRMA_TANIM", "MESAJ_VER"});
    openCard();
    pick(5);
    // This grant leaves out FIRMA_DETAY and FIRMA_SIL as well as FIRMA_DEG, so Detay and Sil lack
    // their own rights too.
    EXPECT_FALSE(card->Action_Kaydet->isEnabled());
    EXPECT_FALSE(card->Action_Detay->isEnabled());
    EXPECT_FALSE(card->Action_Sil->isEnabled());
}
