// The checks of both purchase tracks and what a save writes into a real
// database copy: header, lines, stock movements, the supplier's movement.
#include "documents/Inputs.h"
#include "purchases/engine/PurchaseSave.h"

#include "Books.h"
#include "TestSupport.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace purchases;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionParams;

namespace {

// The checks take the current time as an argument. A fixed one keeps "tomorrow" and "yesterday" in
// the cases true on whatever day the tests run.
const QDateTime kNow(QDate(2026, 3, 10), QTime(9, 30));

// In the database tests recordNo is the key of a goods row that SetUp inserted, so the saved lines
// and stock movements refer to real goods.
documents::GoodsItem purchaseItem(int recordNo)
{
    documents::GoodsItem g;
    g.RECORD_NO = recordNo;
    g.RECORD_ID = recordNo;
    g.RECORD_CODE = 1;
    g.ID = QStringLiteral("M%1").arg(recordNo);
    g.ADI = QStringLiteral("Mal %1").arg(recordNo);
    g.KDVORANI = 18;
    return g;
}

// Works in two steps: the item first, which also sets VAT rate and dates, then quantity and price,
// which keep that item and compute the line amount. Calling it again for a filled line would keep
// earlier values wherever a new one is 0.
void fill(PurchaseLines& lines, int n, int mal, double adet, double fiyat, const QDate& today = kNow.date())
{
    LineValues g;
    g.goods = purchaseItem(mal);
    lines.SetLineValues(n, g, today);
    LineValues v;
    v.adet = adet;
    v.fiyat = fiyat;
    lines.SetLineValues(n, v, today);
}

// Passes all checks as it stands, so a case has to spoil just the one thing it is about. The
// number has leading zeros to show where they survive a save and where they don't.
PurchaseHeader validHeader()
{
    PurchaseHeader h;
    h.firma = 7;
    h.firmaCari = 70;
    h.faturaTarihi = kNow.date();
    h.faturaNo = QStringLiteral("000123");
    return h;
}

// Line and column stay 0 for a failure that concerns an input field or the grid as a whole and not
// a single cell.
struct Expected {
    QString message;
    QString input;
    int line = 0;
    int column = 0;
};

// The sizes are asserted before the loop indexes both lists. An ASSERT leaves only this helper and
// not the calling test, so the remaining cases still run; that is why the name of the case goes
// into each message.
void expectFailures(const data::Checks& got, const std::vector<Expected>& want, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].text, want[i].message) << what << " #" << i;
        EXPECT_EQ(got[i].input, want[i].input) << what << " #" << i;
        // Every refusal is an error box with one "Evet".
        EXPECT_EQ(data::messageOf(got[i]).buttons, unsigned(platform::ui::MsgButton::Yes)) << what << " #" << i;
        EXPECT_EQ(got[i].line, want[i].line) << what << " #" << i;
        EXPECT_EQ(got[i].column, want[i].column) << what << " #" << i;
    }
}

}  // namespace

