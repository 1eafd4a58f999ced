// The users page on a started data module: a new user is stored with the
// rights ticked and a hashed password that logs in, a picked user keeps or
// changes his password, the main users' rules hold, deletions ask and are
// refused for the main users, and a refused save writes nothing.
#include "Books.h"
#include "DataModuleFixture.h"

#include "data/Passwords.h"
#include "data/Rights.h"
#include "data/Unit_ZELPData.h"
#include "platform/ui/Messages.h"
#include "shell/Unit_Kullanicilar.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace shell;
using platform::db::Query;
using platform::db::Transaction;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

namespace {

// Drives the users page with clicks and keys, then reads the user rows back from the database in a
// separate transaction, so a test judges what was committed and not what the page shows. The
// fixture adds two users and opens the page. A test then brings the page into mode 1 (a new user)
// or mode 2 (a picked one), saves or deletes, and after a completed command expects mode 0 with
// the editor locked. Rights travel as one number per column, each decimal digit standing for one
// right: 2 is ticked, 1 is clear.
const QString kGorven = data::kMainUserGorven;
const QString kEvorn = data::kMainUserEvorn;

// One user row as read back by stored(): the password as it stands in the column, hash or not, and
// the rights still packed.
struct StoredUser {
    QString password;
    QString description;
    data::PackedRights rights{};
};

// Tests act on the page's own widgets and check through stored() and userCount(), which do not go
// through the page.
class KullanicilarTest : public testsupport::DataModuleTest {
protected:
    // AHMET starts with each right clear (11111) and kGorven with each one ticked (22222), so a
    // changed digit shows in either direction. The row of kEvorn is not added here, yet the tests
    // expect to find it.
    void seed() override
    {
        insertUser("AHMET", "Gizli1", 11111, "Satış");
        insertUser(kGorven, "Gorven1", 22222, QString());
    }
    // The password is hashed on the way in, so a test compares hashes or calls checkUserPassword
    // and never finds the typed text in the row.
    void insertUser(const QString& name, const QString& password, int rights, const QString& description)
    {
        books::user(db, name, books::sameRights(rights),
                    {{"PSSWRD", data::hashPassword(password)}, {"ACIKLAMA", description}});
    }
    // The base class comes first because dm has to exist before its rights are copied and the page
    // is built. The wait for an active window matters too: without one,
    // QApplication::focusWidget() gives null and the focus checks below would fail.
    void SetUp() override
    {
        DataModuleTest::SetUp();
        data::CurrentUser = kEvorn;
        // A copy, not a reference, so that a later change of dm->Options can be noticed.
        loggedInRights = dm->Options;
        page = std::make_unique<TKullanicilarPage>();
        page->resize(900, 600);
        page->show();
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    }
    // The page goes before the base class takes down the data module it works on.
    void TearDown() override
    {
        page.reset();
        DataModuleTest::TearDown();
    }

