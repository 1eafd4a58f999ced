// The database's version and its upgrade: a database made from db/ as it
// stood at an earlier commit (before the version record, the running totals
// and the unique invoice serials) is refused by the programs, brought to the
// current structure by scripts/upgrade-database with its books unchanged,
// and then takes work; invoice serials held twice stop the key, never the
// documents, until the user has corrected them.  A newer database is refused
// untouched, one of the current version has nothing to upgrade, and an
// upgrade stopped at any step (Ctrl+C, SIGTERM, kill -9) leaves the old
// books or the complete upgraded ones under the database's name, a later
// run finishing or undoing it; a killed run's files have the database's
// mode and owner, and the next run clears its work folder.
#include "TestSupport.h"

#include "companions/Unit_OZEL_DM.h"
#include "data/SchemaVersion.h"
#include "data/Unit_ZELPData.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/Messages.h"
#include "programs/E_VORN_DUZELT/forms/Unit_Datamodule.h"
#include "service/repair/ServiceDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::db::Connection;
using platform::db::ConnectionParams;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;
using platform::ui::MessageResponder;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// earlier-schema.tar.gz holds db/ and the database scripts as they were
// before the invoice serials got their unique key: neither the version
// record nor the running totals.

struct ProcessRun {
    int exitCode = -1;
    QString out;
    QString errors;
};

ProcessRun run(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
        int timeoutMs = 900000)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(program, arguments);
    ProcessRun r;
    if (p.waitForFinished(timeoutMs) && p.exitStatus() == QProcess::NormalExit)
        r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.errors = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QProcessEnvironment scriptEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FIREBIRD", qEnvironmentVariable("FIREBIRD", ZELP_FIREBIRD_ROOT_DEFAULT));
    for (const char* name : {"ZELP_ADMIN_PASSWORD", "ZELP_DB_USER", "ZELP_KURULUM"})
        env.remove(name);
    return env;
}

ConnectionParams owner(const QString& path)
{
    ConnectionParams p;
    p.database = path;
    p.user = QStringLiteral("SYSDBA");
    return p;
}

ConnectionParams programsUser(const QString& path)
{
    ConnectionParams p;
    p.database = path;
    p.user = QStringLiteral("Z_E_L_P_");
    return p;
}

void execAll(const QString& path, const QStringList& statements)
{
    Connection c(owner(path));
    Transaction t(c);
    for (const QString& sql : statements) {
        Query q(t, sql);
        q.execute();
    }
    t.commit();
}

QVariant scalar(const QString& path, const QString& sql)
{
    Connection c(programsUser(path));
    Transaction t(c, platform::db::TransactionParams::reader());
    Query q(t, sql);
    return q.scalar();
}

// The books' figures as the statements and balances show them; each must
// read the same before and after the upgrade.
const QStringList kFigures = {
    "SELECT COUNT(*) || ' ' || SUM(TOPLAM) || ' ' || SUM(TAHSILATTOPLAMI) || ' ' || MAX(RECORD_DATETIME) FROM SATISKALEM",
    "SELECT SUM(TOPLAM) || ' ' || SUM(TAHSILATTOPLAMI) FROM SATISKALEM WHERE EKHESAPRECORDNO = 2",
    "SELECT COUNT(*) || ' ' || SUM(MEBLAG) || ' ' || MAX(RECORD_DATETIME) FROM EKHESAPTAHSILAT",
    "SELECT COUNT(*) || ' ' || SUM(GENELTOPLAM) || ' ' || LIST(FATURASERINO) FROM SATISFATURA",
    "SELECT COUNT(*) || ' ' || SUM(MEBLAG) FROM CARIISLEM",
    "SELECT COUNT(*) || ' ' || LIST(ID || ADI) FROM CARI",
    "SELECT COUNT(*) || ' ' || LIST(ADI || SOYADI) FROM MUSTERI",
    "SELECT COUNT(*) || ' ' || LIST(PSSWRD) FROM ZELPUSERRIGHTS",
    "SELECT COUNT(*) FROM SATISFIS",
};

QStringList figures(const QString& path)
{
    QStringList out;
    for (const QString& sql : kFigures)
        out << scalar(path, sql).toString();
    return out;
}

QString upgradeScript() { return testsupport::sourceDir() + "/scripts/upgrade-database"; }