TEST(PurchaseChecks, InOrderWithMessageAndFocus)
{
    struct Case {
        const char* what;
        Track track;
        std::function<void(PurchaseHeader&, PurchaseLines&)> change;
        std::vector<Expected> want;
    };
    // The header checks form a chain that stops at its first failure, and the line check runs in
    // addition to it, so a case can expect two failures at most. A number may have up to nine
    // digits; 1234567890 is refused for its length although it would fit 32 bits. The day 30
    // December 1899 counts as no date, the day before it as a date too small.
    const std::vector<Case> cases = {
        {"valid invoiced", Track::Invoiced, [](PurchaseHeader&, PurchaseLines&) {}, {}},
        {"valid order", Track::Order, [](PurchaseHeader&, PurchaseLines&) {}, {}},
        {"no supplier, and a line without quantity after the chain", Track::Invoiced,
         [](PurchaseHeader& h, PurchaseLines& l) {
             // Both supplier and date are missing, but just the supplier is expected: the date
             // check comes later in the chain and isn't reached.
             h.firma = 0;
             h.faturaTarihi = {};
             l.line(4).adet = 0;
         },
         {{kFirmaSecilmedi, kInputSupplier}, {kAdetSifir, documents::kInputGrid, 4, 5}}},
        {"no date", Track::Invoiced, [](PurchaseHeader& h, PurchaseLines&) { h.faturaTarihi = {}; },
         {{kTarihYok, documents::kInputSlipDate}}},
        {"the zero date", Track::Order,
         [](PurchaseHeader& h, PurchaseLines&) { h.faturaTarihi = QDate(1899, 12, 30); }, {{kTarihYok, documents::kInputSlipDate}}},
        {"no number", Track::Invoiced, [](PurchaseHeader& h, PurchaseLines&) { h.faturaNo.clear(); },
         {{kFaturaNoYok, kInputInvoiceNo}}},
        {"ten digits", Track::Invoiced,
         [](PurchaseHeader& h, PurchaseLines&) { h.faturaNo = QStringLiteral("1234567890"); },
         {{kFaturaNoUzun, kInputInvoiceNo}}},
        {"not a number", Track::Order,
         [](PurchaseHeader& h, PurchaseLines&) { h.faturaNo = QStringLiteral("12A"); },
         {{kFaturaNoUzun, kInputInvoiceNo}}},
        {"nine digits pass", Track::Order,
         [](PurchaseHeader& h, PurchaseLines&) { h.faturaNo = QStringLiteral("999999999"); }, {}},
        {"all prices 0: the total check before the line check", Track::Invoiced,
         [](PurchaseHeader&, PurchaseLines& l) {
             // The amounts are cleared together with the prices. Writing to a line directly
             // bypasses SetLineValues, which would have computed them, and the total is summed
             // from the amounts.
             for (int n : {2, 4})
                 l.line(n).fiyat = 0, l.line(n).tutar = 0;
         },
         {{kKalemYok, documents::kInputGrid}, {kFiyatSifir, documents::kInputGrid, 2, 6}}},
        {"tomorrow", Track::Invoiced, [](PurchaseHeader& h, PurchaseLines&) { h.faturaTarihi = kNow.date().addDays(1); },
         {{kTarihIleride, documents::kInputSlipDate}}},
        {"yesterday", Track::Invoiced,
         [](PurchaseHeader& h, PurchaseLines&) { h.faturaTarihi = kNow.date().addDays(-1); }, {}},
        {"before the zero date", Track::Order,
         [](PurchaseHeader& h, PurchaseLines&) { h.faturaTarihi = QDate(1899, 12, 29); }, {{kTarihKucuk, documents::kInputSlipDate}}},
        {"first faulty line only: quantity before price", Track::Invoiced,
         [](PurchaseHeader&, PurchaseLines& l) {
             l.line(2).fiyat = 0;
             l.line(2).adet = 0;
             l.line(4).adet = 0;
         },
         {{kAdetSifir, documents::kInputGrid, 2, 5}}},
        {"order columns", Track::Order, [](PurchaseHeader&, PurchaseLines& l) { l.line(4).fiyat = 0; },
         {{kFiyatSifir, documents::kInputGrid, 4, 5}}},
        {"order quantity column", Track::Order, [](PurchaseHeader&, PurchaseLines& l) { l.line(2).adet = 0; },
         {{kAdetSifir, documents::kInputGrid, 2, 4}}},
    };
    for (const Case& c : cases) {
        PurchaseLines lines(c.track);
        fill(lines, 2, 11, 2, 5);
        fill(lines, 4, 12, 1, 3);
        PurchaseHeader h = validHeader();
        c.change(h, lines);
        // The totals are computed after the change, so that they match the header costs and lines
        // being checked.
        expectFailures(checkInvoice(c.track, h, lines, recalcTotals(lines, h.costs), kNow), c.want, c.what);
    }
}

// An order needs a total of at least 1.00, while an invoiced purchase passes with a single cent.
TEST(PurchaseChecks, LeastTotalOfEachTrack)
{
    struct Case {
        Track track;
        double fiyat;
        bool refused;
    };
    const Case cases[] = {
        {Track::Order, 0.99, true},
        {Track::Order, 1.00, false},
        {Track::Invoiced, 0.01, false},
    };
    for (const Case& c : cases) {
        PurchaseLines lines(c.track);
        fill(lines, 1, 11, 1, c.fiyat);
        const auto f = checkInvoice(c.track, validHeader(), lines, recalcTotals(lines, {}), kNow);
        if (c.refused)
            expectFailures(f, {{kKalemYok, documents::kInputGrid}}, "refused");
        else
            EXPECT_TRUE(f.empty()) << c.fiyat;
    }
    // Amounts adding up to 1.00 in cents pass, whatever the double sum.
    PurchaseLines lines(Track::Order);
    // The order of the three lines matters: 0.2 + 0.7 + 0.1 gives 0.9999999999999999 as doubles,
    // whereas 0.1 + 0.2 + 0.7 would give exactly 1.
    fill(lines, 1, 11, 1, 0.2);
    fill(lines, 2, 11, 1, 0.7);
    fill(lines, 3, 11, 1, 0.1);
    // Guards the test itself: if the double sum reached 1.0, the next check would pass without
    // showing that the comparison is made in cents.
    ASSERT_LT(recalcTotals(lines, {}).TOPLAM, 1.0);
    EXPECT_TRUE(checkInvoice(Track::Order, validHeader(), lines, recalcTotals(lines, {}), kNow).empty());
}

