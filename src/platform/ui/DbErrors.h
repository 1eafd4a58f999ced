#pragma once
// How a window shows an engine error it cannot handle itself: the engine's
// message, as the class library showed an unhandled error, or, when the
// connection is gone, one Turkish message with the engine's text beneath it.
#include <QString>

#include <exception>
#include <functional>

namespace platform::db {
class DbError;
}

namespace platform::ui {

// The message of a lost connection (server stopped, network down, database
// shut down).
extern const QString kConnectionLostText;

// Shows the error.  A lost connection is told once; later errors of the
// same lost connection show nothing more, so the user can close in peace.
void showDbError(const platform::db::DbError& error);

// Runs a window's step (a read, a small write) and shows the engine error
// it throws; false when it threw.
bool guardedStep(const std::function<void()>& step);

// Shows an error that escaped a window's own handling (the application's
// last guard): engine errors as above, anything else with its text.
void showUnhandledError(const std::exception& error);

}  // namespace platform::ui
