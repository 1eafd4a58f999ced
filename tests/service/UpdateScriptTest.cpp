// The update-script runner: the script's items and UPDATE.LOG against a
// golden file, the run through the window on a real database, and the
// backup that must succeed before any statement runs.
#include "ServiceSteps.h"
#include "TestSupport.h"

#include "platform/ini/IniFile.h"
#include "platform/text/Cp1254.h"
#include "platform/ui/Messages.h"
#include "service/Unit_TxtUpdate.h"
#include "service/engine/UpdateRun.h"
#include "service/engine/UpdateScript.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using platform::ui::Message;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;

namespace {

// Every item kind: T and K markers with failing statements, the four INI
// commands (one with a value that does not convert), a statement after an
// INI command, two markers in a row and a statement left unterminated.
const char* const kEveryItemScript =
    "GUNCELLEME 7\r\n"
    "ikinci satır\r\n"
    "üçüncü satır\r\n"
    "Deneme güncellemesi yapılacak.\r\n"
    "CREATE TABLE DENEME_T (A INTEGER)\r\n"
    "T*****\r\n"
    "INSERT INTO TABLO_YOK VALUES (1)\r\n"
    "T*****\r\n"
    "INSERT INTO DENEME_T (A)\r\n"
    "VALUES (5)\r\n"
    "K*****\r\n"
    "UPDATE HIC_YOK SET A = 1\r\n"
    "K*****\r\n"
    "INIYAZ\r\nSTRING\r\nZ.E.L.P.\r\nSube\r\nMERKEZ ŞUBE\r\n"
    "INIDEG\r\nINTEGER\r\nZ.E.L.P.\r\nDepoRECORDNO\r\nabc\r\n"
    "INIYAZ\r\nBOOLEAN\r\nZ.E.L.P.\r\nAcik\r\n1\r\n"
    "INIDEG\r\nFLOAT\r\nZ.E.L.P.\r\nOran\r\n1,5\r\n"
    "INISIL\r\nSTRING\r\nZ.E.L.P.\r\nSilinecek\r\nx\r\n"
    "INSERT INTO DENEME_T (A) VALUES (7)\r\n"
    "T*****\r\n"
    "T*****\r\n"
    "INSERT INTO DENEME_T (A) VALUES (9)\r\n";

// The golden file is kept as UTF-8, while the log itself is Cp1254 and is decoded by readCp1254,
// so the two meet as QStrings. A file that does not open fails the test but still returns, with an
// empty text.
QString goldenLog()
{
    QFile f(testsupport::sourceDir() + QStringLiteral("/tests/service/golden/update-log.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
}

// A file that cannot be opened gives an empty string and no failure: an empty result stands for a
// log that was not made as well as for one with nothing in it.
QString readCp1254(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return platform::text::fromCp1254(f.readAll());
}

// Opens a connection and a reader transaction of its own for each call, so it sees what other
// connections have committed and nothing they still hold open. The SQL must yield a value in its
// first column.
QVariant scalarAsAdmin(const QString& database, const QString& sql)
{
    platform::db::Connection c(service::updateConnection(database, QStringLiteral("test")));
    platform::db::Transaction t(c, platform::db::TransactionParams::reader());
    platform::db::Query q(t, sql);
    q.exec();
    return q.value(0);
}

// Firebird stores unquoted names in capitals, so the table has to be given in capitals to be
// found. The name is pasted into the SQL as it is and must hold no quote.
bool tableExists(const QString& database, const QString& table)
{
    return scalarAsAdmin(database, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'")
                                       .arg(table))
               .toInt()
           > 0;
}

// What one run leaves to check: the engine's outcome, UPDATE.LOG decoded from Cp1254, and the
// questions in the order they were asked, whatever was answered.
struct ScriptRunResult {
    data::Outcome outcome;
    QString log;
    QStringList questions;
};

// Runs a script through the engine on a real database, answering each
// question with `answer`, the log written through the log file.
ScriptRunResult runScript(const QString& text, platform::db::Connection& connection, platform::ini::IniFile* ini,
                          const std::function<bool(const QString&)>& answer, const QString& folder)
{
    const QString scriptPath = QDir(folder).filePath(QStringLiteral("deneme.UDP"));
    // The text goes to disk in Cp1254 and comes back through readUpdateScript, so the reading of
    // the file is tested along with the run.
    testsupport::writeFile(scriptPath, platform::text::toCp1254(text));
    QString error;
    const auto script = service::readUpdateScript(scriptPath, &error);
    EXPECT_TRUE(script.has_value()) << error.toStdString();
    ScriptRunResult result;
    service::UpdateLogFile logFile;
    const QString logPath = QDir(folder).filePath(QStringLiteral("UPDATE.LOG"));
    service::ScriptHost host;
    // Statements run on the caller's connection. A test that runs several scripts hands the same
    // one to each.
    host.execute = [&](const QString& statement) { service::runScriptStatement(connection, statement); };
    host.ask = [&](const QString& q) {
        result.questions << q;
        return answer(q);
    };
    host.log = [&](const QString& line) { logFile.writeLine(line); };
    host.ini = ini;
    // The fixed date and time keep the log the same from run to run, which the golden file needs.
    // The log is opened in the callback and not beforehand, so a run refused at its first question
    // leaves no UPDATE.LOG behind.
    result.outcome = service::runUpdateScript(*script, host, QDateTime(QDate(2026, 12, 15), QTime(10, 20, 30)),
                                              [&] { EXPECT_TRUE(logFile.open(logPath)); });
    // The footer is the caller's to write, after the run and before the log is closed. An
    // Unchanged outcome is a run that was refused: its log was not opened, so it gets no footer.
    if (result.outcome.status != data::Outcome::Status::Unchanged)
        for (const QString& line : service::updateLogFooter(script->name, result.outcome.word))
            logFile.writeLine(line);
    logFile.close();
    // Read back after the close, so the text compared is the finished log, footer included.
    result.log = readCp1254(logPath);
    return result;
}

}  // namespace

TEST(UpdateScript, EveryItemKindAgainstTheGoldenLog)
{
    testsupport::TestDatabase db;
    platform::db::Connection connection(service::updateConnection(db.path(), QStringLiteral("test")));
    testsupport::TempDir dir;
    // Two values to start from: DepoRECORDNO=3 must outlive the INIDEG whose value abc is no
    // integer, and Silinecek must be gone after INISIL.
    testsupport::writeFile(dir.file(QStringLiteral("ZELP.INI")),
                           "[Z.E.L.P.]\r\nDepoRECORDNO=3\r\nSilinecek=eski\r\n");
    platform::ini::IniFile ini(dir.file(QStringLiteral("ZELP.INI")));

    // Answering yes to everything carries the run past each failure, so that every item of the
    // script is reached.
    const auto run = runScript(QString::fromUtf8(kEveryItemScript), connection, &ini, [](const QString&) { return true; },
                               dir.path());

    QString expected = goldenLog();
    // The log ends its lines with CRLF; the golden file's LF is widened to match before the texts
    // are compared.
    expected.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    EXPECT_EQ(run.log, expected);
    // Some items ran and others failed, which makes the result partial although the run went on to
    // the end of the script.
    EXPECT_EQ(run.outcome.word, service::kResultPartial);
    EXPECT_TRUE(run.outcome.written());
    // The confirmation, the failed K statement, the INI value that does not convert.
    ASSERT_EQ(run.questions.size(), 3);
    // Three questions for three failed items and the confirmation: the INSERT into TABLO_YOK ends
    // in a T marker, and its failure adds no question. The second of the two T markers in a row
    // adds none either.
    EXPECT_EQ(run.questions[0], QStringLiteral("Deneme güncellemesi yapılacak.\n\rİşlemi Onaylıyormusunuz"));
    EXPECT_EQ(run.questions[1], QStringLiteral("UPDATE HIC_YOK SET A = 1\n\rİşlemde aksama oldu. Devam etmek istermisiniz."));
    EXPECT_EQ(run.questions[2],
              QStringLiteral("INIDEG INTEGER Z.E.L.P. DepoRECORDNO abc\n\rINI Update işleminde Aksama oldu."));

    // What ran stays committed; the unterminated statement did not run.
    connection.close();
    // The 5 comes from the INSERT spread over two lines, the 7 from the one that follows the INI
    // commands. The 9 is missing because no marker ends its statement.
    EXPECT_EQ(scalarAsAdmin(db.path(), QStringLiteral("SELECT LIST(A, ',') FROM (SELECT A FROM DENEME_T ORDER BY A)"))
                  .toString(),
              QStringLiteral("5,7"));
    EXPECT_EQ(ini.readString(QStringLiteral("Z.E.L.P."), QStringLiteral("Sube"), {}), QStringLiteral("MERKEZ ŞUBE"));
    EXPECT_EQ(ini.readString(QStringLiteral("Z.E.L.P."), QStringLiteral("DepoRECORDNO"), {}), QStringLiteral("3"));
    EXPECT_EQ(ini.readString(QStringLiteral("Z.E.L.P."), QStringLiteral("Acik"), {}), QStringLiteral("1"));
    // The FLOAT value is written with a decimal comma and has to come back as the same text, not
    // with a point.
    EXPECT_EQ(ini.readString(QStringLiteral("Z.E.L.P."), QStringLiteral("Oran"), {}), QStringLiteral("1,5"));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("Z.E.L.P."), QStringLiteral("Silinecek")));
}

