// Two workstations on the same papers at once: one cancels the agent
// collections that brought them, the other endorses or cashes the papers.
// Each paper ends either gone with its collection and nothing pointing at
// it, or moved with its collection kept; never a movement or supplier
// payment without its paper, never a paper without its collection.
#include "PaperBooks.h"

#include "collections/engine/AgentCollection.h"
#include "collections/engine/PaperWrites.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

#include <memory>

namespace paper_race_test {

using namespace collections;

// One slip and one paper are made per count. Each workstation must report this many attempts, and
// the successes of both together must add up to it.
constexpr int kPapers = 120;

class PaperRaceTest : public PaperBooks {};

platform::db::ConnectionParams workstationParams()
{
    platform::db::ConnectionParams params;
    params.database = qEnvironmentVariable("ZELP_WORKSTATION_DB");
    params.user = QStringLiteral("Z_E_L_P_");
    return params;
}

// Empty parts are skipped, so an unset or empty variable gives an empty list and the caller's loop
// does nothing. Text that is not a number becomes 0.
std::vector<int> numbers(const char* variable)
{
    std::vector<int> out;
    for (const QString& n : qEnvironmentVariable(variable).split(QLatin1Char(','), Qt::SkipEmptyParts))
        out.push_back(n.toInt());
    return out;
}

// The workstation that cancels the slips, in order.
TEST(DISABLED_PaperRaceWorkstation, CancelsTheSlips)
{
    // The parent's filter starts both workstation tests in each child process; the role lets one
    // run and makes the other skip. Without the role, a plain run of the disabled tests touches no
    // database.
    if (qEnvironmentVariable("ZELP_WORKSTATION_ROLE") != QStringLiteral("cancel"))
        GTEST_SKIP() << "started by PaperRaceTest";
    platform::db::Connection connection(workstationParams());
    int done = 0, refused = 0;
    for (int slip : numbers("ZELP_WORKSTATION_SLIPS")) {
        // Anything not written counts as refused, whatever its status, so done and refused
        // together equal the number of slips tried.
        if (cancelAgentCollection(connection, slip, {QStringLiteral("WS1"), QStringLiteral("MERKEZ"), 1}).written())
            ++done;
        else
            ++refused;
    }
    // The parent finds this line by its pattern, so its wording must change together with the
    // expression there.
    std::printf("done %d refused %d\n", done, refused);
}

// The workstation that endorses (even) or cashes (odd) the papers, in order.
TEST(DISABLED_PaperRaceWorkstation, MovesThePapers)
{
    if (qEnvironmentVariable("ZELP_WORKSTATION_ROLE") != QStringLiteral("move"))
        GTEST_SKIP() << "started by PaperRaceTest";
    platform::db::Connection connection(workstationParams());
    const int firma = qEnvironmentVariableIntValue("ZELP_WORKSTATION_FIRMA");
    const int firmaCari = qEnvironmentVariableIntValue("ZELP_WORKSTATION_FIRMACARI");
    const PaperContext context{QStringLiteral("WS2"), QStringLiteral("MERKEZ"), 1, QDate::currentDate()};
    int done = 0, refused = 0, n = 0;
    for (int p : numbers("ZELP_WORKSTATION_PAPERS")) {
        data::Outcome out;
        // The position in the list decides, not the record number: the first paper is endorsed,
        // the second cashed, which makes 60 tries of each for 120 papers.
        if (n++ % 2 == 0) {
            out = endorsePapers(connection, {{p, QStringLiteral("EV"), QStringLiteral("X")}},
                                {false, firma, firmaCari}, context);
        } else {
            QDateTime stamp;
            {
                // The inner block ends the read transaction before the cashing begins. If the
                // paper is already gone, the stamp stays null and the try is still counted.
                platform::db::Transaction reader(connection, platform::db::TransactionParams::reader());
                if (const auto paper = readPaper(reader, p))
                    stamp = paper->RECORD_DATETIME;
            }
            // 100 is the whole amount of each paper, so a cashing that succeeds leaves state 2,
            // one of the two states the last query accepts.
            out = cashPaper(connection, {p, stamp, 100, 0, 0}, context);
        }
        (out.written() ? done : refused)++;
    }
    std::printf("done %d refused %d\n", done, refused);
}

TEST_F(PaperRaceTest, CancelAndMoveOfTheSamePapersLeaveNoOrphanRow)
{
    const int agent = books::agent(db, {{"RECORD_ID", 77}, {"ID", "K77"}, {"ADI", "ALİ"}, {"SOYADI", "ARACI"},
                                        {"HALNO", 7}, {"SIRKETADI", "Hal Ltd"}, {"GRUP", "HAL"}, {"ADRES", "Hal Cad."},
                                        {"SEHIR", "ANTALYA"}});
    QStringList slips, papers;
    for (int i = 0; i < kPapers; ++i) {
        const QDate today = QDate::currentDate();
        const int slip = books::agentCollection(db, {{"RECORD_CODE", 1}, {"KOMISYONCURECORDNO", agent},
                                                     {"FISTARIHI", today}, {"INSERTDATE", today}, {"MEBLAG", 100.0},
                                                     {"TAHSILATTURU", 2}});
        const int paper = books::paper(db, {{"RECORD_CODE", 9}, {"TAHSILATRECORDNO", slip}, {"REFERANS1RECORDNO", agent},
                                            {"VADESI", today.addDays(30)}, {"MEBLAG", 100.0}, {"EVRAK", "EV"},
                                            {"BANKA", "ZİRAAT"}, {"BORCLU", "X"}});
        slips << QString::number(slip);
        papers << QString::number(paper);
    }

    // QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> workstations;
    for (const QString& role : {QStringLiteral("cancel"), QStringLiteral("move")}) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZELP_WORKSTATION_DB", db.path());
        env.insert("ZELP_WORKSTATION_ROLE", role);
        env.insert("ZELP_WORKSTATION_SLIPS", slips.join(QLatin1Char(',')));
        env.insert("ZELP_WORKSTATION_PAPERS", papers.join(QLatin1Char(',')));
        env.insert("ZELP_WORKSTATION_FIRMA", QString::number(firma));
        env.insert("ZELP_WORKSTATION_FIRMACARI", QString::number(firmaCari));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->setProgram(QCoreApplication::applicationFilePath());
        // The suite name starts with DISABLED_, so it runs only with the second argument. The
        // filter leaves out PaperRaceTest itself; otherwise each child would start children of its
        // own.
        p->setArguments({"--gtest_filter=DISABLED_PaperRaceWorkstation.*", "--gtest_also_run_disabled_tests"});
        workstations.push_back(std::move(p));
    }
    // Both are started before either is waited for; starting and waiting in one loop would run
    // them one after the other, with no race.
    for (auto& p : workstations)
        p->start();
    int done = 0;
    for (auto& p : workstations) {
        // Up to five minutes for each child.
        ASSERT_TRUE(p->waitForFinished(300000));
        const QString out = QString::fromUtf8(p->readAll());
        EXPECT_EQ(p->exitCode(), 0) << out.toStdString();
        const QRegularExpressionMatch m = QRegularExpression("done (\\d+) refused (\\d+)").match(out);
        ASSERT_TRUE(m.hasMatch()) << out.toStdString();
        EXPECT_EQ(m.captured(1).toInt() + m.captured(2).toInt(), kPapers);
        // For example, 45 slips cancelled and 75 papers moved give 120. A higher sum means some
        // pair was both cancelled and moved, a lower one that some pair was refused by both.
        done += m.captured(1).toInt();
    }
    // Every paper was either cancelled with its slip or moved, not both.
    EXPECT_EQ(done, kPapers);
    // No movement or supplier payment points at a paper that is gone.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM C WHERE C.RECORD_CODE IN (320, 321) AND NOT EXISTS "
                    "(SELECT 1 FROM CEKSENET P WHERE P.RECORD_NO = C.REFERANS1RECORDNO)"), 0);
    // Cashing and expense rows name their paper in REFERANS2RECORDNO, while endorsement rows name
    // it in REFERANS1RECORDNO, hence two queries.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM C WHERE C.RECORD_CODE IN (33, 34) AND NOT EXISTS "
                    "(SELECT 1 FROM CEKSENET P WHERE P.RECORD_NO = C.REFERANS2RECORDNO)"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FIRMAODEME F WHERE F.RECORD_CODE = 5 AND NOT EXISTS "
                    "(SELECT 1 FROM CEKSENET P WHERE P.RECORD_NO = F.REFERANSRECORDNO)"), 0);
    // No paper is left without the slip that brought it, and every slip
    // left keeps a paper that moved.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CEKSENET P WHERE P.RECORD_CODE = 9 AND NOT EXISTS "
                    "(SELECT 1 FROM KOMISYONCUTAHSILAT K WHERE K.RECORD_NO = P.TAHSILATRECORDNO)"), 0);
    // A slip fails here if its paper is gone or still in hand. No agent is named in the query, so
    // the test books must hold no other collections.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KOMISYONCUTAHSILAT K WHERE NOT EXISTS (SELECT 1 FROM CEKSENET P WHERE "
                    "P.TAHSILATRECORDNO = K.RECORD_NO AND P.DURUMU IN (2, 3))"), 0);
}

}  // namespace paper_race_test
