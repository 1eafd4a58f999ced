#include "platform/os/TerminationSignals.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <csignal>

using platform::os::TerminationSignals;

namespace {

volatile sig_atomic_t g_otherHandlerSaw = 0;

void otherHandler(int signo)
{
    g_otherHandlerSaw = signo;
}

// Each signal reaches the program through the event loop, not in the handler.
TEST(TerminationSignals, EachSignalArrivesThroughTheEventLoop)
{
    TerminationSignals termination;
    ASSERT_TRUE(termination.install());
    QSignalSpy spy(&termination, &TerminationSignals::terminationRequested);
    for (const int signo : {SIGTERM, SIGINT, SIGHUP}) {
        spy.clear();
        ASSERT_EQ(::raise(signo), 0);
        EXPECT_EQ(spy.count(), 0) << signo;
        ASSERT_TRUE(spy.wait(5000)) << signo;
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.front().front().toInt(), signo);
    }
}

// Another library's handler (as the Firebird client sets at its first
// attachment) takes the signal; a second install takes it back.
TEST(TerminationSignals, SecondInstallTakesTheSignalBack)
{
    TerminationSignals termination;
    ASSERT_TRUE(termination.install());
    QSignalSpy spy(&termination, &TerminationSignals::terminationRequested);

    ASSERT_NE(::signal(SIGTERM, &otherHandler), SIG_ERR);
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_EQ(g_otherHandlerSaw, SIGTERM);
    QCoreApplication::processEvents();
    EXPECT_FALSE(spy.wait(200));

    g_otherHandlerSaw = 0;
    ASSERT_TRUE(termination.install());
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(spy.front().front().toInt(), SIGTERM);
    EXPECT_EQ(g_otherHandlerSaw, 0);
}

}  // namespace
