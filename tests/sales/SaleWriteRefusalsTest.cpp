// Whoever calls a sale's write function (a companion program, a tool, a
// later window), it refuses what its window's checks refuse and what no
// balance can hold: one table of bad inputs per write, each refused with a
// message and nothing written, and the good input stored.
#include "ReturnFixture.h"
#include "WriteRefusals.h"

#include "documents/Inputs.h"
#include "documents/engine/Postings.h"
#include "documents/engine/WriteChecks.h"
#include "sales/engine/CashSale.h"
#include "sales/engine/CashSaleDetail.h"
#include "lists/engine/FaturaKesimEngeli.h"
#include "data/SeasonGuard.h"
#include "data/RecordStamp.h"
#include "sales/engine/CreditSale.h"
#include "platform/text/Money.h"
#include "sales/engine/SaleSlipDetail.h"
#include "sales/engine/SalesInvoice.h"

#include <limits>

namespace sale_write_refusals {

using namespace sales;
using books::BadInput;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Slip {
    SlipHeader header;
    documents::GoodsLines lines;
    WriteContext context{QStringLiteral("TEST"), QStringLiteral("MERKEZ"), 1, InvoiceMode::None};
};

struct Cash {
    CashSale sale;
    documents::GoodsLines lines;
    CashContext context{QStringLiteral("TEST"), QStringLiteral("MERKEZ"), 1, 1};
};

struct Return {
    ReturnSlip slip;
    std::vector<ReturnLine> lines;
    ReturnContext context{QStringLiteral("TEST"), QStringLiteral("MERKEZ"), 1};
};

class SaleWriteRefusals : public ReturnTest {
protected:
    void SetUp() override
    {
        ReturnTest::SetUp();
        otherMusteri = customer();
        otherEk = ekHesap(otherMusteri);
        closedEk = ekHesap(musteri, 1, data::kEkHesapClosed);
        bank = books::bank(db, {{"ADI", "ZİRAAT"}, {"POST_VAR", 1}, {"\"GUN SAYISI\"", 30}});
    }

    documents::GoodsItem item() const
    {
        documents::GoodsItem g;
        g.RECORD_NO = mal;
        g.SATISFIYATI = {10, 20, 30, 40};
        return g;
    }

    // One line of goods at 10, quantity 1, with its batch.
    documents::GoodsLines oneLine() const
    {
        documents::GoodsLines lines;
        lines.setGoods(1, item(), 1);
        lines.line(1).batch = QStringLiteral("B1");
        return lines;
    }

    // A goods line changed as a caller may give it: the total follows.
    static void set(documents::GoodsLine& l, double quantity, double price)
    {
        l.quantity = quantity;
        l.price = price;
        l.total = quantity * price;
    }

