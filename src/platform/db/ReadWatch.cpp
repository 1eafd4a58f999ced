#include "platform/db/ReadWatch.h"

#include "platform/db/FbInterface.h"

#include <QElapsedTimer>

#include <chrono>
#include <exception>
#include <thread>

namespace platform::db {

using detail::Status;

namespace readwatch {

thread_local ReadWatch* t_watch = nullptr;

// A fetch that took this long marks its statement: its later fetches run
// as statements do, so none holds the thread that long again.
constexpr qint64 kSlowFetchMs = 50;
// How often a cancel is sent again while the call it is meant for goes on.
constexpr int kCancelAgainMs = 20;

}  // namespace readwatch

using readwatch::t_watch;

// One engine call on a helper thread.
struct ReadWatch::Call {
    Firebird::IAttachment* attachment = nullptr;
    std::function<void()> wake;
    std::mutex mutex;              // done and cancelled change under it
    std::condition_variable ended;
    std::atomic<bool> done{false};
    bool cancelled = false;        // a cancel was sent while it ran
    std::exception_ptr error;
    std::thread canceller;

    // Asks the engine to cancel the call while it still runs, and again
    // every little while until it has ended: a cancel that comes before the
    // engine has begun the call's work may go unseen.
    void cancel()
    {
        const std::lock_guard lock(mutex);
        if (done || cancelled)
            return;
        cancelled = true;
        canceller = std::thread([this] {
            std::unique_lock lock(mutex);
            while (!done) {
                try {
                    Status st;
                    attachment->cancelOperation(&st, fb_cancel_raise);
                } catch (const Firebird::FbException&) {
                    // Nothing was there to cancel, or the connection is
                    // gone: the call ends by itself.
                }
                ended.wait_for(lock, std::chrono::milliseconds(readwatch::kCancelAgainMs), [this] { return done.load(); });
            }
        });
    }

    // The call has ended (the helper thread's last word on it).
    void end()
    {
        {
            const std::lock_guard lock(mutex);
            done = true;
        }
        ended.notify_all();
    }
};

ReadWatch::ReadWatch() : m_outer(t_watch)
{
    if (!m_outer)
        t_watch = this;
}

ReadWatch::~ReadWatch()
{
    if (t_watch == this)
        t_watch = nullptr;
}

ReadWatch* ReadWatch::current() { return t_watch; }

void ReadWatch::stop()
{
    ReadWatch& watch = inChargeWatch();
    watch.m_stopped = true;
    std::vector<std::shared_ptr<Call>> running;
    {
        const std::lock_guard lock(watch.m_mutex);
        running = watch.m_running;
    }
    for (const auto& call : running)
        call->cancel();
}

bool ReadWatch::stopped() const { return m_outer ? m_outer->stopped() : m_stopped.load(); }

DbError ReadWatch::stoppedError()
{
    return DbError(QStringLiteral("Okuma kullanıcının isteğiyle durduruldu."), 0, {fbcode::Cancelled});
}

void ReadWatch::wait(const std::function<bool()>& done)
{
    std::unique_lock lock(m_mutex);
    m_ended.wait(lock, done);
}

void ReadWatch::runStatement(Connection& connection, const std::function<void()>& call)
{
    ReadWatch* watch = t_watch;
    if (!watch) {
        call();
        return;
    }
    watch->runHere(connection, call);
}

void ReadWatch::runFetch(Connection& connection, bool& slow, const std::function<void()>& call)
{
    ReadWatch* watch = t_watch;
    if (!watch) {
        call();
        return;
    }
    if (watch->m_stopped)
        throw stoppedError();
    watch->pause();
    if (watch->m_stopped)
        throw stoppedError();
    if (slow) {
        watch->runHere(connection, call);
        return;
    }
    QElapsedTimer took;
    took.start();
    call();
    slow = took.elapsed() >= readwatch::kSlowFetchMs;
}

void ReadWatch::runHere(Connection& connection, const std::function<void()>& call)
{
    if (m_stopped)
        throw stoppedError();
    auto running = std::make_shared<Call>();
    running->attachment = static_cast<Firebird::IAttachment*>(connection.handle());
    running->wake = waker();
    {
        const std::lock_guard lock(m_mutex);
        m_running.push_back(running);
    }
    // The call reads the caller's variables: the caller waits below until
    // it has ended, whatever happens meanwhile.
    // The watch outlives the helper thread: it is joined below.
    std::thread helper([this, running, &call] {
        try {
            call();
        } catch (...) {
            running->error = std::current_exception();
        }
        running->end();
        const std::function<void()> wake = running->wake;
        {
            const std::lock_guard lock(m_mutex);
        }
        m_ended.notify_all();
        if (wake)
            wake();
    });
    try {
        wait([&running] { return running->done.load(); });
    } catch (...) {
        // The waiting may not end before the call does.
        while (!running->done)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        helper.join();
        if (running->canceller.joinable())
            running->canceller.join();
        throw;
    }
    helper.join();
    if (running->canceller.joinable())
        running->canceller.join();
    bool othersRun = false;
    {
        const std::lock_guard lock(m_mutex);
        std::erase(m_running, running);
        othersRun = !m_running.empty();
    }
    if (running->cancelled) {
        // A cancel that found the call already ending stays pending in the
        // engine and would cancel the connection's next call: taken back,
        // unless another call of the watch still has to meet it.
        try {
            Status st;
            if (othersRun) {
                running->attachment->cancelOperation(&st, fb_cancel_raise);
            } else {
                running->attachment->cancelOperation(&st, fb_cancel_disable);
                running->attachment->cancelOperation(&st, fb_cancel_enable);
            }
        } catch (const Firebird::FbException&) {
        }
    }
    if (m_stopped)
        throw stoppedError();
    if (running->error)
        std::rethrow_exception(running->error);
}

}  // namespace platform::db
