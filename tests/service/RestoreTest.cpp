// The backup restorer: a backup put back in place, and each failure leaving
// the current database exactly as it was.
#include "TestSupport.h"

#include "data/Backup.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "service/Restore.h"
#include "service/Unit_Restore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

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

bool hasMarkTable(const QString& database)
{
    platform::db::Connection c(admin(database));
    platform::db::Transaction t(c, platform::db::TransactionParams::reader());
    platform::db::Query q(t, QStringLiteral("SELECT COUNT(*) AS N FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ISARET_T'"));
    q.exec();
    return q.asInt(QStringLiteral("N")) > 0;
}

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
        QFile(database).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
    EXPECT_EQ(fileMode(f.database), 0600) << "the restored file keeps the rights of the one it replaced";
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

        ASSERT_EQ(responder.messages().size(), 2u);
        const platform::ui::Message& told = responder.messages()[1];
        // Where the damage falls decides which check finds it first: the
        // opening, the engine's validation or the read of a table.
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
