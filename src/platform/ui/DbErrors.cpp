#include "platform/ui/DbErrors.h"

#include "platform/db/Database.h"
#include "platform/text/ErrorText.h"
#include "platform/ui/Messages.h"

namespace platform::ui {

namespace {

bool g_lostTold = false;

}  // namespace

Message technicalFailure(const QString& sentence, const QString& technical)
{
    Message m;
    m.text = sentence;
    m.kind = MsgKind::Error;
    m.detail = technical.trimmed();
    return m;
}

void showSaveFailure(Message failed, const platform::db::DbError* error, QWidget* parent)
{
    if (error && hasOwnMessage(*error)) {
        showDbError(*error);
        return;
    }
    if (error)
        failed.detail = error->message();
    showMessage(failed, parent);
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
    // A read the user stopped is no failure: nothing to tell.
    if (error.isCancelled())
        return;
    const QString own = ownMessageOf(error);
    if (own.isEmpty()) {
        showMessage(technicalFailure(kDatabaseErrorText, error.message()));
        return;
    }
    Message m = technicalFailure(own, error.message());
    // A value refused before the engine is worded in Turkish already; a
    // conflict with another user's save is all the clerk can act on (the
    // engine's words would only name its transactions).
    if (error.isValueRefused() || error.isLockConflict())
        m.detail.clear();
    // Every read or save over a lost connection fails, and each says so:
    // the full text the first time, a shorter one after it.
    if (error.isConnectionLost()) {
        if (g_lostTold)
            m.text = kConnectionStillLostText;
        g_lostTold = true;
    }
    showMessage(m);
}

void showUnhandledError(const std::exception& error)
{
    if (const auto* db = dynamic_cast<const platform::db::DbError*>(&error)) {
        showDbError(*db);
        return;
    }
    showMessage(technicalFailure(platform::text::kUnexpectedErrorText, QString::fromUtf8(error.what())));
}

}  // namespace platform::ui
