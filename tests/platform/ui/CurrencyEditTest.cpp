// The amount input's "+" key: multiplied by the factor where a window asks
// for it, an ordinary key elsewhere.
#include "platform/ui/CurrencyEdit.h"

#include <QSignalSpy>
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

    // Without a factor "+" is no amount character: refused by the input.
    QTest::keyClicks(plain, "3+");
    EXPECT_DOUBLE_EQ(plain->value(), 3);
}

}  // namespace currency_edit_test
