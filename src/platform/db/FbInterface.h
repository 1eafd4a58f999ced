#pragma once
// Pieces of Firebird's C++ interface that the database layer's files share:
// the master and dispatcher, a throwing status, RAII references and
// parameter buffers, and an engine error turned into a DbError.  Only the
// layer's own source files include it.
#include "platform/db/Database.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <functional>
#include <utility>
#include <vector>

namespace platform::db::detail {

inline Firebird::IMaster* master()
{
    static Firebird::IMaster* m = Firebird::fb_get_master_interface();
    return m;
}

inline Firebird::IProvider* provider()
{
    static Firebird::IProvider* p = master()->getDispatcher();
    return p;
}

// The configuration given to an attachment of this machine's files: the
// embedded engine, never a server on the loopback address.
inline constexpr const char* kEmbeddedEngineOnly = "Providers=Engine12";

// A status wrapper that throws FbException and gives its status back.
class Status {
public:
    Status() : m_raw(master()->getStatus()), m_wrapper(m_raw) {}
    ~Status() { m_wrapper.dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* operator&() { return &m_wrapper; }

private:
    Firebird::IStatus* m_raw;
    Firebird::ThrowStatusWrapper m_wrapper;
};

// One reference to an engine object, released on every path.  take() hands
// the pointer over when the engine has freed the object itself (a successful
// close() or free() ends the interface).
template <typename T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T* p) : m_p(p) {}
    ~Ref() { reset(); }
    Ref(Ref&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    Ref& operator=(Ref&& o) noexcept
    {
        if (this != &o) {
            reset();
            m_p = std::exchange(o.m_p, nullptr);
        }
        return *this;
    }
    T* operator->() const { return m_p; }
    T* get() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    void reset(T* p = nullptr)
    {
        if (m_p)
            m_p->release();
        m_p = p;
    }
    T* take() { return std::exchange(m_p, nullptr); }

private:
    T* m_p = nullptr;
};

// A parameter buffer builder, disposed on every path.
class Xpb {
public:
    Xpb(Status& st, unsigned kind) : m_b(master()->getUtilInterface()->getXpbBuilder(&st, kind, nullptr, 0)) {}
    ~Xpb() { m_b->dispose(); }
    Xpb(const Xpb&) = delete;
    Xpb& operator=(const Xpb&) = delete;
    Firebird::IXpbBuilder* operator->() const { return m_b; }

private:
    Firebird::IXpbBuilder* m_b;
};

// The engine's error with its SQLCODE and every engine code; its text
// decoded by the caller (a connection's character set, or the system's).
inline DbError toDbError(const Firebird::FbException& e, const std::function<QString(const QByteArray&)>& decode)
{
    Firebird::IStatus* status = e.getStatus();
    char buffer[2048];
    master()->getUtilInterface()->formatStatus(buffer, sizeof buffer, status);
    const ISC_STATUS* vector = status->getErrors();
    const int sqlCode = int(isc_sqlcode(vector));
    std::vector<long> codes;
    std::vector<long> osErrors;
    for (const ISC_STATUS* v = vector; v && *v != isc_arg_end;) {
        switch (v[0]) {
        case isc_arg_gds:
            codes.push_back(long(v[1]));
            v += 2;
            break;
        case isc_arg_unix:
            osErrors.push_back(long(v[1]));
            v += 2;
            break;
        case isc_arg_cstring:
            v += 3;
            break;
        default:
            v += 2;
            break;
        }
    }
    return DbError(decode(QByteArray(buffer)), sqlCode, std::move(codes), std::move(osErrors));
}

}  // namespace platform::db::detail