// Each test gets its own fixture object and with it a new database, so rows written by one test
// are not seen by another.
class PurchaseSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        firma = books::firm(db, {{"RECORD_ID", 1}, {"ADI", "Tarım Kimya A.Ş."}, {"ADRES", "Sanayi Sit."},
                                 {"SEHIR", "ANTALYA"}});
        // The account belongs to the supplier through REFERANSRECORDNO. A purchase needs both
        // keys: the supplier's goes into header and lines, the account's into the account
        // movement.
        cari = books::account(db, {{"RECORD_CODE", 17}, {"RECORD_ID", 2}, {"ADI", "Tarım Kimya A.Ş."},
                                   {"REFERANSRECORDNO", firma}});
        depo2 = books::warehouse(db, {{"RECORD_ID", 2}, {"ADI", "ŞUBE DEPO"}});
        depo3 = books::warehouse(db, {{"RECORD_ID", 3}, {"ADI", "SERA DEPO"}});
        for (int i = 0; i < 3; ++i)
            mal[i] = books::goods(db, {{"RECORD_ID", 600 + i}, {"ID", QStringLiteral("M%1").arg(600 + i)},
                                       {"ADI", QStringLiteral("Gübre %1").arg(i)}, {"BIRIM", "KG"}, {"GRUP1", "GUBRE"},
                                       {"SATISFIYATI1", 1.0}, {"SATISFIYATI2", 1.0}, {"SATISFIYATI3", 1.0},
                                       {"SATISFIYATI4", 1.0}, {"LISTE_SEKLI", 0}});
    }

    PurchaseHeader header() const
    {
        PurchaseHeader h;
        h.firma = firma;
        h.firmaCari = cari;
        // A different day from the one the row is inserted on, so the tests can tell the purchase
        // date from INSERTDATE.
        h.faturaTarihi = QDate(2026, 3, 9);
        h.faturaNo = QStringLiteral("000123");
        h.aciklama = QStringLiteral("Mart teslimi");
        return h;
    }

    // The last value is the default warehouse: it receives what the shares of a line leave over.
    PurchaseContext context() const { return {QStringLiteral("AYŞE"), QStringLiteral("MERKEZ"), 1}; }

    // The stock rows of a line: (warehouse, quantity) in key order.
    std::vector<std::pair<int, double>> stockRows(int lineKey, int code)
    {
        Transaction tr(db.connection(), TransactionParams::reader());
        Query q(tr, QStringLiteral("SELECT DEPORECORDNO, ADET, GIRISCIKIS, MALRECORDNO, ISLEMTARIHI, DEVIRKODU "
                                   "FROM DEPOISLEM WHERE REFERANSRECORDNO = :R AND RECORD_CODE = :C ORDER BY RECORD_NO"));
        q.bind(QStringLiteral("R"), lineKey).bind(QStringLiteral("C"), code);
        std::vector<std::pair<int, double>> rows;
        // Whatever the test, a purchase movement is an incoming one, carries the purchase date and
        // not the insert date, and has no carry-over code. These are checked here for each row,
        // and the caller compares just warehouse and quantity.
        for (q.exec(); !q.eof(); q.next()) {
            EXPECT_EQ(q.asInt(QStringLiteral("GIRISCIKIS")), 1);
            EXPECT_EQ(q.asDate(QStringLiteral("ISLEMTARIHI")), QDate(2026, 3, 9));
            EXPECT_EQ(q.asInt(QStringLiteral("DEVIRKODU")), 0);
            rows.emplace_back(int(q.asInt(QStringLiteral("DEPORECORDNO"))), q.asDouble(QStringLiteral("ADET")));
        }
        return rows;
    }

    // The keys of the header's lines in key order.
    std::vector<int> lineKeys(const QString& table, const QString& headerColumn, int key)
    {
        // Table and column names can't be bound as parameters and are put into the text; the key
        // is bound. Key order is the order in which the lines were written, so the first key
        // belongs to the first filled line.
        Transaction tr(db.connection(), TransactionParams::reader());
        Query q(tr, QStringLiteral("SELECT RECORD_NO FROM ") + table + QStringLiteral(" WHERE ") + headerColumn +
                        QStringLiteral(" = :K ORDER BY RECORD_NO"));
        q.bind(QStringLiteral("K"), key);
        std::vector<int> keys;
        for (q.exec(); !q.eof(); q.next())
            keys.push_back(int(q.asInt(QStringLiteral("RECORD_NO"))));
        return keys;
    }

    // The row of the table with the key; the test fails when there is none.
    static std::unique_ptr<Query> row(Transaction& tr, const QString& table, int key)
    {
        // The query reads through the caller's transaction, which therefore has to outlive it. A
        // missing row is reported with EXPECT, because an ASSERT can't be used in a function that
        // returns a value.
        auto q = std::make_unique<Query>(tr, QStringLiteral("SELECT * FROM ") + table +
                                                 QStringLiteral(" WHERE RECORD_NO = :K"));
        q->bind(QStringLiteral("K"), key);
        q->exec();
        EXPECT_FALSE(q->eof()) << table.toStdString() << " " << key;
        return q;
    }

    int count(const QString& table) { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

    testsupport::TestDatabase db;
    int firma = 0, cari = 0, depo2 = 0, depo3 = 0;
    int mal[3]{};
};

