#pragma once
// TZELPData of ZELP_TOOL: the program's own connection, opened from ZELP.INI
// of the working folder (path rule, users of the installation).
#include "data/AppSettings.h"
#include "data/Outcome.h"
#include "platform/db/Database.h"

#include <optional>

namespace tool {

class TZELPData {
public:
    explicit TZELPData(data::SettingsFolders folders);
    ~TZELPData();

    // Reads the settings and connects; the message to show and end the
    // program with when it cannot.
    std::optional<data::Check> DataModuleCreate();
    // What the start tells and goes on after (read-only books), or nothing.
    const std::optional<data::Check>& StartupNote() const { return m_startupNote; }
    // Closes the connection, rolling back what is still open; false when
    // the engine refused ("ZELPDATA.GDB nin kapatılması ...").
    bool CloseDatabase();

    platform::db::Connection IBDatabase_ZELP;
    data::TAppSettings AppSettings;

    static const QString kCloseFailed;

private:
    data::SettingsFolders m_folders;
    std::optional<data::Check> m_startupNote;
};

}  // namespace tool
