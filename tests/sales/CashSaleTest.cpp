// The cash sale's prices, checks and write: the discount arithmetic, the
// rows each payment kind writes in walk-in and customer mode, a write that
// fails on its last line leaving nothing, the stock and the cash account.
#include "SalesTest.h"

#include "data/Unit_ZELPData.h"
#include "documents/Inputs.h"
#include "documents/engine/WriteChecks.h"
#include "sales/engine/CashSale.h"
#include "sales/engine/CashSaleDetail.h"

#include <limits>

using namespace sales;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Goods as a lookup would hand them over, without a database. The four default prices differ, so
// the price a line gets shows which level it came from; faturasiz 1 marks goods that are not
// invoiceable.
documents::GoodsItem item(int recordNo, std::array<double, 4> prices = {10, 20, 30, 40}, int faturasiz = 0)
{
    documents::GoodsItem g;
    g.RECORD_NO = recordNo;
    g.SATISFIYATI = prices;
    g.faturasiz = faturasiz;
    return g;
}

}  // namespace

TEST(CashSalePrices, DiscountTakesWholeNumberHalfEvenAndTotalsAreInCents)
{
    // The discount is worked out in cents, rounded to a whole number and then taken off: for 12.34
    // at 15 %, 1234 x 15 / 100 = 185.1 becomes 185, and 1234 - 185 = 1049 gives 10.49. Three of
    // them make 31.47. R in the rows below is that rounding, with ties going to the even number.
    struct Case {
        double list, discount, quantity;
        double price, total;
    };
    const Case cases[] = {
        {12.50, 10, 1, 11.25, 11.25},   // R(125) = 125
        {12.34, 15, 3, 10.49, 31.47},   // R(185.1) = 185
        {12.50, 5, 1, 11.88, 11.88},    // R(62.5) = 62: the tie to the even
        {1.50, 5, 1, 1.42, 1.42},       // R(7.5) = 8
        {11.217, 0, 2, 11.217, 22.43},  // R(2243.4) / 100
        {10, 100, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.list << " " << c.discount);
        documents::GoodsLines lines;
        // The arguments after the goods are the price level, the discount in percent and whether
        // the line keeps its batch, pest and dates.
        setCashGoods(lines, 1, item(1, {c.list, 0, 0, 0}), 1, c.discount, true);
        EXPECT_DOUBLE_EQ(lines.line(1).listPrice, c.list);
        EXPECT_NEAR(lines.line(1).price, c.price, 1e-9);
        // Fields not named in the edit stay as they are; here just the quantity changes and the
        // total is worked out again.
        updateCashLine(lines, 1, {.quantity = c.quantity}, c.discount);
        EXPECT_NEAR(lines.line(1).total, c.total, 1e-9);
    }
}

// A lookup puts the raw price into the total, and the rounding to cents comes with updateCashLine.
// Until then 11.217 is held while the cell shows 11,22, a difference that the written collection
// shares carry on.
TEST(CashSalePrices, LookedUpLineKeepsItsUnroundedPriceAsTotalUntilRecalculated)
{
    documents::GoodsLines lines;
    setCashGoods(lines, 1, item(1, {11.217, 0, 0, 0}), 1, 0, true);
    EXPECT_DOUBLE_EQ(lines.line(1).total, 11.217);
    EXPECT_EQ(documents::creditSaleCells(lines.line(1))[5].trimmed(), QStringLiteral("11,22"));
}

TEST(CashSalePrices, TypedPriceGivesTheListPriceBackThroughTheDiscount)
{
    documents::GoodsLines lines;
    setCashGoods(lines, 1, item(1, {12, 0, 0, 0}), 1, 10, true);
    // A typed price is taken as the price after discount, so the list price is worked back from
    // it: 9.00 at 10 % gives 10.00. Without this, a later change of discount would start from the
    // old list price of 12.
    updateCashLine(lines, 1, {.price = 9.00}, 10);
    EXPECT_DOUBLE_EQ(lines.line(1).listPrice, 10.00);   // R(9 / 0.9 x 100) / 100
    // Reprices the line from its list price, which is how the 10.00 found above becomes the price
    // once the discount is gone.
    applyDiscount(lines, 0);
    EXPECT_DOUBLE_EQ(lines.line(1).price, 10.00);
    updateCashLine(lines, 1, {.price = 7}, 0);
    EXPECT_DOUBLE_EQ(lines.line(1).listPrice, 7);       // no discount: the price itself
    updateCashLine(lines, 1, {.price = 3}, 33);
    EXPECT_DOUBLE_EQ(lines.line(1).listPrice, 4.48);    // 3 / 0.67 = 4.4776...
}

