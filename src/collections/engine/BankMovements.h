#pragma once
// Deposits into (18) and withdrawals from (19) a bank's current account
// against a general account, without widgets.  They are written, changed
// and deleted through the account movement writes.
#include "collections/engine/AccountMovements.h"

namespace collections {

struct BankChoice {
    int recordNo = 0;   // BANKA.RECORD_NO
    QString adi;
};
// The banks by name.
std::vector<BankChoice> readBanks(platform::db::ReadHandle reader);
// The bank's current account (CARI of kind 33); 0 when it has none.
int readBankCurrentAccount(platform::db::ReadHandle reader, int bank);
// The name of a ledger account; empty when there is none.
QString readAccountName(platform::db::ReadHandle reader, int cari);

// A deposit debits the bank's current account and credits the other side;
// a withdrawal the other way round.
AccountMovement bankMovement(bool deposit, int bankAccount, int otherAccount);
bool isDeposit(const AccountMovement& movement);
// The bank's side and the other side of a movement.
int bankSide(const AccountMovement& movement);
int otherSide(const AccountMovement& movement);

// The entry's checks: a bank without a current account, no other side, an
// amount below 1.  The detail's change checks only the amount.
data::Checks bankEntryChecks(const AccountMovement& movement);
data::Checks bankAmountChecks(const AccountMovement& movement);

extern const QString kBankaMeblagYok;
extern const QString kBankaSecilmedi;
extern const QString kBankaKayitYapildi;

}  // namespace collections
