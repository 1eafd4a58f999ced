// Undoing rows that a carry-over into a new period made: whichever window
// undoes them, the row stays, one counter-entry dated today takes it out,
// every account moves by the amount once, and a second undo is refused.
// From then on both rows are fixed: neither is changed nor deleted, by any
// engine, and the statements mark both.
#include "PaperBooks.h"

#include "collections/engine/AccountMovements.h"
#include "collections/engine/AgentCollection.h"
#include "collections/engine/Collection.h"
#include "collections/engine/CollectionUndo.h"
#include "collections/engine/PaperReads.h"
#include "collections/engine/PaperWrites.h"
#include "collections/engine/Redistribution.h"
#include "documents/engine/CarryOverReversal.h"
#include "lists/engine/StatementReads.h"
#include "purchases/engine/SupplierStatement.h"

#include <algorithm>
#include <functional>
#include <map>

namespace carry_over_undo_test {

using namespace collections;

// Each undo is tried on rows of two makings: plain rows that movement() writes straight into the
// books, and rows that an engine writes first and carryOver() then marks. Every road below ends in
// a yes or no, so the tests can ask the same road twice and expect the second answer to be no.
class CarryOverUndoTest : public PaperBooks {
protected:
    // The row is dated the last day of 2025 and has DEVIRKODU 1 from the start, so it needs no
    // carryOver(). An account of 0 leaves that side of the booking empty: movement(5, 1, 0, 80,
    // ...) debits account 1 and credits nobody.
    int movement(int code, int borclu, int alacakli, double meblag, int ref1 = 0, int ref2 = 0)
    {
        const QDate day(2025, 12, 31);
        return books::movement(db, {{"RECORD_CODE", code}, {"INSERTDATE", day}, {"SUBE", "ESKİ"}, {"USERADI", "ESKİ"},
                                    {"BORCLUCARIRECORDNO", borclu}, {"ALACAKLICARIRECORDNO", alacakli},
                                    {"REFERANS1RECORDNO", ref1}, {"REFERANS2RECORDNO", ref2}, {"ISLEMTARIHI", day},
                                    {"MEBLAG", meblag}, {"EVRAK", "DEVİR"}, {"ACIKLAMA", "devir"}, {"DEVIRKODU", 1}});
    }
    // Only the carry-over mark is set. The accounts, the amount and the date stay as the engine
    // wrote them.
    void carryOver(int row) { books::set(db, "CARIISLEM", row, {{"DEVIRKODU", 1}}); }
    MovementContext movementContext() const { return {QStringLiteral("TEST"), QStringLiteral("MERKEZ"), 1}; }
    // Empty when the row is not one of the five codes listed, so callers must test the result.
    // Code 513 is in the list and 514 is not, which decides which counter-entries can be tried
    // through this engine.
    std::optional<AccountMovement> entered(int row)
    {
        return readAccountMovement(dm->ReadTransaction(), row, {9, 17, 18, 19, 513});
    }
    bool deleteMovement(int row)
    {
        // False means either that the row could not be read as such a movement or that the engine
        // wrote nothing. A carried-over row is still there after its undo, so a second call reads
        // it again and gets as far as the engine.
        const auto m = entered(row);
        return m && deleteAccountMovement(dm->IBDatabase_ZELP, *m, QStringLiteral(" Devir İptal"), movementContext())
                        .written();
    }
    bool deleteCashing(int row)
    {
        ShownCashing s;
        // The row must exist, because the result is dereferenced at once. This holds for the
        // second undo too, since the first one leaves a carried-over cashing in place. The paper
        // and the expense are then found from the cashing itself.
        s.collection = *documents::readMovement(dm->ReadTransaction(), row);
        s.paper = readPaper(s.collection.REFERANS2RECORDNO);
        s.expense = readExpenseOf(dm->ReadTransaction(), s.collection);
        return deletePaperCashing(dm->IBDatabase_ZELP, s, context()).written();
    }
    int endorsedRow(int paperNo, bool toBank)
    {
        const Outcome out = endorsePapers(dm->IBDatabase_ZELP, {{paperNo, QStringLiteral("EV-1"), QStringLiteral("X")}},
                                          toBank ? EndorsementTarget{true, 0, bankaCiroCari}
                                                 : EndorsementTarget{false, firma, firmaCari},
                                          context());
        EXPECT_TRUE(out.written());
        // The highest number is taken because a paper can have more than one endorsement row: a
        // carried-over one stays after its cancellation, and a later one is added beside it.
        return count(QStringLiteral("SELECT MAX(RECORD_NO) FROM CARIISLEM WHERE REFERANS1RECORDNO = %1 AND "
                                    "RECORD_CODE IN (320, 321)").arg(paperNo));
    }
    bool cancel(int paperNo)
    {
        // The paper is read anew at each call, so a repeated cancel hands over its present
        // RECORD_DATETIME and not the one from before the first cancel.
        return cancelEndorsement(dm->IBDatabase_ZELP, paperNo, readPaper(paperNo).RECORD_DATETIME, context()).written();
    }
    // A desk cash collection of 250, its cash movement carried over.
    int deskCollection()
    {
        CollectionSlip slip;
        slip.musteri = musteri;
        slip.ekHesap = ek;
        slip.fisTarihi = QDate::currentDate();
        slip.amount = 250;
        const Outcome out = writeCollection(dm->IBDatabase_ZELP, slip, {}, {"TEST", "MERKEZ", 1});
        EXPECT_TRUE(out.written());
        // Kept for deleteDeskCollection(), which works by the collection's number, while the tests
        // follow the number of its cash movement.
        collectionNo = out.key;
        const int row = count(
            QStringLiteral("SELECT RECORD_NO FROM CARIISLEM WHERE RECORD_CODE = 3 AND REFERANS1RECORDNO = %1").arg(out.key));
        carryOver(row);
        return row;
    }
    bool deleteDeskCollection()
    {
        // The collection and its paid rows are read again at each call, so the second attempt
        // starts from what the first one left.
        return deleteCollection(dm->IBDatabase_ZELP, readShownCollection(dm->ReadTransaction(), collectionNo),
                                readPaidRows(dm->ReadTransaction(), collectionNo), "TEST", "MERKEZ")
            .written();
    }
    // An agent's cash slip of 80 carried over from the last period with its
    // cash movement.
    int agentSlipMovement()
    {
        const int agent = books::agent(db, {{"ADI", "Hasan"}, {"SOYADI", "Kabzımal"}});
        // The slip and its movement both get DEVIRKODU 1. The movement names the slip as its first
        // reference and the agent as its second, and the slip's number is kept for
        // cancelAgentSlip().
        agentSlip = books::agentCollection(db, {{"KOMISYONCURECORDNO", agent}, {"MEBLAG", 80.0}, {"TAHSILATTURU", 1},
                                                {"KASACARIRECORDNO", 1}, {"DEVIRKODU", 1}});
        return movement(5, 1, 0, 80, agentSlip, agent);
    }
    bool cancelAgentSlip()
    {
        return cancelAgentCollection(dm->IBDatabase_ZELP, agentSlip, {"TEST", "MERKEZ", 1}).written();
    }
    // The rows that took the row out: counter-entries naming it.
    std::vector<int> counterEntries(int row)
    {
        // A counter-entry is known by its first reference, which holds the number of the row it
        // takes out. An empty list means the row has not been undone.
        std::vector<int> out;
        platform::db::Query q(dm->ReadTransaction(), QStringLiteral(
            "SELECT RECORD_NO FROM CARIISLEM WHERE REFERANS1RECORDNO = :R AND RECORD_CODE IN (513, 514)"));
        q.bind(QStringLiteral("R"), row);
        for (q.exec(); !q.eof(); q.next())
            out.push_back(int(q.asInt(QStringLiteral("RECORD_NO"))));
        return out;
    }

