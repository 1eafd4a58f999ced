#pragma once
// Goods of the order track given back to a supplier, without widgets: the
// write of a return (ALISIADE with its ALISIADEKALEM lines, one stock
// out-movement of kind 91 per line in the default warehouse, the movement of
// kind 130 debiting the supplier's account and the FIRMAODEME row of kind 17
// booking the total on the payment side) in ONE unit of work; the return
// read back with its change stamps and its delete, again one unit of work;
// the statements of the return lists.
//
// The entry keeps its lines in the order track's PurchaseLines (goods,
// quantity, price, amount) and is checked by checkInvoice of that track:
// the return's messages are the order purchase's.
#include "data/Outcome.h"
#include "documents/engine/DetailWrites.h"
#include "lists/engine/ListStatement.h"
#include "platform/db/Database.h"
#include "purchases/engine/PurchaseLines.h"
#include "purchases/engine/PurchaseSave.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace purchases {

// Writes the return after the order track's refusePurchase (refused:
// nothing written); any failure leaves nothing written.  Written: the key
// is ALISIADE.RECORD_NO; failed: with the engine's error.  header.faturaNo
// is EVRAKNO (checked by checkInvoice to fit it).
data::Outcome writeOrderReturn(platform::db::Connection& connection, const PurchaseHeader& header,
                               const PurchaseLines& lines, const PurchaseContext& context);

// A saved return as its detail shows it.
struct SavedReturnLine {
    int RECORD_NO = 0;
    QDateTime RECORD_DATETIME;
    int mal = 0;
    QVariant malNo;     // MAL.RECORD_ID
    QString kodu, adi;
    double ADET = 0, FIYAT = 0, TOPLAM = 0;
};
struct SavedReturn {
    int RECORD_NO = 0;
    QDateTime RECORD_DATETIME;
    int firma = 0;
    int firmaCari = 0;
    QVariant firmaNo;   // FIRMA.RECORD_ID
    QString firmaKodu, firmaAdi, adres, ilce, sehir;
    QDate ISLEMTARIHI, INSERTDATE;
    int EVRAKNO = 0;
    double TOPLAM = 0;
    QString USERADI, ACIKLAMA;
    std::vector<SavedReturnLine> lines;   // by key
};
// Whatever its code; nothing when the row is gone.
std::optional<SavedReturn> readOrderReturn(platform::db::ReadHandle reader, int recordNo);

// The account movements (130), the header, each line's stock out-movements
// (91) and the line, the payment rows (17), all or nothing; the header and
// the lines are checked against the stamps read with them, the rest
// against the stamps read in the delete.  The caller's lines must be the
// return's lines as stored (else: changed by someone else).  A stop
// carries the messages.
data::Outcome deleteOrderReturn(platform::db::Connection& connection, const SavedReturn& saved);

// The statements of the lists.
// Every return header with its supplier's name by return date; a NULL
// supplier and an invalid date apply no condition.
lists::ListStatement orderReturnsStatement(const QVariant& firma, const QDate& ilk, const QDate& son);
// The return lines of one goods item (MAL.RECORD_NO) with their header and
// supplier, by return date.
lists::ListStatement goodsReturnLinesStatement(int mal);

// The words of the return's windows.
extern const QString kIadeSilSoru;          // the delete's question
extern const QString kIadeSilindi;
extern const QString kIadeBulunamadi;       // the header gone at the delete
extern const QString kIadeCariDegismis;
extern const QString kIadeDepoDegismis;
extern const QString kIadeOdemeDegismis;
extern const QString kIadeAciklama;         // the account movement's note

}  // namespace purchases
