#pragma once

#include "platform/db/Database.h"

#include <functional>
#include <future>
#include <optional>
#include <thread>

namespace lists {

// A read of what a list joins to its rows in memory (names, costs), done on
// a connection of its own in a thread of its own while the list's reader
// hands its rows over: only when that reader sees what is committed and
// nothing else (as another connection's reader does).  Otherwise, or when
// the read beside fails for an error of the database (the server takes no
// more connections, say), it is done in the reader's own transaction when
// finish() asks for it; an error of the books then comes from there.
// The database layer keeps its books per thread: the connection beside is
// opened, read and closed in its thread.
class BesideRead {
public:
    // Reads through the handle given; keeps what it read only at its end,
    // so a read that fails leaves nothing half done.
    using Read = std::function<void(platform::db::ReadHandle reader)>;

    BesideRead() = default;
    ~BesideRead();
    BesideRead(const BesideRead&) = delete;
    BesideRead& operator=(const BesideRead&) = delete;

    // Starts `read` beside `reader` (only when `beside`), or keeps it for
    // finish().
    void start(platform::db::ReadHandle reader, Read read, bool beside = true);
    // Waits for the read beside, or reads in the reader's transaction.
    void finish();
    // What was read is not wanted after all: a read beside is waited for,
    // one kept is not done.
    void drop();

private:
    void wait();

    std::optional<platform::db::ReadHandle> m_reader;
    Read m_read;
    std::future<void> m_done;
    std::thread m_beside;
};

}  // namespace lists
