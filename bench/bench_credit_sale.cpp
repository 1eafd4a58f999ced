// Times the credit sale on the benchmark database (made by bench_procedures:
// 1,000,000 sale lines): opening the entry window for a sub-account, a goods
// item found by its barcode typed into the grid, the name lookup's reads, and
// the save of a 20-line slip (its checks and its one unit of work).
//
//   bench_credit_sale [DATABASE]   (default /tmp/zelp-bench/ZELPDATA.GDB)
//
// Run by hand; never part of the tests.  Each save adds a slip to the
// database it is given.
#include "BenchSupport.h"
#include "platform/db/Database.h"
#include "platform/os/FirebirdRoot.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/Messages.h"
#include "documents/GoodsLines.h"
#include "sales/Unit_SatisBarkod.h"
#include "sales/engine/CreditSale.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace platform::db;

namespace {
QTextStream& out = bench::out();
}  // namespace

using bench::report;
using bench::times;

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/zelp-bench/ZELPDATA.GDB");
    bench::DataModule dm;
    if (!dm.start(path))
        return 1;
    // No one answers boxes here: the first button that goes on is taken.
    platform::ui::MessageResponder answer{[](const platform::ui::Message& m) {
        using platform::ui::MsgButton;
        return platform::ui::has(m.buttons, MsgButton::Yes) ? MsgButton::Yes : MsgButton::Ok;
    }};

    // A sub-account with a long history, and goods to sell.
    platform::db::ReadHandle reader = dm->ReadTransaction();
    Query busy(reader, QStringLiteral("SELECT FIRST 1 EKHESAPRECORDNO, MUSTERIRECORDNO, COUNT(*) AS N FROM SATISKALEM "
                                      "WHERE EKHESAPRECORDNO > 0 GROUP BY EKHESAPRECORDNO, MUSTERIRECORDNO "
                                      "ORDER BY 3 DESC"));
    busy.exec();
    const int ekHesap = int(busy.asInt(QStringLiteral("EKHESAPRECORDNO")));
    const int musteri = int(busy.asInt(QStringLiteral("MUSTERIRECORDNO")));
    out << "sub-account " << ekHesap << " with " << busy.asInt(QStringLiteral("N")) << " sale lines\n";
    busy.close();
    std::vector<documents::GoodsItem> goods;
    {
        Query g(reader, QStringLiteral("SELECT FIRST 20 ") + documents::GoodsItem::kColumns +
                            QStringLiteral(" FROM MAL WHERE RECORD_CODE > 0 ORDER BY RECORD_NO"));
        for (g.exec(); !g.eof(); g.next())
            goods.push_back(documents::GoodsItem::fromRow(g));
    }

    // Opening the entry: the window made, its account header, totals and
    // lists read, shown.
    sales::TForm_SatisBarkod* window = nullptr;
    report("open the entry for the sub-account", times(7, [&](int) {
               delete window;
               window = new sales::TForm_SatisBarkod;
               window->MusteriRecordNo = musteri;
               window->EkHesapRecordNo = ekHesap;
               window->show();
               window->activateWindow();
               if (!QTest::qWaitForWindowActive(window))
                   qWarning("the credit sale window did not become active");
           }));

    // A barcode typed into the grid and Enter: the goods found, priced and
    // put on the line with its batches, pest, stock and cost.
    report("barcode typed + Enter (goods on the line)", times(7, [&](int run) {
               window->StringGrid_Satis->moveTo(1 + run, sales::TForm_SatisBarkod::ColBarkod);
               // The first key opens the cell's editor; the rest go to it.
               for (QChar c : goods[size_t(run)].BARKOD) {
                   QWidget* w = QApplication::focusWidget();
                   QTest::keyClick(w ? w : window->StringGrid_Satis, char(c.unicode()));
               }
               QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
           }));

    // The name lookup: the goods names it offers, then the chosen item.
    report("name lookup (names read, item by name)", times(7, [&](int run) {
               Query names(reader, QStringLiteral("SELECT ADI FROM MAL WHERE RECORD_CODE + 0 > 0 ORDER BY ADI"));
               int n = 0;
               for (names.exec(); !names.eof(); names.next())
                   ++n;
               Query one(reader, QStringLiteral("SELECT ") + documents::GoodsItem::kColumns +
                                     QStringLiteral(" FROM MAL WHERE ADI = :V AND RECORD_CODE + 0 > 0"));
               one.bind(QStringLiteral("V"), goods[size_t(run)].ADI);
               one.exec();
           }));
    delete window;

    // The save of a 20-line slip: its checks, then its one unit of work.
    sales::SlipHeader header;
    header.musteri = musteri;
    header.ekHesap = ekHesap;
    header.fisTarihi = QDate::currentDate();
    header.fisVadesi = QDate::currentDate().addDays(90);
    documents::GoodsLines lines;
    for (int n = 1; n <= 20; ++n) {
        lines.setGoods(n, goods[size_t(n - 1)], 1);
        lines.line(n).quantity = 2;
        lines.line(n).total = 2 * lines.line(n).price;
        lines.line(n).batch = QStringLiteral("B1");
    }
    report("save a 20-line slip (checks + write)", times(7, [&](int) {
               sales::validateSlip(reader, header, lines, true);
               const data::Outcome r = sales::writeSlip(dm->IBDatabase_ZELP, header, lines,
                                                        {.user = QStringLiteral("BENCH"), .sube = QStringLiteral("MERKEZ")});
               if (!r.written())
                   out << "write failed: " << (r.error ? r.error->message() : QString()) << "\n";
           }));
    out << answer.messages().size() << " message box(es) answered\n";
    for (const auto& m : answer.messages())
        out << "  " << m.text << "\n";
    return 0;
}
