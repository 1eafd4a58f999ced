// Exact decimals, engine texts in the connection's character set, error paths
// that leave nothing behind, the statement cache, usage errors and a lost
// connection.
#include "TestSupport.h"

#include "platform/db/Database.h"
#include "platform/db/UnitOfWork.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <map>

#include <functional>
#include <type_traits>

using namespace platform::db;
using testsupport::TestDatabase;

namespace {

// Statements the engine holds for the test's connection (the counting one among them).
// Prepared statements of the connection, counted from another one: a
// transaction of its own would end and so free the connection's idle ones.
int statementsOf(Connection& c)
{
    // The attachment number is kept under the address of the Connection, and 0 means that none was
    // read yet. The tests take a first count before the work they measure, so the transaction that
    // reads the number is over by then.
    static std::map<const Connection*, qint64> ids;
    qint64& id = ids[&c];
    if (id == 0 || !c.isOpen()) {
        Transaction tr(c, TransactionParams::reader());
        Query q(tr, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
        id = q.scalar().toLongLong();
        q.close();
        tr.commit();
    }
    Connection watcher(c.params());
    // The monitoring tables are frozen at their first read within a transaction, so each count
    // needs a new one to see the present state.
    Transaction tr(watcher, TransactionParams::reader());
    return Query(tr, "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = :ID").bind("ID", id).scalar().toInt();
}

// Gives the fewest digits that read back as the same double. Different finite doubles therefore
// get different texts, so comparing the texts is an exact comparison, and a failure prints a
// readable number.
QString shortest(double x) { return QString::number(x, 'g', QLocale::FloatingPointShortest); }

}  // namespace

// ------------------------------------------------------------ NUMERIC/DECIMAL

TEST(ExactNumerics, ReadAsTheDoubleOfTheirLiteral)
{
    struct Case {
        QString type;
        QString literal;
    };
    std::vector<Case> cases = {
        {"NUMERIC(4,2)", "0.07"},           {"NUMERIC(4,2)", "-12.34"},
        {"NUMERIC(4,1)", "-0.3"},           {"NUMERIC(9,3)", "1.005"},
        {"NUMERIC(9,2)", "-12345.67"},      {"DECIMAL(9,4)", "0.0001"},
        {"NUMERIC(15,2)", "0.07"},          {"NUMERIC(15,2)", "-12345.67"},
        {"NUMERIC(15,2)", "1.10"},          {"NUMERIC(15,2)", "123456789012.34"},
        {"NUMERIC(18,4)", "0.0001"},        {"NUMERIC(18,4)", "-0.0001"},
        {"NUMERIC(18,4)", "99999999999999.9999"},
        {"DECIMAL(18,9)", "-123456789.123456789"},
        {"NUMERIC(18,18)", "0.123456789012345678"},
    };
    // Every scale, a small value and one with all eighteen digits.
    for (int scale = 1; scale <= 18; ++scale) {
        // For scale 3 this adds 0.007 and -123456789012345.678. At scale 18 the point lands in
        // front of all the digits.
        const QString type = QStringLiteral("NUMERIC(18,%1)").arg(scale);
        QString digits = "123456789012345678";
        digits.insert(18 - scale, u'.');
        cases.push_back({type, QStringLiteral("0.%1").arg("7", scale, u'0')});
        cases.push_back({type, "-" + digits});
    }
    TestDatabase db;
    Transaction tr(db.connection(), TransactionParams::reader());
    for (const Case& c : cases) {
        // The literal stands in the statement text, so no double is involved on the way in and
        // only the reading is under test.
        Query q(tr, QStringLiteral("SELECT CAST(%1 AS %2) FROM RDB$DATABASE").arg(c.literal, c.type));
        const double read = q.scalar().toDouble();
        EXPECT_EQ(shortest(read), shortest(c.literal.toDouble())) << c.type.toStdString() << " " << c.literal.toStdString();
    }
    // Without a scale they stay whole numbers.
    Query whole(tr, "SELECT CAST(123456789012345678 AS NUMERIC(18,0)), CAST(-7 AS NUMERIC(4,0)) FROM RDB$DATABASE");
    whole.exec();
    // The number lies above 2^53, where a double can no longer hold every whole number, so it has
    // to arrive as a qint64.
    EXPECT_EQ(whole.value(0), QVariant::fromValue(qint64(123456789012345678)));
    // Both columns are named CAST, and the name finds the first one.
    EXPECT_EQ(whole.asInt("CAST"), 123456789012345678);
}

TEST(ExactNumerics, DoublesAreWrittenRoundedToTheScale)
{
    TestDatabase db;
    db.execAsOwner("CREATE TABLE T_NUM (K INTEGER NOT NULL PRIMARY KEY, A NUMERIC(4,2), B NUMERIC(9,3),"
                   " C NUMERIC(15,2), D NUMERIC(18,4))");
    db.execAsOwner("GRANT ALL ON T_NUM TO PUBLIC");
    struct Case {
        const char* column;
        double written;
        const char* stored;  // the exact decimal the column must hold
    };
    // Halves go away from zero: 12.345 is stored as 12.35 and -2.0005 as -2.001. What counts is
    // the decimal a person would write, not the binary value. The double 1.005 lies slightly below
    // 1.005, and cutting it by that value would give 1.00, yet the column must hold 1.01. The
    // value 1.004999 is truly below the half and becomes 1.00.
    const Case cases[] = {
        {"A", 0.07, "0.07"},       {"A", -12.34, "-12.34"},        {"A", 12.345, "12.35"},
        {"B", 1.005, "1.005"},     {"B", -2.0005, "-2.001"},       {"B", 123456.789, "123456.789"},
        {"C", 0.07, "0.07"},       {"C", 1.005, "1.01"},           {"C", 2.675, "2.68"},
        {"C", -1.005, "-1.01"},    {"C", 0.125, "0.13"},           {"C", 1.004999, "1.00"},
        {"C", -12345.67, "-12345.67"}, {"C", 1234567890123.45, "1234567890123.45"},
        {"C", 19.99 * 3, "59.97"}, {"D", 0.0001, "0.0001"},        {"D", 0.00005, "0.0001"},
        {"D", -0.00004, "0.0000"}, {"D", 12345678901.2345, "12345678901.2345"},
    };
    int k = 0;
    for (const Case& c : cases) {
        // Keys count up from 1 and stay far below the 1000 used at the end, so that last insert
        // cannot fail over a duplicate key.
        ++k;
        const QString column = QString::fromLatin1(c.column);
        Transaction tr(db.connection());
        Query ins(tr, QStringLiteral("INSERT INTO T_NUM (K, %1) VALUES (:K, :V)").arg(column));
        ins.bind("K", k).bind("V", c.written).execute();
        // Compared in the engine against the exact literal, then read back.
        Query check(tr, QStringLiteral("SELECT %1, IIF(%1 = %2, 1, 0) AS SAME FROM T_NUM WHERE K = :K").arg(column, c.stored));
        check.bind("K", k).exec();
        EXPECT_EQ(check.asInt("SAME"), 1) << c.column << " " << c.stored << " from " << shortest(c.written).toStdString();
        EXPECT_EQ(shortest(check.asDouble(column)), shortest(QByteArray(c.stored).toDouble())) << c.stored;
        tr.commit();
    }
    // A value no NUMERIC(4,2) holds is the engine's refusal, not a silent wrap.
    Transaction tr(db.connection());
    Query big(tr, "INSERT INTO T_NUM (K, A) VALUES (1000, :V)");
    // With two decimals the value becomes 123456, while the 16-bit integer behind NUMERIC(4,2)
    // ends at 32767.
    EXPECT_THROW(big.bind("V", 1234.56).execute(), DbError);
}

// ------------------------------------------------------------ engine texts

TEST(EngineErrors, TextArrivesInTheConnectionCharacterSet)
{
    const QString message = QStringLiteral("Müşteri ödemesi geçersiz: ığüşöç");
    TestDatabase db;
    db.execAsOwner(QStringLiteral("CREATE EXCEPTION E_TURKCE '%1'").arg(message));
    db.execAsOwner("GRANT USAGE ON EXCEPTION E_TURKCE TO PUBLIC");
    struct Case {
        QString charset;
        QString sql;
        QString expected;
    };
    // A stored message comes as its bytes were written (by a WIN1254
    // connection here); a message made by the statement comes in the
    // character set of the connection that raised it.
    const Case cases[] = {
        {"WIN1254", "EXECUTE BLOCK AS BEGIN EXCEPTION E_TURKCE; END", message},
        {"WIN1254", "EXECUTE BLOCK AS BEGIN EXCEPTION E_TURKCE 'Çiftçi borcu: ' || 'ŞĞÜİ'; END",
         QStringLiteral("Çiftçi borcu: ŞĞÜİ")},
        {"UTF8", "EXECUTE BLOCK AS BEGIN EXCEPTION E_TURKCE 'Çiftçi borcu: ' || 'ŞĞÜİ'; END",
         QStringLiteral("Çiftçi borcu: ŞĞÜİ")},
    };
    for (const Case& k : cases) {
        // Only the character set differs from the test's own connection, and each case opens a
        // connection of its own, since the set is fixed when connecting.
        ConnectionParams p = db.params();
        p.charset = k.charset;
        Connection c(p);
        Transaction tr(c);
        const QString& charset = k.charset;
        {
            try {
                Query(tr, k.sql).execute();
                // ADD_FAILURE does not leave the test, so the remaining character sets are still
                // tried.
                ADD_FAILURE() << "no exception raised";
            } catch (const DbError& e) {
                // The engine puts lines of its own around the text, so the message is searched for
                // it, not compared as a whole.
                EXPECT_TRUE(e.message().contains(k.expected)) << charset.toStdString() << ": " << e.message().toStdString();
                EXPECT_TRUE(e.hasCode(335544517)) << "exception code";
            }
        }
    }
}

// ------------------------------------------------------------ error paths

TEST(ErrorPaths, LeaveNoEngineObjectBehind)
{
    TestDatabase db;
    db.execAsOwner("CREATE TABLE T_ERR (K INTEGER NOT NULL PRIMARY KEY, M BLOB SUB_TYPE TEXT)");
    db.execAsOwner("GRANT ALL ON T_ERR TO PUBLIC");
    db.exec("INSERT INTO T_ERR (K) VALUES (1)");
    Connection c(db.params());
    // Counted before the rounds, so that whatever the connection already holds is not blamed on
    // them.
    const int before = statementsOf(c);
    const QString memo = QString(40000, QChar(u'ğ'));
    for (int round = 0; round < 100; ++round) {
        Transaction tr(c);
        // A parameter left unbound.
        Query missing(tr, "SELECT K FROM T_ERR WHERE K = :K AND M = :M");
        missing.bind("K", 1);
        // M has no value, so the query must be refused although K was bound.
        EXPECT_THROW(missing.exec(), UsageError);
        // A statement the engine cannot prepare.
        EXPECT_THROW(Query(tr, "SELECT NO_SUCH_COLUMN FROM T_ERR").exec(), DbError);
        // A memo written, then the row refused (duplicate key).
        Query dup(tr, "INSERT INTO T_ERR (K, M) VALUES (1, :M)");
        EXPECT_THROW(dup.bind("M", memo).execute(), DbError);
        // A memo that a read-only transaction may not write.
        Transaction reader(c, TransactionParams::reader());
        Query ro(reader, "INSERT INTO T_ERR (K, M) VALUES (:K, :M)");
        // The key 1000 + round is not in the table, so a duplicate cannot be the cause; the
        // refusal comes from the transaction being read-only. It runs beside tr on the same
        // connection and is ended first.
        EXPECT_THROW(ro.bind("K", 1000 + round).bind("M", memo).execute(), DbError);
        reader.rollback();
        // Rounds end in turn by commit and by rollback, so neither way may leave anything behind.
        if (round % 2)
            tr.commit();
        else
            tr.rollback();
    }
    // The cache keeps the few statements that prepared; the failures left none.
    EXPECT_LE(statementsOf(c), before + 4);
    // After a hundred rounds of failures the connection must still close without complaint.
    EXPECT_NO_THROW(c.close());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"
                        " AND MON$REMOTE_PROCESS IS NULL AND MON$SYSTEM_FLAG = 0").toInt(),
              0);
}

