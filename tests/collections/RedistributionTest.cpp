// The re-distribution of a collection: picks, the automatic assignment and
// the save with the rows it writes; a stale share or a database error
// halfway leaves nothing.
#include "CollectionBooks.h"
#include "WriteRefusals.h"

#include <cmath>

#include "collections/engine/Redistribution.h"

#include <functional>

using namespace collections;

namespace {

// Runs the re-distribution of a collection against a real test database. A test writes sale lines,
// a collection and its shares, then load() reads them into a Redistribution the way the program
// does. The test's picks change that object in memory and saveRedistribution() writes the result,
// which is read back with plain SQL through lineRow(), shares() and distributed(). The collection
// read by load() has to be the one passed to the save, since the save compares what was read with
// what is stored by then.
class RedistributionTest : public CollectionBooks {
protected:
    // Reads the collection, its paid rows and the open rows of its sub-account through one read
    // handle. The check is an EXPECT because a gtest ASSERT cannot be used in a function that
    // returns a value. A caller that wants to save passes c to get the collection as it was read.
    Redistribution load(int tahsilat, RedistributionCollection* c = nullptr)
    {
        const platform::db::ReadHandle r = reader();
        RedistributionCollection col = readRedistributionCollection(r, tahsilat);
        EXPECT_TRUE(redistributable(col));
        Redistribution d;
        d.setRows(col.MEBLAG, readPaidRows(r, tahsilat), readUnsettledRows(r, col.EKHESAP));
        if (c)
            *c = col;
        return d;
    }

    // Does the whole round trip in one go, so nothing can change between read and save. Tests that
    // need a foreign change in between call load() and saveRedistribution() themselves.
    data::Outcome save(int tahsilat, const std::function<void(Redistribution&)>& picks)
    {
        RedistributionCollection c;
        Redistribution d = load(tahsilat, &c);
        picks(d);
        return saveRedistribution(dm->IBDatabase_ZELP, c, d);
    }

    struct LineRow {
        double toplam, tahsilat, vadeFarki;
        QDate vadeFarkiTarihi;
    };
    LineRow lineRow(int no)
    {
        // Reads through a new read handle, so the values are those stored after the save and not
        // what the Redistribution object holds in memory.
        platform::db::Query q(reader(), QStringLiteral(
            "SELECT TOPLAM, TAHSILATTOPLAMI, VADEFARKITOPLAMI, VADEFARKITARIHI FROM SATISKALEM WHERE RECORD_NO = :R"));
        q.bind(QStringLiteral("R"), no);
        q.exec();
        return {q.asDouble("TOPLAM"), q.asDouble("TAHSILATTOPLAMI"), q.asDouble("VADEFARKITOPLAMI"),
                q.asDate("VADEFARKITARIHI")};
    }
    // The collection's shares as "line:meblag/interest", by line.
    QStringList shares(int tahsilat)
    {
        // Ordering by line and then by RECORD_NO gives a line with two shares a fixed order, such
        // as "120/0" before the later "-20/0". Date and discount are not part of the text;
        // NewSharesCarryTheSlipDateAndNoDiscount checks those.
        QStringList out;
        platform::db::Query q(reader(), QStringLiteral(
            "SELECT SATISKALEMRECORDNO, MEBLAG, VADEFARKI, TAHSILATTARIHI, ISKONTO FROM TAHSILATKALEM "
            "WHERE TAHSILATRECORDNO = :T ORDER BY SATISKALEMRECORDNO, RECORD_NO"));
        q.bind(QStringLiteral("T"), tahsilat);
        for (q.exec(); !q.eof(); q.next())
            out << QStringLiteral("%1:%2/%3").arg(q.asInt("SATISKALEMRECORDNO")).arg(q.asDouble("MEBLAG"))
                       .arg(q.asDouble("VADEFARKI"));
        return out;
    }
    double distributed(int tahsilat)
    {
        return number(QStringLiteral("SELECT DAGITILANMEBLAG FROM EKHESAPTAHSILAT WHERE RECORD_NO = %1").arg(tahsilat));
    }
};

}  // namespace

