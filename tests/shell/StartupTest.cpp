// E_VORN's start-up order and its fatal end, on real files.
#include "TestSupport.h"

#include "data/Unit_ZELPData.h"
#include "platform/db/DbErrorText.h"
#include "platform/db/Services.h"
#include "platform/ui/Messages.h"
#include "shell/Startup.h"
#include "shell/Unit_AciklamaHatirlat.h"
#include "shell/Unit_Background.h"
#include "shell/Unit_Bekleyiniz.h"
#include "shell/Unit_Login.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Splash.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "ModalSteps.h"

#include <gtest/gtest.h>

using namespace shell;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using testsupport::ModalWatchdog;

namespace {

void writeIni(const QString& folder, const QByteArray& text)
{
    QFile f(folder + "/ZELP.INI");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

int visibleTopLevels()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->isVisible() ? 1 : 0;
    return n;
}

}  // namespace

TEST(Startup, MissingDatabaseEndsWithOnlyTheDataFileMessage)
{
    testsupport::TempDir working, program;
    MessageResponder responder(MsgButton::Abort);
    const int rc = runMainProgram(*qApp, {working.path(), program.path()});
    EXPECT_NE(rc, 0);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text,
              "Data dosyanız bulunamamıştır.!\r\nProgram satıcınızla irtibata geçiniz.");
    EXPECT_EQ(responder.messages()[0].helpContext, 1002);
    EXPECT_EQ(responder.messages()[0].buttons, MsgButton::Abort | MsgButton::Help);
    // The file looked for, so the cause can be found.
    EXPECT_TRUE(responder.messages()[0].detail.endsWith("ZELPData.GDB")) << responder.messages()[0].detail.toStdString();
    // Nothing of the start-up is left: no splash, no main window.
    EXPECT_TRUE(Form_Splash.isNull());
    EXPECT_TRUE(MainForm.isNull());
    EXPECT_TRUE(Form_Background.isNull());
    EXPECT_EQ(visibleTopLevels(), 0);
}

TEST(Startup, SplashGoesBeforeTheMainWindowShows)
{
    testsupport::TestDatabase db;
    testsupport::TempDir working, program;
    // No backup window when the main window closes (tested on its own).
    writeIni(working.path(), "[Database]\r\nName=" + db.path().toUtf8() + "\r\nYedek=ALMA\r\n");
    MessageResponder responder;

    // The main window's first show asks for the login: the main user of a
    // new database with the password it was made with.
    ModalWatchdog watchdog(20000);
    bool loggedIn = false;
    auto answerLogin = [&] {
        auto* login = qobject_cast<TForm_Login*>(QApplication::activeModalWidget());
        if (!login || loggedIn)
            return false;
        loggedIn = true;
        login->RxDBLookupCombo_UserADi->setCurrentIndex(login->RxDBLookupCombo_UserADi->findText("* e-vorn *"));
        login->Edit_UserPassword->setText("test");
        QTest::keyClick(login->Edit_UserPassword, Qt::Key_Return);
        return true;
    };

    // The splash lets pending events run while the data module is made, so
    // the check waits for the main window and the login.
    bool checked = false;
    bool splashSeenDuringStartup = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (answerLogin())
            return;
        if (MainForm.isNull() || !MainForm->isVisible() || data::CurrentUser != "* e-vorn *"
            || QApplication::activeModalWidget())
            return;
        poll.stop();
        checked = true;
        EXPECT_TRUE(Form_Splash.isNull());
        ASSERT_FALSE(MainForm.isNull());
        EXPECT_TRUE(MainForm->isVisible());
        EXPECT_TRUE(MainForm->windowTitle().startsWith("e-vorn")) << MainForm->windowTitle().toStdString();
        EXPECT_TRUE(data::ZELPData->Options.flag("MESAJ_VER"));  // the main user holds every right
        EXPECT_FALSE(Form_Bekleyiniz.isNull());
        EXPECT_FALSE(Form_AciklamaHatirlat.isNull());
        ASSERT_FALSE(Form_Background.isNull());
        EXPECT_TRUE(data::ZELPData && data::ZELPData->isConnected());
        MainForm->close();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    poll.start();
    // Runs in the events the splash lets through while the data module is made.
    QTimer::singleShot(0, [&] {
        splashSeenDuringStartup = !Form_Splash.isNull() && Form_Splash->isVisible()
                                  && (MainForm.isNull() || !MainForm->isVisible());
    });
    EXPECT_EQ(runMainProgram(*qApp, {working.path(), program.path()}), 0);
    EXPECT_TRUE(loggedIn);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(splashSeenDuringStartup);
    EXPECT_TRUE(responder.messages().empty());
    // Closing the main window closed the database.
    EXPECT_TRUE(data::ZELPData == nullptr || !data::ZELPData->isConnected());
}

