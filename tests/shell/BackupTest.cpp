// The backup on exit: what each Yedek value does, the rotation of the
// default folder, a chosen folder, a failing backup that leaves nothing new
// and deletes nothing, and a backup taken while another connection holds an
// uncommitted change, which opens as it is and holds only committed rows.
// Each backup has its checksum beside it, as sha256sum checks it.
#include "Books.h"
#include "DataModuleFixture.h"
#include "ModalSteps.h"

#include "data/Backup.h"
#include "data/CompanionSettings.h"
#include "data/SchemaVersion.h"
#include "data/Unit_ZELPData.h"
#include "platform/db/Database.h"
#include "platform/db/DbErrorText.h"
#include "platform/db/Services.h"
#include "platform/ui/Messages.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Yedekleme.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

using namespace shell;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;
using testsupport::ModalWatchdog;
using testsupport::onNextModal;

namespace {

TEST(BackupRules, YedekValues)
{
    const struct {
        const char* yedek;
        BackupMode mode;
    } cases[] = {
        {"ALMA", BackupMode::None},          {"alma", BackupMode::None},
        {"Alma", BackupMode::None},          {"aLMA", BackupMode::Ask},
        {"AL", BackupMode::Ask},             {"", BackupMode::Ask},
        {"OTOMATİK", BackupMode::Automatic}, {"Otomatik", BackupMode::Automatic},
        {"OTOMATIK", BackupMode::Automatic}, {"otomatik", BackupMode::Automatic},
        {"OtoMatik", BackupMode::Ask},       {"otomatİk", BackupMode::Ask},
        {"Otomatİk", BackupMode::Ask},
    };
    for (const auto& c : cases)
        EXPECT_EQ(backupMode(QString::fromUtf8(c.yedek)), c.mode) << c.yedek;
}

QStringList stamps(int count, int firstDay = 1)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("2024-03-%1_17-04-09.gdb").arg(firstDay + i, 2, 10, QLatin1Char('0'));
    return names;
}