// The files of a folder, hidden ones too.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The earlier database, made once by the earlier commit's own script from its
// own db/, with a dealer's books in it: two customers with a sub-account
// each, credit sale slips with lines, collections, ledger movements and
// invoices, two serials of which are held by more than one invoice.
class SchemaUpgrade : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = new TempDir;
        const QString root = s_folder->path();
        const ProcessRun unpacked = run("tar", {"-xzf", testsupport::sourceDir() + "/tests/db/earlier-schema.tar.gz",
                                                 "-C", root},
                                 QProcessEnvironment::systemEnvironment(), 60000);
        ASSERT_EQ(unpacked.exitCode, 0) << unpacked.errors.toStdString();
        // The earlier db/ made by today's script: the same statements in the
        // same order, only written without waiting for the disk at each
        // commit.
        QFile::remove(root + "/scripts/create-database");
        ASSERT_TRUE(QFile::copy(testsupport::sourceDir() + "/scripts/create-database", root + "/scripts/create-database"));

        QProcessEnvironment env = scriptEnvironment();
        env.insert("ZELP_ADMIN_PASSWORD", "test");
        s_earlier = root + "/earlier.gdb";
        const ProcessRun made = run(root + "/scripts/create-database", {s_earlier}, env);
        ASSERT_EQ(made.exitCode, 0) << made.errors.toStdString();

        const QString customer =
            "INSERT INTO MUSTERI (RECORD_NO, RECORD_CODE, RECORD_ID, ID, SUBE, ADI, SOYADI, UNVAN, GRUP1, ADRES, "
            "SEHIR, RISK, OZEL) VALUES (%1, 1, %1, '0000000%1', '', '%2', '%3', '', '', '', '', 0, 0)";
        const QString subAccount =
            "INSERT INTO EKHESAP (RECORD_NO, RECORD_CODE, MUSTERIRECORDNO, GRUP1, GRUP2, SATISFIYATSEVIYESI, "
            "BORCDEGERLENDIRMETIPI) VALUES (%1, 1, %2, '', '', 1, 1)";
        const QString slip =
            "INSERT INTO SATISFIS (RECORD_NO, RECORD_CODE, RECORD_DATETIME, MUSTERIRECORDNO, EKHESAPRECORDNO, "
            "KOMISYONCURECORDNO, FISTARIHI, INSERTDATE, USERADI) "
            "VALUES (%1, 1, '2026-03-0%1 10:00:00', %2, %3, 0, '2026-03-0%1', '2026-03-0%1', 'A')";
        const QString line =
            "INSERT INTO SATISKALEM (RECORD_NO, RECORD_CODE, RECORD_DATETIME, SATISFISRECORDNO, MUSTERIRECORDNO, "
            "EKHESAPRECORDNO, KOMISYONCURECORDNO, MALRECORDNO, DEPORECORDNO, ISLEMTARIHI, SUBE, USERADI, ADET, "
            "FIYAT, TOPLAM, ESKIFIYAT, ILKSATISFIYATI, IADEMIKTARI, FATURALANMISMALMIKTARI, VADEFARKITOPLAMI, "
            "TAHSILATTOPLAMI, SARZNUMARASI, ZARARLI, VADETARIHI) VALUES (%1, 1, '2026-03-01 10:%1:00.1234', %2, "
            "%3, %4, 0, 1, 1, '2026-03-01', '', 'A', %5, 10.1, %6, 0, 0, 0, 0, 0, %7, '', '', '2026-09-30')";
        const QString collection =
            "INSERT INTO EKHESAPTAHSILAT (RECORD_NO, RECORD_CODE, RECORD_DATETIME, MUSTERIRECORDNO, EKHESAPRECORDNO, "
            "KOMISYONCURECORDNO, FISTARIHI, INSERTDATE, MEBLAG, ISKONTO, TAHSILATTURU, SUBE, USERADI, "
            "KASACARIRECORDNO) VALUES (%1, 3, '2026-04-01 09:00:00', %2, %3, 0, '2026-04-01', '2026-04-01', %4, 0, "
            "1, '', 'A', 1)";
        const QString invoice =
            "INSERT INTO SATISFATURA (RECORD_NO, RECORD_CODE, RECORD_DATETIME, FATURASERINO, FATURATARIHI, "
            "INSERTDATE, MUSTERIRECORDNO, MUSTERIADI, MUSTERIBABAADI, MUSTERICIFTCIBELGENO, MUSTERIADRESI, "
            "MUSTERIILCE, MUSTERISEHIR, MUSTERIVERGIDAIRESI, MUSTERIVERGINO, TOPLAM, ISKONTOTOPLAM, TOPLAMKDV, "
            "GENELTOPLAM, YUVARLAMA, USERADI) VALUES (%1, 1, '2026-03-05 12:00:00', %2, '2026-03-05', "
            "'2026-03-05', 1, 'Ali Veli', '', '', '', '', '', '', '', %3, 0, 0, %3, 0, 'A')";
        const QString movement =
            "INSERT INTO CARIISLEM (RECORD_NO, RECORD_CODE, BORCLUCARIRECORDNO, ALACAKLICARIRECORDNO, "
            "REFERANS1RECORDNO, REFERANS2RECORDNO, MEBLAG, ISLEMTARIHI, INSERTDATE, SUBE, USERADI) "
            "VALUES (%1, 1, 1, 2, 0, 0, %2, '2026-04-02', '2026-04-02', '', 'A')";
        execAll(s_earlier, {
            customer.arg(1).arg("Ali", "Veli"),
            customer.arg(2).arg("Ayşe", "Çınar"),
            subAccount.arg(1).arg(1),
            subAccount.arg(2).arg(2),
            slip.arg(1).arg(1).arg(1),
            slip.arg(2).arg(2).arg(2),
            slip.arg(3).arg(2).arg(2),
            line.arg(1).arg(1).arg(1).arg(1).arg(3).arg(30.3).arg(0),
            line.arg(2).arg(1).arg(1).arg(1).arg(7).arg(70.7).arg(20),
            line.arg(3).arg(2).arg(2).arg(2).arg(1).arg(1234.56).arg(0),
            line.arg(4).arg(3).arg(2).arg(2).arg(2).arg(0.07).arg(0.07),
            line.arg(5).arg(3).arg(2).arg(2).arg(5).arg(99.95).arg(50),
            collection.arg(1).arg(1).arg(1).arg(20),
            collection.arg(2).arg(2).arg(2).arg(50.07),
            invoice.arg(1).arg(1005).arg(101.0),
            invoice.arg(2).arg(1005).arg(202.5),
            invoice.arg(3).arg(1006).arg(303.25),
            invoice.arg(4).arg(1007).arg(11.0),
            invoice.arg(5).arg(1007).arg(12.0),
            invoice.arg(6).arg(1007).arg(13.0),
            movement.arg(1).arg(250.75),
            movement.arg(2).arg(0.01),
        });
    }

    static void TearDownTestSuite()
    {
        delete s_folder;
        s_folder = nullptr;
    }

    void SetUp() override
    {
        ASSERT_FALSE(s_earlier.isEmpty());
        m_path = m_dir.file("ZELPDATA.GDB");
        ASSERT_TRUE(QFile::copy(s_earlier, m_path));
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    }

    ProcessRun upgrade(const QString& tree = testsupport::sourceDir())
    {
        return run(tree + "/scripts/upgrade-database", {m_path}, scriptEnvironment());
    }

    // E_VORN's data module started on the file, as the program starts.
    bool startDataModule(data::Check* failure = nullptr) { return startDataModuleOn(m_path, failure); }
    static bool startDataModuleOn(const QString& path, data::Check* failure = nullptr)
    {
        TempDir working;
        TempDir program;
        writeFile(working.file("ZELP.INI"), "[Database]\r\nName=" + path.toUtf8() + "\r\n");
        data::TZELPData dm(data::SettingsFolders{working.path(), program.path()});
        const bool started = dm.DataModuleCreate();
        if (failure)
            *failure = dm.StartupFailure();
        if (started) {
            EXPECT_TRUE(dm.isConnected());
        }
        return started;
    }

    static TempDir* s_folder;
    static QString s_earlier;
    TempDir m_dir;
    QString m_path;
};

TempDir* SchemaUpgrade::s_folder = nullptr;
QString SchemaUpgrade::s_earlier;

