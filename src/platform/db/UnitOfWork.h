#pragma once
// UnitOfWork: one short write.  It starts its own transaction when made,
// commits it once (a hard commit) when told, and rolls it back on any error
// or when it goes out of scope uncommitted.  Every document, card save and
// deletion is one unit of work; nothing stays pending between user actions.
//
//     platform::db::UnitOfWork work(connection);
//     Query q(work, "INSERT ... RETURNING RECORD_NO");
//     ...
//     work.commit();
#include "platform/db/Database.h"

#include <QObject>

namespace platform::db {

// Told after every unit of work this program committed, so that windows
// showing the books (a search window, a list of slips) show them as they
// now are without waiting to be clicked.
class CommittedWrites : public QObject {
    Q_OBJECT
signals:
    void committed();
};
CommittedWrites& committedWrites();

class UnitOfWork {
public:
    // No wait by default: a row another user holds is a lock conflict at
    // once, not a frozen window.
    explicit UnitOfWork(Connection& connection, TransactionParams params = TransactionParams::noWait());
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    Transaction& transaction() { return m_tr; }
    operator Transaction&() { return m_tr; }

    // The one hard commit.  A failed commit rolls back and rethrows.
    void commit();
    // Drops what was written; the unit is spent.
    void rollback();
    bool isCommitted() const { return m_committed; }

private:
    Transaction m_tr;
    bool m_committed = false;
};

}  // namespace platform::db
