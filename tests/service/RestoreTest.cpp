// The backup restorer: a backup put back in place, and each failure leaving
// the current database exactly as it was; a restore stopped between its
// steps leaves the old database or the restored one under the database's
// name, and nothing of its own that the next restore does not clear.
#include "TestSupport.h"

#include "data/Backup.h"
#include "platform/db/Database.h"
#include "platform/db/Services.h"
#include "platform/ui/Messages.h"
#include "service/engine/Restore.h"
#include "service/Unit_Restore.h"

#include "data/SchemaVersion.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

#include <tuple>

using platform::ui::MessageResponder;
using platform::ui::MsgButton;

namespace {

platform::db::ConnectionParams admin(const QString& database)
{
    platform::db::ConnectionParams p;
    p.database = database;
    p.user = QStringLiteral("SYSDBA");
    p.password = QStringLiteral("test");
    return p;
}

void execAsAdmin(const QString& database, const QString& sql)
{
    platform::db::Connection c(admin(database));
    platform::db::Transaction t(c);
    platform::db::executeText(t, sql);
    t.commit();
}

bool hasTable(const QString& database, const QString& table)
{
    platform::db::Connection c(admin(database));
    platform::db::Transaction t(c, platform::db::TransactionParams::reader());
    platform::db::Query q(t, QStringLiteral("SELECT COUNT(*) AS N FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T"));
    q.bind(QStringLiteral("T"), table);
    q.exec();
    return q.asInt(QStringLiteral("N")) > 0;
}

bool hasMarkTable(const QString& database) { return hasTable(database, QStringLiteral("ISARET_T")); }

// The file at the path: which one (device and inode) and its size.  An
// attachment may change bytes of the header page, never these.
std::tuple<dev_t, ino_t, off_t> fileIdentity(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_dev, st.st_ino, st.st_size};
}

mode_t fileMode(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A program folder with its ZELPDATA.GDB and ZELP.INI naming a backup folder
// that holds one engine backup made before the table ISARET_T was added.
struct RestoreFixture {
    testsupport::TempDir programFolder;
    testsupport::TempDir backupFolder;
    QString database;
    QString backup;

    RestoreFixture()
    {
        database = programFolder.file(QStringLiteral("ZELPDATA.GDB"));
        EXPECT_TRUE(QFile::copy(testsupport::templateDatabase(), database));
        QFile(database).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
        backup = backupFolder.file(data::backupFileName(QDateTime(QDate(2026, 12, 1), QTime(18, 0, 0))));
        data::backupDatabase(database, QString(), backup);
        execAsAdmin(database, QStringLiteral("CREATE TABLE ISARET_T (A INTEGER)"));
        testsupport::writeFile(programFolder.file(QStringLiteral("ZELP.INI")),
                               QStringLiteral("[Z.E.L.P.]\r\nYEDEKPATH=%1\r\n").arg(backupFolder.path()).toUtf8());
    }

    QStringList leftovers() const
    {
        return QDir(programFolder.path()).entryList({QStringLiteral("*.part"), QStringLiteral("eski*")}, QDir::Files);
    }
};

}  // namespace

TEST(Restore, TheWindowPutsTheChosenBackupInPlaceAndKeepsTheOldFile)
{
    RestoreFixture f;
    service::restore::TForm1 form(f.programFolder.path());
    ASSERT_TRUE(form.FillList());
    form.show();
    ASSERT_EQ(form.FileListBox1->count(), 1);

    MessageResponder responder(MsgButton::Yes);
    // Nothing chosen yet.
    QTest::mouseClick(form.Bt_Aktar, Qt::LeftButton);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, QStringLiteral("Geri yüklemesi yapılacak yedek GDB dosyasını seçmemişiniz."));
    EXPECT_TRUE(hasMarkTable(f.database));

    responder.clear();
    QListWidgetItem* item = form.FileListBox1->item(0);
    QTest::mouseClick(form.FileListBox1->viewport(), Qt::LeftButton, {},
                      form.FileListBox1->visualItemRect(item).center());
    QTest::mouseClick(form.Bt_Aktar, Qt::LeftButton);
    ASSERT_EQ(responder.messages().size(), 2u);
    EXPECT_EQ(responder.messages()[0].text, QDir::toNativeSeparators(f.backup)
                                                + QStringLiteral("\n\rDosyasını geri yüklemek istediğinizden eminmisiniz ?"));
    EXPECT_EQ(responder.messages()[1].text, QStringLiteral("İşlem başarı ile yapıldı. "));
    EXPECT_FALSE(form.isVisible());

    EXPECT_FALSE(hasMarkTable(f.database));
    EXPECT_EQ(fileMode(f.database), 0640) << "the restored file keeps the rights of the one it replaced";
    const QStringList old = QDir(f.programFolder.path()).entryList({QStringLiteral("eski*.gdb")}, QDir::Files);
    ASSERT_EQ(old.size(), 1);
    EXPECT_TRUE(hasMarkTable(f.programFolder.file(old[0])));
}