    // Gives nothing when the name has no row, which is how the tests check a deletion or a refused
    // save. The reader transaction is opened anew at each call, so an earlier snapshot cannot hide
    // a fresh commit.
    std::optional<StoredUser> stored(const QString& name)
    {
        Transaction tr(db.connection(), platform::db::TransactionParams::reader());
        Query q(tr, "SELECT * FROM ZELPUSERRIGHTS WHERE ADI = :ADI");
        q.bind("ADI", name).exec();
        if (q.eof())
            return std::nullopt;
        // The rights are left out here and so start as zeros; the loop below fills them column by
        // column.
        StoredUser u{q.asString("PSSWRD"), q.asString("ACIKLAMA")};
        for (int c = 0; c < data::kRightColumnCount; ++c)
            u.rights[size_t(c)] = int(q.asInt(data::rightColumnName(c)));
        return u;
    }
    // COUNT(*) yields a row even for an empty table, so no eof test is needed before reading N.
    int userCount()
    {
        Transaction tr(db.connection(), platform::db::TransactionParams::reader());
        Query q(tr, "SELECT COUNT(*) AS N FROM ZELPUSERRIGHTS");
        q.exec();
        return int(q.asInt("N"));
    }
    // Picks by a mouse click on the item, as a user would. The name must match exactly and once;
    // mode 2 at the end proves that the page took the click.
    void pick(const QString& name)
    {
        const auto items = page->RxDBLookupList1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        QListWidget* list = page->RxDBLookupList1;
        // visualItemRect() is in viewport coordinates, so the click has to go to the viewport and
        // not to the list widget.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
        ASSERT_EQ(page->UserEditorMode, 2);
    }
    static void type(QWidget* w, const QString& text) { QTest::keyClicks(w, text); }
    // Uses click() and not setChecked(), since only click() emits clicked() and so runs whatever
    // the page ties to it. Boxes already clear are passed over, as a click would tick them, and so
    // are positions without a box.
    void clearAllBoxes()
    {
        for (const data::RightColumn& column : data::rightsMap())
            for (const data::RightPosition& p : column.positions)
                if (QCheckBox* box = page->checkBox(QString::fromLatin1(p.flag)); box && box->isChecked())
                    box->click();
    }
    // The state after a finished or abandoned command: mode 0 and no way to type, save or delete
    // until a user is picked or a new one begun.
    bool idle() const
    {
        return page->UserEditorMode == 0 && !page->Edit_Adi->isEnabled() && !page->Edit_Sifre->isEnabled()
               && !page->Button1->isEnabled() && !page->Btn_Sil->isEnabled();
    }

    std::unique_ptr<TKullanicilarPage> page;
    data::TOptions loggedInRights;
};

}  // namespace