    int otherMusteri = 0, otherEk = 0, closedEk = 0, bank = 0;
};

TEST_F(SaleWriteRefusals, CreditSlip)
{
    Slip good;
    good.header.musteri = musteri;
    good.header.ekHesap = ek;
    good.header.fisTarihi = QDate::currentDate();
    good.lines = oneLine();
    const std::vector<BadInput<Slip>> cases = {
        {"negative quantity", [](Slip& s) { set(s.lines.line(1), -1, 10); }},
        {"zero quantity", [](Slip& s) { set(s.lines.line(1), 0, 10); }},
        {"quantity not a number", [](Slip& s) { set(s.lines.line(1), kNaN, 10); }},
        {"negative price", [](Slip& s) { set(s.lines.line(1), 1, -10); }},
        {"zero price", [](Slip& s) { set(s.lines.line(1), 1, 0); }},
        {"infinite price", [](Slip& s) { set(s.lines.line(1), 1, kInf); }},
        {"total not a number", [](Slip& s) { s.lines.line(1).total = kNaN; }},
        {"customer 0 with sub-account 0", [](Slip& s) { s.header.musteri = 0; s.header.ekHesap = 0; }},
        {"a sub-account of another customer", [this](Slip& s) { s.header.ekHesap = otherEk; }},
        {"a customer not there", [](Slip& s) { s.header.musteri = 999999; }},
        {"a sub-account closed at season end", [this](Slip& s) { s.header.ekHesap = closedEk; }},
        {"goods not there", [](Slip& s) { s.lines.line(1).goods.RECORD_NO = 999999; }},
        {"no batch", [](Slip& s) { s.lines.line(1).batch.clear(); }},
        {"no lines", [](Slip& s) { s.lines.clear(1); }},
        {"date 30.12.1899", [](Slip& s) { s.header.fisTarihi = QDate(1899, 12, 30); }},
        {"date 31.12.1899", [](Slip& s) { s.header.fisTarihi = QDate(1899, 12, 31); }},
        {"date 9999", [](Slip& s) { s.header.fisTarihi = QDate(9999, 1, 1); }},
        {"due date 9999", [](Slip& s) { s.header.fisVadesi = QDate(9999, 1, 1); }},
        {"due date on the slip date", [](Slip& s) { s.header.fisVadesi = s.header.fisTarihi; }},
        {"due date 1000 days on", [](Slip& s) { s.header.fisVadesi = s.header.fisTarihi.addDays(1000); }},
        {"prescription dated 1899", [](Slip& s) { s.header.receteTarih = QDate(1899, 6, 1); }},
        {"prescription dated 2100", [](Slip& s) { s.header.receteTarih = QDate(2100, 1, 1); }},
        {"a warehouse not there", [](Slip& s) { s.context.depo = 999; }},
        {"an agent the sub-account does not have", [](Slip& s) { s.header.komisyoncu = 7; }},
    };
    books::expectRefusedThenWritten<Slip>(db, good, cases, [&](const Slip& s) {
        return writeSlip(dm->IBDatabase_ZELP, s.header, s.lines, s.context);
    });
    EXPECT_EQ(db.scalar("SELECT SUM(TOPLAM) FROM SATISKALEM").toDouble(), 10);
}

// A focus-only step of the checks is refused with the message its window
// shows after it.
TEST_F(SaleWriteRefusals, ACreditSlipRefusedAtItsDateCarriesTheWindowsMessage)
{
    Slip s;
    s.header.musteri = musteri;
    s.header.ekHesap = ek;
    s.header.fisTarihi = QDate(1899, 12, 30);
    s.lines = oneLine();
    const data::Outcome out = writeSlip(dm->IBDatabase_ZELP, s.header, s.lines, s.context);
    ASSERT_EQ(out.status, data::Outcome::Status::Refused);
    EXPECT_EQ(out.check->text, kEksikBilgi);
    EXPECT_EQ(out.check->input, documents::kInputSlipDate);
}

TEST_F(SaleWriteRefusals, CashSale)
{
    Cash good;
    good.sale.walkIn = false;
    good.sale.header.musteri = musteri;
    good.sale.header.ekHesap = ek;
    good.sale.header.fisTarihi = QDate::currentDate();
    good.lines = oneLine();
    good.lines.line(1).quantity = 5;
    good.lines.line(1).total = 50;
    good.sale.payment = {PaymentKind::Nakit, 50};
    const auto cheque = [](Cash& c) {
        c.sale.payment = {PaymentKind::Cek, 50, "C-1", QDate::currentDate().addDays(30), "ZİRAAT", "Ali Çiftçi", 0};
        c.sale.header.urun = QStringLiteral("DOMATES");
        c.sale.header.tarlaTur = 1;
        c.sale.header.alan = 2;
    };
    const int noTerminal = books::bank(db, {{"ADI", "HALK"}, {"POST_VAR", 0}, {"\"GUN SAYISI\"", 30}});
    const std::vector<BadInput<Cash>> cases = {
        {"a payment of 100 for a sale of 50", [](Cash& c) { c.sale.payment.amount = 100; }},
        {"a payment of 0", [](Cash& c) { c.sale.payment.amount = 0; }},
        {"a payment not a number", [](Cash& c) { c.sale.payment.amount = kNaN; }},
        {"a negative payment", [](Cash& c) { c.sale.payment.amount = -50; }},
        {"a cheque without its number", [&](Cash& c) { cheque(c); c.sale.payment.evrak.clear(); }},
        {"a cheque without its bank", [&](Cash& c) { cheque(c); c.sale.payment.banka.clear(); }},
        {"a cheque due in 9999", [&](Cash& c) { cheque(c); c.sale.payment.vade = QDate(9999, 1, 1); }},
        {"a customer's sale without a sub-account", [](Cash& c) { c.sale.header.ekHesap = 0; }},
        {"a sub-account of another customer", [this](Cash& c) { c.sale.header.ekHesap = otherEk; }},
        {"goods not there", [](Cash& c) { c.lines.line(1).goods.RECORD_NO = 999999; }},
        {"zero quantity", [](Cash& c) { set(c.lines.line(1), 0, 10); }},
        {"negative price", [](Cash& c) { set(c.lines.line(1), 5, -10); c.sale.payment.amount = 1; }},
        {"no batch", [](Cash& c) { c.lines.line(1).batch.clear(); }},
        {"date 30.12.1899", [](Cash& c) { c.sale.header.fisTarihi = QDate(1899, 12, 30); }},
        {"date 9999", [](Cash& c) { c.sale.header.fisTarihi = QDate(9999, 1, 1); }},
        {"prescription dated 1899", [](Cash& c) { c.sale.header.receteTarih = QDate(1899, 6, 1); }},
        {"prescription dated 2100", [](Cash& c) { c.sale.header.receteTarih = QDate(2100, 1, 1); }},
        {"a card terminal's bank not there",
         [](Cash& c) { c.sale.payment = {PaymentKind::Post, 50, {}, {}, {}, {}, 999999}; }},
        {"a bank with no card terminal",
         [noTerminal](Cash& c) { c.sale.payment = {PaymentKind::Post, 50, {}, {}, {}, {}, noTerminal}; }},
        {"a cash account not there", [](Cash& c) { c.context.kasaCari = 999999; }},
        {"a warehouse not there", [](Cash& c) { c.context.depo = 999; }},
        {"an agent the sub-account does not have", [](Cash& c) { c.sale.header.komisyoncu = 7; }},
        {"a walk-in sale booked on a customer's sub-account", [](Cash& c) { c.sale.walkIn = true; }},
        {"a walk-in sale with an agent",
         [](Cash& c) {
             c.sale.walkIn = true;
             c.sale.header.musteri = c.sale.header.ekHesap = 0;
             c.sale.header.komisyoncu = 7;
         }},
        {"a sub-account closed at season end", [this](Cash& c) { c.sale.header.ekHesap = closedEk; }},
    };
    books::expectRefusedThenWritten<Cash>(db, good, cases, [&](const Cash& c) {
        return writeCashSale(dm->IBDatabase_ZELP, c.sale, c.lines, c.context);
    });
    // The cash box took what was paid, and no discount stands.
    EXPECT_EQ(db.scalar("SELECT SUM(MEBLAG) FROM CARIISLEM WHERE BORCLUCARIRECORDNO = 1").toDouble(), 50);
    EXPECT_EQ(db.scalar("SELECT SUM(ISKONTO) FROM EKHESAPTAHSILAT").toDouble(), 0);

    // A card-terminal sale with its bank is stored as well.
    Cash card = good;
    card.sale.payment = {PaymentKind::Post, 50, {}, {}, {}, {}, bank};
    EXPECT_TRUE(writeCashSale(dm->IBDatabase_ZELP, card.sale, card.lines, card.context).written());
}

TEST_F(SaleWriteRefusals, Return)
{
    const int slip = saleSlip();
    const int line = sale(slip, {.adet = 5, .fiyat = 10});
    sale(slip, {.adet = 5, .fiyat = 10, .tahsilat = 30});   // 30 collected of its 50
    const int otherSlip = books::saleSlip(db, {{"MUSTERIRECORDNO", otherMusteri}, {"EKHESAPRECORDNO", otherEk}});
    const int foreign = books::saleLine(db, {{"SATISFISRECORDNO", otherSlip}, {"MUSTERIRECORDNO", otherMusteri},
                                            {"EKHESAPRECORDNO", otherEk}, {"MALRECORDNO", mal}, {"ADET", 5.0},
                                            {"FIYAT", 10.0}, {"TOPLAM", 50.0}});
    Return good;
    good.slip = {musteri, ek, QDate::currentDate(), {}};
    good.lines = readReturnLines(dm->ReadTransaction(), ek);
    ASSERT_EQ(good.lines.size(), 2u);
    ASSERT_EQ(good.lines[0].RECORDNO, line);
    good.lines[0].AdetIade = 2;
    ASSERT_EQ(ApplyReturnLine(good.lines[0]), ReturnLineStep::Accepted);
    // A line on the sub-account that names another customer.
    const int stray = books::saleLine(db, {{"SATISFISRECORDNO", slip}, {"MUSTERIRECORDNO", otherMusteri},
                                          {"EKHESAPRECORDNO", ek}, {"MALRECORDNO", mal}, {"ADET", 5.0},
                                          {"FIYAT", 10.0}, {"TOPLAM", 50.0}});
    const auto typed = [](ReturnLine& l, double adet) {
        l.Changed = true;
        l.AdetIade = adet;
    };
    const std::vector<BadInput<Return>> cases = {
        {"a negative quantity", [&](Return& r) { typed(r.lines[0], -3); }},
        {"a zero quantity", [&](Return& r) { typed(r.lines[0], 0); }},
        {"a quantity not a number", [&](Return& r) { typed(r.lines[0], kNaN); }},
        {"more than was sold", [&](Return& r) { typed(r.lines[0], 9); }},
        {"less left than was collected", [&](Return& r) { typed(r.lines[1], 4); }},
        {"a line of another sub-account", [&](Return& r) { r.lines[0].RECORDNO = foreign; }},
        {"one line twice", [&](Return& r) { r.lines[1] = r.lines[0]; }},
        {"nothing returned", [&](Return& r) { r.lines[0].reset(); }},
        {"date 30.12.1899", [](Return& r) { r.slip.fisTarihi = QDate(1899, 12, 30); }},
        {"date 31.12.1899", [](Return& r) { r.slip.fisTarihi = QDate(1899, 12, 31); }},
        {"date 9999", [](Return& r) { r.slip.fisTarihi = QDate(9999, 1, 1); }},
        {"a customer not the sub-account's", [this](Return& r) { r.slip.musteri = otherMusteri; }},
        {"a sub-account not there", [](Return& r) { r.slip.ekHesap = 999999; }},
        {"a warehouse not there", [](Return& r) { r.context.depo = 999; }},
        {"a line of another customer", [&](Return& r) { r.lines[0].RECORDNO = stray; }},
    };
    // Each case as a caller that has just read its lines: a case stored
    // before it leaves no stale stamp behind for the next.
    books::expectRefusedThenWritten<Return>(db, good, cases, [&](const Return& r) {
        std::vector<ReturnLine> lines = r.lines;
        for (ReturnLine& l : lines)
            l.RECORDDateTime = db.scalar(QStringLiteral("SELECT RECORD_DATETIME FROM SATISKALEM WHERE RECORD_NO = %1")
                                             .arg(l.RECORDNO))
                                   .toDateTime();
        return WriteReturn(dm->IBDatabase_ZELP, r.slip, lines, r.context);
    });
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ADET FROM SATISKALEM WHERE RECORD_NO = %1").arg(line)).toDouble(), 3);
}

// The return writes what came of the quantity on the sale line as stored,
// whatever figures the caller's copy of the line carries.
TEST_F(SaleWriteRefusals, AReturnWritesTheFiguresOfTheStoredLine)
{
    const int slip = saleSlip();
    const int line = sale(slip, {.adet = 1, .fiyat = 50});
    auto lines = readReturnLines(dm->ReadTransaction(), ek);
    ASSERT_EQ(lines.size(), 1u);
    // Half returned, the copy's remaining quantity and total left as read,
    // its return amount absurd.
    lines[0].Changed = true;
    lines[0].AdetIade = 0.5;
    lines[0].TutarIade = -999;
    lines[0].Fiyat = kNaN;
    const data::Outcome out = WriteReturn(dm->IBDatabase_ZELP, {musteri, ek, QDate::currentDate(), {}}, lines,
                                          {QStringLiteral("TEST"), QStringLiteral("MERKEZ"), 1});
    ASSERT_TRUE(out.written());
    EXPECT_DOUBLE_EQ(db.scalar("SELECT TUTAR FROM IADEKALEM").toDouble(), 25);
    EXPECT_DOUBLE_EQ(db.scalar("SELECT FIYAT FROM IADEKALEM").toDouble(), 50);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT ADET FROM SATISKALEM WHERE RECORD_NO = %1").arg(line)).toDouble(),
                     0.5);
    EXPECT_DOUBLE_EQ(
        db.scalar(QStringLiteral("SELECT TOPLAM FROM SATISKALEM WHERE RECORD_NO = %1").arg(line)).toDouble(), 25);
}

