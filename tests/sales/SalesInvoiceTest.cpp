// The sales invoice engine: the line arithmetic and totals worked by hand,
// the pull of a customer's sale lines, the save with its allocation to
// purchase lines in one unit, its undo on delete, and the special invoice.
#include "SalesTest.h"

#include "platform/db/UnitOfWork.h"
#include "documents/engine/PurchaseAllocation.h"
#include "sales/engine/SalesInvoice.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

#include <cstdio>
#include <latch>
#include <thread>

using namespace sales;

namespace {

// Goods built in memory with no row behind them, for the arithmetic tests. The database tests pass
// a real key as no, since the save writes that key into the invoice line and draws on the
// purchases of those goods.
documents::GoodsItem item(int no, double kdv, double kar = 0, std::array<double, 4> prices = {})
{
    documents::GoodsItem g;
    g.RECORD_NO = no;
    g.ADI = QStringLiteral("MAL %1").arg(no);
    g.KDVORANI = kdv;
    g.KARORANI = kar;
    g.SATISFIYATI = prices;
    return g;
}

// The amount is worked out by recomputeAmount, not set by hand, so the totals tests start from a
// line already rounded the way the engine rounds it.
InvoiceLine line(double adet, double fiyat, double iskonto, double kdv, int virgul)
{
    InvoiceLine l;
    l.goods = item(1, kdv);
    l.adet = adet;
    l.fiyat = fiyat;
    l.iskonto = iskonto;
    recomputeAmount(l, virgul);
    return l;
}

}  // namespace

TEST(SalesInvoiceArithmetic, NetPriceAtFiveDecimals)
{
    // The price has its VAT taken out by division, not by subtracting a percentage: 118 / 1.18 =
    // 100, and 100 / 1.08 = 92.5925925..., kept as 92.59259.
    EXPECT_DOUBLE_EQ(netPrice(118, 18), 100.0);
    EXPECT_DOUBLE_EQ(netPrice(100, 8), 92.59259);    // 92.5925925...
    EXPECT_DOUBLE_EQ(netPrice(10, 18), 8.47458);     // 8.4745762...
    EXPECT_DOUBLE_EQ(netPrice(50, 0), 50.0);
}

TEST(SalesInvoiceArithmetic, LineAmountAtVirgulDecimals)
{
    EXPECT_DOUBLE_EQ(line(2, 1.23456, 0, 18, 2).tutar, 2.47);     // 2.46912
    EXPECT_DOUBLE_EQ(line(2, 1.23456, 0, 18, 4).tutar, 2.4691);
    EXPECT_DOUBLE_EQ(line(2, 1.23456, 0, 18, 3).tutar, 2.47);     // anything but 4 is two decimals
    EXPECT_DOUBLE_EQ(line(0, 9.99, 0, 18, 2).tutar, 0.0);         // quantity never entered
}

// Expected values for one set of lines. yuvarlama is the distance between the exact total and the
// rounded one, without a sign, and kurus is the same distance in whole hundredths.
struct TotalsCase {
    const char* name;
    std::vector<InvoiceLine> lines;
    int virgul;
    bool rounding;
    double toplam, iskonto, kdv, genel, yuvarlama;
    int kurus;
};

TEST(SalesInvoiceArithmetic, TotalsTable)
{
    // The cases pin the order of the steps. The line net is rounded first, then discount and VAT
    // are taken from that net and rounded per line, and only then summed; VAT is worked on the net
    // less the discount. For four decimals that gives 2.4691 less 5 %, 18 % of about 2.3456 =
    // 0.4222, and a total of 2.4691 + 0.4222 - 0.1235 = 2.7678. Rounding to whole units goes half
    // to even, so 10.50 falls to 10 and 11.50 rises to 12.
    const std::vector<TotalsCase> cases = {
        // 31.00 (3 x 10.333 = 30.999) less 10 % = 3.10, VAT 18 % of 27.90 = 5.022 -> 5.02;
        // 5.50 at 8 %: 0.44.  G = 36.50 + 5.46 - 3.10 = 38.86.
        {"two lines", {line(3, 10.333, 10, 18, 2), line(1, 5.5, 0, 8, 2)}, 2, false, 36.50, 3.10, 5.46, 38.86, 0, 0},
        {"two lines rounded", {line(3, 10.333, 10, 18, 2), line(1, 5.5, 0, 8, 2)}, 2, true, 36.50, 3.10, 5.46, 39, 0.14,
         14},
        {"10.40 down", {line(1, 10.4, 0, 0, 2)}, 2, true, 10.4, 0, 0, 10, 0.40, 40},
        {"10.60 up", {line(1, 10.6, 0, 0, 2)}, 2, true, 10.6, 0, 0, 11, 0.40, 40},
        {"10.50 to even", {line(1, 10.5, 0, 0, 2)}, 2, true, 10.5, 0, 0, 10, 0.50, 50},
        {"11.50 to even", {line(1, 11.5, 0, 0, 2)}, 2, true, 11.5, 0, 0, 12, 0.50, 50},
        // Discount 0.4 % of 1.00 is 0.004 per line, rounded after each line: 0.00 (once at the end: 0.01).
        {"discount rounded per line", {line(1, 1, 0.4, 0, 2), line(1, 1, 0.4, 0, 2), line(1, 1, 0.4, 0, 2)}, 2, false,
         3, 0, 0, 3, 0, 0},
        // VAT 18 % of 0.10 is 0.018 -> 0.02 per line: 0.06 (once at the end: 0.054 -> 0.05).
        {"VAT rounded per line", {line(1, 0.1, 0, 18, 2), line(1, 0.1, 0, 18, 2), line(1, 0.1, 0, 18, 2)}, 2, false,
         0.30, 0, 0.06, 0.36, 0, 0},
        // Three slip lines, one of 2,345 kg: 833,33 + 166,67, 17,05 + 1,70 (the VAT of the net
        // shown, 17,05 x 10 % = 1,705, half to even; not of 17,0545...), 750 + 150.
        {"a fractional quantity",
         {line(1, 833.33333, 0, 20, 2), line(2.345, 7.27273, 0, 10, 2), line(1, 750, 0, 20, 2)}, 2, false, 1600.38, 0,
         318.37, 1918.75, 0, 0},
        // 0,045 kg x 7,77 = 0,34965: net 0,35, VAT 10 % of 0,35 = 0,035 -> 0,04 (of 0,34965: 0,03).
        {"VAT of the rounded net", {line(0.045, 7.77, 0, 10, 2)}, 2, false, 0.35, 0, 0.04, 0.39, 0, 0},
        // The discount too works on the net shown: 10 % of 0,35 -> 0,04; VAT 10 % of 0,315 -> 0,03.
        {"discount of the rounded net", {line(0.045, 7.77, 10, 10, 2)}, 2, false, 0.35, 0.04, 0.03, 0.34, 0, 0},
        // Four decimals: 2.4691, VAT 0.444438 -> 0.4444, discount 5 % 0.123455 -> 0.1235.
        {"four decimals", {line(2, 1.23456, 5, 18, 4)}, 4, false, 2.4691, 0.1235, 0.4222, 2.7678, 0, 0},
    };
    for (const TotalsCase& c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceLines lines{};
        // Lines are numbered from 1 as on the form, and slot 0 stays empty.
        for (size_t i = 0; i < c.lines.size(); ++i)
            lines[i + 1] = c.lines[i];
        const InvoiceTotals t = invoiceTotals(lines, c.virgul, c.rounding);
        // The sums are built from decimal fractions that a double can't hold exactly, so they are
        // compared within a tolerance far below the smallest unit of four decimals.
        EXPECT_NEAR(t.toplam, c.toplam, 1e-9);
        EXPECT_NEAR(t.iskonto, c.iskonto, 1e-9);
        EXPECT_NEAR(t.kdv, c.kdv, 1e-9);
        EXPECT_NEAR(t.genelToplam, c.genel, 1e-9);
        EXPECT_NEAR(t.yuvarlama, c.yuvarlama, 1e-9);
        EXPECT_EQ(t.yuvarlamaKurus(), c.kurus);
    }
}