    // Every road that undoes a carried-over movement: the rows it undoes
    // (made and marked) and the undo itself.
    struct Road {
        const char* name;
        // Writes the rows when called and returns their numbers. It must run before undo, which
        // may depend on numbers it leaves in the fixture.
        std::function<std::vector<int>()> carried;
        // True when the undo was written. Some roads ignore the rows passed in and go by paperNo,
        // collectionNo or agentSlip instead.
        std::function<bool(const std::vector<int>& rows)> undo;
    };
    // Building the list writes nothing; rows appear only as each road's carried is called. The
    // paper roads share paperNo, so one road must be finished, second undo included, before the
    // next one starts.
    std::vector<Road> roads()
    {
        // Wraps a maker of a single row so that it fits Road::carried, which returns a list
        // because a cashing with an expense makes two rows.
        const auto one = [](std::function<int()> make) { return [make] { return std::vector<int>{make()}; }; };
        const auto byWindow = [this](const std::vector<int>& r) { return deleteMovement(r.front()); };
        return {
            {"cash receipt", one([this] { return movement(9, 1, masrafCari, 333.33); }), byWindow},
            {"cash payment", one([this] { return movement(17, masrafCari, 1, 120); }), byWindow},
            {"bank deposit", one([this] { return movement(18, bankaCari, 1, 5000); }), byWindow},
            {"bank withdrawal", one([this] { return movement(19, 1, bankaCari, 75.5); }), byWindow},
            {"free movement", one([this] { return movement(513, masrafCari, bankaCari, 400); }), byWindow},
            {"paper cashing with its expense",
             [this] {
                 paperNo = paper(3, 900);
                 const int row = cashPaper(dm->IBDatabase_ZELP,
                                           {paperNo, readPaper(paperNo).RECORD_DATETIME, 900, 20, masrafCari}, context())
                                     .key;
                 // The newest row of code 34 is the expense that the cashing just wrote, as
                 // nothing else is booked in between.
                 const int expense = count(
                     QStringLiteral("SELECT MAX(RECORD_NO) FROM CARIISLEM WHERE RECORD_CODE = 34"));
                 // Both rows are marked, since the tests expect each of them to stay and to get a
                 // counter-entry of its own.
                 carryOver(row);
                 carryOver(expense);
                 // The cashing must come first: the undo takes the front row and finds the expense
                 // from it.
                 return std::vector<int>{row, expense};
             },
             [this](const std::vector<int>& r) { return deleteCashing(r.front()); }},
            {"endorsement to a supplier",
             one([this] {
                 paperNo = paper(2, 2000);
                 const int row = endorsedRow(paperNo, false);
                 carryOver(row);
                 return row;
             }),
             [this](const std::vector<int>&) { return cancel(paperNo); }},
            {"endorsement to a bank",
             one([this] {
                 paperNo = paper(3, 1500);
                 const int row = endorsedRow(paperNo, true);
                 carryOver(row);
                 return row;
             }),
             [this](const std::vector<int>&) { return cancel(paperNo); }},
            {"desk cash collection", one([this] { return deskCollection(); }),
             [this](const std::vector<int>&) { return deleteDeskCollection(); }},
            {"agent cash collection", one([this] { return agentSlipMovement(); }),
             [this](const std::vector<int>&) { return cancelAgentSlip(); }},
        };
    }

