#include "platform/ui/FlowLayout.h"

#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

using platform::ui::FlowLayout;

// A filter row that does not fit wraps onto further lines instead of
// widening its window; a wide one keeps every item on one line.
TEST(FlowLayoutTest, ItemsWrapOntoNewLinesWhenTheWidthRunsOut)
{
    QWidget window;
    auto* flow = new FlowLayout(&window, 4);
    std::vector<QPushButton*> buttons;
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(&window);
        b->setFixedSize(100, 20);
        flow->addWidget(b);
        buttons.push_back(b);
    }
    EXPECT_EQ(flow->minimumSize().width(), 100);
    EXPECT_EQ(flow->sizeHint().width(), 5 * 100 + 4 * 4);

    flow->setGeometry(QRect(0, 0, 600, 100));
    for (QPushButton* b : buttons)
        EXPECT_EQ(b->geometry().top(), 0);

    flow->setGeometry(QRect(0, 0, 250, 100));  // two to a line
    EXPECT_EQ(buttons[1]->geometry().topLeft(), QPoint(104, 0));
    EXPECT_EQ(buttons[2]->geometry().topLeft(), QPoint(0, 24));
    EXPECT_EQ(buttons[4]->geometry().topLeft(), QPoint(0, 48));
    EXPECT_EQ(flow->heightForWidth(250), 68);
    EXPECT_EQ(flow->heightForWidth(600), 20);

    buttons[0]->hide();  // hidden items take no room
    flow->setGeometry(QRect(0, 0, 250, 100));
    EXPECT_EQ(buttons[1]->geometry().topLeft(), QPoint(0, 0));
}