TEST_F(PurchaseSaveTest, InvoicedWritesEveryRow)
{
    PurchaseLines lines(Track::Invoiced);
    fill(lines, 1, mal[0], 10, 2.675);             // one share of 4 in warehouse 2: 4 and 6
    lines.line(1).shares[2] = WarehouseShare{depo2, "ŞUBE DEPO", 4};
    // A third call adds discounts, batch and dates. It has neither item nor quantity nor price, so
    // those from fill() stay.
    LineValues d;
    d.isk1 = 10;
    d.isk2 = 5;
    d.sarzNo = QStringLiteral("S-1");
    d.imal = QDate(2026, 1, 15);
    d.sonKul = QDate(2028, 1, 15);
    lines.SetLineValues(1, d, kNow.date());
    fill(lines, 3, mal[1], 5, 12.5);               // shares use up the quantity: no default row
    // Slots may be filled with gaps. The rows come out in slot order, 2 in warehouse 3 and then 3
    // in warehouse 2, and together they use up the 5 bought.
    lines.line(3).shares[0] = WarehouseShare{depo3, "SERA DEPO", 2};
    lines.line(3).shares[5] = WarehouseShare{depo2, "ŞUBE DEPO", 3};
    lines.line(3).shares[7] = WarehouseShare{0, "", 9};   // no warehouse: ignored
    // 0.7 + 0.2 + 0.1 is 0.9999999999999999 as a double but uses up 1 in
    // cents; a share of 0 still writes its row.
    fill(lines, 4, mal[2], 1, 1);
    lines.line(4).shares[0] = WarehouseShare{depo2, "ŞUBE DEPO", 0.7};
    lines.line(4).shares[1] = WarehouseShare{depo3, "SERA DEPO", 0.2};
    lines.line(4).shares[2] = WarehouseShare{depo3, "SERA DEPO", 0.1};
    lines.line(4).shares[9] = WarehouseShare{depo3, "SERA DEPO", 0};

    PurchaseHeader h = header();
    // The second slot is used and the first left empty, to show that a cost stays in its own
    // columns and doesn't move up.
    h.costs[1] = CostSlot{QStringLiteral("Nakliye"), 5.55, 8};
    const PurchaseTotals t = recalcTotals(lines, h.costs);

    const data::Outcome r = writePurchase(db.connection(), Track::Invoiced, h, lines, context());
    ASSERT_TRUE(r.written()) << (r.error ? r.error->message().toStdString() : "");
    ASSERT_GT(r.key, 0);

    // A transaction of its own, started after the save, so it reads what writePurchase has
    // committed.
    Transaction tr(db.connection(), TransactionParams::reader());
    const auto headRow = row(tr, "ALISFATURA", r.key);
    const Query& head = *headRow;
    EXPECT_EQ(head.asInt("RECORD_CODE"), 3);
    EXPECT_EQ(head.asDate("INSERTDATE"), QDate::currentDate());
    EXPECT_EQ(head.asString("USERADI"), "AYŞE");
    EXPECT_EQ(head.asInt("FIRMARECORDNO"), firma);
    EXPECT_EQ(head.asDate("FATURATARIHI"), QDate(2026, 3, 9));
    // The header stores the number as an integer and loses the zeros of "000123"; the account
    // movement further down keeps the text as typed.
    EXPECT_EQ(head.asInt("FATURANO"), 123);
    // An empty cost name is written as a single blank, not as an empty string or null.
    EXPECT_EQ(head.asString("MASRAF1ADI"), " ");
    EXPECT_EQ(head.asDouble("MASRAF1MEBLAG"), 0);
    EXPECT_EQ(head.asDouble("MASRAF1KDV"), 0);
    EXPECT_EQ(head.asString("MASRAF2ADI"), "Nakliye");
    EXPECT_EQ(head.asDouble("MASRAF2MEBLAG"), 5.55);
    EXPECT_EQ(head.asDouble("MASRAF2KDV"), 8);
    EXPECT_EQ(head.asDouble("TOPLAM"), t.TOPLAM);
    EXPECT_EQ(head.asDouble("ISKONTO"), t.ISKONTO);
    // 8 % of 5.55 is 0.444, rounded to 0.44 for the cost slot. The goods VAT is added as computed.
    EXPECT_EQ(head.asDouble("KDV"), t.malKdv + 0.44);
    EXPECT_EQ(head.asDouble("GENELTOPLAM"), t.genelToplam());
    EXPECT_EQ(head.asDouble("ODENEN"), 0);
    EXPECT_EQ(head.asInt("YUVARLAMA"), 0);
    EXPECT_EQ(head.asString("ACIKLAMA"), "Mart teslimi");

    const std::vector<int> keys = lineKeys("ALISKALEM", "ALISFATURARECORDNO", r.key);
    ASSERT_EQ(keys.size(), 3u);
    const auto lineRow = row(tr, "ALISKALEM", keys[0]);
    const Query& line = *lineRow;
    EXPECT_EQ(line.asInt("RECORD_CODE"), 1);
    EXPECT_EQ(line.asString("USERADI"), "AYŞE");
    EXPECT_EQ(line.asInt("FIRMARECORDNO"), firma);
    EXPECT_EQ(line.asInt("MALRECORDNO"), mal[0]);
    // The line itself names no warehouse, even when its quantity is split. Where the goods went is
    // recorded in the stock movements alone.
    EXPECT_EQ(line.asInt("DEPORECORDNO"), 0);
    EXPECT_EQ(line.asDate("FATURATARIHI"), QDate(2026, 3, 9));
    EXPECT_EQ(line.asString("SUBE"), "MERKEZ");
    EXPECT_EQ(line.asDouble("ADET"), 10);
    EXPECT_EQ(line.asDouble("FIYAT"), 2.675);
    EXPECT_EQ(line.asDouble("TOPLAM"), 26.75);
    // 2.675 less 10 % is 2.4075, less 5 % is 2.287125, cut to four decimals by rounding.
    EXPECT_EQ(line.asDouble("NETFIYAT"), netPrice(2.675, 10, 10, 5, 0));   // 2.2871
    EXPECT_EQ(line.asDouble("KDVORANI"), 18);
    EXPECT_EQ(line.asDouble("ISKONTO1"), 10);
    EXPECT_EQ(line.asDouble("ISKONTO2"), 5);
    EXPECT_EQ(line.asDouble("ISKONTO3"), 0);
    EXPECT_EQ(line.asString("SARZNUMARASI"), "S-1");
    EXPECT_EQ(line.asDate("IMALTARIHI"), QDate(2026, 1, 15));
    EXPECT_EQ(line.asDate("SONKULLANMATARIHI"), QDate(2028, 1, 15));
    EXPECT_EQ(line.asDouble("FATURALANANMIKTAR"), 0);

    using Rows = std::vector<std::pair<int, double>>;
    // The shares are written first and the rest last: 4 go to warehouse 2, and the remaining 10 -
    // 4 = 6 to the default warehouse 1.
    EXPECT_EQ(stockRows(keys[0], 3), (Rows{{depo2, 4}, {1, 6}}));
    EXPECT_EQ(stockRows(keys[1], 3), (Rows{{depo3, 2}, {depo2, 3}}));
    // No row for the default warehouse may follow here, since the tiny rest of the double sum is
    // not a quantity. The share of 0 at the end does get its row.
    EXPECT_EQ(stockRows(keys[2], 3), (Rows{{depo2, 0.7}, {depo3, 0.2}, {depo3, 0.1}, {depo3, 0}}));

    Query acc(tr, QStringLiteral("SELECT * FROM CARIISLEM WHERE REFERANS1RECORDNO = :K AND RECORD_CODE = 65"));
    acc.bind(QStringLiteral("K"), r.key);
    acc.exec();
    ASSERT_FALSE(acc.eof());
    EXPECT_EQ(acc.asDate("INSERTDATE"), QDate::currentDate());
    EXPECT_EQ(acc.asString("SUBE"), "MERKEZ");
    EXPECT_EQ(acc.asString("USERADI"), "AYŞE");
    // The purchase is owed to the supplier, so the supplier's account stands on the credit side
    // and the debit side stays 0.
    EXPECT_EQ(acc.asInt("BORCLUCARIRECORDNO"), 0);
    EXPECT_EQ(acc.asInt("ALACAKLICARIRECORDNO"), cari);
    EXPECT_EQ(acc.asInt("REFERANS2RECORDNO"), firma);
    EXPECT_EQ(acc.asDate("ISLEMTARIHI"), QDate(2026, 3, 9));
    EXPECT_EQ(acc.asDouble("MEBLAG"), head.asDouble("GENELTOPLAM"));   // to the last bit
    EXPECT_EQ(acc.asString("EVRAK"), "000123");
    EXPECT_EQ(acc.asString("ACIKLAMA"), "Mal Aliş İşlemi ");
    EXPECT_EQ(acc.asInt("DEVIRKODU"), 0);
    // Moves past the first row to make sure that the save wrote exactly one account movement.
    acc.next();
    EXPECT_TRUE(acc.eof());

    // What the books show afterwards.
    const auto account = readSupplierAccount(tr, firma);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->cari, cari);
    EXPECT_DOUBLE_EQ(account->C_BORC, 0);
    EXPECT_DOUBLE_EQ(account->C_ALACAK, t.genelToplam());
    // The balance is given without a sign; C_B_A tells the side, "A" when the credit is larger.
    EXPECT_DOUBLE_EQ(account->C_BAKIYE, t.genelToplam());
    EXPECT_EQ(account->C_B_A, "A");
    EXPECT_DOUBLE_EQ(warehouseStock(tr, mal[0], 1), 6);
    EXPECT_DOUBLE_EQ(warehouseStock(tr, mal[0], depo2), 4);
    EXPECT_DOUBLE_EQ(warehouseStock(tr, mal[0], depo3), 0);
    EXPECT_DOUBLE_EQ(warehouseStock(tr, mal[1], 1), 0);
    EXPECT_DOUBLE_EQ(warehouseStock(tr, mal[1], depo2), 3);
    EXPECT_DOUBLE_EQ(warehouseStock(tr, mal[1], 0), 0);     // an empty share
    // With 0 as its second argument the procedure adds up all warehouses: 2 + 3 = 5.
    Query all(tr, QStringLiteral("SELECT STOK FROM MAL_GENEL_STOK(:M, 0)"));
    all.bind(QStringLiteral("M"), mal[1]);
    all.exec();
    EXPECT_DOUBLE_EQ(all.asDouble("STOK"), 5);
}

