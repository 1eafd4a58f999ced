#include "platform/ui/Progress.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform::ui {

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
        m_window = new QDialog(m_parent ? m_parent->window() : nullptr,
                               Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        m_window->setWindowTitle(QStringLiteral("Lütfen Bekleyiniz"));
        m_window->setWindowModality(Qt::ApplicationModal);
        m_label = new QLabel(m_window);
        m_label->setMinimumWidth(m_label->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 40);
        auto* stop = new QPushButton(QStringLiteral("Vazgeç"), m_window);
        stop->setAutoDefault(false);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(stop);
        auto* layout = new QVBoxLayout(m_window);
        layout->addWidget(m_label);
        layout->addLayout(buttons);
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

}  // namespace platform::ui
