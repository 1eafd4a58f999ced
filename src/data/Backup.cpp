#include "data/Backup.h"

#include "platform/db/Services.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <openssl/evp.h>

#include <new>

namespace data {

const QString kBackupUser = QStringLiteral("SYSDBA");

const QString kBackupDiskFullText = QStringLiteral(
    "Yedek alınamadı: disk dolu.\r\nVeritabanı değiştirilmedi; yedeğin yazıldığı diskte yer açıp yeniden deneyiniz.");

QString defaultBackupFolder()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\zelp\\yedekler");
#else
    return QDir(QDir::homePath()).filePath(QStringLiteral("zelp/yedekler"));
#endif
}

QString backupFileName(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss")) + QStringLiteral(".gdb");
}

bool isBackupName(const QString& fileName)
{
    return fileName.endsWith(QStringLiteral(".gdb"), Qt::CaseInsensitive);
}

void backupDatabase(const QString& database, const QString& adminPassword, const QString& target,
                    const std::function<void(int step)>& step)
{
    const QString checksum = backupChecksumPath(target);
    QFile::remove(checksum);
    platform::db::Services services(database, kBackupUser, adminPassword);
    services.copyDatabase(target, step);
    // The checksum of the finished file, written whole or not at all.  A
    // backup left without one (it could not be written) is checked by the
    // restorer's other means.
    QFile made(target);
    if (!made.open(QIODevice::ReadOnly))
        return;
    BackupChecksum sum;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (qint64 n; (n = made.read(buffer.data(), buffer.size())) > 0;)
        sum.add(buffer.constData(), n);
    if (!made.atEnd())
        return;
    QSaveFile file(checksum);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(sum.hex().toLatin1() + "  " + QFile::encodeName(QFileInfo(target).fileName()) + '\n');
    file.commit();
}

QString backupChecksumPath(const QString& backup) { return backup + QStringLiteral(".sha256"); }

BackupChecksum::BackupChecksum() : m_context(EVP_MD_CTX_new())
{
    if (!m_context || EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr) != 1)
        throw std::bad_alloc();
}

BackupChecksum::~BackupChecksum() { EVP_MD_CTX_free(m_context); }

void BackupChecksum::add(const char* data, qint64 length) { EVP_DigestUpdate(m_context, data, size_t(length)); }

QString BackupChecksum::hex() const
{
    // The running sum stays as it is: the result is taken from a copy.
    EVP_MD_CTX* copy = EVP_MD_CTX_new();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const bool made =
        copy && EVP_MD_CTX_copy_ex(copy, m_context) == 1 && EVP_DigestFinal_ex(copy, digest, &length) == 1;
    EVP_MD_CTX_free(copy);
    if (!made)
        throw std::bad_alloc();
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex());
}

std::optional<QString> recordedBackupChecksum(const QString& backup)
{
    QFile file(backupChecksumPath(backup));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString line = QString::fromLatin1(file.readLine(4096)).trimmed();
    return line.section(u' ', 0, 0).toLower();
}

bool removeBackup(const QString& backup)
{
    if (!QFile::remove(backup))
        return false;
    QFile::remove(backupChecksumPath(backup));
    return true;
}

}  // namespace data
