// The shared data module: start-up failures, the shared transaction and the
// helpers, on real database files.
#include "Books.h"
#include "TestSupport.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/Messages.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <thread>
#include <type_traits>
#include <utility>

using testsupport::writeFile;

using namespace data;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

namespace {

// The reader is lent to windows for reading only: nothing they hold can
// start, commit or roll it back, nor turn back into a transaction that can.
template <typename T>
concept CanEndTransaction = requires(T t) { t.commit(); } || requires(T t) { t.rollback(); }
                            || requires(T t) { t.commitRetaining(); } || requires(T t) { t.rollbackRetaining(); }
                            || requires(T t) { t.start(); };
using LentReader = decltype(std::declval<TZELPData&>().ReadTransaction());
static_assert(CanEndTransaction<Transaction&>, "the check must see a transaction's commit");
static_assert(!CanEndTransaction<LentReader>);
static_assert(!CanEndTransaction<LentReader&>);
static_assert(!std::is_convertible_v<LentReader, Transaction&>);
static_assert(!std::is_convertible_v<LentReader, Transaction*>);
static_assert(std::is_same_v<LentReader, platform::db::ReadHandle>);


// A data module on a private database copy, started as E_VORN starts it.
struct Module {
    testsupport::TestDatabase db;
    testsupport::TempDir working;
    testsupport::TempDir program;
    std::unique_ptr<TZELPData> dm;

    Module()
    {
        writeFile(working.file("ZELP.INI"), "[Database]\r\nName=" + db.path().toUtf8() + "\r\n");
        dm = std::make_unique<TZELPData>(SettingsFolders{working.path(), program.path()});
    }
    bool start() { return dm->DataModuleCreate(); }
};

}  // namespace

TEST(DataModuleStart, OpensConnectionTablesAndSettings)
{
    Module m;
    MessageResponder responder;
    ASSERT_TRUE(m.start());
    EXPECT_TRUE(responder.messages().empty());
    EXPECT_TRUE(m.dm->isConnected());
    EXPECT_TRUE(m.dm->IBTable_Depo.isOpen());
    EXPECT_TRUE(m.dm->IBTable_Depo.controlsDisabled());
    EXPECT_GE(m.dm->IBTable_Depo.rowCount(), 1);  // warehouse 1 of the default settings
    EXPECT_EQ(m.dm->IBTable_ZELPAppOptions.rowCount(), 1);

    m.dm->LoadOptions();
    EXPECT_EQ(m.dm->ProgramOptions.MUSTERIGRUP1TITLE, "Grup 1");
    EXPECT_EQ(m.dm->ProgramOptions.KOMISYONCUGRUPTITLE, "Grubu");
    EXPECT_DOUBLE_EQ(m.dm->ProgramOptions.KDV, 17);
    EXPECT_EQ(m.dm->ProgramOptions.FOCUSEDCOLOR, 65535);

    m.dm->RestartSharedTransaction(5);
    m.dm->CloseDatabase();
    EXPECT_FALSE(m.dm->isConnected());
    EXPECT_FALSE(m.dm->IBTable_Depo.isOpen());
    EXPECT_EQ(m.dm->OwnerCode(), 0);
}

namespace {

// The start-up message of a database file that is not where ZELP.INI
// names it.
QString missingFileText(const QString& path)
{
    return QStringLiteral("Veritabanı dosyanız bulunamadı.!\r\nAranan yer: %1\r\nZELP.INI dosyanızdaki [Database] "
                          "Name ayarını kontrol ediniz veya program satıcınızla irtibata geçiniz.")
        .arg(path);
}

}  // namespace

