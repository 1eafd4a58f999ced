#pragma once
// A window that shows figures of the books shows them anew after every
// write this program commits (a sale saved in another window, a slip
// deleted), once per turn of the event loop and only while it is shown.
#include <functional>

class QWidget;

namespace platform::ui {

void refreshAfterWrites(QWidget* window, std::function<void()> refresh);

}  // namespace platform::ui
