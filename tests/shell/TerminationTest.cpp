// E_VORN as a desktop ends it: SIGTERM (logout, shutdown) closes the program
// as "Çıkış" does, with its connection, even at the login window.
#include "TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Waits until the program's data module is attached to the database.
bool attached(testsupport::TestDatabase& db, qint64 pid)
{
    for (int i = 0; i < 300; ++i) {
        const QVariant n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SERVER_PID = %1").arg(pid));
        if (n.toInt() > 0)
            return true;
        QThread::msleep(100);
    }
    return false;
}

}  // namespace

TEST(Termination, SigtermAtTheLoginEndsTheProgramCleanly)
{
    testsupport::TestDatabase db;
    testsupport::TempDir working;
    QFile ini(working.file("ZELP.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Database]\r\nName=" + db.path().toUtf8() + "\r\n");
    ini.close();

    QProcess program;
    program.setWorkingDirectory(working.path());
    program.start(QStringLiteral(ZELP_EVORN_PATH), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    const qint64 pid = program.processId();
    ASSERT_TRUE(attached(db, pid)) << program.readAllStandardError().toStdString();
    QThread::msleep(1500);  // the login window comes up after the attachment
    ASSERT_EQ(program.state(), QProcess::Running);

    // A desktop's logout may send it more than once.
    ::kill(pid_t(pid), SIGTERM);
    ::kill(pid_t(pid), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(10000)) << "still running after SIGTERM";
    // Ended by its own hand, not by the signal's default action.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    // Its attachment is gone with it.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SERVER_PID = %1")
                            .arg(pid))
                  .toInt(),
              0);
}
