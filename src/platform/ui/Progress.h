#pragma once
// A long step the user watches and may stop: reading a list to its end,
// laying a report out to its last page, printing it.  The step calls
// step(done) between its parts; from the second part on a small window
// shows how far it came ("%1" of the text is the count), the user's events
// are let in, and Esc or "Vazgeç" stops the step at its next part.  While
// the window is up nothing else of the program takes input.
//
// A read the user waits for (a list's rows and totals, a detail window's
// figures): ReadProgress.
#include "platform/db/ReadWatch.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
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

// The reads of a window that the user waits for, watched while they last
// (platform::db::ReadWatch): the program goes on meanwhile (windows
// repaint, timers run), and once they have taken showAfter() a window says
// that they go on ("Lütfen Bekleyiniz", the text, "Vazgeç"); "Vazgeç" or
// Esc stops them: the statement running is cancelled and the read fails
// with DbError::isCancelled, which the window takes as "leave me as I
// was".  Until that window shows, the user's keys and clicks wait (they
// come after the read); while it shows, it alone takes them.  A
// termination signal stops the reads too (endAsExit waits for them).
class ReadProgress : public db::ReadWatch {
public:
    ReadProgress(QWidget* parent, QString text);
    ~ReadProgress() override;

    // The window while it is up; null before.
    QDialog* window() const;

    // How long a read goes on before the window shows (about a second;
    // a test takes 0 to reach the window at the read's first statement).
    static int showAfter();
    static void setShowAfter(int ms);
    // Told each time a window of a read shows (a test presses its keys
    // there, as the user would on seeing it).
    static void setShownWatcher(std::function<void(QDialog*)> watcher);
    // A window that hides when a read's window shows: the please-wait
    // window an opener put up before the read.
    static void setGivingWay(QWidget* window);

    // Stops every read watched so (the program is told to end); answers
    // whether one was running.
    static bool stopAll();
    // Whether a read is being watched so.
    static bool anyRunning();

protected:
    void wait(const std::function<bool()>& done) override;
    std::function<void()> waker() override;
    void pause() override;

private:
    // One turn of the event loop (waiting for an event when `block`); the
    // window shown once it is due.
    void turn(bool block);
    void showWindow();
    void stopAsked();

    QPointer<QWidget> m_parent;
    QString m_text;
    QPointer<QDialog> m_window;
    QLabel* m_label = nullptr;
    QPushButton* m_stop = nullptr;
    QElapsedTimer m_started;
    QElapsedTimer m_lastTurn;
};

// The reads of one window that the user waits for (its rows, its figures),
// each under a ReadProgress, and what becomes of the window around them: a
// close asked for while a read runs stops the read and comes after it (the
// window's closeEvent asks holdClose()); a stop of the window's first read
// closes the window, which has nothing to show.
class WindowReads {
public:
    // `first`, `later`: the progress window's text for the window's first
    // read and for those after it.
    WindowReads(QWidget* window, QString first, QString later);

    // Runs `read` under a ReadProgress; false when the user stopped it (the
    // window puts back what it showed).  An engine error other than the
    // stop passes to the caller.  Within a read already under way it only
    // reads.
    bool run(const std::function<void()>& read);
    bool running() const { return m_running; }
    // Whether a read has ended unstopped (the window shows something).
    bool readOnce() const { return m_readOnce; }
    // From the window's closeEvent: true while a read runs, which is then
    // stopped, the close coming once it has given way.
    bool holdClose();

private:
    QWidget* m_window;
    QString m_first;
    QString m_later;
    bool m_running = false;
    bool m_readOnce = false;
    bool m_closeAsked = false;
};

}  // namespace platform::ui
