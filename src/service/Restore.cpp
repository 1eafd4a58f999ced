#include "service/Restore.h"

#include "data/Backup.h"
#include "platform/db/Database.h"
#include "platform/db/Services.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include <sys/stat.h>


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

// Reads every row of every stored table of the copy, the engine's own
// included (views, external, temporary and monitoring tables left out); answers the table that cannot be read and
// the engine's text, or nothing.
std::optional<std::pair<QString, QString>> unreadableTable(const QString& database, const QString& adminPassword)
{
    platform::db::Connection connection(adminConnection(database, adminPassword));
    platform::db::Transaction tr(connection, platform::db::TransactionParams::reader());
    QStringList tables;
    {
        platform::db::Query q(tr, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) AS NAME FROM RDB$RELATIONS "
                                                 "WHERE RDB$VIEW_BLR IS NULL AND COALESCE(RDB$RELATION_TYPE, 0) = 0 "
                                                 "ORDER BY RDB$RELATION_NAME"));
        for (q.exec(); !q.eof(); q.next())
            tables << q.asString(QStringLiteral("NAME"));
    }
    for (const QString& table : tables) {
        try {
            platform::db::Query q(tr, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table));
            q.exec();
        } catch (const platform::db::DbError& e) {
            return std::make_pair(table, e.message());
        }
    }
    return std::nullopt;
}

// The file mode of `from` given to `to` (what a restored database replaces
// keeps its rights: a database readable by its group only stays so).
bool copyMode(const QString& from, const QString& to, QString* error)
{
    struct stat st {};
    if (::stat(QFile::encodeName(from).constData(), &st) != 0
        || ::chmod(QFile::encodeName(to).constData(), st.st_mode & 07777) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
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

QString oldDatabasePath(const QString& database, const QDateTime& when)
{
    return QDir(QFileInfo(database).path()).filePath(oldDatabaseName(when));
}

data::Outcome restoreBackup(const QString& backup, const QString& database, const QString& adminPassword,
                            const QDateTime& when, const std::function<void(qint64, qint64)>& progress)
{
    using namespace backup_restore;
    const QString work = workFileOf(database);
    const auto fail = [&](const QString& message, const QString& detail) {
        QFile::remove(work);
        return data::Outcome::failed(data::Check::error(message).withDetail(detail));
    };
    const auto refuse = [&](const QString& message, const QString& detail) {
        QFile::remove(work);
        return data::Outcome::refused(data::Check::error(message).withDetail(detail));
    };

    QString error;
    QFile::remove(work);
    if (!copyWhole(backup, work, &error, progress))
        return fail(QStringLiteral("Yedek dosyası kopyalanamadı. Veritabanı değiştirilmedi."), error);
    try {
        checkOpens(work, adminPassword);
    } catch (const platform::db::DbError& e) {
        return refuse(QStringLiteral("Seçilen yedek bir ZELP veritabanı olarak açılamadı. Veritabanı değiştirilmedi."),
                      e.message());
    }
    // A backup whose pages were damaged may still open and read its first
    // rows: the engine checks every page, and every table is read, before
    // the current file is touched.  The engine reports what its validation
    // found as an error, or (an older engine) as lines.
    const QString damaged = QStringLiteral("Seçilen yedek bozuk: veritabanı denetiminde hatalar bulundu. "
                                           "Veritabanı değiştirilmedi.");
    try {
        const QStringList report = platform::db::Services(work, data::kBackupUser, adminPassword).validate();
        if (!report.isEmpty())
            return refuse(damaged, report.join(u'\n'));
    } catch (const platform::db::DbError& e) {
        return refuse(damaged, e.message());
    }
    try {
        if (const auto bad = unreadableTable(work, adminPassword))
            return refuse(QStringLiteral("Seçilen yedek bozuk: %1 tablosu okunamadı. Veritabanı değiştirilmedi.")
                              .arg(bad->first),
                          bad->second);
    } catch (const platform::db::DbError& e) {
        return refuse(damaged, e.message());
    }

    const bool current = QFileInfo::exists(database);
    if (current && !copyMode(database, work, &error))
        return fail(QStringLiteral("Yedeğe mevcut veritabanının dosya izinleri verilemedi. Veritabanı değiştirilmedi."),
                    error);
    if (current) {
        int others = 0;
        try {
            others = otherAttachments(database, adminPassword);
        } catch (const platform::db::DbError& e) {
            // A current file that does not open as a database is replaced;
            // one that is held by another program is not.
            if (e.isLockConflict())
                return refuse(QStringLiteral("Veritabanı başka bir program tarafından kullanılıyor. "
                                             "Veritabanı değiştirilmedi."),
                              e.message());
        }
        if (others > 0)
            return refuse(QStringLiteral("Veritabanına bağlı %1 program var (MON$ATTACHMENTS). Önce E_VORN ve "
                                         "diğer programları kapatınız. Veritabanı değiştirilmedi.")
                              .arg(others),
                          QString());
        if (!renameNew(database, oldDatabasePath(database, when), &error))
            return fail(QStringLiteral("Mevcut veritabanı eski adına taşınamadı. Veritabanı değiştirilmedi."), error);
    }
    if (!renameNew(work, database, &error)) {
        if (current)
            QFile(oldDatabasePath(database, when)).rename(database);
        return fail(QStringLiteral("Yedek yerine konulamadı. Veritabanı değiştirilmedi."), error);
    }
    return data::Outcome::writtenAs(0);
}

}  // namespace service
