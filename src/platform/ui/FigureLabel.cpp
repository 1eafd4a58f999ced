#include "platform/ui/FigureLabel.h"

#include <algorithm>

namespace platform::ui {

namespace figurelabel {

// The characters of the narrowest line a wrapped text is laid out in.
constexpr int kLeastLine = 30;

}  // namespace figurelabel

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
    return s.expandedTo(minimumSizeHint());
}

QSize FigureLabel::minimumSizeHint() const
{
    QSize s = QLabel::minimumSizeHint();
    if (wordWrap() && !text().isEmpty()) {
        // A line of some thirty characters, or the text on one line where
        // it is shorter, and the lines the text takes at that width.
        const QFontMetrics fm = fontMetrics();
        // The frame, margins and indent beside the text.
        const int shift = indent() >= 0 ? indent() : frameWidth() > 0 ? fm.horizontalAdvance(u'x') / 2 : 0;
        const int chrome = width() - contentsRect().width() + 2 * margin() + shift + 2;
        const int oneLine = fm.horizontalAdvance(text()) + 1;
        const int line = figurelabel::kLeastLine * fm.averageCharWidth();
        s.setWidth(std::max({s.width(), m_leastWidth, std::min(oneLine, line) + chrome}));
        s.setHeight(std::max(s.height(), heightForWidth(s.width())));
        return s;
    }
    // A label's own minimum is its text whole (it does not wrap).
    s.setWidth(std::max(s.width(), m_leastWidth));
    return s;
}

FigureLabel* cardTextLabel(QWidget* parent, int leastWidth)
{
    auto* label = new FigureLabel(parent, leastWidth);
    label->setWordWrap(true);
    return label;
}

}  // namespace platform::ui
