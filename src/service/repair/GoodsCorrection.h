#pragma once
// The goods master as the correction tool edits it: every MAL row by name,
// its registration and listing columns written back by RECORD_NO against the
// stamp read with it, and the deletion of an item nothing names.
#include "data/UserMessage.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QVariant>

#include <optional>
#include <vector>

namespace repair {

// The editable columns, in the grid's order after "No".
const QStringList& goodsColumns();

struct GoodsRow {
    int recordNo = 0;
    int recordId = 0;
    QDateTime stamp;
    std::vector<QVariant> values;  // goodsColumns() in order
};

std::vector<GoodsRow> readGoods(platform::db::ReadHandle reader);
// The refusal of a row changed or deleted meanwhile, else nothing; the new
// stamp goes back into the row.  DbError when the engine refuses.
std::optional<data::UserMessage> saveGoods(platform::db::Connection& connection, GoodsRow& row);
// Deletes the item unless stock, sale, purchase or invoice lines name it.
std::optional<data::UserMessage> deleteGoods(platform::db::Connection& connection, int recordNo);

}  // namespace repair
