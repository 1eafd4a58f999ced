// The Firebird access layer against real database files.
#include "TestSupport.h"

#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

using namespace platform::db;
using testsupport::TestDatabase;

// Exercises the Firebird layer from the SQL text handed in to the rows that come back. Only the
// translation of named parameters is tested without a database; the other tests run a Query inside
// a Transaction on a Connection. The DatabaseLayer tests each start with a fresh T_LAYER, so their
// keys can begin at 1 without clashing. The two-process test starts this same executable a second
// time and passes it the database path through an environment variable.
TEST(NamedParameters, TranslatedOutsideQuotesAndComments)
{
    struct Case {
        const char* sql;
        const char* expected;
        QStringList names;
    };
    // Names come back in upper case, one for each place they stand: the update using :v twice
    // yields two question marks and V, V, so a value can be set at both positions. Colons inside
    // literals, quoted identifiers and comments are plain text. An EXECUTE BLOCK passes through
    // whole, because there :n means a variable of the block.
    const Case cases[] = {
        {"select * from T where A = :a and B=:Bee_1", "select * from T where A = ? and B=?", {"A", "BEE_1"}},
        {"select ':x' from T where A = :x", "select ':x' from T where A = ?", {"X"}},
        {"select 'it''s :x' from T", "select 'it''s :x' from T", {}},
        {"select \"odd:name\" from T", "select \"odd:name\" from T", {}},
        {"select 1 -- :a\nfrom T where :b = 1", "select 1 -- :a\nfrom T where ? = 1", {"B"}},
        {"select /* :a */ 1 from T where x=:a", "select /* :a */ 1 from T where x=?", {"A"}},
        {"update T set A = :v where A = :v", "update T set A = ? where A = ?", {"V", "V"}},
        {"EXECUTE BLOCK AS DECLARE n INT; BEGIN SELECT 1 FROM RDB$DATABASE INTO :n; END",
         "EXECUTE BLOCK AS DECLARE n INT; BEGIN SELECT 1 FROM RDB$DATABASE INTO :n; END", {}},
    };
    for (const Case& c : cases) {
        QStringList names;
        EXPECT_EQ(translateNamedParameters(QString::fromUtf8(c.sql), &names), QString::fromUtf8(c.expected)) << c.sql;
        EXPECT_EQ(names, c.names) << c.sql;
    }
}

class DatabaseLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.execAsOwner("CREATE TABLE T_LAYER (K INTEGER NOT NULL PRIMARY KEY, S SMALLINT, F DOUBLE PRECISION,"
                " D DATE, TS TIMESTAMP, V VARCHAR(40), M BLOB SUB_TYPE TEXT)");
        // Without the grant only the owner could use the table, and statements run under another
        // user would be refused.
        db.execAsOwner("GRANT ALL ON T_LAYER TO PUBLIC");
    }
    TestDatabase db;
};

