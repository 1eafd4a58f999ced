#pragma once
// The database engine's service manager: a consistent copy of a database
// file while others stay attached to it, the engine's validation of a file,
// and its shutdown mode.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

namespace platform::db {

// An action of the service manager that had not ended when its time ran
// out.  The engine is left to end it on its own: the caller is free, the
// files it works on may stay open in the engine until then.
class ServiceTimedOut : public DbError {
public:
    explicit ServiceTimedOut(const QString& message);
};

// An action the caller asked to stop: the engine's tool was stopped (a
// server's action is left to the server), the file left as it was.
class ServiceStopped : public DbError {
public:
    explicit ServiceStopped(const QString& message);
};

// The engine's tool an action runs is not on this machine: `tool` is its
// name, `package` the Debian package that brings it.
class ServiceToolMissing : public DbError {
public:
    ServiceToolMissing(QString tool, QString package, const QString& message);
    QString tool() const { return m_tool; }
    QString package() const { return m_package; }

private:
    QString m_tool;
    QString m_package;
};

// Where the service manager of a database is reached and the database's
// path there: "service_mgr" (the embedded engine) for a path of this
// machine (isLocalDatabase: colons in its folders' names, a drive),
// "host:service_mgr" for "host:path" ("host/port:path" too).
struct ServiceTarget {
    QString manager;
    QString path;
};
ServiceTarget serviceTarget(const QString& database);

class Services {
public:
    // Attaches to the service manager of `database` as `user` (an embedded
    // engine takes the name and ignores the password).  DbError when the
    // manager refuses.
    Services(const QString& database, const QString& user, const QString& password);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // A level-0 physical backup of the database into `file`, consistent at
    // one moment whoever else is attached (their uncommitted work reads as
    // rolled back in it).  The engine writes the file on its own machine.
    void nbackup(const QString& file);
    // A new database file made from a level-0 backup file.
    void nrestore(const QString& backupFile, const QString& database);

    // The engine's full validation of the database (every page, record,
    // blob and index; what "gfix -validate -full" does), which needs the
    // file to itself.  Answers the engine's report: no lines when nothing
    // was found.  DbError when the engine cannot validate it at all or its
    // tool ends with a failure status; ServiceToolMissing without the tool;
    // ServiceTimedOut when it has not ended within `limit`: the engine may
    // wait on the file without end, the caller does not (a local file's
    // validation runs in a process of its own, killed then, as the tool
    // lets no other signal end it).  UsageError for a server's database.
    // `stopRequested`, asked every tenth of a second from the
    // calling thread, ends the wait the same way with ServiceStopped.
    QStringList validate(std::chrono::seconds limit, const std::function<bool()>& stopRequested = {});

    // The database shut down for its owner alone (the engine's "multi"
    // mode: every program refused at its attachment), at once or not at
    // all: DbError while another attachment is there or when it is shut
    // down already.  What scripts/upgrade-database does with "gfix -shut
    // multi -attach 0".
    void shutDown();
    // The database opened again for everyone; DbError when it is not shut
    // down.
    void bringOnline();

    // The database made read-only (no attachment then writes a byte of it,
    // not even its header) or writable again; it must have no other
    // attachment.  DbError when the engine refuses.
    void setReadOnly(bool readOnly);

    // A logical backup (gbak format) of the database, streamed from its
    // engine (a server's too) into the local `file`.
    void streamBackup(const QString& file);
    // A new local database made by the embedded engine from a logical
    // backup file.
    static void restoreLocally(const QString& backupFile, const QString& database);

    // The database copied into `target`, a read-only database file that
    // opens as it is (opening it changes no byte: its checksum holds until
    // it is made writable again, Services::setReadOnly), with the
    // database's mode and owner where it is on this machine:
    // nbackup into "<target>.nbk.part", restored into "<target>.part",
    // renamed to `target` (replacing a file of that name) only when every
    // step succeeded.  A server's database streams to this machine instead
    // (streamBackup, restoreLocally), so `target` is a path here whatever
    // machine the server is.  On any failure both work files are removed, `target`
    // is left as it was and the error is thrown.  `step` (1, 2) is called
    // after the backup and after the restore.
    void copyDatabase(const QString& target, const std::function<void(int step)>& step = {});

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace platform::db
