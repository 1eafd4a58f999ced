// The collection from a commission agent: the payment spread over the
// agent's sub-accounts and their lines, the share and save checks, the rows
// written for cash, cheque and note, a save that fails leaving nothing, the
// cancel and its refusals, and the procedures the slip print reads.
#include "AgentBooks.h"
#include "HeldCards.h"
#include "documents/Inputs.h"
#include "documents/engine/CardHold.h"
#include "documents/engine/WriteChecks.h"
#include "platform/db/UnitOfWork.h"
#include "records/engine/KomisyoncuRecord.h"

#include <chrono>
#include <thread>

using namespace collections;

// The cases of this file and their helpers, apart from the other files of
// the batch they are compiled in.
namespace agent_collection_test {

// Read once at program start, so the slip dates and the day handed to validateAgentCollection
// agree even when a run passes midnight.
const QDate kToday = QDate::currentDate();

// The amount is the money paid, without discounts; those are set on the store's rows and added
// when the slip is written. The tests of cheques and notes start from this slip too, then change
// its kind and fill in the paper's number, bank and due date.
AgentSlip cashSlip(double amount)
{
    AgentSlip s;
    s.kind = CollectionPayment::Nakit;
    s.fisTarihi = kToday;
    s.amount = amount;
    s.aciklama = QStringLiteral("hal ödemesi");
    return s;
}

// The starting books for every case here: e1 owes 120 on three lines of 40, e2 owes 100 on one
// line, so the agent's balance is 220. Expected figures below are worked out from these, and
// another line or amount in SetUp would shift many of them.
class AgentCollectionTest : public AgentBooks {
protected:
    // The order counts: the base prepares the database first, the agent's key is needed by his
    // growers, and their keys are needed by the lines.
    void SetUp() override
    {
        AgentBooks::SetUp();
        agent = agentCard();
        e1 = grower(agent);
        e2 = grower(agent);
        // The three dates rise day by day, so the lines have a fixed order. The tests address them
        // by position and expect l1 at 0, with the oldest paid first.
        l1 = open(e1, 40, 0, QDate(2026, 1, 5));
        l2 = open(e1, 40, 0, QDate(2026, 1, 6));
        l3 = open(e1, 40, 0, QDate(2026, 1, 7));
        // Dated 10 January 2026 by the default of open, with no due date. The interest test counts
        // its 60 days from that date to 11 March.
        l4 = open(e2, 100);
    }