    using Outcome = data::Outcome;
    // Set by the road that ran last and read by its undo.
    int paperNo = 0, collectionNo = 0, agentSlip = 0;
};

// For the cash receipt of 333.33, debited to account 1 and credited to masrafCari, the undo must
// lower the first balance by 333.33 and raise the second by as much.
TEST_F(CarryOverUndoTest, EachUndoMovesEveryAccountOnceAndDatesItsCounterEntryToday)
{
    for (const Road& road : roads()) {
        SCOPED_TRACE(road.name);
        const std::vector<int> rows = road.carried();
        ASSERT_FALSE(rows.empty());
        struct Row {
            int no, borclu, alacakli;
            double meblag, debit, credit;
        };
        std::vector<Row> before;
        for (int row : rows) {
            ASSERT_GT(row, 0);
            // The accounts and the amount are read back from the row, because on several roads the
            // engine chose them. Balances are taken before the undo, and an empty side counts as
            // 0.
            Row r{row, count(QStringLiteral("SELECT BORCLUCARIRECORDNO FROM CARIISLEM WHERE RECORD_NO = %1").arg(row)),
                  count(QStringLiteral("SELECT ALACAKLICARIRECORDNO FROM CARIISLEM WHERE RECORD_NO = %1").arg(row)),
                  number(QStringLiteral("SELECT MEBLAG FROM CARIISLEM WHERE RECORD_NO = %1").arg(row)), 0, 0};
            r.debit = r.borclu > 0 ? balance(r.borclu) : 0;
            r.credit = r.alacakli > 0 ? balance(r.alacakli) : 0;
            before.push_back(r);
        }

        ASSERT_TRUE(road.undo(rows));
        for (const Row& r : before) {
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_NO = %1").arg(r.no)), 1);
            // The counter-entry has the two accounts swapped: the row's credit account is looked
            // for on the debit side and its debit account on the credit side. Exactly one such row
            // may exist, dated today whatever the date of the row it takes out.
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE IN (513, 514) AND IPTALKODU = 1 AND "
                                           "REFERANS1RECORDNO = %1 AND BORCLUCARIRECORDNO = %2 AND "
                                           "ALACAKLICARIRECORDNO = %3 AND ISLEMTARIHI = '%4'")
                              .arg(r.no).arg(r.alacakli).arg(r.borclu).arg(QDate::currentDate().toString(Qt::ISODate))),
                      1);
        }
        // Every account moves by the amounts once (two rows may share one).
        std::map<int, double> expected;
        // The opening balances are gathered first, once for each account, and the amounts are
        // applied afterwards. With the cashing of 900 and its expense of 20, the cash account is
        // in both rows and must end 880 lower; comparing each row alone would expect 900 less or
        // 20 more.
        for (const Row& r : before) {
            if (r.borclu > 0)
                expected.try_emplace(r.borclu, r.debit);
            if (r.alacakli > 0)
                expected.try_emplace(r.alacakli, r.credit);
        }
        // Undoing takes the amount off the debit account and gives it back to the credit account,
        // since a balance is debit less credit.
        for (const Row& r : before) {
            if (r.borclu > 0)
                expected[r.borclu] -= r.meblag;
            if (r.alacakli > 0)
                expected[r.alacakli] += r.meblag;
        }
        for (const auto& [account, figure] : expected)
            EXPECT_NEAR(balance(account), figure, 0.001) << account;
        // Nothing is dated in 1899.
        EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM WHERE ISLEMTARIHI < '1900-01-01'"), 0);

        // Undone once, no row is undone again.
        EXPECT_FALSE(road.undo(rows));
        // The same figures must still hold, which shows that the refused undo moved no account.
        for (const auto& [account, figure] : expected)
            EXPECT_NEAR(balance(account), figure, 0.001) << account;
        for (const Row& r : before)
            EXPECT_EQ(counterEntries(r.no).size(), 1u);
    }
}

