// Whoever calls a purchase-side write function (a companion program, a
// tool, a later window), it refuses what its window's checks refuse and
// what no balance can hold: one table of bad inputs per write, each refused
// with a message and nothing written, and the good input stored.
#include "HeldCards.h"
#include "SalesTest.h"
#include "SupplierPaymentFixture.h"
#include "WriteRefusals.h"

#include "documents/GoodsReads.h"
#include "documents/engine/InvoiceRows.h"
#include "documents/engine/Postings.h"
#include "documents/engine/WriteChecks.h"
#include "purchases/engine/Openings.h"
#include "purchases/engine/OrderReturn.h"
#include "purchases/engine/PurchaseSave.h"
#include "purchases/engine/SupplierPayments.h"
#include "purchases/engine/SupplierReturn.h"
#include "purchases/engine/Transfer.h"

#include <limits>

namespace purchase_write_refusals {

using namespace purchases;
using books::BadInput;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Purchase {
    PurchaseHeader header;
    PurchaseLines lines{Track::Invoiced};
    PurchaseContext context{QStringLiteral("TEST"), QStringLiteral("MERKEZ"), 1};
};

struct Invoice {
    SupplierReturnHeader header;
    ReturnInvoiceLines lines{};
    documents::InvoiceContext context;
};

struct Slip {
    TransferHeader header;
    TransferLines lines{};
};

struct Payment {
    SupplierPayment payment;
    PaymentContext context;
};

class PurchaseWriteRefusals : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        paying.make(db);
        books::set(db, "FIRMA", paying.firma, {{"VERGIDAIRESI", "KALEKAPI"}, {"VERGINO", "123"}});
        otherFirma = books::firm(db, {{"ADI", "Başka Firma"}});
        otherCari = books::ownedAccount(db, data::CariKind::Supplier, otherFirma, QStringLiteral("Başka Firma"));
        depo2 = books::warehouse(db, {{"ADI", "ŞUBE DEPO"}});
        mal = goods({.adi = "GÜBRE", .barkod = "869001"});
    }

    // A line of goods with its quantity and price, as the entry fills it.
    void fill(PurchaseLines& lines, int n, double adet, double fiyat) const
    {
        LineValues g;
        g.goods = documents::GoodsItem{};
        g.goods->RECORD_NO = mal;
        g.goods->KDVORANI = 18;
        lines.SetLineValues(n, g, QDate::currentDate());
        LineValues v;
        v.adet = adet;
        v.fiyat = fiyat;
        lines.SetLineValues(n, v, QDate::currentDate());
    }

    Purchase purchase(Track track) const
    {
        Purchase p;
        p.header.firma = paying.firma;
        p.header.firmaCari = paying.firmaCari;
        p.header.faturaTarihi = QDate::currentDate();
        p.header.faturaNo = QStringLiteral("123");
        p.lines = PurchaseLines(track);
        fill(p.lines, 1, 10, 10);
        return p;
    }

    // A supplier return of 3 x 10 of the goods, serial 501.
    Invoice supplierReturn()
    {
        Invoice good;
        good.header.firma = paying.firma;
        good.header.adi = QStringLiteral("Tarım Kimya A.Ş.");
        good.header.adres = QStringLiteral("Sanayi Sit. 4");
        good.header.sehir = QStringLiteral("ANTALYA");
        good.header.vergiDairesi = QStringLiteral("KALEKAPI");
        good.header.vergiNo = QStringLiteral("123");
        good.header.faturaTarihi = QDate::currentDate();
        good.header.seriNo = 501;
        good.header.evrak = QStringLiteral("501");
        {
            platform::db::Transaction tr(db.connection(), platform::db::TransactionParams::reader());
            setReturnGoods(good.lines[1], documents::findGoods(tr, QStringLiteral("RECORD_NO"), QString::number(mal)).value());
        }
        setReturnQuantity(good.lines[1], 3);
        setReturnPrice(good.lines[1], 10);
        good.context = {QStringLiteral("TEST"), QStringLiteral("MERKEZ"), QDate::currentDate(), QDateTime::currentDateTime()};
        return good;
    }

    // The cases both tracks refuse alike.
    std::vector<BadInput<Purchase>> purchaseCases() const
    {
        const auto price = [](Purchase& p, int n, double fiyat) {
            p.lines.line(n).fiyat = fiyat;
            p.lines.line(n).tutar = p.lines.line(n).adet * fiyat;
        };
        const int other = otherCari;
        return {
            {"a negative line price while the total stays positive",
             [this, price](Purchase& p) {
                 fill(p.lines, 2, 1, 5);
                 price(p, 2, -5);
             }},
            {"a price not a number", [price](Purchase& p) { price(p, 1, kNaN); }},
            {"an infinite price", [price](Purchase& p) { price(p, 1, kInf); }},
            {"a zero quantity", [](Purchase& p) { p.lines.line(1).adet = 0; }},
            {"a negative quantity", [](Purchase& p) { p.lines.line(1).adet = -10; }},
            {"a negative share", [](Purchase& p) { p.lines.line(1).shares[0] = WarehouseShare{1, "MERKEZ", -4}; }},
            {"a share to a warehouse not there", [](Purchase& p) { p.lines.line(1).shares[0] = WarehouseShare{999, "", 4}; }},
            {"goods not there", [](Purchase& p) { p.lines.line(1).mal = 999999; }},
            {"supplier account 0", [](Purchase& p) { p.header.firmaCari = 0; }},
            {"the cash box as the supplier's account", [](Purchase& p) { p.header.firmaCari = 1; }},
            {"another supplier's account", [other](Purchase& p) { p.header.firmaCari = other; }},
            {"a supplier not there", [](Purchase& p) { p.header.firma = 999999; }},
            {"no supplier", [](Purchase& p) { p.header.firma = 0; }},
            {"document number 1'0", [](Purchase& p) { p.header.faturaNo = QStringLiteral("1'0"); }},
            {"date 31.12.1899", [](Purchase& p) { p.header.faturaTarihi = QDate(1899, 12, 31); }},
            {"date 9999", [](Purchase& p) { p.header.faturaTarihi = QDate(9999, 1, 1); }},
            {"no lines", [](Purchase& p) { p.lines.clear(1, QDate::currentDate()); }},
            {"a default warehouse not there", [](Purchase& p) { p.context.depoRECORDNO = 999; }},
            {"a note of 129 characters", [](Purchase& p) { p.header.aciklama = QString(129, u'N'); }},
        };
    }

    paytest::PaymentBooks paying;
    int otherFirma = 0, otherCari = 0, depo2 = 0, mal = 0;
};

