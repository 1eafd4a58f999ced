/*
 * Reads the cost rows of one sub-account from a selectable procedure and turns them into sums and
 * a proposed payment, keeping no state between calls. readCostRows supplies the rows for both
 * summing functions: costTotals expects those read with unpaidOnly set, while costList sums
 * whatever it is given. Both return nothing when a cost sum comes to zero. The margin functions
 * are plain arithmetic on a cost.
 */
#include "collections/engine/CostViews.h"

#include "data/SaleLineSql.h"
#include "platform/text/Money.h"

#include <cmath>

namespace collections {

using platform::db::Query;
using platform::text::toCents;

const QString kAlisFaturasiYok = QStringLiteral("Alış Faturası Olmayan Ürün Mevcut.");

std::vector<CostRow> readCostRows(platform::db::ReadHandle reader, int ekHesap, bool unpaidOnly)
{
    Query q(reader, unpaidOnly
        ? QStringLiteral("SELECT * FROM EKHESAP_MAL_MALIYET(:E) "
                         "WHERE ") + data::sql::cents(QStringLiteral("ODENEN")) + QStringLiteral(" <> ")
              + data::sql::cents(QStringLiteral("TOPLAM + VADE_FARKI"))
        : QStringLiteral("SELECT * FROM EKHESAP_MAL_MALIYET(:E)"));
    q.bind(QStringLiteral("E"), ekHesap);
    std::vector<CostRow> rows;
    for (q.exec(); !q.eof(); q.next()) {
        CostRow r;
        r.MAL_ADI = q.asString(QStringLiteral("MAL_ADI"));
        r.SATIS_TARIH = q.asDate(QStringLiteral("SATIS_TARIH"));
        r.VADE_TARIH = q.asDate(QStringLiteral("VADE_TARIH"));
        r.ADET = q.asDouble(QStringLiteral("ADET"));
        r.FIYAT = q.asDouble(QStringLiteral("FIYAT"));
        r.TOPLAM = q.asDouble(QStringLiteral("TOPLAM"));
        r.VADE_FARKI = q.asDouble(QStringLiteral("VADE_FARKI"));
        r.ODENEN = q.asDouble(QStringLiteral("ODENEN"));
        r.MALIYET = q.asDouble(QStringLiteral("MALIYET"));
        r.MALIYET_TOPLAM = q.asDouble(QStringLiteral("MALIYET_TOPLAM"));
        r.NET_MALIYET = q.asDouble(QStringLiteral("NET_MALIYET"));
        r.NET_MALIYET_TOPLAM = q.asDouble(QStringLiteral("NET_MALIYET_TOPLAM"));
        rows.push_back(r);
    }
    return rows;
}

std::optional<CostList> costList(const std::vector<CostRow>& rows)
{
    CostList l;
    for (const CostRow& r : rows) {
        l.net.sales += r.TOPLAM;
        l.gross.sales += r.TOPLAM;
        l.net.cost += r.NET_MALIYET_TOPLAM;
        l.gross.cost += r.MALIYET_TOPLAM;
    }
    // CostFigures::percent divides by the cost, so a zero sum must not leave here. Testing in
    // cents makes a tiny remainder of double addition count as zero too.
    if (toCents(l.net.cost) == 0 || toCents(l.gross.cost) == 0)
        return std::nullopt;
    return l;
}

std::optional<CostTotals> costTotals(const std::vector<CostRow>& unpaid)
{
    CostTotals t;
    for (const CostRow& r : unpaid) {
        // Interest is added on the sales side only; the two cost sums carry none.
        t.S += r.TOPLAM + r.VADE_FARKI;
        t.R += r.MALIYET_TOPLAM;
        t.N += r.NET_MALIYET_TOPLAM;
    }
    if (toCents(t.N) == 0 || toCents(t.R) == 0)
        return std::nullopt;
    return t;
}

double withMargin(double cost, double p) { return cost + p * cost / 100; }

double proposedAmount(double cost, double p)
{
    // Cost 200 with margin 12.5 gives 225, so tenth is 22.5; its fraction is not above 0.5 and the
    // result is 220. With margin 13 it is 226, the fraction 0.6 rounds up and the result is 230.
    const double tenth = withMargin(cost, p) / 10;
    double q = std::trunc(tenth);
    if (tenth - q > 0.5)
        q += 1;
    return q * 10;
}

}  // namespace collections
