// The supplier payment's write and the given payment's later writes
// (closing, edits, deletions), called straight: each refuses what its window
// would not offer or the stored rows no longer allow, in Turkish, with the
// books as they were; and a card one of them books on, deleted by another
// clerk meanwhile, is never left with the payment.
#include "purchases/engine/GivenPapers.h"
#include "purchases/engine/SupplierPayments.h"
#include "HeldCards.h"

#include "SupplierPaymentFixture.h"
#include "TestSupport.h"

#include "documents/engine/WriteChecks.h"
#include "platform/db/Database.h"
#include "platform/db/UnitOfWork.h"
#include "platform/text/ErrorText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace payment_write_refusals {

using namespace purchases;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionParams;

const QDate kToday(2024, 2, 20);

class PaymentWriteRefusals : public ::testing::Test {
protected:
    void SetUp() override { books.make(db); }

    PaymentContext context() const { return {QStringLiteral("AYŞE"), QStringLiteral("MERKEZ"), 1, kToday}; }
    GivenPaperContext closeContext() const { return {QStringLiteral("AYŞE"), QStringLiteral("MERKEZ"), 1, kToday}; }

    SupplierPayment payment(PaymentKind kind, double meblag, const QString& evrak = QStringLiteral("4711"),
                            int bank = 0) const
    {
        SupplierPayment p;
        p.kind = kind;
        p.firma = books.firma;
        p.firmaCari = books.firmaCari;
        p.firmaAdi = QStringLiteral("Tarım Kimya A.Ş.");
        p.islemTarihi = kToday;
        p.vade = kToday.addDays(30);
        p.banka = bank > 0 ? bank : books.bank;
        p.hesap = kind == PaymentKind::Transfer ? books.bankCari : 0;
        p.meblag = meblag;
        p.evrakNo = evrak;
        return p;
    }

    // The paper of a cheque or note payment written now.
    int paperOf(const SupplierPayment& p)
    {
        const data::Outcome out = writePayment(db.connection(), p, context());
        EXPECT_TRUE(out.written());
        return db.scalar(QStringLiteral("SELECT REFERANS1RECORDNO FROM CARIISLEM WHERE RECORD_NO = %1").arg(out.key))
            .toInt();
    }

    GivenPaper paper(int no)
    {
        Transaction tr(db.connection(), TransactionParams::reader());
        return *readGivenPaper(tr, no);
    }

    QDateTime movementStamp(int no)
    {
        Transaction tr(db.connection(), TransactionParams::reader());
        return readPaymentMovement(tr, no)->RECORD_DATETIME;
    }

    data::Outcome close(int no, bool byHand, bool partial, double amount, int place)
    {
        return closePaper(db.connection(), {no, paper(no).RECORD_DATETIME, byHand, partial, amount, place},
                          closeContext());
    }

    data::Outcome edit(int no, double meblag, const QString& evrak, const QString& payee = {})
    {
        return savePaperEdit(db.connection(), {no, paper(no).RECORD_DATETIME, meblag, kToday.addDays(30), evrak, payee},
                             kToday);
    }

    int count(const QString& sql) { return db.scalar(sql).toInt(); }

    testsupport::TestDatabase db;
    paytest::PaymentBooks books;
};

struct Refusal {
    const char* what;
    std::function<data::Outcome()> write;
    QString text;
};

void expectRefused(testsupport::TestDatabase& db, const std::vector<Refusal>& cases)
{
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        const books::BooksState before = books::booksState(db);
        const data::Outcome out = c.write();
        EXPECT_EQ(out.status, data::Outcome::Status::Refused);
        EXPECT_EQ(out.check ? out.check->text : QString(), c.text);
        EXPECT_EQ(books::booksState(db), before);
    }
}