TEST(SalesInvoiceArithmetic, EditsOfALine)
{
    InvoiceLine l;
    // A list price of 118.00 with VAT 18 inside becomes 100.00000; the amount follows the goods.
    l.adet = 2;
    // Price level 1 picks the first list price, 118. The flag says that VAT is inside, so the
    // price becomes 100 and the amount 2 x 100. The quantity has to be set before the goods for
    // the amount to come out at once.
    setInvoiceGoods(l, item(7, 18, 0, {118, 236, 0, 0}), 0, 1, true, 2);
    EXPECT_DOUBLE_EQ(l.fiyat, 100.0);
    EXPECT_DOUBLE_EQ(l.tutar, 200.0);
    setInvoiceGoods(l, item(7, 18, 0, {118, 236, 0, 0}), 0, 0, true, 2);   // "Normal Fiyat": to be typed
    EXPECT_DOUBLE_EQ(l.fiyat, 0.0);
    // A typed price goes through the same VAT removal as a list price: 59 / 1.18 = 50, times the
    // quantity 2 still on the line.
    setInvoicePrice(l, 59, true, 2);
    EXPECT_DOUBLE_EQ(l.fiyat, 50.0);
    EXPECT_DOUBLE_EQ(l.tutar, 100.0);
    // A quantity of 0 is ignored rather than stored, so the line keeps its 2 until the next call
    // sets 3 and the amount follows to 3 x 50 = 150.
    setInvoiceQuantity(l, 0, 2);   // not set
    EXPECT_DOUBLE_EQ(l.adet, 2.0);
    setInvoiceQuantity(l, 3, 2);
    EXPECT_DOUBLE_EQ(l.tutar, 150.0);

    // The discount editor: typed, else the default, else cleared.
    setInvoiceDiscount(l, 5, 10);
    EXPECT_EQ(l.iskonto, 5);
    setInvoiceDiscount(l, 0, 10);
    EXPECT_EQ(l.iskonto, 10);
    setInvoiceDiscount(l, 0, 0);
    EXPECT_EQ(l.iskonto, 0);

    InvoiceLines lines{};
    lines[1] = l;
    lines[3] = l;
    applyPriceLevel(lines, 2, false, 2);
    EXPECT_DOUBLE_EQ(lines[1].fiyat, 236.0);
    EXPECT_DOUBLE_EQ(lines[3].tutar, 708.0);
    EXPECT_FALSE(lines[2].hasGoods());

    // The count is held between 1 and 48: 60 is cut to 48, 0 is raised to 1, and 20 passes
    // unchanged.
    EXPECT_EQ(invoiceLineCount(60), 48);
    EXPECT_EQ(invoiceLineCount(0), 1);
    EXPECT_EQ(invoiceLineCount(20), 20);
}

TEST(SalesInvoiceArithmetic, PulledLinesPricingAndStockTest)
{
    // Every sale made here carries goods with VAT 18 and a profit rate of 10, so the expected
    // prices below differ by the options alone.
    const auto sale = [](int no, double adet, double fiyat, double stock) {
        UninvoicedSaleLine s;
        s.recordNo = no;
        s.adet = adet;
        s.fiyat = fiyat;
        s.goods = item(no, 18, 10);
        s.stock = stock;
        return s;
    };
    const std::vector<UninvoicedSaleLine> sales = {sale(11, 3, 118, 5), sale(12, 4, 118, 2), sale(13, 1, 59, 1)};

    // The profit taken off the price: 118 - 11.80 = 106.20, net 90.00000.
    InvoiceLines lines{};
    lines[1].iskonto = 7;
    EXPECT_EQ(fillPulledLines(lines, sales, {.stockTest = true, .kariFiyattanDus = true}), 2);
    EXPECT_EQ(lines[1].satisKalem, 11);
    EXPECT_DOUBLE_EQ(lines[1].fiyat, 90.0);
    EXPECT_DOUBLE_EQ(lines[1].tutar, 270.0);
    EXPECT_EQ(lines[1].iskonto, 7);   // neither a default nor the profit rate: kept
    EXPECT_EQ(lines[2].satisKalem, 13);   // 12 sells 4 of a stock of 2
    EXPECT_DOUBLE_EQ(lines[2].fiyat, 45.0);
    EXPECT_FALSE(lines[3].hasGoods());

    // No stock test, the profit rate as discount, at most KALEM lines, amounts in cents whatever VIRGUL.
    InvoiceLines all{};
    // With no stock test sale 12 comes through, and the limit of 2 cuts off sale 13 instead. The
    // price keeps its profit here, 118 / 1.18 = 100, and the rate of 10 goes into the discount.
    EXPECT_EQ(fillPulledLines(all, sales, {.karOraniIskonto = true, .kalem = 2}), 2);
    EXPECT_EQ(all[2].satisKalem, 12);
    EXPECT_DOUBLE_EQ(all[1].fiyat, 100.0);
    EXPECT_EQ(all[1].iskonto, 10);
    EXPECT_FALSE(all[3].hasGoods());

    InvoiceLines byDefault{};
    // A default discount wins over the profit rate even when karOraniIskonto is set, so the line
    // gets 5 and not 10. The amount is worked from the price already cut to five decimals: 3 x
    // 8.47458 = 25.42374.
    fillPulledLines(byDefault, {sale(14, 3, 10, 0)}, {.defaultDiscount = 5, .karOraniIskonto = true});
    EXPECT_EQ(byDefault[1].iskonto, 5);
    EXPECT_DOUBLE_EQ(byDefault[1].fiyat, 8.47458);
    EXPECT_DOUBLE_EQ(byDefault[1].tutar, 25.42);   // 25.42374
}

// --- against the database --------------------------------------------------------------

class SalesInvoiceDbTest : public SalesTest {
protected:
    // A fixed invoice day keeps the date checks and the stored dates independent of the day the
    // tests run. The rows made by the fixture use CURRENT_DATE instead, so the two must not be
    // compared.
    const QDate kDate{2026, 3, 10};
    documents::InvoiceContext context() const
    {
        // The user name given here ends up in USERADI, by which a test can tell its own invoice
        // from one inserted by hand. The day is fixed, but the time is the real one.
        return {QStringLiteral("TEST"), QStringLiteral("MERKEZ"), kDate, QDateTime::currentDateTime()};
    }
    // A NULL result reads as 0 through this helper and the next. Where NULL and 0 mean different
    // things, ask for the QVariant, as mark does.
    double num(const QString& sql) { return db.scalar(sql).toDouble(); }
    int count(const QString& sql) { return db.scalar(sql).toInt(); }
    // The goods' purchase lines by expiry date.
    std::vector<int> purchaseLines(int mal)
    {
        // The order matters to the callers: index 0 is the line that expires first, which is the
        // one the allocation draws on first, whatever the order of insertion.
        std::vector<int> rows;
        platform::db::Transaction tr(db.connection(), platform::db::TransactionParams::reader());
        platform::db::Query q(tr, QStringLiteral(
            "SELECT RECORD_NO FROM ALISKALEM WHERE MALRECORDNO = %1 ORDER BY SONKULLANMATARIHI").arg(mal));
        for (q.exec(); !q.eof(); q.next())
            rows.push_back(int(q.asInt(QStringLiteral("RECORD_NO"))));
        return rows;
    }
    double invoiced(int alisKalem)
    {
        // A purchase line nothing was drawn from may hold NULL, and COALESCE makes that 0 so that
        // it can be compared as a number.
        return num(QStringLiteral("SELECT COALESCE(FATURALANANMIKTAR, 0) FROM ALISKALEM WHERE RECORD_NO = %1")
                       .arg(alisKalem));
    }
    QVariant mark(int satisKalem)
    {
        // The result stays a QVariant because NULL is what marks a sale line as open. The value
        // found here after a save is the invoice's serial, not its key, whatever the column name
        // suggests.
        return db.scalar(QStringLiteral("SELECT FATURA_KALEM_RECORD_NO FROM SATISKALEM WHERE RECORD_NO = %1")
                             .arg(satisKalem));
    }
    void sql(const QString& statement) { write(statement, {}); }
    SalesInvoiceHeader header(int musteri, int seri) const
    {
        // Holds what the sales invoice checks ask of a header, so a test can break one field at a
        // time. Fields not set here, such as the district, keep their defaults.
        SalesInvoiceHeader h;
        h.musteri = musteri;
        h.adi = QStringLiteral("Ali Çiftçi");
        h.adres = QStringLiteral("Adres");
        h.sehir = QStringLiteral("ANTALYA");
        h.faturaTarihi = kDate;
        h.seriNo = seri;
        return h;
    }
    std::vector<UninvoicedSaleLine> pull(int musteri, bool onlyCollected, bool withStock)
    {
        // The read transaction ends with this function, so the lines returned are a picture of
        // that moment. Tests use this to change the sale lines between the pull and the save.
        platform::db::Transaction tr(db.connection(), platform::db::TransactionParams::reader());
        return readUninvoicedSaleLines(tr, musteri, onlyCollected, withStock);
    }
    ShownInvoice shown(int invoiceNo)
    {
        // Collects the keys and time stamps of the header and its lines as a window showing the
        // invoice would hold them. deleteSalesInvoice compares them with the stored rows, so this
        // must be called after the last change to the invoice.
        ShownInvoice s;
        s.recordNo = invoiceNo;
        platform::db::Transaction tr(db.connection(), platform::db::TransactionParams::reader());
        platform::db::Query h(tr, QStringLiteral("SELECT RECORD_DATETIME FROM SATISFATURA WHERE RECORD_NO = %1")
                                      .arg(invoiceNo));
        h.exec();
        s.stamp = h.asDateTime("RECORD_DATETIME");
        platform::db::Query q(tr, QStringLiteral("SELECT RECORD_NO, RECORD_DATETIME FROM SATISFATURAKALEM"
                                                 " WHERE SATISFATURARECORDNO = %1").arg(invoiceNo));
        for (q.exec(); !q.eof(); q.next())
            s.lines.emplace_back(int(q.asInt("RECORD_NO")), q.asDateTime("RECORD_DATETIME"));
        return s;
    }
};

