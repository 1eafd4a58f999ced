#pragma once
// A saved purchase read back and corrected, without widgets: one behaviour
// for both tracks (invoiced: ALISFATURA / ALISKALEM, stock kind 3, account
// kind 65; order: ALISGFATURA / ALISGKALEM, stock kind 5, account kind 129).
//
// The purchase is read once with the change stamps of its header and lines
// into the entry's model (PurchaseLines, CostSlots), so the detail computes
// as the entry did.  Its save and its delete are each one unit of work with
// one hard commit; every row rewritten or deleted is checked against its
// stamp inside the unit, and any stop leaves nothing written.
#include "purchases/engine/PurchaseLines.h"
#include "documents/engine/DetailWrites.h"

#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace purchases {

// What the detail edits: the header's date, number (as typed), note and
// costs, and the lines.
struct PurchaseDocument {
    explicit PurchaseDocument(Track track) : lines(track) {}

    QDate FATURATARIHI;
    QString faturaNo;      // as typed; FATURANO is its number, EVRAK the text
    QString ACIKLAMA;
    CostSlots costs;
    PurchaseLines lines;

    PurchaseTotals totals() const { return recalcTotals(lines, costs); }
};

// A line's row as read: its key, stamp and what sales invoices drew on it.
struct SavedPurchaseRow {
    int RECORD_NO = 0;
    QDateTime RECORD_DATETIME;
    QDate FATURATARIHI;
    double FATURALANANMIKTAR = 0;   // invoiced track; 0 on the order track
};

struct SavedPurchase {
    explicit SavedPurchase(Track track) : read(track) {}

    Track track() const { return read.lines.track(); }

    int RECORD_NO = 0;
    QDateTime RECORD_DATETIME;
    QString USERADI;
    QDate INSERTDATE;
    double GENELTOPLAM = 0;   // as stored
    double ODENEN = 0;
    // The supplier.
    int firma = 0;            // FIRMA.RECORD_NO
    int firmaId = 0;          // FIRMA.RECORD_ID
    QString firmaKodu, firmaAdi, adres, ilce, sehir;

    PurchaseDocument read;    // the values as read; line n is rows[n - 1]
    std::vector<SavedPurchaseRow> rows;

    // What sales invoices drew on the lines, in total.
    double drawn() const;
};

// The purchase (code above 0) with its supplier and its lines (code 1) in
// key order, as many as the track's entry holds (it never writes more);
// nothing when it is gone.
std::optional<SavedPurchase> readPurchase(platform::db::ReadHandle reader, Track track, int recordNo);

// The quantity may be changed: the setting ALISKALEMDUZELT is "EVET"
// exactly, or the supplier's trimmed name holds DEVIR once a to z are upper
// case, or holds "DEVİR" or "Devir" as written.
bool quantityEditable(const QString& aliskalemDuzelt, const QString& supplierName);

// The line's values the detail lets the user change: price, quantity,
// discounts, batch and dates (the order track: price and quantity).  The
// amount and the net price follow as in the entry.
struct LineEdit {
    double fiyat = 0;
    double adet = 0;
    double isk1 = 0, isk2 = 0, isk3 = 0;
    QString sarzNo;
    QDate imal, sonKul;
};
void applyLineEdit(PurchaseLine& line, const LineEdit& edit);

// A refusal before anything is written: the message, else nothing.
// Deleting: an order purchase with payments, an invoice sales invoices drew
// on.  Saving: no number, or one that is not at most 9 digits (the entry's
// kFaturaNoYok, kFaturaNoUzun), a date no document takes, a cost that is no
// real amount or rate, a line the purchase does not have; on a changed
// line a quantity or price that is not a figure above 0, a discount outside
// 0 to 100, a date no document takes, a quantity below what sales invoices
// drew on the line, and any quantity change of an order purchase.
std::optional<data::Check> deleteRefusal(const SavedPurchase& saved);
std::optional<data::Check> saveRefusal(const SavedPurchase& saved, const PurchaseDocument& edited);

// Both run on the purchase as stored, read again in their unit: the
// caller's lines must be its lines one for one, and its payments, its
// supplier, its lines' values and what sales invoices drew on them are
// the stored ones, whatever the caller's copy says; only the header's
// values and each changed line's editable values come from the edit.

// The header rewritten; each changed line (every line when the date
// changed) checked and rewritten, a quantity change moving the line's
// default-warehouse stock row (or adding one); the account movement
// rewritten.  Refusals of saveRefusal come back unwritten (refused); a
// quantity change holds the default warehouse and the goods, the supplier
// is held to the commit.
data::Outcome savePurchase(platform::db::Connection& connection, const SavedPurchase& saved,
                           const PurchaseDocument& edited, int defaultDepo);

// The account movement, the header, each line's stock in-movements in every
// warehouse and the line (the order track: header, lines with their stock
// rows, account movement), all or nothing.  Refusals of deleteRefusal come
// back unwritten.
data::Outcome deletePurchase(platform::db::Connection& connection, const SavedPurchase& saved);

// Leaving asks when the stored total differs in cents from the recomputed
// one, or the date or the number changed.
bool asksBeforeLeaving(const SavedPurchase& saved, const PurchaseDocument& edited);

// The messages of the two tracks.
struct DetailTexts {
    QString saveQuestion, saved;
    QString deleteQuestion, deleted, deleteFailed;
    QString headerMissing, lineMissing, lineChanged, accountChanged;
    QString deleteHeaderMissing, stockChanged, lineDeleteChanged, accountDeleteChanged;
    QString leaveQuestion;
};
const DetailTexts& detailTexts(Track track);

extern const QString kOdemeVar;           // the order purchase with payments
extern const QString kSatilmisSilinemez;  // the invoice drawn on
extern const QString kSatilanAltinda;     // a quantity below the drawn amount
extern const QString kSiparisAdetDegismez;   // an order purchase's quantity changed

}  // namespace purchases