TEST_F(KullanicilarTest, NewUserIsStoredWithTheTickedRightsAndAHashThatLogsIn)
{
    MessageResponder responder;
    pick("AHMET");   // a user is shown, then a new one begins
    page->Btn_Ekle->click();
    ASSERT_EQ(page->UserEditorMode, 1);
    ASSERT_EQ(QApplication::focusWidget(), page->Edit_Adi);
    // A user not yet stored cannot be deleted, though the button was on for AHMET a moment before.
    EXPECT_FALSE(page->Btn_Sil->isEnabled());

    // Clears whatever the new entry starts with, so that the five flags below are the whole set of
    // ticked rights.
    clearAllBoxes();
    const QStringList ticked{"SATIS_YAP", "MUSTERI_SIL", "GUNLUK_OD", "AYAR_ISLEM", "GENEL_ILCE_TAR"};
    for (const QString& flag : ticked)
        page->checkBox(flag)->click();
    // The day count can be edited now that GUNLUK_OD is among the ticked flags.
    EXPECT_TRUE(page->GUNLUK_SAY->isEnabled());
    page->GUNLUK_SAY->setValue(5);

    // A blank moves on and is never entered, from the description to
    // "Kaydet"; reaching "Kaydet" saves nothing, pressing it does.
    type(page->Edit_Adi, "VELI");
    QTest::keyClick(page->Edit_Adi, Qt::Key_Space);
    ASSERT_EQ(QApplication::focusWidget(), page->Edit_Sifre);
    type(page->Edit_Sifre, "Pw9");
    QTest::keyClick(page->Edit_Sifre, Qt::Key_Space);
    ASSERT_EQ(QApplication::focusWidget(), page->RE_Aciklama);
    // The box is emptied first, so the stored description can be compared with exactly "Depo".
    page->RE_Aciklama->clear();
    type(page->RE_Aciklama, "Depo");
    QTest::keyClick(page->RE_Aciklama, Qt::Key_Space);
    ASSERT_EQ(QApplication::focusWidget(), page->Button1);
    // Another page of the rights shown moves no focus into a save either.
    page->PageControl1->setCurrentIndex(2);
    page->PageControl1->setCurrentIndex(0);
    // Lets pending focus changes be delivered before the check that nothing was saved.
    QCoreApplication::processEvents();
    EXPECT_FALSE(stored("VELI").has_value());
    QTest::keyClick(page->Button1, Qt::Key_Space);
    // Polls for the row, so a save that finishes a little after the key press still counts.
    QTRY_VERIFY(stored("VELI").has_value());

    const StoredUser veli = *stored("VELI");
    EXPECT_EQ(veli.description, "Depo");
    EXPECT_TRUE(data::isPasswordHash(veli.password));
    EXPECT_TRUE(data::checkUserPassword(db.connection(), "VELI", "Pw9"));
    // Shows that the blank which moved the focus did not slip into the password, and that a
    // trailing blank makes a different one.
    EXPECT_FALSE(data::checkUserPassword(db.connection(), "VELI", "Pw9 "));

    // Decodes the stored numbers again, so the check covers the way from box to digit to flag.
    // Ticked flags must read true and the others false, while spare positions read true although
    // nobody ticked them.
    const data::TOptions decoded = data::DecodeRights(veli.rights);
    for (const data::RightColumn& column : data::rightsMap()) {
        for (const data::RightPosition& p : column.positions) {
            const QString flag = QString::fromLatin1(p.flag);
            if (p.kind == data::RightPosition::Kind::Flag) {
                EXPECT_EQ(decoded.flag(flag), ticked.contains(flag)) << p.flag;
            } else if (p.kind == data::RightPosition::Kind::Spare) {
                EXPECT_TRUE(decoded.flag(flag)) << p.flag;
            }
        }
    }
    EXPECT_EQ(decoded.GUNLUK_SAY, "5");
    // Columns that carry no rights hold a plain 1 and not five digits.
    for (int c : data::rightlessColumns())
        EXPECT_EQ(veli.rights[size_t(c)], 1) << c;

    EXPECT_TRUE(idle());
    EXPECT_EQ(page->RxDBLookupList1->findItems("VELI", Qt::MatchExactly).size(), 1);
    // The data module's own user table must show the new name too, not just the list on the page.
    EXPECT_TRUE(dm->IBTable_ZELPUserRights.strings("ADI").contains("VELI"));
    // The logged-in user's own rights are untouched by the page.
    EXPECT_EQ(dm->Options, loggedInRights);
    // No message was expected; one that did appear is reported with its text, which tells more
    // than a bare count.
    for (const auto& m : responder.messages())
        ADD_FAILURE() << m.text.toStdString();
}

TEST_F(KullanicilarTest, RefusedSavesWriteNothingAndKeepTheEntries)
{
    // The focus is a pointer to a member of the page, so the table can name the box that must get
    // the focus after the refusal.
    struct Case {
        const char* name;
        const char* password;
        QString message;
        QLineEdit* TKullanicilarPage::*focus;
    };
    // In order: a name already taken by the seeded AHMET, an empty name, and an empty password.
    const Case cases[] = {
        {"AHMET", "x1", "Aynı ADLI Kullanıcı Tanımlı ADI kısmını Değiştiriniz ...", &TKullanicilarPage::Edit_Adi},
        {"", "x1", "Kullanıcı Adı Boş Olamaz ", &TKullanicilarPage::Edit_Adi},
        {"YENI", "", "Şifre Boş Olamaz ", &TKullanicilarPage::Edit_Sifre},
    };
    const int before = userCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // A new responder for each case, so that exactly one message can be expected each time.
        MessageResponder responder;
        // From the second case on the page is still in mode 1 with the refused entries, so this
        // also starts a new user over an unfinished one.
        page->Btn_EkleClick();
        type(page->Edit_Adi, c.name);
        page->Edit_Sifre->setText(c.password);
        page->Button1->click();
        ASSERT_EQ(responder.messages().size(), 1u);
        EXPECT_EQ(responder.messages()[0].text, c.message);
        EXPECT_EQ(responder.messages()[0].kind, MsgKind::Information);
        EXPECT_EQ(QApplication::focusWidget(), page.get()->*c.focus);
        EXPECT_EQ(page->UserEditorMode, 1);
        EXPECT_EQ(userCount(), before);
    }
    // The refused duplicate must not have put "x1" over the password of the real AHMET.
    EXPECT_EQ(data::checkUserPassword(db.connection(), "AHMET", "Gizli1"), true);
}