// The special invoice the collection writes for its interest.
SpecialInvoice interestInvoice(int musteri, int seri)
{
    // With a price of 100 and VAT 18 the stored total is 118. Customer and serial are the parts
    // that vary, so tests can write many of these that differ in the serial alone.
    SpecialInvoice s;
    s.musteri = musteri;
    s.adi = QStringLiteral("Ali Çiftçi");
    s.kalemAdi = QStringLiteral("Vade Farkı");
    s.fiyat = 100;
    s.kdvOrani = 18;
    s.faturaTarihi = {2026, 3, 10};
    s.seriNo = seri;
    return s;
}

TEST_F(SalesInvoiceDbTest, AllocationByExpiryDate)
{
    struct Bought {
        double adet, already;
        QDate son;
    };
    struct Case {
        const char* name;
        std::vector<Bought> bought;
        double draw;
        double rest;
        std::vector<double> after;   // FATURALANANMIKTAR by expiry date
        int rows;
    };
    // In the second case 2 units are left on the line expiring first, so a draw of 5 takes those 2
    // and then 3 from the next, and the line of 2027 stays untouched; two draws are recorded. In
    // the third the free units are 2 + 20 = 22, so 28 of the 50 come back as the rest, which is a
    // result and not an error.
    const std::vector<Case> cases = {
        {"one purchase line", {{10, 0, {2026, 5, 1}}}, 4, 0, {4}, 1},
        // Inserted latest first: the order is the expiry date's.
        {"several by expiry", {{5, 0, {2027, 1, 1}}, {20, 0, {2026, 9, 1}}, {10, 8, {2026, 5, 1}}}, 5, 0, {10, 3, 0}, 2},
        {"not enough purchased", {{10, 8, {2026, 5, 1}}, {20, 0, {2026, 9, 1}}}, 50, 28, {10, 20}, 2},
        {"no purchase line", {}, 3, 3, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has goods of its own, so purchases and draws left by the earlier cases don't
        // enter its counts.
        const int mal = goods({.adi = QString::fromLatin1(c.name), .barkod = QString::fromLatin1(c.name)});
        for (const Bought& b : c.bought) {
            const int bought =
                purchase(mal, QStringLiteral("S%1").arg(b.son.month()), b.adet, b.son.addYears(-2), b.son);
            books::set(db, "ALISKALEM", bought, {{"FATURALANANMIKTAR", b.already}});
        }
        platform::db::UnitOfWork work(db.connection());
        // The result is the quantity that found no purchase line. 3 becomes the RECORD_CODE of the
        // draws and 900 their SATISKALEMRECORDNO, which is just a number to find them by, as no
        // such sale line is made.
        EXPECT_DOUBLE_EQ(documents::allocateToPurchaseLines(work, mal, c.draw, 3, {900, kDate, "TEST"}).value(), c.rest);
        // The helpers below read in transactions of their own, so without the commit they would
        // not see the draws.
        work.commit();
        const std::vector<int> rows = purchaseLines(mal);
        ASSERT_EQ(rows.size(), c.after.size());
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_DOUBLE_EQ(invoiced(rows[i]), c.after[i]) << i;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ALISSATISKALEM WHERE MALRECORDNO = %1 AND RECORD_CODE = 3"
                                       " AND SATISKALEMRECORDNO = 900 AND ONAY = 0").arg(mal)),
                  c.rows);
    }
    // The draw carries its purchase line's batch and dates.
    const int mal = goods({.adi = "SARJ", .barkod = "SARJ"});
    purchase(mal, "B-77", 3, {2025, 1, 2}, {2027, 2, 3});
    platform::db::UnitOfWork work(db.connection());
    // Code 5 instead of 3 shows that the caller's code is stored and not a fixed one. The quantity
    // of 2 stays within the 3 bought, so one draw holds it all and the single-value queries below
    // are unambiguous.
    documents::allocateToPurchaseLines(work, mal, 2, 5, {901, kDate, "TEST"});
    work.commit();
    const QString where = QStringLiteral(" FROM ALISSATISKALEM WHERE SATISKALEMRECORDNO = 901");
    EXPECT_EQ(db.scalar("SELECT SARZNUMARASI" + where).toString(), "B-77");
    EXPECT_EQ(db.scalar("SELECT SONKULLANMATARIHI" + where).toDate(), QDate(2027, 2, 3));
    EXPECT_EQ(db.scalar("SELECT IMALTARIHI" + where).toDate(), QDate(2025, 1, 2));
    EXPECT_EQ(db.scalar("SELECT FATURATARIHI" + where).toDate(), kDate);
    EXPECT_DOUBLE_EQ(num("SELECT ADET" + where), 2.0);
    EXPECT_EQ(count("SELECT RECORD_CODE" + where), 5);
}

TEST_F(SalesInvoiceDbTest, PullOfUninvoicedLinesWithAndWithoutStockTest)
{
    // Of the lines made below, two should be pulled. The others drop out for one reason each: a
    // mark from the cash register, goods with FATURA_SEKLI 1, and another customer.
    const int musteri = customer();
    const int ek = ekHesap(musteri);
    const int mal = goods({.adi = "ILAC", .barkod = "1"});
    const int noInvoice = goods({.adi = "FATURASIZ", .barkod = "2", .faturaSekli = 1});
    purchase(mal, "S1", 4, {2025, 1, 1}, {2027, 1, 1});
    // Invoiced already: 1 here and 1 through the cash register below (stock 0 + 4 - 2 = 2).
    books::invoiceLine(db, {{"RECORD_CODE", 3}, {"MALRECORDNO", mal}, {"FATURATARIHI", QDate::currentDate()},
                            {"FIYAT", 1.0}, {"KDVORANI", 18.0}, {"TOPLAM", 1.0}});
    const int small = saleLine(musteri, ek, mal, 118, 118);   // fully collected
    const int big = saleLine(musteri, ek, mal, 590, 0);
    // Raised to 5 units so that it exceeds the stock of 2, while the small line with its 1 unit
    // still fits.
    books::set(db, "SATISKALEM", big, {{"ADET", 5.0}, {"FIYAT", 118.0}});
    const int register_ = saleLine(musteri, ek, mal, 10, 0);
    // Any value in this column takes the line out of the pull, a negative one included; the line
    // still counts against the stock.
    books::set(db, "SATISKALEM", register_, {{"FATURA_KALEM_RECORD_NO", -2}});
    saleLine(musteri, ek, noInvoice, 10, 0);
    saleLine(customer(), ek, mal, 10, 0);

    const auto all = pull(musteri, false, true);
    // The pull reports the stock but doesn't filter by it: the line of 5 units is there although 2
    // are left. Dropping it is left to fillPulledLines, further down.
    ASSERT_EQ(all.size(), 2u);
    for (const auto& s : all) {
        EXPECT_DOUBLE_EQ(s.stock, 2.0);
        EXPECT_EQ(s.goods.RECORD_NO, mal);
    }
    // With onlyCollected the fully paid line remains, 118 collected of 118, and the one with
    // nothing collected goes.
    const auto collected = pull(musteri, true, false);
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].recordNo, small);
    {
        platform::db::Transaction tr(db.connection(), platform::db::TransactionParams::reader());
        // The count has to agree with the pull under the same flags, 2 and 1 here. Customer 0,
        // meaning none chosen, gives 0.
        EXPECT_EQ(countUninvoicedSaleLines(tr, musteri, false), 2);
        EXPECT_EQ(countUninvoicedSaleLines(tr, musteri, true), 1);
        EXPECT_EQ(countUninvoicedSaleLines(tr, 0, false), 0);
    }
    InvoiceLines tested{};
    EXPECT_EQ(fillPulledLines(tested, all, {.stockTest = true}), 1);
    EXPECT_EQ(tested[1].satisKalem, small);
    InvoiceLines untested{};
    EXPECT_EQ(fillPulledLines(untested, all, {}), 2);
}

