#include "platform/ui/MarkRoom.h"

#include <QLabel>

#include <algorithm>

namespace platform::ui {

int marksRise(const QFontMetrics& metrics, const QString& text)
{
    return std::max(0, -metrics.tightBoundingRect(text).top() - metrics.ascent());
}

MarkRoom markRoom(const QLabel* label)
{
    const QFontMetrics fm = label->fontMetrics();
    const QString marked = QStringLiteral("ÂÇĞİÎÖŞÛÜçğşgjy");
    return {marksRise(fm, marked), std::max(0, fm.tightBoundingRect(marked).bottom() + 1 - fm.descent())};
}

void makeRoomForMarks(QLabel* label)
{
    const MarkRoom room = markRoom(label);
    QMargins m = label->contentsMargins();
    if (m.top() >= room.top && m.bottom() >= room.bottom)
        return;
    m.setTop(std::max(m.top(), room.top));
    m.setBottom(std::max(m.bottom(), room.bottom));
    label->setContentsMargins(m);
}

}  // namespace platform::ui
