#include "service/Restore.h"

#include "data/Backup.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>


namespace service {

namespace backup_restore {

// The work file beside the database that the backup is copied into.
QString workFileOf(const QString& database) { return database + QStringLiteral(".restore.part"); }

platform::db::ConnectionParams adminConnection(const QString& database, const QString& adminPassword)
{
    platform::db::ConnectionParams params;
    params.database = database;
    params.user = data::kBackupUser;
    params.password = adminPassword;
    return params;
}

// Copies in pieces of 64 KiB; a short write or a read error is a failure.
bool copyWhole(const QString& from, const QString& to, QString* error,
               const std::function<void(qint64, qint64)>& progress)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = source.errorString();
        return false;
    }
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = target.errorString();
        return false;
    }
    const qint64 total = source.size();
    qint64 done = 0;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = source.read(buffer.data(), buffer.size());
        if (n < 0) {
            *error = source.errorString();
            return false;
        }
        if (n == 0)
            break;
        if (target.write(buffer.constData(), n) != n) {
            *error = target.errorString();
            return false;
        }
        done += n;
        if (progress)
            progress(done, total);
    }
    if (!target.flush() || done != total) {
        *error = target.errorString();
        return false;
    }
    target.close();
    if (target.error() != QFileDevice::NoError || QFileInfo(to).size() != total) {
        *error = target.errorString();
        return false;
    }
    return true;
}

// Other attachments to the database than our own (the engine's own
// system attachments left out).
int otherAttachments(const QString& database, const QString& adminPassword)
{
    platform::db::Connection connection(adminConnection(database, adminPassword));
    platform::db::Transaction tr(connection, platform::db::TransactionParams::reader());
    platform::db::Query q(tr, QStringLiteral("SELECT COUNT(*) AS N FROM MON$ATTACHMENTS "
                                             "WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"));
    q.exec();
    return int(q.asInt(QStringLiteral("N")));
}

// Opens the copy and reads from it: it must be a database of the books.
void checkOpens(const QString& database, const QString& adminPassword)
{
    platform::db::Connection connection(adminConnection(database, adminPassword));
    platform::db::Transaction tr(connection, platform::db::TransactionParams::reader());
    platform::db::Query q(tr, QStringLiteral("SELECT COUNT(*) AS N FROM ZELPAPPOPTIONS"));
    q.exec();
}

// A rename that never replaces an existing file.
bool renameNew(const QString& from, const QString& to, QString* error)
{
    if (QFileInfo::exists(to)) {
        *error = QStringLiteral("%1 zaten var.").arg(QDir::toNativeSeparators(to));
        return false;
    }
    QFile file(from);
    if (!file.rename(to)) {
        *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace backup_restore

QString restoreBackupFolder(const QString& programFolder)
{
    const platform::ini::IniFile ini(QDir(programFolder).filePath(QStringLiteral("ZELP.INI")));
    return ini.readString(QStringLiteral("Z.E.L.P."), QStringLiteral("YEDEKPATH"), data::defaultBackupFolder());
}

QStringList backupFolderEntries(const QString& folder)
{
    const QDir dir(folder);
    QStringList entries;
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        entries << u'[' + sub + u']';
    for (const QString& file : dir.entryList(QDir::Files, QDir::Name))
        if (data::isBackupName(file))
            entries << file;
    return entries;
}

QString oldDatabaseName(const QDateTime& when) { return QStringLiteral("eski") + data::backupFileName(when); }

RestoreResult restoreBackup(const QString& backup, const QString& database, const QString& adminPassword,
                            const QDateTime& when, const std::function<void(qint64, qint64)>& progress)
{
    using namespace backup_restore;
    RestoreResult result;
    const QString work = workFileOf(database);
    const auto fail = [&](const QString& message, const QString& detail) {
        QFile::remove(work);
        result.message = message;
        result.detail = detail;
        return result;
    };

    QString error;
    QFile::remove(work);
    if (!copyWhole(backup, work, &error, progress))
        return fail(QStringLiteral("Yedek dosyası kopyalanamadı. Veritabanı değiştirilmedi."), error);
    try {
        checkOpens(work, adminPassword);
    } catch (const platform::db::DbError& e) {
        return fail(QStringLiteral("Seçilen yedek bir ZELP veritabanı olarak açılamadı. Veritabanı değiştirilmedi."),
                    e.message());
    }

    const bool current = QFileInfo::exists(database);
    if (current) {
        int others = 0;
        try {
            others = otherAttachments(database, adminPassword);
        } catch (const platform::db::DbError& e) {
            // A current file that does not open as a database is replaced;
            // one that is held by another program is not.
            if (e.isLockConflict())
                return fail(QStringLiteral("Veritabanı başka bir program tarafından kullanılıyor. "
                                           "Veritabanı değiştirilmedi."),
                            e.message());
        }
        if (others > 0)
            return fail(QStringLiteral("Veritabanına bağlı %1 program var (MON$ATTACHMENTS). Önce E_VORN ve "
                                       "diğer programları kapatınız. Veritabanı değiştirilmedi.")
                            .arg(others),
                        QString());
        result.oldFile = QDir(QFileInfo(database).path()).filePath(oldDatabaseName(when));
        if (!renameNew(database, result.oldFile, &error)) {
            result.oldFile.clear();
            return fail(QStringLiteral("Mevcut veritabanı eski adına taşınamadı. Veritabanı değiştirilmedi."), error);
        }
    }
    if (!renameNew(work, database, &error)) {
        if (current)
            QFile(result.oldFile).rename(database);
        result.oldFile.clear();
        return fail(QStringLiteral("Yedek yerine konulamadı. Veritabanı değiştirilmedi."), error);
    }
    result.restored = true;
    return result;
}

}  // namespace service