TEST_F(PurchaseWriteRefusals, Purchase)
{
    auto cases = purchaseCases();
    cases.push_back({"a negative cost", [](Purchase& p) { p.header.costs[0] = {QStringLiteral("NAKLİYE"), -50, 0}; }});
    cases.push_back({"a cost not a number", [](Purchase& p) { p.header.costs[1] = {QStringLiteral("HAMMAL"), kNaN, 0}; }});
    books::expectRefusedThenWritten<Purchase>(db, purchase(Track::Invoiced), cases, [&](const Purchase& p) {
        return writePurchase(db.connection(), Track::Invoiced, p.header, p.lines, p.context);
    });
    EXPECT_EQ(paytest::balanceOf(db, paying.firmaCari), -118);
}

TEST_F(PurchaseWriteRefusals, OrderReturn)
{
    books::expectRefusedThenWritten<Purchase>(db, purchase(Track::Order), purchaseCases(),
                                              [&](const Purchase& p) {
        return writeOrderReturn(db.connection(), p.header, p.lines, p.context);
    });
    EXPECT_EQ(db.scalar("SELECT EVRAKNO FROM ALISIADE").toInt(), 123);
    EXPECT_EQ(paytest::balanceOf(db, paying.firmaCari), 100);
}

TEST_F(PurchaseWriteRefusals, SupplierReturn)
{
    const Invoice good = supplierReturn();
    books::invoice(db, {{"FATURASERINO", 500}});
    const std::vector<BadInput<Invoice>> cases = {
        {"an invoice without lines", [](Invoice& i) { i.lines = {}; }},
        {"a zero quantity", [](Invoice& i) { i.lines[1].adet = 0; }},
        {"a negative quantity", [](Invoice& i) { i.lines[1].adet = -3; }},
        {"a price not a number", [](Invoice& i) { i.lines[1].fiyat = kNaN; }},
        {"a negative price", [](Invoice& i) { i.lines[1].fiyat = -10; }},
        {"an empty supplier name", [](Invoice& i) { i.header.adi.clear(); }},
        {"no address", [](Invoice& i) { i.header.adres.clear(); }},
        {"no serial", [](Invoice& i) { i.header.seriNo = 0; }},
        {"a serial another invoice holds", [](Invoice& i) { i.header.seriNo = 500; }},
        {"date 31.12.1899", [](Invoice& i) { i.header.faturaTarihi = QDate(1899, 12, 31); }},
        {"date 9999", [](Invoice& i) { i.header.faturaTarihi = QDate(9999, 1, 1); }},
        {"a supplier not there", [](Invoice& i) { i.header.firma = 999999; }},
        {"a supplier without its account", [this](Invoice& i) { i.header.firma = books::firm(db, {{"ADI", "Yeni"}}); }},
        {"goods not there", [](Invoice& i) { i.lines[1].goods.RECORD_NO = 999999; }},
        {"a note of 129 characters", [](Invoice& i) { i.header.aciklama = QString(129, u'N'); }},
    };
    // Each case under a serial of its own, so that one stored before it
    // does not take the next one's.
    int serial = good.header.seriNo;
    books::expectRefusedThenWritten<Invoice>(db, good, cases, [&](const Invoice& i) {
        Invoice own = i;
        if (own.header.seriNo == good.header.seriNo)
            own.header.seriNo = ++serial;
        return writeSupplierReturn(db.connection(), own.header, own.lines, own.context);
    });
}