// --- the invoices ----------------------------------------------------------------------

struct Invoice {
    SalesInvoiceHeader header;
    InvoiceLines lines{};
    bool ownTotals = true;   // the totals the window works from the lines; else `totals` as given
    InvoiceTotals totals;
};

// One bad input of an invoice and the message that refuses it.
template <class Input>
using InvoiceCase = books::ToldInput<Input>;

class InvoiceWriteRefusals : public SaleWriteRefusals {
protected:
    documents::InvoiceContext context() const
    {
        return {QStringLiteral("TEST"), QStringLiteral("MERKEZ"), QDate::currentDate(), QDateTime::currentDateTime()};
    }

    InvoiceLine invoiceLine(double adet, double fiyat, int satisKalem = 0) const
    {
        InvoiceLine l;
        l.goods.RECORD_NO = mal;
        l.goods.ADI = QStringLiteral("DOMATES İLACI");
        l.goods.KDVORANI = 18;
        l.adet = adet;
        l.fiyat = fiyat;
        l.satisKalem = satisKalem;
        recomputeAmount(l, 2);
        return l;
    }

    int marked() { return count("SELECT COUNT(*) FROM SATISKALEM WHERE FATURA_KALEM_RECORD_NO IS NOT NULL"); }

    // Each case is refused with its own message, the books and every sale
    // line's mark as they were; then the good input is written.
    template <class Input>
    void expectRefusedThenWritten(const Input& good, const std::vector<InvoiceCase<Input>>& cases,
                                  const std::function<data::Outcome(const Input&)>& write)
    {
        for (const InvoiceCase<Input>& c : cases) {
            SCOPED_TRACE(c.name);
            Input input = good;
            c.spoil(input);
            const books::BooksState before = books::booksState(db);
            const int marks = marked();
            const data::Outcome out = write(input);
            EXPECT_EQ(out.status, data::Outcome::Status::Refused) << "not refused: " << c.name;
            EXPECT_EQ(out.check ? out.check->text : QString(), c.text) << c.name;
            EXPECT_EQ(books::booksState(db), before) << "stored: " << c.name;
            EXPECT_EQ(marked(), marks) << "sale lines marked: " << c.name;
        }
        const data::Outcome out = write(good);
        ASSERT_TRUE(out.written()) << (out.check ? out.check->text.toStdString() : std::string())
                                   << (out.error ? out.error->message().toStdString() : std::string());
    }
};