// The payment entry lists the general accounts to pay cash from and the
// current accounts of the banks in use to transfer from, and pays a free
// payee by cheque, note or transfer only.
TEST_F(PaymentWriteRefusals, SupplierPayment)
{
    const auto pay = [this](std::function<void(SupplierPayment&)> spoil) {
        return [this, spoil] {
            SupplierPayment p = payment(PaymentKind::Cash, 100);
            spoil(p);
            return writePayment(db.connection(), p, context());
        };
    };
    const int otherFirma = books::firm(db, {{"RECORD_ID", 2}, {"ADI", "Tohum Ltd."}});
    const int otherCari =
        books::ownedAccount(db, data::CariKind::Supplier, otherFirma, QStringLiteral("Tohum Ltd."));
    const std::vector<Refusal> cases = {
        {"cash from another supplier's account", pay([otherCari](SupplierPayment& p) { p.hesap = otherCari; }),
         kHesapYok},
        {"cash from a bank's current account", pay([this](SupplierPayment& p) { p.hesap = books.bankCari; }),
         kHesapYok},
        {"a transfer from the cash account", pay([](SupplierPayment& p) { p.kind = PaymentKind::Transfer; p.hesap = 1; }),
         kHesapYok},
        {"a transfer from a bank's given-cheques account",
         pay([this](SupplierPayment& p) { p.kind = PaymentKind::Transfer; p.hesap = books.bankCekCari; }), kHesapYok},
        {"a free payee paid in cash",
         pay([](SupplierPayment& p) { p.freePayee = true; p.payee = QStringLiteral("Ali Veli"); }), kMuhtelifNakitYok},
        // Typed texts longer than their columns, refused by the column's
        // name, never cut.
        {"a free payee of 17 characters",
         pay([](SupplierPayment& p) {
             p.kind = PaymentKind::Note;
             p.freePayee = true;
             p.payee = QStringLiteral("Ali Veli Çiftçi 2");
         }),
         platform::db::textTooLongText(16, 17, QStringLiteral("VERILENYER"))},
        {"a transfer's document of 17 characters",
         pay([this](SupplierPayment& p) {
             p.kind = PaymentKind::Transfer;
             p.hesap = books.bankCari;
             p.evrakNo = QStringLiteral("HAVALE-2024-0001A");
         }),
         platform::db::textTooLongText(16, 17, QStringLiteral("EVRAK"))},
    };
    expectRefused(db, cases);

    // Cash from a general account of the list goes through.
    SupplierPayment good = payment(PaymentKind::Cash, 100);
    good.hesap = books.ikinciKasa;
    const data::Outcome out = writePayment(db.connection(), good, context());
    ASSERT_TRUE(out.written());
    EXPECT_EQ(count(QStringLiteral("SELECT ALACAKLICARIRECORDNO FROM CARIISLEM WHERE RECORD_NO = %1").arg(out.key)),
              books.ikinciKasa);
}

// A given paper paid, changed or deleted later, and a payment taken back:
// each refuses what the stored rows do not allow.
TEST_F(PaymentWriteRefusals, GivenPapers)
{
    const int note = paperOf(payment(PaymentKind::Note, 1000));
    ASSERT_TRUE(close(note, false, true, 400, 0).written());
    const int cheque = paperOf(payment(PaymentKind::Cheque, 500, QStringLiteral("4711")));
    paperOf(payment(PaymentKind::Cheque, 600, QStringLiteral("4712")));
    const int paidCheque = paperOf(payment(PaymentKind::Cheque, 700, QStringLiteral("4713")));
    ASSERT_TRUE(close(paidCheque, false, false, 0, 0).written());
    SupplierPayment free = payment(PaymentKind::Note, 300);
    free.freePayee = true;
    free.payee = QStringLiteral("Ali Veli");
    const int freeNote = paperOf(free);
    const data::Outcome cash = writePayment(db.connection(), payment(PaymentKind::Cash, 250), context());
    ASSERT_TRUE(cash.written());

    // A bank with no current account, and one whose given-cheques account
    // went, each with a cheque on it.
    const int bareBank = books::bank(db, {{"RECORD_ID", 2}, {"ADI", "HALK"}});
    books::account(db, {{"RECORD_CODE", 65}, {"RECORD_ID", -911}, {"ID", "BC000911"}, {"ADI", "HALK VERİLEN ÇEKLER"},
                        {"REFERANSRECORDNO", bareBank}});
    const int bareCheque = paperOf(payment(PaymentKind::Cheque, 800, QStringLiteral("1"), bareBank));
    const int lostBank = books::bank(db, {{"RECORD_ID", 3}, {"ADI", "VAKIF"}});
    books::account(db, {{"RECORD_CODE", 33}, {"RECORD_ID", -912}, {"ID", "BM000912"}, {"ADI", "VAKIF CARİ"},
                        {"REFERANSRECORDNO", lostBank}});
    const int lostCek = books::account(db, {{"RECORD_CODE", 65}, {"RECORD_ID", -913}, {"ID", "BC000913"},
                                            {"ADI", "VAKIF VERİLEN ÇEKLER"}, {"REFERANSRECORDNO", lostBank}});
    const int lostCheque = paperOf(payment(PaymentKind::Cheque, 900, QStringLiteral("1"), lostBank));
    db.exec(QStringLiteral("DELETE FROM CARI WHERE RECORD_NO = %1").arg(lostCek));

    // Written by an older program: a note "paid" 0 in part, and a note paid
    // 400 with a second closing payment of 500 beside it.
    const int zeroPaid = paperOf(payment(PaymentKind::Note, 200));
    const auto closing = [&](int paperNo, double meblag) {
        return books::movement(db, {{"RECORD_CODE", 311}, {"ALACAKLICARIRECORDNO", 1}, {"REFERANS1RECORDNO", paperNo},
                                    {"MEBLAG", meblag}, {"ISLEMTARIHI", kToday}});
    };
    closing(zeroPaid, 0);
    const int overpaid = paperOf(payment(PaymentKind::Note, 1000));
    ASSERT_TRUE(close(overpaid, false, true, 400, 0).written());
    const int extra = closing(overpaid, 500);

    const std::vector<Refusal> cases = {
        {"a note paid from a bank's current account", [&] { return close(note, false, true, 100, books.bankCari); },
         kHesapYok},
        {"a cheque paid by hand from the supplier's account",
         [&] { return close(cheque, true, false, 0, books.firmaCari); }, kHesapYok},
        {"a note paid from an account not there", [&] { return close(note, false, true, 100, 999999); },
         documents::kCariBulunamadi},
        {"a cheque paid from a bank without its current account",
         [&] { return close(bareCheque, false, false, 0, 0); }, kBankaCariHesabiYok},
        {"a cheque whose bank lost its given-cheques account", [&] { return close(lostCheque, true, false, 0, 0); },
         kBankaCekHesabiYok},
        {"a paid cheque's amount changed", [&] { return edit(paidCheque, 800, QStringLiteral("4713")); },
         kOdenmisCekMeblagi},
        {"a cheque numbered below 0", [&] { return edit(cheque, 500, QStringLiteral("-5")); },
         platform::text::notAWholeNumberText(QStringLiteral("-5"))},
        {"a cheque given the number of another cheque of its bank",
         [&] { return edit(cheque, 500, QStringLiteral("4712")); }, kCekNoVerilmis.arg(4712)},
        {"a free payee's note left without its payee", [&] { return edit(freeNote, 300, QStringLiteral("0"), {}); },
         kKimeYok},
        {"a free payee's note given a payee of 17 characters",
         [&] { return edit(freeNote, 300, QStringLiteral("0"), QStringLiteral("Ali Veli Çiftçi 2")); },
         platform::db::textTooLongText(16, 17, QStringLiteral("VERILENYER"))},
        {"a cash payment given a document of 17 characters",
         [&] {
             return saveMovementEdit(db.connection(), {cash.key, movementStamp(cash.key), 250, kToday,
                                                       QStringLiteral("HAVALE-2024-0001A"), {}});
         },
         platform::db::textTooLongText(16, 17, QStringLiteral("EVRAKNO"))},
        {"a cash payment dated after today",
         [&] {
             return saveMovementEdit(db.connection(), {cash.key, movementStamp(cash.key), 250,
                                                       QDate::currentDate().addDays(1), QStringLiteral("1"), {}});
         },
         kIslemTarihiIleri},
        {"a note with a closing payment of 0 deleted",
         [&] { return deleteGivenPaper(db.connection(), zeroPaid, paper(zeroPaid).RECORD_DATETIME); },
         kOdenmisSilinemez},
        {"a closing payment above what its note has paid taken back",
         [&] { return deletePaperPayment(db.connection(), extra, movementStamp(extra)); }, kOdemeyiSilemiyorum},
    };
    expectRefused(db, cases);

    // A part paid from a general account of the list goes through, in the
    // cents that were checked.
    const data::Outcome out = close(note, true, true, 100.004, books.ikinciKasa);
    ASSERT_TRUE(out.written());
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT MEBLAG FROM CARIISLEM WHERE RECORD_NO = %1").arg(out.key)).toDouble(),
                     100);
    EXPECT_DOUBLE_EQ(paper(note).ODENENMEBLAG, 500);
}