TEST_F(SchemaUpgrade, EveryProgramRefusesTheEarlierDatabaseAndNamesTheUpgrade)
{
    {
        Connection c(owner(m_path));
        EXPECT_EQ(data::databaseSchemaVersion(c), 0);
    }
    const QStringList before = figures(m_path);
    MessageResponder responder;

    // E_VORN: the start-up failure it shows before it ends.
    data::Check failure;
    EXPECT_FALSE(startDataModule(&failure));
    EXPECT_TRUE(failure.text.startsWith("Veritabanınız programın bu sürümünden eski")) << failure.text.toStdString();
    EXPECT_TRUE(failure.text.contains("scripts/upgrade-database " + m_path)) << failure.text.toStdString();

    // The service programs on data alone (account repair, ZELP_TOOL).
    data::TAppSettings settings;
    settings.Name = m_path;
    settings.UserName = "Z_E_L_P_";
    Connection service;
    const std::optional<data::Check> refused = repair::openServiceDatabase(service, settings);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->text, failure.text);
    EXPECT_FALSE(service.isOpen());

    // The companion programs: told in their box, the connection closed.
    Connection companion(programsUser(m_path));
    EXPECT_TRUE(companions::refuseOutdatedDatabase(companion, m_path));
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, failure.text);
    EXPECT_FALSE(companion.isOpen());

    // The correction tool, which connects at its first read: every read is
    // refused with the same text, and it stays unconnected.
    TempDir working;
    writeFile(working.file("ZELP.INI"), "[Database]\r\nName=" + m_path.toUtf8() + "\r\nUserName=Z_E_L_P_\r\n");
    duzelt::TDataModule2 correction(data::SettingsFolders{working.path(), working.path()});
    for (int read = 0; read < 2; ++read) {
        try {
            correction.IBD_ZELP();
            ADD_FAILURE() << "the correction tool connected";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), failure.text);
        }
    }

    EXPECT_EQ(figures(m_path), before);

    // A database of the current structure is taken without a word.
    responder.clear();
    testsupport::TestDatabase current;
    EXPECT_EQ(data::databaseSchemaVersion(current.connection()), data::programSchemaVersion());
    EXPECT_FALSE(companions::refuseOutdatedDatabase(current.connection(), current.path()));
    EXPECT_TRUE(current.connection().isOpen());
    EXPECT_TRUE(responder.messages().empty());
}

TEST_F(SchemaUpgrade, UpgradeKeepsTheBooksNamesSerialsHeldTwiceAndAddsTheirKeyOnceCorrected)
{
    const QStringList before = figures(m_path);
    const QString mode = QString::number(QFileInfo(m_path).permissions(), 16);

    const ProcessRun first = upgrade();
    // The serials held twice are named with their invoices; none is
    // renumbered, and the rest of the upgrade is done.
    ASSERT_EQ(first.exitCode, 3) << first.out.toStdString() << first.errors.toStdString();
    EXPECT_TRUE(first.errors.contains("SATISFATURA (FATURASERINO)")) << first.errors.toStdString();
    EXPECT_TRUE(first.errors.contains("1005: 2 rows (RECORD_NO 1, 2)")) << first.errors.toStdString();
    EXPECT_TRUE(first.errors.contains("1007: 3 rows (RECORD_NO 4, 5, 6)")) << first.errors.toStdString();
    EXPECT_FALSE(first.errors.contains("1006")) << first.errors.toStdString();
    EXPECT_EQ(figures(m_path), before);
    EXPECT_EQ(QString::number(QFileInfo(m_path).permissions(), 16), mode);

    // The old file and the engine's backup are kept beside it.
    const QStringList kept = QDir(m_dir.path()).entryList({"eski*"}, QDir::Files);
    EXPECT_EQ(kept.filter(".gdb").size(), 1) << kept.join(' ').toStdString();
    EXPECT_EQ(kept.filter(".fbk").size(), 1) << kept.join(' ').toStdString();

    // The current structure: its version, the procedures a list reads, the
    // running totals made from the books and agreeing with them.
    {
        Connection c(owner(m_path));
        EXPECT_EQ(data::databaseSchemaVersion(c), data::programSchemaVersion());
    }
    EXPECT_EQ(scalar(m_path, "SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME IN "
                             "('VERILENCEKDOKUM', 'MUSTERILISTE_ADA_GORE')").toInt(), 2);
    EXPECT_EQ(scalar(m_path, "SELECT COUNT(*) FROM EKHESAPTOPLAM_KONTROL").toInt(), 0);
    EXPECT_EQ(scalar(m_path, "SELECT COUNT(*) FROM MALTOPLAMI_KONTROL").toInt(), 0);
    // Every sale line copied in keeps its money's cents beside it.
    const QString centsKept = "SELECT COUNT(*) FROM SATISKALEM WHERE TOPLAM_KURUS IS DISTINCT FROM KURUS(TOPLAM)"
                              " OR VADEFARKI_KURUS IS DISTINCT FROM KURUS(VADEFARKITOPLAMI)"
                              " OR TAHSILAT_KURUS IS DISTINCT FROM KURUS(TAHSILATTOPLAMI)";
    EXPECT_EQ(scalar(m_path, "SELECT COUNT(*) FROM SATISKALEM").toInt(), 5);
    EXPECT_EQ(scalar(m_path, centsKept).toInt(), 0);
    EXPECT_DOUBLE_EQ(scalar(m_path, "SELECT SUM(SATIS) FROM EKHESAPTOPLAM WHERE EKHESAPRECORDNO = 2").toDouble(),
                     scalar(m_path, "SELECT SUM(TOPLAM) FROM SATISKALEM WHERE EKHESAPRECORDNO = 2").toDouble());
    // The indexes, made on empty tables, know the rows: a sale line's key is
    // one of five.
    EXPECT_FLOAT_EQ(scalar(m_path, "SELECT i.RDB$STATISTICS FROM RDB$INDICES i JOIN RDB$RELATION_CONSTRAINTS c "
                                   "ON c.RDB$INDEX_NAME = i.RDB$INDEX_NAME WHERE c.RDB$RELATION_NAME = 'SATISKALEM' "
                                   "AND c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'").toFloat(),
                    1.0f / 5);
    const QString serialKey = "SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS "
                              "WHERE RDB$CONSTRAINT_NAME = 'UQ_SATISFATURA_FATURASERINO'";
    EXPECT_EQ(scalar(m_path, serialKey).toInt(), 0);

    // It takes work: the program starts on it, and a sale line written as
    // the programs' user gets a key above the old ones and moves the totals.
    EXPECT_TRUE(startDataModule());
    {
        Connection c(programsUser(m_path));
        platform::db::UnitOfWork work(c);
        Query q(work.transaction(),
                "INSERT INTO SATISKALEM (RECORD_CODE, SATISFISRECORDNO, MUSTERIRECORDNO, EKHESAPRECORDNO, "
                "KOMISYONCURECORDNO, MALRECORDNO, DEPORECORDNO, ISLEMTARIHI, SUBE, USERADI, ADET, FIYAT, TOPLAM, "
                "ESKIFIYAT, ILKSATISFIYATI, IADEMIKTARI, FATURALANMISMALMIKTARI, VADEFARKITOPLAMI, TAHSILATTOPLAMI, "
                "SARZNUMARASI, ZARARLI, VADETARIHI) VALUES (1, 2, 2, 2, 0, 1, 1, '2026-05-01', '', 'A', 1, 5, 5, 0, 0, "
                "0, 0, 0, 0, '', '', '2026-09-30') RETURNING RECORD_NO");
        q.exec();
        EXPECT_GT(q.asInt("RECORD_NO"), 5);
        work.commit();
    }
    EXPECT_DOUBLE_EQ(scalar(m_path, "SELECT SUM(SATIS) FROM EKHESAPTOPLAM WHERE EKHESAPRECORDNO = 2").toDouble(),
                     1234.56 + 0.07 + 99.95 + 5);

    // The user corrects the invoices held twice; the upgrade run again adds
    // the key, keeping the work done meanwhile.
    execAll(m_path, {"UPDATE SATISFATURA SET FATURASERINO = 1008 WHERE RECORD_NO = 2",
                     "UPDATE SATISFATURA SET FATURASERINO = 1009 WHERE RECORD_NO = 5",
                     "UPDATE SATISFATURA SET FATURASERINO = 1010 WHERE RECORD_NO = 6"});
    const QStringList corrected = figures(m_path);
    const ProcessRun second = upgrade();
    ASSERT_EQ(second.exitCode, 0) << second.out.toStdString() << second.errors.toStdString();
    EXPECT_EQ(figures(m_path), corrected);
    EXPECT_EQ(scalar(m_path, serialKey).toInt(), 1);
    EXPECT_EQ(scalar(m_path, "SELECT COUNT(*) FROM EKHESAPTOPLAM_KONTROL").toInt(), 0);
    EXPECT_THROW(execAll(m_path, {"UPDATE SATISFATURA SET FATURASERINO = 1005 WHERE RECORD_NO = 3"}), DbError);
    EXPECT_TRUE(startDataModule());
    // Its code, what the engine runs of it included, is this version's as
    // the restorer knows it (ZELP_RESTORE.kod beside the program, made by
    // scripts/create-database from db/): a backup of it goes in.
    const auto digestLines = [](const QByteArray& file) {
        return QString::fromUtf8(file).section(QStringLiteral("\n# "), 0, 0).split(u'\n');
    };
    TempDir out;
    const ProcessRun digest = run(ZELP_RESTORE_PATH, {"--yedek-denetimi", "ozet", m_path, out.file("kod")}, scriptEnvironment());
    ASSERT_EQ(digest.exitCode, 0) << digest.errors.toStdString();
    QFile upgraded(out.file("kod"));
    QFile reference(QFileInfo(ZELP_RESTORE_PATH).dir().filePath("ZELP_RESTORE.kod"));
    ASSERT_TRUE(upgraded.open(QIODevice::ReadOnly));
    ASSERT_TRUE(reference.open(QIODevice::ReadOnly));
    const QStringList lines = digestLines(upgraded.readAll());
    EXPECT_GT(lines.size(), 1000);
    EXPECT_EQ(lines, digestLines(reference.readAll()));
}

