/*
 * Shows a borderless, input-free window with a picture and the version text in its lower left
 * corner. It starts with a landscape painted in code, stretched over the design size. The picture
 * setting and version text are merely stored by their setters, so they must be set before the
 * window is shown: showEvent loads the file, fits the window to the picture and centres it. Each
 * resize then lays out the picture and label again.
 */
#include "shell/Unit_Background.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>

namespace shell {

QPointer<TForm_Background> Form_Background;

namespace {

constexpr int kDesignWidth = 748;
constexpr int kDesignHeight = 502;

QImage drawLandscape()
{
    const double w = kDesignWidth;
    const double h = kDesignHeight;
    const double horizon = h * 0.50;
    // The image starts with undefined pixels. The sky (down to 253) and the field (251 to 502)
    // together cover it; their overlap of two pixels leaves no gap at the horizon.
    QImage image(kDesignWidth, kDesignHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(150, 196, 230));
    sky.setColorAt(1, QColor(236, 244, 226));
    p.fillRect(QRectF(0, 0, w, horizon + 2), sky);

    QRadialGradient sun(QPointF(w * 0.78, h * 0.17), h * 0.28);
    sun.setColorAt(0, QColor(255, 244, 200, 240));
    sun.setColorAt(0.25, QColor(255, 236, 170, 150));
    sun.setColorAt(1, QColor(255, 236, 170, 0));
    p.fillRect(QRectF(0, 0, w, horizon + 2), sun);

    // Two ranges of hills, the farther one paler.
    auto hills = [&](double top, double amplitude, double phase, const QColor& colour) {
        QPainterPath path;
        path.moveTo(0, horizon + 2);
        path.lineTo(0, top);
        const int steps = 6;
        for (int i = 0; i < steps; ++i) {
            const double x0 = w * i / steps;
            const double x1 = w * (i + 1) / steps;
            // Neighbouring arcs bend up and down in turn, and a phase of 1 swaps them so that the
            // two ranges do not run in parallel. A quadratic curve reaches half of its control
            // point's offset: with amplitude 30 the crests rise 15 pixels above `top` and the dips
            // sink 6 below it.
            const double lift = ((i + int(phase)) % 2 == 0) ? -amplitude : amplitude * 0.4;
            path.quadTo((x0 + x1) / 2, top + lift, x1, top);
        }
        path.lineTo(w, horizon + 2);
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(path);
    };
    hills(horizon - 46, 30, 0, QColor(168, 200, 160));
    hills(horizon - 18, 22, 1, QColor(122, 168, 96));

    // The field, its rows running to a point on the horizon.
    QLinearGradient field(0, horizon, 0, h);
    field.setColorAt(0, QColor(112, 156, 66));
    field.setColorAt(1, QColor(70, 118, 40));
    p.fillRect(QRectF(0, horizon, w, h - horizon), field);
    // The vanishing point lies 60 pixels above the horizon, at y = 191, so the stripes still have
    // some width where the field begins.
    const QPointF vanish(w * 0.5, horizon - 60);
    const int rows = 22;
    // Steps by two, which leaves every other row in the colour of the field.
    for (int i = 0; i < rows; i += 2) {
        const double x0 = -w * 0.6 + (w * 2.2) * i / rows;
        const double x1 = -w * 0.6 + (w * 2.2) * (i + 1) / rows;
        const auto at = [&](double bottomX, double y) {
            // t is 1 at the bottom edge and 60 / 311, about 0.19, at the horizon. A stripe 74.8
            // pixels wide at the bottom thus narrows to about 14.4.
            const double t = (y - vanish.y()) / (h - vanish.y());
            return QPointF(vanish.x() + (bottomX - vanish.x()) * t, y);
        };
        QPolygonF stripe;
        stripe << at(x0, horizon) << at(x1, horizon) << at(x1, h) << at(x0, h);
        // The stripes have no outline because the hills left the painter without a pen; a pen set
        // before this loop would show on their edges.
        p.setBrush(QColor(140, 184, 84, 110));
        p.drawPolygon(stripe);
    }

    // A greenhouse tunnel on the left of the field.
    const QRectF house(w * 0.10, horizon - 34, w * 0.26, 62);
    QPainterPath tunnel;
    tunnel.moveTo(house.bottomLeft());
    tunnel.lineTo(house.left(), house.top() + house.height() * 0.45);
    tunnel.quadTo(house.left() + house.width() * 0.05, house.top(), house.center().x(), house.top());
    tunnel.quadTo(house.right() - house.width() * 0.05, house.top(), house.right(),
                  house.top() + house.height() * 0.45);
    tunnel.lineTo(house.bottomRight());
    tunnel.closeSubpath();
    QLinearGradient glass(0, house.top(), 0, house.bottom());
    glass.setColorAt(0, QColor(255, 255, 255, 210));
    glass.setColorAt(1, QColor(225, 238, 240, 170));
    p.setBrush(glass);
    p.setPen(QPen(QColor(170, 190, 195), 1));
    p.drawPath(tunnel);
    p.setPen(QPen(QColor(180, 198, 204, 180), 1));
    // Seven ribs divide the tunnel into eight equal parts; the two ends already have the outline.
    for (int i = 1; i < 8; ++i) {
        const double x = house.left() + house.width() * i / 8;
        p.drawLine(QPointF(x, house.top() + 4), QPointF(x, house.bottom()));
    }

    // Light haze over the horizon.
    QLinearGradient haze(0, horizon - 30, 0, horizon + 30);
    haze.setColorAt(0, QColor(255, 255, 255, 0));
    haze.setColorAt(0.5, QColor(255, 255, 255, 60));
    haze.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, horizon - 30, w, 60), haze);
    return image;
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    // Tells Qt not to erase the background first. In return paintEvent must paint every pixel
    // itself, which is why it fills the whole rectangle before drawing a picture that may be
    // missing or smaller.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void PictureBox::setStretch(bool on)
{
    m_stretch = on;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (m_picture.isNull())
        return;
    if (m_stretch) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Fills the widget without keeping the picture's proportions.
        p.drawPixmap(rect(), m_picture);
    } else {
        p.drawPixmap(0, 0, m_picture);
    }
}

