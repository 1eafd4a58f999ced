#pragma once
// The goods master as the correction tool edits it: every MAL row by name,
// its registration and listing columns written back by RECORD_NO against the
// stamp read with it, and the deletion of an item nothing names.
#include "data/GoodsUse.h"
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
// Refused, nothing written, as the goods card refuses it: a name empty or
// another item's, a barcode another item's, a VAT rate not from 0 to 100, a
// licence date outside the dates the books take, an invoicing or listing
// mark other than 0 and 1.  Otherwise written with the row's key, the new
// stamp back in the row; changed for a row changed or deleted meanwhile;
// failed with the engine's error.
data::Outcome saveGoods(platform::db::Connection& connection, GoodsRow& row);
// Locks the item, then deletes it unless stock, sale, purchase or invoice
// lines name it (refused with data::kGoodsInUseRefusal); changed for an item
// deleted meanwhile; failed with the engine's error (an item another clerk
// is booking on at that moment among them).
data::Outcome deleteGoods(platform::db::Connection& connection, int recordNo);

// The goods item's name and barcode as stored now: the name given and no
// other item's, the barcode no other item's; the card's refusal otherwise.
std::optional<data::Check> goodsNamesRefusal(platform::db::ReadHandle reader, int recordNo, const QString& adi,
                                             const QString& barkod);

using data::kMalAdiAyniYaDaBos;  // the goods card's texts
using data::kMalBarkoduAyni;
inline const QString kFaturalamaGecersiz = QStringLiteral("Faturalama 0 ya da 1 olmalıdır.!");
inline const QString kListelemeGecersiz = QStringLiteral("Listeleme 0 ya da 1 olmalıdır.!");

}  // namespace repair