TEST_F(PurchaseWriteRefusals, Transfer)
{
    Slip good;
    good.header.giren = depo2;
    good.header.cikan = 1;
    good.header.tarih = QDate::currentDate();
    setTransferGoods(good.lines[1], mal, 1, 1, QStringLiteral("M1"), QStringLiteral("GÜBRE"));
    setTransferQuantity(good.lines[1], 4);
    const std::vector<BadInput<Slip>> cases = {
        {"a receiving warehouse not there", [](Slip& s) { s.header.giren = 999; }},
        {"a giving warehouse not there", [](Slip& s) { s.header.cikan = 999; }},
        {"the same warehouse twice", [](Slip& s) { s.header.giren = 1; }},
        {"goods not there", [](Slip& s) { s.lines[1].malRecordNo = 999999; }},
        {"a zero quantity", [](Slip& s) { s.lines[1].adet = 0; }},
        {"a negative quantity", [](Slip& s) { s.lines[1].adet = -4; }},
        {"a quantity not a number", [](Slip& s) { s.lines[1].adet = kNaN; }},
        {"date 31.12.1899", [](Slip& s) { s.header.tarih = QDate(1899, 12, 31); }},
        {"date 9999", [](Slip& s) { s.header.tarih = QDate(9999, 1, 1); }},
    };
    books::expectRefusedThenWritten<Slip>(db, good, cases, [&](const Slip& s) {
        return WriteTransfer(db.connection(), s.header, s.lines, QStringLiteral("TEST"), QDate::currentDate());
    });
}

