// The openers and menu commands of the main window, driven from the opener
// table that the main window itself runs: the right tests and refusals, the
// zero guard, the previous window, the please-wait window, modal or not; and
// what the table must guarantee: every row reachable, every entry of the
// menu running its command, no shared shortcut, the required refusals.
#include "ModalSteps.h"
#include "StartedMainForm.h"
#include "TestSupport.h"

#include "programs/E_VORN/EveryWindow.h"

#include "data/Rights.h"
#include "data/Unit_ZELPData.h"
#include "platform/ui/Messages.h"
#include "shell/Openers.h"
#include "shell/Unit_About.h"
#include "shell/Unit_Bekleyiniz.h"
#include "shell/Unit_KullaniciSifre.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_PrinterSet.h"


#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <utility>

using namespace shell;
using platform::ui::Message;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

namespace {

// isNotReady compares this text character for character, so a change in the program's wording,
// even in the dots or the exclamation mark, makes the tests that expect the notice fail.
const QString kHenuzTamamlanmadi = QStringLiteral("Henüz Tamamlanmadı...!");

// A started data module on a private database, with a main window whose
// login is left to the test.
class Openers : public shelltest::StartedMainForm {
protected:
    void SetUp() override
    {
        StartedMainForm::SetUp();
        // A fatal failure inside the base SetUp only returns from that function. Without this
        // check the next line would go on to use Form_Bekleyiniz even when the start had failed.
        if (HasFatalFailure())
            return;
        // Several tests read the visibility of the please-wait window as a result of the opener
        // they run, so it must be hidden before the first of them starts.
        Form_Bekleyiniz->hide();
    }
    // The order matters here: the main window goes first, then the shell's references to windows,
    // then the windows still open, and the data module last, so that nothing closed or destroyed
    // here outlives the data it was started with. The please-wait window is passed over in the
    // closing loop, as the shell's pointer to it is used again by later tests.
    void TearDown() override
    {
        form.reset();
        clearWindowReferences();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != Form_Bekleyiniz.data())
                w->close();
        // A window with WA_DeleteOnClose is only marked for deletion when it closes, and the
        // deletion itself waits for an event loop. Sending the deferred deletions here destroys
        // those windows while the data module is still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dm.reset();
    }

    // Every flag granted but those named.
    void grantAllBut(const QStringList& refused)
    {
        // Both values are written, not just the refusals, so a call replaces whatever the call
        // before it left. A test can therefore pass from one refused right to the next without
        // granting the last one again; an empty list grants everything.
        for (const QString& name : data::TOptions::flagNames())
            dm->Options.setFlag(name, !refused.contains(name));
    }
};

// Arguments of the row's types that pass every guard: a record number 7, a
// text, today.
QVariantList sampleArgs(const OpenerRow& row)
{
    QVariantList args;
    for (const QMetaType::Type type : row.params) {
        switch (type) {
        // Seven is neither zero nor negative, so it passes the guards on the first number, on a
        // positive number and on either of two numbers. As the second argument of a ModalWhenFlag
        // row it also counts as a set flag.
        case QMetaType::Int: args << 7; break;
        case QMetaType::Double: args << 1.5; break;
        case QMetaType::Bool: args << true; break;
        // The text must not be empty, or the row guarded by EmptyGroupName would be stopped in the
        // runs that are meant to open it.
        case QMetaType::QString: args << QStringLiteral("GRUP A"); break;
        case QMetaType::QDate: args << QDate::currentDate(); break;
        case QMetaType::QDateTime: args << QDateTime::currentDateTime(); break;
        // A parameter type that is not listed above fails the test, yet an invalid value is still
        // appended, so that the later arguments keep the positions that row.params gives them.
        default: ADD_FAILURE() << "argument type " << QMetaType(type).name(); args << QVariant();
        }
    }
    return args;
}

// The argument lists that the row's zero guard stops.
std::vector<QVariantList> guardedArgs(const OpenerRow& row, const QVariantList& sample)
{
    // Works on a copy of the sample and spoils a single argument, so that when nothing opens, the
    // guard on that argument is the reason. For a sample {7, 7}, EitherNumber yields {0, 7} and
    // {7, 0}, while FirstPositive yields {0, 7} and {-1, 7}.
    const auto with = [&](int index, const QVariant& value) {
        QVariantList args = sample;
        args[index] = value;
        return args;
    };
    switch (row.zero) {
    case ZeroGuard::None: return {};
    case ZeroGuard::FirstNumber: return {with(0, 0)};
    case ZeroGuard::FirstPositive: return {with(0, 0), with(0, -1)};
    case ZeroGuard::EitherNumber: return {with(0, 0), with(1, 0)};
    // The group name is the second argument, at index 1; the number before it keeps its valid
    // sample value.
    case ZeroGuard::EmptyGroupName: return {with(1, QString())};
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so a
    // compiler can point out a guard added to the enum but not handled here.
    return {};
}

// Runs the row the way the program does: a command's action is triggered,
// an opener is opened with the arguments as another window opens it.
void runEntry(TMainForm& form, const OpenerRow& row, const QVariantList& args)
{
    // A command is run through its QAction, found by the row's name, so the connection from the
    // action to the row is tested as well. The arguments are not used on this path, since commands
    // take none.
    if (row.isCommand()) {
        auto* action = form.findChild<QAction*>(row.name);
        // ASSERT leaves only this helper, not the test that called it; the caller goes on and its
        // own expectations then fail too.
        ASSERT_NE(action, nullptr) << "no action " << row.name.toStdString();
        action->trigger();
        return;
    }
    // shell::open works through the global MainForm and opens nothing while that is null. It is
    // therefore pointed at the test's window for the call and then put back. The QPointer turns
    // null by itself if the remembered window is destroyed in between.
    const QPointer<TMainForm> before = MainForm;
    MainForm = &form;
    shell::open(row.id, args);
    MainForm = before;
}

// A window that stands for one of the class still open.
std::unique_ptr<QWidget> openPrevious(const OpenerRow& row)
{
    // Without a class name there is no reference to put a window into, and rows of the start-up
    // kind are left out as well. Callers must expect null and test the pointer before they ask
    // whether the previous window is still visible.
    if (row.windowClass.isEmpty() || row.instances == Instances::StartupWindow)
        return nullptr;
    // A plain QWidget without WA_DeleteOnClose is merely hidden when it is closed. The caller, who
    // owns it, can therefore still ask isVisible() after the opener has run, and false then means
    // that the opener closed it.
    auto previous = std::make_unique<QWidget>();
    previous->show();
    windowReference(row.windowClass) = previous.get();
    return previous;
}

bool isNotReady(const Message& m)
{
    // The buttons are a set of bits, so comparing with the single value of Abort also rules out a
    // notice that offers a further button beside it.
    return m.text == kHenuzTamamlanmadi && m.kind == MsgKind::Warning && m.buttons == unsigned(MsgButton::Abort);
}

}  // namespace

// Checks the form of the table that other tests and helpers here build on: ids that match
// positions, unique names, rights that exist, and commands that can be found as actions. When this
// test fails, failures elsewhere may be mere consequences of it.
TEST_F(Openers, TableNamesKnownRightsAndRealEntries)
{
    const auto& table = openerTable();
    // Fatal, because the loop below turns positions into ids and a table of another length would
    // make those ids meaningless.
    ASSERT_EQ(table.size(), std::size_t(OpenerId::Count));
    QSet<QString> names;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const OpenerRow& row = table[i];
        SCOPED_TRACE(row.name.toStdString());
        // The position of a row is its id. The classes that exchange factories rely on this when
        // they restore entry i through OpenerId(i).
        EXPECT_EQ(row.id, OpenerId(i));
        EXPECT_FALSE(names.contains(row.name));
        names.insert(row.name);
        for (const QString& right : row.rights) {
            EXPECT_TRUE(data::TOptions::isFlagName(right)) << right.toStdString();
        }
        // Rights and refusal text come together: a row with a right but no text would refuse with
        // nothing to say, and a text without a right could not come up.
        EXPECT_EQ(row.rights.isEmpty(), row.refusal.isEmpty());
        if (!row.refusal.isEmpty()) {
            EXPECT_TRUE(row.refusal.endsWith(QStringLiteral("Hakkınız Verilmemiştir.")));
        }
        // An opener is opened by other windows with its arguments; a command
        // is an action of the main window, named by the row, with the caption
        // of an action of the list, and takes no arguments.
        if (row.isCommand()) {
            QAction* action = form->command(row.id);
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->objectName(), row.name);
            // command() finds the action by id and findChild by object name. Both must give the
            // same action, because runEntry looks it up by name.
            EXPECT_EQ(form->findChild<QAction*>(row.name), action);
            // Both sides are compared as truth values: an action of kind Click must have no text
            // of its own, and an action of any other command kind must have one.
            EXPECT_EQ(action->text().isEmpty(), row.kind == EntryKind::Click);
            EXPECT_TRUE(row.params.empty());
        } else {
            EXPECT_EQ(form->command(row.id), nullptr);
        }
        // A row either makes a window itself or passes the call on to another row. Both at once is
        // an error, but neither is allowed: such a command opens nothing.
        EXPECT_FALSE(row.factory && row.forwards());
        if (row.factory) {
            // The class name is the key under which windowReference keeps the window, so a row
            // that makes windows needs one.
            EXPECT_FALSE(row.windowClass.isEmpty());
        }
    }
}

