#pragma once
// Every program is a desktop program: without a window system to reach, the
// toolkit would end it with an English line about reinstalling it.  This
// says plainly what is missing instead.

namespace platform::os {

// True when a window system is named: the toolkit's platform given on the
// command line or in QT_QPA_PLATFORM, a Wayland display or an X display
// that answers within a few seconds (an X display named that refuses, or
// takes the connection and does not answer in time, is told as missing).
// Otherwise it writes a Turkish line to standard error naming what is
// missing and returns false; the program then ends with status 1.
bool graphicalSessionNamed(int argc, char** argv);

}  // namespace platform::os
