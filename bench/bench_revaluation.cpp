// Times the revaluation on a copy of the benchmark database (made by
// bench_procedures): one sub-account's lines read, re-priced automatically
// and saved; the bulk selection for a customer group, one goods item and
// every sub-account, and the bulk save of the customer group's lines and of
// every line selected.
//
//   bench_revaluation [DATABASE]   (default /tmp/zelp-bench/ZELPDATA.GDB)
//
// Run by hand; never part of the tests.  The saves write to a copy made in a
// temporary folder, so the database given stays as it was.
#include "BenchSupport.h"
#include "platform/db/Database.h"
#include "platform/os/FirebirdRoot.h"
#include "collections/engine/Revaluation.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace platform::db;

using bench::report;
using bench::times;

namespace {
QTextStream& out = bench::out();
}  // namespace

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    QCoreApplication app(argc, argv);
    QTemporaryDir copyDir(QStringLiteral("/tmp/zelp-bench-rev-XXXXXX"));
    const QString path = bench::benchDatabaseCopy(argc, argv, copyDir);
    if (path.isEmpty())
        return 1;
    bench::DataModule dm;
    if (!dm.start(path))
        return 1;
    Connection& connection = dm->IBDatabase_ZELP;
    platform::db::ReadHandle reader = dm->ReadTransaction();

    // The sub-account with the most listed lines (a full walk, not timed).
    Query busy(reader, QStringLiteral(
        "SELECT FIRST 1 EKHESAPRECORDNO, COUNT(*) AS N FROM SATISKALEM WHERE EKHESAPRECORDNO > 0 "
        "AND RECORD_CODE = 1 AND VADEFARKITOPLAMI = 0 AND SATIS_ACIK(TOPLAM, TAHSILATTOPLAMI) "
        "GROUP BY EKHESAPRECORDNO ORDER BY 2 DESC"));
    busy.exec();
    if (busy.eof()) {
        out << "No open sale lines.\n";
        return 1;
    }
    const int ekHesap = int(busy.asInt(QStringLiteral("EKHESAPRECORDNO")));
    busy.close();

    collections::RevaluationLines lines;
    report("one sub-account: account, lines, paid total", times(7, [&](int) {
               collections::readRevaluationSubAccount(reader, ekHesap);
               lines.setLines(collections::readRevaluationLines(reader, ekHesap));
               collections::readPaidTotal(reader, ekHesap);
           }));
    out << "sub-account " << ekHesap << ": " << lines.count() << " lines\n";
    if (lines.count() == 0)
        return 1;
    collections::AutoRevaluationOptions all;
    all.keepChanges = false;
    all.price = collections::RevaluationPrice::Level2;
    report("one sub-account: automatic revaluation + totals", times(7, [&](int) {
               lines.autoRevalue(all, QDate::currentDate());
               lines.totals();
           }));
    report("one sub-account: save", times(1, [&](int) {
               const auto w = collections::writeRevaluation(connection, lines);
               if (!w.written())
                   out << "not written\n";
           }));

    // The branch of the benchmark's customers is empty.
    const auto criteria = [](auto adjust) {
        collections::BulkRevaluationCriteria c;
        c.sube = QString();
        c.today = QDate::currentDate();
        adjust(c);
        return c;
    };
    std::vector<collections::BulkRevaluationLine> group;
    const auto byGroup = criteria([](collections::BulkRevaluationCriteria& c) { c.musteriGrup1 = QStringLiteral("KÖY 7"); });
    report("bulk selection + totals: a customer group", times(3, [&](int) {
               group = collections::readBulkRevaluation(reader, byGroup);
               collections::bulkRevaluationTotals(group);
           }));
    out << group.size() << " lines selected\n";
    const int malNo = lines.line(0).MalRECORDNO;
    const auto byGoods = criteria([malNo](collections::BulkRevaluationCriteria& c) { c.mal = malNo; });
    std::vector<collections::BulkRevaluationLine> goods;
    report("bulk selection + totals: one goods item", times(3, [&](int) {
               goods = collections::readBulkRevaluation(reader, byGoods);
               collections::bulkRevaluationTotals(goods);
           }));
    out << goods.size() << " lines selected\n";
    std::vector<collections::BulkRevaluationLine> every;
    report("bulk selection + totals: every sub-account", times(1, [&](int) {
               every = collections::readBulkRevaluation(reader, criteria([](collections::BulkRevaluationCriteria&) {}));
               collections::bulkRevaluationTotals(every);
           }));
    out << every.size() << " lines selected\n";

    report("bulk save: the customer group", times(1, [&](int) {
               const auto w = collections::writeBulkRevaluation(connection, group);
               out << (w.written() ? QStringLiteral("%1 lines written\n").arg(w.key) : QStringLiteral("not written\n"));
           }));
    every = collections::readBulkRevaluation(reader, criteria([](collections::BulkRevaluationCriteria&) {}));
    report("bulk save: every line selected", times(1, [&](int) {
               const auto w = collections::writeBulkRevaluation(connection, every);
               out << (w.written() ? QStringLiteral("%1 lines written\n").arg(w.key) : QStringLiteral("not written\n"));
           }));
    return 0;
}
