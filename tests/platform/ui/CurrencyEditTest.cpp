// The amount input's "+" key: multiplied by the factor where a window asks
// for it, an ordinary key elsewhere; a value passing through the input
// unedited stays as it was; a box takes no minus unless allowed one.
#include "platform/ui/CurrencyEdit.h"

#include <QHBoxLayout>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace currency_edit_test {

using platform::ui::CurrencyEdit;

TEST(CurrencyEdit, PlusMultipliesByTheFactorAndTellsTheEdit)
{
    auto window = std::make_unique<QWidget>();
    auto* edit = new CurrencyEdit(QStringLiteral(",0.00 YTL"), 2, window.get());
    edit->setPlusFactor(1000);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    edit->setFocus();
    QSignalSpy edited(edit, &CurrencyEdit::valueEdited);
    QTest::keyClicks(edit, "12,5+");
    EXPECT_DOUBLE_EQ(edit->value(), 12500);
    ASSERT_FALSE(edited.isEmpty());
    EXPECT_DOUBLE_EQ(edited.last().at(0).toDouble(), 12500);
    auto* plain = new CurrencyEdit(QStringLiteral(",0.00"), 2, window.get());
    plain->show();
    plain->setFocus();   // the first loses the focus and shows its mask
    EXPECT_EQ(edit->text(), "12.500,00 YTL");

    // Without a factor "+" is a key like any other: "3+" is no number and
    // leaves the value in force until it is mended.
    QTest::keyClicks(plain, "3+");
    EXPECT_EQ(plain->text(), "3+");
    EXPECT_DOUBLE_EQ(plain->value(), 0);
    QTest::keyClick(plain, Qt::Key_Backspace);
    EXPECT_DOUBLE_EQ(plain->value(), 3);
}

TEST(CurrencyEdit, AnUneditedValueStaysAndABoxWithoutNegativesTakesNoMinus)
{
    auto window = std::make_unique<QWidget>();
    auto* quantity = new CurrencyEdit(QStringLiteral(",0.##"), 2, window.get());
    auto* other = new CurrencyEdit(QStringLiteral(",0.##"), 2, window.get());
    other->setNegativeAllowed(true);
    quantity->setValue(12.345);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // In and out again: two decimals shown, the value kept.
    quantity->setFocus();
    EXPECT_DOUBLE_EQ(quantity->value(), 12.345);
    other->setFocus();
    EXPECT_DOUBLE_EQ(quantity->value(), 12.345);
    // Edited, it is what is typed; a minus is refused, typed or pasted.
    quantity->setFocus();
    QTest::keyClicks(quantity, "-7");
    quantity->insert(QStringLiteral("-"));
    QTest::keyClick(quantity, Qt::Key_Home);
    QTest::keyClick(quantity, '-');
    EXPECT_EQ(quantity->text(), "7");
    other->setFocus();
    EXPECT_DOUBLE_EQ(quantity->value(), 7);
    // A box that allows it takes a minus.
    QTest::keyClicks(other, "-7");
    EXPECT_DOUBLE_EQ(other->value(), -7);
}

}  // namespace currency_edit_test

namespace currency_edit_test {

// However little room its window gives it, an amount box shows the widest
// value it takes whole: "9.999.999,99 YTL" typed in twelve characters, not
// "999.999,99 YTL"; without a length, the largest figure of its mask.
TEST(CurrencyEdit, ShowsTheWidestValueItTakesWhole)
{
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* typed = new CurrencyEdit(QStringLiteral(",0.00 YTL"), 2, &window);
    typed->setEditMaxLength(12);
    auto* unlimited = new CurrencyEdit(QStringLiteral(",0.00 TL"), 2, &window);
    row->addWidget(typed);
    row->addWidget(unlimited);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.resize(40, window.height());
    QCoreApplication::processEvents();
    const struct {
        CurrencyEdit* edit;
        double value;
    } cases[] = {{typed, 9999999.99}, {unlimited, -9999999999.99}};
    for (const auto& c : cases) {
        c.edit->setValue(c.value);
        const QFontMetrics fm = c.edit->fontMetrics();
        // The text between the box's frame and margins, as the box lays it out.
        QStyleOptionFrame option;
        option.initFrom(c.edit);
        const QRect inside = c.edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, c.edit)
                                 .marginsRemoved(c.edit->textMargins());
        EXPECT_GE(inside.width(), fm.horizontalAdvance(c.edit->text())) << c.edit->text().toStdString();
    }
}

}  // namespace currency_edit_test
