// Several workstations on one Firebird server: the data module reaches the
// database as host/port:path with the installation's user, the main user
// logs in, two programs save customers at the same moment and every one of
// them is found afterwards, and a server stopped under a logged-in user is
// told to the user, never the end of the program.
//
// tests/server/with-test-server starts the server and names it; run alone,
// the tests are skipped.
#include "Workstation.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"
#include "records/Unit_Musteri.h"
#include "records/engine/MusteriRecord.h"
#include "shell/Unit_Login.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QThread>
#include <QAction>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace {

const char* const kChildEnv = "ZELP_TEST_WORKSTATION";
constexpr int kCustomersEach = 15;

// 127.0.0.1/PORT:PATH -> PORT
int serverPort()
{
    const QString name = serverDatabase();
    const int slash = int(name.indexOf('/'));
    const int colon = int(name.indexOf(':', slash));
    return name.mid(slash + 1, colon - slash - 1).toInt();
}

// The process is gone, or dead and waiting only for its parent to reap it
// (a dead process holds no socket).
bool serverProcessLives(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close >= 0 && close + 2 < text.size() && text.at(close + 2) != 'Z' && text.at(close + 2) != 'X';
}

bool serverAnswers(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

class Workstations : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (serverDatabase().isEmpty())
            GTEST_SKIP() << "no test server (run through tests/server/with-test-server)";
    }
};

records::RecordValues customer(const QString& adi)
{
    return {{"RECORD_ID", QVariant()}, {"ID", QVariant()},  {"ADI", adi},          {"SOYADI", "Çiftçi"},
            {"GRUP1", "SEBZE"},        {"ADRES", "Merkez"}, {"SEHIR", "ANTALYA"}, {"RECORD_CODE", 1},
            {"RISK", 0.0}};
}

}  // namespace

// The data module on the server: the installation's user over TCP, the main
// user logged in.
TEST_F(Workstations, ConnectsThroughTheServerWithTheInstallationsUser)
{
    Workstation w;
    w.start();
    EXPECT_EQ(w.scalar("SELECT TRIM(CURRENT_USER) FROM RDB$DATABASE").toString(), QStringLiteral("Z_E_L_P_"));
    EXPECT_EQ(w.scalar("SELECT TRIM(MON$REMOTE_PROTOCOL) FROM MON$ATTACHMENTS "
                       "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION")
                  .toString(),
              QStringLiteral("TCPv4"));
}

// One of the two programs of the test below: saves its customers through
// the card's engine as fast as it can.
TEST_F(Workstations, ChildSide)
{
    const QString name = qEnvironmentVariable(kChildEnv);
    if (name.isEmpty())
        GTEST_SKIP() << "started by SaveCustomersAtOnce only";
    Workstation w;
    w.start();
    records::MusteriRecord engine(records::booksOf(*data::ZELPData), data::ZELPData->AppSettings.Sube);
    for (int i = 0; i < kCustomersEach; ++i) {
        const data::Outcome saved = engine.insert(customer(QStringLiteral("%1 %2").arg(name).arg(i)));
        ASSERT_TRUE(saved.written()) << saved.check.value_or(data::Check{}).text.toStdString();
    }
}

// Two programs save customers at the same moment: each row gets its own
// number and code, and a third workstation finds every one of them.
TEST_F(Workstations, SaveCustomersAtOnce)
{
    QProcess a, b;
    for (auto [process, name] : {std::pair{&a, "İSTASYON A"}, std::pair{&b, "İSTASYON B"}}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildEnv, QString::fromUtf8(name));
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=Workstations.ChildSide"});
    }
    for (QProcess* process : {&a, &b}) {
        ASSERT_TRUE(process->waitForFinished(180000));
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process->exitCode(), 0);
    }

    Workstation w;
    w.start();
    EXPECT_EQ(w.scalar("SELECT COUNT(*) FROM MUSTERI WHERE ADI STARTING WITH 'İSTASYON A'").toInt(), kCustomersEach);
    EXPECT_EQ(w.scalar("SELECT COUNT(*) FROM MUSTERI WHERE ADI STARTING WITH 'İSTASYON B'").toInt(), kCustomersEach);
    EXPECT_EQ(w.scalar("SELECT COUNT(DISTINCT RECORD_ID) FROM MUSTERI WHERE ADI STARTING WITH 'İSTASYON'").toInt(),
              2 * kCustomersEach);
    EXPECT_EQ(w.scalar("SELECT COUNT(DISTINCT ID) FROM MUSTERI WHERE ADI STARTING WITH 'İSTASYON'").toInt(),
              2 * kCustomersEach);
}

// Last: the server stops under a logged-in user.  The card's save tells the
// lost connection once, and the card still closes.
TEST_F(Workstations, ServerStoppedUnderALoggedInUserIsTold)
{
    Workstation w;
    w.start();
    QPointer<records::TForm_Musteri> card = new records::TForm_Musteri;
    card->show();
    card->DBEdit_MusteriADi->setText("Ali");
    card->DBEdit_MusteriSOYADi->setText("Kaya");
    card->RxLookupEdit_Grup1->setEditText("SEBZE");
    card->DBEdit_Adres->setText("Merkez");
    card->RxLookupEdit_Sehir->setEditText("ANTALYA");

    const pid_t server = pid_t(qEnvironmentVariableIntValue("ZELP_TEST_SERVER_PID"));
    ASSERT_GT(server, 0);
    // The server goes at once, as when its machine fails.  A graceful stop
    // (SIGTERM) takes the server from seconds to minutes on a loaded machine,
    // and the test would time the server's shutdown, not the program.
    // Its port closes once the last of its threads has ended, which may be
    // a moment after the process shows as dead.
    ASSERT_EQ(::kill(server, SIGKILL), 0);
    const int port = serverPort();
    for (int i = 0; i < 600 && (serverProcessLives(server) || serverAnswers(port)); ++i)
        QThread::msleep(50);
    ASSERT_FALSE(serverProcessLives(server));
    ASSERT_FALSE(serverAnswers(port));

    platform::ui::MessageResponder responder;
    card->Action_Kaydet->trigger();
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, platform::ui::kConnectionLostText);
    platform::ui::MessageResponder yes(platform::ui::MsgButton::Yes);
    card->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(card.isNull());
}
