// The collection engines, called straight, check what they store against
// the rows as stored now, never the caller's copy: one table of bad inputs
// per engine, each refused in Turkish with the books unchanged, then a good
// input written.  The undo writes hold the cards they book on, as the
// documents do.
#include "AgentBooks.h"
#include "WriteRefusals.h"
#include "HeldCards.h"

#include "collections/engine/AgentCollection.h"
#include "collections/engine/Collection.h"
#include "collections/engine/CollectionUndo.h"
#include "collections/engine/InterestLists.h"
#include "collections/engine/LateInterest.h"
#include "collections/engine/Redistribution.h"
#include "collections/engine/SeasonEnd.h"
#include "data/SeasonGuard.h"
#include "documents/engine/WriteChecks.h"
#include "lists/engine/SaleLineBalance.h"
#include "platform/db/UnitOfWork.h"

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <limits>
#include <thread>

using namespace collections;

namespace stored_row_checks_test {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const QDate kToday = QDate::currentDate();

class StoredRowChecks : public AgentBooks {
protected:
    void SetUp() override
    {
        AgentBooks::SetUp();
        cashBox(4);
    }

    // A line as the collection window lists it, picked for a share.
    CollectionLine listed(int lineNo, double share = 0, double interest = 0)
    {
        platform::db::Query q(reader(), QStringLiteral("SELECT ") + kCollectionLineColumns + QStringLiteral(
            " FROM SATISKALEM K JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO WHERE K.RECORD_NO = :R"));
        q.bind(QStringLiteral("R"), lineNo);
        q.exec();
        CollectionLine l = collectionLineOf(q);
        l.Selected = share != 0 || interest != 0;
        l.TahsilatToplamiNew = share;
        l.VadeFarkiToplamiNew = interest;
        l.ToplamNew = l.ToplamOld + interest;
        return l;
    }

    static CollectionLines table(std::vector<CollectionLine> lines)
    {
        CollectionLines t;
        t.setLines(std::move(lines));
        return t;
    }

    CollectionSlip cash(int musteriNo, int e, double amount) const
    {
        CollectionSlip s;
        s.musteri = musteriNo;
        s.ekHesap = e;
        s.kind = CollectionPayment::Nakit;
        s.fisTarihi = kToday;
        s.amount = amount;
        return s;
    }

    const CollectionContext kCtx{QStringLiteral("VEZNE"), QStringLiteral("MERKEZ"), 4};

    // A desk collection of `amount` paid whole on one line.
    int collect(int e, int lineNo, double amount)
    {
        const int m = ownerOf(e);
        const data::Outcome o =
            writeCollection(dm->IBDatabase_ZELP, cash(m, e, amount), table({listed(lineNo, amount)}), kCtx);
        EXPECT_TRUE(o.written()) << (o.check ? o.check->text.toStdString() : std::string());
        return o.key;
    }

    int ownerOf(int e)
    {
        return count(QStringLiteral("SELECT MUSTERIRECORDNO FROM EKHESAP WHERE RECORD_NO = %1").arg(e));
    }

    QDateTime stampOf(const QString& tableName, int recordNo)
    {
        platform::db::Query q(reader(), QStringLiteral("SELECT RECORD_DATETIME FROM %1 WHERE RECORD_NO = %2")
                                            .arg(tableName).arg(recordNo));
        q.exec();
        return q.asDateTime(QStringLiteral("RECORD_DATETIME"));
    }

    // A sub-account of the customer with a sale of 100 paid by a collection
    // of 100: ready for its season end.
    int settledSubAccount()
    {
        const int e = ekHesap(musteri);
        const int l = line(100, 0, 0, {}, QDate(2026, 1, 10), {}, 1, 1, e);
        collect(e, l, 100);
        return e;
    }

    data::Outcome closed(int e, bool openNew = false)
    {
        return closeSeason(dm->IBDatabase_ZELP, e, stampOf(QStringLiteral("EKHESAP"), e), readSeasonFigures(reader(), e),
                           openNew);
    }

    // The agent's cash payment of `amount`, all to grower g's open lines:
    // the slip's number.
    int agentPaid(int agent, int g, double amount)
    {
        AgentCollection s = store(agent);
        s.setShare(rowOf(s, g), amount);
        s.distribute(rowOf(s, g), {});
        AgentSlip slip;
        slip.fisTarihi = kToday;
        slip.amount = amount;
        return writeAgentCollection(dm->IBDatabase_ZELP, slip, s, context()).key;
    }