TEST(UpdateScript, StoppingAtTheQuestionsEndsTheRunAndSaysSo)
{
    testsupport::TestDatabase db;
    platform::db::Connection connection(service::updateConnection(db.path(), QStringLiteral("test")));
    testsupport::TempDir dir;
    platform::ini::IniFile ini(dir.file(QStringLiteral("ZELP.INI")));
    // The four lines a script begins with: its name, two more lines, here empty, and the text put
    // before the confirmation question. Items start at the fifth line.
    const QString header = QStringLiteral("KESME\r\n\r\n\r\nSoru\r\n");

    // A failed K statement answered No: "İŞLEM KESİLDİ." and nothing after it.
    auto run = runScript(header + QStringLiteral("UPDATE HIC_YOK SET A = 1\r\nK*****\r\nCREATE TABLE SONRA_T (A INTEGER)\r\nT*****\r\n"),
                         connection, &ini, [](const QString& q) { return q.endsWith(QStringLiteral("Onaylıyormusunuz")); },
                         dir.path());
    // The footer must follow the cut line directly, with only an empty line between, so nothing of
    // the CREATE TABLE was logged. The script's name and the next word stand together without a
    // blank, as the log writes them.
    EXPECT_TRUE(run.log.contains(QStringLiteral("K***** (NOT) UPDATE HIC_YOK SET A = 1\r\nİŞLEM KESİLDİ.\r\n\r\n   UPDATE KESMEİŞLEMİ KISMI")))
        << run.log.toStdString();
    EXPECT_FALSE(tableExists(db.path(), QStringLiteral("SONRA_T")));
    EXPECT_EQ(run.outcome.status, data::Outcome::Status::Failed);
    // A run that was cut carries a check whose detail names the item it stopped at; it is tested
    // first because the next line dereferences it.
    ASSERT_TRUE(run.outcome.check);
    EXPECT_EQ(run.outcome.check->detail, QStringLiteral("UPDATE HIC_YOK SET A = 1"));
    EXPECT_EQ(run.outcome.word, service::kResultPartial);

    // An INI failure answered No stops too, and leaves the result alone.
    QFile::remove(dir.file(QStringLiteral("UPDATE.LOG")));
    // Only the question ending in "Onaylıyormusunuz" is answered yes, so the run starts and then
    // stops at its first failure: xx is no INTEGER.
    run = runScript(header + QStringLiteral("INIYAZ\r\nINTEGER\r\nA\r\nB\r\nxx\r\nCREATE TABLE SONRA_T (A INTEGER)\r\nT*****\r\n"),
                    connection, &ini, [](const QString& q) { return q.endsWith(QStringLiteral("Onaylıyormusunuz")); },
                    dir.path());
    EXPECT_TRUE(run.log.contains(QStringLiteral("INIYAZ (NOT) INTEGER A B xx\r\nİŞLEM KESİLDİ.\r\n")));
    // No statement succeeded in either of the two cut runs, yet the words differ: the failed K
    // statement gave the partial result, the failed INI command leaves it at failure.
    EXPECT_EQ(run.outcome.word, service::kResultFailure);
    ASSERT_TRUE(run.outcome.check);
    EXPECT_EQ(run.outcome.check->detail, QStringLiteral("INIYAZ INTEGER A B xx"));
    EXPECT_FALSE(tableExists(db.path(), QStringLiteral("SONRA_T")));

    // Refusing the first question logs nothing.
    QFile::remove(dir.file(QStringLiteral("UPDATE.LOG")));
    // The emptiness checked below depends on the log having been removed just before: runScript
    // reads back whatever UPDATE.LOG lies in the folder, an earlier run's too.
    run = runScript(header + QStringLiteral("CREATE TABLE SONRA_T (A INTEGER)\r\nT*****\r\n"), connection, &ini,
                    [](const QString&) { return false; }, dir.path());
    EXPECT_EQ(run.outcome.status, data::Outcome::Status::Unchanged);
    EXPECT_TRUE(run.log.isEmpty());
    EXPECT_FALSE(tableExists(db.path(), QStringLiteral("SONRA_T")));
}

