// Times the desk collection on the benchmark database as bench_procedures
// makes it: for the sub-account with the most open sale lines, the open
// lines and the sub-account state read and 1000 picks and releases over
// them; then the save of a cash payment that pays every open line of a
// sub-account (the program's checks, distribution and write), each run on
// another of the sub-accounts with the most open lines, so that every save
// pays real lines and is checked to be written; beside it the same rows
// written by hand-written statements (each prepared once) on other such
// sub-accounts, in the same run, and by those statements holding the
// customer's and sub-account's rows as the program does.
//
//   bench_collection [DATABASE]   (default /tmp/zelp-bench/ZELPDATA.GDB)
//
// Run by hand; never part of the tests.  Each save adds a collection to the
// database it is given: give it a copy.
#include "BenchSupport.h"
#include "collections/engine/Collection.h"
#include "data/Vocabularies.h"
#include "platform/db/Database.h"
#include "platform/db/UnitOfWork.h"
#include "platform/os/FirebirdRoot.h"
#include "platform/text/Money.h"

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace platform::db;

using bench::report;
using bench::times;

namespace {

QTextStream& out = bench::out();

struct SubAccount {
    int ekHesap = 0;
    int musteri = 0;
    int komisyoncu = 0;
    int open = 0;
};

// The sub-accounts with the most open lines, most first (a full walk, not timed).
std::vector<SubAccount> busiest(ReadHandle reader, int count)
{
    Query q(reader, QStringLiteral(
                        "SELECT FIRST %1 EKHESAPRECORDNO, MUSTERIRECORDNO, KOMISYONCURECORDNO, COUNT(*) AS N "
                        "FROM SATISKALEM WHERE EKHESAPRECORDNO > 0 AND RECORD_CODE = 1 AND "
                        "SATIS_ACIK(TOPLAM, TAHSILATTOPLAMI) GROUP BY EKHESAPRECORDNO, MUSTERIRECORDNO, "
                        "KOMISYONCURECORDNO ORDER BY 4 DESC, 1")
                        .arg(count));
    std::vector<SubAccount> out;
    for (q.exec(); !q.eof(); q.next())
        out.push_back({int(q.asInt(QStringLiteral("EKHESAPRECORDNO"))), int(q.asInt(QStringLiteral("MUSTERIRECORDNO"))),
                       int(q.asInt(QStringLiteral("KOMISYONCURECORDNO"))), int(q.asInt(QStringLiteral("N")))});
    return out;
}

// The same rows as the program's save of a cash payment over every open
// line, by hand: the collection, its cash movement, a share per line and
// the line's new collected total, the statements prepared once; with
// holdCards the customer's and sub-account's rows held to the commit as
// every document holds the cards it books on.  The lines paid.
int writeByHand(Connection& connection, ReadHandle reader, const SubAccount& s, bool holdCards)
{
    struct Line {
        int recordNo;
        double owed;
        double paid;
    };
    std::vector<Line> lines;
    double total = 0;
    {
        Query q(reader, QStringLiteral("SELECT RECORD_NO, TOPLAM - TAHSILATTOPLAMI AS KALAN, TAHSILATTOPLAMI FROM "
                                       "SATISKALEM WHERE EKHESAPRECORDNO = :E AND RECORD_CODE = 1 AND "
                                       "SATIS_ACIK(TOPLAM, TAHSILATTOPLAMI) ORDER BY VADETARIHI, ISLEMTARIHI, RECORD_NO"));
        q.bind(QStringLiteral("E"), s.ekHesap);
        for (q.exec(); !q.eof(); q.next()) {
            lines.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), q.asDouble(QStringLiteral("KALAN")),
                             q.asDouble(QStringLiteral("TAHSILATTOPLAMI"))});
            total += lines.back().owed;
        }
    }
    UnitOfWork work(connection);
    Query col(work, QStringLiteral(
                        "INSERT INTO EKHESAPTAHSILAT (RECORD_CODE, RECORD_DATETIME, INSERTDATE, SUBE, USERADI, "
                        "MUSTERIRECORDNO, EKHESAPRECORDNO, KOMISYONCURECORDNO, KASACARIRECORDNO, TAHSILATTURU, MEBLAG, "
                        "ISKONTO, DAGITILANMEBLAG, DEVIRKODU, FISTARIHI) VALUES (3, CURRENT_TIMESTAMP, CURRENT_DATE, "
                        "'MERKEZ', 'BENCH', :M, :E, :K, 1, 1, :T, 0, :T, 0, CURRENT_DATE) RETURNING RECORD_NO"));
    col.bind(QStringLiteral("M"), s.musteri).bind(QStringLiteral("E"), s.ekHesap).bind(QStringLiteral("K"), s.komisyoncu);
    col.bind(QStringLiteral("T"), platform::text::roundCents(total));
    col.exec();
    const int k = int(col.asInt(QStringLiteral("RECORD_NO")));
    Query cash(work, QStringLiteral(
                         "INSERT INTO CARIISLEM (RECORD_CODE, BORCLUCARIRECORDNO, ALACAKLICARIRECORDNO, REFERANS1RECORDNO, "
                         "REFERANS2RECORDNO, MEBLAG, ISLEMTARIHI, INSERTDATE, SUBE, USERADI, DEVIRKODU) VALUES (3, 1, 0, "
                         ":K, :M, :T, CURRENT_DATE, CURRENT_DATE, 'MERKEZ', 'BENCH', 0)"));
    cash.bind(QStringLiteral("K"), k).bind(QStringLiteral("M"), s.musteri).bind(QStringLiteral("T"), total).execute();
    Query share(work, QStringLiteral(
                          "INSERT INTO TAHSILATKALEM (RECORD_CODE, RECORD_DATETIME, TAHSILATRECORDNO, SATISKALEMRECORDNO, "
                          "TAHSILATTARIHI, MEBLAG, VADEFARKI, DEVIRKODU, ISKONTO) VALUES (3, CURRENT_TIMESTAMP, :T, :S, "
                          "CURRENT_DATE, :MEBLAG, 0, 0, 0)"));
    Query update(work, QStringLiteral("UPDATE SATISKALEM SET TAHSILATTOPLAMI = :T, ISKONTO = COALESCE(ISKONTO, 0) "
                                      "WHERE RECORD_NO = :R"));
    for (const Line& l : lines) {
        share.bind(QStringLiteral("T"), k).bind(QStringLiteral("S"), l.recordNo).bind(QStringLiteral("MEBLAG"), l.owed);
        share.execute();
        update.bind(QStringLiteral("T"), l.paid + l.owed).bind(QStringLiteral("R"), l.recordNo);
        update.execute();
    }
    if (holdCards)
        for (const auto& [table, recordNo] : {std::pair{"MUSTERI", s.musteri}, std::pair{"EKHESAP", s.ekHesap}}) {
            Query hold(work, QStringLiteral("SELECT RECORD_CODE FROM %1 WHERE RECORD_NO = :R WITH LOCK")
                                 .arg(QLatin1String(table)));
            hold.bind(QStringLiteral("R"), recordNo);
            hold.exec();
        }
    work.commit();
    return int(lines.size());
}

}  // namespace

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    QCoreApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/zelp-bench/ZELPDATA.GDB");
    bench::DataModule dm;
    if (!dm.start(path))
        return 1;

    // BENCH_RUNS saves of each (seven unless set).
    const int kRuns = qEnvironmentVariableIsSet("BENCH_RUNS") ? bench::runsWanted() : 7;
    ReadHandle reader = dm->ReadTransaction();
    // One sub-account for the reads, one per run for the program's saves and
    // one per run for the hand-written ones.
    const std::vector<SubAccount> subAccounts = busiest(reader, 1 + 3 * kRuns);
    if (int(subAccounts.size()) < 1 + 3 * kRuns) {
        out << "Too few sub-accounts with open lines.\n";
        return 1;
    }
    const SubAccount& first = subAccounts.front();
    out << "sub-account " << first.ekHesap << " with " << first.open << " open lines; the saves' sub-accounts have "
        << subAccounts.back().open << "-" << subAccounts[1].open << "\n";

    collections::CollectionLines lines;
    documents::SubAccountState state;
    report("open lines + sub-account state", times(kRuns, [&](int) {
               lines.setLines(collections::readOpenLines(reader, first.ekHesap, collections::CollectionListing::TumOdenmemis));
               state = documents::readSubAccountState(reader, first.ekHesap);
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

    // The program's save: its checks, the payment of every open line
    // distributed as the window does, the one unit of work.
    int written = 0, notWritten = 0, paidLines = 0;
    // The program's saves and the two by hand in turn, run after run, each
    // on a sub-account of its own.
    int handLines = 0, heldLines = 0, run = 0;
    bench::Steps steps;
    steps.add("save a payment over every open line (program)", [&] {
        const SubAccount& s = subAccounts[size_t(1 + run)];
        collections::CollectionLines open;
        open.setLines(collections::readOpenLines(reader, s.ekHesap, collections::CollectionListing::TumOdenmemis));
        const documents::SubAccountState st = documents::readSubAccountState(reader, s.ekHesap);
        double amount = 0;
        for (int n = 0; n < open.count(); ++n)
            amount += open.line(n).ToplamOld - open.line(n).TahsilatToplamiOld;
        collections::PickContext c;
        c.balance = st.balance();
        c.amount = platform::text::roundCents(amount);
        open.distribute(c);
        collections::CollectionSlip slip;
        slip.ekHesap = s.ekHesap;
        slip.musteri = s.musteri;
        slip.komisyoncu = s.komisyoncu;
        slip.fisTarihi = QDate::currentDate();
        slip.amount = c.amount;
        const int code = Query(reader, QStringLiteral("SELECT RECORD_CODE FROM EKHESAP WHERE RECORD_NO = %1")
                                           .arg(s.ekHesap)).scalar().toInt();
        const data::Checks checks = collections::validateCollection(slip, open, st.balance(), code);
        const data::Outcome r = data::firstRefusal(checks)
                                    ? data::Outcome::refused(*data::firstRefusal(checks))
                                    : collections::writeCollection(dm->IBDatabase_ZELP, slip, open,
                                                                   {QStringLiteral("BENCH"), QStringLiteral("MERKEZ"), 1});
        if (r.written()) {
            ++written;
            paidLines += open.count();
        } else {
            ++notWritten;
            out << "not written: " << (r.error ? r.error->message() : r.check ? r.check->text : QString()) << "\n";
        }
    });
    steps.add("the same rows by hand-written statements", [&] {
        handLines += writeByHand(dm->IBDatabase_ZELP, reader, subAccounts[size_t(1 + kRuns + run)], false);
    });
    steps.add("the same, the cards held as the program holds them", [&] {
        heldLines += writeByHand(dm->IBDatabase_ZELP, reader, subAccounts[size_t(1 + 2 * kRuns + run)], true);
        ++run;
    });
    steps.run(kRuns);
    steps.report();
    out << written << " saves written (" << paidLines << " lines paid), " << notWritten << " not written; "
        << handLines << " and " << heldLines << " lines paid by hand\n";
    return notWritten == 0 ? 0 : 1;
}
