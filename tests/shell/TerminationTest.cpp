// E_VORN as a desktop ends it: SIGTERM (logout, shutdown) closes the program
// as "Çıkış" does, with its connection, even at the login window or with an
// entry window typed in, whose entries stay unsaved.
#include "Books.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Waits until the program's data module is attached to the database.
bool attached(testsupport::TestDatabase& db, qint64 pid)
{
    for (int i = 0; i < 300; ++i) {
        const QVariant n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SERVER_PID = %1").arg(pid));
        if (n.toInt() > 0)
            return true;
        QThread::msleep(100);
    }
    return false;
}

// The row count of every table of the books.
QMap<QString, int> rowCounts(testsupport::TestDatabase& db)
{
    QMap<QString, int> counts;
    const QVariant names = db.scalar(QStringLiteral(
        "SELECT CAST(LIST(TRIM(RDB$RELATION_NAME), ',') AS VARCHAR(16000)) FROM RDB$RELATIONS "
        "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL AND RDB$RELATION_TYPE = 0"));
    for (const QString& table : names.toString().split(u',', Qt::SkipEmptyParts))
        counts.insert(table, db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt());
    return counts;
}

}  // namespace

// "Barkodlu Peşin Satış" open with a buyer's name and a line typed: the
// window would ask about its entries, which nobody is there to answer; the
// program ends all the same, within seconds, and nothing of the sale is
// written.
TEST(Termination, SigtermWithAnEntryWindowTypedInEndsTheProgramAndWritesNothing)
{
    testsupport::TestDatabase db;
    books::goods(db, {{"ADI", QStringLiteral("ZEHİR")}, {"BARKOD", QStringLiteral("869001")}, {"SATISFIYATI1", 12.5}});
    testsupport::TempDir working;
    QFile ini(working.file("ZELP.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Database]\r\nName=" + db.path().toUtf8() + "\r\n");
    ini.close();
    const QMap<QString, int> before = rowCounts(db);
    ASSERT_GT(before.size(), 50);

    QProcess program;
    program.setWorkingDirectory(working.path());
    program.start(QStringLiteral(ZELP_EVORN_DRIVEN_PATH), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    const qint64 pid = program.processId();
    // A program that does not end fails the test, and goes with it.
    const auto stop = qScopeGuard([&] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(10000);
        }
    });
    QByteArray out;
    QElapsedTimer waited;
    waited.start();
    while (!out.contains("READY") && waited.elapsed() < 60000) {
        program.waitForReadyRead(500);
        out += program.readAllStandardOutput();
        ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    }
    ASSERT_TRUE(out.contains("READY")) << out.toStdString() << program.readAllStandardError().toStdString();
    QThread::msleep(500);

    QElapsedTimer ending;
    ending.start();
    ::kill(pid_t(pid), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(10000)) << "still running after SIGTERM";
    EXPECT_LT(ending.elapsed(), 5000);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SERVER_PID = %1")
                            .arg(pid))
                  .toInt(),
              0);
    EXPECT_EQ(rowCounts(db), before);
}

TEST(Termination, SigtermAtTheLoginEndsTheProgramCleanly)
{
    testsupport::TestDatabase db;
    testsupport::TempDir working;
    QFile ini(working.file("ZELP.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Database]\r\nName=" + db.path().toUtf8() + "\r\n");
    ini.close();

    QProcess program;
    program.setWorkingDirectory(working.path());
    program.start(QStringLiteral(ZELP_EVORN_PATH), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    const qint64 pid = program.processId();
    ASSERT_TRUE(attached(db, pid)) << program.readAllStandardError().toStdString();
    QThread::msleep(1500);  // the login window comes up after the attachment
    ASSERT_EQ(program.state(), QProcess::Running);

    // A desktop's logout may send it more than once.
    ::kill(pid_t(pid), SIGTERM);
    ::kill(pid_t(pid), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(10000)) << "still running after SIGTERM";
    // Ended by its own hand, not by the signal's default action.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    // Its attachment is gone with it.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SERVER_PID = %1")
                            .arg(pid))
                  .toInt(),
              0);
}

// E_VORN whose database file is not where ZELP.INI names it stops at its
// start-up box; a logout's SIGTERM (Ctrl+C, a closed terminal) ends it at
// once, the box giving way.
TEST(Termination, TheStartUpBoxOfAMissingDatabaseGivesWayToTheSignal)
{
    testsupport::TempDir working;
    testsupport::writeFile(working.file("ZELP.INI"),
                           "[Database]\r\nName=" + QFile::encodeName(working.file("YOK.GDB")) + "\r\n");
    for (const int signo : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signo);
        const testsupport::SignalledProgram run =
            testsupport::signalWhenUp(QStringLiteral(ZELP_EVORN_PATH), {}, working.path(), signo);
        ASSERT_TRUE(run.upAtSignal) << run.errors.toStdString();
        EXPECT_GE(run.msToEnd, 0) << "still running after the signal";
        EXPECT_LT(run.msToEnd, 5000);
        EXPECT_TRUE(run.normalExit);
    }
}

