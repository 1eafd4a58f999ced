// Goods of the order track given back to a supplier: the rows one return
// writes, a failure at its last line leaving nothing, the detail's delete
// restoring stock and balance all or nothing, and the return lists.
#include "PurchaseDetailFixture.h"

#include "platform/db/Database.h"
#include "purchases/engine/OrderReturn.h"

using namespace purchases;

namespace {

// The texts alone, in the order they were told, so a test can compare them as a list or join them
// into its failure output.
QStringList messagesOf(const data::Outcome& out)
{
    QStringList t;
    for (const auto& m : out.told)
        t << m.text;
    return t;
}

}  // namespace

// The helpers build a return the way its entry would hand it over, with goods, supplier and
// account taken from the base fixture. The tests then read the tables directly, so an error in the
// engine's own reading cannot hide one in its writing.
class OrderReturnTest : public PurchaseDetailTest {
protected:
    // The entry's lines: (goods, quantity, price) on the given grid rows.
    PurchaseLines returnLines(const std::vector<std::tuple<int, int, double, double>>& rows)
    {
        PurchaseLines lines(Track::Order);
        for (const auto& [n, goods, adet, fiyat] : rows) {
            // The row number is used as given, not the position in the list, so rows 1 and 3 leave
            // row 2 without goods.
            PurchaseLine& l = lines.line(n);
            l.mal = goods;
            l.adi = QStringLiteral("GÜBRE");
            l.adet = adet;
            l.fiyat = fiyat;
            // No grid works out the amount here, so it is set by hand and rounded to two decimals:
            // 2 at 1.255 gives 2.51.
            l.tutar = round2(adet * fiyat);
        }
        return lines;
    }
    PurchaseHeader header(const QDate& date = QDate::currentDate())
    {
        PurchaseHeader h;
        h.firma = firma;
        h.firmaCari = cari;
        h.faturaTarihi = date;
        // The leading zero matters: the number is stored and read back as 815, in the return as
        // well as in the account movement.
        h.faturaNo = QStringLiteral("0815");
        h.aciklama = QStringLiteral("kırık çuval");
        return h;
    }
    // The user, branch and warehouse given here are the values the tests look for in the written
    // rows. The outcome's key is the record number of the return in ALISIADE.
    data::Outcome write(const PurchaseLines& lines)
    {
        return writeOrderReturn(db.connection(), header(), lines, {.user = "TEST", .sube = "MERKEZ", .depoRECORDNO = 1});
    }
    // Goods with a number and barcode of their own and no purchase behind them, so their lines can
    // be told from the first item's and their stock starts at 0.
    int secondGoods()
    {
        return books::goods(db, {{"RECORD_ID", 9901}, {"ID", "M9901"}, {"ADI", "TOHUM"}, {"BARKOD", "869200"},
                                 {"BIRIM", "KG"}, {"GRUP1", "TOHUM"}, {"KDVORANI", 0.0}, {"SATISFIYATI1", 1.0},
                                 {"SATISFIYATI2", 1.0}, {"SATISFIYATI3", 1.0}, {"SATISFIYATI4", 1.0},
                                 {"LISTE_SEKLI", 0}, {"ETKILIMADDE", ""}});
    }
    double stockOf(int goods)
    {
        return db.scalar(QStringLiteral("SELECT STOK FROM MAL_GENEL_STOK(%1, 1)").arg(goods)).toDouble();
    }
};