// Each failure shows its one message (error box, Abort and Help) and the
// start-up stops there.
TEST(DataModuleStart, EachFatalCaseShowsOnlyItsOwnMessage)
{
    struct Case {
        const char* what;
        std::function<void(Module&)> arrange;
        QString text;
        int help;
    };
    const Case cases[] = {
        {"default database missing",
         [](Module& m) { writeFile(m.working.file("ZELP.INI"), "[Database]\r\nName=.\\ZELPData\r\n"); },
         "Data dosyanız bulunamamıştır.!\r\nProgram satıcınızla irtibata geçiniz.", 1002},
        {"named database missing",
         [](Module& m) {
             writeFile(m.working.file("ZELP.INI"), "[Database]\r\nName=" + m.program.file("YOK.GDB").toUtf8() + "\r\n");
         },
         "", 1001},
        {"a table cannot be read",
         [](Module& m) { m.db.execAsOwner("REVOKE ALL ON ILCELER FROM USER Z_E_L_P_"); },
         "Veri tablolarına erişimde hata oluştu.!\r\nProgram satıcınızla irtibata geçiniz.", 1002},
    };
    for (const Case& c : cases) {
        Module m;
        c.arrange(m);
        MessageResponder responder(MsgButton::Abort);
        EXPECT_FALSE(m.start()) << c.what;
        // The module shows nothing itself: the start-up shows its message.
        EXPECT_TRUE(responder.messages().empty()) << c.what;
        // A missing file names where it was looked for.
        const QString text = c.text.isEmpty() ? missingFileText(m.program.file("YOK.GDB")) : c.text;
        EXPECT_EQ(m.dm->StartupFailure().text, text) << c.what;
        EXPECT_EQ(m.dm->StartupFailure().helpContext, c.help) << c.what;
        // The cause can be found: the engine's text (or the missing file)
        // travels as the detail.
        EXPECT_FALSE(m.dm->StartupFailure().detail.isEmpty()) << c.what;
        EXPECT_FALSE(m.dm->isConnected()) << c.what;
    }
}

// Different causes give the same message and tell themselves apart beneath
// it: a Turkish line naming the cause, then the database's name and the
// engine's own text.
TEST(DataModuleStart, ConnectionFailuresNameTheirCauseInTurkish)
{
    struct Case {
        const char* what;
        std::function<QString(Module&)> name;   // the database's name in ZELP.INI
        QString cause;
    };
    const Case cases[] = {
        {"missing file", [](Module& m) { return m.program.file("YOK.GDB"); },
         QStringLiteral("Veritabanı dosyası bulunamadı.")},
        {"a folder", [](Module& m) { return m.program.path(); }, QStringLiteral("Veritabanı dosyası açılamadı.")},
        {"not a database",
         [](Module& m) {
             writeFile(m.program.file("BOS.GDB"), QByteArray(8192, 'x'));
             return m.program.file("BOS.GDB");
         },
         QStringLiteral("Dosya bir ZELP veritabanı değil ya da bozuk.")},
        {"server not reached (nothing listens on port 1)",
         [](Module& m) { return QStringLiteral("127.0.0.1/1:") + m.db.path(); },
         QStringLiteral("Veritabanı sunucusuna ulaşılamadı: sunucu çalışmıyor ya da ağ bağlantısı yok.")},
        {"shut down for an upgrade",
         [](Module& m) {
             QProcess gfix;
             gfix.start("gfix", {"-shut", "multi", "-force", "0", "-user", "SYSDBA", m.db.path()});
             EXPECT_TRUE(gfix.waitForFinished(60000) && gfix.exitCode() == 0) << gfix.readAll().toStdString();
             return m.db.path();
         },
         QStringLiteral("Veritabanı kapalı: scripts/upgrade-database onu yükseltiyor ya da yükseltmesi yarıda "
                        "kaldı. Yükseltme bitince programı yeniden açınız; yarıda kaldıysa "
                        "scripts/upgrade-database komutunu yeniden çalıştırınız.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Module m;
        const QString name = c.name(m);
        writeFile(m.working.file("ZELP.INI"), "[Database]\r\nName=" + name.toUtf8() + "\r\n");
        EXPECT_FALSE(m.start());
        // The system's message of an engine not there or not running, but
        // for a file that is simply missing.
        EXPECT_EQ(m.dm->StartupFailure().text,
                  c.cause == QStringLiteral("Veritabanı dosyası bulunamadı.")
                      ? missingFileText(name)
                      : QStringLiteral("InterBase kurulu değil veya aktif degil.!\r\nProgram satıcınızla irtibata "
                                       "geçiniz."));
        EXPECT_EQ(m.dm->StartupFailure().helpContext, 1001);
        // The cause, the database's name, and the engine's words but for a
        // file simply missing, which the two lines say whole.
        const QStringList detail = m.dm->StartupFailure().detail.split(u'\n');
        const bool missing = c.cause == QStringLiteral("Veritabanı dosyası bulunamadı.");
        ASSERT_EQ(detail.size() == 2, missing) << detail.join(u'|').toStdString();
        ASSERT_GE(detail.size(), 2);
        EXPECT_EQ(detail[0], c.cause);
        EXPECT_EQ(detail[1], name);
        // Turkish but for the command it names.
        EXPECT_TRUE(testsupport::englishWords(QString(detail[0]).remove("scripts/upgrade-database")).isEmpty());
    }
}

TEST(DataModuleStart, DefaultDatabaseInTheProgramFolder)
{
    Module m;
    QFile::copy(m.db.path(), m.program.file("ZELPDATA.GDB"));
    writeFile(m.working.file("ZELP.INI"), "[Database]\r\nName=.\\Data\r\n");
    MessageResponder responder;
    EXPECT_TRUE(m.start());
    EXPECT_TRUE(responder.messages().empty());
}

class DataModule : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m.start()); }
    Module m;
    TZELPData& dm() { return *m.dm; }
};

