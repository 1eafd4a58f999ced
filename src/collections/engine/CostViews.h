#pragma once
// The cost views of the desk collection without widgets: the rows of
// EKHESAP_MAL_MALIYET, the figures of the cost list and of the cost totals,
// and the payment amount a margin proposes.
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace collections {

struct CostRow {
    QString MAL_ADI;
    QDate SATIS_TARIH;
    QDate VADE_TARIH;
    double ADET = 0, FIYAT = 0, TOPLAM = 0, VADE_FARKI = 0, ODENEN = 0;
    double MALIYET = 0, MALIYET_TOPLAM = 0, NET_MALIYET = 0, NET_MALIYET_TOPLAM = 0;
};

// The procedure's rows; unpaidOnly keeps those whose ODENEN differs from
// TOPLAM + VADE_FARKI in whole cents.
std::vector<CostRow> readCostRows(platform::db::ReadHandle reader, int ekHesap, bool unpaidOnly);

// One page of the cost list: sales T against a cost.
struct CostFigures {
    double sales = 0;     // "Satışlar"
    double cost = 0;      // "Maliyetler"
    double fark() const { return sales - cost; }
    double percent() const { return fark() * 100 / cost; }
};
struct CostList {
    CostFigures net, gross;
};
// Nothing when a cost sum is 0 (or there is no row): "Alış Faturası Olmayan
// Ürün Mevcut.".
std::optional<CostList> costList(const std::vector<CostRow>& rows);

// The cost totals: S with interest, N net, R gross over the unpaid rows.
struct CostTotals {
    double S = 0, N = 0, R = 0;
};
std::optional<CostTotals> costTotals(const std::vector<CostRow>& unpaid);

// "Hesap": the cost with the margin p (percent).
double withMargin(double cost, double p);
// What "Tahsilat" puts into the amount box: the cost with the margin to the
// nearest 10, a fraction of exactly one half going down.
double proposedAmount(double cost, double p);

extern const QString kAlisFaturasiYok;

}  // namespace collections
