// The behaviour every record card shares, driven through the customer card
// on a real database with real widgets: numbering of new rows, search while
// typing, picks and changes, the reminder bit, required inputs, the group and
// city inputs, group levels switched off, Enter order, focus colour, the
// drop and close questions and the grid layout file.
#include "Books.h"
#include "CardFixture.h"

#include "data/Rights.h"
#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"
#include "records/Unit_Musteri.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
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

// Asked when typed values would be dropped, by the cancel action or by picking a row over them;
// closing the card has its own question below.
const QString kLoseChanges = QStringLiteral("Değişikleri kaybedeceksiniz! Emin misiniz?");
const QString kCloseUnsaved = QStringLiteral("Kayıt yapmadınız! Çıkmak istediğinizden emin misiniz?");

// One MUSTERI row with usable defaults, so a test names just the columns it is about. Designated
// initialisers must follow the order of the fields, so moving a field here breaks the callers.
struct Customer {
    int recordNo = 0;  // 0: the database numbers the row
    int recordId = 0;
    QString id;
    QString adi = QStringLiteral("Ali");
    QString soyadi = QStringLiteral("Veli");
    int code = 1;
    books::Values more{};  // further columns
};

// A started data module on a private database copy, in a temporary working
// folder (grid layout files land there), with one group, city and district
// to pick and the customer card's rights granted.
class CardTest : public CardFixture<TForm_Musteri> {
protected:
    // The base set-up comes first because the rows go into the db it provides. The group and city
    // must exist before a test types them: an unknown group raises a question and an unknown city
    // is added, either of which would disturb the expected messages and counts.
    void SetUp() override
    {
        CardFixture::SetUp();
        grantOnly({"MUSTERI_TANIM", "MUSTERI_DEG", "MUSTERI_SIL", "MUSTERI_DETAY", "MESAJ_VER"});
        books::groupName(db, "MSTRGRUP1", 1, "SEBZE");
        books::placeName(db, "SEHIRLER", "ANTALYA");
        books::placeName(db, "ILCELER", "KUMLUCA");
    }
    TForm_Musteri* openCard()
    {
        return showCard(new TForm_Musteri);
    }

    // Fills every input the card requires, so a picked row can be saved again after one change.
    // The returned value is the row's RECORD_NO, which field() takes; RECORD_ID is the number the
    // user sees and types.
    int addCustomer(const Customer& c)
    {
        books::Values v{{"RECORD_CODE", c.code}, {"RECORD_ID", c.recordId}, {"ID", c.id}, {"ADI", c.adi},
                        {"SOYADI", c.soyadi}, {"UNVAN", c.adi + ' ' + c.soyadi}, {"GRUP1", "SEBZE"},
                        {"ADRES", "Merkez"}, {"SEHIR", "ANTALYA"}, {"OZEL", 1}};
        // Left out when 0, so that the database gives the key itself.
        if (c.recordNo)
            v["RECORD_NO"] = c.recordNo;
        // Written last, so a column named in more replaces the default above: {"ADRES", "A"} takes
        // the place of "Merkez".
        for (const auto& [column, value] : c.more)
            v[column] = value;
        return books::customer(db, v);
    }
    // Rows with key 0 stay, as they do in the counts that ask for RECORD_NO <> 0. The CARI rows
    // with code 5 are cleared as well, so that a case starts without those of the one before.
    void removeCustomers()
    {
        db.exec("DELETE FROM MUSTERI WHERE RECORD_NO <> 0");
        db.exec("DELETE FROM CARI WHERE RECORD_CODE = 5 AND REFERANSRECORDNO <> 0");
    }
    // The name goes into the SQL text as it stands, so pass one without a quote and held by a
    // single row. It serves new rows, whose key the test does not know.
    QVariant column(const QString& adi, const QString& col)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM MUSTERI WHERE ADI = '%2'").arg(col, adi));
    }
    // Finds the row by its key, for tests in which several customers share a first name.
    QVariant field(int recordNo, const QString& col)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM MUSTERI WHERE RECORD_NO = %2").arg(col).arg(recordNo));
    }

    // Fills the five inputs that a save insists on, with a group and a city that SetUp has stored,
    // so that leaving them raises no question. Typing the names also runs the search, so the list
    // is open afterwards.
    void fillRequired(const QString& adi = QStringLiteral("Ahmet"))
    {
        type(card->DBEdit_MusteriADi, adi);
        type(card->DBEdit_MusteriSOYADi, QStringLiteral("Yılmaz"));
        type(card->RxLookupEdit_Grup1, QStringLiteral("SEBZE"));
        type(card->DBEdit_Adres, QStringLiteral("Merkez Mah."));
        type(card->RxLookupEdit_Sehir, QStringLiteral("ANTALYA"));
    }
    // The inputs narrow the search together, so text left from an earlier case would hide rows
    // from the next. clear() does not emit textEdited as a key press does; the checks of an
    // emptied input therefore press Backspace.
    void clearSearchInputs()
    {
        for (QLineEdit* e : {card->DBEdit_MusteriNO, card->DBEdit_MusteriKODu, card->DBEdit_MusteriADi,
                             card->DBEdit_MusteriSOYADi})
            e->clear();
    }
    // Gives the numbers in list order, and just for the rows read so far; a long result has more
    // behind it until the grid scrolls.
    QList<int> listedNumbers() const
    {
        QList<int> ids;
        for (int r = 0; r < card->searchList()->rowCount(); ++r)
            ids << card->searchList()->value(r, "RECORD_ID").toInt();
        return ids;
    }
    // An input made of several widgets counts as focused when a child of it has the focus.
    static bool focusIsIn(QWidget* input)
    {
        QWidget* f = QApplication::focusWidget();
        return f && (f == input || input->isAncestorOf(f));
    }

    // Questions a test does not look at (the lose-changes question after a
    // search typed into a new row, ...) are answered Yes.
    MessageResponder yesToTheRest{MsgButton::Yes};
};

}  // namespace

// --- numbering -------------------------------------------------------------------

