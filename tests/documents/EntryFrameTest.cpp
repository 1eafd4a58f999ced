// The entry-window frame on a small window of its own: the boxes and focus
// of an engine's checks, the save flow with its guard against a second save,
// the outcome of a write that did not happen, and the unsaved-exit question.
#include "data/Unit_ZELPData.h"
#include "documents/Inputs.h"
#include "documents/ui/EntryFrame.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using data::Check;
using data::CheckKind;
using documents::EntryFrame;
using data::Outcome;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

namespace {

// One shown window per test, holding two inputs registered with the frame under the names that
// checks use to point at them. The edits are children of w, so the destructor deletes only w; the
// raw pointers must not be used after that.
struct Window {
    Window()
    {
        w = new QWidget;
        auto* box = new QVBoxLayout(w);
        date = new QLineEdit(w);
        amount = new QLineEdit(w);
        box->addWidget(date);
        box->addWidget(amount);
        frame = new EntryFrame(w);
        // The first half of each pair is the name a check carries to say which input it is about.
        // A check made with "Tutar" therefore puts the focus into amount.
        frame->addInputs({{documents::kInputSlipDate, date}, {QStringLiteral("Tutar"), amount}});
        w->show();
        w->activateWindow();
        // QApplication::focusWidget() returns null while no window of the program is active, so
        // the focus checks further down depend on this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    ~Window() { delete w.data(); }

    // A QPointer becomes null if the window has been deleted by other means, and the delete in the
    // destructor then does nothing instead of deleting twice.
    QPointer<QWidget> w;
    QLineEdit* date;
    QLineEdit* amount;
    EntryFrame* frame;
};

}  // namespace

TEST(EntryFrame, ChecksShowTheirBoxAndFocusTheirInput)
{
    // One check, the button the user presses on its box, and what must follow. goesOn is the value
    // present() has to return; kind and buttons are compared only when the check has a text, so
    // the values in the "focus only" row are placeholders.
    struct Case {
        const char* name;
        Check check;
        MsgButton answer;
        bool goesOn;
        MsgKind kind;
        unsigned buttons;
        const char* focus;   // the object name of the input focused, "" for none
    };
    Check warning = Check::warning(QStringLiteral("Uyarı yalnız"), QStringLiteral("Tutar"));
    // With stops off, the warning is told and its input focused, yet present() still returns true.
    // That is the last row of the table.
    warning.stops = false;
    const Case cases[] = {
        {"focus only", Check::focusOnly(documents::kInputSlipDate), MsgButton::Ok, false, MsgKind::Error, 0, "date"},
        {"error with help", Check::error(QStringLiteral("Eksik"), QStringLiteral("Tutar"), 1120), MsgButton::Ok, false,
         MsgKind::Error, MsgButton::Ok | MsgButton::Help, "amount"},
        {"question answered yes", Check::ask(QStringLiteral("Devam?"), CheckKind::Warning, 1123), MsgButton::Yes, true,
         MsgKind::Warning, MsgButton::Yes | MsgButton::No | MsgButton::Help, ""},
        {"question answered no", Check::ask(QStringLiteral("Devam?"), CheckKind::Confirmation), MsgButton::No, false,
         MsgKind::Confirmation, MsgButton::Yes | MsgButton::No, ""},
        {"a telling check", warning, MsgButton::Ok, true, MsgKind::Warning, unsigned(MsgButton::Ok), "amount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window win;
        win.date->setObjectName("date");
        win.amount->setObjectName("amount");
        MessageResponder answer(c.answer);
        EXPECT_EQ(win.frame->present({c.check}), c.goesOn);
        // A check without text moves the focus and shows no box, so the responder must have
        // recorded nothing.
        if (c.check.text.isEmpty()) {
            EXPECT_TRUE(answer.messages().empty());
        } else {
            // ASSERT rather than EXPECT, because the following lines index message 0 and an empty
            // list has none.
            ASSERT_EQ(answer.messages().size(), 1u);
            EXPECT_EQ(answer.messages()[0].text, c.check.text);
            EXPECT_EQ(answer.messages()[0].kind, c.kind);
            EXPECT_EQ(answer.messages()[0].buttons, c.buttons);
            EXPECT_EQ(answer.messages()[0].helpContext, c.check.helpContext);
        }
        // An empty name skips the focus check; it does not assert that nothing has the focus.
        if (*c.focus) {
            EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), c.focus);
        }
    }
}

TEST(EntryFrame, ACheckThatClosesTheWindowClosesItWithoutTheUnsavedQuestion)
{
    Window win;
    // Without this mark there would be no unsaved input to ask about, and the test could not show
    // that the question is left out.
    win.frame->markChanged();
    Check season = Check::error(QStringLiteral("Sezon kapandı"));
    season.closesWindow = true;
    // No would keep the window open if the unsaved question were asked. One recorded message
    // together with a hidden window shows that it was not, and that the second check was not told
    // either.
    MessageResponder answer(MsgButton::No);
    EXPECT_FALSE(win.frame->present({season, Check::error(QStringLiteral("gösterilmez"))}));
    ASSERT_EQ(answer.messages().size(), 1u);
    EXPECT_FALSE(win.w->isVisible());
}

