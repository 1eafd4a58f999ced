#pragma once
// Backups of the database file: the folder they go to by default, their
// time-stamped names, the copy the engine makes and the checksum written
// beside it.  The exit backup of E_VORN, the update runner's backup and the
// restorer share them.
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

struct evp_md_ctx_st;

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
// The finished file's checksum goes beside it (backupChecksumPath), the
// checksum of an earlier file of that name removed before the copy: a
// backup is never beside a checksum of other bytes.
// A backup that could not be written for a full disk.
extern const QString kBackupDiskFullText;

void backupDatabase(const QString& database, const QString& adminPassword, const QString& target,
                    const std::function<void(int step)>& step = {});

// The checksum of a backup's bytes as they were made: the file
// "<backup>.sha256" beside it, one line as sha256sum writes it and checks
// it ("<64 hex digits>  <file name>").  Backups made before the checksum
// have none.
QString backupChecksumPath(const QString& backup);

// The SHA-256 of bytes given in pieces, in lower-case hex.
class BackupChecksum {
public:
    BackupChecksum();
    ~BackupChecksum();
    BackupChecksum(const BackupChecksum&) = delete;
    BackupChecksum& operator=(const BackupChecksum&) = delete;
    void add(const char* data, qint64 length);
    // The sum of what was added so far.
    QString hex() const;

private:
    evp_md_ctx_st* m_context;
};

// The checksum written beside `backup`, lower-case; nothing when there is
// none, the line as it stands when it is not one.
std::optional<QString> recordedBackupChecksum(const QString& backup);

// A backup removed with its checksum; false when the backup stays.
bool removeBackup(const QString& backup);

}  // namespace data