TEST_F(CardTest, NewRowsAreNumberedFromTheLastKeyUnlessTyped)
{
    struct Case {
        const char* what;
        std::vector<Customer> rows;
        QString number, code;
        int wantNumber;
        QString wantCode;
    };
    // The next number follows the largest RECORD_NO, not RECORD_ID: key 41 with number 7 gives 42,
    // and the code is the same number padded to eight digits. A typed 500 replaces the number
    // alone, so the code is still 00000042. In the last case key 5 leads to 6 and 7, both held as
    // RECORD_ID, and so to 8.
    const Case cases[] = {
        {"empty table", {}, "", "", 1, "00000001"},
        {"last key 41, lower numbers free", {{.recordNo = 41, .recordId = 7, .id = "A7"}}, "", "", 42, "00000042"},
        {"typed code kept, number numbered", {{.recordNo = 41, .recordId = 7, .id = "A7"}}, "", "K-15", 42, "K-15"},
        {"typed number kept, code numbered", {{.recordNo = 41, .recordId = 7, .id = "A7"}}, "500", "", 500,
         "00000042"},
        // Another workstation holds n and n + 1 by the time the row is posted:
        // the next numbers are tried without a word.
        {"numbers taken at the post",
         {{.recordNo = 5, .recordId = 6, .id = "B6"}, {.recordNo = 4, .recordId = 7, .id = "B7"}}, "", "", 8,
         "00000008"},
    };
    // One card serves all the cases, so each save must leave a fresh new row for the next case to
    // type into.
    openCard();
    for (const Case& c : cases) {
        // The rows change while the card is already open, so a number worked out when the card was
        // shown, or when its new row was started, would be wrong.
        removeCustomers();
        for (const Customer& row : c.rows)
            addCustomer(row);
        MessageResponder responder;
        // An empty string types nothing, which leaves the number, and likewise the code, to be
        // filled in by the save.
        type(card->DBEdit_MusteriNO, c.number);
        type(card->DBEdit_MusteriKODu, c.code);
        fillRequired();
        card->Action_Kaydet->trigger();

        // Exactly one message is expected, so the attempts at taken numbers must stay silent, and
        // it must name the number and code that were really stored.
        EXPECT_EQ(texts(responder), QStringList{QStringLiteral("Yeni Müşteri Kaydedildi.\r\nYeni Müşteri NO : %1.\r\n"
                                                               "Yeni Müşteri KODU : %2.")
                                                    .arg(c.wantNumber)
                                                    .arg(c.wantCode)})
            << c.what;
        // The seeded rows are all called Ali, so the name Ahmet finds the new row alone.
        EXPECT_EQ(column("Ahmet", "RECORD_ID").toInt(), c.wantNumber) << c.what;
        EXPECT_EQ(column("Ahmet", "ID").toString(), c.wantCode) << c.what;
        EXPECT_EQ(card->mode(), CardMode::Insert) << c.what;  // a new row is started
        EXPECT_TRUE(card->DBEdit_MusteriADi->text().isEmpty()) << c.what;
    }
}

TEST_F(CardTest, TypedNumberOrCodeOfAnotherRowIsRefusedAndTheListShowsItsHolder)
{
    struct Case {
        const char* what;
        QString number, code;
        QString message;
        int help;
        bool onNumber;
    };
    const Case cases[] = {
        {"number", "7", "", "Aynı numarada iki müşteri tanıtamazsınız.!", 1109, true},
        {"code", "", "A7", "Aynı kodda iki müşteri tanıtamazsınız.!", 1110, false},
    };
    // Holds both the number and the code that the cases type; its name differs from Ahmet so that
    // the two rows can be told apart.
    addCustomer({.recordId = 7, .id = "A7", .adi = "Eski"});
    openCard();
    for (const Case& c : cases) {
        // Starts each case from an empty new row. In the first pass nothing has been typed yet, so
        // there is nothing to ask about.
        card->Action_Vazgec->trigger();
        MessageResponder responder;
        type(card->DBEdit_MusteriNO, c.number);
        type(card->DBEdit_MusteriKODu, c.code);
        fillRequired();
        card->Action_Kaydet->trigger();

        // The refusal comes first and the general save-failed message second. The count is fatal
        // because both are read by index.
        ASSERT_EQ(responder.messages().size(), 2u) << c.what;
        const Message& refusal = responder.messages()[0];
        EXPECT_EQ(refusal.text, c.message) << c.what;
        EXPECT_EQ(refusal.kind, MsgKind::Error);
        EXPECT_EQ(refusal.buttons, MsgButton::Ok | MsgButton::Help);
        EXPECT_EQ(refusal.helpContext, c.help);
        const Message& failed = responder.messages()[1];
        EXPECT_EQ(failed.text, kSaveFailed);
        EXPECT_EQ(failed.helpContext, 1115);

        // The last search came from typing Ahmet Yılmaz, which Eski Veli does not match. Finding 7
        // in the list therefore shows that the refused save searched again for the holder.
        EXPECT_EQ(listedNumbers(), QList<int>{7}) << c.what;
        // The focus goes to the input that has to be corrected, not back to the first one.
        EXPECT_TRUE(focusIsIn(c.onNumber ? card->DBEdit_MusteriNO : card->DBEdit_MusteriKODu)) << c.what;
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MUSTERI WHERE ADI = 'Ahmet'").toInt(), 0) << c.what;
        EXPECT_EQ(card->mode(), CardMode::Insert);
        EXPECT_EQ(card->DBEdit_MusteriADi->text(), "Ahmet");  // the row stays as typed
        responder.clear();
        card->Action_Vazgec->trigger();  // answered: drop it
    }
}

TEST_F(CardTest, NumberingGivesUpAfterItsBoundWithTheSaveFailedMessage)
{
    // Every number the card can reach from the last key is taken.
    {
        // With n attempts the keys run from 1 to n and the numbers from n + 1 to 2n. For n = 3 the
        // last key is 3, and the tries 4, 5 and 6 all meet a taken number. Using the constant
        // keeps the test right when the bound changes.
        const int n = data::TZELPData::kNumberingAttempts;
        // The inner braces end the batch before the card opens. More replaces the longer defaults
        // in these many rows.
        books::Batch batch(db);
        for (int i = 1; i <= n; ++i)
            addCustomer({.recordNo = i, .recordId = n + i, .id = QStringLiteral("X%1").arg(i), .adi = "Dolu",
                         .soyadi = "Numara", .more = {{"SUBE", ""}, {"ADRES", "A"}}});
    }
    openCard();
    MessageResponder responder;
    fillRequired();
    card->Action_Kaydet->trigger();
    // One message for the whole run of attempts: the user is not told of each number that was
    // taken.
    EXPECT_EQ(texts(responder), QStringList{kSaveFailed});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MUSTERI WHERE ADI = 'Ahmet'").toInt(), 0);
    EXPECT_EQ(card->mode(), CardMode::Insert);
}

