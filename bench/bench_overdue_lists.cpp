// How long the overdue and term-sale lists, the daily goods sales and the
// agent lists take to read over the benchmark books (bench_procedures makes
// them), each beside hand-written statements for the same rows in the same
// run: the general overdue report at its three depths as the window shows it
// (the first page and the totals), read by the engine and in the window
// itself, streamed whole page by page (what print and export read) and held
// whole, the window at sale-line depth shown, printed to PDF, exported and
// scrolled to its end (each step's time and peak memory), the overdue lines
// of the agent with the most sale lines, term sales at today's date and over
// a month and a year, the daily goods sales over a year, an agent's
// collections with their sums and his sub-accounts.  The hand statements
// read what the list shows (its columns, its order); one that reads less
// stands beside as a lower bound, labelled so.  Three runs of each; the median and the worst, and
// the process's peak resident memory during the program's runs of each step.
//   bench_overdue_lists [DATABASE [NAME]]   (default /tmp/zelp-bench/ZELPDATA.GDB;
//   NAME: only the figures whose name holds it, e.g. "term sales";
//   with BENCH_DUMP naming a folder, each window timed on screen is shown
//   once more, untimed, and written there row by row, bench/ListDump.h, and
//   the rows of the statement by hand beside each, as the engine hands them)
// BENCH_RUNS sets the runs of each (three unless set); the program and its
// statements by hand run in turn, run after run.
// Run by hand; never part of the tests.
#include "BenchSupport.h"
#include "ListDump.h"
#include "data/SaleLineSql.h"
#include "lists/Unit_Genel_Gecikenler.h"
#include "lists/Unit_Gunluk_Mal_Satislari.h"
#include "lists/Unit_VadeliSatislarListesi.h"
#include "lists/engine/OverdueListReads.h"
#include "platform/os/FirebirdRoot.h"
#include "platform/report/Painter.h"
#include "platform/report/Preview.h"
#include "platform/ui/SpreadsheetExport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>