// ------------------------------------------------------------ statement cache

class StatementCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.execAsOwner("CREATE TABLE T_CACHE (K INTEGER NOT NULL PRIMARY KEY, V VARCHAR(10))");
        db.execAsOwner("GRANT ALL ON T_CACHE TO PUBLIC");
        for (const char* row : {"1, 'bir'", "2, 'iki'", "3, 'üç'"})
            db.exec(QStringLiteral("INSERT INTO T_CACHE VALUES (%1)").arg(QString::fromUtf8(row)));
    }
    TestDatabase db;
};

TEST_F(StatementCache, RepeatedTextReusesOnePreparedStatementWithinAUnitOfWork)
{
    Connection& c = db.connection();
    const QString sql = "SELECT V FROM T_CACHE WHERE K = :K";
    const int before = statementsOf(c);
    {
        Transaction tr(c, TransactionParams::reader());
        // The query object is gone after this line, yet its statement stays prepared, and so the
        // count below is one higher than before.
        Query(tr, sql).bind("K", 1).scalar();
        const int one = statementsOf(c);
        EXPECT_EQ(one, before + 1);
        for (int i = 0; i < 200; ++i) {
            Query q(tr, sql);
            // The key changes from run to run, so a reused statement must not answer with the
            // former row. For i = 4 the key is 2 and the text is "iki", at index 1 of the list.
            EXPECT_EQ(q.bind("K", 1 + i % 3).scalar().toString(), QStringList({"bir", "iki", "üç"}).at(i % 3));
        }
        // Two hundred more runs of the same text prepared nothing new.
        EXPECT_EQ(statementsOf(c), one);
        tr.commit();
    }
    // None lingers past the transaction's end.
    EXPECT_EQ(statementsOf(c), before);
}