TEST_F(DataModule, OwnerCodesNest)
{
    EXPECT_EQ(dm().OwnerCode(), 0);
    dm().RestartSharedTransaction(1);
    EXPECT_EQ(dm().OwnerCode(), 1);
    Query(dm().IBTransaction_ZELP(), "INSERT INTO SEHIRLER (ADI) VALUES ('ADANA')").execute();
    dm().RestartSharedTransaction(-21);  // held: neither rolled back nor taken over
    EXPECT_EQ(dm().OwnerCode(), 1);
    EXPECT_EQ(dm().SehirlerAdiExists("ADANA"), 0);  // readers see only what is committed
    dm().CommitSharedTransaction();  // ends the unit of work whoever holds it, hard
    EXPECT_EQ(dm().OwnerCode(), 0);
    EXPECT_FALSE(dm().IBTransaction_ZELP().isActive());
    EXPECT_EQ(dm().SehirlerAdiExists("ADANA"), 1);

    dm().RestartSharedTransaction(-21);
    Query(dm().IBTransaction_ZELP(), "INSERT INTO SEHIRLER (ADI) VALUES ('BURSA')").execute();
    dm().CancelSharedTransaction({&dm().IBTable_Sehirler});
    EXPECT_EQ(dm().OwnerCode(), 0);
    EXPECT_EQ(dm().SehirlerAdiExists("BURSA"), 0);

    // A free transaction is rolled back by the next unit of work.
    Query(dm().IBTransaction_ZELP(), "INSERT INTO SEHIRLER (ADI) VALUES ('ÇORUM')").execute();
    dm().RestartSharedTransaction(1);
    EXPECT_EQ(dm().SehirlerAdiExists("ÇORUM"), 0);
    EXPECT_EQ(dm().SehirlerAdiExists("ADANA"), 1);
    dm().CommitSharedTransaction();

    // A group add inside a held unit keeps its code and its commit frees it.
    dm().RestartSharedTransaction(1);
    EXPECT_EQ(dm().AddMstrGrup1("SERA"), 1);
    EXPECT_EQ(dm().OwnerCode(), 0);
}

