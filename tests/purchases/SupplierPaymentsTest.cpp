// The supplier payment entry's checks and rows, and what becomes of a
// given payment later: paid in full or in parts, changed, deleted.
#include "purchases/engine/GivenPapers.h"
#include "purchases/engine/SupplierPayments.h"

#include "SupplierPaymentFixture.h"
#include "HeldCards.h"
#include "TestSupport.h"

#include "documents/engine/CardHold.h"
#include "documents/engine/Postings.h"
#include "documents/engine/WriteChecks.h"
#include "platform/db/Database.h"
#include "platform/db/DbErrorText.h"
#include "platform/db/UnitOfWork.h"
#include "platform/text/ErrorText.h"
#include "records/engine/FirmaRecord.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

using namespace purchases;
using data::CheckKind;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionParams;

namespace {

const QDate kPayToday(2024, 2, 20);

SupplierPayment supplierPayment(PaymentKind kind)
{
    SupplierPayment p;
    p.kind = kind;
    p.firma = 7;
    p.firmaCari = 70;
    p.firmaAdi = QStringLiteral("Tarım Kimya A.Ş.");
    p.islemTarihi = kPayToday;
    p.vade = kPayToday.addDays(30);
    p.banka = 3;
    p.hesap = kind == PaymentKind::Transfer ? 33 : 0;
    p.meblag = 1000;
    p.evrakNo = QStringLiteral("4711");
    return p;
}

}  // namespace

TEST(SupplierPaymentChecks, InOrderWithFocus)
{
    struct Case {
        const char* what;
        std::function<void(SupplierPayment&)> change;
        std::vector<std::pair<QString, QString>> want;   // text, input
    };
    const auto cheque = [](SupplierPayment& p) { p.kind = PaymentKind::Cheque; };
    const auto note = [](SupplierPayment& p) { p.kind = PaymentKind::Note; };
    const std::vector<Case> cases = {
        {"valid cash", [](SupplierPayment&) {}, {}},
        {"no supplier", [](SupplierPayment& p) { p.firma = 0; p.islemTarihi = {}; }, {{kFirmaYok, kInputPayFirma}}},
        {"free payee without name",
         [](SupplierPayment& p) { p.freePayee = true; p.kind = PaymentKind::Note; p.firma = 0; },
         {{kKimeYok, kInputPayee}}},
        {"date ahead", [](SupplierPayment& p) { p.islemTarihi = kPayToday.addDays(1); p.meblag = 0; },
         {{kIslemTarihiIleri, kInputPayDate}}},
        {"date empty", [](SupplierPayment& p) { p.islemTarihi = platform::db::kZeroDate; },
         {{kIslemTarihiBos, kInputPayDate}}},
        {"date earlier asks, then the amount", [](SupplierPayment& p) { p.islemTarihi = kPayToday.addDays(-1); p.meblag = 0; },
         {{kIslemTarihiGeri, kInputPayDate}, {kMeblagYok, kInputPayAmount}}},
        {"amount 0", [](SupplierPayment& p) { p.meblag = 0.004; }, {{kMeblagYok, kInputPayAmount}}},
        {"negative amount", [](SupplierPayment& p) { p.meblag = -5; }, {{kMeblagEksi, kInputPayAmount}}},
        {"cheque due empty", [&](SupplierPayment& p) { cheque(p); p.vade = {}; p.banka = 0; },
         {{kCekVadeBos, kInputPayDue}}},
        {"cheque due before the date", [&](SupplierPayment& p) { cheque(p); p.vade = kPayToday.addDays(-1); },
         {{kCekVadeGeri, kInputPayDue}}},
        {"cheque due today", [&](SupplierPayment& p) { cheque(p); p.vade = kPayToday; }, {}},
        {"cheque 999 days ahead", [&](SupplierPayment& p) { cheque(p); p.vade = kPayToday.addDays(999); }, {}},
        {"cheque 1000 days ahead", [&](SupplierPayment& p) { cheque(p); p.vade = kPayToday.addDays(1000); p.banka = 0; },
         {{kBinGun, kInputPayDue}}},
        {"cheque without bank", [&](SupplierPayment& p) { cheque(p); p.banka = 0; p.evrakNo.clear(); },
         {{kCekBankaYok, kInputPayBank}}},
        {"cheque without number", [&](SupplierPayment& p) { cheque(p); p.evrakNo.clear(); },
         {{kCekSeriYok, kInputPayEvrak}}},
        {"note due empty", [&](SupplierPayment& p) { note(p); p.vade = platform::db::kZeroDate; },
         {{kSenetVadeBos, kInputPayDue}}},
        {"note due before today", [&](SupplierPayment& p) { note(p); p.islemTarihi = kPayToday.addDays(-5);
                                                             p.vade = kPayToday.addDays(-1); },
         {{kIslemTarihiGeri, kInputPayDate}, {kSenetVadeGeri, kInputPayDue}}},
        {"note 1000 days ahead", [&](SupplierPayment& p) { note(p); p.vade = kPayToday.addDays(1000); },
         {{kBinGun, kInputPayDue}}},
        {"note without number", [&](SupplierPayment& p) { note(p); p.evrakNo.clear(); }, {}},
        {"note number beyond the integer range", [&](SupplierPayment& p) { note(p); p.evrakNo = "99999999999"; },
         {{"'99999999999' geçerli bir tam sayı değil.", kInputPayEvrak}}},
        {"transfer without account", [](SupplierPayment& p) { p.kind = PaymentKind::Transfer; p.hesap = 0; },
         {{kHesapYok, kInputPayAccount}}},
    };
    for (const Case& c : cases) {
        SupplierPayment p = supplierPayment(PaymentKind::Cash);
        c.change(p);
        const data::Checks got = paymentChecks(p, kPayToday);
        ASSERT_EQ(got.size(), c.want.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.want[i].first) << c.what;
            EXPECT_EQ(got[i].input, c.want[i].second) << c.what;
        }
        if (got.empty())
            continue;
        if (got.front().text == kIslemTarihiGeri) {
            EXPECT_TRUE(got.front().question) << c.what;
        }
        if (got.back().text == kBinGun || got.back().text == kCekBankaYok) {
            EXPECT_EQ(got.back().kind, CheckKind::Error) << c.what;
        }
        if (got.back().text == kCekVadeBos) {
            EXPECT_EQ(got.back().kind, CheckKind::Information) << c.what;
        }
    }
}

