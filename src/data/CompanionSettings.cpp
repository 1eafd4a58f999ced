#include "data/CompanionSettings.h"

#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace data {

CompanionSettings readCompanionSettings(CompanionKind kind, const SettingsFolders& folders)
{
    // The list-report programs' ZELP.INI lies in their own folder.
    const SettingsFolders from =
        kind == CompanionKind::ListReport ? SettingsFolders{folders.program, folders.program} : folders;
    const TAppSettings app = readAppSettings(from);
    CompanionSettings s;
    s.UserName = app.UserName;
    s.Password = app.Password;
    s.Role = app.Role;
    s.CharacterSet = app.CharacterSet;
    if (kind == CompanionKind::ListReport) {
        const platform::ini::IniFile ini(QDir(from.working).filePath(QStringLiteral("ZELP.INI")));
        s.Name = ini.readString(QStringLiteral("DATABASE"), QStringLiteral("Name"), kListReportDefaultDatabase);
        s.mustExist = true;
    } else {
        s.Name = app.Name;
        s.mustExist = app.usesDefaultDatabase;
    }
    return s;
}

bool isServerDatabase(const QString& name) { return !platform::db::isLocalDatabase(name); }

bool databaseFileMissing(const CompanionSettings& settings)
{
    return settings.mustExist && !isServerDatabase(settings.Name) && !QFileInfo(settings.Name).isFile();
}

platform::db::ConnectionParams connectionParams(const CompanionSettings& settings)
{
    platform::db::ConnectionParams p;
    p.database = settings.Name;
    p.user = settings.UserName;
    p.password = settings.Password;
    p.role = settings.Role;
    p.charset = settings.CharacterSet.isEmpty() ? QStringLiteral("WIN1254") : settings.CharacterSet;
    return p;
}

}  // namespace data
