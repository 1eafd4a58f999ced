// How long each goods report takes to be on screen over the benchmark books:
// the window made, shown and loaded (three runs each; the lists that wait
// for "Listele" are timed up to the end of "Listele", the profit analyses
// over the last full year of sales).  On books whose running totals were
// not folded (bench_procedures --no-fold) it first runs the fold as every
// program does (data::TotalsFolder, steps with the events between them),
// timing one list before it, the whole fold and the longest step, so that
// the lists are then timed as the programs show them.  Beside a window, a
// hand-written statement for the same rows where one is written (the
// warehouse, cost and monthly lists have none).  Last ZELP_OZEL1's "Stok
// Listesi": its statement read whole as of today, then its window opened
// (today), and "Listele" as of today, a year and five years before the
// books' last sale and the 30th of June of that year, each beside the old
// hand statement and the fair one for the same rows.  The load average is
// printed at the start and the end.
//   bench_goods_reports [DATABASE [NAME]]   (default /tmp/zelp-bench/ZELPDATA.GDB,
//   the books as bench_procedures makes them;
//   NAME: only the reports whose name holds it, e.g. "Kar Analizi";
//   with BENCH_DUMP naming a folder, each list's last run is written there
//   row by row as shown, bench/ListDump.h, to compare two builds)
// Run by hand; never part of the tests.
#include "BenchSupport.h"
#include "ListDump.h"
#include "companions/Unit_StokListe.h"
#include "companions/engine/CompanionReads.h"
#include "data/TotalsFold.h"
#include "data/Unit_ZELPData.h"
#include "lists/Unit_Aylik_Mal_Toplamlari.h"
#include "lists/Unit_Depo_Stoklar_Listesi.h"
#include "lists/Unit_MAL_FATURALAR_TOPLAMLARI.h"
#include "lists/Unit_Mal_Fiyat_Listesi.h"
#include "lists/Unit_Mal_Kar_Analiz.h"
#include "lists/Unit_Mal_Maliyet_Listesi.h"
#include "lists/Unit_Mal_Stok_Listesi.h"
#include "platform/os/FirebirdRoot.h"
#include "platform/ui/DateEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/zelp-bench/ZELPDATA.GDB");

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
    {
        platform::db::Query q(dm.ReadTransaction(),
                              "Select (Select Count(*) From MAL) As MAL, (Select Count(*) From SATISKALEM) As SK,"
                              " (Select Count(*) From ALISKALEM) As AK, (Select Count(*) From DEPOISLEM) As DI"
                              " From RDB$DATABASE");
        q.exec();
        out << "goods " << q.asInt("MAL") << ", sale lines " << q.asInt("SK") << ", purchase lines " << q.asInt("AK")
            << ", stock movements " << q.asInt("DI") << "\n";
    }

    // One list on screen: made, shown and loaded.
    auto onScreen = [](lists::ListWindow* w) {
        QElapsedTimer t;
        t.start();
        w->show();
        QCoreApplication::processEvents();
        const qint64 ms = t.elapsed();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ms;
    };
    const data::TotalsFoldState unfolded = data::totalsFoldState(dm.ReadTransaction());
    out << "running totals' rows not folded: " << unfolded.unfolded << (unfolded.running ? " (a fold runs)" : "")
        << "\n";
    data::TotalsFolder folder(dm.IBDatabase_ZELP);
    folder.failed = [&](const platform::db::DbError& e) { out << "fold failed: " << e.message() << "\n"; };
    if (unfolded.due()) {
        out << "Mal Stok Listesi before the fold: on screen " << onScreen(new lists::TForm_Mal_Stok_Listesi)
            << " ms\n";
        out.flush();
        // The programs' folder, its steps between the events: the events
        // wait at most one step.
        QElapsedTimer all;
        all.start();
        folder.start();
        qint64 longest = 0;
        QElapsedTimer looked;
        looked.start();
        for (;;) {
            QElapsedTimer step;
            step.start();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
            longest = std::max(longest, step.elapsed());
            // Where the fold stands, twice a second.
            if (looked.elapsed() >= 500) {
                if (!data::totalsFoldState(dm.ReadTransaction()).due())
                    break;
                looked.restart();
            }
        }
        out << "folded by the programs' folder in " << all.elapsed() / 1000.0
            << " s, the events waiting at most " << longest << " ms\n";
        out.flush();
    } else {
        folder.start();
    }

    using Make = std::function<lists::ListWindow*()>;
    using After = std::function<void(lists::ListWindow*)>;
    const QDate lastYear(QDate::currentDate().year() - 1, 1, 1);
    auto profit = [&](lists::ListWindow* w) {
        auto* p = static_cast<lists::MalKarAnalizi*>(w);
        p->EDT_ILK->setDate(lastYear);
        p->EDT_SON->setDate(QDate(lastYear.year(), 12, 31));
        p->Listele();
    };
    // The same with "Tahsilatlıları Listele" (the lines with something
    // collected), by hand those lines alone.
    auto profitCollected = [&](lists::ListWindow* w) {
        static_cast<lists::MalKarAnalizi*>(w)->CB_Tahsilat->setChecked(true);
        profit(w);
    };
    // Hand-written statements for the same rows, timed after each run of
    // the window: the goods with their running totals grouped once (the
    // stock, price and total lists), and the year's sale lines grouped per
    // goods item (the profit analyses).
    const QString handStock = QStringLiteral(
        "Select M.RECORD_NO, M.RECORD_ID, M.ID, M.ADI, M.DEVIRMIKTARI, T.* From MAL M"
        " Left Join (Select MALRECORDNO As K, Sum(ALIS_R) As AR, Sum(ALIS_G) As AG, Sum(SATIS_R) As SR,"
        " Sum(SATIS_G) As SG, Sum(IADE_R) As IR, Sum(IADE_G) As IG, Sum(G_IADE) As GI, Sum(T_SATIS) As TS"
        " From MALTOPLAMI Group By 1) T On T.K = M.RECORD_NO Where M.RECORD_CODE + 0 > 0 Order By M.ADI, M.RECORD_NO");
    // The same rows in the stock lists' own order (Turkish, then number),
    // with the stock figures the lists show.
    const QString handStockInOrder = QStringLiteral(
        "Select M.RECORD_NO, M.RECORD_ID, M.ID, M.ADI, M.DEVIRMIKTARI, M.DEVIRMIKTARIFATURASIZ, T.*,"
        " M.DEVIRMIKTARI + Coalesce(T.AR, 0) - Coalesce(T.SR, 0) - Coalesce(T.IR, 0),"
        " M.DEVIRMIKTARI + M.DEVIRMIKTARIFATURASIZ + Coalesce(T.AR, 0) + Coalesce(T.AG, 0) - Coalesce(T.SG, 0)"
        " - Coalesce(T.GI, 0) - Coalesce(T.IR, 0) From MAL M"
        " Left Join (Select MALRECORDNO As K, Sum(ALIS_R) As AR, Sum(ALIS_G) As AG, Sum(SATIS_R) As SR,"
        " Sum(SATIS_G) As SG, Sum(IADE_R) As IR, Sum(IADE_G) As IG, Sum(G_IADE) As GI"
        " From MALTOPLAMI Group By 1) T On T.K = M.RECORD_NO Where M.RECORD_CODE + 0 > 0"
        " Order By M.ADI Collate PXW_TURK, M.RECORD_NO");
    // Each goods item's cost as MALGMALIYET works it out (the purchase lines'
    // average with the carried-over quantity), grouped once.
    const QString costs = QStringLiteral(
        "(Select M.RECORD_NO As MAL, IIF(M.DEVIRMIKTARI + Coalesce(A.Q, 0) > 0,"
        " (M.DEVIRMIKTARI * M.DEVIRMALIYETI + Coalesce(A.T, 0)) / (M.DEVIRMIKTARI + Coalesce(A.Q, 0)), 0) As C,"
        " IIF(M.DEVIRMIKTARI + Coalesce(A.Q, 0) > 0,"
        " (M.DEVIRMIKTARI * M.DEVIRMALIYETI + Coalesce(A.N, 0)) / (M.DEVIRMIKTARI + Coalesce(A.Q, 0)), 0) As NC"
        " From MAL M Left Join (Select MALRECORDNO As MAL, Sum(ADET) As Q, Sum(ADET * FIYAT) As T,"
        " Sum(ADET * NETFIYAT) As N From ALISKALEM Where RECORD_CODE + 0 > 0 Group By 1) A On A.MAL = M.RECORD_NO)");
    const QString year = QStringLiteral("'%1-01-01' And '%1-12-31'").arg(lastYear.year());
    // Per goods item: the year's lines grouped per goods item, with names and costs.
    const QString handProfit = QStringLiteral(
        "Select M.RECORD_ID, M.ADI, S.*, S.ADET * C.C, S.ADET * C.NC From (Select MALRECORDNO + 0 As MAL,"
        " Sum(ADET) As ADET, Sum(TOPLAM - VADEFARKITOPLAMI) As TOPLAM, Sum(VADEFARKITOPLAMI) As VF,"
        " Sum(TAHSILATTOPLAMI) As ODENEN, Sum(Coalesce(ISKONTO, 0)) As ISK From SATISKALEM"
        " Where ISLEMTARIHI Between %1 And RECORD_CODE + 0 > 0 Group By 1) S"
        " Join MAL M On M.RECORD_NO = S.MAL Join %2 C On C.MAL = S.MAL Order By M.ADI, M.RECORD_NO")
                                   .arg(year, costs);
    // Per customer: the year's lines with their goods item's cost by hash,
    // grouped per customer, with names.
    const QString handProfitCustomers = QStringLiteral(
        "Select S.*, Coalesce(MS.ADI || ' ' || MS.SOYADI, '') As ADI From (Select K.MUSTERIRECORDNO As MUS,"
        " Sum(K.TOPLAM - K.VADEFARKITOPLAMI) As T, Sum(K.VADEFARKITOPLAMI) As VF, Sum(K.TAHSILATTOPLAMI) As O,"
        " Sum(K.ADET) As A, Sum(Coalesce(K.ISKONTO, 0)) As I, Sum(K.ADET * C.C) As MT, Sum(K.ADET * C.NC) As NMT"
        " From SATISKALEM K"
        " Join %2 C On C.MAL = K.MALRECORDNO + 0 Where K.ISLEMTARIHI Between %1 And K.RECORD_CODE + 0 > 0"
        " Group By 1) S Left Join MUSTERI MS On MS.RECORD_NO = S.MUS Order By 9, 1")
                                            .arg(year, costs);
    const QString handProfitCustomersCollected = QString(handProfitCustomers)
                                                     .replace(QStringLiteral("K.RECORD_CODE + 0 > 0"),
                                                              QStringLiteral("K.RECORD_CODE + 0 > 0 And K.TAHSILATTOPLAMI > 0"));
    // By date: the first page of the year's lines in date and number order,
    // each with its cost, and the sums of the year's lines.
    const QString handProfitDates = QStringLiteral(
        "Select First 200 M.ADI, K.ISLEMTARIHI, K.ADET, K.TOPLAM, K.ADET * C.C From SATISKALEM K"
        " Join MAL M On M.RECORD_NO = K.MALRECORDNO Join %2 C On C.MAL = K.MALRECORDNO + 0"
        " Where K.ISLEMTARIHI Between %1 And K.RECORD_CODE + 0 > 0 Order By K.ISLEMTARIHI, K.RECORD_NO")
                                        .arg(year, costs);
    const QString handProfitDateSums = QStringLiteral(
        "Select Sum(K.TOPLAM - K.VADEFARKITOPLAMI), Sum(K.VADEFARKITOPLAMI), Sum(K.TAHSILATTOPLAMI),"
        " Sum(Coalesce(K.ISKONTO, 0)), Sum(K.ADET * C.C), Sum(K.ADET * C.NC) From SATISKALEM K"
        " Join %2 C On C.MAL = K.MALRECORDNO + 0 Where K.ISLEMTARIHI Between %1 And K.RECORD_CODE + 0 > 0")
                                           .arg(year, costs);
    auto handMs = [&](const QString& sql) {
        QElapsedTimer t;
        t.start();
        for (const QString& part : sql.split(u';')) {
            platform::db::Query q(dm.ReadTransaction(), part);
            for (q.exec(); !q.eof(); q.next()) {
            }
        }
        return t.elapsed();
    };
    struct Case {
        const char* name;
        Make make;
        After after;
        QString hand = {};
        QString handInOrder = {};
    };
    const std::vector<Case> cases{
        {"Mal Stok Listesi", [] { return new lists::TForm_Mal_Stok_Listesi; }, {}, handStock, handStockInOrder},
        {"Net Stok Listesi", [] { return new lists::TForm_Mal_NetStok_Listesi; }, {}, handStock, handStockInOrder},
        {"Kritik Stok Listesi", [] { return new lists::TForm_Mal_KritikStok_Listesi; }, {}, handStock, handStockInOrder},
        {"Mal Stoklar Listesi (sale)", [] { return new lists::TForm_SatisMalStokListesi; }, {}, handStock, handStockInOrder},
        {"Depo Stok Listesi (first warehouse)", [] { return new lists::TForm_Depo_Stoklar_Listesi; },
         [](lists::ListWindow* w) { static_cast<lists::TForm_Depo_Stoklar_Listesi*>(w)->FirmaSec->setCurrentIndex(1); }},
        {"Stok Maliyet Listesi", [] { return new lists::TForm_Mal_Maliyet_Listesi; }, {}},
        {"Net Stok Maliyet Listesi", [] { return new lists::TForm_Mal_StokMaliyet_Listesi; }, {}},
        {"Dönemlik Maliyet Listesi", [] { return new lists::TForm_Mal_Donemsel_Maliyet; }, {}},
        {"Mal Fiyatlar Listesi", [] { return new lists::TForm_Mal_Fiyat_Listesi; }, {}, handStock},
        {"Mal Grup Toplamları", [] { return new lists::TForm_Mal_Grup_Toplamlar; }, {}},
        {"Mal Toplamlar Listesi (no group)", [] { return new lists::TForm_Mal_Toplamlar_Listesi(QString(), 1); }, {}, handStock},
        {"Tarih Satış Kar Analizi (a year)", [] { return new lists::TForm_Tarih_Mal_Kar_Analiz; }, profit,
         handProfitDates + u';' + handProfitDateSums},
        {"Müşteri Satış Kar Analizi (a year)", [] { return new lists::TForm_Musteri_Mal_Kar_Analiz; }, profit,
         handProfitCustomers},
        {"Müşteri Satış Kar Analizi (a year, Tahsilatlıları Listele)",
         [] { return new lists::TForm_Musteri_Mal_Kar_Analiz; }, profitCollected, handProfitCustomersCollected},
        {"Mal Satış Kar Analizi (a year)", [] { return new lists::TForm_Mal_Kar_Analiz; }, profit, handProfit},
        {"Aylık Mal Toplamları", [] { return new lists::TForm_Aylik_Mal_Toplamlari; }, {}},
        {"Aylık Mal Alış Toplamları", [] { return new lists::TForm_Aylik_Mal_Alis_Toplamlari; }, {}},
        {"Mal Fatura Toplamları (Listele)", [] { return new lists::TMAL_FATURALAR_TOPLAMLARI; },
         [](lists::ListWindow* w) { static_cast<lists::TMAL_FATURALAR_TOPLAMLARI*>(w)->Listele(); }},
    };
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    for (const Case& c : cases) {
        if (!only.isEmpty() && !QString::fromUtf8(c.name).contains(only))
            continue;
        for (int run = 1; run <= 3; ++run) {
            QElapsedTimer t;
            t.start();
            lists::ListWindow* w = c.make();
            w->show();
            QCoreApplication::processEvents();
            if (c.after)
                c.after(w);
            QCoreApplication::processEvents();
            const qint64 shown = t.elapsed();
            out << c.name << ", run " << run << ": on screen " << shown << " ms, "
                << w->grid(0).model->rowCount() << " rows read";
            if (!c.hand.isEmpty())
                out << "; by hand " << handMs(c.hand) << " ms";
            if (!c.handInOrder.isEmpty())
                out << "; by hand in the list's order " << handMs(c.handInOrder) << " ms";
            out << "\n";
            out.flush();
            if (run == 3)
                bench::dumpList(w, QString::fromUtf8(c.name));
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // ZELP_OZEL1's "Stok Listesi" by hand for the same rows as the window:
    // the columns it shows (with the hidden number and code), every live
    // goods item, STOK_G as the list works it out, in the list's order
    // (Turkish, then number).  As of today the running totals; as of a past
    // day the quantities kept per year before a limit and the lines of the
    // day's year from its start up to the day (added) or after it (taken
    // off), whichever part is shorter, from every stock table.  Two shapes:
    // each goods item's sums fetched through the indexes beside the goods
    // sorted ("per goods item"), and everything grouped once and joined to
    // the goods ("grouped").
    const QString ozelColumns = QStringLiteral(
        "M.RECORD_NO, M.RECORD_ID, M.ID, M.BARKOD, M.ADI, M.RUHSAT_FIRMASI, M.ETKILIMADDE, M.RUHSAT_TARIHI,"
        " M.RUHSAT_NUMARASI, M.DEVIRMIKTARI + M.DEVIRMIKTARIFATURASIZ");
    const QString ozelOrder = QStringLiteral(" Order By M.ADI Collate PXW_TURK, M.RECORD_NO");
    const QString stockG = QStringLiteral("ALIS_R + ALIS_G - SATIS_G - G_IADE - IADE_R");
    const QString ozelTodayEach = QStringLiteral(
        "Select %1 + Coalesce((Select Sum(%2) From MALTOPLAMI T Where T.MALRECORDNO = M.RECORD_NO), 0)"
        " As STOK_G From MAL M Where M.RECORD_CODE + 0 > 0")
                                      .arg(ozelColumns, stockG) + ozelOrder;
    const QString ozelTodayGrouped = QStringLiteral(
        "Select %1 + T.G As STOK_G From (Select K, Sum(G) As G From (Select RECORD_NO As K, 0e0 As G From MAL"
        " Where RECORD_CODE + 0 > 0 Union All Select MALRECORDNO + 0, %2 From MALTOPLAMI) Group By K) T"
        " Join MAL M On M.RECORD_NO = T.K Where M.RECORD_CODE + 0 > 0")
                                         .arg(ozelColumns, stockG) + ozelOrder;
    // The lines of the part of the year [first, last] per stock table, with
    // their sign in STOK_G.
    struct StockLines {
        const char* table;
        const char* date;
        const char* live;
        int sign;
    };
    const std::vector<StockLines> stockLines{
        {"SATISKALEM", "ISLEMTARIHI", "RECORD_CODE + 0 > 0 And Coalesce(DEVIRKODU, 0) <> 1", -1},
        {"ALISKALEM", "FATURATARIHI", "RECORD_CODE + 0 > 0", 1},
        {"ALISGKALEM", "FATURATARIHI", "RECORD_CODE + 0 > 0", 1},
        {"SATISFATURAKALEM", "FATURATARIHI", "RECORD_CODE + 0 = 5", -1},
        {"ALISIADEKALEM", "ISLEMTARIHI", "RECORD_CODE + 0 = 1", -1},
    };
    auto ozelAtDate = [&](const QDate& day, bool grouped) {
        const QDate start(day.year(), 1, 1), end(day.year(), 12, 31);
        const bool fromStart = start.daysTo(day) <= day.daysTo(std::min(end, QDate::currentDate()));
        const int limit = fromStart ? day.year() : day.year() + 1;
        const QString first = (fromStart ? start : day.addDays(1)).toString(Qt::ISODate);
        const QString last = (fromStart ? day : end).toString(Qt::ISODate);
        const int sign = fromStart ? 1 : -1;
        QString sql;
        if (grouped) {
            QString parts = QStringLiteral("Select RECORD_NO As K, 0e0 As G From MAL Where RECORD_CODE + 0 > 0"
                                           " Union All Select MALRECORDNO + 0, %1 From MALYILTOPLAMI Where YIL < %2")
                                .arg(stockG)
                                .arg(limit);
            for (const StockLines& l : stockLines)
                parts += QStringLiteral(" Union All Select MALRECORDNO + 0, %1 * ADET From %2 Where %3 Between '%4'"
                                        " And '%5' And %6")
                             .arg(sign * l.sign)
                             .arg(QLatin1String(l.table), QLatin1String(l.date), first, last, QLatin1String(l.live));
            sql = QStringLiteral("Select %1 + T.G As STOK_G From (Select K, Sum(G) As G From (%2) Group By K) T"
                                 " Join MAL M On M.RECORD_NO = T.K Where M.RECORD_CODE + 0 > 0")
                      .arg(ozelColumns, parts);
        } else {
            sql = QStringLiteral("Select %1 + Coalesce((Select Sum(%2) From MALYILTOPLAMI Y"
                                 " Where Y.MALRECORDNO = M.RECORD_NO And Y.YIL < %3), 0)")
                      .arg(ozelColumns, stockG)
                      .arg(limit);
            for (const StockLines& l : stockLines)
                sql += QStringLiteral(" + %1 * Coalesce((Select Sum(ADET) From %2 L Where L.MALRECORDNO = M.RECORD_NO"
                                      " And L.%3 Between '%4' And '%5' And L.%6), 0)")
                           .arg(sign * l.sign)
                           .arg(QLatin1String(l.table), QLatin1String(l.date), first, last, QLatin1String(l.live));
            sql += QStringLiteral(" As STOK_G From MAL M Where M.RECORD_CODE + 0 > 0");
        }
        return sql + ozelOrder;
    };
    // Both shapes of the hand statement timed; the quicker is the best.
    auto bestHand = [&](const QString& each, const QString& grouped) {
        const qint64 e = handMs(each), g = handMs(grouped);
        return QStringLiteral("%1 ms (per goods item %2, grouped %3)").arg(std::min(e, g)).arg(e).arg(g);
    };

    // ZELP_OZEL1's "Stok Listesi" as of today (every goods item), its
    // statement read whole, beside the hand statements: the old one (the
    // goods' running totals grouped, in binary order, without the columns
    // the list shows) and the fair one.
    if (only.isEmpty() || QStringLiteral("Stok Listesi (ZELP_OZEL1)").contains(only)) {
        for (int run = 1; run <= 3; ++run) {
            QElapsedTimer t;
            t.start();
            const data::Statement stock =
                companions::stockAtDateStatement({{}, {}, {}, QDate::currentDate(), false, false});
            platform::db::Query q(dm.ReadTransaction(), stock.sql);
            for (auto it = stock.binds.cbegin(); it != stock.binds.cend(); ++it)
                q.bind(it.key(), it.value());
            int rows = 0;
            for (q.exec(); !q.eof(); q.next())
                ++rows;
            const qint64 ms = t.elapsed();
            out << "Stok Listesi (ZELP_OZEL1, today), run " << run << ": " << ms << " ms, " << rows
                << " rows; old hand statement (binary order, not the list's columns) " << handMs(handStock)
                << " ms; fair hand statement " << bestHand(ozelTodayEach, ozelTodayGrouped) << "\n";
            out.flush();
        }
    }
    // ZELP_OZEL1's "Stok Listesi" window: opened (every goods item of the
    // district list as of today), then "Listele" for every goods item as of
    // today, a year and five years before the last sale and the 30th of
    // June of that year (the most lines of its year to read), up to the
    // first page.  Beside each, the old hand statement (the goods with
    // their quantities kept per year up to the day's year less the sale
    // lines after the day in it, grouped per goods item, in binary order,
    // without the list's columns and the goods without a kept year) and the
    // fair ones (above), read whole and up to the first page ("First 200",
    // the window's page).  With BENCH_DUMP, the last run's rows of each day
    // are written out whole as shown.
    if (only.isEmpty() || QStringLiteral("Stok Listesi (ZELP_OZEL1)").contains(only)) {
        QDate lastSale;
        {
            platform::db::Query q(dm.ReadTransaction(), "Select Max(ISLEMTARIHI) As I From SATISKALEM");
            q.exec();
            lastSale = q.asDate(QStringLiteral("I"));
        }
        const QString handAtDate = QStringLiteral(
            "Select M.RECORD_NO, M.RECORD_ID, M.ID, M.ADI, M.DEVIRMIKTARI, T.AR, T.AG, T.SR, T.SG, T.IR, T.IG, T.GI"
            " From (Select K, Sum(AR) As AR, Sum(AG) As AG, Sum(SR) As SR, Sum(SG) As SG, Sum(IR) As IR,"
            " Sum(IG) As IG, Sum(GI) As GI From (Select MALRECORDNO As K, ALIS_R As AR, ALIS_G As AG,"
            " SATIS_R As SR, SATIS_G As SG, IADE_R As IR, IADE_G As IG, G_IADE As GI From MALYILTOPLAMI"
            " Where YIL <= %2"
            " Union All Select MALRECORDNO + 0, 0, 0, 0, -ADET, 0, 0, 0 From SATISKALEM"
            " Where ISLEMTARIHI > '%1' And ISLEMTARIHI <= '%2-12-31'"
            " And RECORD_CODE + 0 > 0 And Coalesce(DEVIRKODU, 0) <> 1) Group By K) T"
            " Join MAL M On M.RECORD_NO = T.K Where M.RECORD_CODE + 0 > 0 Order By M.ADI, M.RECORD_NO");
        const QString page = QStringLiteral("Select First 200 * From (%1)");
        for (int run = 1; run <= 3; ++run) {
            QElapsedTimer t;
            t.start();
            auto* w = new companions::TForm_StokListe(dm.IBDatabase_ZELP, {});
            w->show();
            QCoreApplication::processEvents();
            const qint64 opened = t.elapsed();
            out << "Stok Listesi (ZELP_OZEL1), run " << run << ": opened (today) " << opened << " ms, "
                << w->Model->rowCount() << " rows read\n";
            w->RB_Tumu->setChecked(true);
            for (const int years : {-1, 1, 5, 0}) {
                const QDate fiveBack = lastSale.addYears(-5);
                const QDate day = years < 0   ? QDate::currentDate()
                                  : years > 0 ? lastSale.addYears(-years)
                                              : QDate(fiveBack.year(), 6, 30);
                w->DE_Tarih->setValue(day);
                QCoreApplication::processEvents();
                t.restart();
                w->Act_LISTExecute();
                QCoreApplication::processEvents();
                const qint64 listed = t.elapsed();
                const QString each = years < 0 ? ozelTodayEach : ozelAtDate(day, false);
                const QString grouped = years < 0 ? ozelTodayGrouped : ozelAtDate(day, true);
                out << "  Listele as of " << day.toString(Qt::ISODate) << " ("
                    << (years < 0    ? QStringLiteral("today")
                        : years == 0 ? QStringLiteral("mid-year")
                                     : QString::number(years) + (years == 1 ? " year" : " years") + " back")
                    << "): " << listed << " ms, " << w->Model->rowCount() << " rows read; old hand statement "
                    << (years < 0 ? handMs(handStock) : handMs(handAtDate.arg(day.toString(Qt::ISODate)).arg(day.year())))
                    << " ms; fair hand statement " << bestHand(each, grouped) << ", its first page "
                    << bestHand(page.arg(each), page.arg(grouped)) << "\n";
                if (run == 3)
                    bench::dumpModel(*w->Model, QStringLiteral("Stok Listesi ZELP_OZEL1 ") + day.toString(Qt::ISODate));
            }
            out.flush();
            w->close();
            delete w;
        }
    }
    bench::reportLoad("at the end");
    data::ZELPData = nullptr;
    return 0;
}