class SupplierPaymentTest : public ::testing::Test {
protected:
    void SetUp() override { books.make(db); }

    PaymentContext context() const { return {QStringLiteral("AYŞE"), QStringLiteral("MERKEZ"), 1, kPayToday}; }

    SupplierPayment payment(PaymentKind kind, double meblag)
    {
        SupplierPayment p = supplierPayment(kind);
        p.firma = books.firma;
        p.firmaCari = books.firmaCari;
        p.banka = books.bank;
        p.hesap = kind == PaymentKind::Transfer ? books.bankCari : 0;
        p.meblag = meblag;
        p.aciklama = QStringLiteral("Mart ödemesi");
        return p;
    }

    int pay(const SupplierPayment& p)
    {
        const data::Outcome out = writePayment(db.connection(), p, context());
        EXPECT_TRUE(out.written()) << (out.error ? out.error->message().toStdString() : std::string());
        return out.key;
    }

    QVariantMap row(const QString& sql)
    {
        Transaction tr(db.connection(), TransactionParams::reader());
        Query q(tr, sql);
        q.exec();
        QVariantMap m;
        if (!q.eof())
            for (int i = 0; i < q.columnCount(); ++i)
                m.insert(q.columnName(i), q.value(i));
        return m;
    }

    int count(const QString& table) { return db.scalar("SELECT COUNT(*) FROM " + table).toInt(); }

    GivenPaper paper(int no)
    {
        Transaction tr(db.connection(), TransactionParams::reader());
        return *readGivenPaper(tr, no);
    }

    GivenPaperContext closeContext() const { return {QStringLiteral("AYŞE"), QStringLiteral("MERKEZ"), 1, kPayToday}; }

    data::Outcome close(int no, bool partial, double amount, int place = 0, bool byHand = false)
    {
        const GivenPaper p = paper(no);
        return closePaper(db.connection(), {no, p.RECORD_DATETIME, byHand, partial, amount, place}, closeContext());
    }

    testsupport::TestDatabase db;
    paytest::PaymentBooks books;
};