TEST_F(SalesInvoiceDbTest, SaveAllocatesAndDeleteUndoesEverything)
{
    const int musteri = customer();
    const int ek = ekHesap(musteri);
    const int mal = goods({.adi = "ILAC", .barkod = "1"});
    purchase(mal, "A", 10, {2024, 5, 1}, {2026, 5, 1});
    purchase(mal, "B", 20, {2024, 9, 1}, {2026, 9, 1});
    const std::vector<int> ab = purchaseLines(mal);
    // Leaves a single free unit on the line that expires first, so that two sale lines of one unit
    // each have to be split over A and B.
    books::set(db, "ALISKALEM", ab[0], {{"FATURALANANMIKTAR", 9.0}});
    const int s1 = saleLine(musteri, ek, mal, 118, 0);
    const int s2 = saleLine(musteri, ek, mal, 59, 0);
    // A line carrying the same serial that another invoice's line names (an
    // earlier installation's duplicate serial) stays marked through the delete.
    const int other = saleLine(musteri, ek, mal, 10, 0);
    // The mark is the serial and serials may repeat in old books, so the delete can't go by the
    // serial alone. The invoice line inserted next names this sale line, and that link is what
    // must protect it.
    books::set(db, "SATISKALEM", other, {{"FATURA_KALEM_RECORD_NO", 501}});
    books::invoiceLine(db, {{"RECORD_CODE", 3}, {"SATISFATURARECORDNO", 999999}, {"MUSTERIRECORDNO", musteri},
                            {"MALRECORDNO", mal}, {"FATURATARIHI", QDate::currentDate()}, {"FIYAT", 10.0},
                            {"KDVORANI", 18.0}, {"TOPLAM", 10.0}, {"SATISKALEMRECORDNO", other}});

    InvoiceLines lines{};
    ASSERT_EQ(fillPulledLines(lines, pull(musteri, false, false), {}), 2);
    // Rounding is on but finds nothing to do, since 150 + 27 = 177 is whole already; YUVARLAMA is
    // expected as 0 below.
    const InvoiceTotals totals = invoiceTotals(lines, 2, true);   // 100 + 50, VAT 27: 177
    const data::Outcome r = writeSalesInvoice(db.connection(), header(musteri, 501), lines, totals, context());
    ASSERT_TRUE(r.written());
    const QString inv = QStringLiteral(" FROM SATISFATURA WHERE RECORD_NO = %1").arg(r.key);
    EXPECT_EQ(count("SELECT RECORD_CODE" + inv), 3);
    EXPECT_EQ(count("SELECT FATURASERINO" + inv), 501);
    EXPECT_DOUBLE_EQ(num("SELECT TOPLAM" + inv), 150.0);
    EXPECT_DOUBLE_EQ(num("SELECT TOPLAMKDV" + inv), 27.0);
    EXPECT_DOUBLE_EQ(num("SELECT GENELTOPLAM" + inv), 177.0);
    EXPECT_EQ(count("SELECT YUVARLAMA" + inv), 0);
    // The header sets no district, and the save stores a blank for it rather than NULL or an empty
    // text.
    EXPECT_EQ(db.scalar("SELECT MUSTERIILCE" + inv).toString(), " ");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SATISFATURAKALEM WHERE SATISFATURARECORDNO = %1"
                                   " AND RECORD_CODE = 3 AND SATISKALEMRECORDNO IN (%2, %3)").arg(r.key).arg(s1).arg(s2)),
              2);
    // Both sale lines carry the serial 501 and not the key of the invoice, while the invoice lines
    // point back by SATISKALEMRECORDNO. The delete relies on these two links.
    EXPECT_EQ(mark(s1).toInt(), 501);
    EXPECT_EQ(mark(s2).toInt(), 501);
    // The first line takes A's last one, the second sees that and goes to B.
    EXPECT_DOUBLE_EQ(invoiced(ab[0]), 10.0);
    EXPECT_DOUBLE_EQ(invoiced(ab[1]), 1.0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ALISSATISKALEM WHERE RECORD_CODE = 3"), 2);

    // This variable hides the member function of the same name, so the function can't be called in
    // the rest of this test, and the stamps are gathered by hand.
    ShownInvoice shown;
    shown.recordNo = r.key;
    shown.stamp = db.scalar(QStringLiteral("SELECT RECORD_DATETIME FROM SATISFATURA WHERE RECORD_NO = %1")
                                .arg(r.key)).toDateTime();
    {
        platform::db::Transaction tr(db.connection(), platform::db::TransactionParams::reader());
        platform::db::Query q(tr, QStringLiteral("SELECT RECORD_NO, RECORD_DATETIME FROM SATISFATURAKALEM"
                                                 " WHERE SATISFATURARECORDNO = %1").arg(r.key));
        for (q.exec(); !q.eof(); q.next())
            shown.lines.emplace_back(int(q.asInt("RECORD_NO")), q.asDateTime("RECORD_DATETIME"));
    }
    // A stale stamp stops the delete and leaves everything.
    ShownInvoice stale = shown;
    // The stamp of one line is moved while the header's stays right, so the refusal must come from
    // comparing the lines. The index needs an invoice of at least two lines.
    stale.lines[1].second = stale.lines[1].second.addSecs(-60);
    const data::Outcome refused = deleteSalesInvoice(db.connection(), stale);
    EXPECT_FALSE(refused.written());
    ASSERT_GE(refused.told.size(), 2u);
    // The messages come in order: first the reason, then the closing word that nothing was
    // deleted. Both are read from the end, so further messages ahead of them would do no harm.
    EXPECT_EQ(refused.told.back().text, kSilmeOlmadi);
    EXPECT_EQ(refused.told[refused.told.size() - 2].text, kFaturaKalemDegisti);
    EXPECT_DOUBLE_EQ(invoiced(ab[0]), 10.0);
    EXPECT_EQ(mark(s1).toInt(), 501);

    const data::Outcome done = deleteSalesInvoice(db.connection(), shown);
    ASSERT_TRUE(done.written());
    // The delete takes back just what this invoice drew: A returns to the 9 it had before the
    // save, not to 0, and B to 0.
    EXPECT_DOUBLE_EQ(invoiced(ab[0]), 9.0);
    EXPECT_DOUBLE_EQ(invoiced(ab[1]), 0.0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ALISSATISKALEM"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SATISFATURA"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SATISFATURAKALEM WHERE RECORD_CODE = 3 AND SATISFATURARECORDNO <> 999999"),
              0);
    EXPECT_TRUE(mark(s1).isNull());
    EXPECT_TRUE(mark(s2).isNull());
    EXPECT_EQ(mark(other).toInt(), 501);

    // Gone meanwhile.
    const data::Outcome again = deleteSalesInvoice(db.connection(), shown);
    // The stamps are still those of the deleted invoice, so a second delete finds no header and
    // says so instead of reporting success.
    EXPECT_FALSE(again.written());
    EXPECT_EQ(again.told.front().text, kFaturaYok);
}

