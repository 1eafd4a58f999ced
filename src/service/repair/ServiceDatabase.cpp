#include "service/repair/ServiceDatabase.h"

#include "data/SchemaVersion.h"
#include "platform/db/DbErrorText.h"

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

std::optional<data::Check> openServiceDatabase(platform::db::Connection& connection,
                                               const data::TAppSettings& settings, std::optional<data::Check>* note)
{
    if (settings.usesDefaultDatabase && !QFileInfo::exists(settings.Name))
        return data::Check::error(QStringLiteral("Data dosyanız bulunamamıştır.!\r\nProgram satıcınızla irtibata geçiniz."))
            .withDetail(settings.Name);
    try {
        connection.open(serviceConnectionParams(settings));
    } catch (const platform::db::DbError& e) {
        return data::Check::error(platform::db::startupAttachText(e, settings.Name))
            .withDetail(platform::db::attachFailureDetail(e, settings.Name));
    }
    std::optional<data::Check> outdated;
    try {
        outdated = data::outdatedDatabase(connection, settings.Name);
    } catch (const platform::db::DbError& e) {
        outdated = data::Check::error(
                       QStringLiteral("Veri tablolarına erişimde hata oluştu.!\r\nProgram satıcınızla irtibata geçiniz."))
                       .withDetail(e.message());
    }
    if (outdated) {
        connection.close();
        return outdated;
    }
    if (note) {
        try {
            *note = data::readOnlyDatabase(connection, settings.Name);
        } catch (const platform::db::DbError&) {
            note->reset();
        }
    }
    return std::nullopt;
}

}  // namespace repair
