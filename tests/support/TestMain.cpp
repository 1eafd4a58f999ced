// Test entry point: the offscreen platform, the project's Firebird root, and
// a QApplication for the tests that make widgets.
#include "platform/os/FirebirdRoot.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("FIREBIRD"))
        platform::os::setFirebirdRoot(QStringLiteral(ZELP_FIREBIRD_ROOT_DEFAULT));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
