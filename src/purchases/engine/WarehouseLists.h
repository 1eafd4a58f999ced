#pragma once
// The statements and rows of the warehouse stock lists, without widgets:
// every goods item's stock in one warehouse (DEPOSTOKLISTESI), one goods
// item's stock in every warehouse (MALDEPOSTOK), and the movements of one
// goods item in one warehouse with their documents.
#include "lists/engine/ListStatement.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <vector>

namespace purchases {

// A warehouse's name; empty when there is none of that RECORD_NO.
QString readWarehouseName(platform::db::ReadHandle reader, int depo);
// A goods item's name by its RECORD_NO; empty when there is none.
QString readGoodsName(platform::db::ReadHandle reader, int mal);

// The warehouse's goods by goods number; `withoutZero` leaves out the goods
// whose stock there is exactly 0.
lists::ListStatement warehouseStockStatement(int depo, bool withoutZero);

// One goods item's stock per warehouse.
lists::ListStatement goodsWarehouseStockStatement(int mal);

// Which kinds the movement list shows (the openings always).
struct MovementKinds {
    bool alislar = true;          // purchases of both tracks
    bool satislar = true;         // sales
    bool depoIslemleri = true;    // transfers
    bool iade = true;             // returns: of customers, to suppliers
};

struct WarehouseMovement {
    int evrakNo = 0;              // the document's number
    QDate tarih;
    QString cariAdi;              // the party
    QString islem;                // the kind
    QVariant giren, cikan;        // NULL where the kind sets none
    QString user;
};

// The movements of the goods item in the warehouse, carried-over rows left
// out, as read (one statement with each kind's document joined).
std::vector<WarehouseMovement> readWarehouseMovements(platform::db::ReadHandle reader, int depo, int mal,
                                                      const MovementKinds& kinds);

// In and out of the goods item in the warehouse as the movement list totals
// them: every live row (customer returns included, so the stock is the
// warehouse's), carried-over rows left out.
struct MovementTotals {
    double giren = 0, cikan = 0;
    double stok() const { return giren - cikan; }
};
MovementTotals readMovementTotals(platform::db::ReadHandle reader, int depo, int mal);

}  // namespace purchases