    int agent = 0, e1 = 0, e2 = 0, l1 = 0, l2 = 0, l3 = 0, l4 = 0;
};

// --- reading and spreading -------------------------------------------------------

TEST_F(AgentCollectionTest, ReadsTheAgentWithHisSubAccountsAndTheirOpenLines)
{
    open(e2, 30, 30);   // paid on the line: not offered, yet in the balance (no collection row)
    const AgentCollection s = store(agent);
    ASSERT_TRUE(s.header().found);
    EXPECT_EQ(s.header().ADISOYADI, QStringLiteral("Hasan Kabzımal"));
    // 120 on e1, 100 on l4 and the 30 just added. A sum over the open lines alone would give 220.
    EXPECT_DOUBLE_EQ(s.header().BAKIYE, 250);
    EXPECT_EQ(s.header().EKHESAPADET, 2);
    ASSERT_EQ(s.count(), 2);
    EXPECT_EQ(s.row(rowOf(s, e1)).lines.count(), 3);
    EXPECT_EQ(s.row(rowOf(s, e2)).lines.count(), 1);
    EXPECT_EQ(s.row(rowOf(s, e1)).lines.line(0).RECORDNO, l1);
    EXPECT_DOUBLE_EQ(s.row(rowOf(s, e1)).Bakiye, 120);
}

// Lines kept unrounded: a sub-account's sales, balance and new balance are
// the same figure while nothing is collected, each line at its cents; the
// agent's balance is the sum of his sub-accounts'.
TEST_F(AgentCollectionTest, SalesAndBalancesOfUnroundedLinesReadTheSame)
{
    const int e3 = grower(agent);
    for (double toplam : {20.51875, 32.7275, 163.625})
        open(e3, toplam);
    const AgentCollection s = store(agent);
    const AgentSubAccount& row = s.row(rowOf(s, e3));
    // 163.625 lies exactly halfway between two cents and counts as 163.62. Rounded up it would
    // bring the sum to 216.88, so this figure also pins which way a half goes.
    EXPECT_DOUBLE_EQ(row.TumSatislar, 216.87);   // 20,52 + 32,73 + 163,62
    EXPECT_DOUBLE_EQ(row.Bakiye, row.TumSatislar);
    EXPECT_DOUBLE_EQ(row.YeniBakiye, row.TumSatislar);
    double sum = 0;
    for (int r = 0; r < s.count(); ++r)
        sum += s.row(r).Bakiye;
    // The comparison allows for the last bits of a double, not for a cent, so adding the rows in
    // another order passes while a rounding difference fails.
    EXPECT_DOUBLE_EQ(s.header().BAKIYE, sum);
    EXPECT_DOUBLE_EQ(s.header().BAKIYE, 436.87);   // 120 + 100 + 216,87
}

TEST_F(AgentCollectionTest, AutomaticDistributionPaysTwoLinesAndTheThirdInPart)
{
    AgentCollection s = store(agent);
    const int r = rowOf(s, e1);
    // The share is set before the spreading because it is the limit distribute works against: 100
    // less 40 leaves 60, less 40 leaves 20, and the third line gets those 20.
    s.setShare(r, 100);
    s.distribute(r, {});
    const auto& lines = s.row(r).lines;
    EXPECT_DOUBLE_EQ(lines.line(0).TahsilatToplamiNew, 40);
    EXPECT_DOUBLE_EQ(lines.line(1).TahsilatToplamiNew, 40);
    EXPECT_DOUBLE_EQ(lines.line(2).TahsilatToplamiNew, 20);
    EXPECT_TRUE(s.picked());
    const SubAccountTotals t = s.subAccountTotals(r);
    EXPECT_DOUBLE_EQ(t.remaining, 0);
    EXPECT_DOUBLE_EQ(t.newBalance, 20);
    EXPECT_DOUBLE_EQ(s.row(r).YeniBakiye, 20);
    // Nothing left: a further pick beeps.
    AgentCollection copy = s;
    // Tried on a copy because pick changes the store, and the agent's totals below must still be
    // those of s. The line on e2 is open, but e2 was given no share to pay it from.
    EXPECT_EQ(copy.pick(rowOf(s, e2), 0, {}), PickStep::Nothing);
    // The argument is the amount paid on the slip. All 100 of it is spread, which leaves 0, and
    // the agent's 220 would fall to 120.
    const AgentTotals a = s.agentTotals(100);
    EXPECT_DOUBLE_EQ(a.kalan, 0);
    EXPECT_DOUBLE_EQ(a.dagitilan, 100);
    EXPECT_DOUBLE_EQ(a.olusacak, 120);
}

TEST_F(AgentCollectionTest, PickWithInterestKeepsItAndUnpickRestoresTheLine)
{
    // Set before the store is read: pick is handed no connection, so the goods' rate can reach it
    // only with the loaded lines.
    MalVadeFarki(12);
    AgentCollection s = store(agent);
    const int r = rowOf(s, e2);
    // More than the line's 100 on purpose. Interest raises what the line owes, and a share of
    // exactly 100 could then pay it only in part instead of giving PickStep::Full.
    s.setShare(r, 200);
    AgentPickContext c;
    c.applyInterest = true;
    c.options.oranBelirleme = 0;          // the goods' rate
    c.options.baslangicTarihi = 0;        // from the sale date
    c.options.vadesizSatislar = true;
    c.interestDate = QDate(2026, 3, 11);  // two 30-day periods after the sale
    ASSERT_EQ(s.pick(r, 0, c), PickStep::Full);
    const CollectionLine& l = s.row(r).lines.line(0);
    EXPECT_GT(l.VadeFarkiToplamiNew, 0);
    // Interest becomes part of the line's total, and the collected amount must cover both. The
    // amount itself is not written here as a number, only how the figures hang together.
    EXPECT_DOUBLE_EQ(l.ToplamNew, 100 + l.VadeFarkiToplamiNew);
    EXPECT_DOUBLE_EQ(l.TahsilatToplamiNew, l.ToplamNew);
    EXPECT_DOUBLE_EQ(s.row(r).HesaplananVadeFarki, l.VadeFarkiToplamiNew);
    // The same call on a line already picked lets it go again. Its total must return to 100 and
    // the sub-account's interest to 0, or a second pick would charge interest on interest.
    EXPECT_EQ(s.pick(r, 0, c), PickStep::Released);
    EXPECT_DOUBLE_EQ(s.row(r).lines.line(0).ToplamNew, 100);
    EXPECT_DOUBLE_EQ(s.row(r).lines.line(0).VadeFarkiToplamiNew, 0);
    EXPECT_DOUBLE_EQ(s.row(r).HesaplananVadeFarki, 0);
}

// --- checks ----------------------------------------------------------------------

TEST_F(AgentCollectionTest, ShareAndSaveChecks)
{
    // One row of the table: the shares are set and the lines picked from position 0 up, then the
    // slip is checked. An empty text means the check must pass. A text with help 0 also marks the
    // over-distribution case, which the loop prepares differently.
    struct Case {
        const char* name;
        double amount;
        std::vector<std::pair<double, int>> shares;   // share on e1 and e2, and how many lines to pick
        int current;                                  // row index in [e1, e2]
        QDate fisTarihi;
        QString text;
        int help;
        int failingSub;                               // 0 e1, 1 e2, -1 the slip
    };
    // The second case is one cent short (60 + 39.99 = 99.99), so no rounding may hide it. In the
    // fourth, e1 has a share of 50 and no line while e2 is the current row, so the check has to
    // look beyond the row that is open.
    const std::vector<Case> cases = {
        {"all spread", 100, {{60, 2}, {40, 1}}, 0, kToday, {}, 0, -1},
        {"100.00 against 60.00 + 39.99", 100, {{60, 2}, {39.99, 1}}, 0, kToday, kAgentDagitilmamis, 1135, -1},
        {"over-distribution", 10, {{10, 1}, {0, 0}}, 0, kToday, kFazlaDagitilan, 0, 0},
        {"a share with no lines, not open now", 150, {{50, 0}, {100, 1}}, 1, kToday, kDagitimYapilmamis, 1122, 0},
        {"date after today", 100, {{100, 3}, {0, 0}}, 0, kToday.addDays(1), kAgentBosAlan, 1134, -1},
        {"no date", 100, {{100, 3}, {0, 0}}, 0, QDate(), kAgentBosAlan, 1134, -1},
        {"nothing paid", 0, {{0, 0}, {0, 0}}, 0, kToday, kAgentBosAlan, 1134, -1},
    };
    // Each case reads a new store, since shares and picks stay in it. For over-distribution, 10 is
    // picked under a share of 10 and the share is then lowered to 5, leaving more on the line than
    // the share allows.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AgentCollection s = store(agent);
        // Rows are looked up by sub-account, so the cases do not depend on the order in which the
        // sub-accounts are read.
        const int rows[2] = {rowOf(s, e1), rowOf(s, e2)};
        for (int i = 0; i < 2; ++i) {
            s.setShare(rows[i], k.shares[std::size_t(i)].first);
            for (int n = 0; n < k.shares[std::size_t(i)].second; ++n)
                s.pick(rows[i], n, {});
        }
        // Over-distribution: the share lowered below what is picked.
        if (k.help == 0 && !k.text.isEmpty())
            s.setShare(rows[0], 5);
        AgentSlip slip = cashSlip(k.amount);
        slip.fisTarihi = k.fisTarihi;
        const AgentChecks c = validateAgentCollection(slip, s, rows[k.current], kToday);
        if (k.text.isEmpty()) {
            EXPECT_TRUE(c.ok());
            continue;
        }
        ASSERT_FALSE(c.ok());
        // Just the first check is compared, as a slip may fail several at once. The row tells
        // which sub-account is at fault and is -1 when the slip itself is.
        EXPECT_EQ(c.checks.front().text, k.text);
        EXPECT_EQ(c.checks.front().helpContext, k.help);
        EXPECT_EQ(c.row, k.failingSub < 0 ? -1 : rows[k.failingSub]);
    }
}

