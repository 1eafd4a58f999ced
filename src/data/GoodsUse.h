#pragma once
// Whether a goods item may go: rows of stock movements, sale, purchase or
// invoice lines that name it would be left pointing at nothing.
#include "platform/db/Database.h"

#include <QString>

namespace data {

// One indexed look-up per table.
bool goodsHasMovements(platform::db::ReadHandle reader, int goods);

// The refusal of a goods item that has them.
extern const QString kGoodsInUseRefusal;

// A goods name or barcode changed to an empty one or to another item's, as
// the goods card and the correction tool refuse it.
extern const QString kMalAdiAyniYaDaBos;
extern const QString kMalBarkoduAyni;

}  // namespace data
