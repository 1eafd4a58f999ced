// The service programs as a desktop ends them: SIGTERM (logout, shutdown)
// and SIGINT (Ctrl+C) close each as closing its window does, by its own
// hand and within seconds, not by the signal's default action.
#include "TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

TEST(ServiceTermination, EachServiceProgramEndsWhenTold)
{
    testsupport::TempDir working;
    struct Program {
        const char* path;
        QStringList arguments;
    };
    const Program programs[] = {
        {ZELP_DOWN_PATH, {}},
        {ZELP_UPDATE_PATH, {}},
        {ZELP_TXT_UPDATE_PATH, {working.file("UPDATE.TXT")}},
    };
    for (const Program& p : programs) {
        for (const int signo : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(std::string(p.path) + " " + std::to_string(signo));
            QProcess program;
            program.setWorkingDirectory(working.path());
            program.start(QString::fromLocal8Bit(p.path), p.arguments);
            ASSERT_TRUE(program.waitForStarted(10000));
            const auto stop = qScopeGuard([&] {
                if (program.state() != QProcess::NotRunning) {
                    program.kill();
                    program.waitForFinished(10000);
                }
            });
            QThread::msleep(1500);   // its window up
            ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
            ::kill(pid_t(program.processId()), signo);
            ASSERT_TRUE(program.waitForFinished(10000)) << "still running after the signal";
            EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(program.exitCode(), 0);
        }
    }
}

// A program whose start-up stops at a box (the restorer without backups,
// the repair tool without its database) ends on a logout's SIGTERM, on
// Ctrl+C and on a closed terminal's SIGHUP at once, the box giving way, as
// it ends at the box's Esc.
TEST(ServiceTermination, AStartUpBoxGivesWayToTheSignal)
{
    testsupport::TempDir folder, backups, working;
    // The restorer reads ZELP.INI beside itself: a copy in a folder of its own.
    const QString restorer = folder.file(QStringLiteral("ZELP_RESTORE"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELP_RESTORE_PATH), restorer));
    QFile::setPermissions(restorer, QFile::permissions(QStringLiteral(ZELP_RESTORE_PATH)));
    testsupport::writeFile(folder.file(QStringLiteral("ZELP.INI")),
                           "[Z.E.L.P.]\r\nYEDEKPATH=" + QFile::encodeName(backups.path()) + "\r\n");
    testsupport::writeFile(working.file(QStringLiteral("ZELP.INI")),
                           "[Database]\r\nName=" + QFile::encodeName(working.file(QStringLiteral("YOK.GDB"))) + "\r\n");
    for (const QString& program : {restorer, QStringLiteral(ZELP_TOOL_PATH)}) {
        for (const int signo : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(program.toStdString() + " " + std::to_string(signo));
            const testsupport::SignalledProgram run = testsupport::signalWhenUp(program, {}, working.path(), signo);
            ASSERT_TRUE(run.upAtSignal) << run.errors.toStdString();
            EXPECT_GE(run.msToEnd, 0) << "still running after the signal";
            EXPECT_LT(run.msToEnd, 5000);
            EXPECT_TRUE(run.normalExit);
        }
    }
}