TEST_F(AgentCollectionTest, PaperInputsAreChecked)
{
    AgentCollection s = store(agent);
    // The 100 is fully spread on e2 and equals the slip's amount, so only the paper's own inputs
    // are left to fail. The bank is deliberately not filled in.
    s.setShare(rowOf(s, e2), 100);
    s.distribute(rowOf(s, e2), {});
    AgentSlip slip = cashSlip(100);
    slip.kind = CollectionPayment::Cek;
    slip.evrak = QStringLiteral("C-1");
    slip.fisVadesi = kToday.addDays(30);
    // A cheque needs its bank, a note does not.
    AgentChecks c = validateAgentCollection(slip, s, rowOf(s, e2), kToday);
    ASSERT_FALSE(c.ok());
    EXPECT_EQ(c.checks.front().input, kInputBanka);
    slip.kind = CollectionPayment::Senet;
    EXPECT_TRUE(validateAgentCollection(slip, s, rowOf(s, e2), kToday).ok());
    // A note still needs its due date: the slip that has just passed is refused once the date is
    // taken away.
    slip.fisVadesi = QDate();
    c = validateAgentCollection(slip, s, rowOf(s, e2), kToday);
    ASSERT_FALSE(c.ok());
    EXPECT_EQ(c.checks.front().input, documents::kInputDueDate);
}