TEST(CashSalePrices, LevelOutsideOneToFourPricesFromLevelOne)
{
    // Four different prices, so that falling back to level one cannot be mistaken for another
    // level.
    const documents::GoodsItem g = item(1, {1, 2, 3, 4});
    EXPECT_DOUBLE_EQ(cashLevelPrice(g, 3), 3);
    EXPECT_DOUBLE_EQ(cashLevelPrice(g, 7), 1);
    EXPECT_DOUBLE_EQ(cashLevelPrice(g, 0), 1);
}

TEST(CashSalePrices, NewGoodsKeepTheLinesExtrasUnlessAskedToClearThem)
{
    documents::GoodsLines lines;
    setCashGoods(lines, 1, item(1), 1, 0, true);
    updateCashLine(lines, 1, {.pest = "KURT", .batch = "B1", .expiry = QDate(2027, 1, 1)}, 0);
    setCashGoods(lines, 1, item(2), 2, 0, true);
    EXPECT_EQ(lines.line(1).batch, "B1");
    EXPECT_EQ(lines.line(1).pest, "KURT");
    // The second goods are priced at level 2, which is 20 in the default prices; the batch and
    // pest typed for the first goods are still there.
    EXPECT_DOUBLE_EQ(lines.line(1).price, 20);
    // With the last argument false the same call empties the extras, so nothing typed for the old
    // goods passes to the new.
    setCashGoods(lines, 1, item(3), 1, 0, false);
    EXPECT_TRUE(lines.line(1).batch.isEmpty());
    EXPECT_FALSE(lines.line(1).expiry.isValid());
}

