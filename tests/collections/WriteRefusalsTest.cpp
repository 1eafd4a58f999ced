// Whoever calls a write function, it refuses what its window's checks
// refuse, and the ledger refuses what no balance can hold: each class of
// bad input, case by case, with nothing written.
#include "PaperBooks.h"
#include "WriteRefusals.h"

#include "collections/engine/AccountMovements.h"
#include "collections/engine/BankMovements.h"
#include "collections/engine/CardReceivables.h"
#include "collections/engine/Collection.h"
#include "collections/engine/PaperWrites.h"
#include "documents/engine/Postings.h"
#include "documents/engine/WriteChecks.h"

#include <limits>

namespace write_refusals_test {

using namespace collections;

// NaN answers false to every ordered comparison, so a check written as "refuse if below 1 or above
// the limit" would let it through. It therefore has cases of its own next to infinity, which a
// plain upper limit does catch.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Adds the row count and the movement context to the inherited books. Several tests expect
// ledgerRows() to be exactly 0 without taking a count first, so the set-up must leave those tables
// empty; rows posted there would fail the tests before any write is tried.
class WriteRefusalsTest : public PaperBooks {
protected:
    // Counts cannot be negative, so the sum is 0 just when all three tables are empty. A write
    // that leaves rows in another table goes unseen here, which is why the tests also look at the
    // paper itself or at the state of the books.
    int ledgerRows() { return count("SELECT COUNT(*) FROM CARIISLEM") + count("SELECT COUNT(*) FROM FIRMAODEME")
                              + count("SELECT COUNT(*) FROM DEPOISLEM"); }
    // The second value is the branch, the one a later test replaces with an overlong text.
    collections::MovementContext movementContext() const { return {QStringLiteral("TEST"), QStringLiteral("MERKEZ"), 1}; }
};

// The cash box, bank and free movement entries: one table of movements that
// a window would never let through.
TEST_F(WriteRefusalsTest, AccountMovementsRefuseWhatTheirWindowsRefuse)
{
    // borclu is the debited account and alacakli the credited one; 0 stands for no account and 1
    // is the cash box. A receipt (9) debits the cash box and a payment (17) credits it; a deposit
    // (18) debits the bank and a withdrawal (19) credits it; a free movement (513) joins two
    // accounts.
    struct Case {
        const char* name;
        int code;
        int borclu;
        int alacakli;
        double meblag;
    };
    // An account that is there, so that a row with a bad amount is not refused for a missing party
    // instead.
    const int other = masrafCari;
    // Each row has one fault and is otherwise good, so a refusal can be traced to the rule in its
    // name. 0.99 lies just under the smallest amount taken, 1, while 1e15 is finite but too large.
    const std::vector<Case> cases = {
        {"receipt of NaN", 9, 1, other, kNaN},
        {"receipt of infinity", 9, 1, other, kInf},
        {"negative payment", 17, other, 1, -50},
        {"zero payment", 17, other, 1, 0},
        {"payment below one", 17, other, 1, 0.99},
        {"receipt of 1e15", 9, 1, other, 1e15},
        {"receipt into the cash box from itself", 9, 1, 1, 100},
        {"receipt from no account", 9, 1, 0, 100},
        {"deposit into no bank", 18, 0, 1, 100},
        {"deposit from no account", 18, bankaCari, 0, 100},
        {"withdrawal of NaN", 19, 1, bankaCari, kNaN},
        {"free movement with one side", 513, other, 0, 100},
        {"free movement with the other side only", 513, 0, other, 100},
        {"free movement to the same account", 513, other, other, 100},
        {"free movement of a negative amount", 513, other, bankaCari, -1},
        {"free movement of 1e15", 513, other, bankaCari, 1e15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        collections::AccountMovement m;
        m.code = c.code;
        m.borclu = c.borclu;
        m.alacakli = c.alacakli;
        m.meblag = c.meblag;
        m.islemTarihi = QDate::currentDate();
        const data::Outcome out = collections::insertAccountMovement(dm->IBDatabase_ZELP, m, movementContext());
        EXPECT_EQ(out.status, data::Outcome::Status::Refused);
        // ASSERT rather than EXPECT, because the next line reads through out.check. If it is empty
        // the test ends here and the remaining rows are not tried.
        ASSERT_TRUE(out.check);
        EXPECT_FALSE(out.check->text.isEmpty());
        // Looked at inside the loop so that the trace names the row that wrote something. Nothing
        // is cleaned up between rows, so the ones after it would then fail here too.
        EXPECT_EQ(ledgerRows(), 0);
    }

    // A change is held to the same checks.
    const int no = books::movement(db, {{"RECORD_CODE", 513}, {"INSERTDATE", QDate::currentDate()}, {"SUBE", "M"},
                                        {"USERADI", "T"}, {"BORCLUCARIRECORDNO", other},
                                        {"ALACAKLICARIRECORDNO", bankaCari}, {"ISLEMTARIHI", QDate::currentDate()},
                                        {"MEBLAG", 100.0}});
    // The row was stored with 100 straight through the books helper, so an update has something
    // good to spoil.
    for (const double bad : {kNaN, -5.0, 1e15}) {
        auto m = *collections::readAccountMovement(dm->ReadTransaction(), no, {513});
        m.meblag = bad;
        EXPECT_EQ(collections::updateAccountMovement(dm->IBDatabase_ZELP, m, collections::MovementEdit::Accounts,
                                                     movementContext()).status,
                  data::Outcome::Status::Refused)
            << bad;
        // Read again to drop the bad amount: with 100 back in place, the two equal accounts are
        // the one fault left.
        m = *collections::readAccountMovement(dm->ReadTransaction(), no, {513});
        m.alacakli = m.borclu;
        EXPECT_EQ(collections::updateAccountMovement(dm->IBDatabase_ZELP, m, collections::MovementEdit::Accounts,
                                                     movementContext()).status,
                  data::Outcome::Status::Refused);
        // The row must still hold the 100 it was stored with. A row count could not show this,
        // since an update that went through would leave the count as it was.
        EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT MEBLAG FROM CARIISLEM WHERE RECORD_NO = %1").arg(no)), 100);
    }
}

// Cashing and endorsing papers.
TEST_F(WriteRefusalsTest, PaperWritesRefuseBadAmountsAndEmptyRuns)
{
    // The amount is what the "above the paper" case is measured against: 1000.01 is one hundredth
    // over it.
    const int senet = paper(3, 1000);
    struct Case {
        const char* name;
        double amount;
        double expense;
        int account;
    };
    // In the first six rows the expense is 0 and names no account, so the amount is what is wrong.
    // The last three cash a good 100 and spoil the expense: not a number, 150 out of 100, or 10
    // with no account to book it to.
    const std::vector<Case> cases = {
        {"NaN", kNaN, 0, 0},         {"infinity", kInf, 0, 0},           {"negative", -100, 0, 0},
        {"zero", 0, 0, 0},           {"above the paper", 1000.01, 0, 0}, {"1e15", 1e15, 0, 0},
        {"NaN expense", 100, kNaN, masrafCari}, {"expense above the amount", 100, 150, masrafCari},
        {"expense without its account", 100, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stamp is read afresh for each row, so that an outdated one is not what gets refused.
        const data::Outcome out = cashPaper(
            dm->IBDatabase_ZELP, {senet, readPaper(senet).RECORD_DATETIME, c.amount, c.expense, c.account}, context());
        EXPECT_EQ(out.status, data::Outcome::Status::Refused);
        EXPECT_EQ(ledgerRows(), 0);
        // The paper carries its own paid amount outside the ledger tables, so an empty ledger
        // alone would not show that it was left untouched.
        EXPECT_DOUBLE_EQ(readPaper(senet).ODENENMEBLAG, 0);
    }

    // An endorsement of no papers, or to no account.
    data::Outcome out = endorsePapers(dm->IBDatabase_ZELP, {}, {false, firma, firmaCari}, context());
    EXPECT_EQ(out.status, data::Outcome::Status::Refused);
    // Comparing the text ties the refusal to the empty list, as the target given here is a good
    // one.
    EXPECT_EQ(out.check->text, kCiroYok);
    // The target is made of a flag for a bank, the supplier and the account. Here the supplier is
    // right and the account is 0.
    out = endorsePapers(dm->IBDatabase_ZELP, {{senet, QStringLiteral("E"), QStringLiteral("X")}}, {false, firma, 0},
                        context());
    EXPECT_EQ(out.status, data::Outcome::Status::Refused);
    // 1 is the state of a paper still in hand; an endorsement to a supplier that goes through
    // turns it into 3, as the endorsement test below expects.
    EXPECT_EQ(readPaper(senet).DURUMU, 1);
    EXPECT_EQ(ledgerRows(), 0);
}

// What the database cannot hold never reaches it: a change with no date,
// text outside the code page, text longer than its column, a number that is
// none.  Each write engine refuses it in Turkish, nothing written, and the
// good input then goes through.
TEST_F(WriteRefusalsTest, ValuesTheDatabaseCannotHoldAreRefusedInTurkish)
{
    const QDate today = QDate::currentDate();
    // Puts a good row of 100 into the ledger without going through the write functions and returns
    // its number, for the changes below to start from.
    const auto stored = [&](int code, int borclu, int alacakli) {
        return books::movement(db, {{"RECORD_CODE", code}, {"INSERTDATE", today}, {"SUBE", "M"}, {"USERADI", "T"},
                                    {"BORCLUCARIRECORDNO", borclu}, {"ALACAKLICARIRECORDNO", alacakli},
                                    {"ISLEMTARIHI", today}, {"MEBLAG", 100.0}});
    };
    const int receipt = stored(9, 1, masrafCari);
    const int deposit = stored(18, bankaCari, masrafCari);
    const int senet = paper(3, 1000);
    // Reads the stored row, lets spoil damage one field and sends the result to the update. As no
    // case is written, each one starts from the same good row.
    const auto change = [&](int no, int code, collections::MovementEdit edit, auto spoil) {
        auto m = *collections::readAccountMovement(dm->ReadTransaction(), no, {code});
        spoil(m);
        return collections::updateAccountMovement(dm->IBDatabase_ZELP, m, edit, movementContext());
    };
    // Builds a good free movement and calls spoil last, so that its value is not overwritten by
    // the good ones. The context is a parameter because the branch name can be the bad value as
    // well.
    const auto enter = [&](auto spoil, collections::MovementContext ctx) {
        collections::AccountMovement m;
        m.code = 513;
        m.borclu = masrafCari;
        m.alacakli = 1;   // the cash box: a general account
        m.meblag = 100;
        m.islemTarihi = today;
        spoil(m);
        return collections::insertAccountMovement(dm->IBDatabase_ZELP, m, ctx);
    };
    // 200 characters are too many for the document number, the description, the branch and the
    // holder's name alike, so one text serves all four cases.
    const QString tooLong(200, QLatin1Char('X'));
    using Edit = collections::MovementEdit;
    // The cases go through different write functions, so each holds a call instead of a set of
    // values. The call runs in the loop, not while the table is built, which lets the state before
    // it be taken first.
    struct Case {
        const char* name;
        std::function<data::Outcome()> write;
    };
    const std::vector<Case> cases = {
        {"cash receipt changed with no date",
         [&] { return change(receipt, 9, Edit::Accounts, [](auto& m) { m.islemTarihi = QDate(); }); }},
        {"bank deposit changed with no date",
         [&] { return change(deposit, 18, Edit::EntryDateAndBranch, [](auto& m) { m.islemTarihi = QDate(); }); }},
        {"cash receipt changed with text outside the code page",
         [&] { return change(receipt, 9, Edit::Accounts, [](auto& m) { m.aciklama = QStringLiteral("Ωmega ödeme"); }); }},
        {"free movement with a document number too long",
         [&] { return enter([&](auto& m) { m.evrak = tooLong; }, movementContext()); }},
        {"free movement with a description too long",
         [&] { return enter([&](auto& m) { m.aciklama = tooLong; }, movementContext()); }},
        {"free movement with text outside the code page",
         [&] { return enter([](auto& m) { m.aciklama = QStringLiteral("çay 中"); }, movementContext()); }},
        {"free movement by a branch name too long",
         [&] { return enter([](auto&) {}, {QStringLiteral("TEST"), tooLong, 1}); }},
        {"paper endorsed with a holder's name too long",
         [&] {
             // The paper's number comes first and the holder's name third; the text between them
             // is the one spoiled in the next case.
             return endorsePapers(dm->IBDatabase_ZELP, {{senet, QStringLiteral("E"), tooLong}},
                                  {false, firma, firmaCari}, context());
         }},
        {"paper endorsed with text outside the code page",
         [&] {
             return endorsePapers(dm->IBDatabase_ZELP, {{senet, QStringLiteral("😀"), QStringLiteral("X")}},
                                  {false, firma, firmaCari}, context());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two movements are already stored, so ledgerRows() would start at 2 and would miss a
        // changed row. Comparing the state before and after serves for changes and new entries
        // alike.
        const books::BooksState before = books::booksState(db);
        const data::Outcome out = c.write();
        EXPECT_EQ(out.status, data::Outcome::Status::Refused);
        ASSERT_TRUE(out.check);
        EXPECT_FALSE(out.check->text.isEmpty());
        // The message is for the user, so it may hold no English words; when it does, the text is
        // printed with the failure.
        EXPECT_TRUE(testsupport::englishWords(out.check->text).isEmpty()) << out.check->text.toStdString();
        // The word comes from database errors about character sets. Finding it would mean that the
        // text got as far as the database and its raw error was passed on.
        EXPECT_FALSE(out.check->text.contains(QStringLiteral("transliterate"), Qt::CaseInsensitive));
        EXPECT_EQ(books::booksState(db), before);
    }
    // The same rows with what the columns hold are written.
    EXPECT_TRUE(change(receipt, 9, Edit::Accounts, [](auto& m) { m.aciklama = QStringLiteral("ĞÜŞİÖÇ ödeme"); })
                    .written());
    // Sixteen characters fit the document number. Without these two good writes, a function that
    // refused everything would pass the cases above.
    EXPECT_TRUE(enter([](auto& m) { m.evrak = QString(16, QLatin1Char('9')); }, movementContext()).written());
}

// The posting functions themselves, below every engine: each ledger
// table's bad rows refused in one place, in a unit that then writes nothing.
TEST_F(WriteRefusalsTest, PostingsRefuseOneSidedSameAccountNegativeAndNonFiniteRows)
{
    using namespace documents;
    const PostingContext ctx{QStringLiteral("TEST"), QStringLiteral("MERKEZ"), QDate::currentDate()};
    // Takes the debited account before the credited one, in the order of the ledger's own columns.
    auto cari = [&](data::CariIslemKind code, int b, int a, double m) {
        CariPosting p;
        p.code = code;
        p.borclu = b;
        p.alacakli = a;
        p.meblag = m;
        return p;
    };
    using K = data::CariIslemKind;
    // 0 is again no account. The one-sided rows lack the credited side twice and the debited side
    // once, the latter in the bank collection. The last four rows vary the amount, and minus
    // infinity is there because a check for too large an amount alone would miss it.
    const std::vector<std::pair<const char*, CariPosting>> cariCases = {
        {"cash receipt with one side", cari(K::CashIn, 1, 0, 10)},
        {"same account", cari(K::FreeEntry, 7, 7, 10)},
        {"expense with one side", cari(K::PaperCollectionExpense, masrafCari, 0, 10)},
        {"bank collection with one side", cari(K::BankEndorsementCollected, 0, bankaCiroCari, 10)},
        {"negative", cari(K::PaperCollected, 1, 0, -10)},
        {"NaN", cari(K::PaperCollected, 1, 0, kNaN)},
        {"minus infinity", cari(K::PaperCollected, 1, 0, -kInf)},
        {"1e15", cari(K::PaperCollected, 1, 0, 1e15)},
    };
    for (const auto& [name, p] : cariCases) {
        SCOPED_TRACE(name);
        // A unit for each posting, ended with the turn of the loop and not committed here, so that
        // one refused posting has no bearing on the next.
        platform::db::UnitOfWork work(dm->IBDatabase_ZELP);
        // The exception type matters: an error raised by the database instead would fail the test,
        // since the refusal has to come from the posting function.
        EXPECT_THROW(postCariIslem(work, p, ctx), PostingRefused);
    }
    DepoPosting depo;
    depo.code = data::code(data::DepoIslemKind::Transfer);
    depo.mal = 1;
    depo.depo = 1;
    // The item and the warehouse stay good while the quantity is spoiled.
    for (const double adet : {-1.0, kNaN, kInf, 1e15}) {
        platform::db::UnitOfWork work(dm->IBDatabase_ZELP);
        depo.adet = adet;
        EXPECT_THROW(postDepoIslem(work, depo), PostingRefused) << adet;
    }
    // The quantity is good again, which leaves warehouse 0 as the one fault.
    depo.adet = 1;
    depo.depo = 0;
    {
        // The braces end this unit before the next one is opened.
        platform::db::UnitOfWork work(dm->IBDatabase_ZELP);
        EXPECT_THROW(postDepoIslem(work, depo), PostingRefused);
    }
    FirmaPosting f;
    f.firma = firma;
    f.firmaCari = firmaCari;
    // The supplier and its account are right here, so the refusal is about the amount.
    for (const double m : {-1.0, kNaN, 1e15}) {
        platform::db::UnitOfWork work(dm->IBDatabase_ZELP);
        f.meblag = m;
        EXPECT_THROW(postFirmaOdeme(work, f, QStringLiteral("TEST")), PostingRefused) << m;
    }
    // A good amount again, this time with no supplier's account.
    f.meblag = 5;
    f.firmaCari = 0;
    {
        platform::db::UnitOfWork work(dm->IBDatabase_ZELP);
        EXPECT_THROW(postFirmaOdeme(work, f, QStringLiteral("TEST")), PostingRefused);
    }
    // One look at the end covers all three posting functions, since the sum takes in the table of
    // each.
    EXPECT_EQ(ledgerRows(), 0);
}

// The dates a movement carries and the accounts it names: a day outside
// 1900-2099, an account not there, an amount below 1 as stored (0.999).
TEST_F(WriteRefusalsTest, MovementsRefuseTheirDaysAndAccountsNotThere)
{
    // The movement is wrapped so that a case can replace it whole, as the cash receipt and the
    // deposit do below.
    struct Input {
        collections::AccountMovement m;
    };
    // The good input that the cases spoil one at a time. It is itself written once they have been
    // refused, and the changes at the end of the test work on that row.
    Input good;
    good.m.code = 513;
    good.m.borclu = masrafCari;
    good.m.alacakli = 1;   // the cash box: a general account
    good.m.meblag = 100;
    good.m.islemTarihi = QDate::currentDate();
    // 31.12.1899 is the last day before the range and 9999 lies far above it. 0.999 would round to
    // 1.00 at two decimals and is refused all the same. In the last two cases the amount is set
    // after the assignment, which replaces the whole movement and would otherwise wipe it out.
    const std::vector<books::BadInput<Input>> cases = {
        {"a debited account not there", [](Input& i) { i.m.borclu = 999999; }},
        {"a credited account not there", [](Input& i) { i.m.alacakli = 999999; }},
        {"0.999 is below 1", [](Input& i) { i.m.meblag = 0.999; }},
        {"date 30.12.1899", [](Input& i) { i.m.islemTarihi = QDate(1899, 12, 30); }},
        {"date 31.12.1899", [](Input& i) { i.m.islemTarihi = QDate(1899, 12, 31); }},
        {"date 9999", [](Input& i) { i.m.islemTarihi = QDate(9999, 1, 1); }},
        {"a cash receipt from an account not there",
         [](Input& i) { i.m = collections::cashMovement(true, 999999, 1); i.m.meblag = 10; }},
        {"a deposit of 0.999", [this](Input& i) { i.m = collections::bankMovement(true, bankaCari, masrafCari);
                                                  i.m.meblag = 0.999; }},
    };
    books::expectRefusedThenWritten<Input>(db, good, cases, [&](const Input& i) {
        return collections::insertAccountMovement(dm->IBDatabase_ZELP, i.m, movementContext());
    });

    // A change is held to the same.
    const int no = int(db.scalar("SELECT MAX(RECORD_NO) FROM CARIISLEM").toInt());
    auto changed = *collections::readAccountMovement(dm->ReadTransaction(), no, {513});
    changed.islemTarihi = QDate(9999, 1, 1);
    EXPECT_EQ(collections::updateAccountMovement(dm->IBDatabase_ZELP, changed, collections::MovementEdit::Accounts,
                                                 movementContext()).status,
              data::Outcome::Status::Refused);
    // Read again to get rid of the day in 9999, so that the missing account is refused on its own
    // account.
    changed = *collections::readAccountMovement(dm->ReadTransaction(), no, {513});
    changed.borclu = 999999;
    EXPECT_EQ(collections::updateAccountMovement(dm->IBDatabase_ZELP, changed, collections::MovementEdit::Accounts,
                                                 movementContext()).status,
              data::Outcome::Status::Refused);
    // count() returns the single number a query yields, here an account and not a number of rows.
    // The debited account must still be the one first written.
    EXPECT_EQ(count(QStringLiteral("SELECT BORCLUCARIRECORDNO FROM CARIISLEM WHERE RECORD_NO = %1").arg(no)),
              masrafCari);
}

// A cashing's expense books to an account that is there and is not the
// cash box itself, on a day that is a document's.
TEST_F(WriteRefusalsTest, CashingRefusesItsExpenseAccountAndDay)
{
    const int senet = paper(3, 1000);
    // The cash box and the day come with the context and not with the input, so both are held here
    // for the cases to spoil.
    struct Input {
        CashingInput input;
        PaperContext context;
    };
    // A part payment: 100 of the paper's 1000, with 10 of it as expense. Both are within their
    // limits, so a refusal comes from what the case changes.
    Input good{{senet, readPaper(senet).RECORD_DATETIME, 100, 10, masrafCari}, context()};
    const std::vector<books::BadInput<Input>> cases = {
        {"an expense account not there", [](Input& i) { i.input.expenseAccount = 999999; }},
        {"the cash box as the expense account", [](Input& i) { i.input.expenseAccount = 1; }},
        {"a cash box not there", [](Input& i) { i.context.kasaCari = 999999; }},
        {"day 9999", [](Input& i) { i.context.today = QDate(9999, 1, 1); }},
        {"an expense not a number", [](Input& i) { i.input.expense = kNaN; }},
    };
    // Each case as a caller that has just read the paper.
    books::expectRefusedThenWritten<Input>(db, good, cases, [&](const Input& i) {
        // The case arrives as const, so the fresh stamp goes into a copy. The one in the good
        // input was read once, before the cases began.
        CashingInput input = i.input;
        input.stamp = readPaper(senet).RECORD_DATETIME;
        return cashPaper(dm->IBDatabase_ZELP, input, i.context);
    });
    // The 10 comes from the good cashing alone. Had the case with the missing cash box or the one
    // with day 9999 booked its expense before being refused, the balance would be higher.
    EXPECT_DOUBLE_EQ(balance(masrafCari), 10);
}

// An endorsement books to the supplier's own account, never the cash box or
// another's, or to a bank's account of endorsed papers.
TEST_F(WriteRefusalsTest, EndorsementsRefuseAccountsNotTheTargets)
{
    const int cek = paper(2, 500);
    const int otherFirma = books::firm(db, {{"ADI", "BAŞKA"}});
    // A supplier's account that is there and of the right kind but belongs to another firm, so
    // checking that the account exists, or its kind, is not enough to refuse it.
    const int otherCari = account(data::CariKind::Supplier, "BAŞKA", otherFirma);
    struct Input {
        std::vector<EndorsedPaper> papers;
        EndorsementTarget target;
        PaperContext context;
    };
    Input good{{{cek, QStringLiteral("EV-1"), QStringLiteral("Mehmet")}}, {false, firma, firmaCari}, context()};
    // Each case on a paper of its own in hand, so that one endorsed before
    // it leaves the next one something to endorse.
    const auto own = [this](Input& i) { i.papers = {{paper(2, 500), QStringLiteral("EV-1"), QStringLiteral("Mehmet")}}; };
    // A target reads as bank flag, supplier, account; to a bank the supplier is 0. Several of the
    // accounts are real ones, so these cases test that the account fits the target and not merely
    // that it can be found.
    const std::vector<books::BadInput<Input>> cases = {
        {"the cash box as the supplier's account", [own](Input& i) { own(i); i.target.cari = 1; }},
        {"another supplier's account", [own, otherCari](Input& i) { own(i); i.target.cari = otherCari; }},
        {"a bank's account as the supplier's", [own, this](Input& i) { own(i); i.target.cari = bankaCari; }},
        {"a supplier not there", [own](Input& i) { own(i); i.target.firma = 999999; }},
        {"an account not there", [own](Input& i) { own(i); i.target.cari = 999999; }},
        {"to a bank, its current account", [own, this](Input& i) { own(i); i.target = {true, 0, bankaCari}; }},
        {"to a bank, the cash box", [own](Input& i) { own(i); i.target = {true, 0, 1}; }},
        {"day 9999", [own](Input& i) { own(i); i.context.today = QDate(9999, 1, 1); }},
    };
    books::expectRefusedThenWritten<Input>(db, good, cases, [&](const Input& i) {
        return endorsePapers(dm->IBDatabase_ZELP, i.papers, i.target, i.context);
    });
    // The good endorsement used this paper while the cases used their own, so the state 3 comes
    // from that one write.
    EXPECT_EQ(readPaper(cek).DURUMU, 3);
}

// The desk collection names a customer with its own open sub-account, the
// cash box or a bank with a card terminal, on a day that is a document's;
// each refused in Turkish before anything is written.
TEST_F(WriteRefusalsTest, DeskCollectionRefusesItsPartiesBanksAndDays)
{
    // An open sub-account of a newly made customer: nothing is wrong with it except whose it is.
    const int otherEk = ekHesap(customer());
    // Belongs to the right customer, so that being closed is its one fault.
    const int closedEk = ekHesap(musteri, 1, data::kEkHesapClosed);
    // The two banks differ, apart from their names, in POST_VAR alone, which says whether there is
    // a card terminal. The column name with a space has to stand in double quotes in the SQL.
    const int terminal = books::bank(db, {{"ADI", "VAKIF"}, {"POST_VAR", 1}, {"\"GUN SAYISI\"", 30}});
    const int noTerminal = books::bank(db, {{"ADI", "HALK"}, {"POST_VAR", 0}, {"\"GUN SAYISI\"", 30}});
    // The context has its good values from the start, with account 1 as the cash box, so a case
    // needs to touch it just when the cash box is what it spoils.
    struct Input {
        CollectionSlip slip;
        CollectionContext context{QStringLiteral("TEST"), QStringLiteral("MERKEZ"), 1};
    };
    // The kind of payment is left at its default; the balance checked after the cases shows that
    // this puts the money into the cash box.
    Input good;
    good.slip.musteri = musteri;
    good.slip.ekHesap = ek;
    good.slip.fisTarihi = QDate::currentDate();
    good.slip.amount = 50;
    const auto card = [](Input& i, int bank) {
        i.slip.kind = CollectionPayment::Post;
        i.slip.postBanka = bank;
    };
    // Fills in what a note needs beyond a cash slip. It sets the due date itself, so a case that
    // spoils that date must do so after calling it.
    const auto note = [](Input& i) {
        i.slip.kind = CollectionPayment::Senet;
        i.slip.fisVadesi = QDate::currentDate().addDays(30);
        i.slip.borclu = QStringLiteral("Ali Çiftçi");
    };
    // The numbers of the banks and sub-accounts are captured by value. For a card payment the bad
    // date is combined with the bank that has a terminal, so that the bank is not what is refused.
    const std::vector<books::BadInput<Input>> cases = {
        {"customer 0 and sub-account 0", [](Input& i) { i.slip.musteri = 0; i.slip.ekHesap = 0; }},
        {"a customer not there", [](Input& i) { i.slip.musteri = 999999; }},
        {"a sub-account not there", [](Input& i) { i.slip.ekHesap = 999999; }},
        {"another customer's sub-account", [otherEk](Input& i) { i.slip.ekHesap = otherEk; }},
        {"a sub-account closed at season end", [closedEk](Input& i) { i.slip.ekHesap = closedEk; }},
        {"date 30.12.1899", [](Input& i) { i.slip.fisTarihi = QDate(1899, 12, 30); }},
        {"date 31.12.1899", [](Input& i) { i.slip.fisTarihi = QDate(1899, 12, 31); }},
        {"date 01.01.9999", [](Input& i) { i.slip.fisTarihi = QDate(9999, 1, 1); }},
        {"no date", [](Input& i) { i.slip.fisTarihi = QDate(); }},
        {"a cash box not there", [](Input& i) { i.context.kasaCari = 999999; }},
        {"a card payment to bank 999999", [card](Input& i) { card(i, 999999); }},
        {"a card payment to a bank with no card terminal", [card, noTerminal](Input& i) { card(i, noTerminal); }},
        {"a card payment with no date", [card, terminal](Input& i) { card(i, terminal); i.slip.fisTarihi = QDate(); }},
        {"a card payment dated 9999",
         [card, terminal](Input& i) { card(i, terminal); i.slip.fisTarihi = QDate(9999, 1, 1); }},
        {"a note due in 9999", [note](Input& i) { note(i); i.slip.fisVadesi = QDate(9999, 1, 1); }},
    };
    books::expectRefusedThenWritten<Input>(db, good, cases, [&](const Input& i) {
        const data::Outcome out = writeCollection(dm->IBDatabase_ZELP, i.slip, {}, i.context);
        // Told in Turkish, as the collection window tells it.
        const QStringList turkish = {documents::kMusteriBulunamadi, documents::kEkHesapBulunamadi,
                                     documents::kEkHesapBaskaMusterinin, kSezonSonuYapilmis, kBosAlanVar,
                                     documents::kTarihAraligi, documents::kCariBulunamadi,
                                     documents::kBankaBulunamadi, documents::kPostBankasiYok};
        // Good input passes by being written; a refusal must carry one of the listed texts. The
        // list is shared by all cases, so it does not tie a case to its own message. out.check is
        // tested before it is read, so a refusal without a text fails here and does not crash.
        EXPECT_TRUE(out.written() || (out.check && turkish.contains(out.check->text)))
            << (out.check ? out.check->text.toStdString() : std::string());
        return out;
    });
    // One good collection of 50 has reached the cash box; a refused one that had booked its money
    // would show as more.
    EXPECT_DOUBLE_EQ(balance(1), 50);

    // A card collection to the bank with its terminal is stored.
    Input paid = good;
    // Turns the good cash slip into a card payment, leaving customer, day and amount as they were.
    card(paid, terminal);
    EXPECT_TRUE(writeCollection(dm->IBDatabase_ZELP, paid.slip, {}, paid.context).written());
    // Exactly one row, so the refused card payments above left none behind either.
    EXPECT_EQ(count("SELECT COUNT(*) FROM POST_TAHSILAT"), 1);
}

// "Banka POST İşlemleri" books up to a day that is a document's.
TEST_F(WriteRefusalsTest, CardReceivablesBookOnlyUpToADocumentsDay)
{
    // No day at all, one before the range and one after it. The first has an empty trace, since an
    // invalid QDate gives an empty text.
    for (const QDate& day : {QDate(), QDate(1899, 12, 30), QDate(9999, 1, 1)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        const books::BooksState before = books::booksState(db);
        // The context's own day follows the tested day when that is after 2000: for 9999 both are
        // 9999, so the day does not lie after the context's. For the other two the context has the
        // current date.
        const data::Outcome out =
            bookCardReceivables(dm->IBDatabase_ZELP, day, {QStringLiteral("TEST"), QStringLiteral("MERKEZ"),
                                                           day.isValid() && day.year() > 2000 ? day : QDate::currentDate()});
        EXPECT_EQ(out.status, data::Outcome::Status::Refused);
        // A missing check turns into an empty text, which fails the comparison instead of being
        // read through.
        EXPECT_EQ(out.check ? out.check->text : QString(), documents::kTarihAraligi);
        EXPECT_EQ(books::booksState(db), before);
    }
}

// The database itself refuses amounts that are not numbers, whoever writes.
TEST_F(WriteRefusalsTest, TheDatabaseRefusesNonFiniteAmounts)
{
    // Counted beforehand, so the comparison at the end does not depend on how many papers the
    // set-up made.
    const int papers = count("SELECT COUNT(*) FROM CEKSENET");
    const QDate today = QDate::currentDate();
    // Writes through the books helper, past the engines' checks, so a refusal here comes from the
    // database.
    const auto movement = [&](double meblag) {
        return books::movement(db, {{"RECORD_CODE", 513}, {"INSERTDATE", today}, {"SUBE", "M"}, {"USERADI", "T"},
                                    {"BORCLUCARIRECORDNO", 1}, {"ALACAKLICARIRECORDNO", 2}, {"ISLEMTARIHI", today},
                                    {"MEBLAG", meblag}});
    };
    // 1e15 is a finite number and is refused as well, so the database also holds an upper limit.
    // For the paper the bad value goes into the paid amount while its own amount stays a good 100.
    for (const double bad : {kNaN, kInf, -kInf, 1e15}) {
        EXPECT_ANY_THROW(movement(bad)) << bad;
        EXPECT_ANY_THROW(books::paper(db, {{"VADESI", today}, {"MEBLAG", 100.0}, {"ODENENMEBLAG", bad}})) << bad;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CEKSENET"), papers);
    // A real amount passes.
    movement(999999999.99);
    // 999999999.99, just under a thousand million, is stored, so the refusals above do not come
    // from the other columns of the row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM"), 1);
}

}  // namespace write_refusals_test
