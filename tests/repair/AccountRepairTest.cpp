#include "Books.h"

#include "service/repair/AccountRepair.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::TestDatabase;
using data::CariKind;
using repair::AccountRepair;
using repair::RepairVersion;

struct Asked {
    std::vector<QString> questions;
    bool answer = true;
    AccountRepair::Ask ask()
    {
        return [this](const QString& q) {
            questions.push_back(q);
            return answer;
        };
    }
};

bool listed(const std::vector<repair::RepairLine>& lines, int recordNo, bool kept = false)
{
    for (const auto& l : lines)
        if (l.recordNo == recordNo && l.kept == kept)
            return true;
    return false;
}

int listedTimes(const std::vector<repair::RepairLine>& lines, int recordNo)
{
    int n = 0;
    for (const auto& l : lines)
        n += l.recordNo == recordNo;
    return n;
}

TEST(AccountRepair, MakesMissingDeletesSurplusAndOwnerlessButKeepsWhatMovementsName)
{
    TestDatabase db;
    // A customer whose account was removed by hand.
    const int lost = books::customer(db, {{"ADI", QStringLiteral("Ali")}, {"SOYADI", QStringLiteral("Veli")}});
    db.exec(QStringLiteral("DELETE FROM CARI WHERE RECORD_CODE = 5 AND REFERANSRECORDNO = %1").arg(lost));
    // Three accounts: two go.
    const int triple = books::customer(db, {{"ADI", QStringLiteral("Üç")}, {"SOYADI", QStringLiteral("Hesap")}});
    books::ownedAccount(db, CariKind::Customer, triple, QStringLiteral("Üç Hesap"));
    books::ownedAccount(db, CariKind::Customer, triple, QStringLiteral("Üç Hesap"));
    // Two accounts, the later one with movements: the earlier one goes.
    const int moved = books::customer(db, {{"ADI", QStringLiteral("Hareketli")}, {"SOYADI", QStringLiteral("Müşteri")}});
    const int movedFirst = db.scalar(QStringLiteral("SELECT RECORD_NO FROM CARI WHERE RECORD_CODE = 5 AND REFERANSRECORDNO = %1")
                                         .arg(moved)).toInt();
    const int movedSecond = books::ownedAccount(db, CariKind::Customer, moved, QStringLiteral("Hareketli Müşteri"));
    books::movement(db, {{"RECORD_CODE", data::code(data::CariIslemKind::FreeEntry)}, {"BORCLUCARIRECORDNO", movedSecond}});
    // Without owner: one without movements goes, one with stays.
    const int orphan = books::ownedAccount(db, CariKind::Customer, 987654, QStringLiteral("Sahipsiz"));
    const int orphanMoved = books::ownedAccount(db, CariKind::Customer, 987655, QStringLiteral("Sahipsiz Hareketli"));
    books::movement(db, {{"RECORD_CODE", data::code(data::CariIslemKind::FreeEntry)}, {"BORCLUCARIRECORDNO", orphanMoved}});
    // Owner 0: the walk-in buyers' account stays, any other name goes.
    const int zeroOther = books::ownedAccount(db, CariKind::Customer, 0, QStringLiteral("Başka"));
    // A firm account is not the customer run's business.
    const int firm = books::firm(db, {{"ADI", QStringLiteral("Firma")}});
    books::ownedAccount(db, CariKind::Supplier, firm, QStringLiteral("Firma"));

    Asked asked;
    repair::RepairLists r;
    const data::Outcome outcome = AccountRepair(db.connection(), RepairVersion::Customer).run(asked.ask(), r);

    EXPECT_TRUE(outcome.written());
    EXPECT_FALSE(outcome.check);
    EXPECT_FALSE(outcome.error);
    EXPECT_TRUE(asked.questions.empty());
    // Made: one account, numbered n, named after the customer.
    ASSERT_EQ(r.created.size(), 1u);
    EXPECT_EQ(r.created[0].recordNo, lost);
    EXPECT_EQ(r.created[0].name, QStringLiteral("Ali Veli"));
    EXPECT_EQ(books::ownedAccounts(db, CariKind::Customer, lost), 1);
    const int rid = db.scalar(QStringLiteral("SELECT RECORD_ID FROM CARI WHERE RECORD_CODE = 5 AND REFERANSRECORDNO = %1").arg(lost)).toInt();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ID FROM CARI WHERE RECORD_ID = %1").arg(rid)).toString(),
              data::cariIdFor(CariKind::Customer, -rid));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ADI FROM CARI WHERE RECORD_ID = %1").arg(rid)).toString(), QStringLiteral("Ali Veli"));
    // Surplus: the triple customer twice, the moved one once, its moved account kept.
    EXPECT_EQ(listedTimes(r.surplus, triple), 2);
    EXPECT_EQ(books::ownedAccounts(db, CariKind::Customer, triple), 1);
    EXPECT_EQ(listedTimes(r.surplus, moved), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CARI WHERE RECORD_NO = %1").arg(movedSecond)).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CARI WHERE RECORD_NO = %1").arg(movedFirst)).toInt(), 0);
    // Ownerless: listed by their own number.
    EXPECT_TRUE(listed(r.orphans, orphan));
    EXPECT_TRUE(listed(r.orphans, zeroOther));
    EXPECT_TRUE(listed(r.orphans, orphanMoved, true));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CARI WHERE RECORD_NO IN (%1, %2)").arg(orphan).arg(zeroOther)).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CARI WHERE RECORD_NO = %1").arg(orphanMoved)).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CARI WHERE RECORD_CODE = 5 AND REFERANSRECORDNO = 0 "
                                       "AND ADI = 'Peşin Satış'")).toInt(), 1);
    EXPECT_EQ(books::ownedAccounts(db, CariKind::Supplier, firm), 1);

    // A second run finds nothing left to do but the kept account.
    repair::RepairLists again;
    EXPECT_TRUE(AccountRepair(db.connection(), RepairVersion::Customer).run(asked.ask(), again).written());
    EXPECT_TRUE(again.created.empty());
    EXPECT_TRUE(again.surplus.empty());
    ASSERT_EQ(again.orphans.size(), 1u);
    EXPECT_TRUE(again.orphans[0].kept);
}