TEST_F(InvoiceWriteRefusals, SalesInvoice)
{
    const int slip = saleSlip();
    const int open = sale(slip, {.adet = 1, .fiyat = 118});
    const int invoicedAlready = sale(slip, {.adet = 1, .fiyat = 118});
    books::set(db, "SATISKALEM", invoicedAlready, {{"FATURA_KALEM_RECORD_NO", 77}});
    const int register_ = sale(slip, {.adet = 1, .fiyat = 118});
    books::set(db, "SATISKALEM", register_, {{"FATURA_KALEM_RECORD_NO", -2}});
    std::vector<int> foreign;
    for (int n = 0; n < kInvoiceLines; ++n)
        foreign.push_back(saleLine(otherMusteri, otherEk, mal, 11.8, 0));
    books::invoice(db, {{"RECORD_CODE", 3}, {"FATURASERINO", 41}, {"FATURATARIHI", QDate::currentDate()}});

    // A customer's open sale line of 100,00 net and a typed line of 2 x 13,56:
    // 127,12, VAT 18,00 + 4,88, 150,00 in all.
    Invoice good;
    good.header.musteri = musteri;
    good.header.adi = QStringLiteral("Ali Çiftçi");
    good.header.adres = QStringLiteral("Adres");
    good.header.sehir = QStringLiteral("ANTALYA");
    good.header.faturaTarihi = QDate::currentDate();
    good.header.vadeTarihi = QDate::currentDate().addDays(30);
    good.header.seriNo = 42;
    good.lines[1] = invoiceLine(1, 100, open);
    good.lines[2] = invoiceLine(2, 13.56);
    ASSERT_NEAR(invoiceTotals(good.lines, 2, false).toplam, 127.12, 1e-9);

    const auto givenTotals = [](Invoice& i, const InvoiceTotals& t) {
        i.ownTotals = false;
        i.totals = t;
    };
    const auto figures = [](InvoiceLine& l, double adet, double fiyat) {
        l.adet = adet;
        l.fiyat = fiyat;
        recomputeAmount(l, 2);
    };
    using documents::kTarihAraligi;
    const std::vector<InvoiceCase<Invoice>> cases = {
        {"totals 0 over lines of 127,12", [&](Invoice& i) { givenTotals(i, InvoiceTotals{}); },
         documents::kToplamUyusmuyor},
        {"a grand total of 1.150,00 over lines of 150,00",
         [&](Invoice& i) {
             InvoiceTotals t = invoiceTotals(i.lines, 2, false);
             t.genelToplam = 1150;
             givenTotals(i, t);
         },
         documents::kToplamUyusmuyor},
        {"VAT 0 over lines of 22,88 VAT",
         [&](Invoice& i) {
             InvoiceTotals t = invoiceTotals(i.lines, 2, false);
             t.kdv = 0;
             givenTotals(i, t);
         },
         documents::kToplamUyusmuyor},
        {"date 30.12.1899", [](Invoice& i) { i.header.faturaTarihi = QDate(1899, 12, 30); }, kTarihAraligi},
        {"date 2100", [](Invoice& i) { i.header.faturaTarihi = QDate(2100, 1, 1); }, documents::kTarihIleride},
        {"due date 2100", [](Invoice& i) { i.header.vadeTarihi = QDate(2100, 1, 1); }, kTarihAraligi},
        {"due date 30.12.1899", [](Invoice& i) { i.header.vadeTarihi = QDate(1899, 12, 30); }, kTarihAraligi},
        {"customer 999999", [](Invoice& i) { i.header.musteri = 999999; }, documents::kMusteriBulunamadi},
        {"another customer's 48 sale lines",
         [&](Invoice& i) {
             for (int n = 1; n <= kInvoiceLines; ++n)
                 i.lines[size_t(n)] = invoiceLine(1, 10, foreign[size_t(n - 1)]);
         },
         documents::kSatisKalemiBaskasinin},
        {"a walk-in invoice of the customer's sale line", [](Invoice& i) { i.header.musteri = 0; },
         documents::kSatisKalemiBaskasinin},
        {"a sale line not there", [](Invoice& i) { i.lines[1].satisKalem = 999999; }, documents::kSatisKalemiBaskasinin},
        {"a sale line invoiced already", [&](Invoice& i) { i.lines[1].satisKalem = invoicedAlready; },
         documents::kSatisKalemiFaturalanmis},
        {"a sale line of the cash register", [&](Invoice& i) { i.lines[1].satisKalem = register_; },
         documents::kSatisKalemiFaturalanmis},
        {"one sale line on two invoice lines", [&](Invoice& i) { i.lines[2] = invoiceLine(1, 100, open); },
         documents::kSatisKalemiIkiKez},
        {"goods 999999", [](Invoice& i) { i.lines[2].goods.RECORD_NO = 999999; }, documents::kMalBulunamadi},
        {"quantity -5", [&](Invoice& i) { figures(i.lines[2], -5, 13.56); }, documents::kAdetGecersiz},
        {"quantity 0", [&](Invoice& i) { figures(i.lines[2], 0, 13.56); }, documents::kAdetSifir},
        {"quantity not a number", [&](Invoice& i) { figures(i.lines[2], kNaN, 13.56); }, documents::kAdetGecersiz},
        {"price 0", [&](Invoice& i) { figures(i.lines[2], 2, 0); }, documents::kFiyatSifir},
        {"price -13,56", [&](Invoice& i) { figures(i.lines[2], 2, -13.56); }, documents::kMeblagGecersiz},
        {"price infinite", [&](Invoice& i) { figures(i.lines[2], 2, kInf); }, documents::kMeblagGecersiz},
        {"discount 150 %", [](Invoice& i) { i.lines[2].iskonto = 150; }, documents::kIskontoAraligi},
        {"discount -5 %", [](Invoice& i) { i.lines[2].iskonto = -5; }, documents::kIskontoAraligi},
        {"VAT rate -18 %", [](Invoice& i) { i.lines[2].goods.KDVORANI = -18; }, documents::kKdvOraniAraligi},
        {"serial 0", [](Invoice& i) { i.header.seriNo = 0; }, documents::kSeriNoYok},
        {"serial -7", [](Invoice& i) { i.header.seriNo = -7; }, documents::kSeriNoYok},
        {"a serial another invoice has", [](Invoice& i) { i.header.seriNo = 41; }, documents::kSeriNoMevcut},
        {"no lines", [](Invoice& i) { i.lines = InvoiceLines{}; }, documents::kKalemYokFatura},
        {"no name", [](Invoice& i) { i.header.adi.clear(); }, kMusteriAdiGerekli},
    };
    expectRefusedThenWritten<Invoice>(good, cases, [&](const Invoice& i) {
        return writeSalesInvoice(dm->IBDatabase_ZELP, i.header, i.lines,
                                 i.ownTotals ? invoiceTotals(i.lines, 2, false) : i.totals, context());
    });
    // The figures stored are the lines'.
    const QString inv = QStringLiteral(" FROM SATISFATURA WHERE FATURASERINO = 42");
    EXPECT_EQ(db.scalar("SELECT KURUS(TOPLAM)" + inv).toLongLong(), 12712);
    EXPECT_EQ(db.scalar("SELECT KURUS(TOPLAMKDV)" + inv).toLongLong(), 2288);
    EXPECT_EQ(db.scalar("SELECT KURUS(GENELTOPLAM)" + inv).toLongLong(), 15000);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT FATURA_KALEM_RECORD_NO FROM SATISKALEM WHERE RECORD_NO = %1").arg(open))
                  .toInt(), 42);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SATISKALEM WHERE MUSTERIRECORDNO = %1"
                                   " AND FATURA_KALEM_RECORD_NO IS NOT NULL").arg(otherMusteri)), 0);
}

