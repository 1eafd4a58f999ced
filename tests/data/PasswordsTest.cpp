// Passwords: the stored hash, its check, the one-time rewrite of a password
// of an earlier installation, and the first user that scripts/create-database
// makes.
#include "Books.h"
#include "TestSupport.h"

#include "data/Passwords.h"
#include "data/Rights.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace data;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// The text goes into PSSWRD as given, without hashing. The caller decides what the row holds:
// hashPassword() output for a normal user, plain or empty text for the cases that need it.
void addUser(testsupport::TestDatabase& db, const QString& name, const QString& psswrd)
{
    books::user(db, name, books::sameRights(1), {{"PSSWRD", psswrd}});
}

// Reads the column directly, past checkUserPassword(), to show what is really stored. An unknown
// name gives a null string, which compares equal to "", so a test for an empty password must know
// that the row exists.
QString storedPassword(testsupport::TestDatabase& db, const QString& name)
{
    Transaction tr(db.connection());
    Query q(tr, "SELECT PSSWRD FROM ZELPUSERRIGHTS WHERE ADI = :ADI");
    q.bind("ADI", name).exec();
    return q.eof() ? QString() : q.asString("PSSWRD");
}

}  // namespace

TEST(PasswordHash, IsStandardPbkdf2InTheStoredForm)
{
    // PBKDF2-HMAC-SHA256, password "passwd", salt "salt", one iteration: the
    // first 32 bytes of the published test vector.
    EXPECT_EQ(hashPassword("passwd", "salt", 1),
              "PBKDF2-SHA256$1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=");

    const QString a = hashPassword("Gizli1");
    const QString b = hashPassword("Gizli1");
    // The lengths follow from base64: a 16-byte salt takes 22 characters and two "=", a 32-byte
    // key takes 43 and one "=". The "$" separators are escaped because a bare "$" means the end of
    // the text in a pattern.
    static const QRegularExpression form(
        QStringLiteral("^PBKDF2-SHA256\\$%1\\$[A-Za-z0-9+/]{22}==\\$[A-Za-z0-9+/]{43}=$").arg(kPasswordIterations));
    EXPECT_TRUE(form.match(a).hasMatch()) << a.toStdString();
    // Label and separators take 16 characters, the salt 24 and the key 44, which makes 84 plus the
    // digits of the iteration count.
    EXPECT_LE(a.size(), 128);   // fits PSSWRD
    EXPECT_NE(a, b);            // a fresh salt each time
    EXPECT_FALSE(a.contains("Gizli1"));
    EXPECT_TRUE(isPasswordHash(a));
    EXPECT_FALSE(isPasswordHash("Gizli1"));
    // Looking similar is not enough: here the label is in small letters and the last field is no
    // full key.
    EXPECT_FALSE(isPasswordHash("pbkdf2-sha256$1$c2FsdA==$x"));
}