namespace {

// A program folder with an update script, and a copy of the template
// database to pick.
struct RunnerFixture {
    testsupport::TempDir programFolder;
    testsupport::TestDatabase db;
    QString script;

    // The script has to be on disk before a form is given its path. programFolder is declared
    // above script and so already exists when the file name is built from it.
    explicit RunnerFixture(const QString& text)
    {
        script = programFolder.file(QStringLiteral("deneme.UDP"));
        testsupport::writeFile(script, platform::text::toCp1254(text));
    }

    QString logPath() const { return service::updateLogPath(programFolder.path()); }
};

// Counts the rows the runner recorded for a script, where name is the script's first line and word
// its result. Each of the other columns must hold its fixed value as well, the timestamp included,
// which is a constant and not the time of the run. A row that differs in one column counts as 0.
int updateRows(const QString& database, const QString& name, const QString& word)
{
    return scalarAsAdmin(database, QStringLiteral("SELECT COUNT(*) FROM ZELPUPDATE WHERE UPDATE_NAME = '%1' AND "
                                                  "UPDATE_BASARI = '%2' AND UPDATE_ID = 1 AND UPDATE_YAPIM = 'OTOMATIK' "
                                                  "AND UPDATE_TIMESTAMP = TIMESTAMP '2001-01-01 15:15:15'")
                                       .arg(name, word))
        .toInt();
}

}  // namespace

