#pragma once
#include <QString>

namespace platform::os {

// Points the embedded engine at the Firebird root beside the program
// ("firebird" in the program's folder) unless FIREBIRD is already set.  Must
// run before the first attachment: the client reads its configuration then.
void useProgramFirebirdRoot(const char* argv0);

// Points the embedded engine at the given root.
void setFirebirdRoot(const QString& root);

}  // namespace platform::os
