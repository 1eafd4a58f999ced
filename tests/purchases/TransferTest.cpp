// The warehouse transfer slip's checks, what its save writes into a real
// database copy, a failure midway, and the slip read back and deleted.
#include "documents/Inputs.h"
#include "purchases/engine/Transfer.h"

#include "Books.h"
#include "TestSupport.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace purchases;
using platform::db::Query;
using platform::db::Transaction;
using testsupport::TestDatabase;

namespace transfer_test {

// Checks a warehouse transfer from its input rules to its rows in the database. The first two
// tests work on headers and lines in memory, while the TransferTest ones write through
// WriteTransfer, read the slip back and delete it, comparing tables and stock on the way. A
// transfer is one slip and, for each filled line, one movement into the receiving warehouse and
// one out of the giving one, and these are written or removed together. This fixed day is passed
// in as today, so the date rules do not depend on the clock.
const QDate kTransferToday(2026, 3, 10);

// Gives each test a database with a second warehouse, two goods items and stock for the first item
// only. The second starts at nothing, so that a transfer can take it below zero.
class TransferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sera = books::warehouse(db, {{"RECORD_ID", 2}, {"ADI", "SERA DEPO"}});
        // The items are numbered 700 and 701, while mal[] keeps their record keys. The lines carry
        // both, and the movements refer to the key.
        for (int i = 0; i < 2; ++i)
            mal[i] = books::goods(db, {{"RECORD_ID", 700 + i}, {"ID", QStringLiteral("M%1").arg(700 + i)},
                                       {"ADI", QStringLiteral("Gübre %1").arg(i)}, {"BIRIM", "KG"}, {"GRUP1", "GUBRE"},
                                       {"SATISFIYATI1", 1.0}, {"SATISFIYATI2", 1.0}, {"SATISFIYATI3", 1.0},
                                       {"SATISFIYATI4", 1.0}, {"LISTE_SEKLI", 0}});
        // 30 of the first item bought into the main warehouse, 5 of it
        // carried over from an earlier period (not counted by the entry).
        movement(mal[0], 1, 3, 1, 30, 0);
        // The last argument marks this movement as carried over. The entry's stock leaves it out,
        // so it reads 30 and not 35.
        movement(mal[0], 1, 85, 1, 5, 1);
    }

    // Books a stock movement directly, past the transfer code. inOut is 1 for goods coming in and
    // 2 for goods going out.
    void movement(int m, int depo, int code, int inOut, double adet, int devir)
    {
        books::stockMovement(db, {{"RECORD_CODE", code}, {"MALRECORDNO", m}, {"DEPORECORDNO", depo},
                                  {"GIRISCIKIS", inOut}, {"ADET", adet}, {"ISLEMTARIHI", QDate(2026, 3, 1)},
                                  {"DEVIRKODU", devir}});
    }

    // Two filled lines with an empty one between them, at 1 and 3, so the write has to skip the
    // gap. The quantities 10 and 2,5 differ so that a movement can be recognised by its amount.
    TransferLines twoLines() const
    {
        TransferLines lines;
        setTransferGoods(lines[1], mal[0], 700, 1, "M700", "Gübre 0");
        setTransferQuantity(lines[1], 10);
        setTransferGoods(lines[3], mal[1], 701, 1, "M701", "Gübre 1");
        setTransferQuantity(lines[3], 2.5);
        return lines;
    }

    // From warehouse 1 into the new one, dated on the fixed day, the latest date the checks
    // accept.
    TransferHeader header() const
    {
        TransferHeader h;
        h.giren = sera;
        h.cikan = 1;
        h.tarih = kTransferToday;
        h.fisNo = 44;
        h.aciklama = "sera";
        return h;
    }

    // Asks the engine for the stock as the entry shows it, in a new transaction per call, so it
    // sees what the last save or delete committed.
    double stock(int depo, int m)
    {
        Transaction tr(db.connection());
        return transferPanelStock(tr, depo, m);
    }

    TestDatabase db;
    int sera = 0;
    int mal[2] = {};
};

}  // namespace transfer_test

using namespace transfer_test;

