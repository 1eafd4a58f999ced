#pragma once
// The version of the database's structure: one number, written by
// db/01_version.sql into the table ZELPSURUM when the database is made, and
// built into the programs from the same file.  Every program that opens the
// books checks it right after connecting and refuses a database older than
// itself: it says so, names the upgrade command and writes nothing.  The
// update-script runner and the restorer work on any database.
#include "data/Outcome.h"
#include "platform/db/Database.h"

#include <optional>

namespace data {

// The command that brings an earlier database to the current version.
extern const QString kUpgradeCommand;

// The version the programs need (the number in db/01_version.sql).
int programSchemaVersion();

// The database's version, read in a read-only transaction of its own; 0 for
// a database made before the version was recorded.  Throws DbError.
int databaseSchemaVersion(platform::db::Connection& connection);

// The refusal to show for an older database (`databaseName` as the user
// knows it, named in the command), or nothing when the programs may use it.
// Throws DbError when the version cannot be read.
std::optional<Check> outdatedDatabase(platform::db::Connection& connection, const QString& databaseName);

// The warning a program that writes shows at its start over read-only
// books (a backup copied by hand over the database: the programs' backups
// are read-only databases), naming the way on, before anything is typed
// that could not be saved; nothing over writable books.  Throws DbError
// when the database's state cannot be read.
std::optional<Check> readOnlyDatabase(platform::db::Connection& connection, const QString& databaseName);

}  // namespace data
