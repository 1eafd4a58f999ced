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
        Outdated,          // an older database, told and closed: the program ends
    };

    // Reads the settings, shows the missing-file message or connects; an older
    // database is told (data/SchemaVersion.h) and closed.
    Start DataModuleCreate(const data::SettingsFolders& folders);

    platform::db::Connection IBD_ZELP;
    data::CompanionSettings settings;
};

// An older database than the programs' (data/SchemaVersion.h) is told, with
// the upgrade command, and closed before anything reads it: true.  A version
// that cannot be read is told as the engine's error and refused the same way.
// Read-only books are told (nothing typed in them could be saved) and kept
// open: false.
bool refuseOutdatedDatabase(platform::db::Connection& connection, const QString& databaseName);

// "Lütfen ZELP.INI dosyanızın bulunduğu alanda çalıştırınız. ..."
extern const QString kZelpIniMissingMessage;

}  // namespace companions
