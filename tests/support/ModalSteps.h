#pragma once
// Driving modal windows from a test: a step runs inside the modal window's
// own event loop, and a watchdog closes whatever modal window a fault leaves
// open, so that the run cannot hang.
#include "platform/ui/Progress.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace testsupport {

// Runs `step` with the modal window that the code under test opens next.
// The code may turn the event loop before it opens it (a read it waits for
// goes on beside the loop): the step waits for the window, half a minute at
// most, and for the end of a read the window waits for, as the user's keys do.
inline void onNextModal(std::function<void(QWidget*)> step)
{
    struct Wait {
        std::function<void(QWidget*)> step;
        QElapsedTimer since;
        void look(std::shared_ptr<Wait> self)
        {
            QTimer::singleShot(0, [self] {
                QWidget* modal = QApplication::activeModalWidget();
                if (modal && !platform::ui::ReadProgress::anyRunning()) {
                    self->step(modal);
                    return;
                }
                if (self->since.elapsed() > 30000) {
                    ADD_FAILURE() << "no modal window is open";
                    return;
                }
                self->look(self);
            });
        }
    };
    auto wait = std::make_shared<Wait>();
    wait->step = std::move(step);
    wait->since.start();
    wait->look(wait);
}

// In a file dialog: the folder, then the name typed and Enter, as a user
// saves a file there.
inline void saveFileAs(QWidget* modal, const QString& folder, const QString& name)
{
    auto* files = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(files, nullptr);
    files->setDirectory(folder);
    auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, name);
    if (edit->completer() && edit->completer()->popup()->isVisible())
        QTest::keyClick(edit->completer()->popup(), Qt::Key_Escape);
    QTest::keyClick(edit, Qt::Key_Return);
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
