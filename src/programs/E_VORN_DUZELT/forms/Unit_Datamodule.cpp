#include "Unit_Datamodule.h"

#include "data/SchemaVersion.h"
#include "service/repair/ServiceDatabase.h"

namespace duzelt {

TDataModule2::TDataModule2(data::SettingsFolders folders) : m_settings(data::readAppSettings(folders)) {}

platform::db::Connection& TDataModule2::IBD_ZELP()
{
    if (!m_connection.isOpen()) {
        m_connection.open(repair::serviceConnectionParams(m_settings));
        // An older database is left before anything reads or writes it.
        std::optional<data::UserMessage> outdated;
        try {
            outdated = data::outdatedDatabase(m_connection, m_settings.Name);
        } catch (const platform::db::DbError&) {
            m_connection.close();
            throw;
        }
        if (outdated) {
            m_connection.close();
            throw platform::db::DbError(outdated->text, 0, {});
        }
    }
    return m_connection;
}

}  // namespace duzelt