TEST_F(RedistributionTest, CasesWithTheRowsWritten)
{
    const QDate feb(2026, 2, 1), mar(2026, 3, 1);
    // The line's state after the save. An invalid vadeFarkiTarihi means that the date is not
    // compared, not that it has to be empty.
    struct Expected {
        int line;   // index into the case's lines
        double toplam, tahsilat, vadeFarki;
        QDate vadeFarkiTarihi;
    };
    // books writes the starting rows and hands back the line numbers and the collection, picks
    // plays the user, and the rest is what the database must hold afterwards. books receives l and
    // t by reference because the record numbers are only known once the rows exist.
    struct Case {
        const char* what;
        std::function<void(std::vector<int>& lines, int& t)> books;
        std::function<void(Redistribution&)> picks;
        std::vector<Expected> lines;
        QStringList shares;        // "%L<i>" stands for line i's number
        double distributed;
    };
    const std::vector<Case> cases = {
        {"a share of 60 taken off A, 80 given to B",
         [&](std::vector<int>& l, int& t) {
             l = {line(60, 60, 0, {}, QDate(2026, 1, 5)), line(80, 0, 0, {}, QDate(2026, 1, 6), QDate(2026, 6, 1))};
             t = collectionRow(100);
             share(t, l[0], 60);
         },
         [](Redistribution& d) {
             // An ASSERT inside the lambda leaves only the lambda; the save that follows still
             // runs with the picks made so far.
             ASSERT_EQ(d.paid().size(), 1u);
             EXPECT_DOUBLE_EQ(d.paid()[0].Odenen, 60);
             EXPECT_TRUE(d.pickPaid(0));
             EXPECT_DOUBLE_EQ(d.Free(), 100);
             ASSERT_EQ(d.unsettled().size(), 1u);   // A is settled
             EXPECT_TRUE(d.pickUnsettled(0));
             EXPECT_DOUBLE_EQ(d.unsettled()[0].Odenen, 80);
         },
         {{0, 60, 0, 0, {}}, {1, 80, 80, 0, {}}},
         {"%L1:80/0"},
         80},
        {"an interest share of 5 removed, an earlier interest share stays: its date",
         [&](std::vector<int>& l, int& t) {
             // The line's 50 collected and 8 interest are the sum of both shares, 20 with 3 and 30
             // with 5. Taking off the second gives a total of 105 - 5 = 100, 20 collected and
             // interest 3, and the interest date falls back to that of the remaining share, 1
             // February.
             l = {line(105, 50, 8, mar)};
             const int other = collectionRow(20);
             share(other, l[0], 20, 3, feb);
             t = collectionRow(30);
             share(t, l[0], 30, 5, mar);
         },
         [](Redistribution& d) { d.pickPaid(0); },
         {{0, 100, 20, 3, feb}},
         {},
         0},
        {"the only interest share removed: interest 0, the date stays",
         [&](std::vector<int>& l, int& t) {
             l = {line(105, 50, 5, mar)};
             t = collectionRow(50);
             share(t, l[0], 50, 5, mar);
         },
         [](Redistribution& d) { d.pickPaid(0); },
         {{0, 100, 0, 0, mar}},
         {},
         0},
        {"a share of 100 with interest 10 lowered to 50",
         [&](std::vector<int>& l, int& t) {
             l = {line(110, 100, 10, mar), line(50, 0, 0, {}, QDate(2026, 1, 11), QDate(2026, 5, 1))};
             t = collectionRow(100);
             share(t, l[0], 100, 10, mar);
         },
         [](Redistribution& d) {
             d.pickPaid(0);                  // free 100
             EXPECT_EQ(d.unsettled().size(), 2u);
             d.pickUnsettled(1);             // 50 to the other line
             EXPECT_TRUE(d.pickPaid(0));     // what is free: 50
             EXPECT_DOUBLE_EQ(d.paid()[0].Odenen, 50);
         },
         {{0, 105, 50, 5, mar}, {1, 50, 50, 0, {}}},
         {"%L0:50/5", "%L1:50/0"},
         100},
        {"a line collected beyond its total gives back 20",
         [&](std::vector<int>& l, int& t) {
             l = {line(100, 120), line(50, 30, 0, {}, QDate(2026, 1, 11), QDate(2026, 5, 1))};
             t = collectionRow(140);
             share(t, l[0], 120);
         },
         [](Redistribution& d) {
             EXPECT_DOUBLE_EQ(d.Free(), 20);
             EXPECT_TRUE(d.pickUnsettled(0));
             EXPECT_DOUBLE_EQ(d.unsettled()[0].Odenen, -20);
             EXPECT_DOUBLE_EQ(d.Free(), 40);
             d.pickUnsettled(1);
         },
         {{0, 100, 100, 0, {}}, {1, 50, 50, 0, {}}},
         {"%L0:120/0", "%L0:-20/0", "%L1:20/0"},
         120},
        {"automatic assignment of 50 over 30 and 40",
         [&](std::vector<int>& l, int& t) {
             // The 50 is handed out in list order: 30 settles the first line, the remaining 20
             // goes to the second as a part payment, and the third gets no share row at all.
             l = {line(30, 0, 0, {}, QDate(2026, 1, 1), QDate(2026, 4, 1)),
                  line(40, 0, 0, {}, QDate(2026, 1, 2), QDate(2026, 4, 2)),
                  line(70, 0, 0, {}, QDate(2026, 1, 3), QDate(2026, 4, 3))};
             t = collectionRow(50);
         },
         [](Redistribution& d) { d.distribute(); },
         {{0, 30, 30, 0, {}}, {1, 40, 20, 0, {}}, {2, 70, 0, 0, {}}},
         {"%L0:30/0", "%L1:20/0"},
         50},
        {"nothing free: beep, an ordinary line 0, an over-collected line its Kalan",
         [&](std::vector<int>& l, int& t) {
             l = {line(100, 120), line(50, 0, 0, {}, QDate(2026, 1, 11), QDate(2026, 5, 1))};
             t = collectionRow(120);
             share(t, l[0], 120);
         },
         [](Redistribution& d) {
             // False is returned for both picks, yet the second one still takes effect: giving
             // back 20 needs no free amount, so the over-collected line gets its -20 and the
             // distributed sum goes from 120 to 100.
             EXPECT_FALSE(d.pickUnsettled(1));
             EXPECT_DOUBLE_EQ(d.unsettled()[1].Odenen, 0);
             EXPECT_FALSE(d.pickUnsettled(0));
             EXPECT_DOUBLE_EQ(d.unsettled()[0].Odenen, -20);
         },
         {{0, 100, 100, 0, {}}, {1, 50, 0, 0, {}}},
         {"%L0:120/0", "%L0:-20/0"},
         100},
        {"the same line in both lists: share taken off and given again",
         [&](std::vector<int>& l, int& t) {
             l = {line(100, 60)};
             t = collectionRow(100);
             share(t, l[0], 60);
         },
         [](Redistribution& d) {
             ASSERT_EQ(d.unsettled().size(), 1u);
             d.pickPaid(0);
             d.pickUnsettled(0);   // Kalan 40 as read
         },
         {{0, 100, 40, 0, {}}},
         {"%L0:40/0"},
         40},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ek = ekHesap(musteri);   // each case on a sub-account of its own
        std::vector<int> lines;
        int t = 0;
        k.books(lines, t);
        // The save has to succeed before rows are compared. A failed ASSERT here ends the whole
        // test, so later cases do not run after a failed save.
        const data::Outcome r = save(t, k.picks);
        ASSERT_TRUE(r.written()) << (r.error ? r.error->message().toStdString() : "");
        for (const Expected& e : k.lines) {
            const LineRow row = lineRow(lines[std::size_t(e.line)]);
            EXPECT_NEAR(row.toplam, e.toplam, 1e-9) << e.line;
            EXPECT_NEAR(row.tahsilat, e.tahsilat, 1e-9) << e.line;
            EXPECT_NEAR(row.vadeFarki, e.vadeFarki, 1e-9) << e.line;
            if (e.vadeFarkiTarihi.isValid()) {
                EXPECT_EQ(row.vadeFarkiTarihi, e.vadeFarkiTarihi) << e.line;
            }
        }
        QStringList want;
        for (QString s : k.shares) {
            for (std::size_t i = 0; i < lines.size(); ++i)
                s.replace(QStringLiteral("%L%1").arg(i), QString::number(lines[i]));
            want << s;
        }
        EXPECT_EQ(shares(t), want);
        // The amount the save reports and the DAGITILANMEBLAG it stores must agree; checking both
        // catches a save that returns one sum and writes another.
        EXPECT_DOUBLE_EQ(r.amount, k.distributed);
        EXPECT_DOUBLE_EQ(distributed(t), k.distributed);
    }
}

