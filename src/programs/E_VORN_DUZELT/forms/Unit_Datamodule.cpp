#include "Unit_Datamodule.h"

#include "service/repair/ServiceDatabase.h"

namespace duzelt {

TDataModule2::TDataModule2(data::SettingsFolders folders) : m_settings(data::readAppSettings(folders)) {}

platform::db::Connection& TDataModule2::IBD_ZELP()
{
    if (!m_connection.isOpen())
        m_connection.open(repair::serviceConnectionParams(m_settings));
    return m_connection;
}

}  // namespace duzelt