TEST(BackupRules, Rotation)
{
    const struct {
        QStringList names;
        int yedekSayisi;
        QString deleted;
    } cases[] = {
        {stamps(11), 10, "2024-03-01_17-04-09.gdb"},   // ten kept after the eleventh
        {stamps(10), 10, ""},
        {stamps(10), 3, "2024-03-01_17-04-09.gdb"},    // only the single oldest goes
        {stamps(20), 0, ""},                           // 0 keeps all
        {QStringList{"2024-03-05_10-00-00.gdb", "2023-12-31_23-59-59.GDB", "2024-01-01_00-00-00.gdb"}, 1,
         "2023-12-31_23-59-59.GDB"},
        {QStringList{}, 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(backupToRotate(c.names, c.yedekSayisi), c.deleted) << c.names.size() << " " << c.yedekSayisi;
}

TEST(BackupRules, NamesAndChosenFolder)
{
    EXPECT_EQ(data::backupFileName(QDateTime(QDate(2024, 3, 5), QTime(17, 4, 9))), "2024-03-05_17-04-09.gdb");
    EXPECT_EQ(chosenBackupPath("/yedek/usb"), "/yedek/usb/ZELPDATA.GDB");
    EXPECT_EQ(chosenBackupPath("d:\\yedek\\"), "d:\\yedek\\ZELPDATA.GDB");
    EXPECT_TRUE(data::isBackupName("x.GDB"));
    EXPECT_TRUE(data::isBackupName("x.Gdb"));
    EXPECT_FALSE(data::isBackupName("x.gdb.part"));
    EXPECT_EQ(platform::db::serviceTarget("/data/ZELPDATA.GDB").manager, "service_mgr");
    EXPECT_EQ(platform::db::serviceTarget("c:\\zelp\\ZELPDATA.GDB").manager, "service_mgr");
    const auto server = platform::db::serviceTarget("sunucu/3051:/srv/ZELPDATA.GDB");
    EXPECT_EQ(server.manager, "sunucu/3051:service_mgr");
    EXPECT_EQ(server.path, "/srv/ZELPDATA.GDB");
}

// A server's database is backed up through the server's administrator:
// without AdminPassword nothing is offered; a local database needs none.
TEST(BackupRules, AServersDatabaseNeedsTheAdministratorsPassword)
{
    data::TAppSettings settings;
    settings.Name = QStringLiteral("sunucu/3051:/srv/ZELPDATA.GDB");
    EXPECT_FALSE(shell::backupPossible(settings));
    settings.AdminPassword = QStringLiteral("gizli");
    EXPECT_TRUE(shell::backupPossible(settings));
    settings.Name = QStringLiteral("/var/lib/zelp/ZELPDATA.GDB");
    settings.AdminPassword.clear();
    EXPECT_TRUE(shell::backupPossible(settings));
}

class BackupTest : public testsupport::DataModuleTest {
protected:
    QString folder() const { return backups.path() + QStringLiteral("/zelp/yedekler"); }

    // The files of the folder but the backups' checksums.
    QStringList files(const QString& dir) const
    {
        QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        names.removeIf([](const QString& name) { return name.endsWith(QStringLiteral(".sha256")); });
        return names;
    }

    // The checksum beside a backup, as "sha256sum -c" reads it, agrees with
    // its bytes.
    static void expectChecksum(const QString& backup)
    {
        QFile file(backup);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray sum = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
        QFile recorded(backup + QStringLiteral(".sha256"));
        ASSERT_TRUE(recorded.open(QIODevice::ReadOnly)) << "no checksum beside " << backup.toStdString();
        EXPECT_EQ(recorded.readAll(), sum + "  " + QFileInfo(backup).fileName().toUtf8() + '\n');
    }

    // Runs the backup window with `yedek` into the test's default folder;
    // `step` drives it when it asks.
    void runBackupWindow(const QString& yedek, std::function<void(TForm_Yedekleme*)> step = {})
    {
        dm->AppSettings.Yedek = yedek;
        auto* form = new TForm_Yedekleme(dm->AppSettings, folder());
        QPointer<TForm_Yedekleme> guard(form);
        ModalWatchdog watchdog(60000);
        if (step)
            onNextModal([step](QWidget* w) { step(qobject_cast<TForm_Yedekleme*>(w)); });
        form->exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull()) << "the window frees itself when closed";
    }

    // The SEHIRLER names a database file holds.
    QStringList cities(const QString& path)
    {
        platform::db::ConnectionParams p = db.params();
        p.database = path;
        Connection c(p);
        Transaction tr(c, platform::db::TransactionParams::reader());
        Query q(tr, QStringLiteral("SELECT ADI FROM SEHIRLER WHERE ADI STARTING WITH 'YEDEK' ORDER BY ADI"));
        QStringList out;
        for (q.exec(); !q.eof(); q.next())
            out << q.asString(QStringLiteral("ADI"));
        return out;
    }

    testsupport::TempDir backups;
};

TEST_F(BackupTest, AutomaticCopiesAtOnceAndCloses)
{
    books::placeName(db, "SEHIRLER", "YEDEK A");
    dm->CloseDatabase();
    runBackupWindow(QStringLiteral("otomatik"));
    const QStringList made = files(folder());
    ASSERT_EQ(made.size(), 1) << made.join(' ').toStdString();
    EXPECT_TRUE(made[0].contains(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.gdb$"))));
    expectChecksum(folder() + QLatin1Char('/') + made[0]);
    EXPECT_EQ(cities(folder() + QLatin1Char('/') + made[0]), QStringList{"YEDEK A"});
    EXPECT_TRUE(answerOk.messages().empty());
}

TEST_F(BackupTest, AskingWaitsForYedekAlOrCikis)
{
    dm->CloseDatabase();
    runBackupWindow(QStringLiteral("AL"), [this](TForm_Yedekleme* w) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "Yedekleme İşlemi");
        EXPECT_TRUE(w->Yedekal->isVisible());
        EXPECT_TRUE(files(folder()).isEmpty());
        // The window says where the backup goes (a long path loses its
        // middle on the line, never its end).
        EXPECT_TRUE(w->Label_Yer->isVisible());
        EXPECT_EQ(w->Label_Yer->toolTip(), "Yedek Klasörü : " + folder());
        EXPECT_TRUE(w->Label_Yer->text().startsWith("Yedek Klasörü : "));
        EXPECT_TRUE(w->Label_Yer->text().endsWith("yedekler"));
        w->BT_Cik->click();
    });
    EXPECT_FALSE(QDir(folder()).exists());
    EXPECT_TRUE(answerOk.messages().empty());

    // "Yedek Al" into a chosen folder replaces its ZELPDATA.GDB and names
    // the file before the program ends.
    testsupport::TempDir chosen;
    QFile old(chosen.file(QStringLiteral("ZELPDATA.GDB")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("eski");
    old.close();
    runBackupWindow(QStringLiteral("Otomatİk"), [&](TForm_Yedekleme* w) {
        QTest::keyClicks(w->DirectoryEdit1, chosen.path());
        EXPECT_EQ(w->Label_Yer->toolTip(), "Yedek Dosyası : " + chosen.file(QStringLiteral("ZELPDATA.GDB")));
        EXPECT_TRUE(answerOk.messages().empty());
        w->Yedekal->click();
    });
    ASSERT_EQ(answerOk.messages().size(), 1u);
    EXPECT_EQ(answerOk.messages()[0].kind, platform::ui::MsgKind::Information);
    EXPECT_EQ(answerOk.messages()[0].text, "Yedek alındı :\n" + chosen.file(QStringLiteral("ZELPDATA.GDB")));
    EXPECT_EQ(files(chosen.path()), QStringList{"ZELPDATA.GDB"});
    EXPECT_GT(QFileInfo(chosen.file(QStringLiteral("ZELPDATA.GDB"))).size(), 4);
    expectChecksum(chosen.file(QStringLiteral("ZELPDATA.GDB")));
    EXPECT_TRUE(cities(chosen.file(QStringLiteral("ZELPDATA.GDB"))).isEmpty());
    EXPECT_FALSE(QDir(folder()).exists()) << "a chosen folder rotates nothing";
}

TEST_F(BackupTest, RotationDeletesTheSingleOldest)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    QStringList old = stamps(10);
    old[3] = QStringLiteral("2024-03-04_17-04-09.GDB");   // capitals count too
    for (const QString& name : old) {
        QFile f(folder() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The oldest goes with its checksum.
    testsupport::writeFile(folder() + QLatin1Char('/') + old[0] + QStringLiteral(".sha256"), "0  x\n");
    dm->AppSettings.YedekSayisi = 3;
    dm->CloseDatabase();
    runBackupWindow(QStringLiteral("OTOMATİK"));
    QStringList now = files(folder());
    EXPECT_EQ(now.size(), 10);
    EXPECT_FALSE(now.contains(old[0]));
    EXPECT_FALSE(QFile::exists(folder() + QLatin1Char('/') + old[0] + QStringLiteral(".sha256")));
    EXPECT_TRUE(now.contains(old[3]));

    // Backups are named by the second: the next one in a second of its own.
    const QString second = QDateTime::currentDateTime().toString(QStringLiteral("hh-mm-ss"));
    while (QDateTime::currentDateTime().toString(QStringLiteral("hh-mm-ss")) == second)
        QThread::msleep(20);
    dm->AppSettings.YedekSayisi = 0;
    runBackupWindow(QStringLiteral("OTOMATİK"));
    EXPECT_EQ(files(folder()).size(), 11) << "0 keeps every backup";
}

TEST_F(BackupTest, FailingBackupLeavesNothingNewAndDeletesNothing)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QStringList old = stamps(3);
    for (const QString& name : old) {
        QFile f(folder() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    dm->AppSettings.YedekSayisi = 1;
    dm->AppSettings.Name = backups.file(QStringLiteral("YOK.GDB"));
    dm->CloseDatabase();
    runBackupWindow(QStringLiteral("otomatik"));
    EXPECT_EQ(files(folder()), old);
    ASSERT_EQ(answerOk.messages().size(), 1u);
    EXPECT_EQ(answerOk.messages()[0].kind, platform::ui::MsgKind::Error);

    // Asking: the error keeps the window open for "Çıkış".
    answerOk.clear();
    runBackupWindow(QStringLiteral("AL"), [](TForm_Yedekleme* w) {
        w->Yedekal->click();
        EXPECT_TRUE(w->isVisible());
        w->BT_Cik->click();
    });
    EXPECT_EQ(files(folder()), old);
    EXPECT_EQ(answerOk.messages().size(), 1u);

    // A default folder that cannot be made names itself.
    answerOk.clear();
    QFile blocker(backups.file(QStringLiteral("blok")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    dm->AppSettings.Yedek = QStringLiteral("otomatik");
    auto* form = new TForm_Yedekleme(dm->AppSettings, backups.file(QStringLiteral("blok/yedekler")));
    ModalWatchdog watchdog(60000);
    form->exec();
    ASSERT_EQ(answerOk.messages().size(), 1u);
    EXPECT_EQ(answerOk.messages()[0].text,
              QDir::toNativeSeparators(backups.file(QStringLiteral("blok"))) + " Klasörü açılamadı");
}

// A backup folder whose disk is full: the backup is told as not made for
// that reason, in Turkish (the engine's words only beneath it), and nothing
// of it is left.  The disk fills at the first step (the engine's copy) or
// at the second (the database made from it, where the engine names no
// full disk but "Invalid argument").
TEST_F(BackupTest, AFullDiskIsToldInTurkish)
{
    const qint64 database = QFileInfo(db.path()).size();
    const struct {
        const char* step;
        int megabytes;
    } cases[] = {{"first", 2}, {"second", int(database * 3 / 2 >> 20) + 1}};
    dm->CloseDatabase();
    dm->AppSettings.Yedek = QStringLiteral("otomatik");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        testsupport::SmallDisk disk(c.megabytes);
        if (!disk.mounted())
            GTEST_SKIP() << "a small disk needs root";
        answerOk.clear();
        auto* form = new TForm_Yedekleme(dm->AppSettings, disk.file(QStringLiteral("yedekler")));
        ModalWatchdog watchdog(60000);
        form->exec();
        ASSERT_EQ(answerOk.messages().size(), 1u);
        EXPECT_EQ(answerOk.messages()[0].kind, platform::ui::MsgKind::Error);
        EXPECT_EQ(answerOk.messages()[0].text,
                  QStringLiteral("Yedek alınamadı: disk dolu.\r\nVeritabanı değiştirilmedi; "
                                 "yedeğin yazıldığı diskte yer açıp yeniden deneyiniz."))
            << answerOk.messages()[0].detail.toStdString();
        if (QByteArray(c.step) == "first")
            EXPECT_TRUE(answerOk.messages()[0].detail.contains(QStringLiteral("No space left on device")));
        EXPECT_EQ(files(disk.file(QStringLiteral("yedekler"))), QStringList());
    }
}

TEST_F(BackupTest, CopyWhileAnotherConnectionHoldsAnUncommittedChange)
{
    books::placeName(db, "SEHIRLER", "YEDEK KALICI");
    Connection other(db.params());
    Transaction pending(other);
    Query q(pending, QStringLiteral("INSERT INTO SEHIRLER (ADI) VALUES ('YEDEK BEKLEYEN')"));
    q.execute();
    // The program's own connection stays attached too.
    const QString target = backups.file(QStringLiteral("kopya.gdb"));
    data::backupDatabase(db.path(), QString(), target);
    EXPECT_EQ(cities(target), QStringList{"YEDEK KALICI"});
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".part")));
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".nbk.part")));
    pending.rollback();
}

