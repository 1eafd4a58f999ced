#include "data/SchemaVersion.h"

#include "platform/db/DbErrorText.h"

#include <QDir>

namespace data {

const QString kUpgradeCommand = QStringLiteral("scripts/upgrade-database");

int programSchemaVersion()
{
    return ZELP_SCHEMA_VERSION;
}

int databaseSchemaVersion(platform::db::Connection& connection)
{
    platform::db::Transaction reader(connection, platform::db::TransactionParams::reader());
    platform::db::Query recorded(
        reader, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ZELPSURUM'"));
    if (recorded.scalar().toInt() == 0)
        return 0;
    platform::db::Query version(reader, QStringLiteral("SELECT COALESCE(MAX(SURUM), 0) FROM ZELPSURUM"));
    return version.scalar().toInt();
}

std::optional<Check> outdatedDatabase(platform::db::Connection& connection, const QString& databaseName)
{
    const int version = databaseSchemaVersion(connection);
    if (version >= programSchemaVersion())
        return std::nullopt;
    return Check::error(
        QStringLiteral("Veritabanınız programın bu sürümünden eski (veritabanı sürümü %1, gereken sürüm %2).\r\n"
                       "Program bu veritabanıyla çalışmaz; veritabanına hiçbir şey yazılmadı.\r\n"
                       "Veritabanını yükseltmek için bütün programları kapatıp şu komutu çalıştırınız:\r\n"
                       "%3 %4")
            .arg(version)
            .arg(programSchemaVersion())
            .arg(kUpgradeCommand, databaseName))
        .withDetail(databaseName);
}

std::optional<Check> readOnlyDatabase(platform::db::Connection& connection, const QString& databaseName)
{
    platform::db::Transaction reader(connection, platform::db::TransactionParams::reader());
    platform::db::Query state(reader, QStringLiteral("SELECT MON$READ_ONLY FROM MON$DATABASE"));
    if (state.scalar().toInt() == 0)
        return std::nullopt;
    Check told = Check::warning(
                     QStringLiteral("Veritabanı salt okunur açıldı: bu programda yapılacak hiçbir kayıt "
                                    "kaydedilemez (belgeler, kartlar, ayarlar).\r\n")
                     + platform::db::readOnlyWayOn(databaseName))
                     .withDetail(QDir::toNativeSeparators(databaseName));
    told.stops = false;
    return told;
}

}  // namespace data
