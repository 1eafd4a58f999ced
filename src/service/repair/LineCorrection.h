#pragma once
// The regulatory data of single sale and purchase lines (pest, batch,
// manufacture and expiry dates) and of their goods item (name, barcode,
// packaging, formulation, active substance, licence holder, date and
// number).  Only lines after 31.12.2004 of goods whose LISTE_SEKLI is below
// 1 are offered.  Each write is one unit of work checked against the stamp
// read with the row.
#include "data/Outcome.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>

#include <optional>

namespace repair {

// The last day not offered.
inline const QDate kLastUncorrectedDay(2004, 12, 31);

// The lists, with the parameter :AFTER for kLastUncorrectedDay.  A sale
// line of a sub-account closed at season end is not offered.
QString saleLinesSql();
QString purchaseLinesSql();

struct LineData {
    QString pest;     // sale lines only
    QString batch;
    QDate made;
    QDate expires;
};
enum class LineTable { Sale, Purchase };
// Writes the line's data: written with its key, the new stamp back into
// `stamp`; changed for a row changed or deleted meanwhile; refused, nothing
// written, for a date outside the dates the books take and for a sale line
// of a sub-account closed at season end (data::kSezonKapaliDegismez);
// failed with the engine's error.
data::Outcome saveLineData(platform::db::Connection& connection, LineTable table, int recordNo,
                           QDateTime& stamp, const LineData& data);

struct GoodsPanel {
    int goods = 0;
    QDateTime stamp;
    QString adi, barkod, ambalaj, formulasyon, etkiliMadde;
    bool registered = false;  // a MAL_RUHSAT row exists
    QString ruhsatFirmasi, ruhsatNumarasi;
    QDate ruhsatTarihi;
};
GoodsPanel readGoodsPanel(platform::db::ReadHandle reader, int goods);
// The goods row and its registration (made when missing) in one write;
// answered as saveLineData, refused as saveGoods refuses a name, a barcode
// and a licence date.
data::Outcome saveGoodsPanel(platform::db::Connection& connection, GoodsPanel& panel);

// The sale line's grower and sub-account for "Genel Bilgiler".
struct SaleLineContext {
    QString customer, grup1, grup2, grup3, ortak;
    double donum = 0;
};
SaleLineContext readSaleLineContext(platform::db::ReadHandle reader, int subAccount);

// The purchase lines of a goods item (:G) and the lines of a sale slip (:S)
// with their goods names, for "Alış - Satış Bilgileri".
QString goodsPurchasesSql();
QString slipLinesSql();

// Deletes one pest of a goods item.
void deletePest(platform::db::Connection& connection, int pestRecordNo);

}  // namespace repair
