#pragma once
// The VAT report: per VAT rate, the opening stock, the invoiced purchases
// and the sales invoices of a period with their VAT and the difference.
// The sums come from KDV_RAPORU (the rate exact, decimals included); the
// sales base, the VAT amounts and the differences are worked out here, and
// nothing is rounded before display.  No widget.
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
