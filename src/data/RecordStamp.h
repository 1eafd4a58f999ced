#pragma once
// Whether a row is still the one a window read: the change stamp the
// database keeps in RECORD_DATETIME against the one read with the row.
#include "data/Outcome.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace data {

// The row read in the transaction: 0 unchanged; 1 changed by someone else;
// 255 deleted (-1 as a signed byte); 254 several rows.  With lock, the row
// stays locked until the transaction ends, so nobody changes it between
// the check and the write.
quint8 checkRecordChanged(platform::db::ReadHandle reader, const QString& table, int recordNo,
                          const QDateTime& stamp, bool lock);
// In a unit of work: read and locked.
quint8 checkRecordChanged(platform::db::Transaction& work, const QString& table, int recordNo,
                          const QDateTime& stamp);

// The row locked in the unit of work, waiting a moment (up to three
// seconds of tries) while another document holds it from its last step to
// its commit: its RECORD_CODE, none when the row is not there.  A lock kept
// past the waiting throws its DbError.
std::optional<int> lockRow(platform::db::Transaction& work, const QString& table, int recordNo);

// What those codes mean to the user: 255 deleted (help 1005), 1 changed
// (help 1006); nothing for 0 and 254.
std::optional<Check> recordChangedMessage(quint8 code);

}  // namespace data