TEST_F(SalesInvoiceDbTest, SaveFailingHalfwayLeavesNothing)
{
    const int musteri = customer();
    const int ek = ekHesap(musteri);
    const int mal = goods({.adi = "ILAC", .barkod = "1"});
    purchase(mal, "A", 10, {2024, 5, 1}, {2026, 5, 1});
    const int s1 = saleLine(musteri, ek, mal, 118, 0);
    const int s2 = saleLine(musteri, ek, mal, 118, 0);
    InvoiceLines lines{};
    // The lines in memory now name both sale lines as open. The save has to look at the marks
    // again, because this picture goes stale with the next statement.
    fillPulledLines(lines, pull(musteri, false, false), {});
    // Someone invoices the second sale line after the pull.
    sql(QStringLiteral("UPDATE SATISKALEM SET FATURA_KALEM_RECORD_NO = 77 WHERE RECORD_NO = %1").arg(s2));

    const data::Outcome r =
        writeSalesInvoice(db.connection(), header(musteri, 12), lines, invoiceTotals(lines, 2, false), context());
    EXPECT_EQ(r.status, data::Outcome::Status::Refused);   // invoiced meanwhile: told so, nothing written
    ASSERT_TRUE(r.check.has_value());
    EXPECT_EQ(r.check->text, documents::kSatisKalemiFaturalanmis);
    // The line number is the position on the invoice, so the window can point at the faulty line.
    // The first line was good, and the checks below show that nothing of it stays either: no draw,
    // no mark, no row.
    EXPECT_EQ(r.check->line, 2);
    EXPECT_FALSE(r.error.has_value());
    EXPECT_EQ(count("SELECT COUNT(*) FROM SATISFATURA"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SATISFATURAKALEM"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ALISSATISKALEM"), 0);
    EXPECT_DOUBLE_EQ(invoiced(purchaseLines(mal)[0]), 0.0);
    // The good line must come out unmarked, or it would never be pulled again, while the mark of
    // 77 must not be overwritten.
    EXPECT_TRUE(mark(s1).isNull());
    EXPECT_EQ(mark(s2).toInt(), 77);
}

