// Times the desk collection on the benchmark database (made by
// bench_procedures): for the sub-account with the most open sale lines, the
// open lines and the sub-account state read, 1000 picks and releases over
// them, and the write of a payment distributed over its first lines.
//
//   bench_collection [DATABASE]   (default /tmp/zelp-bench/ZELPDATA.GDB)
//
// Run by hand; never part of the tests.  Each write adds a collection to the
// database it is given.
#include "BenchSupport.h"
#include "platform/db/Database.h"
#include "platform/os/FirebirdRoot.h"
#include "platform/text/Money.h"
#include "collections/engine/Collection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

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
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/zelp-bench/ZELPDATA.GDB");
    bench::DataModule dm;
    if (!dm.start(path))
        return 1;

    // The sub-account with the most open lines (a full walk, not timed).
    platform::db::ReadHandle reader = dm->ReadTransaction();
    Query busy(reader, QStringLiteral(
        "SELECT FIRST 1 EKHESAPRECORDNO, MUSTERIRECORDNO, KOMISYONCURECORDNO, COUNT(*) AS N FROM SATISKALEM "
        "WHERE EKHESAPRECORDNO > 0 AND RECORD_CODE = 1 AND SATIS_ACIK(TOPLAM, TAHSILATTOPLAMI) "
        "GROUP BY EKHESAPRECORDNO, MUSTERIRECORDNO, KOMISYONCURECORDNO ORDER BY 4 DESC"));
    busy.exec();
    if (busy.eof()) {
        out << "No open sale lines.\n";
        return 1;
    }
    const int ekHesap = int(busy.asInt(QStringLiteral("EKHESAPRECORDNO")));
    const int musteri = int(busy.asInt(QStringLiteral("MUSTERIRECORDNO")));
    const int komisyoncu = int(busy.asInt(QStringLiteral("KOMISYONCURECORDNO")));
    out << "sub-account " << ekHesap << " with " << busy.asInt(QStringLiteral("N")) << " open lines\n";
    busy.close();

    collections::CollectionLines lines;
    documents::SubAccountState state;
    report("open lines + sub-account state", times(7, [&](int) {
               lines.setLines(collections::readOpenLines(reader, ekHesap, collections::CollectionListing::TumOdenmemis));
               state = documents::readSubAccountState(reader, ekHesap);
           }));
    out << lines.count() << " lines listed, balance " << state.balance() << "\n";
    if (lines.empty())
        return 1;

    // Picks by hand without an amount: whole lines, each pick and release
    // recomputing the totals as the window does.
    collections::PickContext noAmount;
    noAmount.balance = state.balance();
    report("1000 picks (with totals)", times(5, [&](int) {
               for (int n = 0; n < 1000; ++n) {
                   lines.pick(n % lines.count(), noAmount);
                   lines.totals(noAmount);
               }
           }));

    // A payment for the first 20 lines, distributed and written.
    report("distribute + write a payment over 20 lines", times(5, [&](int) {
               lines.setLines(collections::readOpenLines(reader, ekHesap, collections::CollectionListing::TumOdenmemis));
               double amount = 0;
               for (int n = 0; n < std::min(20, lines.count()); ++n)
                   amount += lines.line(n).ToplamOld - lines.line(n).TahsilatToplamiOld;
               collections::PickContext c;
               c.balance = state.balance();
               c.amount = platform::text::roundCents(amount);
               lines.distribute(c);
               collections::CollectionSlip slip;
               slip.ekHesap = ekHesap;
               slip.musteri = musteri;
               slip.komisyoncu = komisyoncu;
               slip.fisTarihi = QDate::currentDate();
               slip.amount = c.amount;
               const data::Outcome r = collections::writeCollection(
                   dm->IBDatabase_ZELP, slip, lines, {QStringLiteral("BENCH"), QStringLiteral("MERKEZ"), 1});
               if (!r.written())
                   out << "write failed: " << (r.error ? r.error->message() : QString()) << "\n";
           }));
    data::ZELPData = nullptr;
    return 0;
}