TEST_F(InvoiceWriteRefusals, SpecialInvoice)
{
    const SpecialInvoice good{.musteri = musteri, .adi = "Ali Çiftçi", .kalemAdi = "Vade Farkı", .fiyat = 100,
                              .kdvOrani = 18, .faturaTarihi = QDate::currentDate(), .seriNo = 50};
    const std::vector<InvoiceCase<SpecialInvoice>> cases = {
        {"price -100", [](SpecialInvoice& s) { s.fiyat = -100; }, documents::kMeblagGecersiz},
        {"price 0", [](SpecialInvoice& s) { s.fiyat = 0; }, kOzelFiyatYok},
        {"price not a number", [](SpecialInvoice& s) { s.fiyat = kNaN; }, documents::kMeblagGecersiz},
        {"VAT 0", [](SpecialInvoice& s) { s.kdvOrani = 0; }, kOzelKdvYok},
        {"VAT -18", [](SpecialInvoice& s) { s.kdvOrani = -18; }, documents::kKdvOraniAraligi},
        {"VAT 150", [](SpecialInvoice& s) { s.kdvOrani = 150; }, documents::kKdvOraniAraligi},
        {"no text", [](SpecialInvoice& s) { s.kalemAdi.clear(); }, kOzelAciklamaYok},
        {"customer 999999", [](SpecialInvoice& s) { s.musteri = 999999; }, documents::kMusteriBulunamadi},
        {"date 30.12.1899", [](SpecialInvoice& s) { s.faturaTarihi = QDate(1899, 12, 30); }, documents::kTarihAraligi},
    };
    expectRefusedThenWritten<SpecialInvoice>(good, cases, [&](const SpecialInvoice& s) {
        return writeSpecialInvoice(dm->IBDatabase_ZELP, s, context());
    });
    EXPECT_EQ(db.scalar("SELECT KURUS(GENELTOPLAM) FROM SATISFATURA WHERE FATURASERINO = 50").toLongLong(), 11800);
}

// --- the slip detail's writes ---------------------------------------------------------

// Each correction or deletion straight to the detail's engine is checked on
// the rows as stored, whatever the caller's copy says: refused with its own
// message, the books and every sale line's mark as they were.
class SlipDetailWriteRefusals : public InvoiceWriteRefusals {
protected:
    SavedSlip readSlip(int slip) { return *readSavedSlip(dm->ReadTransaction(), slip); }
    SavedSlipLine readLine(int slip, int line) { return *readSlip(slip).line(line); }
};

struct Correction {
    SavedSlipLine line;
    LineCorrection c;
};

TEST_F(SlipDetailWriteRefusals, LineCorrection)
{
    const int slip = saleSlip();
    const int line = sale(slip, {.adet = 5, .fiyat = 10, .tahsilat = 30});
    const int invoiced = sale(slip, {.adet = 1, .fiyat = 10});
    books::set(db, "SATISKALEM", invoiced, {{"FATURA_KALEM_RECORD_NO", 77}});
    const int register_ = sale(slip, {.adet = 1, .fiyat = 10});
    books::set(db, "SATISKALEM", register_, {{"FATURA_KALEM_RECORD_NO", -2}});

    Correction good{readLine(slip, line), {}};
    good.c.ADET = 4;   // 40,00: above the 30,00 collected
    good.c.FIYAT = 10;
    good.c.keepOutOfInvoicing = false;
    // The caller's copy of a line with its mark taken off, as a window read
    // before the mark came would hold it.
    const auto unmarked = [&](int n) {
        SavedSlipLine l = readLine(slip, n);
        l.FATURA_KALEM_RECORD_NO = QVariant();
        return l;
    };
    const QString invoicedText = QStringLiteral(
        "Bu Kalem Faturalanmış ... Fatura Seri No : 77\n\rÖnce Faturayı Silmelisiniz ...");
    const std::vector<InvoiceCase<Correction>> cases = {
        {"quantity -5", [](Correction& x) { x.c.ADET = -5; }, documents::kAdetGecersiz},
        {"quantity 0", [](Correction& x) { x.c.ADET = 0; }, documents::kAdetSifir},
        {"quantity 1e300", [](Correction& x) { x.c.ADET = 1e300; }, documents::kAdetGecersiz},
        {"quantity not a number", [](Correction& x) { x.c.ADET = kNaN; }, documents::kAdetGecersiz},
        {"price 1e300", [](Correction& x) { x.c.FIYAT = 1e300; }, documents::kMeblagGecersiz},
        {"price 0", [](Correction& x) { x.c.FIYAT = 0; }, documents::kFiyatSifir},
        {"price -10", [](Correction& x) { x.c.FIYAT = -10; }, documents::kMeblagGecersiz},
        {"a total of 20,00 under the 30,00 collected, the copy saying nothing was",
         [](Correction& x) {
             x.line.TAHSILATTOPLAMI = 0;
             x.c.ADET = 2;
         },
         kTahsilatFazla},
        {"manufactured 30.12.1899", [](Correction& x) { x.c.IMALTARIHI = QDate(1899, 12, 30); },
         documents::kTarihAraligi},
        {"expiring 01.01.2100", [](Correction& x) { x.c.SONKULLANIMTARIHI = QDate(2100, 1, 1); },
         documents::kTarihAraligi},
        {"an invoiced line's mark cleared", [&](Correction& x) { x.line = unmarked(invoiced); }, invoicedText},
        {"an invoiced line kept out of invoicing",
         [&](Correction& x) {
             x.line = unmarked(invoiced);
             x.c.keepOutOfInvoicing = true;
         },
         invoicedText},
        {"the cash register's line's mark cleared", [&](Correction& x) { x.line = unmarked(register_); },
         kKasaKalemi},
    };
    expectRefusedThenWritten<Correction>(good, cases, [&](const Correction& x) {
        return saveSlipLine(dm->IBDatabase_ZELP, x.line, x.c);
    });
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TOPLAM FROM SATISKALEM WHERE RECORD_NO = %1").arg(line)).toDouble(), 40);
}