TEST_F(PurchaseWriteRefusals, Payment)
{
    Payment good;
    good.payment.kind = PaymentKind::Cash;
    good.payment.firma = paying.firma;
    good.payment.firmaCari = paying.firmaCari;
    good.payment.firmaAdi = QStringLiteral("Tarım Kimya A.Ş.");
    good.payment.islemTarihi = QDate::currentDate();
    good.payment.meblag = 100;
    good.context = {QStringLiteral("TEST"), QStringLiteral("MERKEZ"), 1, QDate::currentDate()};
    const auto cheque = [this](Payment& p) {
        p.payment.kind = PaymentKind::Cheque;
        p.payment.banka = paying.bank;
        p.payment.vade = QDate::currentDate().addDays(30);
        p.payment.evrakNo = QStringLiteral("4711");
    };
    const std::vector<BadInput<Payment>> cases = {
        {"a negative amount", [](Payment& p) { p.payment.meblag = -100; }},
        {"a zero amount", [](Payment& p) { p.payment.meblag = 0; }},
        {"an amount not a number", [](Payment& p) { p.payment.meblag = kNaN; }},
        {"an amount of 1e15", [](Payment& p) { p.payment.meblag = 1e15; }},
        {"no supplier", [](Payment& p) { p.payment.firma = 0; }},
        {"a supplier not there", [](Payment& p) { p.payment.firma = 999999; }},
        {"the cash box as the supplier's account", [](Payment& p) { p.payment.firmaCari = 1; }},
        {"account 0 for a supplier that has one", [](Payment& p) { p.payment.firmaCari = 0; }},
        {"another supplier's account", [this](Payment& p) { p.payment.firmaCari = otherCari; }},
        {"date 31.12.1899", [](Payment& p) { p.payment.islemTarihi = QDate(1899, 12, 31); }},
        {"date 9999", [](Payment& p) { p.payment.islemTarihi = QDate(9999, 1, 1); }},
        {"cash from an account not there", [](Payment& p) { p.payment.hesap = 999999; }},
        {"a transfer without its account", [](Payment& p) { p.payment.kind = PaymentKind::Transfer; }},
        {"a cheque on a bank not there", [&](Payment& p) { cheque(p); p.payment.banka = 999999; }},
        {"a cheque without its bank", [&](Payment& p) { cheque(p); p.payment.banka = 0; }},
    };
    books::expectRefusedThenWritten<Payment>(db, good, cases, [&](const Payment& p) {
        return writePayment(db.connection(), p.payment, p.context);
    });
    EXPECT_EQ(paytest::balanceOf(db, paying.firmaCari), 100);
}

// A supplier's opening balance is dated as a document is: none, day zero
// (30.12.1899) and 9999 are refused in Turkish, nothing stored.
TEST_F(PurchaseWriteRefusals, SupplierOpening)
{
    OpeningEdit good;
    good.borc = 1500;
    good.alacak = 250;
    good.tarih = QDate::currentDate();
    good.aciklama = QStringLiteral("Devir");
    const std::vector<BadInput<OpeningEdit>> cases = {
        {"no date", [](OpeningEdit& e) { e.tarih = QDate(); }},
        {"date 30.12.1899", [](OpeningEdit& e) { e.tarih = QDate(1899, 12, 30); }},
        {"date 31.12.1899", [](OpeningEdit& e) { e.tarih = QDate(1899, 12, 31); }},
        {"date 01.01.9999", [](OpeningEdit& e) { e.tarih = QDate(9999, 1, 1); }},
        {"only the credit side, date 9999", [](OpeningEdit& e) { e.borc = 0; e.tarih = QDate(9999, 1, 1); }},
    };
    books::expectRefusedThenWritten<OpeningEdit>(db, good, cases, [&](const OpeningEdit& e) {
        const data::Outcome out = saveSupplierOpening(
            db.connection(), readSupplierOpening(dm->ReadTransaction(), paying.firma), e, "TEST", "MERKEZ");
        EXPECT_TRUE(out.written() || (out.check && out.check->text == documents::kTarihAraligi));
        return out;
    });
    EXPECT_DOUBLE_EQ(paytest::balanceOf(db, paying.firmaCari), 1250);

    // A change of the stored rows is held to the same.
    OpeningEdit changed = good;
    changed.borc = 2000;
    changed.tarih = QDate(1899, 12, 30);
    const data::Outcome out = saveSupplierOpening(
        db.connection(), readSupplierOpening(dm->ReadTransaction(), paying.firma), changed, "TEST", "MERKEZ");
    EXPECT_EQ(out.status, data::Outcome::Status::Refused);
    EXPECT_EQ(paytest::balanceOf(db, paying.firmaCari), 1250);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM CARIISLEM WHERE ISLEMTARIHI < '1900-01-01'").toInt(), 0);
}

