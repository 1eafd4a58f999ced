// Times the group rename on the benchmark database (made by
// bench_procedures): every customer is first put into one customer group
// (not timed), which is then renamed and renamed back, each rename one unit
// of work over every holder.
//
//   bench_editors [DATABASE]   (default /tmp/zelp-bench/ZELPDATA.GDB)
//
// Run by hand on a copy; never part of the tests.  It changes the group of
// every customer of the database it is given.
#include "BenchSupport.h"
#include "platform/db/Database.h"
#include "platform/db/UnitOfWork.h"
#include "platform/os/FirebirdRoot.h"
#include "records/engine/GroupEditing.h"

using namespace platform::db;

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    QCoreApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/zelp-bench/ZELPDATA.GDB");
    bench::DataModule dm;
    if (!dm.start(path))
        return 1;
    QTextStream& out = bench::out();
    const records::GroupKind& kind = *records::groupKind(QStringLiteral("TForm_MusteriGrup1"));
    const QString title = records::groupTitle(kind, dm->IBTable_ZELPAppOptions);

    const QString name = QStringLiteral("BENCH GRUP");
    {
        UnitOfWork work(dm->IBDatabase_ZELP);
        Query have(work, QStringLiteral("SELECT COUNT(*) FROM MSTRGRUP1 WHERE ADI = :A"));
        have.bind(QStringLiteral("A"), name);
        if (have.scalar().toInt() == 0) {
            Query add(work, QStringLiteral("INSERT INTO MSTRGRUP1 (RECORD_CODE, RECORD_ID, ADI) "
                                           "VALUES (1, (SELECT COALESCE(MAX(RECORD_ID), 0) + 1 FROM MSTRGRUP1), :A)"));
            add.bind(QStringLiteral("A"), name).execute();
        }
        Query all(work, QStringLiteral("UPDATE MUSTERI SET GRUP1 = :A"));
        out << "group \"" << name << "\" given to " << all.bind(QStringLiteral("A"), name).execute()
            << " customers\n";
        work.commit();
    }
    auto entry = [&](const QString& adi) {
        for (const records::GroupEntry& g : records::readGroups(dm->ReadTransaction(), kind))
            if (g.name == adi)
                return g;
        return records::GroupEntry{};
    };
    if (entry(name).recordNo == 0) {
        out << "No group row of that name.\n";
        return 1;
    }
    const QString other = QStringLiteral("BENCH YENİ AD");
    bool ok = true;
    bench::report("rename over every holder, and back", bench::times(3, [&](int run) {
                      const bool there = run % 2 == 0;
                      const records::GroupEntry g = entry(there ? name : other);
                      ok = ok && records::renameGroup(dm->IBDatabase_ZELP, kind, title, g, there ? other : name).written();
                  }));
    if (entry(name).recordNo == 0)
        ok = ok && records::renameGroup(dm->IBDatabase_ZELP, kind, title, entry(other), name).written();
    out << (ok ? "all renames done\n" : "a rename failed\n");
    return ok ? 0 : 1;
}
