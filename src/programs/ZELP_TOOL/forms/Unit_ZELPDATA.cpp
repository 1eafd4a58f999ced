/*
 * Holds the tool's connection together with the settings it is opened from, and turns an engine
 * error on closing into a plain false.
 */
#include "Unit_ZELPDATA.h"

#include "service/repair/ServiceDatabase.h"

namespace tool {

const QString TZELPData::kCloseFailed =
    QStringLiteral(" ZELPDATA.GDB nin kapatılması ananında aksama ile karşılaşıldı....");

TZELPData::TZELPData(data::SettingsFolders folders) : m_folders(std::move(folders)) {}

TZELPData::~TZELPData()
{
    // The result is dropped; CloseDatabase catches DbError itself, which must not leave a
    // destructor.
    CloseDatabase();
}

std::optional<data::Check> TZELPData::DataModuleCreate()
{
    AppSettings = data::readAppSettings(m_folders);
    return repair::openServiceDatabase(IBDatabase_ZELP, AppSettings, &m_startupNote);
}

bool TZELPData::CloseDatabase()
{
    try {
        IBDatabase_ZELP.close();
    } catch (const platform::db::DbError&) {
        return false;
    }
    return true;
}

}  // namespace tool
