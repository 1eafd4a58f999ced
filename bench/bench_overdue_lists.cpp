// How long the overdue and term-sale lists and the agent lists take to read
// over the benchmark books (bench_procedures makes them): the general
// overdue report at its three depths, the overdue lines of the agent with
// the most sale lines, a month of term sales, an agent's collections with
// their sums and his sub-accounts.
//   bench_overdue_lists [DATABASE]   (default /tmp/zelp-bench/ZELPDATA.GDB)
// Run by hand; never part of the tests.
#include "BenchSupport.h"
#include "lists/engine/OverdueListReads.h"
#include "platform/os/FirebirdRoot.h"

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    QCoreApplication app(argc, argv);
    QTextStream& out = bench::out();
    bench::DataModule dm;
    if (!dm.start(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/zelp-bench/ZELPDATA.GDB")))
        return 1;
    const platform::db::ReadHandle reader = dm->ReadTransaction();
    const QString sube;   // the benchmark books have no branch
    QElapsedTimer t;
    auto report = [&](const char* what, qint64 rows) {
        out << what << ": " << t.elapsed() << " ms, " << rows << " rows\n";
        out.flush();
    };

    for (auto [depth, name] : {std::pair{lists::OverdueDepth::Customers, "general overdue, customers"},
                               std::pair{lists::OverdueDepth::SubAccounts, "general overdue, sub-accounts"},
                               std::pair{lists::OverdueDepth::SaleLines, "general overdue, sale lines"}}) {
        t.start();
        const lists::GeneralOverdueReport r = lists::readGeneralOverdueReport(reader, sube, depth);
        report(name, qint64(r.lines.size()));
    }

    int agent = 0;
    {
        platform::db::Query q(reader, QStringLiteral("Select First 1 KOMISYONCURECORDNO, Count(*) From SATISKALEM"
                                                     " Where KOMISYONCURECORDNO > 0 Group By 1 Order By 2 Desc"));
        q.exec();
        if (!q.eof())
            agent = int(q.asInt(QStringLiteral("KOMISYONCURECORDNO")));
    }
    t.start();
    report("agent overdue lines", qint64(lists::readAgentOverdueLines(reader, agent).size()));

    t.start();
    const QDate today = QDate::currentDate();
    report("term sales, 30 days", qint64(lists::readTermSales(reader, today.addDays(-30), today).size()));
    t.start();
    report("term sales, 1 year", qint64(lists::readTermSales(reader, today.addYears(-1), today).size()));

    auto rows = [&](const lists::ListStatement& s) {
        platform::db::Query q(reader, s.text());
        for (auto it = s.parameters().cbegin(); it != s.parameters().cend(); ++it)
            q.bind(it.key(), it.value());
        qint64 n = 0;
        for (q.exec(); !q.eof(); q.next())
            ++n;
        return n;
    };
    t.start();
    qint64 n = rows(lists::agentCollectionsStatement(agent));
    lists::readAgentCollectionSums(reader, agent);
    report("agent collections with sums", n);
    t.start();
    n = rows(lists::agentSubAccountCollectionsStatement(agent));
    lists::readAgentSubAccountCollectionSums(reader, agent);
    report("agent sub-account collections with sums", n);
    t.start();
    report("agent sub-account cards", rows(lists::agentSubAccountCardsStatement(agent, {sube, {}, {}, {}})));
    t.start();
    report("agent sub-account balances",
           rows(lists::agentSubAccountBalancesStatement(agent, {sube, {}, {}, {}}, false)));
    return 0;
}
