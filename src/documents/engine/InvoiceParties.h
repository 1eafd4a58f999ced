#pragma once
// The buyers earlier invoices were made out to, which the invoice windows
// offer for an invoice to someone without a customer record (the place
// names are documents/PlaceNames.h).
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace documents {

// A buyer as an invoice holds it.
struct InvoiceParty {
    QString adi, adres, ilce, sehir, babaAdi, ciftciBelgeNo, vergiDairesi, vergiNo;
};
// The distinct buyers of every SATISFATURA whose name contains the text, by name.
std::vector<InvoiceParty> searchInvoiceParties(platform::db::ReadHandle reader, const QString& typed);

}  // namespace documents