// --- what the entries store, as their windows work it, and what a delete takes ---------------

using books::ToldInput;

// A purchase line as the entry makes it: discounts and VAT as rates, shares
// no more than the quantity, the amount its quantity times its price,
// dates a document takes; the order return's line the same.
TEST_F(PurchaseWriteRefusals, PurchaseLinesAsTheEntryMakesThem)
{
    const auto amountOfOne = [](Purchase& p) { p.lines.line(1).tutar = 1; };
    const std::vector<ToldInput<Purchase>> cases = {
        {"a discount of -10", [](Purchase& p) { p.lines.line(1).isk3 = -10; }, documents::kIskontoAraligi},
        {"a VAT rate of 150", [](Purchase& p) { p.lines.line(1).kdv = 150; }, documents::kKdvOraniAraligi},
        {"15 given to another warehouse of a line of 10",
         [this](Purchase& p) { p.lines.line(1).shares[0] = WarehouseShare{depo2, "ŞUBE DEPO", 15}; }, kDagitilanFazla},
        {"an amount of 1 for 10 x 10", amountOfOne, documents::kToplamUyusmuyor},
        {"an expiry date in 2100", [](Purchase& p) { p.lines.line(1).sonKul = QDate(2100, 1, 1); },
         documents::kTarihAraligi},
        {"a production date of 31.12.1899", [](Purchase& p) { p.lines.line(1).imal = QDate(1899, 12, 31); },
         documents::kTarihAraligi},
    };
    books::expectToldAndUnstored<Purchase>(db, [&] { return purchase(Track::Invoiced); }, cases, [&](const Purchase& p) {
        return writePurchase(db.connection(), Track::Invoiced, p.header, p.lines, p.context);
    });
    books::expectToldAndUnstored<Purchase>(db, [&] { return purchase(Track::Order); },
                                           {{"an amount of 1 for 10 x 10", amountOfOne, documents::kToplamUyusmuyor}},
                                           [&](const Purchase& p) {
        return writeOrderReturn(db.connection(), p.header, p.lines, p.context);
    });
}

TEST_F(PurchaseWriteRefusals, ASupplierReturnLinesAmountIsItsQuantityTimesItsPrice)
{
    const Invoice good = supplierReturn();
    const std::vector<ToldInput<Invoice>> cases = {
        {"an amount of 1 for 3 x 10", [](Invoice& i) { i.lines[1].tutar = 1; }, documents::kToplamUyusmuyor},
        {"an amount of 300 for 3 x 10", [](Invoice& i) { i.lines[1].tutar = 300; }, documents::kToplamUyusmuyor},
    };
    int serial = good.header.seriNo;
    books::expectToldAndUnstored<Invoice>(db, [&] {
        Invoice own = good;
        own.header.seriNo = ++serial;   // none taken by a case another code stored
        return own;
    }, cases, [&](const Invoice& i) {
        return writeSupplierReturn(db.connection(), i.header, i.lines, i.context);
    });
    // Tax data typed after the lines were valued leave the amount unrounded:
    // it is still the line's.
    Invoice repriced = good;
    repriced.lines[1].kdvliFiyat = 11.8 * 1.0005;
    repriceReturnLines(repriced.lines);
    EXPECT_TRUE(writeSupplierReturn(db.connection(), repriced.header, repriced.lines, repriced.context).written());
}