TEST_F(CardTest, DuplicateOnAnotherKeyIsNotRetried)
{
    // The key generator stands behind a row that exists: the database refuses
    // the key itself, which no further number can mend.
    addCustomer({.recordNo = 1, .recordId = 1, .id = "A1"});
    // Sets the generator back, so the next key it gives meets a row that already has it. The
    // number would be 2 and the code 00000002, both free, which leaves the key as the one thing
    // that can clash.
    db.execAsOwner("ALTER SEQUENCE GEN_MUSTERI RESTART WITH 0");
    openCard();
    MessageResponder responder;
    fillRequired();
    card->Action_Kaydet->trigger();
    // Had the save treated this as a taken number, it would have tried on and ended with the
    // save-failed text alone, as in the test above.
    ASSERT_EQ(responder.messages().size(), 2u);
    EXPECT_EQ(responder.messages()[0].kind, MsgKind::Error);
    EXPECT_EQ(responder.messages()[1].text, data::kKayitHatasiMesaji);
    // A Turkish sentence, the engine's words (naming the key) beneath it.
    EXPECT_EQ(responder.messages()[0].text, platform::ui::kDatabaseErrorText);
    EXPECT_TRUE(responder.messages()[0].detail.contains("PK_MUSTERI")) << responder.messages()[0].detail.toStdString();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MUSTERI WHERE ADI = 'Ahmet'").toInt(), 0);
    // A failed post costs the user nothing: the typed row stays, ready for another try.
    EXPECT_EQ(card->DBEdit_MusteriADi->text(), "Ahmet");
    EXPECT_EQ(card->mode(), CardMode::Insert);
}

// --- search while typing ---------------------------------------------------------

TEST_F(CardTest, TypingSearchesLiveRowsByNumberCodeOrNames)
{
    // The names differ in their last letter, in case and in the Turkish dotted and dotless i, so
    // that one set of rows serves every kind of search below.
    addCustomer({.recordId = 12, .id = "K12", .adi = "Ahmet", .soyadi = "Yılmaz"});
    addCustomer({.recordId = 13, .id = "K13", .adi = "Ahmet", .soyadi = "Kaya"});
    addCustomer({.recordId = 14, .id = "K14", .adi = "Ahmed", .soyadi = "Ak"});
    addCustomer({.recordId = 15, .id = "K15", .adi = "Mehmet", .soyadi = "Yılmaz"});
    addCustomer({.recordId = 16, .id = "K16", .adi = "O'Neil", .soyadi = "Jack"});
    addCustomer({.recordId = 17, .id = "K17", .adi = "Ahmet", .soyadi = "Gizli", .code = 0});  // not listed
    addCustomer({.recordId = 18, .id = "K18", .adi = "İSMAİL", .soyadi = "KOÇ"});
    addCustomer({.recordId = 19, .id = "K19", .adi = "ILGIN", .soyadi = "ŞEN"});
    addCustomer({.recordId = 20, .id = "K20", .adi = "AHMET", .soyadi = "ER"});
    openCard();
    EXPECT_FALSE(card->searchList()->isOpen());  // closed until the user types

    struct Case {
        const char* what;
        QLineEdit* input;
        QString typed;
        QList<int> listed;
    };
    // "Ahme" gives Ahmed Ak, AHMET ER, Ahmet Kaya and Ahmet Yılmaz: d sorts before t, case does
    // not count, and equal names go by surname. Number 17 matches too but has code 0. Names match
    // by their beginning, number and code as a whole, so K1 finds nothing although K12 to K19
    // begin with it.
    const Case cases[] = {
        // In Turkish order: small letters with their capitals.
        {"name prefix, by name and surname", card->DBEdit_MusteriADi, "Ahme", {14, 20, 13, 12}},
        // Small letters find capitals in Turkish case.
        {"i finds İ", card->DBEdit_MusteriADi, "i", {18}},
        {"ı finds I", card->DBEdit_MusteriADi, "ı", {19}},
        {"a finds A", card->DBEdit_MusteriADi, "a", {14, 20, 13, 12}},
        {"ş finds Ş in the surname", card->DBEdit_MusteriSOYADi, "ş", {19}},
        {"surname alone", card->DBEdit_MusteriSOYADi, "Yıl", {12, 15}},
        {"quote in a name is only a value", card->DBEdit_MusteriADi, "O'", {16}},
        {"number, exactly", card->DBEdit_MusteriNO, "13", {13}},
        {"number nobody has", card->DBEdit_MusteriNO, "99", {}},
        {"code, exactly", card->DBEdit_MusteriKODu, "K15", {15}},
        {"code prefix is no match", card->DBEdit_MusteriKODu, "K1", {}},
    };
    for (const Case& c : cases) {
        clearSearchInputs();
        type(c.input, c.typed);
        // The list opens for a search without a match as well, which tells an empty result from no
        // search at all.
        EXPECT_TRUE(card->searchList()->isOpen()) << c.what;
        EXPECT_EQ(listedNumbers(), c.listed) << c.what;
        // The panel shows the current row and the count of rows, with 0 as the current row when
        // there is none.
        EXPECT_EQ(card->StatusBar_Panel2->text(),
                  c.listed.isEmpty() ? QStringLiteral("0 : 0") : QStringLiteral("1 : %1").arg(c.listed.size()))
            << c.what;
    }

    // An emptied number lists every live row; emptied names leave the list.
    clearSearchInputs();
    type(card->DBEdit_MusteriNO, "1");
    QTest::keyClick(card->DBEdit_MusteriNO, Qt::Key_Backspace);
    // Nobody has number 1, so the list was empty before Backspace. Number 17 is missing because
    // its code is 0.
    EXPECT_EQ(listedNumbers(), (QList<int>{12, 13, 14, 15, 16, 18, 19, 20}));
    clearSearchInputs();
    type(card->DBEdit_MusteriADi, "M");
    QTest::keyClick(card->DBEdit_MusteriADi, Qt::Key_Backspace);
    // "M" had found Mehmet, number 15, and emptying the name leaves that result standing instead
    // of listing everybody.
    EXPECT_EQ(listedNumbers(), QList<int>{15});
}

