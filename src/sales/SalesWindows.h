#pragma once
// The windows of the sales as the main window's openers make them.
namespace sales {

// Installs the factories of the sales windows in the opener table; called
// once at start-up, before the main window opens anything.
void registerSalesWindows();

}  // namespace sales