// The return's delete takes the return's own lines, all of them.
TEST_F(PurchaseWriteRefusals, OrderReturnDelete)
{
    Purchase two = purchase(Track::Order);
    fill(two.lines, 2, 4, 5);
    const auto written = [&] {
        const int key = writeOrderReturn(db.connection(), two.header, two.lines, two.context).key;
        EXPECT_GT(key, 0);
        return readOrderReturn(dm->ReadTransaction(), key).value();
    };
    const SavedReturn other = written();
    const QString changed = QStringLiteral("İlgili kayıt bir başkası tarafından DEĞİŞTİRİLMİŞ.!!!");
    const std::vector<ToldInput<SavedReturn>> cases = {
        {"the copy without its lines", [](SavedReturn& r) { r.lines.clear(); }, changed},
        {"the copy without its second line", [](SavedReturn& r) { r.lines.pop_back(); }, changed},
        {"another return's line in the copy", [&](SavedReturn& r) { r.lines.push_back(other.lines[0]); }, changed},
    };
    books::expectToldAndUnstored<SavedReturn>(db, written, cases, [&](const SavedReturn& r) {
        return deleteOrderReturn(db.connection(), r);
    });
    EXPECT_TRUE(deleteOrderReturn(db.connection(), written()).written());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ALISIADEKALEM WHERE ALISIADERECORDNO = %1")
                            .arg(other.RECORD_NO)).toInt(), 2);
}

// The transfer's delete takes the slip's own movements only.
TEST_F(PurchaseWriteRefusals, TransferDelete)
{
    Slip good;
    good.header.giren = depo2;
    good.header.cikan = 1;
    good.header.tarih = QDate::currentDate();
    setTransferGoods(good.lines[1], mal, 1, 1, QStringLiteral("M1"), QStringLiteral("GÜBRE"));
    setTransferQuantity(good.lines[1], 4);
    const auto written = [&] {
        const int key = WriteTransfer(db.connection(), good.header, good.lines, "TEST", QDate::currentDate()).key;
        EXPECT_GT(key, 0);
        return readTransferSlip(dm->ReadTransaction(), key);
    };
    const TransferSlip other = written();
    const Purchase bought = purchase(Track::Invoiced);
    ASSERT_TRUE(writePurchase(db.connection(), Track::Invoiced, bought.header, bought.lines, bought.context).written());
    const TransferMovement purchased{
        db.scalar("SELECT FIRST 1 RECORD_NO FROM DEPOISLEM WHERE RECORD_CODE = 3").toInt(),
        db.scalar("SELECT FIRST 1 RECORD_DATETIME FROM DEPOISLEM WHERE RECORD_CODE = 3").toDateTime()};
    const std::vector<ToldInput<TransferSlip>> cases = {
        {"another slip's movement in the copy", [&](TransferSlip& t) { t.movements.push_back(other.movements[0]); },
         kTransferChanged},
        {"a purchase's stock movement in the copy", [&](TransferSlip& t) { t.movements.push_back(purchased); },
         kTransferChanged},
    };
    books::expectToldAndUnstored<TransferSlip>(db, written, cases, [&](const TransferSlip& t) {
        return deleteTransfer(db.connection(), t);
    });
    EXPECT_TRUE(deleteTransfer(db.connection(), written()).written());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM DEPOISLEM WHERE REFERANSRECORDNO = %1 AND RECORD_CODE = 33")
                            .arg(other.recordNo)).toInt(), 2);
}

