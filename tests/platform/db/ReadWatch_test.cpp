// A thread's reads watched (ReadWatch): a statement that reads on and on is
// stopped while it runs, with the thread doing its own work meanwhile; a
// stop between rows refuses the next row and leaves the cursor as it was;
// an engine error comes back as it is; and the connection reads on after a
// stop, with no cancel of the engine left pending for its next statement.
#include "TestSupport.h"

#include "platform/db/Database.h"
#include "platform/db/ReadWatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace readwatch_test {

using namespace platform::db;

// Every field of the books with every other three times over, counted: a
// read that the engine ends only when it is told to.
const char* const kEndless = "SELECT COUNT(*) FROM RDB$FIELDS A, RDB$FIELDS B, RDB$FIELDS C, RDB$FIELDS D";

// A watch that counts the turns of its thread's own work while it waits,
// and stops the reads at the turn given (0: never).
class CountingWatch : public ReadWatch {
public:
    explicit CountingWatch(int stopAt) : m_stopAt(stopAt) {}
    int turns = 0;

protected:
    void wait(const std::function<bool()>& done) override
    {
        while (!done()) {
            if (++turns == m_stopAt)
                stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    int m_stopAt;
};

// Stopped at once, perhaps before the engine has begun the statement, or
// once it has been reading a while: either way it ends, as stopped.
TEST(ReadWatch, AStatementThatReadsOnIsStoppedWhileItRunsAndTheConnectionReadsOnAfterIt)
{
    testsupport::TestDatabase db;
    Transaction reads(db.connection(), TransactionParams::reader());
    for (const int stopAt : {1, 5, 1, 1}) {
        SCOPED_TRACE(stopAt);
        CountingWatch watch(stopAt);
        Query endless(reads, kEndless);
        try {
            endless.exec();
            FAIL() << "the read ended by itself";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isCancelled()) << e.message().toStdString();
        }
        EXPECT_GE(watch.turns, stopAt);
        EXPECT_TRUE(watch.stopped());
        // Whatever the thread reads next under the stopped watch is refused
        // at once.
        Query next(reads, "SELECT 1 FROM RDB$DATABASE");
        try {
            next.exec();
            FAIL() << "a stopped watch let a statement run";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isCancelled());
        }
    }
    EXPECT_EQ(ReadWatch::current(), nullptr);
    // No cancel of the engine waits for the connection's next statement:
    // the same transaction, and a new one, read on.
    Query again(reads, "SELECT COUNT(*) FROM RDB$DATABASE");
    EXPECT_EQ(again.scalar().toInt(), 1);
    Transaction fresh(db.connection(), TransactionParams::reader());
    Query other(fresh, "SELECT COUNT(*) FROM RDB$DATABASE");
    EXPECT_EQ(other.scalar().toInt(), 1);
}

TEST(ReadWatch, AStopBetweenRowsRefusesTheNextRowAndLeavesTheCursorAsItWas)
{
    testsupport::TestDatabase db;
    Transaction reads(db.connection(), TransactionParams::reader());
    const int fields = db.scalar("SELECT COUNT(*) FROM RDB$FIELDS").toInt();
    ASSERT_GT(fields, 3);
    Query q(reads, "SELECT RDB$FIELD_NAME FROM RDB$FIELDS ORDER BY RDB$FIELD_NAME");
    {
        CountingWatch watch(0);
        q.exec();
        ASSERT_TRUE(q.next());
        watch.stop();
        try {
            q.next();
            FAIL() << "a stopped watch let a row be read";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isCancelled());
        }
    }
    // The row the cursor stood on, then the rest, as they come.
    int rows = 2;
    EXPECT_FALSE(q.eof());
    while (q.next())
        ++rows;
    EXPECT_EQ(rows, fields);
}

TEST(ReadWatch, AnEngineErrorOfAWatchedStatementComesBackAsItIs)
{
    testsupport::TestDatabase db;
    Transaction reads(db.connection(), TransactionParams::reader());
    CountingWatch watch(0);
    Query q(reads, "SELECT 1 / (SELECT COUNT(*) - COUNT(*) FROM RDB$DATABASE) FROM RDB$DATABASE");
    try {
        q.exec();
        FAIL() << "a division by zero went through";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.isCancelled());
        EXPECT_TRUE(e.hasCode(335544321)) << e.message().toStdString();   // arithmetic exception
    }
    Query ok(reads, "SELECT 6 * 7 FROM RDB$DATABASE");
    EXPECT_EQ(ok.scalar().toInt(), 42);
}

}  // namespace readwatch_test