TEST_F(SupplierPaymentTest, EachKindWritesItsRows)
{
    // Cash to the default cash account.
    const int cash = pay(payment(PaymentKind::Cash, 1000));
    auto m = row(QStringLiteral("SELECT * FROM CARIISLEM WHERE RECORD_NO = %1").arg(cash));
    EXPECT_EQ(m["RECORD_CODE"].toInt(), 303);
    EXPECT_EQ(m["BORCLUCARIRECORDNO"].toInt(), books.firmaCari);
    EXPECT_EQ(m["ALACAKLICARIRECORDNO"].toInt(), 1);
    EXPECT_EQ(m["REFERANS1RECORDNO"].toInt(), 0);
    EXPECT_EQ(m["REFERANS2RECORDNO"].toInt(), books.firma);
    EXPECT_EQ(m["SUBE"].toString(), "MERKEZ");
    EXPECT_EQ(m["ACIKLAMA"].toString(), "Mart ödemesi");
    auto f = row(QStringLiteral("SELECT * FROM FIRMAODEME WHERE CARIISLEMRECORDNO = %1").arg(cash));
    EXPECT_EQ(f["RECORD_CODE"].toInt(), 1);
    EXPECT_EQ(f["REFERANSRECORDNO"].toInt(), cash);
    EXPECT_EQ(f["FIRMACARIRECORDNO"].toInt(), books.firmaCari);
    EXPECT_EQ(f["VADE"].toDate(), platform::db::kZeroDate);
    EXPECT_TRUE(f["BANKADI"].isNull());
    EXPECT_DOUBLE_EQ(paytest::balanceOf(db, books.firmaCari), 1000);

    // Cash to a chosen general account.
    SupplierPayment chosen = payment(PaymentKind::Cash, 50);
    chosen.hesap = books.ikinciKasa;
    const int cash2 = pay(chosen);
    EXPECT_EQ(row(QStringLiteral("SELECT ALACAKLICARIRECORDNO A FROM CARIISLEM WHERE RECORD_NO = %1").arg(cash2))["A"],
              books.ikinciKasa);

    // A cheque: the paper, 301 against the bank's given-cheques account.
    const int cheque = pay(payment(PaymentKind::Cheque, 2000));
    m = row(QStringLiteral("SELECT * FROM CARIISLEM WHERE RECORD_NO = %1").arg(cheque));
    EXPECT_EQ(m["RECORD_CODE"].toInt(), 301);
    EXPECT_EQ(m["ALACAKLICARIRECORDNO"].toInt(), books.bankCekCari);
    EXPECT_EQ(m["EVRAK"].toString(), "4711");
    const int chequePaper = m["REFERANS1RECORDNO"].toInt();
    auto v = row(QStringLiteral("SELECT * FROM VERILENCEKSENET WHERE RECORD_NO = %1").arg(chequePaper));
    EXPECT_EQ(v["RECORD_CODE"].toInt(), 1);
    EXPECT_EQ(v["DURUMU"].toInt(), 1);
    EXPECT_EQ(v["BANKARECORDNO"].toInt(), books.bank);
    EXPECT_EQ(v["EVRAKNO"].toInt(), 4711);
    EXPECT_EQ(v["VERILENYER"].toString(), "Tarım Kimya A.Ş.");
    EXPECT_EQ(v["VADETARIHI"].toDate(), kPayToday.addDays(30));
    EXPECT_DOUBLE_EQ(v["ODENENMEBLAG"].toDouble(), 0);
    f = row(QStringLiteral("SELECT * FROM FIRMAODEME WHERE CARIISLEMRECORDNO = %1").arg(cheque));
    EXPECT_EQ(f["RECORD_CODE"].toInt(), 3);
    EXPECT_EQ(f["REFERANSRECORDNO"].toInt(), chequePaper);
    EXPECT_EQ(f["BANKADI"].toString(), "ZİRAAT");
    EXPECT_EQ(f["VADE"].toDate(), kPayToday.addDays(30));

    // A note without a number: 0 on the paper, "0" on the movement and record.
    SupplierPayment notePay = payment(PaymentKind::Note, 1500);
    notePay.evrakNo.clear();
    const int note = pay(notePay);
    m = row(QStringLiteral("SELECT * FROM CARIISLEM WHERE RECORD_NO = %1").arg(note));
    EXPECT_EQ(m["RECORD_CODE"].toInt(), 302);
    EXPECT_EQ(m["ALACAKLICARIRECORDNO"].toInt(), 0);
    EXPECT_EQ(m["EVRAK"].toString(), "0");
    v = row(QStringLiteral("SELECT * FROM VERILENCEKSENET WHERE RECORD_NO = %1").arg(m["REFERANS1RECORDNO"].toInt()));
    EXPECT_EQ(v["RECORD_CODE"].toInt(), 2);
    EXPECT_EQ(v["EVRAKNO"].toInt(), 0);
    EXPECT_EQ(v["BANKARECORDNO"].toInt(), 0);
    f = row(QStringLiteral("SELECT * FROM FIRMAODEME WHERE CARIISLEMRECORDNO = %1").arg(note));
    EXPECT_EQ(f["EVRAKNO"].toString(), "0");
    EXPECT_TRUE(f["BANKADI"].isNull());

    // A transfer to the chosen bank account.
    const int transfer = pay(payment(PaymentKind::Transfer, 700));
    m = row(QStringLiteral("SELECT * FROM CARIISLEM WHERE RECORD_NO = %1").arg(transfer));
    EXPECT_EQ(m["RECORD_CODE"].toInt(), 304);
    EXPECT_EQ(m["ALACAKLICARIRECORDNO"].toInt(), books.bankCari);
    EXPECT_EQ(row(QStringLiteral("SELECT RECORD_CODE FROM FIRMAODEME WHERE CARIISLEMRECORDNO = %1").arg(transfer))
                  ["RECORD_CODE"].toInt(), 4);

    EXPECT_DOUBLE_EQ(paytest::balanceOf(db, books.firmaCari), 1000 + 50 + 2000 + 1500 + 700);
    EXPECT_EQ(count("FIRMAODEME"), 5);
    EXPECT_EQ(count("VERILENCEKSENET"), 2);
}

TEST_F(SupplierPaymentTest, FreePayeeGetsPaperAndMovementOnly)
{
    SupplierPayment p = payment(PaymentKind::Cheque, 300);
    p.freePayee = true;
    p.payee = QStringLiteral("Ahmet Yılmaz Nak");   // as long as its column: a longer one is refused
    const int movement = pay(p);
    const auto m = row(QStringLiteral("SELECT * FROM CARIISLEM WHERE RECORD_NO = %1").arg(movement));
    EXPECT_EQ(m["BORCLUCARIRECORDNO"].toInt(), 0);
    EXPECT_EQ(m["REFERANS2RECORDNO"].toInt(), 0);
    const auto v = row(QStringLiteral("SELECT * FROM VERILENCEKSENET WHERE RECORD_NO = %1")
                           .arg(m["REFERANS1RECORDNO"].toInt()));
    EXPECT_EQ(v["FIRMARECORDNO"].toInt(), 0);
    EXPECT_EQ(v["VERILENYER"].toString(), "Ahmet Yılmaz Nak");
    EXPECT_EQ(count("FIRMAODEME"), 0);
    EXPECT_DOUBLE_EQ(paytest::balanceOf(db, books.firmaCari), 0);
}

