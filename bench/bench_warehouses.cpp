// Times the warehouse stock list over every goods item of the benchmark
// database (made by bench_procedures; every sale line's movement lies in
// the main warehouse): the list's statement as the window runs it, its
// first page and every row, against the walk of MALDEPOSTOK once per goods
// item that the list replaces.
//
//   bench_warehouses [DATABASE]   (default /tmp/zelp-bench/ZELPDATA.GDB)
//
// Run by hand; never part of the tests.
#include "BenchSupport.h"

#include "platform/db/Database.h"
#include "platform/os/FirebirdRoot.h"
#include "platform/ui/GridQueryModel.h"
#include "purchases/engine/WarehouseLists.h"

#include <QApplication>

using namespace platform::db;

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ConnectionParams params;
    params.database = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/zelp-bench/ZELPDATA.GDB");
    params.user = QStringLiteral("SYSDBA");
    Connection db(params);

    for (bool withoutZero : {false, true}) {
        const lists::ListStatement s = purchases::warehouseStockStatement(1, withoutZero);
        for (bool whole : {false, true}) {
            int rows = 0;
            bench::report(whole ? (withoutZero ? "stock list, without zero stock, every row"
                                               : "stock list, every row")
                                : (withoutZero ? "stock list, without zero stock, first page"
                                               : "stock list, first page"),
                          bench::times(5, [&](int) {
                              platform::ui::QueryModel model(db);
                              s.applyTo(model);
                              model.open();
                              if (whole)
                                  model.fetchAll();
                              rows = model.rowCount();
                          }));
            bench::out() << "  rows: " << rows << "\n";
        }
    }
    bench::report("MALDEPOSTOK once per goods item", bench::times(1, [&](int) {
        Transaction tr(db);
        Query goods(tr, QStringLiteral("SELECT RECORD_NO FROM MAL ORDER BY ADI"));
        std::vector<int> all;
        for (goods.exec(); !goods.eof(); goods.next())
            all.push_back(int(goods.asInt(QStringLiteral("RECORD_NO"))));
        for (int mal : all) {
            Query q(tr, QStringLiteral("SELECT STOK FROM MALDEPOSTOK(:M) WHERE DEPOREC = 1"));
            q.bind(QStringLiteral("M"), mal).exec();
        }
    }));
    return 0;
}
