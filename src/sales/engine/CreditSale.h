#pragma once
// The credit sale slip to the database, without widgets: the checks before
// the save that read the database, the write of the slip (its SATISFIS
// header and one SATISKALEM line per goods line) as one unit of work, and the
// unfinished-collection check that follows a save.
#include "platform/db/Database.h"
#include "data/Outcome.h"
#include "documents/GoodsLines.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace platform::db {
class UnitOfWork;
}

namespace sales {

// The slip header as the window holds it until the save.
struct SlipHeader {
    int musteri = 0;       // the sub-account's MUSTERIRECORDNO
    int ekHesap = 0;       // EKHESAP.RECORD_NO
    int komisyoncu = 0;    // the sub-account's agent, 0 for none
    QDate fisTarihi;
    QDate fisVadesi;       // null: no due date
    QString aciklama;
    QString urun;
    int tarlaTur = -1;     // 0-3; -1: not chosen
    double alan = 0;
    QDate receteTarih;
    QString receteNo;
    QString receteMuhendis;
};

// The invoice mode of the credit sale (FATURAISLEM).
enum class InvoiceMode { None, Fatura, YazarKasa };
InvoiceMode invoiceModeOf(const QString& faturaIslem);

// What a save writes beside the slip: the user, branch and warehouse.
struct WriteContext {
    QString user;
    QString sube;
    int depo = 1;
    InvoiceMode mode = InvoiceMode::None;
};

// The checks of a credit slip (data::Check), read through the reader, in the
// order the window shows them: a focus only, a message, the risk question
// whose No refuses the save, or the season-closed refusal that closes the
// window.  Beside the window's own: a quantity or price that is not a figure
// above 0, a date outside 1900-2099, a customer, sub-account (of that
// customer) or goods item that is not there.  satisRisk: the user may go
// over the risk limit after a question.
data::Checks validateSlip(platform::db::ReadHandle reader, const SlipHeader& header,
                              const documents::GoodsLines& lines, bool satisRisk);

// The slip's header row (SATISFIS), written in the document's unit of work;
// answers its key.  fisVadesi is the due date as it is stored.
int insertSlipHeader(platform::db::UnitOfWork& work, const SlipHeader& header, const QString& user,
                     const QVariant& fisVadesi);

// Writes the slip in one unit of work: the checks of validateSlip in the
// unit (refused: nothing written; the risk question is left to the window)
// and the warehouse, the header by INSERT ... RETURNING, then each goods
// line with its number, one hard commit.  Nothing stays written when any
// row fails.  Written: key is the slip's number.
data::Outcome writeSlip(platform::db::Connection& connection, const SlipHeader& header, const documents::GoodsLines& lines,
                        const WriteContext& context);

// The announcement of a saved sale, credit or cash ("%s": the slip number).
extern const QString kYeniSatisKaydedildi;

// True when a goods line of the slip holds invoiceable goods.
bool needsInvoice(const documents::GoodsLines& lines);

// The sub-account has unfinished collections (BITMEMISTAHSILAT rows) and an
// open balance above 0.
bool hasUnfinishedCollection(platform::db::ReadHandle reader, int ekHesap);

// The open debt of sale lines (TOPLAM - TAHSILATTOPLAMI over RECORD_CODE 1)
// of a customer or of a sub-account.
double openDebtOfCustomer(platform::db::ReadHandle reader, int musteri);
double openDebtOfSubAccount(platform::db::ReadHandle reader, int ekHesap);

// The messages of the checks.
extern const QString kSarzYok;
// The refusal of a sale line without a batch: kSarzYok naming the line, the
// cursor on its batch cell.
data::Check batchMissing(const documents::GoodsLines& lines, int line);
extern const QString kSezonSonu;
extern const QString kEksikBilgi;
extern const QString kVadeUzun;

}  // namespace sales
