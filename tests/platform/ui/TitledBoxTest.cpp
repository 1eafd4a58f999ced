// The group box whose title keeps the marks of Turkish capitals whole.
#include "platform/ui/TitledBox.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// How many rows the title's ink takes, from the first row with ink in the
// title's span to the last before the gap above the frame.
int titleInkHeight(QGroupBox& box)
{
    box.resize(220, 60);
    box.show();
    const QImage image = box.grab().toImage();
    const int back = qGray(box.palette().color(QPalette::Window).rgb());
    const int span = box.fontMetrics().horizontalAdvance(box.title());
    const auto inked = [&](int y) {
        for (int x = 0; x < span && x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < back - 20)
                return true;
        return false;
    };
    int first = -1, last = -1;
    for (int y = 0, blank = 0; y < image.height() && blank < 3; ++y) {
        if (inked(y)) {
            first = first < 0 ? y : first;
            last = y;
            blank = 0;
        } else if (first >= 0) {
            ++blank;
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

}  // namespace

// The dots of " Üretici " and " İlk Tarih " rise above the font's ascent (at the
// programs' own font size): the box draws them whole, as tall as the text's
// ink is; a title without such marks is drawn as the style draws it.
TEST(TitledBox, MarksOfTurkishCapitalsStayWhole)
{
    for (const char* title : {" Üretici ", " İlk Tarih ", " Ödeme "}) {
        SCOPED_TRACE(title);
        platform::ui::TitledBox box(QString::fromUtf8(title));
        const int height = titleInkHeight(box);
        EXPECT_NEAR(height, box.fontMetrics().tightBoundingRect(box.title()).height(), 1);
    }
    platform::ui::TitledBox plain(QStringLiteral(" Firma "));
    QGroupBox styled(QStringLiteral(" Firma "));
    EXPECT_EQ(titleInkHeight(plain), titleInkHeight(styled));
    EXPECT_EQ(plain.titleRise(), 0);
}