// Every opener and command through its real entry: granted, refused for each
// of its rights with and without MESAJ_VER, and stopped by its zero guard.
TEST_F(Openers, EveryOpenerAndCommandTestsItsRightsAndGuards)
{
    testsupport::ModalWatchdog watchdog(60000);
    for (const OpenerRow& row : openerTable()) {
        SCOPED_TRACE(row.name.toStdString());
        // One sample list serves all runs of the row. guardedArgs starts from it too, so the
        // stopped calls differ from the accepted one in a single argument.
        const QVariantList sample = sampleArgs(row);

        // Granted.
        {
            grantAllBut({});
            auto previous = openPrevious(row);
            bool waitShownAtMessage = false;
            // The visibility is read inside the callback because the question is whether the
            // please-wait window stood there at the moment the message came up. After runEntry has
            // returned, that state may already have changed.
            MessageResponder responder([&](const Message&) {
                waitShownAtMessage = Form_Bekleyiniz->isVisible();
                return MsgButton::Abort;
            });
            // The shell's own windows: modal ones are closed from within
            // their loop, modeless ones after the entry.
            QString shownClass;
            const bool modal = row.show == ShowMode::Modal;
            // The closing step has to be set up before the entry runs: a modal window keeps
            // runEntry from returning until somebody closes it.
            if (windowReady(row) && modal)
                testsupport::onNextModal([&](QWidget* w) {
                    shownClass = QString::fromLatin1(w->metaObject()->className());
                    w->close();
                });
            runEntry(*form, row, sample);
            if (windowReady(row) && !modal) {
                // A modeless window is still open after the entry, so it is looked for among the
                // visible top-level windows. The Qt class name carries the namespace, as in
                // "shell::" followed by the row's class, hence endsWith. Closing the window keeps
                // it from being found again for a later row.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && QString::fromLatin1(w->metaObject()->className()).endsWith(row.windowClass)) {
                        shownClass = QString::fromLatin1(w->metaObject()->className());
                        w->close();
                    }
            }

            // With neither a factory nor a row to forward to, the command has nothing to do, and
            // silence is the right result even though all rights are granted.
            const bool opensNothing = !row.factory && !row.forwards();
            const bool keptOpen = row.instances == Instances::KeepOpen;
            // Three outcomes are told apart: a ready row shows its own window without a message; a
            // row that opens nothing, or keeps the window already open, stays silent; any other
            // row gives exactly one notice. KeepOpen is silent because openPrevious has put a
            // window into its reference, so no new one is called for.
            if (windowReady(row)) {
                EXPECT_EQ(shownClass, QStringLiteral("shell::") + row.windowClass);
                EXPECT_TRUE(responder.messages().empty());
            } else if (opensNothing || keptOpen) {
                EXPECT_TRUE(responder.messages().empty());
            } else {
                ASSERT_EQ(responder.messages().size(), 1u);
                EXPECT_TRUE(isNotReady(responder.messages()[0]));
                // The please-wait window must already be up when the notice appears if the row
                // asks for it, and must not be up if the row does not.
                EXPECT_EQ(waitShownAtMessage, row.pleaseWait);
            }
            if (previous) {
                EXPECT_EQ(previous->isVisible(), row.instances != Instances::ClosePrevious);
            }
            // Hidden by hand, so that the refusal runs below, which expect the window to be
            // invisible, do not see what the granted run left behind.
            Form_Bekleyiniz->hide();
        }

        // Refused: one missing right is enough.
        for (const QString& right : row.rights) {
            SCOPED_TRACE(right.toStdString());
            // Each right is taken away twice, once with MESAJ_VER granted and once without. The
            // first run must give the refusal message, the second must refuse silently. A row with
            // two rights thus goes through four refused runs.
            for (const bool announce : {true, false}) {
                grantAllBut(announce ? QStringList{right} : QStringList{right, QStringLiteral("MESAJ_VER")});
                auto previous = openPrevious(row);
                MessageResponder responder;
                runEntry(*form, row, sample);
                if (announce) {
                    ASSERT_EQ(responder.messages().size(), 1u);
                    const Message& m = responder.messages()[0];
                    // Text, kind, buttons and help context are all compared, so a refusal with the
                    // right words in the wrong sort of message box fails as well.
                    EXPECT_EQ(m.text, row.refusal);
                    EXPECT_EQ(m.kind, MsgKind::Confirmation);
                    EXPECT_EQ(m.buttons, unsigned(MsgButton::Ok));
                    EXPECT_EQ(m.helpContext, 0);
                } else {
                    EXPECT_TRUE(responder.messages().empty());
                }
                if (previous) {
                    // The right must be tested before anything else happens: a refused call may
                    // neither close the window already open nor leave the please-wait window
                    // showing.
                    EXPECT_TRUE(previous->isVisible());
                }
                EXPECT_FALSE(Form_Bekleyiniz->isVisible());
            }
        }

        // The zero guard: nothing at all.
        for (const QVariantList& args : guardedArgs(row, sample)) {
            // All rights are granted, so that silence here can only come from the guard and not
            // from a refusal.
            grantAllBut({});
            auto previous = openPrevious(row);
            MessageResponder responder;
            runEntry(*form, row, args);
            EXPECT_TRUE(responder.messages().empty());
            if (previous) {
                EXPECT_TRUE(previous->isVisible());
            }
        }
    }
}

namespace {

// Stands in for the windows still to come, to see what the pattern does
// with a window once it is made.
struct Made {
    // A QPointer, because the dialog deletes itself after closing. The entry then remains with a
    // null window, while the arguments can still be read.
    QPointer<QDialog> window;
    QVariantList args;
    // The state of the please-wait window at the moment of making, which cannot be found out later
    // because some rows hide it again after showing their window.
    bool waitShown = false;
};
// A factory receives nothing but the arguments, so what it made has to be left in a global for the
// test to find. Each run clears the list before it starts.
std::vector<Made> g_made;

// Makes the window minimized on purpose. A row with normalState must bring it back to its normal
// state, and that could not be seen on a window that was never minimized. The dialog has no owner;
// it goes away through WA_DeleteOnClose.
QWidget* fixtureWindow(const QVariantList& args)
{
    auto* w = new QDialog;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowState(Qt::WindowMinimized);
    g_made.push_back({w, args, Form_Bekleyiniz && Form_Bekleyiniz->isVisible()});
    return w;
}

}  // namespace

TEST_F(Openers, MadeWindowsFollowTheirSteps)
{
    testsupport::ModalWatchdog watchdog(60000);
    grantAllBut({});
    MessageResponder responder;
    for (const OpenerRow& real : openerTable()) {
        if (!real.factory)
            continue;
        SCOPED_TRACE(real.name.toStdString());
        // The factory is exchanged in a copy of the row that is handed to open() directly. The
        // table itself stays as it is, so nothing has to be restored afterwards.
        OpenerRow row = real;
        row.factory = fixtureWindow;
        const QVariantList args = sampleArgs(real);
        // A ModalWhenFlag row counts as modal here because sampleArgs gives 7 for its integer
        // flag. If the sample for integers became 0, this line would expect the wrong mode.
        const bool modal = row.show == ShowMode::Modal || row.show == ShowMode::ModalWhenFlag;

        // Twice, to see what becomes of the first window.
        g_made.clear();
        for (int run = 0; run < 2; ++run) {
            bool stepsSeen = false;
            // Set up afresh in both runs, because the step applies to the next modal window only.
            if (modal)
                testsupport::onNextModal([&](QWidget* window) {
                    stepsSeen = true;
                    ASSERT_FALSE(g_made.empty());
                    EXPECT_EQ(window, g_made.back().window.data());
                    if (row.normalState) {
                        // Checked while the modal window is still open, since it is gone by the
                        // time open() returns.
                        EXPECT_FALSE(window->windowState() & Qt::WindowMinimized);
                    }
                    // Five is an arbitrary result that differs from 0, the value expected for
                    // modeless windows. Finding it again in the return value below proves that
                    // open() passes the dialog's result on.
                    static_cast<QDialog*>(window)->done(5);
                });
            const int result = form->open(row, args);
            // On the second run the first window is still open, so the row must not make another:
            // the list still holds one entry. The remaining checks are left out, as they concern a
            // newly made window.
            if (row.instances == Instances::KeepOpen && run == 1) {
                EXPECT_EQ(g_made.size(), 1u);
                continue;
            }
            ASSERT_EQ(g_made.size(), std::size_t(run + 1));
            const Made& made = g_made.back();
            EXPECT_EQ(made.waitShown, row.pleaseWait);
            // A row's fixed arguments win over those passed in: although the sample was handed to
            // open(), the factory must have received the fixed list.
            if (!real.fixedArgs.isEmpty()) {
                EXPECT_EQ(made.args, real.fixedArgs);
            }
            // A modal window has been closed by the step above before open() returns, so the
            // checks for visibility, caption and reference that follow apply to modeless windows
            // alone.
            if (modal) {
                EXPECT_TRUE(stepsSeen);
                EXPECT_EQ(result, 5);
                continue;
            }
            ASSERT_TRUE(made.window);
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(made.window->isVisible());
            EXPECT_FALSE(made.window->isModal());
            if (row.normalState) {
                EXPECT_FALSE(made.window->windowState() & Qt::WindowMinimized);
            }
            if (row.caption) {
                // The caption is worked out from the arguments the window was made with, not from
                // the sample, because the row may have changed them on the way.
                EXPECT_EQ(made.window->windowTitle(), row.caption(made.args));
            }
            // The shell must remember the window exactly when the row keeps a reference and is not
            // a start-up window. Comparing two truth values also catches a window that was
            // remembered although it should not have been.
            const bool referenced = row.keepReference && row.instances != Instances::StartupWindow;
            EXPECT_EQ(windowReference(row.windowClass) == made.window, referenced);
            if (row.hideWaitAfterShow) {
                EXPECT_FALSE(Form_Bekleyiniz->isVisible());
            }
        }
        // The size rules out KeepOpen, which made one window only. The first window can still be
        // asked although it was closed, because its deletion has merely been posted; the pointer
        // is tested in case it has already gone.
        if (!modal && g_made.size() == 2 && g_made[0].window) {
            EXPECT_EQ(g_made[0].window->isVisible(), row.instances != Instances::ClosePrevious);
        }
        for (Made& made : g_made)
            if (made.window)
                made.window->close();
        // Both windows must really be gone before the next row starts, or they would still be
        // found as open windows there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Form_Bekleyiniz->hide();
    }
    EXPECT_TRUE(responder.messages().empty());
}

// Here the arguments are followed from the call to the factory for rows that change them or choose
// their mode by them. The real rows are used with only the factory exchanged, so their own
// adjustments still run.
TEST_F(Openers, ArgumentsAsTheWindowsGetThem)
{
    grantAllBut({});
    testsupport::ModalWatchdog watchdog;
    // What the window was given, and whether it ran modally.
    const auto run = [&](OpenerId id, const QVariantList& args, bool expectModal) {
        // Opens one row with the given arguments and returns those the factory received, or an
        // empty list if no window was made. An empty list fails the comparisons below, so a row
        // that opens nothing does not pass unnoticed.
        OpenerRow row = openerRow(id);
        row.factory = fixtureWindow;
        g_made.clear();
        bool ranModal = false;
        // Prepared only where a modal run is expected, because the step would otherwise wait for a
        // window that does not come and could catch one from a later call.
        if (expectModal)
            testsupport::onNextModal([&](QWidget* w) {
                ranModal = true;
                w->close();
            });
        form->open(row, args);
        EXPECT_EQ(ranModal, expectModal);
        if (!expectModal && !g_made.empty()) {
            // A modeless window must still be there after open() has returned; one that was shown
            // and closed again at once would fail here.
            EXPECT_TRUE(g_made.back().window && g_made.back().window->isVisible());
        }
        const QVariantList got = g_made.empty() ? QVariantList{} : g_made.back().args;
        for (Made& made : g_made) {
            if (made.window)
                made.window->close();
        }
        return got;
    };
    // A walk-in sale: a customer below 0 gives customer and sub-account 0.
    EXPECT_EQ(run(OpenerId::ShowPesinSatis, {-1, 7}, false), (QVariantList{0, 0}));
    // The limit lies below zero: {-1, 7} loses its sub-account as well and becomes {0, 0}, while
    // {0, 0} and {3, 7} arrive unchanged.
    EXPECT_EQ(run(OpenerId::ShowPesinSatis, {0, 0}, false), (QVariantList{0, 0}));
    EXPECT_EQ(run(OpenerId::ShowPesinSatis, {3, 7}, false), (QVariantList{3, 7}));
    // The bank's endorsed papers: mode 1.
    EXPECT_EQ(run(OpenerId::ShowBankaCiroluCekListesi, {4}, false), (QVariantList{4, 1}));
    // The automatic invoice runs modally, the manual one not.
    EXPECT_EQ(run(OpenerId::ShowFaturaliSatis, {9, 0}, false), (QVariantList{9, 0}));
    // The second argument alone decides the mode: {9, 0} leaves the window modeless and {9, 1}
    // makes it modal, and both lists reach the window unchanged.
    EXPECT_EQ(run(OpenerId::ShowFaturaliSatis, {9, 1}, true), (QVariantList{9, 1}));
    EXPECT_EQ(run(OpenerId::ShowOzelFatura, {9, 0, 0, QString(), 0.0, 0.0}, false).size(), 6);
}

