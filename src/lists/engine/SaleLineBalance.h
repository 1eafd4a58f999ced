#pragma once
// What a sale line still owes, written once for every list that shows or
// filters it: the line's TOPLAM already holds the interest added to it, so
// the remainder is TOPLAM less what was collected on it (TAHSILATTOPLAMI).
// Its statement pieces are in data/SaleLineSql.h.
#include "data/Outcome.h"

#include <QString>

namespace platform::db {
class Connection;
}

namespace lists {

double remaining(double toplam, double tahsilatToplami);

// Takes back the whole distribution of a sub-account's collections over its
// sale lines: the shares (TAHSILATKALEM) of its lines and of its
// collections go, the collections' distributed amounts and the lines'
// collected amounts become 0.  The collections, their papers and the lines'
// amounts and interest stay.  One unit of work: all or nothing; an engine
// error is thrown (platform::db::DbError) with nothing changed.  A
// sub-account closed at season end is refused (data::kSezonKapaliDegismez),
// and so is one with a share joining it to a closed one.
data::Outcome resetCollectionDistribution(platform::db::Connection& connection, int ekHesapRecordNo);

}  // namespace lists
