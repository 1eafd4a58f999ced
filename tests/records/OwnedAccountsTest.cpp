// The owners of ledger accounts without a window: an agent, a supplier and a
// bank are written with their CARI rows in one unit of work, numbered from
// the sequence all accounts share, named again at every save and deleted
// with the owner; a code too wide for ID and a failure halfway leave
// nothing behind; and the deletions that would orphan history are refused.
#include "Books.h"
#include "DataModuleFixture.h"

#include "records/engine/BankaRecord.h"
#include "records/engine/FirmaRecord.h"
#include "records/engine/KomisyoncuRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace records;
using data::Outcome;


namespace {

// One kind of owner: its engine, a row as its card types it, a change of a
// column that is not the name, and its accounts' kinds and prefixes.
struct OwnerKind {
    const char* what;
    std::function<std::unique_ptr<RecordEngine>(RecordBooks)> engine;
    QString table;
    std::function<RecordValues(const QString& name)> typed;
    QString nameColumn;
    QString otherColumn;
    QList<int> kinds;
    QStringList prefixes;  // with the digit count the code keeps
    int digits;
    std::function<QString(const RecordValues&)> accountName;
};

const QList<OwnerKind>& ownerKinds()
{
    static const QList<OwnerKind> kinds = {
        {"agent", [](RecordBooks b) { return std::make_unique<KomisyoncuRecord>(b); }, "KOMISYONCU",
         [](const QString& name) {
             return RecordValues{{"ADI", name},        {"SOYADI", "YILMAZ"},  {"HALNO", 12},
                                 {"GRUP", "MERKEZ"},   {"SIRKETADI", "ŞİRKET"}, {"ADRES", "HAL"},
                                 {"SEHIR", "ADANA"},   {"RECORD_CODE", 1},    {"SATISDURDUR", 0}};
         },
         "ADI", "TELEFON", {9}, {"K"}, 7, [](const RecordValues& r) { return KomisyoncuRecord::accountName(r); }},
        {"supplier", [](RecordBooks b) { return std::make_unique<FirmaRecord>(b); }, "FIRMA",
         [](const QString& name) {
             return RecordValues{{"ADI", name}, {"ADRES", "SANAYİ"}, {"SEHIR", "ADANA"}, {"RECORD_CODE", 1}};
         },
         "ADI", "TELEFON", {17}, {"F"}, 7, [](const RecordValues& r) { return r.value("ADI").toString(); }},
        {"bank", [](RecordBooks b) { return std::make_unique<BankaRecord>(b); }, "BANKA",
         [](const QString& name) {
             return RecordValues{{"ADI", name},          {"SUBEADI", "ÇARŞI"}, {"SUBEKODU", "123"},
                                 {"HESAPNO", "987654"},  {"POST_VAR", 1},      {"POST_CIHAZ_NO", "T1"},
                                 {"GUN SAYISI", 30}};
         },
         "ADI", "HESAPNO", {33, 65, 129}, {"BM", "BK", "BT"}, 6,
         [](const RecordValues& r) { return r.value("ADI").toString(); }},
    };
    return kinds;
}

class OwnedAccountsTest : public testsupport::DataModuleTest {
public:
    void addAccount(int recordNo, int code = 3)
    {
        books::account(db, {{"RECORD_NO", recordNo}, {"RECORD_CODE", code}, {"RECORD_ID", recordNo}, {"ADI", "HESAP"}});
    }
    // The owner's accounts as (RECORD_CODE, RECORD_ID, ID, ADI), by code.
    QList<QStringList> accountsOf(int owner, const QList<int>& kinds)
    {
        QList<QStringList> rows;
        for (int kind : kinds) {
            platform::db::Transaction tr(db.connection(), platform::db::TransactionParams::reader());
            tr.start();
            platform::db::Query q(tr, "SELECT RECORD_ID, ID, ADI FROM CARI WHERE RECORD_CODE = :C AND REFERANSRECORDNO = :R");
            q.bind("C", kind).bind("R", owner);
            for (q.exec(); !q.eof(); q.next())
                rows << QStringList{QString::number(kind), q.value(0).toString(), q.value(1).toString(),
                                    q.value(2).toString()};
        }
        return rows;
    }
    int count(const QString& table) { return db.scalar("SELECT COUNT(*) FROM " + table).toInt(); }
    void addMovementOn(int account)
    {
        books::movement(db, {{"BORCLUCARIRECORDNO", 1}, {"ALACAKLICARIRECORDNO", account}, {"MEBLAG", 10.0}});
    }
};

}  // namespace

