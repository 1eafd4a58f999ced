// Engine errors a user can act on, told apart from the rest: a save meeting
// another user's rows, a full disk, text the character set cannot hold; and
// a database file removed or replaced under an embedded connection, which
// must fail the commit as a lost connection instead of saving nowhere.
#include "TestSupport.h"

#include "platform/db/Database.h"
#include "platform/db/DbErrorText.h"
#include "platform/db/FbInterface.h"
#include "platform/db/UnitOfWork.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <limits>

using namespace platform::db;
using testsupport::TestDatabase;

namespace {

// A database with a one-row table every user may write.
struct RowTable {
    TestDatabase db;
    RowTable()
    {
        db.execAsOwner("CREATE TABLE T_ROW (K INTEGER NOT NULL PRIMARY KEY, S VARCHAR(20))");
        db.execAsOwner("GRANT ALL ON T_ROW TO PUBLIC");
        db.exec("INSERT INTO T_ROW (K, S) VALUES (1, 'bir')");
    }
};

// The error the engine raises for this status vector, as the layer reads it.
DbError fromStatus(const std::vector<ISC_STATUS>& vector)
{
    Firebird::IStatus* status = detail::master()->getStatus();
    const Firebird::FbException e(status, vector.data());
    status->dispose();
    return detail::toDbError(e, [](const QByteArray& text) { return QString::fromUtf8(text); });
}

}  // namespace

TEST(KnownErrors, TwoUsersOnOneRowIsAConflict)
{
    RowTable t;
    Connection other(t.db.params());
    UnitOfWork holder(other);
    Query(holder, "UPDATE T_ROW SET S = 'öteki' WHERE K = 1").execute();

    UnitOfWork work(t.db.connection());
    try {
        Query(work, "UPDATE T_ROW SET S = 'bu' WHERE K = 1").execute();
        FAIL() << "the held row was written";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
        EXPECT_FALSE(e.isDiskFull());
        EXPECT_FALSE(e.isConnectionLost());
        EXPECT_FALSE(e.isTextOutsideCharset());
    }
}

TEST(KnownErrors, AFailedWriteIsADiskFullOnlyForWantOfSpace)
{
    static const char* const op = "write";
    static const char* const file = "/var/lib/zelp/ZELPDATA.GDB";
    auto ioError = [](long osError) {
        return fromStatus({isc_arg_gds, isc_io_error, isc_arg_string, reinterpret_cast<ISC_STATUS>(op), isc_arg_string,
                           reinterpret_cast<ISC_STATUS>(file), isc_arg_gds, isc_io_write_err, isc_arg_unix, ISC_STATUS(osError),
                           isc_arg_end});
    };
    const DbError full = ioError(ENOSPC);
    EXPECT_TRUE(full.isDiskFull()) << full.message().toStdString();
    EXPECT_EQ(full.osErrors(), std::vector<long>{ENOSPC});
    EXPECT_TRUE(full.message().contains("ZELPDATA.GDB"));
    EXPECT_TRUE(ioError(EDQUOT).isDiskFull());
    EXPECT_FALSE(ioError(EACCES).isDiskFull());
    EXPECT_FALSE(ioError(EIO).isDiskFull());
    EXPECT_TRUE(fromStatus({isc_arg_gds, isc_out_of_temp_space, isc_arg_end}).isDiskFull());
}

// Characters code page 1254 lacks would be stored as '?': the bind refuses
// them, nothing is written, and the unit can still be used.
TEST(KnownErrors, TextOutsideTheCodePageIsRefusedNotStoredAsQuestionMarks)
{
    RowTable t;
    UnitOfWork work(t.db.connection());
    for (const QString& text : {QStringLiteral("Ωmega"), QStringLiteral("çay 中"), QStringLiteral("😀")}) {
        try {
            Query(work, "UPDATE T_ROW SET S = :S WHERE K = 1").bind("S", text).execute();
            ADD_FAILURE() << "stored " << text.toStdString();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isTextOutsideCharset()) << e.message().toStdString();
            EXPECT_FALSE(e.isConnectionLost());
        }
    }
    // What the code page holds goes through, question marks of its own too.
    const QString fine = QStringLiteral("ĞÜŞİÖÇ ğüşıöç € ?");
    EXPECT_EQ(Query(work, "UPDATE T_ROW SET S = :S WHERE K = 1").bind("S", fine).execute(), 1);
    work.commit();
    EXPECT_EQ(t.db.scalar("SELECT S FROM T_ROW WHERE K = 1").toString(), fine);
}