// A share of 50 on a sub-account whose only open line owes 30: accepted only
// when that is the sub-account's whole balance.
TEST_F(AgentCollectionTest, ShareAboveTheLinesIsCreditOnlyOnASettledAccount)
{
    const int e3 = grower(agent);
    open(e3, 30);
    AgentCollection s = store(agent);
    const int r = rowOf(s, e3);
    // The line takes 30 and the other 20 stay as credit. That passes because nothing else is owed
    // on e3.
    s.setShare(r, 50);
    s.distribute(r, {});
    EXPECT_TRUE(checkSubAccountShare(s, r).empty());
    open(e3, 10);
    // Read again because a store does not see lines written after it was loaded. One pick is made
    // instead of distribute, which would pay both lines; one thus stays open while part of the 50
    // is unspent, and this must be refused.
    s = store(agent);
    s.setShare(r, 50);
    s.pick(r, 0, {});
    const data::Checks c = checkSubAccountShare(s, r);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c.front().text, kDagitimYapilmamis);
}

// --- writing ---------------------------------------------------------------------

TEST_F(AgentCollectionTest, CashWithTwoSubAccountsWritesEveryRowInOneGo)
{
    const double cashBefore = cashBalance();
    AgentCollection s = store(agent);
    const int r1 = rowOf(s, e1), r2 = rowOf(s, e2);
    s.setShare(r1, 70);
    // The discount is set before the spreading because it pays lines too: 70 + 10 = 80 covers l1
    // and l2 in full and leaves l3 alone.
    s.setDiscount(r1, 10);
    s.distribute(r1, {});
    s.setShare(r2, 30);
    s.distribute(r2, {});
    const AgentSlip slip = cashSlip(100);
    ASSERT_TRUE(validateAgentCollection(slip, s, r1, kToday).ok());
    const data::Outcome o = writeAgentCollection(db.connection(), slip, s, context());
    ASSERT_TRUE(o.written());
    const int k = o.key;

    // The slip carries amount + discounts, the cash row the amount alone.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT MEBLAG FROM KOMISYONCUTAHSILAT WHERE RECORD_NO = %1").arg(k)), 110);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT ISKONTO FROM KOMISYONCUTAHSILAT WHERE RECORD_NO = %1").arg(k)), 10);
    EXPECT_DOUBLE_EQ(
        number(QStringLiteral("SELECT DAGITILANMEBLAG FROM KOMISYONCUTAHSILAT WHERE RECORD_NO = %1").arg(k)), 100);
    // The count helper here reads the column's value, not a number of rows: 1 is the record number
    // of the cash box that took the money.
    EXPECT_EQ(count(QStringLiteral("SELECT KASACARIRECORDNO FROM KOMISYONCUTAHSILAT WHERE RECORD_NO = %1").arg(k)), 1);
    // The cash row points to the slip and to the agent and debits cash box 1. Its amount is 100,
    // because a discount never reaches the cash box.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 5 AND REFERANS1RECORDNO = %1 "
                                   "AND REFERANS2RECORDNO = %2 AND MEBLAG = 100 AND BORCLUCARIRECORDNO = 1")
                        .arg(k).arg(agent)), 1);
    EXPECT_DOUBLE_EQ(cashBalance() - cashBefore, 100);

    // One collection of kind 4 per sub-account, pointing at the agent slip.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EKHESAPTAHSILAT WHERE KASACARIRECORDNO = %1 AND "
                                   "RECORD_CODE = 5 AND TAHSILATTURU = 4 AND KOMISYONCURECORDNO = %2").arg(k).arg(agent)),
              2);
    // 80 is the share of 70 with the discount of 10. Looking up by sub-account alone is enough
    // here, as this test saves a single slip.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT MEBLAG FROM EKHESAPTAHSILAT WHERE EKHESAPRECORDNO = %1").arg(e1)), 80);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT DAGITILANMEBLAG FROM EKHESAPTAHSILAT WHERE EKHESAPRECORDNO = %1")
                                .arg(e1)), 80);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ACIKLAMA FROM EKHESAPTAHSILAT WHERE EKHESAPRECORDNO = %1").arg(e1))
                  .toString(), QStringLiteral("Hasan Kabzımal Komisyoncusu Ödemesi"));
    // Code-5 shares and the lines' new totals.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAHSILATKALEM WHERE RECORD_CODE = 5")), 3);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TAHSILATTOPLAMI FROM SATISKALEM WHERE RECORD_NO = %1").arg(l1)), 40);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TAHSILATTOPLAMI FROM SATISKALEM WHERE RECORD_NO = %1").arg(l2)), 40);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TAHSILATTOPLAMI FROM SATISKALEM WHERE RECORD_NO = %1").arg(l4)), 30);
    // 120 less 80 leaves 40 on e1, so the discount lowers the debt like money does; 100 less 30
    // leaves 70 on e2.
    EXPECT_DOUBLE_EQ(balance(e1), 40);
    EXPECT_DOUBLE_EQ(balance(e2), 70);
}