// Typing into a name reads the first page of the matching rows only; the
// grid reads on as it scrolls, and the status bar counts the rows read.
TEST_F(CardTest, SearchReadsAPageAtATimeAsTheListScrolls)
{
    {
        books::Batch batch(db);
        // The surname is padded to three digits, so 7 becomes S007. Text order then equals number
        // order, and the prefix S49 fits S490 to S499 and not S049.
        for (int i = 1; i <= 500; ++i)
            addCustomer({.recordId = i, .id = QStringLiteral("K%1").arg(i), .adi = "Ahmet",
                         .soyadi = QStringLiteral("S%1").arg(i, 3, 10, QChar(u'0')),
                         .more = {{"SUBE", ""}, {"ADRES", "A"}, {"UNVAN", "Ahmet"}}});
    }
    openCard();
    platform::ui::QueryModel* list = card->searchList();
    // Taken from the model, so the test holds for other page sizes as long as a page is smaller
    // than the 500 rows and not below the ten of the narrower search.
    const int page = list->pageSize();
    type(card->DBEdit_MusteriADi, "Ahm");
    ASSERT_TRUE(list->isOpen());
    EXPECT_EQ(list->rowCount(), page);
    EXPECT_TRUE(list->canFetchMore());
    // The count is of the rows read, one page, not of the 500 that match.
    EXPECT_EQ(card->StatusBar_Panel2->text(), QStringLiteral("1 : %1").arg(page));

    card->grid()->scrollToBottom();  // the view asks for the next page
    // Lets the work queued by the scrolling run before the rows are counted.
    QCoreApplication::processEvents();
    EXPECT_GT(list->rowCount(), page);
    EXPECT_EQ(card->StatusBar_Panel2->text(), QStringLiteral("1 : %1").arg(list->rowCount()));
    type(card->DBEdit_MusteriSOYADi, "S49");  // a narrower search starts again from its first page
    // S490 to S499 are ten rows, and the first name typed earlier still applies. They fit in one
    // page, so nothing is left to fetch.
    EXPECT_EQ(list->rowCount(), 10);
    EXPECT_FALSE(list->canFetchMore());
}

TEST_F(CardTest, PickLoadsTheRowAndSaveWritesOnlyWhatChanged)
{
    // The phone, district and risk are set so that a plain text input, a list input and an amount
    // input are each seen to load.
    const int rec = addCustomer({.recordId = 12, .id = "K12", .adi = "Ahmet", .soyadi = "Yılmaz",
                                 .more = {{"TELEFON", "111"}, {"ILCE", "KUMLUCA"}, {"RISK", 2500.0}}});
    addCustomer({.recordId = 13, .id = "K13", .adi = "Ahmet", .soyadi = "Kaya"});
    openCard();
    type(card->DBEdit_MusteriADi, "Ahm");
    card->grid()->setCurrentRow(1);  // Ahmet Yılmaz, after Ahmet Kaya
    QTest::keyClick(card->grid(), Qt::Key_Return);

    ASSERT_EQ(card->mode(), CardMode::Edit);
    EXPECT_EQ(card->recordNo(), rec);
    EXPECT_EQ(card->DBEdit_MusteriNO->text(), "12");
    EXPECT_EQ(card->DBEdit_MusteriKODu->text(), "K12");
    EXPECT_EQ(card->DBEdit_MusteriSOYADi->text(), "Yılmaz");
    EXPECT_EQ(card->RxLookupEdit_Ilce->currentText(), "KUMLUCA");
    EXPECT_DOUBLE_EQ(card->CurrencyEdit_Risk->value(), 2500);
    // The amount is shown in the Turkish manner, with a dot between the thousands.
    EXPECT_EQ(card->CurrencyEdit_Risk->text(), "2.500 YTL");
    EXPECT_EQ(listedNumbers(), (QList<int>{13, 12}));  // loading the row did not search
    EXPECT_TRUE(focusIsIn(card->DBEdit_MusteriADi));
    // The letters typed for the search and the values loaded by the pick both count as no change,
    // so a row that was just picked can be left without a question.
    EXPECT_FALSE(card->hasUnsavedChanges());

    // Meanwhile another user writes the father's name.
    db.exec(QStringLiteral("UPDATE MUSTERI SET BABAADI = 'Hasan' WHERE RECORD_NO = %1").arg(rec));
    MessageResponder responder;
    // Emptied first, since typing adds to the 111 already there.
    card->DBEdit_Telefon->clear();
    type(card->DBEdit_Telefon, "222");
    EXPECT_TRUE(card->hasUnsavedChanges());
    card->Action_Kaydet->trigger();
    EXPECT_EQ(texts(responder),
              QStringList{QStringLiteral("Müşteri Kaydedildi.\r\nMüşteri NO : 12.\r\nMüşteri KODU : K12.")});
    EXPECT_EQ(field(rec, "TELEFON").toString(), "222");
    // The card loaded the row before Hasan was written. Writing all its columns back would put the
    // old empty value over the name, so this holds only while the save sends the changed phone
    // alone. A change in another column is also no conflict.
    EXPECT_EQ(field(rec, "BABAADI").toString(), "Hasan");
    EXPECT_EQ(card->mode(), CardMode::Insert);
}

// The card no longer holds the row between the pick and the save: a change of
// the same column by another user is found by the row's stamp, shown, and
// not overwritten; the typed values stay for another try.
TEST_F(CardTest, SaveOverAnotherUsersChangeOfTheSameColumnIsRefused)
{
    const int rec = addCustomer({.recordId = 12, .id = "K12", .adi = "Ahmet", .soyadi = "Yılmaz"});
    openCard();
    type(card->DBEdit_MusteriNO, "12");
    QTest::keyClick(card->grid(), Qt::Key_Return);
    ASSERT_EQ(card->mode(), CardMode::Edit);
    // Lets the clock move on, so that a stamp taken from the time can differ from the one the card
    // loaded with the row.
    QTest::qWait(5);
    db.exec(QStringLiteral("UPDATE MUSTERI SET TELEFON = '111' WHERE RECORD_NO = %1").arg(rec));
    MessageResponder responder;
    type(card->DBEdit_Telefon, "222");
    card->Action_Kaydet->trigger();
    // This refusal stands alone; the save-failed message that follows a taken number does not
    // appear here.
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, "İlgili kayıt bir başkası tarafından DEĞİŞTİRİLMİŞ.!!!");
    EXPECT_EQ(responder.messages()[0].helpContext, 1006);
    EXPECT_EQ(field(rec, "TELEFON").toString(), "111");
    // The card stays on the picked row with 222 still typed, while the database keeps the 111 of
    // the other user.
    EXPECT_EQ(card->mode(), CardMode::Edit);
    EXPECT_EQ(card->DBEdit_Telefon->text(), "222");
}