TEST_F(OwnedAccountsTest, AccountsAreMadeNumberedRenamedAndDeletedWithTheirOwner)
{
    for (const OwnerKind& k : ownerKinds()) {
        SCOPED_TRACE(k.what);
        auto engine = k.engine(booksOf(*dm));
        const auto expected = [&](int owner, int first, const QString& name) {
            QList<QStringList> rows;
            for (int i = 0; i < k.kinds.size(); ++i)
                rows << QStringList{QString::number(k.kinds[i]), QString::number(-(first + i)),
                                    k.prefixes[i] + QString::number(first + i).rightJustified(k.digits, '0'), name};
            return rows;
        };

        // An empty account table: the sequence starts at 1.
        db.exec("DELETE FROM CARI");
        RecordValues written;
        Outcome o = engine->insert(k.typed(QStringLiteral("İLK")), &written);
        ASSERT_TRUE(o.written()) << o.check.value_or(data::Check{}).text.toStdString();
        const int first = o.key;
        EXPECT_EQ(accountsOf(first, k.kinds), expected(first, 1, k.accountName(written)));

        // The last account is 41 and 42 is taken by another workstation's
        // row: the accounts go on from 43.
        db.exec("DELETE FROM CARI WHERE RECORD_NO > 0");
        addAccount(41);
        books::account(db, {{"RECORD_NO", 30}, {"RECORD_CODE", 3}, {"RECORD_ID", -42}, {"ID", "X"}, {"ADI", "BAŞKA"}});
        o = engine->insert(k.typed(QStringLiteral("İKİNCİ")), &written);
        ASSERT_TRUE(o.written());
        const int second = o.key;
        EXPECT_EQ(accountsOf(second, k.kinds), expected(second, 43, k.accountName(written)));

        // A save that changes another column names the accounts again (a
        // name changed behind the card's back is put right); a new name
        // reaches every account.
        db.exec(QStringLiteral("UPDATE CARI SET ADI = 'ESKİ' WHERE REFERANSRECORDNO = %1").arg(second));
        RecordValues stored = engine->read(second);
        RecordValues now = stored;
        now.insert(k.otherColumn, "5551234");
        ASSERT_TRUE(engine->update(stored, now, stored).written());
        EXPECT_EQ(accountsOf(second, k.kinds), expected(second, 43, k.accountName(now)));
        stored = engine->read(second);
        now = stored;
        now.insert(k.nameColumn, QStringLiteral("YENİ AD"));
        ASSERT_TRUE(engine->update(stored, now, stored).written());
        EXPECT_EQ(accountsOf(second, k.kinds), expected(second, 43, k.accountName(now)));

        // Deleted with the owner; the other owner's accounts stay.
        ASSERT_TRUE(engine->remove(engine->read(second)).written());
        EXPECT_TRUE(engine->read(second).isEmpty());
        EXPECT_TRUE(accountsOf(second, k.kinds).isEmpty());
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM CARI WHERE RECORD_NO IN (30, 41)").toInt(), 2);
    }
}

TEST_F(OwnedAccountsTest, AnAgentsAccountKeepsTheFirst48CharactersOfTheNames)
{
    const QString adi(24, QChar('A')), soyadi = QString(23, QChar('B')) + 'Z';
    EXPECT_EQ(KomisyoncuRecord::accountName({{"ADI", adi}, {"SOYADI", soyadi}}), adi + ' ' + QString(23, QChar('B')));
}

