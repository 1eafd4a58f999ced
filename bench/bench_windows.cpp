// The sweep of the windows the main window's opener table opens, over the
// benchmark books (bench_procedures makes them): each window made as its
// row makes it (a command with its fixed arguments; an opener with the
// customer, sub-account, goods item, agent or account of the books with the
// most sale lines or movements), shown and painted, timed from its making
// to its rows painted; then, where the window has dates, read again over
// every date of the books (each range's first date 01.01.2000, "Listele"
// clicked where the window lists only then), timed from the date set to
// the rows painted.  Every window's times are printed, the slowest first,
// those of a second or more marked.
//   bench_windows [DATABASE [NAME]]   (default /tmp/zelp-bench/ZELPDATA.GDB;
//   NAME: only the rows whose name holds it)
// BENCH_RUNS sets the runs of each (one unless set).
// Run by hand; never part of the tests.
#include "BenchSupport.h"

#include "platform/os/FirebirdRoot.h"
#include "platform/ui/Messages.h"
#include "programs/E_VORN/EveryWindow.h"
#include "shell/Openers.h"
#include "shell/Unit_Bekleyiniz.h"

#include <QApplication>
#include <QDateEdit>
#include <QPointer>
#include <QPushButton>

#include <map>

namespace {

using platform::db::Query;

struct Timing {
    QString row;
    QString title;
    double opened = 0;      // ms, the median of the runs
    double widened = -1;    // ms over every date; -1: the window has no dates
};

int firstNumber(platform::db::ReadHandle reader, const QString& sql)
{
    Query q(reader, sql);
    return q.scalar().toInt();
}

// The arguments an opener gets: by what its name says it shows.
QVariantList openerArgs(const shell::OpenerRow& row, const std::map<QString, int>& numbers)
{
    const QString& n = row.name;
    const auto number = [&](const char* kind) { return numbers.at(QString::fromLatin1(kind)); };
    if (row.params.empty() || row.params.front() != QMetaType::Int)
        return row.fixedArgs;
    int first = number("ekhesap");
    if (n.contains(QLatin1String("Komisyoncu")))
        first = number("komisyoncu");
    else if (n.contains(QLatin1String("Mal")) && !n.contains(QLatin1String("Satilan")))
        first = number(n == QLatin1String("ShowMalFaturaliAlislar") ? "malid" : "mal");
    else if (n.contains(QLatin1String("Musteri")) || n == QLatin1String("ShowMstEkhKom"))
        first = number("musteri");
    else if (n.contains(QLatin1String("Cari")))
        first = number("cari");
    else if (n.contains(QLatin1String("Firma")))
        first = number("firma");
    else if (n.contains(QLatin1String("Banka")))
        first = number("banka");
    QVariantList args{first};
    for (size_t i = 1; i < row.params.size(); ++i) {
        switch (row.params[i]) {
        case QMetaType::Int:
            args << (i == 1 ? number("ekhesap") : 0);
            break;
        case QMetaType::QDate:
            args << (i + 1 < row.params.size() ? QDate(2000, 1, 1) : QDate::currentDate());
            break;
        case QMetaType::QDateTime:
            args << QDateTime::currentDateTime();
            break;
        case QMetaType::Bool:
            args << false;
            break;
        case QMetaType::Double:
            args << 0.0;
            break;
        default:
            args << QString();
            break;
        }
    }
    return args;
}

// Shows the window, lets its load and its paint happen; answers whether it
// is still there.
bool showAndPaint(QPointer<QWidget>& window)
{
    window->show();
    QCoreApplication::processEvents();
    if (!window || !window->isVisible())
        return false;
    (void)window->grab();
    return true;
}

// Every range's first date to the books' first year, "Listele" clicked
// where there is one; false when the window has no dates.
bool everyDate(QWidget* window)
{
    const QList<QDateEdit*> dates = window->findChildren<QDateEdit*>();
    if (dates.isEmpty())
        return false;
    // Each pair's first date back to the books' first year, its last (an
    // empty one too) today's.
    for (qsizetype i = 0; i < dates.size(); i += 2) {
        if (dates[i]->isEnabled() && !dates[i]->isReadOnly())
            dates[i]->setDate(QDate(2000, 1, 1));
        if (i + 1 < dates.size() && dates[i + 1]->isEnabled() && !dates[i + 1]->isReadOnly()
            && dates[i + 1]->date() < QDate::currentDate())
            dates[i + 1]->setDate(QDate::currentDate());
    }
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text().remove(u'&') == QLatin1String("Listele") && b->isVisible() && b->isEnabled())
            b->click();
    QCoreApplication::processEvents();
    (void)window->grab();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream& out = bench::out();
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/zelp-bench/ZELPDATA.GDB");
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const int runs = std::max(1, qEnvironmentVariableIntValue("BENCH_RUNS"));
    bench::DataModule dm;
    if (!dm.start(path))
        return 1;
    bench::reportLoad("at the start");
    platform::db::ReadHandle reader = dm->ReadTransaction();
    // The books' busiest records.
    std::map<QString, int> numbers;
    numbers["ekhesap"] = firstNumber(
        reader, QStringLiteral("Select First 1 EKHESAPRECORDNO From SATISKALEM Group By 1 Order By Count(*) Desc"));
    numbers["musteri"] = firstNumber(
        reader, QStringLiteral("Select MUSTERIRECORDNO From EKHESAP Where RECORD_NO = %1").arg(numbers["ekhesap"]));
    numbers["mal"] = firstNumber(
        reader, QStringLiteral("Select First 1 MALRECORDNO From SATISKALEM Group By 1 Order By Count(*) Desc"));
    numbers["malid"] =
        firstNumber(reader, QStringLiteral("Select RECORD_ID From MAL Where RECORD_NO = %1").arg(numbers["mal"]));
    numbers["komisyoncu"] = firstNumber(
        reader,
        QStringLiteral("Select First 1 KOMISYONCURECORDNO From EKHESAP Where KOMISYONCURECORDNO > 0 Group By 1 "
                       "Order By Count(*) Desc"));
    numbers["cari"] = dm->AppSettings.KasaCariRECORDNO;
    numbers["firma"] = firstNumber(reader, QStringLiteral("Select First 1 RECORD_NO From FIRMA Where RECORD_CODE > 0"));
    numbers["banka"] = firstNumber(reader, QStringLiteral("Select First 1 RECORD_NO From BANKA Where RECORD_CODE > 0"));
    for (const auto& [kind, no] : numbers)
        out << kind << " " << no << "\n";

