#pragma once
// FormKeys: the keys and focus of a window's inputs, written once.  A window
// makes one, names the inputs it watches and the order Enter walks, and
// listens to inputEntered / inputLeft for its own steps on entering and
// leaving an input.
//
// For every watched input:
// - Enter or Return (no modifier but the keypad) moves the focus to the next
//   enabled, visible input of the Enter order; an input outside the order
//   keeps its own Enter.
// - The input that has the focus is painted with the focus colour (Base; a
//   check box its Window) and gets its own palette back when it loses it.
//   Losing the focus because the window lost activation (a message box) or a
//   pop-up opened (a combo's list) is not leaving: the paint stays.
// - Text inputs (QLineEdit, QPlainTextEdit, editable QComboBox) take only
//   characters of code page 1254: a key with another character is eaten with
//   a beep, a paste drops such characters.  Make a combo editable before
//   watching it.
// - The window's enabled actions win over the inputs' own editing keys
//   (Ctrl+Z, Ctrl+C ...) unless setActionsWinOverInputs(false).
#include <QColor>
#include <QKeySequence>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QSet>
#include <QString>

#include <vector>

class QAction;
class QApplication;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace platform::ui {

// A command of the window (a QAction named `name`), on its key.
QAction* addCommand(QWidget* window, const char* name, const QString& text, const QKeySequence& key = {});

// From now on Esc belongs to an open pop-up (a combo's list, a lookup's,
// a menu): it closes the pop-up alone, and no command of the window under
// it (Esc's "Çık") runs.  A modal window (a question, a dialog) that closes
// gives the keys back to the window that had them, its input with the focus
// again, also where no window manager would.  Every program installs it once.
void escapeClosesPopupsFirst(QApplication& app);

// True when code page 1254 can hold every character of the text.
bool isWin1254Text(const QString& text);

class FormKeys : public QObject {
    Q_OBJECT
public:
    explicit FormKeys(QWidget* window);

    // `painted` false: the input keeps its colours when it has the focus
    // (a card's number and code inputs).
    void watch(QWidget* input, bool painted = true);
    bool isWatched(const QWidget* input) const;
    // Enter moves along this chain; its members are watched.  Enter in its
    // last input (nothing later can take the focus) is left to the window.
    void setEnterOrder(std::vector<QWidget*> chain);
    // Moves the focus on from `from` as Enter does; answers the input focused
    // now (`from` itself when no later input can take the focus).
    QWidget* focusNext(QWidget* from);
    // An invalid colour paints nothing.
    void setFocusColor(const QColor& color);
    // Printable keys other than digits are refused with a beep, and pasted
    // text with anything but digits is refused; Ctrl and Alt keys pass.
    void setDigitsOnly(QLineEdit* input);
    void setActionsWinOverInputs(bool on) { m_actionsWin = on; }

signals:
    // The focus came to a watched input other than the one last entered,
    // for whatever reason (also when a closing message box gives it back).
    void inputEntered(QWidget* input);
    // The input last entered was left: emitted before inputEntered of the
    // next input, or when the focus went to an unwatched widget (not when
    // the window lost activation or a pop-up opened).
    void inputLeft(QWidget* input);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* inputOf(QObject* watched) const;
    // The key of an enabled command of the window.
    bool isCommandKey(const QKeyEvent* key) const;
    void enter(QWidget* input);
    void leave(QWidget* input);
    void paint(QWidget* input);
    void unpaint();
    void keepWin1254(QWidget* input);

    QWidget* m_window;
    QSet<QWidget*> m_inputs;
    QSet<QWidget*> m_digitsOnly;
    QSet<QWidget*> m_unpainted;
    std::vector<QPointer<QWidget>> m_chain;
    bool m_actionsWin = true;

    QPointer<QWidget> m_entered;
    QPointer<QWidget> m_entering;  // announced after the leaving of the last one

    QColor m_focusColor;
    QPointer<QWidget> m_painted;
    QPalette m_paintedPalette;
    bool m_paintedAutoFill = false;
};

}  // namespace platform::ui
