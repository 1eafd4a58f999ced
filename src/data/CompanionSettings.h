#pragma once
// The connection settings of the companion programs, read from ZELP.INI.
//
// The list-report programs (ZELP_OZEL1, ZELP_OZEL2) read key "Name" of
// section "DATABASE" from the ZELP.INI of their own folder (default
// "c:\ZELP\ZELPDATA.GDB") and need that file to exist.  The batch overview
// program (ZELP_ILCE) reads section "Database" of the ZELP.INI of the working
// folder as E_VORN does (the path rule of readAppSettings: an empty or
// placeholder name means ZELPData.GDB in the program's folder, which must
// exist; any other name is used as it stands).
//
// Every companion connects as the programs' database user: UserName and
// Password of the same section, else of the installation's KURULUM.INI
// beside the program, never as the server's administrator.
#include "data/AppSettings.h"
#include "platform/db/Database.h"

#include <QString>

namespace data {

enum class CompanionKind {
    ListReport,      // ZELP_OZEL1, ZELP_OZEL2
    BatchOverview,   // ZELP_ILCE
};

struct CompanionSettings {
    QString Name;
    QString UserName;
    QString Password;
    QString Role;
    QString CharacterSet;
    // The program must find the database file before it connects: a
    // local file that is missing ends it with its message.  A server's
    // database ("host:path") is never looked for on the local disk.
    bool mustExist = false;
};

inline const QString kListReportDefaultDatabase = QStringLiteral("c:\\ZELP\\ZELPDATA.GDB");

CompanionSettings readCompanionSettings(CompanionKind kind, const SettingsFolders& folders);

// A database on a server ("host:path", "host/port:path", "inet://..."); a
// Windows drive path ("c:\...") is a local file.
bool isServerDatabase(const QString& name);
// A local database file that is not there (server databases never are).
bool databaseFileMissing(const CompanionSettings& settings);

platform::db::ConnectionParams connectionParams(const CompanionSettings& settings);

}  // namespace data