TEST_F(OrderReturnTest, WritesHeaderLinesStockAccountAndPaymentRowsTogether)
{
    // A purchase first gives the return a stock and a balance to reduce. Both are read after it,
    // so the differences checked at the end come from the return alone.
    purchase(Track::Order, {.lines = {{.adet = 20, .fiyat = 5}}});
    const int other = secondGoods();
    const double balanceBefore = balance();
    const double stockBefore = stock(1);
    // Line 2 left empty between two filled ones.
    const data::Outcome r = write(returnLines({{1, mal, 3, 5}, {3, other, 2, 1.255}}));
    ASSERT_TRUE(r.written());

    // One row has to meet all the conditions at once. The total is 15 + 2.51 = 17.51, compared
    // with a small tolerance because such a sum need not be exact in binary.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ALISIADE WHERE RECORD_NO = %1 AND RECORD_CODE = 3 AND "
                                   "FIRMARECORDNO = %2 AND FIRMACARIRECORDNO = %3 AND EVRAKNO = 815 AND ABS(TOPLAM - 17.51) < 0.001 "
                                   "AND ACIKLAMA = 'kırık çuval' AND USERADI = 'TEST' AND INSERTDATE = CURRENT_DATE")
                        .arg(r.key).arg(firma).arg(cari)),
              1);
    // The lines in grid order, each with its stock out-movement in the default warehouse.
    platform::db::Transaction tr(db.connection());
    // The inner join drops a line without its stock movement and repeats one that has two. Reading
    // exactly two rows therefore also proves one movement for each line.
    platform::db::Query q(tr, QStringLiteral(
        "SELECT K.MALRECORDNO, K.ADET, K.FIYAT, K.TOPLAM, K.SUBE, D.RECORD_CODE AS DK, D.GIRISCIKIS, D.DEPORECORDNO, "
        "D.ADET AS DADET FROM ALISIADEKALEM K JOIN DEPOISLEM D ON D.REFERANSRECORDNO = K.RECORD_NO AND D.RECORD_CODE = 91 "
        "WHERE K.ALISIADERECORDNO = :K AND K.RECORD_CODE = 1 AND K.FIRMACARIRECORDNO = :C ORDER BY K.RECORD_NO"));
    q.bind("K", r.key).bind("C", cari);
    q.exec();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.asInt("MALRECORDNO"), mal);
    EXPECT_EQ(q.asDouble("TOPLAM"), 15);
    EXPECT_EQ(q.asString("SUBE"), "MERKEZ");
    EXPECT_EQ(q.asInt("GIRISCIKIS"), 2);
    EXPECT_EQ(q.asInt("DEPORECORDNO"), 1);
    EXPECT_EQ(q.asDouble("DADET"), 3);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.asInt("MALRECORDNO"), other);
    EXPECT_EQ(q.asDouble("TOPLAM"), 2.51);
    // No third row: the empty grid row 2 wrote neither a line nor a movement.
    EXPECT_FALSE(q.next());

    // The account movement debits the supplier; the payment row names it.
    const int movement = db.scalar(QStringLiteral(
        "SELECT RECORD_NO FROM CARIISLEM WHERE RECORD_CODE = 130 AND BORCLUCARIRECORDNO = %1 AND ALACAKLICARIRECORDNO = 0 "
        "AND REFERANS1RECORDNO = %2 AND REFERANS2RECORDNO = %3 AND ABS(MEBLAG - 17.51) < 0.001 AND EVRAK = '815' AND "
        "ACIKLAMA = 'Mal Sipariş İade İşlemi ' AND DEVIRKODU = 0").arg(cari).arg(r.key).arg(firma)).toInt();
    // A null result would turn into 0. The number found here leads to the payment row below.
    EXPECT_GT(movement, 0);
    // The second argument is used twice: the payment row carries the return's record number both
    // as its reference and, as text, as its document number, not the 815 typed in the header.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FIRMAODEME WHERE RECORD_CODE = 17 AND CARIISLEMRECORDNO = %1 "
                                   "AND REFERANSRECORDNO = %2 AND EVRAKNO = '%2' AND VADE = DATE '1899-12-30' AND "
                                   "BANKADI = '' AND GERCEKBORCLU = '' AND ABS(MEBLAG - 17.51) < 0.001 AND DAGITILANMEBLAG = 0 AND "
                                   "FIRMACARIRECORDNO = %3").arg(movement).arg(r.key).arg(cari)),
              1);
    EXPECT_DOUBLE_EQ(balance(), balanceBefore - 17.51);
    EXPECT_DOUBLE_EQ(stock(1), stockBefore - 3);
}

