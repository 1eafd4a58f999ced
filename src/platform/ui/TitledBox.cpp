#include "platform/ui/TitledBox.h"

#include "platform/ui/MarkRoom.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>


namespace platform::ui {

TitledBox::TitledBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

int TitledBox::titleRise() const
{
    return title().isEmpty() ? 0 : marksRise(fontMetrics(), title());
}

void TitledBox::paintEvent(QPaintEvent* event)
{
    const int rise = titleRise();
    if (rise == 0 || isCheckable()) {
        QGroupBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    // The frame where the style puts it; the title lower by its marks' rise,
    // and not cut at the top of its own rectangle either.
    option.subControls &= ~QStyle::SC_GroupBoxLabel;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
    int flags = Qt::TextShowMnemonic | Qt::TextDontClip | Qt::AlignLeft | int(alignment());
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        flags |= Qt::TextHideMnemonic;
    style()->drawItemText(&painter, label.translated(0, rise), flags, palette(), isEnabled(), title(),
                          QPalette::WindowText);
}

}  // namespace platform::ui