// The caption that the sub-account card gets after showing.
TEST_F(Openers, SubAccountCardCaptionNamesTheCustomer)
{
    // The caption function can be called without opening a window. Of {12, 345, "ALİ", "YILMAZ"}
    // it uses the second number and joins the two names with a space; the 12 does not appear.
    const OpenerRow& row = openerRow(OpenerId::ShowEkHesap);
    EXPECT_EQ(row.caption({12, 345, QStringLiteral("ALİ"), QStringLiteral("YILMAZ")}),
              QStringLiteral("e-vorn   Ek Hesap Tanıtımı ; (345, ALİ YILMAZ)"));
}

// The commands that call another opener reach it with the arguments named
// for them: the opener's previous window closes, and the arguments are
// those the pickers are opened with.
TEST_F(Openers, CommandsReachTheirOpenersWithPurposeAndCaption)
{
    // A command, the opener it must forward to and the fixed arguments it must hand over. For the
    // pickers these are a number that tells the purpose and the caption; {2, "... Tahsilat ; ..."}
    // opens the same picker as {1, "... Mal Satış ; ..."}.
    struct Case {
        OpenerId command;
        OpenerId opener;
        QVariantList args;
    };
    const Case cases[] = {
        {OpenerId::Action_Satis, OpenerId::ShowMusteriEkHesapAraBul,
         {1, QStringLiteral("e-vorn   Mal Satış ; Müşteri ve Ek Hesap AraBul")}},
        {OpenerId::Action_Tahsilat, OpenerId::ShowMusteriEkHesapAraBul,
         {2, QStringLiteral("e-vorn   Tahsilat ; Müşteri ve Ek Hesap AraBul")}},
        {OpenerId::Action_YenidenDegerlendirme, OpenerId::ShowMusteriEkHesapAraBul,
         {3, QStringLiteral("e-vorn   Yeniden Değerlendirme ; Müşteri ve Ek Hesap AraBul")}},
        {OpenerId::Action_Iade, OpenerId::ShowMusteriEkHesapAraBul,
         {4, QStringLiteral("e-vorn İade ; Müşteri ve Ek Hesap AraBul")}},
        {OpenerId::Action_KomisyoncudanTahsilat, OpenerId::ShowKomisyoncuAraBul,
         {1, QStringLiteral("e-vorn   Komisyoncudan Tahsilat ; Komisyoncu AraBul")}},
        {OpenerId::Action_FaturaliSatis, OpenerId::ShowMusteriAraBul,
         {1, QStringLiteral("e-vorn   Satış Fatura ; Müşteri AraBul")}},
        {OpenerId::Action_PesinSatis, OpenerId::ShowPesinSatis, {0, 0}},
        {OpenerId::Action_MalDevir, OpenerId::ShowMalDevir, {1}},
        {OpenerId::Action_MalsiparisDevir, OpenerId::ShowMalDevir, {2}},
        {OpenerId::leTarmListesi11Click, OpenerId::SatisListesiGnder1Click, {}},
        {OpenerId::BankalarPostTahsilatiClick, OpenerId::ShowBankaPostTahsil, {}},
    };
    grantAllBut({});
    // Answers whatever message the opener raises, so that none waits for a user. The messages are
    // not examined here; the closing of the previous window is the proof that the opener was
    // reached.
    MessageResponder responder;
    for (const Case& c : cases) {
        const OpenerRow& command = openerRow(c.command);
        SCOPED_TRACE(command.name.toStdString());
        EXPECT_EQ(command.forwardTo, c.opener);
        EXPECT_EQ(command.fixedArgs, c.args);
        const OpenerRow& opener = openerRow(c.opener);
        // The proof below needs an opener that closes its previous window. For the other cases the
        // check ends with the forwarding target and the arguments.
        if (opener.instances != Instances::ClosePrevious)
            continue;
        // The window is put under the opener's class, not the command's. That it closes when the
        // command is run shows that the call really went through to the opener's row.
        auto previous = openPrevious(opener);
        form->open(c.command);
        EXPECT_FALSE(previous->isVisible());
    }
    // The yearly payments: today's date and time.
    const OpenerRow& yearly = openerRow(OpenerId::Action_YillikOdemeler);
    EXPECT_EQ(yearly.forwardTo, OpenerId::ShowYillikOdemelerDokumu);
    QVariantList args;
    // This row computes its argument at the moment of the call, so it is tested by calling the
    // function on an empty list, which must then hold one date and time.
    yearly.adjust(args);
    ASSERT_EQ(args.size(), 1);
    // Compared with two seconds of tolerance, since the clock moves on between the two readings.
    EXPECT_LE(qAbs(args[0].toDateTime().secsTo(QDateTime::currentDateTime())), 2);
}

