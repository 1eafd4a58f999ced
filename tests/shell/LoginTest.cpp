// The login window on a started data module: the name list, the password
// check, what a login sets and what a refusal or a cancel leaves alone.
#include "Books.h"
#include "TestSupport.h"

#include "ModalSteps.h"
#include "data/Passwords.h"
#include "data/Rights.h"
#include "data/Unit_ZELPData.h"
#include "platform/ui/Messages.h"
#include "shell/Unit_Login.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace data;
using namespace shell;
using platform::db::Query;
using platform::db::Transaction;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using platform::ui::MsgKind;
using testsupport::ModalWatchdog;
using testsupport::onNextModal;

namespace {

// Runs the login window as a real modal dialog against a temporary database. A test first queues
// its steps with onNextModal and then calls RunLogin, which returns only once the window has
// closed; the steps run inside it, so they must end by closing it. What counts afterwards is the
// shared state a login writes: CurrentUser, dm->Options and the current row of the user table. A
// success changes all three, while a refusal or a cancel must leave the user and the rights alone.
const QString kWrong = QStringLiteral("Şifre Hatalı.! Tekrar Deneyiniz.");

// The main user "* e-vorn *" (password "test") of the template, a cashier
// with few rights, and a user whose password is stored as typed.
class LoginTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so dm goes before the database file and the folders
    // it uses.
    testsupport::TestDatabase db;
    testsupport::TempDir working;
    testsupport::TempDir program;
    std::unique_ptr<TZELPData> dm;

