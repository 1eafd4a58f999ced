#pragma once
// The purchase audit: each purchase invoice recomputed from its lines and
// compared, in whole cents, with its line totals, net prices, footer, VAT,
// discount and its account movement (CARIISLEM kind 65).  Only reads.
//
// A line's discounts run in cascade (ISKONTO1 on TOPLAM, ISKONTO2 and
// ISKONTO3 each on what is left); its VAT is KDVORANI on the net amount; its
// net unit price is the net amount over ADET.  A line with ADET 0 has no
// unit price: its net price is a finding, never a division.
#include "platform/db/Database.h"

#include <functional>
#include <vector>

namespace repair {

// The manual check's three grids: every purchase invoice, and the lines and
// account movements of the invoice bound as :R.
QString purchaseInvoicesSql();
QString purchaseInvoiceLinesSql();
QString purchaseInvoiceMovementsSql();

struct PurchaseLine {
    int recordNo = 0;
    double adet = 0, fiyat = 0, iskonto1 = 0, iskonto2 = 0, iskonto3 = 0, netFiyat = 0, kdvOrani = 0, toplam = 0;
};

struct PurchaseLineFigures {
    double discount = 0;   // d1 + d2 + d3
    double net = 0;        // TOPLAM less the discounts
    double vat = 0;        // KDVORANI × net / 100
    qint64 vatCents = 0;   // the same in whole cents, as the purchase books it
    double netUnit = 0;    // net / ADET; 0 when ADET is 0
    bool totalWrong = false;  // TOPLAM is not ADET × FIYAT
    bool netWrong = false;    // NETFIYAT is not net / ADET, or ADET is 0
};
PurchaseLineFigures purchaseLineFigures(const PurchaseLine& line);

// The bulk audit's messages.
inline const QString kNoPurchaseInvoices = QStringLiteral("Alis Fatura Kayıtına Rastlanmadı ...");

// What the bulk audit found.
struct PurchaseAuditReport {
    bool noInvoices = false;
    std::vector<QString> reports;  // the lines of "ARIZALAR :"
    int sound = 0;
    int faulty = 0;
};

// Every invoice with RECORD_CODE above 0 by RECORD_NO, with three reads in
// all.  `afterInvoice` runs after each invoice with the counts so far.
PurchaseAuditReport auditPurchaseInvoices(platform::db::ReadHandle reader,
                                          const std::function<void(const PurchaseAuditReport&)>& afterInvoice = {});

// The single-invoice check: its error boxes in order and its figures.
struct PurchaseInvoiceCheck {
    std::vector<QString> errors;
    int lineCount = 0;
    double discount = 0;
    double vat = 0;
    qint64 vatCents = 0;   // the lines' VAT in whole cents, line by line
    double total = 0;
};
PurchaseInvoiceCheck checkPurchaseInvoice(platform::db::ReadHandle reader, int invoice);

}  // namespace repair
