/*
 * Runs the save and guards the close of an entry window. save takes the window's steps in turn and
 * ends at the first that fails, while present and tellNotWritten turn the engine's checks into
 * boxes and focus moves, finding widgets by the key they were registered under. m_changed and
 * m_saved, together with the grid's lines, decide whether eventFilter asks before closing;
 * m_saving turns away a second save. The free functions tell a failure without a frame and build
 * the parts these windows have in common.
 */
#include "documents/ui/EntryFrame.h"

#include "data/Unit_ZELPData.h"
#include "documents/Inputs.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FigureLabel.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenFit.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <vector>

namespace documents {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

const QString kKayitYapmadiniz = QStringLiteral("Kayıt yapmadınız! Çıkmak istediğinizden emin misiniz?");

platform::ui::Message saveFailedMessage()
{
    return {.text = data::kKayitHatasiMesaji,
            .kind = MsgKind::Error,
            .buttons = unsigned(MsgButton::Ok),
            .helpContext = data::kKayitHatasiHelp,
            .caption = {},
            .detail = {}};
}

namespace entry_frame {

// A failure without a check of its own.
void tellFailure(const data::Outcome& outcome, QWidget* parent, platform::ui::Message failed,
                 EntryFrame::FailureTold told)
{
    // One box carries both the failure and the engine's text; the error is optional, so a null
    // pointer goes along when there is none.
    if (told == EntryFrame::FailureTold::FailedWithDetail) {
        platform::ui::showSaveFailure(std::move(failed), outcome.error ? &*outcome.error : nullptr, parent);
        return;
    }
    if (outcome.error)
        platform::ui::showDbError(*outcome.error);
    // An error with its own message is told by that alone, an error without one is followed by the
    // save-failed message, and a failure with no error gets just the save-failed message.
    if (!outcome.error || !platform::ui::hasOwnMessage(*outcome.error))
        platform::ui::showMessage(failed, parent);
}

}  // namespace entry_frame

void tellNotWritten(const data::Outcome& outcome, QWidget* parent, const platform::ui::Message& failed,
                    EntryFrame::FailureTold told)
{
    if (outcome.written())
        return;
    if (outcome.check) {
        // A check without text is a silent refusal: it does not fall through to the save-failed
        // message.
        if (!outcome.check->text.isEmpty())
            platform::ui::showMessage(data::messageOf(*outcome.check), parent);
        return;
    }
    entry_frame::tellFailure(outcome, parent, failed, told);
}

EntryFrame::EntryFrame(QWidget* window) : QObject(window), m_window(window), m_failed(saveFailedMessage())
{
    // The filter lets the frame see the Close event without the window overriding closeEvent. As a
    // child of the window, the frame is destroyed with it.
    window->installEventFilter(this);
}

void EntryFrame::addInput(const QString& key, QWidget* input, std::function<void(const data::Check&)> focus)
{
    // Registering a key again replaces its earlier input. The widget is held by a QPointer, so one
    // that has been deleted reads as null instead of dangling.
    m_inputs.insert(key, Input{input, std::move(focus)});
}

void EntryFrame::addInputs(std::initializer_list<std::pair<QString, QWidget*>> inputs)
{
    for (const auto& [key, widget] : inputs)
        addInput(key, widget);
}

QWidget* EntryFrame::input(const QString& key) const
{
    const auto it = m_inputs.find(key);
    return it == m_inputs.end() ? nullptr : it->widget.data();
}

void EntryFrame::focus(const data::Check& check) const
{
    if (check.input.isEmpty())
        return;
    const auto it = m_inputs.find(check.input);
    // An unregistered key halts a debug build here; where assertions are compiled out, the test
    // below leaves the focus where it was.
    Q_ASSERT_X(it != m_inputs.end(), "EntryFrame::focus", "a check names an input the window did not register");
    if (it == m_inputs.end() || !it->widget)
        return;
    if (it->focus) {
        it->focus(check);
        return;
    }
    it->widget->setFocus();
    // A check of a grid's line puts the cursor on the cell it concerns.
    if (auto* grid = qobject_cast<platform::ui::LineGrid*>(it->widget.data()); grid && check.line > 0)
        grid->moveTo(check.line, std::max(check.column, 1));
}

bool EntryFrame::guarded(const std::function<void()>& step)
{
    return platform::ui::guardedStep(step);
}

void EntryFrame::endEditing(QWidget* saveButton, platform::ui::LineGrid* grid)
{
    saveButton->setFocus();
    grid->closeEditor();
}

void EntryFrame::printTold(const std::function<void()>& print)
{
    try {
        print();
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    } catch (const std::exception& e) {
        // The save stands; only the print failed.
        platform::ui::showMessage(platform::ui::technicalFailure(QStringLiteral("Yazdırma işlemi yapılamadı."),
                                                                 QString::fromUtf8(e.what())));
    }
}

bool EntryFrame::present(const data::Checks& checks)
{
    // A check that stops the save does not end the loop. The ones after it are still shown, and a
    // later Yes cannot turn the answer back to true.
    bool goOn = true;
    for (const data::Check& c : checks) {
        focus(c);
        if (c.text.isEmpty()) {
            goOn = false;
            continue;
        }
        const MsgButton answer = platform::ui::showMessage(data::messageOf(c), m_window);
        // For a question the answer decides and stops is not looked at; otherwise stops decides,
        // so a check with stops false informs and lets the save go on.
        if (c.question ? answer != MsgButton::Yes : c.stops)
            goOn = false;
        if (c.closesWindow) {
            closeWithoutAsking();
            return false;
        }
    }
    return goOn;
}

void EntryFrame::tellNotWritten(const data::Outcome& outcome)
{
    if (outcome.written())
        return;
    if (outcome.check) {
        present({*outcome.check});
        return;
    }
    entry_frame::tellFailure(outcome, m_window, m_failed, m_failureTold);
}

bool EntryFrame::unsavedLines() const
{
    // Saved lines may still be on the screen. markChanged clears m_saved, so the next edit makes
    // them count again.
    if (m_saved)
        return false;
    const auto* grid = qobject_cast<const platform::ui::LineGrid*>(input(kInputGrid));
    if (!grid)
        return false;
    // A line is there when a cell typed as text (the goods' barcode, code or
    // name, a pest, a batch) shows something; figures show "0" on empty lines too.
    using platform::ui::CellEditor;
    std::vector<int> textColumns;
    for (int col = 1; col < grid->columnCount(); ++col)
        if (grid->column(col).editor == CellEditor::Text || grid->column(col).editor == CellEditor::Lookup)
            textColumns.push_back(col);
    for (int line = 1; line <= grid->lineCount(); ++line)
        for (const int col : textColumns)
            if (!grid->cellText(line, col).trimmed().isEmpty())
                return true;
    return false;
}

void EntryFrame::closeWithoutAsking()
{
    // Set before close(), which delivers the Close event before it returns; eventFilter reads the
    // flag then.
    m_forceClose = true;
    m_window->close();
}

bool EntryFrame::save(const SaveSteps& steps)
{
    // A step that opens a box runs an event loop, so another save can be asked for before this one
    // has returned.
    if (m_saving)
        return false;
    m_saving = true;
    // Clears m_saving on every way out, the early returns and exceptions included.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_saving};

    if (steps.ready && !steps.ready())
        return false;
    if (steps.checks) {
        data::Checks checks;
        if (!guarded([&] { checks = steps.checks(); }) || !present(checks))
            return false;
    }
    // The one step that must be set: calling an empty std::function throws. It also runs outside
    // guarded, so it has to report its failures in the Outcome.
    const data::Outcome outcome = steps.write();
    if (!outcome.written()) {
        if (steps.notWritten)
            steps.notWritten(outcome);
        else
            tellNotWritten(outcome);
        return false;
    }
    // Both flags change before the window's own step runs, so a written step that closes the
    // window meets no question about unsaved input.
    m_changed = false;
    m_saved = true;
    if (steps.written)
        steps.written(outcome);
    return true;
}

bool EntryFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Close) {
        // The question stands last in the condition, so its box opens only when there is something
        // to lose and the close is not forced.
        if ((m_changed || unsavedLines()) && !m_forceClose
            && !platform::ui::confirmDiscard(kKayitYapmadiniz)) {
            // Ignoring the event keeps the window open; returning true keeps the event from
            // reaching the window itself.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QVBoxLayout* makeEntryLayout(QWidget* window)
{
    QVBoxLayout* top = platform::ui::scrollBody(window);
    top->setContentsMargins(4, 4, 4, 4);
    top->setSpacing(3);
    return top;
}

// Gives null for a window without a ScrollBody of its own. One nested deeper is not found, as only
// direct children are searched.
QVBoxLayout* entryLayout(QWidget* window)
{
    const auto* scroll = window->findChild<platform::ui::ScrollBody*>(QString(), Qt::FindDirectChildrenOnly);
    return scroll ? scroll->column() : nullptr;
}

void addEntryCommands(QWidget* window, QLayout* commands)
{
    commands->setContentsMargins(4, 0, 4, 4);
    // The window's layout must be a QBoxLayout, since the cast is used untested. The commands go
    // into that layout and not into the column entryLayout returns.
    qobject_cast<QBoxLayout*>(window->layout())->addLayout(commands);
}

QToolButton* makeCommandsButton(QWidget* window)
{
    auto* button = new QToolButton(window);
    button->setText(QStringLiteral("İşlemler"));
    button->setPopupMode(QToolButton::InstantPopup);
    return button;
}

QLabel* makeFigureLabel(QWidget* parent, const char* name, int minimumWidth, bool right)
{
    auto* l = new platform::ui::FigureLabel(parent, minimumWidth);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

bool isPlainBackspace(const QKeyEvent* event)
{
    // Shift is not tested, so Shift+Backspace counts as plain too.
    return event->key() == Qt::Key_Backspace && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace documents
