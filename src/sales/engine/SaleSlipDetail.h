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
// alsoWrite adds the rows that belong to the header to the same unit.
data::Outcome saveSlipHeader(platform::db::Connection& connection, const SavedSlip& slip,
                             const documents::SavedSlipHeader& edited,
                             const std::function<void(platform::db::UnitOfWork&)>& alsoWrite = {});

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
// total, quantity × price + the stored interest.
data::Outcome saveSlipLine(platform::db::Connection& connection, const SavedSlipLine& line,
                           const LineCorrection& correction);

// The refusal of deleting a line a sales invoice holds (its mark, read
// now, is the invoice's serial), naming the invoice; nothing for any other
// line.  The slip's: its first such line's.
std::optional<QString> invoicedLineRefusal(platform::db::ReadHandle tr, int lineNo);
std::optional<QString> invoicedSlipRefusal(platform::db::ReadHandle tr, int slipNo);

// The line and its stock movement; refused (nothing written) for a line a
// sales invoice holds.
data::Outcome deleteSlipLine(platform::db::Connection& connection, const SavedSlipLine& line);

// Every line with its stock movement, then the slip; refused as a whole
// when a sales invoice holds one of the lines.
data::Outcome deleteSavedSlip(platform::db::Connection& connection, const SavedSlip& slip);

extern const QString kTahsilatFazla;      // the line save's refusal
extern const QString kSilmeBasarisiz;     // the slip delete's failure
extern const QString kKalemYok;           // a slip without lines at the date change
extern const QString kDepoIslemYok;       // a line without its stock movement (+ the line number)

}  // namespace sales
