// A list-report program whose database cannot be opened says so in Turkish,
// the cause in a Turkish line and the engine's own words beneath; the batch
// overview (ZELP_ILCE) likewise, under the system's own message.
#include "TestSupport.h"
#include "companions/Unit_MAL_SARZ_LISTESI2.h"
#include "companions/Unit_OZEL_DM.h"
#include "platform/db/Services.h"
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
        // Beneath it the cause in Turkish, then the engine's words for
        // whoever looks further.
        const QStringList detail = m.detail.split(u'\n');
        ASSERT_GE(detail.size(), 3);
        EXPECT_EQ(detail[0], QStringLiteral("Dosya bir ZELP veritabanı değil ya da bozuk."));
        EXPECT_EQ(detail[1], program.file("ZELPDATA.GDB"));
    }
    // The batch overview keeps the system's own message above it.
    EXPECT_EQ(responder.messages()[1].text,
              QStringLiteral("InterBase kurulu değil veya aktif degil.!\r\nProgram satıcınızla irtibata geçiniz."));
}

// A programs' backup copied by hand over the books (a read-only database):
// the list-report program's start says so, with the way on, and stays
// connected (its lists read on).
TEST(StartFailure, ReadOnlyBooksAreToldAndTheProgramGoesOn)
{
    testsupport::TestDatabase db;
    platform::db::Services(db.path(), QStringLiteral("SYSDBA"), QString()).setReadOnly(true);
    testsupport::TempDir program;
    testsupport::writeFile(program.file("ZELP.INI"), "[Database]\r\nName=" + db.path().toUtf8() + "\r\n");
    platform::ui::MessageResponder responder;
    companions::TDataModule2 dataModule;
    EXPECT_EQ(dataModule.DataModuleCreate({program.path(), program.path()}), companions::TDataModule2::Start::Connected);
    EXPECT_TRUE(dataModule.IBD_ZELP.isOpen());
    ASSERT_EQ(responder.messages().size(), 1u);
    const platform::ui::Message& told = responder.messages()[0];
    EXPECT_TRUE(told.text.startsWith(QStringLiteral("Veritabanı salt okunur açıldı"))) << told.text.toStdString();
    EXPECT_TRUE(told.text.endsWith(QStringLiteral("gfix -mode read_write ") + db.path())) << told.text.toStdString();
}
