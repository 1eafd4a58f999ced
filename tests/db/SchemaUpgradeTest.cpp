// The database's version and its upgrade: a database made from db/ as it
// stood at an earlier commit (before the version record, the running totals
// and the unique invoice serials) is refused by the programs, brought to the
// current structure by scripts/upgrade-database with its books unchanged,
// and then takes work; invoice serials held twice stop the key, never the
// documents, until the user has corrected them.
#include "TestSupport.h"

#include "companions/Unit_OZEL_DM.h"
#include "data/SchemaVersion.h"
#include "data/Unit_ZELPData.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/Messages.h"
#include "programs/E_VORN_DUZELT/forms/Unit_Datamodule.h"
#include "service/repair/ServiceDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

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
    bool startDataModule(data::Check* failure = nullptr)
    {
        TempDir working;
        TempDir program;
        writeFile(working.file("ZELP.INI"), "[Database]\r\nName=" + m_path.toUtf8() + "\r\n");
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
            text.replace("VALUES (5)", "VALUES (4)");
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