// A cheque number is given once from one bank, as an invoice serial is
// used once: a second cheque of that number from that bank is refused, and
// while another clerk writes a cheque of the bank the write waits for none
// and writes nothing.
TEST_F(SupplierPaymentTest, AChequeNumberIsGivenOnceFromOneBank)
{
    SupplierPayment first = payment(PaymentKind::Cheque, 100);
    first.evrakNo = QStringLiteral("500");
    pay(first);
    const data::Outcome again = writePayment(db.connection(), first, context());
    EXPECT_EQ(again.status, data::Outcome::Status::Refused);
    ASSERT_TRUE(again.check);
    EXPECT_EQ(again.check->text, kCekNoVerilmis.arg(QStringLiteral("500")));
    EXPECT_EQ(again.check->input, kInputPayEvrak);
    EXPECT_EQ(count("VERILENCEKSENET"), 1);
    EXPECT_EQ(count("CARIISLEM"), 1);

    // Another number, or a note of the same number, is written.
    SupplierPayment next = first;
    next.evrakNo = QStringLiteral("501");
    pay(next);
    SupplierPayment note = payment(PaymentKind::Note, 100);
    note.evrakNo = QStringLiteral("500");
    pay(note);

    // The bank held by another clerk's cheque: nothing written, no wait.
    platform::db::Connection other(db.params());
    Transaction holder(other);
    Query hold(holder, QStringLiteral("SELECT RECORD_NO FROM BANKA WHERE RECORD_NO = %1 WITH LOCK").arg(books.bank));
    hold.exec();
    SupplierPayment third = first;
    third.evrakNo = QStringLiteral("502");
    EXPECT_EQ(writePayment(db.connection(), third, context()).status, data::Outcome::Status::Failed);
    holder.rollback();
    EXPECT_EQ(count("VERILENCEKSENET"), 3);
}

TEST_F(SupplierPaymentTest, AFailedWriteLeavesNothing)
{
    // A bank without its given-cheques account is refused before any row.
    db.exec(QStringLiteral("DELETE FROM CARI WHERE RECORD_NO = %1").arg(books.bankCekCari));
    const data::Outcome refused = writePayment(db.connection(), payment(PaymentKind::Cheque, 10), context());
    EXPECT_EQ(refused.status, data::Outcome::Status::Refused);
    // A text the code page lacks stops the movement after the paper was
    // inserted, refused in Turkish: the unit leaves neither.
    SupplierPayment p = payment(PaymentKind::Note, 10);
    p.aciklama = QStringLiteral("ödeme ✓");
    const data::Outcome failed = writePayment(db.connection(), p, context());
    EXPECT_EQ(failed.status, data::Outcome::Status::Refused);
    ASSERT_TRUE(failed.check);
    EXPECT_EQ(failed.check->text, platform::db::kTextOutsideCharsetText);
    EXPECT_EQ(count("VERILENCEKSENET"), 0);
    EXPECT_EQ(count("CARIISLEM"), 0);
    EXPECT_EQ(count("FIRMAODEME"), 0);
}

// The supplier deleted while another clerk pays him.  The delete, made on
// a second connection, is pending while the payment is saved and committed
// a moment later: the payment waits for it, finds the supplier gone and
// writes nothing.  The other way round, a payment holding the supplier keeps
// his delete from going through, and once committed is history it sees.
TEST_F(SupplierPaymentTest, ASupplierDeletedWhileHeIsPaidIsNeverLeftWithThePayment)
{
    const int movementsBefore = count(QStringLiteral("CARIISLEM"));
    const int paymentsBefore = count(QStringLiteral("FIRMAODEME"));
    {
        SupplierPayment p = payment(PaymentKind::Cash, 250);
        p.firma = books::firm(db, {{"RECORD_ID", 2}, {"ADI", "Tohum Ltd."}});
        p.firmaCari = books::account(db, {{"RECORD_CODE", 17}, {"RECORD_ID", -906}, {"ID", "F0000906"},
                                          {"ADI", "Tohum Ltd."}, {"REFERANSRECORDNO", p.firma}});
        data::Outcome o;
        {
            testsupport::CardDeletedMeanwhile deleted(db.params(), QStringLiteral("FIRMA"), p.firma);
            o = writePayment(db.connection(), p, context());
        }
        EXPECT_EQ(o.status, data::Outcome::Status::Refused);
        ASSERT_TRUE(o.check.has_value());
        EXPECT_EQ(o.check->text, documents::kFirmaBulunamadi);
        EXPECT_EQ(count(QStringLiteral("CARIISLEM")), movementsBefore);
        EXPECT_EQ(count(QStringLiteral("FIRMAODEME")), paymentsBefore);
    }

    Transaction reading(db.connection(), TransactionParams::reader());
    records::FirmaRecord suppliers({db.connection(), reading});
    {
        platform::db::Connection other(db.params());
        platform::db::UnitOfWork paying(other);
        ASSERT_FALSE(documents::holdCards(paying, {{documents::Named::Supplier, books.firma}}));
        testsupport::expectDeleteHeldOff(suppliers, books.firma);
    }
    pay(payment(PaymentKind::Cash, 250));
    EXPECT_EQ(suppliers.remove(suppliers.store().read(books.firma)).status, data::Outcome::Status::Refused);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM FIRMA WHERE RECORD_NO = %1").arg(books.firma)).toInt(), 1);
}

