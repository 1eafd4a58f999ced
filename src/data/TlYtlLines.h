#pragma once
// The sale lines of one sub-account with their new-lira and old-lira prices
// and totals, without widgets: one indexed query, the computed columns
// worked out in memory.
#include "platform/db/Database.h"

#include <QVariant>

#include <vector>

namespace data {

// The computed columns of one line.  `tlFiyat` NULL: the new-lira price
// stands in, the old-lira total is ADET x FIYAT and the difference 0;
// otherwise the difference is ADET x FIYAT less ADET x TL_FIYAT / 1,000,000
// rounded to cents (a tie to the even cent).
struct TlYtlAmounts {
    double ytlTutar;
    double tlFiyat;
    double tlTutar;
    double fark;
};
TlYtlAmounts tlYtlAmounts(double adet, double fiyat, const QVariant& tlFiyat);

struct TlYtlLine {
    QVariant SATISFISRECORDNO;
    QVariant ISLEMTARIHI;
    QVariant ADI;
    double ADET = 0;
    double FIYAT = 0;
    TlYtlAmounts amounts{};
};
// The live sale lines of the sub-account with their goods' names, through
// the sub-account's index of the sale lines.
std::vector<TlYtlLine> readTlYtlLines(platform::db::ReadHandle reader, int ekHesap);

}  // namespace data
