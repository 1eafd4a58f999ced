// Errors no window handled: shown, never the end of the program.
#include "shell/Application.h"

#include "TestSupport.h"
#include "data/Unit_ZELPData.h"

#include "platform/db/Database.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using platform::db::DbError;
using platform::ui::MessageResponder;

TEST(ErrorGuardTest, EngineAndOtherErrorsAreShownAndTheProgramGoesOn)
{
    MessageResponder responder;

    // An ordinary engine error: a Turkish sentence, the engine's text beneath.
    EXPECT_FALSE(shell::deliverGuarded([]() -> bool { throw DbError("violation of FOREIGN KEY", -530, {335544466}); }));
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, platform::ui::kDatabaseErrorText);
    EXPECT_EQ(responder.messages()[0].detail, "violation of FOREIGN KEY");

    // Anything else likewise, and the delivery goes on.
    responder.clear();
    EXPECT_FALSE(shell::deliverGuarded([]() -> bool { throw std::runtime_error("stoi: out of range"); }));
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_TRUE(testsupport::englishWords(responder.messages()[0].text).isEmpty());
    EXPECT_EQ(responder.messages()[0].detail, "stoi: out of range");
    EXPECT_TRUE(shell::deliverGuarded([] { return true; }));
}

// The database shut down under a logged-in program: a message at each
// failed call, no abort, and the data module still closes.
TEST(ErrorGuardTest, DatabaseShutDownUnderTheDataModule)
{
    const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
    if (gfix.isEmpty())
        GTEST_SKIP() << "gfix not installed";
    testsupport::TestDatabase db;
    testsupport::TempDir working, program;
    QFile ini(working.file("ZELP.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Database]\r\nName=" + db.path().toUtf8() + "\r\n");
    ini.close();
    data::TZELPData dm(data::SettingsFolders{working.path(), program.path()});
    ASSERT_TRUE(dm.DataModuleCreate());
    ASSERT_GT(dm.IBTable_Depo.rowCount(), 0);

    QProcess p;
    p.start(gfix, {"-shut", "full", "-force", "0", "-user", "SYSDBA", db.path()});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    MessageResponder responder;
    // What the windows would do next: read, add a city, refresh a list.
    EXPECT_FALSE(shell::deliverGuarded([&] { return dm.LastRecordNo("MUSTERI") >= 0; }));
    EXPECT_FALSE(shell::deliverGuarded([&] { return dm.AddSehir("ADANA") > 0; }));
    EXPECT_FALSE(shell::deliverGuarded([&] {
        dm.RefreshTables({&dm.IBTable_Depo});
        return true;
    }));
    // Each call over the dead connection fails and says so, with the
    // engine's text beneath: in full the first time, shorter after it.
    ASSERT_EQ(responder.messages().size(), 3u);
    EXPECT_EQ(responder.messages()[0].text, platform::ui::kConnectionLostText);
    EXPECT_EQ(responder.messages()[1].text, platform::ui::kConnectionStillLostText);
    EXPECT_EQ(responder.messages()[2].text, platform::ui::kConnectionStillLostText);
    for (const auto& m : responder.messages())
        EXPECT_FALSE(m.detail.isEmpty());
    EXPECT_EQ(dm.OwnerCode(), 0);

    EXPECT_NO_THROW(dm.CloseDatabase());
    EXPECT_FALSE(dm.isConnected());
}