TEST_F(AgentCollectionTest, ChequeAndNoteWriteTheAgentsPaper)
{
    // The second round works on the books the first one left, where l4 already has 10 collected.
    // The queries are therefore tied to the key of the slip just saved, and shares of 10 leave
    // room for both.
    for (const auto kind : {CollectionPayment::Cek, CollectionPayment::Senet}) {
        SCOPED_TRACE(int(kind));
        AgentCollection s = store(agent);
        const int r = rowOf(s, e2);
        s.setShare(r, 10);
        s.distribute(r, {});
        AgentSlip slip = cashSlip(10);
        slip.kind = kind;
        slip.evrak = QStringLiteral("E-7");
        // Filled in for the note as well, to show that the save drops it there instead of relying
        // on an empty input.
        slip.banka = QStringLiteral("ZİRAAT");
        slip.borclu = QStringLiteral("Mehmet");
        slip.fisVadesi = kToday.addDays(60);
        const data::Outcome o = writeAgentCollection(db.connection(), slip, s, context());
        ASSERT_TRUE(o.written());
        const int code = kind == CollectionPayment::Cek ? 9 : 17;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CEKSENET WHERE RECORD_CODE = %1 AND DURUMU = 1 AND "
                                       "TAHSILATRECORDNO = %2 AND REFERANS1RECORDNO = %3 AND MEBLAG = 10")
                            .arg(code).arg(o.key).arg(agent)), 1);
        // A paper brings no cash yet, so there must be no cash row, and the slip's cash box reads
        // 0.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE REFERANS1RECORDNO = %1").arg(o.key)), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT KASACARIRECORDNO FROM KOMISYONCUTAHSILAT WHERE RECORD_NO = %1")
                            .arg(o.key)), 0);
        // A note carries no bank.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT BANKA FROM EKHESAPTAHSILAT WHERE KASACARIRECORDNO = %1").arg(o.key))
                      .isNull(), kind == CollectionPayment::Senet);
    }
}

TEST_F(AgentCollectionTest, ASaveFailingAtItsLastSubAccountLeavesNothing)
{
    // Puts 40 on l1 and 60 on l4, so e1's part is good and the trouble at l4 comes only with e2.
    // Each block calls it anew: the first one touches l4, and a store read before that would be
    // answered as Changed in the second block too.
    auto prepared = [&] {
        AgentCollection s = store(agent);
        s.setShare(rowOf(s, e1), 40);
        s.distribute(rowOf(s, e1), {});
        s.setShare(rowOf(s, e2), 60);
        s.distribute(rowOf(s, e2), {});
        return s;
    };
    // Counts whole tables, which works because no collection was saved earlier in this test. The
    // sum over the sale lines shows that l1, which could have been written before the failure, is
    // back at 0 as well.
    auto nothingWritten = [&] {
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KOMISYONCUTAHSILAT")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EKHESAPTAHSILAT")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAHSILATKALEM")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 5")), 0);
        EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT SUM(TAHSILATTOPLAMI) FROM SATISKALEM")), 0);
    };
    // The last sub-account's line changed by someone else meanwhile.
    {
        const AgentCollection s = prepared();
        // Must come after the store is read: the save then meets a line that differs from the one
        // it was prepared with, and answers Changed with a message for the user.
        touch(QStringLiteral("SATISKALEM"), l4);
        const data::Outcome o = writeAgentCollection(db.connection(), cashSlip(100), s, context());
        EXPECT_EQ(o.status, data::Outcome::Status::Changed);
        ASSERT_TRUE(o.check);
        EXPECT_EQ(o.check->helpContext, 1006);
        nothingWritten();
    }
    // A database error there: the line held by another user.
    {
        const AgentCollection s = prepared();
        // A connection of its own, so that the hold belongs to another user's transaction. Setting
        // ADET to itself alters no figure but keeps the row locked until that transaction ends,
        // which the save must report as Failed, not as Changed.
        platform::db::Connection other(db.params());
        platform::db::Transaction holder(other);
        platform::db::Query hold(holder, QStringLiteral("UPDATE SATISKALEM SET ADET = ADET WHERE RECORD_NO = :R"));
        hold.bind(QStringLiteral("R"), l4);
        hold.execute();
        const data::Outcome o = writeAgentCollection(db.connection(), cashSlip(100), s, context());
        EXPECT_EQ(o.status, data::Outcome::Status::Failed);
        holder.rollback();
        nothingWritten();
    }
}