TEST(CashSaleChecks, MessagesInOrderWithTheirFocus)
{
    // The day is handed to the checks instead of read from the clock, so the due date cases give
    // the same result on any day.
    const QDate today(2026, 3, 10);
    documents::GoodsLines lines;
    // One line of 100.00 with a batch: its total equals the payment in base(), the highest amount
    // that passes.
    setCashGoods(lines, 1, item(1, {100, 0, 0, 0}), 1, 0, true);
    lines.line(1).batch = "B1";
    // A walk-in cheque sale that passes all checks. Each case changes a copy of it, so the one
    // message expected can be put down to that change. Its due date is today, which shows that
    // today itself is still accepted.
    auto base = [&] {
        CashSale s;
        s.header.fisTarihi = today;
        s.header.urun = "DOMATES";
        s.header.tarlaTur = 1;
        s.header.alan = 2;
        s.pesinAdi = "Ayşe";
        s.pesinAdres = "Köy";
        // In order: kind, amount, document number, due date, bank, debtor and the bank of a POST
        // payment.
        s.payment = {PaymentKind::Cek, 100, "C-1", today, "ZİRAAT", "Ayşe", 0};
        return s;
    };
    struct Case {
        const char* name;
        std::function<void(CashSale&)> change;
        QString message;
        QString input;
    };
    const Case cases[] = {
        {"all given", [](CashSale&) {}, QString(), QString()},
        {"amount above total", [](CashSale& s) { s.payment.amount = 100.01; }, kTahsilatSatistanFazla, kInputAmount},
        {"amount a fraction of a cent above", [](CashSale& s) { s.payment.amount = 100.004; }, QString(),
         QString()},
        {"no amount", [](CashSale& s) { s.payment.amount = 0; }, kTahsilatYok, kInputAmount},
        {"no due date", [](CashSale& s) { s.payment.vade = QDate(); }, kVadeYok, documents::kInputDueDate},
        {"due yesterday", [&](CashSale& s) { s.payment.vade = today.addDays(-1); }, kVadeGecmis, documents::kInputDueDate},
        {"no debtor", [](CashSale& s) { s.payment.borclu = " "; }, kBorcluYok, kInputDebtor},
        {"no buyer", [](CashSale& s) { s.pesinAdi.clear(); }, kMusteriAdiYok, kInputBuyerName},
        {"no address", [](CashSale& s) { s.pesinAdres.clear(); }, kMusteriAdresiYok, kInputBuyerAddress},
        {"customer mode: its own name serves",
         [](CashSale& s) {
             // In customer mode the buyer's name and address may be empty, but the sub-account
             // must be given. The next case leaves it out and gets a message with no input to go
             // to, even though the buyer's fields are filled.
             s.walkIn = false;
             s.header.ekHesap = 1;
             s.pesinAdi.clear();
             s.pesinAdres.clear();
         },
         QString(), QString()},
        {"customer mode without its sub-account", [](CashSale& s) { s.walkIn = false; },
         documents::kEkHesapBulunamadi, QString()},
        {"an amount that is no number",
         [](CashSale& s) { s.payment.amount = std::numeric_limits<double>::quiet_NaN(); }, kTahsilatYok, kInputAmount},
        {"a due date past 2099", [](CashSale& s) { s.payment.vade = QDate(2100, 1, 1); }, documents::kTarihAraligi,
         documents::kInputDueDate},
        {"no crop", [](CashSale& s) { s.header.urun.clear(); }, kUrunYok, documents::kInputCrop},
        {"no field kind", [](CashSale& s) { s.header.tarlaTur = -1; }, kTarlaYok, documents::kInputFieldKind},
        {"no area", [](CashSale& s) { s.header.alan = 0; }, kAlanYok, documents::kInputArea},
        {"cheque without bank", [](CashSale& s) { s.payment.banka.clear(); }, kCekBankasiYok, kInputBank},
        {"cheque without number", [](CashSale& s) { s.payment.evrak.clear(); }, kCekNoYok, kInputDocumentNo},
        {"note needs neither", [](CashSale& s) { s.payment.kind = PaymentKind::Senet; s.payment.banka.clear();
                                                 // The document number and the bank are asked for
                                                 // with a cheque and not with a note.
                                                 s.payment.evrak.clear(); }, QString(), QString()},
        {"cash needs no paper", [](CashSale& s) { s.payment = {PaymentKind::Nakit, 50}; s.header.urun.clear(); },
         QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CashSale s = base();
        c.change(s);
        const auto checks = validateCashSale(s, lines, today);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(checks.empty());
            continue;
        }
        // Exactly one check, so a single mistake does not bring further messages with it.
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_EQ(checks[0].text, c.message);
        EXPECT_EQ(checks[0].kind, data::CheckKind::Error);
        EXPECT_EQ(checks[0].input, c.input);
    }

    // A line without batch stops before anything else, as a warning.
    setCashGoods(lines, 2, item(2), 1, 0, true);
    CashSale s = base();
    s.payment.amount = 0;
    auto checks = validateCashSale(s, lines, today);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].text, kSarzYok + QStringLiteral("\n\r2. satır"));
    EXPECT_EQ(checks[0].kind, data::CheckKind::Warning);
    EXPECT_EQ(checks[0].line, 2);
    EXPECT_EQ(checks[0].column, documents::kSaleBatchColumn);

    // No goods and no slip date: focus steps, then the amount is refused.
    s.header.fisTarihi = QDate();
    // The first two results are told apart by their input, the slip date and the grid; the refusal
    // of the amount comes after them in the same list.
    checks = validateCashSale(s, documents::GoodsLines(), today);
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[0].input, documents::kInputSlipDate);
    EXPECT_EQ(checks[1].input, documents::kInputGrid);
    EXPECT_EQ(checks[2].text, kTahsilatYok);
    s.payment.amount = 0.01;
    // An empty slip totals 0, so even one cent is more than the sale. back() is used because the
    // two focus steps still come first.
    EXPECT_EQ(validateCashSale(s, documents::GoodsLines(), today).back().text, kTahsilatSatistanFazla);
}

