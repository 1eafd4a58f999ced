/*
 * Gives a script run its surroundings: a backup copied before it, the administrator's connection,
 * a transaction per statement, the log file and the row that records the run. The backup has to
 * succeed before the first statement, since each statement commits on its own and a later failure
 * takes nothing back. The functions share no state; the log object alone holds some, its open
 * file.
 */
#include "service/engine/UpdateRun.h"

#include "data/Backup.h"
#include "platform/db/UnitOfWork.h"
#include "platform/text/Cp1254.h"

#include <QDir>

namespace service {

QString updateFolder(const QString& programFolder) { return QDir(programFolder).filePath(QStringLiteral("UPDATE")); }

QString updateLogPath(const QString& programFolder)
{
    return QDir(updateFolder(programFolder)).filePath(QStringLiteral("UPDATE.LOG"));
}

QString backupBeforeUpdate(const QString& programFolder, const QString& database, const QString& adminPassword,
                           const QDateTime& when, const std::function<void(int step)>& step)
{
    const QString folder = updateFolder(programFolder);
    // mkpath also answers true for a folder that is already there, so a second run passes; when
    // the folder cannot be made, the throw comes before any copy is started.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        throw platform::db::DbError(
            QDir::toNativeSeparators(programFolder + QStringLiteral("/UPDATE")) + QStringLiteral(" Dosya Oluşturulamadı"), 0,
            {});
    const QString target = QDir(folder).filePath(data::backupFileName(when));
    data::backupDatabase(database, adminPassword, target, step);
    return target;
}

QString cutRunMessage(const QString& failedItem, const QString& backup, const QString& backupFolder)
{
    // The three-argument arg() fills the places in one pass, so a failed item that itself holds
    // "%2" is shown as it is; chained arg() calls would put the backup's path into it.
    return QStringLiteral("GÜNCELLEME YARIDA KESİLDİ; işlem tamamlanmadı.\r\n"
                          "Başarısız olan komut: %1\r\n"
                          "Bu komuttan önceki komutlar veritabanına işlendi, sonrakiler çalıştırılmadı.\r\n"
                          "Güncellemeden önce alınan yedek: %2\r\n"
                          "Veritabanını güncelleme öncesine döndürmek için bütün programları kapatınız, bu yedek "
                          "dosyasını yedek klasörüne (%3) kopyalayınız ve ZELP_RESTORE ile geri yükleyiniz.")
        .arg(failedItem, QDir::toNativeSeparators(backup), QDir::toNativeSeparators(backupFolder));
}

platform::db::ConnectionParams updateConnection(const QString& database, const QString& adminPassword)
{
    platform::db::ConnectionParams params;
    params.database = database;
    params.user = data::kBackupUser;
    params.password = adminPassword;
    params.charset = QStringLiteral("WIN1254");
    return params;
}

void runScriptStatement(platform::db::Connection& connection, const QString& statement)
{
    platform::db::UnitOfWork work(connection);
    platform::db::executeText(work.transaction(), statement);
    work.commit();
}

void recordUpdateRun(platform::db::Connection& connection, const QString& name, const QString& resultWord)
{
    platform::db::UnitOfWork work(connection);
    platform::db::Query q(work, QStringLiteral(
        "INSERT INTO ZELPUPDATE (UPDATE_ID, UPDATE_TIMESTAMP, UPDATE_NAME, UPDATE_BASARI, UPDATE_YAPIM) "
        "VALUES (1, :STAMP, :NAME, :BASARI, 'OTOMATIK')"));
    q.bind(QStringLiteral("STAMP"), QDateTime(QDate(2001, 1, 1), QTime(15, 15, 15)));
    q.bind(QStringLiteral("NAME"), name);
    q.bind(QStringLiteral("BASARI"), resultWord);
    q.execute();
    work.commit();
}

bool UpdateLogFile::open(const QString& path)
{
    // A QFile must be closed before its name is changed, so opening a second path first ends the
    // earlier log.
    close();
    m_file.setFileName(path);
    return m_file.open(QIODevice::WriteOnly | QIODevice::Append);
}

void UpdateLogFile::writeLine(const QString& line)
{
    // With no file open the line is dropped without an error, so a run can go on without its log.
    if (m_file.isOpen()) {
        m_file.write(platform::text::toCp1254(line + QStringLiteral("\r\n")));
        // Flushed at each line, so that what was logged is out of the program's buffer if it ends
        // abruptly.
        m_file.flush();
    }
}

void UpdateLogFile::close()
{
    if (m_file.isOpen())
        m_file.close();
}

}  // namespace service