TEST_F(StatementCache, AStatementWithAnOpenCursorIsNotHandedOutTwice)
{
    Transaction tr(db.connection());
    const QString sql = "SELECT K, V FROM T_CACHE ORDER BY K";
    Query first(tr, sql);
    first.exec();
    Query second(tr, sql);
    // The text is the same, but first still has its cursor open. Were both given one statement,
    // reading through second would move first as well.
    second.exec();
    ASSERT_TRUE(second.next());
    ASSERT_TRUE(second.next());
    EXPECT_EQ(second.asString("V"), "üç");
    // second stands on row 3 by now, and first must still be on row 1.
    EXPECT_EQ(first.asInt("K"), 1);
    ASSERT_TRUE(first.next());
    EXPECT_EQ(first.asString("V"), "iki");
    EXPECT_FALSE(second.next());
    // Given back and taken again while the other one still reads.
    second.prepare(sql);
    second.exec();
    EXPECT_EQ(second.asInt("K"), 1);
    ASSERT_TRUE(first.next());
    EXPECT_EQ(first.asInt("K"), 3);
}

TEST_F(StatementCache, IsBoundedAndGoesWithTheConnection)
{
    Connection c(db.params());
    const int before = statementsOf(c);
    {
        Transaction tr(c, TransactionParams::reader());
        // The number in the select list makes 300 different texts, each of which needs a statement
        // of its own.
        for (int i = 0; i < 300; ++i)
            Query(tr, QStringLiteral("SELECT %1 FROM T_CACHE WHERE K = :K").arg(i)).bind("K", 1).scalar();
        EXPECT_LE(statementsOf(c), before + 64 + 1);
        // The upper bound shows that old statements are dropped; this lower one shows that a good
        // number are really kept, which a cache that held nothing would fail.
        EXPECT_GE(statementsOf(c), before + 32);
        tr.rollback();
    }
    EXPECT_EQ(statementsOf(c), before);

    // A query outliving the connection's close prepares again once it reopens.
    Transaction tr(c);
    Query q(tr, "SELECT V FROM T_CACHE WHERE K = :K");
    EXPECT_EQ(q.bind("K", 2).scalar().toString(), "iki");
    // q still holds a prepared statement and tr is still active when the connection goes away
    // under them.
    EXPECT_NO_THROW(c.close());
    c.open(db.params());
    EXPECT_EQ(statementsOf(c), before);
    // Neither tr nor q was set up again by hand: a new value and a run are enough, and the row is
    // the one for key 3.
    EXPECT_EQ(q.bind("K", 3).scalar().toString(), "üç");
}

