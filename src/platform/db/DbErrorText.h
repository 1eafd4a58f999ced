#pragma once
// The Turkish words of a database error, without widgets: the errors a user
// can act on (the connection gone, a conflict with another user's save, a
// full disk, text the database cannot hold, an object missing from an older
// database) have a message of their own; any other is told by a general
// sentence.  Engines word a failed write with them; the windows show them
// through platform/ui/DbErrors.h.
#include <QString>

namespace platform::db {

class DbError;

// The message of a lost connection (server stopped, network down, database
// shut down), and the shorter one of each later failure over it.
extern const QString kConnectionLostText;
extern const QString kConnectionStillLostText;
// Another user's save met the same rows (update conflict, deadlock, a row
// held by another transaction).
extern const QString kSaveConflictText;
extern const QString kDiskFullText;
// Text with characters that code page 1254 lacks.
extern const QString kTextOutsideCharsetText;
// A write into a read-only database (the programs' backups are read-only
// databases: one copied by hand over the books), with the way on.
bool isReadOnlyDatabase(const platform::db::DbError& error);
extern const QString kReadOnlyDatabaseText;
// A local database whose path the engine takes for a server's
// (pathTakenForServer), with the way on.
QString colonPathText(const QString& database);
// The same of a backup to be written where the engine takes the path for a
// server's.
QString colonBackupPathText(const QString& backup);
// The way on from read-only books, for the messages that tell them: the
// restorer, or the technician's command on `database` (where it is known).
QString readOnlyWayOn(const QString& database = {});
// Values of a write refused before the engine saw them
// (DbError::isValueRefused): text longer than its column (told with the
// column's name where known, its characters and the text's; the text itself
// is never repeated, it may be a password's hash), a date that is none or
// beyond the engine's years, a number that is not finite.
QString textTooLongText(int declared, int length, const QString& column);
// A figure the database's range check refused (the CHECK constraints
// CK_<table>_<column>: every amount, quantity and rate within ±10^12),
// naming its column.  Any other check is no such refusal.
extern const QString kValueOutOfRangeText;
bool isValueOutOfRange(const platform::db::DbError& error);
QString valueOutOfRangeText(const platform::db::DbError& error);
extern const QString kNoRealDateText;
extern const QString kNotANumberValueText;

// A table, column, procedure, function, generator or domain the statement
// names is not in the database: a database older than the program.
bool isMissingObject(const platform::db::DbError& error);
// Its message: the object by its name, and the upgrade that brings it.
QString missingObjectText(const platform::db::DbError& error);

// Any other engine error: this sentence, the engine's text beneath.
extern const QString kDatabaseErrorText;
// The database could not be opened at start.
extern const QString kAttachFailedText;

// Why a database could not be opened, in one Turkish line: the file missing
// or not a database, the user name or password refused, the server not
// reached, the database shut down for an upgrade (scripts/upgrade-database)
// or for a restore (ZELP_RESTORE, its note beside the database).  Empty for
// any other error.
QString attachFailureCause(const platform::db::DbError& error, const QString& database);

// The engine's words of a database that could not be opened because its
// file is not there (a local path that does not exist, or the server's
// "No such file").
bool isMissingDatabaseFile(const platform::db::DbError& error, const QString& database);

// The message of a program whose database could not be opened at its
// start: a missing file says so and where it was looked for; any other
// failure keeps the system's own message of an engine not installed or not
// running (kEngineUnavailableText).
extern const QString kEngineUnavailableText;
QString startupAttachText(const platform::db::DbError& error, const QString& database);

// The hidden note beside a database while ZELP_RESTORE has it shut down to
// put a backup in its place (".ZELPDATA.GDB.restore").
QString restoreNoteOf(const QString& database);
// What a failed opening shows beneath its message: that line, the
// database's name and the engine's text, one a line; for a file that is
// simply missing the engine's text is left out (the line and the place say
// it all, in Turkish).
QString attachFailureDetail(const platform::db::DbError& error, const QString& database);

// The Turkish message of an error the user can act on; empty for others.
QString ownMessageOf(const platform::db::DbError& error);
// True when the error has a message of its own (above): showDbError tells
// it all, and a window shows no general failure message after it.
bool hasOwnMessage(const platform::db::DbError& error);

}  // namespace platform::db