// A write's values the database cannot hold are refused before the engine
// sees the statement, in Turkish: text longer than its column (blanks at its
// end aside, which the engine drops), no date or one beyond the engine's
// years, a number that is none.  Nothing is written, the unit goes on.
TEST(KnownErrors, ValuesTheDatabaseCannotHoldAreRefusedBeforeTheEngine)
{
    TestDatabase db;
    db.execAsOwner("CREATE TABLE T_VAL (K INTEGER NOT NULL PRIMARY KEY, S VARCHAR(20), D DATE, T TIMESTAMP, "
                   "F DOUBLE PRECISION, N NUMERIC(15, 2))");
    db.execAsOwner("GRANT ALL ON T_VAL TO PUBLIC");
    const QString insert = QStringLiteral("INSERT INTO T_VAL (K, S, D, T, F, N) VALUES (:K, :S, :D, :T, :F, :N)");
    struct Case {
        const char* name;
        const char* param;
        QVariant value;
    };
    const std::vector<Case> cases = {
        {"text one character too long", "S", QString(21, QChar(u'Ş'))},
        {"text outside the code page", "S", QStringLiteral("Ωmega")},
        {"no date", "D", QDate()},
        {"the year 10000", "D", QDate(10000, 1, 1)},
        {"no time stamp", "T", QDateTime()},
        {"not a number", "F", std::numeric_limits<double>::quiet_NaN()},
        {"infinity", "F", std::numeric_limits<double>::infinity()},
        {"not a number into a numeric column", "N", std::numeric_limits<double>::quiet_NaN()},
    };
    UnitOfWork work(db.connection());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Query q(work, insert);
        q.bind("K", 1).bind("S", QStringLiteral("bir")).bind("D", QDate(2026, 1, 1))
            .bind("T", QDateTime(QDate(2026, 1, 1), QTime(9, 0))).bind("F", 1.5).bind("N", 2.5);
        q.bind(QString::fromLatin1(c.param), c.value);
        try {
            q.execute();
            ADD_FAILURE() << "written";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isValueRefused());
            EXPECT_FALSE(e.message().isEmpty());
            EXPECT_TRUE(testsupport::englishWords(e.message()).isEmpty()) << e.message().toStdString();
            EXPECT_EQ(ownMessageOf(e), e.message());
        }
    }
    // What the columns hold goes through, twenty characters with blanks after them too.
    Query q(work, insert);
    q.bind("K", 1).bind("S", QString(20, QChar(u'Ş')) + QStringLiteral("   ")).bind("D", QDate(9999, 12, 31))
        .bind("T", QDateTime(QDate(1, 1, 1), QTime(0, 0))).bind("F", -1e300).bind("N", 2.5);
    EXPECT_EQ(q.execute(), 1);
    work.commit();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T_VAL").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT S FROM T_VAL").toString(), QString(20, QChar(u'Ş')));
}

