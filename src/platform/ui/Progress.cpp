#include "platform/ui/Progress.h"

#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <vector>

namespace platform::ui {

namespace progresswindows {

// The window of a long step: "Lütfen Bekleyiniz", a line of text and
// "Vazgeç"; no closing button.  `rejected` in place of the window's own
// reject (Esc): the window stays until its owner takes it away.
QDialog* stopWindow(QWidget* parent, QLabel** label, QPushButton** stop, std::function<void()> rejected = {})
{
    class Window : public QDialog {
    public:
        Window(QWidget* parent, std::function<void()> rejected)
            : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
              m_rejected(std::move(rejected))
        {
        }
        void reject() override
        {
            if (m_rejected)
                m_rejected();
            else
                QDialog::reject();
        }

    private:
        std::function<void()> m_rejected;
    };
    auto* window = new Window(parent ? parent->window() : nullptr, std::move(rejected));
    window->setWindowTitle(QStringLiteral("Lütfen Bekleyiniz"));
    window->setWindowModality(Qt::ApplicationModal);
    *label = new QLabel(window);
    (*label)->setMinimumWidth((*label)->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 40);
    *stop = new QPushButton(QStringLiteral("Vazgeç"), window);
    (*stop)->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(*stop);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(*label);
    layout->addLayout(buttons);
    return window;
}

}  // namespace progresswindows

ProgressWindow::ProgressWindow(QWidget* parent, QString text) : m_parent(parent), m_text(std::move(text)) {}

ProgressWindow::~ProgressWindow()
{
    if (!m_window)
        return;
    delete m_window.data();
    // The window the step ran in takes the keys again.
    if (m_parent)
        m_parent->window()->activateWindow();
}

QDialog* ProgressWindow::window() const { return m_window.data(); }

bool ProgressWindow::step(qint64 done)
{
    if (m_stopped)
        return false;
    // The first part alone goes by unseen: a short step shows no window.
    if (++m_parts < 2)
        return true;
    if (!m_window) {
        QPushButton* stop = nullptr;
        m_window = progresswindows::stopWindow(m_parent, &m_label, &stop);
        // Esc rejects the window, and so does the button.
        QObject::connect(stop, &QPushButton::clicked, m_window, &QDialog::reject);
        QObject::connect(m_window, &QDialog::rejected, m_window, [this] { m_stopped = true; });
        m_label->setText(m_text.arg(QLocale(QLocale::Turkish, QLocale::Turkey).toString(done)));
        m_window->show();
    }
    m_label->setText(m_text.arg(QLocale(QLocale::Turkish, QLocale::Turkey).toString(done)));
    QCoreApplication::processEvents();
    return !m_stopped;
}

// --- ReadProgress ----------------------------------------------------------------------

namespace progresswindows {

int g_showAfter = 1000;
std::function<void(QDialog*)> g_shownWatcher;
QPointer<QWidget> g_givingWay;
// The reads watched so, on the program's one window thread.
std::vector<ReadProgress*>& watchedReads()
{
    static std::vector<ReadProgress*> reads;
    return reads;
}

// Between two turns of the event loop while rows come in: often enough
// for the windows to repaint smoothly, rarely enough to cost nothing.
constexpr qint64 kTurnMs = 40;

}  // namespace progresswindows

ReadProgress::ReadProgress(QWidget* parent, QString text) : m_parent(parent), m_text(std::move(text))
{
    m_started.start();
    m_lastTurn.start();
    if (inCharge())
        progresswindows::watchedReads().push_back(this);
}

ReadProgress::~ReadProgress()
{
    std::erase(progresswindows::watchedReads(), this);
    if (!m_window)
        return;
    delete m_window.data();
    // The window the read ran for takes the keys again.
    if (m_parent)
        m_parent->window()->activateWindow();
}

QDialog* ReadProgress::window() const { return m_window.data(); }

int ReadProgress::showAfter() { return progresswindows::g_showAfter; }

void ReadProgress::setShowAfter(int ms) { progresswindows::g_showAfter = std::max(ms, 0); }

void ReadProgress::setShownWatcher(std::function<void(QDialog*)> watcher)
{
    progresswindows::g_shownWatcher = std::move(watcher);
}

void ReadProgress::setGivingWay(QWidget* window) { progresswindows::g_givingWay = window; }

bool ReadProgress::stopAll()
{
    const std::vector<ReadProgress*> reads = progresswindows::watchedReads();
    for (ReadProgress* read : reads)
        read->stopAsked();
    return !reads.empty();
}

bool ReadProgress::anyRunning() { return !progresswindows::watchedReads().empty(); }

void ReadProgress::stopAsked()
{
    stop();
    if (m_window) {
        m_label->setText(QStringLiteral("Okuma durduruluyor..."));
        m_stop->setEnabled(false);
    }
}

void ReadProgress::showWindow()
{
    if (m_window || !inCharge())
        return;
    m_window = progresswindows::stopWindow(m_parent, &m_label, &m_stop, [this] { stopAsked(); });
    auto* busy = new QProgressBar(m_window);
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    static_cast<QBoxLayout*>(m_window->layout())->insertWidget(1, busy);
    m_label->setText(m_text);
    QObject::connect(m_stop, &QPushButton::clicked, m_window, [this] { stopAsked(); });
    if (progresswindows::g_givingWay)
        progresswindows::g_givingWay->hide();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    if (progresswindows::g_shownWatcher)
        progresswindows::g_shownWatcher(m_window);
}

void ReadProgress::turn(bool block)
{
    if (!m_window && m_started.elapsed() >= progresswindows::g_showAfter)
        showWindow();
    // Until the window shows, keys and clicks wait for the read: nothing
    // else of the program starts meanwhile.
    QEventLoop::ProcessEventsFlags flags =
        m_window ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
    if (block)
        flags |= QEventLoop::WaitForMoreEvents;
    QCoreApplication::processEvents(flags);
    m_lastTurn.restart();
}

void ReadProgress::wait(const std::function<bool()>& done)
{
    // A timer wakes the loop when the window is due.
    QTimer due;
    due.setSingleShot(true);
    if (!m_window)
        due.start(int(std::max<qint64>(0, progresswindows::g_showAfter - m_started.elapsed())));
    while (!done())
        turn(true);
}

std::function<void()> ReadProgress::waker()
{
    // An event posted to the application wakes its loop: it is there as
    // long as anything waits.
    QPointer<QCoreApplication> app = QCoreApplication::instance();
    return [app] {
        if (app)
            QMetaObject::invokeMethod(app.data(), [] {}, Qt::QueuedConnection);
    };
}

void ReadProgress::pause()
{
    if (m_lastTurn.elapsed() >= progresswindows::kTurnMs || (!m_window && m_started.elapsed() >= progresswindows::g_showAfter))
        turn(false);
}

// --- WindowReads ------------------------------------------------------------------------

WindowReads::WindowReads(QWidget* window, QString first, QString later)
    : m_window(window), m_first(std::move(first)), m_later(std::move(later))
{
}

bool WindowReads::run(const std::function<void()>& read)
{
    if (m_running) {
        read();
        return true;
    }
    bool stopped = false;
    std::exception_ptr failure;
    {
        ReadProgress progress(m_window, m_readOnce ? m_later : m_first);
        const QScopedValueRollback running(m_running, true);
        try {
            read();
        } catch (const db::DbError& e) {
            if (e.isCancelled())
                stopped = true;
            else
                failure = std::current_exception();
        }
        // A window that took the stop for a failure of its own and went on
        // read nothing after it: stopped all the same.
        if (progress.stopped()) {
            stopped = true;
            failure = nullptr;
        }
    }
    // A read that failed leaves the window open too, emptied and told.
    if (!stopped)
        m_readOnce = true;
    // The close comes after the window has put back what it showed.
    if (std::exchange(m_closeAsked, false) || (stopped && !m_readOnce)) {
        QPointer<QWidget> window = m_window;
        QTimer::singleShot(0, m_window, [window] {
            if (window)
                window->close();
        });
    }
    if (failure)
        std::rethrow_exception(failure);
    return !stopped;
}

bool WindowReads::holdClose()
{
    if (!m_running)
        return false;
    m_closeAsked = true;
    if (db::ReadWatch* watch = db::ReadWatch::current())
        watch->stop();
    return true;
}

}  // namespace platform::ui
