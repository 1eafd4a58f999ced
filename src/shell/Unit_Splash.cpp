/*
 * Draws an animated start-up window entirely in code, without image files. A timer running only
 * while the window is visible advances one frame counter and asks for a repaint; paintEvent
 * derives both the growing plant and the moving bar from that counter. The two painting helpers
 * keep no state and restore the painter they are given.
 */
#include "shell/Unit_Splash.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace shell {

QPointer<TForm_Splash> Form_Splash;

namespace {

// 40 ms a frame is 25 frames a second, so a cycle of 100 frames lasts 4 seconds.
constexpr int kFrameMs = 40;
constexpr int kCycleFrames = 100;   // grow for 60 frames, stand for 40

// Draws a leaf along the x axis of a moved and rotated painter, as two curves that meet again at
// the origin. The y axis points down, so a negative angle lifts the tip: -30 points up and to the
// right.
void paintLeaf(QPainter& p, const QPointF& origin, double angle, double length)
{
    p.save();
    p.translate(origin);
    p.rotate(angle);
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    leaf.quadTo(length * 0.45, -length * 0.38, length, 0);
    leaf.quadTo(length * 0.55, length * 0.32, 0, 0);
    QLinearGradient fill(0, -length * 0.3, 0, length * 0.3);
    fill.setColorAt(0, QColor(150, 205, 90));
    fill.setColorAt(1, QColor(62, 135, 45));
    p.setPen(QPen(QColor(45, 100, 35), 1));
    p.setBrush(fill);
    p.drawPath(leaf);
    p.setPen(QPen(QColor(205, 235, 170, 200), 1));
    p.drawLine(QPointF(length * 0.08, 0), QPointF(length * 0.85, 0));
    p.restore();
}

}  // namespace

void paintSprout(QPainter& p, const QRectF& area, double growth)
{
    growth = std::clamp(growth, 0.0, 1.0);
    // Without this return the sideways control points of the stem would leave a mark on the ground
    // even at zero height.
    if (growth <= 0)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF base(area.center().x(), area.bottom());
    // The stem reaches its full 72% of the area at growth 0.6. In an area 96 high, growth 0.3
    // gives about 35 pixels and 0.6 or more about 69.
    const double stemHeight = area.height() * 0.72 * std::min(1.0, growth / 0.6);
    const QPointF tip(base.x(), base.y() - stemHeight);
    QPainterPath stem;
    stem.moveTo(base);
    stem.cubicTo(base + QPointF(-area.width() * 0.06, -stemHeight * 0.4),
                 tip + QPointF(area.width() * 0.06, stemHeight * 0.35), tip);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(58, 118, 40), std::max(2.0, area.width() * 0.04), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(stem);
    // The leaves start at growth 0.45, before the stem is finished, and are fully open at 1;
    // growth 0.725 gives 0.5.
    const double open = std::clamp((growth - 0.45) / 0.55, 0.0, 1.0);
    if (open > 0) {
        const double length = area.width() * 0.46 * open;
        // The angles mirror each other: the leaves start 40 degrees above the horizontal and sink
        // to 30 as they open, the left one staying 15% shorter.
        paintLeaf(p, tip, -30 - 10 * (1 - open), length);
        paintLeaf(p, tip, 210 + 10 * (1 - open), length * 0.85);
    }
    p.restore();
}

TForm_Splash::TForm_Splash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setFixedSize(374, 243);
    setCursor(Qt::WaitCursor);
    // Centring uses rect(), so the fixed size must already be set.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    m_timer.setInterval(kFrameMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        ++m_frame;
        update();
    });
}

void TForm_Splash::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Handles waiting events at once, since the caller may carry on working without returning to
    // the event loop. Timer ticks likewise arrive only while events are processed.
    QCoreApplication::processEvents();
    m_timer.start();
}

// Stops the ticks but keeps the frame counter, so a later showing resumes the animation where it
// stood.
void TForm_Splash::hideEvent(QHideEvent* event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

// Paints from back to front, so the order of the blocks decides what covers what.
void TForm_Splash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    const double groundTop = h * 0.74;

    QLinearGradient sky(0, 0, 0, groundTop);
    sky.setColorAt(0, QColor(214, 236, 250));
    sky.setColorAt(1, QColor(244, 250, 232));
    p.fillRect(QRectF(0, 0, w, groundTop), sky);

    QRadialGradient sun(QPointF(w * 0.84, h * 0.18), h * 0.22);
    sun.setColorAt(0, QColor(255, 236, 160, 230));
    sun.setColorAt(1, QColor(255, 236, 160, 0));
    p.fillRect(QRectF(0, 0, w, groundTop), sun);

    QLinearGradient soil(0, groundTop, 0, h);
    soil.setColorAt(0, QColor(132, 100, 62));
    soil.setColorAt(1, QColor(88, 64, 38));
    p.fillRect(QRectF(0, groundTop, w, h - groundTop), soil);
    p.setPen(QPen(QColor(104, 160, 60), 3));
    p.drawLine(QPointF(0, groundTop), QPointF(w, groundTop));

    QFont name = font();
    name.setPixelSize(44);
    name.setBold(true);
    p.setFont(name);
    p.setPen(QColor(255, 255, 255, 180));
    const QRectF nameRect(0, h * 0.10, w, h * 0.30);
    // The pale copy, shifted by 1.5 pixels, goes first so that the green name lies over it.
    p.drawText(nameRect.translated(1.5, 1.5), Qt::AlignCenter, QStringLiteral("e-vorn"));
    p.setPen(QColor(47, 107, 37));
    p.drawText(nameRect, Qt::AlignCenter, QStringLiteral("e-vorn"));

    const int step = m_frame % kCycleFrames;
    // Steps 0 to 59 grow the plant; from 60 to 99 the quotient is 1 or more and paintSprout clamps
    // it, so the full plant stands still.
    paintSprout(p, QRectF(w / 2 - 48, groundTop - 96, 96, 96), step / 60.0);

    // The moving bar along the foot of the window.
    const QRectF track(24, h - 20, w - 48, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(track, 3, 3);
    const double segment = 64;
    // The segment starts wholly left of the track and wraps after track plus segment, 326 + 64 =
    // 390 pixels; at 5 pixels a frame one pass takes 78 frames.
    const double x = track.left() - segment + std::fmod(m_frame * 5.0, track.width() + segment);
    p.save();
    // The clip hides the part of the segment that lies outside the track at either end.
    p.setClipRect(track);
    QLinearGradient glow(x, 0, x + segment, 0);
    glow.setColorAt(0, QColor(170, 225, 110, 0));
    glow.setColorAt(0.5, QColor(190, 240, 120));
    glow.setColorAt(1, QColor(170, 225, 110, 0));
    p.setBrush(glow);
    p.drawRoundedRect(QRectF(x, track.top(), segment, track.height()), 3, 3);
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(47, 107, 37), 1));
    // The half-pixel inset centres the one-pixel pen on whole pixels, which keeps the antialiased
    // frame sharp.
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
}

}  // namespace shell
