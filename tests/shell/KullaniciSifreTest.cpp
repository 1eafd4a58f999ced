// The password change dialog on a started data module: a change stores a
// hash that logs in, the refusals with their messages store nothing, a user
// without a row can only leave, and no write is left pending.
#include "Books.h"
#include "DataModuleFixture.h"
#include "ModalSteps.h"

#include "data/Passwords.h"
#include "data/Rights.h"
#include "data/Unit_ZELPData.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/Messages.h"
#include "shell/Openers.h"
#include "shell/Unit_KullaniciSifre.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace shell;
using platform::db::Query;
using platform::db::Transaction;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using platform::ui::MsgKind;
using testsupport::ModalWatchdog;
using testsupport::onNextModal;

namespace {

// Drives the password dialog from a step that runs inside its modal loop, then checks the dialog
// result, the recorded messages and the password stored for AHMET. runDialog() queues the step,
// opens the dialog and waits for it to close; logsIn() tries a password against the database and
// rowFree() tests for a write left pending. The current user is shared state that has to be set
// before a dialog is made. The last case goes through the main window and counts the logins.
const QString kSaved = QStringLiteral("Kayıt İşlemi Tamamlandı ... ");

class KullaniciSifreTest : public testsupport::DataModuleTest {
protected:
    // Stores the hash of "Gizli1", not the password itself. The cases rely on AHMET having this
    // row and on "YOK" having none.
    void seed() override
    {
        books::user(db, "AHMET", books::sameRights(11111), {{"PSSWRD", data::hashPassword("Gizli1")}});
    }
    void SetUp() override
    {
        // The base goes first, so that AHMET replaces whatever user it leaves behind.
        DataModuleTest::SetUp();
        data::CurrentUser = "AHMET";
    }
    void TearDown() override
    {
        // Undoes the factory set by the main window case. It and the current user outlive a test,
        // so a later one would otherwise inherit them.
        setWindowFactory(OpenerId::ShowKullaniciSifre, nullptr);
        data::CurrentUser = data::kMainUserEvorn;
        DataModuleTest::TearDown();
    }

    // Opens a fresh dialog modally, runs the step in it once it is active
    // and answers its result.
    static int runDialog(const std::function<void(TForm_KullaniciSifre&)>& step)
    {
        QPointer<TForm_KullaniciSifre> dialog = new TForm_KullaniciSifre;
        // Must be queued before exec(), which does not return until the dialog is closed. The step
        // runs within that call, so the references it captures are still valid.
        onNextModal([&](QWidget* modal) {
            // An ASSERT in here ends this lambda, not the test that called runDialog().
            ASSERT_EQ(modal, dialog.data());
            modal->activateWindow();
            // hasFocus() is true only in an active window, so the focus checks of the steps would
            // fail without this wait.
            ASSERT_TRUE(QTest::qWaitForWindowActive(modal));
            step(*dialog);
        });
        const int result = dialog->exec();
        EXPECT_TRUE(dialog.isNull());   // freed on close
        return result;
    }

    // Sends the key where a user's key would go, to the widget with the focus, or to the dialog
    // itself if none has it. Enter and Tab are thus tested from the box, and F2 and Escape from
    // wherever the focus happens to be.
    static void press(TForm_KullaniciSifre& f, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(f.focusWidget() ? f.focusWidget() : &f, key, mods);
    }

    // Asks for AHMET by name, not for the current user, so it also serves the case where another
    // user is set.
    bool logsIn(const QString& password) { return data::checkUserPassword(db.connection(), "AHMET", password); }

    // True when another connection can write the user's row at once: no
    // change of it is pending anywhere.
    bool rowFree()
    {
        try {
            platform::db::UnitOfWork work(db.connection());
            // Sets the column to its own value: that needs the write lock on the row but changes
            // nothing, whatever is stored there.
            Query q(work, "UPDATE ZELPUSERRIGHTS SET PSSWRD = PSSWRD WHERE ADI = 'AHMET'");
            q.execute();
            work.rollback();
            return true;
        } catch (const platform::db::DbError& e) {
            // Adds the engine's text to the report, as the false alone would not tell why the row
            // was held.
            ADD_FAILURE() << e.message().toStdString();
            return false;
        }
    }
};

}  // namespace