TEST_F(KullanicilarTest, PickedUserKeepsHisPasswordUnderTheMaskAndGetsATypedOneHashed)
{
    MessageResponder responder;
    const QString hashBefore = stored("AHMET")->password;
    pick("AHMET");
    // The mask stands in for the stored hash. Left untouched, it means "keep the password", which
    // the unchanged hash after the save confirms.
    EXPECT_EQ(page->Edit_Sifre->text(), "*******");
    EXPECT_EQ(page->Edit_Adi->text(), "AHMET");
    EXPECT_FALSE(page->Edit_Adi->isEnabled());
    EXPECT_TRUE(page->Btn_Sil->isEnabled());
    EXPECT_EQ(page->RE_Aciklama->toPlainText(), "Satış");
    EXPECT_FALSE(page->checkBox("SATIS_YAP")->isChecked());   // 11111
    EXPECT_FALSE(page->GUNLUK_SAY->isEnabled());

    page->checkBox("SATIS_YAP")->click();
    page->checkBox("SATIS_RISK")->click();
    page->GUNLUK_SAY->setValue(7);   // written though the daily box is clear
    page->RE_Aciklama->setPlainText("Kasa");
    // The selection moving on in the list does not change whose row is written.
    page->RxDBLookupList1->setCurrentRow(0);
    page->Button1->click();

    StoredUser ahmet = *stored("AHMET");
    EXPECT_EQ(ahmet.password, hashBefore);
    EXPECT_EQ(ahmet.description, "Kasa");
    // Two ticks turn 11111 into 21112: SATIS_YAP is the first digit and SATIS_RISK the fifth.
    EXPECT_EQ(ahmet.rights[8], 21112);    // SATIS_YAP .. SATIS_RISK
    EXPECT_EQ(ahmet.rights[47], 11711);   // the day count in digit 3
    EXPECT_EQ(ahmet.rights[48], 11111);   // spare flags as they were
    EXPECT_EQ(ahmet.rights[4], 1);
    EXPECT_TRUE(idle());
    EXPECT_TRUE(responder.messages().empty());
    // The save must reach AHMET's row alone.
    EXPECT_EQ(stored(kGorven)->rights[8], 22222);

    // Picking him again shows that the page reads back what it wrote.
    pick("AHMET");
    EXPECT_TRUE(page->checkBox("SATIS_RISK")->isChecked());
    EXPECT_EQ(page->GUNLUK_SAY->value(), 7);
    page->Edit_Sifre->setFocus();
    // Selecting all makes the typed password replace the mask; otherwise the stars would become
    // part of it.
    page->Edit_Sifre->selectAll();
    type(page->Edit_Sifre, "Yeni2");
    page->Button1->click();
    ahmet = *stored("AHMET");
    EXPECT_TRUE(data::isPasswordHash(ahmet.password));
    EXPECT_TRUE(data::checkUserPassword(db.connection(), "AHMET", "Yeni2"));
    EXPECT_FALSE(data::checkUserPassword(db.connection(), "AHMET", "Gizli1"));

    // A picked row deleted meanwhile is not written again.
    pick("AHMET");
    {
        // Deletes and commits behind the page's back, while it still holds AHMET in mode 2.
        Transaction tr(db.connection());
        Query(tr, "DELETE FROM ZELPUSERRIGHTS WHERE ADI = 'AHMET'").execute();
        tr.commit();
    }
    page->Button1->click();
    // The responder has served the whole test, so a count of one also proves that the earlier
    // saves were silent.
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, "Kullanıcı Okunamıyor ...");
    EXPECT_EQ(responder.messages()[0].kind, MsgKind::Error);
    EXPECT_FALSE(stored("AHMET"));
}