// Two clerks invoice the same customer's open sale lines at once.  The one
// who saves second is told in Turkish that the lines were invoiced
// meanwhile, and nothing of his invoice is written: when the other's save
// is committed already, and while it is still pending with the mark on a
// line; once the pending save is given up, his save goes through.
TEST_F(SalesInvoiceDbTest, TwoClerksInvoicingTheSameSaleLines)
{
    const int musteri = customer();
    const int ek = ekHesap(musteri);
    const int mal = goods({.adi = "ILAC", .barkod = "1"});
    purchase(mal, "A", 10, {2024, 5, 1}, {2026, 5, 1});
    const int s1 = saleLine(musteri, ek, mal, 118, 0);
    const int s2 = saleLine(musteri, ek, mal, 59, 0);
    InvoiceLines lines{};
    ASSERT_EQ(fillPulledLines(lines, pull(musteri, false, false), {}), 2);   // both clerks pulled the two
    const InvoiceTotals totals = invoiceTotals(lines, 2, false);
    // A second connection on the same database plays the other clerk, so that row locks and
    // uncommitted changes behave as they would between two programs.
    platform::db::Connection other(db.params());
    // An ASSERT inside the lambda leaves the lambda and not the test, so the statements after a
    // call still run. In the last line the text after << is evaluated only on failure, that is
    // when an error is present, so reading r.error there is sound.
    const auto expectToldMeanwhile = [&](const data::Outcome& r) {
        EXPECT_EQ(r.status, data::Outcome::Status::Refused);
        ASSERT_TRUE(r.check.has_value());
        EXPECT_EQ(r.check->text, documents::kSatisKalemiFaturalanmis);
        EXPECT_FALSE(r.error.has_value()) << r.error->message().toStdString();
    };

    // The other clerk's save is committed first.
    const data::Outcome first = writeSalesInvoice(other, header(musteri, 61), lines, totals, context());
    ASSERT_TRUE(first.written());
    // The serial is 62 and not 61, so the refusal can't come from a duplicate serial and must come
    // from the sale lines.
    expectToldMeanwhile(writeSalesInvoice(db.connection(), header(musteri, 62), lines, totals, context()));
    EXPECT_EQ(count("SELECT COUNT(*) FROM SATISFATURA"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SATISFATURAKALEM"), 2);
    // Two lines of one unit each make 2. A second save that had drawn before it was refused would
    // show here as 3 or more.
    EXPECT_DOUBLE_EQ(num("SELECT SUM(ADET) FROM ALISSATISKALEM"), 2.0);
    EXPECT_EQ(mark(s1).toInt(), 61);
    EXPECT_EQ(mark(s2).toInt(), 61);

    // His invoice deleted, the other's next save holds the second line, not committed yet.
    ASSERT_TRUE(deleteSalesInvoice(db.connection(), shown(first.key)).written());
    platform::db::Transaction pending(other, platform::db::TransactionParams::noWait());
    platform::db::Query hold(pending, QStringLiteral(
        "UPDATE SATISKALEM SET FATURA_KALEM_RECORD_NO = 63 WHERE RECORD_NO = :NO AND FATURA_KALEM_RECORD_NO IS NULL"));
    // One row changed proves that the mark was free and that the pending transaction now holds the
    // row. From here until the rollback another writer meets a conflict on it.
    ASSERT_EQ(hold.bind("NO", s2).execute(), 1);
    // The mark set by the other side is not visible yet, so the save runs into the held row
    // itself. It must give the same message as for a committed mark and not pass on the lock
    // error. The first line is free and must still be left unmarked.
    expectToldMeanwhile(writeSalesInvoice(db.connection(), header(musteri, 64), lines, totals, context()));
    EXPECT_EQ(count("SELECT COUNT(*) FROM SATISFATURA"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ALISSATISKALEM"), 0);
    EXPECT_TRUE(mark(s1).isNull());

    pending.rollback();
    // The same serial 64 is used again and accepted, which shows that the refused save did not use
    // it up.
    ASSERT_TRUE(writeSalesInvoice(db.connection(), header(musteri, 64), lines, totals, context()).written());
    EXPECT_EQ(mark(s1).toInt(), 64);
    EXPECT_EQ(mark(s2).toInt(), 64);
}

// Two clerks invoicing 3 units each of goods bought once (3 units): the
// last units are drawn once.  The second clerk's draw is made to fall
// between this save's read of the free quantity and its draw (committed by
// a transaction of its own, as another workstation's would be); then both
// clerks race on connections of their own.
TEST_F(SalesInvoiceDbTest, TheLastUnitsOfAPurchaseLineAreDrawnOnce)
{
    const int musteri = customer();
    const int ek = ekHesap(musteri);
    // Each call sells 3 more units and pulls just that sale line. The customer's earlier open
    // lines would be pulled as well, so they are filtered out by key. Two invoices made this way
    // share no sale line and can clash only over the purchase line.
    const auto invoiceOf = [&](int mal) {
        const int sold = saleLine(musteri, ek, mal, 30, 0);
        books::set(db, "SATISKALEM", sold, {{"ADET", 3.0}, {"FIYAT", 10.0}});
        InvoiceLines lines{};
        std::vector<UninvoicedSaleLine> pulled;
        for (const UninvoicedSaleLine& l : pull(musteri, false, false))
            if (l.recordNo == sold)
                pulled.push_back(l);
        fillPulledLines(lines, pulled, {});
        return lines;
    };

    const int mal = goods({.adi = "SON", .barkod = "SON"});
    const int bought = purchase(mal, "B-LAST", 3, {2025, 1, 1}, {2027, 1, 1});
    const InvoiceLines lines = invoiceOf(mal);
    // The trigger takes all the units in a transaction of its own as soon as the save inserts its
    // draw. For this to fall in the gap, the save has to insert the ALISSATISKALEM row before it
    // updates the purchase line; the other way round, the trigger would run into the save's own
    // lock.
    db.execAsOwner(QStringLiteral(
        "CREATE TRIGGER TEST_OTHER_CLERK FOR ALISSATISKALEM ACTIVE AFTER INSERT AS BEGIN "
        "IN AUTONOMOUS TRANSACTION DO UPDATE ALISKALEM SET FATURALANANMIKTAR = ADET "
        "WHERE RECORD_NO = NEW.ALISKALEMRECORDNO; END"));
    const books::BooksState before = books::booksState(db);
    const data::Outcome r = writeSalesInvoice(db.connection(), header(musteri, 71), lines,
                                              invoiceTotals(lines, 1, false), context());
    // Dropped before the first ASSERT, which could leave the test early, and before the race
    // below, where it would take units that nobody drew.
    db.execAsOwner(QStringLiteral("DROP TRIGGER TEST_OTHER_CLERK"));
    EXPECT_EQ(r.status, data::Outcome::Status::Refused);
    ASSERT_TRUE(r.check.has_value());
    EXPECT_EQ(r.check->text, documents::kAlisKalemiBaskaFaturada);
    // The trigger's change was committed on its own and survives the rollback of the save, so 3 is
    // left while no draw is recorded.
    EXPECT_DOUBLE_EQ(invoiced(bought), 3.0);   // the other clerk's draw alone
    EXPECT_EQ(count("SELECT COUNT(*) FROM SATISFATURA"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ALISSATISKALEM"), 0);

    // Racing: never more drawn than bought, every draw recorded, a loser
    // told in Turkish.
    const platform::db::ConnectionParams params = db.params();
    // A race can fall out differently each time, so it is run four times with fresh goods. What is
    // checked holds for every outcome; that one clerk loses is not demanded.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const int m = goods({.adi = QStringLiteral("YARIŞ%1").arg(round), .barkod = QStringLiteral("Y%1").arg(round)});
        const int p = purchase(m, "B-LAST", 3, {2025, 1, 1}, {2027, 1, 1});
        const InvoiceLines a = invoiceOf(m), b = invoiceOf(m);
        // Both threads open their connection first and then wait for each other, so the slow
        // connecting doesn't spread the two saves apart. Each thread writes its own element of
        // out, and the results are read after both joins.
        std::latch ready(2);
        data::Outcome out[2];
        const auto clerk = [&](int n) {
            platform::db::Connection connection(params);
            const InvoiceLines& mine = n == 0 ? a : b;
            ready.arrive_and_wait();
            // The serials differ for each round and clerk, 100 and 101, then 102 and 103, so a
            // duplicate serial can't be the reason for a refusal.
            out[n] = writeSalesInvoice(connection, header(musteri, 100 + 2 * round + n), mine,
                                       invoiceTotals(mine, 1, false), context());
        };
        std::thread ta(clerk, 0), tb(clerk, 1);
        ta.join();
        tb.join();
        EXPECT_LE(invoiced(p), 3.0);
        // The draws recorded must add up to the quantity noted on the purchase line. A lost update
        // would show as 6 units in the draws against 3 on the line.
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT COALESCE(SUM(ADET), 0) FROM ALISSATISKALEM WHERE ALISKALEMRECORDNO = %1")
                                 .arg(p)), invoiced(p));
        // A loser is refused in Turkish, or fails on the other's held row,
        // which the window tells as another user's save.
        for (const data::Outcome& o : out)
            if (!o.written()) {
                if (o.check)
                    EXPECT_EQ(o.check->text, documents::kAlisKalemiBaskaFaturada);
                else
                    EXPECT_TRUE(o.error && o.error->isLockConflict());
            }
    }
}

TEST_F(SalesInvoiceDbTest, SerialProposalAndChecks)
{
    const int musteri = customer();
    const int mal = goods({.adi = "ILAC", .barkod = "1"});
    {
        platform::db::Transaction tr(db.connection(), platform::db::TransactionParams::reader());
        // With no invoice at all there is nothing to count on from, and the proposal is 0 rather
        // than 1.
        EXPECT_FALSE(documents::newestInvoice(tr).exists);
        EXPECT_EQ(documents::newestInvoice(tr).proposedSerial(), 0);
    }
    SpecialInvoice s;
    s.musteri = musteri;
    s.adi = "Ali Çiftçi";
    s.kalemAdi = "Vade Farkı";
    s.fiyat = 100;
    s.kdvOrani = 18;
    s.faturaTarihi = {2026, 3, 10};
    s.seriNo = 7;
    const data::Outcome first = writeSpecialInvoice(db.connection(), s, context());
    ASSERT_TRUE(first.written());
    const QString inv = QStringLiteral(" FROM SATISFATURA WHERE RECORD_NO = %1").arg(first.key);
    EXPECT_DOUBLE_EQ(num("SELECT TOPLAM" + inv), 100.0);
    EXPECT_DOUBLE_EQ(num("SELECT TOPLAMKDV" + inv), 18.0);
    EXPECT_DOUBLE_EQ(num("SELECT GENELTOPLAM" + inv), 118.0);
    EXPECT_EQ(count("SELECT RECORD_CODE" + inv), 3);
    // Three fields that were not given are each stored as a dot, so joined together they read as
    // three dots.
    EXPECT_EQ(db.scalar("SELECT MUSTERIVERGINO || MUSTERIBABAADI || MUSTERICIFTCIBELGENO" + inv).toString(), "...");
    const QString kalem = QStringLiteral(" FROM SATISFATURAKALEM WHERE SATISFATURARECORDNO = %1").arg(first.key);
    EXPECT_EQ(count("SELECT COUNT(*)" + kalem), 1);
    // The line of a special invoice names no goods and carries its text in KALEM_ADI instead. That
    // 0 is what tells these lines from lines with goods in the counts of other tests.
    EXPECT_EQ(count("SELECT MALRECORDNO" + kalem), 0);
    EXPECT_DOUBLE_EQ(num("SELECT ADET" + kalem), 1.0);
    EXPECT_DOUBLE_EQ(num("SELECT TOPLAM" + kalem), 100.0);
    EXPECT_EQ(db.scalar("SELECT KALEM_ADI" + kalem).toString(), "Vade Farkı");

    // The special invoice's serial is checked like the sales invoice's.
    s.fiyat = 0.05;
    // 18 % of 0.05 is 0.009, which is stored as 0.01. The serial is still the 7 just used, so the
    // save below must be refused.
    EXPECT_DOUBLE_EQ(specialInvoiceVat(s.fiyat, 18), 0.01);
    const data::Outcome twice = writeSpecialInvoice(db.connection(), s, context());
    EXPECT_FALSE(twice.written());
    EXPECT_TRUE(twice.status == data::Outcome::Status::Refused);
    ASSERT_TRUE(twice.check.has_value());
    EXPECT_EQ(twice.check->text, documents::kSeriNoMevcut);
    EXPECT_EQ(twice.check->input, documents::kInputSerial);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SATISFATURA"), 1);

    // A later row with an earlier date: the entry proposes after the highest key, the special after the latest date.
    s.seriNo = 3;
    s.faturaTarihi = {2026, 1, 1};
    ASSERT_TRUE(writeSpecialInvoice(db.connection(), s, context()).written());
    platform::db::Transaction tr(db.connection(), platform::db::TransactionParams::reader());
    EXPECT_EQ(documents::newestInvoice(tr).proposedSerial(), 4);
    EXPECT_EQ(documents::newestInvoiceByDate(tr).proposedSerial(), 8);
    EXPECT_EQ(documents::newestInvoiceByDate(tr).faturaTarihi, QDate(2026, 3, 10));
    EXPECT_TRUE(documents::serialExists(tr, 7));
    EXPECT_FALSE(documents::serialExists(tr, 8));

    // The special invoice's checks.
    EXPECT_EQ(validateSpecialInvoice({.kalemAdi = " ", .fiyat = 1, .kdvOrani = 18}).at(0).text, kOzelAciklamaYok);
    EXPECT_EQ(validateSpecialInvoice({.kalemAdi = "X", .fiyat = 0, .kdvOrani = 18}).at(0).text, kOzelFiyatYok);
    EXPECT_EQ(validateSpecialInvoice({.kalemAdi = "X", .fiyat = 1, .kdvOrani = 0}).at(0).text, kOzelKdvYok);
    EXPECT_TRUE(validateSpecialInvoice({.kalemAdi = "X", .fiyat = 1, .kdvOrani = 18}).empty());

    // The sales invoice's checks: one header message, then the first faulty line; none after a duplicate serial.
    InvoiceLines lines{};
    lines[1] = line(1, 5, 0, 18, 2);
    lines[2].goods = item(mal, 18);
    lines[2].adet = 1;
    lines[3].goods = item(mal, 18);
    lines[3].fiyat = 5;
    const InvoiceTotals totals = invoiceTotals(lines, 2, false);
    const QDateTime now(QDate(2026, 3, 10), QTime(9, 0));
    SalesInvoiceHeader h = header(musteri, 9);
    h.adres.clear();
    auto checks = validateSalesInvoice(tr, h, lines, totals, {}, now);
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[0].text, kMusteriAdresiGerekli);
    EXPECT_EQ(checks[1].text, documents::kFiyatSifir);
    EXPECT_EQ(checks[1].line, 2);
    h = header(musteri, 7);
    checks = validateSalesInvoice(tr, h, lines, totals, {}, now);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].text, documents::kSeriNoMevcut);
    // The newest by key is dated 2026-01-01.
    h = header(musteri, 9);
    h.faturaTarihi = {2025, 12, 31};
    // The comparison with the newest invoice takes place only when dateCheck is set: the same date
    // passes in the next call, which goes straight on to the faulty line.
    checks = validateSalesInvoice(tr, h, lines, totals, {.dateCheck = true, .newest = documents::newestInvoice(tr)}, now);
    EXPECT_EQ(checks[0].text, documents::kTarihGeride);
    EXPECT_TRUE(validateSalesInvoice(tr, h, lines, totals, {}, now)[0].text == documents::kFiyatSifir);
    // One day after now is refused even with the default options, unlike a date that lies too
    // early.
    h.faturaTarihi = {2026, 3, 11};
    EXPECT_EQ(validateSalesInvoice(tr, h, lines, totals, {}, now)[0].text, documents::kTarihIleride);
}

