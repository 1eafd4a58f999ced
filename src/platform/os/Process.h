#pragma once
// Starting another program: by the path of its executable, with each argument
// passed on as one argument of its own.  No shell reads the path or the
// arguments, so blanks and shell characters in them mean nothing special.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

namespace platform::os {

// The switch that E_VORN puts after every program it starts, and that the
// companion programs require as their first argument.
inline const QString kLaunchSwitch = QStringLiteral("/Qepn");

// Starts the program at `program` in `workingFolder` and lets it run on its
// own: nothing waits for it.  A relative `program` is taken from
// `workingFolder`.  Answers false when the program could not be started.
bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder);

// How a tool run by runTool ended.
struct ToolRun {
    enum class End { Finished, Crashed, NotStarted, Stopped, TimedOut };
    End end = End::NotStarted;
    int exitCode = -1;
    QByteArray output;   // its standard output, and its error output after it
    QString error;       // why it did not start
};

// Runs a tool in a process of its own and waits for it, a tenth of a second
// at a time: killed (SIGKILL: a tool waiting inside the database engine
// lets no other signal end it) when `stopRequested` answers true or
// `limit` has passed.  The tool dies with the thread that runs it, even
// when this program is killed.  `environment` is the tool's whole
// environment (a password goes there, never on its command line).
// `memoryBound`, when not 0, is the most address space the tool may take
// (bytes): past it its allocations fail, and the machine keeps its memory.
ToolRun runTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                std::chrono::milliseconds limit, const std::function<bool()>& stopRequested = {},
                quint64 memoryBound = 0);

// The memory a tool that opens a database file nobody vouches for (a
// backup) may take: the engine sizes its page cache from the file's own
// header, and a damaged header asks for gigabytes.
inline constexpr quint64 kUncheckedDatabaseMemory = quint64(2) << 30;

}  // namespace platform::os
