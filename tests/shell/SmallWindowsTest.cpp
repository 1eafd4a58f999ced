// The splash and please-wait windows.
#include "shell/Unit_Bekleyiniz.h"
#include "shell/Unit_Splash.h"
#include "shell/NotReady.h"

#include "platform/ui/Messages.h"

#include "platform/ui/Colors.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace shell;

TEST(BekleyinizTest, SmallBorderlessWindowOnTopWithItsLabel)
{
    TForm_Bekleyiniz form;
    EXPECT_EQ(form.size(), QSize(161, 49));
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);

    EXPECT_EQ(form.Label1->text(), QStringLiteral("\r\n Lütfen Bekleyiniz \r\nİşleminiz Yapılıyor."));
    EXPECT_TRUE(form.Label1->font().bold());
    EXPECT_TRUE(form.Label1->alignment() & Qt::AlignHCenter);
    // Both colours are given as Windows colour numbers, so the expected values go through the same
    // conversion helper.
    EXPECT_EQ(form.Label1->palette().color(QPalette::Window), platform::ui::fromWindowsColor(13749135));
    EXPECT_EQ(form.Label1->palette().color(QPalette::WindowText), platform::ui::fromWindowsColor(8388672));

    // Qt keeps a child hidden explicitly out of sight when its parent is shown, so showAndPaint
    // has to show the label itself for the check below to pass.
    form.Label1->hide();
    form.showAndPaint();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.Label1->isVisible());   // shown again with the window
    // The label fills the whole window, leaving no uncovered edge.
    EXPECT_EQ(form.Label1->geometry(), form.rect());
    form.hide();
    EXPECT_FALSE(form.isVisible());
}

TEST(SplashTest, BorderlessWindowOnTopWhoseAnimationRunsWhileShown)
{
    TForm_Splash splash;
    EXPECT_EQ(splash.size(), QSize(374, 243));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(splash.cursor().shape(), Qt::WaitCursor);
    // Making the window does not start the animation; showing it does.
    EXPECT_FALSE(splash.isAnimating());

    splash.show();
    EXPECT_TRUE(splash.isAnimating());
    const int first = splash.frame();
    // qWait runs the event loop, so timers can fire. Only an increase is checked, since the number
    // of frames in 150 ms varies with the machine.
    QTest::qWait(150);
    EXPECT_GT(splash.frame(), first);

    splash.hide();
    EXPECT_FALSE(splash.isAnimating());
    // Read after hide, then compared after another wait: an animation still running would have
    // moved the frame on.
    const int stopped = splash.frame();
    QTest::qWait(100);
    EXPECT_EQ(splash.frame(), stopped);
}

TEST(NotReadyTest, ShowNotReadyIsAWarningWithAbort)
{
    // The responder answers the box with Abort, and ShowNotReady must hand that button back as its
    // int result.
    platform::ui::MessageResponder responder(platform::ui::MsgButton::Abort);
    EXPECT_EQ(ShowNotReady(), int(platform::ui::MsgButton::Abort));
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, "Henüz Tamamlanmadı...!");
    EXPECT_EQ(responder.messages()[0].kind, platform::ui::MsgKind::Warning);
    // Equality, not a bit test: Abort has to be the only button offered.
    EXPECT_EQ(responder.messages()[0].buttons, unsigned(platform::ui::MsgButton::Abort));
    EXPECT_EQ(responder.messages()[0].helpContext, 0);
}
