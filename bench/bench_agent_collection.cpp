// Times the collection from a commission agent on a copy of the benchmark
// database (made by bench_procedures): for the agent with the most
// sub-accounts, what the window reads when it opens (the agent, his
// sub-accounts and all their open lines), and the save of a payment spread
// over 50 of his sub-accounts (fewer when he has fewer with open lines).
//
//   bench_agent_collection [DATABASE]   (default /tmp/zelp-bench/ZELPDATA.GDB)
//
// Run by hand; never part of the tests.  The saves write to a copy made in a
// temporary folder, which is removed at the end.
#include "BenchSupport.h"
#include "collections/engine/AgentCollection.h"
#include "platform/db/Database.h"
#include "platform/os/FirebirdRoot.h"
#include "platform/text/Money.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace platform::db;
using bench::report;
using bench::times;

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    QCoreApplication app(argc, argv);
    QTextStream& out = bench::out();
    QTemporaryDir copyDir(QStringLiteral("/tmp/zelp-bench-agent-XXXXXX"));
    const QString path = bench::benchDatabaseCopy(argc, argv, copyDir);
    if (path.isEmpty())
        return 1;
    bench::DataModule dm;
    if (!dm.start(path))
        return 1;
    Connection& connection = dm->IBDatabase_ZELP;
    ReadHandle reader = dm->ReadTransaction();

    // The agent with the most sub-accounts (a full walk, not timed).
    Query busy(reader, QStringLiteral("SELECT FIRST 1 KOMISYONCURECORDNO, COUNT(*) AS N FROM EKHESAP "
                                      "WHERE KOMISYONCURECORDNO > 0 AND RECORD_CODE > 0 GROUP BY 1 ORDER BY 2 DESC"));
    busy.exec();
    if (busy.eof()) {
        out << "No agent with sub-accounts.\n";
        return 1;
    }
    const int agent = int(busy.asInt(QStringLiteral("KOMISYONCURECORDNO")));
    out << "agent " << agent << " with " << busy.asInt(QStringLiteral("N")) << " sub-accounts\n";
    busy.close();

    auto load = [&] {
        collections::AgentCollection s;
        s.load(collections::readAgentHeader(reader, agent), collections::readAgentSubAccounts(reader, agent));
        return s;
    };
    {
        const collections::AgentCollection s = load();
        int lines = 0;
        for (const collections::AgentSubAccount& r : s.rows())
            lines += r.lines.count();
        out << s.count() << " sub-accounts listed, " << lines << " open lines\n";
    }
    report("window open: agent, sub-accounts, open lines", times(7, [&](int) { load(); }));

    const collections::CollectionContext ctx{QStringLiteral("BENCH"), QStringLiteral("MERKEZ"), 1};
    int spread = 0;
    std::vector<double> ms;
    for (int run = 0; run < 5; ++run) {
        // Each sub-account with open lines (up to 50) pays off its first line.
        collections::AgentCollection s = load();
        collections::AgentSlip slip;
        slip.fisTarihi = QDate::currentDate();
        spread = 0;
        for (int r = 0; r < s.count() && spread < 50; ++r) {
            if (s.row(r).lines.empty())
                continue;
            const collections::CollectionLine& l = s.row(r).lines.line(0);
            const double owed = platform::text::roundCents(l.ToplamOld - l.TahsilatToplamiOld);
            s.setShare(r, owed);
            s.distribute(r, {});
            slip.amount += owed;
            ++spread;
        }
        slip.amount = platform::text::roundCents(slip.amount);
        const auto one = times(1, [&](int) {
            if (!collections::writeAgentCollection(connection, slip, s, ctx).written())
                out << "save failed\n";
        });
        ms.push_back(one.front());
    }
    out << "payment spread over " << spread << " sub-accounts\n";
    report("save of the agent collection", ms);
    return 0;
}
