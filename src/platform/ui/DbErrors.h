#pragma once
// How a window shows an engine error it cannot handle itself: the errors a
// user can act on (the connection gone, a conflict with another user's save,
// a full disk, text the database cannot hold, an object missing from an
// older database) by a Turkish message of their own with the engine's text
// beneath it; any other by a general Turkish sentence with the engine's text
// beneath.
#include "platform/ui/Messages.h"

#include <QString>

#include <exception>
#include <functional>

namespace platform::db {
class DbError;
}

namespace platform::ui {

// The message of a lost connection (server stopped, network down, database
// shut down), and the shorter one of each later failure over it.
extern const QString kConnectionLostText;
extern const QString kConnectionStillLostText;
// Another user's save met the same rows (update conflict, deadlock, a row
// held by another transaction).
extern const QString kSaveConflictText;
extern const QString kDiskFullText;
// Text with characters that code page 1254 lacks.
extern const QString kTextOutsideCharsetText;

// A table, column, procedure, function, generator or domain the statement
// names is not in the database: a database older than the program.
bool isMissingObject(const platform::db::DbError& error);
// Its message: the object by its name, and the upgrade that brings it.
QString missingObjectText(const platform::db::DbError& error);

// Any other engine error: this sentence, the engine's text beneath.
extern const QString kDatabaseErrorText;
// The database could not be opened at start.
extern const QString kAttachFailedText;

// An error box of a Turkish sentence with the technical text (an engine's,
// a library's) beneath it.
Message technicalFailure(const QString& sentence, const QString& technical);

// The Turkish message of an error the user can act on; empty for others.
QString ownMessageOf(const platform::db::DbError& error);
// True when the error has a message of its own (above): showDbError tells
// it all, and a window shows no general failure message after it.
bool hasOwnMessage(const platform::db::DbError& error);

// Shows a failed save: an error with a message of its own by that message,
// otherwise `failed` with the engine's text (when there is an error) as its
// detail.
void showSaveFailure(platform::ui::Message failed, const platform::db::DbError* error, QWidget* parent = nullptr);

// Shows the error.  A lost connection is told every time: the first time in
// full, later with kConnectionStillLostText, so no read or save over it
// fails unseen.
void showDbError(const platform::db::DbError& error);

// Runs a window's step (a read, a small write) and shows the engine error
// it throws; false when it threw.
bool guardedStep(const std::function<void()>& step);

// Shows an error that escaped a window's own handling (the application's
// last guard): engine errors as above, anything else as an unexpected error
// with its text beneath.
void showUnhandledError(const std::exception& error);

}  // namespace platform::ui
