#include "data/Backup.h"

#include "platform/db/Services.h"

#include <QDir>

namespace data {

const QString kBackupUser = QStringLiteral("SYSDBA");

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
    platform::db::Services services(database, kBackupUser, adminPassword);
    services.copyDatabase(target, step);
}

}  // namespace data