TEST_F(DatabaseLayer, TypedValuesRoundTrip)
{
    const QString turkish = QStringLiteral("çğıöşüÇĞİÖŞÜ âîû € 'tırnak'");
    // 70003 characters take at least as many bytes, more than one blob segment of 65535 can hold,
    // so the memo has to travel in pieces. The closing "son" shows that the last piece arrives
    // too.
    const QString longMemo = QString(70000, QChar(u'ş')) + QStringLiteral("son");
    const QDateTime stamp(QDate(2026, 3, 1), QTime(13, 45, 7, 123));
    {
        Transaction tr(db.connection());
        Query q(tr, "INSERT INTO T_LAYER (K, S, F, D, TS, V, M) VALUES (:K, :S, :F, :D, :TS, :V, :M)");
        // Parameter names match in any case: "k" fills :K.
        q.bind("k", 1).bind("S", 7).bind("F", 1234.5678).bind("D", QDate(1899, 12, 30)).bind("TS", stamp);
        q.bind("V", turkish).bind("M", longMemo);
        EXPECT_EQ(q.execute(), 1);
        // The same query runs a second time with every parameter bound anew, so nothing of row 1
        // may show up in row 2.
        q.bind("k", 2).bindNull("S").bindNull("F").bindNull("D").bindNull("TS").bindNull("V").bindNull("M");
        q.execute();
        tr.commit();
    }
    Transaction tr(db.connection());
    // V is selected twice, the second time under an alias, to show that a column is found by the
    // name the result gives it.
    Query q(tr, "SELECT K, S, F, D, TS, V, M, V AS ALIAS_V FROM T_LAYER ORDER BY K");
    q.exec();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.asInt("k"), 1);
    EXPECT_EQ(q.asInt("S"), 7);
    EXPECT_DOUBLE_EQ(q.asDouble("F"), 1234.5678);
    EXPECT_EQ(q.asDate("D"), QDate(1899, 12, 30));
    EXPECT_EQ(q.asDateTime("TS"), stamp);
    EXPECT_EQ(q.asString("V"), turkish);
    EXPECT_EQ(q.asString("alias_v"), turkish);
    EXPECT_EQ(q.asString("M"), longMemo);
    ASSERT_TRUE(q.next());
    for (const char* column : {"S", "F", "D", "TS", "V", "M"})
        EXPECT_TRUE(q.isNull(column)) << column;
    // NULL reads as 0 or as an empty string, which a stored 0 or empty text would do as well; only
    // isNull tells them apart.
    EXPECT_EQ(q.asInt("S"), 0);
    EXPECT_EQ(q.asString("V"), QString());
    EXPECT_FALSE(q.next());
    EXPECT_TRUE(q.eof());
    // Past the last row there is no current row, and reading must throw instead of repeating the
    // values of row 2.
    EXPECT_THROW(q.value("V"), UsageError);
}

TEST_F(DatabaseLayer, TextIsStoredAsWin1254AndFoundByParameter)
{
    const QString letters = QStringLiteral("ÇĞİÖŞÜçğıöşü");
    db.exec("INSERT INTO T_LAYER (K, V) VALUES (1, 'x')");
    Transaction tr(db.connection());
    Query up(tr, "UPDATE T_LAYER SET V = :V WHERE K = 1");
    up.bind("V", letters).execute();
    // One byte per letter: the column holds WIN1254, not UTF-8.
    Query len(tr, "SELECT OCTET_LENGTH(V) FROM T_LAYER WHERE K = 1");
    // Twelve letters must give 12 bytes; in UTF-8 each of them takes two, which would give 24.
    EXPECT_EQ(len.scalar().toInt(), letters.size());
    Query find(tr, "SELECT COUNT(*) FROM T_LAYER WHERE V = :V");
    find.bind("V", letters);
    EXPECT_EQ(find.scalar().toInt(), 1);
    // An apostrophe in a value cannot change the statement.
    find.bind("V", "x' OR '1'='1");
    EXPECT_EQ(find.scalar().toInt(), 0);
}

TEST_F(DatabaseLayer, InsertReturningGivesTheNewKey)
{
    db.execAsOwner("CREATE SEQUENCE G_LAYER");
    db.execAsOwner("GRANT USAGE ON SEQUENCE G_LAYER TO PUBLIC");
    Transaction tr(db.connection());
    Query q(tr, "INSERT INTO T_LAYER (K, V) VALUES (NEXT VALUE FOR G_LAYER, :V) RETURNING K");
    q.bind("V", "a").exec();
    ASSERT_FALSE(q.eof());
    const qint64 first = q.asInt("K");
    q.bind("V", "b").exec();
    // Running the query again needs no close in between, and the sequence moves on by one for the
    // second row.
    EXPECT_EQ(q.asInt("K"), first + 1);
    // No row has the key -1, so each statement must end with no row at all, not with one row of
    // NULLs. The variants with a leading comment show that this does not hang on the verb being
    // the first word of the text.
    for (const char* sql : {"UPDATE T_LAYER SET V = 'z' WHERE K = -1 RETURNING K",
                            "/* none */ UPDATE T_LAYER SET V = 'z' WHERE K = -1 RETURNING K",
                            "-- none\nDELETE FROM T_LAYER WHERE K = -1 RETURNING K",
                            "MERGE INTO T_LAYER L USING RDB$DATABASE ON L.K = -1 WHEN MATCHED THEN UPDATE SET V = 'z' RETURNING L.K"}) {
        Query none(tr, sql);
        none.exec();
        EXPECT_TRUE(none.eof()) << sql;
    }
}

