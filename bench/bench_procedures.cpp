// Times the shared stored procedures on a database the size of decades of a
// dealer's books: 20,000 customers, 40,000 sub-accounts, 2,000 goods,
// 1,000,000 sale lines (each with the stock movement the database makes for
// it), 80,000 collections with 500,000 shares on paid lines, 40,000 cash moves.
//
//   bench_procedures [--customers N] [--no-fold] [DATABASE]   (default /tmp/zelp-bench/ZELPDATA.GDB)
//
// --customers makes smaller books (N customers, fifty sale lines each, one
// goods item per ten customers up to 2,000) for a quick try.  --no-fold
// leaves the running totals as the filling added them (books whose totals
// were never folded, for timing the lists and the programs' fold on them).  The database
// is made and filled on the first run (several minutes at full size) and
// reused afterwards.  Sale lines are made in ascending date, interleaved
// across customers, as real books grow.  The running totals the filling
// added are folded in steps, as the programs fold them, each step timed.
// Run by hand; never part of the tests.
#include "data/TotalsFold.h"
#include "platform/db/Database.h"
#include "platform/os/FirebirdRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace platform::db;

namespace {

QTextStream out(stdout);

// Each fill step is one EXECUTE BLOCK: the rows are made inside the engine.
const char* const kFillSteps[] = {
    // Agents 1..50.
    R"(EXECUTE BLOCK AS DECLARE i INT = 1; BEGIN
  WHILE (i <= 50) DO BEGIN
    INSERT INTO KOMISYONCU (RECORD_CODE, RECORD_ID, ID, ADI, SOYADI, HALNO, SIRKETADI, GRUP, ADRES, SEHIR, SATISDURDUR)
    VALUES (1, :i, LPAD(:i, 8, '0'), 'KOMİSYONCU', 'SOYAD ' || :i, :i, 'ŞİRKET', 'GENEL', 'HAL', 'ANTALYA', 0);
    i = i + 1;
  END
END)",
    // Goods 1..2000 (fewer in small books).
    R"(EXECUTE BLOCK AS DECLARE i INT = 1; BEGIN
  WHILE (i <= %GOODS%) DO BEGIN
    INSERT INTO MAL (RECORD_CODE, RECORD_ID, ID, ADI, BARKOD, BIRIM, FIRMARECORDNO, GRUP1, KDVORANI, VADEFARKIORANI,
                     KARORANI, KRITIKSEVIYE, SATISFIYATI1, SATISFIYATI2, SATISFIYATI3, SATISFIYATI4, MALIYETTIPI,
                     DEVIRMIKTARI, DEVIRMALIYETI, DEVIRMIKTARIFATURASIZ, DEVIRMALIYETIFATURASIZ)
    VALUES (1, :i, LPAD(:i, 8, '0'), 'İLAÇ ' || :i, '869' || LPAD(:i, 10, '0'), 'ADET', 0, 'İLAÇLAR', 18, 8,
            10, 0, 10 + MOD(:i, 90), 11, 12, 13, 1, 100, 5, 0, 0);
    i = i + 1;
  END
END)",
    // Customers 1..20000 (or as many as asked; each gets its ledger account from the database).
    R"(EXECUTE BLOCK AS DECLARE i INT = 1; BEGIN
  WHILE (i <= %CUSTOMERS%) DO BEGIN
    INSERT INTO MUSTERI (RECORD_CODE, RECORD_ID, ID, SUBE, ADI, SOYADI, UNVAN, GRUP1, ADRES, SEHIR, RISK, OZEL)
    VALUES (1, :i, LPAD(:i, 8, '0'), '', 'ÇİFTÇİ' || MOD(:i, 997), 'ŞAHİN' || :i, '', 'KÖY ' || MOD(:i, 40),
            'KÖY YOLU', 'ANTALYA', 0, 0);
    i = i + 1;
  END