// The serial one workstation checked is written meanwhile by another whose
// save is not committed yet: the database refuses the second header, the
// save reports the duplicate serial (no engine error) and leaves nothing;
// once the other gives its serial up, the same save goes through.
TEST_F(SalesInvoiceDbTest, ASerialTakenByAnotherWorkstationMeanwhileIsRefused)
{
    const int musteri = customer();
    const int mal = goods({.adi = "ILAC", .barkod = "1"});
    purchase(mal, "A", 10, {2024, 5, 1}, {2026, 5, 1});
    InvoiceLines lines{};
    // These lines name goods but no sale line, so no mark stands in the way and the same lines can
    // be saved again in each case.
    lines[1].goods = item(mal, 18);
    lines[1].adet = 2;
    lines[1].fiyat = 10;
    recomputeAmount(lines[1], 2);
    const InvoiceTotals totals = invoiceTotals(lines, 2, false);

    platform::db::Connection other(db.params());
    // Writes a bare header through the given transaction, so the test decides when it is
    // committed. USERADI is set to OTEKI to tell the row from those of the saves, which carry
    // TEST.
    const auto pendingHeader = [&](platform::db::Transaction& tr, int seri) {
        platform::db::Query q(tr, QStringLiteral(
            "INSERT INTO SATISFATURA (RECORD_CODE, FATURASERINO, FATURATARIHI, INSERTDATE, MUSTERIRECORDNO,"
            " MUSTERIADI, MUSTERIBABAADI, MUSTERICIFTCIBELGENO, MUSTERIADRESI, MUSTERIILCE, MUSTERISEHIR,"
            " MUSTERIVERGIDAIRESI, MUSTERIVERGINO, TOPLAM, ISKONTOTOPLAM, TOPLAMKDV, GENELTOPLAM, YUVARLAMA,"
            " USERADI) VALUES (3, :S, CURRENT_DATE, CURRENT_DATE, 0, 'Öteki', ' ', ' ', 'Adres', ' ', 'ANTALYA',"
            " ' ', ' ', 10, 0, 0, 10, 0, 'OTEKI')"));
        q.bind("S", seri).execute();
    };
    const auto special = [&](int seri) { return writeSpecialInvoice(db.connection(), interestInvoice(musteri, seri), context()); };
    const auto sales = [&](int seri) {
        return writeSalesInvoice(db.connection(), header(musteri, seri), lines, totals, context());
    };
    struct Case {
        const char* name;
        bool salesInvoice;
        bool otherCommits;
    };
    int seri = 20;
    for (const Case& c : {Case{"special, the other commits", false, true},
                          Case{"special, the other rolls back", false, false},
                          Case{"sales, the other commits", true, true},
                          Case{"sales, the other rolls back", true, false}}) {
        SCOPED_TRACE(c.name);
        // A fresh serial for each case, 21 to 24, since the earlier cases leave their headers
        // behind. For the same reason the number of headers is taken anew each time.
        ++seri;
        const int before = count("SELECT COUNT(*) FROM SATISFATURA");
        platform::db::Transaction pending(other, platform::db::TransactionParams::noWait());
        pendingHeader(pending, seri);
        // The pending header can't be read by the save, so its own check finds the serial free.
        // The refusal has to come from the insert of the header and be turned into a check
        // message.
        const data::Outcome r = c.salesInvoice ? sales(seri) : special(seri);
        EXPECT_FALSE(r.written());
        EXPECT_TRUE(r.status == data::Outcome::Status::Refused);
        EXPECT_FALSE(r.error.has_value()) << (r.error ? r.error->message().toStdString() : "");
        EXPECT_EQ(count("SELECT COUNT(*) FROM SATISFATURA"), before);
        // The draws of a sales invoice must be undone along with its header, so this holds for
        // both kinds of invoice.
        EXPECT_EQ(count("SELECT COUNT(*) FROM ALISSATISKALEM"), 0);
        if (c.otherCommits) {
            pending.commit();
            // Now the check in the save sees it.
            EXPECT_TRUE((c.salesInvoice ? sales(seri) : special(seri)).status == data::Outcome::Status::Refused);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SATISFATURA WHERE FATURASERINO = %1").arg(seri)), 1);
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT USERADI FROM SATISFATURA WHERE FATURASERINO = %1").arg(seri))
                          .toString(), "OTEKI");
        } else {
            // After the rollback the same call with the same serial must succeed, which shows that
            // the refusal left nothing behind that blocks it.
            pending.rollback();
            const data::Outcome again = c.salesInvoice ? sales(seri) : special(seri);
            ASSERT_TRUE(again.written());
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT USERADI FROM SATISFATURA WHERE FATURASERINO = %1").arg(seri))
                          .toString(), "TEST");
            // A sales invoice that went through has drawn on the purchase line. Deleting it brings
            // the draws back to 0, as the check above expects at the start of a case.
            if (c.salesInvoice) {
                const ShownInvoice saved = shown(again.key);
                ASSERT_TRUE(deleteSalesInvoice(db.connection(), saved).written());
            }
        }
    }
}

// A workstation of the test below: the program started once more, saving
// on the file it is given sales invoices (one line of its own goods) and
// special invoices in turn, each with the serial the windows propose at that
// moment, and printing what became of them.
TEST(DISABLED_InvoiceWorkstation, SavesWithTheProposedSerial)
{
    // The file, the customer, the goods and the number of saves come from the environment. Without
    // the file the test skips itself, so running the disabled tests by hand does no harm.
    const QString path = qEnvironmentVariable("ZELP_WORKSTATION_DB");
    if (path.isEmpty())
        GTEST_SKIP() << "started by TwoWorkstationsSavingAtOnceKeepEverySerialOnce";
    platform::db::ConnectionParams params;
    params.database = path;
    params.user = QStringLiteral("Z_E_L_P_");
    platform::db::Connection connection(params);
    const int musteri = qEnvironmentVariableIntValue("ZELP_WORKSTATION_CUSTOMER");
    const int mal = qEnvironmentVariableIntValue("ZELP_WORKSTATION_GOODS");
    const int saves = qEnvironmentVariableIntValue("ZELP_WORKSTATION_SAVES");
    const documents::InvoiceContext context{QStringLiteral("WS%1").arg(mal), QStringLiteral("MERKEZ"), QDate(2026, 3, 10),
                                 QDateTime::currentDateTime()};
    // Built once and used for every sales invoice of this program. This works because the line
    // names no sale line that the first save would mark as invoiced.
    InvoiceLines lines{};
    lines[1].goods = item(mal, 18);
    lines[1].adet = 1;
    lines[1].fiyat = 10;
    recomputeAmount(lines[1], 2);
    int saved = 0, refused = 0;
    for (int i = 0; i < saves; ++i) {
        // The reader ends before the save starts, so the other program can take the serial in
        // between. That gap is what the test is after, and closing it here would take the point
        // away. The serial is read anew for each save.
        int seri = 0;
        {
            platform::db::Transaction reader(connection, platform::db::TransactionParams::reader());
            seri = documents::newestInvoice(reader).proposedSerial();
        }
        data::Outcome r;
        if (i % 2 == 0) {
            SalesInvoiceHeader h;
            h.musteri = musteri;
            h.adi = QStringLiteral("Ali Çiftçi");
            h.adres = QStringLiteral("Adres");
            h.sehir = QStringLiteral("ANTALYA");
            h.faturaTarihi = context.today;
            h.seriNo = seri;
            r = writeSalesInvoice(connection, h, lines, invoiceTotals(lines, 2, false), context);
        } else {
            r = writeSpecialInvoice(connection, interestInvoice(musteri, seri), context);
        }
        if (r.written())
            ++saved;
        else if (r.status == data::Outcome::Status::Refused)
            ++refused;
        else
            ADD_FAILURE() << "serial " << seri << ": "
                          << (r.error ? r.error->message().toStdString() : std::string("refused"));
    }
    // The parent reads the two numbers out of this line by a pattern, so its wording must change
    // in both places together.
    std::printf("saved %d refused %d\n", saved, refused);
}