    // The refusal's text is one of the expected Turkish texts.
    static void expectTold(const data::Outcome& out, const QStringList& texts)
    {
        EXPECT_TRUE(out.written() || (out.check && texts.contains(out.check->text)))
            << (out.check ? out.check->text.toStdString() : std::string("no check"));
    }
};

// --- the desk collection ---------------------------------------------------------

TEST_F(StoredRowChecks, DeskCollectionSharesFitTheStoredLines)
{
    const int lA = line(100, 0);
    const int lB = line(100, 80);     // 20 still owed
    const int lC = line(100, 0);
    const int otherEk = ekHesap(musteri);
    const int lOther = line(100, 0, 0, {}, QDate(2026, 1, 10), {}, 1, 1, otherEk);
    const int m2 = customer();
    const int e2 = ekHesap(m2);
    const int l2 = line(100, 0, 0, {}, QDate(2026, 1, 10), {}, 1, 1, e2);
    const int removed = line(100, 0, 0, {}, QDate(2026, 1, 10), {}, 0);

    struct Input {
        CollectionSlip slip;
        std::vector<CollectionLine> lines;
    };
    Input good{cash(musteri, ek, 60), {listed(lA, 60)}};
    good.slip.komisyoncu = 999;   // the slip's copy of the agent: the sub-account's own is written
    const auto onLine = [this](int lineNo) {
        return [this, lineNo](Input& i) { i.lines = {listed(lineNo, 60)}; };
    };
    const std::vector<books::BadInput<Input>> cases = {
        {"a line of the customer's other sub-account", onLine(lOther)},
        {"a line of another customer", onLine(l2)},
        {"a removed line", onLine(removed)},
        {"a share above what the line owes",
         [&](Input& i) { i.slip.amount = 150; i.lines = {listed(lA, 150)}; }},
        {"the caller's copy of what was collected on the line",
         [&](Input& i) { i.lines = {listed(lB, 60)}; i.lines[0].TahsilatToplamiOld = 0; }},
        {"a negative share beside a larger one",
         [&](Input& i) { i.slip.amount = 50; i.lines = {listed(lA, 60), listed(lC, -10)}; }},
        {"negative interest", [&](Input& i) { i.lines = {listed(lA, 60, -5)}; }},
        {"nothing spread on an account that owes", [](Input& i) { i.lines.clear(); }},
    };
    books::expectRefusedThenWritten<Input>(db, good, cases, [&](const Input& i) {
        const data::Outcome out = writeCollection(dm->IBDatabase_ZELP, i.slip, table(i.lines), kCtx);
        expectTold(out, {kKalemBaskaHesabin, kKalemdenFazla, kPayNegatif, kDagitimYapilmamis});
        return out;
    });
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TAHSILATTOPLAMI FROM SATISKALEM WHERE RECORD_NO = %1").arg(lA)), 60);
    EXPECT_EQ(count(QStringLiteral("SELECT KOMISYONCURECORDNO FROM EKHESAPTAHSILAT WHERE EKHESAPRECORDNO = %1").arg(ek)),
              0);
}

// --- the agent collection --------------------------------------------------------

TEST_F(StoredRowChecks, AgentCollectionSharesFitItsSubAccountsAndTheirStoredLines)
{
    const int agent = agentCard();
    const int e1 = grower(agent);
    const int e2 = grower(agent);
    const int l1 = open(e1, 100);
    const int l1b = open(e1, 100, 80);
    const int l2 = open(e2, 100);
    const int closedEk = grower(agent);
    books::set(db, "EKHESAP", closedEk, {{"RECORD_CODE", data::kEkHesapClosed}});
    const int otherAgent = agentCard(QStringLiteral("Veli"), 1, 13);
    const int e3 = grower(otherAgent);
    const int l3 = open(e3, 100);

    struct Input {
        AgentSlip slip;
        std::vector<AgentSubAccount> rows;
    };
    Input good;
    good.slip.kind = CollectionPayment::Nakit;
    good.slip.fisTarihi = kToday;
    good.slip.amount = 60;
    const auto rowOf = [](Input& i, int e) -> AgentSubAccount& {
        for (AgentSubAccount& r : i.rows)
            if (r.EkHesapRECORDNO == e)
                return r;
        throw std::logic_error("no such row");
    };
    const auto pay = [&](Input& i, int e, double share, std::vector<CollectionLine> lines) {
        AgentSubAccount& r = rowOf(i, e);
        r.YeniTahsilat = share;
        r.lines = table(std::move(lines));
    };
    // Every case starts from the rows and lines as stored now.
    const auto fresh = [&](Input& i) {
        i.rows = readAgentSubAccounts(reader(), agent);
        pay(i, e1, 60, {listed(l1, 60)});
    };
    fresh(good);
    const std::vector<books::BadInput<Input>> cases = {
        {"a sub-account of another agent",
         [&](Input& i) {
             fresh(i);
             AgentSubAccount& r = rowOf(i, e1);
             r.EkHesapRECORDNO = e3;
             r.MusteriRECORDNO = ownerOf(e3);
             r.lines = table({listed(l3, 60)});
         }},
        {"a sub-account closed at season end",
         [&](Input& i) {
             fresh(i);
             AgentSubAccount r = rowOf(i, e1);
             pay(i, e1, 0, {});
             r.EkHesapRECORDNO = closedEk;
             r.MusteriRECORDNO = ownerOf(closedEk);
             r.lines = {};
             i.rows.push_back(r);
         }},
        {"another customer's sub-account", [&](Input& i) { fresh(i); rowOf(i, e1).MusteriRECORDNO = ownerOf(e2); }},
        {"a line of another sub-account", [&](Input& i) { fresh(i); pay(i, e1, 60, {listed(l2, 60)}); }},
        {"a share above what the line owes",
         [&](Input& i) { fresh(i); i.slip.amount = 150; pay(i, e1, 150, {listed(l1, 150)}); }},
        {"the caller's copy of what was collected on the line",
         [&](Input& i) {
             fresh(i);
             CollectionLine l = listed(l1b, 60);
             l.TahsilatToplamiOld = 0;
             pay(i, e1, 60, {l});
         }},
        {"a negative share of one sub-account paying another's",
         [&](Input& i) { fresh(i); pay(i, e1, 110, {listed(l1, 100)}); pay(i, e2, -50, {listed(l2, -50)}); }},
        {"a negative line share", [&](Input& i) { fresh(i); pay(i, e1, 60, {listed(l1, -10)}); }},
        {"a negative discount", [&](Input& i) { fresh(i); rowOf(i, e1).Iskonto = -10; pay(i, e1, 60, {listed(l1, 50)}); }},
    };
    books::expectRefusedThenWritten<Input>(db, good, cases, [&](const Input& i) {
        AgentCollection store;
        store.load(readAgentHeader(reader(), agent), i.rows);
        const data::Outcome out = writeAgentCollection(dm->IBDatabase_ZELP, i.slip, store, context());
        expectTold(out, {kEkHesapBaskaKomisyoncunun, kSezonSonuYapilmis, documents::kEkHesapBaskaMusterinin,
                         kKalemBaskaHesabin, kKalemdenFazla, kPayNegatif});
        return out;
    });
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TAHSILATTOPLAMI FROM SATISKALEM WHERE RECORD_NO = %1").arg(l1)), 60);
}

// --- the deletion and correction of a collection ----------------------------------

TEST_F(StoredRowChecks, CollectionUndoWorksOnTheStoredCollectionAndItsOwnShares)
{
    const int lA = line(100, 0);
    const int lB = line(100, 0);
    const int lC = line(100, 0);
    const int c1 = collect(ek, lA, 60);
    const int c2 = collect(ek, lB, 30);
    // An agent's collection on a grower of his.
    const int agent = agentCard();
    const int g = grower(agent);
    const int lg = open(g, 100);
    ASSERT_GT(agentPaid(agent, g, 40), 0);
    const int agentsCollection =
        count(QStringLiteral("SELECT RECORD_NO FROM EKHESAPTAHSILAT WHERE EKHESAPRECORDNO = %1").arg(g));
    ASSERT_GT(agentsCollection, 0);
    ASSERT_EQ(number(QStringLiteral("SELECT TAHSILATTOPLAMI FROM SATISKALEM WHERE RECORD_NO = %1").arg(lg)), 40);

    struct Input {
        ShownCollection shown;
        std::vector<RedistributionRow> shares;
        CollectionCorrection typed;
    };
    const auto shownOf = [&](int t) {
        Input i{readShownCollection(reader(), t), readPaidRows(reader(), t), {}};
        i.typed = correctionOf(i.shown);
        i.typed.FISTARIHI = kToday.addDays(-1);
        i.typed.EVRAK = QStringLiteral("D-1");
        return i;
    };
    // Each case starts from the target as stored now.
    int target = 0;
    const auto withForeignShare = [&](Input& i) {
        i = shownOf(target);
        const std::vector<RedistributionRow> other = readPaidRows(reader(), c2);
        i.shares.insert(i.shares.end(), other.begin(), other.end());
    };
    const auto agentsAsCardPayment = [&](Input& i) {
        i = shownOf(agentsCollection);
        i.shown.TAHSILATTURU = 5;
        i.shown.RECORD_CODE = 3;
    };
    const std::vector<books::BadInput<Input>> corrections = {
        {"a share of another collection in the list", withForeignShare},
        {"another collection's cash movement as its own",
         [&](Input& i) {
             i = shownOf(target);
             const ShownCollection other = readShownCollection(reader(), c2);
             i.shown.paymentRow = other.paymentRow;
             i.shown.paymentStamp = other.paymentStamp;
         }},
        {"an agent's collection shown as a card payment", agentsAsCardPayment},
    };
    const int c3 = collect(ek, lC, 50);
    target = c3;
    const QStringList told = {kPayBaskaTahsilatin, kKomisyoncuTahsilatiBuradaDegismez, cashMovementMissingText(c3)};
    books::expectRefusedThenWritten<Input>(db, shownOf(c3), corrections, [&](const Input& i) {
        const data::Outcome out = saveCollectionCorrection(dm->IBDatabase_ZELP, i.shown, i.shares, i.typed);
        expectTold(out, told);
        return out;
    });

    const std::vector<books::BadInput<Input>> deletions = {
        {"a share of another collection in the list", withForeignShare},
        {"an agent's collection shown as a card payment", agentsAsCardPayment},
    };
    target = c1;
    books::expectRefusedThenWritten<Input>(db, shownOf(c1), deletions, [&](const Input& i) {
        const data::Outcome out = deleteCollection(dm->IBDatabase_ZELP, i.shown, i.shares, "VEZNE", "MERKEZ");
        expectTold(out, told);
        return out;
    });

    // A cash collection shown as a card payment is deleted as what it is:
    // its cash movement goes with it.
    Input asCard = shownOf(c2);
    asCard.shown.TAHSILATTURU = 5;
    ASSERT_TRUE(deleteCollection(dm->IBDatabase_ZELP, asCard.shown, asCard.shares, "VEZNE", "MERKEZ").written());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE REFERANS1RECORDNO = %1 AND RECORD_CODE = 3")
                        .arg(c2)),
              0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TAHSILATTOPLAMI FROM SATISKALEM WHERE RECORD_NO = %1").arg(lB)), 0);
}