END)",
    // Two sub-accounts per customer, an agent on every third.
    R"(EXECUTE BLOCK AS DECLARE m INT; DECLARE k INT = 0; BEGIN
  FOR SELECT RECORD_NO FROM MUSTERI WHERE RECORD_NO > 0 ORDER BY RECORD_NO INTO :m DO BEGIN
    INSERT INTO EKHESAP (RECORD_CODE, MUSTERIRECORDNO, KOMISYONCURECORDNO, DANISMANRECORDNO, GRUP1, GRUP2,
                         SATISFIYATSEVIYESI, BORCDEGERLENDIRMETIPI)
    VALUES (1, :m, IIF(MOD(:k, 3) = 0, 1 + MOD(:k, 50), 0), 0, 'DOMATES', 'SERA', 1, 1);
    INSERT INTO EKHESAP (RECORD_CODE, MUSTERIRECORDNO, KOMISYONCURECORDNO, DANISMANRECORDNO, GRUP1, GRUP2,
                         SATISFIYATSEVIYESI, BORCDEGERLENDIRMETIPI)
    VALUES (1, :m, 0, 0, 'BİBER', 'TARLA', 2, 1);
    k = k + 1;
  END
END)",
    // Five slips of five lines per sub-account: 1,000,000 lines over ten
    // years, made in ascending date as the books grow, consecutive slips
    // belonging to sub-accounts far apart (the k-th slip goes to sub-account
    // k * 7919 mod their count, so each gets five); every other line is
    // paid; due dates on most.
    R"(EXECUTE BLOCK AS
  DECLARE lo INT; DECLARE cnt INT; DECLARE total INT; DECLARE k INT = 0;
  DECLARE e INT; DECLARE m INT; DECLARE a INT; DECLARE f INT; DECLARE l INT;
  DECLARE d DATE; DECLARE mal INT; DECLARE n INT = 0; DECLARE toplam DOUBLE PRECISION;
BEGIN
  SELECT MIN(RECORD_NO), COUNT(*) FROM EKHESAP WHERE RECORD_NO > 0 INTO :lo, :cnt;
  total = cnt * 5;
  WHILE (k < total) DO BEGIN
    d = DATEADD(CAST(:k AS BIGINT) * 3650 / :total DAY TO DATE '2016-01-01');
    e = :lo + MOD(CAST(:k AS BIGINT) * 7919, :cnt);
    m = NULL;
    SELECT MUSTERIRECORDNO, KOMISYONCURECORDNO FROM EKHESAP WHERE RECORD_NO = :e INTO :m, :a;
    IF (m IS NOT NULL) THEN BEGIN
      INSERT INTO SATISFIS (RECORD_CODE, MUSTERIRECORDNO, EKHESAPRECORDNO, KOMISYONCURECORDNO, FISTARIHI,
                            INSERTDATE, USERADI, FISVADESI, DEVIRKODU)
      VALUES (1, :m, :e, :a, :d, :d, 'BENCH', DATEADD(90 DAY TO :d), 0) RETURNING RECORD_NO INTO :f;
      l = 0;
      WHILE (l < 5) DO BEGIN
        n = n + 1;
        mal = 1 + MOD(:n * 13, %GOODS%);
        toplam = 10 * (1 + MOD(:n, 9)) * (1 + MOD(:n, 7));
        INSERT INTO SATISKALEM (RECORD_CODE, SATISFISRECORDNO, MUSTERIRECORDNO, EKHESAPRECORDNO, KOMISYONCURECORDNO,
          MALRECORDNO, DEPORECORDNO, ISLEMTARIHI, SUBE, USERADI, ADET, FIYAT, TOPLAM, ESKIFIYAT, ILKSATISFIYATI,
          IADEMIKTARI, FATURALANMISMALMIKTARI, VADEFARKITOPLAMI, TAHSILATTOPLAMI, SARZNUMARASI, ZARARLI,
          VADETARIHI, DEVIRKODU)
        VALUES (1, :f, :m, :e, :a, (SELECT RECORD_NO FROM MAL WHERE RECORD_ID = :mal), 1, :d, '', 'BENCH',
          1 + MOD(:n, 7), 10 * (1 + MOD(:n, 9)), :toplam, 0, 10 * (1 + MOD(:n, 9)), 0, 0, 0,
          IIF(MOD(:n, 2) = 0, :toplam, 0), '', '',
          IIF(MOD(:n, 10) = 0, NULL, DATEADD(90 DAY TO :d)), 0);
        l = l + 1;
      END
    END
    k = k + 1;
  END