TEST_F(SupplierPaymentTest, NotePaidInPartsThenRefused)
{
    const int movement = pay(payment(PaymentKind::Note, 1000));
    const int no = row(QStringLiteral("SELECT REFERANS1RECORDNO R FROM CARIISLEM WHERE RECORD_NO = %1").arg(movement))["R"].toInt();

    // Partial amounts of 0 and above the remainder are refused.
    EXPECT_EQ(close(no, true, 0).check->text, kKismiSifir);
    EXPECT_EQ(close(no, true, 1000.01).check->text, kKalandanFazla);

    ASSERT_TRUE(close(no, true, 300, books.ikinciKasa).written());
    GivenPaper p = paper(no);
    EXPECT_DOUBLE_EQ(p.ODENENMEBLAG, 300);
    EXPECT_EQ(p.DURUMU, 1);
    ASSERT_TRUE(close(no, true, 700).written());
    p = paper(no);
    EXPECT_DOUBLE_EQ(p.ODENENMEBLAG, 1000);
    EXPECT_EQ(p.DURUMU, 2);

    Transaction tr(db.connection(), TransactionParams::reader());
    const auto payments = readPaperPayments(tr, no);
    ASSERT_EQ(payments.size(), 2u);
    EXPECT_EQ(payments[0].RECORD_CODE, 311);
    EXPECT_DOUBLE_EQ(payments[0].MEBLAG, 300);
    EXPECT_EQ(payments[0].ALACAKLICARIRECORDNO, books.ikinciKasa);
    EXPECT_EQ(payments[0].BORCLUCARIRECORDNO, 0);
    EXPECT_EQ(payments[0].ACIKLAMA, "Elden Senet Ödeme İşlemi");
    EXPECT_DOUBLE_EQ(payments[1].MEBLAG, 700);
    EXPECT_EQ(payments[1].ALACAKLICARIRECORDNO, 1);

    // A paid paper is not closed again.
    const data::Outcome again = close(no, false, 0);
    ASSERT_EQ(again.status, data::Outcome::Status::Refused);
    EXPECT_EQ(again.check->text, kOdemeKapali);
    EXPECT_EQ(readPaperPayments(tr, no).size(), 2u);

    // Taking the last payment back opens the note again.
    ASSERT_TRUE(deletePaperPayment(db.connection(), payments[1].RECORD_NO, payments[1].RECORD_DATETIME).written());
    p = paper(no);
    EXPECT_DOUBLE_EQ(p.ODENENMEBLAG, 300);
    EXPECT_EQ(p.DURUMU, 1);
    // Closed with the box clear: the remainder is paid.
    ASSERT_TRUE(close(no, false, 0).written());
    EXPECT_DOUBLE_EQ(paper(no).ODENENMEBLAG, 1000);
    EXPECT_DOUBLE_EQ(readPaperPayments(tr, no).back().MEBLAG, 700);
}

TEST_F(SupplierPaymentTest, ChequePaidFromTheBankOrByHand)
{
    const int m1 = pay(payment(PaymentKind::Cheque, 2000));
    SupplierPayment second = payment(PaymentKind::Cheque, 500);
    second.evrakNo = QStringLiteral("4712");
    const int m2 = pay(second);
    const auto ref = [&](int m) {
        return row(QStringLiteral("SELECT REFERANS1RECORDNO R FROM CARIISLEM WHERE RECORD_NO = %1").arg(m))["R"].toInt();
    };
    ASSERT_TRUE(close(ref(m1), false, 0).written());
    ASSERT_TRUE(close(ref(m2), false, 0, 0, true).written());
    Transaction tr(db.connection(), TransactionParams::reader());
    const auto bank = readPaperPayments(tr, ref(m1)).at(0);
    EXPECT_EQ(bank.RECORD_CODE, 310);
    EXPECT_EQ(bank.BORCLUCARIRECORDNO, books.bankCekCari);
    EXPECT_EQ(bank.ALACAKLICARIRECORDNO, books.bankCari);
    EXPECT_DOUBLE_EQ(bank.MEBLAG, 2000);
    EXPECT_EQ(bank.ACIKLAMA, "Bankadan Çek Ödeme İşlemi");
    EXPECT_TRUE(bank.EVRAK.isEmpty());
    const auto hand = readPaperPayments(tr, ref(m2)).at(0);
    EXPECT_EQ(hand.ALACAKLICARIRECORDNO, 1);
    EXPECT_EQ(hand.ACIKLAMA, "Elden Çek Ödeme İşlemi");
    EXPECT_EQ(paper(ref(m1)).DURUMU, 2);
    EXPECT_DOUBLE_EQ(paper(ref(m1)).ODENENMEBLAG, 2000);
}

TEST_F(SupplierPaymentTest, DeletionRestoresTheBalance)
{
    pay(payment(PaymentKind::Cash, 1000));
    const double before = paytest::balanceOf(db, books.firmaCari);
    const int cheque = pay(payment(PaymentKind::Cheque, 2000));
    const int cash = pay(payment(PaymentKind::Cash, 250));
    const int no = row(QStringLiteral("SELECT REFERANS1RECORDNO R FROM CARIISLEM WHERE RECORD_NO = %1").arg(cheque))["R"].toInt();
    EXPECT_DOUBLE_EQ(paytest::balanceOf(db, books.firmaCari), before + 2250);

    // A stale stamp is refused with the deletion's own message.
    const GivenPaper shown = paper(no);
    db.exec(QStringLiteral("UPDATE VERILENCEKSENET SET VERILENYER = 'X' WHERE RECORD_NO = %1").arg(no));
    const data::Outcome stale = deleteGivenPaper(db.connection(), no, shown.RECORD_DATETIME);
    ASSERT_EQ(stale.status, data::Outcome::Status::Changed);
    EXPECT_EQ(stale.check->text, kPaperChangedElsewhere);

    ASSERT_TRUE(deleteGivenPaper(db.connection(), no, paper(no).RECORD_DATETIME).written());
    Transaction tr(db.connection(), TransactionParams::reader());
    const auto movement = readPaymentMovement(tr, cash);
    ASSERT_TRUE(deleteMovementPayment(db.connection(), cash, movement->RECORD_DATETIME).written());
    EXPECT_DOUBLE_EQ(paytest::balanceOf(db, books.firmaCari), before);
    EXPECT_EQ(count("VERILENCEKSENET"), 0);
    EXPECT_EQ(count("FIRMAODEME"), 1);
    EXPECT_EQ(count("CARIISLEM"), 1);
}