TEST_F(StatementCache, ChangedDataAndColumnsAreSeen)
{
    Connection& c = db.connection();
    const QString sql = "SELECT COUNT(*) FROM T_CACHE";
    {
        Transaction tr(c);
        EXPECT_EQ(Query(tr, sql).scalar().toInt(), 3);
    }
    db.exec("DELETE FROM T_CACHE WHERE K = 3");
    Transaction tr(c);
    // The text was already used while the table had three rows; only the statement may be reused,
    // not its answer.
    EXPECT_EQ(Query(tr, sql).scalar().toInt(), 2);
    // The commit has to come before the ALTER: a statement still held by an open transaction would
    // keep the table in use.
    tr.commit();
    // The owner still changes a table a cached statement reads.
    db.execAsOwner("ALTER TABLE T_CACHE ADD X INTEGER");
    Transaction after(c);
    // The same text runs once more after the table has gained a column, and must still count two
    // rows.
    EXPECT_EQ(Query(after, sql).scalar().toInt(), 2);
    after.commit();
    // The statements went with the transaction: nothing keeps the owner
    // from dropping the table while the connection stays open.
    db.execAsOwner("DROP TABLE T_CACHE");
    EXPECT_TRUE(c.isOpen());
}

// ------------------------------------------------------------ usage errors