// What the table must guarantee, checked against what the system requires:
// the menu, tool bar and drop-down entries with their captions and the
// commands they run, the actions that nothing offers, and the refusal texts
// with the rights they guard.
namespace {

// An entry of the menu (its path of captions), of the tool bar (its hint) or
// of the drop-down button, and the command it must run.
enum class Place { Menu, ToolBar, DropDown };
// A path holds the captions from the menu bar down to the item; for a tool button or a drop-down
// item it has a single element. A hidden entry must exist in the menu all the same, but be
// invisible.
struct Entry {
    Place place;
    QStringList path;
    const char* command;
    bool hidden = false;
};

// The captions include the ampersands of the access keys, so a key that moves to another letter
// counts as a difference. A command may stand in more than one place: Act_Recete_listesi is listed
// under two menus and in the drop-down list.
const std::vector<Entry>& requiredEntries()
{
    const auto menu = [](QStringList path, const char* command, bool hidden = false) {
        return Entry{Place::Menu, std::move(path), command, hidden};
    };
    static const std::vector<Entry> entries = {
        menu({"&1 Bilgi Girişleri", "&1 Müşteri Tanıtımı"}, "Action_MusteriNIOEOD"),
        menu({"&1 Bilgi Girişleri", "&2 Komisyoncu Tanıtımı"}, "Action_KomisyoncuNIOEOD"),
        menu({"&1 Bilgi Girişleri", "&3 Mal Tanıtımı"}, "Action_MalNIOEOD"),
        menu({"&1 Bilgi Girişleri", "&4 Firma Tanıtımı"}, "Action_FirmaNIOEOD"),
        menu({"&1 Bilgi Girişleri", "&5 Cari Tanıtımı"}, "Action_CariNIOEOD"),
        menu({"&1 Bilgi Girişleri", "&6 Banka Tanıtımı"}, "Action_BankaNIOEOD"),
        menu({"&1 Bilgi Girişleri", "&7 Depo Tanıtımı"}, "Action_DepoNIOEOD"),
        menu({"&1 Bilgi Girişleri", "Ş&ehirler - Sil"}, "Action_Sehirler"),
        menu({"&1 Bilgi Girişleri", "İ&lçe Sil"}, "Action_Ilceler"),
        menu({"&2 Satış Tahsilat", "&1 Satış"}, "Action_Satis"),
        menu({"&2 Satış Tahsilat", "&2 Tahsilat"}, "Action_Tahsilat"),
        menu({"&2 Satış Tahsilat", "&3 Yeniden Değerlendirme"}, "Action_YenidenDegerlendirme"),
        menu({"&2 Satış Tahsilat", "&4 İade"}, "Action_Iade"),
        menu({"&2 Satış Tahsilat", "&5 Peşin Satış"}, "Action_PesinSatis"),
        menu({"&2 Satış Tahsilat", "&6 Komisyoncudan Tahsilat"}, "Action_KomisyoncudanTahsilat"),
        menu({"&2 Satış Tahsilat", "&8 Kasa İşlemleri", "&1 Kasa İşlem"}, "Action_STKasaIslem"),
        menu({"&2 Satış Tahsilat", "&8 Kasa İşlemleri", "&2 Elden Cek/Senet Tahsili"},
             "Action_STKasaEldenSenetTahsili"),
        menu({"&2 Satış Tahsilat", "&8 Kasa İşlemleri", "&3 Banka İşlemleri"}, "Action_BankaIslemleri"),
        menu({"&2 Satış Tahsilat", "&8 Kasa İşlemleri", "&4 Banka POST İşlemleri"}, "BankalarPostTahsilatiClick"),
        menu({"&2 Satış Tahsilat", "&9 Cari İşlemler", "&1 Cari Hareket Girişi"}, "Action_STCariHareketGirisi"),
        menu({"&2 Satış Tahsilat", "&A Depo Hareketleri"}, "Action_STDepoHareketleri"),
        menu({"&3 Fatura İşlemleri", "&1 Alış Faturası"}, "Action_AlisFaturasi"),
        menu({"&3 Fatura İşlemleri", "&2 İade Faturası"}, "Action_FaturaliIade"),
        menu({"&3 Fatura İşlemleri", "&3 Alis Sipariş"}, "Action_AlisGFatura"),
        menu({"&3 Fatura İşlemleri", "&4 Sipariş İade"}, "Action_AlisIade"),
        menu({"&3 Fatura İşlemleri", "&5 Alış Sipariş Listesi"}, "Action_AlisFaturaGListesi"),
        menu({"&3 Fatura İşlemleri", "&6 Sipariş İade Listesi"}, "Action_SiparisIadeListesi"),
        menu({"&3 Fatura İşlemleri", "&7 Satış Fatura Listesi"}, "Action_SatisFaturaListesi"),
        menu({"&4 Çek / Senet", "&1 Çek/Senet Tahsili"}, "Action_CekSenetTahsil"),
        menu({"&4 Çek / Senet", "&2 Müşteri Çek / Senet Listesi"}, "Action_CekSenetListesi"),
        menu({"&4 Çek / Senet", "&3 Firma Ödeme İşlemleri"}, "Action_CSFirmaOdeme"),
        menu({"&4 Çek / Senet", "&4 Verilen Çekler Listesi"}, "Action_CSVerilenCeklerListesi"),
        menu({"&4 Çek / Senet", "&5 Ödenmiş Çek Ve Senetler"}, "Action_OdenmisCekSenetler"),
        menu({"&4 Çek / Senet", "&6 Yıllık Odeme Dökümü"}, "Action_YillikOdemeler"),
        menu({"&4 Çek / Senet", "&7 Firma Ödeme Analiz"}, "Action_FirmaODemeAnaliz"),
        menu({"&4 Çek / Senet", "&8 Çek / Senet Ciro"}, "Action_CekSenetCiro"),
        menu({"&4 Çek / Senet", "&9 Ciro Edilmiş Çek Senetler"}, "Action_CiroluCekSenetler"),
        menu({"&4 Çek / Senet", "&A Banak Çek Ciro"}, "Action_BankaCekVerme"),
        menu({"&4 Çek / Senet", "&B Bankada Cirolu Çekler"}, "Action_BankadaCiroluCekler"),
        menu({"&4 Çek / Senet", "&C Banka Çek İade"}, "Action_BankaCekIade"),
        menu({"&4 Çek / Senet", "&D Banka Çek Tahsili"}, "Action_BankaCiroCekTahsil"),
        menu({"&5 Genel İşlemler", "&1 Genel Yeniden Değerlendirme"}, "Action_GenelYenidenDegerlendirme"),
        menu({"&5 Genel İşlemler", "&2 Hızlı İşlemleri", "&1 Hızlı Fiyat Tanıtımı"}, "Action_HizliFiyatTanitimi"),
        menu({"&5 Genel İşlemler", "&2 Hızlı İşlemleri", "&2 Kdv Tanımları"}, "Action_KdvTanimlari"),
        menu({"&5 Genel İşlemler", "&3 Devir Girişleri", "&1 Mal Devir İşlemleri"}, "Action_MalDevir"),
        menu({"&5 Genel İşlemler", "&3 Devir Girişleri", "&1 Mal Sipariş Devir"}, "Action_MalsiparisDevir"),
        menu({"&5 Genel İşlemler", "&3 Devir Girişleri", "&2 Firma Devir Girişleri"}, "Action_FirmaDevir"),
        menu({"&5 Genel İşlemler", "&3 Devir Girişleri", "&4 Müşteri Çek Devir"}, "Action_MusteriCekDevir", true),
        menu({"&6 Listeler", "&1 Günlük Listeler", "&1 Mal Satışları", "&1 Günlük Mal Satışları"},
             "Action_GunlukMalSatislari"),
        menu({"&6 Listeler", "&1 Günlük Listeler", "&1 Mal Satışları", "&2 Günlük Mal Satış Toplamları"},
             "Action_GunlukMalSatisToplamlari"),
        menu({"&6 Listeler", "&1 Günlük Listeler", "&1 Mal Satışları", "&3 - Günlük Depo Fişleri"},
             "Action_GunlukDepoFisi"),
        menu({"&6 Listeler", "&1 Günlük Listeler", "&1 Mal Satışları", "&4 - Günlük İadeler Listesi"},
             "Action_GunlukIadeListesi"),
        menu({"&6 Listeler", "&1 Günlük Listeler", "&1 Mal Satışları", "&5 - Günlük Mal İade Toplamları"},
             "Action_GunlukIadeToplamlari"),
        menu({"&6 Listeler", "&1 Günlük Listeler", "&1 Mal Satışları", "&6 - Günlük Mal Alışları"},
             "Act_GunlukMalAlislariR"),
        menu({"&6 Listeler", "&1 Günlük Listeler", "&2 Kasa Hareketleri", "&1 Günlük Kasa Listesi"},
             "Action_GunlukKasaListesi"),
        menu({"&6 Listeler", "&1 Günlük Listeler", "&2 Kasa Hareketleri", "&2 Günlük Kasa Toplamı"},
             "Action_GunlukKasaToplami"),
        menu({"&6 Listeler", "&1 Günlük Listeler", "&2 Kasa Hareketleri", "&3 Günlük Tahsilat Listesi"},
             "Action_GunlukTahsilatListesi"),
        menu({"&6 Listeler", "&1 Günlük Listeler", "&2 Kasa Hareketleri", "&4 Alınan Çekler / Senetler"},
             "Action_AlinanCeklerSenetler"),
        menu({"&6 Listeler", "&1 Günlük Listeler", "&3 Mal Fatura Toplamları"}, "N3FaturaToplamlar1Click"),
        menu({"&6 Listeler", "&1 Günlük Listeler", "&4 Yazar Kasa Çıkışlar"}, "Act_YazarkasaCikis"),
        menu({"&6 Listeler", "&2 Genel Listeler", "&1 Müşteri Listesi"}, "Action_MusteriListesi"),
        menu({"&6 Listeler", "&2 Genel Listeler", "&2 Ek Hesap Listesi"}, "Action_EkHesapListesi"),
        menu({"&6 Listeler", "&2 Genel Listeler", "&3 Ekhesap Komisyoncu Listesi"}, "Action_EkHesapKmsyncListesi"),
        menu({"&6 Listeler", "&2 Genel Listeler", "&4 EkHesap Vade Farklı Liste"}, "Action_EkHesapVadeliListe"),
        menu({"&6 Listeler", "&2 Genel Listeler", "&5 Komisyoncu Listesi"}, "Action_KomisyoncuListesi"),
        menu({"&6 Listeler", "&2 Genel Listeler", "&6 Mal Fiyat Listesi"}, "Action_MalFiyatListesi"),
        menu({"&6 Listeler", "&2 Genel Listeler", "&7 Mal Devirler Listesi"}, "Action_MalDevirlerListesi"),
        menu({"&6 Listeler", "&2 Genel Listeler", "&8 Firma Listesi"}, "Action_FirmaListesi"),
        menu({"&6 Listeler", "&2 Genel Listeler", "&9 Cari Listesi"}, "Action_CariListesi"),
        menu({"&6 Listeler", "&3 Stok Listeleri", "&1 Mal Stok Listesi"}, "Action_MalStokListesi"),
        menu({"&6 Listeler", "&3 Stok Listeleri", "&2 Net Stok Listesi"}, "Action_Net_Stok_Listesi"),
        menu({"&6 Listeler", "&3 Stok Listeleri", "&3 Depo Stok Listesi"}, "Action_Depo_Stok_Listesi"),
        menu({"&6 Listeler", "&3 Stok Listeleri", "&4 Mal Kritik Stok Listesi"}, "Act_Mal_Kritik_Stoklistesi"),
        menu({"&6 Listeler", "&4 Bitki Koruma Listeleri", "&1 İlçe Tarım Listesi"}, "Action_IlceTarimListesi"),
        menu({"&6 Listeler", "&4 Bitki Koruma Listeleri", "&2 İlaç Satış Kayıt Kartı"}, "MalsatlarListesi1Click"),
        menu({"&6 Listeler", "&4 Bitki Koruma Listeleri", "&2 Mal Şarjlı Alış-Satış Listesi"},
             "N5MalAlSatListesi1Click"),
        menu({"&6 Listeler", "&4 Bitki Koruma Listeleri", "&5 Mal Aktif Madde Listesi"}, "N4MalSarzListesi1Click"),
        menu({"&6 Listeler", "&4 Bitki Koruma Listeleri", "&3 Reçte Listesi"}, "Act_Recete_listesi"),
        menu({"&6 Listeler", "&5 Fatura Listeleri", "&1 Aliş Fatura Listesi"}, "Action_AlisFaturaListesi"),
        menu({"&6 Listeler", "&5 Fatura Listeleri", "&2 Alış İadeler Litesi"}, "Action_AlisIadeListesi"),
        menu({"&6 Listeler", "&6 Reçte Listesi"}, "Act_Recete_listesi"),
        menu({"&7 Raporlar", "&1 Genel Gecikenler"}, "Action_GenelGecikenler"),
        menu({"&7 Raporlar", "&2 Vadeli Satışlar Listesi"}, "Action_VadeliSatislar"),
        menu({"&7 Raporlar", "&3 Toplamlar", "&1 Müşteri Grup Toplamları"}, "Action_MusteriGrupToplamlari"),
        menu({"&7 Raporlar", "&3 Toplamlar", "&2 Ek Hesap Grup Toplamları"}, "Action_EkHesapGrupToplamlari"),
        menu({"&7 Raporlar", "&3 Toplamlar", "&3 Komisyoncu Grup Toplamları"}, "Action_KomisyoncuGrupToplamlari"),
        menu({"&7 Raporlar", "&3 Toplamlar", "&4 Mal Grup Toplamları"}, "Action_MalGrupToplamlari"),
        menu({"&7 Raporlar", "&3 Toplamlar", "&5 Mal Fatura Toplamları"}, "N3FaturaToplamlar1Click"),
        menu({"&7 Raporlar", "&3 Toplamlar", "&6 Cari Grup Toplamalrı"}, "Action_CariGrupToplamlari"),
        menu({"&7 Raporlar", "&4 Genel Raporlar", "&1 Kdv Raporu"}, "Action_KdvRaporu"),
        menu({"&7 Raporlar", "&4 Genel Raporlar", "&2 Mal Maliyet Listesi"}, "ActionMalMaliyetListesi"),
        menu({"&7 Raporlar", "&4 Genel Raporlar", "&3 Mal Dönemlik Maliyet"}, "Action_Donemsel_Maliyet"),
        menu({"&7 Raporlar", "&4 Genel Raporlar", "&4 Net Mal Maliyet"}, "Action_MalStokMaliyet"),
        menu({"&8 Analizler", "&1 Satış - Tahsilat Analizi"}, "Action_SatisTahsilatAnalizi"),
        menu({"&8 Analizler", "&2 Mal Satış Analizi"}, "Action_MalSatisAnalizi"),
        menu({"&8 Analizler", "&3 Tahsilat Toplamları"}, "Action_TahsilatToplamlari"),
        menu({"&8 Analizler", "&4 Mal Alış Analizi"}, "Action_AlisAnalizi"),
        menu({"&8 Analizler", "&5 Satiş Kar Analizleri", "&1 Tarih Satış Kar Analizi"}, "TarihSatKarAnalizi1Click"),
        menu({"&8 Analizler", "&5 Satiş Kar Analizleri", "&2 Mal Satış Kar Analizi"}, "N2MalSatKarAnalizi1Click"),
        menu({"&8 Analizler", "&5 Satiş Kar Analizleri", "&3 Müşteri Satış Kar Analizi"},
             "N3MteriSatKarAnalizi1Click"),
        menu({"A&yarlar", "Yazici"}, "Yazici1Click"),
        menu({"A&yarlar", "Bayi Tanımı"}, "BayiTanm1Click"),
        menu({"A&yarlar", "Müşteri Grupları", "Grup - &1 Düzenle"}, "Action_MusteriGrup1"),
        menu({"A&yarlar", "Müşteri Grupları", "Grup - &2 Düzenle"}, "Action_MusteriGrup2"),
        menu({"A&yarlar", "Müşteri Grupları", "Grup - &3 Düzenle"}, "Action_MusteriGrup3"),
        menu({"A&yarlar", "EkHesap Grupları", "Grup - &1 Düzenle"}, "Action_EkHesapGrup1"),
        menu({"A&yarlar", "EkHesap Grupları", "Grup - &2 Düzenle"}, "Action_EkHesapGrup2"),
        menu({"A&yarlar", "EkHesap Grupları", "Grup - &3 Düzenle"}, "Action_EkHesapGrup3"),
        menu({"A&yarlar", "Mal Grupları", "Grup - &1 Düzenle"}, "Action_MalGrup1"),
        menu({"A&yarlar", "Mal Grupları", "Grup - &2 Düzenle"}, "Action_MalGrup2"),
        menu({"A&yarlar", "CariGrupları", "Grup - &1 Düzenle"}, "Action_CariGrup1"),
        menu({"A&yarlar", "CariGrupları", "Grup - &2 Düzenle"}, "Action_CariGrup2"),
        menu({"A&yarlar", "&Firma Grup Düzenle"}, "Action_FirmaGrup"),
        menu({"A&yarlar", "&Komisyoncu Grup Düzenle"}, "Action_KomisyoncuGrup"),
        menu({"A&yarlar", "&2 İşlem Sayıları"}, "lemSaylar1Click"),
        menu({"Yardım", "Hakkında (V.m.4.2)"}, "Hakknda1Click"),
        {Place::ToolBar, {"Müşteri Tanıtım"}, "Action_MusteriNIOEOD"},
        {Place::ToolBar, {"Ürün Tanıtım"}, "Action_MalNIOEOD"},
        {Place::ToolBar, {"Peşin Satış"}, "Action_PesinSatis"},
        {Place::ToolBar, {"Satış İşlemi"}, "Action_Satis"},
        {Place::ToolBar, {"Müşteri Tahsilat"}, "Action_Tahsilat"},
        {Place::ToolBar, {"İade işlemi"}, "Action_Iade"},
        {Place::ToolBar, {"Yeniden Değerlendirme"}, "Action_YenidenDegerlendirme"},
        {Place::ToolBar, {"Kasa İşlemleri"}, "Action_STKasaIslem"},
        {Place::ToolBar, {"Alış Fatura"}, "Action_AlisFaturasi"},
        {Place::DropDown, {"İlçe Tarım Listesi 1"}, "leTarmListesi11Click"},
        {Place::DropDown, {"Reçte Listesi"}, "Act_Recete_listesi"},
        {Place::DropDown, {"Net Stok Listesi"}, "Action_Net_Stok_Listesi"},
    };
    return entries;
}

// The required refusal texts with the rights they guard ("\n\r": a line
// feed, then a carriage return).  The agent group editor's wording is free.
const std::vector<std::pair<QString, QStringList>>& requiredRefusals()
{
    // A list of pairs and not a map by text, because one text can guard different rights: "Banka
    // Liste Görme ..." belongs to BANKA_LIST alone in one row and to BANKA_LIST with
    // BANKA_ISLEMLERI in another. The order of the rights counts too, since the test joins them
    // into one string.
    static const std::vector<std::pair<QString, QStringList>> refusals = {
        {"Ek Hesap Tanıtım Hakkınız Verilmemiştir.", {"EKHESAP_TANIM"}},
        {"Satış İşlemine Girme Hakkınız Verilmemiştir.", {"SATIS_YAP"}},
        {"Tahsilat İşlemine Girme Hakkınız Verilmemiştir.", {"TAHSILAT_YAP"}},
        {"Müşteri Yeniden Değerlendirme İşlemine Girme Hakkınız Verilmemiştir.", {"YENIDEN_DEG"}},
        {"Müşteri İade İşlemine Girme Hakkınız Verilmemiştir.", {"IADE_YAP"}},
        {"Peşin Satış İşlemine Girme Hakkınız Verilmemiştir.", {"SATIS_PESIN"}},
        {"Iade Detay Görme Hakkınız Verilmemiştir.", {"IADE_DETAY"}},
        {"Satış Faturası Listesini Görme Hakkınız Verilmemiştir.", {"SATISF_LIST"}},
        {"Satış Faturası Detay Görme Hakkınız Verilmemiştir.", {"SATISF_DETAY"}},
        {"ALış Fatura Kalemlerini \n\rGörme Hakkınız Verilmemiştir.", {"ALIS_R_LIST"}},
        {"İade Fatura Giriş Hakkınız Verilmemiştir.", {"IADEF_GIR"}},
        {"Sezon Sonu İşlemine Girme Hakkınız Verilmemiştir.", {"EKHESAP_SEZON"}},
        {"Sezon Sonu Hesaplar Listesine Girme Hakkınız Verilmemiştir.", {"MUSTERI_SEZON"}},
        {"Firma Odeme Detaya Girme Hakkınız Verilmemiştir.", {"FIRMA_ODEME_DEG"}},
        {"Cari Hareket Detaya Girme Hakkınız Verilmemiştir.", {"BANKA_ISLEMLERI"}},
        {"Banka Liste Görme Hakkınız Verilmemiştir.", {"BANKA_LIST", "BANKA_ISLEMLERI"}},
        {"Banka Liste Görme Hakkınız Verilmemiştir.", {"BANKA_LIST"}},
        {"Mal Detaya Bakma Hakkınız Verilmemiştir.", {"MAL_DETAY"}},
        {"Depolar Stok Dagılımını Görme Hakkınız Verilmemiştir.", {"DEPO_LISTE"}},
        {"Mala Ait Alışları Görme Hakkınız Verilmemiştir.", {"ALIS_R_LIST"}},
        {"Mala Ait Sipariş Alışları Görme Hakkınız Verilmemiştir.", {"ALIS_G_LIST"}},
        {"Mal Devir Stok Girme Hakkınız Verilmemiştir.", {"GENEL_DEVR_MAL"}},
        {"Mal Sipariş Devir Stok Girme Hakkınız Verilmemiştir.", {"GENEL_DEVR_MSP"}},
        {"Mal Devir Listesini Görme Hakkınız Verilmemiştir.", {"LISTE_MAL_DEVIR"}},
        {"Depo Stok Listesini Görme Hakkınız Verilmemiştir.", {"DEPO_LISTE"}},
        {"Alis Faturası İçeriğini Görme Hakkınız Verilmemiştir.", {"ALIS_R_DETAY"}},
        {"Alis Sipariş İçeriğini Görme Hakkınız Verilmemiştir.", {"ALIS_G_DETAY"}},
        {"Firma Devir Girme Hakkınız Verilmemiştir.", {"GENEL_DEVR_FRM"}},
        {"Firma Muatbakata Girme Hakkınız Verilmemiştir.", {"FIRMA_EXTRE"}},
        {"Günlük Ödemeleri Görme Hakkınız Verilmemiştir.", {"ODEME_DOKUM_GUN"}},
        {"Aylık Ödemeleri Görme Hakkınız Verilmemiştir.", {"ODEME_DOKUM_AY"}},
        {"Yıllık Ödemeleri Görme Hakkınız Verilmemiştir.", {"ODEME_DOKUM_YIL"}},
        {"Ödeme Kapama İşlemi Yapma Hakkınız Verilmemiştir.", {"ODEME_KAPAMA_GIR"}},
        {"Ödeme Kapama İşlemi Yapma Hakkınız Verilmemiştir.", {"ODEME_LISTE_VERL", "ODEME_KAPAMA_GIR"}},
        {"Ödeme Kapama Listesini Görme Hakkınız Verilmemiştir.", {"ODEME_KAPAMA_LIST"}},
        {"Ek Hesap İadelerini Görme Hakkınız Verilmemiştir.", {"IADE_EKH_LISTE"}},
        {"Cari Döküm Görme Hakkınız Verilmemiştir.", {"CARI_LISTE"}},
        {"Bankaya Ait Liste Alma Hakkınız Verilmemiştir.", {"BANKA_LIST", "BANKA_CIRO_CEKLER"}},
        {"Müşteri Detaya Bakma Hakkınız Verilmemiştir.", {"MUSTERI_DETAY"}},
        {"Ek Hesap Detaya Bakma Hakkınız Verilmemiştir.", {"EKHESAP_DETAY"}},
        {"Cari Detay Görme Hakkınız Verilmemiştir.", {"CARI_DETAY"}},
        {"Firma Detayını Görme Hakkınız Verilmemiştir.", {"FIRMA_DETAY"}},
        {"Banka Detayını Görme Hakkınız Verilmemiştir.", {"BANKA_DETAY"}},
        {"Banka Post Tahsil İşlemine Girme Hakkınız Verilmemiştir.", {"BANKA_CEK_TAHSIL"}},
        {"Kasa İşlemlerine Girme Hakkınız Verilmemiştir.", {"KASA_ISLEMLERI"}},
        {"Kasa Çek Tahsil İşlemlerine Girme Hakkınız Verilmemiştir.", {"KASA_CEK_TAHSIL"}},
        {"Cari Hareket İşlemlerine Girme Hakkınız Verilmemiştir.", {"CARI_HAREKET"}},
        {"Depo Hareket İşlemlerine Girme Hakkınız Verilmemiştir.", {"DEPO_HAREKET"}},
        {"Ali Faturasi Giriş Hakkınız Verilmemiştir.", {"ALIS_R_GIR"}},
        {"Çek Tahsil İşlemine Girme Hakkınız Verilmemiştir.", {"KASA_CEK_TAHSIL"}},
        {"Müşteri Ödemelerini Görme Hakkınız Verilmemiştir.", {"ODEME_LISTE_MUST"}},
        {"Genel Yeniden Değerlendirme İşlem Hakkınız Verilmemiştir.", {"GENEL_YENIDEN_DEG", "GENEL_YENI_DGR"}},
        {"Hızlı Fiyat Tanımın Hakkınız Verilmemiştir.", {"MAL_FIYATLA", "GENEL_HIZL_FYT"}},
        {"Hızlı KDV Değiştirme Hakkınız Verilmemiştir.", {"GENEL_HIZL_KDV"}},
        {"Günlük Mal Satışlarını Görme Hakkınız Verilmemiştir.", {"GUNLUK_MAL_SATIS"}},
        {"Günlük Mal Toplamlarını Görme Hakkınız Verilmemiştir.", {"GUNLUK_MAL_TOPLAM"}},
        {"Günlük Depo Fişlerini Görme Hakkınız Verilmemiştir.", {"GUNLUK_DEPO_FIS"}},
        {"Günlük İade Malları Görme Hakkınız Verilmemiştir.", {"GUNLUK_IADE_LIST"}},
        {"Günlük Mal İade Toplamlarını\n\rGörme Hakkınız Verilmemiştir.", {"GUNLUK_IADE_TOPLAM"}},
        {"Günlük Mal Alışlarını Görme Hakkınız Verilmemiştir.", {"GUNLUK_MAL_SATIS"}},
        {"Günlük Kasa Listesini Görme Hakkınız Verilmemiştir.", {"GUNLUK_KASA_LISTE"}},
        {"Günlük Kasa Toplamlamını Görme Hakkınız Verilmemiştir.", {"GUNLUK_KASA_TOPLAM"}},
        {"Günlük Tahsilat Listesini Görme Hakkınız Verilmemiştir.", {"GUNLUK_TAHSILAT_LST"}},
        {"Günlük Çek Girişleri Listesini\n\rGörme Hakkınız Verilmemiştir.", {"GUNLUK_KASA_LISTE"}},
        {"Günlük Fatura Toplamlarını\n\rGörme Hakkınız Verilmemiştir.", {"GUNLUK_FATURA_TOPL", "RAPOR_TOP_FAT"}},
        {"Müşteri Listesini Görme Hakkınız Verilmemiştir.", {"LISTE_MUSTERI"}},
        {"Ek Hesaplar Listesini Görme Hakkınız Verilmemiştir.", {"LISTE_EKHESAP"}},
        {"Ek Hesap komisyoncu Listesini Görme Hakkınız Verilmemiştir.", {"LISTE_EK_KOMISYONCU"}},
        {"Ek Hesap Vade Farklı Listeyi Görme Hakkınız Verilmemiştir.", {"LISTE_EK_VADEF"}},
        {"Komisyoncu Listesini Görme Hakkınız Verilmemiştir.", {"LISTE_KOMISYON"}},
        {"Mal Fiyat Listesini Görme Hakkınız Verilmemiştir.", {"LISTE_MAL_FIYAT"}},
        {"Firma Listesini Görme Hakkınız Verilmemiştir.", {"LISTE_FIRMA"}},
        {"Cari Listesini Görme Hakkınız Verilmemiştir.", {"LISTE_CARI_LIST"}},
        {"Mal Stok Listesini Görme Hakkınız Verilmemiştir.", {"LISTE_MAL_STOK"}},
        {"Mal Net Stok Listesini Görme Hakkınız Verilmemiştir.", {"LISTE_MAL_NET"}},
        {"Mal Depo Stok Listesini Görme Hakkınız Verilmemiştir.", {"LISTE_MAL_DEPO"}},
        {"Mal Kritik Stok Listesini Görme Hakkınız Verilmemiştir.", {"LISTE_MAL_STOK"}},
        {"İlçe Tarım Listesini Görme Hakkınız Verilmemiştir.", {"GENEL_ILCE_TAR"}},
        {"İlçe Tarım Listesini Görme Hakkınız Verilmemiştir.", {"GENEL_ILCE_TAR", "ALIS_R_LIST", "LISTE_FAT_ALISLAR"}},
        {"Alis Fatura Listesini Görme Hakkınız Verilmemiştir.", {"ALIS_R_LIST", "LISTE_FAT_ALISLAR"}},
        {"İade Fatura Listesini Görme Hakkınız Verilmemiştir.", {"IADEF_LIST", "LISTE_FAT_AL_IADE"}},
        {"Genel Gecikenler Listesini Görme Hakkınız Verilmemiştir.", {"RAPOR_GECIKENLER"}},
        {"Vadeli Satışlar Listesini Görme Hakkınız Verilmemiştir.", {"RAPOR_VADELI"}},
        {"Müşteri Grup Toplamları Listesini\n\r Görme Hakkınız Verilmemiştir.", {"RAPOR_TOP_MUSTERI"}},
        {"Ek Hesap Grup Toplamları Listesini\n\r Görme Hakkınız Verilmemiştir.", {"RAPOR_TOP_EKH"}},
        {"Komisyoncu Grup Toplamları Listesini\n\r Görme Hakkınız Verilmemiştir.", {"RAPOR_TOP_KOM"}},
        {"Mal Grup Toplamları Listesini\n\r Görme Hakkınız Verilmemiştir.", {"RAPOR_TOP_MAL"}},
        {"Cari Grup Toplamları Listesini\n\r Görme Hakkınız Verilmemiştir.", {"RAPOR_TOP_CAR"}},
        {"Genl KDV Raporunu Alma \n\r Hakkınız Verilmemiştir.", {"RAPOR_GNL_KDV"}},
        {"Mal Maliyet Raporunu Alma \n\r Hakkınız Verilmemiştir.", {"RAPOR_GNL_MML"}},
        {"Mal Dönemsel Maliyet Raporunu Alma \n\r Hakkınız Verilmemiştir.", {"RAPOR_GNL_MDM"}},
        {"Mal Net Maliyet Raporunu Alma \n\r Hakkınız Verilmemiştir.", {"RAPOR_GNL_MNM"}},
        {"Satış Tahsilat Analizini \n\rAlma Hakkınız Verilmemiştir.", {"ANALIZ_SAT_TAH"}},
        {"Mal Satış Analizini \n\rAlma Hakkınız Verilmemiştir.", {"ANALIZ_MAL_SAT"}},
        {"Aylık Tahsilat Analizini \n\rAlma Hakkınız Verilmemiştir.", {"ANALIZ_TAHSIL"}},
        {"Mal Alış Analizini \n\rAlma Hakkınız Verilmemiştir.", {"ANALIZ_MAL_ALS"}},
        {"Satış Kar Analizini \n\rAlma Hakkınız Verilmemiştir.", {"ANALIZ_SAT_TAH"}},
        {"Bayi Tanıtım Hakkınız Verilmemiştir.", {"AYAR_BAYI"}},
        {"Müşteri Grup Düzelt / Silme? Hakkınız Verilmemiştir.", {"AYAR_MUSTERI"}},
        {"Ek Hesap Grup Düzelt / Silme? Hakkınız Verilmemiştir.", {"AYAR_EKHESAP"}},
        {"Mal Grup Düzelt / Silme? Hakkınız Verilmemiştir.", {"AYAR_MAL"}},
        {"Cari Grup Düzelt / Silme? Hakkınız Verilmemiştir.", {"AYAR_CARI"}},
        {"Firma Grup Düzelt / Silme? Hakkınız Verilmemiştir.", {"AYAR_FIRMA"}},
        {"İşlem Sayılarını görme? Hakkınız Verilmemiştir.", {"AYAR_ISLEM"}},
        {"Satış Faturası Girme Hakkınız Verilmemiştir.", {"SATISF_GIR"}},
        {"Alış Sipariş Girme Hakkınız Verilmemiştir.", {"ALIS_G_GIR"}},
        {"Alis Siparişleri Görme Hakkınız Verilmemiştir.", {"ALIS_G_LIST", "LISTE_FAT_SIPARIS"}},
        {"Satış Fatura Listesini Görme Hakkınız Verilmemiştir.", {"SATISF_LIST", "LISTE_FAT_SATIS"}},
        {"Firma Ödeme İşlemine Girme Hakkınız Verilmemiştir.", {"FIRMA_ODEME_GIR"}},
        {"Ödenmiş Çek Senetleri Görme Hakkınız Verilmemiştir.", {"ODEME_LISTE_ODNM"}},
        {"Firmaya Çek Ciro İşlemi Hakkınız Verilmemiştir.", {"ODEME_CIRO_FIRMA"}},
        {"Ciro Ödemelerini Görme Hakkınız Verilmemiştir.", {"ODEME_LISTE_CIRO"}},
        {"Sipariş İade Giriş Hakkınız Verilmemiştir.", {"IADEF_GIR"}},
        {"Sipariş Alış İadeleri Listesini Görme Hakkınız Verilmemiştir.", {"IADEF_LIST", "LISTE_FAT_SP_IADE"}},
        {"Banka İşlemlerine Girme Hakkınız Verilmemiştir.", {"BANKA_ISLEMLERI"}},
        {"Bankaya Çek Verme İşlemine Girme Hakkınız Verilmemiştir.", {"ODEME_CIRO_BANKA", "BANKA_CEK_CIRO"}},
        {"Bankaya Cirolu Çekleri Görme Hakkınız Verilmemiştir.", {"BANKA_CEK_CIRO"}},
        {"Bankaya Çek İade İşlemine Girme Hakkınız Verilmemiştir.", {"BANKA_CEK_IADE"}},
        {"Bankaya Çek Tahsil İşlemine Girme Hakkınız Verilmemiştir.", {"BANKA_CEK_TAHSIL"}},
        {"Firma Ödeme Analizini \n\rAlma Hakkınız Verilmemiştir.", {"ANALIZ_FIR_ODE"}},
    };
    return refusals;
}

std::string argsText(const QVariantList& args)
{
    // Used for the message of a failed comparison only. A value that has no text form appears as
    // an empty place between the commas.
    QStringList texts;
    for (const QVariant& arg : args)
        texts << arg.toString();
    return texts.join(QStringLiteral(", ")).toStdString();
}

const OpenerRow* rowNamed(const QString& name)
{
    // Returns a pointer into the table, or null when no row has the name. One test relies on the
    // null to show that certain actions have no row at all.
    for (const OpenerRow& row : openerTable())
        if (row.name == name)
            return &row;
    return nullptr;
}

// The row whose window a command makes: itself, or the row it calls.
const OpenerRow& madeThrough(const OpenerRow& row)
{
    // Follows the forwarding until it comes to a row that does not forward; Action_PesinSatis, for
    // example, ends at ShowPesinSatis. The table must contain no circle of forwards, or this would
    // not end.
    return row.forwards() ? madeThrough(openerRow(row.forwardTo)) : row;
}

// The windows made through each row, told apart by the factory that made them.
struct MadeBy {
    // The row whose factory ran, which for a forwarding command is the opener's row and not that
    // of the command itself.
    OpenerId id;
    QVariantList args;
    QPointer<QWidget> window;
};
// Filled by the madeBy functions and emptied by RecordingFactories::take(). Tests that want to
// look at windows while they are still open read it directly.
std::vector<MadeBy> g_madeBy;

// Leaves its modal run at once, as a user closing it would.
class StandIn : public QDialog {
protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        if (isModal())
            QTimer::singleShot(0, this, [this] { done(0); });
    }
};