// After an undo, on every road, the undone rows and their counter-entries
// are fixed: a change or deletion through the one rule every writer asks,
// and through the cash, bank and free movement windows' engine for the rows
// those windows open, is refused with the one text and leaves the books as
// they were; the account statements mark both rows.
TEST_F(CarryOverUndoTest, EveryRowOfAnUndoIsFixedAndMarked)
{
    for (const Road& road : roads()) {
        SCOPED_TRACE(road.name);
        const std::vector<int> undone = road.carried();
        ASSERT_TRUE(road.undo(undone));
        // Gathers the undone rows and their counter-entries, as the rule covers both. One
        // counter-entry to each row makes the list twice as long: four rows for the cashing with
        // its expense.
        std::vector<int> fixed = undone;
        for (int row : undone)
            for (int counter : counterEntries(row))
                fixed.push_back(counter);
        ASSERT_EQ(fixed.size(), 2 * undone.size());

        // Taken after the undo and compared after each row's attempts, so a write that slipped
        // through is reported under the row that caused it.
        const books::BooksState before = books::booksState(db);
        for (int row : fixed) {
            SCOPED_TRACE(row);
            // Each told as what it is: undone, or the counter-entry itself.
            const QString told = std::find(undone.begin(), undone.end(), row) != undone.end()
                                     ? documents::kDevirZatenIptal
                                     : documents::kIptalKaydiDegismez;
            {
                platform::db::UnitOfWork work(dm->IBDatabase_ZELP);
                documents::CariChange change;
                change.meblag = 100;
                // The call gives back the refusal text. If it refused nothing, the empty text
                // stands in and the comparison fails.
                EXPECT_EQ(documents::changeCariIslem(work, row, change).value_or(QString()), told);
                EXPECT_EQ(documents::deleteCariIslem(work, row).value_or(QString()), told);
                // Committed in spite of the refusals, so that anything the two calls had written
                // would show in the comparison of the books below.
                work.commit();
            }
            // Rows of other codes, such as endorsements, are not read by this engine and have been
            // tried through the common rule only.
            if (auto m = entered(row)) {
                // As a user would change it: a debit account named, 100 more.
                AccountMovement changed = *m;
                // An empty side is filled in so that the change names two accounts and a missing
                // one cannot be the reason for the refusal.
                changed.borclu = changed.borclu > 0 ? changed.borclu : masrafCari;
                changed.alacakli = changed.alacakli > 0 ? changed.alacakli : bankaCari;
                changed.meblag += 100;
                for (const MovementEdit edit : {MovementEdit::Accounts, MovementEdit::EntryDateAndBranch}) {
                    const Outcome out = updateAccountMovement(dm->IBDatabase_ZELP, changed, edit, movementContext());
                    EXPECT_EQ(out.status, Outcome::Status::Refused);
                    EXPECT_EQ(out.check ? out.check->text : QString(), told);
                }
                // The deletion is asked with the row as it was read, not with the altered copy.
                const Outcome out = deleteAccountMovement(dm->IBDatabase_ZELP, *m, QStringLiteral(" İptal"),
                                                          movementContext());
                EXPECT_EQ(out.status, Outcome::Status::Refused);
                EXPECT_EQ(out.check ? out.check->text : QString(), told);
            }
            EXPECT_EQ(books::booksState(db), before);

            // Marked on the statement of each account it books to.
            for (const char* side : {"BORCLUCARIRECORDNO", "ALACAKLICARIRECORDNO"}) {
                const int account =
                    count(QStringLiteral("SELECT %1 FROM CARIISLEM WHERE RECORD_NO = %2").arg(QLatin1String(side)).arg(row));
                // A side without an account has no statement to look at.
                if (account <= 0)
                    continue;
                const auto lines = lists::readStatementLines(dm->ReadTransaction(), account, {}, {}, true);
                const auto line = std::find_if(lines.begin(), lines.end(),
                                               [row](const lists::StatementLine& l) { return l.FIS_NO == row; });
                // Must stop the test here, as the next lines dereference the line found.
                ASSERT_NE(line, lines.end());
                EXPECT_TRUE(line->undone);
                EXPECT_TRUE(line->ACIKLAMA.startsWith(QStringLiteral("(İPTAL EDİLMİŞ) "))) << line->ACIKLAMA.toStdString();
            }
        }
    }
    // The supplier's statement marks its endorsement and the counter-entry.
    const auto supplier = purchases::readSupplierStatement(dm->ReadTransaction(), firmaCari, std::nullopt);
    // Two lines are expected because only the endorsement to a supplier books to firmaCari: its
    // own row and the counter-entry. The endorsement to a bank goes to another account.
    EXPECT_EQ(std::count_if(supplier.begin(), supplier.end(),
                            [](const purchases::StatementLine& l) { return l.Str.startsWith("(İPTAL EDİLMİŞ)"); }),
              2);
}

