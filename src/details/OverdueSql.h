#pragma once
// What an overdue sale line owes, as EKHESAP_DURUM counts it: a real due
// date before the server's today, the line open in whole cents.
#include <QString>

namespace details {

// "CASE WHEN <overdue> THEN K.TOPLAM - K.TAHSILATTOPLAMI ELSE 0 END" for the
// alias of SATISKALEM.
inline QString overdueAmountSql(const QString& alias)
{
    return QStringLiteral("CASE WHEN %1.VADETARIHI > DATE '1899-12-30' AND %1.VADETARIHI < CURRENT_DATE"
                          " AND ROUND(%1.TOPLAM * 100) > ROUND(%1.TAHSILATTOPLAMI * 100)"
                          " THEN %1.TOPLAM - %1.TAHSILATTOPLAMI ELSE 0 END")
        .arg(alias);
}

}  // namespace details