TEST_F(CardTest, ChangedNumberOrCodeOfAPickedRowMustBeFreeAndNotEmpty)
{
    addCustomer({.recordId = 12, .id = "K12", .adi = "Ahmet"});
    addCustomer({.recordId = 13, .id = "K13", .adi = "Zeki"});
    openCard();
    struct Case {
        const char* what;
        QLineEdit* input;
        QString typed;
        QString message;
    };
    // An emptied number or code is refused here with the same text as a taken one. On a new row an
    // empty input is filled in by the numbering instead, so the two modes must not share that
    // rule.
    const Case cases[] = {
        {"number emptied", card->DBEdit_MusteriNO, "",
         "Aynı numarada iki müşteri tanıtamaz yada numarayı boş bırakamazsınız.!"},
        {"number of another", card->DBEdit_MusteriNO, "13",
         "Aynı numarada iki müşteri tanıtamaz yada numarayı boş bırakamazsınız.!"},
        {"code emptied", card->DBEdit_MusteriKODu, "", "Aynı kodda iki müşteri tanıtamaz yada kodu boş bırakamazsınız.!"},
        {"code of another", card->DBEdit_MusteriKODu, "K13",
         "Aynı kodda iki müşteri tanıtamaz yada kodu boş bırakamazsınız.!"},
    };
    for (const Case& c : cases) {
        clearSearchInputs();
        type(card->DBEdit_MusteriNO, "12");
        MessageResponder responder(MsgButton::Yes);
        // Space picks the row just as Enter does. The number typed for the search counts as typed
        // into the new row, so the pick asks first, and the responder says Yes.
        QTest::keyClick(card->grid(), Qt::Key_Space);
        ASSERT_EQ(card->mode(), CardMode::Edit) << c.what;
        responder.clear();  // the search typed into the new row was dropped
        // The input holds the loaded value, so it is emptied before typing. For the two emptied
        // cases the typed text is blank and this line does the whole change.
        c.input->clear();
        type(c.input, c.typed);
        card->Action_Kaydet->trigger();
        EXPECT_EQ(texts(responder), (QStringList{c.message, kSaveFailed})) << c.what;
        EXPECT_EQ(column("Ahmet", "RECORD_ID").toInt(), 12) << c.what;
        EXPECT_EQ(column("Ahmet", "ID").toString(), "K12") << c.what;
        // The refused change is still in the card; dropping it under the Yes answer brings back a
        // new row for the next case.
        card->Action_Vazgec->trigger();
    }
}

TEST_F(CardTest, WithoutTheChangeRightAPickCannotBeSavedButANewRowCan)
{
    // Taken away after SetUp granted it and before the card opens.
    dm->Options.setFlag("MUSTERI_DEG", false);
    addCustomer({.recordId = 12, .id = "K12", .adi = "Ahmet"});
    openCard();
    EXPECT_TRUE(card->Action_Kaydet->isEnabled());
    type(card->DBEdit_MusteriNO, "12");
    QTest::keyClick(card->grid(), Qt::Key_Return);
    // The right to change matters for a picked row alone. Both the action and the button must
    // follow it, or one of them would still offer the save.
    EXPECT_FALSE(card->Action_Kaydet->isEnabled());
    EXPECT_FALSE(card->BitBtn_Kaydet->isEnabled());
    // Dropping the pick returns the card to a new row, which may be saved again without that
    // right.
    card->Action_Vazgec->trigger();
    EXPECT_TRUE(card->Action_Kaydet->isEnabled());
}

// The code carries more than the reminder, so a save that wrote a fixed value would lose the other
// bits of a stored row.
TEST_F(CardTest, ReminderBoxSetsOnlyBitTwoOfTheCode)
{
    struct Case {
        int stored;  // 0: a new row
        bool checked;
        int written;
    };
    // The box stands for the bit worth 2. Unticked, 7 (binary 111) becomes 5 (101); ticked, 5
    // becomes 7 again. A new row starts from 1, which gives 3 with a reminder and 1 without.
    const Case cases[] = {{0, true, 3}, {0, false, 1}, {1, true, 3}, {3, false, 1}, {7, false, 5}, {5, true, 7}};
    openCard();
    // Gives each case its own name, number and code, so that column() finds one row and the exact
    // number search lists one.
    int n = 100;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("Kisi%1").arg(++n);
        MessageResponder responder(MsgButton::Yes);
        if (c.stored) {
            addCustomer({.recordId = n, .id = QString::number(n), .adi = name, .code = c.stored});
            clearSearchInputs();
            type(card->DBEdit_MusteriNO, QString::number(n));
            QTest::keyClick(card->grid(), Qt::Key_Return);
            ASSERT_EQ(card->mode(), CardMode::Edit);
            EXPECT_EQ(card->CheckBox_Hatirlat->isChecked(), data::hasReminder(c.stored));
        } else {
            fillRequired(name);
        }
        // Clicks only when the box is not yet as wanted, since a click turns it over. A new row
        // wanted without a reminder is therefore saved untouched.
        if (card->CheckBox_Hatirlat->isChecked() != c.checked)
            card->CheckBox_Hatirlat->click();
        card->Action_Kaydet->trigger();
        EXPECT_EQ(column(name, "RECORD_CODE").toInt(), c.written) << c.stored << " " << c.checked;
    }
}

// --- required inputs and the group, city and district inputs --------------------

