// A restore run on its own, as ZELP_RESTORE runs it (the termination signals
// taken by one thread and brought into the event loop, the checks and the
// move on a thread of their own, a termination signal stopping them), for
// the tests that stop it between its steps:
//   restore_child BACKUP DATABASE STEP
// As STEP (copy, check, link, rename) starts it prints "holding at STEP"
// and waits for a line on its input; "none" holds nowhere.  A signal that
// came during the copy ends the run before the checks, as the question the
// window asks then gives way to it.  Once the restore is over it goes on
// taking events for a while, as the program does, and ends 130 when a
// termination signal came meanwhile, else 0 when the backup is in place,
// 2 when it is not.
#include "platform/os/TerminationSignals.h"
#include "service/engine/Restore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {
// How long the run waits, after the restore, for a signal sent meanwhile.
constexpr int kSignalWaitMs = 10000;
}  // namespace

int main(int argc, char** argv)
{
    platform::os::TerminationSignals::blockInThisThread();
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 1;
    platform::os::TerminationSignals termination;
    termination.install();
    bool ended = false;
    const QString hold = QString::fromLocal8Bit(argv[3]);
    service::BackupRestore restore(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), QString());
    QObject::connect(&termination, &platform::os::TerminationSignals::terminationRequested, &app,
                     [&ended, &restore] {
                         ended = true;
                         restore.stop();
                     });
    restore.onStep([&hold](service::RestoreStep step) {
        static const char* const names[] = {"copy", "check", "link", "rename"};
        const QString name = QString::fromLatin1(names[int(step)]);
        if (name != hold)
            return;
        std::printf("holding at %s\n", qPrintable(name));
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
    });
    data::Outcome out = restore.copy();
    QCoreApplication::processEvents();
    if (out.written() && !ended) {
        std::unique_ptr<QThread> worker(
            QThread::create([&restore, &out] { out = restore.install(QDateTime::currentDateTime()); }));
        QEventLoop running;
        QObject::connect(worker.get(), &QThread::finished, &running, &QEventLoop::quit);
        worker->start();
        running.exec();
        worker->wait();
    }
    // What the signal asks is done once the restore is over, as the
    // program's event loop goes on after it: the thread that takes the
    // signal may pass it on only now, on a busy machine.
    if (!ended) {
        QEventLoop loop;
        QObject::connect(&termination, &platform::os::TerminationSignals::terminationRequested, &loop,
                         &QEventLoop::quit);
        QTimer::singleShot(kSignalWaitMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (ended)
        return 130;
    return out.written() ? 0 : 2;
}
