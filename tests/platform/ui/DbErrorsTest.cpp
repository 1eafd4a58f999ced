// Engine errors the user can act on are told in Turkish, the engine's text
// beneath; a failed save with such an error shows that message instead of
// the general failure over English engine text.
#include "platform/db/Database.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"

#include <gtest/gtest.h>

#include <cerrno>

using platform::db::DbError;
namespace fbcode = platform::db::fbcode;
using namespace platform::ui;

namespace {

struct Case {
    const char* what;
    DbError error;
    QString text;  // the message shown; empty: the general one
};

std::vector<Case> cases()
{
    return {
        {"deadlock", DbError("deadlock\nupdate conflicts with concurrent update", -913,
                             {fbcode::Deadlock, fbcode::UpdateConflict, fbcode::ConcurrentTransaction}),
         kSaveConflictText},
        {"lock conflict", DbError("lock conflict on no wait transaction", -901,
                                  {fbcode::LockConflict, fbcode::ConcurrentTransaction}),
         kSaveConflictText},
        {"disk full", DbError("I/O error during \"write\" operation", -902, {fbcode::IoError, fbcode::IoWriteError},
                              {ENOSPC}),
         kDiskFullText},
        {"text", DbError("Cannot transliterate character between character sets", -802,
                         {fbcode::ArithmeticException, fbcode::TransliterationFailed}),
         kTextOutsideCharsetText},
        {"other write error", DbError("I/O error during \"write\" operation", -902,
                                      {fbcode::IoError, fbcode::IoWriteError}, {EACCES}),
         {}},
        {"foreign key", DbError("violation of FOREIGN KEY constraint", -530, {335544466}), {}},
    };
}

}  // namespace

TEST(DbErrors, EveryErrorIsToldInTurkishWithTheEngineTextBeneath)
{
    for (const Case& c : cases()) {
        MessageResponder responder;
        showDbError(c.error);
        ASSERT_EQ(responder.messages().size(), 1u) << c.what;
        const Message& m = responder.messages()[0];
        EXPECT_EQ(m.kind, MsgKind::Error) << c.what;
        // A Turkish sentence first, the engine's English beneath.
        EXPECT_EQ(m.text, c.text.isEmpty() ? kDatabaseErrorText : c.text) << c.what;
        EXPECT_EQ(m.detail, c.error.message()) << c.what;
        EXPECT_EQ(hasOwnMessage(c.error), !c.text.isEmpty()) << c.what;
    }
    EXPECT_EQ(ownMessageOf(DbError("connection lost", -902, {fbcode::LostDbConnection})), kConnectionLostText);
}

TEST(DbErrors, AFailedSaveShowsTheKnownMessageInPlaceOfTheGeneralOne)
{
    const Message failed{.text = QStringLiteral("KAYIT İŞLEMİ GERÇEKLEŞTİRİLEMEDİ.!\r\nBİLİNMEYEN BİR HATA OLUŞTU.?"),
                         .kind = MsgKind::Error,
                         .buttons = unsigned(MsgButton::Ok),
                         .helpContext = 1115,
                         .caption = {},
                         .detail = {}};
    for (const Case& c : cases()) {
        MessageResponder responder;
        showSaveFailure(failed, &c.error);
        ASSERT_EQ(responder.messages().size(), 1u) << c.what;
        const Message& m = responder.messages()[0];
        EXPECT_EQ(m.text, c.text.isEmpty() ? failed.text : c.text) << c.what;
        EXPECT_EQ(m.detail, c.error.message()) << c.what;
    }
    MessageResponder responder;
    showSaveFailure(failed, nullptr);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, failed.text);
    EXPECT_EQ(responder.messages()[0].helpContext, 1115);
}