TEST(PasswordHash, OnlyTheExactPasswordMatches)
{
    // The non-ASCII letter and the inner blank make the check depend on hashing and verifying with
    // the same encoding and without trimming.
    const QString hash = hashPassword("Şifre 1");
    // acceptClearText is false unless a row sets it, so the short rows test the strict comparison.
    struct Case {
        QString typed;
        QString stored;
        bool match;
        bool acceptClearText = false;
    };
    // The row with "passwd" that matches is the control for the damaged ones after it, which each
    // spoil one part: a count of 0, a count that is no number, one too large for 32 bits, an empty
    // salt, a key of 27 bytes instead of 32, a character outside base64, and a fifth field. The
    // row with the hash on both sides and clear text allowed shows that a stored hash is still
    // never compared as plain text.
    const Case cases[] = {
        {"Şifre 1", hash, true},
        {"şifre 1", hash, false},      // letter case
        {"Şifre 1 ", hash, false},     // trailing blank
        {"Şifre", hash, false},
        {"", hash, false},
        {hash, hash, false},           // the stored text itself is no password
        // A password as an earlier installation stored it: compared exactly
        // where that is allowed, never otherwise.
        {"eski12", "eski12", true, true},
        {"ESKI12", "eski12", false, true},
        {"eski12 ", "eski12", false, true},
        {"eski1", "eski12", false, true},
        {"", "", true, true},
        {"eski12", "eski12", false},
        {"", "", false},
        {hash, hash, false, true},
        // Damaged hashes match nothing.
        {"passwd", "PBKDF2-SHA256$1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=", true},
        {"passwd", "PBKDF2-SHA256$0$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=", false},
        {"passwd", "PBKDF2-SHA256$x$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=", false},
        {"passwd", "PBKDF2-SHA256$99999999999$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=", false},
        {"passwd", "PBKDF2-SHA256$1$$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=", false},
        {"passwd", "PBKDF2-SHA256$1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oud", false},
        {"passwd", "PBKDF2-SHA256$1$c2F*dA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=", false},
        {"passwd", "PBKDF2-SHA256$1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=$", false},
        {"", "PBKDF2-SHA256$", false},
        {"PBKDF2-SHA256$", "PBKDF2-SHA256$", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(verifyPassword(c.typed, c.stored, c.acceptClearText), c.match)
            << c.typed.toStdString() << " / " << c.stored.toStdString();
}

// A database made from db/ keeps hashes only: a row that holds anything
// else (a password as typed, an empty text) lets nobody in.
TEST(UserPassword, ReadsOnlyTheChosenRowAndRefusesWhatIsNotAHash)
{
    testsupport::TestDatabase db;
    // One row for each state of PSSWRD: a hash, a password as typed, and an empty text.
    addUser(db, "AHMET", hashPassword("Gizli1"));
    addUser(db, "ZEYNEP", "eski12");
    addUser(db, "BOS", "");
    Connection& c = db.connection();

    EXPECT_TRUE(checkUserPassword(c, "AHMET", "Gizli1"));
    EXPECT_FALSE(checkUserPassword(c, "AHMET", "gizli1"));
    EXPECT_FALSE(checkUserPassword(c, "AHMET", "eski12"));   // another user's password
    // No such row: the empty password must not match the absence of a stored one.
    EXPECT_FALSE(checkUserPassword(c, "YOK", ""));
    EXPECT_FALSE(checkUserPassword(c, "ZEYNEP", "eski12"));
    EXPECT_FALSE(checkUserPassword(c, "BOS", ""));

    // The main user's password blanked behind the program's back.
    db.execAsOwner("UPDATE ZELPUSERRIGHTS SET PSSWRD = '' WHERE ADI = '* e-vorn *'");
    EXPECT_FALSE(checkUserPassword(c, "* e-vorn *", ""));
    // The password the main user had before the update no longer works either; the check goes by
    // what the row holds now.
    EXPECT_FALSE(checkUserPassword(c, "* e-vorn *", "test"));
    // A refused login leaves the row as it was; the plain text is not turned into a hash on the
    // way.
    EXPECT_EQ(storedPassword(db, "ZEYNEP"), "eski12");
}

// An earlier installation's file, whose PSSWRD is too narrow for a hash,
// keeps its passwords as typed and compares them exactly.
TEST(UserPassword, OldInstallationComparesPasswordsAsTyped)
{
    testsupport::TestDatabase db;
    // Called before the users are added, so that their passwords go into the old form of the
    // column.
    db.useOldPasswordColumn();
    addUser(db, "ZEYNEP", "eski12");
    addUser(db, "BOS", "");
    Connection& c = db.connection();
    {
        // The block ends this transaction before checkUserPassword() works on the same connection.
        Transaction tr(c);
        EXPECT_TRUE(passwordColumnIsOld(tr));
    }
    // The same call with the same stored text is refused in the test above. Only the column
    // differs, so its form decides whether plain text counts.
    EXPECT_TRUE(checkUserPassword(c, "ZEYNEP", "eski12"));
    EXPECT_FALSE(checkUserPassword(c, "ZEYNEP", "Eski12"));
    EXPECT_FALSE(checkUserPassword(c, "ZEYNEP", "eski12 "));
    // An empty stored password lets its user in with an empty entry here, while a database with
    // the wide column refuses it.
    EXPECT_TRUE(checkUserPassword(c, "BOS", ""));
    EXPECT_TRUE(checkUserPassword(c, "* e-vorn *", "test"));
    EXPECT_FALSE(checkUserPassword(c, "* e-vorn *", "eski12"));
    EXPECT_EQ(storedPassword(db, "ZEYNEP"), "eski12");

    // The counterpart: a database left as it was created must not be taken for an old one.
    testsupport::TestDatabase wide;
    Transaction tr(wide.connection());
    EXPECT_FALSE(passwordColumnIsOld(tr));
}

// Another workstation holding the user's row does not hold up the login.
TEST(UserPassword, RowHeldElsewhereStillLetsTheUserIn)
{
    testsupport::TestDatabase db;
    addUser(db, "ZEYNEP", hashPassword("Gizli1"));

    // A second connection to the same database plays the other workstation.
    Connection other(db.params());
    Transaction holding(other);
    // The change is not committed, so the row stays held until the rollback below. It touches
    // ACIKLAMA only, so the password is the same before and after the change.
    Query(holding, "UPDATE ZELPUSERRIGHTS SET ACIKLAMA = 'x' WHERE ADI = 'ZEYNEP'").execute();

    EXPECT_TRUE(checkUserPassword(db.connection(), "ZEYNEP", "Gizli1"));
    holding.rollback();
}

TEST(FirstUser, TemplateDatabaseHasTheMainUserWithEveryRight)
{
    testsupport::TestDatabase db;
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM ZELPUSERRIGHTS").toInt(), 1);
    EXPECT_TRUE(isPasswordHash(storedPassword(db, "* e-vorn *")));
    EXPECT_TRUE(checkUserPassword(db.connection(), "* e-vorn *", "test"));
    EXPECT_FALSE(checkUserPassword(db.connection(), "* e-vorn *", "Test"));
    EXPECT_FALSE(checkUserPassword(db.connection(), "* e-vorn *", "test "));

    Transaction tr(db.connection());
    Query q(tr, "SELECT * FROM ZELPUSERRIGHTS");
    q.exec();
    // Stops the test here if the table is empty, since the lines below read from the current row.
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.asString("ADI"), "* e-vorn *");
    EXPECT_EQ(q.asString("ACIKLAMA"), "");
    // Columns without rights hold a plain 1; the others hold five digits of 2, every position
    // granted.
    for (int c = 0; c < kRightColumnCount; ++c)
        EXPECT_EQ(q.asInt(rightColumnName(c)), isRightlessColumn(c) ? 1 : 22222) << c;
}

namespace {

// exitCode stays -1 when the script crashes or runs out of time. That is also "not 0", so tests
// that expect a refusal look for its reason in errors as well.
struct ScriptRun {
    int exitCode = -1;
    QString errors;
};

// Runs the script as a separate process with a controlled environment. The options come before the
// path on the command line, and each setting is a "NAME=value" text.
ScriptRun createDatabase(const QString& path, const std::optional<QString>& password,
                         const QStringList& options = {}, const QStringList& settings = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A FIREBIRD already set on the machine wins; the built-in folder is used only when there is
    // none.
    env.insert("FIREBIRD", qEnvironmentVariable("FIREBIRD", ZELP_FIREBIRD_ROOT_DEFAULT));
    // Removed before anything is added, so that values from the shell that started the tests
    // cannot change the outcome.
    for (const char* name : {"ZELP_ADMIN_PASSWORD", "ZELP_DB_USER", "ZELP_KURULUM"})
        env.remove(name);
    // No value leaves the variable unset, while an empty string sets it to an empty text. The
    // script answers these two cases with different messages.
    if (password)
        env.insert("ZELP_ADMIN_PASSWORD", *password);
    // The name is the part before the first "=", the value everything after it, so a value may
    // itself contain "=".
    for (const QString& setting : settings)
        env.insert(setting.section('=', 0, 0), setting.section('=', 1));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());   // no terminal to ask on
    p.start(testsupport::sourceDir() + "/scripts/create-database", options + QStringList{path});
    ScriptRun r;
    // Waits at most two minutes. The exit code means something only after a normal end, hence both
    // conditions.
    if (p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit)
        r.exitCode = p.exitCode();
    r.errors = QString::fromUtf8(p.readAllStandardError());
    return r;
}

}  // namespace