TEST_F(KullaniciSifreTest, RightOldAndMatchingNewPasswordsStoreAHashThatLogsIn)
{
    ModalWatchdog watchdog(15000);
    MessageResponder responder;
    const int result = runDialog([&](TForm_KullaniciSifre& f) {
        EXPECT_EQ(f.windowTitle(), "Kullanıcı Sifre Değiştirme İşlemi");
        EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
        // Equal smallest and largest sizes mean that the dialog cannot be resized.
        EXPECT_EQ(f.minimumSize(), f.maximumSize());
        EXPECT_EQ(f.EditAdi->text(), "AHMET");
        EXPECT_FALSE(f.EditAdi->isEnabled());
        EXPECT_EQ(f.EditAdi->maxLength(), 16);
        for (QLineEdit* box : {f.EditPassword, f.Edit1, f.Edit2}) {
            EXPECT_EQ(box->maxLength(), 8);
            EXPECT_EQ(box->echoMode(), QLineEdit::Password);
        }
        EXPECT_EQ(f.Bt_Kaydet->text(), "Kaydet");
        EXPECT_EQ(f.Bt_Vazgec->text(), "Vazgeç");
        EXPECT_EQ(f.BitBtn3->text(), "Çık");
        EXPECT_FALSE(f.Bt_Kaydet->isEnabled());
        EXPECT_TRUE(f.EditPassword->hasFocus());

        // Enter walks old -> new -> confirm; leaving the old box with the
        // right password enables "Kaydet".
        QTest::keyClicks(f.EditPassword, "Gizli1");
        press(f, Qt::Key_Return);
        EXPECT_TRUE(f.Edit1->hasFocus());
        // Enabled although both new boxes are still empty: the correct old password is enough at
        // this point, and the new ones are judged when saving.
        EXPECT_TRUE(f.Bt_Kaydet->isEnabled());
        QTest::keyClicks(f.Edit1, "Yeni12");
        press(f, Qt::Key_Return);
        EXPECT_TRUE(f.Edit2->hasFocus());
        QTest::keyClicks(f.Edit2, "Yeni12");
        press(f, Qt::Key_Return);   // the last box: Enter saves nothing
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(responder.messages().empty());
        press(f, Qt::Key_F2);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    ASSERT_EQ(testsupport::texts(responder), QStringList{kSaved});
    EXPECT_EQ(responder.messages()[0].kind, MsgKind::Custom);

    const QString stored = db.scalar("SELECT PSSWRD FROM ZELPUSERRIGHTS WHERE ADI = 'AHMET'").toString();
    EXPECT_TRUE(data::isPasswordHash(stored));
    // The typed text must not appear in the stored value, not even as a part of it.
    EXPECT_FALSE(stored.contains("Yeni12"));
    EXPECT_TRUE(logsIn("Yeni12"));
    EXPECT_FALSE(logsIn("Gizli1"));
    EXPECT_TRUE(rowFree());
    // The password column stays out of the table that the data module keeps loaded, so the hash is
    // not carried around with the rights.
    EXPECT_FALSE(dm->IBTable_ZELPUserRights.columns().contains("PSSWRD"));

    // A new password equal to the old one is accepted, with a fresh salt.
    responder.clear();
    // The boxes are filled by setText, without walking through them; "Kaydet" must then come on
    // because the three are filled.
    EXPECT_EQ(runDialog([](TForm_KullaniciSifre& f) {
                  f.EditPassword->setText("Yeni12");
                  f.Edit1->setText("Yeni12");
                  f.Edit2->setText("Yeni12");
                  QTest::mouseClick(f.Bt_Kaydet, Qt::LeftButton);
              }),
              QDialog::Accepted);
    EXPECT_EQ(testsupport::texts(responder), QStringList{kSaved});
    // The salt makes two hashes of one password differ, so a password can be tested only through
    // the check function, not by comparing stored texts.
    EXPECT_NE(db.scalar("SELECT PSSWRD FROM ZELPUSERRIGHTS WHERE ADI = 'AHMET'").toString(), stored);
    EXPECT_TRUE(logsIn("Yeni12"));
    EXPECT_TRUE(rowFree());
}

TEST_F(KullaniciSifreTest, RefusalsShowTheirMessageFocusTheirBoxAndStoreNothing)
{
    // One refusal: the three texts typed, the message expected, the box that gets the focus, and
    // whether both new boxes are emptied.
    struct Case {
        const char* old;
        const char* neu;
        const char* onay;
        QString text;
        // A pointer to member, because the table is built before a dialog exists; f.*c.focus picks
        // the box of the open one.
        QLineEdit* TForm_KullaniciSifre::*focus;
        bool emptied;
    };
    const QString wrongOld = "Eski şifreniz yanlış Lütfen Konrtol Ediniz.";
    // The first four rows concern the old password: "gizli1" shows that case matters, "Gizli1 "
    // that a trailing blank is not trimmed away. The rest have the right old password, so the
    // refusal comes from the new ones.
    const Case cases[] = {
        {"yanlis", "Yeni12", "Yeni12", wrongOld, &TForm_KullaniciSifre::EditPassword, false},
        {"gizli1", "Yeni12", "Yeni12", wrongOld, &TForm_KullaniciSifre::EditPassword, false},
        {"Gizli1 ", "Yeni12", "Yeni12", wrongOld, &TForm_KullaniciSifre::EditPassword, false},
        {"", "Yeni12", "Yeni12", "Kullanıcı Adı veya Şifresini Boş Bırakamazsınız ",
         &TForm_KullaniciSifre::EditPassword, false},
        {"Gizli1", "", "Yeni12", "Lütfen Yeni şifre ve Onay şifresini giriniz.", &TForm_KullaniciSifre::Edit1,
         false},
        {"Gizli1", "Yeni12", "", "Lütfen Yeni şifre ve Onay şifresini giriniz.", &TForm_KullaniciSifre::Edit1,
         false},
        {"Gizli1", "Yeni12", "Yeni13", "Yeni Şifre ile onay şifre aynı değil\n\r    Lütfen Tekrar Giriniz    ",
         &TForm_KullaniciSifre::Edit1, true},
        // The new password may not be the user's name.
        {"Gizli1", "AHMET", "AHMET", "Kullanıcı Adı veya Şifresi Aynı Olamaz ", &TForm_KullaniciSifre::Edit1,
         false},
    };
    ModalWatchdog watchdog(30000);
    MessageResponder responder;
    const int result = runDialog([&](TForm_KullaniciSifre& f) {
        for (const Case& c : cases) {
            // Names the row in the output, as the same checks run for each of them.
            SCOPED_TRACE(c.text.toStdString() + " / " + c.old);
            // All three boxes are filled again in each round, since a refusal may have emptied two
            // of them.
            f.EditPassword->setText(c.old);
            f.Edit1->setText(c.neu);
            f.Edit2->setText(c.onay);
            // No row expects the focus in the last box, so the dialog itself has to move it for
            // the check below to pass.
            f.Edit2->setFocus();
            // Comes after setFocus() because leaving the old box empty raises a message of its
            // own, which must not be counted as the answer to F2.
            responder.clear();
            press(f, Qt::Key_F2);
            ASSERT_EQ(testsupport::texts(responder), QStringList{c.text});
            EXPECT_EQ(responder.messages()[0].kind, MsgKind::Confirmation);
            EXPECT_EQ(responder.messages()[0].buttons, unsigned(MsgButton::Ok));
            EXPECT_EQ(responder.messages()[0].helpContext, 0);
            EXPECT_TRUE((f.*c.focus)->hasFocus());
            // Only the mismatch row expects empty boxes; the other refusals leave the texts for
            // the user to correct.
            EXPECT_EQ(f.Edit1->text(), c.emptied ? "" : c.neu);
            EXPECT_EQ(f.Edit2->text(), c.emptied ? "" : c.onay);
            EXPECT_TRUE(f.isVisible());
            // Asked while the dialog is still open: a refusal must not keep the row locked until
            // it closes.
            EXPECT_TRUE(rowFree());
        }
        responder.clear();
        press(f, Qt::Key_Escape);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(responder.messages().empty());
    EXPECT_TRUE(logsIn("Gizli1"));
    EXPECT_TRUE(rowFree());
}

// A user whose password is his name, typing as he would: the same name as
// the new password is refused, another one is stored.
TEST_F(KullaniciSifreTest, ANewPasswordEqualToTheNameIsRefusedAnOldOneIsNot)
{
    {
        // The block ends the transaction before the dialog opens, and the commit makes the new
        // hash visible to it.
        Transaction tr(db.connection());
        Query q(tr, "UPDATE ZELPUSERRIGHTS SET PSSWRD = :P WHERE ADI = 'AHMET'");
        q.bind("P", data::hashPassword("AHMET")).execute();
        tr.commit();
    }
    ModalWatchdog watchdog(15000);
    MessageResponder responder;
    const int result = runDialog([&](TForm_KullaniciSifre& f) {
        QTest::keyClicks(f.EditPassword, "AHMET");
        press(f, Qt::Key_Return);
        QTest::keyClicks(f.Edit1, "AHMET");
        press(f, Qt::Key_Return);
        QTest::keyClicks(f.Edit2, "AHMET");
        press(f, Qt::Key_F2);
        // The old password "AHMET" was accepted here, as the rule about the name applies to the
        // new one alone.
        ASSERT_EQ(testsupport::texts(responder), QStringList{"Kullanıcı Adı veya Şifresi Aynı Olamaz "});
        EXPECT_TRUE(f.Edit1->hasFocus());
        EXPECT_TRUE(f.isVisible());
        // The refused save left the stored hash as it was.
        EXPECT_TRUE(logsIn("AHMET"));

        responder.clear();
        // The box keeps the refused text, so it is selected first and typing replaces it.
        // Otherwise 5 + 6 = 11 characters would meet the limit of 8 and leave "AHMETYen".
        QTest::keyClick(f.Edit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.Edit1, "Yeni12");
        press(f, Qt::Key_Return);
        QTest::keyClick(f.Edit2, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.Edit2, "Yeni12");
        QTest::mouseClick(f.Bt_Kaydet, Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(testsupport::texts(responder), QStringList{kSaved});
    EXPECT_TRUE(logsIn("Yeni12"));
    EXPECT_FALSE(logsIn("AHMET"));
}

TEST_F(KullaniciSifreTest, KeysOfTheBoxesAndTheCommands)
{
    ModalWatchdog watchdog(15000);
    MessageResponder responder;
    const int result = runDialog([&](TForm_KullaniciSifre& f) {
        // "Kaydet" is off at first: F2 does nothing.
        press(f, Qt::Key_F2);
        EXPECT_TRUE(responder.messages().empty());

        // Going to the new box with the old one empty sends the focus back.
        press(f, Qt::Key_Tab);
        ASSERT_EQ(testsupport::texts(responder), QStringList{"Eski Şifreyi vermemişiniz."});
        EXPECT_EQ(responder.messages()[0].kind, MsgKind::Error);
        EXPECT_TRUE(f.EditPassword->hasFocus());

        // A character outside the code page is refused.
        QTest::keyClicks(f.EditPassword, "ab");
        // The event is built by hand with key code 0, so the character is carried by its text
        // alone. sendEvent() delivers it at once, and the box can be checked on the next line.
        QKeyEvent omega(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x03A9)));
        QApplication::sendEvent(f.EditPassword, &omega);
        EXPECT_EQ(f.EditPassword->text(), "ab");

        // Three filled boxes enable "Kaydet" (a wrong old one too); Ctrl+Z
        // turns it off again and keeps the boxes.
        f.Edit1->setText("x");
        f.Edit2->setText("y");
        EXPECT_TRUE(f.Bt_Kaydet->isEnabled());
        responder.clear();
        press(f, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_FALSE(f.Bt_Kaydet->isEnabled());
        EXPECT_EQ(f.EditAdi->text(), "AHMET");
        // Ctrl+Z is normally the undo of a line edit. The text "ab" being kept shows that the
        // dialog takes the key for its own command.
        EXPECT_EQ(f.EditPassword->text(), "ab");
        EXPECT_EQ(f.Edit1->text(), "x");
        // The boxes are still filled, so it is the disabled button that makes F2 do nothing.
        press(f, Qt::Key_F2);
        EXPECT_TRUE(responder.messages().empty());
        QTest::mouseClick(f.BitBtn3, Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(logsIn("Gizli1"));
}

TEST_F(KullaniciSifreTest, AUserWithoutARowCanOnlyLeave)
{
    // Set before the dialog is made, since it looks up the current user while opening.
    data::CurrentUser = "YOK";
    ModalWatchdog watchdog(15000);
    MessageResponder responder;
    const int result = runDialog([&](TForm_KullaniciSifre& f) {
        // Nothing has been pressed yet: the message comes from opening the dialog.
        ASSERT_EQ(testsupport::texts(responder),
                  QStringList{"Kullanıcı Adı Kayıtlarda Yok...\n\r Z.E.L.P. Kullanıcısı olarak girerek "
                              "Düzenleyebilirsiniz..."});
        EXPECT_EQ(responder.messages()[0].kind, MsgKind::Custom);
        // Filler as long as each box allows, 16 and 8 characters, in place of a name and a
        // password.
        EXPECT_EQ(f.EditAdi->text(), QString(16, 'x'));
        EXPECT_EQ(f.EditPassword->text(), QString(8, 'x'));
        EXPECT_FALSE(f.EditAdi->isEnabled());
        EXPECT_FALSE(f.EditPassword->isEnabled());
        EXPECT_FALSE(f.Bt_Vazgec->isEnabled());
        EXPECT_TRUE(f.BitBtn3->isEnabled());
        // The new boxes can be typed in, but nothing can be saved.
        QTest::keyClicks(f.Edit1, "Yeni12");
        QTest::keyClicks(f.Edit2, "Yeni12");
        // The three boxes hold text, the old one its filler, which would enable "Kaydet" for a
        // user with a row. Here it has to stay off.
        EXPECT_FALSE(f.Bt_Kaydet->isEnabled());
        responder.clear();
        press(f, Qt::Key_F2);
        press(f, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(responder.messages().empty());
        press(f, Qt::Key_Escape);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    // The attempt for "YOK" must not have touched the row of AHMET.
    EXPECT_TRUE(logsIn("Gizli1"));
}

// An earlier installation's column is too narrow for a hash: the engine
// refuses the write, the dialog tells so and stays open.
TEST_F(KullaniciSifreTest, AFailedWriteIsToldAndLeavesTheOldPassword)
{
    db.useOldPasswordColumn();   // every password "test", as typed
    ModalWatchdog watchdog(15000);
    MessageResponder responder;
    const int result = runDialog([&](TForm_KullaniciSifre& f) {
        f.EditPassword->setText("test");
        f.Edit1->setText("Yeni12");
        f.Edit2->setText("Yeni12");
        press(f, Qt::Key_F2);
        ASSERT_EQ(testsupport::texts(responder), QStringList{"Kullanıcı ve Sifresinin Kayıt İşleminde Aksama Oldu..."});
        EXPECT_EQ(responder.messages()[0].kind, MsgKind::Error);
        // The dialog's own sentence is general; the reason given by the engine goes into the
        // detail.
        EXPECT_FALSE(responder.messages()[0].detail.isEmpty());
        EXPECT_TRUE(f.isVisible());
        // The failed write must be rolled back at once, not when the dialog closes.
        EXPECT_TRUE(rowFree());
        press(f, Qt::Key_Escape);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    // Read directly instead of through logsIn(), because this column holds the password as typed.
    EXPECT_EQ(db.scalar("SELECT PSSWRD FROM ZELPUSERRIGHTS WHERE ADI = 'AHMET'").toString(), "test");
}

// "Program Ayarları" of a user who is no main user: the dialog, and a new
// login only after a saved password.
TEST_F(KullaniciSifreTest, MainWindowLogsInAgainOnlyAfterASave)
{
    // The main window opens the dialog through this factory; TearDown() removes it again.
    setWindowFactory(OpenerId::ShowKullaniciSifre, &makeKullaniciSifre);
    TMainForm form(data::SettingsFolders{working.path(), program.path()});
    int logins = 0;
    // Takes the place of the login window: counts the calls and sets the user. It must be in place
    // before FormShow(), which logs in once.
    form.setLoginRunner([&](QWidget*) {
        ++logins;
        data::CurrentUser = "AHMET";
        return true;
    });
    form.FormShow();
    ASSERT_EQ(logins, 1);

    ModalWatchdog watchdog(15000);
    MessageResponder responder;
    // Queued before trigger(), which returns only after the dialog has been closed.
    onNextModal([](QWidget* modal) {
        // The main window makes the dialog, so its type has to be checked before its boxes are
        // used.
        auto* f = qobject_cast<TForm_KullaniciSifre*>(modal);
        ASSERT_TRUE(f);
        f->EditPassword->setText("yanlis");
        f->Edit1->setText("Yeni12");
        f->Edit2->setText("Yeni12");
        QTest::mouseClick(f->Bt_Kaydet, Qt::LeftButton);
        QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
    });
    form.Action_Options->trigger();
    // The dialog was left after a refusal, so the count stays at the one login of the start.
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(testsupport::texts(responder), QStringList{"Eski şifreniz yanlış Lütfen Konrtol Ediniz."});

    responder.clear();
    // The step queued before was used up by the first dialog, so the second needs its own.
    onNextModal([](QWidget* modal) {
        auto* f = qobject_cast<TForm_KullaniciSifre*>(modal);
        ASSERT_TRUE(f);
        f->EditPassword->setText("Gizli1");
        f->Edit1->setText("Yeni12");
        f->Edit2->setText("Yeni12");
        QTest::mouseClick(f->Bt_Kaydet, Qt::LeftButton);
    });
    form.Action_Options->trigger();
    EXPECT_EQ(logins, 2);
    EXPECT_EQ(testsupport::texts(responder), QStringList{kSaved});
    EXPECT_TRUE(logsIn("Yeni12"));
    // After closing, the dialog must not be found under its class name any more.
    EXPECT_FALSE(windowReference("TForm_KullaniciSifre"));
}