TEST(TransferChecks, InOrderWithMessageAndFocus)
{
    TransferLines lines;
    setTransferGoods(lines[1], 5, 700, 1, "M700", "Gübre 0");
    setTransferQuantity(lines[1], 4);
    // Copied while lines is still valid; the second item, left without a quantity, goes into the
    // copy only.
    TransferLines zeroOnSecond = lines;
    setTransferGoods(zeroOnSecond[2], 6, 701, 1, "M701", "Gübre 1");
    TransferLines none;
    // Goods with no quantity on the only line count as an empty slip. The message about a quantity
    // of 0 needs another line that is filled, as in zeroOnSecond.
    TransferLines goodsWithoutQuantity;
    setTransferGoods(goodsWithoutQuantity[1], 5, 700, 1, "M700", "Gübre 0");
    TransferHeader ok;
    ok.giren = 2;
    ok.cikan = 1;
    ok.tarih = kTransferToday;

    // A case is the input and the single message expected, with the field that gets the focus.
    // Line and column stay 0 unless the field is the grid.
    struct Case {
        const char* what;
        TransferHeader header;
        TransferLines lines;
        QString text, input;
        int line = 0, column = 0;
    };
    // Changes a copy of the valid header, so each case has one fault and the cases do not affect
    // each other.
    auto with = [&](auto change) {
        TransferHeader h = ok;
        change(h);
        return h;
    };
    const std::vector<Case> cases = {
        {"no receiving", with([](auto& h) { h.giren = 0; }), lines, "Giriş yapılacak depoyu seçmemişsiniz...?", kInputGirenDepo},
        {"no giving", with([](auto& h) { h.cikan = 0; }), lines, "Çıkış yapılan  depoyu seçmemişsiniz...?", kInputCikanDepo},
        {"same twice", with([](auto& h) { h.cikan = 2; }), lines, "Giren Ve Çıkan Depolar Aynı depo Olamaz.?", kInputGirenDepo},
        {"no lines", ok, none, "Mal Hareketlerini girmemişsiniz.?", documents::kInputGrid, 1, 1},
        {"goods only", ok, goodsWithoutQuantity, "Mal Hareketlerini girmemişsiniz.?", documents::kInputGrid, 1, 1},
        {"tomorrow", with([](auto& h) { h.tarih = kTransferToday.addDays(1); }), lines, "İşlem Tarihini Bu günden büyük olamaz.?",
         documents::kInputSlipDate},
        {"before the zero date", with([](auto& h) { h.tarih = QDate(1899, 12, 29); }), lines,
         "İşlem Tarihini çok küçük girdiniz.?", documents::kInputSlipDate},
        {"quantity 0 on line 2", ok, zeroOnSecond,
         "Mal belirlenmiş ama Adet Sıfır (0) girilmiş. ! \n\r Lütfen Adeti Belirleyiniz", documents::kInputGrid, 2, 4},
    };
    for (const Case& c : cases) {
        const data::Checks got = CheckTransfer(c.header, c.lines, kTransferToday);
        // Must hold before got[0] is used below.
        ASSERT_EQ(got.size(), 1u) << c.what;
        EXPECT_EQ(got[0].text, c.text) << c.what;
        EXPECT_EQ(got[0].input, c.input) << c.what;
        EXPECT_EQ(got[0].line, c.line) << c.what;
        EXPECT_EQ(got[0].column, c.column) << c.what;
        EXPECT_EQ(data::messageOf(got[0]).buttons, unsigned(platform::ui::MsgButton::Yes)) << c.what;
    }
    EXPECT_TRUE(CheckTransfer(ok, lines, kTransferToday).empty());
    // More than the giving warehouse holds is no reason to refuse.
    setTransferQuantity(lines[1], 1e6);
    EXPECT_TRUE(CheckTransfer(ok, lines, kTransferToday).empty());
}

TEST(TransferLinesTest, NewGoodsResetsTheQuantityAndZeroKeepsIt)
{
    TransferLine line;
    setTransferGoods(line, 5, 700, 1, "M700", "Gübre 0");
    setTransferQuantity(line, 3);
    // A quantity of 0 is ignored and the 3 stays. A change of goods does clear it, so the old
    // item's quantity cannot pass to the new one.
    setTransferQuantity(line, 0);
    EXPECT_EQ(line.adet, 3);
    setTransferGoods(line, 6, 701, 1, "M701", "Gübre 1");
    EXPECT_EQ(line.adet, 0);
    setTransferQuantity(line, 1234.5);
    const auto cells = transferLineCells(line);
    EXPECT_EQ(cells[0], "701");
    // The name cell is filled up with blanks to a fixed width, and the quantity beside it has the
    // Turkish thousands dot and decimal comma.
    EXPECT_EQ(cells[2], "Gübre 1                 ");
    EXPECT_EQ(cells[3], "1.234,5");
    // An empty line shows a blank cell, not the number 0.
    EXPECT_EQ(transferLineCells(TransferLine{})[0], "");
}

