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

}  // namespace data
