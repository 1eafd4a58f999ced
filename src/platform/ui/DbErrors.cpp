#include "platform/ui/DbErrors.h"

#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

#include <initializer_list>

namespace platform::ui {

const QString kConnectionLostText =
    QStringLiteral("Veritabanı bağlantısı koptu.!\r\nProgramı kapatıp yeniden açınız.");

namespace {
bool g_lostTold = false;
}

bool isConnectionLost(const platform::db::DbError& error)
{
    // Network errors, a lost attachment, a database or attachment shut down.
    for (long code : {335544721L, 335544726L, 335544727L, 335544741L, 335544648L, 335544856L, 335544528L})
        if (error.hasCode(code))
            return true;
    return false;
}

void showDbError(const platform::db::DbError& error)
{
    if (!isConnectionLost(error)) {
        messageDlg(error.message(), MsgKind::Error, unsigned(MsgButton::Ok));
        return;
    }
    if (g_lostTold)
        return;
    g_lostTold = true;
    Message m;
    m.text = kConnectionLostText;
    m.kind = MsgKind::Error;
    m.detail = error.message();
    showMessage(m);
}

void showUnhandledError(const std::exception& error)
{
    if (const auto* db = dynamic_cast<const platform::db::DbError*>(&error)) {
        showDbError(*db);
        return;
    }
    messageDlg(QString::fromLocal8Bit(error.what()), MsgKind::Error, unsigned(MsgButton::Ok));
}

}  // namespace platform::ui