// --- cancel ----------------------------------------------------------------------

TEST_F(AgentCollectionTest, CancelRestoresEveryLineAndRemovesEveryRow)
{
    MalVadeFarki(12);
    const double cashBefore = cashBalance();
    AgentCollection s = store(agent);
    const int r1 = rowOf(s, e1), r2 = rowOf(s, e2);
    AgentPickContext interest;
    interest.applyInterest = true;
    interest.options.baslangicTarihi = 0;
    interest.options.vadesizSatislar = true;
    // The interest runs from the sale to the day of the run, so its amount differs from day to
    // day. The test takes it from the store and only asks that it be above 0.
    interest.interestDate = kToday;
    s.setShare(r2, 150);
    s.pick(r2, 0, interest);
    const double vf = s.row(r2).HesaplananVadeFarki;
    ASSERT_GT(vf, 0);
    // The interest is known only after the pick, so the share starts at 150 for room and is then
    // set to exactly what the line takes. The slip's amount follows from it: 50 on e1 and 100 plus
    // the interest on e2.
    s.setShare(r2, 100 + vf);
    s.setShare(r1, 50);
    s.distribute(r1, {});
    const QVariant dateBefore =
        db.scalar(QStringLiteral("SELECT VADEFARKITARIHI FROM SATISKALEM WHERE RECORD_NO = %1").arg(l4));
    const data::Outcome o = writeAgentCollection(db.connection(), cashSlip(150 + vf), s, context());
    ASSERT_TRUE(o.written()) << (o.check ? o.check->text.toStdString() : std::string());
    ASSERT_DOUBLE_EQ(number(QStringLiteral("SELECT VADEFARKITOPLAMI FROM SATISKALEM WHERE RECORD_NO = %1").arg(l4)), vf);

    // The cancel is given only the slip's key, so all it puts back has to come from the saved
    // rows, not from the store.
    const data::Outcome c = cancelAgentCollection(db.connection(), o.key, context());
    ASSERT_TRUE(c.written());
    for (int l : {l1, l2, l3})
        EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TAHSILATTOPLAMI FROM SATISKALEM WHERE RECORD_NO = %1").arg(l)), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TAHSILATTOPLAMI FROM SATISKALEM WHERE RECORD_NO = %1").arg(l4)), 0);
    // The save had raised the total by the interest. Taking back the collected amount alone would
    // leave the grower owing more than the original 100.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TOPLAM FROM SATISKALEM WHERE RECORD_NO = %1").arg(l4)), 100);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT VADEFARKITOPLAMI FROM SATISKALEM WHERE RECORD_NO = %1").arg(l4)), 0);
    // The interest date is what it was before the collection: empty, not
    // the zero date.
    ASSERT_FALSE(dateBefore.toDate().isValid());
    EXPECT_FALSE(
        db.scalar(QStringLiteral("SELECT VADEFARKITARIHI FROM SATISKALEM WHERE RECORD_NO = %1").arg(l4)).toDate().isValid());
    // The cash row is deleted with the rest, not balanced by an opposite one. That is the way for
    // a slip not carried over; the next test shows the other.
    for (const char* table : {"KOMISYONCUTAHSILAT", "EKHESAPTAHSILAT", "TAHSILATKALEM", "CARIISLEM"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 0) << table;
    EXPECT_DOUBLE_EQ(cashBalance(), cashBefore);
    EXPECT_DOUBLE_EQ(balance(e1), 120);
    EXPECT_DOUBLE_EQ(balance(e2), 100);
}

TEST_F(AgentCollectionTest, CancelOfACarriedOverCashSlipCreditsTheCashBox)
{
    AgentCollection s = store(agent);
    s.setShare(rowOf(s, e2), 30);
    s.setDiscount(rowOf(s, e2), 5);
    s.distribute(rowOf(s, e2), {});
    const data::Outcome o = writeAgentCollection(db.connection(), cashSlip(30), s, context());
    ASSERT_TRUE(o.written());
    // Marked after the save, as the save writes an ordinary slip. With this code set, the cancel
    // must leave the old cash row in place and write a second one against it.
    books::set(db, "KOMISYONCUTAHSILAT", o.key, {{"DEVIRKODU", 1}});
    ASSERT_TRUE(cancelAgentCollection(db.connection(), o.key, context()).written());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 5")), 1);
    // The opposite row credits the cash box with the 30 it received, not with 35, since the
    // discount of 5 was never in it. It names the slip in EVRAK.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 513 AND "
                                   "ALACAKLICARIRECORDNO = 1 AND BORCLUCARIRECORDNO = 0 AND MEBLAG = 30 AND "
                                   "EVRAK = '%1'").arg(o.key)), 1);
    EXPECT_DOUBLE_EQ(cashBalance(), 0);
}

