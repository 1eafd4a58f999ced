#pragma once
// Driving modal windows from a test: a step runs inside the modal window's
// own event loop, and a watchdog closes whatever modal window a fault leaves
// open, so that the run cannot hang.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace testsupport {

// Runs `step` with the modal window that the code under test opens next.
inline void onNextModal(std::function<void(QWidget*)> step)
{
    QTimer::singleShot(0, [step = std::move(step)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            ADD_FAILURE() << "no modal window is open";
            return;
        }
        step(modal);
    });
}

// While it lives, any modal window still open after `ms` fails the test and
// is hidden, which ends its event loop.
class ModalWatchdog {
public:
    explicit ModalWatchdog(int ms = 5000)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            for (int i = 0; i < 10; ++i) {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal)
                    break;
                ADD_FAILURE() << "modal window left open: " << modal->metaObject()->className();
                modal->hide();
            }
        });
        m_timer.start(ms);
    }

private:
    QTimer m_timer;
};

}  // namespace testsupport
