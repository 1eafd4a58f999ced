#pragma once
// The data module of the list-report programs: reads the database name from
// the ZELP.INI of the program's folder and connects as the programs' user.
#include "data/CompanionSettings.h"
#include "platform/db/Database.h"

namespace companions {

class TDataModule2 {
public:
    enum class Start {
        Connected,
        FileMissing,       // the message was shown: the program ends
        ConnectionFailed,  // the error was shown: the main window still opens
    };

    // Reads the settings, shows the missing-file message or connects.
    Start DataModuleCreate(const data::SettingsFolders& folders);

    platform::db::Connection IBD_ZELP;
    data::CompanionSettings settings;
};

// "Lütfen ZELP.INI dosyanızın bulunduğu alanda çalıştırınız. ..."
extern const QString kZelpIniMissingMessage;

}  // namespace companions