// Text too long is told with the column it was for, whatever the shape of
// the write: a statement is a write by its prepared kind, not by its first
// word (a leading comment, RETURNING).  A figure the table's range check
// refuses is told in Turkish with its column.
TEST(KnownErrors, AWriteNamesTheColumnItsValueIsRefusedFor)
{
    TestDatabase db;
    db.execAsOwner("CREATE TABLE T_NAMED (K INTEGER NOT NULL PRIMARY KEY, SUBE VARCHAR(16), ACIKLAMA VARCHAR(20), "
                   "ADET DOUBLE PRECISION)");
    db.execAsOwner("ALTER TABLE T_NAMED ADD CONSTRAINT CK_T_NAMED_ADET CHECK (ADET > -1e12 AND ADET < 1e12)");
    db.execAsOwner("GRANT ALL ON T_NAMED TO PUBLIC");
    db.exec("INSERT INTO T_NAMED (K, SUBE, ACIKLAMA, ADET) VALUES (1, 'MERKEZ', 'bir', 1)");
    const QString longBranch(17, QChar(u'Ş'));
    struct Case {
        const char* name;
        const char* sql;
        const char* column;
    };
    const std::vector<Case> cases = {
        {"insert", "INSERT INTO T_NAMED (K, ACIKLAMA, SUBE) VALUES (2, 'iki', :V)", "SUBE"},
        {"update", "UPDATE T_NAMED N SET N.ACIKLAMA = 'x', N.SUBE = :V WHERE N.K = 1", "SUBE"},
        {"update after a comment", "/* the branch */ UPDATE T_NAMED SET SUBE = :V WHERE K = 1", "SUBE"},
        {"update returning", "UPDATE T_NAMED SET SUBE = :V WHERE K = 1 RETURNING K", "SUBE"},
    };
    UnitOfWork work(db.connection());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Query q(work, QString::fromLatin1(c.sql));
        q.bind("V", longBranch);
        try {
            q.execute();
            ADD_FAILURE() << "written";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isValueRefused()) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("(%1)").arg(QLatin1String(c.column))))
                << e.message().toStdString();
            EXPECT_TRUE(testsupport::englishWords(e.message()).isEmpty()) << e.message().toStdString();
        }
    }
    try {
        Query q(work, "UPDATE T_NAMED SET ADET = :A WHERE K = 1");
        q.bind("A", 1e300);
        q.execute();
        ADD_FAILURE() << "written";
    } catch (const DbError& e) {
        const QString told = ownMessageOf(e);
        EXPECT_TRUE(told.contains(QStringLiteral("(ADET)"))) << told.toStdString();
        EXPECT_TRUE(testsupport::englishWords(told).isEmpty()) << told.toStdString();
    }
}

// A database file that is not there is told in Turkish beneath the
// start-up box: its cause and where it was looked for, without the
// engine's English "I/O error during "open" operation".
TEST(KnownErrors, AMissingDatabaseIsToldWithoutTheEnginesEnglish)
{
    TestDatabase db;
    ConnectionParams p = db.params();
    p.database = db.path() + QStringLiteral(".yok/ZELPDATA.GDB");
    Connection c;
    try {
        c.open(p);
        FAIL() << "opened";
    } catch (const DbError& e) {
        const QString detail = attachFailureDetail(e, p.database);
        EXPECT_TRUE(detail.contains(p.database)) << detail.toStdString();
        EXPECT_FALSE(detail.contains(QStringLiteral("I/O error"))) << detail.toStdString();
        EXPECT_TRUE(startupAttachText(e, p.database).contains(p.database));
    }
}

class ReplacedFile : public ::testing::TestWithParam<const char*> {};

TEST_P(ReplacedFile, CommitIsALostConnection)
{
    TestDatabase db;
    db.execAsOwner("CREATE TABLE T_SLIP (K INTEGER)");
    db.execAsOwner("GRANT ALL ON T_SLIP TO PUBLIC");
    Connection c(db.params());
    {
        UnitOfWork work(c);
        Query(work, "INSERT INTO T_SLIP VALUES (1)").execute();
        ASSERT_NO_THROW(work.commit());
    }
    ASSERT_TRUE(QFile::remove(db.path()));
    if (QString::fromLatin1(GetParam()) == "replaced") {
        ASSERT_TRUE(QFile::copy(testsupport::templateDatabase(), db.path()));
    }

    UnitOfWork work(c);
    Query(work, "INSERT INTO T_SLIP VALUES (2)").execute();
    try {
        work.commit();
        FAIL() << "a save reported success on a file no longer there";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isConnectionLost()) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(db.path()));
    }
    EXPECT_FALSE(work.isCommitted());
    EXPECT_NO_THROW(c.close());
}

INSTANTIATE_TEST_SUITE_P(How, ReplacedFile, ::testing::Values("removed", "replaced"));
