#pragma once
// A thread's reads watched while they run, so that the thread keeps doing
// its own work meanwhile (a window program's event loop: repainting, a
// window that says the read goes on, its "Vazgeç") and the reads can be
// stopped.
//
// While a watch lives on a thread, each statement a Query of that thread
// runs (exec(): the engine's work up to the first row) runs on a helper
// thread and the watching thread waits in wait(); so does a fetch of a
// further row once a fetch of that statement took long, and before every
// other fetch (next()) the thread is given pause().  The connection, its
// transactions and queries stay the watching thread's: the helper makes
// that one engine call and touches nothing else of the layer.
//
// stop() asks the engine to cancel what runs (Firebird's
// IAttachment::cancelOperation, which may come from another thread while
// the attachment is busy) and refuses every later statement and fetch of
// the watched thread as stopped (DbError::isCancelled) until the watch
// ends.  A cancel the engine had nothing left to deliver to is taken back,
// so no later call of the connection meets it.
//
// Watches nest: one made while another watches the thread leaves the outer
// one in charge (its stop stops the outer one).
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::db {

class Connection;
class DbError;

class ReadWatch {
public:
    ReadWatch();
    virtual ~ReadWatch();
    ReadWatch(const ReadWatch&) = delete;
    ReadWatch& operator=(const ReadWatch&) = delete;

    // The watch in charge of this thread's reads, or null.
    static ReadWatch* current();
    // Whether this watch is in charge (made inside no other).
    bool inCharge() const { return m_outer == nullptr; }

    // Stops the reads: what runs is cancelled, what comes is refused.
    // Called on the watching thread (from an event it handles while it
    // waits).
    void stop();
    bool stopped() const;

    // The error of a read stopped so.
    static DbError stoppedError();

    // The layer's own use (Query): one engine call that may take long,
    // made as the watch of this thread says (none: here and now).
    static void runStatement(Connection& connection, const std::function<void()>& call);
    // A fetch of a further row; `slow` is the statement's own mark that a
    // fetch of it took long (set here), after which its fetches run as
    // statements do.
    static void runFetch(Connection& connection, bool& slow, const std::function<void()>& call);

protected:
    // Waits until `done()` answers true, doing the thread's own work
    // meanwhile.  The default only waits (woken as each call ends).
    virtual void wait(const std::function<bool()>& done);
    // A function the helper thread calls once its call has ended, to wake
    // the waiting thread; it must not use the watch, which may be gone by
    // then (an event loop's wake-up).  None by default.
    virtual std::function<void()> waker() { return {}; }
    // Before a fetch: a moment for the thread's own work.
    virtual void pause() {}

private:
    struct Call;
    ReadWatch& inChargeWatch() { return m_outer ? *m_outer : *this; }
    void runHere(Connection& connection, const std::function<void()>& call);

    ReadWatch* m_outer;
    std::atomic<bool> m_stopped{false};
    // The calls running on helper threads (a call waited for may run a
    // further one meanwhile), for stop().
    std::mutex m_mutex;
    std::condition_variable m_ended;
    std::vector<std::shared_ptr<Call>> m_running;
};

}  // namespace platform::db