TEST_F(RedistributionTest, NewSharesCarryTheSlipDateAndNoDiscount)
{
    const int a = line(80, 0, 0, {}, QDate(2026, 1, 6), QDate(2026, 6, 1));
    const int t = collectionRow(100);
    save(t, [](Redistribution& d) { d.pickUnsettled(0); });
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TAHSILATTARIHI FROM TAHSILATKALEM WHERE SATISKALEMRECORDNO = %1")
                            .arg(a)).toDate(), QDate(2026, 3, 1));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT ISKONTO FROM TAHSILATKALEM WHERE SATISKALEMRECORDNO = %1").arg(a)),
                     0);
}

TEST_F(RedistributionTest, RemoveShareTakesBackTheDiscountToo)
{
    // The discount has to stand in three places for a consistent start: on the line, on the
    // collection and on the share. Taking the share off must bring the line's ISKONTO from 4 to 0
    // together with its collected 100.
    const int a = line(100, 100);
    books::set(db, "SATISKALEM", a, {{"ISKONTO", 4.0}});
    const int t = collectionRow(100, 3, 0, 4);
    share(t, a, 100, 0, QDate(2026, 3, 1), 4);
    save(t, [](Redistribution& d) { d.pickPaid(0); });
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT ISKONTO FROM SATISKALEM WHERE RECORD_NO = %1").arg(a)), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TAHSILATTOPLAMI FROM SATISKALEM WHERE RECORD_NO = %1").arg(a)), 0);
}

