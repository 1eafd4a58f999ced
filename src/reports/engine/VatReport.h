#pragma once
// The VAT report: per VAT rate, the opening stock, the invoiced purchases
// and the sales invoices of a period with their VAT and the difference.
// Every line's base is in whole cents and its VAT is Round(base x rate) / 100,
// as its invoice books it; a rate's figures are the sums of its lines', the
// differences and the totals the sums of the rows.  The rate is exact,
// decimals included.  No widget.
#include "platform/db/Database.h"

#include <QDate>

#include <vector>

namespace reports {

struct KdvSatiri {
    double Oran = 0;
    double DevirMatrah = 0, DevirKDV = 0;
    double AlisMatrah = 0, AlisKDV = 0;
    double SatisMatrah = 0, SatisKDV = 0;
    double FarkMatrah = 0, FarkKDV = 0;
};

struct KdvToplamlari {
    double DevirMatrah = 0, DevirKDV = 0, AlisMatrah = 0, AlisKDV = 0, SatisMatrah = 0, SatisKDV = 0;
    double farkMatrah() const { return AlisMatrah + DevirMatrah - SatisMatrah; }
    double farkKdv() const { return AlisKDV + DevirKDV - SatisKDV; }
};

struct KdvRaporu {
    std::vector<KdvSatiri> rows;   // in the order the rates were found
    KdvToplamlari totals;
};

// `kar`: the profit percentage taken off the sales (none at 0 or below);
// `devirler`: the opening stock added.
KdvRaporu readKdvRaporu(platform::db::ReadHandle reader, const QDate& ilk, const QDate& son, double kar,
                        bool devirler);

}  // namespace reports