// The refused goods stand on the last line, so rows of the first may already be written when the
// division by zero stops the insert. With no purchase made beforehand, the tables must end up
// completely empty.
TEST_F(OrderReturnTest, AFailureAtTheLastLineLeavesNothing)
{
    const int other = secondGoods();
    // The database refuses the second goods item's line.
    db.execAsOwner(QStringLiteral("CREATE TRIGGER T_TEST_IADE FOR ALISIADEKALEM BEFORE INSERT AS BEGIN "
                                  "IF (NEW.MALRECORDNO = %1) THEN NEW.ADET = 1 / 0; END").arg(other));
    const data::Outcome r = write(returnLines({{1, mal, 3, 5}, {2, other, 2, 1}}));
    EXPECT_FALSE(r.written());
    // The database error comes back inside the outcome; it is not thrown at the caller.
    EXPECT_TRUE(r.error.has_value());
    for (const char* table : {"ALISIADE", "ALISIADEKALEM", "DEPOISLEM", "CARIISLEM", "FIRMAODEME"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 0) << table;
}

TEST_F(OrderReturnTest, TheChecksAreTheOrderPurchasesInTheirOrder)
{
    // The clock is passed in, so the result does not depend on the day of the run. One minute
    // before midnight shows that only the date counts.
    const QDateTime now(QDate(2026, 3, 10), QTime(23, 59));
    PurchaseHeader h = header(now.date());
    // 0.99 in all: refused; the zero-price line is named after it.
    PurchaseLines lines = returnLines({{1, mal, 1, 0.99}, {2, mal, 1, 0}});
    // The total is 0.99 + 0 = 0.99. Both failures are reported in one pass, the one about the
    // whole return before the one about a line.
    data::Checks c = checkInvoice(Track::Order, h, lines, recalcTotals(lines, {}), now);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].text, kKalemYok);
    EXPECT_EQ(c[1].text, kFiyatSifir);
    EXPECT_EQ(c[1].line, 2);
    // Today at any hour passes, tomorrow is refused.
    lines = returnLines({{1, mal, 1, 1}});
    // A total of exactly 1 is accepted, so the limit lies above 0.99 and no higher than 1.
    EXPECT_TRUE(checkInvoice(Track::Order, h, lines, recalcTotals(lines, {}), now).empty());
    h.faturaTarihi = now.date().addDays(1);
    c = checkInvoice(Track::Order, h, lines, recalcTotals(lines, {}), now);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].text, kTarihIleride);
}