TEST_F(PurchaseSaveTest, OrderTrackWritesKind5And129)
{
    PurchaseLines lines(Track::Order);
    fill(lines, 2, mal[0], 10, 3);
    lines.line(2).shares[0] = WarehouseShare{depo2, "ŞUBE DEPO", 5};
    lines.line(2).shares[1] = WarehouseShare{depo3, "SERA DEPO", 3};
    fill(lines, 5, mal[1], 2, 0.125);
    PurchaseHeader h = header();
    h.faturaNo.clear();
    h.costs[0] = CostSlot{QStringLiteral("Hamaliye"), 0.50, 0};
    // Without its number it is refused as the window refuses it.
    const data::Outcome refused = writePurchase(db.connection(), Track::Order, h, lines, context());
    EXPECT_EQ(refused.status, data::Outcome::Status::Refused);
    ASSERT_TRUE(refused.check);
    EXPECT_EQ(refused.check->text, kFaturaNoYok);
    // The refusal comes before anything is written, so not even a header is left behind.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM ALISGFATURA").toInt(), 0);
    h.faturaNo = QStringLiteral("77");

    const data::Outcome r = writePurchase(db.connection(), Track::Order, h, lines, context());
    ASSERT_TRUE(r.written()) << (r.error ? r.error->message().toStdString() : "");

    Transaction tr(db.connection(), TransactionParams::reader());
    const auto headRow = row(tr, "ALISGFATURA", r.key);
    const Query& head = *headRow;
    EXPECT_EQ(head.asInt("RECORD_CODE"), 3);
    EXPECT_EQ(head.asInt("FATURANO"), 77);
    EXPECT_EQ(head.asString("MASRAF1ADI"), "Hamaliye");
    EXPECT_EQ(head.asDouble("MASRAF1MEBLAG"), 0.50);     // stored as typed
    EXPECT_EQ(head.asString("MASRAF2ADI"), " ");
    EXPECT_EQ(head.asDouble("MASRAF2MEBLAG"), 0);
    EXPECT_EQ(head.asDouble("TOPLAM"), 30.25);
    // The lines give 10 x 3 + 2 x 0.125 = 30.25, and the cost of 0.50 makes 30.75. No VAT enters
    // the sum on this track.
    EXPECT_EQ(head.asDouble("GENELTOPLAM"), 30.75);
    EXPECT_EQ(head.asDouble("ODENEN"), 0);

    const std::vector<int> keys = lineKeys("ALISGKALEM", "ALISGFATURARECORDNO", r.key);
    ASSERT_EQ(keys.size(), 2u);
    const auto lineRow = row(tr, "ALISGKALEM", keys[1]);
    const Query& line = *lineRow;
    EXPECT_EQ(line.asInt("RECORD_CODE"), 1);
    EXPECT_EQ(line.asInt("MALRECORDNO"), mal[1]);
    EXPECT_EQ(line.asInt("DEPORECORDNO"), 0);
    EXPECT_EQ(line.asString("SUBE"), "MERKEZ");
    EXPECT_EQ(line.asDouble("ADET"), 2);
    EXPECT_EQ(line.asDouble("FIYAT"), 0.125);
    EXPECT_EQ(line.asDouble("TOPLAM"), 0.25);

    using Rows = std::vector<std::pair<int, double>>;
    // Shares of 5 and 3 leave 2 for the default warehouse. The second line has no shares, so its
    // whole quantity goes there.
    EXPECT_EQ(stockRows(keys[0], 5), (Rows{{depo2, 5}, {depo3, 3}, {1, 2}}));
    EXPECT_EQ(stockRows(keys[1], 5), (Rows{{1, 2}}));
    // Movements of the order track carry code 5. A row with code 3 would count the same goods as
    // an invoiced purchase.
    EXPECT_TRUE(stockRows(keys[0], 3).empty());

    Query acc(tr, QStringLiteral("SELECT * FROM CARIISLEM WHERE REFERANS1RECORDNO = :K AND RECORD_CODE = 129"));
    acc.bind(QStringLiteral("K"), r.key);
    acc.exec();
    ASSERT_FALSE(acc.eof());
    EXPECT_EQ(acc.asInt("ALACAKLICARIRECORDNO"), cari);
    EXPECT_EQ(acc.asInt("BORCLUCARIRECORDNO"), 0);
    EXPECT_EQ(acc.asDouble("MEBLAG"), 30.75);
    EXPECT_EQ(acc.asString("EVRAK"), "77");
    EXPECT_EQ(acc.asString("ACIKLAMA"), "Mal Aliş İşlemi ");
}