// A line paid in full and partly returned stores its total less the
// rounded return, off price × quantity: a change that leaves quantity and
// price alone keeps that total and is never refused for it.
TEST_F(SlipDetailWriteRefusals, APaidLinePartlyReturnedTakesAChangeOfItsPest)
{
    const int slip = saleSlip();
    const int line = sale(slip, {.adet = 2, .fiyat = 16.36375, .tahsilat = 32.7275});
    books::set(db, "SATISKALEM", line, {{"TOPLAM", 32.7275}});   // 2 × 16,36375 = 32,7275: shown 32,73
    sale(slip, {.adet = 1, .fiyat = 10});
    SavedSlipLine l = readLine(slip, line);
    // Stored as after a 1/3 return: quantity and price shown 32,72 together,
    // the total and what was paid 32,73.
    books::set(db, "SATISKALEM", line, {{"FIYAT", 16.36}});
    l = readLine(slip, line);
    ASSERT_EQ(platform::text::toCents(l.FIYAT * l.ADET), 3272);
    LineCorrection c;
    c.ADET = l.ADET;
    c.FIYAT = l.FIYAT;
    c.ZARARLI = QStringLiteral("YAPRAK BİTİ");
    const data::Outcome out = saveSlipLine(dm->IBDatabase_ZELP, l, c);
    ASSERT_TRUE(out.written()) << (out.check ? out.check->text.toStdString() : std::string());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ZARARLI FROM SATISKALEM WHERE RECORD_NO = %1").arg(line)).toString(),
              "YAPRAK BİTİ");
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT TOPLAM FROM SATISKALEM WHERE RECORD_NO = %1").arg(line)).toDouble(),
                     32.7275);
    // Its price brought under what was paid is refused at cents.
    c.FIYAT = 16.35;
    l = readLine(slip, line);
    const data::Outcome under = saveSlipLine(dm->IBDatabase_ZELP, l, c);
    ASSERT_EQ(under.status, data::Outcome::Status::Refused);
    EXPECT_EQ(under.check->text, kTahsilatFazla);
}

// A delete that is refused leaves the books and the caller is told why.
template <class Input>
void expectDeleteRefused(testsupport::TestDatabase& db, const std::vector<InvoiceCase<Input>>& cases, const Input& good,
                         const std::function<data::Outcome(const Input&)>& remove)
{
    for (const InvoiceCase<Input>& c : cases) {
        SCOPED_TRACE(c.name);
        Input input = good;
        c.spoil(input);
        const books::BooksState before = books::booksState(db);
        const data::Outcome out = remove(input);
        EXPECT_FALSE(out.written()) << c.name;
        QStringList told;
        for (const data::Check& t : out.told)
            told << t.text;
        if (out.check)
            told << out.check->text;
        EXPECT_TRUE(told.contains(c.text)) << c.name << ": " << told.join(u'|').toStdString();
        EXPECT_EQ(books::booksState(db), before) << "stored: " << c.name;
    }
    EXPECT_TRUE(remove(good).written());
}

TEST_F(SlipDetailWriteRefusals, LineDelete)
{
    const int slip = saleSlip();
    const int plain = sale(slip, {.adet = 1, .fiyat = 10});
    const int collected = sale(slip, {.adet = 1, .fiyat = 10, .tahsilat = 4});
    const int shared = sale(slip, {.adet = 1, .fiyat = 10});
    // A share naming the line, its collected total already taken off.
    books::collectionShare(db, {{"SATISKALEMRECORDNO", shared}, {"TAHSILATTARIHI", QDate(2026, 3, 1)},
                                {"MEBLAG", 0.001}, {"VADEFARKI", 0.0}, {"DEVIRKODU", 0}});
    const int returned = sale(slip, {.adet = 2, .fiyat = 10});
    books::set(db, "SATISKALEM", returned, {{"IADEMIKTARI", 1.0}});
    const int invoiced = sale(slip, {.adet = 1, .fiyat = 10});
    books::set(db, "SATISKALEM", invoiced, {{"FATURA_KALEM_RECORD_NO", 77}});
    const int single = saleSlip();
    const int only = sale(single, {.adet = 1, .fiyat = 10});
    sale(slip, {.adet = 1, .fiyat = 10});

    // Each line as read, its collection and return hidden from the copy.
    const auto copy = [&](int s, int n) {
        SavedSlipLine l = readLine(s, n);
        l.TAHSILATTOPLAMI = 0;
        l.IADEMIKTARI = 0;
        return l;
    };
    const std::vector<InvoiceCase<SavedSlipLine>> cases = {
        {"a line with a collection", [&](SavedSlipLine& l) { l = copy(slip, collected); }, kOdemeMevcut},
        {"a line a share names", [&](SavedSlipLine& l) { l = copy(slip, shared); }, kOdemeMevcut},
        {"a line with a return", [&](SavedSlipLine& l) { l = copy(slip, returned); }, kKalemIadeVar},
        {"an invoiced line", [&](SavedSlipLine& l) { l = copy(slip, invoiced); },
         QStringLiteral("Bu Kalem Faturalanmış ... Fatura Seri No : 77\n\rÖnce Faturayı Silmelisiniz ...")},
        {"a slip's only line", [&](SavedSlipLine& l) { l = copy(single, only); }, kTekKalem},
    };
    expectDeleteRefused<SavedSlipLine>(db, cases, readLine(slip, plain),
                                       [&](const SavedSlipLine& l) { return deleteSlipLine(dm->IBDatabase_ZELP, l); });
}

