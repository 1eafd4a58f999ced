#pragma once
// The checks and the save of a purchase of either track, and the reads the
// entry windows make beside it: the supplier's account with its balance and
// the stock of a goods item in one warehouse.  No widgets.
#include "data/Outcome.h"
#include "platform/db/Database.h"
#include "purchases/engine/PurchaseLines.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace purchases {

// What the entry window holds beside its lines.
struct PurchaseHeader {
    int firma = 0;          // FIRMA.RECORD_NO, 0 = none chosen
    int firmaCari = 0;      // the supplier's account: CARI.RECORD_NO of kind 17
    QDate faturaTarihi;
    QString faturaNo;       // the invoice number as typed (digits)
    QString aciklama;       // note, 128
    CostSlots costs;
};

// The inputs the checks name beside the slip date and the grid (a grid
// check names its line and column).
inline const QString kInputSupplier = QStringLiteral("Firma");
inline const QString kInputInvoiceNo = QStringLiteral("FaturaNo");

// The checks of a save in their order: the header chain stops at its first
// failure; the line checks run after it whatever its outcome and stop at the
// first faulty line.  Each is an error box with a single "Evet".  Empty: the
// purchase may be saved.  now: the moment of the save (an invoice date after
// its day is refused).  Beside the window's own: a date before 1900 is "too
// small", a cost, total or line figure that is not a number or below 0 is
// refused (kMeblagGecersiz, kAdetGecersiz), and the totals' least is
// compared as stored as well; a line given to other warehouses beyond its
// quantity (the split dialog's kDagitilanFazla), an amount that is not its
// quantity times its price to the cent, a discount or VAT rate outside 0
// to 100 and a date no document takes are refused too.
data::Checks checkInvoice(Track track, const PurchaseHeader& header, const PurchaseLines& lines,
                          const PurchaseTotals& totals, const QDateTime& now);

// The most digits an invoice number has (FATURANO is a 32-bit integer);
// checkInvoice refuses more, and anything but digits, with kFaturaNoUzun.
inline constexpr int kFaturaNoDigits = 9;

struct PurchaseContext {
    QString user;           // USERADI
    QString sube;           // the branch setting
    int depoRECORDNO = 0;   // the default warehouse setting
};

// What a write of either track refuses, in the writer's unit: the first
// refusal of checkInvoice (at the moment of the write), a supplier or
// account that is not the supplier's own (kind 17), the default warehouse,
// a goods item or a share's warehouse that is not there.
std::optional<data::Check> refusePurchase(platform::db::ReadHandle reader, Track track, const PurchaseHeader& header,
                                          const PurchaseLines& lines, const PurchaseTotals& totals,
                                          const PurchaseContext& context);

// Writes header, lines, their stock movements and the supplier's account
// movement in one unit of work, after refusePurchase; on any failure nothing
// stays.  The totals
// come from the lines and the header's cost slots.  track must be the lines'.
// Written: the key is ALISFATURA / ALISGFATURA.RECORD_NO; failed: with the
// engine's error.
data::Outcome writePurchase(platform::db::Connection& connection, Track track, const PurchaseHeader& header,
                            const PurchaseLines& lines, const PurchaseContext& context);

// The supplier panel: the supplier's account (CARI of kind 17) and its
// balance from CARIBAKIYE.
struct SupplierAccount {
    int cari = 0;           // CARI.RECORD_NO
    double C_BORC = 0;
    double C_ALACAK = 0;
    double C_BAKIYE = 0;
    QString C_B_A;          // "A" credit, "B" debit, empty settled
};
// Nothing when the supplier has no account of kind 17.
std::optional<SupplierAccount> readSupplierAccount(platform::db::ReadHandle reader, int firma);

// The split dialog's stock figure: in minus out of the goods in the
// warehouse, carry-over rows included.
double warehouseStock(platform::db::ReadHandle reader, int mal, int depo);

// Messages of the checks and the save.
extern const QString kFirmaSecilmedi;
extern const QString kTarihYok;
extern const QString kFaturaNoYok;
extern const QString kFaturaNoUzun;
extern const QString kKalemYok;
extern const QString kTarihIleride;
extern const QString kTarihKucuk;
extern const QString kAdetSifir;
extern const QString kFiyatSifir;
extern const QString kKayitTamam;
extern const QString kKayitHatasi;
extern const QString kDagitilanFazla;   // shares above the line's quantity

}  // namespace purchases