TEST_F(SchemaUpgrade, AChecksTheOldRowsBreakIsNamedWithThemAndLeftOut)
{
    // The tree of today with one check more, which a sale line of the books
    // breaks.
    TempDir tree;
    QDir().mkpath(tree.file("scripts"));
    QDir().mkpath(tree.file("db"));
    for (const char* script : {"upgrade-database", "create-database", "make-firebird-root", "installation-setting"})
        ASSERT_TRUE(QFile::copy(testsupport::sourceDir() + "/scripts/" + script, tree.file("scripts/") + script));
    for (const QString& file : QDir(testsupport::sourceDir() + "/db").entryList({"*.sql"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(testsupport::sourceDir() + "/db/" + file, tree.file("db/") + file));
    writeFile(tree.file("db/98_limit.sql"),
              "ALTER TABLE SATISKALEM ADD CONSTRAINT CK_SATISKALEM_LIMIT CHECK (TOPLAM < 1000);\n");
    const QStringList before = figures(m_path);

    const ProcessRun run = upgrade(tree.path());
    ASSERT_EQ(run.exitCode, 3) << run.out.toStdString() << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("SATISKALEM (CHECK (TOPLAM < 1000)): rows it refuses:\n  1 rows (RECORD_NO 3)"))
        << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("SATISFATURA (FATURASERINO)")) << run.errors.toStdString();
    EXPECT_EQ(figures(m_path), before);
    EXPECT_EQ(scalar(m_path, "SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS "
                             "WHERE RDB$CONSTRAINT_NAME = 'CK_SATISKALEM_LIMIT'").toInt(), 0);
    EXPECT_TRUE(startDataModule());
}