// Two programs on one file save invoices at the same moment, a hundred
// each: every serial is stored once, a save that met a serial taken
// meanwhile wrote nothing, and no engine error reached either.
TEST_F(SalesInvoiceDbTest, TwoWorkstationsSavingAtOnceKeepEverySerialOnce)
{
    constexpr int kSaves = 100;
    const int musteri = customer();
    // The first invoice gives the workstations a serial to count on from; without one the proposal
    // would be 0. It also accounts for the extra 1 in the counts at the end.
    ASSERT_TRUE(writeSpecialInvoice(db.connection(), interestInvoice(musteri, 1), context()).written());
    std::vector<std::unique_ptr<QProcess>> workstations;
    for (int n = 0; n < 2; ++n) {
        const int mal = goods({.adi = QStringLiteral("ILAC %1").arg(n), .barkod = QString::number(n + 1)});
        // Each workstation has its own goods with 1000 units, far more than its 50 sales invoices
        // of one unit need. They therefore compete for serials and not for purchase lines.
        purchase(mal, "A", 1000, {2024, 5, 1}, {2027, 5, 1});
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZELP_WORKSTATION_DB", db.path());
        env.insert("ZELP_WORKSTATION_CUSTOMER", QString::number(musteri));
        env.insert("ZELP_WORKSTATION_GOODS", QString::number(mal));
        env.insert("ZELP_WORKSTATION_SAVES", QString::number(kSaves));
        p->setProcessEnvironment(env);
        // Error output is merged into the normal output, so the messages below show all that a
        // workstation had to say.
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->setProgram(QCoreApplication::applicationFilePath());
        // The same test program is started again with just the workstation test. The second
        // argument is needed because a filter alone doesn't run a disabled test.
        p->setArguments({"--gtest_filter=DISABLED_InvoiceWorkstation.*", "--gtest_also_run_disabled_tests"});
        workstations.push_back(std::move(p));
    }
    // Both are started before either is waited for; starting and waiting in one loop would run
    // them one after the other and no two saves would meet.
    for (auto& p : workstations)
        p->start();
    int saved = 0, refused = 0;
    for (auto& p : workstations) {
        // The limit is 300000 ms, five minutes for each wait, so a workstation that hangs fails
        // the test instead of stopping it for good.
        ASSERT_TRUE(p->waitForFinished(300000));
        const QString out = QString::fromUtf8(p->readAll());
        EXPECT_EQ(p->exitCode(), 0) << out.toStdString();
        const QRegularExpressionMatch m = QRegularExpression("saved (\\d+) refused (\\d+)").match(out);
        ASSERT_TRUE(m.hasMatch()) << out.toStdString();
        saved += m.captured(1).toInt();
        refused += m.captured(2).toInt();
    }
    // Every attempt must be accounted for, 200 in all. How many were refused depends on timing and
    // is not fixed here.
    EXPECT_EQ(saved + refused, 2 * kSaves);
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT FATURASERINO FROM SATISFATURA GROUP BY FATURASERINO"
                    " HAVING COUNT(*) > 1)"), 0);
    // The headers must match what the workstations reported: the first invoice plus one for every
    // save told as written.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SATISFATURA"), 1 + saved);
    // A refused save left no line and no allocation behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SATISFATURAKALEM"), 1 + saved);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SATISFATURAKALEM K WHERE NOT EXISTS (SELECT 1 FROM SATISFATURA F"
                    " WHERE F.RECORD_NO = K.SATISFATURARECORDNO)"), 0);
    // Lines of special invoices have MALRECORDNO 0 and draw nothing, so the draws are compared
    // with the goods lines alone. One draw per line is right because the single purchase line of
    // each goods never runs out.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ALISSATISKALEM"), count("SELECT COUNT(*) FROM SATISFATURAKALEM WHERE MALRECORDNO > 0"));
    std::printf("two workstations: %d saved, %d refused as taken meanwhile\n", saved, refused);
}

// An invoice an earlier installation wrote: its lines name no sale line, the
// sale lines carry its serial alone.  Deleting it frees the customer's lines
// with that serial in the same unit; another customer's line with the same
// mark, and a line of this program's invoice, stay.
TEST_F(SalesInvoiceDbTest, DeletingAnEarlierInstallationsInvoiceFreesItsSaleLines)
{
    const int musteri = customer();
    const int ek = ekHesap(musteri);
    const int stranger = customer();
    const int strangerEk = ekHesap(stranger);
    const int mal = goods({.adi = "ILAC", .barkod = "1"});
    const int s1 = saleLine(musteri, ek, mal, 118, 0);
    const int s2 = saleLine(musteri, ek, mal, 59, 0);
    const int elsewhere = saleLine(stranger, strangerEk, mal, 10, 0);
    const QDate day(2025, 11, 2);
    // Inserted directly because today's save would link the lines to their sales. The amounts fit
    // the two sale lines: 118 and 59 are 100 and 50 net, plus VAT of 27 makes 177.
    const int invoice = books::invoice(
        db, {{"RECORD_CODE", 3}, {"FATURASERINO", 300}, {"FATURATARIHI", day}, {"INSERTDATE", day},
             {"MUSTERIRECORDNO", musteri}, {"MUSTERIADI", "Ali Çiftçi"}, {"MUSTERIBABAADI", " "},
             {"MUSTERICIFTCIBELGENO", " "}, {"MUSTERIADRESI", "Adres"}, {"MUSTERIILCE", " "}, {"MUSTERISEHIR", "ANTALYA"},
             {"MUSTERIVERGIDAIRESI", " "}, {"MUSTERIVERGINO", " "}, {"TOPLAM", 150.0}, {"TOPLAMKDV", 27.0},
             {"GENELTOPLAM", 177.0}, {"USERADI", "ESKI"}});
    // SATISKALEMRECORDNO is left out, and that is what makes these old lines. The two quantities
    // give amounts of 100 and 50, the 150 of the header.
    for (double adet : {1.0, 0.5})
        books::invoiceLine(db, {{"RECORD_CODE", 3}, {"SATISFATURARECORDNO", invoice}, {"MUSTERIRECORDNO", musteri},
                                {"MALRECORDNO", mal}, {"FATURATARIHI", day}, {"ADET", adet}, {"FIYAT", 100.0},
                                {"KDVORANI", 18.0}, {"TOPLAM", 100 * adet}, {"USERADI", "ESKI"}});
    // The stranger's line gets the same mark of 300, so a delete that went by the serial without
    // the customer would free it too.
    for (int line : {s1, s2, elsewhere})
        books::set(db, "SATISKALEM", line, {{"FATURA_KALEM_RECORD_NO", 300}});

    const data::Outcome done = deleteSalesInvoice(db.connection(), shown(invoice));
    ASSERT_TRUE(done.written());
    EXPECT_EQ(count("SELECT COUNT(*) FROM SATISFATURA"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SATISFATURAKALEM"), 0);
    EXPECT_TRUE(mark(s1).isNull());
    EXPECT_TRUE(mark(s2).isNull());
    // The mark must stay, as it belongs to an invoice of the other customer that merely shares the
    // serial.
    EXPECT_EQ(mark(elsewhere).toInt(), 300);
    // Freed, they are pulled into the next invoice.
    EXPECT_EQ(pull(musteri, false, false).size(), 2u);
}

// A customer whose name and surname fill their 24 characters each makes a
// name of 49; the invoice keeps the 48 its column holds.
TEST_F(SalesInvoiceDbTest, ANameLongerThanItsColumnIsCutToIt)
{
    const int musteri = customer();
    const int mal = goods({.adi = "ILAC", .barkod = "1"});
    InvoiceLines lines{};
    lines[1].goods = item(mal, 18);
    lines[1].adet = 1;
    lines[1].fiyat = 10;
    recomputeAmount(lines[1], 2);
    SalesInvoiceHeader h = header(musteri, 31);
    // 24 + 1 + 24 makes 49 characters, one too many, so the last letter is the one lost. Letters
    // outside ASCII are used so that a cut counting UTF-8 bytes, two for each of them, would come
    // out shorter and fail.
    h.adi = QString(24, QChar(u'Ş')) + u' ' + QString(24, QChar(u'Ç'));
    const data::Outcome r = writeSalesInvoice(db.connection(), h, lines, invoiceTotals(lines, 2, false), context());
    ASSERT_TRUE(r.written()) << (r.error ? r.error->message().toStdString() : "");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MUSTERIADI FROM SATISFATURA WHERE RECORD_NO = %1").arg(r.key))
                  .toString(), h.adi.left(48));
}
