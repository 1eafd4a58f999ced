#pragma once
// The figures the detail windows share: how a figure is written in its box,
// the overdue rule of a sale line, the sums of a set of sale lines and the
// balance of a ledger account.
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace platform::db {
class Query;
class ReadHandle;
}

namespace details {

// An amount box: "%0.2n TL".
QString amountText(double value);
// A percentage box: value × 100 / base with "%0.2n", "0" when the base is
// not greater than 0.
QString percentText(double value, double base);

// The sums over one set of sale lines, read by one aggregate query.
struct SaleLineFigures {
    int lines = 0;          // the number of lines
    double sales = 0;       // S: Σ TOPLAM
    double collected = 0;   // Σ TAHSILATTOPLAMI
    double overdue = 0;     // G: Σ of the overdue open parts
    double interest = 0;    // V: Σ VADEFARKITOPLAMI
    double firstPrice = 0;  // Σ ADET × ILKSATISFIYATI

    // P = S − (Σ ADET × ILKSATISFIYATI + V): what revaluation added.
    double priceIncrease() const { return sales - (firstPrice + interest); }
};

using Binds = std::vector<std::pair<QString, QVariant>>;

// Binds those of `binds` that the statement names, runs it and gives it back
// standing on its first row.  A reader keeps one list of the values its
// statements take (the record's number, the codes they select by).
platform::db::Query& run(platform::db::Query& query, const Binds& binds);

// The SATISKALEM lines that `where` selects (text from code; its values in
// `binds`).  A row-code condition is written RECORD_CODE + 0 so that the
// owner's index alone is used: the code index matches nearly every row.
SaleLineFigures readSaleLineFigures(platform::db::ReadHandle reader, const QString& where, const Binds& binds);

// The balance of a ledger account (CARI) as CARIBAKIYE gives it.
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

}  // namespace details
