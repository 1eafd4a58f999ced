#include "platform/ui/MarkRoom.h"

#include <QLabel>

#include <algorithm>

namespace platform::ui {

MarkRoom markRoom(const QLabel* label)
{
    const QFontMetrics fm = label->fontMetrics();
    const QRect ink = fm.tightBoundingRect(QStringLiteral("ÂÇĞİÎÖŞÛÜçğşgjy"));
    return {std::max(0, -ink.top() - fm.ascent()), std::max(0, ink.bottom() + 1 - fm.descent())};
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