TEST_F(CardTest, RequiredInputsAreCheckedInOrderWithTheGroupTitleInTheMessage)
{
    // Stored before the card opens, so that the card shown below already carries this title.
    books::settings(db, {{"MUSTERIGRUP1TITLE", "Ürün"}});
    openCard();
    struct Case {
        QWidget* empty;
    };
    // In each pass all five inputs are filled and this one is emptied again, so the message and
    // the focus can come from that input alone.
    const Case cases[] = {{card->DBEdit_MusteriADi}, {card->DBEdit_MusteriSOYADi}, {card->RxLookupEdit_Grup1},
                          {card->DBEdit_Adres}, {card->RxLookupEdit_Sehir}};
    for (const Case& c : cases) {
        fillRequired();
        // The inputs that are not line edits in this table are all combo boxes, which the
        // static_cast relies on. A new kind of input needs a branch of its own.
        if (auto* e = qobject_cast<QLineEdit*>(c.empty))
            e->clear();
        else
            static_cast<QComboBox*>(c.empty)->setEditText(QString());
        MessageResponder responder(MsgButton::Yes);
        card->Action_Kaydet->trigger();
        // Nothing follows the message: an empty input stops the save before the database is tried,
        // so no save-failed text comes after it.
        ASSERT_EQ(responder.messages().size(), 1u) << c.empty->objectName().toStdString();
        const Message& m = responder.messages()[0];
        // The message names all five inputs whichever is empty, and the focus alone tells which
        // one. The third name is the group title from the settings.
        EXPECT_EQ(m.text, "Adı, Soyadı, Ürün, Adres ve Şehir alanları boş bırakılamaz.!");
        EXPECT_EQ(m.kind, MsgKind::Error);
        EXPECT_EQ(m.buttons, MsgButton::Ok | MsgButton::Help);
        EXPECT_EQ(m.helpContext, 1101);
        EXPECT_TRUE(focusIsIn(c.empty)) << c.empty->objectName().toStdString();
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MUSTERI WHERE RECORD_NO <> 0").toInt(), 0);
        // Drops the four filled inputs, with the question answered Yes, so the next pass starts
        // from an empty row.
        card->Action_Vazgec->trigger();
    }
    EXPECT_EQ(card->Label_Grup1->text(), "Ürün : ");
}

TEST_F(CardTest, UnknownGroupIsAddedOnlyWhenTheUserAgrees)
{
    struct Case {
        QString name;
        MsgButton answer;
        bool added;
    };
    // Each answer gets a card of its own, so nothing of the first group is left when the second is
    // refused.
    for (const Case& c : {Case{"MEYVE", MsgButton::Yes, true}, Case{"TAHIL", MsgButton::No, false}}) {
        openCard();
        MessageResponder responder(c.answer);
        type(card->RxLookupEdit_Grup1, c.name);
        QTest::keyClick(card->RxLookupEdit_Grup1, Qt::Key_Return);  // leaves the input
        ASSERT_EQ(responder.messages().size(), 1u);
        const Message& q = responder.messages()[0];
        EXPECT_EQ(q.text, c.name + " grubunu oluşturmak istediğinizden emin misiniz?");
        EXPECT_EQ(q.kind, MsgKind::Confirmation);
        EXPECT_EQ(q.buttons, MsgButton::Yes | MsgButton::No | MsgButton::Help);
        EXPECT_EQ(q.helpContext, 1102);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MSTRGRUP1 WHERE ADI = '" + c.name + "'").toInt(), c.added ? 1 : 0);
        // A refused name is taken out of the input, so a save cannot store a group that is not in
        // the table.
        EXPECT_EQ(card->RxLookupEdit_Grup1->currentText(), c.added ? c.name : "");
        EXPECT_EQ(card->RxLookupEdit_Grup1->findText(c.name) >= 0, c.added);  // the list was read again

        responder.clear();
        // Fills the other required inputs and leaves the group as the answer left it, which is
        // what the save below then depends on.
        type(card->DBEdit_MusteriADi, "Ahmet");
        type(card->DBEdit_MusteriSOYADi, "Yılmaz");
        type(card->DBEdit_Adres, "Merkez");
        type(card->RxLookupEdit_Sehir, "ANTALYA");
        card->Action_Kaydet->trigger();
        if (c.added) {
            EXPECT_EQ(column("Ahmet", "GRUP1").toString(), c.name);
        } else {
            // After No the group is empty, so the save stops at the required inputs. Without a
            // title in the settings the message calls it "Grup 1".
            EXPECT_EQ(texts(responder), QStringList{"Adı, Soyadı, Grup 1, Adres ve Şehir alanları boş bırakılamaz.!"});
            EXPECT_TRUE(focusIsIn(card->RxLookupEdit_Grup1));
        }
        // Deleting the card directly skips the question that closing it with typed values would
        // ask.
        delete card.data();
    }
}