TEST(UsageErrors, AreNotEngineErrors)
{
    // Checked while compiling: a handler for DbError can never catch a mistake in how the layer is
    // used.
    static_assert(std::is_base_of_v<std::logic_error, UsageError>);
    static_assert(!std::is_base_of_v<DbError, UsageError>);
    TestDatabase db;
    Transaction tr(db.connection());
    // The bound value decides whether there is a row: 1 gives the single row of RDB$DATABASE, 2
    // gives none. The query has one column, so index 1 is the first one out of range.
    const QString sql = "SELECT RDB$RELATION_ID AS ID FROM RDB$DATABASE WHERE 1 = :ONE";
    struct Case {
        const char* what;
        std::function<void(Query&)> act;
    };
    const Case cases[] = {
        {"missing bind", [](Query& q) { q.exec(); }},
        {"unknown parameter", [](Query& q) { q.bind("TWO", 2); }},
        {"unknown column", [](Query& q) { q.bind("ONE", 1).exec(); q.value("NOPE"); }},
        {"column out of range", [](Query& q) { q.bind("ONE", 1).exec(); q.value(1); }},
        {"no current row", [](Query& q) { q.bind("ONE", 2).exec(); q.asInt("ID"); }},
        {"read past the end", [](Query& q) { q.bind("ONE", 1).exec(); q.next(); q.asString("ID"); }},
        {"read before exec", [](Query& q) { q.asInt("ID"); }},
    };
    for (const Case& c : cases) {
        // Each case starts from a query without bindings or a cursor, so none of them depends on
        // the one before.
        Query q(tr, sql);
        bool usage = false;
        try {
            c.act(q);
        } catch (const DbError& e) {
            ADD_FAILURE() << c.what << " arrived as an engine error: " << e.what();
        } catch (const UsageError& e) {
            usage = true;
            EXPECT_FALSE(e.message().isEmpty());
        }
        EXPECT_TRUE(usage) << c.what;
    }
    // The transaction is untouched by them.
    EXPECT_EQ(Query(tr, sql).bind("ONE", 1).scalar().toInt() >= 0, true);
    // The refusals above must leave the transaction able to commit.
    EXPECT_NO_THROW(tr.commit());
}