TEST_F(SchemaUpgrade, ANewerDatabaseIsRefusedUntouchedAndTheCurrentOneHasNothingToUpgrade)
{
    struct Case {
        int versionAbove;   // the database's version above the programs'
        int exitCode;
        const char* told;
    };
    for (const Case& c : {Case{1, 1, "is of a newer version"}, Case{0, 0, "Nothing to upgrade"}}) {
        SCOPED_TRACE(c.told);
        TempDir dir;
        const QString path = dir.file("ZELPDATA.GDB");
        ASSERT_TRUE(QFile::copy(testsupport::templateDatabase(), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        if (c.versionAbove)
            execAll(path, {QString("UPDATE ZELPSURUM SET SURUM = %1").arg(data::programSchemaVersion() + c.versionAbove)});
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        const ProcessRun r = run(upgradeScript(), {path}, scriptEnvironment());
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out.toStdString() << r.errors.toStdString();
        EXPECT_TRUE((r.out + r.errors).contains(c.told)) << r.out.toStdString() << r.errors.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll() == before) << "the database's bytes changed";
        EXPECT_EQ(filesIn(dir.path()), QStringList{"ZELPDATA.GDB"});
    }
}

// --- an upgrade stopped at a step ----------------------------------------------------

// An upgrade run in a process group of its own, as a terminal starts it.
class HeldUpgrade {
public:
    // `tmp`: the run's TMPDIR.
    HeldUpgrade(const QString& path, const QString& step, const QString& tmp) : m_step(step)
    {
        QProcessEnvironment env = scriptEnvironment();
        env.insert("ZELP_UPGRADE_HOLD", step);
        env.insert("TMPDIR", tmp);
        m_process.setProcessEnvironment(env);
        m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
        m_process.start(upgradeScript(), {path});
    }
    ~HeldUpgrade()
    {
        if (m_process.state() != QProcess::NotRunning) {
            ::kill(-pid_t(m_process.processId()), SIGKILL);
            m_process.waitForFinished(60000);
        }
    }

    // True once the run waits at its step; false when it ended first.
    bool held()
    {
        const QString mark = "holding at " + m_step;
        QElapsedTimer clock;
        clock.start();
        while (!m_out.contains(mark) && clock.elapsed() < 600000) {
            if (m_process.state() == QProcess::NotRunning) {
                m_out += QString::fromUtf8(m_process.readAllStandardOutput());
                break;
            }
            m_process.waitForReadyRead(500);
            m_out += QString::fromUtf8(m_process.readAllStandardOutput());
        }
        return m_out.contains(mark);
    }
    // The signal to the whole group, as Ctrl+C, a closing terminal or a
    // power cut reach every process of the run; `release`: the step goes on
    // first, so that the signal meets its tool starting.
    void stop(int signal, bool release)
    {
        if (release) {
            m_process.write("\n");
            m_process.waitForBytesWritten(10000);
        }
        ASSERT_EQ(::kill(-pid_t(m_process.processId()), signal), 0);
    }
    // Waits for the end: the exit code (-signal for a kill), and the output.
    int finish()
    {
        m_process.waitForFinished(600000);
        m_out += QString::fromUtf8(m_process.readAllStandardOutput());
        m_errors += QString::fromUtf8(m_process.readAllStandardError());
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    QString output() const { return m_out + m_errors; }
    bool toldUpgraded() const { return m_out.contains("Upgraded:"); }

private:
    QString m_step;
    QProcess m_process;
    QString m_out;
    QString m_errors;
};

// What the database's name holds, read as its owner.
struct Books {
    int version = -1;
    int shutdown = -1;
    QStringList figures;
    bool totalsAgree = false;
};

Books booksAt(const QString& path)
{
    Books b;
    if (!QFileInfo(path).isFile())
        return b;
    Connection c(owner(path));
    b.version = data::databaseSchemaVersion(c);
    Transaction t(c, platform::db::TransactionParams::reader());
    const auto value = [&t](const QString& sql) {
        Query q(t, sql);
        return q.scalar();
    };
    b.shutdown = value("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE").toInt();
    for (const QString& sql : kFigures)
        b.figures << value(sql).toString();
    if (b.version == data::programSchemaVersion())
        b.totalsAgree = value("SELECT COUNT(*) FROM EKHESAPTOPLAM_KONTROL").toInt() == 0
                     && value("SELECT COUNT(*) FROM MALTOPLAMI_KONTROL").toInt() == 0;
    return b;
}

// A file's mode and owner.
struct Rights {
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    bool operator==(const Rights&) const = default;
};

Rights rightsOf(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {mode_t(st.st_mode & 07777), st.st_uid, st.st_gid};
}

void PrintTo(const Rights& r, std::ostream* os)
{
    *os << std::oct << r.mode << std::dec << ' ' << r.owner << ':' << r.group;
}

// The database given to another owner than the one running the upgrade, as
// a server's files are (the tests run as the administrator): nobody and
// nogroup, mode 0640.
void giveToNobody(const QString& path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const passwd* nobody = ::getpwnam("nobody");
    const group* nogroup = ::getgrnam("nogroup");
    if (::geteuid() == 0 && nobody && nogroup) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nogroup->gr_gid), 0);
    }
}

// Every entry of the folder, hidden ones and folders too.
QStringList entriesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The old books as they were, or the complete upgraded books with every
// figure equal.
void expectOldOrUpgraded(const Books& b, const QStringList& before)
{
    ASSERT_NE(b.version, -1) << "ZELPDATA.GDB is missing";
    EXPECT_EQ(b.figures, before);
    if (b.version != 0) {
        EXPECT_EQ(b.version, data::programSchemaVersion());
        EXPECT_TRUE(b.totalsAgree) << "the running totals do not agree with the books";
    }
}