TEST_F(RedistributionTest, StaleRowsAndErrorsLeaveNothing)
{
    const int a = line(60, 60, 0, {}, QDate(2026, 1, 5));
    const int b = line(80, 0, 0, {}, QDate(2026, 1, 6), QDate(2026, 6, 1));
    const int t = collectionRow(100);
    const int s = share(t, a, 60);
    // Checks all that the picks would have altered: the share of 60 on a, the collected sums of
    // both lines and the collection's distributed amount. Since a refused save leaves this state,
    // the loop below can reuse the same rows for its next case.
    auto unchanged = [&] {
        EXPECT_EQ(shares(t), QStringList{QStringLiteral("%1:60/0").arg(a)});
        EXPECT_DOUBLE_EQ(lineRow(a).tahsilat, 60);
        EXPECT_DOUBLE_EQ(lineRow(b).tahsilat, 0);
        EXPECT_DOUBLE_EQ(distributed(t), 0);
    };
    auto picks = [](Redistribution& d) {
        d.pickPaid(0);
        d.pickUnsettled(0);
    };
    struct Case {
        const char* what;
        QString table;
        int row;
        int help;
    };
    // One case for each kind of row the save depends on: the share being removed, the line
    // receiving a new share, and the collection itself.
    for (const Case& k : {Case{"the share", "TAHSILATKALEM", s, 1006}, Case{"the new line", "SATISKALEM", b, 1006},
                          Case{"the collection", "EKHESAPTAHSILAT", t, 1006}}) {
        SCOPED_TRACE(k.what);
        RedistributionCollection c;
        Redistribution d = load(t, &c);
        picks(d);
        // The order matters: the row is touched after load() has read it and before the save, so
        // the save meets a row that differs from its copy.
        touch(k.table, k.row);
        const data::Outcome r = saveRedistribution(dm->IBDatabase_ZELP, c, d);
        EXPECT_EQ(r.status, data::Outcome::Status::Failed);
        ASSERT_TRUE(r.check.has_value());
        EXPECT_EQ(r.check->helpContext, k.help);
        unchanged();
    }

    // A database error on the new share, after the old one went.
    db.execAsOwner("CREATE EXCEPTION E_TEST_PAY 'pay reddedildi'");
    // The trigger fires on the insert only, so the picks get as far as removing the old share
    // before the database refuses. Only a rollback of the whole save can bring the share of 60
    // back.
    db.execAsOwner("CREATE TRIGGER T_TEST_PAY FOR TAHSILATKALEM BEFORE INSERT AS BEGIN EXCEPTION E_TEST_PAY; END");
    // Firebird requires USAGE on an exception for the one that raises it. Without the grant the
    // trigger would fail with a permission error and the message checked below would not appear.
    db.execAsOwner("GRANT USAGE ON EXCEPTION E_TEST_PAY TO TRIGGER T_TEST_PAY");
    const data::Outcome r = save(t, picks);
    EXPECT_EQ(r.status, data::Outcome::Status::Failed);
    ASSERT_TRUE(r.error.has_value());
    EXPECT_TRUE(r.error->message().contains("pay reddedildi"));
    unchanged();
}

TEST_F(RedistributionTest, MissingOrSeasonClosedCollectionIsNotOpened)
{
    const int closed = collectionRow(50, 9);
    const int agent = collectionRow(50, 17);
    const int open = collectionRow(50, 3);
    const platform::db::ReadHandle r = reader();
    EXPECT_FALSE(redistributable(readRedistributionCollection(r, closed)));
    EXPECT_FALSE(redistributable(readRedistributionCollection(r, agent)));
    // A record number that does not exist is read without an exception and yields a collection
    // that redistributable() turns down.
    EXPECT_FALSE(redistributable(readRedistributionCollection(r, 999999)));
    EXPECT_TRUE(redistributable(readRedistributionCollection(r, open)));

    // BITMEMISTAHSILAT: the oldest collection not fully assigned.
    EXPECT_EQ(firstUnfinishedCollection(r, ek), closed);
}

