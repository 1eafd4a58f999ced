#pragma once
// A long step the user watches and may stop: reading a list to its end,
// laying a report out to its last page, printing it.  The step calls
// step(done) between its parts; from the second part on a small window
// shows how far it came ("%1" of the text is the count), the user's events
// are let in, and Esc or "Vazgeç" stops the step at its next part.  While
// the window is up nothing else of the program takes input.
#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QWidget;

namespace platform::ui {

class ProgressWindow {
public:
    ProgressWindow(QWidget* parent, QString text);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // A part is done (`done` counts what it came to so far): the window
    // tells it and the events come in.  False once the user stopped.
    bool step(qint64 done);
    bool stopped() const { return m_stopped; }
    // The window while it is up (tests press its keys); null before.
    QDialog* window() const;

private:
    QWidget* m_parent;
    QString m_text;
    QPointer<QDialog> m_window;
    QLabel* m_label = nullptr;
    bool m_stopped = false;
    int m_parts = 0;
};

}  // namespace platform::ui
