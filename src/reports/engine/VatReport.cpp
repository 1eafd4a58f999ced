#include "reports/engine/VatReport.h"

#include "documents/engine/InvoiceRows.h"
#include "platform/text/Money.h"

#include <algorithm>
#include <map>

namespace reports {

namespace vatreport {

// Where a line comes from, in the order the rates are listed: purchases,
// sales invoices, the opening stock with a cost; goods without a cost add
// to a rate only where another source brings it.
enum Source { Purchase = 1, Sale = 2, Opening = 3, OpeningWithoutCost = 9 };

// One rate's figures in whole cents.
struct RateCents {
    int first = OpeningWithoutCost;   // the first source that brought the rate
    qint64 devir = 0, devirKdv = 0, alis = 0, alisKdv = 0, satis = 0, satisKdv = 0;

    RateCents& operator+=(const RateCents& r)
    {
        devir += r.devir, devirKdv += r.devirKdv, alis += r.alis, alisKdv += r.alisKdv;
        satis += r.satis, satisKdv += r.satisKdv;
        return *this;
    }
};

double amount(qint64 cents) { return double(cents) / 100; }

// A row of the report: the rate's figures, the differences in cents too.
KdvSatiri rowOf(double oran, const RateCents& r)
{
    return {oran,
            amount(r.devir), amount(r.devirKdv),
            amount(r.alis), amount(r.alisKdv),
            amount(r.satis), amount(r.satisKdv),
            amount(r.devir + r.alis - r.satis), amount(r.devirKdv + r.alisKdv - r.satisKdv)};
}

}  // namespace vatreport

KdvRaporu readKdvRaporu(platform::db::ReadHandle reader, const QDate& ilk, const QDate& son, double kar,
                        bool devirler)
{
    using namespace vatreport;
    // The lines, one row each (NdxAlisKalemFaturaTarihi,
    // NdxSatisFaturaKalemFaturaTarihi, the goods whole).  A line's base and
    // VAT are in whole cents before they are summed, as its invoice has them
    // (documents::invoiceLineMoney: the VAT of the rounded net).
    platform::db::Query q(reader, QStringLiteral(
        "SELECT %1 AS KAYNAK, KDVORANI AS ORAN, NETFIYAT AS A, ADET AS B, 0e0 AS ISKONTO"
        " FROM ALISKALEM WHERE FATURATARIHI BETWEEN :ILK_TARIH AND :SON_TARIH"
        " UNION ALL"
        " SELECT %2, KDVORANI, FIYAT, ADET, ISKONTO1"
        " FROM SATISFATURAKALEM WHERE FATURATARIHI BETWEEN :ILK_TARIH AND :SON_TARIH"
        " UNION ALL"
        " SELECT IIF(DEVIRMALIYETI > 0, %3, %4), KDVORANI, DEVIRMALIYETI, DEVIRMIKTARI, 0e0"
        " FROM MAL WHERE :DEVIRLER = 1 AND RECORD_CODE + 0 > 0")
        .arg(Purchase).arg(Sale).arg(Opening).arg(OpeningWithoutCost));
    q.bind(QStringLiteral("ILK_TARIH"), ilk).bind(QStringLiteral("SON_TARIH"), son);
    q.bind(QStringLiteral("DEVIRLER"), devirler ? 1 : 0);

    std::map<double, RateCents> rates;
    for (q.exec(); !q.eof(); q.next()) {
        const int source = int(q.asInt(QStringLiteral("KAYNAK")));
        const double oran = q.asDouble(QStringLiteral("ORAN"));
        const double product = q.asDouble(QStringLiteral("A")) * q.asDouble(QStringLiteral("B"));
        const double iskonto = q.asDouble(QStringLiteral("ISKONTO"));
        RateCents& r = rates[oran];
        r.first = std::min(r.first, source);
        // A sale's first discount alone comes off (the invoices this system
        // writes have no second one); the profit percentage takes its share
        // off the net the invoice shows.
        const documents::InvoiceLineMoney line = documents::invoiceLineMoney(product, iskonto, 0, oran);
        const documents::InvoiceLineMoney m =
            source == Sale && kar > 0
                ? documents::invoiceLineMoney(documents::invoiceAmount(line.matrah()) / (1 + kar / 100), 0, 0, oran)
                : line;
        (source == Sale ? r.satis : source == Purchase ? r.alis : r.devir) += m.matrah();
        (source == Sale ? r.satisKdv : source == Purchase ? r.alisKdv : r.devirKdv) += m.kdv;
    }

    // The rates in the order their first source brings them, each by its value.
    std::vector<std::pair<double, RateCents>> ordered;
    for (const auto& [oran, r] : rates)
        if (r.first != OpeningWithoutCost)
            ordered.emplace_back(oran, r);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.second.first < b.second.first; });

    KdvRaporu report;
    RateCents sum;
    for (const auto& [oran, r] : ordered) {
        report.rows.push_back(rowOf(oran, r));
        sum += r;
    }
    // The totals are the rows' sums.
    const KdvSatiri total = rowOf(0, sum);
    report.totals = {total.DevirMatrah, total.DevirKDV, total.AlisMatrah,
                     total.AlisKDV,     total.SatisMatrah, total.SatisKDV};
    return report;
}

}  // namespace reports