// A factory is not told which row called it. One function is therefore made for each index, and
// the index compiled into it is the row's id.
template <std::size_t I>
QWidget* madeBy(const QVariantList& args)
{
    auto* window = new StandIn;
    window->setAttribute(Qt::WA_DeleteOnClose);
    g_madeBy.push_back({OpenerId(I), args, window});
    return window;
}

template <std::size_t... I>
std::array<WindowFactory, sizeof...(I)> factoriesFor(std::index_sequence<I...>)
{
    // Expands the indexes into an array in which element i is the address of madeBy<i>; the
    // sequence 0, 1, 2 gives {&madeBy<0>, &madeBy<1>, &madeBy<2>}.
    return {&madeBy<I>...};
}

// While it lives, each row that makes a window makes a stand-in that names the row.
class RecordingFactories {
public:
    // Remembers the factories in table order, empty ones included, so that a position in m_saved
    // is also an id. Create it after any real windows have been installed, as it saves and
    // replaces what it finds at that moment.
    RecordingFactories()
    {
        static const auto recorders = factoriesFor(std::make_index_sequence<std::size_t(OpenerId::Count)>{});
        for (const OpenerRow& row : openerTable()) {
            m_saved.push_back(row.factory);
            // A row without a factory stays without one. A command that opens nothing must go on
            // opening nothing, and a recorder would give it a window.
            if (row.factory)
                setWindowFactory(row.id, recorders[std::size_t(row.id)]);
        }
        // Drops what an earlier test may have left, so that the counts start from zero.
        g_madeBy.clear();
    }
    ~RecordingFactories()
    {
        take();
        for (std::size_t i = 0; i < m_saved.size(); ++i)
            if (m_saved[i])
                setWindowFactory(OpenerId(i), m_saved[i]);
    }
    // What was made since the last call; the windows are closed.
    std::vector<MadeBy> take()
    {
        // The list is moved out and then cleared explicitly, because a moved-from vector is not
        // promised to be empty. The next call to a factory thus starts a new list.
        std::vector<MadeBy> made = std::move(g_madeBy);
        g_madeBy.clear();
        for (MadeBy& m : made)
            if (m.window)
                m.window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (Form_Bekleyiniz)
            Form_Bekleyiniz->hide();
        return made;
    }

private:
    std::vector<WindowFactory> m_saved;
};

