// Times the purchases on the benchmark database (made by bench_procedures;
// this bench adds what it lacks: 1,000,000 stock movements and 40,000
// account movements): the save of a 100-line invoice with warehouse shares,
// its detail's save (every line's price changed) and its delete, and the
// split dialog's stock read.
//
//   bench_purchases [DATABASE]   (default /tmp/zelp-bench/ZELPDATA.GDB)
//
// Run by hand; never part of the tests.  The invoices it saves are deleted
// again; the rows it adds to reach the size stay.
#include "BenchSupport.h"
#include "platform/db/Database.h"
#include "platform/db/UnitOfWork.h"
#include "platform/os/FirebirdRoot.h"
#include "platform/ui/Messages.h"
#include "purchases/engine/PurchaseDetail.h"
#include "purchases/engine/PurchaseSave.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <optional>

using namespace platform::db;

namespace {

QTextStream& out = bench::out();
using bench::report;

// Runs the step once and gives its wall-clock time in milliseconds. The step hands back its result
// by writing to variables its lambda captures by reference. An exception from the step passes
// straight through, so no time is recorded for it.
double timed(const std::function<void()>& step)
{
    QElapsedTimer t;
    t.start();
    step();
    return double(t.nsecsElapsed()) / 1e6;
}

// The table name is joined into the SQL because a statement parameter can stand only for a value,
// not for an identifier; callers pass literals.
qint64 count(platform::db::ReadHandle tr, const char* table)
{
    return Query(tr, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).scalar().toLongLong();
}

// The database brought to size: old purchase in-movements up to 1,000,000
// stock movements, old purchase account movements up to 40,000.
void fillUp(Connection& c)
{
    qint64 stock = 0, accounts = 0;
    {
        // Both counts are taken in a read transaction of their own, which ends with this block
        // before either filling transaction starts.
        Transaction tr(c, TransactionParams::reader());
        stock = count(tr, "DEPOISLEM");
        accounts = count(tr, "CARIISLEM");
    }
    // Only the shortfall is added: with 400,000 movements present the block inserts 600,000, and a
    // database already at the size is left as it is. That makes the filling a one-time cost, as
    // later runs find the rows there.
    if (stock < 1000000) {
        out << "adding " << (1000000 - stock) << " stock movements ...\n";
        out.flush();
        Transaction tr(c);
        // The loop runs inside the engine, so the rows need one statement instead of a round trip
        // each. The goods number is computed, not looked up: with a highest number of 2000, row 0
        // goes to goods 1, row 1999 to goods 2000 and row 2000 to goods 1 again. Dates reach back
        // up to 3649 days from today and quantities run from 1 to 20.
        Query(tr, QStringLiteral(
            "EXECUTE BLOCK AS DECLARE i INT = 0; DECLARE m INT; BEGIN "
            "SELECT MAX(RECORD_NO) FROM MAL INTO :m; "
            "WHILE (i < %1) DO BEGIN "
            "INSERT INTO DEPOISLEM (RECORD_CODE, GIRISCIKIS, REFERANSRECORDNO, DEPORECORDNO, MALRECORDNO, "
            "ISLEMTARIHI, ADET, DEVIRKODU) VALUES (3, 1, 0, 1, MOD(:i, :m) + 1, DATEADD(-MOD(:i, 3650) DAY TO "
            "CURRENT_DATE), 1 + MOD(:i, 20), 0); i = i + 1; END END").arg(1000000 - stock))
            .execute();
        // All the added rows become visible together here; had the block failed before this, the
        // next run would count the same shortfall again.
        tr.commit();
    }
    // Same scheme for the account movements: 39,000 present means 1,000 more, with amounts cycling
    // from 100 to 999 and dates again spread over the last 3650 days.
    if (accounts < 40000) {
        out << "adding " << (40000 - accounts) << " account movements ...\n";
        out.flush();
        Transaction tr(c);
        Query(tr, QStringLiteral(
            "EXECUTE BLOCK AS DECLARE i INT = 0; BEGIN "
            "WHILE (i < %1) DO BEGIN "
            "INSERT INTO CARIISLEM (RECORD_CODE, BORCLUCARIRECORDNO, ALACAKLICARIRECORDNO, REFERANS1RECORDNO, "
            "REFERANS2RECORDNO, MEBLAG, ISLEMTARIHI, INSERTDATE, SUBE, USERADI, DEVIRKODU) VALUES (65, 0, 1, 0, 0, "
            "100 + MOD(:i, 900), DATEADD(-MOD(:i, 3650) DAY TO CURRENT_DATE), CURRENT_DATE, '', 'BENCH', 0); "
            "i = i + 1; END END").arg(40000 - accounts))
            .execute();
        tr.commit();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    // Qt chooses its platform plugin while QApplication is constructed, so this must come first.
    // It lets the bench run without a display and replaces any value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/zelp-bench/ZELPDATA.GDB");
    bench::DataModule dm;
    if (!dm.start(path, "DepoRECORDNO=1\r\n"))
        return 1;
    platform::ui::MessageResponder answer{platform::ui::MsgButton::Ok};

    using namespace purchases;
    try {
        Connection& connection = dm->IBDatabase_ZELP;
        fillUp(connection);
        // This one handle serves all the reads below, including reading back invoices written
        // through the connection in the timed loop, so it has to see work committed after it was
        // obtained.
        platform::db::ReadHandle reader = dm->ReadTransaction();
        out << "stock movements " << count(reader, "DEPOISLEM") << ", account movements "
            << count(reader, "CARIISLEM") << ", goods " << count(reader, "MAL") << "\n";

        // A supplier with its account and a second warehouse, made once.
        PurchaseHeader header;
        {
            // The join leaves out accounts whose firm no longer exists. If no row matches,
            // header.firma stays 0, which is the sign below that a supplier must be made; on later
            // runs this query finds the one made then.
            Query f(reader, QStringLiteral("SELECT FIRST 1 C.REFERANSRECORDNO AS F, C.RECORD_NO AS C FROM CARI C "
                                           "JOIN FIRMA F ON F.RECORD_NO = C.REFERANSRECORDNO "
                                           "WHERE C.RECORD_CODE = 17 ORDER BY C.RECORD_NO"));
            f.exec();
            if (!f.eof()) {
                header.firma = int(f.asInt(QStringLiteral("F")));
                header.firmaCari = int(f.asInt(QStringLiteral("C")));
            }
        }
        // The highest warehouse number serves as the second warehouse. Anything below 2 means
        // there is none besides the first, and one is added.
        int depo2 = int(Query(reader, QStringLiteral("SELECT MAX(RECORD_NO) FROM DEPO")).scalar().toInt());
        if (header.firma == 0 || depo2 < 2) {
            // Supplier and warehouse are tested separately, since either can be missing alone, but
            // share one commit, so a new firm is never stored without its account.
            UnitOfWork work(connection);
            if (header.firma == 0) {
                Query f(work, QStringLiteral("INSERT INTO FIRMA (RECORD_CODE, RECORD_ID, ID, ADI, ADRES, SEHIR) "
                                             "VALUES (1, 9001, 'BENCH', 'TOPTANCI', 'ADRES', 'ANTALYA') "
                                             "RETURNING RECORD_NO"));
                f.exec();
                header.firma = int(f.asInt(QStringLiteral("RECORD_NO")));
                Query c(work, QStringLiteral("INSERT INTO CARI (RECORD_CODE, RECORD_ID, ID, ADI, REFERANSRECORDNO) "
                                             "VALUES (17, 9001, 'BENCH', 'TOPTANCI', :F) RETURNING RECORD_NO"));
                // The account points at its firm by the number the database has just returned,
                // which is why the firm is inserted first.
                c.bind(QStringLiteral("F"), header.firma);
                c.exec();
                header.firmaCari = int(c.asInt(QStringLiteral("RECORD_NO")));
            }
            if (depo2 < 2) {
                Query d(work, QStringLiteral("INSERT INTO DEPO (RECORD_CODE, RECORD_ID, ID, ADI) VALUES (1, 2, "
                                             "'00000002', 'ŞUBE DEPO') RETURNING RECORD_NO"));
                d.exec();
                depo2 = int(d.asInt(QStringLiteral("RECORD_NO")));
            }
            work.commit();
        }
        header.faturaTarihi = QDate::currentDate();
        header.faturaNo = QStringLiteral("900001");
        header.costs[0] = {QStringLiteral("NAKLİYE"), 250, 18};

        // 100 lines of 100 goods, 3 of each to the second warehouse.
        PurchaseLines lines(Track::Invoiced);
        {
            // Small books may hold fewer than 100 goods: filled for 500 customers they have 50,
            // and the invoice then gets 50 lines. The count printed after the loop tells the real
            // size.
            Query g(reader, QStringLiteral("SELECT FIRST 100 RECORD_NO, RECORD_ID, ID, ADI, BARKOD, BIRIM, KDVORANI "
                                           "FROM MAL WHERE RECORD_CODE > 0 ORDER BY RECORD_NO"));
            int n = 0;
            for (g.exec(); !g.eof(); g.next()) {
                // Lines are numbered from 1, hence the increment before the call; the edit loop
                // further down counts the same way.
                PurchaseLine& l = lines.line(++n);
                l.mal = int(g.asInt(QStringLiteral("RECORD_NO")));
                l.malNo = int(g.asInt(QStringLiteral("RECORD_ID")));
                l.kodu = g.asString(QStringLiteral("ID"));
                l.adi = g.asString(QStringLiteral("ADI"));
                l.barkod = g.asString(QStringLiteral("BARKOD"));
                l.birim = g.asString(QStringLiteral("BIRIM"));
                l.kdv = g.asDouble(QStringLiteral("KDVORANI"));
                l.sarzNo = QStringLiteral("B%1").arg(n);
                l.imal = header.faturaTarihi;
                l.sonKul = expiryFrom(header.faturaTarihi);
                applyLineEdit(l, {5 + n * 0.1, 10, 5, 0, 0, l.sarzNo, l.imal, l.sonKul});
                l.shares[0] = {depo2, QStringLiteral("ŞUBE DEPO"), 3};
            }
            out << n << " lines\n";
        }
        const PurchaseContext context{QStringLiteral("BENCH"), QStringLiteral("MERKEZ"), 1};

        std::vector<double> save, open, change, remove;
        // Each run saves, reads, changes and deletes its own invoice, so the next run can use the
        // same invoice number and meets the same amount of data.
        for (int run = 0; run < 7; ++run) {
            data::Outcome written;
            save.push_back(timed([&] { written = writePurchase(connection, Track::Invoiced, header, lines, context); }));
            // A save that did not go through is reported in the outcome, which may or may not
            // carry an error, so the pointer is tested before its message is read.
            if (!written.written()) {
                out << "save failed: " << (written.error ? written.error->message() : QString()) << "\n";
                return 1;
            }
            std::optional<SavedPurchase> saved;
            open.push_back(timed([&] { saved = readPurchase(reader, Track::Invoiced, written.key); }));
            // A copy is edited because the save below takes both the document as it was read and
            // the changed one.
            PurchaseDocument edited = saved->read;
            for (int n = 1; n <= edited.lines.filledCount(); ++n) {
                PurchaseLine& l = edited.lines.line(n);
                applyLineEdit(l, {l.fiyat + 0.5, l.adet, l.isk1, l.isk2, l.isk3, l.sarzNo, l.imal, l.sonKul});
            }
            data::Outcome outcome;
            change.push_back(timed([&] { outcome = savePurchase(connection, *saved, edited, 1); }));
            if (!outcome.written()) {
                out << "detail save failed\n";
                return 1;
            }
            // The copy read earlier predates the price change, so the invoice is read again for
            // the delete to work from its present state. This read is left out of the timings.
            saved = readPurchase(reader, Track::Invoiced, written.key);
            remove.push_back(timed([&] { outcome = deletePurchase(connection, *saved); }));
            if (!outcome.written()) {
                out << "delete failed\n";
                return 1;
            }
        }
        report("save a 100-line invoice with shares", save);
        report("detail: read the invoice", open);
        report("detail: save (every line's price changed)", change);
        report("detail: delete the invoice", remove);

        // The split dialog's figure for the goods with the most movements.
        const int busiest = Query(reader, QStringLiteral("SELECT FIRST 1 MALRECORDNO FROM DEPOISLEM GROUP BY "
                                                         "MALRECORDNO ORDER BY COUNT(*) DESC")).scalar().toInt();
        const qint64 moves = Query(reader, QStringLiteral("SELECT COUNT(*) FROM DEPOISLEM WHERE MALRECORDNO = %1")
                                               .arg(busiest)).scalar().toLongLong();
        out << "goods " << busiest << " with " << moves << " stock movements\n";
        std::vector<double> stock;
        // Even runs ask for the second warehouse and odd runs for warehouse 1, giving 11 and 10
        // readings in one list. The stock figure itself is dropped; only the time is kept.
        for (int run = 0; run < 21; ++run)
            stock.push_back(timed([&] { warehouseStock(reader, busiest, run % 2 ? 1 : depo2); }));
        report("split dialog: warehouse stock of one goods", stock);
    } catch (const DbError& e) {
        // Database errors thrown anywhere above end here, with the same exit code 1 as a save or
        // delete that reports failure through its outcome.
        out << "database: " << e.message() << "\n";
        return 1;
    }
    return 0;
}
