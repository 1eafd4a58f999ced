#pragma once
// SIGTERM, SIGINT and SIGHUP brought into the event loop.  The handler only
// writes the signal's number into a pipe (the one thing it may safely do);
// a socket notifier reads the pipe in the event loop and emits
// terminationRequested there, where the program may close its windows.
//
// The Firebird client sets handlers of its own at the first attachment;
// calling install() again after it takes the signals back.  The pipe is the
// process's one: keep one object per process.
//
// A signal handler may run on any thread, and one that breaks into the
// database engine's own waits can leave the engine unable to detach.  A
// program therefore blocks the signals at its very start, before any thread
// is made (blockInThisThread: every later thread inherits the block), and
// install() then starts one thread that waits for them and nothing else.
#include <QObject>

class QSocketNotifier;

namespace platform::os {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Blocks the termination signals in the calling thread and in every
    // thread it makes afterwards.
    static void blockInThisThread();

    explicit TerminationSignals(QObject* parent = nullptr);
    // Gives the signals back to their default action when the handlers are
    // still ours.
    ~TerminationSignals() override;

    // Sets (again) the handler of each signal; false when the pipe could not
    // be made or a handler could not be set.
    bool install();

signals:
    void terminationRequested(int signo);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace platform::os
