// How long the customer list takes to be on screen over the benchmark books
// (bench_procedures makes them): the window made and loaded, both tabs'
// first pages and the balance totals; then its title clicks and a
// "Listele"; the same for the sub-account list; each beside the statement
// the grid runs, timed alone, and a hand-written statement for the same
// rows (the first page, or every row where the window reads them all).
// "Listele" with the options as they start (balances not above 0 left
// out) is timed in both lists beside the hand-written first page of the
// rows kept and their sums.  "Its statements" are every statement the
// window runs for what it shows (each tab's first page and the totals),
// timed alone; the rest of the window's figure is the window itself.  Then
// the customer and sub-account group totals beside two hand-written
// statements for the same rows (run alone, their first run is a program's
// first opening, its page cache not yet holding the four tables), then
// checked row by row against the procedures; then the agent lists and the sub-accounts
// with no agent with a title click (no hand-written statement); then the
// sold-goods list of the sub-account with the most sale lines.  The load
// average is printed at the start and the end.
//   bench_lists [DATABASE [PART]]   (default /tmp/zelp-bench/ZELPDATA.GDB; PART
//   one of customers, subaccounts, agents, groups, sold: that part alone)
// With BENCH_DUMP naming a folder, the customer and sub-account balance
// tabs are written there after their runs (bench/ListDump.h), every row
// with the totals, by name and by balance, with no limit, above 0, above
// 3,000 and above 10,000,000; the sub-accounts' statements of one
// group (the books name no group value the window could choose) read
// whole with their totals; and the customer and sub-account group totals
// windows at each level, so that two builds' lists compare row by row.
// Run by hand; never part of the tests.  The working folder is a temporary
// one with a ZELP.INI naming the database and an empty branch, as the
// benchmark books have.
#include "BenchSupport.h"
#include "ListDump.h"

