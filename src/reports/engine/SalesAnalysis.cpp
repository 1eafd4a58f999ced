#include "reports/engine/SalesAnalysis.h"

#include "data/SaleLineSql.h"
#include "data/Vocabularies.h"

#include <array>
#include <map>
#include <optional>

namespace reports {

using details::MonthRow;
using details::MonthWalk;
using platform::db::Query;

namespace analysis {

// Sales: Satis, Peşin and Tahsil added, Kalan = Satis − Tahsil.
void addSalesWithCash(std::vector<double>& row, const std::vector<double>& source)
{
    row[0] += source[0];
    row[1] += source[1];
    row[2] += source[2];
    row[3] = row[0] - row[2];
}

// Two parts and their sum.
void addParts(std::vector<double>& row, const std::vector<double>& source)
{
    row[0] += source[0];
    row[1] += source[1];
    row[2] = row[0] + row[1];
}

// The months of a series; the trailing zero months only where `runOn`, and
// never after the null date's month.
AnalysisSeries finish(const MonthWalk& walk, int columns, bool runOn, const QDate& today)
{
    AnalysisSeries s;
    s.rows = walk.rows(QDate(1900, 1, 1));
    if (runOn && !s.rows.empty() && s.rows.back().year > 1899)
        s.rows = walk.rows(today);
    s.totals.assign(size_t(columns), 0.0);
    for (const MonthRow& r : s.rows)
        for (size_t i = 0; i < s.totals.size(); ++i)
            s.totals[i] += r.values[i];
    return s;
}

QDate monthOf(const Query& q) { return QDate(q.value(0).toInt(), q.value(1).toInt(), 1); }

// A grouped statement's rows (year, month, then the sums) into a walk.
void walkInto(Query& q, MonthWalk& walk, std::initializer_list<int> sums)
{
    std::vector<double> source;
    for (q.exec(); !q.eof(); q.next()) {
        source.clear();
        for (int c : sums)
            source.push_back(q.value(c).toDouble());
        walk.add(monthOf(q), source);
    }
}

}  // namespace analysis

SatisTahsilatAnalizi readSatisTahsilatAnalizi(platform::db::ReadHandle reader, const QString& sube,
                                              const QDate& today)
{
    using analysis::addParts;
    using analysis::finish;
    using data::sql::codes;
    SatisTahsilatAnalizi a;

    // Sales and cash sales by the month of the sale, and the open term
    // sales by the month they fall due: one pass over the branch's sale
    // lines, grouped by both months, each line at the cents it keeps.  A
    // customer's lines count in the customer's branch; the walk-in buyer
    // (customer 0) belongs to no branch, so a walk-in sale counts in the
    // branch that made it.  The sums are whole cents, added up per month
    // here as the engine would add them.
    {
        const QString open = QStringLiteral("SK.VADETARIHI > Date '1899-12-30' And ") + data::sql::lineOpen(QStringLiteral("SK"));
        Query q(reader, QStringLiteral(
                            "Select Extract(Year From SK.ISLEMTARIHI), Extract(Month From SK.ISLEMTARIHI),"
                            " Extract(Year From SK.VADETARIHI), Extract(Month From SK.VADETARIHI),"
                            " Sum(SK.TOPLAM_KURUS), Sum(IIF(SK.PESIN = 1, SK.TOPLAM_KURUS, 0)),"
                            " Sum(SK.TAHSILAT_KURUS),"
                            " Sum(IIF(SK.PESIN = 1 And SK.MUSTERIRECORDNO = 0, SK.TOPLAM_KURUS, 0)),"
                            " Sum(IIF(SK.PESIN = 1 And SK.MUSTERIRECORDNO <> 0, SK.TOPLAM_KURUS, 0)),"
                            " Count(IIF(%1, 1, NULL)), Sum(IIF(%1, SK.TOPLAM_KURUS, 0)),"
                            " Sum(IIF(%1, SK.TAHSILAT_KURUS, 0))"
                            " From SATISKALEM SK Join MUSTERI M On M.RECORD_NO = SK.MUSTERIRECORDNO"
                            " Where Iif(SK.MUSTERIRECORDNO = 0, SK.SUBE, M.SUBE) = :SUBE"
                            " Group By 1, 2, 3, 4 Order By 1, 2")
                            .arg(open));
        q.bind(QStringLiteral("SUBE"), sube);
        MonthWalk sales(4, &analysis::addSalesWithCash);
        MonthWalk cash(3, &addParts);
        // The sale month's sums in cents: sales, cash sales, collected,
        // walk-in cash sales, customers' cash sales.
        std::optional<QDate> month;
        std::array<qint64, 5> sums{};
        const auto closeMonth = [&] {
            if (!month)
                return;
            sales.add(*month, {sums[0] / 100e0, sums[1] / 100e0, sums[2] / 100e0});
            cash.add(*month, {sums[3] / 100e0, sums[4] / 100e0});
            sums.fill(0);
        };
        // The open term sales by due month: sales, collected.
        std::map<QDate, std::array<qint64, 2>> due;
        for (q.exec(); !q.eof(); q.next()) {
            const QDate sold = analysis::monthOf(q);
            if (month != sold) {
                closeMonth();
                month = sold;
            }
            for (int i = 0; i < 5; ++i)
                sums[size_t(i)] += q.asInt(4 + i);
            if (q.asInt(9) > 0) {
                auto& d = due[QDate(q.value(2).toInt(), q.value(3).toInt(), 1)];
                d[0] += q.asInt(10);
                d[1] += q.asInt(11);
            }
        }
        closeMonth();
        a.satislar = finish(sales, 4, true, today);
        a.pesin = finish(cash, 3, true, today);
        MonthWalk vadeli(3, &details::addSales);
        for (const auto& [dueMonth, d] : due)
            vadeli.add(dueMonth, {d[0] / 100e0, d[1] / 100e0});
        a.vadeli = finish(vadeli, 3, false, today);
    }
    // Collections less their discounts.
    {
        MonthWalk walk(3, &addParts);
        Query q(reader, QStringLiteral("Select Extract(Year From FISTARIHI), Extract(Month From FISTARIHI),"
                                       " Sum(IIF(TUR = 2, MEBLAG - ISKONTO, 0)), Sum(IIF(TUR <> 2, MEBLAG - ISKONTO, 0))"
                                       " From TUMTAHSILATLAR(:SUBE) Group By 1, 2 Order By 1, 2"));
        q.bind(QStringLiteral("SUBE"), sube);
        analysis::walkInto(q, walk, {2, 3});
        a.tahsilatlar = finish(walk, 3, true, today);
    }
    // Papers in hand, every branch; notes net of what was paid on them.
    {
        using data::CekSenetKind;
        const QString cheques = codes(CekSenetKind::CustomerCheque, CekSenetKind::AgentCheque);
        MonthWalk walk(3, &addParts);
        Query q(reader, QStringLiteral("Select Extract(Year From VADESI), Extract(Month From VADESI),"
                                       " Sum(IIF(RECORD_CODE In (%1), MEBLAG, 0)),"
                                       " Sum(IIF(RECORD_CODE In (%1), 0, MEBLAG - ODENENMEBLAG))"
                                       " From CEKSENET Where DURUMU = %2 Group By 1, 2 Order By 1, 2")
                            .arg(cheques, data::sql::code(data::CekSenetDurum::InHand)));
        analysis::walkInto(q, walk, {2, 3});
        a.cekler = finish(walk, 3, false, today);
    }
    // Collection discounts: the desk collections' and the agents' shares.
    {
        using data::EkHesapTahsilatKind;
        const QString desk = codes(EkHesapTahsilatKind::Desk, EkHesapTahsilatKind::DeskSeasonClosed);
        MonthWalk walk(3, &addParts);
        Query q(reader, QStringLiteral("Select Extract(Year From FISTARIHI), Extract(Month From FISTARIHI),"
                                       " Sum(IIF(RECORD_CODE In (%1), ISKONTO, 0)),"
                                       " Sum(IIF(RECORD_CODE In (%1), 0, ISKONTO))"
                                       " From EKHESAPTAHSILAT Where ISKONTO > 0 And SUBE = :SUBE"
                                       " Group By 1, 2 Order By 1, 2")
                            .arg(desk));
        q.bind(QStringLiteral("SUBE"), sube);
        analysis::walkInto(q, walk, {2, 3});
        a.iskontolar = finish(walk, 3, true, today);
    }
    return a;
}

}  // namespace reports
