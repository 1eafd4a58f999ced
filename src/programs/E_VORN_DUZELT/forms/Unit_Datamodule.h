#pragma once
// TDataModule2 of E_VORN_DUZELT: the connection of the correction program.
// It reads ZELP.INI when made and connects when the first window opens (as
// ZELP_TOOL does: repair::openServiceDatabase); a database that is missing,
// not reached or older than the program is told then, and no window opens.
// It connects as the installation's user, as every program of the system
// does: the corrections write data only.  Its windows show
// what stopped a correction write through writtenShown.
#include "data/AppSettings.h"
#include "data/Outcome.h"
#include "platform/db/Database.h"

#include <functional>
#include <utility>
#include <optional>

namespace duzelt {

class TDataModule2 {
public:
    explicit TDataModule2(data::SettingsFolders folders);

    // Connects when not connected: nothing, or what kept it from the
    // database (the message every service program shows).
    std::optional<data::Check> connect();
    // What the connection told to go on after (read-only books), once:
    // nothing after it was taken.
    std::optional<data::Check> takeNote() { return std::exchange(m_note, std::nullopt); }
    // The open connection; connects first when needed (DbError with the
    // failure's message when it cannot).
    platform::db::Connection& IBD_ZELP();

    const data::TAppSettings& settings() const { return m_settings; }

private:
    data::TAppSettings m_settings;
    platform::db::Connection m_connection;
    std::optional<data::Check> m_note;
};

// Runs one correction write on the module's connection and shows what
// stopped it: a row changed meanwhile as a warning with the data module's
// help, a refusal as an error, and an engine error (connecting included) as
// the engine's box or, given failedText, as that error with the engine's
// text beneath.  True when written.
bool writtenShown(TDataModule2& data, const std::function<data::Outcome(platform::db::Connection&)>& write,
                  const QString& failedText = {});

}  // namespace duzelt
