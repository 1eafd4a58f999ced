// The backup restorer: a backup put back in place, and each failure leaving
// the current database exactly as it was; a backup damaged where the
// engine's validation does not look (its stored code) is refused, a
// validation that never ends is stopped by "Vazgeç" or a termination
// signal, programs are kept out while the backup goes in; a restore stopped
// between its steps leaves the old database or the restored one under the
// database's name, and nothing of its own that the next restore does not
// clear.
#include "TestSupport.h"

#include "data/Backup.h"
#include "platform/db/Database.h"
#include "platform/db/DbErrorText.h"
#include "platform/db/Services.h"
#include "platform/os/Process.h"
#include "platform/ui/Messages.h"
#include "service/engine/Restore.h"
#include "service/engine/UpdateRun.h"
#include "service/Unit_Restore.h"

#include "data/SchemaVersion.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <memory>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tuple>

using platform::ui::MessageResponder;
using platform::ui::MsgButton;

namespace {

// The programs' user, refused by a database shut down.
platform::db::ConnectionParams programsUser(const QString& database)
{
    platform::db::ConnectionParams p;
    p.database = database;
    p.user = QStringLiteral("Z_E_L_P_");
    return p;
}

// The engine's own tool run on a database (its shutdown modes).
void runGfix(const QStringList& arguments)
{
    QProcess gfix;
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    gfix.start(QStringLiteral("gfix"), QStringList{QStringLiteral("-user"), QStringLiteral("SYSDBA")} + arguments);
    ASSERT_TRUE(gfix.waitForFinished(60000));
    ASSERT_EQ(gfix.exitCode(), 0) << gfix.readAll().toStdString();
}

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

// A stand-in for the engine's validation tool, first on PATH while it
// lives: one that never ends and lets no termination signal end it (as the
// engine's tool on some damaged files), writing its process number into
// `pidFile` as it starts, or one that ends with a failure status without a
// word.
class StandInGfix {
public:
    enum Kind { Hangs, FailsSilently };
    explicit StandInGfix(Kind kind)
        : m_path("PATH", m_dir.path() + u':' + qEnvironmentVariable("PATH"))
    {
        const QByteArray body = kind == Hangs
            ? "trap '' TERM INT HUP\necho $$ > '" + QFile::encodeName(pidFile()) + "'\nexec sleep 100000\n"
            : QByteArray("exit 3\n");
        testsupport::writeFile(m_dir.file(QStringLiteral("gfix")), "#!/bin/sh\n" + body);
        QFile(m_dir.file(QStringLiteral("gfix"))).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    QString pidFile() const { return m_dir.file(QStringLiteral("pid")); }
    // The stand-in's process number once it has started, else 0.
    pid_t started() const { return pid_t(QString::fromLatin1(contents(pidFile())).trimmed().toInt()); }

private:
    testsupport::TempDir m_dir;
    testsupport::EnvironmentValue m_path;
};

bool processGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// The checksum the programs write beside a backup they make, in the form
// sha256sum checks.
QString checksumOf(const QString& backup) { return backup + QStringLiteral(".sha256"); }

// The way on told with a refusal of different code.
const QString kWayOn = QStringLiteral(
    "Yedeğin kodu bir güncellemeden geliyorsa aynı güncellemeyi önce kullanılan veritabanına uygulayınız; yedeğin "
    "kodunu bilen bir teknisyen ZELP_RESTORE programını --farkli-kod seçeneğiyle başlatıp onu yine de geri "
    "yükleyebilir (bütün öteki denetimler yapılır).");

// The refusal of a backup whose piece of code `what` is changed, the same
// in neither this version's code nor the books' in use.
QString differentCodeRefusal(const QString& what)
{
    return QStringLiteral("Seçilen yedeğin kayıtlı kodu farklı: yedekteki %1, programların bu sürümündekinden de "
                          "kullanılan veritabanındakinden de farklı. Yedek başka bir güncellemeden geçmiş ya da "
                          "bozulmuş olabilir. Veritabanı değiştirilmedi.\r\n")
               .arg(what)
        + kWayOn;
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

    // What a restore makes beside the database: its work file, the old
    // database's name, its note while the database is shut down.
    QStringList leftovers() const
    {
        return QDir(programFolder.path())
            .entryList({QStringLiteral("*.part"), QStringLiteral("*.kullanilan"), QStringLiteral("eski*"),
                        QStringLiteral(".*.restore")},
                       QDir::Files | QDir::Hidden);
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
    // The question names the database the backup replaces.
    EXPECT_EQ(responder.messages()[0].text,
              QDir::toNativeSeparators(f.backup)
                  + QStringLiteral("\n\rDosyasını geri yüklemek istediğinizden eminmisiniz ?\n\rYerine konulacağı "
                                   "veritabanı: ")
                  + QDir::toNativeSeparators(f.database)
                  + QStringLiteral(" (şimdiki hali yanında \"eski\" ve tarih adıyla saklanır)"));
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
    const QString shutDown = QStringLiteral("Veritabanı kapatılmış (gfix -shut): programlar ona bağlanamıyor. Kapatan "
                                            "iş bitince ya da \"gfix -online normal %1\" komutuyla açıldıktan sonra "
                                            "yeniden deneyiniz. Veritabanı değiştirilmedi.");
    struct Case {
        const char* name;
        // Makes the failure; what it answers undoes it when it goes.
        std::function<std::shared_ptr<void>(RestoreFixture&)> prepare;
        std::function<QString(const RestoreFixture&)> message;
        data::Outcome::Status status = data::Outcome::Status::Refused;   // failed: a file operation, a tool
    };
    const auto text = [](const QString& message) { return [message](const RestoreFixture&) { return message; }; };
    const auto shutDownAs = [](const char* mode) {
        return [mode](RestoreFixture& f) -> std::shared_ptr<void> {
            runGfix({QStringLiteral("-shut"), QString::fromLatin1(mode), QStringLiteral("-force"), QStringLiteral("0"),
                     f.database});
            return std::shared_ptr<void>(nullptr, [database = f.database](void*) {
                runGfix({QStringLiteral("-online"), QStringLiteral("normal"), database});
            });
        };
    };
    const std::vector<Case> cases = {
        {"backup that does not open",
         [](RestoreFixture& f) {
             testsupport::writeFile(f.backup, QByteArray(16384, 'z'));
             QFile::remove(checksumOf(f.backup));
             return nullptr;
         },
         text(QStringLiteral("Seçilen yedek bir ZELP veritabanı olarak açılamadı. Veritabanı değiştirilmedi."))},
        {"backup cut short",
         [](RestoreFixture& f) {
             QFile b(f.backup);
             EXPECT_TRUE(b.resize(b.size() / 3));
             QFile::remove(checksumOf(f.backup));
             return nullptr;
         },
         text(QStringLiteral("Seçilen yedek bir ZELP veritabanı olarak açılamadı. Veritabanı değiştirilmedi."))},
        {"database in use",
         [](RestoreFixture& f) { return std::make_shared<platform::db::Connection>(admin(f.database)); },
         text(QStringLiteral("Veritabanına bağlı 1 program var (MON$ATTACHMENTS). Önce E_VORN ve diğer programları "
                             "kapatınız. Veritabanı değiştirilmedi."))},
        {"database shut down for its owner", shutDownAs("multi"),
         [shutDown](const RestoreFixture& f) { return shutDown.arg(f.database); }},
        {"database shut down for everyone", shutDownAs("full"),
         [shutDown](const RestoreFixture& f) { return shutDown.arg(f.database); }},
        {"old name taken (two restores in one second)",
         [when](RestoreFixture& f) {
             testsupport::writeFile(f.programFolder.file(service::oldDatabaseName(when)), "önceki");
             return nullptr;
         },
         text(QStringLiteral("Mevcut veritabanı eski adına taşınamadı. Veritabanı değiştirilmedi.")),
         data::Outcome::Status::Failed},
        {"no validation tool on this machine",
         [](RestoreFixture&) {
             return std::make_shared<testsupport::EnvironmentValue>("PATH", QStringLiteral("/nonexistent"));
         },
         text(QStringLiteral("Veritabanı denetim aracı gfix bu bilgisayarda yok: firebird3.0-utils paketini kurunuz "
                             "(apt-get install firebird3.0-utils). Yedek denetlenemedi. Veritabanı değiştirilmedi.")),
         data::Outcome::Status::Failed},
        {"validation tool ending with a failure status, saying nothing",
         [](RestoreFixture&) { return std::make_shared<StandInGfix>(StandInGfix::FailsSilently); },
         text(QStringLiteral("Seçilen yedek bozuk: veritabanı denetiminde hatalar bulundu. Veritabanı "
                             "değiştirilmedi."))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestoreFixture f;
        std::shared_ptr<void> made = c.prepare(f);
        const auto before = fileIdentity(f.database);
        const QStringList leftBefore = f.leftovers();

        const data::Outcome result = service::restoreBackup(f.backup, f.database, QString(), when);

        made.reset();
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.check ? result.check->text : QString(), c.message(f))
            << (result.check ? result.check->detail.toStdString() : "");
        EXPECT_EQ(fileIdentity(f.database), before);
        EXPECT_EQ(f.leftovers(), leftBefore);
        EXPECT_TRUE(hasMarkTable(f.database));
    }
}

// A backup whose middle pages were overwritten (its header intact) still
// opens and reads its settings; without its checksum (a backup made before
// backups had one) the engine's validation finds the damage, and the
// current database is left byte for byte.
TEST(Restore, ABackupDamagedInItsMiddlePagesIsRefused)
{
    // Overwritten by noise, and by zeros (pages the engine reads as empty).
    for (const bool noise : {true, false}) {
        SCOPED_TRACE(noise ? "noise" : "zeros");
        RestoreFixture f;
        ASSERT_TRUE(QFile::remove(checksumOf(f.backup)));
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
    EXPECT_EQ(responder.messages()[0].text, QStringLiteral("Yedeklenmiş kayıta rastlanmadı. \r\nBakılan klasör: ")
                                                + QDir::toNativeSeparators(f.backupFolder.path())
                                                + QStringLiteral(" (ZELP.INI, [Z.E.L.P.] YEDEKPATH)"));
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
        EXPECT_TRUE(responder.messages()[1].text.contains(QStringLiteral("eminmisiniz ?")));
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

// A restore run in a process of its own, as ZELP_RESTORE runs it, its
// process group its own (as a terminal starts it), held as `step` starts.
class RestoreChild {
public:
    RestoreChild(const RestoreFixture& f, const char* step)
    {
        m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
        m_process.start(QStringLiteral(ZELP_RESTORE_CHILD_PATH), {f.backup, f.database, QString::fromLatin1(step)});
        m_mark = QStringLiteral("holding at ") + QString::fromLatin1(step);
    }
    ~RestoreChild()
    {
        if (m_process.state() != QProcess::NotRunning) {
            ::kill(-pid_t(m_process.processId()), SIGKILL);
            m_process.waitForFinished(60000);
        }
    }
    // True once the run waits at its step.
    bool held()
    {
        QElapsedTimer clock;
        clock.start();
        while (!m_out.contains(m_mark) && m_process.state() != QProcess::NotRunning && clock.elapsed() < 120000) {
            m_process.waitForReadyRead(500);
            m_out += QString::fromUtf8(m_process.readAllStandardOutput());
        }
        return m_out.contains(m_mark);
    }
    // The signal to the whole group, as a terminal's Ctrl+C reaches every
    // process of it.
    void signal(int signo) { ASSERT_EQ(::kill(-pid_t(m_process.processId()), signo), 0); }
    void release() { m_process.write("\n"); }
    bool finished(int ms) { return m_process.waitForFinished(ms); }
    QProcess& process() { return m_process; }
    QString output() { return m_out + QString::fromUtf8(m_process.readAllStandardError()); }

private:
    QProcess m_process;
    QString m_mark;
    QString m_out;
};

// Stopped between its steps: Ctrl+C and SIGTERM during the copy or the
// checks stop the restore, the database as it was; once the database is
// shut down for the move they end the program when the move is over (the
// backup in place, the old file under its old name).  kill -9 ends it there
// and then: the old database under its name whatever was under way, shut
// down for the programs (who are told why) when the move had begun, until
// ZELP_RESTORE starts again or the next restore.  The work file has the
// database's rights while it exists, and the next restore clears what a
// killed one left.
TEST(Restore, StoppedBetweenItsStepsTheDatabaseIsNeverMissing)
{
    for (const char* step : {"copy", "check", "link", "rename"}) {
        const bool moving = std::string(step) == "link" || std::string(step) == "rename";
        for (const int signal : {SIGINT, SIGTERM, SIGKILL}) {
            SCOPED_TRACE(std::string(step) + " " + std::to_string(signal));
            RestoreFixture f;
            const QString work = service::restoreWorkFile(f.database);
            RestoreChild child(f, step);
            ASSERT_TRUE(child.held()) << child.output().toStdString();
            if (QFileInfo::exists(work)) {
                EXPECT_EQ(fileMode(work), 0640) << "the copy of the books is readable beyond the database's rights";
            }
            child.signal(signal);
            child.release();
            ASSERT_TRUE(child.finished(120000));
            ASSERT_TRUE(QFileInfo(f.database).isFile()) << "ZELPDATA.GDB is missing";

            if (signal != SIGKILL) {
                EXPECT_EQ(child.process().exitStatus(), QProcess::NormalExit);
                EXPECT_EQ(child.process().exitCode(), 130);
                const QStringList left = f.leftovers();
                if (!moving) {
                    EXPECT_TRUE(hasMarkTable(f.database)) << "the backup went in after the signal";
                    EXPECT_EQ(left, QStringList());
                    continue;
                }
                EXPECT_FALSE(hasMarkTable(f.database)) << "the backup is not in place";
                ASSERT_EQ(left.size(), 1) << left.join(u' ').toStdString();
                EXPECT_TRUE(left[0].startsWith(QStringLiteral("eski")));
                EXPECT_TRUE(hasMarkTable(QFileInfo(f.database).dir().filePath(left[0])));
                continue;
            }
            EXPECT_EQ(child.process().exitStatus(), QProcess::CrashExit);
            EXPECT_TRUE(hasMarkTable(f.database)) << "not the old database";
            if (moving) {
                try {
                    platform::db::Connection program(programsUser(f.database));
                    ADD_FAILURE() << "a program attached to the database a killed restore had shut down";
                } catch (const platform::db::DbError& e) {
                    const QString cause = platform::db::attachFailureCause(e, f.database);
                    EXPECT_TRUE(cause.contains(QStringLiteral("ZELP_RESTORE"))) << cause.toStdString();
                }
                // ZELP_RESTORE started again opens it for the programs.
                MessageResponder responder(MsgButton::Ok);
                service::restore::TForm1 form(f.programFolder.path());
                EXPECT_TRUE(form.FillList());
                EXPECT_NO_THROW(platform::db::Connection(programsUser(f.database)));
            }
            const QDateTime when(QDate(2026, 12, 20), QTime(9, 0, 0));
            const data::Outcome again = service::restoreBackup(f.backup, f.database, QString(), when);
            ASSERT_TRUE(again.written()) << (again.check ? again.check->text.toStdString() : "");
            EXPECT_FALSE(hasMarkTable(f.database));
            EXPECT_EQ(f.leftovers(), QStringList{service::oldDatabaseName(when)});
            EXPECT_TRUE(hasMarkTable(service::oldDatabasePath(f.database, when)));
        }
    }
}

// Programs are kept out while the backup goes in: one starting between the
// checks and the rename is refused and told why; afterwards the restored
// database and the old one under its old name open for everyone.
TEST(Restore, AProgramStartingWhileTheBackupGoesInIsRefused)
{
    RestoreFixture f;
    const QDateTime when(QDate(2026, 12, 16), QTime(8, 30, 0));
    service::BackupRestore restore(f.backup, f.database, QString());
    QStringList told;
    restore.onStep([&](service::RestoreStep step) {
        if (step != service::RestoreStep::Link && step != service::RestoreStep::Rename)
            return;
        try {
            platform::db::Connection program(programsUser(f.database));
            told << QStringLiteral("attached");
        } catch (const platform::db::DbError& e) {
            told << platform::db::attachFailureCause(e, f.database);
        }
    });
    ASSERT_TRUE(restore.copy().written());
    const data::Outcome result = restore.install(when);
    ASSERT_TRUE(result.written()) << (result.check ? result.check->text.toStdString() : "");
    ASSERT_EQ(told.size(), 2);
    for (const QString& cause : told)
        EXPECT_TRUE(cause.startsWith(QStringLiteral("Veritabanı kapalı: ZELP_RESTORE"))) << cause.toStdString();

    EXPECT_FALSE(hasMarkTable(f.database));
    EXPECT_NO_THROW(platform::db::Connection(programsUser(f.database)));
    EXPECT_NO_THROW(platform::db::Connection(programsUser(service::oldDatabasePath(f.database, when))));
    EXPECT_EQ(f.leftovers(), QStringList{service::oldDatabaseName(when)});
}

// The stored code (BLR) of a procedure or a trigger with one byte flipped,
// as damage in the middle of a backup may land: the engine's validation
// passes the file and every table reads, yet the procedure refuses every
// call, the trigger every write of its table.  The checksum written with
// the backup refuses it first; a backup without one (made before backups
// had one) is refused as the engine loads every procedure, function and
// trigger of the copy, and an undamaged one without a checksum goes in.
TEST(Restore, ABackupWithAByteFlippedInItsStoredCodeIsRefused)
{
    // The byte flipped is one of the code's structure near its middle: a
    // byte of a literal's value changes the value and parses, which only
    // the checksum finds.
    struct Code {
        const char* what;
        QString blr;        // the statement reading its code
        int middle;         // the byte flipped, from the middle of the code
        QString use;        // a statement that uses it
        QString refusal;    // the restorer's message without the backup's checksum
    };
    const Code procedure{"procedure",
                         QStringLiteral("SELECT RDB$PROCEDURE_BLR FROM RDB$PROCEDURES "
                                        "WHERE RDB$PROCEDURE_NAME = 'EKHESAP_DURUM'"),
                         0, QStringLiteral("SELECT * FROM EKHESAP_DURUM(1, NULL)"),
                         differentCodeRefusal(QStringLiteral("EKHESAP_DURUM yordamı"))};
    const Code trigger{"trigger",
                       QStringLiteral("SELECT RDB$TRIGGER_BLR FROM RDB$TRIGGERS "
                                      "WHERE RDB$TRIGGER_NAME = 'SATISKALEM_TOPLAM'"),
                       2, QStringLiteral("DELETE FROM SATISKALEM"),
                       differentCodeRefusal(QStringLiteral("SATISKALEM_TOPLAM tetikleyicisi"))};
    // One byte flipped in the middle of the code, found once in the backup.
    const auto flip = [](const Code& code, const QString& backup) {
        QByteArray blr;
        {
            platform::db::Connection c(admin(testsupport::templateDatabase()));
            platform::db::Transaction t(c, platform::db::TransactionParams::reader());
            platform::db::Query q(t, code.blr);
            blr = q.scalar().toByteArray();
        }
        ASSERT_GT(blr.size(), 64);
        // The middle of the code and enough around it to be found once.
        QByteArray bytes = contents(backup);
        qsizetype width = 32, at = -1;
        for (; width <= blr.size() - 2; width += 16) {
            const QByteArray stretch = blr.mid(blr.size() / 2 - width / 2, width);
            at = bytes.indexOf(stretch);
            ASSERT_GE(at, 0) << "the code is not in the backup";
            if (bytes.lastIndexOf(stretch) == at)
                break;
        }
        ASSERT_LE(width, blr.size() - 2) << "the code is found more than once";
        bytes[at + width / 2 + code.middle] = char(bytes[at + width / 2 + code.middle] ^ 0x5a);
        testsupport::writeFile(backup, bytes);
    };
    for (const Code& code : {procedure, trigger}) {
        SCOPED_TRACE(code.what);
        // The damage as the engine's validation sees it: none, while the
        // code refuses its use.
        RestoreFixture f;
        flip(code, f.backup);
        testsupport::TempDir probe;
        const QString copy = probe.file(QStringLiteral("PROBE.GDB"));
        ASSERT_TRUE(QFile::copy(f.backup, copy));
        platform::db::Services services(copy, QStringLiteral("SYSDBA"), QString());
        EXPECT_EQ(services.validate(std::chrono::seconds(120)), QStringList());
        // As books the programs write into, as a restore would leave them.
        QFile(copy).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        services.setReadOnly(false);
        platform::db::Connection c(admin(copy));
        platform::db::Transaction t(c);
        EXPECT_THROW(platform::db::Query(t, code.use).exec(), platform::db::DbError);
    }
    struct Case {
        const Code& code;
        bool checksum;
    };
    for (const Case& c : {Case{procedure, true}, Case{procedure, false}, Case{trigger, false}}) {
        SCOPED_TRACE(std::string(c.code.what) + (c.checksum ? " with its checksum" : " without a checksum"));
        RestoreFixture f;
        EXPECT_TRUE(QFileInfo::exists(checksumOf(f.backup)));
        flip(c.code, f.backup);
        if (!c.checksum)
            QFile::remove(checksumOf(f.backup));
        const auto before = fileIdentity(f.database);
        const data::Outcome result =
            service::restoreBackup(f.backup, f.database, QString(), QDateTime::currentDateTime());
        EXPECT_EQ(result.status, data::Outcome::Status::Refused);
        const QString told = result.check ? result.check->text : QString();
        if (c.checksum)
            EXPECT_TRUE(told.startsWith(QStringLiteral("Seçilen yedek bozuk: baytları, alındığında yanına yazılan "
                                                       "sağlama toplamıyla")))
                << told.toStdString();
        else
            EXPECT_EQ(told, c.code.refusal) << (result.check ? result.check->detail.toStdString() : "");
        EXPECT_EQ(fileIdentity(f.database), before) << "the current database changed";
        EXPECT_TRUE(hasMarkTable(f.database));
        EXPECT_EQ(f.leftovers(), QStringList());
    }
    RestoreFixture f;
    QFile::remove(checksumOf(f.backup));
    const data::Outcome result = service::restoreBackup(f.backup, f.database, QString(), QDateTime::currentDateTime());
    EXPECT_TRUE(result.written()) << (result.check ? result.check->text.toStdString() : "");
    EXPECT_FALSE(hasMarkTable(f.database));
}


namespace {

// The code `read` answers in the template database, and what `readTwin`
// answers in a copy of it changed by `change`.
std::pair<QByteArray, QByteArray> codeAndTwin(const QString& read, const QString& change, const QString& readTwin)
{
    const auto scalar = [](const QString& database, const QString& sql) {
        platform::db::Connection c(admin(database));
        platform::db::Transaction t(c, platform::db::TransactionParams::reader());
        platform::db::Query q(t, sql);
        return q.scalar().toByteArray();
    };
    testsupport::TempDir scratch;
    const QString twin = scratch.file(QStringLiteral("TWIN.GDB"));
    EXPECT_TRUE(QFile::copy(testsupport::templateDatabase(), twin));
    QFile(twin).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    execAsAdmin(twin, change);
    return {scalar(testsupport::templateDatabase(), read), scalar(twin, readTwin)};
}

// EKHESAP_DURUM as db/ writes it, with "BAKIYE = SATIS - T_TAHSILAT;" made
// `balance`.
QString balanceProcedure(const QString& balance)
{
    QFile source(testsupport::sourceDir() + QStringLiteral("/db/50_procedures_accounts.sql"));
    EXPECT_TRUE(source.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(source.readAll());
    const qsizetype from = text.indexOf(QStringLiteral("CREATE OR ALTER PROCEDURE EKHESAP_DURUM ("));
    const qsizetype to = text.indexOf(QStringLiteral("\nEND^"), from);
    QString procedure = text.mid(from, to + 4 - from);
    EXPECT_EQ(procedure.count(QStringLiteral("BAKIYE = SATIS - T_TAHSILAT;")), 1);
    return procedure.replace(QStringLiteral("BAKIYE = SATIS - T_TAHSILAT;"), balance);
}

// The stored code (BLR) of EKHESAP_DURUM, and the same procedure with
// "BAKIYE = SATIS - T_TAHSILAT" turned into "+": one byte apart, and both
// parse.
std::pair<QByteArray, QByteArray> balanceCodeAndAddingTwin()
{
    const QString read = QStringLiteral("SELECT RDB$PROCEDURE_BLR FROM RDB$PROCEDURES "
                                        "WHERE RDB$PROCEDURE_NAME = 'EKHESAP_DURUM'");
    return codeAndTwin(read, balanceProcedure(QStringLiteral("BAKIYE = SATIS + T_TAHSILAT;")), read);
}

// EKHESAP_DURUM's balance of sub-account 7.
double balanceOf(const QString& database)
{
    platform::db::Connection c(admin(database));
    platform::db::Transaction t(c, platform::db::TransactionParams::reader());
    platform::db::Query q(t, QStringLiteral("SELECT BAKIYE FROM EKHESAP_DURUM(7, NULL)"));
    return q.scalar().toDouble();
}

// The digests of a database's stored code, as the restorer compares them.
QString storedCodeOf(const QString& database)
{
    testsupport::TempDir out;
    QProcess digest;
    digest.start(QCoreApplication::applicationDirPath() + QStringLiteral("/ZELP_RESTORE"),
                 {QString::fromLatin1(service::kCopyCheckSwitch), QStringLiteral("ozet"), database,
                  out.file(QStringLiteral("kod"))});
    EXPECT_TRUE(digest.waitForFinished(60000));
    // Its lines, without the file's own sum under them.
    return QString::fromUtf8(contents(out.file(QStringLiteral("kod")))).section(QStringLiteral("\n# "), 0, 0);
}

}  // namespace

// A backup of the programs' version without its checksum (made before
// backups had one), one byte of EKHESAP_DURUM's code changed so that it
// still parses (the balance adds the collections in place of taking them
// off): the engine's validation passes it and every piece of its code
// loads, yet every balance it gives is wrong.  Its stored code is compared
// with this version's and the restore refused; the database keeps this
// version's code and right balances.
TEST(Restore, ABackupWhoseStoredCodeDiffersFromThisVersionsIsRefused)
{
    const auto [code, twin] = balanceCodeAndAddingTwin();
    ASSERT_EQ(code.size(), twin.size());
    int apart = 0;
    for (qsizetype i = 0; i < code.size(); ++i)
        apart += code[i] != twin[i];
    ASSERT_EQ(apart, 1);

    RestoreFixture f;
    // A sub-account sold 5.320,00 and paid 500,00: its balance 4.820,00.
    execAsAdmin(f.database, QStringLiteral("INSERT INTO EKHESAPTOPLAM (MUSTERIRECORDNO, EKHESAPRECORDNO, FIS_ADET, "
                                           "SATIS, VADEFARKI, E_TAHSILAT, K_TAHSILAT, ISKONTO, T_ADET) "
                                           "VALUES (3, 7, 1, 5320, 0, 500, 0, 0, 1)"));
    ASSERT_DOUBLE_EQ(balanceOf(f.database), 4820.0);
    const QString backup = f.backupFolder.file(QStringLiteral("2026-12-02_18-00-00.gdb"));
    data::backupDatabase(f.database, QString(), backup);
    QFile::remove(checksumOf(backup));
    QByteArray bytes = contents(backup);
    const qsizetype at = bytes.indexOf(code);
    ASSERT_GE(at, 0) << "the code is not in the backup";
    ASSERT_EQ(bytes.lastIndexOf(code), at);
    bytes.replace(at, code.size(), twin);
    testsupport::writeFile(backup, bytes);

    // The damage as the checks before saw it: none, but the balance.
    testsupport::TempDir probe;
    const QString copy = probe.file(QStringLiteral("PROBE.GDB"));
    ASSERT_TRUE(QFile::copy(backup, copy));
    EXPECT_EQ(platform::db::Services(copy, QStringLiteral("SYSDBA"), QString()).validate(std::chrono::seconds(120)),
              QStringList());
    EXPECT_DOUBLE_EQ(balanceOf(copy), 5820.0);

    const auto before = fileIdentity(f.database);
    // The books in use are read for their code, never changed: not a byte
    // of their header either.
    const QByteArray books = contents(f.database);
    const data::Outcome result = service::restoreBackup(backup, f.database, QString(), QDateTime::currentDateTime());
    EXPECT_EQ(result.status, data::Outcome::Status::Refused);
    EXPECT_EQ(result.check ? result.check->text : QString(),
              differentCodeRefusal(QStringLiteral("EKHESAP_DURUM yordamı")));
    EXPECT_EQ(fileIdentity(f.database), before) << "the current database changed";
    EXPECT_TRUE(contents(f.database) == books) << "the books in use were written to";
    EXPECT_TRUE(hasMarkTable(f.database));
    EXPECT_EQ(f.leftovers(), QStringList());
    EXPECT_DOUBLE_EQ(balanceOf(f.database), 4820.0);
    // Its code is this version's still (its own table ISARET_T aside).
    EXPECT_EQ(storedCodeOf(f.database).remove(QRegularExpression(QStringLiteral("^(C ISARET_T\\.|R ISARET_T )[^\n]*\n"),
                                                                 QRegularExpression::MultilineOption)),
              storedCodeOf(testsupport::templateDatabase()));
}

namespace {

// The window's item of the backup file `name`, clicked.
void chooseBackup(service::restore::TForm1& form, const QString& name)
{
    const QList<QListWidgetItem*> items = form.FileListBox1->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    QTest::mouseClick(form.FileListBox1->viewport(), Qt::LeftButton, {},
                      form.FileListBox1->visualItemRect(items[0]).center());
}

}  // namespace

// The dealer's own update, as E_VORN_TXT_UPDATE runs it (any statement,
// the version unchanged): a procedure changed, a function and a view added.
// Every backup made after it is the programs' own: with its checksum it
// goes in; without one its code is that of the books in use, and it goes
// in too.  Once the books no longer carry that code (the update not on
// them), a backup without a checksum is told as different code, naming the
// piece, with the way on; the technician's leave (--farkli-kod) takes it
// in through the window, and it is told.
TEST(Restore, BackupsMadeAfterTheDealersOwnUpdateGoIn)
{
    const QStringList update{
        balanceProcedure(QStringLiteral("BAKIYE = SATIS - T_TAHSILAT + 0;")),
        QStringLiteral("CREATE OR ALTER FUNCTION GUNCELLEME_NO RETURNS INTEGER AS BEGIN RETURN 2; END"),
        QStringLiteral("CREATE VIEW GUNCELLEME_MALLAR AS SELECT ID, ADI FROM MAL"),
    };
    struct Case {
        const char* name;
        bool checksum;
        bool booksUpdated;   // the books in use carry the update when the backup goes in
    };
    for (const Case& c : {Case{"with its checksum", true, true}, Case{"with its checksum, books not updated", true, false},
                          Case{"without a checksum", false, true}, Case{"without a checksum, books not updated", false, false}}) {
        SCOPED_TRACE(c.name);
        RestoreFixture f;
        {
            platform::db::Connection runner(service::updateConnection(f.database, QString()));
            for (const QString& statement : update)
                service::runScriptStatement(runner, statement);
        }
        const QString updated = storedCodeOf(f.database);
        ASSERT_NE(updated, storedCodeOf(testsupport::templateDatabase()));
        const QString backup = f.backupFolder.file(QStringLiteral("2026-12-02_18-00-00.gdb"));
        data::backupDatabase(f.database, QString(), backup);
        if (!c.checksum)
            QFile::remove(checksumOf(backup));
        if (!c.booksUpdated) {
            ASSERT_TRUE(QFile::remove(f.database));
            ASSERT_TRUE(QFile::copy(testsupport::templateDatabase(), f.database));
            QFile(f.database).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        const auto before = fileIdentity(f.database);
        const data::Outcome result =
            service::restoreBackup(backup, f.database, QString(), QDateTime::currentDateTime());
        if (c.checksum || c.booksUpdated) {
            EXPECT_TRUE(result.written()) << (result.check ? result.check->text.toStdString() : "");
            EXPECT_EQ(storedCodeOf(f.database), updated);
            continue;
        }
        EXPECT_EQ(result.status, data::Outcome::Status::Refused);
        EXPECT_EQ(result.check ? result.check->text : QString(),
                  differentCodeRefusal(QStringLiteral("EKHESAP_DURUM yordamı")));
        EXPECT_EQ(fileIdentity(f.database), before) << "the current database changed";
        EXPECT_EQ(storedCodeOf(f.database), storedCodeOf(testsupport::templateDatabase()));
        EXPECT_EQ(f.leftovers(), QStringList());

        // The technician's leave, through the window.
        service::restore::TForm1 form(f.programFolder.path());
        form.allowDifferentCode(true);
        ASSERT_TRUE(form.FillList());
        form.show();
        chooseBackup(form, QFileInfo(backup).fileName());
        MessageResponder responder(MsgButton::Yes);
        QTest::mouseClick(form.Bt_Aktar, Qt::LeftButton);
        ASSERT_EQ(responder.messages().size(), 3u);
        EXPECT_EQ(responder.messages()[1].text,
                  QStringLiteral("Seçilen yedeğin kayıtlı kodu farklı: yedekteki EKHESAP_DURUM yordamı, programların bu "
                                 "sürümündekinden de kullanılan veritabanındakinden de farklı. Yedek başka bir "
                                 "güncellemeden geçmiş ya da bozulmuş olabilir. Teknisyenin isteğiyle (--farkli-kod) "
                                 "geri yüklendi."));
        EXPECT_EQ(responder.messages()[2].text, QStringLiteral("İşlem başarı ile yapıldı. "));
        EXPECT_EQ(storedCodeOf(f.database), updated);
    }
}

// The digests file of this version's code with CRLF line ends, with one
// character changed, or missing: a good backup goes in all the same, its
// code compared with the books' in use (a changed digests file is told as
// such, never taken for this version's code).  With neither the digests
// file nor books to compare with, a backup with its checksum goes in, one
// without is refused as not comparable, with the way on.
TEST(Restore, AMissingOrChangedDigestsFileKeepsNoGoodBackupOut)
{
    const QByteArray digests = contents(service::storedCodeFile(QCoreApplication::applicationDirPath()));
    ASSERT_FALSE(digests.isEmpty());
    enum Kod { Crlf, OneCharacter, Missing };
    struct Case {
        const char* name;
        Kod kod;
        bool books;
        bool checksum;
        bool goesIn;
    };
    const Case cases[] = {
        {"CRLF", Crlf, true, false, true},
        {"CRLF, no books", Crlf, false, false, true},
        {"one character", OneCharacter, true, false, true},
        {"one character, no books", OneCharacter, false, false, false},
        {"missing", Missing, true, false, true},
        {"missing, no books, with its checksum", Missing, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestoreFixture f;
        // The books as the backup was made (no table of their own since).
        execAsAdmin(f.database, QStringLiteral("DROP TABLE ISARET_T"));
        testsupport::TempDir folder;
        const QString kod = folder.file(QStringLiteral("ZELP_RESTORE.kod"));
        if (c.kod == Crlf) {
            testsupport::writeFile(kod, QByteArray(digests).replace("\n", "\r\n"));
        } else if (c.kod == OneCharacter) {
            QByteArray changed = digests;
            const qsizetype at = changed.indexOf("P EKHESAP_DURUM ") + 20;
            changed[at] = changed[at] == 'a' ? 'b' : 'a';
            testsupport::writeFile(kod, changed);
        }
        if (!c.checksum)
            QFile::remove(checksumOf(f.backup));
        if (!c.books) {
            ASSERT_TRUE(QFile::remove(f.database));
        }
        service::BackupRestore restore(f.backup, f.database, QString());
        restore.compareWith(kod);
        ASSERT_TRUE(restore.copy().written());
        const data::Outcome result = restore.install(QDateTime::currentDateTime());
        if (c.goesIn) {
            EXPECT_TRUE(result.written()) << (result.check ? result.check->text.toStdString() : "");
            EXPECT_EQ(f.leftovers().size(), c.books ? 1 : 0) << "the books kept under their old name";
            continue;
        }
        EXPECT_EQ(result.status, data::Outcome::Status::Refused);
        EXPECT_EQ(result.check ? result.check->text : QString(),
                  QStringLiteral("Seçilen yedeğin kayıtlı kodu karşılaştırılamadı: programların kod özeti "
                                 "(ZELP_RESTORE.kod) yok ya da bozuk, kullanılan veritabanı da yok ya da açılamadı; "
                                 "yedeğin sağlama toplamı da yok ya da tutmuyor. Veritabanı değiştirilmedi.\r\n")
                      + kWayOn);
        EXPECT_TRUE(result.check && result.check->detail.contains(QStringLiteral("bozuk")))
            << (result.check ? result.check->detail.toStdString() : "");
        EXPECT_FALSE(QFileInfo::exists(f.database));
    }
}

// What the engine runs besides procedures, triggers and a view's select: a
// view column's expression (TOPLAM_K, every sale line's amount from its
// cents: divided by 200 instead of 100) and an index expression (the
// customers' name search: the blank between the names made a dash), each
// one byte changed in a backup without its checksum.  The engine's
// validation passes both and every piece of code loads; the restore refuses
// them, naming the column or the index, and the books stay as they were.
TEST(Restore, AChangeInAViewColumnOrAnIndexExpressionIsRefused)
{
    const QString kurus = QStringLiteral("K.TOPLAM_KURUS / %1e0 AS TOPLAM_K");
    const QString twinColumn = QStringLiteral(
        "SELECT f.RDB$COMPUTED_BLR FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f "
        "ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE WHERE rf.RDB$RELATION_NAME = '%1' AND rf.RDB$FIELD_NAME = 'TOPLAM_K'");
    struct Case {
        const char* name;
        QString read, change, readTwin;
        int copies;   // how often the code is stored in a backup of the template
        QString what;
    };
    const Case cases[] = {
        {"view column", twinColumn.arg(QStringLiteral("SATISKALEM_KURUSLU")),
         QStringLiteral("CREATE VIEW IKIZ AS SELECT ") + kurus.arg(200) + QStringLiteral(" FROM SATISKALEM_KURAL K"),
         twinColumn.arg(QStringLiteral("IKIZ")), 1, QStringLiteral("SATISKALEM_KURUSLU.TOPLAM_K sütunu")},
        {"index expression",
         QStringLiteral("SELECT RDB$EXPRESSION_BLR FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_MUSTERI_AD_SOYAD'"),
         QStringLiteral("CREATE INDEX IX_IKIZ ON MUSTERI COMPUTED BY ((ADI || _UTF8 '-' || SOYADI) COLLATE PXW_TURK)"),
         QStringLiteral("SELECT RDB$EXPRESSION_BLR FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_IKIZ'"),
         // Its descending twin has the same expression.
         2, QStringLiteral("IX_MUSTERI_AD_SOYAD dizini")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [code, twin] = codeAndTwin(c.read, c.change, c.readTwin);
        ASSERT_EQ(code.size(), twin.size());
        int apart = 0;
        for (qsizetype i = 0; i < code.size(); ++i)
            apart += code[i] != twin[i];
        ASSERT_EQ(apart, 1);

        RestoreFixture f;
        QFile::remove(checksumOf(f.backup));
        // Where the engine keeps it: a stored piece after its length.
        QByteArray length(2, '\0');
        length[0] = char(code.size() & 0xff);
        length[1] = char(code.size() >> 8);
        QByteArray bytes = contents(f.backup);
        ASSERT_EQ(bytes.count(length + code), c.copies);
        bytes.replace(length + code, length + twin);
        testsupport::writeFile(f.backup, bytes);

        // The damage as the engine's own checks see it: none.
        testsupport::TempDir probe;
        const QString copy = probe.file(QStringLiteral("PROBE.GDB"));
        ASSERT_TRUE(QFile::copy(f.backup, copy));
        EXPECT_EQ(platform::db::Services(copy, QStringLiteral("SYSDBA"), QString()).validate(std::chrono::seconds(120)),
                  QStringList());
        {
            platform::db::Connection opened(admin(copy));
            platform::db::Transaction t(opened, platform::db::TransactionParams::reader());
            EXPECT_NO_THROW(platform::db::Query(t, QStringLiteral("SELECT SUM(TOPLAM_K) FROM SATISKALEM_KURUSLU")).exec());
            EXPECT_NO_THROW(platform::db::Query(t, QStringLiteral("SELECT COUNT(*) FROM MUSTERI")).exec());
        }

        const auto before = fileIdentity(f.database);
        const data::Outcome result =
            service::restoreBackup(f.backup, f.database, QString(), QDateTime::currentDateTime());
        EXPECT_EQ(result.status, data::Outcome::Status::Refused);
        EXPECT_EQ(result.check ? result.check->text : QString(), differentCodeRefusal(c.what));
        EXPECT_EQ(fileIdentity(f.database), before) << "the current database changed";
        EXPECT_TRUE(hasMarkTable(f.database));
        EXPECT_EQ(f.leftovers(), QStringList());
    }
}

namespace {

// A sale line of sub-account 7 (customer 3) of 4.821,17, due on `due`.
QString saleLine(const QString& due)
{
    return QStringLiteral("INSERT INTO SATISKALEM (RECORD_CODE, SATISFISRECORDNO, MUSTERIRECORDNO, EKHESAPRECORDNO, "
                          "KOMISYONCURECORDNO, MALRECORDNO, DEPORECORDNO, ISLEMTARIHI, SUBE, USERADI, ADET, FIYAT, "
                          "TOPLAM, ESKIFIYAT, ILKSATISFIYATI, IADEMIKTARI, FATURALANMISMALMIKTARI, VADEFARKITOPLAMI, "
                          "TAHSILATTOPLAMI, SARZNUMARASI, ZARARLI, VADETARIHI) VALUES (1, 1, 3, 7, 0, 1, 1, "
                          "DATE '2020-01-01', 'MERKEZ', 'TEST', 3, 1607.1, 4821.17, 0, 0, 0, 0, 0, 0, '.', '.', %1)")
        .arg(due);
}

// A piece of the summary the engine keeps of a table or view (one record
// of it, stored after its length): its kind, then its bytes.
QByteArray summaryRecord(char kind, const QByteArray& bytes)
{
    const qsizetype length = bytes.size() + 1;
    return QByteArray(1, char(length & 0xff)) + char(length >> 8) + kind + bytes;
}

}  // namespace

// What the engine runs of a view or a table, beside their definitions: a
// view's select (the overdue amounts read the dues not yet due), the copy
// of a view column's expression the engine keeps for the view as it runs
// it (the sale lines' amounts at their cents read at half), and the
// triggers the engine keeps the names of for a table as it loads it (a
// sale line written no longer moves its sub-account's running total).  One
// byte of each changed in a backup without its checksum (the column's and
// the table's in the engine's summary alone, their definitions as they
// were): the engine's validation passes each, yet the books read or write
// otherwise; the restore refuses each, naming the view, the column or the
// table, and the books stay as they were.
TEST(Restore, AChangeInWhatTheEngineRunsOfAViewOrATableIsRefused)
{
    const QString viewSelect = QStringLiteral("SELECT RDB$VIEW_BLR FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'");
    const QString columnCode = QStringLiteral(
        "SELECT f.RDB$COMPUTED_BLR FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f "
        "ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE WHERE rf.RDB$RELATION_NAME = '%1' AND rf.RDB$FIELD_NAME = 'TOPLAM_K'");
    const auto [overdue, dueLater] = codeAndTwin(
        viewSelect.arg(QStringLiteral("EKHESAPGECIKEN")),
        QStringLiteral("CREATE VIEW IKIZ (MUSTERIRECORDNO, EKHESAPRECORDNO, VADETARIHI, ACIK) AS SELECT "
                       "MUSTERIRECORDNO, EKHESAPRECORDNO, VADETARIHI, ACIK FROM EKHESAPVADE "
                       "WHERE VADETARIHI > CURRENT_DATE"),
        viewSelect.arg(QStringLiteral("IKIZ")));
    const auto [cents, halves] = codeAndTwin(
        columnCode.arg(QStringLiteral("SATISKALEM_KURUSLU")),
        QStringLiteral("CREATE VIEW IKIZ AS SELECT K.TOPLAM_KURUS / 200e0 AS TOPLAM_K FROM SATISKALEM_KURAL K"),
        columnCode.arg(QStringLiteral("IKIZ")));
    struct Case {
        const char* name;
        QByteArray code, twin;   // as stored in the file
        int copies;              // how often the file holds them at least (a summary
                                 // written again as later triggers were made may
                                 // leave its earlier copy in the file)
        QString figure;          // what the books read or write otherwise
        QString what;
    };
    const Case cases[] = {
        {"a view's select", QByteArray(1, char(overdue.size())) + '\0' + overdue,
         QByteArray(1, char(dueLater.size())) + '\0' + dueLater, 1,
         QStringLiteral("SELECT COUNT(*) FROM EKHESAPGECIKEN"), QStringLiteral("EKHESAPGECIKEN görünümü")},
        {"a view column as the engine runs it", summaryRecord(4, cents), summaryRecord(4, halves), 1,
         QStringLiteral("SELECT SUM(TOPLAM_K) FROM SATISKALEM_KURUSLU"),
         QStringLiteral("SATISKALEM_KURUSLU.TOPLAM_K sütunu")},
        {"a trigger the table loads", summaryRecord(9, "SATISKALEM_TOPLAM"), summaryRecord(9, "SATISKALEM_TOPLAN"), 2,
         saleLine(QStringLiteral("NULL")), QStringLiteral("SATISKALEM tablosu")},
    };
    // The figure the books give: read, or a sale line written and the
    // sub-accounts' running sales read.
    const auto figureOf = [](const QString& database, const QString& figure) {
        QFile(database).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        platform::db::Services(database, QStringLiteral("SYSDBA"), QString()).setReadOnly(false);
        platform::db::Connection c(admin(database));
        platform::db::Transaction t(c);
        QString sql = figure;
        if (figure.startsWith(QLatin1String("INSERT"))) {
            platform::db::executeText(t, figure);
            sql = QStringLiteral("SELECT SUM(SATIS) FROM EKHESAPTOPLAM");
        }
        platform::db::Query q(t, sql);
        return q.scalar().toDouble();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.code.size(), c.twin.size());
        RestoreFixture f;
        // An overdue sale line: the overdue amounts and the lines' cents
        // have a figure to show.
        execAsAdmin(f.database, saleLine(QStringLiteral("DATE '2020-06-30'")));
        const QString backup = f.backupFolder.file(QStringLiteral("2026-12-02_18-00-00.gdb"));
        data::backupDatabase(f.database, QString(), backup);
        QFile::remove(checksumOf(backup));
        QByteArray bytes = contents(backup);
        ASSERT_GE(bytes.count(c.code), c.copies);
        const QByteArray made = bytes;
        bytes.replace(c.code, c.twin);
        testsupport::writeFile(backup, bytes);

        // The damage as the engine's own checks see it: none; yet the
        // books give other figures.
        testsupport::TempDir probe;
        const QString copy = probe.file(QStringLiteral("PROBE.GDB"));
        const QString asMade = probe.file(QStringLiteral("MADE.GDB"));
        ASSERT_TRUE(QFile::copy(backup, copy));
        testsupport::writeFile(asMade, made);
        EXPECT_EQ(platform::db::Services(copy, QStringLiteral("SYSDBA"), QString()).validate(std::chrono::seconds(120)),
                  QStringList());
        EXPECT_NE(figureOf(copy, c.figure), figureOf(asMade, c.figure));

        const QByteArray books = contents(f.database);
        const data::Outcome result = service::restoreBackup(backup, f.database, QString(), QDateTime::currentDateTime());
        EXPECT_EQ(result.status, data::Outcome::Status::Refused);
        EXPECT_EQ(result.check ? result.check->text : QString(), differentCodeRefusal(c.what))
            << (result.check ? result.check->detail.toStdString() : "");
        EXPECT_TRUE(contents(f.database) == books) << "the current database changed";
        EXPECT_EQ(f.leftovers(), QStringList());
    }
}

namespace {

// The user at the restorer's window: the backup chosen, "Aktarma İşlemi"
// pressed, each box answered by `answer`; answers what was told.
std::vector<platform::ui::Message> restoreInWindow(const QString& programFolder,
                                                   const std::function<MsgButton(const platform::ui::Message&)>& answer)
{
    service::restore::TForm1 form(programFolder);
    EXPECT_TRUE(form.FillList());
    form.show();
    QTest::mouseClick(form.FileListBox1->viewport(), Qt::LeftButton, {},
                      form.FileListBox1->visualItemRect(form.FileListBox1->item(0)).center());
    MessageResponder responder(answer);
    QTest::mouseClick(form.Bt_Aktar, Qt::LeftButton);
    return responder.messages();
}

std::vector<platform::ui::Message> restoreInWindow(const RestoreFixture& f,
                                                   const std::function<MsgButton(const platform::ui::Message&)>& answer)
{
    return restoreInWindow(f.programFolder.path(), answer);
}

// Enter on every box: its default button.
MsgButton enter(const platform::ui::Message& m)
{
    return m.defaultAnswer != MsgButton::None ? m.defaultAnswer : platform::ui::defaultButton(m.buttons);
}

// Whether the database is read-only (MON$READ_ONLY).
bool readOnly(const QString& database)
{
    platform::db::Connection c(admin(database));
    platform::db::Transaction t(c, platform::db::TransactionParams::reader());
    platform::db::Query q(t, QStringLiteral("SELECT MON$READ_ONLY FROM MON$DATABASE"));
    return q.scalar().toInt() == 1;
}

// The offset of the eight bytes of `value` in `bytes`, found once on a data
// page of `table` (the record of one of its rows), else -1.
qsizetype onDataPageOf(const QByteArray& bytes, const QString& database, const QString& table, const QByteArray& needle)
{
    int relation = -1;
    {
        platform::db::Connection c(admin(database));
        platform::db::Transaction t(c, platform::db::TransactionParams::reader());
        platform::db::Query q(t, QStringLiteral("SELECT RDB$RELATION_ID FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T"));
        q.bind(QStringLiteral("T"), table);
        relation = q.scalar().toInt();
    }
    const auto u16 = [&bytes](qsizetype at) { return int(quint8(bytes[at])) | int(quint8(bytes[at + 1])) << 8; };
    const qsizetype pageSize = u16(16);
    qsizetype found = -1;
    for (qsizetype at = bytes.indexOf(needle); at >= 0; at = bytes.indexOf(needle, at + 1)) {
        const qsizetype page = at - at % pageSize;
        if (bytes[page] == 5 && u16(page + 20) == relation) {
            if (found >= 0)
                return -1;
            found = at;
        }
    }
    return found;
}

qsizetype onDataPageOf(const QByteArray& bytes, const QString& database, const QString& table, double value)
{
    return onDataPageOf(bytes, database, table, QByteArray(reinterpret_cast<const char*>(&value), sizeof value));
}

}  // namespace

// The programs' own backups are read-only databases: a backup only opened
// since it was made (by a program, by hand) is byte for byte what was
// made, its checksum holds and it goes in without a word of doubt, made
// writable as it goes in.  The question answers "Hayır" to Enter.
TEST(Restore, AProgramsBackupOnlyOpenedSinceStillMatchesItsChecksumAndGoesIn)
{
    RestoreFixture f;
    const QByteArray made = contents(f.backup);
    EXPECT_TRUE(readOnly(f.backup));
    {
        platform::db::Connection opened(admin(f.backup));
        platform::db::Transaction t(opened, platform::db::TransactionParams::reader());
        platform::db::Query(t, QStringLiteral("SELECT COUNT(*) FROM ZELPAPPOPTIONS")).exec();
        t.commit();
    }
    EXPECT_THROW(execAsAdmin(f.backup, QStringLiteral("UPDATE ZELPAPPOPTIONS SET KDVORANI = 99")),
                 platform::db::DbError);
    EXPECT_TRUE(contents(f.backup) == made) << "opening the backup changed its bytes";

    // Enter on the question: nothing goes in.
    std::vector<platform::ui::Message> told = restoreInWindow(f, enter);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].text.contains(QStringLiteral("eminmisiniz ?")));
    EXPECT_FALSE(told[0].text.contains(service::kUnverifiedBackupText));
    EXPECT_TRUE(hasMarkTable(f.database));
    EXPECT_EQ(f.leftovers(), QStringList());

    told = restoreInWindow(f, [](const platform::ui::Message&) { return MsgButton::Yes; });
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].text, QStringLiteral("İşlem başarı ile yapıldı. "));
    EXPECT_FALSE(hasMarkTable(f.database));
    EXPECT_FALSE(readOnly(f.database));
    execAsAdmin(f.database, QStringLiteral("CREATE TABLE ISARET_V (A INTEGER)"));
    EXPECT_TRUE(contents(f.backup) == made);
}

// One byte of a sale line's amount flipped in a backup (4.821,17 reads
// 5.845,17): with its checksum beside it the backup is refused before any
// question, whatever the user presses; without one (made before backups
// had it) the question says nothing vouches for it, and the books' own
// check (the line's amount against the cents kept beside it) refuses it.
TEST(Restore, AFlippedAmountIsRefusedWithItsChecksumAndWithout)
{
    for (const bool checksum : {true, false}) {
        SCOPED_TRACE(checksum ? "with its checksum" : "without a checksum");
        RestoreFixture f;
        execAsAdmin(f.database,
                    QStringLiteral("INSERT INTO SATISKALEM (RECORD_CODE, SATISFISRECORDNO, MUSTERIRECORDNO, "
                                   "EKHESAPRECORDNO, KOMISYONCURECORDNO, MALRECORDNO, DEPORECORDNO, ISLEMTARIHI, SUBE, "
                                   "USERADI, ADET, FIYAT, TOPLAM, ESKIFIYAT, ILKSATISFIYATI, IADEMIKTARI, "
                                   "FATURALANMISMALMIKTARI, VADEFARKITOPLAMI, TAHSILATTOPLAMI, SARZNUMARASI, ZARARLI, "
                                   "VADETARIHI) VALUES (1, 1, 3, 7, 0, 1, 1, CURRENT_DATE, 'MERKEZ', 'TEST', 3, 1607.1, "
                                   "4821.17, 0, 0, 0, 0, 0, 0, '.', '.', NULL)"));
        data::backupDatabase(f.database, QString(), f.backup);
        QByteArray bytes = contents(f.backup);
        const qsizetype at = onDataPageOf(bytes, f.backup, QStringLiteral("SATISKALEM"), 4821.17);
        ASSERT_GE(at, 0) << "the amount is not once in a sale line";
        bytes[at + 6] = char(bytes[at + 6] ^ 0x04);
        testsupport::writeFile(f.backup, bytes);
        if (!checksum)
            ASSERT_TRUE(QFile::remove(checksumOf(f.backup)));
        // The books in use may be opened (read) for the code comparison.
        const auto before = fileIdentity(f.database);

        const std::vector<platform::ui::Message> told = restoreInWindow(
            f, checksum ? std::function<MsgButton(const platform::ui::Message&)>(enter)
                        : [](const platform::ui::Message&) { return MsgButton::Yes; });
        ASSERT_FALSE(told.empty());
        const QString refusal = told.back().text;
        if (checksum) {
            ASSERT_EQ(told.size(), 1u) << told[0].text.toStdString();
            EXPECT_EQ(refusal, QStringLiteral("Seçilen yedek bozuk: baytları, alındığında yanına yazılan sağlama "
                                              "toplamıyla (2026-12-01_18-00-00.gdb.sha256) tutmuyor. Yedek alındıktan "
                                              "sonra değişmiş; geri yüklenmez. Başka bir yedek seçiniz. Veritabanı "
                                              "değiştirilmedi."));
            EXPECT_EQ(told[0].buttons, unsigned(MsgButton::Ok));
        } else {
            ASSERT_EQ(told.size(), 2u);
            EXPECT_TRUE(told[0].text.endsWith(QStringLiteral("\n\r") + service::kUnverifiedBackupText));
            EXPECT_EQ(told[0].defaultAnswer, MsgButton::No);
            EXPECT_TRUE(refusal.startsWith(QStringLiteral("Seçilen yedek bozuk: defterin tutulan toplamları "
                                                          "satırlarıyla tutmuyor (SATISKALEM: RECORD_NO ")))
                << refusal.toStdString();
            EXPECT_TRUE(told.back().detail.contains(QStringLiteral("TOPLAM 5845.1700, tutulan kuruşu 482117")))
                << told.back().detail.toStdString();
        }
        EXPECT_EQ(fileIdentity(f.database), before) << "the current database changed";
        EXPECT_EQ(f.leftovers(), QStringList());
    }
}

// One byte flipped in a row of a backup without its checksum, answered
// "Evet": nothing kept beside the row can be compared with it, yet the row
// itself breaks what the books' structure asks of it or what the programs
// write: a ledger amount beyond every figure a write takes (the CHECK of
// its column), its date past the years a write takes, its key no longer
// the one its index holds (the row is lost to every look-up by its key),
// or a rate of the settings beyond what the settings window and its write
// take (a VAT rate of 0 to 100, a profit rate of 0 to 999).  Each is
// refused by its row and rule; the books in use stay as they were.
TEST(Restore, AnUnverifiedBackupsRowsAreCheckedAgainstTheirKeysChecksDatesAndRates)
{
    const QDate day(2026, 11, 23);
    const qint32 days = qint32(QDate(1858, 11, 17).daysTo(day));
    const auto bytesOf = [](const auto& value) {
        return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
    };
    struct Case {
        const char* name;
        QString table;      // whose row holds the value
        QByteArray value;   // the bytes of the row that are found
        int byte;           // the one flipped
        quint8 mask;
        QString broken;
    };
    const QString ledger = QStringLiteral("CARIISLEM");
    const QString settings = QStringLiteral("ZELPAPPOPTIONS");
    const Case cases[] = {
        {"an amount beyond every figure", ledger, bytesOf(2469.37), 7, 0x20,
         QStringLiteral("CARIISLEM: RECORD_NO 123456789, CK_CARIISLEM_MEBLAG denetimi")},
        {"a date past the years written", ledger, bytesOf(days), 2, 0x01,
         QStringLiteral("CARIISLEM: RECORD_NO 123456789, ISLEMTARIHI tarihi 1900-2099 dışında")},
        {"a key its index does not hold", ledger, bytesOf(qint32(123456789)), 0, 0x02,
         QStringLiteral("CARIISLEM: PK_CARIISLEM anahtarı (RECORD_NO), RECORD_NO 123456791: satır kendi anahtarıyla "
                        "bulunamıyor")},
        {"the VAT rate 17,99 read as 223,92", settings, bytesOf(17.99), 6, 0x5a,
         QStringLiteral("ZELPAPPOPTIONS: KDV değeri 0-100 dışında")},
        {"the profit rate 12,37 read as -12,37", settings, bytesOf(12.37), 7, 0x80,
         QStringLiteral("ZELPAPPOPTIONS: KAR değeri 0-999 dışında")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestoreFixture f;
        execAsAdmin(f.database, QStringLiteral("INSERT INTO CARIISLEM (RECORD_NO, RECORD_CODE, RECORD_DATETIME, "
                                               "BORCLUCARIRECORDNO, ALACAKLICARIRECORDNO, REFERANS1RECORDNO, "
                                               "REFERANS2RECORDNO, MEBLAG, ISLEMTARIHI, INSERTDATE, SUBE, USERADI) "
                                               "VALUES (123456789, 1, CURRENT_TIMESTAMP, 0, 0, 0, 0, 2469.37, "
                                               "DATE '2026-11-23', DATE '2026-11-24', 'MERKEZ', 'TEST')"));
        execAsAdmin(f.database, QStringLiteral("UPDATE ZELPAPPOPTIONS SET KDV = 17.99, KAR = 12.37"));
        data::backupDatabase(f.database, QString(), f.backup);
        ASSERT_TRUE(QFile::remove(checksumOf(f.backup)));
        QByteArray bytes = contents(f.backup);
        const qsizetype at = onDataPageOf(bytes, f.backup, c.table, c.value);
        ASSERT_GE(at, 0) << "the value is not once on a data page of its table";
        bytes[at + c.byte] = char(quint8(bytes[at + c.byte]) ^ c.mask);
        testsupport::writeFile(f.backup, bytes);
        const QByteArray books = contents(f.database);

        const std::vector<platform::ui::Message> told =
            restoreInWindow(f, [](const platform::ui::Message&) { return MsgButton::Yes; });
        ASSERT_EQ(told.size(), 2u);
        EXPECT_TRUE(told[0].text.endsWith(QStringLiteral("\n\r") + service::kUnverifiedBackupText));
        EXPECT_EQ(told[1].text, QStringLiteral("Seçilen yedek bozuk: bir satırı veritabanının kurallarına uymuyor "
                                               "(%1). Veritabanı değiştirilmedi.")
                                    .arg(c.broken))
            << told[1].detail.toStdString();
        EXPECT_TRUE(contents(f.database) == books) << "the current database changed";
        EXPECT_TRUE(hasMarkTable(f.database));
        EXPECT_EQ(f.leftovers(), QStringList());
    }
}

// ZELP_RESTORE in a folder whose name holds a colon: the engine takes what
// stands before it for a server's name and opens no such file, so no
// backup goes in there.  Told at once in Turkish, with the way on, before
// any question; the books untouched and nothing left beside them.
TEST(Restore, BooksInAFolderWhoseNameHoldsAColonAreToldInTurkish)
{
    RestoreFixture f;
    const QString folder = f.programFolder.file(QStringLiteral("kasa:2024"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString books = folder + QStringLiteral("/ZELPDATA.GDB");
    ASSERT_TRUE(QFile::copy(f.database, books));
    ASSERT_TRUE(QFile::copy(f.programFolder.file(QStringLiteral("ZELP.INI")), folder + QStringLiteral("/ZELP.INI")));
    const QByteArray before = contents(books);

    const std::vector<platform::ui::Message> told =
        restoreInWindow(folder, [](const platform::ui::Message&) { return MsgButton::Yes; });
    // Told before any question.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, platform::db::colonPathText(books));
    // Not a word of the engine's English (the INI file's own section name aside).
    EXPECT_TRUE(testsupport::englishWords(QString(told[0].text + told[0].detail).remove(QStringLiteral("[Database]")))
                    .isEmpty())
        << told[0].detail.toStdString();
    EXPECT_TRUE(contents(books) == before) << "the books changed";
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{"ZELP.INI", "ZELPDATA.GDB"}));
}

// A backup whose version reads above the programs' (books of a later
// version, or a byte of the version row damaged upwards) is refused.
TEST(Restore, ABackupWhoseVersionIsAboveThisVersionsIsRefused)
{
    RestoreFixture f;
    const int above = data::programSchemaVersion() + 1;
    execAsAdmin(f.database, QStringLiteral("UPDATE ZELPSURUM SET SURUM = %1").arg(above));
    data::backupDatabase(f.database, QString(), f.backup);
    execAsAdmin(f.database, QStringLiteral("UPDATE ZELPSURUM SET SURUM = %1").arg(data::programSchemaVersion()));
    const QByteArray before = contents(f.database);
    const data::Outcome result = service::restoreBackup(f.backup, f.database, QString(), QDateTime::currentDateTime());
    EXPECT_EQ(result.status, data::Outcome::Status::Refused);
    EXPECT_EQ(result.check ? result.check->text : QString(),
              QStringLiteral("Seçilen yedeğin sürümü (%1) programların bu sürümünden (%2) yeni: bu programlarla geri "
                             "yüklenemez. Veritabanı değiştirilmedi.")
                  .arg(above)
                  .arg(data::programSchemaVersion()));
    EXPECT_TRUE(contents(f.database) == before) << "the current database changed";
    EXPECT_EQ(f.leftovers(), QStringList());
}

// A byte of the header's page-cache size flipped (bytes 70 and 71 of the
// file): the engine asks for gigabytes as it opens the backup.  The read
// that opens it is held within its memory bound and refused as a backup
// that does not open; the machine keeps its memory.
TEST(Restore, ADamagedHeaderIsRefusedWithinItsMemoryBound)
{
    for (const int at : {70, 71}) {
        SCOPED_TRACE(at);
        RestoreFixture f;
        ASSERT_TRUE(QFile::remove(checksumOf(f.backup)));
        QByteArray bytes = contents(f.backup);
        bytes[at] = char(bytes[at] ^ 0x10);
        testsupport::writeFile(f.backup, bytes);
        const QByteArray before = contents(f.database);
        QElapsedTimer clock;
        clock.start();
        const data::Outcome result =
            service::restoreBackup(f.backup, f.database, QString(), QDateTime::currentDateTime());
        EXPECT_EQ(result.status, data::Outcome::Status::Refused);
        EXPECT_EQ(result.check ? result.check->text : QString(),
                  QStringLiteral("Seçilen yedek bir ZELP veritabanı olarak açılamadı. Veritabanı değiştirilmedi."));
        // Every process this test waited for, the restorer's checks
        // among them, stayed within the bound.
        struct rusage used {};
        ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &used), 0);
        EXPECT_LT(quint64(used.ru_maxrss) * 1024, platform::os::kUncheckedDatabaseMemory);
        EXPECT_TRUE(contents(f.database) == before) << "the current database changed";
        EXPECT_EQ(f.leftovers(), QStringList());
        EXPECT_LT(clock.elapsed(), 110000) << "not ended before the check's time limit";
    }
}

// With no database in the program folder the backup goes in as
// ZELPDATA.GDB; a work file a killed restore left (a whole copy of the
// books) goes as ZELP_RESTORE starts.
TEST(Restore, NoCurrentDatabaseGivesZelpdataGdbAndAKilledRestoresCopyGoesAtStart)
{
    RestoreFixture f;
    ASSERT_TRUE(QFile::remove(f.database));
    testsupport::writeFile(service::restoreWorkFile(f.database), "a copy of the books");
    service::restore::TForm1 form(f.programFolder.path());
    ASSERT_TRUE(form.FillList());
    EXPECT_FALSE(QFileInfo::exists(service::restoreWorkFile(f.database)));
    form.show();
    QTest::mouseClick(form.FileListBox1->viewport(), Qt::LeftButton, {},
                      form.FileListBox1->visualItemRect(form.FileListBox1->item(0)).center());
    MessageResponder responder(MsgButton::Yes);
    QTest::mouseClick(form.Bt_Aktar, Qt::LeftButton);
    ASSERT_FALSE(responder.messages().empty());
    EXPECT_EQ(responder.messages().back().text, QStringLiteral("İşlem başarı ile yapıldı. "));
    EXPECT_EQ(QDir(f.programFolder.path()).entryList({QStringLiteral("*.GDB"), QStringLiteral("*.gdb")}, QDir::Files),
              QStringList{QStringLiteral("ZELPDATA.GDB")});
}

namespace {

// The restorer's check of the copy held without end in its process, as
// the engine may hold it on a damaged file, letting no termination signal
// end it; its process number written into `pidFile`.
class HangingCheck {
public:
    explicit HangingCheck(const QString& step = QStringLiteral("denetim"))
        : m_hold("ZELP_RESTORE_CHECK_HOLD", m_dir.file(QStringLiteral("pid"))),
          m_step("ZELP_RESTORE_CHECK_HOLD_STEP", step)
    {
    }
    // The check's process number once it is held, else 0.
    pid_t held() const
    {
        return pid_t(QString::fromLatin1(contents(m_dir.file(QStringLiteral("pid")))).trimmed().toInt());
    }

private:
    testsupport::TempDir m_dir;
    testsupport::EnvironmentValue m_hold;
    testsupport::EnvironmentValue m_step;
};

// A check held without end: the engine's validation tool (a stand-in on
// PATH), the restorer's own check of the copy, or its first opening of the
// copy (its version read, before the question).
enum class Held { Validation, Check, VersionRead };
class Hang {
public:
    explicit Hang(Held where)
    {
        if (where == Held::Validation)
            m_gfix = std::make_unique<StandInGfix>(StandInGfix::Hangs);
        else
            m_check = std::make_unique<HangingCheck>(where == Held::Check ? QStringLiteral("denetim")
                                                                            : QStringLiteral("surum"));
    }
    pid_t held() const { return m_gfix ? m_gfix->started() : m_check->held(); }

private:
    std::unique_ptr<StandInGfix> m_gfix;
    std::unique_ptr<HangingCheck> m_check;
};

}  // namespace

// The engine's validation, and the check that opens the copy (a damaged
// index expression held the engine in its close for good), may never end
// and let no termination signal end them.  The window stays live under a
// progress window whose "Vazgeç", or Esc, stops the check at once: its
// process gone, the database untouched, the window open for another choice.
TEST(Restore, ACheckThatNeverEndsIsStoppedByVazgecAndByEsc)
{
    for (const Held where : {Held::Validation, Held::Check, Held::VersionRead}) {
        for (const bool esc : {false, true}) {
            SCOPED_TRACE(std::string(where == Held::Validation ? "validation, "
                                     : where == Held::Check    ? "check, "
                                                               : "version read, ")
                         + (esc ? "Esc" : "Vazgeç"));
            RestoreFixture f;
            const QByteArray before = contents(f.database);
            Hang hang(where);
            service::restore::TForm1 form(f.programFolder.path());
            ASSERT_TRUE(form.FillList());
            form.show();
            QTest::mouseClick(form.FileListBox1->viewport(), Qt::LeftButton, {},
                              form.FileListBox1->visualItemRect(form.FileListBox1->item(0)).center());
            MessageResponder responder(MsgButton::Yes);
            // The user at the progress window once the check runs.
            pid_t checking = 0;
            QTimer user;
            QObject::connect(&user, &QTimer::timeout, [&] {
                QWidget* progress = QApplication::activeModalWidget();
                if (!progress || checking || !(checking = hang.held()))
                    return;
                if (esc)
                    QTest::keyClick(progress, Qt::Key_Escape);
                else
                    for (QPushButton* button : progress->findChildren<QPushButton*>())
                        if (button->text() == QStringLiteral("Vazgeç"))
                            QTest::mouseClick(button, Qt::LeftButton);
            });
            user.start(50);
            QElapsedTimer clock;
            clock.start();
            QTest::mouseClick(form.Bt_Aktar, Qt::LeftButton);
            user.stop();

            ASSERT_NE(checking, 0) << "the check did not start";
            EXPECT_LT(clock.elapsed(), 30000);
            EXPECT_TRUE(processGone(checking)) << "the check goes on";
            // Held before the question, nothing is asked.
            ASSERT_EQ(responder.messages().size(), where == Held::VersionRead ? 1u : 2u)
                << responder.messages().front().text.toStdString();
            EXPECT_EQ(responder.messages().back().text,
                      QStringLiteral("Geri yükleme durduruldu. Veritabanı değiştirilmedi."));
            EXPECT_TRUE(form.isVisible());
            EXPECT_TRUE(contents(f.database) == before) << "the current database changed";
            EXPECT_EQ(f.leftovers(), QStringList());
        }
    }
}

// A termination signal (a logout, Ctrl+C) during such a check stops it at
// once, before anything is installed; killed (kill -9), the restorer takes
// the check with it: nothing is left running to hold the copy.
TEST(Restore, ACheckThatNeverEndsEndsWithTheRestorer)
{
    for (const bool validation : {true, false}) {
        for (const int signo : {SIGTERM, SIGKILL}) {
            SCOPED_TRACE(std::string(validation ? "validation, " : "check, ") + std::to_string(signo));
            RestoreFixture f;
            const QByteArray before = contents(f.database);
            Hang hang(validation ? Held::Validation : Held::Check);
            RestoreChild child(f, "none");
            QElapsedTimer clock;
            clock.start();
            while (!hang.held() && clock.elapsed() < 60000 && child.process().state() != QProcess::NotRunning)
                QTest::qWait(50);
            const pid_t checking = hang.held();
            ASSERT_NE(checking, 0) << child.output().toStdString();
            // To the restorer alone, as a logout or a kill reaches it.
            ASSERT_EQ(::kill(pid_t(child.process().processId()), signo), 0);
            clock.restart();
            ASSERT_TRUE(child.finished(60000)) << "the restore went on after the signal";
            EXPECT_LT(clock.elapsed(), 30000);
            while (!processGone(checking) && clock.elapsed() < 30000)
                QTest::qWait(50);
            EXPECT_TRUE(processGone(checking)) << "the check goes on";
            EXPECT_TRUE(contents(f.database) == before) << "the current database changed";
            if (signo == SIGKILL)
                continue;
            EXPECT_EQ(child.process().exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(child.process().exitCode(), 130);
            EXPECT_EQ(f.leftovers(), QStringList());
        }
    }
}

// A full disk is told in Turkish, never by the system's English words: the
// restorer's copy of the backup, and the exit backup (the engine's write and
// the file's).
TEST(Restore, AFullDiskIsToldInTurkish)
{
    testsupport::SmallDisk disk(2);
    if (!disk.mounted())
        GTEST_SKIP() << "a small disk needs root";
    RestoreFixture f;
    const data::Outcome restored = service::restoreBackup(f.backup, disk.file(QStringLiteral("ZELPDATA.GDB")),
                                                          QString(), QDateTime::currentDateTime());
    EXPECT_EQ(restored.status, data::Outcome::Status::Failed);
    EXPECT_EQ(restored.check ? restored.check->text : QString(),
              QStringLiteral("Yedek dosyası kopyalanamadı: disk dolu. Veritabanı değiştirilmedi; veritabanının "
                             "diskinde yer açıp yeniden deneyiniz."));
    EXPECT_EQ(QDir(QFileInfo(disk.file(QStringLiteral("x"))).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList());
    try {
        data::backupDatabase(f.database, QString(), disk.file(QStringLiteral("2026-12-17_18-00-00.gdb")));
        ADD_FAILURE() << "a backup was written on a full disk";
    } catch (const platform::db::DbError& e) {
        EXPECT_TRUE(e.isDiskFull()) << e.message().toStdString();
    }
}

// A killed restore's note stays while the database it names does not open
// again (here: shut down otherwise, no attachment at all): nothing is lost
// for the next start, which opens it once it can.
TEST(Restore, TheNoteOfAKilledRestoreStaysUntilTheDatabaseOpens)
{
    RestoreFixture f;
    const QString note = platform::db::restoreNoteOf(f.database);
    testsupport::writeFile(note, QFile::encodeName(f.programFolder.file(QStringLiteral("eski2026-12-17_18-00-00.gdb")))
                                     + "\n");
    runGfix({QStringLiteral("-shut"), QStringLiteral("full"), QStringLiteral("-force"), QStringLiteral("0"), f.database});
    service::undoStoppedRestore(f.database, QString());
    EXPECT_TRUE(QFileInfo::exists(note)) << "the note went with the database still shut";
    runGfix({QStringLiteral("-online"), QStringLiteral("normal"), f.database});
    service::undoStoppedRestore(f.database, QString());
    EXPECT_FALSE(QFileInfo::exists(note));
}