TEST(EntryFrame, SaveRunsItsStepsOnceAndASecondSaveMeanwhileDoesNothing)
{
    Window win;
    win.frame->markChanged();
    MessageResponder answer(MsgButton::Ok);
    int writes = 0, after = 0;
    EntryFrame::SaveSteps steps;
    steps.ready = [] { return true; };
    steps.checks = [] { return data::Checks{}; };
    // The lambda captures steps by reference, so the save started inside it uses the same steps.
    // Were it let through, write would call itself again without end; the guard makes it return
    // false at once.
    steps.write = [&] {
        ++writes;
        EXPECT_TRUE(win.frame->saving());
        EXPECT_FALSE(win.frame->save(steps));   // pressed again while the first runs
        return Outcome::writtenAs(42);
    };
    steps.written = [&](const Outcome& o) {
        ++after;
        EXPECT_EQ(o.key, 42);
    };
    EXPECT_TRUE(win.frame->save(steps));
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(win.frame->changed());
    EXPECT_FALSE(win.frame->saving());

    // A refusing check stops before the write; the entry stays changed.
    win.frame->markChanged();
    // Only the checks step is replaced. The counter staying at 1 then shows that write was not
    // reached by this second save.
    steps.checks = [] { return data::Checks{Check::error(QStringLiteral("Hayır"), QStringLiteral("Tutar"))}; };
    EXPECT_FALSE(win.frame->save(steps));
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(win.frame->changed());
}

TEST(EntryFrame, AWriteNotDoneIsToldAndTheEntryStays)
{
    Window win;
    win.frame->markChanged();
    MessageResponder answer(MsgButton::Ok);
    win.frame->tellNotWritten(Outcome::failed());
    ASSERT_EQ(answer.messages().size(), 1u);
    EXPECT_EQ(answer.messages()[0].text, data::kKayitHatasiMesaji);
    EXPECT_EQ(answer.messages()[0].helpContext, data::kKayitHatasiHelp);

    // Cleared so that the count of one below refers to the second outcome alone.
    answer.clear();
    // A changed outcome brings its own check, whose text is told in place of the general failure
    // sentence used above.
    win.frame->tellNotWritten(Outcome::changed(Check::warning(QStringLiteral("Kayıt değişmiş"))));
    ASSERT_EQ(answer.messages().size(), 1u);
    EXPECT_EQ(answer.messages()[0].text, "Kayıt değişmiş");
    EXPECT_TRUE(win.frame->changed());
    EXPECT_TRUE(win.w->isVisible());
}

TEST(EntryFrame, AFailureCanBeToldWithTheEngineTextBeneathOrByTheWindowAlone)
{
    Window win;
    win.frame->setFailureTold(EntryFrame::FailureTold::FailedWithDetail);
    MessageResponder answer(MsgButton::Ok);
    // ready and checks are left unset here, and the save still reaches write, so a window may fill
    // in just the steps it needs.
    EntryFrame::SaveSteps steps;
    steps.write = [] {
        return Outcome::failed(platform::db::DbError(QStringLiteral("violation of FOREIGN KEY"), -530, {335544466}));
    };
    steps.written = [&](const Outcome&) { ADD_FAILURE() << "nothing was written"; };
    EXPECT_FALSE(win.frame->save(steps));
    ASSERT_EQ(answer.messages().size(), 1u);
    EXPECT_EQ(answer.messages()[0].text, data::kKayitHatasiMesaji);
    EXPECT_EQ(answer.messages()[0].helpContext, data::kKayitHatasiHelp);
    EXPECT_EQ(answer.messages()[0].detail, "violation of FOREIGN KEY");

    // A window's own step takes the telling over.
    answer.clear();
    // Collects what the window's own step receives. One entry, and no box from the frame, shows
    // that the failure is told once and by the window alone.
    std::vector<Outcome::Status> told;
    steps.notWritten = [&](const Outcome& o) { told.push_back(o.status); };
    EXPECT_FALSE(win.frame->save(steps));
    EXPECT_TRUE(answer.messages().empty());
    EXPECT_EQ(told, std::vector<Outcome::Status>{Outcome::Status::Failed});
}

TEST(EntryFrame, ClosingWithUnsavedInputAsksFirst)
{
    Window win;
    {
        MessageResponder answer(MsgButton::No);
        win.w->close();
        EXPECT_TRUE(answer.messages().empty());   // nothing typed: no question
    }
    // The close above went through and hid the window, so it has to be shown again before anything
    // is typed.
    win.w->show();
    // textEdited is emitted for typing and not for setText(), which is why the text is entered
    // with key clicks.
    QObject::connect(win.amount, &QLineEdit::textEdited, win.frame, &EntryFrame::markChanged);
    QTest::keyClicks(win.amount, "12");
    {
        MessageResponder answer(MsgButton::No);
        win.w->close();
        ASSERT_EQ(answer.messages().size(), 1u);
        EXPECT_EQ(answer.messages()[0].text, documents::kKayitYapmadiniz);
        EXPECT_EQ(answer.messages()[0].kind, MsgKind::Confirmation);
        EXPECT_TRUE(win.w->isVisible());
    }
    MessageResponder yes(MsgButton::Yes);
    win.w->close();
    EXPECT_FALSE(win.w->isVisible());
}