// A real question box takes the focus from the card and gives it back when it
// closes (focus events with the active-window reason): the next group input
// must still ask for, and add, its own new name.
TEST_F(CardTest, GroupInputAfterAQuestionBoxStillAsksForItsOwnNewName)
{
    openCard();
    QStringList asked;
    // Records every text, also those that are no question, so that an unexpected box shows up in
    // the comparison at the end.
    MessageResponder responder([&](const Message& m) {
        asked << m.text;
        if (m.kind != MsgKind::Confirmation)
            return MsgButton::Ok;
        // What the real box does: it becomes the active window (the card's
        // input loses the focus) and goes; the window system activates the
        // card again later (below), which gives the input the focus back
        // for the active-window reason.
        QWidget box;
        // Belongs to the box, which lives on the stack, so it goes together with the box when the
        // answer is returned.
        auto* yes = new QPushButton(QStringLiteral("Evet"), &box);
        box.show();
        box.activateWindow();
        yes->setFocus();
        // EXPECT and not ASSERT, because a fatal assertion cannot stand in a function that returns
        // a value, as this lambda does.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
        box.close();
        return MsgButton::Yes;
    });
    type(card->RxLookupEdit_Grup1, "GrupX");
    QTest::keyClick(card->RxLookupEdit_Grup1, Qt::Key_Return);  // on to group 2: the question for GrupX
    // The card becomes active again after the question has been answered and Enter has moved on,
    // so the focus must come back to group 2 and not to group 1.
    card->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(card));
    EXPECT_TRUE(focusIsIn(card->RxLookupEdit_Grup2));
    // The keys go to whatever has the focus. Setting the focus here would give it another reason
    // than the window activation that this test is about. The conversion to char suits these
    // letters, which are plain ASCII.
    for (QChar c : QStringLiteral("GrupY"))
        QTest::keyClick(QApplication::focusWidget(), char(c.unicode()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // leaves group 2
    // Compares count, order and text at once: a second question lost after the reactivation, or a
    // first one asked twice, both fail here.
    EXPECT_EQ(asked, (QStringList{"GrupX grubunu oluşturmak istediğinizden emin misiniz?",
                                  "GrupY grubunu oluşturmak istediğinizden emin misiniz?"}));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MSTRGRUP1 WHERE ADI = 'GrupX'").toInt(), 1);
    // Each level has its own table, so the second name must land in MSTRGRUP2.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MSTRGRUP2 WHERE ADI = 'GrupY'").toInt(), 1);
}

TEST_F(CardTest, BlanksTypedAsAGroupOrACityAreNoNewName)
{
    openCard();
    // Yes is the answer that would let a blank group be created, so a question asked by mistake
    // shows both in the messages and in the table.
    MessageResponder responder(MsgButton::Yes);
    type(card->RxLookupEdit_Grup1, "   ");
    QTest::keyClick(card->RxLookupEdit_Grup1, Qt::Key_Return);  // leaves the input
    type(card->RxLookupEdit_Sehir, "  ");
    QTest::keyClick(card->RxLookupEdit_Sehir, Qt::Key_Return);
    EXPECT_TRUE(responder.messages().empty());
    // TRIM finds a blank name of whatever length, so a name cut or padded on its way to the table
    // is caught too.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MSTRGRUP1 WHERE TRIM(ADI) = ''").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SEHIRLER WHERE TRIM(ADI) = ''").toInt(), 0);
    card->Action_Vazgec->trigger();
}

TEST_F(CardTest, KnownGroupAsksNothingAndUnknownCityAndDistrictAreAddedSilently)
{
    openCard();
    MessageResponder responder;
    fillRequired();  // SEBZE exists
    type(card->RxLookupEdit_Ilce, "FİNİKE");
    // Leaving the district is what adds its new name. The city is then emptied because ANTALYA
    // from fillRequired is still in it and typing would add to that.
    card->RxLookupEdit_Sehir->setFocus();
    card->RxLookupEdit_Sehir->setEditText(QString());
    type(card->RxLookupEdit_Sehir, "MERSİN");
    card->Action_Kaydet->trigger();  // leaving the city on save adds it too
    EXPECT_EQ(responder.messages().size(), 1u);  // the saved message alone
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM ILCELER WHERE ADI = 'FİNİKE'").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SEHIRLER WHERE ADI = 'MERSİN'").toInt(), 1);
    // The new names must be in the customer row as well as in their own tables.
    EXPECT_EQ(column("Ahmet", "SEHIR").toString(), "MERSİN");
    EXPECT_EQ(column("Ahmet", "ILCE").toString(), "FİNİKE");
    // Still SEBZE alone: a known group is not added a second time.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MSTRGRUP1").toInt(), 1);
}

