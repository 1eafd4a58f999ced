#pragma once
// The choice lists of the bulk revaluation's criteria, as plain rows: the
// live rows of a group table by name, and the live agents, suppliers and
// goods shown by a text and keyed by their RECORD_NO.  No widgets.
#include "platform/db/Database.h"

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace collections {

// A list entry: the text shown and the value it stands for.
using ChoiceEntries = std::vector<std::pair<QString, QVariant>>;

enum class GroupTable { MstrGrup1, MstrGrup2, MstrGrup3, EkHesapGrup1, EkHesapGrup2, EkHesapGrup3, MalGrup1, MalGrup2 };
// The names of the table's live rows; the name is the value.
ChoiceEntries readGroupChoices(platform::db::ReadHandle reader, GroupTable table);

enum class KeyedTable { Komisyoncu, Firma, Mal };
// The live rows of the table, valued by RECORD_NO: an agent as "name
// surname market-number", a supplier and a goods item by name.
ChoiceEntries readKeyedChoices(platform::db::ReadHandle reader, KeyedTable table);

}  // namespace collections
