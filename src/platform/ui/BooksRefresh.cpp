#include "platform/ui/BooksRefresh.h"

#include "platform/db/UnitOfWork.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace platform::ui {

void refreshAfterWrites(QWidget* window, std::function<void()> refresh)
{
    auto pending = std::make_shared<bool>(false);
    QObject::connect(
        &platform::db::committedWrites(), &platform::db::CommittedWrites::committed, window,
        [window, pending, refresh = std::move(refresh)] {
            if (*pending)
                return;
            *pending = true;
            // After the action that wrote has finished (its window closed,
            // its message shown), not in the middle of it.
            QTimer::singleShot(0, window, [window, pending, refresh] {
                *pending = false;
                if (window->isVisible())
                    refresh();
            });
        },
        Qt::QueuedConnection);
}

}  // namespace platform::ui
