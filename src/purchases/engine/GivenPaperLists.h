#pragma once
// The statements of the given cheque and note lists, without widgets: the
// open papers (VERILENCEKDOKUM), the papers with a payment, the cheques of
// one bank.  User choices travel as parameters.
#include "lists/engine/ListStatement.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace purchases {

// --- the given cheque and note list ------------------------------------------

enum class PaperKindFilter { Cheques, Notes, Both };
// The open given papers (VERILENCEKDOKUM of state 1) with an amount,
// oldest due date first; with dates, due between them.
lists::ListStatement givenPapersStatement(PaperKindFilter kind, bool withDates, const QDate& first,
                                          const QDate& last);

struct GivenPaperRow {
    int recNo = 0;
    QDate verTarih;             // the paper's transaction date
    QDate vade;
    QString tur;                // "CEK" or "SENET"
    QString evrak;
    QString banka;
    QString verYer;
    double meblag = 0;          // the remainder
};
// The rows of the statement with each paper's transaction date, in one
// read.
std::vector<GivenPaperRow> readGivenPapers(platform::db::ReadHandle reader, const lists::ListStatement& statement);

// The papers with anything paid (ODENENMEBLAG above 0 or state 2), by due
// date: TUR "ÇEK" or "SENET", BANKA (a cheque's bank, "..." when it is
// gone), VERYER, MEBLAG, ODENEN and KALAN (a paid paper: all paid, nothing
// left), and per kind the amount and count for the totals.
lists::ListStatement paidPapersStatement(PaperKindFilter kind, bool withDates, const QDate& first, const QDate& last);

// The given cheques of the bank, unpaid (state 1) or paid (state 2), oldest
// due date first.
lists::ListStatement bankChequesStatement(int bank, bool paid);

// The bank the cheque list heads with; nothing when it is gone.
struct BankHeader {
    int RECORD_ID = 0;
    QString ID, ADI;
};
std::optional<BankHeader> readBankHeader(platform::db::ReadHandle reader, int bank);

}  // namespace purchases