TEST_F(DatabaseLayer, DuplicateKeyCarriesItsCodes)
{
    db.exec("INSERT INTO T_LAYER (K) VALUES (1)");
    Transaction tr(db.connection());
    Query q(tr, "INSERT INTO T_LAYER (K) VALUES (:K)");
    q.bind("K", 1);
    try {
        q.execute();
        // FAIL returns from the test, so the lines after the catch block run only when the insert
        // was refused.
        FAIL() << "duplicate accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.sqlCode(), -803);
        EXPECT_TRUE(e.hasCode(335544665));
        EXPECT_TRUE(e.isDuplicateKey());
        EXPECT_FALSE(e.isLockConflict());
    }
    // The transaction is still usable after the refusal.
    q.bind("K", 2).execute();
    tr.commit();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T_LAYER").toInt(), 2);
}

TEST_F(DatabaseLayer, NoWaitTransactionMeetsLockConflict)
{
    db.exec("INSERT INTO T_LAYER (K, V) VALUES (1, 'a')");
    Connection other(db.params());
    Transaction holder(db.connection(), TransactionParams::fromNames({"read_committed", "rec_version", "nowait"}));
    Query(holder, "UPDATE T_LAYER SET V = 'held' WHERE K = 1").execute();

    // Both transactions live in this one thread. An update that waited for the holder would wait
    // forever, since the holder could never get to its end; noWait makes the engine refuse at
    // once.
    Transaction mine(other, TransactionParams::noWait());
    Query q(mine, "UPDATE T_LAYER SET V = 'mine' WHERE K = 1");
    try {
        q.execute();
        FAIL() << "update of a held row went through";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
        EXPECT_EQ(e.sqlCode(), -913);
        EXPECT_FALSE(e.isDuplicateKey());
    }
    // Read committed with record versions still reads the committed value.
    Query read(mine, "SELECT V FROM T_LAYER WHERE K = 1");
    // The answer is 'a' and not 'held', and it comes through the same transaction whose update was
    // just refused.
    EXPECT_EQ(read.scalar().toString(), "a");
}

TEST_F(DatabaseLayer, RetainingKeepsTheTransactionAndCursorsEndWithIt)
{
    Transaction tr(db.connection());
    Query ins(tr, "INSERT INTO T_LAYER (K) VALUES (:K)");
    ins.bind("K", 1).execute();
    // This makes row 1 permanent, so the rollback below takes back row 2 alone and the count is 1.
    tr.commitRetaining();
    EXPECT_TRUE(tr.isActive());
    ins.bind("K", 2).execute();
    tr.rollbackRetaining();
    EXPECT_TRUE(tr.isActive());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T_LAYER").toInt(), 1);

    Query list(tr, "SELECT K FROM T_LAYER");
    list.exec();
    EXPECT_TRUE(list.isOpen());
    tr.commit();
    EXPECT_FALSE(tr.isActive());
    EXPECT_FALSE(list.isOpen());
    // The statement can run again in the transaction's next life.
    list.exec();
    EXPECT_EQ(list.asInt("K"), 1);
}

TEST_F(DatabaseLayer, ColumnsByNameFollowTheNameAndTheStatementText)
{
    Transaction tr(db.connection());
    Query(tr, "INSERT INTO T_LAYER (K, V) VALUES (1, 'bir')").execute();
    Query(tr, "INSERT INTO T_LAYER (K, V) VALUES (2, 'iki')").execute();
    Query q(tr, "SELECT K, V FROM T_LAYER ORDER BY K");
    // Row after row by the same names, in any case.
    const QString k = QStringLiteral("K");
    QStringList read;
    // exec already stands on the first row, so eof is checked before reading and next comes last.
    // Row 1 gives "1" and then V twice, "1birbir".
    for (q.exec(); !q.eof(); q.next())
        read << QString::number(q.asInt(k)) + q.asString(QStringLiteral("v")) + q.asString(QStringLiteral("V"));
    EXPECT_EQ(read, QStringList({"1birbir", "2ikiiki"}));

    // A name changed in place, or given another text, names its new column.
    q.exec();
    QString name = QStringLiteral("K");
    // detach gives the string its own buffer, so the write to name[0] changes the text at an
    // unchanged address. A lookup that went by the address alone would still answer with column K.
    name.detach();
    EXPECT_EQ(q.asInt(name), 1);
    name[0] = u'V';
    EXPECT_EQ(q.asString(name), "bir");
    name = QString::fromLatin1("K");
    EXPECT_EQ(q.asInt(name), 1);

    // Other text with the columns in other places: the same names find them there.
    q.prepare("SELECT V, K, K + 10 AS KK FROM T_LAYER ORDER BY K DESC");
    q.exec();
    // K stood at 0 in the former text and stands at 1 now; a position remembered from before would
    // read V.
    EXPECT_EQ(q.columnIndex(k), 1);
    EXPECT_EQ(q.asInt(k), 2);
    EXPECT_EQ(q.asString(QStringLiteral("V")), "iki");
    EXPECT_EQ(q.asInt(QStringLiteral("kk")), 12);
    // Asking for the index of an unknown column answers -1, while reading its value throws.
    EXPECT_EQ(q.columnIndex(QStringLiteral("NOPE")), -1);
    EXPECT_THROW(q.asInt(QStringLiteral("NOPE")), UsageError);
    q.prepare("SELECT K FROM T_LAYER");
    q.exec();
    EXPECT_EQ(q.columnIndex(QStringLiteral("V")), -1);
    EXPECT_EQ(q.asInt(k), 1);
}