// A database file of this machine is never asked of a server: with a
// server listening where the client library would try it (its loopback),
// E_VORN naming a missing file shows its start-up box without a word to
// that server, and a SIGTERM ends it at once.  The "server" here is a port
// that takes connections and never answers, named by the program's own
// Firebird root.
TEST(Termination, AMissingLocalDatabaseIsNeverAskedOfAServer)
{
    // Both loopback addresses, one port.
    const int listener = ::socket(AF_INET6, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    const auto closeListener = qScopeGuard([&] { ::close(listener); });
    int no = 0;
    ::setsockopt(listener, IPPROTO_IPV6, IPV6_V6ONLY, &no, sizeof no);
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_any;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 8), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int port = ntohs(address.sin6_port);
    const auto asked = [&](int waitMs) {
        pollfd p{listener, POLLIN, 0};
        return ::poll(&p, 1, waitMs) > 0;
    };

    testsupport::TempDir working;
    const QString root = working.file(QStringLiteral("firebird"));
    QProcess make;
    make.start(testsupport::sourceDir() + QStringLiteral("/scripts/make-firebird-root"), {root});
    ASSERT_TRUE(make.waitForFinished(60000) && make.exitCode() == 0) << make.readAllStandardError().toStdString();
    QFile conf(root + QStringLiteral("/firebird.conf"));
    ASSERT_TRUE(conf.open(QIODevice::Append));
    conf.write("RemoteServicePort = " + QByteArray::number(port) + "\n");
    conf.close();
    testsupport::writeFile(working.file("ZELP.INI"),
                           "[Database]\r\nName=" + QFile::encodeName(working.file("YOK.GDB")) + "\r\n");

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), root);
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(working.path());
    program.start(QStringLiteral(ZELP_EVORN_PATH), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    const auto stop = qScopeGuard([&] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(10000);
        }
    });
    EXPECT_FALSE(asked(2500)) << "the program asked the server for a file of this machine";
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    QElapsedTimer ending;
    ending.start();
    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(10000)) << "still running after SIGTERM";
    EXPECT_LT(ending.elapsed(), 5000);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_FALSE(asked(0));
}

// Started where no window system is named (a bare console, a service) or
// where the X display named does not answer (a broken "ssh -X": nothing
// there, or a port that takes the connection and never answers), the
// program says in Turkish what is wrong and ends, rather than the toolkit
// aborting with its English advice or waiting without a word.
TEST(Termination, WithoutAWorkingWindowSystemTheProgramSaysWhatIsWrong)
{
    // An X display that takes the connection and never answers: display
    // N of 127.0.0.1 is the port 6000 + N.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    const auto closeSilent = qScopeGuard([&] { ::close(silent); });
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(silent, 8), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ASSERT_GT(ntohs(address.sin_port), 6000);
    const QString silentDisplay = QStringLiteral("127.0.0.1:%1").arg(ntohs(address.sin_port) - 6000);

    struct Case {
        const char* what;
        std::vector<const char*> removed;
        QString display;   // empty: none named
        int waitMs;
        QString told;
        QString english;
    };
    const Case cases[] = {
        {"no window system", {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {}, 10000,
         QStringLiteral("grafik oturum bulunamadı"), QStringLiteral("Reinstalling")},
        {"a display that does not answer", {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"},
         QStringLiteral(":987"),   // no server there
         20000, QStringLiteral("grafik oturuma bağlanılamadı"), QStringLiteral("could not connect")},
        {"a display that takes the connection and never answers", {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"},
         silentDisplay, 60000, QStringLiteral("saniyede yanıt vermedi"), QStringLiteral("could not connect")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir working;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : c.removed)
            env.remove(QString::fromLatin1(name));
        if (!c.display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), c.display);
        QProcess program;
        program.setWorkingDirectory(working.path());
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(ZELP_EVORN_PATH), {});
        ASSERT_TRUE(program.waitForFinished(c.waitMs));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        const QString told = QString::fromUtf8(program.readAllStandardError());
        EXPECT_TRUE(told.contains(c.told)) << told.toStdString();
        EXPECT_FALSE(told.contains(c.english)) << told.toStdString();
    }
}