TEST(FirstUser, CreateDatabaseStoresTheGivenPasswordAndRefusesUnusableOnes)
{
    testsupport::TempDir dir;
    struct Refused {
        std::optional<QString> password;
        const char* reason;
    };
    // Not set, empty, and 17 characters, one more than allowed; `reason` is a piece of the message
    // expected for each.
    const Refused refused[] = {
        {std::nullopt, "ZELP_ADMIN_PASSWORD"},
        {QString(""), "must not be empty"},
        {QString("12345678901234567"), "at most 16"},
    };
    for (const Refused& r : refused) {
        // All three use the same path, which works because a refused run must leave no file
        // behind.
        const QString path = dir.file("refused.gdb");
        const ScriptRun run = createDatabase(path, r.password);
        EXPECT_NE(run.exitCode, 0) << r.reason;
        EXPECT_TRUE(run.errors.contains(r.reason)) << run.errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path)) << r.reason;
    }

    // Sixteen characters, Turkish letters, blanks and the separator of the
    // stored form: the same bytes on both sides.
    const QString password = "Çağ şifre:1$ İıÖ";
    // Guards the literal above: it has to sit exactly on the limit. It is 16 characters but 22
    // bytes in UTF-8, so a limit counted in bytes would refuse it.
    ASSERT_EQ(password.size(), 16);
    const QString path = dir.file("ZELPDATA.GDB");
    const ScriptRun run = createDatabase(path, password);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    platform::db::ConnectionParams params;
    params.database = path;
    // The run was given neither --user nor a setting for the name, so the script's default user is
    // the one that can read the tables.
    params.user = "Z_E_L_P_";
    Connection c(params);
    EXPECT_TRUE(checkUserPassword(c, "* e-vorn *", password));
    // The given password replaces the template's own; it is not accepted beside it.
    EXPECT_FALSE(checkUserPassword(c, "* e-vorn *", "test"));
}