// A carried-over endorsement taken back stays beside a later endorsement of
// the same paper to the same supplier; the later one is the one cancelled.
TEST_F(CarryOverUndoTest, ALaterEndorsementIsTheOneCancelled)
{
    const int p = paper(2, 700);
    const int old = endorsedRow(p, false);
    // Marked before the cancel, so that the cancel leaves this row in place and books a
    // counter-entry against it.
    carryOver(old);
    ASSERT_TRUE(cancel(p));
    // Taken after the first cancel, so it is the supplier's balance with no endorsement in force.
    const double before = balance(firmaCari);
    const int later = endorsedRow(p, false);
    ASSERT_NE(later, old);
    // The endorsement debits the supplier, so the balance rises by the paper's 700.
    EXPECT_DOUBLE_EQ(balance(firmaCari), before + 700);
    ASSERT_TRUE(cancel(p));
    // The later row was never marked as carried over, so its cancel deletes it outright, while the
    // old row stays. Had the cancel picked the old row, the later one would still be here.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_NO = %1").arg(later)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_NO = %1").arg(old)), 1);
    // Back to the figure after the first cancel: the 700 came off once, and the old endorsement
    // was not counted again.
    EXPECT_DOUBLE_EQ(balance(firmaCari), before);
}

}  // namespace carry_over_undo_test