TEST(Restore, EveryFailureLeavesTheDatabaseUntouched)
{
    const QDateTime when(QDate(2026, 12, 15), QTime(21, 0, 0));
    struct Case {
        const char* name;
        std::function<void(RestoreFixture&, std::unique_ptr<platform::db::Connection>&)> prepare;
        QString message;
        data::Outcome::Status status = data::Outcome::Status::Refused;   // failed: a file operation
    };
    const std::vector<Case> cases = {
        {"backup that does not open",
         [](RestoreFixture& f, auto&) { testsupport::writeFile(f.backup, QByteArray(16384, 'z')); },
         QStringLiteral("Seçilen yedek bir ZELP veritabanı olarak açılamadı. Veritabanı değiştirilmedi.")},
        {"backup cut short",
         [](RestoreFixture& f, auto&) {
             QFile b(f.backup);
             ASSERT_TRUE(b.resize(b.size() / 3));
         },
         QStringLiteral("Seçilen yedek bir ZELP veritabanı olarak açılamadı. Veritabanı değiştirilmedi.")},
        {"database in use",
         [](RestoreFixture& f, std::unique_ptr<platform::db::Connection>& held) {
             held = std::make_unique<platform::db::Connection>(admin(f.database));
         },
         QStringLiteral("Veritabanına bağlı 1 program var (MON$ATTACHMENTS). Önce E_VORN ve diğer programları "
                        "kapatınız. Veritabanı değiştirilmedi.")},
        {"old name taken (two restores in one second)",
         [when](RestoreFixture& f, auto&) {
             testsupport::writeFile(f.programFolder.file(service::oldDatabaseName(when)), "önceki");
         },
         QStringLiteral("Mevcut veritabanı eski adına taşınamadı. Veritabanı değiştirilmedi."),
         data::Outcome::Status::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestoreFixture f;
        std::unique_ptr<platform::db::Connection> held;
        c.prepare(f, held);
        const auto before = fileIdentity(f.database);
        const QStringList leftBefore = f.leftovers();

        const data::Outcome result = service::restoreBackup(f.backup, f.database, QString(), when);

        held.reset();
        EXPECT_EQ(result.status, c.status);
        ASSERT_TRUE(result.check);
        EXPECT_EQ(result.check->text, c.message);
        EXPECT_EQ(fileIdentity(f.database), before);
        EXPECT_EQ(f.leftovers(), leftBefore);
        EXPECT_TRUE(hasMarkTable(f.database));
    }
}

// A backup whose middle pages were overwritten (its header intact) still
// opens and reads its settings; the engine's validation finds the damage
// and the current database is left byte for byte.
TEST(Restore, ABackupDamagedInItsMiddlePagesIsRefused)
{
    // Overwritten by noise, and by zeros (pages the engine reads as empty).
    for (const bool noise : {true, false}) {
        SCOPED_TRACE(noise ? "noise" : "zeros");
        RestoreFixture f;
        {
            QFile b(f.backup);
            ASSERT_TRUE(b.open(QIODevice::ReadWrite));
            const qint64 size = b.size();
            QRandomGenerator random(54);
            for (const qint64 at : {size / 3, size / 2, size * 3 / 4}) {
                QByteArray damage(64 * 1024, '\0');
                if (noise)
                    for (char& c : damage)
                        c = char(random.bounded(256));
                ASSERT_TRUE(b.seek(at));
                ASSERT_EQ(b.write(damage), damage.size());
            }
        }
        const QByteArray before = contents(f.database);
        const mode_t modeBefore = fileMode(f.database);

        service::restore::TForm1 form(f.programFolder.path());
        ASSERT_TRUE(form.FillList());
        form.show();
        MessageResponder responder(MsgButton::Yes);
        QTest::mouseClick(form.FileListBox1->viewport(), Qt::LeftButton, {},
                          form.FileListBox1->visualItemRect(form.FileListBox1->item(0)).center());
        QTest::mouseClick(form.Bt_Aktar, Qt::LeftButton);

        // Where the damage falls decides which check finds it first: the
        // opening of the copy (before the question), the engine's
        // validation or the read of a table (after it).
        ASSERT_GE(responder.messages().size(), 1u);
        ASSERT_LE(responder.messages().size(), 2u);
        const platform::ui::Message& told = responder.messages().back();
        EXPECT_TRUE(told.text.startsWith(QStringLiteral("Seçilen yedek "))
                    && told.text.endsWith(QStringLiteral("Veritabanı değiştirilmedi.")))
            << told.text.toStdString();
        EXPECT_FALSE(told.detail.isEmpty());
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(contents(f.database) == before) << "the current database changed";
        EXPECT_EQ(fileMode(f.database), modeBefore);
        EXPECT_EQ(f.leftovers(), QStringList());
    }
}

// The engine's validation may never end on a damaged file: past its time the
// caller is free with an error of its own, which the restorer tells as a
// refusal.
TEST(Restore, AValidationOutOfTimeFreesTheCaller)
{
    RestoreFixture f;
    platform::db::Services services(f.backup, QStringLiteral("SYSDBA"), QString());
    EXPECT_EQ(services.validate(std::chrono::seconds(120)), QStringList());
    EXPECT_THROW(services.validate(std::chrono::seconds(0)), platform::db::ServiceTimedOut);
}

TEST(Restore, AMissingDatabaseIsNoErrorAndAnEmptyFolderIsTold)
{
    RestoreFixture f;
    QFile::remove(f.database);
    const QDateTime when = QDateTime::currentDateTime();
    const auto result = service::restoreBackup(f.backup, f.database, QString(), when);
    EXPECT_TRUE(result.written()) << (result.check ? (result.check->text + result.check->detail).toStdString() : "");
    // Nothing was moved aside.
    EXPECT_FALSE(QFileInfo::exists(service::oldDatabasePath(f.database, when)));
    EXPECT_FALSE(hasMarkTable(f.database));

    QFile::remove(f.backup);
    service::restore::TForm1 form(f.programFolder.path());
    MessageResponder responder(MsgButton::Ok);
    EXPECT_FALSE(form.FillList());
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, QStringLiteral("Yedeklenmiş kayıta rastlanmadı. "));
}

