#pragma once
// The row a collection's payment kind writes beside its slip: the cash
// movement into the cash box, the received cheque or note, or the
// card-terminal receivable.  The cash sale and the desk collection write it
// the same way, each with its own descriptions.
#include "data/Outcome.h"
#include "platform/db/UnitOfWork.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace documents {

struct PaymentRow {
    int kind = 1;              // TAHSILATTURU: 1 cash, 2 cheque, 3 note, 5 card terminal
    int collectionNo = 0;      // the EKHESAPTAHSILAT row
    int musteri = 0;           // the customer, 0 for a walk-in buyer; the agent through an agent
    // Taken from a commission agent: the agent's cash movement (code 5) or
    // paper (codes 9 and 17) in place of the customer's.
    bool throughAgent = false;
    QDate fisTarihi;           // the collection's date
    double amount = 0;         // without the discount
    // Cash: the cash box and the movement's description (null: none).
    int kasaCari = 1;
    QString cashAciklama;
    // Cheque or note.
    QDate vade;
    QString evrak;
    QString banka;
    QString borclu;
    QString paperAciklama;
    // Card terminal: BANKA.RECORD_NO.
    int postBanka = 0;
};

struct PaymentRowContext {
    QString user;
    QString sube;
};

// The card terminal's due date: the date plus its bank's "GUN SAYISI";
// nothing when the bank is not there.
std::optional<QDate> cardTerminalDueDate(platform::db::Transaction& tr, int bank, const QDate& date);

// A bank with a card terminal (POST_VAR set), as the payment inputs offer it.
struct PostBank {
    int recordNo = 0;
    QString adi;
};
// The banks with a card terminal, by name.
std::vector<PostBank> readPostBanks(platform::db::ReadHandle reader);
// A card-terminal payment without its bank: the receivable would be owed by
// nobody.  The refusal of the cash sale's and the collection's checks.
inline const QString kPostBankasiYok = QStringLiteral("POST Bankasını seçmeniz gerekiyor ... ");
// The bank of a card-terminal payment as the books hold it: one not there is
// refused as documents::kBankaBulunamadi, one without a card terminal
// (POST_VAR not set, so "Banka POST İşlemleri" would book its receivables to
// no terminal) as kPostBankasiYok, at the input; none when it may be paid to.
std::optional<data::Check> refusePostBank(platform::db::ReadHandle reader, int bank, const QString& input = {});

// Writes the row in the unit.  False (nothing written) when a card
// terminal's bank is not there; the caller drops the unit then (its checks,
// refusePostBank, tell why before it writes).
bool writePaymentRow(platform::db::UnitOfWork& work, const PaymentRow& row, const PaymentRowContext& context);

}  // namespace documents