// An account a payment books on, deleted on a second connection while the
// payment is saved and committed a moment later: the payment waits for it,
// finds the account gone and writes nothing.
TEST_F(PaymentWriteRefusals, AnAccountDeletedWhileAPaymentBooksOnItIsNeverLeftWithIt)
{
    const int note = paperOf(payment(PaymentKind::Note, 1000));
    struct Case {
        const char* what;
        int account;
        std::function<data::Outcome()> write;
    };
    const int place = books::account(db, {{"RECORD_CODE", 3}, {"RECORD_ID", 921}, {"ID", "00000921"},
                                          {"ADI", "TARLA KASASI"}});
    const int bank = books::bank(db, {{"RECORD_ID", 4}, {"ADI", "İŞ BANKASI"}});
    const int bankCari = books::account(db, {{"RECORD_CODE", 33}, {"RECORD_ID", -922}, {"ID", "BM000922"},
                                             {"ADI", "İŞ BANKASI CARİ"}, {"REFERANSRECORDNO", bank}});
    const std::vector<Case> cases = {
        {"a note paid from a general account", place, [&] { return close(note, false, true, 100, place); }},
        {"a transfer from a bank's current account", bankCari,
         [&] {
             SupplierPayment p = payment(PaymentKind::Transfer, 100);
             p.hesap = bankCari;
             return writePayment(db.connection(), p, context());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int movementsBefore = count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM"));
        data::Outcome o;
        {
            testsupport::CardDeletedMeanwhile deleted(db.params(), QStringLiteral("CARI"), c.account);
            o = c.write();
        }
        EXPECT_EQ(o.status, data::Outcome::Status::Refused);
        EXPECT_EQ(o.check ? o.check->text : QString(), documents::kCariBulunamadi);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM")), movementsBefore);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE BORCLUCARIRECORDNO = %1 OR "
                                       "ALACAKLICARIRECORDNO = %1")
                            .arg(c.account)),
                  0);
    }
    EXPECT_DOUBLE_EQ(paper(note).ODENENMEBLAG, 0);
}

}  // namespace payment_write_refusals
