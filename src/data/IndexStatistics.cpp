#include "data/IndexStatistics.h"

#include "data/Backup.h"

#include <QStringList>

namespace data {

int refreshIndexStatistics(platform::db::Connection& owner)
{
    platform::db::Transaction work(owner);
    QStringList names;
    {
        platform::db::Query q(work, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES"
                                                   " WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"
                                                   " AND COALESCE(RDB$INDEX_INACTIVE, 0) = 0 ORDER BY 1"));
        for (q.exec(); !q.eof(); q.next())
            names << q.value(0).toString();
    }
    for (QString name : std::as_const(names)) {
        // The name as the engine holds it, quoted (and a quote in it doubled).
        name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        platform::db::executeText(work, QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(name));
    }
    work.commit();
    return int(names.size());
}

int refreshIndexStatistics(const QString& database, const QString& adminPassword)
{
    platform::db::ConnectionParams params;
    params.database = database;
    params.user = kBackupUser;
    params.password = adminPassword;
    platform::db::Connection owner(params);
    return refreshIndexStatistics(owner);
}

}  // namespace data