TEST_F(OwnedAccountsTest, AMissingAccountFailsTheSaveAndTheDeletionAndChangesNothing)
{
    for (const OwnerKind& k : ownerKinds()) {
        SCOPED_TRACE(k.what);
        auto engine = k.engine(booksOf(*dm));
        RecordValues written;
        const Outcome made = engine->insert(k.typed(QStringLiteral("EKSİK")), &written);
        ASSERT_TRUE(made.written());
        const int owner = made.key;
        db.exec(QStringLiteral("DELETE FROM CARI WHERE REFERANSRECORDNO = %1 AND RECORD_CODE = %2")
                    .arg(owner)
                    .arg(k.kinds.last()));
        const RecordValues stored = engine->read(owner);
        RecordValues now = stored;
        now.insert(k.nameColumn, QStringLiteral("DEĞİŞMEZ"));
        Outcome o = engine->update(stored, now, stored);
        EXPECT_EQ(o.status, Outcome::Status::Failed);
        EXPECT_EQ(o.check->helpContext, 1115);
        EXPECT_EQ(engine->read(owner).value(k.nameColumn).toString(), "EKSİK");
        for (const QStringList& row : accountsOf(owner, k.kinds))
            EXPECT_EQ(row[3], k.accountName(written));  // no account was renamed either

        o = engine->remove(engine->read(owner));
        EXPECT_EQ(o.status, Outcome::Status::Failed);
        EXPECT_EQ(o.check->text, kSilmeHatasiMesaji);
        EXPECT_FALSE(engine->read(owner).isEmpty());
        EXPECT_EQ(accountsOf(owner, k.kinds).size(), k.kinds.size() - 1);
    }
}

TEST_F(OwnedAccountsTest, ACodeTooWideOrAFailureHalfwayLeavesNoOwnerAndNoAccount)
{
    // The database refuses the last account of an owner named "YARIM".
    db.execAsOwner("CREATE EXCEPTION E_YARIM 'yarım kaldı'");
    db.execAsOwner("CREATE TRIGGER T_YARIM FOR CARI BEFORE INSERT AS BEGIN "
                   "IF (NEW.ADI STARTING WITH 'YARIM' AND NEW.RECORD_CODE IN (9, 17, 129)) THEN EXCEPTION E_YARIM; END");
    db.execAsOwner("GRANT USAGE ON EXCEPTION E_YARIM TO TRIGGER T_YARIM");
    for (const OwnerKind& k : ownerKinds()) {
        SCOPED_TRACE(k.what);
        auto engine = k.engine(booksOf(*dm));
        db.exec("DELETE FROM CARI WHERE RECORD_NO > 1");
        const int owners = count(k.table), accounts = count("CARI");

        // The last account number whose code still fits, then one more.
        const int widest = k.digits == 7 ? 9999999 : 999999;
        addAccount(widest - k.kinds.size());
        Outcome o = engine->insert(k.typed(QStringLiteral("SIĞAR")));
        ASSERT_TRUE(o.written()) << o.check.value_or(data::Check{}).text.toStdString() << int(o.status);
        db.exec(QStringLiteral("DELETE FROM %1 WHERE RECORD_NO = %2").arg(k.table).arg(o.key));
        db.exec("DELETE FROM CARI WHERE RECORD_NO > 1");
        addAccount(widest - k.kinds.size() + 1);
        o = engine->insert(k.typed(QStringLiteral("SIĞMAZ")));
        EXPECT_EQ(o.status, Outcome::Status::Refused);
        EXPECT_EQ(o.check->text, OwnedAccounts::kWidthRefusal);
        EXPECT_EQ(count(k.table), owners);
        EXPECT_EQ(count("CARI"), accounts + 1);

        // Another workstation holds, uncommitted, the number the last of the
        // accounts would take: that number is skipped. (Raw: a builder
        // commits its row.)
        db.exec("DELETE FROM CARI WHERE RECORD_NO > 1");
        addAccount(100);
        {
            platform::db::Transaction other(db.connection(), platform::db::TransactionParams::noWait());
            other.start();
            platform::db::Query hold(other, "INSERT INTO CARI (RECORD_NO, RECORD_CODE, RECORD_ID, ID, ADI, "
                                            "REFERANSRECORDNO) VALUES (90, 3, :N, 'X', 'BEKLEYEN', 0)");
            hold.bind("N", -(100 + int(k.kinds.size())));
            hold.execute();
            o = engine->insert(k.typed(QStringLiteral("BEKLEMEZ")));
            ASSERT_TRUE(o.written());
            EXPECT_EQ(accountsOf(o.key, k.kinds).last()[1].toInt(), -(101 + int(k.kinds.size())));
            other.rollback();
        }
        db.exec(QStringLiteral("DELETE FROM CARI WHERE REFERANSRECORDNO = %1 AND RECORD_CODE > 3").arg(o.key));
        db.exec(QStringLiteral("DELETE FROM %1 WHERE RECORD_NO = %2").arg(k.table).arg(o.key));

        // The last account refused by the database: the write fails and
        // takes the owner and the accounts already written back with it.
        EXPECT_THROW(engine->insert(k.typed(QStringLiteral("YARIM"))), platform::db::DbError);
        EXPECT_EQ(count(k.table), owners);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM CARI WHERE ADI STARTING WITH 'YARIM'").toInt(), 0);
    }
}