TEST(UpdateRunner, AppliesTheScriptToThePickedDatabaseAfterItsBackup)
{
    RunnerFixture f(QStringLiteral("EKLEME\r\n\r\n\r\nTablo eklenecek.\r\nCREATE TABLE YENI_T (A INTEGER)\r\nT*****\r\n"));
    service::txt_update::TForm1 form(f.script, f.programFolder.path());
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("E_VORN UPDATE (") + f.script + u')');

    MessageResponder responder(MsgButton::Yes);
    testsupport::ModalWatchdog watchdog(20000);
    // The click below carries out the whole run, from the pick to the last message, before it
    // returns. The dialog's answer, the responder and the watchdog must all be in place by then.
    servicetest::typeIntoNextFileDialog(f.db.path());
    QTest::mouseClick(form.Button1, Qt::LeftButton);

    ASSERT_FALSE(responder.messages().empty());
    // The confirmation is among the messages too, so the last one is taken, not the first.
    EXPECT_EQ(responder.messages().back().text, QStringLiteral("UPDATE İŞLEMİ TAMAMLANDI ...."));
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(tableExists(f.db.path(), QStringLiteral("YENI_T")));
    EXPECT_EQ(updateRows(f.db.path(), QStringLiteral("EKLEME"), service::kResultSuccess), 1);
    const QString log = readCp1254(f.logPath());
    EXPECT_TRUE(log.contains(QStringLiteral("T***** ( OK) CREATE TABLE YENI_T (A INTEGER)\r\n")));
    EXPECT_TRUE(log.endsWith(QStringLiteral("   UPDATE EKLEMEİŞLEMİ BAŞARILI İLE TAMAMLANDI\r\n\r\n")));
    // The backup was made before the script: it opens and lacks the new table.
    const QStringList backups = QDir(service::updateFolder(f.programFolder.path()))
                                    .entryList({QStringLiteral("*.gdb")}, QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    // The table is in the picked database and not in the copy, which can only be so if the copy
    // was taken before the statement ran.
    EXPECT_FALSE(tableExists(QDir(service::updateFolder(f.programFolder.path())).filePath(backups[0]),
                             QStringLiteral("YENI_T")));
}

