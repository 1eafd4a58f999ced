#pragma once
// What the season end closes stays closed.  The season end marks the
// sub-account closed (EKHESAP.RECORD_CODE 5) in the unit that recodes its
// sale lines and collections; from then on the sale slips, their lines, the
// return slips and the collections booked on it are shown and printed,
// never changed or deleted.  The mark lives on the sub-account, so books
// closed before this check existed are closed too.  Every write that
// changes or deletes such a row calls seasonOpen first, in its own unit,
// and holds the sub-account as its last step (documents::holdCards), which
// refuses it once closed: a season end committed meanwhile stops it.
#include "data/Outcome.h"
#include "platform/db/Database.h"
#include "platform/db/UnitOfWork.h"

#include <QString>

namespace data {

extern const QString kSezonKapaliDegismez;

// A new document's refusal of a sub-account closed at season end: the
// window's own text, and the window closes (nothing can be saved there).
Check seasonEndedRefusal(const QString& text);

// Whether the sub-account was closed at season end.
bool subAccountClosed(platform::db::ReadHandle reader, int ekHesap);

// The row (a table with EKHESAPRECORDNO: SATISFIS, SATISKALEM, IADEFIS,
// IADEKALEM, EKHESAPTAHSILAT) read as it is stored now: false, with the
// refusal in out, when its sub-account is closed; true otherwise (a row
// that is gone is left to the caller's own check).  subAccount is the
// row's sub-account (0 when the row is gone), for the last step to hold.
bool seasonOpen(platform::db::UnitOfWork& work, const QString& table, int recordNo, data::Outcome& out,
                int& subAccount);
// The same for a write whose last step holds the sub-account it knows.
bool seasonOpen(platform::db::UnitOfWork& work, const QString& table, int recordNo, data::Outcome& out);

// The last step of a write on rows of a sub-account (the one seasonOpen
// gave): the sub-account held to the commit (lockRow), refused once a
// season end closed it meanwhile.  False, with the refusal in out, when
// refused; 0 holds nothing.
bool holdSeasonOpen(platform::db::Transaction& work, int subAccount, data::Outcome& out);

// A condition of a list or a bulk write: the row's sub-account (the column
// given, e.g. "K.EKHESAPRECORDNO") is not closed at season end.
QString openSeasonSql(const QString& subAccountColumn);

}  // namespace data