TEST(Restore, WithoutZelpIniTheDefaultBackupFolderIsListed)
{
    testsupport::TempDir programFolder;
    EXPECT_EQ(service::restoreBackupFolder(programFolder.path()), data::defaultBackupFolder());
}

// A backup older than the programs is told, with the upgrade command, before
// the question; answered No, nothing is left of the copy.
TEST(Restore, AnOlderBackupIsToldBeforeTheQuestion)
{
    RestoreFixture f;
    execAsAdmin(f.database, QStringLiteral("UPDATE ZELPSURUM SET SURUM = 2"));
    data::backupDatabase(f.database, QString(), f.backup);
    execAsAdmin(f.database, QStringLiteral("CREATE TABLE ISARET_U (A INTEGER)"));
    service::restore::TForm1 form(f.programFolder.path());
    ASSERT_TRUE(form.FillList());
    form.show();
    QTest::mouseClick(form.FileListBox1->viewport(), Qt::LeftButton, {},
                      form.FileListBox1->visualItemRect(form.FileListBox1->item(0)).center());

    for (const MsgButton answer : {MsgButton::No, MsgButton::Yes}) {
        MessageResponder responder(answer);
        QTest::mouseClick(form.Bt_Aktar, Qt::LeftButton);
        ASSERT_GE(responder.messages().size(), 2u);
        const QString told = responder.messages()[0].text;
        EXPECT_EQ(told, service::olderBackupMessage(2, f.database));
        EXPECT_TRUE(told.contains(QStringLiteral("scripts/upgrade-database ") + f.database)) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("sürümü 2, gereken sürüm %1").arg(data::programSchemaVersion())));
        EXPECT_TRUE(responder.messages()[1].text.endsWith(QStringLiteral("eminmisiniz ?")));
        if (answer == MsgButton::No) {
            EXPECT_EQ(responder.messages().size(), 2u);
            EXPECT_EQ(f.leftovers(), QStringList());
            EXPECT_TRUE(hasTable(f.database, QStringLiteral("ISARET_U")));
        } else {
            ASSERT_EQ(responder.messages().size(), 3u);
            EXPECT_EQ(responder.messages()[2].text, QStringLiteral("İşlem başarı ile yapıldı. "));
            EXPECT_FALSE(hasTable(f.database, QStringLiteral("ISARET_U")));
        }
    }
}

