#pragma once
// A query's rows read into memory as a print's row source.  A column whose
// alias ends in "." (0 AS "MUSTERI.") is no field: it names the table of the
// columns after it, which are kept as "MUSTERI.ADI", so that joined tables
// sharing a column name (RECORD_NO, ADRES, GRUP1, ...) stay apart.  Columns
// before the first such alias keep their own names.
#include "platform/db/Database.h"
#include "platform/report/PrintForm.h"

namespace data {

// Runs the query (its parameters bound) and reads every row it gives.
platform::report::VectorRowSource readRows(platform::db::Query& query);
// The same for a statement with one parameter, read through the transaction.
platform::report::VectorRowSource readRows(platform::db::ReadHandle transaction, const QString& sql,
                                           const QString& parameter, const QVariant& value);

}  // namespace data
