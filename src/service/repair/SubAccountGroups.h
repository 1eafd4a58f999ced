#pragma once
// The sub-accounts' three group columns in their fixed meaning (GRUP1 the
// crop, GRUP2 the season year, GRUP3 the location): the remap that moves old
// values into place, and the rebuild of the group tables EKHESAPGRUP1..3
// from the values in use.  Each row written is a unit of work of its own,
// so a run stopped by the user keeps what it wrote.
#include "data/Outcome.h"
#include "platform/db/Database.h"

#include <array>
#include <vector>

namespace repair {

// The names of the three source entries: the group titles of the settings
// row (ZELPAPPOPTIONS), "BOŞ" where a title is empty.
std::array<QString, 3> groupSourceNames(platform::db::ReadHandle reader);

// Where target group n takes its value: the typed text ("Default" on), or
// the row's own group `source` (1 to 3).
struct GroupTarget {
    bool useDefault = false;
    QString text;
    int source = 0;  // 0: none chosen
};

struct RemapRow {
    int recordNo = 0;
    std::array<QString, 3> groups;
};

// Every sub-account (RECORD_NO > 0) with its three new values, in one read.
std::vector<RemapRow> readGroupRemap(platform::db::ReadHandle reader, const std::array<GroupTarget, 3>& targets);
// Writes one row's three groups.  DbError on failure.
void writeGroupRemap(platform::db::Connection& connection, const RemapRow& row);
// The settings row's group titles: "ÜRÜN", "SEZON YIL", "MEVKİ".
void writeGroupTitles(platform::db::Connection& connection);

// The rebuild of EKHESAPGRUPn (n 1 to 3).
void clearGroupTable(platform::db::Connection& connection, int group);
// The distinct GRUPn values of the sub-accounts (RECORD_NO > 0) in
// ascending order, the empty one included where it is used.
std::vector<QString> groupValuesInUse(platform::db::ReadHandle reader, int group);
// One group row: ADI the value, RECORD_ID its position in that list.
// Written with the position as its key; an empty value is no group
// (refused with kBosGrupAdi), failed with the engine's error.
data::Outcome addGroupRow(platform::db::Connection& connection, int group, const QString& name, int position);
inline const QString kBosGrupAdi = QStringLiteral("Boş bir değer grup olarak tanıtılamaz.");

}  // namespace repair