// A quantity goes into stock as it was bought, never rounded to cents: the
// rest of a split is what the shares leave, to the last decimal.
TEST_F(PurchaseSaveTest, StockTakesTheQuantitiesAsBoughtAndTheRestOfASplitUnrounded)
{
    using Rows = std::vector<std::pair<int, double>>;
    // Both tracks save into the same database, so the stock read after the loop has to hold the
    // quantities of both.
    for (const Track track : {Track::Invoiced, Track::Order}) {
        const int code = track == Track::Invoiced ? 3 : 5;
        PurchaseLines lines(track);
        // Three decimals, so rounding to cents anywhere on the way into stock would change the
        // value.
        fill(lines, 1, mal[0], 12.345, 2);
        fill(lines, 2, mal[1], 2000, 1);
        lines.line(2).shares[0] = WarehouseShare{depo2, "ŞUBE DEPO", 1017.335};
        // 0.1 + 0.2 is 0.30000000000000004 as a double: it uses up 0.3.
        fill(lines, 3, mal[2], 0.3, 1);
        // The shares exceed the quantity by a tiny amount as doubles. That must not produce a
        // third row with a negative quantity.
        lines.line(3).shares[0] = WarehouseShare{depo2, "ŞUBE DEPO", 0.1};
        lines.line(3).shares[1] = WarehouseShare{depo3, "SERA DEPO", 0.2};
        PurchaseHeader h = header();
        h.faturaNo = track == Track::Invoiced ? QStringLiteral("501") : QStringLiteral("502");
        const data::Outcome r = writePurchase(db.connection(), track, h, lines, context());
        ASSERT_TRUE(r.written()) << (r.error ? r.error->message().toStdString() : "");

        const std::vector<int> keys = track == Track::Invoiced
                                          ? lineKeys("ALISKALEM", "ALISFATURARECORDNO", r.key)
                                          : lineKeys("ALISGKALEM", "ALISGFATURARECORDNO", r.key);
        ASSERT_EQ(keys.size(), 3u);
        EXPECT_EQ(stockRows(keys[0], code), (Rows{{1, 12.345}}));
        // The expected rest is written as the same subtraction, because the rows are compared
        // exactly and a literal 982.665 could differ from it in the last bit.
        EXPECT_EQ(stockRows(keys[1], code), (Rows{{depo2, 1017.335}, {1, 2000 - 1017.335}}));
        EXPECT_EQ(stockRows(keys[2], code), (Rows{{depo2, 0.1}, {depo3, 0.2}}));
    }
    // Both purchases in stock, every warehouse together: what was bought.
    Transaction tr(db.connection(), TransactionParams::reader());
    for (const auto& [goods, bought] : {std::pair{mal[0], 2 * 12.345}, {mal[1], 4000.0}, {mal[2], 0.6}}) {
        Query all(tr, QStringLiteral("SELECT STOK FROM MAL_GENEL_STOK(:M, 0)"));
        all.bind(QStringLiteral("M"), goods);
        all.exec();
        // Compared with a tolerance, since the database adds up doubles from several rows: 12.345
        // twice, 2000 twice and 0.3 twice.
        EXPECT_NEAR(all.asDouble("STOK"), bought, 1e-9) << goods;
    }
}