TEST_F(SlipDetailWriteRefusals, SlipDelete)
{
    const int collectedSlip = saleSlip();
    sale(collectedSlip, {.adet = 1, .fiyat = 10});
    sale(collectedSlip, {.adet = 1, .fiyat = 10, .tahsilat = 4});
    const int returnedSlip = saleSlip();
    const int returned = sale(returnedSlip, {.adet = 2, .fiyat = 10});
    books::set(db, "SATISKALEM", returned, {{"IADEMIKTARI", 1.0}});
    const int slip = saleSlip();
    sale(slip, {.adet = 1, .fiyat = 10});
    sale(slip, {.adet = 2, .fiyat = 10});

    // The copy as a caller may hand it: its collections and returns hidden.
    const auto copy = [&](int s) {
        SavedSlip x = readSlip(s);
        for (SavedSlipLine& l : x.lines) {
            l.TAHSILATTOPLAMI = 0;
            l.IADEMIKTARI = 0;
        }
        return x;
    };
    const QString changed =
        QStringLiteral("Satis Kalem Bir Başka Kullanıcı Tarafından Değiştirilmiş Silme İşlemi yapılamaz ");
    const std::vector<InvoiceCase<SavedSlip>> cases = {
        {"a slip with a collected line", [&](SavedSlip& x) { x = copy(collectedSlip); }, kFisTahsilatVar},
        {"a slip with a returned line", [&](SavedSlip& x) { x = copy(returnedSlip); }, kFisIadeVar},
        {"no lines handed", [](SavedSlip& x) { x.lines.clear(); }, changed},
        {"one line of two handed", [](SavedSlip& x) { x.lines.pop_back(); }, changed},
    };
    expectDeleteRefused<SavedSlip>(db, cases, readSlip(slip),
                                   [&](const SavedSlip& x) { return deleteSavedSlip(dm->IBDatabase_ZELP, x); });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SATISKALEM WHERE SATISFISRECORDNO = %1").arg(slip)), 0);
}

TEST_F(SlipDetailWriteRefusals, DatesTheEntryWindowsRefuse)
{
    const int slip = saleSlip();
    sale(slip, {.adet = 1, .fiyat = 10});
    const SavedSlip read = readSlip(slip);
    const std::vector<InvoiceCase<documents::SavedSlipHeader>> cases = {
        {"slip date 30.12.1899", [](documents::SavedSlipHeader& h) { h.FISTARIHI = QDate(1899, 12, 30); },
         documents::kTarihAraligi},
        {"slip date 01.01.2100", [](documents::SavedSlipHeader& h) { h.FISTARIHI = QDate(2100, 1, 1); },
         documents::kTarihAraligi},
        {"due date 01.01.2100", [](documents::SavedSlipHeader& h) { h.FISVADESI = QDate(2100, 1, 1); },
         documents::kTarihAraligi},
        {"prescription dated 2106", [](documents::SavedSlipHeader& h) { h.RECETE_TARIH = QDate(2106, 3, 1); },
         documents::kTarihAraligi},
    };
    documents::SavedSlipHeader good = read.header;
    good.FISTARIHI = QDate(2026, 3, 2);
    expectRefusedThenWritten<documents::SavedSlipHeader>(good, cases, [&](const documents::SavedSlipHeader& h) {
        return saveSlipHeader(dm->IBDatabase_ZELP, read, h);
    });
}

// A header save with a new date walks the slip's lines as stored: a copy
// that lacks one (read before another clerk's line came, or cut short)
// would leave that line on the old date.
TEST_F(SlipDetailWriteRefusals, HeaderSave)
{
    const int slip = saleSlip();
    sale(slip, {.adet = 1, .fiyat = 10});
    sale(slip, {.adet = 2, .fiyat = 10});
    const SavedSlip read = readSlip(slip);
    struct Save {
        SavedSlip slip;
        documents::SavedSlipHeader edited;
    };
    Save good{read, read.header};
    good.edited.FISTARIHI = QDate(2026, 3, 2);
    const std::vector<InvoiceCase<Save>> cases = {
        {"a new date, one line of two handed", [](Save& x) { x.slip.lines.pop_back(); },
         data::recordChangedMessage(1)->text},
    };
    expectDeleteRefused<Save>(db, cases, good,
                              [&](const Save& x) { return saveSlipHeader(dm->IBDatabase_ZELP, x.slip, x.edited); });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SATISKALEM WHERE SATISFISRECORDNO = %1 AND ISLEMTARIHI = "
                                   "'2026-03-02'").arg(slip)), 2);
}

// --- the cash sale detail's writes ------------------------------------------------------

class CashDetailWriteRefusals : public SlipDetailWriteRefusals {
protected:
    void SetUp() override
    {
        SlipDetailWriteRefusals::SetUp();
        mal2 = goods({.adi = "GÜBRE", .barkod = "869102"});
    }
    books::CashSaleRows cashSale() { return books::cashSale(db, {.lines = {{mal, 3, 10}, {mal2, 2, 12.5}}}); }
    SavedCashSale readCash(int slip) { return *readSavedCashSale(dm->ReadTransaction(), slip); }
    int mal2 = 0;
};

// The delete takes the sale as stored, whatever the caller's copy holds:
// rows the copy lacks are not left behind, and a line another collection,
// a return or an invoice names keeps the sale.
TEST_F(CashDetailWriteRefusals, Delete)
{
    const QString changed = data::recordChangedMessage(1)->text;
    const books::CashSaleRows otherShare = cashSale();
    // One line's share moved to another collection.
    books::set(db, "TAHSILATKALEM",
               db.scalar(QStringLiteral("SELECT MIN(RECORD_NO) FROM TAHSILATKALEM WHERE TAHSILATRECORDNO = %1")
                             .arg(otherShare.tahsilat)).toInt(),
               {{"TAHSILATRECORDNO", 0}});
    const books::CashSaleRows returned = cashSale();
    books::set(db, "SATISKALEM", returned.lines[0], {{"IADEMIKTARI", 1.0}});
    const books::CashSaleRows invoiced = cashSale();
    books::set(db, "SATISKALEM", invoiced.lines[1], {{"FATURA_KALEM_RECORD_NO", 77}});
    const books::CashSaleRows sold = cashSale();

    const std::vector<InvoiceCase<SavedCashSale>> cases = {
        {"one line of two handed", [](SavedCashSale& x) { x.slip.lines.pop_back(); }, changed},
        {"no lines handed", [](SavedCashSale& x) { x.slip.lines.clear(); }, kPesinSilmeBasarisiz},
        {"the collection left out",
         [](SavedCashSale& x) {
             x.collection.reset();
             x.collectionLines.clear();
             x.cashMovement.reset();
         },
         changed},
        {"one share of two handed", [](SavedCashSale& x) { x.collectionLines.pop_back(); }, changed},
        {"a line with another collection's share", [&](SavedCashSale& x) { x = readCash(otherShare.slip); },
         kFisTahsilatVar},
        {"a returned line", [&](SavedCashSale& x) { x = readCash(returned.slip); }, kFisIadeVar},
        {"an invoiced line", [&](SavedCashSale& x) { x = readCash(invoiced.slip); },
         QStringLiteral("Bu Kalem Faturalanmış ... Fatura Seri No : 77\n\rÖnce Faturayı Silmelisiniz ...")},
    };
    expectDeleteRefused<SavedCashSale>(db, cases, readCash(sold.slip),
                                       [&](const SavedCashSale& x) { return deleteCashSale(dm->IBDatabase_ZELP, x); });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAHSILATKALEM WHERE TAHSILATRECORDNO = %1").arg(sold.tahsilat)),
              0);
}

