#include "platform/ui/MarkRoom.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemDelegate>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include <algorithm>

namespace platform::ui {

int marksRise(const QFontMetrics& metrics, const QString& text)
{
    return std::max(0, -metrics.tightBoundingRect(text).top() - metrics.ascent());
}

MarkRoom markRoom(const QLabel* label) { return markRoom(static_cast<const QWidget*>(label)); }

MarkRoom markRoom(const QWidget* widget)
{
    const QFontMetrics fm = widget->fontMetrics();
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

namespace markroom {

// The height a box needs: its frame on both sides and its line centred in
// between, with the room for the marks above and below the line.
int boxHeight(const QWidget* box, int frame)
{
    const MarkRoom room = markRoom(box);
    const int margin = std::max(room.top, room.bottom);
    // The box centres its line: (inner - line + 1) / 2 above it.
    return 2 * frame + box->fontMetrics().height() + 2 * margin - 1;
}

void atLeast(QWidget* box, int height)
{
    if (box->sizeHint().height() < height && box->minimumHeight() < height)
        box->setMinimumHeight(height);
}

// The rows of a choice's list, one line high as the toolkit makes them for
// a choice that takes typing, with room for the marks of their capitals
// ("GÖLCÜK" read "GOLCUK" where the row above covered the dots).
class RowsWithMarks : public QItemDelegate {
public:
    using QItemDelegate::QItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QItemDelegate::sizeHint(option, index);
        const QFontMetrics fm(option.font);
        const int rise = marksRise(fm, QStringLiteral("ÂÇĞİÎÖŞÛÜ"));
        const int hang = std::max(0, fm.tightBoundingRect(QStringLiteral("çğşgjyÇŞ")).bottom() + 1 - fm.descent());
        size.setHeight(std::max(size.height(), fm.height() + 2 * std::max(rise, hang) + 2));
        return size;
    }
};

}  // namespace markroom

int heightWithMarks(const QLineEdit* box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    const int frame = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    return markroom::boxHeight(box, frame);
}

int heightWithMarks(const QComboBox* choice)
{
    QStyleOptionComboBox option;
    option.initFrom(choice);
    option.frame = choice->hasFrame();
    option.editable = choice->isEditable();
    const int frame = choice->hasFrame() ? choice->style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth, &option, choice) : 0;
    // The style may lay the text's field further in than the frame: the
    // field then needs the line and its marks (a field that takes typing
    // keeps a pixel above and below its line).
    option.rect = QRect(0, 0, 400, 400);
    const QRect field = choice->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, choice);
    const int inset = option.rect.height() - field.height();
    return std::max(markroom::boxHeight(choice, frame),
                    inset + markroom::boxHeight(choice, 0) + (choice->isEditable() ? 2 : 0));
}

void makeRoomForMarks(QLineEdit* box) { markroom::atLeast(box, heightWithMarks(box)); }

void makeRoomForMarks(QComboBox* choice)
{
    markroom::atLeast(choice, heightWithMarks(choice));
    // The toolkit's one-line rows are its own delegate's; a list drawn as a
    // menu has room already.
    if (choice->itemDelegate() && choice->itemDelegate()->inherits("QComboBoxDelegate"))
        choice->setItemDelegate(new markroom::RowsWithMarks(choice));
}

}  // namespace platform::ui