// Books for writing real sales: a customer with a sub-account and commission agent, two goods, a
// cash account, a bank, and a grid of two filled lines with a gap between them. sale() builds the
// matching header and payment for a kind and mode, and the tests hand both to writeCashSale and
// read the tables back. A write returns two keys: key is the slip's number, otherKey the
// collection's. Rows are looked up by these two.
class CashSaleTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        musteri = customer();
        komisyoncu = 7;
        // The sub-account refers to the customer, which is why the customer is made first.
        ek = ekHesap(musteri, 1, 1, komisyoncu);
        mal = goods({.adi = "ZEHİR", .barkod = "869001"});
        kasaMal = goods({.adi = "FATURASIZ", .barkod = "869002", .faturaSekli = 1});
        // The account's number is known once the row is written, so it is put into the context
        // here, replacing the 0 it starts with. Movements of cash would otherwise be booked on
        // account 0.
        kCtx.kasaCari =
            books::account(db, {{"RECORD_CODE", data::code(data::CariKind::General)}, {"ADI", "DÜKKAN KASASI"}});
        // The 30 days here set when a POST payment falls due.
        banka = books::bank(db, {{"RECORD_ID", 3}, {"ID", "B3"}, {"ADI", "ZİRAAT"}, {"SUBEADI", "MERKEZ"},
                                 {"SUBEKODU", "1"}, {"HESAPNO", "2"}, {"\"GUN SAYISI\"", 30}, {"POST_VAR", 1}});
        // Set before the goods are looked up: the lookup below keeps it because its last argument
        // is true.
        lines.line(1).batch = "B1";
        setCashGoods(lines, 1, item(mal, {60, 0, 0, 0}), 1, 0, true);
        // 2 x 60.00; the manufacture date is given and the expiry left out, so the write test sees
        // both cases.
        updateCashLine(lines, 1, {.quantity = 2, .manufacture = QDate(2026, 1, 5)}, 0);   // 120.00
        setCashGoods(lines, 3, item(kasaMal, {11.217, 0, 0, 0}, 1), 1, 0, true);          // 11.217
        lines.line(3).batch = "B3";
        lines.line(3).pest = "KURT";
    }

    // Fills the payment fields for all kinds alike, and the buyer's name in customer mode too, so
    // the tests can see that the write leaves out what a kind or mode has no use for. The amount
    // is 5.00 below the unrounded total of 131.217.
    CashSale sale(PaymentKind kind, bool walkIn) const
    {
        CashSale s;
        s.walkIn = walkIn;
        s.header.fisTarihi = QDate(2026, 3, 10);
        if (!walkIn) {
            s.header.musteri = musteri;
            s.header.ekHesap = ek;
            s.header.komisyoncu = komisyoncu;
        }
        s.header.urun = "DOMATES";
        s.header.tarlaTur = 0;
        s.header.alan = 4;
        s.pesinAdi = "Ayşe Yolcu";
        s.pesinAdres = "Pazar Yeri";
        s.yazarKasa = true;
        s.payment = {kind, 126.217, "EV-9", kVade, "HALK", "Borçlu Bey", banka};
        return s;
    }

    // A figure of the cash account's balance.
    double cash(const char* figure)
    {
        // The figure goes into the SQL as text, so an expression such as C_BORC - C_ALACAK works
        // as well as a single column.
        return db.scalar(QStringLiteral("SELECT %1 FROM CARIBAKIYE(%2)").arg(QLatin1String(figure)).arg(kCtx.kasaCari))
            .toDouble();
    }

    CashContext kCtx{"KASİYER", "ŞUBE", 1, 0};   // the cash account: made with the books
    // A paper's due date: the sale refuses one before today.
    const QDate kVade = QDate::currentDate().addDays(30);
    int musteri = 0, ek = 0, komisyoncu = 0, mal = 0, kasaMal = 0, banka = 0;
    // GoogleTest makes a new fixture for each test, so lines changed in one test do not reach the
    // next.
    documents::GoodsLines lines;
};

