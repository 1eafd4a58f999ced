// The rules every program lays on its boxes (platform::ui::keepWindowsOnScreen,
// installed by the tests' main as by the programs'): a read-only box shows a
// long text from its start (given before it is shown, again, or before the
// box is made read-only), a box being typed in or read on keeps its cursor
// where the keys take it.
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
    // The same text given again (a list filling its header on every
    // activation) changes no text but would put the cursor at its end.
    shown->setText(name + QStringLiteral(" 2"));
    EXPECT_EQ(shown->cursorPosition(), 0);
    // A box given its text before it was first shown, and one made
    // read-only once its text was given.
    auto* early = new QLineEdit(name);
    early->setReadOnly(true);
    early->setFixedWidth(120);
    layout->addWidget(early);
    auto* later = new QLineEdit(&window);
    later->setFixedWidth(120);
    layout->addWidget(later);
    later->setText(name);
    later->setReadOnly(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(early->cursorPosition(), 0);
    EXPECT_EQ(later->cursorPosition(), 0);
    // Its user reads on to the end: the cursor stays where the keys take it.
    early->setFocus();
    QTest::keyClick(early, Qt::Key_End);
    EXPECT_EQ(early->cursorPosition(), name.size());

    typed->setFocus();
    QTest::keyClicks(typed, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(typed->cursorPosition(), 26);
    EXPECT_EQ(typed->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
}
