#include "lists/engine/BesideRead.h"

#include <exception>

namespace lists {

BesideRead::~BesideRead() { wait(); }

void BesideRead::wait()
{
    if (m_beside.joinable())
        m_beside.join();
}

void BesideRead::start(platform::db::ReadHandle reader, Read read, bool beside)
{
    wait();
    m_done = {};
    m_reader = reader;
    m_read = std::move(read);
    if (!beside || !reader.seesCommittedOnly())
        return;
    // The connection is given back after the answer, while the caller goes
    // on with what it read.
    std::promise<void> done;
    m_done = done.get_future();
    m_beside = std::thread([params = reader.connection().params(), read = m_read, done = std::move(done)]() mutable {
        try {
            platform::db::Connection beside(params);
            platform::db::Transaction reads(beside, platform::db::TransactionParams::reader());
            read(reads);
            done.set_value();
        } catch (...) {
            try {
                done.set_exception(std::current_exception());
            } catch (const std::future_error&) {
                // The answer was given; only giving the connection back failed.
            }
        }
    });
}

void BesideRead::finish()
{
    if (!m_reader)
        return;
    if (!m_done.valid())
        m_read(*m_reader);
    else
        try {
            m_done.get();
        } catch (const platform::db::DbError&) {
            m_read(*m_reader);
        }
    m_done = {};
    m_reader.reset();
    m_read = {};
}

void BesideRead::drop()
{
    wait();
    m_done = {};
    m_reader.reset();
    m_read = {};
}

}  // namespace lists
