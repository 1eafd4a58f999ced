#pragma once
// Installs the list windows as the factories of their openers.
namespace lists {
void registerListWindows();
}