// --- the season end --------------------------------------------------------------

TEST_F(StoredRowChecks, SeasonEndClosesASubAccountOnceAndOnlyWithMovements)
{
    const int closedEk = settledSubAccount();
    ASSERT_TRUE(closed(closedEk, true).written());
    const int empty = ekHesap(musteri);
    const int removed = settledSubAccount();
    books::set(db, "EKHESAP", removed, {{"RECORD_CODE", 0}});

    struct Input {
        int ekHesap = 0;
        bool openNew = true;
    };
    const std::vector<books::BadInput<Input>> cases = {
        {"a sub-account closed before", [&](Input& i) { i.ekHesap = closedEk; }},
        {"a sub-account without sales or collections", [&](Input& i) { i.ekHesap = empty; }},
        {"a removed sub-account", [&](Input& i) { i.ekHesap = removed; }},
    };
    books::expectRefusedThenWritten<Input>(db, Input{settledSubAccount()}, cases, [&](const Input& i) {
        const data::Outcome out = closed(i.ekHesap, i.openNew);
        expectTold(out, {data::kSezonKapaliDegismez, kSezonHareketYok, kSezonEkHesapYok});
        return out;
    });
}

// --- the due-date difference list ------------------------------------------------

TEST_F(StoredRowChecks, DueDateListWritesInterestOnlyOnTheListsOwnOpenSeasonLines)
{
    line(100, 0, 0, {}, QDate(2026, 1, 10), QDate(2026, 2, 1));
    const int otherEk = ekHesap(musteri);
    line(100, 0, 0, {}, QDate(2026, 1, 10), QDate(2026, 2, 1), 1, 1, otherEk);
    const int removed = line(100, 0, 0, {}, QDate(2026, 1, 10), QDate(2026, 2, 1), 0);
    const int closedEk = settledSubAccount();
    line(100, 0, 0, {}, QDate(2026, 1, 10), QDate(2026, 2, 1), 1, 1, closedEk);
    ASSERT_TRUE(closed(closedEk).written());

    DueDateListChoice choice;
    choice.base = kToday;
    choice.fixedRate = true;
    choice.rate = 3;
    choice.options.vadeliSatislar = true;
    const auto listOf = [&](int e) {
        return computeDueDateList(readDueDateListLines(reader(), e), readCollectedSum(reader(), e), choice);
    };
    struct Input {
        DueDateList list;
        QDate base;
    };
    const std::vector<books::BadInput<Input>> cases = {
        {"a base date in 9999", [&](Input& i) { i.list = listOf(ek); i.base = QDate(9999, 1, 1); }},
        {"an interest that is no figure",
         [&](Input& i) { i.list = listOf(ek); i.list.rows.front().VadeFarki = kNaN; }},
        {"the lines of a season closed", [&](Input& i) { i.list = listOf(closedEk); }},
        {"a line of another sub-account",
         [&](Input& i) { i.list = listOf(ek); i.list.rows.push_back(listOf(otherEk).rows.front()); }},
        {"a removed line",
         [&](Input& i) {
             i.list = listOf(ek);
             DueDateListRow r = i.list.rows.front();
             r.RecNo = removed;
             r.stamp = stampOf(QStringLiteral("SATISKALEM"), removed);
             i.list.rows.push_back(r);
         }},
    };
    books::expectRefusedThenWritten<Input>(db, Input{listOf(ek), kToday}, cases, [&](const Input& i) {
        const data::Outcome out = applyDueDateList(dm->IBDatabase_ZELP, i.list, i.base);
        expectTold(out, {documents::kTarihAraligi, kVadeFarkiGecersiz, data::kSezonKapaliDegismez,
                         kListeKalemiBaskaHesabin});
        return out;
    });
}