TForm_Background::TForm_Background(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("e-vorn"));
    // It takes no mouse or keyboard input.
    setEnabled(false);

    Image_Background = new PictureBox(this);
    Image_Background->setObjectName(QStringLiteral("Image_Background"));
    Image_Background->setPicture(builtInPicture());
    Image_Background->setStretch(true);

    Label1 = new QLabel(QStringLiteral("V. 4 . 2"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QPalette white = Label1->palette();
    white.setColor(QPalette::WindowText, Qt::white);   // in every state
    Label1->setPalette(white);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->adjustSize();
    Label1->raise();

    resize(kDesignWidth, kDesignHeight);
    centre();
}

void TForm_Background::setPictureSetting(const QString& resim)
{
    m_resim = resim;
}

void TForm_Background::setVersionText(const QString& text)
{
    m_versionText = text;
}

QPixmap TForm_Background::builtInPicture()
{
    // The landscape is painted once, on first use, and each call converts it to a new pixmap. A
    // static QImage may outlive the application object, which a QPixmap should not.
    static const QImage image = drawLandscape();
    return QPixmap::fromImage(image);
}

void TForm_Background::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // With this value the window keeps what the constructor gave it: the built-in picture,
    // stretched, at the design size.
    if (m_resim == QLatin1String("YOK"))
        return;
    // A file that is missing, or that holds no picture, leaves the built-in
    // one in place without a message.
    if (QFileInfo(m_resim).isFile()) {
        const QImage image = QImageReader(m_resim).read();
        if (!image.isNull())
            Image_Background->setPicture(QPixmap::fromImage(image));
    }
    // From here on the picture is drawn at its own size, so the window takes exactly that size and
    // has to be centred again.
    Image_Background->setStretch(false);
    resize(Image_Background->picture().size());
    centre();
    Label1->setText(m_versionText);
    Label1->adjustSize();
}

void TForm_Background::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Image_Background->setGeometry(rect());
    // Keeps the label 8 pixels from the left and 6 from the bottom, whatever the height of the
    // picture.
    Label1->move(8, height() - Label1->height() - 6);
}

// Uses the full screen area, taskbar included. On a 1920 x 1080 screen the design size gives 959 -
// 373 = 586 and 539 - 250 = 289 as the top left corner. Without a screen the window stays where it
// is.
void TForm_Background::centre()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

}  // namespace shell
