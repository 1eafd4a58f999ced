#pragma once
// EntryFrame: what every window that edits a document does the same way,
// composed into the window (a child object of it).
//
//   - guarded database steps: an engine error is shown, the window goes on;
//   - the inputs by key, so an engine's Check reaches its widget;
//   - presenting checks: the message (kind, buttons, help context through
//     platform::ui) and the focus on the input the check names;
//   - the question "Kayıt yapmadınız! ..." when the window closes with
//     input not saved, or with lines in its grid that no save has taken;
//   - the save flow, guarded against a second save while one runs:
//     ready -> checks -> write -> outcome -> the window's own after-save.
//
// A window registers its inputs, marks itself changed as the user types,
// and calls save() with its own steps; see the cash sale for the pattern.
#include "data/Outcome.h"
#include "documents/Inputs.h"
#include "platform/ui/Messages.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

class QKeyEvent;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace platform::ui {
class LineGrid;
}  // namespace platform::ui

namespace documents {

extern const QString kKayitYapmadiniz;

class EntryFrame : public QObject {
    Q_OBJECT
public:
    // The frame watches the window's close; nothing else of it is touched.
    explicit EntryFrame(QWidget* window);

    // --- inputs --------------------------------------------------------------------
    // An input under the key the engine's checks name.  focus, when given,
    // does the focusing (a grid moving to the check's line and column).
    void addInput(const QString& key, QWidget* input, std::function<void(const data::Check&)> focus = {});
    void addInputs(std::initializer_list<std::pair<QString, QWidget*>> inputs);
    QWidget* input(const QString& key) const;
    void focus(const data::Check& check) const;

    // --- database steps ------------------------------------------------------------
    // Runs the step; an engine error is shown and false answered.
    static bool guarded(const std::function<void()>& step);

    // Before a save: the focus goes to the save button and the grid's open
    // editor gives up its text (a cell editor left stores its value).
    static void endEditing(QWidget* saveButton, platform::ui::LineGrid* grid);
    // After a save: a print that fails is told; the document stays saved.
    static void printTold(const std::function<void()>& print);

    // --- checks --------------------------------------------------------------------
    // Shows each check in order (focus first, then its box) and answers
    // whether the save may go on: a focus-only or plain check stops it, a
    // question stops it unless answered Yes.  A check that closes the window
    // closes it at once, without the unsaved-input question.
    bool present(const data::Checks& checks);

    // --- outcome -------------------------------------------------------------------
    // A write that did not happen: a refusal or a stale row shows its check
    // (the engine's own words, the focus on its input); a failure its engine
    // error, then the window's save-failed message (not after an error that
    // has a message of its own).  Nothing of the entry is lost.  Every entry
    // window tells its outcomes here; see also tellNotWritten below.
    void tellNotWritten(const data::Outcome& outcome);
    // How a failure is told: the engine's error in a box of its own before
    // the save-failed message (the default), or the save-failed message
    // alone with the engine's text beneath it.
    enum class FailureTold { ErrorThenFailed, FailedWithDetail };
    void setFailureTold(FailureTold told) { m_failureTold = told; }
    // The window's own save-failed message, told for a failure without a
    // check; data::kKayitHatasiMesaji (help 1115) unless set.
    void setFailureMessage(const platform::ui::Message& failed) { m_failed = failed; }

    // --- the unsaved-exit question -------------------------------------------------
    // Closing asks while the input is changed, and while the grid registered
    // under kInputGrid shows lines and no save has taken them since: a
    // window whose own rule asks later (once a supplier is chosen, or a
    // total is above 0) still loses no typed line unasked.
    void markChanged() { m_changed = true; m_saved = false; }
    void setChanged(bool changed)
    {
        m_changed = changed;
        if (changed)
            m_saved = false;
    }
    bool changed() const { return m_changed; }
    bool unsavedLines() const;
    // Closes without the question (after a save, or a check that closes).
    void closeWithoutAsking();

    // --- the save flow -------------------------------------------------------------
    struct SaveSteps {
        std::function<bool()> ready{};          // before the checks: false ends the save quietly
        std::function<data::Checks()> checks{};       // may read: an engine error ends the save
        std::function<data::Outcome()> write{};       // the engine's write
        std::function<void(const data::Outcome&)> written{};      // the window's message, print, reset or close
        std::function<void(const data::Outcome&)> notWritten{};   // a window's own telling; unset: tellNotWritten
    };
    // One save at a time: a save asked for while one runs does nothing.
    // Answers whether the document was written.
    bool save(const SaveSteps& steps);
    bool saving() const { return m_saving; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Input {
        QPointer<QWidget> widget;
        std::function<void(const data::Check&)> focus;
    };
    QWidget* m_window;
    QHash<QString, Input> m_inputs;
    bool m_changed = false;
    bool m_saved = false;   // a save took what the window shows
    bool m_saving = false;
    bool m_forceClose = false;
    FailureTold m_failureTold = FailureTold::ErrorThenFailed;
    platform::ui::Message m_failed;
};

// The same telling for a window without a frame: the check's box (no focus
// to move), or the failure as `told` says with `failed` as its message.
void tellNotWritten(const data::Outcome& outcome, QWidget* parent, const platform::ui::Message& failed,
                    EntryFrame::FailureTold told);
// data::kKayitHatasiMesaji with OK and help 1115: the save-failed message
// of most windows.
platform::ui::Message saveFailedMessage();

// The entry window's column of rows: margins of 4, rows 3 apart.
QVBoxLayout* makeEntryLayout(QWidget* window);

// The window's "İşlemler" button: its menu drops down at a press.
QToolButton* makeCommandsButton(QWidget* window);

// A figure of the window (a total, a balance): a sunken panel of the
// minimum width, its text to the right (or left).
QLabel* makeFigureLabel(QWidget* parent, const char* name, int minimumWidth, bool right = true);

// Backspace without Ctrl or Alt: in a grid of lines, it empties the line.
bool isPlainBackspace(const QKeyEvent* event);

}  // namespace documents
