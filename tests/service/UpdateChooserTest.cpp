// The update chooser: the script picked reaches the runner whole, as its one
// argument; cancelling starts nothing; a runner that will not start is told.
#include "ServiceSteps.h"
#include "TestSupport.h"

#include "platform/ui/Messages.h"
#include "service/Unit_UpdateChooser.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using platform::ui::MessageResponder;
using platform::ui::MsgButton;

namespace {

// A runner that writes the number of its arguments and the first one.
QString makeRecordingRunner(const testsupport::TempDir& dir)
{
    // The shell script prints its argument count and its first argument, a line each, into a .tmp
    // file and renames that once it is complete. A test polling for arguments.txt by its existence
    // therefore never reads it half written.
    const QString runner = dir.file(QStringLiteral("E_VORN_TXT_UPDATE"));
    testsupport::writeFile(runner, QStringLiteral("#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                                       .arg(dir.file(QStringLiteral("arguments.txt")))
                                       .toUtf8());
    // The file was written as plain data; without the execute right it could not be started by its
    // path.
    QFile(runner).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return runner;
}

}  // namespace

TEST(UpdateChooser, AScriptInAFolderWithBlanksReachesTheRunnerWhole)
{
    testsupport::TempDir dir;
    const QString runner = makeRecordingRunner(dir);
    QDir(dir.path()).mkpath(QStringLiteral("yeni güncellemeler"));
    // Blanks in both the folder and the file name: split at them, the path would arrive as several
    // arguments and the recorded count would not be 1.
    const QString script = dir.file(QStringLiteral("yeni güncellemeler/Ocak 2027.UDP"));
    testsupport::writeFile(script, "AD\r\n");

    service::update_chooser::TForm1 form(runner);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("E_VORN_UPDATE İŞLEMİ"));
    EXPECT_FALSE(form.BitBtn_Otomatik->isEnabled());
    MessageResponder responder(MsgButton::Ok);
    testsupport::ModalWatchdog watchdog(10000);
    // Armed before the click, because the click opens the dialog and comes back only once it is
    // closed.
    servicetest::typeIntoNextFileDialog(script);
    QTest::mouseClick(form.BitBtn_Manuel, Qt::LeftButton);

    EXPECT_TRUE(responder.messages().empty());
    EXPECT_FALSE(form.isVisible());
    QFile recorded(dir.file(QStringLiteral("arguments.txt")));
    // The runner is a process of its own and may still be writing after the chooser has gone,
    // hence the wait of up to 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(recorded.exists(), 10000);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(recorded.readAll()), QStringLiteral("1\n") + script + u'\n');
}

TEST(UpdateChooser, CancellingStartsNothingAndAMissingRunnerIsTold)
{
    testsupport::TempDir dir;
    const QString runner = makeRecordingRunner(dir);
    service::update_chooser::TForm1 form(runner);
    form.show();
    MessageResponder responder(MsgButton::Ok);
    testsupport::ModalWatchdog watchdog(10000);
    servicetest::cancelNextFileDialog();
    QTest::mouseClick(form.BitBtn_Manuel, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    // A runner started by mistake would need a moment to leave its file; looking at once would
    // prove nothing.
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("arguments.txt"))));

    const QString script = dir.file(QStringLiteral("a.UDP"));
    testsupport::writeFile(script, "AD\r\n");
    // The folder yok is not made, so there is no program at this path to start.
    service::update_chooser::TForm1 missing(dir.file(QStringLiteral("yok/E_VORN_TXT_UPDATE")));
    missing.show();
    servicetest::typeIntoNextFileDialog(script);
    QTest::mouseClick(missing.BitBtn_Manuel, Qt::LeftButton);
    // The responder has been listening since before the cancelled pick, so a count of one also
    // shows that cancelling told the user nothing.
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_TRUE(responder.messages()[0].text.startsWith(QStringLiteral("Update programı başlatılamadı")));
    EXPECT_FALSE(missing.isVisible());

    // Esc closes the chooser.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}
