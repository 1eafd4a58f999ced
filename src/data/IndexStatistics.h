#pragma once
// The engine's measure of how selective each index is, taken afresh.  A
// database made by scripts/create-database has its indexes measured on
// empty tables, and nothing measures them again while the books grow; the
// statements that matter name their plans, the rest choose better with
// the books' own figures.  Only the owner may measure (the programs' user
// changes no metadata), so it runs where the program works as the owner:
// the backup on exit and the index rebuild.
#include "platform/db/Database.h"

#include <QString>

namespace data {

// Measures every active index of the books' tables on the owner's
// connection, in one transaction committed at the end; answers how many.
// DbError passes to the caller.
int refreshIndexStatistics(platform::db::Connection& owner);
// The same on a connection of its own as the engine's administrator
// (kBackupUser with the installation's administrator password, which the
// embedded engine does not check).
int refreshIndexStatistics(const QString& database, const QString& adminPassword);

}  // namespace data
