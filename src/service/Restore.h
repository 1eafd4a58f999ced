#pragma once
// ZELP_RESTORE's engine: a backup put back in place of the database file
// without ever leaving a damaged or half-replaced one.  The backup is copied
// into a work file beside the database and checked there: it opens, the
// engine's full validation finds nothing and every table reads.  Only then,
// and when no program is attached to the current database, is the current
// file moved aside under "eski" and the moment ("yyyy-mm-dd_hh-mm-ss.gdb"),
// and the work file renamed into its place with the current file's mode.
// On any failure the current database stays as it was.  No widget.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace service {

// The backup folder: key YEDEKPATH of "Z.E.L.P." in ZELP.INI of the program's
// folder, data::defaultBackupFolder() when missing.
QString restoreBackupFolder(const QString& programFolder);

// What the restorer lists: the folder's subfolders ("[name]") and its .GDB
// files, each group in name order.
QStringList backupFolderEntries(const QString& folder);

// The old database's name beside it: "eski" + "yyyy-mm-dd_hh-mm-ss" + ".gdb".
QString oldDatabaseName(const QDateTime& when);

struct RestoreResult {
    bool restored = false;
    QString message;   // the failure told to the user
    QString detail;    // the engine's or the file system's text
    QString oldFile;   // where the current database was moved
};

// Puts `backup` in place of `database`.  `progress(done, total)` follows the
// copy in bytes.  `adminPassword` opens the files as the engine's
// administrator (the embedded engine needs none).
RestoreResult restoreBackup(const QString& backup, const QString& database, const QString& adminPassword,
                            const QDateTime& when,
                            const std::function<void(qint64 done, qint64 total)>& progress = {});

}  // namespace service
