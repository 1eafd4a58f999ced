#pragma once
// The database engine's service manager: a consistent copy of a database
// file while others stay attached to it, and the engine's validation of a
// file.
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

// Where the service manager of a database is reached and the database's
// path there: "service_mgr" (the embedded engine) for a plain path,
// "host:service_mgr" for "host:path" ("host/port:path" too).  A single
// letter before the colon is a drive, not a host.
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

    // The engine's full validation of a database file of this machine
    // (every page, record, blob and index; what "gfix -validate -full"
    // does), which needs the file to itself.  Answers the engine's report:
    // no lines when nothing was found.  DbError when the engine cannot
    // validate it at all; ServiceTimedOut when it has not ended within
    // `limit`: the engine may wait on the file without end, the caller does
    // not (the validation runs in a process of its own, stopped then).
    // UsageError for a server's database.
    QStringList validate(std::chrono::seconds limit);

    // A logical backup (gbak format) of the database, streamed from its
    // engine (a server's too) into the local `file`.
    void streamBackup(const QString& file);
    // A new local database made by the embedded engine from a logical
    // backup file.
    static void restoreLocally(const QString& backupFile, const QString& database);

    // The database copied into `target`, a database file that opens as it
    // is, with the database's mode and owner where it is on this machine:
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