TEST_F(TransferTest, WritesTheSlipAndAPairOfMovementsPerLine)
{
    // The starting point for the figures at the end: 30 - 10 = 20 and 0 + 10 = 10.
    EXPECT_EQ(stock(1, mal[0]), 30);
    EXPECT_EQ(stock(sera, mal[0]), 0);

    const data::Outcome out = WriteTransfer(db.connection(), header(), twoLines(), "AHMET", kTransferToday);
    ASSERT_TRUE(out.written());
    ASSERT_GT(out.key, 0);

    Transaction tr(db.connection());
    Query slip(tr, "SELECT * FROM DEPOFIS WHERE RECORD_NO = :R");
    slip.bind("R", out.key).exec();
    ASSERT_FALSE(slip.eof());
    EXPECT_EQ(slip.asInt("RECORD_CODE"), 1);
    EXPECT_EQ(slip.asInt("GIRENDEPORECORDNO"), sera);
    EXPECT_EQ(slip.asInt("CIKANDEPORECORDNO"), 1);
    EXPECT_EQ(slip.asInt("FISNO"), 44);
    EXPECT_EQ(slip.asDate("FISTARIHI"), kTransferToday);
    EXPECT_EQ(slip.asDate("INSERTDATE"), kTransferToday);
    EXPECT_EQ(slip.asString("USERADI"), "AHMET");
    EXPECT_EQ(slip.asString("ACIKLAMA"), "sera");

    // Kind 33 marks the movements of a transfer, and the reference ties them to the slip. Sorting
    // by key gives the order they were written in.
    Query rows(tr, "SELECT MALRECORDNO, DEPORECORDNO, GIRISCIKIS, ADET, ISLEMTARIHI, DEVIRKODU FROM DEPOISLEM"
                   " WHERE REFERANSRECORDNO = :R AND RECORD_CODE = 33 ORDER BY RECORD_NO");
    rows.bind("R", out.key).exec();
    struct Row {
        int mal, depo, yon;
        double adet;
    };
    // Each line gives its incoming movement first, then the outgoing one, with the same positive
    // quantity; only the direction tells them apart.
    const std::vector<Row> want = {{mal[0], sera, 1, 10}, {mal[0], 1, 2, 10}, {mal[1], sera, 1, 2.5}, {mal[1], 1, 2, 2.5}};
    for (const Row& w : want) {
        ASSERT_FALSE(rows.eof());
        EXPECT_EQ(rows.asInt("MALRECORDNO"), w.mal);
        EXPECT_EQ(rows.asInt("DEPORECORDNO"), w.depo);
        EXPECT_EQ(rows.asInt("GIRISCIKIS"), w.yon);
        EXPECT_EQ(rows.asDouble("ADET"), w.adet);
        EXPECT_EQ(rows.asDate("ISLEMTARIHI"), kTransferToday);
        EXPECT_EQ(rows.asInt("DEVIRKODU"), 0);
        rows.next();
    }
    EXPECT_TRUE(rows.eof());
    tr.commit();

    EXPECT_EQ(stock(1, mal[0]), 20);
    EXPECT_EQ(stock(sera, mal[0]), 10);
    // The second item had nothing in the main warehouse: its stock there is
    // below zero now, which the entry shows and does not refuse.
    EXPECT_EQ(stock(1, mal[1]), -2.5);
}

// Whoever calls it, the write refuses what the slip's checks refuse, and a
// quantity that is not a real one: each with nothing written.
TEST_F(TransferTest, TheWriteRefusesWhatTheChecksRefuse)
{
    struct Case {
        const char* what;
        std::function<void(TransferHeader&, TransferLines&)> change;
    };
    // The bad quantities are put straight into adet and do not pass through setTransferQuantity,
    // so the write itself has to catch them.
    const std::vector<Case> cases = {
        {"to the same warehouse", [](TransferHeader& h, TransferLines&) { h.giren = h.cikan; }},
        {"to no warehouse", [](TransferHeader& h, TransferLines&) { h.giren = 0; }},
        {"from no warehouse", [](TransferHeader& h, TransferLines&) { h.cikan = 0; }},
        {"an empty slip", [](TransferHeader&, TransferLines& l) { l = TransferLines{}; }},
        {"a date ahead", [](TransferHeader& h, TransferLines&) { h.tarih = kTransferToday.addDays(1); }},
        {"a negative quantity", [](TransferHeader&, TransferLines& l) { l[1].adet = -4; }},
        {"a quantity not a number",
         [](TransferHeader&, TransferLines& l) { l[1].adet = std::numeric_limits<double>::quiet_NaN(); }},
        {"a quantity of 1e15", [](TransferHeader&, TransferLines& l) { l[1].adet = 1e15; }},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so one case's fault does not reach the next.
        TransferHeader h = header();
        TransferLines lines = twoLines();
        c.change(h, lines);
        const data::Outcome out = WriteTransfer(db.connection(), h, lines, "AHMET", kTransferToday);
        EXPECT_EQ(out.status, data::Outcome::Status::Refused) << c.what;
        // The database starts without slips, so a count of 0 shows that the refused write left
        // nothing behind.
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM DEPOFIS").toInt(), 0) << c.what;
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM DEPOISLEM WHERE RECORD_CODE = 33").toInt(), 0) << c.what;
    }
}

