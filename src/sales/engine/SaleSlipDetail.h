#pragma once
// A saved credit sale slip read back and corrected, without widgets: the
// slip with its lines and totals, and the four writes of the detail window
// (header save, line save, line delete, slip delete), each one unit of work
// with one hard commit.  Every row read at open is checked against its
// change stamp inside the unit; a stale row, a missing stock movement or an
// engine error stops the unit and nothing stays changed.
//
// The database keeps each line's stock movement (DEPOISLEM code 9) in step
// with the line's quantity and date; deleting a line deletes its movement
// here, in the same unit.
#include "documents/engine/DetailWrites.h"
#include "data/Vocabularies.h"
#include "platform/db/Database.h"
#include "platform/db/UnitOfWork.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace sales {

struct SavedSlipLine {
    int RECORD_NO = 0;
    QDateTime RECORD_DATETIME;
    int MALRECORDNO = 0;
    int malRecordId = 0;     // MAL.RECORD_ID
    QString malKodu;         // MAL.ID
    QString malAdi;
    double ADET = 0, FIYAT = 0, TOPLAM = 0, VADEFARKITOPLAMI = 0, TAHSILATTOPLAMI = 0, IADEMIKTARI = 0;
    QString ZARARLI, SARZNUMARASI;
    QDate IMALTARIHI, SONKULLANIMTARIHI;   // null: no date
    QVariant FATURA_KALEM_RECORD_NO;       // null: not invoiced
    QString SUBE;

    // What the line still owes, at cents: TOPLAM already holds the interest.
    double kalan() const;
    // The "Faturalama" box may change the mark: none, 0 or below -2.
    bool invoiceMarkEditable() const;
};

struct SavedSlip {
    int RECORD_NO = 0;
    int RECORD_CODE = 0;
    QDateTime RECORD_DATETIME;
    QString USERADI;
    QDate INSERTDATE;
    documents::SavedSlipHeader header;
    // The customer box.
    int musteriId = 0;
    QString musteriKodu, musteriAdi, unvan, telefon, ortak, barkodu, komisyoncu, danisman;
    std::vector<SavedSlipLine> lines;   // in RECORD_NO order

    // The lines' figures at cents, summed: TOPLAM (the interest in it) and
    // TAHSILATTOPLAMI.
    double total() const;
    double collected() const;
    double returned() const;    // IADEMIKTARI
    bool closedSubAccount = false;   // its sub-account closed at season end
    // Shown and printed, never changed: closed at season end.
    bool seasonClosed() const { return RECORD_CODE == data::kSatisFisSeasonClosed || closedSubAccount; }
    const SavedSlipLine* line(int recordNo) const;
};

// The slip (code above 0) with its lines; nothing when it is gone.
std::optional<SavedSlip> readSavedSlip(platform::db::ReadHandle reader, int slipNo);

// The header as edited; a changed date or due date goes to every line
// (ISLEMTARIHI, VADETARIHI) and, through the database, to their movements.
// alsoWrite adds the rows that belong to the header to the same unit; its
// false stops the save with what it told.
data::Outcome saveSlipHeader(platform::db::Connection& connection, const SavedSlip& slip,
                             const documents::SavedSlipHeader& edited,
                             const std::function<bool(platform::db::UnitOfWork&, data::Outcome&)>& alsoWrite = {});

// A corrected line.  invoiceMark: the "Faturalama" box when it is enabled
// (true keeps the line out of invoicing), nothing when it is disabled.
struct LineCorrection {
    double ADET = 0;
    double FIYAT = 0;
    QString ZARARLI;
    QString SARZNUMARASI;
    QDate IMALTARIHI, SONKULLANIMTARIHI;
    std::optional<bool> keepOutOfInvoicing;
};
// Refused (nothing written) when the collected amount is above the new
// total, quantity × price + the stored interest.  Every check is made on the
// line as stored (lineCorrectionRefusal), never on the caller's copy.
data::Outcome saveSlipLine(platform::db::Connection& connection, const SavedSlipLine& line,
                           const LineCorrection& correction);

// --- what the stored rows allow ---------------------------------------------------------

// The line's total after a correction: the stored TOPLAM while quantity and
// price stay as stored (a return may have left it off price × quantity),
// else price × quantity + the stored interest.
double correctedLineTotal(const SavedSlipLine& stored, double adet, double fiyat);

// Why a correction may not be stored on the line as stored: a quantity or
// price that is no real figure above 0, a date that is no document's, a
// total below what was collected (at cents, only when quantity or price
// changed), or a new invoicing mark on a line whose mark is not the
// clerk's (an invoice's serial, the cash register's -2).  None: it may.
std::optional<data::Check> lineCorrectionRefusal(const SavedSlipLine& stored, const LineCorrection& c);

// The line as stored now (RECORD_CODE above 0); nothing when it is gone.
std::optional<SavedSlipLine> readStoredLine(platform::db::ReadHandle tr, int lineNo);

// Why the line may not be deleted, in the order the window asks: something
// collected on it (at cents) or a share of a collection naming it, a return
// taken of it, an invoice holding it, or it is its slip's only line.
std::optional<QString> lineDeleteRefusal(platform::db::ReadHandle tr, int lineNo);
// Why the slip may not be deleted: a return taken of one of its lines, a
// collection on one of them (at cents, or a share naming it), or an invoice
// holding one of them.
std::optional<QString> slipDeleteRefusal(platform::db::ReadHandle tr, int slipNo);

extern const QString kOdemeMevcut;        // a line with a collection: "Ödemesi Mevcut ..."
extern const QString kKalemIadeVar;       // a line with a return
extern const QString kTekKalem;           // a slip's only line
extern const QString kFisIadeVar;         // a slip with a return
extern const QString kFisTahsilatVar;     // a slip with a collection
extern const QString kKasaKalemi;         // the cash register's line: its mark stays

// The refusal of deleting a line a sales invoice holds (its mark, read
// now, is the invoice's serial), naming the invoice; nothing for any other
// line.  The slip's: its first such line's.
std::optional<QString> invoicedLineRefusal(platform::db::ReadHandle tr, int lineNo);
std::optional<QString> invoicedSlipRefusal(platform::db::ReadHandle tr, int slipNo);

// The line and its stock movement; refused (nothing written) for what
// lineDeleteRefusal refuses, read in the unit.
data::Outcome deleteSlipLine(platform::db::Connection& connection, const SavedSlipLine& line);

// Every line with its stock movement, then the slip; refused as a whole
// for what slipDeleteRefusal refuses, read in the unit.  The lines deleted
// are the slip's lines as stored: each must be one of the caller's, read
// with its stamp, and every stored line one the caller read.
data::Outcome deleteSavedSlip(platform::db::Connection& connection, const SavedSlip& slip);

extern const QString kTahsilatFazla;      // the line save's refusal
extern const QString kSilmeBasarisiz;     // the slip delete's failure
extern const QString kKalemYok;           // a slip without lines at the date change
extern const QString kDepoIslemYok;       // a line without its stock movement (+ the line number)

}  // namespace sales
