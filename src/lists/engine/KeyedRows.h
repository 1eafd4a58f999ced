#pragma once
// The rows of a table for a set of its row numbers, read the cheaper way
// for how many there are: a few by the key, one prepared statement run for
// each; many in one read of the whole table, the rows of other numbers
// passed over.  For a list that sums its lines in the
// program and then wants the names of the rows it found.
#include "platform/db/Database.h"

#include <QString>

#include <functional>
#include <vector>

namespace lists {

// `select`: the statement with its first column the row number and "%1"
// where the condition goes (the caller's own condition, if any, joined by
// "And"): "Select RECORD_NO, ADI From MUSTERI Where %1".  `keyColumn`: the
// column of the row number.  `row` gets each row whose number is one of
// `keys` (duplicates allowed).
void readKeyedRows(platform::db::ReadHandle reader, const QString& select, const QString& keyColumn,
                   std::vector<int> keys, const std::function<void(const platform::db::Query& row)>& row);

}  // namespace lists
