// The "Özel" commands and the district agriculture program: their files,
// and programs started by path with the launch switch as their own argument,
// never through a shell.
#include "TestSupport.h"

#include "data/Rights.h"
#include "data/Unit_ZELPData.h"
#include "platform/os/Process.h"
#include "platform/ui/Messages.h"
#include "shell/Ozel.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using testsupport::writeFile;

using namespace shell;
using platform::ui::MessageResponder;
using platform::ui::MsgKind;

namespace {


// A program that writes what it was given into "<its own name>.args" beside
// itself: the number of its arguments, each argument on a line of its own,
// then the folder it runs in.
void writeRecorder(const QString& path)
{
    writeFile(path, "#!/bin/sh\n"
                    "out=\"$0.args\"\n"
                    "printf '%s\\n' \"$#\" > \"$out.tmp\"\n"
                    "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.tmp\"; done\n"
                    "pwd >> \"$out.tmp\"\n"
                    "mv \"$out.tmp\" \"$out\"\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
}

// What the recorder at `path` was given, once it has run.
QStringList recorded(const QString& path)
{
    const QString out = path + QStringLiteral(".args");
    if (!QTest::qWaitFor([&] { return QFile::exists(out); }, 5000))
        return {};
    QFile f(out);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

class OzelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeFile(working.file("ZELP.INI"), "[Database]\r\nName=" + db.path().toUtf8() + "\r\n");
        dm = std::make_unique<data::TZELPData>(data::SettingsFolders{working.path(), program.path()});
        ASSERT_TRUE(dm->DataModuleCreate());
        data::ZELPData = dm.get();
    }
    void makeForm()
    {
        form = std::make_unique<TMainForm>(data::SettingsFolders{working.path(), program.path()});
    }

    testsupport::TestDatabase db;
    testsupport::TempDir working;
    testsupport::TempDir program;
    std::unique_ptr<data::TZELPData> dm;
    std::unique_ptr<TMainForm> form;
};

}  // namespace

