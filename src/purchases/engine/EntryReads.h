#pragma once
// What the purchase entry windows read beside their save, as plain rows:
// the suppliers to choose from, the chosen supplier's card, and the
// warehouses a line's quantity is split over.  No widgets.
#include "platform/db/Database.h"

#include <QString>

#include <optional>
#include <vector>

namespace purchases {

// A supplier that has a supplier account (CARI of that kind).
struct PurchaseSupplier {
    int firma = 0;          // FIRMA.RECORD_NO
    int cari = 0;           // its account's CARI.RECORD_NO
    int code = 0;           // FIRMA.RECORD_CODE
    QString adi;
};
// Every supplier with a supplier account, by name.
std::vector<PurchaseSupplier> readPurchaseSuppliers(platform::db::ReadHandle reader);

// The supplier panel's texts and the reminder note.
struct SupplierCard {
    int code = 0;           // FIRMA.RECORD_CODE (its reminder bit)
    QString adres, ilce, sehir, telefon, fax, cep, aciklama;
};
std::optional<SupplierCard> readSupplierCard(platform::db::ReadHandle reader, int firma);

struct Warehouse {
    int recordNo = 0;
    QString adi;
};
// Every warehouse, by name.
std::vector<Warehouse> readWarehouses(platform::db::ReadHandle reader);

}  // namespace purchases