// The action of the path of captions, searched from the menu bar.
QAction* menuItem(TMainForm& form, const QStringList& path)
{
    // Goes down one menu level for each caption, beginning with the titles of the menu bar.
    QList<QAction*> level = form.menuTitles();
    for (int i = 0; i < path.size(); ++i) {
        QAction* found = nullptr;
        // A caption is compared up to the tab, as a shortcut may be written behind it. An action
        // with a submenu matches only on the way down, and one without only at the last step, so a
        // submenu cannot be taken for an item of the same caption.
        for (QAction* a : level)
            if (a->text().section(u'\t', 0, 0) == path[i] && (a->menu() != nullptr) == (i + 1 < path.size())) {
                found = a;
                break;
            }
        // Ends either with the item of the last caption or, when a caption is missing at some
        // level, with null. The line after it can therefore rely on a found action that has a
        // menu.
        if (!found || i + 1 == path.size())
            return found;
        level = found->menu()->actions();
    }
    // Reached only with an empty path, for which the loop does not run.
    return nullptr;
}

}  // namespace

// Every required entry is there with its caption and runs its command: the
// window comes from that command's row.
TEST_F(Openers, MenuToolBarAndDropDownEntriesRunTheirCommands)
{
    testsupport::ModalWatchdog watchdog(60000);
    grantAllBut({});
    MessageResponder responder;
    RecordingFactories recording;
    for (const Entry& entry : requiredEntries()) {
        SCOPED_TRACE(entry.path.join(QStringLiteral(" > ")).toStdString());
        // The entry names its command by text. A name that is not in the table is fatal here,
        // because the rest of the pass works with the row.
        const OpenerRow* command = rowNamed(QString::fromLatin1(entry.command));
        ASSERT_NE(command, nullptr);

        switch (entry.place) {
        case Place::Menu: {
            QAction* item = menuItem(*form, entry.path);
            ASSERT_NE(item, nullptr);
            // Visible and hidden are both checked, so an item that shows although it should be
            // hidden fails just as a missing one does.
            EXPECT_EQ(item->isVisible(), !entry.hidden);
            item->trigger();
            break;
        }
        case Place::ToolBar: {
            // A tool button has no caption path, so it is recognised by its hint. If two buttons
            // carried the same hint, the later one would be taken.
            QToolButton* button = nullptr;
            for (QToolButton* b : form->ToolBar1->findChildren<QToolButton*>())
                if (b->toolTip() == entry.path.first())
                    button = b;
            ASSERT_NE(button, nullptr);
            button->click();
            break;
        }
        case Place::DropDown: {
            QAction* item = nullptr;
            for (QAction* a : form->PopupMenu1->actions())
                if (a->text() == entry.path.first())
                    item = a;
            ASSERT_NE(item, nullptr);
            item->trigger();
            break;
        }
        }

        // Collected right after the click, so the list holds just what this entry made, and the
        // windows are closed before the next entry is tried.
        const std::vector<MadeBy> made = recording.take();
        // For a forwarding command the window comes from another row: choosing "&1 Satış" runs
        // Action_Satis, but the factory that is called belongs to ShowMusteriEkHesapAraBul.
        const OpenerRow& maker = madeThrough(*command);
        if (!maker.factory) {
            // A command that opens nothing is hidden and disabled.
            EXPECT_TRUE(made.empty());
            EXPECT_TRUE(entry.hidden);
            // The entry is looked up again as a menu path, so a command that opens nothing is
            // expected in the menu and not on the tool bar or in the drop-down list.
            EXPECT_FALSE(menuItem(*form, entry.path)->isEnabled());
            continue;
        }
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].id, maker.id) << openerRow(made[0].id).name.toStdString();
        // Rows that compute their arguments at the call, such as the yearly payments with the
        // present time, cannot be compared with a fixed list and are left out here.
        if (!command->adjust) {
            EXPECT_EQ(made[0].args, command->fixedArgs) << argsText(made[0].args);
        }
    }
    EXPECT_TRUE(responder.messages().empty());
}

