#pragma once
// What the season end closes stays closed.  The season end marks the
// sub-account closed (EKHESAP.RECORD_CODE 5) in the unit that recodes its
// sale lines and collections; from then on the sale slips, their lines, the
// return slips and the collections booked on it are shown and printed,
// never changed or deleted.  The mark lives on the sub-account, so books
// closed before this check existed are closed too.  Every write that
// changes or deletes such a row calls seasonOpen first, in its own unit.
#include "data/Outcome.h"
#include "platform/db/Database.h"
#include "platform/db/UnitOfWork.h"

#include <QString>

namespace data {

extern const QString kSezonKapaliDegismez;

// Whether the sub-account was closed at season end.
bool subAccountClosed(platform::db::ReadHandle reader, int ekHesap);

// The row (a table with EKHESAPRECORDNO: SATISFIS, SATISKALEM, IADEFIS,
// IADEKALEM, EKHESAPTAHSILAT) read as it is stored now: false, with the
// refusal in out, when its sub-account is closed; true otherwise (a row
// that is gone is left to the caller's own check).
bool seasonOpen(platform::db::UnitOfWork& work, const QString& table, int recordNo, data::Outcome& out);

// A condition of a list or a bulk write: the row's sub-account (the column
// given, e.g. "K.EKHESAPRECORDNO") is not closed at season end.
QString openSeasonSql(const QString& subAccountColumn);

}  // namespace data
