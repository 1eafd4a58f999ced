// The one settings reader of the companion programs: which ZELP.INI each
// reads, the path rule, the defaults and the existence test.
#include "TestSupport.h"
#include "data/CompanionSettings.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

struct SettingsCase {
    const char* name;
    data::CompanionKind kind;
    const char* zelpIni;        // nullptr: no file
    const char* databaseFile;   // a file made in the program folder, or nullptr
    // The expected name: "<program>/" and "<working>/" stand for the folders.
    const char* expectedName;
    bool expectedMissing;
};

QString expand(QString text, const testsupport::TempDir& program, const testsupport::TempDir& working)
{
    text.replace(QStringLiteral("<program>"), program.path());
    text.replace(QStringLiteral("<working>"), working.path());
    return text;
}

}  // namespace

TEST(CompanionSettings, NameAndExistenceByProgramKind)
{
    using K = data::CompanionKind;
    const SettingsCase cases[] = {
        // The list-report programs: section DATABASE of their own folder's ZELP.INI.
        {"no file", K::ListReport, nullptr, nullptr, "c:\\ZELP\\ZELPDATA.GDB", true},
        {"no section", K::ListReport, "[Z.E.L.P.]\r\nSube=A\r\n", nullptr, "c:\\ZELP\\ZELPDATA.GDB", true},
        {"existing file", K::ListReport, "[DATABASE]\r\nName=<program>/D.GDB\r\n", "D.GDB", "<program>/D.GDB", false},
        {"missing file", K::ListReport, "[DATABASE]\r\nName=<program>/X.GDB\r\n", nullptr, "<program>/X.GDB", true},
        {"server", K::ListReport, "[DATABASE]\r\nName=localhost:/srv/ZELPDATA.GDB\r\n", nullptr,
         "localhost:/srv/ZELPDATA.GDB", false},
        {"server with port", K::ListReport, "[Database]\r\nName=host/3051:/srv/Z.GDB\r\n", nullptr,
         "host/3051:/srv/Z.GDB", false},
        // The batch overview: section Database of the working folder's file, the path rule.
        {"empty name", K::BatchOverview, "[Database]\r\nName=\r\n", nullptr, "<program>/ZELPData.GDB", true},
        {"no file, default there", K::BatchOverview, nullptr, "ZELPData.GDB", "<program>/ZELPData.GDB", false},
        {"placeholder", K::BatchOverview, "[Database]\r\nName=.\\ZELPData\r\n", "ZELPDATA.GDB",
         "<program>/ZELPDATA.GDB", false},
        {"dot data", K::BatchOverview, "[Database]\r\nName=.\\Data\r\n", nullptr, "<program>/ZELPData.GDB", true},
        // Any other name is used as it stands, never looked for.
        {"full path", K::BatchOverview, "[Database]\r\nName=/nowhere/Z.GDB\r\n", nullptr, "/nowhere/Z.GDB", false},
        {"server name", K::BatchOverview, "[Database]\r\nName=srv:/d/Z.GDB\r\n", nullptr, "srv:/d/Z.GDB", false},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir program, working;
        const testsupport::TempDir& iniFolder = c.kind == K::ListReport ? program : working;
        if (c.zelpIni)
            testsupport::writeFile(iniFolder.file("ZELP.INI"), expand(QString::fromUtf8(c.zelpIni), program, working).toUtf8());
        if (c.databaseFile)
            testsupport::writeFile(program.file(QString::fromLatin1(c.databaseFile)), "x");
        const data::CompanionSettings s = data::readCompanionSettings(c.kind, {working.path(), program.path()});
        EXPECT_EQ(s.Name, expand(QString::fromUtf8(c.expectedName), program, working));
        EXPECT_EQ(data::databaseFileMissing(s), c.expectedMissing);
    }
}

TEST(CompanionSettings, TheProgramsUserNeverTheAdministrator)
{
    for (const data::CompanionKind kind : {data::CompanionKind::ListReport, data::CompanionKind::BatchOverview}) {
        testsupport::TempDir program, working;
        const QString iniFolder = kind == data::CompanionKind::ListReport ? program.path() : working.path();
        // Without ZELP.INI keys: the installation's user and password.
        testsupport::writeFile(program.file("KURULUM.INI"), "[Database]\r\nPassword=KUR\r\nUserName=KURULUM_U\r\n");
        data::CompanionSettings s = data::readCompanionSettings(kind, {working.path(), program.path()});
        EXPECT_EQ(s.UserName, "KURULUM_U");
        EXPECT_EQ(s.Password, "KUR");
        EXPECT_EQ(s.CharacterSet, "WIN1254");
        EXPECT_TRUE(s.Role.isEmpty());
        EXPECT_EQ(data::connectionParams(s).user, "KURULUM_U");

        // ZELP.INI's own keys win; a role is passed on.
        testsupport::writeFile(QDir(iniFolder).filePath("ZELP.INI"),
                               "[Database]\r\nUserName=Z_E_L_P_\r\nPassword=INI\r\nRole=R1\r\nCharacterSet=UTF8\r\n");
        s = data::readCompanionSettings(kind, {working.path(), program.path()});
        const platform::db::ConnectionParams p = data::connectionParams(s);
        EXPECT_EQ(p.user, "Z_E_L_P_");
        EXPECT_EQ(p.password, "INI");
        EXPECT_EQ(p.role, "R1");
        EXPECT_EQ(p.charset, "UTF8");
    }
    // Nothing at all: the programs' user by its default name.
    testsupport::TempDir program, working;
    const data::CompanionSettings s =
        data::readCompanionSettings(data::CompanionKind::BatchOverview, {working.path(), program.path()});
    EXPECT_EQ(s.UserName, "Z_E_L_P_");
    EXPECT_TRUE(s.Password.isEmpty());
}
