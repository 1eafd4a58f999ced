#pragma once
// What the sale entry windows read of a goods item while its lines are
// entered: the item itself, its batches, pests, stock and cost.  Each is one
// indexed query through the reader given.
#include "data/Outcome.h"
#include "platform/db/Database.h"
#include "documents/GoodsLines.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace documents {

// A batch the windows propose or list (MAL_SARJ_DOKUM or the last sale).
struct Batch {
    QString SARJ_NO;
    QDate IMAL_TARIH;
    QDate SON_TARIH;
    double STOK = 0;
};

// The goods item (code above 0) whose column (an indexed one: BARKOD, ID, ADI,
// RECORD_NO) holds the value.
std::optional<GoodsItem> findGoods(platform::db::ReadHandle reader, const QString& column, const QString& value);
// Every batch of the goods (MAL_SARJ_DOKUM).
std::vector<Batch> goodsBatches(platform::db::ReadHandle reader, int malRecordNo);
// The batches proposed for a line: with SATISSARJ "ALIS" those in stock,
// otherwise the batch of the goods' most recent sale line.
std::vector<Batch> proposedBatches(platform::db::ReadHandle reader, const GoodsItem& goods,
                                   const QString& satisSarj);
// The goods' pests in name order.
QStringList goodsPests(platform::db::ReadHandle reader, int malRecordNo);
// The pest the goods was last sold against (SATISKALEM.ZARARLI, "." being
// none); empty when there is none.
QString lastSoldPest(platform::db::ReadHandle reader, int malRecordNo);
// The goods' stock in a warehouse (0: all warehouses).
double goodsStock(platform::db::ReadHandle reader, int malRecordNo, int depo);
// The status line of a goods item: its cost and net cost of its cost
// method, VAT included ("[ BRUT :... ]    [ NET : ... ]").
QString costStatus(platform::db::ReadHandle reader, const GoodsItem& goods);

// The names of the live goods by name, for the name lookups.
QStringList readGoodsNames(platform::db::ReadHandle reader);
// The goods (any code) whose active ingredient contains the text, by name.
struct IngredientMatch {
    int RECORD_NO = 0;
    QString ADI;
    QString ETKILIMADDE;
};
std::vector<IngredientMatch> goodsByIngredient(platform::db::ReadHandle reader, const QString& text);
// The goods' critical stock level (0 when the goods item is gone).
double goodsCriticalLevel(platform::db::ReadHandle reader, int malRecordNo);

// Adds a pest (ZARARLI row) to a goods item in a unit of work of its own,
// written with the new pest's key.  An empty name is refused with
// kZararliAdiBos, a goods item not there with kMalBulunamadi (the item is
// held until the commit, so its delete waits); a name is kept to its 50
// characters.  The goods card, the sale line and the correction tool add
// pests through it.
extern const QString kZararliAdiBos;
data::Outcome addPest(platform::db::Connection& connection, int malRecordNo, const QString& name);

}  // namespace documents