TEST(AccountRepair, FirmVersionMakesFirmAccountsAndStepsPastTakenNumbers)
{
    TestDatabase db;
    const int firm = books::firm(db, {{"ADI", QStringLiteral("Tohumcu")}});
    db.exec(QStringLiteral("DELETE FROM CARI WHERE RECORD_CODE = 17 AND REFERANSRECORDNO = %1").arg(firm));
    const int gone = books::ownedAccount(db, CariKind::Supplier, 876543, QStringLiteral("Kapanan Firma"));
    // The next number is shown by another row as its code, the one after
    // is another row's RECORD_ID.
    const int last = db.scalar(QStringLiteral("SELECT MAX(RECORD_NO) FROM CARI")).toInt();
    books::set(db, "CARI", gone, {{"ID", data::cariIdFor(CariKind::Supplier, last + 1)}});
    books::set(db, "CARI", last, {{"RECORD_ID", -(last + 2)}});

    Asked asked;
    repair::RepairLists r;
    ASSERT_TRUE(AccountRepair(db.connection(), RepairVersion::Firm).run(asked.ask(), r).written());
    ASSERT_EQ(r.created.size(), 1u);
    EXPECT_EQ(r.created[0].name, QStringLiteral("Tohumcu"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ID FROM CARI WHERE RECORD_CODE = 17 AND REFERANSRECORDNO = %1").arg(firm)).toString(),
              data::cariIdFor(CariKind::Supplier, last + 3));
    EXPECT_TRUE(listed(r.orphans, gone));
    EXPECT_EQ(repair::repairListLine(r.created[0]),
              QStringLiteral("%1, %2").arg(firm, 5).arg(QStringLiteral("Tohumcu"), 30));
}

TEST(AccountRepair, GivesUpAfterBoundedNumbersWithoutWritingAnything)
{
    TestDatabase db;
    const int customer = books::customer(db, {{"ADI", QStringLiteral("Son")}, {"SOYADI", QStringLiteral("Numara")}});
    db.exec(QStringLiteral("DELETE FROM CARI WHERE RECORD_CODE = 5 AND REFERANSRECORDNO = %1").arg(customer));
    // Every number the repair may try is already someone's RECORD_ID; the
    // blocking rows sit below the last key, so it stays where it is.
    const int top = db.scalar(QStringLiteral("SELECT MAX(RECORD_NO) FROM CARI")).toInt();
    {
        books::Batch batch(db);
        for (int i = 1; i <= 200; ++i)
            books::account(db, {{"RECORD_NO", -i}, {"RECORD_CODE", 3}, {"RECORD_ID", -(top + i)},
                                {"ID", QStringLiteral("X%1").arg(i)}, {"ADI", "Dolu"}});
    }
    Asked asked;
    repair::RepairLists r;
    const data::Outcome outcome = AccountRepair(db.connection(), RepairVersion::Customer).run(asked.ask(), r);
    EXPECT_EQ(outcome.status, data::Outcome::Status::Failed);
    ASSERT_TRUE(outcome.check);
    EXPECT_EQ(outcome.check->text, AccountRepair::kNoFreeNumber);
    EXPECT_EQ(books::ownedAccounts(db, CariKind::Customer, customer), 0);
}

// The run reads every owner first, then works owner by owner: each step
// looks again at the rows as stored at that moment.  What another repair or
// clerk did meanwhile comes in here as a trigger on the first account the
// run makes (for `first`, an owner without one).
TEST(AccountRepair, EachStepLooksAtTheRowsAsStoredNow)
{
    struct Case {
        const char* name;
        // The owner whose accounts the run must leave at exactly one, and
        // the change made meanwhile.
        std::function<std::pair<int, QString>(TestDatabase&)> meanwhile;
    };
    const auto noAccount = [](TestDatabase& db, const QString& name) {
        const int c = books::customer(db, {{"ADI", name}, {"SOYADI", QStringLiteral("Kaya")}});
        db.exec(QStringLiteral("DELETE FROM CARI WHERE RECORD_CODE = 5 AND REFERANSRECORDNO = %1").arg(c));
        return c;
    };
    const std::vector<Case> cases = {
        {"an owner given its account meanwhile",
         [&](TestDatabase& db) {
             const int later = noAccount(db, QStringLiteral("Sonra"));
             return std::pair{later, QStringLiteral("INSERT INTO CARI (RECORD_CODE, RECORD_ID, ID, ADI, REFERANSRECORDNO) "
                                                    "VALUES (5, -7777777, 'M7777777', 'Sonra Kaya', %1)").arg(later)};
         }},
        {"the account kept of two deleted meanwhile",
         [&](TestDatabase& db) {
             const int two = books::customer(db, {{"ADI", QStringLiteral("İki")}, {"SOYADI", QStringLiteral("Hesap")}});
             const int kept = db.scalar(QStringLiteral("SELECT MIN(RECORD_NO) FROM CARI WHERE RECORD_CODE = 5 "
                                                       "AND REFERANSRECORDNO = %1").arg(two)).toInt();
             books::ownedAccount(db, CariKind::Customer, two, QStringLiteral("İki Hesap"));
             return std::pair{two, QStringLiteral("DELETE FROM CARI WHERE RECORD_NO = %1").arg(kept)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDatabase db;
        const int first = noAccount(db, QStringLiteral("Önce"));
        const auto [owner, change] = c.meanwhile(db);
        ASSERT_LT(first, owner);
        db.execAsOwner(QStringLiteral("CREATE TRIGGER T_TEST_MEANWHILE FOR CARI AFTER INSERT AS BEGIN "
                                      "IF (NEW.REFERANSRECORDNO = %1 AND NEW.RECORD_CODE = 5) THEN %2; END")
                           .arg(first).arg(change));
        Asked asked;
        repair::RepairLists r;
        EXPECT_TRUE(AccountRepair(db.connection(), RepairVersion::Customer).run(asked.ask(), r).written());
        EXPECT_TRUE(asked.questions.empty());
        EXPECT_EQ(books::ownedAccounts(db, CariKind::Customer, first), 1);
        EXPECT_EQ(books::ownedAccounts(db, CariKind::Customer, owner), 1) << c.name;
        EXPECT_EQ(listedTimes(r.created, owner), 0) << c.name;
    }
}

}  // namespace
