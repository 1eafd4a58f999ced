#pragma once
// Table and column names put into statement text, and the two reads that
// take them: a table's last key and whether a value is present.
#include "platform/db/Database.h"

#include <QString>

namespace data {

// True when the text is a plain SQL name (letters, digits, "_" and "$"): only
// such table and column names are put into statement text.
bool isPlainSqlName(const QString& name);
// Throws platform::db::UsageError for a name that is not plain.
void requirePlainSqlName(const QString& name);

// The table's highest RECORD_NO (0 for an empty table): one step down the
// descending key index, whatever the table's size.
int lastRecordNo(platform::db::ReadHandle reader, const QString& table);
// How many rows hold the text in the column; -1 when the table, the column
// or the text is empty.
int valueExists(platform::db::ReadHandle reader, const QString& table, const QString& column, const QString& text);

namespace sql {

// A name column or expression in Turkish order, as the database's PXW_TURK
// collation sorts names (İLAÇ before TOHUM, ÇUKUROVA before DAVUT, capitals
// and small letters together): "ADI COLLATE PXW_TURK".  Every statement that
// lists names in order takes the order from here.
QString turkishOrder(const QString& column);

// The condition that `column` begins with the text of `parameter` (":P0"),
// capitals and small letters alike in Turkish case: "i" finds "İSMAİL", "ı"
// finds "ILGIN".  Both sides are put in capitals under PXW_TURK; the
// expression indexes of db/26_search_indexes.sql serve the condition.
// `width`: the most characters compared.
QString startsWithTurkish(const QString& column, const QString& parameter, int width);

}  // namespace sql

}  // namespace data
