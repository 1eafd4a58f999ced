#include "platform/db/UnitOfWork.h"

namespace platform::db {

CommittedWrites& committedWrites()
{
    static CommittedWrites writes;
    return writes;
}

ReadHandle::ReadHandle(UnitOfWork& work) : m_transaction(&work.transaction()) {}

UnitOfWork::UnitOfWork(Connection& connection, TransactionParams params)
    : m_tr(connection, params)
{
    m_tr.start();
}

UnitOfWork::~UnitOfWork()
{
    if (!m_tr.isActive())
        return;
    try {
        m_tr.rollback();
    } catch (const DbError&) {
        // A lost connection has already dropped the transaction.
    }
}

void UnitOfWork::commit()
{
    try {
        // A removed or replaced file would take the commit and keep nothing.
        m_tr.connection().checkFileStillThere();
        m_tr.commit();
        m_committed = true;
        emit committedWrites().committed();
    } catch (const DbError&) {
        if (m_tr.isActive()) {
            try {
                m_tr.rollback();
            } catch (const DbError&) {
            }
        }
        throw;
    }
}

void UnitOfWork::rollback()
{
    if (m_tr.isActive())
        m_tr.rollback();
}

}  // namespace platform::db