TEST_F(TransferTest, AFailureAtTheLastLineLeavesNothing)
{
    db.execAsOwner("CREATE EXCEPTION E_TEST_TRANSFER 'transfer satırı reddedildi'");
    // Fires on the outgoing 2,5, the last of the four movements. By then the slip and three
    // movements have been inserted, so the zero counts below show that the whole write was undone.
    db.execAsOwner("CREATE TRIGGER T_TEST_TRANSFER FOR DEPOISLEM BEFORE INSERT AS BEGIN "
                   "IF (NEW.ADET = 2.5 AND NEW.GIRISCIKIS = 2) THEN EXCEPTION E_TEST_TRANSFER; END");
    db.execAsOwner("GRANT USAGE ON EXCEPTION E_TEST_TRANSFER TO TRIGGER T_TEST_TRANSFER");

    const data::Outcome out = WriteTransfer(db.connection(), header(), twoLines(), "AHMET", kTransferToday);
    EXPECT_EQ(out.status, data::Outcome::Status::Failed);
    ASSERT_TRUE(out.error.has_value());
    // The database's own text has to survive in the outcome, so the cause of the failure can be
    // told.
    EXPECT_TRUE(out.error->message().contains("transfer satırı reddedildi"));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM DEPOFIS").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM DEPOISLEM WHERE RECORD_CODE = 33").toInt(), 0);
}

TEST_F(TransferTest, ReadBackAndDeletedRestoresBothWarehouses)
{
    const int key = WriteTransfer(db.connection(), header(), twoLines(), "AHMET", kTransferToday).key;
    // Declared outside the block so that it outlives the reading transaction, which ends before
    // the delete starts.
    TransferSlip slip;
    {
        Transaction tr(db.connection());
        slip = readTransferSlip(tr, key);
    }
    ASSERT_EQ(slip.recordNo, key);
    EXPECT_EQ(slip.girenAdi, "SERA DEPO");
    EXPECT_EQ(slip.cikanAdi, "MERKEZ DEPO");
    EXPECT_EQ(slip.fisNo, 44);
    EXPECT_EQ(slip.userAdi, "AHMET");
    ASSERT_EQ(slip.lines.size(), 2u);
    EXPECT_EQ(slip.lines[0].malNo, 700);
    EXPECT_EQ(slip.lines[1].adi, "Gübre 1");
    EXPECT_EQ(slip.lines[1].adet, 2.5);
    EXPECT_EQ(slip.movements.size(), 4u);

    const data::Outcome out = deleteTransfer(db.connection(), slip);
    ASSERT_TRUE(out.written());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM DEPOFIS").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM DEPOISLEM WHERE RECORD_CODE = 33").toInt(), 0);
    EXPECT_EQ(stock(1, mal[0]), 30);
    EXPECT_EQ(stock(sera, mal[0]), 0);
    // The stock of -2,5 after the transfer is back to 0, as removing the outgoing movement
    // restores what it took.
    EXPECT_EQ(stock(1, mal[1]), 0);
}

TEST_F(TransferTest, DeleteRefusedWhenAMovementOrTheSlipChangedMeanwhile)
{
    const int key = WriteTransfer(db.connection(), header(), twoLines(), "AHMET", kTransferToday).key;
    // The first change touches an outgoing movement, the second the slip's own row; either one
    // alone must stop the delete.
    for (const char* change : {"UPDATE DEPOISLEM SET ADET = 11 WHERE REFERANSRECORDNO = %1 AND ADET = 10 AND GIRISCIKIS = 2",
                               "UPDATE DEPOFIS SET ACIKLAMA = 'x' WHERE RECORD_NO = %1"}) {
        TransferSlip slip;
        {
            Transaction tr(db.connection());
            // Read again in each round: the first change stays in the database, and an old read
            // would make the second round fail because of it.
            slip = readTransferSlip(tr, key);
        }
        // Made after the read and before the delete, which is the moment another user could step
        // in.
        db.exec(QString::fromLatin1(change).arg(key));
        const data::Outcome out = deleteTransfer(db.connection(), slip);
        EXPECT_FALSE(out.written()) << change;
        ASSERT_EQ(out.told.size(), 1u) << change;
        EXPECT_EQ(out.told[0].text, kTransferChanged);
        // The slip and its four movements are still there, so a refused delete takes away no part
        // of them.
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM DEPOFIS").toInt(), 1) << change;
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM DEPOISLEM WHERE RECORD_CODE = 33").toInt(), 4) << change;
    }
}
