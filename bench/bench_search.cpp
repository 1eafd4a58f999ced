// Times a keystroke of the customer card's search while typing on the
// benchmark database (made by bench_procedures): the card's own statement,
// read whole (as every keystroke once did) or as the first page the list
// shows, the rest fetched as it scrolls.
//
//   bench_search [DATABASE]   (default /tmp/zelp-bench/ZELPDATA.GDB)
//
// Run by hand; never part of the tests.
#include "platform/db/Database.h"
#include "platform/os/FirebirdRoot.h"
#include "platform/ui/GridQueryModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>

using namespace platform::db;

namespace {

// The customer card's name search, as the card builds it.
const QString kSql = QStringLiteral(
    "SELECT RECORD_NO, RECORD_CODE, RECORD_ID, ID, ADI, SOYADI, UNVAN, TELEFON, CEPTLFN, FAX, BABAADI, ADRES, "
    "CIFTCIBELGENO, VERGIDAIRESI, VERGINO, ILCE, SEHIR, GRUP1, GRUP2, GRUP3, RISK FROM MUSTERI "
    "WHERE RECORD_CODE + 0 > 0 AND UPPER(ADI COLLATE PXW_TURK) STARTING WITH UPPER(CAST(:P0 AS VARCHAR(20)) "
    "COLLATE PXW_TURK) ORDER BY ADI, SOYADI");

struct Figures {
    double median = 0, worst = 0;
    int rows = 0;
};

Figures keystroke(Connection& db, const QString& prefix, bool whole)
{
    std::vector<double> ms;
    int rows = 0;
    for (int run = 0; run < 9; ++run) {
        platform::ui::QueryModel model(db);
        model.setSql(kSql);
        QElapsedTimer t;
        t.start();
        model.bind(QStringLiteral("P0"), prefix);
        model.open();
        if (whole)
            model.fetchAll();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        rows = model.rowCount();
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back(), rows};
}

}  // namespace

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/zelp-bench/ZELPDATA.GDB");
    QTextStream out(stdout);
    ConnectionParams params;
    params.database = path;
    params.user = QStringLiteral("SYSDBA");
    Connection db(params);
    for (const QString& prefix : {QStringLiteral("Ç"), QStringLiteral("ÇİFTÇİ1"), QStringLiteral("ÇİFTÇİ12"),
                                  QStringLiteral("ÇİFTÇİ123")}) {
        const Figures whole = keystroke(db, prefix, true);
        const Figures page = keystroke(db, prefix, false);
        out << QStringLiteral("prefix %1: every row %2 ms (worst %3, %4 rows); first page %5 ms (worst %6, %7 rows)\n")
                   .arg(prefix, -10)
                   .arg(whole.median, 0, 'f', 2)
                   .arg(whole.worst, 0, 'f', 2)
                   .arg(whole.rows)
                   .arg(page.median, 0, 'f', 2)
                   .arg(page.worst, 0, 'f', 2)
                   .arg(page.rows);
        out.flush();
    }
    return 0;
}