TEST_F(PurchaseSaveTest, AFailedLastRowLeavesNothing)
{
    PurchaseLines lines(Track::Invoiced);
    // A split line and a plain one, so header, lines and several stock movements have already been
    // inserted when the last row fails.
    fill(lines, 1, mal[0], 10, 5);
    lines.line(1).shares[0] = WarehouseShare{depo2, "ŞUBE DEPO", 4};
    fill(lines, 2, mal[1], 1, 7);
    // The account movement, the last row of the save, is refused.
    db.execAsOwner(QStringLiteral("ALTER TABLE CARIISLEM ADD CONSTRAINT CK_TEST_NO_65 CHECK (RECORD_CODE <> 65)"));
    const int before[] = {count("ALISFATURA"), count("ALISKALEM"), count("DEPOISLEM"), count("CARIISLEM")};
    // The save runs on a connection opened after the constraint was added.
    platform::db::Connection fresh(db.params());
    const data::Outcome r = writePurchase(fresh, Track::Invoiced, header(), lines, context());
    EXPECT_FALSE(r.written());
    // A failed save returns no key, although the header row had been given one before the
    // rollback.
    EXPECT_EQ(r.key, 0);
    ASSERT_TRUE(r.error);
    // All four counts must be back where they were: header, lines, stock and account rows belong
    // to one transaction, and a purchase without its account movement would leave stock that the
    // supplier's balance knows nothing of.
    EXPECT_EQ(count("ALISFATURA"), before[0]);
    EXPECT_EQ(count("ALISKALEM"), before[1]);
    EXPECT_EQ(count("DEPOISLEM"), before[2]);
    EXPECT_EQ(count("CARIISLEM"), before[3]);
    Transaction tr(db.connection(), TransactionParams::reader());
    EXPECT_DOUBLE_EQ(readSupplierAccount(tr, firma)->C_ALACAK, 0);
}

// Two situations that must stay distinct: a supplier without an account gives no result at all,
// while an account without movements gives a balance of 0 with an empty side letter. A caller has
// to test the result before reading it.
TEST_F(PurchaseSaveTest, SupplierWithoutAccount)
{
    const int other = books::firm(db, {{"RECORD_ID", 9}, {"ADI", "Hesapsız"}, {"ADRES", "Adres"}, {"SEHIR", "ANTALYA"}});
    Transaction tr(db.connection(), TransactionParams::reader());
    EXPECT_FALSE(readSupplierAccount(tr, other));
    const auto account = readSupplierAccount(tr, firma);
    ASSERT_TRUE(account);
    EXPECT_DOUBLE_EQ(account->C_BAKIYE, 0);
    EXPECT_EQ(account->C_B_A, "");
}
