#pragma once
// ZELP_RESTORE's engine: a backup put back in place of the database file
// without ever leaving a damaged or half-replaced one.  The backup is copied
// into a work file beside the database and checked there: it opens, the
// engine's full validation finds nothing and every table reads.  Only then,
// and when no program is attached to the current database, is the current
// file moved aside under "eski" and the moment ("yyyy-mm-dd_hh-mm-ss.gdb"),
// and the work file renamed into its place with the current file's mode.
// On any failure the current database stays as it was.  No widget.
#include "data/Outcome.h"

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

// The old database's name beside it: "eski" + "yyyy-mm-dd_hh-mm-ss" + ".gdb",
// and its path: where a restore at `when` moves the current `database`.
QString oldDatabaseName(const QDateTime& when);
QString oldDatabasePath(const QString& database, const QDateTime& when);

// Puts `backup` in place of `database`: written, or refused (a backup that
// does not open or is damaged, programs attached to the database) or failed
// (a file that could not be copied, given its mode or renamed), with the
// message told to the user and the engine's or the file system's text as
// its detail.  `progress(done, total)` follows the copy in bytes.
// `adminPassword` opens the files as the engine's administrator (the
// embedded engine needs none).
data::Outcome restoreBackup(const QString& backup, const QString& database, const QString& adminPassword,
                            const QDateTime& when,
                            const std::function<void(qint64 done, qint64 total)>& progress = {});

}  // namespace service
