// The goods procedures of the database: stock per warehouse and overall, the
// cost figures by average, FIFO and LIFO (gross and net of discounts), the
// batch lists, and the prescription slip list.
//
// The books of the stock and cost tests, worked out by hand:
//
// Goods G (no 501): opening 10 at 4.00 (invoiced book)
//   purchase lines   date        qty  FIYAT  NETFIYAT  batch  made / expires
//     P1             10.01.2024   20   5.00   4.50     S1     01.12.2023 / 01.12.2025
//     P2             10.02.2024   30   6.00   5.40     S2     15.01.2024 / 15.01.2026
//     P0 (deleted)   01.03.2024  100 100.00 100.00     S1     as P1
//   invoice lines: sales 15 (kind 3) + 5 (kind 7), return invoice 3 (kind 5),
//     a deleted sale of 50
//   invoiced stock 10 + 50 - 20 - 3 = 37
//   gross: total cost 40 + 100 + 180 = 320 over 60: average 5.3333
//          FIFO 30 x 6 + 7 x 5 = 215 / 37 = 5.8108
//          LIFO 10 x 4 + 20 x 5 + 7 x 6 = 182 / 37 = 4.9189
//   net:   total cost 40 + 90 + 162 = 292 over 60: average 4.8667
//          FIFO 162 + 7 x 4.5 = 193.5 / 37 = 5.2297
//          LIFO 40 + 90 + 7 x 5.4 = 167.8 / 37 = 4.5351
//   stock movements                           1 MERKEZ DEPO  2 SERA DEPO
//     opening (85)                             in 10
//     purchases (3)                            in 20, in 30
//     order purchase (5)                                      in 6
//     sale L1 8 (S1)                           out 8
//     sale L2 3, 2 of it returned (S2)         out 5
//     customer return of L2 (17)               in 2
//     sale L3 4 (S1 with another expiry)                      out 4
//     transfer 1 -> 2 (33)                     out 12         in 12
//     order-track return to supplier (91)                     out 1
//     deleted movement (code 0)                in 1000
//     total                                    in 62 out 25   in 18 out 5
//                                              stock 37       stock 13
//   batches: S1 bought 20, sold 8 (L1; L3 differs in expiry), left 12
//            S2 bought 30, sold 3, left 27
#include "Books.h"
#include "TestSupport.h"

#include "platform/db/Database.h"

#include <QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

using namespace platform::db;
using testsupport::TestDatabase;

namespace {

qint64 goodsCents(double amount) { return std::llround(amount * 100.0); }

using Values = std::map<QString, QVariant>;

const QDate kZeroDate(1899, 12, 30);

// The books' rows: the builders' with the dates and prices of this book.
class ProceduresGoods : public ::testing::Test {
protected:
    int warehouse(int no, const QString& name)
    {
        return books::warehouse(db, {{"RECORD_ID", no}, {"ADI", name}});
    }

    int goods(int no, const QString& name, Values more = {})
    {
        more.insert({{"RECORD_ID", no}, {"ADI", name}, {"BARKOD", QStringLiteral("8690%1").arg(no)}, {"GRUP1", ""}});
        return books::goods(db, more);
    }

    int purchase(int mal, const QDate& date, double qty, double price, double netPrice, const QVariant& batch,
                 const QDate& made = kZeroDate, const QDate& expires = kZeroDate, int code = 1)
    {
        return books::purchaseLine(db, {{"RECORD_CODE", code}, {"MALRECORDNO", mal}, {"FATURATARIHI", date},
                                        {"ADET", qty}, {"FIYAT", price}, {"NETFIYAT", netPrice}, {"KDVORANI", 18.0},
                                        {"TOPLAM", qty * price}, {"SARZNUMARASI", batch}, {"IMALTARIHI", made},
                                        {"SONKULLANMATARIHI", expires}});
    }

