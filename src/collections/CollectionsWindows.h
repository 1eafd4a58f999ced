#pragma once
// The windows of the collections as the main window's openers make them.
namespace collections {

// Installs the factories of the collection windows in the opener table and
// the collection prints behind their hooks; called once at start-up, before
// the main window opens anything.
void registerCollectionWindows();

}  // namespace collections