// Both users are saved with their boxes cleared. For kEvorn the save leaves 22222 in each rights
// column, while kGorven's flags drop to 1.
TEST_F(KullanicilarTest, MainUsersEvornKeepsEveryRightGorvenIsSavedFromHisBoxes)
{
    MessageResponder responder;
    const QString evornHash = stored(kEvorn)->password;
    for (const QString& name : {kEvorn, kGorven}) {
        pick(name);
        EXPECT_FALSE(page->Btn_Sil->isEnabled()) << name.toStdString();
        clearAllBoxes();
        page->Button1->click();
    }
    const StoredUser evorn = *stored(kEvorn);
    EXPECT_EQ(evorn.password, evornHash);
    const StoredUser gorven = *stored(kGorven);
    for (const data::RightColumn& column : data::rightsMap()) {
        EXPECT_EQ(evorn.rights[size_t(column.column)], 22222) << column.column;
        // The leftmost digit belongs to position 0, so the text can be indexed by position.
        const QString digits = QString::number(gorven.rights[size_t(column.column)]);
        for (int d = 0; d < 5; ++d) {
            const data::RightPosition& p = column.positions[size_t(d)];
            // Only what has a box follows the clearing: flags become 1, spare positions stay 2,
            // empty ones hold 1, and the day count keeps its 2. In column 47 the third digit
            // therefore stays 2.
            const QChar expected = p.kind == data::RightPosition::Kind::Flag    ? '1'
                                   : p.kind == data::RightPosition::Kind::Spare ? '2'
                                   : p.kind == data::RightPosition::Kind::Empty ? '1'
                                                                                 : '2';   // day count kept
            EXPECT_EQ(digits[d], expected) << column.column << " digit " << d + 1;
        }
    }
    for (int c : data::rightlessColumns()) {
        EXPECT_EQ(evorn.rights[size_t(c)], 1);
        EXPECT_EQ(gorven.rights[size_t(c)], 1);
    }
    EXPECT_TRUE(responder.messages().empty());
}

TEST_F(KullanicilarTest, DeletionAsksByNameAndIsRefusedForTheMainUsers)
{
    QString asked;
    MsgButton answer = MsgButton::No;
    // Answers with the current value of answer, held by reference, so the test can turn No into
    // Yes without a new responder.
    MessageResponder responder([&](const platform::ui::Message& m) {
        asked = m.text;
        EXPECT_EQ(m.kind, MsgKind::Confirmation);
        return answer;
    });
    const int before = userCount();

    pick("AHMET");
    page->Btn_Sil->click();
    EXPECT_EQ(asked, "AHMET Kullanıcısını Silmek İstediğinizden Emin misiniz ?");
    EXPECT_TRUE(stored("AHMET"));
    // Answering No also ends the editing and does not go back to the picked user.
    EXPECT_TRUE(idle());

    // The main users: no question, nothing deleted, even when the command
    // runs without its button.
    for (const QString& name : {kEvorn, kGorven}) {
        asked.clear();
        // Yes is set on purpose: were a question asked after all, the row would go and the checks
        // would fail.
        answer = MsgButton::Yes;
        pick(name);
        // The button is off for main users, so the handler is called directly to reach the rule
        // inside it.
        page->Btn_SilClick();
        EXPECT_TRUE(asked.isEmpty()) << name.toStdString();
        EXPECT_TRUE(stored(name)) << name.toStdString();
    }

    // The answer is still Yes from the loop above, so this time the deletion goes through.
    pick("AHMET");
    page->Btn_Sil->click();
    EXPECT_FALSE(stored("AHMET"));
    EXPECT_EQ(userCount(), before - 1);
    EXPECT_TRUE(page->RxDBLookupList1->findItems("AHMET", Qt::MatchExactly).isEmpty());
    EXPECT_FALSE(dm->IBTable_ZELPUserRights.strings("ADI").contains("AHMET"));
    EXPECT_TRUE(idle());
}
