#include "platform/ui/Colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

// The Windows system colour indexes that windows of this kind use, and the
// palette entries that play the same part here.
QColor systemColor(int index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 1:   // desktop
    case 2:   // active caption
    case 13:  // highlight
        return palette.color(QPalette::Highlight);
    case 5:   // window
        return palette.color(QPalette::Base);
    case 6:   // window frame
    case 21:  // 3D dark shadow
        return palette.color(QPalette::Shadow);
    case 7:   // menu text
    case 8:   // window text
    case 9:   // caption text
        return palette.color(QPalette::Text);
    case 14:  // highlight text
        return palette.color(QPalette::HighlightedText);
    case 16:  // button shadow
        return palette.color(QPalette::Dark);
    case 17:  // grey text
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 18:  // button text
        return palette.color(QPalette::ButtonText);
    case 20:  // button highlight
    case 22:  // 3D light
        return palette.color(QPalette::Light);
    case 23:  // info text
        return palette.color(QPalette::ToolTipText);
    case 24:  // info background
        return palette.color(QPalette::ToolTipBase);
    case 4:   // menu
    case 15:  // button face
    default:
        return palette.color(QPalette::Button);
    }
}

}  // namespace

QColor fromWindowsColor(int value)
{
    const unsigned v = static_cast<unsigned>(value);
    const unsigned highByte = v >> 24;
    if (highByte == 0xFF)
        return systemColor(int(v & 0xFF));
    if (highByte != 0)   // none, default and other special values
        return QColor();
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

namespace {

// The relative luminance of a colour (WCAG 2).
double luminance(const QColor& c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableText(const QColor& background, const QColor& preferred)
{
    if (preferred.isValid() && contrastRatio(background, preferred) >= 3.0)
        return preferred;
    const QColor black(0, 0, 0), white(255, 255, 255);
    return contrastRatio(background, black) >= contrastRatio(background, white) ? black : white;
}

void paintBox(QWidget* box, const QColor& background, const QColor& text)
{
    QPalette p = box->palette();
    if (background.isValid()) {
        p.setColor(QPalette::Window, background);
        box->setAutoFillBackground(true);
    }
    p.setColor(QPalette::WindowText,
               text.isValid() ? text : readableText(p.color(QPalette::Window), p.color(QPalette::WindowText)));
    box->setPalette(p);
    box->setBackgroundRole(QPalette::Window);
    box->setForegroundRole(QPalette::WindowText);
}

}  // namespace platform::ui