// A supplier's opening books on the supplier's own account and rewrites or
// deletes its own opening rows only, whatever the entry's copy says.
TEST_F(PurchaseWriteRefusals, SupplierOpeningAsStored)
{
    const Purchase bought = purchase(Track::Invoiced);
    ASSERT_TRUE(writePurchase(db.connection(), Track::Invoiced, bought.header, bought.lines, bought.context).written());
    const int purchaseMovement = db.scalar("SELECT RECORD_NO FROM CARIISLEM WHERE RECORD_CODE = 65").toInt();
    const QDateTime purchaseStamp = db.scalar("SELECT RECORD_DATETIME FROM CARIISLEM WHERE RECORD_CODE = 65").toDateTime();
    // The other supplier's opening debit.
    OpeningEdit theirs;
    theirs.borc = 300;
    theirs.tarih = QDate::currentDate();
    ASSERT_TRUE(saveSupplierOpening(db.connection(), readSupplierOpening(dm->ReadTransaction(), otherFirma), theirs,
                                    "TEST", "MERKEZ").written());
    const SupplierOpening otherOpening = readSupplierOpening(dm->ReadTransaction(), otherFirma);

    struct Opening {
        SupplierOpening read;
        OpeningEdit edit;
    };
    // A third supplier, without an opening.
    const int third = books::firm(db, {{"ADI", "Üçüncü Firma"}});
    const int thirdCari = books::ownedAccount(db, data::CariKind::Supplier, third, QStringLiteral("Üçüncü Firma"));
    // The supplier's opening as read before any: each case starts without one.
    const auto fresh = [&] {
        db.exec(QStringLiteral("DELETE FROM CARIISLEM WHERE RECORD_CODE = 60 AND %1 IN (BORCLUCARIRECORDNO, "
                               "ALACAKLICARIRECORDNO)").arg(paying.firmaCari));
        Opening o{readSupplierOpening(dm->ReadTransaction(), paying.firma), {}};
        o.edit.borc = 1500;
        o.edit.tarih = QDate::currentDate();
        o.edit.aciklama = QStringLiteral("Devir");
        return o;
    };
    const std::vector<ToldInput<Opening>> cases = {
        {"another supplier's account in the copy", [&](Opening& o) { o.read.cari = thirdCari; },
         documents::kFirmaCariYok},
        {"a supplier not there", [](Opening& o) { o.read.firma = 999999; }, documents::kFirmaBulunamadi},
        {"the purchase's movement as the opening credit, zeroed to delete it",
         [&](Opening& o) {
             o.read.alacak = {purchaseMovement, purchaseStamp, 118, QDate::currentDate(), {}};
             o.edit.alacak = 0;
         },
         kDevirAradaKaydedildi},
        {"another supplier's opening as the debit, rewritten",
         [&](Opening& o) { o.read.borc = otherOpening.borc; }, kDevirAradaKaydedildi},
        {"an amount not a number", [](Opening& o) { o.edit.borc = std::numeric_limits<double>::quiet_NaN(); },
         documents::kMeblagGecersiz},
        {"an infinite amount", [](Opening& o) { o.edit.alacak = std::numeric_limits<double>::infinity(); },
         documents::kMeblagGecersiz},
    };
    books::expectToldAndUnstored<Opening>(db, fresh, cases, [&](const Opening& o) {
        return saveSupplierOpening(db.connection(), o.read, o.edit, "TEST", "MERKEZ");
    });
    const Opening good = fresh();
    ASSERT_TRUE(saveSupplierOpening(db.connection(), good.read, good.edit, "TEST", "MERKEZ").written());
    EXPECT_DOUBLE_EQ(paytest::balanceOf(db, paying.firmaCari), 1500 - 118);
}

// A supplier deleted by another clerk while its opening is saved: the
// opening waits for the delete and is refused, never left on the account
// of a supplier that is gone.
TEST_F(PurchaseWriteRefusals, ASupplierDeletedWhileItsOpeningIsSavedIsNeverLeftWithIt)
{
    const int firma = books::firm(db, {{"ADI", "Silinen Firma"}});
    const int cari = books::ownedAccount(db, data::CariKind::Supplier, firma, QStringLiteral("Silinen Firma"));
    const SupplierOpening read = readSupplierOpening(dm->ReadTransaction(), firma);
    OpeningEdit edit;
    edit.borc = 500;
    edit.tarih = QDate::currentDate();
    data::Outcome out;
    {
        testsupport::CardDeletedMeanwhile deleted(db.params(), QStringLiteral("FIRMA"), firma);
        out = saveSupplierOpening(db.connection(), read, edit, "TEST", "MERKEZ");
    }
    EXPECT_FALSE(out.written());
    EXPECT_EQ(out.check ? out.check->text : QString(), documents::kFirmaBulunamadi);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE BORCLUCARIRECORDNO = %1").arg(cari)).toInt(),
              0);
}

}  // namespace purchase_write_refusals