TEST_F(OwnedAccountsTest, DeletionsThatWouldOrphanHistoryAreRefused)
{
    KomisyoncuRecord agents(booksOf(*dm));
    FirmaRecord firms(booksOf(*dm));
    BankaRecord banks(booksOf(*dm));
    const auto make = [&](RecordEngine& e, const OwnerKind& k, const char* name) {
        const Outcome o = e.insert(k.typed(QString::fromUtf8(name)));
        EXPECT_TRUE(o.written());
        return o.key;
    };
    const auto& kinds = ownerKinds();
    const auto accountOf = [&](int owner, int kind) {
        return db.scalar(QStringLiteral("SELECT RECORD_NO FROM CARI WHERE RECORD_CODE = %1 AND REFERANSRECORDNO = %2")
                             .arg(kind)
                             .arg(owner))
            .toInt();
    };

    struct Case {
        const char* what;
        RecordEngine* engine;
        int owner;
        std::function<void(int owner)> history;
        bool offered;  // still offered for deletion (the refusal comes at the deletion)
    };
    const QList<Case> cases = {
        {"agent named by a season-closed sub-account", &agents, make(agents, kinds[0], "A1"),
         [&](int a) {
             books::subAccount(db, {{"RECORD_CODE", 5}, {"MUSTERIRECORDNO", 1}, {"KOMISYONCURECORDNO", a}});
         },
         false},
        {"agent's account moved", &agents, make(agents, kinds[0], "A2"), [&](int a) { addMovementOn(accountOf(a, 9)); },
         true},
        {"supplier named by a goods item", &firms, make(firms, kinds[1], "F1"),
         [&](int f) {
             books::goods(db, {{"FIRMARECORDNO", f}});
         },
         false},
        {"supplier paid", &firms, make(firms, kinds[1], "F2"),
         [&](int f) {
             books::supplierPayment(db, {{"FIRMARECORDNO", f}, {"MEBLAG", 5.0}});
         },
         true},
        {"bank's given-papers account moved", &banks, make(banks, kinds[2], "B1"),
         [&](int b) { addMovementOn(accountOf(b, 65)); }, false},
        {"bank with a card-terminal receivable", &banks, make(banks, kinds[2], "B2"),
         [&](int b) {
             books::cardCollection(db, {{"BANKA_ID", b}, {"MEBLAG", 5.0}});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.engine->deletable(c.owner));
        const RecordValues picked = c.engine->read(c.owner);
        c.history(c.owner);  // booked after the pick
        EXPECT_EQ(c.engine->deletable(c.owner), c.offered);
        const Outcome o = c.engine->remove(picked);
        EXPECT_EQ(o.status, Outcome::Status::Refused);
        EXPECT_FALSE(o.check->text.isEmpty());
        EXPECT_FALSE(c.engine->read(c.owner).isEmpty());
    }
}
