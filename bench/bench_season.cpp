// Times the reads of the collection follow-ups on the benchmark database
// (made by bench_procedures): for the sub-account with the most sale lines,
// EKHESAP_MAL_MALIYET (all rows and the unpaid ones), the unsettled lines
// of the re-distribution and the season-end figures.
//
//   bench_season [DATABASE]   (default /tmp/zelp-bench/ZELPDATA.GDB)
//
// Run by hand; never part of the tests.  Writes nothing.
#include "BenchSupport.h"
#include "platform/db/Database.h"
#include "platform/os/FirebirdRoot.h"
#include "collections/engine/CostViews.h"
#include "collections/engine/Redistribution.h"
#include "collections/engine/SeasonEnd.h"

#include <QCoreApplication>

using namespace platform::db;
using bench::report;
using bench::times;

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    QCoreApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/zelp-bench/ZELPDATA.GDB");
    bench::DataModule dm;
    if (!dm.start(path))
        return 1;
    QTextStream& out = bench::out();
    try {
        platform::db::ReadHandle reader = dm->ReadTransaction();
        Query busy(reader, QStringLiteral(
            "SELECT FIRST 1 EKHESAPRECORDNO, COUNT(*) AS N FROM SATISKALEM WHERE EKHESAPRECORDNO > 0 "
            "GROUP BY EKHESAPRECORDNO ORDER BY 2 DESC"));
        busy.exec();
        if (busy.eof()) {
            out << "No sale lines.\n";
            return 1;
        }
        const int ekHesap = int(busy.asInt(QStringLiteral("EKHESAPRECORDNO")));
        out << "sub-account " << ekHesap << " with " << busy.asInt(QStringLiteral("N")) << " sale lines\n";
        busy.close();

        std::size_t n = 0;
        report("EKHESAP_MAL_MALIYET, all rows", times(7, [&](int) {
                   n = collections::readCostRows(reader, ekHesap, false).size();
               }));
        out << n << " rows\n";
        report("EKHESAP_MAL_MALIYET, unpaid rows", times(7, [&](int) {
                   n = collections::readCostRows(reader, ekHesap, true).size();
               }));
        report("unsettled lines of the re-distribution", times(7, [&](int) {
                   n = collections::readUnsettledRows(reader, ekHesap).size();
               }));
        out << n << " unsettled lines\n";
        report("season-end figures + season-closed totals", times(7, [&](int) {
                   collections::readSeasonFigures(reader, ekHesap);
                   collections::readSeasonClosedTotals(reader, ekHesap);
               }));
    } catch (const DbError& e) {
        out << "Failed: " << e.message() << " (a database made before db/54: run bench_procedures again)\n";
        return 1;
    }
    return 0;
}