// ------------------------------------------------------------ lost connection

class LostConnection : public ::testing::TestWithParam<const char*> {};

TEST_P(LostConnection, NextStatementSaysSoAndClosingIsClean)
{
    TestDatabase db;
    db.execAsOwner("CREATE TABLE T_LOST (K INTEGER)");
    db.execAsOwner("GRANT ALL ON T_LOST TO PUBLIC");
    // Held by pointer so that the test itself decides when each object is destroyed and can check
    // each step for exceptions.
    auto c = std::make_unique<Connection>(db.params());
    auto tr = std::make_unique<Transaction>(*c);
    auto q = std::make_unique<Query>(*tr, "SELECT K FROM T_LOST WHERE K = :K");
    Query(*tr, "INSERT INTO T_LOST VALUES (1)").execute();
    // The cursor is left open on purpose, so the connection is lost in the middle of reading.
    q->bind("K", 1).exec();
    ASSERT_FALSE(q->eof());
    // A second piece of work on the same connection, with an uncommitted row of its own, has to
    // survive the loss as well.
    auto work = std::make_unique<UnitOfWork>(*c);
    Query(*work, "INSERT INTO T_LOST VALUES (3)").execute();

    const QString how = QString::fromLatin1(GetParam());
    if (how == "shutdown") {
        // The owner takes the file down at once, as gfix does it.
        const QString gfix = QStandardPaths::findExecutable("gfix");
        if (gfix.isEmpty())
            GTEST_SKIP() << "gfix not installed";
        QProcess p;
        p.start(gfix, {"-shut", "full", "-force", "0", "-user", "SYSDBA", db.path()});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString() << p.readAllStandardError().toStdString();
    } else {
        // The administrator ends the attachment.
        db.execAsOwner("DELETE FROM MON$ATTACHMENTS WHERE MON$USER = 'Z_E_L_P_'");
    }

    try {
        // Either of the two statements may be the one that meets the loss, so both stand in the
        // try block.
        Query(*tr, "INSERT INTO T_LOST VALUES (2)").execute();
        Query(*tr, "SELECT COUNT(*) FROM T_LOST").scalar();
        FAIL() << "the connection still works";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isConnectionLost()) << e.message().toStdString();
        EXPECT_FALSE(e.isLockConflict());
    }
    // Commit has to fail aloud, because the caller would otherwise believe that the rows were
    // stored.
    EXPECT_THROW(tr->commit(), DbError);
    EXPECT_THROW(work->commit(), DbError);
    // Destroying, unlike committing, must stay silent: an exception leaving a destructor normally
    // ends the program.
    EXPECT_NO_THROW(work.reset());
    // Moving on along the dead cursor must not throw either.
    EXPECT_NO_THROW(q->next());
    EXPECT_NO_THROW(q.reset());
    EXPECT_NO_THROW(c->close());
    EXPECT_FALSE(c->isOpen());
    // The transaction goes after the close but before the Connection object it was made on, which
    // therefore comes last.
    EXPECT_NO_THROW(tr.reset());
    EXPECT_NO_THROW(c.reset());
}

// The test compares only with "shutdown"; every other name would take the branch that ends the
// attachment.
INSTANTIATE_TEST_SUITE_P(How, LostConnection, ::testing::Values("shutdown", "killed"));