TEST_F(CashSaleTest, EachPaymentKindWritesItsRowsInWalkInAndCustomerMode)
{
    // The eight sales pile up in the same books, so the queries below look for the keys of the
    // round's own write and do not count rows.
    for (bool walkIn : {true, false}) {
        for (PaymentKind kind : {PaymentKind::Nakit, PaymentKind::Cek, PaymentKind::Senet, PaymentKind::Post}) {
            SCOPED_TRACE(testing::Message() << "walk-in " << walkIn << " kind " << int(kind));
            CashSale s = sale(kind, walkIn);
            s.payment.amount = 126.00;   // lowered: 5.217 - cents is the discount of the collection
            const data::Outcome r = writeCashSale(dm->IBDatabase_ZELP, s, lines, kCtx);
            ASSERT_TRUE(r.written());
            // A walk-in sale has no customer, sub-account or agent and stores 0 for all three; the
            // tables below are compared with these numbers.
            const int m = walkIn ? 0 : musteri, e = walkIn ? 0 : ek, k = walkIn ? 0 : komisyoncu;
            // Opened after the write, so it reads what was committed and not what a transaction
            // still holds.
            Transaction tr(db.connection());

            Query f(tr, "SELECT * FROM SATISFIS WHERE RECORD_NO = :N");
            f.bind("N", r.key).exec();
            EXPECT_EQ(f.asInt("RECORD_CODE"), 1);
            EXPECT_EQ(f.asString("USERADI"), "KASİYER");
            EXPECT_EQ(f.asInt("MUSTERIRECORDNO"), m);
            EXPECT_EQ(f.asInt("EKHESAPRECORDNO"), e);
            EXPECT_EQ(f.asInt("KOMISYONCURECORDNO"), k);
            // 30 December 1899 is day zero of Delphi's TDateTime and stands here for a date not
            // given.
            EXPECT_EQ(f.asDate("FISVADESI"), QDate(1899, 12, 30));
            EXPECT_EQ(f.asDate("FISTARIHI"), QDate(2026, 3, 10));
            EXPECT_EQ(f.asString("URUN"), "DOMATES");

            Query t(tr, "SELECT * FROM EKHESAPTAHSILAT WHERE RECORD_NO = :N");
            t.bind("N", r.otherKey).exec();
            EXPECT_EQ(t.asInt("RECORD_CODE"), 3);
            EXPECT_EQ(t.asInt("MUSTERIRECORDNO"), m);
            EXPECT_EQ(t.asInt("EKHESAPRECORDNO"), e);
            EXPECT_EQ(t.asInt("KOMISYONCURECORDNO"), k);
            EXPECT_EQ(t.asString("SUBE"), "ŞUBE");
            // The enum's own number is stored, so renumbering PaymentKind would change what
            // existing rows mean.
            EXPECT_EQ(t.asInt("TAHSILATTURU"), int(kind));
            EXPECT_EQ(t.asInt("KASACARIRECORDNO"), kind == PaymentKind::Nakit ? 4 : 0);
            // The slip's total as its lines show it (each at its cents, as stored).
            EXPECT_DOUBLE_EQ(t.asDouble("MEBLAG"), 131.22);
            // The total in cents less the amount paid: 120.00 + 11.22 = 131.22, and 131.22 -
            // 126.00 = 5.22. The sum spread over the lines includes this discount, so the slip
            // counts as settled in full.
            EXPECT_DOUBLE_EQ(t.asDouble("ISKONTO"), 5.22);
            EXPECT_DOUBLE_EQ(t.asDouble("DAGITILANMEBLAG"), 131.22);
            EXPECT_EQ(t.asString("ACIKLAMA"), "Peşin Satış Tahsilatı ");
            EXPECT_EQ(t.asString("EVRAK"), "EV-9");
            const bool paper = kind == PaymentKind::Cek || kind == PaymentKind::Senet;
            // Unlike the slip's own due date, a date that does not apply is NULL here and not day
            // zero.
            EXPECT_EQ(t.value("FISVADESI"), paper ? QVariant(kVade) : QVariant());
            // The sale names a bank for all four kinds; it is kept for a cheque alone. The debtor
            // is kept for cheques and notes.
            EXPECT_EQ(t.value("BANKA"), kind == PaymentKind::Cek ? QVariant("HALK") : QVariant());
            EXPECT_EQ(t.value("BORCLU"), paper ? QVariant("Borçlu Bey") : QVariant());

            Query c(tr, "SELECT * FROM CARIISLEM WHERE REFERANS1RECORDNO = :N AND RECORD_CODE = 3");
            c.bind("N", r.otherKey).exec();
            // Cash alone moves the cash account at once, so the other kinds must leave no such
            // row.
            EXPECT_EQ(!c.eof(), kind == PaymentKind::Nakit);
            if (!c.eof()) {
                EXPECT_EQ(c.asInt("BORCLUCARIRECORDNO"), kCtx.kasaCari);
                EXPECT_EQ(c.asInt("ALACAKLICARIRECORDNO"), 0);
                EXPECT_EQ(c.asInt("REFERANS2RECORDNO"), m);
                // The money received, not the slip's total of 131.22: the discount never reaches
                // the cash account.
                EXPECT_DOUBLE_EQ(c.asDouble("MEBLAG"), 126.00);
                EXPECT_EQ(c.asString("ACIKLAMA"), "Peşin Satış İşlemi");
                EXPECT_EQ(c.asDate("ISLEMTARIHI"), QDate(2026, 3, 10));
            }
            Query p(tr, "SELECT * FROM CEKSENET WHERE TAHSILATRECORDNO = :N");
            p.bind("N", r.otherKey).exec();
            EXPECT_EQ(!p.eof(), paper);
            if (!p.eof()) {
                // Cheques and notes share one table and are told apart by this code, 3 for a
                // cheque and 5 for a note.
                EXPECT_EQ(p.asInt("RECORD_CODE"), kind == PaymentKind::Cek ? 3 : 5);
                EXPECT_EQ(p.asInt("DURUMU"), 1);
                EXPECT_EQ(p.asInt("REFERANS1RECORDNO"), m);
                EXPECT_EQ(p.asInt("REFERANS2RECORDNO"), 0);
                EXPECT_EQ(p.asDate("VADESI"), kVade);
                EXPECT_DOUBLE_EQ(p.asDouble("MEBLAG"), 126.00);
                EXPECT_DOUBLE_EQ(p.asDouble("ODENENMEBLAG"), 0);
                EXPECT_EQ(p.asString("BORCLU"), "Borçlu Bey");
                EXPECT_EQ(p.asString("ACIKLAMA"), "Peşin Satış İşlemi");
            }
            Query pt(tr, "SELECT * FROM POST_TAHSILAT WHERE TAHSILAT_ID = :N");
            pt.bind("N", r.otherKey).exec();
            EXPECT_EQ(!pt.eof(), kind == PaymentKind::Post);
            if (!pt.eof()) {
                EXPECT_EQ(pt.asInt("RECORD_CODE"), 1);
                EXPECT_EQ(pt.asDate("ISLEM_TARIH"), QDate(2026, 3, 10));
                // Counted from the slip's date: 10 March plus 30 days is 9 April.
                EXPECT_EQ(pt.asDate("VADE_TARIHI"), QDate(2026, 4, 9));   // the bank's 30 days
                EXPECT_EQ(pt.asInt("BANKA_ID"), banka);
                EXPECT_EQ(pt.asInt("MUSTERI_ID"), m);
                EXPECT_DOUBLE_EQ(pt.asDouble("MEBLAG"), 126.00);
            }
            // Tied to the slip's number, while the payment rows above hang on the collection's.
            Query b(tr, "SELECT * FROM PESIN WHERE PESIN_SATISFIS_NO = :N");
            b.bind("N", r.key).exec();
            EXPECT_EQ(!b.eof(), walkIn);
            if (!b.eof()) {
                EXPECT_EQ(b.asString("PESIN_ADI"), "Ayşe Yolcu");
                EXPECT_EQ(b.asString("PESIN_ADRES"), "Pazar Yeri");
            }

            Query l(tr, "SELECT K.*, T.MEBLAG AS PAY, T.TAHSILATRECORDNO, T.RECORD_CODE AS TCODE, T.TAHSILATTARIHI "
                        "FROM SATISKALEM K JOIN TAHSILATKALEM T ON T.SATISKALEMRECORDNO = K.RECORD_NO "
                        "WHERE K.SATISFISRECORDNO = :N ORDER BY K.RECORD_NO");
            l.bind("N", r.key).exec();
            ASSERT_FALSE(l.eof());
            EXPECT_EQ(l.asInt("MALRECORDNO"), mal);
            EXPECT_EQ(l.asInt("MUSTERIRECORDNO"), m);
            EXPECT_EQ(l.asInt("KOMISYONCURECORDNO"), k);
            EXPECT_EQ(l.asInt("PESIN"), 1);
            EXPECT_DOUBLE_EQ(l.asDouble("ADET"), 2);
            EXPECT_DOUBLE_EQ(l.asDouble("TOPLAM"), 120);
            // Equal to the line's total although less was paid, since the discount is spread over
            // the lines as well.
            EXPECT_DOUBLE_EQ(l.asDouble("TAHSILATTOPLAMI"), 120);
            // No pest was typed on this line, and a full stop is stored in place of an empty text.
            EXPECT_EQ(l.asString("ZARARLI"), ".");
            EXPECT_EQ(l.asDate("IMALTARIHI"), QDate(2026, 1, 5));
            EXPECT_EQ(l.asDate("SONKULLANIMTARIHI"), QDate(1899, 12, 30));
            EXPECT_EQ(l.asDate("VADETARIHI"), QDate(1899, 12, 30));
            // Invoice form 0 in walk-in mode with the cash register ticked.
            EXPECT_EQ(l.value("FATURA_KALEM_RECORD_NO"), walkIn ? QVariant(-2) : QVariant());
            // The mark -2 stands in both invoice columns of a line, so the two must be changed
            // together. In customer mode the line stays unmarked, with NULL and 0, although the
            // cash register is ticked there too.
            EXPECT_DOUBLE_EQ(l.asDouble("FATURALANMISMALMIKTARI"), walkIn ? -2.0 : 0.0);
            EXPECT_EQ(l.asInt("TAHSILATRECORDNO"), r.otherKey);
            EXPECT_EQ(l.asInt("TCODE"), 3);
            EXPECT_DOUBLE_EQ(l.asDouble("PAY"), 120);
            ASSERT_TRUE(l.next());
            EXPECT_EQ(l.asInt("MALRECORDNO"), kasaMal);
            EXPECT_DOUBLE_EQ(l.asDouble("TOPLAM"), 11.22);
            EXPECT_DOUBLE_EQ(l.asDouble("TAHSILATTOPLAMI"), 11.22);
            EXPECT_DOUBLE_EQ(l.asDouble("PAY"), 11.217);   // the share as the window holds it
            EXPECT_DOUBLE_EQ(l.asDouble("ESKIFIYAT"), 11.217);
            EXPECT_EQ(l.asString("ZARARLI"), "KURT");
            EXPECT_TRUE(l.isNull("FATURA_KALEM_RECORD_NO"));   // not invoiceable: never marked
            EXPECT_DOUBLE_EQ(l.asDouble("FATURALANMISMALMIKTARI"), 0);
            EXPECT_FALSE(l.next());
        }
    }
    // Nothing left open for the collections.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SATISKALEM WHERE TOPLAM > TAHSILATTOPLAMI").toInt(), 0);
}

