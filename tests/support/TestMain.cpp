// Test entry point: the offscreen platform, the project's Firebird root, and
// a QApplication for the tests that make widgets.  ZELP_TEST_SCREEN
// ("1024x768") gives the offscreen platform one screen of that size; the
// windows are kept on their screen as the programs keep them.
#include "platform/os/FirebirdRoot.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/Progress.h"
#include "platform/ui/ScreenFit.h"

#include <QApplication>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A day: never within a test.
constexpr int kReadWindowInTests = 24 * 60 * 60 * 1000;

// The offscreen platform's configuration with one screen of the size given.
std::unique_ptr<QTemporaryFile> screenConfiguration(const QByteArray& size)
{
    const QList<QByteArray> parts = size.split('x');
    if (parts.size() != 2 || parts[0].toInt() <= 0 || parts[1].toInt() <= 0)
        return nullptr;
    auto file = std::make_unique<QTemporaryFile>();
    if (!file->open())
        return nullptr;
    file->write(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": )" + parts[0] + R"(, "height": )" + parts[1]
                + R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.0}]})");
    file->flush();
    return file;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("FIREBIRD"))
        platform::os::setFirebirdRoot(QStringLiteral(ZELP_FIREBIRD_ROOT_DEFAULT));
    std::unique_ptr<QTemporaryFile> screen;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && !qEnvironmentVariableIsEmpty("ZELP_TEST_SCREEN")) {
        screen = screenConfiguration(qgetenv("ZELP_TEST_SCREEN"));
        if (screen)
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen->fileName().toLocal8Bit());
    }
    QApplication app(argc, argv);
    if (screen) {
        // Programs a test starts read no file that is gone.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        screen.reset();
    }
    platform::ui::keepWindowsOnScreen(app);
    platform::ui::escapeClosesPopupsFirst(app);
    // A read's progress window only where a test asks for it: on a loaded
    // machine any list may read for a second, and its window would stand
    // before the windows a test looks at.
    platform::ui::ReadProgress::setShowAfter(kReadWindowInTests);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