TEST_F(SupplierPaymentTest, APaperWithAPaymentIsNotDeleted)
{
    const int note = pay(payment(PaymentKind::Note, 1000));
    const int no = row(QStringLiteral("SELECT REFERANS1RECORDNO R FROM CARIISLEM WHERE RECORD_NO = %1").arg(note))["R"].toInt();
    ASSERT_TRUE(close(no, true, 100).written());
    const data::Outcome refused = deleteGivenPaper(db.connection(), no, paper(no).RECORD_DATETIME);
    ASSERT_EQ(refused.status, data::Outcome::Status::Refused);
    EXPECT_EQ(refused.check->text, kOdenmisSilinemez);
    EXPECT_EQ(count("VERILENCEKSENET"), 1);
}

TEST_F(SupplierPaymentTest, EditsCheckAndCarryTheNewFigures)
{
    const int note = pay(payment(PaymentKind::Note, 1000));
    const int no = row(QStringLiteral("SELECT REFERANS1RECORDNO R FROM CARIISLEM WHERE RECORD_NO = %1").arg(note))["R"].toInt();
    ASSERT_TRUE(close(no, true, 400).written());
    GivenPaper p = paper(no);

    struct Case {
        double meblag;
        int days;
        QString want;
    };
    for (const Case& c : std::vector<Case>{{399.99, 5, kMeblagOdenendenAz},
                                           {1000, -1, kVadeGeri},
                                           {1000, 1000, kVadeBinGun},
                                           {1000, 999, {}}}) {
        const data::Checks got = paperEditChecks(p, {no, p.RECORD_DATETIME, c.meblag, kPayToday.addDays(c.days), {}, {}}, kPayToday);
        EXPECT_EQ(got.empty() ? QString() : got.front().text, c.want) << c.meblag << " " << c.days;
    }
    EXPECT_EQ(movementEditChecks({0, {}, 0.99, kPayToday, {}, {}}).front().text, kMeblagSifir);

    // The amount set to what is paid marks the paper paid; the movement and
    // the payment record follow.
    ASSERT_TRUE(savePaperEdit(db.connection(), {no, p.RECORD_DATETIME, 400, kPayToday.addDays(10), QStringLiteral("88"), {}},
                              kPayToday)
                    .written());
    p = paper(no);
    EXPECT_EQ(p.DURUMU, 2);
    EXPECT_EQ(p.EVRAKNO, 88);
    EXPECT_EQ(p.VADETARIHI, kPayToday.addDays(10));
    auto m = row(QStringLiteral("SELECT MEBLAG, EVRAK FROM CARIISLEM WHERE RECORD_NO = %1").arg(note));
    EXPECT_DOUBLE_EQ(m["MEBLAG"].toDouble(), 400);
    EXPECT_EQ(m["EVRAK"].toString(), "88");
    auto f = row(QStringLiteral("SELECT MEBLAG, EVRAKNO, VADE FROM FIRMAODEME WHERE CARIISLEMRECORDNO = %1").arg(note));
    EXPECT_DOUBLE_EQ(f["MEBLAG"].toDouble(), 400);
    EXPECT_EQ(f["VADE"].toDate(), kPayToday.addDays(10));

    // A stale stamp writes nothing.
    const data::Outcome stale =
        savePaperEdit(db.connection(), {no, p.RECORD_DATETIME.addSecs(-60), 500, kPayToday, QStringLiteral("1"), {}},
                      kPayToday);
    EXPECT_EQ(stale.status, data::Outcome::Status::Changed);
    EXPECT_DOUBLE_EQ(paper(no).MEBLAG, 400);

    // A cash payment's edit: movement and record together.
    const int cash = pay(payment(PaymentKind::Cash, 100));
    Transaction tr(db.connection(), TransactionParams::reader());
    const auto shown = readPaymentMovement(tr, cash);
    ASSERT_TRUE(saveMovementEdit(db.connection(), {cash, shown->RECORD_DATETIME, 120, kPayToday.addDays(-2),
                                                   QStringLiteral("12"), {}})
                    .written());
    m = row(QStringLiteral("SELECT MEBLAG, EVRAK, ISLEMTARIHI FROM CARIISLEM WHERE RECORD_NO = %1").arg(cash));
    EXPECT_DOUBLE_EQ(m["MEBLAG"].toDouble(), 120);
    EXPECT_EQ(m["ISLEMTARIHI"].toDate(), kPayToday.addDays(-2));
    f = row(QStringLiteral("SELECT MEBLAG, EVRAKNO, ISLEMTARIHI FROM FIRMAODEME WHERE CARIISLEMRECORDNO = %1").arg(cash));
    EXPECT_DOUBLE_EQ(f["MEBLAG"].toDouble(), 120);
    EXPECT_EQ(f["EVRAKNO"].toString(), "12");
}