// A folder of this machine whose name holds a colon ("kasa:2024") is a
// folder, not a server's name, to the programs: the attachment, the service
// manager and the companions' settings alike.  The engine, though, takes
// what stands before the colon for a server's name, by whatever name the
// file is given (a relative one, a link to its folder, an alias), and
// opens no such file.  Books there, and a backup into such a folder, are
// told in Turkish with the way on, never with the engine's English: at the
// attachment, at a backup of them, and at the exit backup into a chosen
// folder of that kind, which writes nothing.
TEST_F(BackupTest, AFolderWhoseNameHoldsAColonIsToldInTurkish)
{
    const QString books = backups.file(QStringLiteral("kasa:2024")) + QStringLiteral("/ZELPDATA.GDB");
    for (const QString& local : {books, QStringLiteral("./kasa:2024/ZELPDATA.GDB"),
                                 QStringLiteral("c:\\zelp\\ZELPDATA.GDB"), db.path()}) {
        EXPECT_TRUE(platform::db::isLocalDatabase(local)) << local.toStdString();
        EXPECT_FALSE(data::isServerDatabase(local)) << local.toStdString();
        EXPECT_EQ(platform::db::serviceTarget(local).manager, "service_mgr") << local.toStdString();
        EXPECT_EQ(platform::db::pathTakenForServer(local), local.contains(QLatin1String("kasa:")))
            << local.toStdString();
    }
    for (const QString& server : {QStringLiteral("sunucu:/srv/a:b/ZELPDATA.GDB"), QStringLiteral("inet://sunucu/x")}) {
        EXPECT_FALSE(platform::db::isLocalDatabase(server)) << server.toStdString();
        EXPECT_TRUE(data::isServerDatabase(server)) << server.toStdString();
        EXPECT_FALSE(platform::db::pathTakenForServer(server)) << server.toStdString();
    }
    EXPECT_EQ(platform::db::serviceTarget(QStringLiteral("sunucu:/srv/a:b/ZELPDATA.GDB")).path, "/srv/a:b/ZELPDATA.GDB");

    // Books in such a folder: opened, backed up.
    dm->CloseDatabase();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(books).path()));
    ASSERT_TRUE(QFile::copy(db.path(), books));
    const QByteArray before = [&] {
        QFile f(books);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    platform::db::ConnectionParams params = db.params();
    params.database = books;
    const auto refused = [&](const std::function<void()>& use) {
        try {
            use();
            ADD_FAILURE() << "the engine was given the path";
        } catch (const platform::db::DbError& e) {
            EXPECT_TRUE(e.hasCode(platform::db::fbcode::Unavailable));
            EXPECT_EQ(e.message(), platform::db::colonPathText(books));
            // Not a word of the engine's English (the INI file's own section aside).
            EXPECT_TRUE(testsupport::englishWords(e.message().remove(QStringLiteral("[Database]"))).isEmpty())
                << e.message().toStdString();
        }
    };
    refused([&] { Connection c(params); });
    refused([&] { data::backupDatabase(books, QString(), folder() + QStringLiteral("/x.gdb")); });
    EXPECT_TRUE(platform::db::colonPathText(books).contains(QStringLiteral("ZELP.INI")));
    QFile opened(books);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_TRUE(opened.readAll() == before) << "the books were written to";

    // The exit backup of the books in use into a chosen folder of that kind.
    const QString chosen = backups.file(QStringLiteral("yedek:2024"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    runBackupWindow(QStringLiteral("AL"), [&](TForm_Yedekleme* w) {
        QTest::keyClicks(w->DirectoryEdit1, chosen);
        w->Yedekal->click();
        // After a failure the user leaves with "Çıkış".
        w->BT_Cik->click();
    });
    ASSERT_EQ(answerOk.messages().size(), 1u);
    EXPECT_EQ(answerOk.messages()[0].text, platform::db::colonBackupPathText(chosenBackupPath(chosen)));
    EXPECT_TRUE(answerOk.messages()[0].text.contains(QDir::toNativeSeparators(chosen)));
    EXPECT_TRUE(answerOk.messages()[0].detail.isEmpty()) << answerOk.messages()[0].detail.toStdString();
    EXPECT_EQ(files(chosen), QStringList());
}

// A programs' backup copied by hand over the books: a read-only database.
// The start tells it with the way on (and the program goes on, reading);
// a save into it and the exit backup of it are told in Turkish, with the
// way on, never by the engine's English.
TEST_F(BackupTest, ReadOnlyBooksAreToldAtTheStartAtASaveAndAtTheExitBackup)
{
    dm->CloseDatabase();
    platform::db::Services(db.path(), QStringLiteral("SYSDBA"), QString()).setReadOnly(true);
    Connection books(db.params());
    const std::optional<data::Check> told = data::readOnlyDatabase(books, db.path());
    ASSERT_TRUE(told.has_value());
    EXPECT_FALSE(told->stops);
    EXPECT_TRUE(told->text.startsWith(QStringLiteral("Veritabanı salt okunur açıldı"))) << told->text.toStdString();
    EXPECT_TRUE(told->text.contains(QStringLiteral("ZELP_RESTORE")));
    EXPECT_TRUE(told->text.endsWith(QStringLiteral("gfix -mode read_write ") + db.path())) << told->text.toStdString();

    // A save.
    try {
        Transaction write(books);
        Query(write, QStringLiteral("INSERT INTO SEHIRLER (ADI) VALUES ('YEDEK SALT')")).execute();
        write.commit();
        ADD_FAILURE() << "a row was written into read-only books";
    } catch (const platform::db::DbError& e) {
        EXPECT_TRUE(platform::db::isReadOnlyDatabase(e)) << e.message().toStdString();
        EXPECT_EQ(platform::db::ownMessageOf(e), platform::db::kReadOnlyDatabaseText);
        EXPECT_TRUE(platform::db::kReadOnlyDatabaseText.startsWith(QStringLiteral("Veritabanı salt okunur")));
    }
    books.close();

    // The exit backup.
    runBackupWindow(QStringLiteral("otomatik"));
    ASSERT_EQ(answerOk.messages().size(), 1u);
    EXPECT_EQ(answerOk.messages()[0].text, readOnlyBackupText(dm->AppSettings.Name));
    EXPECT_FALSE(answerOk.messages()[0].text.contains(QStringLiteral("Dynamic SQL")));
    EXPECT_TRUE(answerOk.messages()[0].detail.isEmpty());
    EXPECT_TRUE(files(folder()).isEmpty());

    // Writable books: nothing to tell.
    platform::db::Services(db.path(), QStringLiteral("SYSDBA"), QString()).setReadOnly(false);
    Connection writable(db.params());
    EXPECT_FALSE(data::readOnlyDatabase(writable, db.path()).has_value());
}

TEST_F(BackupTest, ProgramUserIsRefusedByTheServiceManager)
{
    EXPECT_THROW(platform::db::Services(db.path(), QStringLiteral("Z_E_L_P_"), QString())
                     .copyDatabase(backups.file(QStringLiteral("x.gdb"))),
                 platform::db::DbError);
    EXPECT_TRUE(files(backups.path()).isEmpty());
}

TEST_F(BackupTest, ClosingTheMainWindowBacksUp)
{
    TMainForm form(data::SettingsFolders{working.path(), program.path()});
    MainForm = &form;
    form.setBackupFolder(folder());
    dm->AppSettings.Yedek = QStringLiteral("OTOMATİK");
    books::placeName(db, "SEHIRLER", "YEDEK CIKIS");
    ModalWatchdog watchdog(60000);
    form.close();
    const QStringList made = files(folder());
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(cities(folder() + QLatin1Char('/') + made[0]), QStringList{"YEDEK CIKIS"});
    MainForm = nullptr;

    // "ALMA": no window, no copy.
    dm->AppSettings.Yedek = QStringLiteral("ALMA");
    form.ShowYedekleme();
    EXPECT_EQ(files(folder()).size(), 1);
}

}  // namespace
