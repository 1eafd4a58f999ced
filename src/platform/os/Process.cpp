/*
 * Starts other programs in two ways that share no state. One launches a program detached and
 * reports only whether the start succeeded. The other blocks its caller, polling a child process
 * until it ends, is stopped or runs out of time, and then hands back how it ended.
 */
#include "platform/os/Process.h"

#include <QDir>
#include <QProcess>

#include <algorithm>

#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace platform::os {

bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    if (program.isEmpty())
        return false;
    // The path is made absolute here so that it is never looked up in PATH.
    const QString path = QDir(workingFolder).absoluteFilePath(program);
    return QProcess::startDetached(path, arguments, workingFolder);
}

ToolRun runTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                std::chrono::milliseconds limit, const std::function<bool()>& stopRequested, quint64 memoryBound)
{
    ToolRun run;
    QProcess tool;
    tool.setProcessEnvironment(environment);
    const pid_t parent = ::getpid();
    // Killed with us: a tool left waiting in the engine would hold the
    // database file after the program that started it is gone.
    tool.setChildProcessModifier([parent, memoryBound] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died before the prctl took effect, and then no death signal would
        // ever come; a changed parent id shows this.
        if (::getppid() != parent)
            ::_exit(127);
        if (memoryBound != 0) {
            const struct rlimit bound {rlim_t(memoryBound), rlim_t(memoryBound)};
            ::setrlimit(RLIMIT_AS, &bound);
        }
    });
    tool.start(program, arguments);
    if (!tool.waitForStarted(30000)) {
        // A start still pending after 30 seconds also counts as Crashed, and is killed below.
        run.end = tool.error() == QProcess::FailedToStart ? ToolRun::End::NotStarted : ToolRun::End::Crashed;
        run.error = tool.errorString();
        if (tool.state() != QProcess::NotRunning) {
            tool.kill();
            tool.waitForFinished(30000);
        }
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Never below 1, since a negative wait has no time limit; with 250 ms left it waits 100,
        // with 40 left 40.
        if (tool.waitForFinished(int(std::clamp<qint64>(left.count(), 1, 100))))
            break;
        const bool stop = stopRequested && stopRequested();
        if (stop || std::chrono::steady_clock::now() >= deadline) {
            tool.kill();
            tool.waitForFinished(30000);
            // A stop request wins over a deadline passed in the same round; output stays empty and
            // exitCode -1.
            run.end = stop ? ToolRun::End::Stopped : ToolRun::End::TimedOut;
            return run;
        }
    }
    run.output = tool.readAllStandardOutput() + tool.readAllStandardError();
    run.exitCode = tool.exitCode();
    run.end = tool.exitStatus() == QProcess::NormalExit ? ToolRun::End::Finished : ToolRun::End::Crashed;
    return run;
}

}  // namespace platform::os