// The restore run in a process of its own, as ZELP_RESTORE runs it, held as
// a step starts and then stopped: Ctrl+C and SIGTERM end it once the
// restore is over (the backup in place, the old file under its old name),
// kill -9 there and then (the old database under its name, whatever was
// under way).  The work file has the database's rights while it exists,
// and the next restore clears what a killed one left.
TEST(Restore, StoppedBetweenItsStepsTheDatabaseIsNeverMissing)
{
    for (const char* step : {"copy", "check", "link", "rename"}) {
        for (const int signal : {SIGINT, SIGTERM, SIGKILL}) {
            SCOPED_TRACE(std::string(step) + " " + std::to_string(signal));
            RestoreFixture f;
            const QString work = service::restoreWorkFile(f.database);
            QProcess child;
            child.setChildProcessModifier([] { ::setpgid(0, 0); });
            child.start(QStringLiteral(ZELP_RESTORE_CHILD_PATH), {f.backup, f.database, QString::fromLatin1(step)});
            QString out;
            const QString mark = QStringLiteral("holding at ") + QString::fromLatin1(step);
            QElapsedTimer clock;
            clock.start();
            while (!out.contains(mark) && child.state() != QProcess::NotRunning && clock.elapsed() < 120000) {
                child.waitForReadyRead(500);
                out += QString::fromUtf8(child.readAllStandardOutput());
            }
            ASSERT_TRUE(out.contains(mark)) << out.toStdString() << child.readAllStandardError().toStdString();
            if (QFileInfo::exists(work)) {
                EXPECT_EQ(fileMode(work), 0640) << "the copy of the books is readable beyond the database's rights";
            }
            // To the whole group, as a terminal's Ctrl+C; then the step goes on.
            ASSERT_EQ(::kill(-pid_t(child.processId()), signal), 0);
            child.write("\n");
            ASSERT_TRUE(child.waitForFinished(120000));
            ASSERT_TRUE(QFileInfo(f.database).isFile()) << "ZELPDATA.GDB is missing";

            if (signal != SIGKILL) {
                EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
                EXPECT_EQ(child.exitCode(), 130);
                EXPECT_FALSE(hasMarkTable(f.database)) << "the backup is not in place";
                const QStringList left = f.leftovers();
                ASSERT_EQ(left.size(), 1) << left.join(u' ').toStdString();
                EXPECT_TRUE(left[0].startsWith(QStringLiteral("eski")));
                EXPECT_TRUE(hasMarkTable(QFileInfo(f.database).dir().filePath(left[0])));
                continue;
            }
            EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
            EXPECT_TRUE(hasMarkTable(f.database)) << "not the old database";
            const QDateTime when(QDate(2026, 12, 20), QTime(9, 0, 0));
            const data::Outcome again = service::restoreBackup(f.backup, f.database, QString(), when);
            ASSERT_TRUE(again.written()) << (again.check ? again.check->text.toStdString() : "");
            EXPECT_FALSE(hasMarkTable(f.database));
            EXPECT_EQ(f.leftovers(), QStringList{service::oldDatabaseName(when)});
            EXPECT_TRUE(hasMarkTable(service::oldDatabasePath(f.database, when)));
        }
    }
}