// The steps the upgrade marks (ZELP_UPGRADE_HOLD: state-check, backup,
// creation, key-check, copy, totals, final-move, rename): the run waits as
// the step starts, then is stopped while it waits or as the step's tool
// starts.
class UpgradeInterrupted : public SchemaUpgrade {
protected:
    // Every step stopped by `signal`: the run either ended having said
    // "Upgraded" over the complete upgraded books, or the old books are
    // there unchanged.  An interrupt (INT, TERM) undoes the run at once:
    // the old books open again for everyone and no file of the run stays.
    // After a kill the database stays shut down for the programs, every
    // file the run made beside it has the database's mode and owner, and
    // the next run finishes or undoes the stopped one and clears the killed
    // run's work folder.
    void stopEveryStep(int signal, bool release, const QStringList& steps)
    {
        const QStringList before = booksAt(m_path).figures;
        for (const QString& step : steps) {
            SCOPED_TRACE(step.toStdString());
            TempDir dir;
            TempDir tmp;
            const QString path = dir.file("ZELPDATA.GDB");
            ASSERT_TRUE(QFile::copy(s_earlier, path));
            giveToNobody(path);
            const Rights rights = rightsOf(path);

            HeldUpgrade upgrade(path, step, tmp.path());
            ASSERT_TRUE(upgrade.held()) << upgrade.output().toStdString();
            if (step != "state-check" && signal == SIGTERM) {
                // A program started meanwhile is refused and told why.
                data::Check refused;
                EXPECT_FALSE(startDataModuleOn(path, &refused));
                EXPECT_TRUE(refused.detail.contains("scripts/upgrade-database")) << refused.detail.toStdString();
            }
            // Between the hard link and the rename exactly.
            upgrade.stop(signal, release && step != "rename");
            const int exitCode = upgrade.finish();
            const Books after = booksAt(path);
            expectOldOrUpgraded(after, before);
            if (upgrade.toldUpgraded()) {
                EXPECT_EQ(after.version, data::programSchemaVersion()) << upgrade.output().toStdString();
                EXPECT_EQ(exitCode, 3) << upgrade.output().toStdString();
                continue;
            }
            if (signal != SIGKILL) {
                EXPECT_NE(exitCode, 0) << upgrade.output().toStdString();
                // One true closing word: the books are as they were.
                EXPECT_LE(upgrade.output().count("the upgrade was stopped; "), 1) << upgrade.output().toStdString();
                EXPECT_FALSE(upgrade.output().contains("could not be opened again")) << upgrade.output().toStdString();
                EXPECT_EQ(after.version, 0);
                EXPECT_EQ(after.shutdown, 0);
                EXPECT_EQ(filesIn(dir.path()), QStringList{"ZELPDATA.GDB"});
                continue;
            }
            for (const QString& file : filesIn(dir.path()))
                EXPECT_EQ(rightsOf(dir.file(file)), rights) << file.toStdString();
            // A folder of the run's own only its owner may enter.
            for (const QString& entry : entriesIn(dir.path())) {
                if (QFileInfo(dir.file(entry)).isDir()) {
                    EXPECT_EQ(rightsOf(dir.file(entry)).mode & 077, 0u) << entry.toStdString();
                }
            }
            if (after.shutdown != 0) {
                data::Check refused;
                EXPECT_FALSE(startDataModuleOn(path, &refused));
                EXPECT_TRUE(refused.detail.contains("scripts/upgrade-database")) << refused.detail.toStdString();
            }
            // The next run: it finishes the stopped one (its new database
            // was complete) or undoes it and goes on, here held at its own
            // first step and stopped there.
            HeldUpgrade next(path, "state-check", tmp.path());
            if (next.held()) {
                const Books undone = booksAt(path);
                EXPECT_EQ(undone.version, 0);
                EXPECT_EQ(undone.shutdown, 0);
                EXPECT_EQ(undone.figures, before);
                EXPECT_EQ(filesIn(dir.path()), (QStringList{".ZELPDATA.GDB.upgrade", "ZELPDATA.GDB"}));
                for (const QString& file : filesIn(dir.path()))
                    EXPECT_EQ(rightsOf(dir.file(file)), rights) << file.toStdString();
                next.stop(SIGTERM, false);
                next.finish();
                EXPECT_EQ(entriesIn(dir.path()), QStringList{"ZELPDATA.GDB"});
            } else {
                EXPECT_EQ(next.finish(), 3) << next.output().toStdString();
                EXPECT_TRUE(next.toldUpgraded()) << next.output().toStdString();
                const Books finished = booksAt(path);
                expectOldOrUpgraded(finished, before);
                EXPECT_EQ(finished.version, data::programSchemaVersion());
                EXPECT_EQ(finished.shutdown, 0);
                EXPECT_EQ(filesIn(dir.path()).filter(QRegularExpression("^eski.*\\.(gdb|fbk)$")).size(), 2)
                    << filesIn(dir.path()).join(' ').toStdString();
                EXPECT_EQ(entriesIn(dir.path()).size(), 3) << entriesIn(dir.path()).join(' ').toStdString();
                for (const QString& file : filesIn(dir.path()))
                    EXPECT_EQ(rightsOf(dir.file(file)), rights) << file.toStdString();
            }
            EXPECT_EQ(entriesIn(tmp.path()), QStringList()) << "work folders left in TMPDIR";
        }
    }
};

// Ctrl+C meets each step's tool as it starts (isql-fb ends with status 0
// when it is interrupted starting); SIGTERM meets the run between two steps;
// kill -9 meets the tools, and the point between the hard link and the
// rename exactly.  Each signal's steps are two cases, the steps before the
// copy and the copy and those after it, each a process of its own.
const QStringList kBeforeTheCopy = {"state-check", "backup", "creation", "key-check"};

TEST_F(UpgradeInterrupted, CtrlCBeforeTheCopy) { stopEveryStep(SIGINT, true, kBeforeTheCopy); }

TEST_F(UpgradeInterrupted, CtrlCFromTheCopy) { stopEveryStep(SIGINT, true, {"copy", "totals", "final-move"}); }

TEST_F(UpgradeInterrupted, SigtermBeforeTheCopy) { stopEveryStep(SIGTERM, false, kBeforeTheCopy); }

TEST_F(UpgradeInterrupted, SigtermFromTheCopy) { stopEveryStep(SIGTERM, false, {"copy", "final-move", "rename"}); }

// SIGTERM to the whole run while the totals step waits inside its pipe, its
// subshells made (as a desktop's logout reaches every process): they end
// with it, and the run alone undoes itself and says so, once.
TEST_F(UpgradeInterrupted, SigtermAsTheTotalsStart) { stopEveryStep(SIGTERM, false, {"totals"}); }

TEST_F(UpgradeInterrupted, KilledBeforeTheCopy) { stopEveryStep(SIGKILL, true, kBeforeTheCopy); }

TEST_F(UpgradeInterrupted, KilledFromTheCopy) { stopEveryStep(SIGKILL, true, {"copy", "totals", "final-move", "rename"}); }

// --- the stock movements of earlier supplier returns -------------------------------