// Each edit runs the window's checks itself, against the row as it stands:
// a bad input is refused with its Turkish text and nothing written (rows and
// balances as before); the valid ones are stored as checked.
TEST_F(SupplierPaymentTest, EditsRefuseBadInputsWithNothingWritten)
{
    const int note = pay(payment(PaymentKind::Note, 1000));
    const int paidNote =
        row(QStringLiteral("SELECT REFERANS1RECORDNO R FROM CARIISLEM WHERE RECORD_NO = %1").arg(note))["R"].toInt();
    ASSERT_TRUE(close(paidNote, true, 400).written());
    const int cheque = pay(payment(PaymentKind::Cheque, 500));
    const int unpaid =
        row(QStringLiteral("SELECT REFERANS1RECORDNO R FROM CARIISLEM WHERE RECORD_NO = %1").arg(cheque))["R"].toInt();
    const int cash = pay(payment(PaymentKind::Cash, 100));
    const auto state = [&] {
        return db.scalar(QStringLiteral(
                             "SELECT (SELECT COUNT(*) || ':' || SUM(MEBLAG) || ':' || MAX(EVRAK) || ':' || MIN(ISLEMTARIHI) "
                             "FROM CARIISLEM) || '/' || "
                             "(SELECT COUNT(*) || ':' || SUM(MEBLAG) || ':' || MAX(VADE) || ':' || MIN(ISLEMTARIHI) "
                             "FROM FIRMAODEME) || '/' || "
                             "(SELECT COUNT(*) || ':' || SUM(MEBLAG) || ':' || MAX(VADETARIHI) FROM VERILENCEKSENET) "
                             "FROM RDB$DATABASE"))
                   .toString()
               + QStringLiteral(" %1").arg(paytest::balanceOf(db, books.firmaCari));
    };
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        int paper;
        double meblag;
        QDate vade;
        QString evrak;
        QString refusal;
    };
    const QDate due = kPayToday.addDays(30);
    const std::vector<Case> papers = {
        {"negative", unpaid, -5, due, {}, kMeblagOdenendenAz},
        {"zero", unpaid, 0, due, {}, kMeblagSifir},
        {"below 1", unpaid, 0.99, due, {}, kMeblagSifir},
        {"not a number", unpaid, nan, due, {}, kMeblagSifir},
        {"infinite", unpaid, inf, due, {}, kMeblagSifir},
        {"beyond the books", unpaid, 1e13, due, {}, documents::kMeblagGecersiz},
        {"below what is paid", paidNote, 399.99, due, {}, kMeblagOdenendenAz},
        {"zero on a paper partly paid", paidNote, 0, due, {}, kMeblagOdenendenAz},
        {"due before today", unpaid, 500, kPayToday.addDays(-1), {}, kVadeGeri},
        {"no due date", unpaid, 500, {}, {}, kVadeGeri},
        {"due 1000 days on", unpaid, 500, kPayToday.addDays(1000), {}, kVadeBinGun},
        {"a number that is none", unpaid, 500, due, QStringLiteral("12a"), platform::text::notAWholeNumberText("12a")},
    };
    for (const Case& c : papers) {
        SCOPED_TRACE(c.what);
        const QString before = state();
        const data::Outcome out =
            savePaperEdit(db.connection(), {c.paper, paper(c.paper).RECORD_DATETIME, c.meblag, c.vade, c.evrak, {}},
                          kPayToday);
        ASSERT_EQ(out.status, data::Outcome::Status::Refused);
        EXPECT_EQ(out.check->text, c.refusal);
        EXPECT_EQ(state(), before);
    }
    // The controls: the amount paid marks the note paid; a cheque's new
    // amount is written to the cent that was checked.
    ASSERT_TRUE(savePaperEdit(db.connection(), {paidNote, paper(paidNote).RECORD_DATETIME, 400, due, {}, {}}, kPayToday)
                    .written());
    EXPECT_EQ(paper(paidNote).DURUMU, 2);
    ASSERT_TRUE(savePaperEdit(db.connection(), {unpaid, paper(unpaid).RECORD_DATETIME, 750.004, due, QStringLiteral("9"), {}},
                              kPayToday)
                    .written());
    EXPECT_DOUBLE_EQ(paper(unpaid).MEBLAG, 750);
    EXPECT_DOUBLE_EQ(row(QStringLiteral("SELECT MEBLAG FROM CARIISLEM WHERE RECORD_NO = %1").arg(cheque))["MEBLAG"].toDouble(),
                     750);
    EXPECT_DOUBLE_EQ(
        row(QStringLiteral("SELECT MEBLAG FROM FIRMAODEME WHERE CARIISLEMRECORDNO = %1").arg(cheque))["MEBLAG"].toDouble(), 750);

    struct MovementCase {
        const char* what;
        double meblag;
        QDate tarih;
        QString refusal;
    };
    const std::vector<MovementCase> movements = {
        {"negative", -5, kPayToday, kMeblagSifir},
        {"zero", 0, kPayToday, kMeblagSifir},
        {"below 1", 0.99, kPayToday, kMeblagSifir},
        {"not a number", nan, kPayToday, kMeblagSifir},
        {"infinite", inf, kPayToday, kMeblagSifir},
        {"beyond the books", 1e13, kPayToday, documents::kMeblagGecersiz},
        {"no date", 120, {}, kIslemTarihiYok},
        {"day zero, 30.12.1899", 120, QDate(1899, 12, 30), kIslemTarihiYok},
        {"the year 9999", 120, QDate(9999, 1, 1), documents::kTarihAraligi},
    };
    Transaction tr(db.connection(), TransactionParams::reader());
    const QDateTime stamp = readPaymentMovement(tr, cash)->RECORD_DATETIME;
    tr.commit();
    for (const MovementCase& c : movements) {
        SCOPED_TRACE(c.what);
        const QString before = state();
        const data::Outcome out = saveMovementEdit(db.connection(), {cash, stamp, c.meblag, c.tarih, QStringLiteral("1"), {}});
        ASSERT_EQ(out.status, data::Outcome::Status::Refused);
        EXPECT_EQ(out.check->text, c.refusal);
        EXPECT_EQ(state(), before);
    }
    const double balance = paytest::balanceOf(db, books.firmaCari);
    ASSERT_TRUE(saveMovementEdit(db.connection(), {cash, stamp, 120, kPayToday.addDays(-1), QStringLiteral("1"), {}}).written());
    EXPECT_DOUBLE_EQ(paytest::balanceOf(db, books.firmaCari), balance + 20);
}

