// The companion programs started as processes: each runs only with the
// launch switch (ZELP_OZEL1 and ZELP_OZEL2: exactly as the first argument;
// ZELP_ILCE: anywhere in it) and then works on the database until it is
// told to end.
#include "TestSupport.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

bool attached(testsupport::TestDatabase& db, qint64 pid, int tenths = 300)
{
    for (int i = 0; i < tenths; ++i) {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SERVER_PID = %1").arg(pid)).toInt() > 0)
            return true;
        QThread::msleep(100);
    }
    return false;
}

struct Program {
    const char* name;
    QString path;
    bool iniBesideProgram;   // the list-report programs read ZELP.INI from their own folder
};

// The program in a folder of its own with its ZELP.INI (copied: its folder
// is where it looks for the file).
QString install(const Program& p, const testsupport::TempDir& folder, const testsupport::TempDir& working,
                const QString& database)
{
    const QString copy = folder.file(QString::fromLatin1(p.name));
    EXPECT_TRUE(QFile::copy(p.path, copy));
    QFile::setPermissions(copy, QFile::permissions(p.path));
    if (p.iniBesideProgram)
        testsupport::writeFile(folder.file("ZELP.INI"), "[DATABASE]\r\nName=" + database.toUtf8() + "\r\n");
    else
        testsupport::writeFile(working.file("ZELP.INI"), "[Database]\r\nName=" + database.toUtf8() + "\r\n");
    return copy;
}

const Program kPrograms[] = {
    {"ZELP_OZEL1", QStringLiteral(ZELP_OZEL1_PATH), true},
    {"ZELP_OZEL2", QStringLiteral(ZELP_OZEL2_PATH), true},
    {"ZELP_ILCE", QStringLiteral(ZELP_ILCE_PATH), false},
};

}  // namespace

TEST(CompanionPrograms, RefuseWithoutTheLaunchSwitch)
{
    testsupport::TestDatabase db;
    for (const Program& p : kPrograms) {
        testsupport::TempDir folder, working;
        const QString exe = install(p, folder, working, db.path());
        QList<QStringList> refused{{}, {QString()}, {QStringLiteral("/qepn")}, {QStringLiteral("Qepn")}};
        if (p.iniBesideProgram) {
            // Exactly the switch, with case, and nothing around it.
            refused << QStringList{QStringLiteral("/Qepn ")} << QStringList{QStringLiteral("x/Qepn")}
                    << QStringList{QStringLiteral("/QEPN"), QStringLiteral("/Qepn")};
        }
        for (const QStringList& args : refused) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(p.name), args.join(u'|')).toStdString());
            QProcess program;
            program.setWorkingDirectory(working.path());
            program.start(exe, args);
            ASSERT_TRUE(program.waitForStarted(10000));
            ASSERT_TRUE(program.waitForFinished(20000)) << "still running without the switch";
            EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(program.exitCode(), 0);
        }
    }
}

TEST(CompanionPrograms, RunWithTheLaunchSwitchUntilTold)
{
    testsupport::TestDatabase db;
    for (const Program& p : kPrograms) {
        SCOPED_TRACE(p.name);
        testsupport::TempDir folder, working;
        const QString exe = install(p, folder, working, db.path());
        QProcess program;
        program.setWorkingDirectory(working.path());
        // ZELP_ILCE finds the switch inside a longer first argument.
        program.start(exe, {p.iniBesideProgram ? QStringLiteral("/Qepn") : QStringLiteral("x/Qepny")});
        ASSERT_TRUE(program.waitForStarted(10000));
        const qint64 pid = program.processId();
        ASSERT_TRUE(attached(db, pid)) << program.readAllStandardError().toStdString();
        QThread::msleep(1500);
        ASSERT_EQ(program.state(), QProcess::Running);
        ::kill(pid_t(pid), SIGTERM);
        ASSERT_TRUE(program.waitForFinished(15000)) << "still running after SIGTERM";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    }
}

TEST(CompanionPrograms, EvornsOzelCommandsNameThem)
{
    // E_VORN reads OZEL_1.ZELP .. OZEL_3.ZELP from its own folder, the
    // programs' folder of the build.
    const QString folder = QFileInfo(QStringLiteral(ZELP_OZEL1_PATH)).absolutePath();
    const std::pair<const char*, QString> commands[] = {{"OZEL_1.ZELP", QStringLiteral(ZELP_OZEL1_PATH)},
                                                        {"OZEL_2.ZELP", QStringLiteral(ZELP_OZEL2_PATH)},
                                                        {"OZEL_3.ZELP", QStringLiteral(ZELP_ILCE_PATH)}};
    for (const auto& [file, program] : commands) {
        const platform::ini::IniFile ini(QDir(folder).filePath(QString::fromLatin1(file)));
        EXPECT_EQ(ini.readString("OZEL", "PROGRAM", QString()), program) << file;
        EXPECT_FALSE(ini.readString("OZEL", "BASLIK", QString()).isEmpty()) << file;
    }
}

// A start-up box (ZELP_OZEL1 without its ZELP.INI, ZELP_ILCE without its
// database) gives way to a logout's SIGTERM at once: the program ends.
TEST(CompanionPrograms, AStartUpBoxGivesWayToTheSignal)
{
    testsupport::TempDir folder, working;
    const Program ozel1 = kPrograms[0];
    const QString list = install(ozel1, folder, working, working.file("YOK.GDB"));
    QFile::remove(folder.file("ZELP.INI"));
    const QString overview = install(kPrograms[2], folder, working, working.file("YOK.GDB"));
    for (const QString& exe : {list, overview}) {
        SCOPED_TRACE(exe.toStdString());
        const testsupport::SignalledProgram run =
            testsupport::signalWhenUp(exe, {QStringLiteral("/Qepn")}, working.path(), SIGTERM);
        ASSERT_TRUE(run.upAtSignal) << run.errors.toStdString();
        EXPECT_GE(run.msToEnd, 0) << "still running after the signal";
        EXPECT_LT(run.msToEnd, 5000);
        EXPECT_TRUE(run.normalExit);
    }
}