TEST_F(OrderReturnTest, TheDetailsDeleteRestoresStockAndBalance)
{
    // The purchase leaves stock and account movements of its own, which the delete must not touch.
    // That is why those two tables are counted by record code below.
    purchase(Track::Order, {.lines = {{.adet = 20, .fiyat = 5}}});
    const int other = secondGoods();
    const double balanceBefore = balance();
    const double stockBefore = stock(1);
    const data::Outcome r = write(returnLines({{1, mal, 3, 5}, {2, other, 2, 1}}));
    ASSERT_TRUE(r.written());

    const std::optional<SavedReturn> saved = readOrderReturn(dm->ReadTransaction(), r.key);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->firmaAdi, "TOHUM A.Ş.");
    EXPECT_EQ(saved->EVRAKNO, 815);
    ASSERT_EQ(saved->lines.size(), 2u);
    // The entry named both lines GÜBRE, so TOHUM shows that the name is read from the goods
    // record.
    EXPECT_EQ(saved->lines[1].adi, "TOHUM");

    const data::Outcome out = deleteOrderReturn(db.connection(), *saved);
    EXPECT_TRUE(out.written()) << messagesOf(out).join("|").toStdString();
    for (const char* table : {"ALISIADE", "ALISIADEKALEM", "FIRMAODEME"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 0) << table;
    EXPECT_EQ(count("SELECT COUNT(*) FROM DEPOISLEM WHERE RECORD_CODE = 91"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 130"), 0);
    EXPECT_DOUBLE_EQ(balance(), balanceBefore);
    EXPECT_DOUBLE_EQ(stock(1), stockBefore);
    // Never bought, these goods stood at -2 after the return and come back to 0.
    EXPECT_EQ(stockOf(other), 0);
}

TEST_F(OrderReturnTest, AChangedHeaderOrLineStopsTheWholeDelete)
{
    const data::Outcome r = write(returnLines({{1, mal, 3, 5}}));
    ASSERT_TRUE(r.written());
    // This copy is what the delete compares with the database, so it must be read before the
    // change below.
    const std::optional<SavedReturn> saved = readOrderReturn(dm->ReadTransaction(), r.key);
    ASSERT_TRUE(saved);
    // Another user changes the header after the detail read it.
    db.exec(QStringLiteral("UPDATE ALISIADE SET ACIKLAMA = 'başka' WHERE RECORD_NO = %1").arg(r.key));
    data::Outcome out = deleteOrderReturn(db.connection(), *saved);
    EXPECT_FALSE(out.written());
    ASSERT_EQ(out.told.size(), 1u);   // the check's message alone
    EXPECT_EQ(out.told[0].helpContext, 1006);
    // The account movement deleted before the header is there again.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 130"), 1);

    // Read again, the header gone meanwhile: its own message.
    const std::optional<SavedReturn> again = readOrderReturn(dm->ReadTransaction(), r.key);
    db.exec(QStringLiteral("DELETE FROM ALISIADE WHERE RECORD_NO = %1").arg(r.key));
    out = deleteOrderReturn(db.connection(), *again);
    EXPECT_EQ(messagesOf(out), QStringList{kIadeBulunamadi});
    // The payment row is still there, so a missing header also leaves the rest of the return
    // untouched.
    EXPECT_EQ(count("SELECT COUNT(*) FROM FIRMAODEME"), 1);
}

TEST_F(OrderReturnTest, ListsByDatesSupplierAndGoods)
{
    const int other = secondGoods();
    // Two returns that differ in both date and goods, so each filter below has one to keep and one
    // to leave out.
    PurchaseHeader h = header(QDate(2026, 1, 5));
    ASSERT_TRUE(writeOrderReturn(db.connection(), h, returnLines({{1, mal, 1, 5}}), {"T", "M", 1}).written());
    h.faturaTarihi = QDate(2026, 2, 5);
    ASSERT_TRUE(writeOrderReturn(db.connection(), h, returnLines({{1, other, 2, 3}}), {"T", "M", 1}).written());
    const auto rows = [&](const lists::ListStatement& s) {
        platform::db::Transaction tr(db.connection());
        platform::db::Query q(tr, s.text());
        for (auto it = s.parameters().cbegin(); it != s.parameters().cend(); ++it)
            q.bind(it.key(), it.value());
        QStringList out;
        // Running the query already stands on the first row, so the end is tested before each read
        // and an empty result gives an empty list.
        for (q.exec(); !q.eof(); q.next())
            out << q.asString("ADI") + "/" + q.asDate("ISLEMTARIHI").toString(Qt::ISODate);
        return out;
    };
    // Only the last date: every return up to and including it.
    EXPECT_EQ(rows(orderReturnsStatement({}, {}, QDate(2026, 1, 5))), QStringList{"TOHUM A.Ş./2026-01-05"});
    // Empty dates set no limit, so both returns of the supplier are listed.
    EXPECT_EQ(rows(orderReturnsStatement(firma, {}, {})).size(), 2);
    EXPECT_TRUE(rows(orderReturnsStatement(firma + 1, {}, {})).isEmpty());
    EXPECT_EQ(rows(goodsReturnLinesStatement(other)), QStringList{"TOHUM A.Ş./2026-02-05"});
    EXPECT_TRUE(rows(goodsReturnLinesStatement(other + 1)).isEmpty());
}