TEST_F(AgentCollectionTest, CancelRefusesWhatHasMovedOnAndChangesNothing)
{
    struct Case {
        const char* name;
        CollectionPayment kind;
        const char* afterSave;   // statement with %1 the slip
        QString text;
    };
    // The order matters for the last case: it deletes l4, the line all these slips are spread on,
    // so no later case could collect from it. The earlier cases take 10 each from its 100.
    const std::vector<Case> cases = {
        {"cheque endorsed", CollectionPayment::Cek,
         "UPDATE CEKSENET SET DURUMU = 3, ODENENMEBLAG = MEBLAG WHERE TAHSILATRECORDNO = %1",
         kAgentCekCiroEdilmis},
        {"note collected", CollectionPayment::Senet,
         "UPDATE CEKSENET SET DURUMU = 2, ODENENMEBLAG = MEBLAG WHERE TAHSILATRECORDNO = %1", kAgentCekTahsilEdilmis},
        {"note cashed in part", CollectionPayment::Senet,
         "UPDATE CEKSENET SET ODENENMEBLAG = 1 WHERE TAHSILATRECORDNO = %1", kAgentCekTahsilEdilmis},
        {"season end", CollectionPayment::Nakit,
         "UPDATE EKHESAPTAHSILAT SET RECORD_CODE = 17 WHERE KASACARIRECORDNO = %1", kAgentSezonSonu},
        {"sale line gone", CollectionPayment::Nakit,
         "DELETE FROM SATISKALEM WHERE RECORD_NO IN (SELECT SATISKALEMRECORDNO FROM TAHSILATKALEM T JOIN "
         "EKHESAPTAHSILAT E ON E.RECORD_NO = T.TAHSILATRECORDNO WHERE E.KASACARIRECORDNO = %1)",
         QStringLiteral("SatisKaleme ulaşma işleminde Problem Çıktı")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AgentCollection s = store(agent);
        s.setShare(rowOf(s, e2), 10);
        s.distribute(rowOf(s, e2), {});
        AgentSlip slip = cashSlip(10);
        slip.kind = k.kind;
        slip.evrak = QStringLiteral("E");
        slip.banka = QStringLiteral("B");
        slip.fisVadesi = kToday.addDays(10);
        const data::Outcome o = writeAgentCollection(db.connection(), slip, s, context());
        ASSERT_TRUE(o.written());
        // Committed before the cancel starts, so the cancel has to find the change in the
        // database, and the store used for the save cannot help it.
        exec(QString::fromUtf8(k.afterSave).arg(o.key));
        // Earlier cases leave their slips behind because their cancels are refused. The rows are
        // therefore compared with the number just before the cancel, not with a fixed figure.
        const int rowsBefore = count(QStringLiteral("SELECT COUNT(*) FROM TAHSILATKALEM"));
        const data::Outcome c = cancelAgentCollection(db.connection(), o.key, context());
        ASSERT_EQ(c.status, data::Outcome::Status::Refused);
        // Compared by its beginning, so a message may go on with details after the expected words.
        EXPECT_TRUE(c.check->text.startsWith(k.text)) << c.check->text.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KOMISYONCUTAHSILAT WHERE RECORD_NO = %1").arg(o.key)), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAHSILATKALEM")), rowsBefore);
    }
}

// --- what the slip print reads ----------------------------------------------------

