// Errors no window handled: shown, never the end of the program.
#include "shell/Application.h"

#include "platform/db/Database.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"

#include <gtest/gtest.h>

using platform::db::DbError;
using platform::ui::MessageResponder;

TEST(ErrorGuardTest, EngineErrorsAreShownAndALostConnectionIsToldOnce)
{
    MessageResponder responder;

    // An ordinary engine error: its own text, as the class library showed it.
    EXPECT_FALSE(shell::deliverGuarded([]() -> bool { throw DbError("violation of FOREIGN KEY", -530, {335544466}); }));
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, "violation of FOREIGN KEY");

    // A lost connection: one Turkish message, the engine's text as detail.
    responder.clear();
    const DbError lost("connection shutdown", -902, {335544856});
    EXPECT_TRUE(platform::ui::isConnectionLost(lost));
    EXPECT_FALSE(shell::deliverGuarded([&]() -> bool { throw lost; }));
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, platform::ui::kConnectionLostText);
    EXPECT_EQ(responder.messages()[0].detail, "connection shutdown");
    // Every later call over the dead connection fails too: no flood of boxes.
    shell::deliverGuarded([&]() -> bool { throw DbError("Error reading data from the connection.", -902, {335544726}); });
    EXPECT_EQ(responder.messages().size(), 1u);

    // Anything else is shown with its text, and the delivery goes on.
    responder.clear();
    EXPECT_FALSE(shell::deliverGuarded([]() -> bool { throw std::runtime_error("beklenmeyen"); }));
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, "beklenmeyen");
    EXPECT_TRUE(shell::deliverGuarded([] { return true; }));
}
