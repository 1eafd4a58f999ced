#pragma once
// Backups of the database file: the folder they go to by default, their
// time-stamped names and the copy the engine makes.  The exit backup of
// E_VORN, the update runner's backup and the restorer share them.
#include <QDateTime>
#include <QString>

#include <functional>

namespace data {

// The default backup folder: "c:\zelp\yedekler" on Windows, "zelp/yedekler"
// in the home folder elsewhere.  The restorer lists the same folder.
QString defaultBackupFolder();

// "yyyy-mm-dd_hh-mm-ss.gdb" of the moment given.
QString backupFileName(const QDateTime& when);

// True for a backup's name: ".gdb" at the end, in any case.
bool isBackupName(const QString& fileName);

// The service manager's user for backups: the engine's administrator.  The
// programs' own user may not lock the database for a backup.
extern const QString kBackupUser;

// The database (a path or "host:path") copied by the engine into `target`,
// a database file that opens as it is, consistent while others stay
// attached.  Written under a work name and renamed on success; on failure
// nothing new is left and platform::db::DbError is thrown.  `adminPassword`
// is the installation's administrator password (unused by the embedded
// engine).  `step` is told 1 after the backup and 2 after the restore.
void backupDatabase(const QString& database, const QString& adminPassword, const QString& target,
                    const std::function<void(int step)>& step = {});

}  // namespace data