TEST_F(CashSaleTest, SaveLowersTheStockAndRaisesTheCashAccount)
{
    books::stockMovement(db, {{"RECORD_CODE", 3}, {"MALRECORDNO", mal}, {"ADET", 10.0},
                              {"ISLEMTARIHI", QDate::currentDate()}});
    const double before = cash("C_BORC");
    CashSale s = sale(PaymentKind::Nakit, true);
    // Paid in full, so there is no discount and the cash account must rise by the whole 131.22.
    s.payment.amount = 131.22;
    ASSERT_TRUE(writeCashSale(dm->IBDatabase_ZELP, s, lines, kCtx).written());
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT STOK FROM MAL_GENEL_STOK(%1, 0)").arg(mal)).toDouble(), 8);
    EXPECT_DOUBLE_EQ(cash("C_BORC"), before + 131.22);
}

TEST_F(CashSaleTest, FailureOnTheLastLineOrAMissingBankLeavesNothing)
{
    // Goods the database itself refuses, so the failure happens inside the write and not in a
    // check before it.
    const int bad = goods({.adi = "BOZUK", .barkod = "869009"});
    db.execAsOwner("CREATE EXCEPTION E_TEST_SATIR 'satır reddedildi'");
    db.execAsOwner(QStringLiteral("CREATE TRIGGER T_TEST_SATIR FOR SATISKALEM BEFORE INSERT AS BEGIN "
                                  "IF (NEW.MALRECORDNO = %1) THEN EXCEPTION E_TEST_SATIR; END")
                       .arg(bad));
    // Granted to the trigger so that it may raise the exception whichever user's insert sets it
    // off.
    db.execAsOwner("GRANT USAGE ON EXCEPTION E_TEST_SATIR TO TRIGGER T_TEST_SATIR");
    // Placed far below the two good lines, so by the time the trigger refuses it there are rows
    // already written that the rollback has to take back.
    setCashGoods(lines, 48, item(bad), 1, 0, true);
    lines.line(48).batch = "X";

    // Covers the slip, its lines, the collection, its shares, the rows of each payment kind, the
    // buyer and the stock movements. No other sale is made before it is called, so a plain count
    // of 0 is enough.
    auto nothing = [&] {
        for (const char* table : {"SATISFIS", "SATISKALEM", "EKHESAPTAHSILAT", "TAHSILATKALEM", "CARIISLEM", "PESIN",
                                  "CEKSENET", "POST_TAHSILAT", "DEPOISLEM"})
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0) << table;
    };
    data::Outcome r = writeCashSale(dm->IBDatabase_ZELP, sale(PaymentKind::Nakit, true), lines, kCtx);
    EXPECT_FALSE(r.written());
    ASSERT_TRUE(r.error.has_value());
    // The trigger's own text shows that the write failed for the reason meant here and not for
    // another.
    EXPECT_TRUE(r.error->message().contains("satır reddedildi"));
    nothing();

    // The refused line goes, so the next failure can come from the bank alone.
    lines.clear(48);
    CashSale noBank = sale(PaymentKind::Post, true);
    // No bank has this number. The sale must be refused as a whole, not saved with a payment that
    // points nowhere.
    noBank.payment.postBanka = 999;
    r = writeCashSale(dm->IBDatabase_ZELP, noBank, lines, kCtx);
    EXPECT_FALSE(r.written());
    nothing();

    // The same lines with a bank that exists go through, so the two failures left nothing behind
    // that blocks a later sale. Two rows: the lines of the failed tries are not among them.
    r = writeCashSale(dm->IBDatabase_ZELP, sale(PaymentKind::Post, true), lines, kCtx);
    ASSERT_TRUE(r.written());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SATISKALEM").toInt(), 2);
}

