#pragma once
// The figures the detail windows share: how a figure is written in its box,
// the overdue rule of a sale line and the sums of a set of sale lines.
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace platform::db {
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

// The SATISKALEM lines that `where` selects (text from code; its values in
// `binds`).  A row-code condition is written RECORD_CODE + 0 so that the
// owner's index alone is used: the code index matches nearly every row.
SaleLineFigures readSaleLineFigures(platform::db::ReadHandle reader, const QString& where, const Binds& binds);

}  // namespace details
