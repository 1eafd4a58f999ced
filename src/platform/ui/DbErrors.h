#pragma once
// How a window shows an engine error it cannot handle itself: the errors a
// user can act on (the connection gone, a conflict with another user's save,
// a full disk, text the database cannot hold, an object missing from an
// older database) by a Turkish message of their own with the engine's text
// beneath it; any other by a general Turkish sentence with the engine's text
// beneath.
#include "platform/db/DbErrorText.h"
#include "platform/ui/Messages.h"

#include <QString>

#include <exception>
#include <functional>

namespace platform::ui {

// The words of the errors (platform/db/DbErrorText.h), by their names here.
using platform::db::kAttachFailedText;
using platform::db::kConnectionLostText;
using platform::db::kConnectionStillLostText;
using platform::db::kDatabaseErrorText;
using platform::db::kDiskFullText;
using platform::db::kSaveConflictText;
using platform::db::kTextOutsideCharsetText;
using platform::db::hasOwnMessage;
using platform::db::isMissingObject;
using platform::db::missingObjectText;
using platform::db::ownMessageOf;

// An error box of a Turkish sentence with the technical text (an engine's,
// a library's) beneath it.
Message technicalFailure(const QString& sentence, const QString& technical);

// Shows a failed save: an error with a message of its own by that message,
// otherwise `failed` with the engine's text (when there is an error) as its
// detail.
void showSaveFailure(platform::ui::Message failed, const platform::db::DbError* error, QWidget* parent = nullptr);

// Shows the error.  A lost connection is told every time: the first time in
// full, later with kConnectionStillLostText, so no read or save over it
// fails unseen.  A read the user stopped (DbError::isCancelled) is not told.
void showDbError(const platform::db::DbError& error);

// Runs a window's step (a read, a small write) and shows the engine error
// it throws; false when it threw.
bool guardedStep(const std::function<void()>& step);

// Shows an error that escaped a window's own handling (the application's
// last guard): engine errors as above, anything else as an unexpected error
// with its text beneath.
void showUnhandledError(const std::exception& error);

}  // namespace platform::ui