TEST_F(DatabaseLayer, ClosingTheConnectionRollsBackWhatIsOpen)
{
    {
        Connection c(db.params());
        Transaction tr(c);
        Query(tr, "INSERT INTO T_LAYER (K) VALUES (5)").execute();
        // The transaction object is still alive here and is destroyed only after the close, so
        // close itself has to end it and undo row 5.
        c.close();
        EXPECT_FALSE(tr.isActive());
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T_LAYER").toInt(), 0);
}

TEST(DatabaseErrors, MissingFileAndUnboundParameter)
{
    testsupport::TempDir dir;
    ConnectionParams p;
    p.database = dir.file("YOK.GDB");
    EXPECT_THROW(Connection c(p), DbError);

    TestDatabase db;
    Transaction tr(db.connection());
    Query q(tr, "SELECT COUNT(*) FROM RDB$DATABASE WHERE 1 = :ONE");
    // A parameter without a value is reported as a UsageError, not as an engine error.
    EXPECT_THROW(q.exec(), UsageError);
}

// Two programs on one database file at the same time: this process keeps its
// connection and an uncommitted row while a second process writes and reads.
TEST(TwoProcesses, ShareOneDatabaseFile)
{
    TestDatabase db;
    db.execAsOwner("CREATE TABLE T_SHARED (WHO VARCHAR(10))");
    db.execAsOwner("GRANT ALL ON T_SHARED TO PUBLIC");
    db.exec("INSERT INTO T_SHARED VALUES ('parent')");
    Transaction open(db.connection());
    // This row stays uncommitted for the whole life of the child, which must neither see it nor be
    // held up by it.
    Query(open, "INSERT INTO T_SHARED VALUES ('pending')").execute();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZELP_CHILD_DB", db.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=TwoProcesses.ChildSide"});
    ASSERT_TRUE(child.waitForFinished(60000));
    // A skipped test also ends with exit code 0, so the count below is what proves that the child
    // really wrote.
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();

    Query q(open, "SELECT COUNT(*) FROM T_SHARED WHERE WHO = 'child'");
    // The transaction began before the child committed and still finds its row, which a snapshot
    // taken at the start would hide.
    EXPECT_EQ(q.scalar().toInt(), 1);
    open.commit();
}

TEST(TwoProcesses, ChildSide)
{
    const QString path = qEnvironmentVariable("ZELP_CHILD_DB");
    if (path.isEmpty())
        GTEST_SKIP() << "runs only as the second process of ShareOneDatabaseFile";
    ConnectionParams p;
    p.database = path;
    p.user = "Z_E_L_P_";
    Connection c(p);
    // The parent keeps its transaction open until this process ends, so waiting for it could never
    // succeed. With noWait a conflict fails at once instead of hanging both.
    Transaction tr(c, TransactionParams::noWait());
    EXPECT_EQ(Query(tr, "SELECT COUNT(*) FROM T_SHARED").scalar().toInt(), 1);  // not the pending row
    Query(tr, "INSERT INTO T_SHARED VALUES ('child')").execute();
    tr.commit();
}
