#pragma once
// E_VORN's start-up in its fixed order and its shutdown.
#include "data/AppSettings.h"

class QApplication;

namespace shell {

// Runs the program on an application already made: creates the windows and
// the data module in their order behind the splash window, shows the main
// window and runs the message loop.  Answers the program's exit code; a
// failed data module ends the program after its own message.
int runMainProgram(QApplication& app, const data::SettingsFolders& folders);

}  // namespace shell
