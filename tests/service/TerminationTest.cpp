// The service programs as a desktop ends them: SIGTERM (logout, shutdown)
// and SIGINT (Ctrl+C) close each as closing its window does, by its own
// hand and within seconds, not by the signal's default action.
#include "TestSupport.h"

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