// Books whose folder's name holds a colon: the engine takes what stands
// before it for a server's name and opens no such file.  E_VORN says so in
// Turkish, with the way on, and ends; not a word of the engine's English.
TEST(Startup, BooksInAFolderWhoseNameHoldsAColonAreToldInTurkish)
{
    testsupport::TestDatabase db;
    testsupport::TempDir working, program;
    const QString books = working.file("kasa:2024") + "/ZELPDATA.GDB";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(books).path()));
    ASSERT_TRUE(QFile::copy(db.path(), books));
    writeIni(working.path(), "[Database]\r\nName=" + books.toUtf8() + "\r\nYedek=ALMA\r\n");
    MessageResponder responder(MsgButton::Abort);
    EXPECT_NE(runMainProgram(*qApp, {working.path(), program.path()}), 0);
    ASSERT_EQ(responder.messages().size(), 1u);
    const platform::ui::Message& told = responder.messages()[0];
    EXPECT_EQ(told.text, platform::db::colonPathText(books));
    EXPECT_TRUE(told.detail.startsWith(QStringLiteral("Yolunda \":\" olan bir klasördeki veritabanı açılamaz.")))
        << told.detail.toStdString();
    // Not a word of the engine's English (the INI file's own section aside).
    EXPECT_TRUE(testsupport::englishWords(QString(told.text + told.detail).remove(QStringLiteral("[Database]"))).isEmpty())
        << told.detail.toStdString();
    EXPECT_TRUE(MainForm.isNull());
    EXPECT_EQ(visibleTopLevels(), 0);
}

// A programs' backup copied by hand over the books (a read-only database):
// E_VORN says so at its start, with the way on, once the splash is gone
// and before the login asks for anything, and goes on: the login and the
// main window come after it.
TEST(Startup, ReadOnlyBooksAreToldBeforeTheLogin)
{
    testsupport::TestDatabase db;
    platform::db::Services(db.path(), QStringLiteral("SYSDBA"), QString()).setReadOnly(true);
    testsupport::TempDir working, program;
    writeIni(working.path(), "[Database]\r\nName=" + db.path().toUtf8() + "\r\nYedek=ALMA\r\n");

    // What was on screen as the box came.
    bool splashGone = false;
    bool loginAsked = true;
    bool mainWindowShown = true;
    MessageResponder responder([&](const platform::ui::Message&) {
        splashGone = Form_Splash.isNull();
        loginAsked = qobject_cast<TForm_Login*>(QApplication::activeModalWidget()) != nullptr;
        mainWindowShown = !MainForm.isNull() && MainForm->isVisible();
        return MsgButton::Ok;
    });
    ModalWatchdog watchdog(20000);
    bool loggedIn = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* login = qobject_cast<TForm_Login*>(QApplication::activeModalWidget()); login && !loggedIn) {
            loggedIn = true;
            login->RxDBLookupCombo_UserADi->setCurrentIndex(login->RxDBLookupCombo_UserADi->findText("* e-vorn *"));
            login->Edit_UserPassword->setText("test");
            QTest::keyClick(login->Edit_UserPassword, Qt::Key_Return);
            return;
        }
        if (MainForm.isNull() || !MainForm->isVisible() || data::CurrentUser != "* e-vorn *"
            || QApplication::activeModalWidget())
            return;
        poll.stop();
        MainForm->close();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    poll.start();
    EXPECT_EQ(runMainProgram(*qApp, {working.path(), program.path()}), 0);
    ASSERT_FALSE(responder.messages().empty());
    const platform::ui::Message& told = responder.messages()[0];
    EXPECT_TRUE(told.text.startsWith(QStringLiteral("Veritabanı salt okunur açıldı"))) << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(QStringLiteral("ZELP_RESTORE")));
    EXPECT_TRUE(told.text.endsWith(QStringLiteral("gfix -mode read_write ") + db.path())) << told.text.toStdString();
    EXPECT_TRUE(splashGone);
    EXPECT_FALSE(loginAsked);
    EXPECT_FALSE(mainWindowShown);
    EXPECT_TRUE(loggedIn);
    EXPECT_EQ(responder.messages().size(), 1u) << responder.messages().back().text.toStdString();
}
