/*
 * Opens the correction program's database on first need and turns one write into a yes or no for
 * the window, with a message when it did not go through. writtenShown gets its connection from
 * IBD_ZELP, which runs connect first.
 */
#include "Unit_Datamodule.h"

#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"
#include "service/repair/ServiceDatabase.h"

namespace duzelt {

TDataModule2::TDataModule2(data::SettingsFolders folders) : m_settings(data::readAppSettings(folders)) {}

std::optional<data::Check> TDataModule2::connect()
{
    // An open connection is kept as it is; while it is not open, each call tries again.
    if (m_connection.isOpen())
        return std::nullopt;
    return repair::openServiceDatabase(m_connection, m_settings, &m_note);
}

platform::db::Connection& TDataModule2::IBD_ZELP()
{
    // The failed check is rethrown as a DbError, so callers handle a missing connection and an
    // engine error in one catch.
    if (const std::optional<data::Check> failure = connect())
        throw platform::db::DbError(failure->text, 0, {});
    return m_connection;
}

namespace datamodule {

void showFailed(const platform::db::DbError& e, const QString& failedText)
{
    if (failedText.isEmpty()) {
        platform::ui::showDbError(e);
        return;
    }
    platform::ui::Message m;
    m.text = failedText;
    m.kind = platform::ui::MsgKind::Error;
    platform::ui::showSaveFailure(m, &e);
}

}  // namespace datamodule

bool writtenShown(TDataModule2& data, const std::function<data::Outcome(platform::db::Connection&)>& write,
                  const QString& failedText)
{
    using platform::ui::MsgButton;
    using platform::ui::MsgKind;
    data::Outcome out;
    try {
        // IBD_ZELP is called inside the try, so a failure to connect is shown the same way as a
        // failed write.
        out = write(data.IBD_ZELP());
    } catch (const platform::db::DbError& e) {
        datamodule::showFailed(e, failedText);
        return false;
    }
    if (out.written())
        return true;
    if (out.status == data::Outcome::Status::Changed && out.check)
        platform::ui::messageDlg(out.check->text, MsgKind::Warning, unsigned(MsgButton::Ok), out.check->helpContext);
    else if (out.status == data::Outcome::Status::Refused && out.check)
        platform::ui::messageDlg(out.check->text, MsgKind::Error, unsigned(MsgButton::Ok), out.check->helpContext);
    else if (out.error)
        datamodule::showFailed(*out.error, failedText);
    return false;
}

}  // namespace duzelt
