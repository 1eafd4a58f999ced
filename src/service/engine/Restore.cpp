#include "service/engine/Restore.h"

#include "data/Backup.h"
#include "data/SchemaVersion.h"
#include "platform/db/Database.h"
#include "platform/db/Services.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


namespace service {

namespace backup_restore {

platform::db::ConnectionParams adminConnection(const QString& database, const QString& adminPassword)
{
    platform::db::ConnectionParams params;
    params.database = database;
    params.user = data::kBackupUser;
    params.password = adminPassword;
    return params;
}

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A file descriptor closed on every path.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    bool close()
    {
        const int fd = std::exchange(m_fd, -1);
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// Copies `from` into the new file `to`, made with the mode and owner of
// `rights` before its first byte and written through to the disk.  A short
// write or a read error is a failure.
bool copyWhole(const QString& from, const QString& to, const QString& rights, QString* error,
               const std::function<void(qint64, qint64)>& progress)
{
    struct stat ref {};
    if (::stat(QFile::encodeName(rights).constData(), &ref) != 0) {
        *error = systemError();
        return false;
    }
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = source.errorString();
        return false;
    }
    Fd target(::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (target.get() < 0 || ::fchmod(target.get(), ref.st_mode & 07777) != 0) {
        *error = systemError();
        return false;
    }
    // Another owner only where this user may give it (the administrator).
    if ((ref.st_uid != ::geteuid() || ref.st_gid != ::getegid())
        && ::fchown(target.get(), ref.st_uid, ref.st_gid) != 0 && errno != EPERM) {
        *error = systemError();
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
        for (qint64 written = 0; written < n;) {
            const ssize_t w = ::write(target.get(), buffer.constData() + written, size_t(n - written));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                *error = systemError();
                return false;
            }
            written += w;
        }
        done += n;
        if (progress)
            progress(done, total);
    }
    if (done != total || ::fsync(target.get()) != 0 || !target.close()) {
        *error = done != total ? source.errorString() : systemError();
        return false;
    }
    return true;
}

// The folder's entries written through to the disk (a rename in it, a new
// name).
void syncFolder(const QString& path)
{
    Fd folder(::open(QFile::encodeName(QFileInfo(path).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
}

// What a restore stopped by a kill left beside the database: its work file,
// and the old name given to the database just before the rename that did
// not come (a second name of the very same file).
void removeLeftovers(const QString& database, const QString& work)
{
    QFile::remove(work);
    struct stat current {};
    if (::stat(QFile::encodeName(database).constData(), &current) != 0)
        return;
    const QDir folder = QFileInfo(database).dir();
    for (const QString& name : folder.entryList({QStringLiteral("eski*")}, QDir::Files | QDir::Hidden)) {
        struct stat other {};
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        if (::lstat(path.constData(), &other) == 0 && S_ISREG(other.st_mode) && other.st_dev == current.st_dev
            && other.st_ino == current.st_ino)
            ::unlink(path.constData());
    }
}

// Other attachments to the database than our own (the engine's own system
// attachments left out), and whether it is shut down (an upgrade holds it).
struct DatabaseUse {
    int others = 0;
    bool shutDown = false;
};
DatabaseUse databaseUse(const QString& database, const QString& adminPassword)
{
    platform::db::Connection connection(adminConnection(database, adminPassword));
    platform::db::Transaction tr(connection, platform::db::TransactionParams::reader());
    platform::db::Query q(tr, QStringLiteral("SELECT (SELECT COUNT(*) FROM MON$ATTACHMENTS "
                                             "WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0) "
                                             "AS N, MON$SHUTDOWN_MODE AS SHUT FROM MON$DATABASE"));
    q.exec();
    return {int(q.asInt(QStringLiteral("N"))), q.asInt(QStringLiteral("SHUT")) != 0};
}

// Opens the copy and reads from it: it must be a database of the books.
// Answers its structure version.
int openedVersion(const QString& database, const QString& adminPassword)
{
    platform::db::Connection connection(adminConnection(database, adminPassword));
    {
        platform::db::Transaction tr(connection, platform::db::TransactionParams::reader());
        platform::db::Query q(tr, QStringLiteral("SELECT COUNT(*) AS N FROM ZELPAPPOPTIONS"));
        q.exec();
    }
    return data::databaseSchemaVersion(connection);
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

// How long the engine's validation of a file of `bytes` may take: two
// minutes, and one more for every 128 MiB.
std::chrono::seconds validationLimit(qint64 bytes)
{
    return std::chrono::seconds(120 + 60 * (bytes / (qint64(128) << 20)));
}

data::Outcome failed(const QString& message, const QString& detail)
{
    return data::Outcome::failed(data::Check::error(message).withDetail(detail));
}

data::Outcome refused(const QString& message, const QString& detail)
{
    return data::Outcome::refused(data::Check::error(message).withDetail(detail));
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

QString restoreWorkFile(const QString& database) { return database + QStringLiteral(".restore.part"); }

QString olderBackupMessage(int backupVersion, const QString& database)
{
    return QStringLiteral("Seçilen yedek programın bu sürümünden eski bir veritabanı (yedeğin sürümü %1, gereken "
                          "sürüm %2).\r\nGeri yüklenirse programlar onu açmaz: geri yüklemeden sonra bütün "
                          "programları kapatıp şu komutla yükseltiniz:\r\n%3 %4")
        .arg(backupVersion)
        .arg(data::programSchemaVersion())
        .arg(data::kUpgradeCommand, QDir::toNativeSeparators(database));
}

BackupRestore::BackupRestore(QString backup, QString database, QString adminPassword)
    : m_backup(std::move(backup)),
      m_database(std::move(database)),
      m_password(std::move(adminPassword)),
      m_work(restoreWorkFile(m_database))
{
}

BackupRestore::~BackupRestore()
{
    if (m_copied)
        QFile::remove(m_work);
}

void BackupRestore::step(RestoreStep s) const
{
    if (m_step)
        m_step(s);
}

data::Outcome BackupRestore::copy(const std::function<void(qint64, qint64)>& progress)
{
    using namespace backup_restore;
    backup_restore::removeLeftovers(m_database, m_work);
    step(RestoreStep::Copy);
    // The copy is a copy of the books: it takes the rights of the database
    // it replaces (a missing one: of the backup) from its first byte.
    const QString rights = QFileInfo::exists(m_database) ? m_database : m_backup;
    QString error;
    if (!copyWhole(m_backup, m_work, rights, &error, progress)) {
        QFile::remove(m_work);
        return failed(QStringLiteral("Yedek dosyası kopyalanamadı. Veritabanı değiştirilmedi."), error);
    }
    m_copied = true;
    try {
        m_version = openedVersion(m_work, m_password);
    } catch (const platform::db::DbError& e) {
        m_copied = false;
        QFile::remove(m_work);
        return refused(QStringLiteral("Seçilen yedek bir ZELP veritabanı olarak açılamadı. Veritabanı değiştirilmedi."),
                       e.message());
    }
    return data::Outcome::writtenAs(0);
}

data::Outcome BackupRestore::install(const QDateTime& when)
{
    using namespace backup_restore;
    if (!m_copied)
        return failed(QStringLiteral("Yedek dosyası kopyalanamadı. Veritabanı değiştirilmedi."), QString());
    // Whatever stops the restore from here, the copy goes with the object.
    step(RestoreStep::Check);
    // A backup whose pages were damaged may still open and read its first
    // rows: the engine checks every page, and every table is read, before
    // the current file is touched.  The engine reports what its validation
    // found as an error, or (an older engine) as lines.
    const QString damaged = QStringLiteral("Seçilen yedek bozuk: veritabanı denetiminde hatalar bulundu. "
                                           "Veritabanı değiştirilmedi.");
    // The engine may wait on a damaged file without end: a validation that
    // has not ended in its time refuses the backup like a damaged one.
    const std::chrono::seconds limit = validationLimit(QFileInfo(m_work).size());
    try {
        const QStringList report = platform::db::Services(m_work, data::kBackupUser, m_password).validate(limit);
        if (!report.isEmpty())
            return refused(damaged, report.join(u'\n'));
    } catch (const platform::db::ServiceTimedOut& e) {
        return refused(QStringLiteral("Seçilen yedek bozuk ya da denetlenemiyor: veritabanı denetimi %1 saniyede "
                                      "bitmedi. Veritabanı değiştirilmedi.")
                           .arg(limit.count()),
                       e.message());
    } catch (const platform::db::DbError& e) {
        return refused(damaged, e.message());
    }
    try {
        if (const auto bad = unreadableTable(m_work, m_password))
            return refused(QStringLiteral("Seçilen yedek bozuk: %1 tablosu okunamadı. Veritabanı değiştirilmedi.")
                               .arg(bad->first),
                           bad->second);
    } catch (const platform::db::DbError& e) {
        return refused(damaged, e.message());
    }

    const bool current = QFileInfo::exists(m_database);
    const QString old = oldDatabasePath(m_database, when);
    if (current) {
        DatabaseUse use;
        try {
            use = databaseUse(m_database, m_password);
        } catch (const platform::db::DbError& e) {
            // A current file that does not open as a database is replaced;
            // one that is held by another program is not.
            if (e.isLockConflict())
                return refused(QStringLiteral("Veritabanı başka bir program tarafından kullanılıyor. "
                                              "Veritabanı değiştirilmedi."),
                               e.message());
        }
        if (use.shutDown)
            return refused(QStringLiteral("Veritabanı yükseltiliyor ya da yükseltmesi yarıda kaldı "
                                          "(scripts/upgrade-database). Yükseltme bitince yeniden deneyiniz; yarıda "
                                          "kaldıysa önce scripts/upgrade-database komutunu yeniden çalıştırınız. "
                                          "Veritabanı değiştirilmedi."),
                           QString());
        if (use.others > 0)
            return refused(QStringLiteral("Veritabanına bağlı %1 program var (MON$ATTACHMENTS). Önce E_VORN ve "
                                          "diğer programları kapatınız. Veritabanı değiştirilmedi.")
                               .arg(use.others),
                           QString());
        // The old file keeps a second name; the database's own name is
        // never without a file.
        step(RestoreStep::Link);
        if (::link(QFile::encodeName(m_database).constData(), QFile::encodeName(old).constData()) != 0)
            return failed(QStringLiteral("Mevcut veritabanı eski adına taşınamadı. Veritabanı değiştirilmedi."),
                          errno == EEXIST ? QStringLiteral("%1 zaten var.").arg(QDir::toNativeSeparators(old))
                                          : systemError());
    }
    step(RestoreStep::Rename);
    if (::rename(QFile::encodeName(m_work).constData(), QFile::encodeName(m_database).constData()) != 0) {
        const QString error = systemError();
        if (current)
            ::unlink(QFile::encodeName(old).constData());
        return failed(QStringLiteral("Yedek yerine konulamadı. Veritabanı değiştirilmedi."), error);
    }
    m_copied = false;
    syncFolder(m_database);
    return data::Outcome::writtenAs(0);
}

data::Outcome restoreBackup(const QString& backup, const QString& database, const QString& adminPassword,
                            const QDateTime& when, const std::function<void(qint64, qint64)>& progress)
{
    BackupRestore restore(backup, database, adminPassword);
    const data::Outcome copied = restore.copy(progress);
    if (!copied.written())
        return copied;
    return restore.install(when);
}

}  // namespace service
