#pragma once
// How the service programs reach the books: ZELP.INI of the working folder
// with the path rule and the installation's users (data::readAppSettings),
// one connection of their own.
#include "data/AppSettings.h"
#include "data/Outcome.h"
#include "platform/db/Database.h"

#include <optional>

namespace repair {

// Opens the connection from the settings.  The program folder's database
// missing: "Data dosyanız bulunamamıştır..."; the engine refusing: "InterBase
// kurulu değil..." with the engine's text as detail.  Nothing when connected;
// `note` then takes what the program tells and goes on after (read-only
// books: data::readOnlyDatabase), or nothing.
std::optional<data::Check> openServiceDatabase(platform::db::Connection& connection,
                                               const data::TAppSettings& settings,
                                               std::optional<data::Check>* note = nullptr);

// The connection parameters the settings give.
platform::db::ConnectionParams serviceConnectionParams(const data::TAppSettings& settings);

}  // namespace repair