// The header save writes the slip's own buyer and walks its stored lines.
TEST_F(CashDetailWriteRefusals, HeaderSave)
{
    const books::CashSaleRows other = cashSale();
    const books::CashSaleRows sold = cashSale();
    struct Save {
        SavedCashSale sale;
        documents::SavedSlipHeader edited;
    };
    Save good{readCash(sold.slip), {}};
    good.edited = good.sale.slip.header;
    good.edited.FISTARIHI = QDate(2026, 3, 2);
    const int otherBuyer = readCash(other.slip).buyer->PESIN_ID;
    const std::vector<InvoiceCase<Save>> cases = {
        {"another slip's buyer", [&](Save& x) { x.sale.buyer->PESIN_ID = otherBuyer; },
         data::recordChangedMessage(255)->text},
        {"a new date, one line of two handed", [](Save& x) { x.sale.slip.lines.pop_back(); },
         data::recordChangedMessage(1)->text},
    };
    expectDeleteRefused<Save>(db, cases, good, [&](const Save& x) {
        return saveCashSaleHeader(dm->IBDatabase_ZELP, x.sale, x.edited, QStringLiteral("Yeni Ad"),
                                  QStringLiteral("Yeni Adres"));
    });
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PESIN_ADI FROM PESIN WHERE PESIN_SATISFIS_NO = %1").arg(sold.slip))
                  .toString(), "Yeni Ad");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PESIN_ADI FROM PESIN WHERE PESIN_SATISFIS_NO = %1").arg(other.slip))
                  .toString(), "Hasan Yürek");
}

// --- the return slip detail's writes ----------------------------------------------------

TEST_F(SlipDetailWriteRefusals, ReturnSlipEdit)
{
    const int slip = saleSlip();
    sale(slip, {.adet = 5, .fiyat = 10});
    sale(slip, {.adet = 5, .fiyat = 10});
    std::vector<ReturnLine> lines = readReturnLines(dm->ReadTransaction(), ek);
    ASSERT_EQ(lines.size(), 2u);
    for (ReturnLine& l : lines) {
        l.AdetIade = 1;
        ASSERT_EQ(ApplyReturnLine(l), ReturnLineStep::Accepted);
    }
    const data::Outcome written = WriteReturn(dm->IBDatabase_ZELP, {musteri, ek, QDate::currentDate(), {}}, lines,
                                              {QStringLiteral("TEST"), QStringLiteral("MERKEZ"), 1});
    ASSERT_TRUE(written.written());
    const SavedReturn good = readSavedReturn(dm->ReadTransaction(), written.key);
    ASSERT_EQ(good.lines.size(), 2u);
    const QDate moved = QDate::currentDate().addDays(-1);
    const std::vector<InvoiceCase<SavedReturn>> cases = {
        {"a new date, one line of two handed", [](SavedReturn& x) { x.lines.pop_back(); },
         data::recordChangedMessage(1)->text},
    };
    expectDeleteRefused<SavedReturn>(db, cases, good, [&](const SavedReturn& x) {
        return saveReturnSlipEdit(dm->IBDatabase_ZELP, x, moved, x.ACIKLAMA);
    });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IADEKALEM WHERE ISLEMTARIHI = '%1'")
                        .arg(moved.toString(Qt::ISODate))), 2);
}

// --- the mark that keeps a sale line out of invoicing ----------------------------------

// A line of a season closed at its end keeps its mark either way; an open
// season's line takes it.
TEST_F(SaleWriteRefusals, FaturaKesimEngeli)
{
    const int closedSlip = saleSlip();
    const int closedLine = sale(closedSlip, {.adet = 1, .fiyat = 10});
    const int keptOut = sale(closedSlip, {.adet = 1, .fiyat = 10});
    books::set(db, "SATISKALEM", keptOut, {{"FATURA_KALEM_RECORD_NO", data::kFaturaKalemKeptOut}});
    books::set(db, "EKHESAP", ek, {{"RECORD_CODE", data::kEkHesapClosed}});
    const int openSlip = books::saleSlip(db, {{"MUSTERIRECORDNO", otherMusteri}, {"EKHESAPRECORDNO", otherEk}});
    const int openLine = books::saleLine(db, {{"SATISFISRECORDNO", openSlip}, {"MUSTERIRECORDNO", otherMusteri},
                                             {"EKHESAPRECORDNO", otherEk}, {"MALRECORDNO", mal}, {"ADET", 1.0},
                                             {"FIYAT", 10.0}, {"TOPLAM", 10.0}});
    struct Mark {
        int line;
        bool keepOut;
    };
    const auto stamp = [&](int line) {
        return db.scalar(QStringLiteral("SELECT RECORD_DATETIME FROM SATISKALEM WHERE RECORD_NO = %1").arg(line))
            .toDateTime();
    };
    const std::vector<InvoiceCase<Mark>> cases = {
        {"a closed season's line kept out", [&](Mark& m) { m = {closedLine, true}; }, data::kSezonKapaliDegismez},
        {"a closed season's line let in again", [&](Mark& m) { m = {keptOut, false}; }, data::kSezonKapaliDegismez},
    };
    const auto mark = [&](const Mark& m) {
        return lists::setFaturaKesimEngeli(dm->IBDatabase_ZELP, m.line, stamp(m.line), m.keepOut);
    };
    for (const InvoiceCase<Mark>& c : cases) {
        SCOPED_TRACE(c.name);
        Mark m{openLine, true};
        c.spoil(m);
        const books::BooksState before = books::booksState(db);
        const QVariant markBefore =
            db.scalar(QStringLiteral("SELECT FATURA_KALEM_RECORD_NO FROM SATISKALEM WHERE RECORD_NO = %1").arg(m.line));
        const data::Outcome out = mark(m);
        EXPECT_EQ(out.status, data::Outcome::Status::Refused);
        EXPECT_EQ(out.check ? out.check->text : QString(), c.text);
        EXPECT_EQ(books::booksState(db), before);
        EXPECT_EQ(
            db.scalar(QStringLiteral("SELECT FATURA_KALEM_RECORD_NO FROM SATISKALEM WHERE RECORD_NO = %1").arg(m.line)),
            markBefore);
    }
    ASSERT_TRUE(mark({openLine, true}).written());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT FATURA_KALEM_RECORD_NO FROM SATISKALEM WHERE RECORD_NO = %1")
                            .arg(openLine)).toInt(), data::kFaturaKalemKeptOut);
}

}  // namespace sale_write_refusals
