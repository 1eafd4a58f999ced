// Times a repeated lookup and a repeated insert two ways each: a new Query
// for every execution (as windows and units of work do it) and one Query run
// again and again; and what a read a window waits for adds (a ReadWatch on
// the thread): the lookup run on a helper thread, and the rows of a list
// fetched with the watch's pause between them.
//
//   bench_statements [DATABASE]   (default: a copy of the test template)
//
// Run by hand; never part of the tests.
#include "platform/db/Database.h"
#include "platform/db/ReadWatch.h"
#include "platform/os/FirebirdRoot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

using namespace platform::db;

namespace {

QTextStream out(stdout);

void time(const QString& label, int runs, const std::function<void(int)>& step)
{
    step(0);  // warm up
    QElapsedTimer t;
    t.start();
    for (int i = 1; i <= runs; ++i)
        step(i);
    const double us = double(t.nsecsElapsed()) / 1000.0 / runs;
    out << qSetFieldWidth(44) << Qt::left << label << qSetFieldWidth(0) << QString::number(us, 'f', 1)
        << " µs per execution\n";
    out.flush();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    platform::os::useProgramFirebirdRoot(argv[0]);
    QTemporaryDir dir;
    QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (path.isEmpty()) {
        path = dir.filePath("BENCH.GDB");
        if (!QFile::copy(QStringLiteral(ZELP_TEMPLATE_DB), path)) {
            out << "no template database at " << ZELP_TEMPLATE_DB << "\n";
            return 1;
        }
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    ConnectionParams params;
    params.database = path;
    Connection c(params);
    {
        Transaction tr(c);
        Query(tr, "RECREATE TABLE BENCH_T (K INTEGER NOT NULL PRIMARY KEY, V VARCHAR(40), N NUMERIC(15,2))").execute();
        tr.commit();
    }
    const int runs = 20000;
    const QString lookup = "SELECT RDB$RELATION_ID, RDB$SYSTEM_FLAG FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NAME";
    Transaction reader(c, TransactionParams::reader());
    time("lookup, new Query each time", runs, [&](int) {
        Query q(reader, lookup);
        q.bind("NAME", "RDB$DATABASE");
        q.exec();
        (void)q.asInt("RDB$RELATION_ID");
    });
    Query again(reader, lookup);
    time("lookup, one Query run again", runs, [&](int) {
        again.bind("NAME", "RDB$DATABASE");
        again.exec();
        (void)again.asInt("RDB$RELATION_ID");
    });
    {
        ReadWatch watched;
        time("lookup, one Query run again, watched", runs, [&](int) {
            again.bind("NAME", "RDB$DATABASE");
            again.exec();
            (void)again.asInt("RDB$RELATION_ID");
        });
    }
    const QString fields = "SELECT RDB$FIELD_NAME, RDB$FIELD_TYPE FROM RDB$FIELDS";
    const auto everyRow = [&](int) {
        Query q(reader, fields);
        for (q.exec(); !q.eof(); q.next())
            (void)q.asInt(1);
    };
    time("every field's row", 2000, everyRow);
    {
        ReadWatch watched;
        time("every field's row, watched", 2000, everyRow);
    }
    reader.commit();
    // Inserts in one transaction: the disk's flush at commit would hide the rest.
    Transaction writer(c, TransactionParams::noWait());
    time("insert, new Query each time", runs, [&](int i) {
        Query q(writer, "INSERT INTO BENCH_T (K, V, N) VALUES (:K, :V, :N)");
        q.bind("K", i).bind("V", "Şeker pancarı").bind("N", i * 1.25);
        q.execute();
    });
    Query insert(writer, "INSERT INTO BENCH_T (K, V, N) VALUES (:K, :V, :N)");
    time("insert, one Query run again", runs, [&](int i) {
        insert.bind("K", runs + 1 + i).bind("V", "Şeker pancarı").bind("N", i * 1.25);
        insert.execute();
    });
    writer.commit();
    return 0;
}
