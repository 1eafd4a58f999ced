// A list-report program whose database cannot be opened says so in Turkish,
// with the engine's own words beneath; the batch overview likewise.
#include "TestSupport.h"
#include "companions/Unit_MAL_SARZ_LISTESI2.h"
#include "companions/Unit_OZEL_DM.h"
#include "platform/ui/Messages.h"

#include <gtest/gtest.h>

TEST(StartFailure, AFileThatIsNoDatabaseIsToldInTurkish)
{
    testsupport::TempDir program;
    // A file where the database should be, but not a database.
    testsupport::writeFile(program.file("ZELPDATA.GDB"), QByteArray(4096, 'x'));
    testsupport::writeFile(program.file("ZELP.INI"),
                           "[Database]\r\nName=" + program.file("ZELPDATA.GDB").toUtf8() + "\r\n");
    const data::SettingsFolders folders{program.path(), program.path()};

    platform::ui::MessageResponder responder;
    companions::TDataModule2 dataModule;
    EXPECT_EQ(dataModule.DataModuleCreate(folders), companions::TDataModule2::Start::ConnectionFailed);
    platform::db::Connection overview;
    EXPECT_FALSE(companions::ReadConnectionSettings(folders, overview));

    ASSERT_EQ(responder.messages().size(), 2u);
    for (const platform::ui::Message& m : responder.messages()) {
        EXPECT_EQ(m.kind, platform::ui::MsgKind::Error);
        EXPECT_TRUE(testsupport::englishWords(m.text).isEmpty()) << m.text.toStdString();
        // The engine's words stay beneath, for whoever looks for the cause.
        EXPECT_FALSE(m.detail.isEmpty());
    }
}