// A failed statement answered "Hayır": what ran before stays committed, and
// the last message says the run was cut, names the statement and the backup
// made before the run, and how to restore it.
TEST(UpdateRunner, ACutRunEndsWithTheCutMessage)
{
    RunnerFixture f(QStringLiteral("KESILEN\r\n\r\n\r\nSoru\r\n"
                                   "CREATE TABLE ONCE_T (A INTEGER)\r\nT*****\r\n"
                                   "UPDATE HIC_YOK SET A = 1\r\nK*****\r\n"
                                   "CREATE TABLE SONRA_T (A INTEGER)\r\nT*****\r\n"));
    service::txt_update::TForm1 form(f.script, f.programFolder.path());
    form.show();
    // No goes only to the question whether to continue after the failure. The confirmation before
    // it gets a yes, or the run would not begin and nothing would be cut.
    MessageResponder responder([](const Message& m) {
        return m.text.contains(QStringLiteral("Devam etmek istermisiniz")) ? MsgButton::No : MsgButton::Yes;
    });
    testsupport::ModalWatchdog watchdog(20000);
    servicetest::typeIntoNextFileDialog(f.db.path());
    QTest::mouseClick(form.Button1, Qt::LeftButton);

    // The program chooses the backup's file name, so the test finds it by listing the folder;
    // exactly one file is expected there.
    const QStringList backups = QDir(service::updateFolder(f.programFolder.path()))
                                    .entryList({QStringLiteral("*.gdb")}, QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    const QString backup = QDir(service::updateFolder(f.programFolder.path())).filePath(backups[0]);
    ASSERT_FALSE(responder.messages().empty());
    const Message& last = responder.messages().back();
    EXPECT_EQ(last.kind, platform::ui::MsgKind::Error);
    for (const QString& part : {QStringLiteral("YARIDA KESİLDİ"), QStringLiteral("UPDATE HIC_YOK SET A = 1"),
                                QDir::toNativeSeparators(backup), QStringLiteral("ZELP_RESTORE")})
        EXPECT_TRUE(last.text.contains(part)) << part.toStdString() << "\n" << last.text.toStdString();
    // The completion text must not have appeared at any point, not just not at the end.
    for (const Message& m : responder.messages())
        EXPECT_NE(m.text, QStringLiteral("UPDATE İŞLEMİ TAMAMLANDI ...."));

    EXPECT_TRUE(tableExists(f.db.path(), QStringLiteral("ONCE_T")));
    EXPECT_FALSE(tableExists(f.db.path(), QStringLiteral("SONRA_T")));
    // The backup lacks even the table that was committed before the cut, so restoring it goes back
    // to before the first statement.
    EXPECT_FALSE(tableExists(backup, QStringLiteral("ONCE_T")));
    // A run cut halfway is still recorded in the database, with the partial result.
    EXPECT_EQ(updateRows(f.db.path(), QStringLiteral("KESILEN"), service::kResultPartial), 1);
    EXPECT_TRUE(readCp1254(f.logPath()).contains(QStringLiteral("İŞLEM KESİLDİ.\r\n")));
}

TEST(UpdateRunner, AScriptOfOnlyIniCommandsFailsAndIsRecordedUnlessItIsP_TO_PS)
{
    for (const QString& name : {QStringLiteral("SADECE INI"), QStringLiteral("P_TO_PS.TXT")}) {
        // The two scripts differ only in their first line, the name, so the different outcome
        // below can come from nothing else.
        RunnerFixture f(name + QStringLiteral("\r\n\r\n\r\nSoru\r\nINIYAZ\r\nSTRING\r\nZ.E.L.P.\r\nSube\r\nX\r\n"));
        service::txt_update::TForm1 form(f.script, f.programFolder.path());
        form.show();
        MessageResponder responder(MsgButton::Yes);
        testsupport::ModalWatchdog watchdog(20000);
        servicetest::typeIntoNextFileDialog(f.db.path());
        QTest::mouseClick(form.Button1, Qt::LeftButton);

        QStringList texts;
        for (const Message& m : responder.messages())
            texts << m.text;
        EXPECT_TRUE(texts.contains(QStringLiteral("Datanın update işleminde aksama oldu lütfen. Kontrol Ediniz.")));
        EXPECT_EQ(texts.constLast(), QStringLiteral("İşlem başarısız oldu"));
        // After a failed run the window stays open, unlike after a completed or a cut-short backup
        // step, so the test closes it itself before the next round.
        EXPECT_TRUE(form.isVisible());
        // SADECE INI leaves one failure row, P_TO_PS.TXT none, though both show the same messages.
        EXPECT_EQ(updateRows(f.db.path(), name, service::kResultFailure), name == QStringLiteral("P_TO_PS.TXT") ? 0 : 1)
            << name.toStdString();
        form.close();
    }
}

TEST(UpdateRunner, ABackupThatFailsStopsTheRunnerBeforeAnyStatement)
{
    const QString text = QStringLiteral("EKLEME\r\n\r\n\r\nSoru\r\nCREATE TABLE YENI_T (A INTEGER)\r\nT*****\r\n");
    // The backup folder cannot be made; the file picked is no database.
    for (const bool folderBlocked : {true, false}) {
        RunnerFixture f(text);
        QString picked = f.db.path();
        if (folderBlocked) {
            // A plain file takes the name the backup folder needs, so the folder cannot be
            // created.
            testsupport::writeFile(f.programFolder.file(QStringLiteral("UPDATE")), "bir dosya");
        } else {
            picked = f.programFolder.file(QStringLiteral("BOZUK.GDB"));
            // The file exists and can be picked, but its bytes are no database, so the backup
            // fails at the source and not at the folder.
            testsupport::writeFile(picked, QByteArray(8192, 'x'));
        }
        service::txt_update::TForm1 form(f.script, f.programFolder.path());
        form.show();
        MessageResponder responder(MsgButton::Yes);
        testsupport::ModalWatchdog watchdog(20000);
        servicetest::typeIntoNextFileDialog(picked);
        QTest::mouseClick(form.Button1, Qt::LeftButton);

        // One message in all: the error came before the script's confirmation, which was therefore
        // not asked.
        ASSERT_EQ(responder.messages().size(), 1u) << folderBlocked;
        EXPECT_EQ(responder.messages()[0].text, QStringLiteral("İlgili dosyaya ulaşılamadı... yada GDB dosyası değil."));
        if (folderBlocked) {
            EXPECT_TRUE(responder.messages()[0].detail.endsWith(QDir::toNativeSeparators(QStringLiteral("/UPDATE Dosya Oluşturulamadı"))));
        }
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(tableExists(f.db.path(), QStringLiteral("YENI_T")));
        // No log either, since it is opened only when the run itself begins.
        EXPECT_FALSE(QFile::exists(f.logPath()));
    }
}

TEST(UpdateRunner, CancellingThePickDoesNothing)
{
    RunnerFixture f(QStringLiteral("EKLEME\r\n\r\n\r\nSoru\r\nCREATE TABLE YENI_T (A INTEGER)\r\nT*****\r\n"));
    service::txt_update::TForm1 form(f.script, f.programFolder.path());
    form.show();
    MessageResponder responder(MsgButton::Yes);
    testsupport::ModalWatchdog watchdog;
    servicetest::cancelNextFileDialog();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_TRUE(responder.messages().empty());
    EXPECT_TRUE(form.isVisible());
    // The backup folder is made only after a database has been picked; a cancelled pick must leave
    // the program folder as it was.
    EXPECT_FALSE(QDir(service::updateFolder(f.programFolder.path())).exists());
}

TEST(UpdateRunner, WithoutAScriptTheProgramEndsAtOnce)
{
    QProcess program;
    program.start(QStringLiteral(ZELP_TXT_UPDATE_PATH), {});
    // Returns false if the program cannot start or is still running after 20 seconds, so a window
    // left waiting for the user would fail here.
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 0);
}