namespace {

using platform::db::Query;

// Every row of a statement, counted.
qint64 rowsOf(platform::db::ReadHandle reader, const QString& sql, const QVariantMap& values = {})
{
    Query q(reader, sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
    qint64 n = 0;
    for (q.exec(); !q.eof(); q.next())
        ++n;
    return n;
}

// With BENCH_DUMP naming a folder: a statement's rows written there, each
// column's text as the engine hands it, so that a statement by hand can be
// compared with the list it stands beside.
void dumpRows(platform::db::ReadHandle reader, const QString& sql, const QVariantMap& values, const QString& name)
{
    QFile f;
    if (!bench::openDump(f, name))
        return;
    QTextStream s(&f);
    Query q(reader, sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
    for (q.exec(); !q.eof(); q.next()) {
        for (int c = 0; c < q.columnCount(); ++c)
            s << q.value(c).toString() << '\t';
        s << '\n';
    }
}

// The process's peak resident memory so far, in MB.
qint64 peakMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLongLong() / 1024;
    return 0;
}

// Starts the peak over from what the process holds now (Linux: "5" into
// clear_refs), so that each step's peak is its own.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Catches the first paint of a preview's page, timing from the watch's
// making to the end of the paint.
class PaintWatch : public QObject {
public:
    PaintWatch() { m_clock.start(); }
    qint64 ms = -1;   // nanoseconds, once painted

protected:
    // The paper of a preview: the widget its scroll area scrolls.
    static bool isPage(QObject* watched)
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !dynamic_cast<platform::report::ReportPreviewDialog*>(w->window()))
            return false;
        auto* scroll = w->parentWidget() ? qobject_cast<QScrollArea*>(w->parentWidget()->parentWidget()) : nullptr;
        return scroll && scroll->widget() == w;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (ms >= 0 || event->type() != QEvent::Paint || !isPage(watched))
            return false;
        watched->event(event);
        ms = m_clock.nsecsElapsed();
        return true;
    }

private:
    QElapsedTimer m_clock;
};

}  // namespace

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream& out = bench::out();
    bench::DataModule dm;
    if (!dm.start(bench::booksPath(argc, argv)))
        return 1;
    // The benchmark books have no branch.
    const QString sube;
    dm->AppSettings.Sube = sube;
    const platform::db::ReadHandle reader = dm->ReadTransaction();
    const QDate today = QDate::currentDate();

    // The program's reading (answering its rows) beside a statement written
    // by hand for the same rows, three runs each.
    bench::reportLoad("at the start");
    out << "resident at the start: " << peakMb() << " MB\n";
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const int runs = bench::runsWanted();
    auto wanted = [&](const char* what) { return only.isEmpty() || QString::fromUtf8(what).contains(only); };

    // Memory given back: what the process holds (VmRSS) before the general
    // overdue window opens, once shown, once its report is printed to a PDF
    // file, and after the window is closed, the heap not trimmed by hand, as
    // a program holds it; at each depth in turn, customers first, then the
    // sale lines once more (what stays is kept for the next report).  Run it
    // alone (NAME "memory") for the figures of a program that just started.
    if (wanted("memory")) {
        const auto residentMb = [] {
            QFile f(QStringLiteral("/proc/self/status"));
            if (!f.open(QIODevice::ReadOnly))
                return qint64(0);
            for (const QByteArray& line : f.readAll().split('\n'))
                if (line.startsWith("VmRSS:"))
                    return line.mid(6).trimmed().split(' ').front().toLongLong() / 1024;
            return qint64(0);
        };
        QTemporaryDir folder;
        for (const auto depth : {lists::OverdueDepth::Customers, lists::OverdueDepth::SubAccounts,
                                 lists::OverdueDepth::SaleLines, lists::OverdueDepth::SaleLines}) {
            QCoreApplication::processEvents();
            const qint64 before = residentMb();
            auto* w = static_cast<lists::TForm_Genel_Gecikenler*>(lists::makeGenelGecikenler({}));
            w->Detay->button(int(depth))->setChecked(true);
            w->show();
            QCoreApplication::processEvents();
            const qint64 shown = residentMb();
            platform::report::PdfTarget pdf(folder.path());
            lists::ListWindow::setPrintTarget(&pdf);
            w->Yazici(1);
            lists::ListWindow::setPrintTarget(nullptr);
            const qint64 printed = residentMb();
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            const qint64 closed = residentMb();
            // What of it the allocator holds free: given back by hand here
            // only to tell it from memory still in use.
            malloc_trim(0);
            const qint64 trimmed = residentMb();
            // What the engine holds for the program's connection (its page cache).
            qint64 engine = -1;
            {
                platform::db::Transaction look(reader.connection(), platform::db::TransactionParams::reader());
                Query q(look, QStringLiteral("SELECT U.MON$MEMORY_ALLOCATED FROM MON$ATTACHMENTS A"
                                             " JOIN MON$MEMORY_USAGE U ON U.MON$STAT_ID = A.MON$STAT_ID"
                                             " WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
                q.exec();
                if (!q.eof())
                    engine = q.asInt(0) / 1048576;
            }
            out << QStringLiteral("memory, general overdue at depth %1: before %2 MB, shown %3 MB, printed %4 MB"
                                  " (%5 MB of PDF), closed %6 MB (%7 MB more than before), peak %8 MB,"
                                  " free heap given back by hand %9 MB, the engine's memory for the connection %10 MB\n")
                       .arg(int(depth))
                       .arg(before)
                       .arg(shown)
                       .arg(printed)
                       .arg(pdf.jobs().empty() ? -1 : QFileInfo(pdf.jobs()[0].path).size() / 1048576)
                       .arg(closed)
                       .arg(closed - before)
                       .arg(peakMb())
                       .arg(trimmed)
                       .arg(engine);
            out.flush();
        }
    }
    // The statements by hand run once, every row read: the time in ms,
    // `count` the rows.
    auto byHand = [&](const QStringList& sqls, const QVariantMap& values, qint64& count) {
        return bench::times(1, [&](int) {
                   count = 0;
                   for (const QString& sql : sqls)
                       count += rowsOf(reader, sql, values);
               }).front();
    };
    // `others`: a statement by hand that reads less than the program shows,
    // timed beside as a lower bound (`otherName` says what it leaves out).
    auto pairAll = [&](const char* what, const std::function<qint64()>& program, const QStringList& sqls,
                       const QVariantMap& values, const QStringList& others = {}, const char* otherName = "") {
        if (!wanted(what))
            return;
        qint64 programRows = 0, sqlRows = 0, otherRows = 0, peak = 0;
        std::vector<double> p, s, o;
        // The program and the statements by hand in turn, run after run, so
        // that a change of the machine's speed falls on all of them.
        for (int run = 0; run < runs; ++run) {
            resetPeak();
            p.push_back(bench::times(1, [&](int) { programRows = program(); }).front());
            peak = std::max(peak, peakMb());
            s.push_back(byHand(sqls, values, sqlRows));
            if (!others.isEmpty())
                o.push_back(byHand(others, values, otherRows));
        }
        dumpRows(reader, sqls.front(), values, QString::fromUtf8(what) + QStringLiteral(" by hand"));
        out << QString::fromUtf8(what).leftJustified(44) << " program " << bench::medianAndWorst(p) << ", " << programRows
            << " rows, peak " << peak << " MB; by hand " << bench::medianAndWorst(s) << ", " << sqlRows << " rows";
        if (!o.empty())
            out << "; lower bound by hand, " << otherName << ", " << bench::medianAndWorst(o) << ", " << otherRows << " rows";
        out << "\n";
        out.flush();
    };
    auto pair = [&](const char* what, const std::function<qint64()>& program, const QString& sql,
                    const QVariantMap& values, const QStringList& others = {},
                    const char* otherName = "") { pairAll(what, program, {sql}, values, others, otherName); };
    const QVariantMap bySube{{QStringLiteral("SUBE"), sube}};
    // What is still owed: the books' amounts are whole cents, so the plain
    // difference gives the rows of the cents rule.
    const QString overdue = QStringLiteral(
        "SK.VADETARIHI + 0 > DATE '1899-12-30' And SK.VADETARIHI + 0 < CURRENT_DATE"
        " And SK.TOPLAM - SK.TAHSILATTOPLAMI > 0.005");
    const QString overdueLines =
        QStringLiteral("Select SK.EKHESAPRECORDNO, SK.SATISFISRECORDNO, SK.ISLEMTARIHI, SK.VADETARIHI, ML.ADI,"
                       " SK.ADET, SK.FIYAT, SK.VADEFARKITOPLAMI, SK.TOPLAM, SK.TAHSILATTOPLAMI"
                       " From SATISKALEM SK Join MUSTERI M On M.RECORD_NO = SK.MUSTERIRECORDNO"
                       " Left Join MAL ML On ML.RECORD_NO = SK.MALRECORDNO"
                       " Where M.SUBE = :SUBE And SK.RECORD_CODE <> 3 And ")
        + overdue;

    // A list window as the user opens it: made, shown and loaded (its
    // first page on screen and its totals), beside hand-written statements.
    // `others`: further statements by hand for the same rows, shaped
    // otherwise, timed beside the first (`otherName` says how).
    auto onScreenAll = [&](const char* what, const std::function<lists::ListWindow*()>& make, const QStringList& sqls,
                           const QVariantMap& values, const QStringList& others = {}, const char* otherName = "") {
        if (!wanted(what))
            return;
        qint64 rows = 0, sqlRows = 0, otherRows = 0;
        std::vector<double> p, h, ready, o;
        // The window and the statements by hand in turn, run after run.
        for (int run = 0; run < runs; ++run) {
            p.push_back(bench::times(1, [&](int) {
                            lists::ListWindow* w = make();
                            w->show();
                            QCoreApplication::processEvents();
                            rows = w->grid(0).model->rowCount();
                            w->close();
                            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                        }).front());
            // The window's end freed the connection's idle statements: the
            // first run by hand prepares its statements as the window did,
            // the second finds them ready.
            h.push_back(byHand(sqls, values, sqlRows));
            ready.push_back(byHand(sqls, values, sqlRows));
            if (!others.isEmpty())
                o.push_back(byHand(others, values, otherRows));
        }
        if (!qEnvironmentVariableIsEmpty("BENCH_DUMP")) {
            // The list written out once more, untimed.
            lists::ListWindow* w = make();
            w->show();
            QCoreApplication::processEvents();
            bench::dumpList(w, QString::fromUtf8(what));
            dumpRows(reader, sqls.front(), values, QString::fromUtf8(what) + QStringLiteral(" by hand"));
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        out << QString::fromUtf8(what).leftJustified(40) << " on screen " << bench::medianAndWorst(p) << ", " << rows
            << " rows fetched; by hand " << bench::medianAndWorst(h) << ", " << sqlRows << " rows (run again, prepared, "
            << bench::medianAndWorst(ready) << ")";
        if (!o.empty())
            out << "; by hand, " << otherName << ", " << bench::medianAndWorst(o) << ", " << otherRows << " rows";
        out << "\n";
        out.flush();
    };
    auto onScreen = [&](const char* what, const std::function<lists::ListWindow*()>& make, const QString& sql,
                        const QVariantMap& values, const QStringList& others = {}, const char* otherName = "") {
        onScreenAll(what, make, {sql}, values, others, otherName);
    };

    // The window: the first page of lines and the totals.  By hand: the
    // first customers in order (with the first sub-accounts or lines of
    // theirs) and the four sums over every overdue customer.
    constexpr int kPage = 200;
    const QString handTotals = QStringLiteral(
        "Select Count(*), Sum(T.SATIS), Sum(T.TAHSILAT), Sum(T.SATIS - T.TAHSILAT), Sum(G.GECIKEN)"
        " From (Select MUSTERIRECORDNO, Sum(ACIK) As GECIKEN From EKHESAPGECIKEN Group By 1"
        " Having Sum(ACIK) > 0.005) G"
        " Join MUSTERI M On M.RECORD_NO = G.MUSTERIRECORDNO"
        " Left Join (Select MUSTERIRECORDNO, Sum(SATIS) As SATIS, Sum(E_TAHSILAT + K_TAHSILAT)"
        " As TAHSILAT From EKHESAPTOPLAM Group By 1) T On T.MUSTERIRECORDNO = M.RECORD_NO"
        " Where M.SUBE = :SUBE");
    const QString firstCustomers = QStringLiteral(
        "Select First %1 M.RECORD_NO, M.RECORD_ID, M.ADI, M.TELEFON From MUSTERI M"
        " Where M.RECORD_ID > 0 And M.SUBE = :SUBE"
        " And Exists (Select 1 From EKHESAPGECIKEN G Where G.MUSTERIRECORDNO = M.RECORD_NO)"
        " Order By M.RECORD_ID");
    const QStringList handFirstPage[] = {
        {firstCustomers.arg(kPage), handTotals},
        {QStringLiteral("Select E.RECORD_NO, E.ORTAK From (%1) C"
                        " Join EKHESAP E On E.MUSTERIRECORDNO = C.RECORD_NO"
                        " Where Exists (Select 1 From EKHESAPGECIKEN G Where G.EKHESAPRECORDNO = E.RECORD_NO)")
             .arg(firstCustomers.arg(kPage / 5)),
         handTotals},
        {QStringLiteral("Select First %1 SK.EKHESAPRECORDNO, SK.SATISFISRECORDNO, SK.ISLEMTARIHI, SK.VADETARIHI,"
                        " ML.ADI, SK.ADET, SK.FIYAT, SK.VADEFARKITOPLAMI, SK.TOPLAM, SK.TAHSILATTOPLAMI From (%2) C"
                        " Join SATISKALEM SK On SK.MUSTERIRECORDNO = C.RECORD_NO"
                        " Left Join MAL ML On ML.RECORD_NO = SK.MALRECORDNO Where SK.RECORD_CODE <> 3 And ")
                 .arg(kPage)
                 .arg(firstCustomers.arg(kPage / 10))
             + overdue,
         handTotals},
    };
    // The books' pages read once before the first timing, so that the
    // first case does not pay alone for a cold cache.
    lists::readGeneralOverdueTotals(reader, sube);
    rowsOf(reader, handTotals, bySube);
    // The engine's reading, then the window itself ("Genel Gecikenler
    // Listesi"): made, shown and loaded.
    const char* overdueOnScreen[] = {"general overdue on screen, customers", "general overdue on screen, sub-accounts",
                              "general overdue on screen, sale lines"};
    const char* overdueWindow[] = {"general overdue window, customers", "general overdue window, sub-accounts",
                                   "general overdue window, sale lines"};
    // The process's first window pays once for Qt's own start (fonts,
    // styles), as the program does when its main window opens: one window
    // shown untimed first.
    if (std::any_of(std::begin(overdueWindow), std::end(overdueWindow), wanted)) {
        QWidget* w = lists::makeGenelGecikenler({});
        w->show();
        QCoreApplication::processEvents();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (const lists::OverdueDepth depth :
         {lists::OverdueDepth::Customers, lists::OverdueDepth::SubAccounts, lists::OverdueDepth::SaleLines}) {
        pairAll(overdueOnScreen[int(depth)],
                [&] {
                    lists::GeneralOverduePages pages(reader, sube, depth);
                    const qint64 n = qint64(pages.next(kPage).size());
                    lists::readGeneralOverdueTotals(reader, sube);
                    return n;
                },
                handFirstPage[int(depth)], bySube);
        onScreenAll(overdueWindow[int(depth)],
                    [&] {
                        auto* w = static_cast<lists::TForm_Genel_Gecikenler*>(lists::makeGenelGecikenler({}));
                        w->Detay->button(int(depth))->setChecked(true);
                        return w;
                    },
                    handFirstPage[int(depth)], bySube);
    }
    // "Detay" clicked on the window shown: from each depth to each other,
    // the window's lines read again and painted, beside the hand-written
    // first page of the depth clicked.
    if (wanted("general overdue window, depth change")) {
        auto* w = static_cast<lists::TForm_Genel_Gecikenler*>(lists::makeGenelGecikenler({}));
        w->show();
        QCoreApplication::processEvents();
        const int order[] = {1, 2, 0, 2, 1, 0, 1, 2, 0};   // every change of depth, each three times
        std::vector<double> to[3];
        for (const int depth : order) {
            QElapsedTimer t;
            t.start();
            w->Detay->button(depth)->click();
            QCoreApplication::processEvents();
            to[depth].push_back(double(t.nsecsElapsed()) / 1e6);
        }
        const char* names[] = {"general overdue window, depth change to customers",
                               "general overdue window, depth change to sub-accounts",
                               "general overdue window, depth change to sale lines"};
        for (int depth = 0; depth < 3; ++depth) {
            qint64 sqlRows = 0;
            const std::vector<double> h = bench::times(3, [&](int) {
                sqlRows = 0;
                for (const QString& sql : handFirstPage[depth])
                    sqlRows += rowsOf(reader, sql, bySube);
            });
            out << QString::fromUtf8(names[depth]).leftJustified(40) << " on screen " << bench::medianAndWorst(to[depth])
                << "; by hand " << bench::medianAndWorst(h) << ", " << sqlRows << " rows\n";
        }
        out.flush();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A third argument: the streamed report at sale-line depth written to
    // that file, each line with its kind and record, to compare two builds.
    if (argc > 3) {
        QFile file(QString::fromLocal8Bit(argv[3]));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
        QTextStream lines(&file);
        lists::GeneralOverduePages pages(reader, sube, lists::OverdueDepth::SaleLines);
        while (!pages.atEnd())
            for (const lists::OverdueReportLine& l : pages.next(1000))
                lines << l.type.value_or(-1) << '\t' << l.recordNo.value_or(-1) << '\t' << l.text << '\n';
        const lists::OverdueTotals t = pages.totals();
        lines << qSetRealNumberPrecision(17) << t.satis << ' ' << t.tahsilat << ' ' << t.bakiye << ' ' << t.geciken
              << '\n';
    }

    // Print and export: every page in turn, none kept.
    pair("general overdue streamed, sale lines",
         [&] {
             lists::GeneralOverduePages pages(reader, sube, lists::OverdueDepth::SaleLines);
             qint64 n = 0;
             while (!pages.atEnd())
                 n += qint64(pages.next(1000).size());
             return n;
         },
         overdueLines, bySube);

    // Its parts: the overdue lines alone read in one pass and sorted, and
    // the customers and sub-accounts they are written under.
    pair("general overdue streamed, its lines sorted",
         [&] {
             lists::SortedOverdueLines lines(reader, sube, 0);
             qint64 n = 0;
             for (; !lines.atEnd(); lines.next())
                 n += lines.current().no > 0;
             if (lines.runs() > 0)
                 out << "  (" << lines.runs() << " sorted runs put away)\n";
             return n;
         },
         overdueLines, bySube);
    pair("general overdue streamed, its customers and sub-accounts",
         [&] {
             const lists::ListStatement s = lists::generalOverdueStatement(sube, lists::OverdueDepth::SaleLines);
             QVariantMap values;
             for (auto it = s.parameters().cbegin(); it != s.parameters().cend(); ++it)
                 values.insert(it.key(), it.value());
             return rowsOf(reader, s.text(), values);
         },
         QStringLiteral("Select E.RECORD_NO, E.ORTAK, M.RECORD_ID, M.ADI From EKHESAP E"
                        " Join MUSTERI M On M.RECORD_NO = E.MUSTERIRECORDNO"
                        " Where M.SUBE = :SUBE And Exists (Select 1 From EKHESAPGECIKEN G"
                        " Where G.EKHESAPRECORDNO = E.RECORD_NO)"),
         bySube);

    // The window at sale-line depth: shown (the first page and the totals),
    // then, each on a window of its own just shown, printed to a PDF file,
    // exported to a workbook, and scrolled to the end with Ctrl+End and back
    // with Ctrl+Home.  One run each; the peak is the step's own over what
    // the shown window holds.
    {
        QTemporaryDir folder;
        auto shown = [&] {
            auto* w = static_cast<lists::TForm_Genel_Gecikenler*>(lists::makeGenelGecikenler({}));
            w->Detay->button(int(lists::OverdueDepth::SaleLines))->setChecked(true);
            w->show();
            QCoreApplication::processEvents();
            return w;
        };
        auto closed = [](lists::ListWindow* w) {
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            malloc_trim(0);
        };
        auto step = [&](const char* what, const std::function<QString(lists::TForm_Genel_Gecikenler*)>& run) {
            if (!wanted(qPrintable(QStringLiteral("general overdue window, sale lines, %1").arg(QString::fromUtf8(what)))))
                return;
            lists::TForm_Genel_Gecikenler* w = shown();
            malloc_trim(0);
            resetPeak();
            QElapsedTimer t;
            t.start();
            const QString result = run(w);
            const double ms = double(t.nsecsElapsed()) / 1e6;
            out << QStringLiteral("general overdue window, sale lines, %1").arg(QString::fromUtf8(what)).leftJustified(60)
                << QStringLiteral(" %1 ms, peak %2 MB; %3\n").arg(ms, 0, 'f', 0).arg(peakMb()).arg(result);
            out.flush();
            closed(w);
        };
        malloc_trim(0);
        resetPeak();
        if (wanted("general overdue window, sale lines, shown")) {
            QElapsedTimer t;
            t.start();
            lists::TForm_Genel_Gecikenler* w = shown();
            const double ms = double(t.nsecsElapsed()) / 1e6;
            out << QStringLiteral("general overdue window, sale lines, shown").leftJustified(60)
                << QStringLiteral(" %1 ms, peak %2 MB; %3 lines on hand\n")
                       .arg(ms, 0, 'f', 0)
                       .arg(peakMb())
                       .arg(w->grid().model->rowCount());
            out.flush();
            closed(w);
        }
        step("printed to PDF", [&](lists::TForm_Genel_Gecikenler* w) {
            platform::report::PdfTarget pdf(folder.path());
            lists::ListWindow::setPrintTarget(&pdf);
            w->Yazici(1);
            lists::ListWindow::setPrintTarget(nullptr);
            return pdf.jobs().size() == 1
                       ? QStringLiteral("%1 MB of PDF").arg(QFileInfo(pdf.jobs()[0].path).size() / 1048576)
                       : QStringLiteral("no PDF");
        });
        // The preview (the right click on "Yazdır"): its first page shown,
        // its last page, and the report printed from it into a PDF file,
        // each with the peak memory of the steps so far.
        step("previewed", [&](lists::TForm_Genel_Gecikenler* w) {
            QElapsedTimer t;
            t.start();
            QString result;
            // The first page painted on the preview's paper: the right
            // click to the end of the page's first paint.
            PaintWatch painted;
            qApp->installEventFilter(&painted);
            QTimer::singleShot(0, [&] {
                auto* preview = dynamic_cast<platform::report::ReportPreviewDialog*>(QApplication::activeModalWidget());
                if (!preview) {
                    result = QStringLiteral("no preview");
                    return;
                }
                QElapsedTimer waited;
                waited.start();
                while (painted.ms < 0 && waited.elapsed() < 10000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                qApp->removeEventFilter(&painted);
                const double firstMs = double(painted.ms) / 1e6;
                const qint64 firstPeak = peakMb();
                t.restart();
                preview->lastPage();
                const double lastMs = double(t.nsecsElapsed()) / 1e6;
                const qint64 lastPeak = peakMb();
                const QString pdf = folder.filePath(QStringLiteral("preview.pdf"));
                QTimer::singleShot(0, [&] {
                    if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                        files->selectFile(pdf);
                        static_cast<QDialog*>(files)->accept();
                    }
                });
                t.restart();
                preview->printToPdf();
                const double printMs = double(t.nsecsElapsed()) / 1e6;
                result = QStringLiteral("first page painted %1 ms (peak %2 MB), last page (%3) %4 ms (peak %5 MB), "
                                        "printed to PDF %6 ms (%7 MB of PDF)")
                             .arg(firstMs, 0, 'f', 0)
                             .arg(firstPeak)
                             .arg(preview->pageCount().value_or(-1))
                             .arg(lastMs, 0, 'f', 0)
                             .arg(lastPeak)
                             .arg(printMs, 0, 'f', 0)
                             .arg(QFileInfo(pdf).size() / 1048576);
                preview->reject();
            });
            w->Yazici(2);
            return result;
        });
        step("exported", [&](lists::TForm_Genel_Gecikenler* w) {
            const QString path = folder.filePath(QStringLiteral("export.xlsx"));
            const bool ok = platform::ui::writeGridWorkbook(w->grid().grid, QStringLiteral("BENCH"), path);
            return ok ? QStringLiteral("%1 MB of workbook").arg(QFileInfo(path).size() / 1048576)
                      : QStringLiteral("not written");
        });
        step("Ctrl+End and Ctrl+Home", [&](lists::TForm_Genel_Gecikenler* w) {
            QWidget* grid = w->grid().grid;
            grid->setFocus();
            auto key = [&](Qt::Key k) {
                QKeyEvent press(QEvent::KeyPress, k, Qt::ControlModifier);
                QCoreApplication::sendEvent(grid, &press);
                QKeyEvent release(QEvent::KeyRelease, k, Qt::ControlModifier);
                QCoreApplication::sendEvent(grid, &release);
                QCoreApplication::processEvents();
            };
            int presses = 0;
            while (w->grid().model->canFetchMore()) {
                key(Qt::Key_End);
                ++presses;
            }
            const int lines = w->grid().model->rowCount();
            key(Qt::Key_Home);
            return QStringLiteral("%1 lines in %2 press(es), back on line %3")
                .arg(lines)
                .arg(presses)
                .arg(w->grid().grid->currentRow() + 1);
        });
    }

    // The whole report held in memory.
    pair("general overdue, customers",
         [&] { return qint64(lists::readGeneralOverdueReport(reader, sube, lists::OverdueDepth::Customers).lines.size()); },
         QStringLiteral("Select M.RECORD_NO, M.RECORD_ID, M.ADI, M.TELEFON, G.GECIKEN, T.SATIS, T.TAHSILAT"
                        " From (Select MUSTERIRECORDNO, Sum(ACIK) As GECIKEN From EKHESAPGECIKEN Group By 1"
                        " Having Sum(ACIK) > 0.005) G"
                        " Join MUSTERI M On M.RECORD_NO = G.MUSTERIRECORDNO"
                        " Left Join (Select MUSTERIRECORDNO, Sum(SATIS) As SATIS, Sum(E_TAHSILAT + K_TAHSILAT)"
                        " As TAHSILAT From EKHESAPTOPLAM Group By 1) T On T.MUSTERIRECORDNO = M.RECORD_NO"
                        " Where M.SUBE = :SUBE Order By M.RECORD_ID"),
         bySube);
    pair("general overdue, sub-accounts",
         [&] {
             return qint64(lists::readGeneralOverdueReport(reader, sube, lists::OverdueDepth::SubAccounts).lines.size());
         },
         QStringLiteral("Select E.RECORD_NO, E.ORTAK, G.GECIKEN, T.SATIS, T.TAHSILAT"
                        " From (Select EKHESAPRECORDNO, Sum(ACIK) As GECIKEN From EKHESAPGECIKEN Group By 1"
                        " Having Sum(ACIK) > 0.005) G"
                        " Join EKHESAP E On E.RECORD_NO = G.EKHESAPRECORDNO"
                        " Join MUSTERI M On M.RECORD_NO = E.MUSTERIRECORDNO"
                        " Left Join (Select EKHESAPRECORDNO, Sum(SATIS) As SATIS, Sum(E_TAHSILAT + K_TAHSILAT)"
                        " As TAHSILAT From EKHESAPTOPLAM Group By 1) T On T.EKHESAPRECORDNO = E.RECORD_NO"
                        " Where M.SUBE = :SUBE Order By M.RECORD_ID, E.RECORD_NO"),
         bySube);
    pair("general overdue, sale lines",
         [&] { return qint64(lists::readGeneralOverdueReport(reader, sube, lists::OverdueDepth::SaleLines).lines.size()); },
         overdueLines,
         bySube);

    int agent = 0;
    {
        Query q(reader, QStringLiteral("Select First 1 KOMISYONCURECORDNO, Count(*) From SATISKALEM"
                                       " Where KOMISYONCURECORDNO > 0 Group By 1 Order By 2 Desc"));
        q.exec();
        if (!q.eof())
            agent = int(q.asInt(QStringLiteral("KOMISYONCURECORDNO")));
    }
    // By hand: the list's columns (the name joined, what is left to pay)
    // in its order, the partner's Turkish order within a customer; the
    // statement without those stands beside as a lower bound.
    const QString agentOverdueFrom = QStringLiteral(
        " From SATISKALEM SK Join MUSTERI M On M.RECORD_NO = SK.MUSTERIRECORDNO"
        " Left Join EKHESAP E On E.RECORD_NO = SK.EKHESAPRECORDNO"
        " Left Join MAL ML On ML.RECORD_NO = SK.MALRECORDNO"
        " Where SK.KOMISYONCURECORDNO = :K And ");
    pair("agent overdue lines", [&] { return qint64(lists::readAgentOverdueLines(reader, agent).size()); },
         QStringLiteral("Select M.RECORD_ID, M.ADI || ' ' || M.SOYADI, E.ORTAK, SK.EKHESAPRECORDNO, SK.SATISFISRECORDNO,"
                        " SK.ISLEMTARIHI, SK.VADETARIHI, ML.ADI, SK.ADET, SK.FIYAT, SK.VADEFARKITOPLAMI, SK.TOPLAM,"
                        " SK.TAHSILATTOPLAMI, SK.TOPLAM - SK.TAHSILATTOPLAMI")
             + agentOverdueFrom + overdue + QStringLiteral(" Order By M.RECORD_ID, E.ORTAK Collate PXW_TURK"),
         {{QStringLiteral("K"), agent}},
         {QStringLiteral("Select M.RECORD_ID, M.ADI, E.ORTAK, SK.EKHESAPRECORDNO, SK.SATISFISRECORDNO, SK.ISLEMTARIHI,"
                         " SK.VADETARIHI, ML.ADI, SK.ADET, SK.FIYAT, SK.VADEFARKITOPLAMI, SK.TOPLAM,"
                         " SK.TAHSILATTOPLAMI")
          + agentOverdueFrom + overdue + QStringLiteral(" Order By M.RECORD_ID, E.ORTAK")},
         "no remaining amount, first name only, partners in binary order");
    if (QFile f; wanted("agent overdue lines") && bench::openDump(f, QStringLiteral("agent overdue lines"))) {
        // The program's lines, to compare with another build's and the hand statement's.
        QTextStream s(&f);
        for (const lists::AgentOverdueLine& l : lists::readAgentOverdueLines(reader, agent))
            s << l.musteriNo << '\t' << l.musteriAdi << '\t' << l.ortak << '\t' << l.ekHesapRecordNo << '\t'
              << l.satisFisRecordNo << '\t' << l.tarih.toString(Qt::ISODate) << '\t' << l.vade.toString(Qt::ISODate)
              << '\t' << l.malAdi << '\t' << l.adet << '\t' << l.fiyat << '\t' << l.vadeFarki << '\t' << l.toplam
              << '\t' << l.tahsilat << '\t' << l.kalan << '\n';
    }

    // The line reports over the last month and year of due dates and sale
    // dates the books hold, as the windows show them: made, shown and
    // loaded (the first page on screen), beside the hand-written statement
    // of what the first tab shows.
    QDate lastDue, lastSale;
    {
        Query q(reader, QStringLiteral("Select Max(VADETARIHI) As V, Max(ISLEMTARIHI) As I From SATISKALEM"));
        q.exec();
        lastDue = std::min(q.asDate(QStringLiteral("V")), today);
        lastSale = std::min(q.asDate(QStringLiteral("I")), today);
    }
    // The open lines of the range summed per sub-account, those sums summed
    // again per customer and partner (the names joined once per
    // sub-account), with the list's columns: the name joined, what is left
    // to pay, the partners in Turkish order within a customer.  The books'
    // amounts being whole cents, the plain difference gives the open lines.
    const QString termBySubAccount = QStringLiteral(
        " From (Select SK.MUSTERIRECORDNO, SK.EKHESAPRECORDNO, Count(*) As SAYI, Sum(SK.TOPLAM) As SATIS,"
        " Sum(SK.VADEFARKITOPLAMI) As VADEFARKI, Sum(SK.TAHSILATTOPLAMI) As TAHSILAT From SATISKALEM SK"
        " Where SK.VADETARIHI Between :ILK And :SON And SK.RECORD_CODE + 0 = 1"
        " And SK.TOPLAM - SK.TAHSILATTOPLAMI > 0.005 Group By 1, 2) S"
        " Join MUSTERI M On M.RECORD_NO = S.MUSTERIRECORDNO"
        " Left Join EKHESAP E On E.RECORD_NO = S.EKHESAPRECORDNO Group By 1, 2");
    const QString termSql = QStringLiteral(
        "Select G.*, G.SATIS - G.TAHSILAT As KALAN From (Select M.RECORD_ID As MUSTERINO,"
        " Coalesce(E.ORTAK, '') As ORTAK, Max(M.ADI || ' ' || M.SOYADI) As MUSTERIADI, Max(M.TELEFON) As TELEFON,"
        " Sum(S.SAYI) As SAYI, Sum(S.SATIS) As SATIS, Sum(S.VADEFARKI) As VADEFARKI, Sum(S.TAHSILAT) As TAHSILAT,"
        " Min(S.EKHESAPRECORDNO) As EKHESAPRECORDNO")
        + termBySubAccount + QStringLiteral(") G Order By G.MUSTERINO, G.ORTAK Collate PXW_TURK");
    // The lower bound: the same groups with the first name only, no
    // remaining amount and the partners in binary order.
    const QString termBySubAccountSql =
        QStringLiteral("Select M.RECORD_ID, Coalesce(E.ORTAK, ''), Max(M.ADI), Max(M.TELEFON), Sum(S.SAYI),"
                       " Sum(S.SATIS), Sum(S.VADEFARKI), Sum(S.TAHSILAT), Min(S.EKHESAPRECORDNO)")
        + termBySubAccount + QStringLiteral(" Order By 1, 2");
    const char* const termLowerBound = "lower bound, first name only, no remaining amount, binary order";
    // Opened as the user opens it, at today's date for both (on the
    // benchmark books no line falls due today).
    onScreen("term sales, today", [] { return new lists::TForm_VadeliSatislarListesi; }, termSql,
             {{QStringLiteral("ILK"), today}, {QStringLiteral("SON"), today}}, {termBySubAccountSql},
             termLowerBound);
    for (int days : {30, 365}) {
        const QDate first = lastDue.addDays(-days);
        onScreen(days == 30 ? "term sales, 30 days" : "term sales, 1 year",
                 [&] {
                     auto* w = new lists::TForm_VadeliSatislarListesi;
                     w->Tarihler.first->setDate(first);
                     w->Tarihler.last->setDate(lastDue);
                     return w;
                 },
                 termSql, {{QStringLiteral("ILK"), first}, {QStringLiteral("SON"), lastDue}}, {termBySubAccountSql},
                 termLowerBound);
    }
    if (wanted("term sales, 1 year, lines' tab")) {
        // The lines' tab of the year, shown after the customer sums.
        const QDate first = lastDue.addDays(-365);
        qint64 rows = 0, sqlRows = 0;
        std::vector<double> p;
        for (int run = 0; run < 3; ++run) {
            auto* w = new lists::TForm_VadeliSatislarListesi;
            w->Tarihler.first->setDate(first);
            w->Tarihler.last->setDate(lastDue);
            w->show();
            QCoreApplication::processEvents();
            QElapsedTimer t;
            t.start();
            w->tabs->setCurrentWidget(w->TabSheet_Detay);
            QCoreApplication::processEvents();
            p.push_back(double(t.nsecsElapsed()) / 1e6);
            rows = w->detay().model->rowCount();
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        const std::vector<double> h = bench::times(3, [&](int) {
            sqlRows = rowsOf(reader,
                             QStringLiteral(
                                 "Select SK.SATISFISRECORDNO, SK.ISLEMTARIHI, SK.VADETARIHI, M.RECORD_ID, M.ADI,"
                                 " E.ORTAK, M.TELEFON, ML.ADI, SK.EKHESAPRECORDNO, SK.ADET, SK.FIYAT,"
                                 " SK.VADEFARKITOPLAMI, SK.TOPLAM, SK.TAHSILATTOPLAMI"
                                 " From SATISKALEM SK Join MUSTERI M On M.RECORD_NO = SK.MUSTERIRECORDNO"
                                 " Left Join EKHESAP E On E.RECORD_NO = SK.EKHESAPRECORDNO"
                                 " Left Join MAL ML On ML.RECORD_NO = SK.MALRECORDNO"
                                 " Where SK.VADETARIHI Between :ILK And :SON And SK.RECORD_CODE + 0 = 1"
                                 " And SK.TOPLAM - SK.TAHSILATTOPLAMI > 0.005"
                                 " Order By M.RECORD_ID, E.ORTAK, SK.VADETARIHI"),
                             {{QStringLiteral("ILK"), first}, {QStringLiteral("SON"), lastDue}});
        });
        out << QString::fromUtf8("term sales, 1 year, lines' tab").leftJustified(40) << " on screen "
            << bench::medianAndWorst(p) << ", " << rows << " rows fetched; by hand " << bench::medianAndWorst(h) << ", " << sqlRows
            << " rows\n";
        out.flush();
    }
    {
        const QDate first = lastSale.addYears(-1);
        onScreen("daily goods sales, 1 year",
                 [&] {
                     auto* w = new lists::TForm_Gunluk_Mal_Toplamlari;
                     w->Tarihler.first->setDate(first);
                     w->Tarihler.last->setDate(lastSale);
                     return w;
                 },
                 // The same figures by the cents rule as the list (the view
                 // SATISKALEM_KURAL), its average price and its order.
                 QStringLiteral("Select M.RECORD_ID, M.ID, M.ADI, S.*,"
                                " IIF(S.ADET <> 0, (S.TOPLAM - S.VF) / S.ADET, 0) As ORTALA From (Select MALRECORDNO + 0 As MAL,"
                                " Count(Distinct SATISFISRECORDNO) As FIS, Sum(ADET) As ADET, Sum(VADEFARKITOPLAMI) As VF,"
                                " Sum(TOPLAM) As TOPLAM, Sum(TAHSILATTOPLAMI) As ODENEN, Sum(KALAN) As KALAN,"
                                " Sum(IIF(GECIKMIS, TOPLAM - TAHSILATTOPLAMI, 0)) As GECIKEN"
                                " From SATISKALEM_KURAL Where ISLEMTARIHI Between :ILK And :SON And SUBE = :SUBE Group By 1) S"
                                " Join MAL M On M.RECORD_NO = S.MAL Order By M.ADI Collate PXW_TURK, M.RECORD_ID"),
                 {{QStringLiteral("ILK"), first}, {QStringLiteral("SON"), lastSale}, {QStringLiteral("SUBE"), sube}});
    }

    {
        // The sale lines themselves ("Günlük Mal Satışları"): the first page
        // by slip and the sums.  By hand: the first page's keys sorted alone
        // and joined, and the sums of the lines alone; then the same with
        // the sums as the list shows them, each line's money to the cent
        // before it is summed.
        const QDate first = lastSale.addYears(-1);
        const QString firstPage = QStringLiteral(
            "Select SK.*, MS.ADI || ' ' || MS.SOYADI, MS.RECORD_ID, Mal.ADI, Mal.BARKOD, Mal.GRUP1,"
            " EH.ORTAK, EH.GRUP1, EH.BARKODU, Dnm.DANISMAN_IS_ADI, SF.RECETE_NO"
            " From (Select First 200 RECORD_NO From SATISKALEM Where SUBE = :SUBE"
            " And ISLEMTARIHI Between :ILK And :SON Order By SATISFISRECORDNO, RECORD_NO) K"
            " Join SATISKALEM SK On SK.RECORD_NO = K.RECORD_NO"
            " Join MUSTERI MS On MS.RECORD_NO = SK.MUSTERIRECORDNO"
            " Join EKHESAP EH On EH.RECORD_NO = SK.EKHESAPRECORDNO"
            " Join MAL On Mal.RECORD_NO = SK.MALRECORDNO"
            " Left Join DANISMAN Dnm On Dnm.RECORD_NO = EH.DANISMANRECORDNO"
            " Left Join SATISFIS SF On SF.RECORD_NO = SK.SATISFISRECORDNO");
        const QString toplamCents = data::sql::centsInStatement(QStringLiteral("TOPLAM"));
        const QString centsSums =
            QStringLiteral("Select Count(*), Sum(%1) / 100e0, Sum(%2) / 100e0, Sum(ADET),"
                           " Sum(IIF(PESIN = 1, %1, 0)) / 100e0 From SATISKALEM"
                           " Where SUBE = :SUBE And ISLEMTARIHI Between :ILK And :SON")
                .arg(toplamCents, data::sql::centsInStatement(QStringLiteral("VADEFARKITOPLAMI")));
        onScreenAll("daily goods sale lines, 1 year",
                    [&] {
                        auto* w = new lists::TForm_Gunluk_Mal_Satislari;
                        w->Tarihler.first->setDate(first);
                        w->Tarihler.last->setDate(lastSale);
                        return w;
                    },
                    {firstPage, QStringLiteral("Select Count(*), Sum(TOPLAM), Sum(VADEFARKITOPLAMI), Sum(ADET),"
                                               " Sum(IIF(PESIN = 1, TOPLAM, 0)) From SATISKALEM"
                                               " Where SUBE = :SUBE And ISLEMTARIHI Between :ILK And :SON")},
                    {{QStringLiteral("ILK"), first}, {QStringLiteral("SON"), lastSale}, {QStringLiteral("SUBE"), sube}},
                    {firstPage, centsSums}, "the sums to the cent");
    }

    auto rows = [&](const lists::ListStatement& s) {
        QVariantMap values;
        for (auto it = s.parameters().cbegin(); it != s.parameters().cend(); ++it)
            values.insert(it.key(), it.value());
        return rowsOf(reader, s.text(), values);
    };
    const QVariantMap byAgent{{QStringLiteral("K"), agent}};
    const QVariantMap byAgentAndSube{{QStringLiteral("K"), agent}, {QStringLiteral("SUBE"), sube}};
    pairAll("agent collections with sums",
            [&] {
                const qint64 n = rows(lists::agentCollectionsStatement(agent));
                lists::readAgentCollectionSums(reader, agent);
                return n;
            },
            {QStringLiteral("Select T.*, T.MEBLAG - T.ISKONTO From KOMISYONCUTAHSILAT T"
                            " Where T.KOMISYONCURECORDNO = :K And T.RECORD_CODE = 3 Order By T.FISTARIHI, T.RECORD_NO"),
             QStringLiteral("Select TAHSILATTURU, Sum(MEBLAG), Sum(ISKONTO) From KOMISYONCUTAHSILAT"
                            " Where KOMISYONCURECORDNO = :K And RECORD_CODE = 3 Group By 1")},
            byAgent);
    pairAll("agent sub-account collections with sums",
            [&] {
                const qint64 n = rows(lists::agentSubAccountCollectionsStatement(agent));
                lists::readAgentSubAccountCollectionSums(reader, agent);
                return n;
            },
            {QStringLiteral("Select T.*, M.ADI, E.ORTAK, T.MEBLAG - T.ISKONTO From EKHESAPTAHSILAT T"
                            " Join MUSTERI M On M.RECORD_NO = T.MUSTERIRECORDNO"
                            " Left Join EKHESAP E On E.RECORD_NO = T.EKHESAPRECORDNO"
                            " Where T.KOMISYONCURECORDNO = :K And T.RECORD_CODE = 3 Order By T.FISTARIHI"),
             QStringLiteral("Select TAHSILATTURU, Sum(MEBLAG), Sum(ISKONTO) From EKHESAPTAHSILAT"
                            " Where KOMISYONCURECORDNO = :K And RECORD_CODE = 3 Group By 1")},
            byAgent);
    // By hand: the tabs' columns (the names joined, the adviser, the balance
    // and the overdue amount) in their order; the statements without them
    // stand beside as lower bounds.
    pair("agent sub-account cards", [&] { return rows(lists::agentSubAccountCardsStatement(agent, {sube, {}, {}, {}})); },
         QStringLiteral("Select E.*, M.RECORD_ID, M.ADI || ' ' || M.SOYADI, M.TELEFON, K.ADI || ' ' || K.SOYADI,"
                        " D.DANISMAN_IS_ADI From EKHESAP E"
                        " Join MUSTERI M On M.RECORD_NO = E.MUSTERIRECORDNO"
                        " Left Join KOMISYONCU K On K.RECORD_NO = E.KOMISYONCURECORDNO"
                        " Left Join DANISMAN D On D.RECORD_NO = E.DANISMANRECORDNO"
                        " Where E.KOMISYONCURECORDNO = :K And M.RECORD_NO > 0 And M.RECORD_CODE > 0 And M.SUBE = :SUBE"
                        " Order By M.RECORD_ID, E.RECORD_NO"),
         byAgentAndSube,
         {QStringLiteral("Select E.*, M.RECORD_ID, M.ADI, M.TELEFON, K.ADI From EKHESAP E"
                         " Join MUSTERI M On M.RECORD_NO = E.MUSTERIRECORDNO"
                         " Left Join KOMISYONCU K On K.RECORD_NO = E.KOMISYONCURECORDNO"
                         " Where E.KOMISYONCURECORDNO = :K And M.RECORD_NO > 0 And M.RECORD_CODE > 0 And M.SUBE = :SUBE"
                         " Order By M.RECORD_ID, E.RECORD_NO")},
         "first names only, no adviser");
    pair("agent sub-account balances",
         [&] { return rows(lists::agentSubAccountBalancesStatement(agent, {sube, {}, {}, {}}, false)); },
         QStringLiteral("Select X.*, X.SATIS - X.TAHSILAT As BAKIYE From (Select E.RECORD_NO, M.RECORD_ID,"
                        " M.ADI || ' ' || M.SOYADI As ADSOYAD, E.ORTAK, M.TELEFON,"
                        " (Select Coalesce(Sum(T.SATIS), 0) From EKHESAPTOPLAM T"
                        "   Where T.EKHESAPRECORDNO = E.RECORD_NO) As SATIS,"
                        " (Select Coalesce(Sum(T.E_TAHSILAT + T.K_TAHSILAT), 0) From EKHESAPTOPLAM T"
                        "   Where T.EKHESAPRECORDNO = E.RECORD_NO) As TAHSILAT,"
                        " (Select Coalesce(Sum(G.ACIK), 0) From EKHESAPGECIKEN G"
                        "   Where G.EKHESAPRECORDNO = E.RECORD_NO) As GECIKEN From EKHESAP E"
                        " Join MUSTERI M On M.RECORD_NO = E.MUSTERIRECORDNO"
                        " Where E.KOMISYONCURECORDNO = :K And E.RECORD_CODE > 0 And M.RECORD_CODE > 0"
                        " And M.SUBE = :SUBE) X Order By X.RECORD_ID, X.RECORD_NO"),
         byAgentAndSube,
         {QStringLiteral("Select E.RECORD_NO, M.RECORD_ID, Sum(T.SATIS), Sum(T.E_TAHSILAT + T.K_TAHSILAT)"
                         " From EKHESAP E Join MUSTERI M On M.RECORD_NO = E.MUSTERIRECORDNO"
                         " Left Join EKHESAPTOPLAM T On T.EKHESAPRECORDNO = E.RECORD_NO"
                         " Where E.KOMISYONCURECORDNO = :K And E.RECORD_CODE > 0 And M.RECORD_CODE > 0"
                         " And M.SUBE = :SUBE Group By 1, 2 Order By 2, 1")},
         "numbers and running totals only");
    bench::reportLoad("at the end");
    return 0;
}