// The save trusts neither the caller's amount nor its rows: the stored
// collection's amount and sub-account, each line's debt and each share's
// collection decide.
struct Handed {
    RedistributionCollection c;
    // Kept apart from c.MEBLAG so that a case can hand setRows() a false amount while the
    // collection's own copy stays correct.
    double meblag = 0;
    std::vector<RedistributionRow> paid, unsettled;
};

// Starts from picks that are valid, with the stored 20 kept and 50 given to a line owing 80, and
// spoils one aspect per case.
TEST_F(RedistributionTest, TheSaveChecksTheStoredRows)
{
    const int c = line(20, 20);
    line(80, 0);
    line(80, 0);
    const int otherEk = ekHesap(musteri);
    line(50, 0, 0, {}, QDate(2026, 1, 10), {}, 1, 1, otherEk);
    const int t = collectionRow(100);
    share(t, c, 20);
    const int elsewhere = collectionRow(30);
    share(elsewhere, line(30, 30), 30);

    Handed good;
    good.c = readRedistributionCollection(reader(), t);
    good.meblag = good.c.MEBLAG;
    good.paid = readPaidRows(reader(), t);
    good.unsettled = readUnsettledRows(reader(), ek);
    ASSERT_EQ(good.paid.size(), 1u);
    ASSERT_EQ(good.unsettled.size(), 2u);
    good.unsettled[0].Odenen = 50;
    // Real rows, read the regular way from another sub-account and another collection, so the
    // cases using them are refused for where the row belongs and not for being made up.
    const RedistributionRow foreign = readUnsettledRows(reader(), otherEk).at(0);
    const RedistributionRow otherShare = readPaidRows(reader(), elsewhere).at(0);
    const std::vector<books::BadInput<Handed>> cases = {
        {"the caller's amount 1.000 over a collection of 100",
         [](Handed& h) {
             // 20 + 80 + 80 = 180 fits the claimed 1.000 but not the stored 100, and no line gets
             // more than it owes.
             h.meblag = 1000;
             h.unsettled[0].Odenen = 80;
             h.unsettled[1].Odenen = 80;
         }},
        {"90 on a line owing 80", [](Handed& h) { h.meblag = 1000; h.unsettled[0].Odenen = 90; }},
        {"a line of another sub-account",
         [&](Handed& h) {
             // 20 + 50 + 10 = 80 stays within the collection's 100, so the amount gives no reason
             // to refuse; only the line's sub-account does.
             h.unsettled.push_back(foreign);
             h.unsettled.back().Odenen = 10;
         }},
        {"a share of another collection taken off",
         [&](Handed& h) {
             h.paid.push_back(otherShare);
             h.paid.back().Odenen = 0;
         }},
        {"a new share of -30", [](Handed& h) { h.unsettled[0].Odenen = -30; }},
        {"a share changed to -5", [](Handed& h) { h.paid[0].Odenen = -5; }},
        {"a share not a number", [](Handed& h) { h.unsettled[0].Odenen = std::nan(""); }},
        {"dated 01.01.2100", [](Handed& h) { h.c.FISTARIHI = QDate(2100, 1, 1); }},
    };
    books::expectRefusedThenWritten<Handed>(db, good, cases, [&](const Handed& h) {
        Redistribution d;
        d.setRows(h.meblag, h.paid, h.unsettled);
        return saveRedistribution(dm->IBDatabase_ZELP, h.c, d);
    });
    // Only the valid picks were written: the old share of 20 plus the new 50.
    EXPECT_DOUBLE_EQ(distributed(t), 70);
}

TEST_F(RedistributionTest, MoreGivenThanTheCollectionHoldsIsRefused)
{
    const int a = line(60, 60);
    const int t = collectionRow(50);   // its shares already exceed it
    share(t, a, 60);
    // No pick is made; the stored shares alone exceed the collection, 50 - 60 = -10. The status is
    // Refused, unlike the Failed of a stale row or a database error.
    const data::Outcome r = save(t, [](Redistribution& d) { EXPECT_DOUBLE_EQ(d.Free(), -10); });
    EXPECT_EQ(r.status, data::Outcome::Status::Refused);
    EXPECT_DOUBLE_EQ(distributed(t), 0);
}
