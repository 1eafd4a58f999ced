// The rules every program lays on its boxes (platform::ui::keepWindowsOnScreen,
// installed by the tests' main as by the programs'): a read-only box shows a
// long text from its start, a box being typed in keeps its cursor where the
// typing goes on.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

TEST(Boxes, AReadOnlyBoxShowsALongTextFromItsStart)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* shown = new QLineEdit(&window);
    shown->setReadOnly(true);
    auto* typed = new QLineEdit(&window);
    layout->addWidget(shown);
    layout->addWidget(typed);
    shown->setFixedWidth(120);
    typed->setFixedWidth(120);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QString name = QStringLiteral("İ İLAÇ SANAYİ VE TİCARET LİMİTED ŞİRKETİ");
    shown->setText(name);
    QCoreApplication::processEvents();
    // Its first letter where the box begins its text, not scrolled out.
    EXPECT_EQ(shown->cursorPosition(), 0);
    shown->setText(name + QStringLiteral(" 2"));
    EXPECT_EQ(shown->cursorPosition(), 0);

    typed->setFocus();
    QTest::keyClicks(typed, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(typed->cursorPosition(), 26);
    EXPECT_EQ(typed->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
}