    void invoiceLine(int mal, int code, double qty)
    {
        books::invoiceLine(db, {{"RECORD_CODE", code}, {"MALRECORDNO", mal}, {"ADET", qty},
                                {"FATURATARIHI", QDate(2024, 4, 1)}, {"FIYAT", 10.0}, {"KDVORANI", 18.0}});
    }

    // A sale line; the database adds its out-movement of ADET + IADEMIKTARI.
    int sale(int mal, int depo, double qty, const QString& batch, const QVariant& made, const QVariant& expires,
             Values more = {})
    {
        more.insert({{"MALRECORDNO", mal}, {"DEPORECORDNO", depo}, {"ADET", qty}, {"SARZNUMARASI", batch},
                     {"IMALTARIHI", made}, {"SONKULLANIMTARIHI", expires}, {"ISLEMTARIHI", QDate(2024, 4, 2)},
                     {"FIYAT", 10.0}, {"ESKIFIYAT", 10.0}, {"ILKSATISFIYATI", 10.0}, {"DEVIRKODU", 0}});
        return books::saleLine(db, more);
    }

    void movement(int mal, int depo, int kind, int inOut, double qty, int code = -1)
    {
        books::stockMovement(db, {{"RECORD_CODE", code < 0 ? kind : code}, {"MALRECORDNO", mal},
                                  {"DEPORECORDNO", depo}, {"GIRISCIKIS", inOut}, {"ADET", qty},
                                  {"ISLEMTARIHI", QDate(2024, 4, 3)}, {"DEVIRKODU", 0}});
    }

    // Goods G of the header with all its rows.
    int goodsG()
    {
        w2 = warehouse(2, "SERA DEPO");
        const int g = goods(501, "ILAC A", {{"DEVIRMIKTARI", 10.0}, {"DEVIRMALIYETI", 4.0}, {"AMBALAJI", "1 LT"}});
        purchase(g, {2024, 1, 10}, 20, 5.00, 4.50, "S1", {2023, 12, 1}, {2025, 12, 1});
        purchase(g, {2024, 2, 10}, 30, 6.00, 5.40, "S2", {2024, 1, 15}, {2026, 1, 15});
        purchase(g, {2024, 3, 1}, 100, 100.0, 100.0, "S1", {2023, 12, 1}, {2025, 12, 1}, 0);
        invoiceLine(g, 3, 15);
        invoiceLine(g, 7, 5);
        invoiceLine(g, 5, 3);
        invoiceLine(g, 0, 50);

        movement(g, 1, 85, 1, 10);
        movement(g, 1, 3, 1, 20);
        movement(g, 1, 3, 1, 30);
        movement(g, w2, 5, 1, 6);
        sale(g, 1, 8, "S1", QDate(2023, 12, 1), QDate(2025, 12, 1));
        sale(g, 1, 3, "S2", QDate(2024, 1, 15), QDate(2026, 1, 15), {{"IADEMIKTARI", 2.0}});
        movement(g, 1, 17, 1, 2);
        sale(g, w2, 4, "S1", QDate(2023, 12, 1), QDate(2025, 6, 1));
        movement(g, 1, 33, 2, 12);
        movement(g, w2, 33, 1, 12);
        movement(g, w2, 91, 2, 1);
        movement(g, 1, 3, 1, 1000, 0);
        return g;
    }

