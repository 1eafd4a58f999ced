#pragma once

namespace platform::os {

// Keeps the memory the program frees for its next use instead of giving it
// back to the system at once: a long list made again (tens of thousands of
// rows, their hash tables and sort keys) would otherwise touch fresh pages,
// each a fault to the system, every time.  The heap is reserved ahead in
// one piece that the system may back with huge pages, so that a list's
// first read does not fault once for every 4 KB page it fills either.
// Call once at the program's start.
void keepFreedMemory();

}  // namespace platform::os
