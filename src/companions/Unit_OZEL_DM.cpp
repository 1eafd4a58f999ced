/*
 * Connects a list-report program to its database and decides whether it may go on.
 * DataModuleCreate works in a fixed order: read the settings, check that the database file exists,
 * open IBD_ZELP, then let refuseOutdatedDatabase judge the version. Each failing step shows its
 * own message and ends the sequence with its own Start value.
 */
#include "companions/Unit_OZEL_DM.h"

#include "data/SchemaVersion.h"

#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"

namespace companions {

const QString kZelpIniMissingMessage =
    QStringLiteral("Lütfen ZELP.INI dosyanızın bulunduğu alanda çalıştırınız. \n\r Yada ZELP.INI dosyanızı kontrol "
                   "ediniz\n\rProgramınız kapatılacaktır.");

bool refuseOutdatedDatabase(platform::db::Connection& connection, const QString& databaseName)
{
    try {
        const std::optional<data::Check> outdated = data::outdatedDatabase(connection, databaseName);
        if (!outdated) {
            if (const std::optional<data::Check> readOnly = data::readOnlyDatabase(connection, databaseName))
                platform::ui::showMessage(data::messageOf(*readOnly));
            return false;
        }
        platform::ui::showMessage(data::messageOf(*outdated));
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
    // Reached by an outdated database and by a DbError from either check, so a failed read-only
    // check also closes the connection.
    connection.close();
    return true;
}

TDataModule2::Start TDataModule2::DataModuleCreate(const data::SettingsFolders& folders)
{
    settings = data::readCompanionSettings(data::CompanionKind::ListReport, folders);
    // Tested before open(), so a missing file gets its own message rather than an attach error.
    if (data::databaseFileMissing(settings)) {
        platform::ui::messageDlg(kZelpIniMissingMessage, platform::ui::MsgKind::Error,
                                 unsigned(platform::ui::MsgButton::Yes));
        return Start::FileMissing;
    }
    try {
        IBD_ZELP.open(data::connectionParams(settings));
    } catch (const platform::db::DbError& e) {
        platform::ui::showMessage(platform::ui::technicalFailure(platform::ui::kAttachFailedText,
                                                                  platform::db::attachFailureDetail(e, settings.Name)));
        return Start::ConnectionFailed;
    }
    if (refuseOutdatedDatabase(IBD_ZELP, settings.Name))
        return Start::Outdated;
    return Start::Connected;
}

}  // namespace companions
