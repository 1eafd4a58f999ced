#pragma once
// ZELP_RESTORE's engine: a backup put back in place of the database file
// without ever leaving the folder without a database, whatever stops it.
// The backup is copied into a work file beside the database (made with the
// current file's mode and owner, written through to the disk) and checked
// there: its checksum, when the backup has one, matches the bytes copied
// (the programs make their backups read-only databases, which no opening
// changes: a backup that differs from its checksum is damaged, and
// refused); it opens, its version is read (never above the programs'), the
// engine's full validation finds nothing, at the programs' version what the
// engine runs of it (its procedures, functions, triggers, views, computed
// columns, defaults, index expressions and CHECK constraints) is this
// version's or the books' in use and its running totals agree with its
// lines, unless its checksum matched (the programs' own backup, as made),
// every procedure, function and trigger loads and every table reads, each
// check that opens the copy in a process of its own within a memory bound.
// The copy is made writable as it goes in.  Only
// then, and when no program is attached to the current database and it is
// not shut down, is the current database shut down for the move (programs
// refused meanwhile), kept under a second name, "eski" and the moment
// ("yyyy-mm-dd_hh-mm-ss.gdb"), by a hard link, and the work file renamed
// over the database's name: one rename, so the name always holds the old
// database or the restored one.  The old file is then opened again.  On any
// failure the current database stays as it was.  One restore or upgrade at
// a time in the folder (a lock on the folder, as scripts/upgrade-database
// takes).  No widget.
#include "data/Outcome.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

namespace service {

// The database a restore puts the backup in place of: the program folder's
// database file as the programs find it (its name in any letter case), or
// ZELPDATA.GDB there when there is none.
QString restoreDatabasePath(const QString& programFolder);

// The backup folder: key YEDEKPATH of "Z.E.L.P." in ZELP.INI of the program's
// folder, data::defaultBackupFolder() when missing.
QString restoreBackupFolder(const QString& programFolder);

// What the restorer lists: the folder's subfolders ("[name]") and its .GDB
// files, each group in name order.
QStringList backupFolderEntries(const QString& folder);

// The old database's name beside it: "eski" + "yyyy-mm-dd_hh-mm-ss" + ".gdb",
// and its path: where a restore at `when` keeps the current `database`.
QString oldDatabaseName(const QDateTime& when);
QString oldDatabasePath(const QString& database, const QDateTime& when);

// The work file a restore copies the backup into, beside the database.
QString restoreWorkFile(const QString& database);
// What a restore stopped by a kill left beside `database` undone, when no
// other restore or upgrade works in its folder: the database (and its old
// name) opened again when that restore had shut it down (its note,
// platform::db::restoreNoteOf, beside the database, stays until they
// opened), the old name given to the database just before the rename that
// did not come removed, its work file (a whole copy of the books) removed.
// ZELP_RESTORE does it as it starts.
void undoStoppedRestore(const QString& database, const QString& adminPassword);

// The steps of a restore, each told as it starts.
enum class RestoreStep {
    Copy,     // the backup copied into the work file, its checksum compared
    Check,    // the copy validated, its stored code loaded, its tables read
    Link,     // the database shut down for the move, given its second, old name
    Rename,   // the work file renamed over the database's name
};

// One restore: the copy first (its version known before the user is asked),
// then the checks and the move into place.  A copy never put in place is
// removed when the object goes.  `adminPassword` opens the files as the
// engine's administrator (the embedded engine needs none).
class BackupRestore {
public:
    BackupRestore(QString backup, QString database, QString adminPassword);
    ~BackupRestore();
    BackupRestore(const BackupRestore&) = delete;
    BackupRestore& operator=(const BackupRestore&) = delete;

    // Copies the backup into the work file and opens it: written (its
    // version then known), refused (a backup whose checksum does not match
    // its bytes: the programs' backups are read-only databases that never
    // change after they are made, so a difference is damage; one that does
    // not open as a database or whose version is above the programs';
    // another restore or an upgrade at work in the folder), failed (a file
    // that could not be copied, a full disk told so) or unchanged (stopped).
    // What a run stopped earlier left beside the database goes first.
    // `progress(done, total)` follows the copy in bytes.  The open runs in a
    // process of its own within a memory bound (runCopyCheck), which stop()
    // ends at once: a window runs it on a thread of its own.
    data::Outcome copy(const std::function<void(qint64 done, qint64 total)>& progress = {});
    // The structure version of the copied backup (data::programSchemaVersion
    // names the programs'); 0 for one made before versions were recorded.
    int version() const { return m_version; }
    // The copy's bytes matched the checksum written beside the backup when
    // it was made; false for a backup without one (made before backups had
    // it, or its checksum file removed), which nothing vouches for but the
    // checks of install().
    bool verified() const { return m_verified; }

