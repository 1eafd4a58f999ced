#pragma once
// The detail windows as the main window's openers make them.
namespace details {

// Installs the factories of the detail windows in the opener table; called
// once at start-up, before the main window opens anything.
void registerDetailWindows();

}  // namespace details
