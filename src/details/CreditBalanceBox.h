#pragma once
// The balance of a ledger account (CARI) as CARIBAKIYE gives it, and the
// box that shows a balance: "(A) " in front of a credit balance, on red with
// white text; any other balance on (174, 208, 183) with black text.
#include <QString>

class QLabel;

namespace platform::db {
class ReadHandle;
}

namespace details {

struct AccountBalance {
    double borc = 0;     // C_BORC: the debits
    double alacak = 0;   // C_ALACAK: the credits
    double bakiye = 0;   // C_BAKIYE: the balance's magnitude
    bool credit = false; // C_B_A is "A"
};

// CARIBAKIYE of the account; an account number of 0 or below gives zeros.
AccountBalance readAccountBalance(platform::db::ReadHandle reader, int cariRecordNo);

// "%0.2n" of the amount, with "(A) " in front when it is a credit balance.
QString creditBalanceText(double amount, bool credit);

// The box shows the amount and takes the colours of its side.
void showCreditBalance(QLabel* box, double amount, bool credit);

}  // namespace details
