#pragma once
// The windows of the master records as the main window's openers make them.
namespace records {

// Installs the factories of the record windows in the opener table; called
// once at start-up, before the main window opens anything.
void registerRecordWindows();

}  // namespace records
