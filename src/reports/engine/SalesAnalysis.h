#pragma once
// The sales and collection analysis: six month-by-month series of a branch
// (sales, open term sales by due month, collections, papers in hand by due
// month, collection discounts, cash sales), each one grouped query folded
// by details::MonthWalk; months without rows between are zero rows, and the
// sales, cash sales, collections and discounts run on with zero rows up to
// the month before the current one.  Grand totals are the sums of the
// series' columns.  No widget.
#include "details/engine/MonthWalk.h"
#include "platform/db/Database.h"

#include <QDate>

namespace reports {

struct AnalysisSeries {
    std::vector<details::MonthRow> rows;
    std::vector<double> totals;   // one per column
};

struct SatisTahsilatAnalizi {
    AnalysisSeries satislar;      // Satis, Peşin, Tahsil, Kalan
    AnalysisSeries vadeli;        // Satis, Tahsilat, Kalan
    AnalysisSeries tahsilatlar;   // EkHesap, Komisyoncu, Toplam
    AnalysisSeries cekler;        // Çekler, Senetler (net of what was paid), Toplam
    AnalysisSeries iskontolar;    // EkHesap, Komisyoncu, Toplam
    AnalysisSeries pesin;         // Müşteri (walk-in), Peşin, Toplam
};

SatisTahsilatAnalizi readSatisTahsilatAnalizi(platform::db::ReadHandle reader, const QString& sube,
                                              const QDate& today);

}  // namespace reports