END)",
    // Two desk collections per sub-account with their cash movement; every
    // paid line carries its share of the first one.
    R"(EXECUTE BLOCK AS
  DECLARE e INT; DECLARE m INT; DECLARE t INT; DECLARE total DOUBLE PRECISION; DECLARE d DATE;
BEGIN
  FOR SELECT EKHESAPRECORDNO, MAX(MUSTERIRECORDNO), SUM(TAHSILATTOPLAMI), MAX(ISLEMTARIHI)
      FROM SATISKALEM GROUP BY EKHESAPRECORDNO INTO :e, :m, :total, :d DO BEGIN
    INSERT INTO EKHESAPTAHSILAT (RECORD_CODE, MUSTERIRECORDNO, EKHESAPRECORDNO, KOMISYONCURECORDNO, FISTARIHI,
      INSERTDATE, MEBLAG, ISKONTO, TAHSILATTURU, SUBE, USERADI, KASACARIRECORDNO, DAGITILANMEBLAG, DEVIRKODU)
    VALUES (3, :m, :e, 0, :d, :d, :total, 0, 1, '', 'BENCH', 1, :total, 0) RETURNING RECORD_NO INTO :t;
    INSERT INTO CARIISLEM (RECORD_CODE, BORCLUCARIRECORDNO, ALACAKLICARIRECORDNO, REFERANS1RECORDNO,
      REFERANS2RECORDNO, MEBLAG, ISLEMTARIHI, INSERTDATE, SUBE, USERADI, DEVIRKODU)
    VALUES (3, 1, 0, :t, :e, :total, :d, :d, '', 'BENCH', 0);
    INSERT INTO TAHSILATKALEM (RECORD_CODE, TAHSILATRECORDNO, SATISKALEMRECORDNO, TAHSILATTARIHI, MEBLAG, DEVIRKODU)
      SELECT 3, :t, RECORD_NO, :d, TAHSILATTOPLAMI, 0 FROM SATISKALEM
      WHERE EKHESAPRECORDNO = :e AND TAHSILATTOPLAMI > 0;
    INSERT INTO EKHESAPTAHSILAT (RECORD_CODE, MUSTERIRECORDNO, EKHESAPRECORDNO, KOMISYONCURECORDNO, FISTARIHI,
      INSERTDATE, MEBLAG, ISKONTO, TAHSILATTURU, SUBE, USERADI, KASACARIRECORDNO, DAGITILANMEBLAG, DEVIRKODU)
    VALUES (3, :m, :e, 0, :d, :d, 0, 0, 1, '', 'BENCH', 1, 0, 0);
  END
END)",
};

bool makeDatabase(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString script = QStringLiteral(ZELP_SOURCE_DIR "/scripts/create-database");
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZELP_ADMIN_PASSWORD"), QStringLiteral("bench"));
    p.setProcessEnvironment(env);
    p.start(script, {path});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return false;
    // The filling is a benchmark's scaffolding, not the dealer's books: no
    // waiting for the disk on every page.
    QProcess gfix;
    gfix.setProcessChannelMode(QProcess::ForwardedChannels);
    gfix.start(QStringLiteral("gfix"), {"-write", "async", "-user", "SYSDBA", path});
    return gfix.waitForFinished(-1) && gfix.exitCode() == 0;
}

// The size of the books: customers (two sub-accounts and fifty sale lines
// each) and goods.
struct Size {
    int customers = 20000;
    int goods = 2000;
};

void fill(Connection& c, const Size& size)
{
    int step = 0;
    for (const char* sql : kFillSteps) {
        QElapsedTimer t;
        t.start();
        Transaction tr(c);
        const QString text = QString::fromUtf8(sql)
                                 .replace(QLatin1String("%CUSTOMERS%"), QString::number(size.customers))
                                 .replace(QLatin1String("%GOODS%"), QString::number(size.goods));
        Query(tr, text).execute();
        tr.commit();
        out << "  fill step " << ++step << ": " << t.elapsed() / 1000.0 << " s\n";
        out.flush();
    }
}

