#pragma once
// How a window shows the balance of a ledger account (CARI): the amount
// with "%0.2n" and "B" while the debits are larger, the amount without its
// sign and "A" (on red, white text) while the credits are larger, and "0"
// with no letter when they are equal to the cent.  Every window that shows
// an account's balance writes it through balanceText.
#include "platform/db/Database.h"

#include <QString>

namespace documents {

enum class BalanceSide { Even, Debit, Credit };

struct BalanceText {
    QString text;
    BalanceSide side = BalanceSide::Even;
};

// The text of a balance, debits less credits.
BalanceText balanceText(double balance);

// The balance as the supplier windows show it (the supplier payment, the
// endorsement to a supplier or a bank): its size with "%0.2n", and "(A) "
// before it while the credits are larger ("(A) 13.120,00").
BalanceText creditMarkedText(double balance);

// The figures of CARIBAKIYE for one account.
struct AccountFigures {
    double borc = 0;     // the debits
    double alacak = 0;   // the credits
    double balance() const { return borc - alacak; }
};

// CARIBAKIYE of the account; an account number of 0 or below gives zeros.
AccountFigures readAccountFigures(platform::db::ReadHandle reader, int cari);

}  // namespace documents