// The tables are granted to the installation's user name: from --user, from
// ZELP_DB_USER, or from UserName of KURULUM.INI; no other name reaches them.
TEST(FirstUser, CreateDatabaseGrantsToTheInstallationsUserName)
{
    testsupport::TempDir dir;
    {
        QFile kurulum(dir.file("KURULUM.INI"));
        ASSERT_TRUE(kurulum.open(QIODevice::WriteOnly));
        // The key in small letters, the blanks around "=" and the mixed case of the value are
        // deliberate: the last case below still expects KURULUM.
        kurulum.write("[Database]\r\nPassword=QHWN\r\nusername = Kurulum\r\n");
    }
    struct Case {
        QStringList options;
        QStringList settings;
        QString user;
    };
    // Each of the first two rows also supplies a lower-ranking source, which must lose: --user
    // beats ZELP_DB_USER, and that beats the file. Names come out in capitals, as "muhasebe"
    // shows.
    const Case cases[] = {
        {{"--user", "muhasebe"}, {"ZELP_DB_USER=BASKA"}, "MUHASEBE"},
        {{}, {"ZELP_DB_USER=BASKA", "ZELP_KURULUM=" + dir.file("KURULUM.INI")}, "BASKA"},
        {{}, {"ZELP_KURULUM=" + dir.file("KURULUM.INI")}, "KURULUM"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString path = dir.file(QString("DB%1.GDB").arg(++n));
        const ScriptRun run = createDatabase(path, QString("gizli"), c.options, c.settings);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        // Every database is opened twice, as the expected user and under the default name. No case
        // expects the default name, so that one must be refused.
        for (const QString& user : {c.user, QString("Z_E_L_P_")}) {
            platform::db::ConnectionParams params;
            params.database = path;
            params.user = user;
            // Connecting stands outside the try block: both names must get this far, and only
            // reading the table may fail.
            Connection conn(params);
            Transaction tr(conn);
            bool read = true;
            try {
                Query(tr, "SELECT COUNT(*) FROM ZELPUSERRIGHTS").scalar();
            } catch (const platform::db::DbError&) {
                read = false;
            }
            EXPECT_EQ(read, user == c.user) << c.user.toStdString() << " / " << user.toStdString();
        }
    }
    // A blank inside the name is enough for a refusal, and it comes without a database file being
    // left behind.
    const ScriptRun bad = createDatabase(dir.file("BAD.GDB"), QString("gizli"), {"--user", "a b"});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_TRUE(bad.errors.contains("not a plain name")) << bad.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.file("BAD.GDB")));
}
