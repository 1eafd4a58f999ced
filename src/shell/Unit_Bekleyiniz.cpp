/*
 * Builds a small frameless window that stays on top and asks the user to wait. The constructor
 * sets its size, its one label and its place in the middle of the primary screen, then hands the
 * window to ReadProgress. A caller with slow work ahead uses showAndPaint, which draws the window
 * before that work begins.
 */
#include "shell/Unit_Bekleyiniz.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Progress.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace shell {

QPointer<TForm_Bekleyiniz> Form_Bekleyiniz;

TForm_Bekleyiniz::TForm_Bekleyiniz(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setFixedSize(161, 49);
    // The label covers the whole window; the window paints no background
    // of its own.
    setAttribute(Qt::WA_NoSystemBackground);

    Label1 = new QLabel(QStringLiteral("\r\n Lütfen Bekleyiniz \r\nİşleminiz Yapılıyor."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(true);
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::Window, platform::ui::fromWindowsColor(13749135));
    palette.setColor(QPalette::WindowText, platform::ui::fromWindowsColor(8388672));
    Label1->setPalette(palette);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Label1);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    // A read that shows its own window (with "Vazgeç") takes its place.
    platform::ui::ReadProgress::setGivingWay(this);
}

void TForm_Bekleyiniz::showAndPaint()
{
    show();
    raise();
    repaint();
    // User input stays queued here instead of being delivered, so a click or key press cannot
    // start another command while the caller is still in the middle of its own.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm_Bekleyiniz::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Label1->setVisible(true);
}

}  // namespace shell