// Books of the version before this one with two return invoices to a
// supplier: 41, entered before a return wrote its goods' stock
// out-movements (KARATE 2 and MANTAR 4, no movement), and 42, entered since
// (KARATE 1, its movement there).  Bought: KARATE 40 and MANTAR 30 into
// warehouse 1.
QString booksWithEarlierReturns(const TempDir& folder)
{
    const QString path = folder.file("ZELPDATA.GDB");
    if (!QFile::copy(testsupport::templateDatabase(), path))
        return {};
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QString goods =
        "INSERT INTO MAL (RECORD_NO, RECORD_CODE, RECORD_ID, ID, ADI, BARKOD, BIRIM, FIRMARECORDNO, GRUP1, KDVORANI, "
        "VADEFARKIORANI, KARORANI, KRITIKSEVIYE, SATISFIYATI1, SATISFIYATI2, SATISFIYATI3, SATISFIYATI4, "
        "MALIYETTIPI, DEVIRMIKTARI, DEVIRMALIYETI, DEVIRMIKTARIFATURASIZ, DEVIRMALIYETIFATURASIZ) "
        "VALUES (%1, 1, %1, 'M%1', '%2', '86910%1', 'KUTU', 0, 'ILAC', 18, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0)";
    const QString movement =
        "INSERT INTO DEPOISLEM (RECORD_CODE, MALRECORDNO, DEPORECORDNO, GIRISCIKIS, ADET, ISLEMTARIHI, "
        "REFERANSRECORDNO, DEVIRKODU) VALUES (%1, %2, 1, %3, %4, '%5', %6, 0)";
    const QString invoice =
        "INSERT INTO SATISFATURA (RECORD_NO, RECORD_CODE, FATURASERINO, FATURATARIHI, INSERTDATE, MUSTERIRECORDNO, "
        "MUSTERIADI, MUSTERIBABAADI, MUSTERICIFTCIBELGENO, MUSTERIADRESI, MUSTERIILCE, MUSTERISEHIR, "
        "MUSTERIVERGIDAIRESI, MUSTERIVERGINO, TOPLAM, ISKONTOTOPLAM, TOPLAMKDV, GENELTOPLAM, YUVARLAMA, USERADI) "
        "VALUES (%1, %2, %3, '%4', '%4', 7, 'TOHUMCU AŞ', ' ', ' ', 'Sanayi 3', ' ', 'ANTALYA', 'KALEKAPI', '123', "
        "0, 0, 0, 0, 0, 'A')";
    const QString line =
        "INSERT INTO SATISFATURAKALEM (RECORD_NO, RECORD_CODE, SATISFATURARECORDNO, MUSTERIRECORDNO, MALRECORDNO, "
        "FATURATARIHI, ADET, FIYAT, ISKONTO1, ISKONTO2, KDVORANI, TOPLAM, SUBE, USERADI) "
        "VALUES (%1, %2, %3, 7, %4, '%5', %6, 10, 0, 0, 18, %6 * 10, '', 'A')";
    execAll(path, {
        goods.arg(1).arg("KARATE"),
        goods.arg(2).arg("MANTAR"),
        movement.arg(3).arg(1).arg(1).arg(40).arg("2025-04-01").arg(0),
        movement.arg(3).arg(2).arg(1).arg(30).arg("2025-04-01").arg(0),
        invoice.arg(1).arg(5).arg(41).arg("2025-05-02"),
        line.arg(1).arg(5).arg(1).arg(1).arg("2025-05-02").arg(2),
        line.arg(2).arg(5).arg(1).arg(2).arg("2025-05-02").arg(4),
        invoice.arg(2).arg(5).arg(42).arg("2026-02-03"),
        line.arg(3).arg(5).arg(2).arg(1).arg("2026-02-03").arg(1),
        movement.arg(90).arg(1).arg(2).arg(1).arg("2026-02-03").arg(3),
        // A sales invoice's line moves no stock of its own.
        invoice.arg(3).arg(3).arg(43).arg("2025-06-01"),
        line.arg(4).arg(3).arg(3).arg(1).arg("2025-06-01").arg(5),
        QString("UPDATE ZELPSURUM SET SURUM = %1").arg(data::programSchemaVersion() - 1),
    });
    return path;
}

// The goods' stock in warehouse 1 as "Genel Stok" and "Depo Stok Listesi"
// read it, and the supplier returns' movements.
QStringList stockOf(const QString& path)
{
    return {scalar(path, "SELECT LIST(CAST(S.STOK AS INTEGER), ' ') FROM (SELECT S.STOK FROM MAL M "
                         "CROSS JOIN MAL_GENEL_STOK(M.RECORD_NO, 0) S ORDER BY M.RECORD_NO) S").toString(),
            scalar(path, "SELECT LIST(CAST(STOK AS INTEGER), ' ') FROM (SELECT STOK FROM DEPOSTOKLISTESI(1) "
                         "ORDER BY KAYIT_NO)").toString(),
            scalar(path, "SELECT LIST(REFERANSRECORDNO || ':' || DEPORECORDNO || ':' || GIRISCIKIS || ':' "
                         "|| CAST(ADET AS INTEGER) || ':' "
                         "|| ISLEMTARIHI, ' ') FROM (SELECT * FROM DEPOISLEM WHERE RECORD_CODE = 90 "
                         "ORDER BY REFERANSRECORDNO)").toString()};
}

// The upgrade writes the movements return 41 lacks, as the return writes
// them today (warehouse 1, the invoice date, each line's quantity), and
// says so; 42 keeps its one.  Run again, on books of the version before as
// well, it writes none.
TEST(SupplierReturnUpgrade, EarlierReturnsLeaveTheWarehouseOnceAndTheRunSaysSo)
{
    TempDir folder;
    const QString path = booksWithEarlierReturns(folder);
    ASSERT_FALSE(path.isEmpty());
    // On the books as they stand the goods of 41 are still in stock.
    EXPECT_EQ(stockOf(path), (QStringList{"39 30", "39 30", "3:1:2:1:2026-02-03"}));

    const ProcessRun first = run(upgradeScript(), {path}, scriptEnvironment());
    ASSERT_EQ(first.exitCode, 0) << first.out.toStdString() << first.errors.toStdString();
    EXPECT_TRUE(first.out.contains("Earlier supplier returns: 2 stock out-movement(s) written, out of warehouse 1 on "
                                   "each invoice's date, for the return invoices (serial, key: lines) "
                                   "41 (RECORD_NO 1): 2\n"))
        << first.out.toStdString();
    const QStringList mended{"37 26", "37 26", "1:1:2:2:2025-05-02 2:1:2:4:2025-05-02 3:1:2:1:2026-02-03"};
    EXPECT_EQ(stockOf(path), mended);
    // The running totals count them: per warehouse and per year.
    EXPECT_EQ(scalar(path, "SELECT COUNT(*) FROM MALTOPLAMI_KONTROL").toInt(), 0);
    {
        Connection c(owner(path));
        EXPECT_EQ(data::databaseSchemaVersion(c), data::programSchemaVersion());
    }

    // Nothing to upgrade at this version; books of the version before whose
    // returns have their movements get none twice.
    const ProcessRun again = run(upgradeScript(), {path}, scriptEnvironment());
    EXPECT_EQ(again.exitCode, 0) << again.out.toStdString() << again.errors.toStdString();
    EXPECT_TRUE(again.out.contains("Nothing to upgrade")) << again.out.toStdString();
    execAll(path, {QString("UPDATE ZELPSURUM SET SURUM = %1").arg(data::programSchemaVersion() - 1)});
    const ProcessRun older = run(upgradeScript(), {path}, scriptEnvironment());
    ASSERT_EQ(older.exitCode, 0) << older.out.toStdString() << older.errors.toStdString();
    EXPECT_TRUE(older.out.contains("Earlier supplier returns: every line has its stock out-movement; none written"))
        << older.out.toStdString();
    EXPECT_EQ(stockOf(path), mended);
}

