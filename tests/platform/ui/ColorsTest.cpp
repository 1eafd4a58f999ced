/*
 * Checks that plain values are split into their colour bytes, system values are looked up in the
 * application's palette, and the two special values give an invalid colour.
 */
#include "platform/ui/Colors.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

using platform::ui::fromWindowsColor;

TEST(ColorsTest, WindowsValuesKeepBlueInTheHighByte)
{
    struct Case {
        int value;
        QColor expected;
    };
    // Red is the low byte: 13749135 is 0xD1CB8F, so red 0x8F, green 0xCB, blue 0xD1. Black, white
    // and grey alone would not show red and blue swapped.
    const Case cases[] = {
        {13749135, QColor(0x8F, 0xCB, 0xD1)},   // $00D1CB8F
        {8388672, QColor(0x40, 0x00, 0x80)},    // $00800040
        {0x0000FF, QColor(255, 0, 0)},          // clRed
        {0xFF0000, QColor(0, 0, 255)},          // clBlue
        {0, QColor(0, 0, 0)},
        {0xFFFFFF, QColor(255, 255, 255)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fromWindowsColor(c.value), c.expected) << c.value;
}

TEST(ColorsTest, SystemAndSpecialValues)
{
    // Expected colours come from the running palette, so no theme's values are fixed here.
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(fromWindowsColor(int(0xFF00000Fu)), palette.color(QPalette::Button));      // clBtnFace
    EXPECT_EQ(fromWindowsColor(int(0xFF000005u)), palette.color(QPalette::Base));        // clWindow
    EXPECT_EQ(fromWindowsColor(int(0xFF00000Du)), palette.color(QPalette::Highlight));   // clHighlight
    // Cut to their low three bytes, these two would pass for white and black.
    EXPECT_FALSE(fromWindowsColor(0x1FFFFFFF).isValid());                                // clNone
    EXPECT_FALSE(fromWindowsColor(0x20000000).isValid());                                // clDefault
}