    // Checks the copy and puts it in place of the database: written, or
    // refused (a damaged backup, programs attached to the database, a
    // database shut down), failed (a file operation, the engine's tool
    // missing) or unchanged (stopped), with the message told to the user
    // and the engine's or the file system's text as its detail.  The checks
    // may take minutes: a window runs it on a thread of its own.
    data::Outcome install(const QDateTime& when);

    // Asks install() to stop, from any thread: a check under way ends at
    // once (the engine's tool is killed) and install() answers unchanged,
    // the database untouched.  Once the database is shut down for the move,
    // the move goes to its end (a few file operations).
    void stop() { m_stop = true; }

    // Told as each step starts.
    void onStep(std::function<void(RestoreStep)> step) { m_step = std::move(step); }

    // A technician's leave (ZELP_RESTORE --farkli-kod): a backup whose code
    // is neither this version's nor the books' goes in all the same, after
    // every other check; install() tells it among what it told.
    void allowDifferentCode(bool allow) { m_allowDifferentCode = allow; }
    // The digests file of this version's code compared with (by default
    // storedCodeFile beside the program).
    void compareWith(const QString& storedCode) { m_storedCode = storedCode; }

private:
    void step(RestoreStep s) const;
    bool stopRequested() const { return m_stop; }
    data::Outcome openCopy();
    std::optional<data::Outcome> refusedCopy();
    data::Outcome madeWritable();
    data::Outcome moveIntoPlace(const QDateTime& when);

    QString m_backup;
    QString m_database;
    QString m_password;
    QString m_work;
    int m_version = 0;
    bool m_copied = false;
    bool m_verified = false;   // its checksum matched
    bool m_allowDifferentCode = false;
    QString m_storedCode;
    QString m_differentCode;   // taken on by the technician: what differed
    int m_folderLock = -1;
    std::atomic<bool> m_stop{false};
    std::function<void(RestoreStep)> m_step;
};

// The checks that open the copy run in a process of their own (the
// engine may wait on a damaged file without end, and lets no signal end
// that wait): ZELP_RESTORE beside the program, started with this switch as
// its first argument, then what it checks and the copy's path, the
// administrator's password in ISC_PASSWORD:
//   "surum"   opens the copy and reads its structure version;
//   "denetim" besides, at the programs' version, compares what the engine
//             runs of it with this version's (the digests file, made at the
//             build from a database made from db/) and the books' in use,
//             piece by piece: each must be as in one of them; then loads
//             every piece of code, reads every table and runs the books'
//             own checks (EKHESAPTOPLAM_KONTROL, MALTOPLAMI_KONTROL: the
//             running totals of the sub-accounts and of the goods, the
//             warehouses' balances, against the lines and movements).  Then
//             come the books' path (may be empty) and the digests file's;
//   "yukleme" only loads the code and reads every table;
//   "yukleme-defter" loads, reads and runs the books' own checks;
//   "ozet"    writes the digests file of the copy's code (the build): a
//             line "KIND NAME SHA256" for each piece, then "# " and the
//             SHA-256 of those lines, so that a changed file is told.
// It answers one line of JSON on its output.  runCopyCheck is that run; the
// process may take platform::os::kUncheckedDatabaseMemory at most.
inline constexpr char kCopyCheckSwitch[] = "--yedek-denetimi";
int runCopyCheck(int argc, char** argv);
// The digests of this version's stored code, beside the programs.
QString storedCodeFile(const QString& programFolder);

// The message of a restore stopped before the move ("Vazgeç", a termination
// signal).
extern const QString kRestoreStoppedText;

// ZELP_RESTORE's switch that gives the technician's leave
// (BackupRestore::allowDifferentCode), and the way on told with the refusal
// of a backup whose code differs.
extern const QString kDifferentCodeSwitch;
extern const QString kDifferentCodeWayOn;

// A whole restore, the copy and the move in one go.
data::Outcome restoreBackup(const QString& backup, const QString& database, const QString& adminPassword,
                            const QDateTime& when,
                            const std::function<void(qint64 done, qint64 total)>& progress = {});

// The message told before the question when the chosen backup is older than
// the programs: they would refuse it until it is upgraded.
QString olderBackupMessage(int backupVersion, const QString& database);

}  // namespace service
