// How long the agent's sub-accounts text and the current account, supplier
// and bank details take to be on screen over the benchmark books
// (bench_procedures makes them): the window made, shown (which reads and
// builds everything) and closed, for the busiest agent, account, supplier
// and bank.
//   bench_account_details [DATABASE]   (default /tmp/zelp-bench/ZELPDATA.GDB)
// Run by hand; never part of the tests.
#include "BenchSupport.h"

#include "details/Unit_BankaDetay.h"
#include "details/Unit_CariDetay.h"
#include "details/Unit_FirmaDetay.h"
#include "details/Unit_Komisyoncu_EkHesaplar_Detay.h"
#include "platform/db/Database.h"
#include "platform/os/FirebirdRoot.h"

#include <QApplication>

namespace {

// The first column of the first row of `sql` (0 when there is none).
int busiest(data::TZELPData& dm, const QString& sql, int* count)
{
    // The result is read by the names K and N, not by position, so a statement passed here must
    // give both aliases. With no row, both the key and *count become 0, and the caller goes on
    // with record number 0.
    platform::db::Query q(dm.ReadTransaction(), sql);
    q.exec();
    *count = q.eof() ? 0 : int(q.asInt("N"));
    return q.eof() ? 0 : int(q.asInt("K"));
}

// Every run makes a fresh window through the factory, which takes its record number as a
// one-element list. The deletion falls inside the timed step too, so the figure covers the
// window's whole life.
void timeWindow(const char* what, QWidget* (*factory)(const QVariantList&), int recordNo)
{
    bench::report(what, bench::times(7, [&](int) {
                      QWidget* w = factory({recordNo});
                      // Keeps close() from arranging the deletion itself: the window stays owned
                      // by this step, and the delete below frees it within the same run. main
                      // never enters the event loop, which a deferred deletion would wait for.
                      w->setAttribute(Qt::WA_DeleteOnClose, false);
                      w->show();
                      w->close();
                      delete w;
                  }));
}

}  // namespace

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    // Qt picks its platform plugin while QApplication is constructed, so this must come first. It
    // replaces any value from the environment, and the windows then need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/zelp-bench/ZELPDATA.GDB");
    // Declared after app because start() asks QCoreApplication for the program's folder; being
    // destroyed in reverse order, the data module also goes before the application.
    bench::DataModule dm;
    if (!dm.start(path))
        return 1;

    // Overwritten by each busiest() call, so a count has to be printed before the next search.
    int n = 0;
    const int agent = busiest(*dm,
                              "SELECT FIRST 1 KOMISYONCURECORDNO AS K, COUNT(*) AS N FROM EKHESAP"
                              " WHERE RECORD_CODE IN (1, 3) AND KOMISYONCURECORDNO > 0 GROUP BY 1 ORDER BY 2 DESC",
                              &n);
    int lines = 0;
    {
        // The join gives one row per sale line, so sub-accounts without lines add nothing. The
        // block ends the query before the timing starts.
        platform::db::Query q(dm->ReadTransaction(),
                              "SELECT COUNT(*) AS N FROM EKHESAP E JOIN SATISKALEM K ON K.EKHESAPRECORDNO = E.RECORD_NO"
                              " WHERE E.KOMISYONCURECORDNO = :K AND E.RECORD_CODE IN (1, 3)");
        q.bind("K", agent);
        q.exec();
        lines = int(q.asInt("N"));
    }
    bench::out() << "agent " << agent << ": " << n << " sub-accounts, " << lines << " sale lines\n";
    // Read without a window, so the next figure less this one is roughly the cost of building and
    // showing it. Of three sorted runs, report() takes the second as the median.
    bench::report("agent's sub-accounts, text alone", bench::times(3, [&](int) {
                      details::readAgentSubAccounts(dm->ReadTransaction(), agent, false);
                  }));
    timeWindow("agent's sub-accounts, shown", &details::makeKomisyoncuEkHesaplarDetay, agent);

    // A movement counts once for each side: debit 5 and credit 9 add one to both accounts, while
    // debit 5 and credit 0 add only to 5. UNION without ALL would merge equal numbers and leave
    // every count at 1.
    const int account = busiest(*dm,
                                "SELECT FIRST 1 K, COUNT(*) AS N FROM (SELECT BORCLUCARIRECORDNO AS K FROM CARIISLEM"
                                " UNION ALL SELECT ALACAKLICARIRECORDNO FROM CARIISLEM) WHERE K > 0"
                                " GROUP BY 1 ORDER BY 2 DESC",
                                &n);
    bench::out() << "account " << account << ": " << n << " movements\n";
    timeWindow("current account detail, shown", &details::makeCariDetay, account);
    // By hand: the card, the two sums and the movements summed by month,
    // each through the indexes of the account columns.
    const QVariantMap cari{{QStringLiteral("n"), account}};
    // The times statementMs returns are dropped; the figure is that of the outer run, all three
    // statements together.
    bench::report("current account detail, hand SQL", bench::times(7, [&](int) {
                      const platform::db::ReadHandle reader = dm->ReadTransaction();
                      bench::statementMs(reader, QStringLiteral("SELECT RECORD_ID, ID, ADI FROM CARI WHERE RECORD_NO = :n"),
                                         0, cari);
                      // RDB$DATABASE holds a single row, so both sums come back as one row. The +
                      // 0 keeps an index on RECORD_CODE out of the plan.
                      bench::statementMs(reader,
                                         QStringLiteral("SELECT (SELECT SUM(MEBLAG) FROM CARIISLEM WHERE BORCLUCARIRECORDNO"
                                                        " = :n AND RECORD_CODE + 0 > 0), (SELECT SUM(MEBLAG) FROM CARIISLEM"
                                                        " WHERE ALACAKLICARIRECORDNO = :n AND RECORD_CODE + 0 > 0)"
                                                        " FROM RDB$DATABASE"),
                                         0, cari);
                      // The IIFs split one pass into two sums: for account 7, a debit of 100 and a
                      // credit of 40 in the same month give 100 and 40.
                      bench::statementMs(reader,
                                         QStringLiteral("SELECT EXTRACT(YEAR FROM ISLEMTARIHI), EXTRACT(MONTH FROM"
                                                        " ISLEMTARIHI), SUM(IIF(BORCLUCARIRECORDNO = :n, MEBLAG, 0)),"
                                                        " SUM(IIF(ALACAKLICARIRECORDNO = :n, MEBLAG, 0)) FROM CARIISLEM"
                                                        " WHERE (BORCLUCARIRECORDNO = :n OR ALACAKLICARIRECORDNO = :n)"
                                                        " AND RECORD_CODE + 0 > 0 GROUP BY 1, 2"),
                                         0, cari);
                  }));
    // The movements through the statement procedure, as the window read them before.
    bench::report("  its movements by month through CARIISLEMLER", bench::times(3, [&](int) {
                      // Matches only the last of the three hand statements, so it compares with a
                      // part of the figure above.
                      bench::statementMs(dm->ReadTransaction(),
                                         QStringLiteral("SELECT EXTRACT(YEAR FROM TARIH), EXTRACT(MONTH FROM TARIH),"
                                                        " SUM(BORC), SUM(ALACAK) FROM CARIISLEMLER(:n, NULL, NULL)"
                                                        " GROUP BY 1, 2"),
                                         0, cari);
                  }));

    const int firma = busiest(*dm,
                              "SELECT FIRST 1 FIRMARECORDNO AS K, COUNT(*) AS N FROM ALISFATURA GROUP BY 1"
                              " ORDER BY 2 DESC",
                              &n);
    bench::out() << "supplier " << firma << ": " << n << " purchases\n";
    timeWindow("supplier detail, shown", &details::makeFirmaDetay, firma);

    // Takes the lowest record number, not a count; the constant N is there because busiest() reads
    // that column.
    const int banka = busiest(*dm, "SELECT FIRST 1 RECORD_NO AS K, 0 AS N FROM BANKA ORDER BY RECORD_NO", &n);
    timeWindow("bank detail, shown", &details::makeBankaDetay, banka);
    return 0;
}
