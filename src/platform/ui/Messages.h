#pragma once
// Every message box of the system goes through here: its kind (icon), its
// buttons with Turkish captions, its help context.  Tests install a responder
// that records each message and answers it, so flows with questions run
// without a person.
//
// Help: the help file of the system lies outside it.  The help buttons of
// boxes and windows, and F1 in windows, ask for a help context through
// requestHelp(), which passes it to the handler that the program (or a test)
// installs.
#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

class QWidget;

namespace platform::ui {

enum class MsgKind { Warning, Error, Information, Confirmation, Custom };

// Buttons, as a set of flags, and the answer a box gives.  A box lays its
// buttons out from left to right in this order.
enum class MsgButton : unsigned {
    None = 0,
    Yes = 1u << 0,
    No = 1u << 1,
    Ok = 1u << 2,
    Cancel = 1u << 3,
    Abort = 1u << 4,
    Retry = 1u << 5,
    Ignore = 1u << 6,
    All = 1u << 7,
    NoToAll = 1u << 8,
    YesToAll = 1u << 9,
    Help = 1u << 10,
};
using MsgButtons = unsigned;
constexpr MsgButtons operator|(MsgButton a, MsgButton b) { return unsigned(a) | unsigned(b); }
constexpr MsgButtons operator|(MsgButtons a, MsgButton b) { return a | unsigned(b); }
constexpr bool has(MsgButtons set, MsgButton b) { return (set & unsigned(b)) != 0; }

// The Turkish caption of a button ("Tamam", "İptal", "Evet", "Hayır", ...).
QString buttonCaption(MsgButton button);

// The caption a box of this kind shows when the message names none:
// "Uyarı", "Hata", "Bilgi", "Onay"; a custom box shows the application's
// title.
QString defaultCaption(MsgKind kind);

struct Message {
    QString text;
    MsgKind kind = MsgKind::Information;
    MsgButtons buttons = unsigned(MsgButton::Ok);
    int helpContext = 0;   // of ZELP.HLP; 0 = none
    QString caption;       // empty: defaultCaption(kind)
    // Further text for finding the cause (an engine's own message): shown
    // under the text in a smaller, selectable box; empty: none.
    QString detail;
    // The button Enter answers at first; None: defaultButton(buttons).
    MsgButton defaultAnswer = MsgButton::None;
};

// The button that Esc (or closing the box) answers: Cancel when the box has
// it, else No, else its first button other than Help.
MsgButton escapeButton(MsgButtons buttons);
// The button that Enter answers at first: OK, else Yes, else Retry, else the
// first button other than Help.
MsgButton defaultButton(MsgButtons buttons);

// Shows the message modally, above the active window, and answers the button
// pressed.  Help does not close the box: it asks for the message's help
// context.  With a responder installed, the responder answers and nothing is
// shown.
MsgButton showMessage(const Message& message, QWidget* parent = nullptr);

// The program is ending (told to by a termination signal): every open box
// closes with its Esc answer, and every later box answers so at once
// without being shown, so that no box keeps the program alive.  A test's
// responder still answers the boxes it records.
void endMessageBoxes();

// How a program ends when it is told to (SIGTERM at logout or shutdown,
// SIGINT, SIGHUP): as its "Çıkış" does, even with a message box or a dialog
// open.  The message boxes end (endMessageBoxes), every open modal window
// gives way (a dialog is rejected) and `exit` runs once their loops have
// unwound.  Then the program's event loops end, whatever windows `exit`
// left open (a window whose unsaved entries would need an answer nobody is
// there to give refuses to close): what was not saved stays unsaved.
void endAsExit(std::function<void()> exit);

// From now on a termination signal (SIGTERM, SIGINT, SIGHUP) ends the
// program by endAsExit(exit).  A later call takes the signals back from
// whoever set handlers of their own meanwhile (the Firebird client at its
// first attachment) and makes its `exit` the one that runs.  The program
// blocks the signals at its very start (endOnTerminationSignalsFromStart).
void endOnTerminationSignals(std::function<void()> exit);

// The first call of every program's main, before any thread or window:
// blocks the termination signals in this thread and every later one (see
// platform::os::TerminationSignals) and, as the application object is
// made, has them end the program by endAsExit: a box or window of the
// start-up (a missing database, no backups) gives way at once, and the
// start-up ends as that box's Esc answer ends it.  endOnTerminationSignals
// later names what the program's own exit does.
void endOnTerminationSignalsFromStart();

// A question whose Yes throws away what was typed ("Kayıt yapmadınız!
// Çıkmak istediğinizden emin misiniz?"): a confirmation with Yes and No,
// No answering Enter, so that no Enter meant for the window loses a
// typed entry.  True on Yes.
bool confirmDiscard(const QString& text, int helpContext = 0);

// Shorthands in the manner of the original message calls.
MsgButton messageDlg(const QString& text, MsgKind kind, MsgButtons buttons, int helpContext = 0);
void showInfo(const QString& text);   // information box, OK, no help context

// Help requests.  The handler receives the help context; without one a
// request does nothing.  Installing a handler replaces the previous one.
void setHelpHandler(std::function<void(int)> handler);
void requestHelp(int helpContext);

// The help context of a control: its own, or that of the nearest parent
// within its window that has one (0 when none has).
void setHelpContext(QWidget* widget, int helpContext);
int helpContextOf(const QWidget* widget);

// A test's stand-in for the person at the screen.  While it lives, every
// message is recorded and answered by the function (or by `answer` for all).
// Responders nest: the newest answers, and its end restores the one before.
class MessageResponder {
public:
    explicit MessageResponder(MsgButton answer = MsgButton::Ok);
    explicit MessageResponder(std::function<MsgButton(const Message&)> answer);
    ~MessageResponder();
    MessageResponder(const MessageResponder&) = delete;
    MessageResponder& operator=(const MessageResponder&) = delete;

    const std::vector<Message>& messages() const { return m_messages; }
    void clear() { m_messages.clear(); }

    MsgButton respond(const Message& m);

private:
    std::function<MsgButton(const Message&)> m_answer;
    std::vector<Message> m_messages;
    MessageResponder* m_previous = nullptr;
};

}  // namespace platform::ui
