#include "platform/ui/FigureLabel.h"

#include <algorithm>

namespace platform::ui {

FigureLabel::FigureLabel(QWidget* parent, int leastWidth) : QLabel(parent), m_leastWidth(leastWidth) {}

void FigureLabel::setLeastWidth(int width)
{
    m_leastWidth = width;
    updateGeometry();
}

QSize FigureLabel::sizeHint() const
{
    QSize s = QLabel::sizeHint();
    s.setWidth(std::max(s.width(), m_leastWidth));
    return s;
}

QSize FigureLabel::minimumSizeHint() const
{
    // A label's own minimum is its text whole (it does not wrap).
    QSize s = QLabel::minimumSizeHint();
    s.setWidth(std::max(s.width(), m_leastWidth));
    return s;
}

}  // namespace platform::ui
