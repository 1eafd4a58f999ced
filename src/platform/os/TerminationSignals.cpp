#include "platform/os/TerminationSignals.h"

#include <QSocketNotifier>

#include <thread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace platform::os {
namespace {

const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// One pipe for the process: the handler knows no object.
int g_pipe[2] = {-1, -1};

void onSignal(int signo)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signo);
    // A full pipe already holds a request; nothing more to do.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

bool openPipe()
{
    if (g_pipe[0] >= 0)
        return true;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    g_pipe[0] = fds[0];
    g_pipe[1] = fds[1];
    return true;
}

sigset_t terminationSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signo : kSignals)
        sigaddset(&set, signo);
    return set;
}

// Takes the signals blocked in every thread, one at a time, and passes them
// on through the pipe.
void waitForSignals()
{
    const sigset_t set = terminationSet();
    for (;;) {
        int signo = 0;
        if (::sigwait(&set, &signo) == 0)
            onSignal(signo);
    }
}

bool handlerIsOurs(int signo)
{
    struct sigaction current {};
    return ::sigaction(signo, nullptr, &current) == 0 &&
           !(current.sa_flags & SA_SIGINFO) && current.sa_handler == &onSignal;
}

}  // namespace

void TerminationSignals::blockInThisThread()
{
    const sigset_t set = terminationSet();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {}

TerminationSignals::~TerminationSignals()
{
    for (const int signo : kSignals)
        if (handlerIsOurs(signo))
            ::signal(signo, SIG_DFL);
}

bool TerminationSignals::install()
{
    if (!openPipe())
        return false;
    if (!m_notifier) {
        m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
    }
    // Where the signals are blocked (blockInThisThread at the start of the
    // program), one thread of ours waits for them.
    static bool waiting = false;
    sigset_t blocked;
    if (!waiting && ::pthread_sigmask(SIG_BLOCK, nullptr, &blocked) == 0 && sigismember(&blocked, SIGTERM) == 1) {
        std::thread(waitForSignals).detach();
        waiting = true;
    }
    struct sigaction action {};
    action.sa_handler = &onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool ok = true;
    for (const int signo : kSignals)
        ok = ::sigaction(signo, &action, nullptr) == 0 && ok;
    return ok;
}

void TerminationSignals::readPipe()
{
    unsigned char bytes[16];
    ssize_t n;
    while ((n = ::read(g_pipe[0], bytes, sizeof bytes)) > 0)
        for (ssize_t i = 0; i < n; ++i)
            emit terminationRequested(bytes[i]);
}

}  // namespace platform::os