namespace {

// Every subsystem's windows installed as the program installs them, and the
// factories of before given back at the end.
class AllWindowsInstalled {
public:
    // Must be created before RecordingFactories, which then records in place of the real windows.
    // The two are destroyed in the reverse order: the recorder gives back the real factories
    // first, and this class then gives back those of before.
    AllWindowsInstalled()
    {
        for (const OpenerRow& row : openerTable())
            m_before.push_back(row.factory);
        // The shell's own, as the start-up installs them.
        setWindowFactory(OpenerId::ShowKullaniciSifre, &makeKullaniciSifre);
        setWindowFactory(OpenerId::Yazici1Click, &makePrinterSet);
        e_vorn::registerEveryWindow();
    }
    ~AllWindowsInstalled()
    {
        // Sets only what has changed, comparing the table as it is now with the copy; the position
        // serves as the id.
        for (std::size_t i = 0; i < m_before.size(); ++i)
            if (openerTable()[i].factory != m_before[i])
                setWindowFactory(OpenerId(i), m_before[i]);
    }

private:
    std::vector<WindowFactory> m_before;
};

// The text of every source file of a window outside the shell and the
// factory registrations: where other windows call the openers.
QString windowSources()
{
    // Puts all the text together so that an opener's name can be searched for once per row without
    // reading the files again.
    QString text;
    QDirIterator files(testsupport::sourceDir() + QStringLiteral("/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // The shell's own sources and the registration files name the openers without being
        // windows that call them. If they were included, a name found there would count as a way
        // in.
        if (path.contains(QStringLiteral("/src/shell/")) || path.endsWith(QStringLiteral("Windows.cpp")))
            continue;
        QFile file(path);
        // A file that cannot be opened is passed over. An opener called from that file alone would
        // then be reported as having no way in.
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

}  // namespace

// A user reaches every window that the openers can build: the main window's
// menu items, tool buttons, drop-down items and shortcuts are each chosen in
// turn, and every window class made by a command or an opener must have come
// up, unless another window's command calls its opener.  The actions without
// a handler are the only ones left without a way in.
TEST_F(Openers, EveryWindowHasAWayIn)
{
    testsupport::ModalWatchdog watchdog(120000);
    AllWindowsInstalled installed;
    QSet<OpenerId> buildable;
    for (const OpenerRow& row : openerTable())
        if (windowReady(row))
            buildable.insert(row.id);
    // The later loops go through this set, and over an empty or very small one they would pass
    // without checking much. The limit catches a registration that no longer installs its windows.
    ASSERT_GT(buildable.size(), 150);

    // A user who is not a main one ("Şifre Değiştir" is his settings item),
    // logged in without the daily payments at activation.
    grantAllBut({QStringLiteral("GUNLUK_OD")});
    // The current user is a global of the data layer that the login runner below overwrites; it is
    // put back at the end of the test.
    const QString previousUser = data::CurrentUser;
    // Takes the place of the login dialog, which would otherwise wait for input when the window is
    // shown. Returning true reports a successful login.
    form->setLoginRunner([](QWidget*) {
        data::CurrentUser = QStringLiteral("AHMET");
        return true;
    });
    MessageResponder responder;
    RecordingFactories recording;
    form->show();
    QCoreApplication::processEvents();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Throws away whatever the first show and the activation opened. Those windows were not chosen
    // by a user, so they must not count as reached.
    recording.take();

    QSet<OpenerId> made;
    // Called after each single choice. It notes the rows that made a window and closes the windows
    // again, so that they do not stand in front of the next choice.
    const auto collect = [&] {
        for (const MadeBy& m : recording.take())
            made.insert(m.id);
    };
    // "Grid Sıfırla", the district program and the menus "Özel" and "Çıkış"
    // open nothing of the table.
    const QSet<QString> shellItems = {QStringLiteral("GridSfrla1"), QStringLiteral("leTarmListesi21")};
    const QSet<QString> shellMenus = {QStringLiteral("Özel"), QStringLiteral("&0 Çıkış")};
    // A std::function, because the walk calls itself for submenus and a lambda held in auto cannot
    // name itself. Separators and hidden or disabled items are left out, since a user cannot
    // choose them.
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* item : menu->actions()) {
            if (item->isSeparator() || !item->isVisible() || !item->isEnabled()
                || shellItems.contains(item->objectName()))
                continue;
            if (item->menu()) {
                walk(item->menu());
                continue;
            }
            item->trigger();
            collect();
        }
    };
    for (QAction* top : form->menuTitles())
        if (!shellMenus.contains(top->text()))
            walk(top->menu());
    walk(form->PopupMenu1);
    for (QToolButton* button : form->ToolBar1->findChildren<QToolButton*>()) {
        button->click();
        collect();
    }
    for (QAction* action : form->actions()) {
        if (action->shortcut().isEmpty() || action == form->Action_Kullanici)
            continue;
        // The window opened by the last key may have taken the activation, and a shortcut of the
        // main window works only while that window is active.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // Takes the first key combination of the shortcut and sends it as a real key press, so the
        // path through the keyboard is tested and not just the action.
        const QKeyCombination keys = action->shortcut()[0];
        QTest::keyClick(form.get(), keys.key(), keys.keyboardModifiers());
        collect();
    }

    // Whatever a user chooses opens a window of its own, never the notice.
    QSet<QString> reachedClasses;
    for (OpenerId id : made) {
        EXPECT_TRUE(buildable.contains(id)) << openerRow(id).name.toStdString() << " is not ready";
        // The classes are collected beside the ids because several rows can lead to the same
        // window. An opener counts as reached when any row with its window class has come up.
        reachedClasses.insert(openerRow(id).windowClass);
    }
    const QString sources = windowSources();
    for (OpenerId id : buildable) {
        const OpenerRow& row = openerRow(id);
        SCOPED_TRACE(row.name.toStdString() + " " + row.windowClass.toStdString());
        if (row.isCommand()) {
            // A command's window comes from the main window itself.
            EXPECT_TRUE(made.contains(id)) << "no item, button or key runs it";
            continue;
        }
        // The word boundaries keep a name from being found inside a longer one. It is a search in
        // the text, so the name must stand in the source as it is written in the table; one put
        // together at run time would not be found.
        const bool calledByAWindow =
            sources.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(row.name)));
        EXPECT_TRUE(reachedClasses.contains(row.windowClass) || calledByAWindow) << "no way in";
    }

    // The four actions without a handler open nothing and are offered nowhere.
    for (const char* name : {"Action_STCariGenelGiderKaydi", "Action_IrsaliyeliSatis",
                             "Action_AlisIrsaliyedenFatura", "Action_AlisIrsaliyesi"}) {
        SCOPED_TRACE(name);
        // These names must have no row in the table, while the action objects must still exist in
        // the main window and carry no shortcut.
        EXPECT_EQ(rowNamed(QString::fromLatin1(name)), nullptr);
        const auto* action = form->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->shortcut().isEmpty());
    }
    EXPECT_TRUE(responder.messages().empty());
    data::CurrentUser = previousUser;
}

// No two actions of the main window hold the same key, menu items included:
// each key is its command's alone.
TEST_F(Openers, NoTwoCommandsShareAShortcut)
{
    // Maps each key to the action that was seen with it first, so that a failure can name both
    // actions that claim the key.
    QHash<QKeySequence, QString> owner;
    int keyed = 0;
    // findChildren goes through all levels below the window, which takes in the actions of the
    // menus as well as those added to the window itself.
    for (QAction* action : form->findChildren<QAction*>()) {
        if (action->shortcut().isEmpty())
            continue;
        ++keyed;
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_FALSE(owner.contains(action->shortcut()))
            << action->shortcut().toString().toStdString() << " also " << owner.value(action->shortcut()).toStdString();
        owner.insert(action->shortcut(), action->objectName());
    }
    // Guards against passing on nothing: if the shortcuts were lost, the loop would find no clash
    // and the test would say all is well.
    EXPECT_GE(keyed, 16);
}

