// A database on a server as the scripts set it up: the programs' user has
// data rights only, the index rebuild runs as the owner (its password asked
// when the installation gives none), and the backup on exit is made on the
// workstation from the server's database, or told as not made without the
// administrator's password.
//
// tests/server/with-test-server starts the server and names it; run alone,
// the tests are skipped.
#include "Workstation.h"

#include "ModalSteps.h"
#include "data/Backup.h"
#include "platform/db/Database.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/Messages.h"
#include "shell/Unit_IslemSayisi.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Yedekleme.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::UnitOfWork;

namespace {

class ServerMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (serverDatabase().isEmpty())
            GTEST_SKIP() << "no test server (run through tests/server/with-test-server)";
    }
    QString adminPassword() const { return qEnvironmentVariable("ZELP_TEST_SERVER_ADMIN_PASSWORD"); }
};

}  // namespace

TEST_F(ServerMode, TheProgramsUserHasDataRightsOnly)
{
    Workstation w;
    w.start();
    Connection& c = w.dm->IBDatabase_ZELP;
    for (const char* ddl : {"ALTER TABLE SATISKALEM ADD DENEME INTEGER", "ALTER TABLE SATISKALEM DROP MALRECORDNO",
                            "ALTER INDEX NdxSatisKalemMal INACTIVE", "CREATE TABLE DENEME (K INTEGER)",
                            "DROP TABLE SEHIRLER"}) {
        UnitOfWork work(c);
        try {
            Query(work, QString::fromLatin1(ddl)).execute();
            work.commit();
            ADD_FAILURE() << "the programs' user ran: " << ddl;
        } catch (const DbError& e) {
            EXPECT_FALSE(e.isConnectionLost()) << ddl << ": " << e.message().toStdString();
        }
    }
    // The data stays the user's to read and write.
    UnitOfWork work(c);
    EXPECT_EQ(Query(work, "INSERT INTO SEHIRLER (ADI) VALUES ('SUNUCU')").execute(), 1);
    work.commit();
    EXPECT_EQ(w.scalar("SELECT COUNT(*) FROM SEHIRLER WHERE ADI = 'SUNUCU'").toInt(), 1);
}

// A password the server refuses is told as such, in Turkish, beneath the
// connection message.
TEST_F(ServerMode, ARefusedPasswordIsToldAsSuch)
{
    Workstation w;
    testsupport::writeFile(w.working.file(QStringLiteral("ZELP.INI")),
                           "[Database]\r\nName=" + serverDatabase().toUtf8() + "\r\nPassword=yanlis\r\n");
    data::TZELPData dm(data::SettingsFolders{w.working.path(), w.program.path()});
    EXPECT_FALSE(dm.DataModuleCreate());
    EXPECT_EQ(dm.StartupFailure().helpContext, 1001);
    EXPECT_EQ(dm.StartupFailure().detail.section(u'\n', 0, 0),
              QStringLiteral("Veritabanı kullanıcı adı ya da şifresi kabul edilmedi (ZELP.INI, KURULUM.INI)."));
}

// Without AdminPassword the rebuild asks the owner's password; with it, it
// does not ask.  Either way every index is switched off and on as the owner.
TEST_F(ServerMode, IndexRebuildRunsAsTheOwner)
{
    for (const bool installed : {false, true}) {
        Workstation w;
        if (installed)
            w.setAdminPassword(adminPassword());
        w.start();
        QPointer<shell::TForm_IslemSayisi> form = new shell::TForm_IslemSayisi;
        form->show();
        for (QCheckBox* check : form->groupChecks)
            check->setChecked(false);
        form->groupChecks[0]->setChecked(true);
        bool asked = false;
        testsupport::ModalWatchdog watchdog(60000);
        if (!installed)
            testsupport::onNextModal([this, &asked](QWidget* modal) {
                auto* dialog = qobject_cast<QInputDialog*>(modal);
                ASSERT_TRUE(dialog);
                asked = true;
                auto* input = dialog->findChild<QLineEdit*>();
                ASSERT_TRUE(input);
                EXPECT_EQ(input->echoMode(), QLineEdit::Password);
                QTest::keyClicks(input, adminPassword());
                QTest::keyClick(input, Qt::Key_Return);
            });
        platform::ui::MessageResponder responder;
        EXPECT_TRUE(form->rebuildIndexes()) << (responder.messages().empty()
                                                    ? std::string()
                                                    : responder.messages()[0].text.toStdString());
        EXPECT_EQ(asked, !installed);
        delete form.data();
    }
}