// What the entry writes, the detail reads back whole and deletes whole: no
// row of any payment kind is left behind, and stock and cash come back.
TEST_F(CashSaleTest, ASavedSaleIsDeletedWholeByItsDetail)
{
    // The net balance, so it comes back to this figure whether a deletion removes the movement or
    // books one against it.
    const double cashBefore = cash("C_BORC - C_ALACAK");
    for (bool walkIn : {true, false}) {
        for (PaymentKind kind : {PaymentKind::Nakit, PaymentKind::Cek, PaymentKind::Senet, PaymentKind::Post}) {
            SCOPED_TRACE(testing::Message() << "walk-in " << walkIn << " kind " << int(kind));
            const data::Outcome r = writeCashSale(dm->IBDatabase_ZELP, sale(kind, walkIn), lines, kCtx);
            ASSERT_TRUE(r.written());
            // Declared outside the block so that the data outlives the reading transaction, which
            // is closed before the deletion starts its own.
            std::optional<SavedCashSale> saved;
            {
                platform::db::Transaction reader(dm->IBDatabase_ZELP, platform::db::TransactionParams::reader());
                // Leads from the slip's number to its collection, and must find the same key that
                // the write returned.
                EXPECT_EQ(cashSaleCollectionNo(reader, r.key), r.otherKey);
                saved = readSavedCashSale(reader, r.key);
            }
            ASSERT_TRUE(saved.has_value());
            // What was read has to match the kind and mode: a buyer for walk-in, a movement for
            // cash, a paper for a cheque or note. A part missed here would also be missed by the
            // deletion, which works from this data.
            EXPECT_EQ(saved->buyer.has_value(), walkIn);
            EXPECT_EQ(saved->cashMovement.has_value(), kind == PaymentKind::Nakit);
            EXPECT_EQ(saved->paper.has_value(), kind == PaymentKind::Cek || kind == PaymentKind::Senet);
            // One stock movement for each of the two goods lines.
            EXPECT_EQ(saved->movements.size(), 2u);

            const data::Outcome out = deleteCashSale(dm->IBDatabase_ZELP, *saved);
            ASSERT_TRUE(out.written()) << (out.error ? out.error->message().toStdString() : std::string());
            // Counted after each round, so a row left behind is reported under the kind and mode
            // that wrote it, and the next round starts from empty tables.
            for (const char* table : {"SATISFIS", "SATISKALEM", "EKHESAPTAHSILAT", "TAHSILATKALEM", "CARIISLEM",
                                      "PESIN", "CEKSENET", "POST_TAHSILAT", "DEPOISLEM"})
                EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0) << table;
        }
    }
    // No goods were received in this test, so once the eight sales are gone the stock must be back
    // at exactly 0.
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT STOK FROM MAL_GENEL_STOK(%1, 0)").arg(mal)).toDouble(), 0);
    EXPECT_DOUBLE_EQ(cash("C_BORC - C_ALACAK"), cashBefore);
}

TEST(CashSaleChange, ChangeOfALargerNoteInCents)
{
    // 200 - 131.22 = 68.78. Paying the exact amount gives 0, with no trace left of the binary
    // fractions.
    EXPECT_DOUBLE_EQ(changeOf(200, 131.22), 68.78);
    EXPECT_DOUBLE_EQ(changeOf(131.22, 131.22), 0);
}
