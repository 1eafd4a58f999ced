#include "shell/Application.h"

#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/ScreenFit.h"

#include <exception>

namespace shell {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // Every window opens within its screen, down to 1024x768.
    platform::ui::keepWindowsOnScreen(*this);
    // Esc on an open list closes the list, not the window.
    platform::ui::escapeClosesPopupsFirst(*this);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    return deliverGuarded([&] { return QApplication::notify(receiver, event); });
}

bool deliverGuarded(const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (const std::exception& e) {
        platform::ui::showUnhandledError(e);
    }
    return false;
}

}  // namespace shell
