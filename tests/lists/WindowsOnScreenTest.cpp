// Every window the openers make, opened on a 1024x768 screen (the smallest
// the programs serve; the fixture runs on one): it stands within the screen,
// every button and figure box on it can be reached, at once or by scrolling
// its body, and no body scrolls sideways while the window could be wider.
#include "ModalSteps.h"
#include "OnScreen.h"
#include "OpenerWindows.h"
#include "SalesTest.h"

#include "programs/E_VORN/EveryWindow.h"

#include "platform/ui/Messages.h"

#include <QGuiApplication>

namespace windows_on_screen_test {

class WindowsOnScreen : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        e_vorn::registerEveryWindow();
    }
};

TEST_F(WindowsOnScreen, EveryWindowOpensWithinTheScreenWithEveryButtonAndTotalInReach)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    testsupport::ModalWatchdog watchdog(120000);
    platform::ui::MessageResponder responder(platform::ui::MsgButton::No);
    const int musteri = customer();
    const int ek = ekHesap(musteri);
    const int windows = openerwindows::forEachOpenerWindow(musteri, ek, [](const shell::OpenerRow&, QWidget* window) {
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(testsupport::withinScreen(window)) << window->windowTitle().toStdString() << ": " << frame.width()
                                                       << "x" << frame.height() << " at " << frame.x() << ","
                                                       << frame.y();
        const QStringList out = testsupport::outOfReach(window);
        EXPECT_TRUE(out.isEmpty()) << window->windowTitle().toStdString() << ": "
                                   << out.join(QStringLiteral(", ")).toStdString();
        const QStringList sideways = testsupport::sidewaysBodies(window);
        EXPECT_TRUE(sideways.isEmpty()) << window->windowTitle().toStdString() << ": "
                                        << sideways.join(QStringLiteral("; ")).toStdString();
    });
    EXPECT_GE(windows, 170);
}

}  // namespace windows_on_screen_test
