#pragma once
// Starting another program: by the path of its executable, with each argument
// passed on as one argument of its own.  No shell reads the path or the
// arguments, so blanks and shell characters in them mean nothing special.
#include <QString>
#include <QStringList>

namespace platform::os {

// The switch that E_VORN puts after every program it starts, and that the
// companion programs require as their first argument.
inline const QString kLaunchSwitch = QStringLiteral("/Qepn");

// Starts the program at `program` in `workingFolder` and lets it run on its
// own: nothing waits for it.  A relative `program` is taken from
// `workingFolder`.  Answers false when the program could not be started.
bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder);

}  // namespace platform::os
