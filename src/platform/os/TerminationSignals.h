#pragma once
// SIGTERM, SIGINT and SIGHUP brought into the event loop.  The handler only
// writes the signal's number into a pipe (the one thing it may safely do);
// a socket notifier reads the pipe in the event loop and emits
// terminationRequested there, where the program may close its windows.
//
// The Firebird client sets handlers of its own at the first attachment;
// calling install() again after it takes the signals back.  The pipe is the
// process's one: keep one object per process.
#include <QObject>

class QSocketNotifier;

namespace platform::os {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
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