    void SetUp() override
    {
        // Starts from 11111 in the rights columns, that is no right at all, and then overwrites
        // three columns. Digit 2 grants and 1 refuses.
        PackedRights kasa = books::writtenRights(11111);
        kasa[8] = 21212;    // SATIS_YAP, SATIS_SIL, SATIS_RISK
        kasa[45] = 11212;   // AYAR_ISLEM, AYAR_BOS1
        // The third digit is a number and not a flag: 21722 holds the day count 7 between the
        // granted rights.
        kasa[47] = 21722;   // MESAJ_VER, day count 7, ZEMINRES, GENEL05
        books::user(db, "AHMET", kasa, {{"PSSWRD", hashPassword("Gizli1")}, {"ACIKLAMA", "Kasa sorumlusu"}});
        // This password goes in without hashPassword, so PSSWRD holds the bare text.
        books::user(db, "ZEYNEP", books::writtenRights(11111), {{"PSSWRD", "eski12"}, {"ACIKLAMA", ""}});

        QFile ini(working.file("ZELP.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // Points the data module at the temporary database; the settings file must be closed
        // before DataModuleCreate reads it.
        ini.write("[Database]\r\nName=" + db.path().toUtf8() + "\r\n");
        ini.close();
        dm = std::make_unique<TZELPData>(SettingsFolders{working.path(), program.path()});
        ASSERT_TRUE(dm->DataModuleCreate());
        // The window works through this global, so it is set before the window is made.
        ZELPData = dm.get();
        CurrentUser = kMainUserEvorn;
        Form_Login = new TForm_Login;
    }

    // The window goes first, while the data module still exists. ZELPData and CurrentUser are
    // globals and are put back so that nothing carries over into the next test; dm itself is
    // destroyed with the fixture.
    void TearDown() override
    {
        delete Form_Login.data();
        ZELPData = nullptr;
        CurrentUser = kMainUserEvorn;
    }

    // Static, as is tryLogin, so that step lambdas can call them without capturing the test.
    static TForm_Login& form() { return *Form_Login; }

    // Picks the name, types the password and presses Enter in the password
    // box, inside the modal window.
    static void tryLogin(const QString& name, const QString& password)
    {
        // An unknown name makes findText() give -1, which leaves the list without a choice.
        form().RxDBLookupCombo_UserADi->setCurrentIndex(form().RxDBLookupCombo_UserADi->findText(name));
        form().Edit_UserPassword->setText(password);
        QTest::keyClick(form().Edit_UserPassword, Qt::Key_Return);
    }
};

}  // namespace

TEST_F(LoginTest, ShowsNamesOnlyFromTheFirstRowWithAnEmptyPassword)
{
    ModalWatchdog watchdog;
    MessageResponder responder;
    int helpAsked = 0;
    // The handler writes to a local variable, so it has to be removed again before the test
    // returns.
    platform::ui::setHelpHandler([&](int context) { helpAsked = context; });
    dm->Options.setFlag("SATIS_YAP", true);   // whatever a cancel must keep
    // Moves the table off its first row, so that finding "* e-vorn *" current inside the window
    // shows that the window moved it back.
    dm->IBTable_ZELPUserRights.last();

    // Queued before RunLogin, because that call blocks while the window is open.
    onNextModal([&](QWidget* modal) {
        TForm_Login& f = form();
        EXPECT_EQ(modal, &f);
        EXPECT_EQ(f.windowTitle(), "e-vorn  Giriş (Kullanıcı)");
        EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
        QStringList items;
        for (int i = 0; i < f.RxDBLookupCombo_UserADi->count(); ++i)
            items << f.RxDBLookupCombo_UserADi->itemText(i);
        EXPECT_EQ(items, QStringList({"* e-vorn *", "AHMET", "ZEYNEP"}));
        EXPECT_EQ(f.RxDBLookupCombo_UserADi->currentIndex(), 0);
        EXPECT_EQ(dm->IBTable_ZELPUserRights.value("ADI").toString(), "* e-vorn *");
        EXPECT_EQ(f.RxDBLookupCombo_UserADi->maxVisibleItems(), 8);
        EXPECT_EQ(f.Edit_UserPassword->echoMode(), QLineEdit::Password);
        EXPECT_EQ(f.Edit_UserPassword->maxLength(), 16);
        EXPECT_TRUE(f.Edit_UserPassword->text().isEmpty());
        EXPECT_TRUE(f.DBMemo_UserAciklama->isReadOnly());
        EXPECT_TRUE(f.BitBtn_Tamam->isDefault());

        // The description follows the chosen name, and so does the table.
        f.RxDBLookupCombo_UserADi->setCurrentIndex(1);
        EXPECT_EQ(f.DBMemo_UserAciklama->toPlainText(), "Kasa sorumlusu");
        EXPECT_EQ(dm->IBTable_ZELPUserRights.value("ADI").toString(), "AHMET");

        // Enter in the name list goes to the password box, not to "Tamam".
        modal->activateWindow();
        // hasFocus() is true only in the active window, so the test waits for that before it
        // checks the focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
        EXPECT_TRUE(f.RxDBLookupCombo_UserADi->hasFocus());
        // "Tamam" is the default button, so Enter would press it if the name list did not take the
        // key itself.
        QTest::keyClick(f.RxDBLookupCombo_UserADi, Qt::Key_Return);
        EXPECT_TRUE(f.Edit_UserPassword->hasFocus());
        EXPECT_TRUE(f.isVisible());

        QTest::mouseClick(f.BitBtn_Yardim, Qt::LeftButton);
        // AHMET is chosen and his right password is in the box, so Escape alone is what keeps him
        // from being logged in.
        f.Edit_UserPassword->setText("Gizli1");
        QTest::keyClick(f.Edit_UserPassword, Qt::Key_Escape);
    });
    EXPECT_FALSE(RunLogin());
    EXPECT_EQ(helpAsked, 1201);
    EXPECT_TRUE(responder.messages().empty());
    EXPECT_EQ(CurrentUser, kMainUserEvorn);
    // The flag set before the window opened is still there, and MESAJ_VER, which AHMET has, was
    // not loaded.
    EXPECT_TRUE(dm->Options.flag("SATIS_YAP"));
    EXPECT_FALSE(dm->Options.flag("MESAJ_VER"));
    platform::ui::setHelpHandler(nullptr);
}

TEST_F(LoginTest, RightPasswordSetsUserRightsAndRowAndAReshowStartsAfresh)
{
    ModalWatchdog watchdog;
    MessageResponder responder;
    // The right password closes the window, so this single step is enough for RunLogin to return.
    onNextModal([](QWidget*) { tryLogin("AHMET", "Gizli1"); });
    ASSERT_TRUE(RunLogin());
    EXPECT_TRUE(responder.messages().empty());
    EXPECT_EQ(CurrentUser, "AHMET");
    EXPECT_EQ(dm->IBTable_ZELPUserRights.value("ADI").toString(), "AHMET");
    // A reference to the live rights; the second login below changes them, so it is read only
    // before that.
    const TOptions& o = dm->Options;
    EXPECT_TRUE(o.all({"SATIS_YAP", "SATIS_SIL", "SATIS_RISK", "AYAR_ISLEM", "MESAJ_VER", "ZEMINRES"}));
    EXPECT_FALSE(o.flag("SATIS_DUZLET"));
    EXPECT_FALSE(o.flag("GUNLUK_OD"));
    EXPECT_FALSE(o.flag("AYAR_BAYI"));
    EXPECT_FALSE(o.flag("MUSTERI_TANIM"));
    // The third digit of 21722, handed over as text.
    EXPECT_EQ(o.GUNLUK_SAY, "7");

    // The user change: the first name again, the password box empty; the
    // main user's row gives every right, and its day count 2.
    onNextModal([](QWidget*) {
        EXPECT_EQ(form().RxDBLookupCombo_UserADi->currentIndex(), 0);
        EXPECT_TRUE(form().Edit_UserPassword->text().isEmpty());
        tryLogin("* e-vorn *", "test");
    });
    ASSERT_TRUE(RunLogin());
    EXPECT_EQ(CurrentUser, kMainUserEvorn);
    EXPECT_TRUE(dm->Options.all(TOptions::flagNames()));
    EXPECT_EQ(dm->Options.GUNLUK_SAY, "2");
}

TEST_F(LoginTest, WrongPasswordBeepsShowsTheMessageAndChangesNothing)
{
    ModalWatchdog watchdog(15000);
    MessageResponder responder;
    // In order: another letter case, capitals with the Turkish dotted İ, a trailing blank,
    // nothing, a shortened password, and the one that belongs to ZEYNEP.
    const QStringList tries{"gizli1", "GİZLİ1", "Gizli1 ", "", "Gizli", "eski12"};
    onNextModal([&](QWidget* modal) {
        for (const QString& typed : tries) {
            // Emptied before each try, so that exactly one message per refusal can be expected.
            responder.clear();
            tryLogin("AHMET", typed);
            ASSERT_EQ(responder.messages().size(), 1u) << typed.toStdString();
            const auto& m = responder.messages().front();
            EXPECT_EQ(m.text, kWrong);
            EXPECT_EQ(m.kind, MsgKind::Custom);
            EXPECT_EQ(m.buttons, unsigned(MsgButton::Ok));
            EXPECT_EQ(m.helpContext, 0);
            EXPECT_TRUE(modal->isVisible()) << typed.toStdString();
            // The refused text stays in the box for the user to correct.
            EXPECT_EQ(form().Edit_UserPassword->text(), typed);
            EXPECT_EQ(CurrentUser, kMainUserEvorn);
            // Equal to a fresh TOptions: before the first login no right is held, and a refusal
            // loads none.
            EXPECT_EQ(dm->Options, TOptions());
        }
        // Any number of tries; then the right one still gets in.
        responder.clear();
        tryLogin("AHMET", "Gizli1");
        EXPECT_TRUE(responder.messages().empty());
    });
    EXPECT_TRUE(RunLogin());
    EXPECT_EQ(CurrentUser, "AHMET");
}

// A password stored as typed lets its user in only in an earlier
// installation's file (PSSWRD still too narrow for a hash), and stays as it is.
TEST_F(LoginTest, ClearTextPasswordLogsInOnlyInAnOldInstallation)
{
    ModalWatchdog watchdog;
    MessageResponder responder;
    onNextModal([](QWidget*) {
        tryLogin("ZEYNEP", "eski12");
        // The refusal leaves the window open, so the test has to cancel it to get out of RunLogin.
        QTest::mouseClick(form().BitBtn_Vazgec, Qt::LeftButton);
    });
    EXPECT_FALSE(RunLogin());
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, kWrong);
    EXPECT_EQ(CurrentUser, kMainUserEvorn);

