// Rights in the database made from db/: only the programs' user name (and
// the owner) reaches the books; any other account of a server reaches nothing.
#include "TestSupport.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

using platform::db::Connection;
using platform::db::ConnectionParams;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

ConnectionParams as(const testsupport::TestDatabase& db, const QString& user)
{
    ConnectionParams p = db.params();
    p.user = user;
    return p;
}

// Runs one statement and commits; false when the engine refuses it.
bool runs(Connection& c, const QString& sql)
{
    try {
        Transaction tr(c);
        Query q(tr, sql);
        if (sql.startsWith(QLatin1String("SELECT")))
            q.exec();
        else
            q.execute();
        tr.commit();
        return true;
    } catch (const DbError&) {
        return false;
    }
}

}  // namespace

TEST(Grants, OnlyTheProgramsUserReachesTheBooks)
{
    testsupport::TestDatabase db;
    const QString statements[] = {
        "SELECT ADI FROM MUSTERI",
        "UPDATE ZELPUSERRIGHTS SET PSSWRD = '' WHERE ADI = '* e-vorn *'",
        "SELECT PSSWRD FROM ZELPUSERRIGHTS",
        "SELECT GEN_ID(GEN_MSTRGRUP1, 0) FROM RDB$DATABASE",
    };
    Connection intruder(as(db, "INTRUDER"));
    for (const QString& sql : statements)
        EXPECT_FALSE(runs(intruder, sql)) << sql.toStdString();
    Connection program(as(db, "Z_E_L_P_"));
    for (const QString& sql : statements)
        EXPECT_TRUE(runs(program, sql)) << sql.toStdString();
}

// The programs' user has data rights only: the structure, and switching
// indexes off and on (the index rebuild), is the owner's.
TEST(Grants, TheStructureIsTheOwnersOnly)
{
    testsupport::TestDatabase db;
    Connection program(as(db, "Z_E_L_P_"));
    Connection owner(as(db, "SYSDBA"));
    for (const QString sql : {"ALTER INDEX NDXMUSTERIADI INACTIVE", "ALTER TABLE SATISKALEM DROP MALRECORDNO",
                              "ALTER TABLE MUSTERI ADD DENEME INTEGER", "CREATE TABLE DENEME (K INTEGER)"})
        EXPECT_FALSE(runs(program, sql)) << sql.toStdString();
    EXPECT_TRUE(runs(owner, "ALTER INDEX NDXMUSTERIADI INACTIVE"));
    EXPECT_TRUE(runs(owner, "ALTER INDEX NDXMUSTERIADI ACTIVE"));
}
