#pragma once
// The goods master as the correction tool edits it: every MAL row by name,
// its registration and listing columns written back by RECORD_NO against the
// stamp read with it, and the deletion of an item nothing names.
#include "data/Outcome.h"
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
// Written with the row's key, the new stamp back in the row; changed for a
// row changed or deleted meanwhile; failed with the engine's error.
data::Outcome saveGoods(platform::db::Connection& connection, GoodsRow& row);
// Deletes the item unless stock, sale, purchase or invoice lines name it
// (refused with data::kGoodsInUseRefusal); failed with the engine's error.
data::Outcome deleteGoods(platform::db::Connection& connection, int recordNo);

}  // namespace repair