TEST_F(DataModule, ValueExistsTakesTheTextAsAParameter)
{
    const int rows = dm().AddSehir("MARAŞ'IN KÖYÜ");
    EXPECT_EQ(rows, dm().IBTable_Sehirler.rowCount());
    EXPECT_EQ(dm().SehirlerAdiExists("MARAŞ'IN KÖYÜ"), 1);
    // A text longer than the column is simply not there.
    EXPECT_EQ(dm().SehirlerAdiExists("KAHRAMANMARAŞ'IN KÖYÜ"), 0);
    EXPECT_EQ(dm().ValueExists("SEHIRLER", "ADI", "X' OR '1'='1"), 0);
    EXPECT_EQ(dm().ValueExists("SEHIRLER", "ADI", ""), -1);
    EXPECT_EQ(dm().ValueExists("", "ADI", "A"), -1);
    EXPECT_EQ(dm().ValueExists("SEHIRLER", "", "A"), -1);
    EXPECT_THROW(dm().ValueExists("SEHIRLER; DROP TABLE X", "ADI", "A"), platform::db::UsageError);
}

TEST_F(DataModule, LookupAddsAppendAndRefresh)
{
    const int before = dm().IBTable_Ilceler.rowCount();
    EXPECT_EQ(dm().AddIlce("SERİK"), before + 1);
    EXPECT_TRUE(dm().IBTable_Ilceler.strings("ADI").contains("SERİK"));
    EXPECT_TRUE(dm().IBTable_Ilceler.controlsDisabled());  // as opened: the windows enable them
    EXPECT_EQ(dm().AddIlce(""), before + 1);
    EXPECT_EQ(dm().AddIlce("   "), before + 1);   // blanks are no name

    // A pending edit on the table: nothing is added.
    dm().IBTable_Ilceler.setState(LookupTable::State::Insert);
    EXPECT_EQ(dm().AddIlce("KUMLUCA"), before + 1);
    EXPECT_EQ(dm().IlcelerAdiExists("KUMLUCA"), 0);
    dm().IBTable_Ilceler.cancel();
    const int units = dm().AddMalBirim("KUTU");
    EXPECT_EQ(units, dm().IBTable_MalBirimler.rowCount());
    EXPECT_EQ(dm().MalBirimlerAdiExists("KUTU"), 1);
}

TEST_F(DataModule, GroupAddsNumberFromTheLastKey)
{
    EXPECT_EQ(dm().LastRecordNo("MSTRGRUP2"), 0);
    EXPECT_EQ(dm().AddMstrGrup2("A"), 1);
    EXPECT_EQ(dm().AddMstrGrup2("B"), 2);
    EXPECT_EQ(dm().AddMstrGrup2(""), 0);
    EXPECT_EQ(dm().AddMstrGrup2("  "), 0);
    EXPECT_EQ(dm().MstrGrup2AdiExists("B"), 1);
    EXPECT_EQ(dm().IBTable_MstrGrup2.rowCount(), 2);
    EXPECT_EQ(dm().LastRecordNo("MSTRGRUP2"), dm().IBTable_MstrGrup2.value(1, "RECORD_NO").toInt());
    EXPECT_EQ(dm().NextDepoRecordId(), dm().LastRecordNo("DEPO"));
}

TEST_F(DataModule, GroupAddRetriesBoundedAndFailsCleanly)
{
    // RECORD_ID 102..201 are taken while the last key is 101: every number
    // the add may try is a duplicate.
    for (int no = 1; no <= 100; ++no)
        books::insertRow(m.db, "KMSYNCGRUP", {{"RECORD_CODE", 1}},
                         {{"RECORD_NO", no}, {"RECORD_ID", no + 101}, {"ADI", QString("G%1").arg(no)}});
    books::insertRow(m.db, "KMSYNCGRUP", {{"RECORD_CODE", 1}}, {{"RECORD_NO", 101}, {"RECORD_ID", 1}, {"ADI", "SON"}});
    MessageResponder responder;
    EXPECT_THROW(dm().AddKmsyncGrup("YENİ"), NumberingExhausted);
    EXPECT_TRUE(responder.messages().empty());  // the window shows the save-failed message
    EXPECT_EQ(dm().OwnerCode(), 0);
    EXPECT_FALSE(dm().IBTransaction_ZELP().isActive());
    EXPECT_EQ(dm().KmsyncGrupAdiExists("YENİ"), 0);

    // Any other error rolls the row back and frees the transaction too.
    EXPECT_THROW(dm().AddKmsyncGrup(QString(40, 'X')), DbError);  // longer than the column
    EXPECT_EQ(dm().OwnerCode(), 0);
    dm().CommitSharedTransaction();
    EXPECT_EQ(m.db.scalar("SELECT COUNT(*) FROM KMSYNCGRUP").toInt(), 101);
}