    TestDatabase db;
    int w2 = 0;  // warehouse "SERA DEPO"; warehouse 1 comes with the database
};

struct Stock {
    qint64 in, out, stock;
    bool operator==(const Stock&) const = default;
};

void PrintTo(const Stock& s, std::ostream* os) { *os << "{" << s.in << ", " << s.out << ", " << s.stock << "}"; }

struct Costs {
    int no;
    qint64 average, fifo, lifo, stock, totalCost, totalQty, stockAtAverage;
    bool operator==(const Costs&) const = default;
};

void PrintTo(const Costs& c, std::ostream* os)
{
    *os << "{no " << c.no << ", avg " << c.average << ", fifo " << c.fifo << ", lifo " << c.lifo << ", stock "
        << c.stock << ", cost " << c.totalCost << ", qty " << c.totalQty << ", at avg " << c.stockAtAverage << "}";
}

// ---------------------------------------------------------------------------
// Stock

TEST_F(ProceduresGoods, GeneralStockPerWarehouseAndOverall)
{
    const int g = goodsG();
    const int empty = warehouse(3, "BOS DEPO");
    const int other = goods(502, "ILAC B");

    struct Case {
        int mal, depo;
        Stock expected;
    };
    const std::vector<Case> cases = {
        {g, 0, {8000, 3000, 5000}},   // 0 = every warehouse; the transfer is in and out
        {g, 1, {6200, 2500, 3700}},
        {g, w2, {1800, 500, 1300}},
        {g, empty, {0, 0, 0}},        // no movement there: one row of zeros
        {other, 0, {0, 0, 0}},
        {99999, 0, {0, 0, 0}},
    };
    Transaction tr(db.connection());
    for (const Case& c : cases) {
        Query q(tr, "SELECT * FROM MAL_GENEL_STOK(:MAL, :DEPO)");
        q.bind("MAL", c.mal).bind("DEPO", c.depo).exec();
        ASSERT_FALSE(q.eof()) << c.mal << "/" << c.depo;
        EXPECT_EQ((Stock{goodsCents(q.asDouble("GIREN")), goodsCents(q.asDouble("CIKAN")), goodsCents(q.asDouble("STOK"))}),
                  c.expected)
            << c.mal << "/" << c.depo;
        EXPECT_FALSE(q.next());
    }
}

TEST_F(ProceduresGoods, WarehouseStockListsEveryWarehouseTheGoodsMovedIn)
{
    const int g = goodsG();
    warehouse(3, "BOS DEPO");

    Transaction tr(db.connection());
    Query q(tr, "SELECT * FROM MALDEPOSTOK(:MAL)");
    q.bind("MAL", g).exec();
    struct Row {
        int depo;
        QString name;
        Stock stock;
    };
    std::vector<Row> rows;
    for (; !q.eof(); q.next())
        rows.push_back({int(q.asInt("DEPOREC")), q.asString("DEPOADI"),
                        {goodsCents(q.asDouble("G_MIKTAR")), goodsCents(q.asDouble("C_MIKTAR")), goodsCents(q.asDouble("STOK"))}});
    ASSERT_EQ(rows.size(), 2u);  // the empty warehouse 3 has no row
    EXPECT_EQ(rows[0].depo, 1);
    EXPECT_EQ(rows[0].name, "MERKEZ DEPO");
    EXPECT_EQ(rows[0].stock, (Stock{6200, 2500, 3700}));
    EXPECT_EQ(rows[1].depo, w2);
    EXPECT_EQ(rows[1].name, "SERA DEPO");
    EXPECT_EQ(rows[1].stock, (Stock{1800, 500, 1300}));

    Query none(tr, "SELECT COUNT(*) FROM MALDEPOSTOK(:MAL)");
    none.bind("MAL", goods(502, "ILAC B"));
    EXPECT_EQ(none.scalar().toInt(), 0);
}

// Warehouse 1 of the header's book, with three more goods items:
//   H (502) bought 5 and sold 5 there      in 5  out 5  stock 0
//   K (503) bought 4 into SERA DEPO only   (not in warehouse 1)
//   N (504) transferred out 3              in 0  out 3  stock -3
//           (its deleted in-movement of 10 does not count)
//   Z (505) only a deleted movement        no row
TEST_F(ProceduresGoods, WarehouseStockListHasEveryGoodsItemOfOneWarehouse)
{
    const int g = goodsG();
    const int empty = warehouse(3, "BOS DEPO");
    const int h = goods(502, "ILAC B", {{"ID", "HB"}});
    movement(h, 1, 3, 1, 5);
    sale(h, 1, 5, "", kZeroDate, kZeroDate);
    const int k = goods(503, "ILAC C");
    movement(k, w2, 5, 1, 4);
    const int n = goods(504, "ILAC D");
    movement(n, 1, 33, 2, 3);
    movement(n, 1, 3, 1, 10, 0);
    const int z = goods(505, "ILAC E");
    movement(z, 1, 3, 1, 7, 0);

    struct Row {
        int recordNo, no;
        QString code, name;
        Stock stock;
        bool operator==(const Row&) const = default;
    };
    auto list = [&](int depo) {
        Transaction tr(db.connection());
        Query q(tr, "SELECT * FROM DEPOSTOKLISTESI(:DEPO) ORDER BY NOSU");
        q.bind("DEPO", depo).exec();
        std::vector<Row> rows;
        for (; !q.eof(); q.next())
            rows.push_back({int(q.asInt("KAYIT_NO")), int(q.asInt("NOSU")), q.asString("KODU").trimmed(),
                            q.asString("MALADI").trimmed(),
                            {goodsCents(q.asDouble("G_MIKTAR")), goodsCents(q.asDouble("C_MIKTAR")),
                             goodsCents(q.asDouble("STOK"))}});
        return rows;
    };
    const std::vector<Row> main = {
        {g, 501, "00000501", "ILAC A", {6200, 2500, 3700}},
        {h, 502, "HB", "ILAC B", {500, 500, 0}},
        {n, 504, "00000504", "ILAC D", {0, 300, -300}},
    };
    EXPECT_EQ(list(1), main);
    const std::vector<Row> sera = {
        {g, 501, "00000501", "ILAC A", {1800, 500, 1300}},
        {k, 503, "00000503", "ILAC C", {400, 0, 400}},
    };
    EXPECT_EQ(list(w2), sera);
    EXPECT_TRUE(list(empty).empty());

    // The list's figures of an item are the item's row of MALDEPOSTOK.
    Transaction tr(db.connection());
    Query q(tr, "SELECT STOK FROM MALDEPOSTOK(:MAL) WHERE DEPOREC = 1");
    q.bind("MAL", n).exec();
    EXPECT_EQ(goodsCents(q.asDouble("STOK")), -300);
}

// ---------------------------------------------------------------------------
// Costs

TEST_F(ProceduresGoods, CostsByAverageFifoAndLifoGrossAndNet)
{
    const int g = goodsG();
    // K: sold out; its average stays, FIFO and LIFO have no stock to value.
    const int k = goods(503, "ILAC C");
    purchase(k, {2024, 1, 5}, 10, 3.00, 2.00, "K1");
    invoiceLine(k, 3, 10);
    // L: stock lies within the opening quantity for LIFO.
    const int l = goods(504, "ILAC D", {{"DEVIRMIKTARI", 5.0}, {"DEVIRMALIYETI", 2.0}});
    purchase(l, {2024, 1, 5}, 5, 4.00, 4.00, "L1");
    invoiceLine(l, 3, 7);

    auto read = [&](const QString& procedure, int mal) {
        Transaction tr(db.connection());
        Query q(tr, QStringLiteral("SELECT * FROM %1(:MAL)").arg(procedure));
        q.bind("MAL", mal).exec();
        EXPECT_FALSE(q.eof());
        Costs c{int(q.asInt("NOSU")), goodsCents(q.asDouble("ORTMALIYET")), goodsCents(q.asDouble("FIFOMALIYET")),
                goodsCents(q.asDouble("LIFOMALIYET")), goodsCents(q.asDouble("STOKMIKTAR")), goodsCents(q.asDouble("TOPLAMMALIYET")),
                goodsCents(q.asDouble("TOPLAMMIKTAR")), goodsCents(q.asDouble("ORTTOPLAMMIK"))};
        EXPECT_FALSE(q.next());
        return c;
    };

    struct Case {
        const char* procedure;
        int mal;
        Costs expected;
    };
    const std::vector<Case> cases = {
        {"MALMALIYET", g, {501, 533, 581, 492, 3700, 32000, 6000, 19733}},
        {"NETMALMALIYET", g, {501, 487, 523, 454, 3700, 29200, 6000, 18007}},
        {"MALMALIYET", k, {503, 300, 0, 0, 0, 3000, 1000, 0}},
        {"NETMALMALIYET", k, {503, 200, 0, 0, 0, 2000, 1000, 0}},
        // L: 10 in (5 at 2, 5 at 4), 3 left: FIFO 4.00, LIFO 2.00, average 3.00
        {"MALMALIYET", l, {504, 300, 400, 200, 300, 3000, 1000, 900}},
        {"MALMALIYET", 99999, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"NETMALMALIYET", 99999, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.procedure, c.mal), c.expected) << c.procedure << " " << c.mal;
}

TEST_F(ProceduresGoods, GrossCostsCarryPurchaseSaleAndOpeningFigures)
{
    const int g = goodsG();
    Transaction tr(db.connection());
    Query q(tr, "SELECT * FROM MALMALIYET(:MAL)");
    q.bind("MAL", g).exec();
    EXPECT_EQ(goodsCents(q.asDouble("ALISMIKTAR")), 5000);   // the deleted line left out
    EXPECT_EQ(goodsCents(q.asDouble("ALISFIYAT")), 560);     // 280 / 50
    EXPECT_EQ(goodsCents(q.asDouble("SATISMIKTAR")), 2000);  // invoice and cash-register lines
    EXPECT_EQ(goodsCents(q.asDouble("DEVIR_MIKTAR")), 1000);
    EXPECT_EQ(goodsCents(q.asDouble("DEVIR_MALIYET")), 400);
}

// ---------------------------------------------------------------------------
// Batches

TEST_F(ProceduresGoods, BatchListOfOneGoodsItem)
{
    const int g = goodsG();

    // H: batch X1 bought twice without dates (the zero date), sold on a line
    // without dates, 2 of it sent back to the supplier on a return invoice's
    // draw on the first line; a carried-over line, a line of a batch never
    // bought, a purchase line without batch number, a sales invoice's draw
    // (the slips took those goods out) and a draw on a deleted purchase line
    // stay out.
    const int h = goods(505, "ILAC E");
    const int x1 = purchase(h, {2024, 1, 1}, 10, 1, 1, "X1");
    purchase(h, {2024, 2, 1}, 4, 1, 1, "X1");
    const int none = purchase(h, {2024, 2, 2}, 5, 1, 1, QVariant());
    const int gone = purchase(h, {2024, 2, 3}, 50, 1, 1, "X1", kZeroDate, kZeroDate, 0);
    sale(h, 1, 3, "X1", QVariant(), QVariant());
    sale(h, 1, 2, "X1", QVariant(), QVariant(), {{"DEVIRKODU", 1}});
    sale(h, 1, 1, "ZZ", QVariant(), QVariant());
    const auto draw = [&](int code, int line, double qty) {
        books::purchaseDraw(db, {{"RECORD_CODE", code}, {"ALISKALEMRECORDNO", line}, {"MALRECORDNO", h},
                                 {"ADET", qty}, {"SARZNUMARASI", "X1"}, {"IMALTARIHI", kZeroDate},
                                 {"SONKULLANMATARIHI", kZeroDate}});
    };
    draw(5, x1, 2);
    draw(3, x1, 4);
    draw(5, none, 1);
    draw(5, gone, 7);

    struct Row {
        QString batch;
        QDate made, expires;
        qint64 bought, sold, sentBack, left;
        int buyLines, sellLines;
        bool operator==(const Row&) const = default;
    };
    auto read = [&](int mal) {
        Transaction tr(db.connection());
        Query q(tr, "SELECT * FROM MAL_SARJ_DOKUM(:MAL)");
        q.bind("MAL", mal).exec();
        std::vector<Row> rows;
        for (; !q.eof(); q.next())
            rows.push_back({q.asString("SARJ_NO"), q.asDate("IMAL_TARIH"), q.asDate("SON_TARIH"),
                            goodsCents(q.asDouble("ALISMIKTAR")), goodsCents(q.asDouble("SATISMIKTAR")),
                            goodsCents(q.asDouble("IADEMIKTAR")), goodsCents(q.asDouble("STOK")),
                            int(q.asInt("ALINAN_ADET")), int(q.asInt("SATILAN_ADET"))});
        return rows;
    };

    const std::vector<Row> expectedG = {
        {"S1", {2023, 12, 1}, {2025, 12, 1}, 2000, 800, 0, 1200, 1, 1},  // earliest expiry first
        {"S2", {2024, 1, 15}, {2026, 1, 15}, 3000, 300, 0, 2700, 1, 1},
    };
    EXPECT_EQ(read(g), expectedG);
    const std::vector<Row> expectedH = {{"X1", kZeroDate, kZeroDate, 1400, 300, 200, 900, 2, 1}};
    EXPECT_EQ(read(h), expectedH);
    EXPECT_TRUE(read(goods(506, "ILAC F")).empty());
}

TEST_F(ProceduresGoods, BatchOverviewHasOneRowPerGoodsItem)
{
    const int g = goodsG();
    const int h = goods(505, "ILAC E", {{"AMBALAJI", "5 KG"}});
    purchase(h, {2024, 1, 1}, 10, 1, 1, "X1");
    purchase(h, {2024, 2, 1}, 5, 1, 1, "X2");
    sale(h, 1, 3, "X1", QVariant(), QVariant());
    sale(h, 1, 2, "X1", QVariant(), QVariant(), {{"DEVIRKODU", 1}});
    const int quiet = goods(506, "ILAC F");
    const int deleted = goods(507, "ILAC G", {{"RECORD_CODE", 0}});
    sale(deleted, 1, 1, "Y", QVariant(), QVariant());

    struct Row {
        int no;
        QString name, barcode, package;
        qint64 bought, sold, stock;
        bool operator==(const Row&) const = default;
    };
    std::map<int, Row> rows;
    std::vector<int> order;
    Transaction tr(db.connection());
    Query q(tr, "SELECT * FROM MAL_SARJ_DOKUM2(1)");
    q.exec();
    for (; !q.eof(); q.next()) {
        const int rec = int(q.asInt("MAL_REC"));
        EXPECT_EQ(rows.count(rec), 0u) << "goods " << rec << " twice";
        order.push_back(rec);
        rows[rec] = {int(q.asInt("MAL_NO_")), q.asString("MAL_ADI_"), q.asString("MAL_BARKOD_"),
                     q.asString("MAL_AMBALAJI"), goodsCents(q.asDouble("ALISMIKTAR")),
                     goodsCents(q.asDouble("SATISMIKTAR")), goodsCents(q.asDouble("STOK"))};
    }
    // G: bought 50 (P0 deleted), sold 8 + 3 + 4 on sale lines, stock 50 over
    // both warehouses. H: the carried-over line is not sold from a batch but
    // its movement counts in the stock (-3 - 2).
    EXPECT_EQ(rows[g], (Row{501, "ILAC A", "8690501", "1 LT", 5000, 1500, 5000}));
    EXPECT_EQ(rows[h], (Row{505, "ILAC E", "8690505", "5 KG", 1500, 300, -500}));
    EXPECT_EQ(rows[quiet], (Row{506, "ILAC F", "8690506", "", 0, 0, 0}));
    EXPECT_EQ(rows.count(deleted), 0u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

// ---------------------------------------------------------------------------
// Prescription slips

TEST_F(ProceduresGoods, PrescriptionSlipList)
{
    const int ali = books::customer(db, {{"RECORD_ID", 301}, {"ADI", "Ali"}, {"SOYADI", "Yılmaz"}});
    auto slip = [&](int musteri, const QDate& date, const QVariant& no, const QVariant& prescribed,
                    const QVariant& engineer, const QVariant& crop) {
        return books::saleSlip(db, {{"MUSTERIRECORDNO", musteri}, {"FISTARIHI", date}, {"RECETE_NO", no},
                                    {"RECETE_TARIH", prescribed}, {"RECETE_MUHENDIS", engineer}, {"URUN", crop},
                                    {"INSERTDATE", QDate(2024, 6, 30)}});
    };
    const int f1 = slip(ali, {2024, 5, 10}, "R-1", QDate(2024, 5, 1), "Müh. Ayşe", "DOMATES");
    const int f2 = slip(0, {2024, 5, 20}, QVariant(), QDate(2024, 6, 2), "Müh. Veli", "BİBER");
    books::cashBuyer(db, f2, "Hasan Kaya");
    slip(ali, {2024, 5, 15}, QVariant(), QVariant(), QVariant(), "DOMATES");  // no prescription
    const int f4 = slip(ali, {2024, 4, 30}, "R-4", QDate(2024, 5, 5), "Müh. Ayşe", "DOMATES");

    auto list = [&](const QDate& from, const QDate& to, const QVariant& engineer, const QVariant& customer,
                    const QVariant& crop, int kind) {
        Transaction tr(db.connection());
        Query q(tr, "SELECT RECORD_NO FROM RECETE_FIS_LISTE(:ILK, :SON, :DANISMAN, :URETICI, :URUN, :TUR)");
        q.bind("ILK", from).bind("SON", to).bind("DANISMAN", engineer).bind("URETICI", customer);
        q.bind("URUN", crop).bind("TUR", kind).exec();
        std::set<int> slips;
        for (; !q.eof(); q.next())
            slips.insert(int(q.asInt("RECORD_NO")));
        return slips;
    };

    const QDate may1(2024, 5, 1), may31(2024, 5, 31);
    const QVariant none;
    struct Case {
        const char* what;
        QDate from, to;
        QVariant engineer, customer, crop;
        int kind;
        std::set<int> expected;
    };
    const std::vector<Case> cases = {
        {"slip date", may1, may31, none, none, none, 1, {f1, f2}},
        {"prescription date, bounds included", may1, may31, none, none, none, 2, {f1, f4}},
        {"one day", {2024, 5, 20}, {2024, 5, 20}, none, none, none, 1, {f2}},
        {"engineer", may1, may31, "Müh. Ayşe", none, none, 1, {f1}},
        {"customer", may1, may31, none, ali, none, 1, {f1}},
        {"walk-in slips match no customer", may1, may31, none, 0, none, 1, {}},
        {"crop", may1, may31, none, none, "BİBER", 1, {f2}},
        {"all filters", {2024, 4, 1}, may31, "Müh. Ayşe", ali, "DOMATES", 2, {f1, f4}},
        {"unknown kind", may1, may31, none, none, none, 3, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list(c.from, c.to, c.engineer, c.customer, c.crop, c.kind), c.expected) << c.what;

    // Every column, for a customer's slip and a walk-in slip.
    Transaction tr(db.connection());
    Query q(tr, "SELECT * FROM RECETE_FIS_LISTE(:ILK, :SON, NULL, NULL, NULL, 1) ORDER BY RECORD_NO");
    q.bind("ILK", may1).bind("SON", may31).exec();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.asInt("RECORD_NO"), f1);
    EXPECT_EQ(q.asString("RECETE_NO"), "R-1");
    EXPECT_EQ(q.asDate("RECETE_TARIH"), QDate(2024, 5, 1));
    EXPECT_EQ(q.asDate("FISTARIHI"), QDate(2024, 5, 10));
    EXPECT_EQ(q.asString("RECETE_MUHENDIS"), "Müh. Ayşe");
    EXPECT_EQ(q.asString("URUN"), "DOMATES");
    EXPECT_EQ(q.asString("ADSOY"), "Ali Yılmaz");
    EXPECT_EQ(q.asInt("MUSTERI_REC"), ali);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.asInt("RECORD_NO"), f2);
    EXPECT_TRUE(q.isNull("RECETE_NO"));
    EXPECT_EQ(q.asString("ADSOY"), "Hasan Kaya");
    EXPECT_EQ(q.asInt("MUSTERI_REC"), 0);
    EXPECT_FALSE(q.next());
}

}  // namespace
