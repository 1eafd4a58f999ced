// How long the detail windows take to be on screen over the benchmark books
// (bench_procedures makes them; the agent's collections need
// KOMISYONCUTUMTAHSILATLAR of db/54): a goods item, the customer and the
// sub-account of the most sale lines, and the agent of the most
// sub-accounts, each window made, shown and computed three times.
//   bench_details [DATABASE]   (default /tmp/zelp-bench/ZELPDATA.GDB)
// Run by hand; never part of the tests.
#include "BenchSupport.h"

#include "details/Unit_EkHesap_Detay.h"
#include "details/Unit_Komisyoncu_Detay.h"
#include "details/Unit_Mal_Detay.h"
#include "details/Unit_Musteri_Detay.h"
#include "platform/db/Database.h"
#include "platform/os/FirebirdRoot.h"

#include <QApplication>

namespace {

int first(data::TZELPData& dm, const QString& sql, const char* column, int* count)
{
    platform::db::Query q(dm.ReadTransaction(), sql);
    q.exec();
    *count = q.eof() ? 0 : int(q.asInt("N"));
    return q.eof() ? 0 : int(q.asInt(column));
}

}  // namespace

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/zelp-bench/ZELPDATA.GDB");
    bench::DataModule dm;
    // The benchmark books have an empty branch.
    if (!dm.start(path, "Sube=\r\n"))
        return 1;

    int lines = 0, subAccounts = 0, goodsLines = 0;
    const int ekHesap = first(*dm,
                              "SELECT FIRST 1 EKHESAPRECORDNO, COUNT(*) AS N FROM SATISKALEM"
                              " GROUP BY EKHESAPRECORDNO ORDER BY 2 DESC",
                              "EKHESAPRECORDNO", &lines);
    int dummy = 0;
    const int musteri = first(*dm,
                              QStringLiteral("SELECT MUSTERIRECORDNO, 1 AS N FROM EKHESAP WHERE RECORD_NO = %1")
                                  .arg(ekHesap),
                              "MUSTERIRECORDNO", &dummy);
    const int komisyoncu = first(*dm,
                                 "SELECT FIRST 1 KOMISYONCURECORDNO, COUNT(*) AS N FROM EKHESAP"
                                 " WHERE KOMISYONCURECORDNO > 0 GROUP BY KOMISYONCURECORDNO ORDER BY 2 DESC",
                                 "KOMISYONCURECORDNO", &subAccounts);
    const int mal = first(*dm, "SELECT FIRST 1 MALRECORDNO, COUNT(*) AS N FROM SATISKALEM GROUP BY MALRECORDNO",
                          "MALRECORDNO", &goodsLines);
    bench::out() << "sub-account " << ekHesap << " (" << lines << " lines), customer " << musteri << ", agent "
                 << komisyoncu << " (" << subAccounts << " sub-accounts), goods " << mal << " (" << goodsLines
                 << " lines)\n";

    const auto window = [](QWidget* (*make)(const QVariantList&), int recordNo) {
        return bench::times(3, [=](int) {
            QWidget* w = make({recordNo});
            w->show();
            QCoreApplication::processEvents();
            delete w;
        });
    };
    bench::report("sub-account detail", window(&details::makeEkHesapDetay, ekHesap));
    bench::report("customer detail", window(&details::makeMusteriDetay, musteri));
    bench::report("agent detail", window(&details::makeKomisyoncuDetay, komisyoncu));
    bench::report("goods detail", window(&details::makeMalDetay, mal));
    return 0;
}
