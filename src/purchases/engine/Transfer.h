#pragma once
// The warehouse transfer slip without widgets: its 47 goods lines, the
// stock a line's goods item has in a warehouse, the save's checks and the
// write (a DEPOFIS header with an in and an out movement of kind 33 per
// line, all in ONE unit of work), the slip as its detail and print read it,
// and its deletion with every movement it wrote.
#include "data/Outcome.h"
#include "documents/engine/DetailWrites.h"
#include "platform/db/Database.h"
#include "platform/report/PrintForm.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <vector>

namespace purchases {

constexpr int kTransferLines = 47;

struct TransferLine {
    int malRecordNo = 0;      // MAL.RECORD_NO; 0 or below: the line is empty
    int malNo = 0;            // MAL.RECORD_ID
    int malState = 0;         // MAL.RECORD_CODE
    QString kodu;             // MAL.ID
    QString adi;              // MAL.ADI
    double adet = 0;

    bool hasGoods() const { return malRecordNo > 0; }
};
// Lines 1 to 47; index 0 is unused so that line n is lines[n].
using TransferLines = std::array<TransferLine, kTransferLines + 1>;

// Goods put on a line: its quantity starts again at 0.
void setTransferGoods(TransferLine& line, int recordNo, int no, int state, const QString& code, const QString& name);
// A typed quantity is kept only above 0.
void setTransferQuantity(TransferLine& line, double typed);
double transferTotal(const TransferLines& lines);
// The grid texts of a line: number, code, name, quantity; empty without goods.
std::array<QString, 4> transferLineCells(const TransferLine& line);

// The stock of a goods item in a warehouse as the entry shows it: in minus
// out of its live movements there, carried-over rows left out.
double transferPanelStock(platform::db::ReadHandle reader, int depo, int mal);

struct TransferHeader {
    int giren = 0;            // receiving warehouse, DEPO.RECORD_NO; 0: none chosen
    int cikan = 0;            // giving warehouse
    QDate tarih;
    int fisNo = 0;
    QString aciklama;
};

inline const QString kInputGirenDepo = QStringLiteral("GirisDepo");
inline const QString kInputCikanDepo = QStringLiteral("CikisDepo");
constexpr int kTransferQuantityColumn = 4;

// The checks in the order the window shows them; the first failing one
// stops the save.  The giving warehouse's stock is not checked; a date
// before 1900 is "too small".
data::Checks CheckTransfer(const TransferHeader& header, const TransferLines& lines, const QDate& today);

// ONE unit of work: CheckTransfer's refusal, a quantity that is not a
// figure, a warehouse or goods item not there refuse it; else the DEPOFIS
// row, then for every line with goods and a quantity an in-movement in the
// receiving and an out-movement in the giving warehouse, one hard commit.  Written: the key is the slip's
// RECORD_NO; failed: nothing stays written.
data::Outcome WriteTransfer(platform::db::Connection& connection, const TransferHeader& header,
                            const TransferLines& lines, const QString& user, const QDate& today);

// --- a saved slip ----------------------------------------------------------------------

struct TransferMovement {
    int recordNo = 0;
    QDateTime stamp;
};
struct TransferSlipLine {
    int malNo = 0;            // MAL.RECORD_ID
    QString kodu, adi;
    double adet = 0;
};
struct TransferSlip {
    int recordNo = 0;
    QDateTime stamp;
    QDate insertDate;
    QString userAdi;
    int giren = 0, cikan = 0;
    QString girenAdi, cikanAdi;
    QDate fisTarihi;
    int fisNo = 0;
    QString aciklama;
    std::vector<TransferSlipLine> lines;        // the in-movements with their goods
    std::vector<TransferMovement> movements;    // every kind-33 movement of the slip
};
// Nothing (recordNo 0) when the slip is not there.
TransferSlip readTransferSlip(platform::db::ReadHandle reader, int slip);

// ONE unit of work: every movement and then the header checked against the
// stamps read with the slip (changed or gone: refused with the message
// below) and deleted; a movement the caller names that is not one of the
// slip's is refused alike.  Nothing is deleted unless all of it is.
data::Outcome deleteTransfer(platform::db::Connection& connection, const TransferSlip& slip);

// The rows the slip print reads: the header with the names of both
// warehouses (GIRENDEPO, CIKANDEPO), and the out-movements (one per line)
// with their goods' columns as MAL_NO, MAL_KODU, MAL_ADI, MAL_BARKOD,
// MAL_BIRIM, MAL_KDVORANI, MAL_KULLANILISSEKLI.
struct TransferPrintRows {
    platform::report::VectorRowSource header;
    platform::report::VectorRowSource lines;
};
TransferPrintRows readTransferPrintRows(platform::db::ReadHandle reader, int slip);

extern const QString kTransferChanged;

}  // namespace purchases