// The running totals the triggers kept while filling are rows of
// differences, one or more per line: folded in steps as every program folds
// them when they pass the bound, each step timed.
void foldAsTheProgramsDo(Connection& c)
{
    data::TotalsFoldState state;
    {
        Transaction tr(c, TransactionParams::reader());
        state = data::totalsFoldState(tr);
    }
    if (!state.due())
        return;
    out << "folding the running totals (" << state.unfolded << " rows added) ...\n";
    out.flush();
    std::vector<double> ms;
    QElapsedTimer all;
    all.start();
    for (;;) {
        QElapsedTimer t;
        t.start();
        const std::optional<data::TotalsFoldState> after = data::foldTotalsStep(c);
        ms.push_back(t.nsecsElapsed() / 1e6);
        if (after && !after->due())
            break;
    }
    std::sort(ms.begin(), ms.end());
    out << QString("  %1 steps in %2 s: median %3 ms, worst %4 ms a step\n")
               .arg(ms.size())
               .arg(all.elapsed() / 1000.0, 0, 'f', 1)
               .arg(ms[ms.size() / 2], 0, 'f', 1)
               .arg(ms.back(), 0, 'f', 1);
    out.flush();
}

// Runs the statement several times and prints the median and worst time.
void time(Connection& c, const QString& label, const QString& sql, const std::function<void(Query&)>& bind)
{
    std::vector<double> ms;
    qint64 rows = 0;
    for (int run = 0; run < 7; ++run) {
        Transaction tr(c, TransactionParams::shared());
        Query q(tr, sql);
        bind(q);
        QElapsedTimer t;
        t.start();
        rows = 0;
        for (q.exec(); !q.eof(); q.next())
            ++rows;
        ms.push_back(t.nsecsElapsed() / 1e6);
        tr.commit();
    }
    std::sort(ms.begin(), ms.end());
    out << QString("%1  median %2 ms, worst %3 ms, %4 row(s)\n")
               .arg(label, -42)
               .arg(ms[ms.size() / 2], 0, 'f', 2)
               .arg(ms.back(), 0, 'f', 2)
               .arg(rows);
    out.flush();
}

}  // namespace

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    Size size;
    bool fold = true;
    for (;;) {
        if (args.size() >= 2 && args.front() == QLatin1String("--customers")) {
            bool ok = false;
            size.customers = args.at(1).toInt(&ok);
            if (!ok || size.customers < 1) {
                out << "usage: bench_procedures [--customers N] [--no-fold] [DATABASE]\n";
                return 2;
            }
            size.goods = std::min(size.goods, std::max(10, size.customers / 10));
            args = args.mid(2);
        } else if (!args.isEmpty() && args.front() == QLatin1String("--no-fold")) {
            fold = false;
            args = args.mid(1);
        } else {
            break;
        }
    }
    const QString path = args.isEmpty() ? QStringLiteral("/tmp/zelp-bench/ZELPDATA.GDB") : args.front();

    ConnectionParams params;
    params.database = path;
    params.user = QStringLiteral("Z_E_L_P_");
    try {
        if (!QFileInfo::exists(path)) {
            out << "Making and filling " << path << " ...\n";
            out.flush();
            if (!makeDatabase(path))
                return 1;
            Connection c(params);
            fill(c, size);
        }
        Connection c(params);
        if (fold)
            foldAsTheProgramsDo(c);
        Transaction tr(c);
        auto count = [&](const char* table) {
            return Query(tr, QStringLiteral("SELECT COUNT(*) FROM ") + table).scalar().toLongLong();
        };
        out << "customers " << count("MUSTERI") << ", sub-accounts " << count("EKHESAP") << ", goods "
            << count("MAL") << ", sale lines " << count("SATISKALEM") << ", stock movements "
            << count("DEPOISLEM") << ", collections " << count("EKHESAPTAHSILAT") << ", shares "
            << count("TAHSILATKALEM") << ", account movements " << count("CARIISLEM") << "\n";
        const qint64 ekhesap = Query(tr, "SELECT MAX(RECORD_NO) / 2 FROM EKHESAP").scalar().toLongLong();
        const qint64 musteri =
            Query(tr, QStringLiteral("SELECT MUSTERIRECORDNO FROM EKHESAP WHERE RECORD_NO = %1").arg(ekhesap))
                .scalar()
                .toLongLong();
        const qint64 mal =
            Query(tr, QStringLiteral("SELECT RECORD_NO FROM MAL WHERE RECORD_ID = (SELECT MAX(RECORD_ID) / 2 FROM MAL)"))
                .scalar()
                .toLongLong();
        const qint64 cari =
            Query(tr, QStringLiteral("SELECT RECORD_NO FROM CARI WHERE RECORD_CODE = 5 AND REFERANSRECORDNO = %1")
                          .arg(musteri))
                .scalar()
                .toLongLong();
        const qint64 komisyoncu =
            Query(tr, "SELECT MAX(KOMISYONCURECORDNO) FROM EKHESAP WHERE RECORD_NO < 100").scalar().toLongLong();
        tr.commit();

        time(c, "EKHESAP_DURUM (one sub-account)", "SELECT * FROM EKHESAP_DURUM(:E, :M)",
             [&](Query& q) { q.bind("E", ekhesap).bind("M", musteri); });
        time(c, "EKHESAP_DURUM (all of one customer)", "SELECT * FROM EKHESAP_DURUM(NULL, :M)",
             [&](Query& q) { q.bind("M", musteri); });
        time(c, "MAL_GENEL_STOK (one goods item, all)", "SELECT * FROM MAL_GENEL_STOK(:M, 0)",
             [&](Query& q) { q.bind("M", mal); });
        time(c, "MAL_GENEL_STOK (one goods item, depot 1)", "SELECT * FROM MAL_GENEL_STOK(:M, 1)",
             [&](Query& q) { q.bind("M", mal); });
        time(c, "CARIBAKIYE (a customer's account)", "SELECT * FROM CARIBAKIYE(:C)",
             [&](Query& q) { q.bind("C", cari); });
        time(c, "CARIBAKIYE (cash account, 40,000 moves)", "SELECT * FROM CARIBAKIYE(1)", [](Query&) {});
        time(c, "PROC_MEK_DOKUM (one sub-account)", "SELECT * FROM PROC_MEK_DOKUM(NULL, :E, NULL)",
             [&](Query& q) { q.bind("E", ekhesap); });
        time(c, "PROC_MEK_DOKUM (one customer)", "SELECT * FROM PROC_MEK_DOKUM(:M, NULL, NULL)",
             [&](Query& q) { q.bind("M", musteri); });
        time(c, "PROC_MEK_DOKUM (one agent)", "SELECT * FROM PROC_MEK_DOKUM(NULL, NULL, :K)",
             [&](Query& q) { q.bind("K", komisyoncu); });
        time(c, "MUSTERILISTE (all customers)", "SELECT * FROM MUSTERILISTE(NULL, NULL, NULL, '')",
             [](Query&) {});
        time(c, "EKHESAPLISTE (all sub-accounts)",
             "SELECT * FROM EKHESAPLISTE(NULL, NULL, NULL, NULL, NULL, NULL, NULL, '')", [](Query&) {});
        time(c, "EKHESAPLISTE (one customer)",
             "SELECT * FROM EKHESAPLISTE(:M, NULL, NULL, NULL, NULL, NULL, NULL, '')",
             [&](Query& q) { q.bind("M", musteri); });
        time(c, "KOMISYONCULISTE (all agents)", "SELECT * FROM KOMISYONCULISTE(NULL)", [](Query&) {});
        time(c, "MUSTERI1GRUPTOPLAM", "SELECT * FROM MUSTERI1GRUPTOPLAM('')", [](Query&) {});
        time(c, "EKHESAP1GRUPTOPLAM", "SELECT * FROM EKHESAP1GRUPTOPLAM('')", [](Query&) {});
        time(c, "KOMISYONCUGRUPTOPLAM", "SELECT * FROM KOMISYONCUGRUPTOPLAM", [](Query&) {});
    } catch (const DbError& e) {
        out << "error: " << e.message() << "\n";
        return 1;
    }
    return 0;
}
