/*
 * Checks the message boxes in two ways. While a MessageResponder lives, it answers the calls and
 * records each message; where none is set up, a real box opens and a step registered beforehand
 * with onNextModal presses its keys or buttons. That step has to be registered first, because
 * messageDlg and its relatives return only once the box has its answer. What a step learns is
 * copied into locals of the test and compared after the call returns. The last test ends its whole
 * program, so it runs in a child process judged by its exit code.
 */
#include "platform/ui/Messages.h"

#include "ModalSteps.h"
#include "platform/os/TerminationSignals.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include <unistd.h>

using namespace platform::ui;
using testsupport::ModalWatchdog;
using testsupport::onNextModal;

namespace {

// The buttons of a box, left to right.
std::vector<QPushButton*> buttonsOf(QWidget* box)
{
    // findChildren gives the buttons in the order of the object tree, which need not be the order
    // on screen, so they are sorted by position.
    auto list = box->findChildren<QPushButton*>();
    std::vector<QPushButton*> buttons(list.begin(), list.end());
    // x() is relative to the parent widget, so the comparison means "left of" only for buttons
    // that share one parent.
    std::sort(buttons.begin(), buttons.end(),
              [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    return buttons;
}

QStringList captionsOf(QWidget* box)
{
    QStringList captions;
    // Going through buttonsOf makes a comparison with a list of captions check the order on screen
    // as well as the wording.
    for (QPushButton* b : buttonsOf(box))
        captions << b->text();
    return captions;
}

// The caption must match exactly. A missing one is recorded as a test failure and gives nullptr.
QPushButton* buttonNamed(QWidget* box, const QString& caption)
{
    for (QPushButton* b : buttonsOf(box))
        if (b->text() == caption)
            return b;
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}

// Records help requests for the length of a test.
class HelpRecorder {
public:
    // The handler holds a pointer to this recorder, so it has to be cleared when the recorder
    // dies. Clearing sets no handler at all rather than an earlier one, so recorders are not meant
    // to be nested.
    HelpRecorder() { setHelpHandler([this](int context) { requests.push_back(context); }); }
    ~HelpRecorder() { setHelpHandler(nullptr); }
    std::vector<int> requests;
};

}  // namespace

TEST(MessageResponderTest, RecordsEachMessageAndGivesItsAnswer)
{
    MessageResponder responder(MsgButton::No);
    EXPECT_EQ(messageDlg(QStringLiteral("Kayıt silinsin mi?\r\nEmin misiniz?"), MsgKind::Confirmation,
                         MsgButton::Yes | MsgButton::No | MsgButton::Help, 1115),
              MsgButton::No);
    showInfo(QStringLiteral("İşlem Tamamlandı..."));

    // Fatal on purpose: the lines below index both messages.
    ASSERT_EQ(responder.messages().size(), 2u);
    const Message& question = responder.messages()[0];
    EXPECT_EQ(question.text, QStringLiteral("Kayıt silinsin mi?\r\nEmin misiniz?"));
    EXPECT_EQ(question.kind, MsgKind::Confirmation);
    EXPECT_EQ(question.buttons, MsgButton::Yes | MsgButton::No | MsgButton::Help);
    EXPECT_EQ(question.helpContext, 1115);
    const Message& info = responder.messages()[1];
    EXPECT_EQ(info.kind, MsgKind::Information);
    // A single button has to be turned into the mask type by hand to be compared with the recorded
    // mask; buttons joined with | need no cast.
    EXPECT_EQ(info.buttons, unsigned(MsgButton::Ok));
    EXPECT_EQ(info.helpContext, 0);
}

TEST(MessageResponderTest, NewestAnswersAndItsEndRestoresTheOneBefore)
{
    MessageResponder outer(MsgButton::Ok);
    {
        // Answers by the text: "Kaydetmek istiyor musunuz?" starts with "Kaydet" and gets Yes,
        // "Çıkılsın mı?" does not and gets Cancel.
        MessageResponder inner([](const Message& m) {
            return m.text.startsWith(QStringLiteral("Kaydet")) ? MsgButton::Yes : MsgButton::Cancel;
        });
        EXPECT_EQ(messageDlg(QStringLiteral("Kaydetmek istiyor musunuz?"), MsgKind::Confirmation,
                             MsgButton::Yes | MsgButton::No | MsgButton::Cancel),
                  MsgButton::Yes);
        EXPECT_EQ(messageDlg(QStringLiteral("Çıkılsın mı?"), MsgKind::Confirmation,
                             MsgButton::Yes | MsgButton::Cancel),
                  MsgButton::Cancel);
        EXPECT_EQ(inner.messages().size(), 2u);
        // The inner responder does not pass messages on, so the outer one later holds "Bitti."
        // alone.
        EXPECT_TRUE(outer.messages().empty());
    }
    EXPECT_EQ(messageDlg(QStringLiteral("Bitti."), MsgKind::Information, unsigned(MsgButton::Ok)),
              MsgButton::Ok);
    ASSERT_EQ(outer.messages().size(), 1u);
    EXPECT_EQ(outer.messages()[0].text, QStringLiteral("Bitti."));
}

TEST(MessageBoxTest, ButtonsStandInTheirFixedOrderWithTurkishCaptions)
{
    ModalWatchdog watchdog;
    QStringList captions;
    bool laidOutInARow = true;
    onNextModal([&](QWidget* box) {
        captions = captionsOf(box);
        const auto buttons = buttonsOf(box);
        // right() is the last pixel inside a button, so buttons that merely touch still pass: one
        // at x 0 with width 80 ends at 79, and the next may start at 80. An overlap or a second
        // row fails.
        for (size_t i = 1; i < buttons.size(); ++i)
            laidOutInARow = laidOutInARow && buttons[i - 1]->geometry().right() < buttons[i]->x();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    // Joining flags with | loses the order they are written in, so the order on screen can come
    // only from the box. They are listed here in exactly the reverse of the expected captions.
    const MsgButtons all = MsgButton::Help | MsgButton::YesToAll | MsgButton::NoToAll | MsgButton::All
                           | MsgButton::Ignore | MsgButton::Retry | MsgButton::Abort | MsgButton::Cancel
                           | MsgButton::Ok | MsgButton::No | MsgButton::Yes;
    EXPECT_EQ(messageDlg(QStringLiteral("Hepsi"), MsgKind::Warning, all), MsgButton::Cancel);
    EXPECT_EQ(captions, QStringList({"Evet", "Hayır", "Tamam", "İptal", "Durdur", "Yeniden Dene", "Yoksay",
                                     "Tümü", "Hiçbiri", "Tümüne Evet", "Yardım"}));
    EXPECT_TRUE(laidOutInARow);
}

TEST(MessageBoxTest, KeysAnswerAsTheOriginalBoxesDo)
{
    struct Case {
        MsgButtons buttons;
        Qt::Key key;
        MsgButton expected;
    };
    // Esc picks Cancel where there is one, otherwise No, and Ok or Abort where neither stands.
    // Enter does not simply take the leftmost button: with Abort, Retry and Ignore it gives Retry.
    const Case cases[] = {
        {MsgButton::Yes | MsgButton::No | MsgButton::Cancel, Qt::Key_Escape, MsgButton::Cancel},
        {MsgButton::Yes | MsgButton::No, Qt::Key_Escape, MsgButton::No},
        {unsigned(MsgButton::Ok), Qt::Key_Escape, MsgButton::Ok},
        {MsgButton::Abort | MsgButton::Help, Qt::Key_Escape, MsgButton::Abort},
        {MsgButton::Abort | MsgButton::Retry | MsgButton::Ignore, Qt::Key_Escape, MsgButton::Abort},
        {MsgButton::Yes | MsgButton::No, Qt::Key_Return, MsgButton::Yes},
        {MsgButton::Ok | MsgButton::Cancel, Qt::Key_Return, MsgButton::Ok},
        {MsgButton::Abort | MsgButton::Retry | MsgButton::Ignore, Qt::Key_Return, MsgButton::Retry},
    };
    for (const Case& c : cases) {
        ModalWatchdog watchdog;
        // Registered anew in each round, since each round opens a box of its own.
        onNextModal([&](QWidget* box) { QTest::keyClick(box, c.key); });
        EXPECT_EQ(messageDlg(QStringLiteral("Soru"), MsgKind::Confirmation, c.buttons), c.expected)
            << "buttons " << c.buttons << ", key " << c.key;
    }
    // The question that throws a typed entry away: Enter and Esc keep it,
    // only "Evet" itself throws it away.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        // Key_Return is the main Enter key and Key_Enter the one on the keypad; both have to keep
        // the entry.
        ModalWatchdog watchdog;
        QStringList captions;
        onNextModal([&](QWidget* box) {
            captions = captionsOf(box);
            QTest::keyClick(box, key);
        });
        // The same two buttons in a plain messageDlg answer Yes to Enter, as the table above
        // shows; here Enter has to mean "Hayır".
        EXPECT_FALSE(confirmDiscard(QStringLiteral("Kayıt yapmadınız! Çıkmak istediğinizden emin misiniz?")))
            << "key " << key;
        EXPECT_EQ(captions, QStringList({"Evet", "Hayır"}));
    }
    ModalWatchdog watchdog;
    onNextModal([&](QWidget* box) { buttonNamed(box, QStringLiteral("Evet"))->click(); });
    EXPECT_TRUE(confirmDiscard(QStringLiteral("Kayıt yapmadınız! Çıkmak istediğinizden emin misiniz?")));
}

// Without a window manager nothing gives a window its keys back when a box
// over it closes: after "Hayır" to the discard question the window under it
// is active again, its input has the focus back and the next Esc reaches the
// window's command, not nothing until a click.
TEST(MessageBoxTest, AnAnsweredBoxGivesTheKeysBackToTheWindowUnderIt)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    // The second input gets the focus, so a box that merely put the focus on the first input would
    // be noticed.
    auto* typed = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(typed);
    int escapes = 0;
    auto* cik = new QAction(&window);
    cik->setShortcut(Qt::Key_Escape);
    window.addAction(cik);
    QObject::connect(cik, &QAction::triggered, [&] { ++escapes; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    typed->setFocus();
    for (const char* answer : {"Hayır", "Evet"}) {
        ModalWatchdog watchdog;
        onNextModal([&](QWidget* box) { buttonNamed(box, QString::fromUtf8(answer))->click(); });
        confirmDiscard(QStringLiteral("Kayıt yapmadınız! Çıkmak istediğinizden emin misiniz?"));
        // Activation and focus changes may arrive as events after the call returns, so the event
        // loop runs briefly before they are checked.
        QTest::qWait(50);
        EXPECT_EQ(QApplication::activeWindow(), &window) << answer;
        EXPECT_EQ(QApplication::focusWidget(), typed) << answer;
        // Counted per round, so each answer has to let exactly one Esc through to the action.
        const int before = escapes;
        // If nothing has the focus, the check above has already failed; the key then goes to the
        // input so that the test can go on.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : typed, Qt::Key_Escape);
        EXPECT_EQ(escapes, before + 1) << answer;
    }
}

TEST(MessageBoxTest, HelpAsksForTheContextAndKeepsTheBoxOpen)
{
    HelpRecorder help;
    ModalWatchdog watchdog;
    // Starts false, so a step that never ran fails the check too.
    bool openAfterHelp = false;
    onNextModal([&](QWidget* box) {
        QTest::mouseClick(buttonNamed(box, QStringLiteral("Yardım")), Qt::LeftButton);
        openAfterHelp = box->isVisible();
        // Help does not answer the box, so another button has to be pressed before messageDlg can
        // return.
        QTest::mouseClick(buttonNamed(box, QStringLiteral("Hayır")), Qt::LeftButton);
    });
    EXPECT_EQ(messageDlg(QStringLiteral("Kayıt silinsin mi?"), MsgKind::Confirmation,
                         MsgButton::Yes | MsgButton::No | MsgButton::Cancel | MsgButton::Help, 1115),
              MsgButton::No);
    EXPECT_TRUE(openAfterHelp);
    // Exactly one request, carrying the context given to messageDlg.
    EXPECT_EQ(help.requests, std::vector<int>{1115});
}

TEST(MessageBoxTest, CaptionAndIconFollowTheKind)
{
    // The Custom kind has no title of its own and falls back to this name. The setting is
    // application-wide and stays after the test.
    QApplication::setApplicationDisplayName(QStringLiteral("e-vorn"));
    struct Case {
        MsgKind kind;
        QString caption;
        QString expectedTitle;
        bool icon;
    };
    // An empty caption leaves the title to the kind; the last row shows that a given caption wins
    // over "Hata" while the icon stays.
    const Case cases[] = {
        {MsgKind::Warning, {}, QStringLiteral("Uyarı"), true},
        {MsgKind::Error, {}, QStringLiteral("Hata"), true},
        {MsgKind::Information, {}, QStringLiteral("Bilgi"), true},
        {MsgKind::Confirmation, {}, QStringLiteral("Onay"), true},
        {MsgKind::Custom, {}, QStringLiteral("e-vorn"), false},
        {MsgKind::Error, QStringLiteral("Z.E.L.P."), QStringLiteral("Z.E.L.P."), true},
    };
    for (const Case& c : cases) {
        ModalWatchdog watchdog;
        QString title;
        QString shownText;
        bool hasIcon = false;
        onNextModal([&](QWidget* box) {
            title = box->windowTitle();
            // The labels are found by object name, so renaming them in the box breaks this test.
            hasIcon = box->findChild<QLabel*>(QStringLiteral("iconLabel")) != nullptr;
            if (auto* text = box->findChild<QLabel*>(QStringLiteral("textLabel")))
                shownText = text->text();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        Message m;
        m.text = QStringLiteral("Birinci satır\r\nİkinci satır");
        m.kind = c.kind;
        m.caption = c.caption;
        showMessage(m);
        EXPECT_EQ(title, c.expectedTitle);
        EXPECT_EQ(hasIcon, c.icon) << c.expectedTitle.toStdString();
        // The text goes in with \r\n and has to be shown with a plain \n.
        EXPECT_EQ(shownText, QStringLiteral("Birinci satır\nİkinci satır"));
    }
}

TEST(HelpContextTest, ControlsTakeTheContextOfTheirWindow)
{
    QWidget window;
    setHelpContext(&window, 1119);
    auto* memo = new QWidget(&window);
    auto* button = new QWidget(&window);
    setHelpContext(button, 1313);
    // Declared after its parent, so it is destroyed first and detaches itself; in the other order
    // the parent would delete an object on the stack. Being a window, it does not take 1119 from
    // its parent and reports 0.
    QWidget owned(&window, Qt::Dialog);   // a window of its own

    EXPECT_EQ(helpContextOf(memo), 1119);
    EXPECT_EQ(helpContextOf(button), 1313);
    EXPECT_EQ(helpContextOf(&owned), 0);
    EXPECT_EQ(helpContextOf(nullptr), 0);
}

// Told to end (SIGTERM at logout), a program with a question box open ends
// as its "Çıkış" does: the box answers its Esc button, later boxes answer at
// once, and the exit runs.  In a child process: the boxes stay ended there.
TEST(Messages, ATerminationSignalEndsAnOpenBoxAndTheProgram)
{
    // The "threadsafe" style starts the test program afresh for the child instead of carrying on
    // from a fork of the running one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The signal comes 300 ms in, while the first question is open. The child exits with 0 only if
    // that box gave No, the later one gave Cancel with nobody pressing a key, the exit ran and the
    // window is closed. Death by the alarm is no exit with code 0, so it fails as well.
    EXPECT_EXIT(
        {
            ::alarm(20);  // a box that stays open fails the test instead of hanging it
            platform::os::TerminationSignals termination;
            termination.install();
            QWidget window;
            window.show();
            bool exited = false;
            QObject::connect(&termination, &platform::os::TerminationSignals::terminationRequested, &window, [&] {
                endAsExit([&] {
                    // The wait after the two boxes looks at this flag, so an exit that runs only
                    // after both have answered is still seen, within 5 seconds.
                    exited = true;
                    window.close();
                });
            });
            QTimer::singleShot(300, [] { ::raise(SIGTERM); });
            const MsgButton first = messageDlg(QStringLiteral("Kaydedilsin mi?"), MsgKind::Confirmation,
                                               MsgButton::Yes | MsgButton::No);
            const MsgButton later = messageDlg(QStringLiteral("Çıkılsın mı?"), MsgKind::Confirmation,
                                               MsgButton::Yes | MsgButton::No | MsgButton::Cancel);
            (void)QTest::qWaitFor([&] { return exited; }, 5000);
            std::exit(first == MsgButton::No && later == MsgButton::Cancel && exited && !window.isVisible() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
