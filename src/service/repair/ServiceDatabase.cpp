#include "service/repair/ServiceDatabase.h"

#include "data/SchemaVersion.h"

#include <QFileInfo>

namespace repair {

platform::db::ConnectionParams serviceConnectionParams(const data::TAppSettings& settings)
{
    platform::db::ConnectionParams params;
    params.database = settings.Name;
    params.user = settings.UserName;
    params.password = settings.Password;
    params.role = settings.Role;
    params.charset = settings.CharacterSet;
    return params;
}

std::optional<data::UserMessage> openServiceDatabase(platform::db::Connection& connection,
                                                     const data::TAppSettings& settings)
{
    if (settings.usesDefaultDatabase && !QFileInfo::exists(settings.Name))
        return data::UserMessage{QStringLiteral("Data dosyanız bulunamamıştır.!\r\nProgram satıcınızla irtibata geçiniz."),
                                 0, settings.Name};
    try {
        connection.open(serviceConnectionParams(settings));
    } catch (const platform::db::DbError& e) {
        return data::UserMessage{
            QStringLiteral("InterBase kurulu değil veya aktif degil.!\r\nProgram satıcınızla irtibata geçiniz."), 0,
            settings.Name + QStringLiteral("\n") + e.message()};
    }
    std::optional<data::UserMessage> outdated;
    try {
        outdated = data::outdatedDatabase(connection, settings.Name);
    } catch (const platform::db::DbError& e) {
        outdated = data::UserMessage{
            QStringLiteral("Veri tablolarına erişimde hata oluştu.!\r\nProgram satıcınızla irtibata geçiniz."), 0,
            e.message()};
    }
    if (outdated)
        connection.close();
    return outdated;
}

}  // namespace repair