// --- the interest options --------------------------------------------------------

TEST(InterestOptionsChecks, OptionsNoDialogGivesAreNeverWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kInterestOptionsFile);
    ASSERT_TRUE(saveInterestOptions(path, InterestOptions{}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    struct Case {
        const char* name;
        std::function<void(InterestOptions&)> spoil;
    };
    const std::vector<Case> cases = {
        {"price basis 2", [](InterestOptions& o) { o.fiyatSeviyesi = 2; }},
        {"start date -1", [](InterestOptions& o) { o.baslangicTarihi = -1; }},
        {"rate source 7", [](InterestOptions& o) { o.oranBelirleme = 7; }},
        {"period 3", [](InterestOptions& o) { o.vadeFarkiSuresi = 3; }},
        {"rate -5", [](InterestOptions& o) { o.oran = -5; }},
        {"rate 150", [](InterestOptions& o) { o.oran = 150; }},
        {"rate NaN", [](InterestOptions& o) { o.oran = kNaN; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InterestOptions o;
        o.oran = 2.5;
        c.spoil(o);
        EXPECT_EQ(interestOptionsRefusal(o), std::optional<QString>(kVadeFarkiSecenekGecersiz));
        EXPECT_FALSE(saveInterestOptions(path, o));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();
    }
    InterestOptions fixed;
    fixed.oranBelirleme = 1;
    fixed.oran = 100;
    EXPECT_TRUE(saveInterestOptions(path, fixed));
    EXPECT_EQ(loadInterestOptions(path), fixed);
}

// --- the reset of a sub-account's distribution -----------------------------------

TEST_F(StoredRowChecks, DistributionResetLeavesEveryClosedSeasonAlone)
{
    // A closed sub-account with a line and a collection of its own.
    const int closedEk = settledSubAccount();
    const int closedLine = count(QStringLiteral("SELECT RECORD_NO FROM SATISKALEM WHERE EKHESAPRECORDNO = %1").arg(closedEk));
    const int closedCollection =
        count(QStringLiteral("SELECT RECORD_NO FROM EKHESAPTAHSILAT WHERE EKHESAPRECORDNO = %1").arg(closedEk));
    ASSERT_TRUE(closed(closedEk).written());

    // A sub-account whose collection also paid a line of another.
    const auto crossed = [&](int otherLine, int otherCollection) {
        const int e = ekHesap(musteri);
        const int l = line(100, 0, 0, {}, QDate(2026, 1, 10), {}, 1, 1, e);
        const int c = collect(e, l, 60);
        const auto paid = [&](int collection, int lineNo, double amount) {
            share(collection, lineNo, amount);
            exec(QStringLiteral("UPDATE SATISKALEM SET TAHSILATTOPLAMI = TAHSILATTOPLAMI + %1 WHERE RECORD_NO = %2")
                     .arg(amount).arg(lineNo));
            exec(QStringLiteral("UPDATE EKHESAPTAHSILAT SET DAGITILANMEBLAG = DAGITILANMEBLAG + %1 WHERE RECORD_NO = %2")
                     .arg(amount).arg(collection));
        };
        if (otherLine)
            paid(c, otherLine, 10);
        if (otherCollection)
            paid(otherCollection, l, 5);
        return e;
    };
    const std::vector<books::BadInput<int>> cases = {
        {"its collection paid a line of a closed season", [&](int& e) { e = crossed(closedLine, 0); }},
        {"its line paid by a collection of a closed season", [&](int& e) { e = crossed(0, closedCollection); }},
    };
    // The good one: its collection paid a line of an open sub-account too,
    // and a collection of that one paid a line of its own; those shares go.
    const int openEk = ekHesap(musteri);
    const int openLine = line(100, 0, 0, {}, QDate(2026, 1, 10), {}, 1, 1, openEk);
    const int openCollection = collect(openEk, openLine, 50);
    const int good = crossed(openLine, openCollection);
    books::expectRefusedThenWritten<int>(db, good, cases, [&](const int& e) {
        const data::Outcome out = lists::resetCollectionDistribution(dm->IBDatabase_ZELP, e);
        expectTold(out, {data::kSezonKapaliDegismez});
        return out;
    });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAHSILATKALEM WHERE TAHSILATRECORDNO = %1").arg(openCollection)),
              1);
}

// --- cards held by the undo writes -----------------------------------------------

// The sub-account or agent deleted on a second connection while a
// collection is deleted, corrected or cancelled: the delete, pending, is
// committed a moment later; the undo waits for it, finds the card gone and
// changes nothing.
TEST_F(StoredRowChecks, UndoWritesHoldTheCardsTheyBookOn)
{
    struct Case {
        const char* name;
        std::function<std::pair<QString, int>()> prepare;   // the card row to delete
        std::function<data::Outcome()> write;
        QString refusal;
    };
    int collection = 0, slipNo = 0;
    const auto deskCollection = [&] {
        const int e = ekHesap(musteri);
        collection = collect(e, line(100, 0, 0, {}, QDate(2026, 1, 10), {}, 1, 1, e), 60);
        return std::pair<QString, int>(QStringLiteral("EKHESAP"), e);
    };
    const auto agentsCollection = [&] {
        const int agent = agentCard(QStringLiteral("Veli"), 1, 30 + slipNo);
        const int g = grower(agent);
        open(g, 100);
        slipNo = agentPaid(agent, g, 40);
        return std::pair<QString, int>(QStringLiteral("KOMISYONCU"), agent);
    };
    const std::vector<Case> cases = {
        {"a desk collection deleted", deskCollection,
         [&] {
             return deleteCollection(dm->IBDatabase_ZELP, readShownCollection(reader(), collection),
                                     readPaidRows(reader(), collection), "VEZNE", "MERKEZ");
         },
         documents::kEkHesapBulunamadi},
        {"a desk collection corrected", deskCollection,
         [&] {
             const ShownCollection shown = readShownCollection(reader(), collection);
             CollectionCorrection typed = correctionOf(shown);
             typed.EVRAK = QStringLiteral("D-9");
             return saveCollectionCorrection(dm->IBDatabase_ZELP, shown, readPaidRows(reader(), collection), typed);
         },
         documents::kEkHesapBulunamadi},
        {"an agent's collection cancelled", agentsCollection,
         [&] { return cancelAgentCollection(dm->IBDatabase_ZELP, slipNo, context()); },
         documents::kKomisyoncuBulunamadi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [cardTable, card] = c.prepare();
        const books::BooksState before = books::booksState(db);
        data::Outcome o;
        {
            testsupport::CardDeletedMeanwhile deleted(db.params(), cardTable, card);
            o = c.write();
        }
        EXPECT_EQ(o.status, data::Outcome::Status::Refused);
        EXPECT_EQ(o.check ? o.check->text : QString(), c.refusal);
        books::BooksState after = books::booksState(db);
        // The card's own table lost the card, nothing else changed.
        after.erase(cardTable);
        books::BooksState expected = before;
        expected.erase(cardTable);
        EXPECT_EQ(after, expected);
    }
}

}  // namespace stored_row_checks_test