TEST_F(CardTest, GroupLevelsWithoutTitleAreSwitchedOffAndSkipped)
{
    // An empty title differs from a missing one: without the setting the level keeps its default
    // title and stays in use.
    books::settings(db, {{"MUSTERIGRUP1TITLE", "Ürün"}, {"MUSTERIGRUP2TITLE", ""}, {"MUSTERIGRUP3TITLE", ""}});
    openCard();
    EXPECT_EQ(card->Label_Grup1->text(), "Ürün : ");
    // The title serves the label of the input and the heading of the list column, and the two must
    // agree.
    EXPECT_EQ(card->RxDBGrid_Musteri->queryModel()->headerData(card->RxDBGrid_Musteri->columnOf("Grup1"),
                                                                Qt::Horizontal),
              "Ürün");
    for (QComboBox* off : {card->RxLookupEdit_Grup2, card->RxLookupEdit_Grup3}) {
        EXPECT_FALSE(off->isEnabled());
        // Without a focus policy the input can be reached by neither Tab nor a click, in step with
        // Enter, which passes it by below.
        EXPECT_EQ(off->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_FALSE(card->Label_Grup2->isEnabled());
    card->RxLookupEdit_Grup1->setFocus();
    QTest::keyClick(card->RxLookupEdit_Grup1, Qt::Key_Return);
    EXPECT_TRUE(focusIsIn(card->DBEdit_Adres));
}

// --- keys and focus ------------------------------------------------------------------

TEST_F(CardTest, EnterWalksTheInputsInOrderAndTheNumberTakesDigitsOnly)
{
    openCard();
    // No group title is set here, so all three levels are on and belong to the walk. A new input
    // on the card has to be put in at its place in this list.
    const std::vector<QWidget*> chain{
        card->DBEdit_MusteriADi,  card->DBEdit_MusteriSOYADi, card->DBEdit_MusteriUnvan, card->DBEdit_VergiDairesi,
        card->DBEdit_VergiNo,     card->RxLookupEdit_Grup1,   card->RxLookupEdit_Grup2,  card->RxLookupEdit_Grup3,
        card->DBEdit_Adres,       card->RxLookupEdit_Ilce,    card->RxLookupEdit_Sehir,  card->DBEdit_Telefon,
        card->DBEdit_Fax,         card->DBEdit_CepTlfn,       card->DBEdit_CiftciBelgeNo, card->DBEdit_BabaAdi,
        card->CurrencyEdit_Risk,  card->CheckBox_Hatirlat,    card->DBMemo_Aciklama,     card->CB_ILCETARIM,
        card->BitBtn_Kaydet};
    ASSERT_TRUE(focusIsIn(chain.front()));
    for (size_t i = 1; i < chain.size(); ++i) {
        // Each key goes to the widget reached by the step before, so the test follows the real
        // focus and does not set it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(focusIsIn(chain[i])) << "step " << i << " " << chain[i]->objectName().toStdString();
    }
    EXPECT_TRUE(card->DBMemo_Aciklama->toPlainText().isEmpty());  // Enter broke no line

    // The number goes to the code while the list is empty, to the list when it has rows.
    type(card->DBEdit_MusteriNO, "1!a/2");
    // The sign, the letter and the stroke are dropped one by one, and the digits around them stay.
    EXPECT_EQ(card->DBEdit_MusteriNO->text(), "12");
    QTest::keyClick(card->DBEdit_MusteriNO, Qt::Key_Return);
    // Nobody has number 12 yet, so the search left the list empty and Enter goes on to the code.
    EXPECT_TRUE(focusIsIn(card->DBEdit_MusteriKODu));
    QTest::keyClick(card->DBEdit_MusteriKODu, Qt::Key_Return);
    EXPECT_TRUE(focusIsIn(card->DBEdit_MusteriADi));
    addCustomer({.recordId = 12, .id = "K12"});
    // The row came after the first search, so the number is emptied and typed again to search
    // anew.
    card->DBEdit_MusteriNO->clear();
    type(card->DBEdit_MusteriNO, "12");
    QTest::keyClick(card->DBEdit_MusteriNO, Qt::Key_Return);
    EXPECT_TRUE(focusIsIn(card->grid()));
    EXPECT_EQ(card->DBEdit_MusteriNO->focusPolicy(), Qt::ClickFocus);  // Tab passes the number and code by
}

TEST_F(CardTest, TheInputInFocusTakesTheFocusColourOfTheSettings)
{
    // In a Windows colour value the lowest byte is red, so 255 is full red.
    books::settings(db, {{"FOCUSEDCOLOR", 255}});
    openCard();
    const QColor red = platform::ui::fromWindowsColor(255);
    // Read while the focus is elsewhere, so that it is the normal colour the input must return to.
    const QColor before = card->DBEdit_MusteriSOYADi->palette().color(QPalette::Base);
    card->DBEdit_MusteriSOYADi->setFocus();
    EXPECT_EQ(card->DBEdit_MusteriSOYADi->palette().color(QPalette::Base), red);
    card->RxLookupEdit_Grup1->setFocus();
    EXPECT_EQ(card->DBEdit_MusteriSOYADi->palette().color(QPalette::Base), before);
    EXPECT_EQ(card->RxLookupEdit_Grup1->palette().color(QPalette::Base), red);
    card->DBEdit_MusteriNO->setFocus();
    // The number input does not take the colour of the settings, although it has the focus.
    EXPECT_NE(card->DBEdit_MusteriNO->palette().color(QPalette::Base), red);
}

// --- drop, close, pick over changes ---------------------------------------------------

TEST_F(CardTest, DropAndCloseAskOnlyWhenSomethingWasTyped)
{
    struct Case {
        bool typed;
        MsgButton answer;
        bool dropped;
    };
    // The first case says No on purpose: if a question came without anything typed, the No would
    // keep the row and the case would fail.
    const Case cases[] = {{false, MsgButton::No, true}, {true, MsgButton::No, false}, {true, MsgButton::Yes, true}};
    openCard();
    for (const Case& c : cases) {
        if (c.typed)
            type(card->DBEdit_MusteriADi, "Ah");
        MessageResponder responder(c.answer);
        card->Action_Vazgec->trigger();
        EXPECT_EQ(texts(responder), c.typed ? QStringList{kLoseChanges} : QStringList{}) << c.typed;
        EXPECT_EQ(card->DBEdit_MusteriADi->text(), c.dropped ? "" : "Ah");
        EXPECT_EQ(card->searchList()->isOpen(), !c.dropped);  // typing searched; a drop closes the list
        // After a No the text is still there, and the next case must begin with an empty input.
        card->DBEdit_MusteriADi->clear();
    }

    for (const Case& c : cases) {
        // The first case closes the card unasked, so the second needs a new one. The second
        // answers No and leaves its card to the third.
        if (!card)
            openCard();
        if (c.typed)
            type(card->DBEdit_MusteriSOYADi, "Ka");
        MessageResponder responder(c.answer);
        QTest::keyClick(card, Qt::Key_Escape);
        // The card frees itself through a queued deletion, so the pointer turns null only once
        // that event has been delivered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(texts(responder), c.typed ? QStringList{kCloseUnsaved} : QStringList{}) << c.typed;
        EXPECT_EQ(card.isNull(), c.dropped) << c.typed;  // a closed card frees itself
        if (card)
            card->DBEdit_MusteriSOYADi->clear();
    }
}

TEST_F(CardTest, PickOverTypedValuesAsksFirst)
{
    addCustomer({.recordId = 12, .id = "K12", .adi = "Ahmet"});
    openCard();
    type(card->DBEdit_MusteriNO, "12");
    // The number serves to find the row; the phone stands for a value the user would be sorry to
    // lose.
    type(card->DBEdit_Telefon, "555");
    {
        MessageResponder responder(MsgButton::No);
        QTest::keyClick(card->grid(), Qt::Key_Return);
        EXPECT_EQ(texts(responder), QStringList{kLoseChanges});
        EXPECT_EQ(card->mode(), CardMode::Insert);
        EXPECT_EQ(card->DBEdit_Telefon->text(), "555");
    }
    MessageResponder responder(MsgButton::Yes);
    // The signal is sent directly, so no position on the screen has to be worked out. Row 0 is the
    // one customer found by number 12.
    emit card->grid()->doubleClicked(card->searchList()->index(0, 2));  // a double click on the row
    EXPECT_EQ(card->mode(), CardMode::Edit);
    EXPECT_EQ(card->DBEdit_MusteriADi->text(), "Ahmet");
    // The picked row has no phone, so the 555 typed for the new row must be gone and not carried
    // into the other customer.
    EXPECT_TRUE(card->DBEdit_Telefon->text().isEmpty());
}

// --- grid layout --------------------------------------------------------------------

TEST_F(CardTest, GridLayoutIsWrittenAtCloseAndReadAtTheNextShow)
{
    books::settings(db, {{"MUSTERIGRUP1TITLE", "Ürün"}});
    openCard();
    // Showing the card writes no layout, so a file found later comes from the close.
    EXPECT_FALSE(QFile::exists(working.file("ZELP.P01")));
    card->grid()->setColumnWidth(card->grid()->columnOf("Adi"), 150);
    card->grid()->setColumnVisible("Fax", false);
    card->close();
    // Completes the deletion of the closed card, so that the next card is a new one and can have
    // the layout from the file alone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(card.isNull());
    ASSERT_TRUE(QFile::exists(working.file("ZELP.P01")));

    // Changes the title between the two shows, so that the stored heading and the current one
    // differ and the last check can tell them apart.
    books::settings(db, {{"MUSTERIGRUP1TITLE", "Bölge"}});
    openCard();
    platform::ui::DataGrid* grid = card->grid();
    // The width and the hidden column come back from the file, since the new card's grid was not
    // touched by the test.
    EXPECT_EQ(grid->columnWidth(grid->columnOf("Adi")), 150);
    EXPECT_TRUE(grid->isColumnHidden(grid->columnOf("Fax")));
    // The stored title gives way to the current group title.
    EXPECT_EQ(grid->queryModel()->headerData(grid->columnOf("Grup1"), Qt::Horizontal), "Bölge");
}
