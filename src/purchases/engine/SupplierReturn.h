#pragma once
// The return invoice to a supplier without widgets: its 48 lines and their
// arithmetic (amounts to the cent, VAT line by line, the reprice when tax
// data are typed), what the entry shows of the supplier and of a line's
// goods, the save's checks, and the write: a kind-5 SATISFATURA with its
// kind-5 lines, the supplier's account movement of code 131, each line's
// draw on the purchase lines (code 5) and its goods' stock out-movement
// (kind 90), all in ONE unit of work.  deleteSalesInvoice undoes it.
#include "platform/db/Database.h"
#include "documents/GoodsLines.h"
#include "documents/engine/InvoiceRows.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace purchases {

constexpr int kReturnLines = 48;

struct ReturnInvoiceLine {
    documents::GoodsItem goods;          // goods.RECORD_NO 0 or below: the line is empty
    double adet = 0;
    double fiyat = 0;         // unit price, VAT excluded
    double kdvliFiyat = 0;    // unit price, VAT included
    double tutar = 0;         // the amount, VAT excluded

    bool hasGoods() const { return goods.RECORD_NO > 0; }
};

// Lines 1 to 48; index 0 is unused so that line n is lines[n].
using ReturnInvoiceLines = std::array<ReturnInvoiceLine, kReturnLines + 1>;

// Goods put on a line: quantity and prices stay.
void setReturnGoods(ReturnInvoiceLine& line, const documents::GoodsItem& goods);
// A typed quantity (kept only above 0), then the amount Round2(adet x fiyat).
void setReturnQuantity(ReturnInvoiceLine& line, double typed);
// A typed net price (kept only above 0, with its VAT-inclusive price), then
// the amount Round2(adet x fiyat).
void setReturnPrice(ReturnInvoiceLine& line, double typed);
// Tax data typed after lines were valued: every line's net price again from
// its VAT-inclusive price, to the cent, and its amount adet x fiyat unrounded.
void repriceReturnLines(ReturnInvoiceLines& lines);

struct ReturnTotals {
    double toplam = 0;        // S, "Toplam": the lines' amounts in cents
    double kdv = 0;           // V, "Toplam KDV": the lines' VAT (documents::invoiceLineMoney)
    double genelToplam = 0;   // S + V
};
ReturnTotals returnTotals(const ReturnInvoiceLines& lines);

// The grid texts of a line (barcode, code, name, quantity, VAT, price,
// amount); all empty for a line without goods.
std::array<QString, 7> returnLineCells(const ReturnInvoiceLine& line);

// --- reads -----------------------------------------------------------------------------

// The supplier with its account of kind 17 and the account's balance
// (CARIBAKIYE); nothing when either is missing.
struct ReturnSupplier {
    int recordNo = 0;
    int RECORD_CODE = 0;
    int RECORD_ID = 0;
    QString ID, ADI, ADRES, ILCE, SEHIR, VERGIDAIRESI, VERGINO, ACIKLAMA;
    int cari = 0;             // CARI.RECORD_NO
    double C_BAKIYE = 0;
    QString C_B_A;            // "A" credit, "B" debit, empty settled
};
std::optional<ReturnSupplier> readReturnSupplier(platform::db::ReadHandle reader, int firma);
// The balance as the header shows it: "(A) " before a credit balance.
QString supplierBalanceText(const ReturnSupplier& supplier);

// What the entry shows for the current line's goods.
struct ReturnGoodsInfo {
    double stock = 0;              // invoiced purchases + opening - invoiced sales and returns
    double sonAlisFiyati = 0;      // the newest purchase line's price, 0 when none or not above 0
    double kdvliSonAlisFiyati = 0;
};
ReturnGoodsInfo readReturnGoodsInfo(platform::db::ReadHandle reader, const documents::GoodsItem& goods);

// --- the save --------------------------------------------------------------------------

struct SupplierReturnHeader {
    int firma = 0;            // FIRMA.RECORD_NO
    QString adi, adres, ilce, sehir, vergiDairesi, vergiNo, aciklama;
    QDate faturaTarihi;
    int seriNo = 0;
    QString evrak;            // the serial number as typed
    int depo = 1;             // the warehouse the goods leave: the default warehouse setting
};

// The checks in the order the window shows them: the header chain stops at
// its first failure, the first faulty line follows it (not after a taken
// serial, which ends the checks).  A date before 1900 is "too small"; a line
// figure below 0 or not a number is refused, and so is an amount that is not
// the line's quantity times its price to the cent (kToplamUyusmuyor).
data::Checks validateSupplierReturn(platform::db::ReadHandle reader, const SupplierReturnHeader& header,
                                    const ReturnInvoiceLines& lines, const documents::InvoiceCheckSettings& settings,
                                    const QDateTime& now);

// ONE unit of work: validateSupplierReturn in the unit (the newest invoice
// read there, the date check as the context says) and the supplier and
// goods there, SATISFATURA code 5, CARIISLEM code 131 debiting the
// supplier's account with the grand total, and per line with goods a
// SATISFATURAKALEM code 5 drawing its quantity on the open purchase lines
// (code 5) and the goods' stock out-movement from the warehouse
// (DEPOISLEM code 90, referring to the invoice line; the invoice's delete
// takes them back).  Any failure leaves nothing written.  Written: the key is the
// invoice's RECORD_NO; refused: a check (a serial taken meanwhile at the
// serial), a row not there, or a supplier without an account of kind 17
// (documents::kFirmaCariYok); failed: with the engine's error.
data::Outcome writeSupplierReturn(platform::db::Connection& connection, const SupplierReturnHeader& header,
                                  const ReturnInvoiceLines& lines, const documents::InvoiceContext& context);

extern const QString kFirmaAdiGerekli;
extern const QString kFirmaAdresiGerekli;
extern const QString kFirmaSehriGerekli;
extern const QString kFirmaVergiDairesiYok;
extern const QString kFirmaVergiNoYok;
extern const QString kTarihCokKucuk;
extern const QString kIadeTarihYok;
extern const QString kFirmayaIadeFaturasi;   // the account movement's note

}  // namespace purchases
