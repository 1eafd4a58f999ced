#pragma once
// The windows of the purchases as the main window's openers make them.
namespace purchases {

// Installs the factories of the purchase windows in the opener table; called
// once at start-up, before the main window opens anything.
void registerPurchaseWindows();

}  // namespace purchases
