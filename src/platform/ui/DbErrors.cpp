#include "platform/ui/DbErrors.h"

#include "platform/db/Database.h"
#include "platform/ui/Messages.h"


namespace platform::ui {

const QString kConnectionLostText =
    QStringLiteral("Veritabanı bağlantısı koptu.!\r\nProgramı kapatıp yeniden açınız.");

namespace {
bool g_lostTold = false;
}

bool guardedStep(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const platform::db::DbError& e) {
        showDbError(e);
        return false;
    }
}

void showDbError(const platform::db::DbError& error)
{
    if (!error.isConnectionLost()) {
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