#include "data/Unit_ZELPData.h"
#include "lists/BalanceOptionsPanel.h"
#include "lists/Unit_EkHesap_Kmsync_Listesi.h"
#include "lists/Unit_EkHesap_Listesi.h"
#include "lists/Unit_Grup_Toplamlar.h"
#include "lists/engine/HesapListReads.h"
#include "lists/engine/ListSums.h"
#include "lists/Unit_Komisyoncu_Listesi.h"
#include "lists/Unit_Musteri_Listesi.h"
#include "lists/Unit_SatilanMallarListesi.h"
#include "platform/os/FirebirdRoot.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <memory>
#include <utility>

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/zelp-bench/ZELPDATA.GDB");
    const QString part = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    auto runs = [&](const char* name) { return part.isEmpty() || part == QLatin1String(name) ? 3 : 0; };

    QTemporaryDir working, program;
    QFile ini(working.filePath(QStringLiteral("ZELP.INI")));
    if (!ini.open(QIODevice::WriteOnly))
        return 1;
    ini.write("[Z.E.L.P.]\r\nSube=\r\n[Database]\r\nName=" + path.toUtf8() + "\r\n");
    ini.close();
    QDir::setCurrent(working.path());

    data::TZELPData dm(data::SettingsFolders{working.path(), program.path()});
    if (!dm.DataModuleCreate()) {
        out << "start failed: " << dm.StartupFailure().text << "\n";
        return 1;
    }
    data::ZELPData = &dm;
    bench::reportLoad("at the start");
    // A message (a failed read) is printed, not left waiting for a click.
    platform::ui::MessageResponder answered([&](const platform::ui::Message& m) {
        out << "message: " << m.text << " / " << m.detail << "\n";
        out.flush();
        return platform::ui::MsgButton::Ok;
    });

    const platform::db::ReadHandle reader = dm.ReadTransaction();
    const int page = 200;   // the grids' page
    // The statement a grid runs, timed alone for its first page.
    auto gridStatementMs = [&](const lists::ListGrid& g) {
        return bench::statementMs(reader, g.model->sql(), page, g.statement.parameters());
    };
    // The same with its totals statement, when it has one.
    auto withTotalsMs = [&](const lists::ListGrid& g) {
        const double totals = g.totalsStatement.text().isEmpty()
                                  ? 0.0
                                  : bench::statementMs(reader, g.totalsStatement.text(), 0, g.totalsStatement.parameters());
        return gridStatementMs(g) + totals;
    };
    auto report = [&](const QString& what, double program, double statement, double hand) {
        out << what.leftJustified(58) << QStringLiteral(" program %1 ms (its statement %2 ms), hand SQL %3 ms\n")
                                            .arg(program, 0, 'f', 1)
                                            .arg(statement, 0, 'f', 1)
                                            .arg(hand, 0, 'f', 1);
        out.flush();
    };

    // Hand-written statements for the same rows: each customer's figures by
    // the indexes of the customer column, the first page in the order asked.
    // The balance is the tab's too, taken over the first page's sums.
    const QString customers = QStringLiteral(
        "SELECT P.*, P.SATIS - P.TAHSILAT AS BAKIYE FROM (SELECT FIRST %1 M.RECORD_NO, M.RECORD_ID, M.ID, M.ADI || ' ' || M.SOYADI AS ADSOYAD, M.TELEFON,"
        " (SELECT COUNT(*) FROM EKHESAP E WHERE E.MUSTERIRECORDNO = M.RECORD_NO AND E.RECORD_CODE + 0 > 0) AS SAYI,"
        " (SELECT COALESCE(SUM(T.SATIS), 0) FROM EKHESAPTOPLAM T WHERE T.MUSTERIRECORDNO = M.RECORD_NO) AS SATIS,"
        " (SELECT COALESCE(SUM(T.E_TAHSILAT + T.K_TAHSILAT), 0) FROM EKHESAPTOPLAM T"
        "   WHERE T.MUSTERIRECORDNO = M.RECORD_NO) AS TAHSILAT,"
        " (SELECT COALESCE(SUM(G.ACIK), 0) FROM EKHESAPGECIKEN G WHERE G.MUSTERIRECORDNO = M.RECORD_NO) AS GECIKEN"
        " FROM MUSTERI M WHERE M.RECORD_CODE + 0 > 0 AND M.RECORD_ID > 0 AND M.SUBE = '' ORDER BY %2) P")
        .arg(page);
    const QString byName = QStringLiteral("(M.ADI || ' ' || M.SOYADI) COLLATE PXW_TURK");
    // The sums of the listed customers' figures: the running totals and the
    // overdue amounts grouped per customer once, joined to the live customers
    // of the branch by the hash of their number (the quickest of the ways
    // tried that leaves out a deleted customer or one of another branch).
    const QString customerSums = QStringLiteral(
        "SELECT SUM(X.S), SUM(X.T), SUM(X.A)"
        " FROM (SELECT MUSTERIRECORDNO AS MUS, SUM(SATIS) AS S, SUM(E_TAHSILAT + K_TAHSILAT) AS T, 0e0 AS A"
        "       FROM EKHESAPTOPLAM GROUP BY 1"
        "       UNION ALL SELECT MUSTERIRECORDNO, 0e0, 0e0, SUM(ACIK) FROM EKHESAPGECIKEN GROUP BY 1) X"
        " JOIN MUSTERI M ON M.RECORD_NO = X.MUS + 0"
        " WHERE M.RECORD_CODE + 0 > 0 AND M.RECORD_ID > 0 AND M.SUBE = ''");
    // The customers with a balance above 0 by name: the first page, each
    // customer's balance by index; the sums of every such customer, the
    // running totals and the overdue amounts grouped once.
    const QString balanceAbove0 = QStringLiteral(
        " AND (SELECT SUM(T.SATIS) - SUM(T.E_TAHSILAT + T.K_TAHSILAT) FROM EKHESAPTOPLAM T"
        "      WHERE T.MUSTERIRECORDNO = M.RECORD_NO) > 0 ORDER BY");
    const QString positivePage = QString(customers).replace(QStringLiteral(" ORDER BY"), balanceAbove0).arg(byName);
    const QString positiveSums = QStringLiteral(
        "SELECT SUM(X.S), SUM(X.T), SUM(G.A)"
        " FROM (SELECT MUSTERIRECORDNO AS MUS, SUM(SATIS) AS S, SUM(E_TAHSILAT + K_TAHSILAT) AS T"
        "       FROM EKHESAPTOPLAM GROUP BY 1) X"
        " JOIN MUSTERI M ON M.RECORD_NO = X.MUS"
        " LEFT JOIN (SELECT MUSTERIRECORDNO AS MUS, SUM(ACIK) AS A FROM EKHESAPGECIKEN GROUP BY 1) G"
        "   ON G.MUS = M.RECORD_NO"
        " WHERE M.RECORD_CODE + 0 > 0 AND M.RECORD_ID > 0 AND M.SUBE = '' AND X.S - X.T > 0");

    // By balance, the largest first: the customers with their running
    // totals grouped once, by the hash of their number.
    const QString customersByBalance = QStringLiteral(
        "SELECT FIRST %1 M.RECORD_NO, M.RECORD_ID, M.ID, M.ADI || ' ' || M.SOYADI AS ADSOYAD, M.TELEFON, X.S, X.T,"
        " X.S - X.T AS B FROM MUSTERI M"
        " JOIN (SELECT MUSTERIRECORDNO AS MUS, SUM(SATIS) AS S, SUM(E_TAHSILAT + K_TAHSILAT) AS T"
        "       FROM EKHESAPTOPLAM GROUP BY 1) X ON X.MUS = M.RECORD_NO + 0"
        " WHERE M.RECORD_CODE + 0 > 0 AND M.RECORD_ID > 0 AND M.SUBE = ''%2 ORDER BY X.S - X.T DESC, M.RECORD_NO")
        .arg(page);

    // The same rows as the list by balance (no limit): the customers
    // without running totals too (balance 0), and the first page's overdue
    // amounts and counts of sub-accounts, each by its index.
    const QString customersByBalanceFair = QStringLiteral(
        "SELECT P.*, (SELECT COALESCE(SUM(G.ACIK), 0) FROM EKHESAPGECIKEN G WHERE G.MUSTERIRECORDNO = P.RECORD_NO),"
        " (SELECT COUNT(*) FROM EKHESAP E WHERE E.MUSTERIRECORDNO = P.RECORD_NO AND E.RECORD_CODE + 0 > 0)"
        " FROM (SELECT FIRST %1 M.RECORD_NO, M.RECORD_ID, M.ID, M.ADI || ' ' || M.SOYADI AS ADSOYAD, M.TELEFON,"
        "   X.S, X.T, X.B FROM MUSTERI M"
        "   JOIN (SELECT MUS, S, E + K AS T, S - (E + K) AS B FROM (SELECT MUSTERIRECORDNO AS MUS, SUM(SATIS) AS S,"
        "           SUM(E_TAHSILAT) AS E, SUM(K_TAHSILAT) AS K FROM EKHESAPTOPLAM GROUP BY 1)"
        "         UNION ALL SELECT N.RECORD_NO, 0e0, 0e0, 0e0 FROM MUSTERI N WHERE N.RECORD_CODE + 0 > 0"
        "           AND N.RECORD_ID > 0 AND N.SUBE = '' AND NOT EXISTS (SELECT 1 FROM EKHESAPTOPLAM T"
        "           WHERE T.MUSTERIRECORDNO = N.RECORD_NO)) X ON X.MUS = M.RECORD_NO + 0"
        "   WHERE M.RECORD_CODE + 0 > 0 AND M.RECORD_ID > 0 AND M.SUBE = '' ORDER BY X.B DESC, M.RECORD_NO) P")
        .arg(page);

    for (int run = 1; run <= runs("customers"); ++run) {
        QElapsedTimer t;
        t.start();
        auto* w = static_cast<lists::TForm_Musteri_Listesi*>(lists::makeMusteriListesi({}));
        w->show();
        QCoreApplication::processEvents();
        const qint64 shown = t.elapsed();
        // Both tabs' first pages and the balance totals.
        const double shownStatement = gridStatementMs(w->genel()) + withTotalsMs(w->bakiye());
        const double shownHand = bench::statementMs(reader, w->genel().model->sql(), page,
                                                    w->genel().statement.parameters())
                                 + bench::statementMs(reader, customers.arg(byName), page)
                                 + bench::statementMs(reader, customerSums);
        report(QStringLiteral("Müşteri Listesi run %1: on screen (%2 rows read)").arg(run).arg(w->bakiye().model->rowCount()),
               shown, shownStatement, shownHand);

        // Number, number descending, code, code descending, name, name
        // descending; codes and names in Turkish order, as the list sorts them.
        const std::pair<const char*, const char*> clicks[] = {
            {"NO_", "M.RECORD_ID"}, {"NO_", "M.RECORD_ID DESC"}, {"KODU_", "M.ID COLLATE PXW_TURK"},
            {"KODU_", "M.ID COLLATE PXW_TURK DESC"},
            {"ADI_", nullptr},      {"ADI_", nullptr}};
        for (const auto& [field, order] : clicks) {
            t.restart();
            w->titleClicked(w->bakiye(), w->bakiye().grid->columnOf(QString::fromLatin1(field)));
            const double sorted = double(t.nsecsElapsed()) / 1e6;
            const QString line = w->bakiye().statement.order().line();
            const QString handOrder = order ? QString::fromLatin1(order)
                                            : byName + (line.endsWith(QStringLiteral("DESC")) ? QStringLiteral(" DESC")
                                                                                               : QString());
            report(QStringLiteral("  title click, %1 (%2 rows read)").arg(line).arg(w->bakiye().model->rowCount()),
                   sorted, gridStatementMs(w->bakiye()), bench::statementMs(reader, customers.arg(handOrder), page));
        }
        t.restart();
        w->Listele();
        const qint64 listed = t.elapsed();
        report(QStringLiteral("  Listele, balances above 0 (%1 rows read, Bakiye %2)")
                   .arg(w->bakiye().model->rowCount())
                   .arg(w->Edit_Bakiye->text()),
               listed, withTotalsMs(w->bakiye()),
               bench::statementMs(reader, positivePage, page) + bench::statementMs(reader, positiveSums));
        // "Bakiyeye Göre Listele ": by balance, the largest first, every
        // balance and then those above 0.
        for (const bool aboveZero : {false, true}) {
            w->CB_BAKIYE->setChecked(true);
            w->CB_BAKIYE_2->setChecked(aboveZero);
            t.restart();
            w->Listele();
            const qint64 byBalance = t.elapsed();
            report(QStringLiteral("  Listele by balance%1 (%2 rows read, Bakiye %3)")
                       .arg(aboveZero ? QStringLiteral(", above 0") : QString())
                       .arg(w->bakiye().model->rowCount())
                       .arg(w->Edit_Bakiye->text()),
                   byBalance, withTotalsMs(w->bakiye()),
                   bench::statementMs(reader, aboveZero ? customersByBalance.arg(QStringLiteral(" AND X.S - X.T > 0"))
                                                        : customersByBalance.arg(QString()),
                                      page)
                       + bench::statementMs(reader, aboveZero ? positiveSums : customerSums));
            if (!aboveZero)
                out << QStringLiteral("    the same rows by hand (customers without running totals, overdue amounts"
                                      " and sub-accounts too): %1 ms\n")
                           .arg(bench::statementMs(reader, customersByBalanceFair, page)
                                    + bench::statementMs(reader, customerSums),
                                0, 'f', 0);
            // Title clicks on the list by balance: by number, then by name.
            for (const auto& [field, order] : {std::pair{"NO_", "M.RECORD_ID"}, std::pair{"ADI_", ""}}) {
                t.restart();
                w->titleClicked(w->bakiye(), w->bakiye().grid->columnOf(QString::fromLatin1(field)));
                const double sorted = double(t.nsecsElapsed()) / 1e6;
                report(QStringLiteral("    title click, %1 (%2 rows read)")
                           .arg(w->bakiye().statement.order().line())
                           .arg(w->bakiye().model->rowCount()),
                       sorted, gridStatementMs(w->bakiye()),
                       bench::statementMs(reader, customers.arg(*order ? QString::fromLatin1(order) : byName), page));
            }
        }
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The sub-account list: on screen by name, then its title clicks; by
    // hand each sub-account's figures by the indexes of the sub-account column.
    const QString subAccounts = QStringLiteral(
        "SELECT FIRST %1 E.RECORD_NO, M.RECORD_ID, M.ADI || ' ' || M.SOYADI AS ADSOYAD, E.ORTAK, M.TELEFON,"
        " (SELECT COALESCE(SUM(T.SATIS), 0) FROM EKHESAPTOPLAM T WHERE T.EKHESAPRECORDNO = E.RECORD_NO) AS SATIS,"
        " (SELECT COALESCE(SUM(T.E_TAHSILAT + T.K_TAHSILAT), 0) FROM EKHESAPTOPLAM T"
        "   WHERE T.EKHESAPRECORDNO = E.RECORD_NO) AS TAHSILAT,"
        " (SELECT COALESCE(SUM(G.ACIK), 0) FROM EKHESAPGECIKEN G WHERE G.EKHESAPRECORDNO = E.RECORD_NO) AS GECIKEN"
        " FROM MUSTERI M JOIN EKHESAP E ON E.MUSTERIRECORDNO = M.RECORD_NO"
        " WHERE M.RECORD_CODE + 0 > 0 AND M.RECORD_ID > 0 AND M.SUBE = '' AND E.RECORD_CODE + 0 > 0 ORDER BY %2")
        .arg(page);
    // Those with a balance above 0, as for the customers.
    const QString subAccountPositivePage =
        QString(subAccounts)
            .replace(QStringLiteral(" ORDER BY"),
                     QStringLiteral(" AND (SELECT SUM(T.SATIS) - SUM(T.E_TAHSILAT + T.K_TAHSILAT) FROM EKHESAPTOPLAM T"
                                    "      WHERE T.EKHESAPRECORDNO = E.RECORD_NO) > 0 ORDER BY"))
            .arg(byName + QStringLiteral(", M.RECORD_ID"));
    const QString subAccountPositiveSums = QStringLiteral(
        "SELECT SUM(X.S), SUM(X.T), SUM(G.A), COUNT(*)"
        " FROM (SELECT EKHESAPRECORDNO AS EH, SUM(SATIS) AS S, SUM(E_TAHSILAT + K_TAHSILAT) AS T"
        "       FROM EKHESAPTOPLAM GROUP BY 1) X"
        " JOIN EKHESAP E ON E.RECORD_NO = X.EH JOIN MUSTERI M ON M.RECORD_NO = E.MUSTERIRECORDNO"
        " LEFT JOIN (SELECT EKHESAPRECORDNO AS EH, SUM(ACIK) AS A FROM EKHESAPGECIKEN GROUP BY 1) G"
        "   ON G.EH = E.RECORD_NO"
        " WHERE M.RECORD_CODE + 0 > 0 AND M.RECORD_ID > 0 AND M.SUBE = '' AND E.RECORD_CODE + 0 > 0"
        "   AND X.S - X.T > 0");
    const QString subAccountsByBalance = QStringLiteral(
        "SELECT FIRST %1 E.RECORD_NO, M.RECORD_ID, M.ADI || ' ' || M.SOYADI AS ADSOYAD, E.ORTAK, M.TELEFON, X.S, X.T,"
        " X.S - X.T AS B FROM EKHESAP E JOIN MUSTERI M ON M.RECORD_NO = E.MUSTERIRECORDNO"
        " JOIN (SELECT EKHESAPRECORDNO AS EH, SUM(SATIS) AS S, SUM(E_TAHSILAT + K_TAHSILAT) AS T"
        "       FROM EKHESAPTOPLAM GROUP BY 1) X ON X.EH = E.RECORD_NO + 0"
        " WHERE M.RECORD_CODE + 0 > 0 AND M.RECORD_ID > 0 AND M.SUBE = '' AND E.RECORD_CODE + 0 > 0%2"
        " ORDER BY X.S - X.T DESC, E.RECORD_NO")
        .arg(page);
    // The sums of the listed sub-accounts' figures: each running total and
    // overdue amount joined by index to its live sub-account and customer of
    // the branch (quicker than grouping first or joining by hash).
    const QString subAccountSums = QStringLiteral(
        "SELECT SUM(X.S), SUM(X.T), SUM(X.A)"
        " FROM (SELECT EKHESAPRECORDNO AS EH, SATIS AS S, E_TAHSILAT + K_TAHSILAT AS T, 0e0 AS A FROM EKHESAPTOPLAM"
        "       UNION ALL SELECT EKHESAPRECORDNO, 0e0, 0e0, ACIK FROM EKHESAPGECIKEN) X"
        " JOIN EKHESAP E ON E.RECORD_NO = X.EH JOIN MUSTERI M ON M.RECORD_NO = E.MUSTERIRECORDNO"
        " WHERE M.RECORD_CODE + 0 > 0 AND M.RECORD_ID > 0 AND M.SUBE = '' AND E.RECORD_CODE + 0 > 0");
    for (int run = 1; run <= runs("subaccounts"); ++run) {
        QElapsedTimer t;
        t.start();
        auto* w = static_cast<lists::TForm_EkHesap_Listesi*>(lists::makeEkHesapListesi({}));
        w->show();
        QCoreApplication::processEvents();
        const qint64 shown = t.elapsed();
        lists::ListGrid& g = w->activeGrid();
        report(QStringLiteral("EkHesap Listesi run %1: on screen (%2 rows read)").arg(run).arg(g.model->rowCount()),
               shown, withTotalsMs(g),
               bench::statementMs(reader, subAccounts.arg(byName), page) + bench::statementMs(reader, subAccountSums));
        const std::pair<const char*, QString> clicks[] = {
            {"MS_NO", QStringLiteral("M.RECORD_ID")},
            {"MS_NO", QStringLiteral("M.RECORD_ID DESC")},
            {"MS_ADI", byName + QStringLiteral(", M.RECORD_ID")},
            {"MS_ADI", byName + QStringLiteral(" DESC, M.RECORD_ID DESC")}};
        for (const auto& [field, order] : clicks) {
            t.restart();
            w->titleClicked(g, g.grid->columnOf(QString::fromLatin1(field)));
            const qint64 sorted = t.elapsed();
            report(QStringLiteral("  title click, %1 (%2 rows read)").arg(g.statement.order().line()).arg(g.model->rowCount()),
                   sorted, gridStatementMs(g), bench::statementMs(reader, subAccounts.arg(order), page));
        }
        t.restart();
        w->Listele();
        const qint64 listed = t.elapsed();
        report(QStringLiteral("  Listele, balances above 0 (%1 rows read, Bakiye %2)")
                   .arg(g.model->rowCount())
                   .arg(w->Edit_Bakiye->text()),
               listed, withTotalsMs(g),
               bench::statementMs(reader, subAccountPositivePage, page)
                   + bench::statementMs(reader, subAccountPositiveSums));
        for (const bool aboveZero : {false, true}) {
            w->Options->CB_BAKIYE->setChecked(true);
            w->Options->CB_BAKIYE_2->setChecked(aboveZero);
            t.restart();
            w->Listele();
            const qint64 byBalance = t.elapsed();
            report(QStringLiteral("  Listele by balance%1 (%2 rows read, Bakiye %3)")
                       .arg(aboveZero ? QStringLiteral(", above 0") : QString())
                       .arg(g.model->rowCount())
                       .arg(w->Edit_Bakiye->text()),
                   byBalance, withTotalsMs(g),
                   bench::statementMs(reader, aboveZero ? subAccountsByBalance.arg(QStringLiteral(" AND X.S - X.T > 0"))
                                                        : subAccountsByBalance.arg(QString()),
                                      page)
                       + bench::statementMs(reader, aboveZero ? subAccountPositiveSums : subAccountSums));
            // Title clicks on the list by balance: by name, then by number.
            for (const auto& [field, order] : {std::pair{"MS_ADI", true}, std::pair{"MS_NO", false}}) {
                t.restart();
                w->titleClicked(g, g.grid->columnOf(QString::fromLatin1(field)));
                const double sorted = double(t.nsecsElapsed()) / 1e6;
                report(QStringLiteral("    title click, %1 (%2 rows read)").arg(g.statement.order().line()).arg(g.model->rowCount()),
                       sorted, gridStatementMs(g),
                       bench::statementMs(reader,
                                          subAccounts.arg(order ? byName + QStringLiteral(", M.RECORD_ID")
                                                                : QStringLiteral("M.RECORD_ID")),
                                          page));
            }
        }
        // A typed lower limit that leaves most sub-accounts out ("Alt Bakiye
        // Limiti" 3690 keeps a few hundred of the benchmark books' 40,000):
        // by balance, then the title clicks by name and number, each beside
        // the hand-written first page of the rows kept in that order (every
        // balance weighed in one pass, the rows kept sorted).
        const double limit = 3690;
        w->Options->CB_BAKIYE->setChecked(true);
        w->Options->CB_BAKIYE_2->setChecked(true);
        w->Options->CE_LIMIT->setValue(limit);
        t.restart();
        w->Listele();
        report(QStringLiteral("  Listele by balance above %1 (%2 rows read, Bakiye %3)")
                   .arg(limit)
                   .arg(g.model->rowCount())
                   .arg(w->Edit_Bakiye->text()),
               t.elapsed(), withTotalsMs(g), 0);
        const QString keptPage = QStringLiteral(
            "SELECT FIRST %1 E.RECORD_NO, M.RECORD_ID, M.ADI || ' ' || M.SOYADI AS ADSOYAD, E.ORTAK, M.TELEFON,"
            " B.BAKIYE, (SELECT COALESCE(SUM(G.ACIK), 0) FROM EKHESAPGECIKEN G WHERE G.EKHESAPRECORDNO = E.RECORD_NO)"
            " FROM EKHESAP_BAKIYELERI(NULL, NULL, NULL, '') B JOIN EKHESAP E ON E.RECORD_NO = B.EH_KAYIT_NO"
            " JOIN MUSTERI M ON M.RECORD_NO = E.MUSTERIRECORDNO WHERE B.BAKIYE > %2 AND M.RECORD_ID > 0 ORDER BY %3")
            .arg(page)
            .arg(limit);
        for (const auto& [field, order] : {std::pair{"MS_ADI", byName + QStringLiteral(", M.RECORD_ID")},
                                           std::pair{"MS_NO", QStringLiteral("M.RECORD_ID")}}) {
            t.restart();
            w->titleClicked(g, g.grid->columnOf(QString::fromLatin1(field)));
            const double sorted = double(t.nsecsElapsed()) / 1e6;
            report(QStringLiteral("    title click, %1 (%2 rows read)").arg(g.statement.order().line()).arg(g.model->rowCount()),
                   sorted, gridStatementMs(g), bench::statementMs(reader, keptPage.arg(order), page));
        }
        w->Options->CE_LIMIT->setValue(0);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The balance tabs written out for two builds to compare.
    if (!qEnvironmentVariableIsEmpty("BENCH_DUMP")) {
        struct Options {
            const char* name;
            bool byBalance, leaveOut;
            double limit;
        };
        const Options cases[] = {{"by name", false, false, 0},          {"by name above 0", false, true, 0},
                                 {"by name above 3000", false, true, 3000}, {"by name above 1e7", false, true, 1e7},
                                 {"by balance", true, false, 0},        {"by balance above 0", true, true, 0},
                                 {"by balance above 3000", true, true, 3000},
                                 {"by balance above 1e7", true, true, 1e7}};
        auto dumpWindow = [&](const char* list, lists::ListWindow* w, lists::BalanceOptionsPanel* panel) {
            w->show();
            QCoreApplication::processEvents();
            for (const Options& c : cases) {
                panel->CB_BAKIYE->setChecked(c.byBalance);
                panel->CB_BAKIYE_2->setChecked(c.leaveOut);
                panel->CE_LIMIT->setValue(c.limit);
                panel->take();
                w->FormShow();
                bench::dumpList(w, QStringLiteral("%1 %2").arg(QString::fromLatin1(list), QString::fromLatin1(c.name)), 1);
            }
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        auto* subAccountsWindow = static_cast<lists::TForm_EkHesap_Listesi*>(lists::makeEkHesapListesi({}));
        dumpWindow("subaccounts", subAccountsWindow, subAccountsWindow->Options);
        auto* customersWindow = static_cast<lists::TForm_Musteri_Listesi*>(lists::makeMusteriListesi({}));
        dumpWindow("customers", customersWindow, customersWindow->findChild<lists::BalanceOptionsPanel*>());
        // One group's sub-accounts, the statements read whole.
        for (const Options& c : cases) {
            const lists::SubAccountFilter filter{QString(""), QStringLiteral("DOMATES"), {}, {}};
            const lists::BalanceOptions options{c.leaveOut, c.limit, c.byBalance};
            const lists::ListStatement rows = lists::subAccountBalancesStatement(filter, options);
            // No totals statement: the rows carry their totals.
            const lists::ListStatement totals = lists::subAccountBalanceTotalsStatement(filter, options);
            const bool carried = totals.text().isEmpty();
            QFile f(QDir(qEnvironmentVariable("BENCH_DUMP"))
                        .filePath(QStringLiteral("subaccounts_DOMATES_%1.txt").arg(QString::fromLatin1(c.name)).replace(u' ', u'_')));
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                continue;
            QTextStream s(&f);
            const QStringList fields{QStringLiteral("SATIS"), QStringLiteral("T_TAHSILAT"), QStringLiteral("BAKIYE"),
                                     QStringLiteral("GECIKEN")};
            platform::db::Query q(reader, rows.text());
            rows.bindTo(q);
            QMap<QString, double> sums;
            int count = 0;
            for (q.exec(); !q.eof(); q.next(), ++count) {
                s << q.asInt(QStringLiteral("EH_KAYIT_NO")) << '\t' << q.asInt(QStringLiteral("MS_NO"));
                for (const QString& field : fields)
                    s << '\t' << QString::number(q.asDouble(field), 'f', 2);
                s << '\n';
                if (count == 0 && carried) {
                    for (const QString& field : fields)
                        sums[field] = q.asDouble(QStringLiteral("SUM_") + field);
                    sums[QStringLiteral("SATIR_SAYISI")] = q.asDouble(QStringLiteral("ROW_COUNT_"));
                }
            }
            if (!carried)
                sums = lists::readListSums(reader, totals, fields + QStringList{QStringLiteral("SATIR_SAYISI")});
            for (auto it = sums.cbegin(); it != sums.cend(); ++it)
                s << it.key() << '=' << QString::number(it.value(), 'f', 2) << '\n';
        }
    }

    // The sub-account and agent lists and the group totals: on screen, then a
    // title click.
    auto timeWindow = [&](const char* what, QWidget* (*make)(const QVariantList&), const char* sortField) {
        for (int run = 1; run <= runs("agents"); ++run) {
            QElapsedTimer t;
            t.start();
            auto* w = static_cast<lists::ListWindow*>(make({}));
            w->show();
            QCoreApplication::processEvents();
            const qint64 shown = t.elapsed();
            lists::ListGrid& g = w->activeGrid();
            out << what << " run " << run << ": on screen " << shown << " ms (" << g.model->rowCount() << " rows read)";
            // A click that leaves the order as it was (a list sorted in
            // memory, a column not sortable) is said to be so, not timed.
            if (sortField) {
                const QString before = g.statement.order().line();
                t.restart();
                w->titleClicked(g, g.grid->columnOf(QString::fromLatin1(sortField)));
                const qint64 sorted = t.elapsed();
                const QString after = g.statement.order().line();
                if (after == before)
                    out << ", title click on " << sortField << " left the order as it was";
                else
                    out << ", title click, " << after << " " << sorted << " ms";
            } else {
                out << ", no title click";
            }
            out << "\n";
            out.flush();
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    timeWindow("Komisyoncu Listesi", &lists::makeKomisyoncuListesi, "ADI_");
    timeWindow("Komisyoncu EkHesap Listesi, Kendisi Ödüyor", &lists::makeEkHesapKmsyncListesi, "F_1");
    timeWindow("Komisyoncu Grup Toplamları", &lists::makeKomisyoncuGrupToplamlar, nullptr);

    // The customer and sub-account group totals of the first level, beside
    // two hand-written statements for the same rows: each sub-account with
    // its customer by key and its running totals and overdue amount grouped
    // by sub-account (nested by the sub-account's key), summed per group
    // value; and every sub-account's figures summed in one grouped union
    // joined to the sub-accounts and customers.  The best of the two is
    // reported.
    const QString groupByKeys = QStringLiteral(
        "SELECT COALESCE(%1, '') AS G, COUNT(*), SUM(IIF(E.KOMISYONCURECORDNO > 0, 1, 0)), SUM(T.S),"
        " SUM(IIF(E.KOMISYONCURECORDNO > 0, T.S, 0)), SUM(T.F), SUM(T.V), SUM(T.ET), SUM(T.KT), SUM(T.C), SUM(V.A)"
        " FROM EKHESAP E JOIN MUSTERI M ON M.RECORD_NO = E.MUSTERIRECORDNO"
        " LEFT JOIN (SELECT EKHESAPRECORDNO AS EH, SUM(FIS_ADET) AS F, SUM(SATIS) AS S, SUM(VADEFARKI) AS V,"
        "   SUM(E_TAHSILAT) AS ET, SUM(K_TAHSILAT) AS KT, SUM(T_ADET) AS C FROM EKHESAPTOPLAM GROUP BY 1) T"
        "   ON T.EH = E.RECORD_NO"
        " LEFT JOIN (SELECT EKHESAPRECORDNO AS EH, SUM(ACIK) AS A FROM EKHESAPGECIKEN GROUP BY 1) V ON V.EH = E.RECORD_NO"
        " WHERE E.RECORD_CODE + 0 > 0 AND M.RECORD_CODE + 0 > 0 AND M.RECORD_ID + 0 > 0 AND M.SUBE = ''"
        " GROUP BY 1 ORDER BY 1");
    const QString groupByUnion = QStringLiteral(
        "SELECT COALESCE(%1, '') AS G, COUNT(*), SUM(IIF(E.KOMISYONCURECORDNO > 0, 1, 0)), SUM(X.S),"
        " SUM(IIF(E.KOMISYONCURECORDNO > 0, X.S, 0)), SUM(X.F), SUM(X.V), SUM(X.ET), SUM(X.KT), SUM(X.C), SUM(X.GE)"
        " FROM (SELECT EH, SUM(S) AS S, SUM(F) AS F, SUM(V) AS V, SUM(ET) AS ET, SUM(KT) AS KT, SUM(C) AS C,"
        "   SUM(GE) AS GE FROM (SELECT RECORD_NO AS EH, 0e0 AS S, 0 AS F, 0e0 AS V, 0e0 AS ET, 0e0 AS KT, 0 AS C,"
        "   0e0 AS GE FROM EKHESAP UNION ALL SELECT EKHESAPRECORDNO, SATIS, FIS_ADET, VADEFARKI, E_TAHSILAT,"
        "   K_TAHSILAT, T_ADET, 0e0 FROM EKHESAPTOPLAM UNION ALL SELECT EKHESAPRECORDNO, 0e0, 0, 0e0, 0e0, 0e0, 0,"
        "   ACIK FROM EKHESAPGECIKEN) GROUP BY EH) X"
        " JOIN EKHESAP E ON E.RECORD_NO = X.EH JOIN MUSTERI M ON M.RECORD_NO = E.MUSTERIRECORDNO"
        " WHERE E.RECORD_CODE + 0 > 0 AND M.RECORD_CODE + 0 > 0 AND M.RECORD_ID + 0 > 0 AND M.SUBE = ''"
        " GROUP BY 1 ORDER BY 1");
    // "Its statements": the program's read of the four tables, which the
    // window sums itself (lists::readGroupTotals), timed alone; beside it the
    // database's procedure for the same rows.
    std::unique_ptr<QMainWindow> mainWindow;
    bool firstOpening = true;
    auto timeGroupTotals = [&](const char* what, QWidget* (*make)(const QVariantList&), const QString& group,
                               lists::GroupTotals kind, const QString& procedure) {
        for (int run = 1; run <= runs("groups"); ++run) {
            QElapsedTimer t;
            t.start();
            auto* w = static_cast<lists::ListWindow*>(make({}));
            w->show();
            QCoreApplication::processEvents();
            const qint64 shown = t.elapsed();
            lists::ListGrid& g = w->activeGrid();
            t.restart();
            const auto read = lists::readGroupTotals(reader, kind, 1, QString(""));
            const double statement = double(t.nsecsElapsed()) / 1e6;
            const double byProcedure = bench::statementMs(reader, QStringLiteral("SELECT * FROM %1('')").arg(procedure));
            const double byKeys = bench::statementMs(reader, groupByKeys.arg(group));
            const double byUnion = bench::statementMs(reader, groupByUnion.arg(group));
            report(QStringLiteral("%1 run %2%3: on screen (%4 rows; read %5)").arg(QString::fromUtf8(what)).arg(run)
                       .arg(mainWindow && firstOpening ? QStringLiteral(", first opening") : QString())
                       .arg(g.model->rowCount()).arg(read.size()),
                   shown, statement, std::min(byKeys, byUnion));
            out << QStringLiteral("  hand SQL: by keys %1 ms, grouped union %2 ms; procedure %3 %4 ms\n")
                       .arg(byKeys, 0, 'f', 0)
                       .arg(byUnion, 0, 'f', 0)
                       .arg(procedure)
                       .arg(byProcedure, 0, 'f', 0);
            out.flush();
            firstOpening = false;
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    // Run alone, the first run of the customer group totals is a program's
    // first opening: its attachment has not read the four tables yet.  A
    // program shows its main window before any list; a stand-in here, timed
    // apart, bears the first window's own cost (style, fonts, first paint).
    if (part == QLatin1String("groups")) {
        QElapsedTimer t;
        t.start();
        mainWindow = std::make_unique<QMainWindow>();
        mainWindow->menuBar()->addMenu(QStringLiteral("Dosya"));
        mainWindow->setCentralWidget(new QLabel(QStringLiteral("Z.E.L.P.")));
        mainWindow->show();
        QCoreApplication::processEvents();
        out << "the main window's stand-in on screen in " << t.elapsed() << " ms\n";
    }
    timeGroupTotals("Müşteri Grup Toplamları", &lists::makeMusteriGrupToplamlar, QStringLiteral("M.GRUP1"),
                    lists::GroupTotals::Musteri, QStringLiteral("MUSTERI1GRUPTOPLAM"));
    timeGroupTotals("Ek Hesap Grup Toplamları", &lists::makeEkHesapGrupToplamlar, QStringLiteral("E.GRUP1"),
                    lists::GroupTotals::EkHesap, QStringLiteral("EKHESAP1GRUPTOPLAM"));
    // The program's rows against the procedures' for every level, row by
    // row, each figure to the cent (after the timed runs, whose first run is
    // then a program's first opening).
    if (runs("groups") > 0) {
        for (const lists::GroupTotals kind : {lists::GroupTotals::Musteri, lists::GroupTotals::EkHesap})
            for (int level = 1; level <= 3; ++level) {
                const QString procedure = QStringLiteral("%1%2GRUPTOPLAM")
                                              .arg(kind == lists::GroupTotals::Musteri ? "MUSTERI" : "EKHESAP")
                                              .arg(level);
                platform::db::Query q(reader, QStringLiteral("SELECT * FROM %1('')").arg(procedure));
                const auto read = lists::readGroupTotals(reader, kind, level, QString(""));
                size_t row = 0, differ = 0;
                for (q.exec(); !q.eof(); q.next(), ++row) {
                    bool same = row < read.size() && read[row][0].toString() == q.asString(QStringLiteral("GRUPADI"));
                    for (int i = 1; same && i < lists::kGroupTotalsFields.size(); ++i)
                        same = std::llround(read[row][size_t(i)].toDouble() * 100)
                               == std::llround(q.asDouble(lists::kGroupTotalsFields[i]) * 100);
                    differ += same ? 0 : 1;
                }
                out << procedure << ": " << row << " rows, the program's " << read.size() << ", "
                    << (differ == 0 && row == read.size() ? QStringLiteral("the same row by row")
                                                          : QStringLiteral("%1 rows differ").arg(differ))
                    << "\n";
            }
        out.flush();
        // Each level of both windows as they show it, for two builds to compare.
        if (!qEnvironmentVariableIsEmpty("BENCH_DUMP"))
            for (const auto& [name, make] : {std::pair{"customer", &lists::makeMusteriGrupToplamlar},
                                             std::pair{"subaccount", &lists::makeEkHesapGrupToplamlar}}) {
                auto* w = static_cast<lists::GrupToplamlarListesi*>(make({}));
                w->show();
                QCoreApplication::processEvents();
                for (int level = 1; level <= 3; ++level) {
                    w->RG_Grup->button(level - 1)->click();
                    bench::dumpList(w, QStringLiteral("groups %1 level %2").arg(QString::fromLatin1(name)).arg(level));
                }
                w->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
    }

    // The sold-goods list of the sub-account with the most sale lines.
    int ekHesap = 0, lines = 0;
    if (runs("sold") > 0) {
        platform::db::Query q(dm.ReadTransaction(),
                              "Select First 1 EKHESAPRECORDNO, Count(*) As N From SATISKALEM"
                              " Group By EKHESAPRECORDNO Order By 2 Desc");
        q.exec();
        if (!q.eof()) {
            ekHesap = q.asInt(QStringLiteral("EKHESAPRECORDNO"));
            lines = q.asInt(QStringLiteral("N"));
        }
    }
    for (int run = 1; run <= runs("sold") && ekHesap > 0; ++run) {
        QElapsedTimer t;
        t.start();
        QWidget* w = lists::makeSatilanMallarListesi({ekHesap});
        w->show();
        QCoreApplication::processEvents();
        out << "sold goods of sub-account " << ekHesap << " (" << lines << " lines): on screen " << t.elapsed()
            << " ms\n";
        out.flush();
        w->close();
    }
    delete lists::Form_SatilanMallarListesi.data();
    bench::reportLoad("at the end");
    data::ZELPData = nullptr;
    return 0;
}
