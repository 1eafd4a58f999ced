// The settings row and the users table refuse, whoever writes them, what
// their windows refuse: figures outside the settings inputs' ranges, a user
// without a name or a password, a password equal to the name, a main user's
// deletion.  Nothing is written when a write refuses.
#include "Books.h"
#include "TestSupport.h"

#include "data/AppOptions.h"
#include "data/Users.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace data;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionParams;

namespace {

AppOptionsRow storedOptions(testsupport::TestDatabase& db)
{
    Transaction tr(db.connection(), TransactionParams::reader());
    tr.start();
    return readAppOptions(tr).value_or(AppOptionsRow{});
}

// Every user's name with its stored password, by name.
QStringList storedUsers(testsupport::TestDatabase& db)
{
    Transaction tr(db.connection(), TransactionParams::reader());
    tr.start();
    QStringList users;
    Query q(tr, "SELECT ADI, PSSWRD, ACIKLAMA FROM ZELPUSERRIGHTS ORDER BY ADI");
    for (q.exec(); !q.eof(); q.next())
        users << q.asString("ADI") + "|" + q.asString("PSSWRD") + "|" + q.asString("ACIKLAMA");
    return users;
}

// A write whose database error is a failure of the case, not of the table.
Outcome guarded(const std::function<Outcome()>& write)
{
    try {
        return write();
    } catch (const platform::db::DbError& e) {
        ADD_FAILURE() << "database error: " << e.message().toStdString();
        return {};
    }
}

}  // namespace

TEST(SettingsWrites, TheSettingsRowTakesWhatItsInputsTake)
{
    testsupport::TestDatabase db;
    const AppOptionsRow stored = storedOptions(db);
    struct Case {
        const char* name;
        std::function<void(AppOptionsRow&)> spoil;
        QString text;
        QString input;
    };
    const std::vector<Case> cases = {
        {"discount 101", [](AppOptionsRow& r) { r.INDIRIM = 101; },
         "Peşin Satışta % indirm Oranı 0 ile 100 arasında olmalıdır.!", "INDIRIM"},
        {"discount -1", [](AppOptionsRow& r) { r.INDIRIM = -1; },
         "Peşin Satışta % indirm Oranı 0 ile 100 arasında olmalıdır.!", "INDIRIM"},
        {"profit 1000", [](AppOptionsRow& r) { r.KAR = 1000; }, "Kar 0 ile 999 arasında olmalıdır.!", "KAR"},
        {"VAT 150", [](AppOptionsRow& r) { r.KDV = 150; }, "Kdv 0 ile 100 arasında olmalıdır.!", "KDV"},
        {"VAT -18", [](AppOptionsRow& r) { r.KDV = -18; }, "Kdv 0 ile 100 arasında olmalıdır.!", "KDV"},
        {"late-payment rate 1000", [](AppOptionsRow& r) { r.VADEFARKIORANI = 1000; },
         "Vade Farkı 0 ile 999,9 arasında olmalıdır.!", "VADEFARKIORANI"},
        {"background no colour", [](AppOptionsRow& r) { r.BACKGROUNDCOLOR = -1; }, "Renk geçersiz.!",
         "BACKGROUNDCOLOR"},
        {"focus colour beyond white", [](AppOptionsRow& r) { r.FOCUSEDCOLOR = 0x1000000; }, "Renk geçersiz.!",
         "FOCUSEDCOLOR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppOptionsRow row = stored;
        row.KDV = 20;
        c.spoil(row);
        const Outcome out = guarded([&] { return writeAppOptions(db.connection(), row); });
        EXPECT_EQ(out.status, Outcome::Status::Refused);
        EXPECT_EQ(out.check ? out.check->text : QString(), c.text);
        EXPECT_EQ(out.check ? out.check->input : QString(), c.input);
        EXPECT_EQ(storedOptions(db), stored);
    }
    AppOptionsRow good = stored;
    good.KDV = 20;
    good.KAR = 999;
    good.VADEFARKIORANI = 999.9;
    EXPECT_TRUE(writeAppOptions(db.connection(), good).written());
    EXPECT_EQ(storedOptions(db), good);
}

TEST(SettingsWrites, UsersAreWrittenWithANameAndAPasswordAndTheMainUsersStay)
{
    testsupport::TestDatabase db;
    books::user(db, "* GORVEN *", books::sameRights(1));
    books::user(db, "AYŞE", books::sameRights(1));
    const QStringList before = storedUsers(db);
    const UserRow newUser{"MEHMET", "Satış", books::writtenRights(1)};
    const UserRow ayse{"AYŞE", "Kasa", books::writtenRights(1)};
    struct Case {
        const char* name;
        std::function<Outcome()> write;
        QString text;
    };
    const std::vector<Case> cases = {
        {"a user without a name", [&] { return addUser(db.connection(), UserRow{"", "Satış", {}}, "gizli"); },
         kKullaniciAdiBos},
        {"a user named with blanks", [&] { return addUser(db.connection(), UserRow{"   ", "Satış", {}}, "gizli"); },
         kKullaniciAdiBos},
        {"a user without a password", [&] { return addUser(db.connection(), newUser, ""); }, kSifreBos},
        {"a password emptied", [&] { return changeUser(db.connection(), ayse, QString()); }, kSifreBos},
        {"the main user deleted", [&] { return deleteUser(db.connection(), "* GORVEN *"); }, kAnaKullaniciSilinmez},
        {"the main user deleted with blanks about", [&] { return deleteUser(db.connection(), " * GORVEN * "); },
         kAnaKullaniciSilinmez},
        {"an own password emptied", [&] { return changePassword(db.connection(), "AYŞE", ""); }, kSifreBos},
        {"an own password equal to the name", [&] { return changePassword(db.connection(), "AYŞE", "AYŞE"); },
         kSifreAdlaAyni},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome out = guarded(c.write);
        EXPECT_EQ(out.status, Outcome::Status::Refused);
        EXPECT_EQ(out.check ? out.check->text : QString(), c.text);
        EXPECT_EQ(storedUsers(db), before);
    }
    EXPECT_TRUE(addUser(db.connection(), newUser, "gizli").written());
    EXPECT_TRUE(changePassword(db.connection(), "AYŞE", "yeni").written());
    EXPECT_TRUE(deleteUser(db.connection(), "MEHMET").written());
    EXPECT_EQ(deleteUser(db.connection(), "MEHMET").status, Outcome::Status::Failed);
}
