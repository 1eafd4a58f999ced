#pragma once
#include <QString>

namespace data {

// True when the text is a plain SQL name (letters, digits, "_" and "$"): only
// such table and column names are put into statement text.
bool isPlainSqlName(const QString& name);

}  // namespace data