TEST_F(DataModule, TwoWorkstationsAddToOneGroupAtOnce)
{
    // A second workstation on the same file.
    testsupport::TempDir working2, program2;
    writeFile(working2.file("ZELP.INI"), "[Database]\r\nName=" + m.db.path().toUtf8() + "\r\n");
    TZELPData second(SettingsFolders{working2.path(), program2.path()});
    ASSERT_TRUE(second.DataModuleCreate());
    ASSERT_EQ(dm().AddMstrGrup3("İLK"), 1);

    // The first holds number 2 uncommitted; the second reads the same last
    // key, waits on the number, meets the duplicate and takes 3.
    Transaction holding(dm().IBDatabase_ZELP);
    Query(holding, "INSERT INTO MSTRGRUP3 (RECORD_CODE, RECORD_ID, ADI) VALUES (1, 2, 'BİRİNCİ')").execute();
    int secondId = 0;
    std::thread t([&] { secondId = second.AddMstrGrup3("İKİNCİ"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    holding.commit();
    t.join();
    EXPECT_EQ(secondId, 3);
    EXPECT_EQ(second.OwnerCode(), 0);
    EXPECT_EQ(dm().MstrGrup3AdiExists("İKİNCİ"), 1);
}

TEST_F(DataModule, CheckRecordChangedAcrossTwoConnections)
{
    ASSERT_EQ(dm().AddCariGrup1("GİDER"), 1);
    Query read(dm().ReadTransaction(), "SELECT RECORD_NO, RECORD_DATETIME FROM CARIGRUP1 WHERE RECORD_ID = 1");
    read.exec();
    const int recordNo = int(read.asInt("RECORD_NO"));
    const QDateTime stamp = read.asDateTime("RECORD_DATETIME");
    read.close();

    MessageResponder responder;
    EXPECT_EQ(dm().CheckRecordChanged("CARIGRUP1", recordNo, stamp), 0);
    EXPECT_FALSE(recordChangedMessage(0));

    Connection other(m.db.params());
    {
        Transaction tr(other);
        Query(tr, QString("UPDATE CARIGRUP1 SET ADI = 'GELİR' WHERE RECORD_NO = %1").arg(recordNo)).execute();
        tr.commit();
    }
    EXPECT_EQ(dm().CheckRecordChanged("CARIGRUP1", recordNo, stamp), 1);
    ASSERT_TRUE(recordChangedMessage(1));
    EXPECT_EQ(recordChangedMessage(1)->text, "İlgili kayıt bir başkası tarafından DEĞİŞTİRİLMİŞ.!!!");
    EXPECT_EQ(recordChangedMessage(1)->helpContext, 1006);

    {
        Transaction tr(other);
        Query(tr, QString("DELETE FROM CARIGRUP1 WHERE RECORD_NO = %1").arg(recordNo)).execute();
        tr.commit();
    }
    responder.clear();
    EXPECT_EQ(dm().CheckRecordChanged("CARIGRUP1", recordNo, stamp), 255);
    ASSERT_TRUE(recordChangedMessage(255));
    EXPECT_EQ(recordChangedMessage(255)->text, "İlgili kayıt bir başkası tarafından SİLİNMİŞ.!!!");
    EXPECT_EQ(recordChangedMessage(255)->helpContext, 1005);
    EXPECT_TRUE(responder.messages().empty());
}

