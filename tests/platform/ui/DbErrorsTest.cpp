// Engine errors the user can act on are told in Turkish, the engine's text
// beneath (a save conflict in Turkish alone); a failed save with such an error shows that message instead of
// the general failure over English engine text.
#include "TestSupport.h"

#include "platform/db/Database.h"
#include "platform/db/DbErrorText.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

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
        // A Turkish sentence first, the engine's English beneath; a
        // conflict with another user's save in Turkish alone.
        EXPECT_EQ(m.text, c.text.isEmpty() ? kDatabaseErrorText : c.text) << c.what;
        EXPECT_EQ(m.detail, c.error.isLockConflict() ? QString() : c.error.message()) << c.what;
        EXPECT_EQ(hasOwnMessage(c.error), !c.text.isEmpty()) << c.what;
    }
    EXPECT_EQ(ownMessageOf(DbError("connection lost", -902, {fbcode::LostDbConnection})), kConnectionLostText);
}

// A value refused before the engine saw it is told in its own Turkish
// words, with nothing beneath that would only repeat them.
TEST(DbErrors, AValueRefusedIsToldInItsOwnWords)
{
    const DbError refused(platform::db::kNoRealDateText, 0, {fbcode::ValueRefused});
    MessageResponder responder;
    showDbError(refused);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, platform::db::kNoRealDateText);
    EXPECT_TRUE(responder.messages()[0].detail.isEmpty());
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
        EXPECT_EQ(m.detail, c.error.isLockConflict() ? QString() : c.error.message()) << c.what;
    }
    MessageResponder responder;
    showSaveFailure(failed, nullptr);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, failed.text);
    EXPECT_EQ(responder.messages()[0].helpContext, 1115);
}

namespace {

// The error the engine gives for a statement over `connection`.
DbError engineErrorOf(platform::db::Connection& connection, const QString& sql)
{
    try {
        platform::db::Transaction t(connection, platform::db::TransactionParams::reader());
        platform::db::Query q(t, sql);
        q.exec();
    } catch (const DbError& e) {
        return e;
    }
    ADD_FAILURE() << "no error from " << sql.toStdString();
    return DbError({}, 0, {});
}

}  // namespace

// A database older than the program lacks what the statement names: the
// message names the object in Turkish and the upgrade command, the engine's
// English text beneath.
TEST(DbErrors, AMissingObjectNamesItAndTheUpgrade)
{
    testsupport::TestDatabase db;
    const struct {
        const char* sql;
        const char* object;
    } cases[] = {
        {"SELECT * FROM VERILENCEKDOKUM_YOK(1)", "VERILENCEKDOKUM_YOK yordamı"},
        {"EXECUTE PROCEDURE MUSTERILISTE_YOK", "MUSTERILISTE_YOK yordamı"},
        {"SELECT * FROM EKHESAPTOPLAM_YOK", "EKHESAPTOPLAM_YOK tablosu"},
        {"SELECT TUTAR_YOK FROM RDB$DATABASE", "TUTAR_YOK sütunu"},
        {"SELECT KURUS_YOK(1) FROM RDB$DATABASE", "KURUS_YOK işlevi"},
        {"SELECT GEN_ID(SAYAC_YOK, 1) FROM RDB$DATABASE", "SAYAC_YOK sayacı"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const DbError error = engineErrorOf(db.connection(), QString::fromUtf8(c.sql));
        EXPECT_TRUE(isMissingObject(error)) << error.message().toStdString();
        MessageResponder responder;
        showDbError(error);
        ASSERT_EQ(responder.messages().size(), 1u);
        const Message& m = responder.messages()[0];
        EXPECT_EQ(m.text, QStringLiteral("Veritabanında bu programın beklediği bir nesne yok: %1.\r\n"
                                         "Veritabanı bu programın sürümünden eski olabilir: "
                                         "scripts/upgrade-database ile yükseltiniz.")
                              .arg(QString::fromUtf8(c.object)));
        EXPECT_EQ(m.detail, error.message());
    }
    // Other refusals of a statement keep the engine's own text.
    EXPECT_FALSE(isMissingObject(engineErrorOf(db.connection(), QStringLiteral("SELECT 1/0 FROM RDB$DATABASE"))));
}

// After the connection is lost, every later read or save fails and says so:
// in full the first time, shorter after it, never silently.
TEST(DbErrors, ALostConnectionIsToldAtEveryFailure)
{
    testsupport::TestDatabase db;
    platform::db::Connection connection(db.params());
    const auto read = [&] {
        platform::db::Transaction t(connection, platform::db::TransactionParams::reader());
        platform::db::Query q(t, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS"));
        q.exec();
    };
    ASSERT_TRUE(guardedStep(read));
    db.execAsOwner(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));

    MessageResponder responder;
    EXPECT_FALSE(guardedStep(read));
    EXPECT_FALSE(guardedStep(read));
    std::optional<DbError> saveError;
    try {
        read();
    } catch (const DbError& e) {
        saveError = e;
    }
    ASSERT_TRUE(saveError && saveError->isConnectionLost());
    showSaveFailure(Message{.text = QStringLiteral("KAYIT İŞLEMİ GERÇEKLEŞTİRİLEMEDİ.!"), .kind = MsgKind::Error,
                            .caption = {}, .detail = {}},
                    &*saveError);

    ASSERT_EQ(responder.messages().size(), 3u);
    EXPECT_EQ(responder.messages()[0].text, kConnectionLostText);
    EXPECT_EQ(responder.messages()[1].text, kConnectionStillLostText);
    EXPECT_EQ(responder.messages()[2].text, kConnectionStillLostText);
    for (const Message& m : responder.messages()) {
        EXPECT_EQ(m.kind, MsgKind::Error);
        EXPECT_FALSE(m.detail.isEmpty());
    }
    EXPECT_NO_THROW(connection.close());
}