TEST_F(OzelTest, FilesMissingPartialAndComplete)
{
    struct Case {
        int n;
        const char* file;   // nullptr: no file
        const char* caption;
        const char* program;
        bool enabled;
    };
    const Case cases[] = {
        {1, nullptr, "Özel  1", "", false},
        {5, nullptr, "Ozel  5", "", false},
        {1, "", "AA", "AA", true},
        {2, "", "", "", true},
        {1, "[OZEL]\r\nBASLIK=Listeler\r\n", "Listeler", "AA", true},
        {4, "[OZEL]\r\nPROGRAM=rapor.sh\r\n", "", "rapor.sh", true},
        {3, "[ozel]\r\nbaslik=Rapor Programı\r\nprogram=C:\\ZELP\\ZELP_OZEL1.exe\r\n", "Rapor Programı",
         "C:\\ZELP\\ZELP_OZEL1.exe", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + (c.file ? std::string(" ") + c.file : " none"));
        testsupport::TempDir folder;
        if (c.file)
            writeFile(folder.file(ozelFileName(c.n)), c.file);
        const OzelCommand command = readOzelCommand(folder.path(), c.n);
        EXPECT_EQ(command.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(command.program, QString::fromUtf8(c.program));
        EXPECT_EQ(command.enabled, c.enabled);
    }
}

// Only OZEL_3.ZELP: four disabled items with their design captions, the
// third with its own caption, which starts its program; the path has
// blanks, and the program gets the launch switch as its one argument.
TEST_F(OzelTest, OnlyTheThirdFileGivesOneCommandThatStartsItsProgram)
{
    QDir(working.path()).mkdir(QStringLiteral("Özel Programlar"));
    const QString script = working.file(QStringLiteral("Özel Programlar/rapor listesi.sh"));
    writeRecorder(script);
    writeFile(program.file("OZEL_3.ZELP"), "[OZEL]\r\nBASLIK=Rapor Listesi\r\nPROGRAM=" + script.toUtf8() + "\r\n");
    makeForm();

    QStringList captions;
    QList<bool> enabled;
    for (const QAction* a : form->MainMenu1Ozel->actions()) {
        captions << a->text();
        enabled << a->isEnabled();
    }
    EXPECT_EQ(captions, (QStringList{"Özel  1", "Özel  2", "Rapor Listesi", "Özel  4", "Ozel  5"}));
    EXPECT_EQ(enabled, (QList<bool>{false, false, true, false, false}));
    EXPECT_EQ(OzelProgram3, script);
    EXPECT_TRUE(OzelProgram1.isEmpty());

    MessageResponder responder;
    form->Act_OZEL_3->trigger();
    EXPECT_EQ(recorded(script), (QStringList{"1", "/Qepn", QDir(working.path()).canonicalPath()}));
    EXPECT_TRUE(responder.messages().empty());
}

// An empty first file reads "AA", a program looked up in the working folder.
TEST_F(OzelTest, EmptyFirstFileStartsAAOfTheWorkingFolderWhenThere)
{
    writeFile(program.file("OZEL_1.ZELP"), "");
    makeForm();
    EXPECT_EQ(form->Act_OZEL_1->text(), QStringLiteral("AA"));
    EXPECT_TRUE(form->Act_OZEL_1->isEnabled());
    EXPECT_FALSE(startOzelProgram(OzelProgram1, working.path()));   // no AA yet: nothing

    writeRecorder(working.file("AA"));
    form->Act_OZEL_1->trigger();
    EXPECT_EQ(recorded(working.file("AA")), (QStringList{"1", "/Qepn", QDir(working.path()).canonicalPath()}));
}

TEST_F(OzelTest, MissingProgramOrEmptyPathStartsNothing)
{
    EXPECT_FALSE(startOzelProgram(QString(), working.path()));
    EXPECT_FALSE(startOzelProgram(working.file("YOK.exe"), working.path()));
    EXPECT_FALSE(startOzelProgram(working.path(), working.path()));   // a folder is no program
}

// The arguments reach the program as they are: no shell splits or reads them.
TEST_F(OzelTest, ArgumentsAreNotReadByAShell)
{
    const QString script = working.file(QStringLiteral("kayıt programı"));
    writeRecorder(script);
    const QString marker = working.file("olmamali");
    const QStringList args{QStringLiteral("iki kelime"), QStringLiteral("; touch ") + marker,
                           QStringLiteral("$(touch ") + marker + QStringLiteral(")")};
    ASSERT_TRUE(platform::os::startProgram(script, args, working.path()));
    const QStringList got = recorded(script);
    ASSERT_EQ(got.size(), 5);
    EXPECT_EQ(got[0], QStringLiteral("3"));
    EXPECT_EQ(got.mid(1, 3), args);
    EXPECT_FALSE(QFile::exists(marker));
}

// "İlçe Tarım Listesi 2": ZELP_VEVAD.exe of the working folder, for users
// with GENEL_ILCE_TAR.
TEST_F(OzelTest, DistrictProgramNeedsItsRightAndItsFile)
{
    makeForm();
    const QString vevad = working.file(kIlceTarimProgram);

    dm->Options.setFlag(QStringLiteral("MESAJ_VER"), true);
    writeRecorder(vevad);
    {
        MessageResponder responder;
        form->leTarmListesi21Click();
        ASSERT_EQ(responder.messages().size(), 1u);
        EXPECT_EQ(responder.messages()[0].text, QStringLiteral("İlçe Tarım Listesini Görme Hakkınız Verilmemiştir."));
        EXPECT_EQ(responder.messages()[0].kind, MsgKind::Confirmation);
        EXPECT_EQ(responder.messages()[0].helpContext, 0);
    }
    dm->Options.setFlag(QStringLiteral("MESAJ_VER"), false);
    {
        MessageResponder responder;
        form->leTarmListesi21Click();
        EXPECT_TRUE(responder.messages().empty());
    }
    EXPECT_FALSE(QFile::exists(vevad + QStringLiteral(".args")));

    dm->Options.setFlag(QStringLiteral("GENEL_ILCE_TAR"), true);
    MessageResponder responder;
    for (QAction* item : form->PopupMenu1->actions())
        if (item->text() == QStringLiteral("İlçe Tarım Listesi 2"))
            item->trigger();
    EXPECT_EQ(recorded(vevad), (QStringList{"1", "/Qepn", QDir(working.path()).canonicalPath()}));

    QFile::remove(vevad);
    QFile::remove(vevad + QStringLiteral(".args"));
    form->leTarmListesi21Click();
    EXPECT_TRUE(responder.messages().empty());
}