// Each refusal is a required one, with the rights it guards, and each
// required one is used.
TEST(OpenerTable, RefusalsAndTheirRightsAreTheRequiredOnes)
{
    // Text and rights are joined into one string, for example "Satış İşlemine Girme Hakkınız
    // Verilmemiştir.|SATIS_YAP". A right text with the wrong right, or rights in another order,
    // thus counts as a different pair.
    QSet<QString> given;
    for (const auto& [text, rights] : requiredRefusals())
        given.insert(text + QLatin1Char('|') + rights.join(QLatin1Char(',')));
    QSet<QString> used;
    for (const OpenerRow& row : openerTable()) {
        if (row.refusal.isEmpty())
            continue;
        SCOPED_TRACE(row.name.toStdString());
        // This row's full text is not in the required list, so its right and the common part of
        // its wording are checked here. The continue keeps it out of the comparison with the list.
        if (row.id == OpenerId::Action_KomisyoncuGrup) {
            // Worded in the manner of the other group editors.
            EXPECT_EQ(row.rights, QStringList{QStringLiteral("AYAR_KOMIS")});
            EXPECT_TRUE(row.refusal.contains(QStringLiteral("Grup Düzelt / Silme? Hakkınız Verilmemiştir.")));
            continue;
        }
        const QString pair = row.refusal + QLatin1Char('|') + row.rights.join(QLatin1Char(','));
        EXPECT_TRUE(given.contains(pair)) << pair.toStdString();
        used.insert(pair);
    }
    // The second direction: a required refusal that no row uses is reported too. Together with the
    // check above, the table and the list must hold the same pairs.
    for (const QString& pair : given)
        EXPECT_TRUE(used.contains(pair)) << "unused: " << pair.toStdString();
}

// Right tests that refuse on one of several rights, or on the first of two tests.
TEST_F(Openers, RefusalOfACommandWithSeveralRightTests)
{
    // The flags to take away and the one message that must follow. In the first two cases a single
    // missing right is enough, although the row asks for more than one.
    struct Case {
        OpenerId id;
        QStringList refused;
        const char* text;
    };
    const Case cases[] = {
        {OpenerId::N5MalAlSatListesi1Click, {"LISTE_FAT_ALISLAR"}, "İlçe Tarım Listesini Görme Hakkınız Verilmemiştir."},
        {OpenerId::ShowBankaIslemDetay, {"BANKA_ISLEMLERI"}, "Banka Liste Görme Hakkınız Verilmemiştir."},
        // Refused at its own test: the refusal comes once.
        {OpenerId::leTarmListesi11Click, {"GENEL_ILCE_TAR"}, "İlçe Tarım Listesini Görme Hakkınız Verilmemiştir."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(openerRow(c.id).name.toStdString());
        grantAllBut(c.refused);
        MessageResponder responder;
        runEntry(*form, openerRow(c.id), sampleArgs(openerRow(c.id)));
        // Exactly one message is required. leTarmListesi11Click forwards to
        // SatisListesiGnder1Click, so a refusal that did not stop the command could be followed by
        // a second one from the opener.
        ASSERT_EQ(responder.messages().size(), 1u);
        EXPECT_EQ(responder.messages()[0].text, QString::fromUtf8(c.text));
    }
}

// The rules that hold for whole kinds of rows: the card commands, the
// pickers, the group editors, the guards on the arguments the opener takes,
// the two lists made at start-up and the one window kept open.
TEST_F(Openers, KindsOfRowsFollowTheirRules)
{
    // Matches whole names only. From the required entries these are three editors each for Musteri
    // and EkHesap, two each for Mal and Cari, and one each for Firma and Komisyoncu: 3 + 3 + 2 + 2
    // + 1 + 1 = 12, the number expected at the end.
    const QRegularExpression groupEditor(QStringLiteral("^Action_(Musteri|EkHesap|Mal|Cari)Grup\\d$|^Action_(Firma|Komisyoncu)Grup$"));
    int cards = 0, pickers = 0, editors = 0, startup = 0, keptOpen = 0;
    for (const OpenerRow& row : openerTable()) {
        SCOPED_TRACE(row.name.toStdString());
        // Gives the type of an argument, or UnknownType when the row takes fewer. A guard on a
        // missing argument then fails the comparison instead of reading beyond the end of the
        // list.
        const auto parameter = [&](std::size_t index) {
            return index < row.params.size() ? row.params[index] : QMetaType::UnknownType;
        };

        // The cards test their own rights: a further card each time, modeless.
        if (row.name.contains(QStringLiteral("NIOEOD"))) {
            ++cards;
            EXPECT_TRUE(row.rights.isEmpty());
            EXPECT_EQ(row.instances, Instances::OneMore);
            EXPECT_TRUE(row.normalState);
            EXPECT_EQ(row.show, ShowMode::NonModal);
        }
        // The pickers: one at a time, modeless, with the caller's caption.
        if (row.kind == EntryKind::Opener && row.name.endsWith(QStringLiteral("AraBul"))) {
            ++pickers;
            EXPECT_TRUE(row.rights.isEmpty());
            EXPECT_EQ(row.instances, Instances::ClosePrevious);
            EXPECT_EQ(row.show, ShowMode::NonModal);
            // A picker's caption depends on who opens it, so the row needs a function that makes
            // it from the arguments.
            EXPECT_NE(row.caption, nullptr);
        }
        if (groupEditor.match(row.name).hasMatch()) {
            ++editors;
            EXPECT_EQ(row.show, ShowMode::Modal);
            EXPECT_EQ(row.instances, Instances::OneMore);
        }
        // A guard looks at arguments the opener takes.
        switch (row.zero) {
        case ZeroGuard::None: break;
        case ZeroGuard::FirstNumber:
        case ZeroGuard::FirstPositive: EXPECT_EQ(parameter(0), QMetaType::Int); break;
        case ZeroGuard::EitherNumber:
            EXPECT_EQ(parameter(0), QMetaType::Int);
            EXPECT_EQ(parameter(1), QMetaType::Int);
            break;
        case ZeroGuard::EmptyGroupName: EXPECT_EQ(parameter(1), QMetaType::QString); break;
        }
        // Commands take no arguments, so a guard on one of them would have nothing to look at.
        if (row.zero != ZeroGuard::None) {
            EXPECT_EQ(row.kind, EntryKind::Opener);
        }
        if (row.show == ShowMode::ModalWhenFlag) {
            // The second argument is the flag that decides between modal and modeless, as in {9,
            // 1} for the automatic invoice, so it has to be a number.
            EXPECT_EQ(parameter(1), QMetaType::Int);
        }
        if (row.instances == Instances::StartupWindow) {
            ++startup;
            EXPECT_EQ(row.show, ShowMode::NonModal);
        }
        if (row.instances == Instances::KeepOpen)
            ++keptOpen;
    }
    // The exact counts show that the rules above were applied to rows at all, and that no row has
    // dropped out of its kind through a changed name. Adding a card, picker or editor means
    // raising the number here.
    EXPECT_EQ(cards, 7);
    EXPECT_EQ(pickers, 3);
    EXPECT_EQ(editors, 12);
    EXPECT_EQ(startup, 2);
    EXPECT_EQ(keptOpen, 1);
}

// The steps in the cases the system names: which windows stay when a second
// one is opened, and which lists open behind the please-wait window.
TEST_F(Openers, SecondWindowsAndThePleaseWaitWindowInTheNamedCases)
{
    testsupport::ModalWatchdog watchdog(60000);
    grantAllBut({});
    MessageResponder responder;
    RecordingFactories recording;
    struct Case {
        // Two calls with the same arguments follow for each case: firstStays tells whether the
        // first window is still visible after the second call, and pleaseWait whether the
        // please-wait window is up after the first.
        OpenerId id;
        QVariantList args;
        bool firstStays;
        bool pleaseWait;
    };
    const Case cases[] = {
        {OpenerId::ShowSatisBarkod, {3, 7}, false, false},
        {OpenerId::ShowKomisyoncudanTahsilat, {4}, true, false},
        {OpenerId::Action_MusteriNIOEOD, {}, true, false},
        {OpenerId::Action_MusteriListesi, {}, false, true},
        {OpenerId::Act_Recete_listesi, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(openerRow(c.id).name.toStdString());
        form->open(c.id, c.args);
        // The list is read directly and not through take(), because take() would close the first
        // window and hide the please-wait window before they could be examined. The count of 1
        // relies on take() at the end of the pass before.
        ASSERT_EQ(g_madeBy.size(), 1u);
        QPointer<QWidget> first = g_madeBy[0].window;
        EXPECT_EQ(Form_Bekleyiniz->isVisible(), c.pleaseWait);
        form->open(c.id, c.args);
        ASSERT_EQ(g_madeBy.size(), 2u);
        // The window may be hidden or already destroyed; a null pointer counts as closed, so both
        // cases give false.
        EXPECT_EQ(first && first->isVisible(), c.firstStays);
        recording.take();
    }
    EXPECT_TRUE(responder.messages().empty());
}

// Another window opens one through shell::open: the watcher is told of the
// call, then the row runs as the main window runs it, with the arguments made
// the row's types; a command without arguments takes its fixed ones; without
// a main window nothing is told and nothing opens.
TEST_F(Openers, OtherWindowsOpenThroughShellOpen)
{
    grantAllBut({});
    MessageResponder responder;
    RecordingFactories recording;
    std::vector<std::pair<OpenerId, QVariantList>> told;
    // The watcher holds a reference to the local list, so it must be removed before the test ends;
    // otherwise a later call to shell::open would write to a list that is gone.
    setOpenerWatcher([&](OpenerId id, const QVariantList& args) { told.push_back({id, args}); });

    // With no main window the call returns 0, and the watcher must not hear of it either, so the
    // test for the window comes before the telling.
    MainForm = nullptr;
    EXPECT_EQ(shell::open(OpenerId::ShowMalDetay, {5}), 0);
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(recording.take().empty());

    MainForm = form.get();
    // The caller passes plain integers for the last two values, although the row declares them as
    // floating-point numbers. The factory must receive them converted: 100 arrives as the double
    // 100.0, and the literal arrives as a QString.
    shell::open(OpenerId::ShowOzelFatura, {9, 0, 1, "Vade Farkı", 100, 18});
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, OpenerId::ShowOzelFatura);
    std::vector<MadeBy> made = recording.take();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].id, OpenerId::ShowOzelFatura);
    ASSERT_EQ(made[0].args.size(), 6);
    EXPECT_EQ(made[0].args[3].typeId(), QMetaType::QString);
    EXPECT_EQ(made[0].args[4].typeId(), QMetaType::Double);
    EXPECT_EQ(made[0].args[4].toDouble(), 100.0);

    told.clear();
    // The watcher hears of the command the caller named and is told once, while the window is made
    // by the opener behind it with the command's fixed arguments {0, 0}.
    shell::open(OpenerId::Action_PesinSatis);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, OpenerId::Action_PesinSatis);
    made = recording.take();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].id, OpenerId::ShowPesinSatis);
    EXPECT_EQ(made[0].args, (QVariantList{0, 0}));

    // Both globals are cleared, as the watcher refers to a local of this test and the main window
    // is destroyed in TearDown.
    setOpenerWatcher({});
    MainForm = nullptr;
    EXPECT_TRUE(responder.messages().empty());
}