// The warehouse the returns were entered under, named with --depo: the
// movements leave it; one the books do not have stops the run, the books as
// they were.
TEST(SupplierReturnUpgrade, TheWarehouseOfTheReturnsIsTheOneNamed)
{
    struct Case {
        const char* depo;
        int exitCode;
        const char* told;
        QStringList stock;   // as stockOf reads it afterwards
    };
    const std::vector<Case> cases{
        {"2", 0, "out of warehouse 2",
         {"37 26", "39 30", "1:2:2:2:2025-05-02 2:2:2:4:2025-05-02 3:1:2:1:2026-02-03"}},
        {"9", 1, "warehouse 9, which the books do not have: name the warehouse they were entered under "
                 "(DepoRECORDNO of ZELP.INI) with --depo NUMBER",
         {"39 30", "39 30", "3:1:2:1:2026-02-03"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depo);
        TempDir folder;
        const QString path = booksWithEarlierReturns(folder);
        ASSERT_FALSE(path.isEmpty());
        execAll(path, {"INSERT INTO DEPO (RECORD_NO, RECORD_CODE, RECORD_ID, ID, ADI) "
                       "VALUES (2, 1, 2, '00000002', 'SERA DEPO')"});
        const ProcessRun r = run(upgradeScript(), {"--depo", c.depo, path}, scriptEnvironment());
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out.toStdString() << r.errors.toStdString();
        EXPECT_TRUE((r.out + r.errors).contains(c.told)) << r.out.toStdString() << r.errors.toStdString();
        EXPECT_EQ(stockOf(path), c.stock);
    }
}

// A database of version 4, before the figures of every table were checked:
// the upgrade brings the checks with the rest of db/, names a card whose
// figure breaks one, leaves that check out and keeps the row.
TEST(FiguresUpgrade, TheFiguresChecksOfVersion5ComeWithTheUpgradeAndABreakingRowIsNamed)
{
    TempDir folder;
    const QString path = folder.file("ZELPDATA.GDB");
    // db/ as version 4 had it: the first 23 checks alone.
    TempDir tree;
    QDir().mkpath(tree.file("scripts"));
    QDir().mkpath(tree.file("db"));
    for (const char* script : {"create-database", "make-firebird-root", "installation-setting"})
        ASSERT_TRUE(QFile::copy(testsupport::sourceDir() + "/scripts/" + script, tree.file("scripts/") + script));
    for (const QString& file : QDir(testsupport::sourceDir() + "/db").entryList({"*.sql"}, QDir::Files)) {
        if (file == QLatin1String("48_finite_totals.sql"))
            continue;
        QFile in(testsupport::sourceDir() + "/db/" + file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray text = in.readAll();
        if (file == QLatin1String("28_finite_amounts.sql"))
            text.truncate(text.indexOf("\n-- The settings, the cards"));
        if (file == QLatin1String("01_version.sql"))
            text.replace("VALUES (" + QByteArray::number(data::programSchemaVersion()) + ")", "VALUES (4)");
        writeFile(tree.file("db/") + file, text);
    }
    QProcessEnvironment env = scriptEnvironment();
    env.insert("ZELP_ADMIN_PASSWORD", "test");
    const ProcessRun made = run(tree.file("scripts/create-database"), {path}, env);
    ASSERT_EQ(made.exitCode, 0) << made.errors.toStdString();
    {
        Connection c(owner(path));
        ASSERT_EQ(data::databaseSchemaVersion(c), 4);
    }
    execAll(path, {"INSERT INTO MUSTERI (RECORD_NO, RECORD_CODE, RECORD_ID, ID, SUBE, ADI, SOYADI, UNVAN, GRUP1, "
                     "ADRES, SEHIR, RISK, OZEL) VALUES (3, 1, 3, '00000003', '', 'Ali', 'Veli', '', '', '', '', 1e15, 0)"});
    const QString check = "SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = '%1'";
    ASSERT_EQ(scalar(path, check.arg("CK_ALISKALEM_FIYAT")).toInt(), 0);

    const ProcessRun upgraded =
        run(testsupport::sourceDir() + "/scripts/upgrade-database", {path}, scriptEnvironment());
    ASSERT_EQ(upgraded.exitCode, 3) << upgraded.out.toStdString() << upgraded.errors.toStdString();
    EXPECT_TRUE(upgraded.errors.contains("MUSTERI (CHECK (RISK > -1e12 AND RISK < 1e12)): rows it refuses:\n"
                                         "  1 rows (RECORD_NO 3)"))
        << upgraded.errors.toStdString();
    {
        Connection c(owner(path));
        EXPECT_EQ(data::databaseSchemaVersion(c), data::programSchemaVersion());
    }
    EXPECT_EQ(scalar(path, check.arg("CK_MUSTERI_RISK")).toInt(), 0);
    EXPECT_EQ(scalar(path, check.arg("CK_ALISKALEM_FIYAT")).toInt(), 1);
    EXPECT_EQ(scalar(path, check.arg("CK_MALTOPLAMI_T_ADET")).toInt(), 1);
    EXPECT_DOUBLE_EQ(scalar(path, "SELECT RISK FROM MUSTERI WHERE RECORD_NO = 3").toDouble(), 1e15);
    EXPECT_THROW(execAll(path, {"UPDATE ZELPAPPOPTIONS SET KDV = 1e15"}), DbError);
}

}  // namespace