// The cash and transfer edit and deletion and the deletion of a paper's
// closing payment are given movements of other kinds: each is refused in
// Turkish and the books stay as they were, the paper's paid amount too.
TEST_F(SupplierPaymentTest, PaymentWritesRefuseMovementsOfOtherKinds)
{
    const int chequeMovement = pay(payment(PaymentKind::Cheque, 500));
    const int cheque =
        row(QStringLiteral("SELECT REFERANS1RECORDNO R FROM CARIISLEM WHERE RECORD_NO = %1").arg(chequeMovement))["R"].toInt();
    const int cash = pay(payment(PaymentKind::Cash, 250));
    const auto movement = [&](int code, int borclu, int alacakli, int ref1, int ref2, double meblag) {
        return books::movement(db, {{"RECORD_CODE", code}, {"BORCLUCARIRECORDNO", borclu},
                                    {"ALACAKLICARIRECORDNO", alacakli}, {"REFERANS1RECORDNO", ref1},
                                    {"REFERANS2RECORDNO", ref2}, {"MEBLAG", meblag}, {"ISLEMTARIHI", kPayToday}});
    };
    const int receipt = movement(9, 1, books.ikinciKasa, 0, 0, 80);
    const int free = movement(513, books.ikinciKasa, books.bankCari, 0, 0, 90);
    const int cashSale = movement(3, 1, 0, 4711, 0, 47.2);
    const int endorsement = movement(320, books.firmaCari, 0, 12, books.firma, 150);
    books::supplierPayment(db, {{"FIRMARECORDNO", books.firma}, {"FIRMACARIRECORDNO", books.firmaCari},
                                {"CARIISLEMRECORDNO", endorsement}, {"MEBLAG", 150.0}});
    // A purchase's movement whose reference happens to be the cheque's number.
    const int purchase = movement(65, 0, books.firmaCari, cheque, books.firma, 47.2);

    struct Case {
        const char* what;
        int movement;
        std::function<data::Outcome(int, const QDateTime&)> write;
    };
    const auto edit = [&](int no, const QDateTime& stamp) {
        return saveMovementEdit(db.connection(), {no, stamp, 120, kPayToday, QStringLiteral("5"), {}});
    };
    const auto remove = [&](int no, const QDateTime& stamp) { return deleteMovementPayment(db.connection(), no, stamp); };
    const auto removeClosing = [&](int no, const QDateTime& stamp) {
        return deletePaperPayment(db.connection(), no, stamp);
    };
    const std::vector<Case> cases = {
        {"cash receipt changed", receipt, edit},         {"cash receipt deleted", receipt, remove},
        {"free movement changed", free, edit},           {"free movement deleted", free, remove},
        {"cash sale's movement changed", cashSale, edit}, {"cash sale's movement deleted", cashSale, remove},
        {"endorsement changed", endorsement, edit},      {"endorsement deleted", endorsement, remove},
        {"given cheque changed", chequeMovement, edit},  {"given cheque deleted", chequeMovement, remove},
        {"purchase as a closing payment", purchase, removeClosing},
        {"cash payment as a closing payment", cash, removeClosing},
        {"given cheque as its own closing payment", chequeMovement, removeClosing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDateTime stamp;
        {
            Transaction tr(db.connection(), TransactionParams::reader());
            stamp = readPaymentMovement(tr, c.movement)->RECORD_DATETIME;
        }
        const books::BooksState before = books::booksState(db);
        const data::Outcome out = c.write(c.movement, stamp);
        EXPECT_EQ(out.status, data::Outcome::Status::Refused);
        ASSERT_TRUE(out.check);
        EXPECT_FALSE(out.check->text.isEmpty());
        EXPECT_TRUE(testsupport::englishWords(out.check->text).isEmpty());
        EXPECT_EQ(books::booksState(db), before);
    }
    EXPECT_DOUBLE_EQ(paper(cheque).ODENENMEBLAG, 0);

    // Their own kinds still go through.
    ASSERT_TRUE(close(cheque, false, 0).written());
    Transaction tr(db.connection(), TransactionParams::reader());
    const auto closing = readPaperPayments(tr, cheque);
    const QDateTime cashStamp = readPaymentMovement(tr, cash)->RECORD_DATETIME;
    tr.commit();
    ASSERT_EQ(closing.size(), 1u);
    ASSERT_TRUE(deletePaperPayment(db.connection(), closing[0].RECORD_NO, closing[0].RECORD_DATETIME).written());
    EXPECT_DOUBLE_EQ(paper(cheque).ODENENMEBLAG, 0);
    EXPECT_TRUE(edit(cash, cashStamp).written());
}

TEST_F(SupplierPaymentTest, EntryReads)
{
    pay(payment(PaymentKind::Cheque, 2000));
    SupplierPayment second = payment(PaymentKind::Cheque, 100);
    second.evrakNo = QStringLiteral("4720");
    second.vade = kPayToday.addDays(30);
    pay(second);
    Transaction tr(db.connection(), TransactionParams::reader());
    EXPECT_EQ(readNextChequeNo(tr, books.bank), 4721);
    EXPECT_FALSE(readNextChequeNo(tr, books.bank + 1000).has_value());
    EXPECT_DOUBLE_EQ(readDueOn(tr, kPayToday.addDays(30)), 2100);
    EXPECT_DOUBLE_EQ(readDueOn(tr, kPayToday.addDays(31)), 0);
    EXPECT_EQ(supplierAccountNo(tr, books.firma), books.firmaCari);
    EXPECT_EQ(readBankCurrentAccounts(tr).size(), 1u);
    EXPECT_EQ(readGeneralAccounts(tr).size(), 2u);
}