    db.useOldPasswordColumn();
    // Written again after the column was changed, so the row surely holds the bare text for the
    // second login.
    db.exec("UPDATE ZELPUSERRIGHTS SET PSSWRD = 'eski12' WHERE ADI = 'ZEYNEP'");
    responder.clear();
    onNextModal([](QWidget*) { tryLogin("ZEYNEP", "eski12"); });
    ASSERT_TRUE(RunLogin());
    EXPECT_EQ(CurrentUser, "ZEYNEP");
    EXPECT_TRUE(responder.messages().empty());
    // A login does not turn the old password into a hash behind the user's back.
    EXPECT_EQ(db.scalar("SELECT PSSWRD FROM ZELPUSERRIGHTS WHERE ADI = 'ZEYNEP'").toString(), "eski12");
    // The data module's copy of the users never holds a password.
    EXPECT_EQ(dm->IBTable_ZELPUserRights.value("ADI").toString(), "ZEYNEP");
    EXPECT_FALSE(dm->IBTable_ZELPUserRights.columns().contains("PSSWRD"));
}

TEST_F(LoginTest, CancelAndTheCloseBoxEndTheLoginWithoutAUser)
{
    MessageResponder responder;
    // Both ways out must count as a cancel, whether or not they go through a button of the window.
    const std::function<void(QWidget*)> ways[] = {
        [](QWidget*) { QTest::mouseClick(form().BitBtn_Vazgec, Qt::LeftButton); },
        [](QWidget* modal) { modal->close(); },
    };
    for (const auto& way : ways) {
        ModalWatchdog watchdog;
        onNextModal([&](QWidget* modal) {
            // Text waiting in the password box must not be tried when the window closes.
            form().Edit_UserPassword->setText("Gizli1");
            way(modal);
        });
        EXPECT_FALSE(RunLogin());
        EXPECT_EQ(CurrentUser, kMainUserEvorn);
        EXPECT_EQ(dm->Options, TOptions());
    }
    EXPECT_TRUE(responder.messages().empty());
}

TEST_F(LoginTest, WithoutUserRowsEveryTryIsRefused)
{
    // The window already exists by now, so the empty list seen below shows that the names are read
    // when it is shown, not when it is built.
    db.exec("DELETE FROM ZELPUSERRIGHTS");
    ModalWatchdog watchdog;
    MessageResponder responder;
    onNextModal([&](QWidget* modal) {
        EXPECT_EQ(form().RxDBLookupCombo_UserADi->count(), 0);
        EXPECT_EQ(form().RxDBLookupCombo_UserADi->currentIndex(), -1);
        // With no row to compare against, an empty password is refused as well; each click on
        // "Tamam" gives one message, two in all.
        for (const char* typed : {"", "test"}) {
            form().Edit_UserPassword->setText(typed);
            QTest::mouseClick(form().BitBtn_Tamam, Qt::LeftButton);
        }
        EXPECT_TRUE(modal->isVisible());
        modal->close();
    });
    EXPECT_FALSE(RunLogin());
    ASSERT_EQ(responder.messages().size(), 2u);
    EXPECT_EQ(responder.messages().back().text, kWrong);
}