// The backup on exit of a workstation: the server's database streams here
// and the copy opens as a database file of its own.
TEST_F(ServerMode, TheBackupOnExitIsMadeOnTheWorkstation)
{
    Workstation w;
    w.setAdminPassword(adminPassword());
    w.start();
    {
        UnitOfWork work(w.dm->IBDatabase_ZELP);
        Query(work, "INSERT INTO SEHIRLER (ADI) VALUES ('YEDEKTEN')").execute();
        work.commit();
    }
    data::TAppSettings settings = w.dm->AppSettings;
    ASSERT_TRUE(shell::backupPossible(settings));
    w.dm->CloseDatabase();

    testsupport::TempDir backups;
    const QString folder = backups.file(QStringLiteral("yedekler"));
    settings.Yedek = QStringLiteral("OTOMATİK");
    auto* form = new shell::TForm_Yedekleme(settings, folder);
    testsupport::ModalWatchdog watchdog(120000);
    platform::ui::MessageResponder responder;
    form->exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(responder.messages().empty()) << responder.messages()[0].text.toStdString();
    // The backup and its checksum beside it.
    const QStringList made = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(made.size(), 2) << made.join(' ').toStdString();
    EXPECT_TRUE(data::isBackupName(made[0]));
    EXPECT_EQ(made[1], data::backupChecksumPath(made[0]));

    platform::db::ConnectionParams local;
    local.database = QDir(folder).filePath(made[0]);
    local.user = settings.UserName;
    Connection copy(local);
    Transaction tr(copy, platform::db::TransactionParams::reader());
    EXPECT_EQ(Query(tr, "SELECT COUNT(*) FROM SEHIRLER WHERE ADI = 'YEDEKTEN'").scalar().toInt(), 1);
}

// Books on a server, ZELP.INI without Yedek (so the backup is asked for)
// and KURULUM.INI without the administrator's password, as the set-up
// leaves a workstation: "Çıkış" → "Evet" ends the program with a word on
// why no backup was made and where the password goes, never in silence.
TEST_F(ServerMode, AnExitBackupThatCannotBeMadeIsTold)
{
    Workstation w;
    w.start();
    ASSERT_EQ(w.dm->AppSettings.Yedek, QStringLiteral("AL"));
    testsupport::TempDir backups;
    const QString folder = backups.file(QStringLiteral("yedekler"));
    shell::TMainForm form(data::SettingsFolders{w.working.path(), w.program.path()});
    shell::MainForm = &form;
    form.setBackupFolder(folder);
    auto* exit = form.findChild<QAction*>(QStringLiteral("Cikis1"));
    ASSERT_TRUE(exit);
    testsupport::ModalWatchdog watchdog(60000);
    platform::ui::MessageResponder yes(platform::ui::MsgButton::Yes);
    exit->trigger();
    shell::MainForm = nullptr;
    ASSERT_EQ(yes.messages().size(), 2u);
    EXPECT_EQ(yes.messages()[0].text, QStringLiteral("Programdan Çıkmak İstediğinizden Emin misiniz ?"));
    const platform::ui::Message& told = yes.messages()[1];
    EXPECT_EQ(told.kind, platform::ui::MsgKind::Warning);
    EXPECT_EQ(told.text, shell::backupNeedsAdminPasswordText(w.program.file(QStringLiteral("KURULUM.INI"))));
    EXPECT_TRUE(told.text.startsWith(QStringLiteral("Yedek alınamadı: veritabanı sunucuda"))) << told.text.toStdString();
    EXPECT_FALSE(QDir(folder).exists());
}