    e_vorn::registerEveryWindow();
    shell::Form_Bekleyiniz = new shell::TForm_Bekleyiniz;
    platform::ui::MessageResponder responder(platform::ui::MsgButton::No);
    // Qt's own start (fonts, styles) paid once, untimed, as the program's
    // main window pays it.
    {
        QWidget first;
        first.show();
        QCoreApplication::processEvents();
    }

    std::vector<Timing> timings;
    for (const shell::OpenerRow& row : shell::openerTable()) {
        if (!row.factory || row.forwards() || (!only.isEmpty() && !row.name.contains(only)))
            continue;
        QVariantList args = row.kind == shell::EntryKind::Opener ? openerArgs(row, numbers) : row.fixedArgs;
        if (row.adjust)
            row.adjust(args);
        Timing t{row.name, {}, 0, -1};
        std::vector<double> opened, widened;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer clock;
            clock.start();
            QPointer<QWidget> window = row.factory(args);
            if (!window)
                break;
            const bool shown = showAndPaint(window);
            opened.push_back(double(clock.nsecsElapsed()) / 1e6);
            if (shown) {
                t.title = window->windowTitle();
                clock.restart();
                if (everyDate(window))
                    widened.push_back(double(clock.nsecsElapsed()) / 1e6);
            }
            if (window)
                window->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            delete window.data();
            shell::clearWindowReferences();
        }
        if (opened.empty())
            continue;
        std::sort(opened.begin(), opened.end());
        t.opened = opened[opened.size() / 2];
        if (!widened.empty()) {
            std::sort(widened.begin(), widened.end());
            t.widened = widened[widened.size() / 2];
        }
        out << row.name.leftJustified(40) << QStringLiteral(" %1 ms").arg(t.opened, 8, 'f', 1)
            << (t.widened >= 0 ? QStringLiteral(", every date %1 ms").arg(t.widened, 8, 'f', 1) : QString()) << "  "
            << t.title << "\n";
        out.flush();
        timings.push_back(t);
    }
    bench::reportLoad("at the end");
    std::sort(timings.begin(), timings.end(), [](const Timing& a, const Timing& b) {
        return std::max(a.opened, a.widened) > std::max(b.opened, b.widened);
    });
    out << "\nThe slowest first (* a second or more):\n";
    for (const Timing& t : timings) {
        const double worst = std::max(t.opened, t.widened);
        out << (worst >= 1000 ? "* " : "  ") << t.row.leftJustified(40)
            << QStringLiteral(" opened %1 ms").arg(t.opened, 8, 'f', 1)
            << (t.widened >= 0 ? QStringLiteral(", every date %1 ms").arg(t.widened, 8, 'f', 1) : QString()) << "  "
            << t.title << "\n";
    }
    return 0;
}