TEST_F(AgentCollectionTest, SlipProceduresGiveEachSlipItsOwnShares)
{
    // Reads the store anew for each slip, so the second save starts from the lines as the first
    // one left them. A share of 0 is allowed and leaves that sub-account unpaid.
    auto save = [&](double onE1, double onE2) {
        AgentCollection s = store(agent);
        s.setShare(rowOf(s, e1), onE1);
        s.distribute(rowOf(s, e1), {});
        s.setShare(rowOf(s, e2), onE2);
        s.distribute(rowOf(s, e2), {});
        const data::Outcome o = writeAgentCollection(db.connection(), cashSlip(onE1 + onE2), s, context());
        EXPECT_TRUE(o.written());
        return o.key;
    };
    // The order of the two saves matters, since slip number 0 is later expected to give the shares
    // of the newest one.
    const int first = save(40, 10);
    const int second = save(0, 25);
    auto shareOf = [&](int slip, int e) {
        return number(QStringLiteral("SELECT EKHESAPTAHSILATMEBLAG FROM PRCDRKOMISYONCUDANTAHSILATLAR(%1, %2) WHERE "
                                     "EKHESAPRECORDNO = %3").arg(agent).arg(slip).arg(e));
    };
    EXPECT_DOUBLE_EQ(shareOf(first, e1), 40);
    EXPECT_DOUBLE_EQ(shareOf(first, e2), 10);
    EXPECT_DOUBLE_EQ(shareOf(second, e1), 0);
    EXPECT_DOUBLE_EQ(shareOf(second, e2), 25);
    // 25 is the newest slip's share alone: the older slip would give 10, and both together 35.
    EXPECT_DOUBLE_EQ(shareOf(0, e2), 25);   // the newest slip
    EXPECT_EQ(count(QStringLiteral("SELECT EKHESAPADET FROM PRCDRKOMISYONCUTOPLAMLARI(%1)").arg(agent)), 2);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT KOMISYONCUDANTAHSILATLAR FROM PRCDRKOMISYONCUTOPLAMLARI(%1)")
                                .arg(agent)), 75);
    // The agent's 220 less the 75 that the two slips collected (40 + 10 + 25).
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT BAKIYE FROM PRCDRKOMISYONCUGENELBILGILER(%1)").arg(agent)), 145);
}

// The agent or a grower's sub-account deleted while another clerk saves a
// collection from the agent.  The delete, made on a second connection, is
// pending while the collection is saved and committed a moment later: the
// save waits for it, finds the card gone and writes nothing.  The other way
// round, a collection holding the agent keeps the agent's delete from going
// through, and once committed is history the delete sees.
TEST_F(AgentCollectionTest, AnAgentDeletedWhileHisCollectionIsSavedIsNeverLeftWithIt)
{
    struct Case {
        const char* table;
        QString refusal;
    };
    // Each round makes its own agent, grower and line, because the round before has deleted one of
    // its cards. The numbers start above the 12 of the fixture's agent, so the cards do not clash.
    int recordId = 20;
    for (const Case& c : {Case{"KOMISYONCU", documents::kKomisyoncuBulunamadi},
                          Case{"EKHESAP", documents::kEkHesapBulunamadi}}) {
        SCOPED_TRACE(c.table);
        const int a = agentCard(QStringLiteral("Veli"), 1, ++recordId);
        const int e = grower(a);
        open(e, 50);
        AgentCollection s = store(a);
        s.setShare(rowOf(s, e), 50);
        s.distribute(rowOf(s, e), {});
        // Declared outside the block so that the answer outlives the helper holding the pending
        // delete. The store was filled before the delete began and still believes both cards are
        // there.
        data::Outcome o;
        {
            testsupport::CardDeletedMeanwhile deleted(db.params(), c.table, QString(c.table) == "EKHESAP" ? e : a);
            o = writeAgentCollection(db.connection(), cashSlip(50), s, context());
        }
        EXPECT_EQ(o.status, data::Outcome::Status::Refused);
        ASSERT_TRUE(o.check.has_value());
        EXPECT_EQ(o.check->text, c.refusal);
        // Both tables must be wholly empty: neither round may write, and nothing was collected
        // before them. A slip whose card has gone would have no owner.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KOMISYONCUTAHSILAT")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EKHESAPTAHSILAT")), 0);
    }

    // A collection holding the agent, not yet committed: his delete does not
    // go through; committed, it keeps him.
    records::KomisyoncuRecord agents(records::booksOf(*dm));
    {
        platform::db::Connection other(db.params());
        platform::db::UnitOfWork collecting(other);
        // An empty answer means the card is held; otherwise the refusal would come back. The block
        // limits the hold, so the collection saved after it does not have to wait for this one.
        ASSERT_FALSE(documents::holdCards(collecting, {{documents::Named::Agent, agent}}));
        testsupport::expectDeleteHeldOff(agents, agent);
    }
    AgentCollection s = store(agent);
    s.setShare(rowOf(s, e2), 30);
    s.distribute(rowOf(s, e2), {});
    ASSERT_TRUE(writeAgentCollection(db.connection(), cashSlip(30), s, context()).written());
    // The agent is read again for the delete, so the refusal comes from the committed collection
    // and not from an outdated copy of his card.
    EXPECT_EQ(agents.remove(agents.store().read(agent)).status, data::Outcome::Status::Refused);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KOMISYONCU WHERE RECORD_NO = %1").arg(agent)), 1);
}

}  // namespace agent_collection_test
