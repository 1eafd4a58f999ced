#pragma once
// What the invoice windows read for their buyer box: the names of the
// districts and cities they offer, and the buyers earlier invoices were
// made out to (for an invoice to someone without a customer record).
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace sales {

struct PlaceNames {
    QStringList districts;   // ILCELER by name
    QStringList cities;      // SEHIRLER by name
};
PlaceNames readPlaceNames(platform::db::ReadHandle reader);

// A buyer as an invoice holds it.
struct InvoiceParty {
    QString adi, adres, ilce, sehir, babaAdi, ciftciBelgeNo, vergiDairesi, vergiNo;
};
// The distinct buyers of every SATISFATURA whose name contains the text, by name.
std::vector<InvoiceParty> searchInvoiceParties(platform::db::ReadHandle reader, const QString& typed);

}  // namespace sales
