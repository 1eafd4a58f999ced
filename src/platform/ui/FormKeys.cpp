#include "platform/ui/FormKeys.h"

#include "platform/text/Cp1254.h"
#include "platform/ui/NumberInput.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QKeySequence>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <map>

namespace platform::ui {

QAction* addCommand(QWidget* window, const char* name, const QString& text, const QKeySequence& key)
{
    auto* action = new QAction(text, window);
    action->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty())
        action->setShortcut(key);
    window->addAction(action);
    return action;
}
namespace formkeys {

// The application's filter: a shortcut override of Esc while a pop-up is
// open is taken for the pop-up, so the key goes to it and no shortcut runs.
// A modal window (a question, a dialog) that closes gives the keys back to
// the window that had them and its input: without a window manager nothing
// else activates that window again, and its next Esc would reach nothing.
class PopupEscape : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow() && w->isModal())
                modalShownOrHidden(w, event->type() == QEvent::Show);
            return false;
        }
        if (event->type() != QEvent::ShortcutOverride || !QApplication::activePopupWidget())
            return false;
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() != Qt::Key_Escape || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        k->accept();
        return true;
    }

private:
    // The window that had the keys as a modal window showed.
    struct Before {
        QPointer<QWidget> window;
    };

    void modalShownOrHidden(QWidget* modal, bool shown)
    {
        if (shown) {
            QWidget* active = QApplication::activeWindow();
            if (active && active != modal)
                m_before[modal] = {active};
            return;
        }
        const auto found = m_before.find(modal);
        if (found == m_before.end())
            return;
        const Before before = found->second;
        m_before.erase(found);
        const QPointer<QWidget> closed = modal;
        // Once the hide is done, unless the keys went to another window
        // meanwhile (a window manager's choice).  The window may still count
        // as active then and lose it only as the hide reaches the window
        // system: it is asked for again all the same.
        QTimer::singleShot(0, before.window, [before, closed] {
            QWidget* active = QApplication::activeWindow();
            if (!before.window || !before.window->isVisible()
                || (active && active != closed.data() && active != before.window))
                return;
            // Activated, the window gives the focus to its own input again.
            before.window->activateWindow();
        });
    }

    std::map<QWidget*, Before> m_before;
};

}  // namespace formkeys

void escapeClosesPopupsFirst(QApplication& app)
{
    static QPointer<QObject> installed;
    if (!installed) {
        installed = new formkeys::PopupEscape(&app);
        app.installEventFilter(installed);
    }
}

bool isWin1254Text(const QString& text)
{
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii || platform::text::fromCp1254(platform::text::toCp1254(text)) == text;
}

namespace {

bool isWin1254Char(QChar c)
{
    return c.unicode() < 0x80 || isWin1254Text(QString(c));
}

// Drops the characters code page 1254 lacks, so that a paste keeps the rest.
class Win1254Validator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        if (isWin1254Text(input))
            return Acceptable;
        QString kept;
        kept.reserve(input.size());
        int keptPos = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (isWin1254Char(input.at(i)))
                kept.append(input.at(i));
            else if (i < pos)
                --keptPos;
        }
        input = kept;
        pos = keptPos;
        return Acceptable;
    }
};

bool isMemoChar(QChar c)
{
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || isWin1254Char(c);
}

// The same for a memo, after the change (a paste or a drop); one undo step
// with the change.
void dropNonWin1254(QPlainTextEdit* edit)
{
    QTextDocument* doc = edit->document();
    const QString text = doc->toRawText();
    if (std::all_of(text.begin(), text.end(), isMemoChar))
        return;
    QTextCursor cursor(doc);
    cursor.joinPreviousEditBlock();
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (isMemoChar(text.at(i)))
            continue;
        cursor.setPosition(int(i));
        cursor.setPosition(int(i) + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
}

bool isEnterKey(const QKeyEvent* k)
{
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
           && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isTyped(const QKeyEvent* k)
{
    return !k->text().isEmpty() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool takesText(const QWidget* input)
{
    if (auto* combo = qobject_cast<const QComboBox*>(input))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(input) || qobject_cast<const QPlainTextEdit*>(input);
}

}  // namespace

FormKeys::FormKeys(QWidget* window) : QObject(window), m_window(window) {}

bool FormKeys::isWatched(const QWidget* input) const
{
    return m_inputs.contains(const_cast<QWidget*>(input));
}

void FormKeys::watch(QWidget* input, bool painted)
{
    if (!input || qobject_cast<QPushButton*>(input))
        return;
    if (!painted)
        m_unpainted.insert(input);
    if (m_inputs.contains(input))
        return;
    m_inputs.insert(input);
    connect(input, &QObject::destroyed, this, [this](QObject* gone) {
        m_inputs.remove(static_cast<QWidget*>(gone));
        m_digitsOnly.remove(static_cast<QWidget*>(gone));
        m_unpainted.remove(static_cast<QWidget*>(gone));
    });
    input->installEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(input)) {
        if (combo->lineEdit())
            combo->lineEdit()->installEventFilter(this);
    } else if (qobject_cast<QAbstractSpinBox*>(input)) {
        if (auto* edit = input->findChild<QLineEdit*>())
            edit->installEventFilter(this);
    }
    keepWin1254(input);
}

void FormKeys::keepWin1254(QWidget* input)
{
    QLineEdit* line = qobject_cast<QLineEdit*>(input);
    if (auto* combo = qobject_cast<QComboBox*>(input))
        line = combo->lineEdit();
    if (line) {
        // An input with a validator of its own (numbers, amounts) takes
        // plain ASCII already.
        if (!line->validator())
            line->setValidator(new Win1254Validator(line));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(input)) {
        connect(memo, &QPlainTextEdit::textChanged, this, [memo] { dropNonWin1254(memo); });
    }
}

void FormKeys::setEnterOrder(std::vector<QWidget*> chain)
{
    m_chain.assign(chain.begin(), chain.end());
    for (QWidget* w : chain)
        watch(w);
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

QWidget* FormKeys::focusNext(QWidget* from)
{
    auto it = std::find(m_chain.begin(), m_chain.end(), from);
    if (it == m_chain.end())
        return from;
    for (++it; it != m_chain.end(); ++it) {
        QWidget* w = *it;
        if (w && w->isEnabled() && w->isVisibleTo(m_window) && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus(Qt::TabFocusReason);
            return w;
        }
    }
    return from;
}

void FormKeys::setFocusColor(const QColor& color)
{
    unpaint();
    m_focusColor = color;
    if (m_entered)
        paint(m_entered);
}

void FormKeys::setDigitsOnly(QLineEdit* input)
{
    watch(input);
    m_digitsOnly.insert(input);
    QValidator* old = const_cast<QValidator*>(input->validator());
    input->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), input));
    if (old && old->parent() == input)
        delete old;
}

bool FormKeys::isCommandKey(const QKeyEvent* key) const
{
    const QKeySequence pressed(key->keyCombination());
    for (QAction* a : m_window->actions())
        if (a->isEnabled() && a->shortcuts().contains(pressed))
            return true;
    return false;
}

QWidget* FormKeys::inputOf(QObject* watched) const
{
    auto* w = qobject_cast<QWidget*>(watched);
    while (w) {
        if (m_inputs.contains(w))
            return w;
        if (w == m_window)
            break;
        w = w->parentWidget();
    }
    return nullptr;
}

void FormKeys::enter(QWidget* input)
{
    paint(input);
    if (input == m_entered || input == m_entering)
        return;
    // The leaving step may open a message box or move the focus itself:
    // the input is announced only if the focus is still coming to it.
    m_entering = input;
    if (QWidget* previous = m_entered) {
        m_entered = nullptr;
        emit inputLeft(previous);
    }
    if (m_entering != input)
        return;
    m_entering = nullptr;
    m_entered = input;
    emit inputEntered(input);
}

void FormKeys::leave(QWidget* input)
{
    if (m_painted == input)
        unpaint();
    if (m_entering == input)
        m_entering = nullptr;
    if (m_entered == input) {
        m_entered = nullptr;
        emit inputLeft(input);
    }
}

void FormKeys::paint(QWidget* input)
{
    if (m_painted == input || !m_focusColor.isValid())
        return;
    unpaint();
    if (m_unpainted.contains(input))
        return;
    m_painted = input;
    m_paintedPalette = input->palette();
    m_paintedAutoFill = input->autoFillBackground();
    QPalette p = m_paintedPalette;
    if (qobject_cast<QCheckBox*>(input)) {
        input->setAutoFillBackground(true);
        p.setColor(QPalette::Window, m_focusColor);
    } else {
        p.setColor(QPalette::Base, m_focusColor);
    }
    input->setPalette(p);
}

void FormKeys::unpaint()
{
    if (!m_painted)
        return;
    m_painted->setPalette(m_paintedPalette);
    m_painted->setAutoFillBackground(m_paintedAutoFill);
    m_painted = nullptr;
}

bool FormKeys::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::FocusIn
        && type != QEvent::FocusOut)
        return false;
    QWidget* input = inputOf(watched);
    if (!input)
        return false;

    switch (type) {
    case QEvent::ShortcutOverride: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (!isCommandKey(k))
            break;
        // A number typed that cannot be taken holds the command back: the
        // key comes to the input, which tells why (Esc takes the typing back).
        if (!numberRefusalOf(input).isEmpty()) {
            event->accept();
            return true;
        }
        if (!m_actionsWin)
            break;
        event->ignore();  // not taken by the input: the shortcut runs
        return true;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (isCommandKey(k) && !numberRefusalOf(input).isEmpty()) {
            if (k->key() == Qt::Key_Escape)
                takeBackNumberTyping(input);
            else
                tellNumberRefused(input);
            return true;
        }
        // At the end of the chain Enter is left to the window (a dialog's
        // default button answers it); a number that cannot be taken is told.
        if (isEnterKey(k) && std::find(m_chain.begin(), m_chain.end(), input) != m_chain.end()
            && (tellNumberRefused(input) || focusNext(input) != input))
            return true;
        if (!isTyped(k))
            break;
        if (m_digitsOnly.contains(input) && k->text().at(0).isPrint() && !k->text().at(0).isDigit()) {
            QApplication::beep();
            return true;
        }
        if (takesText(input) && !isWin1254Text(k->text())) {
            QApplication::beep();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        // Whatever the reason: the focus coming back from a message box to
        // another input than the one left is entering it.
        enter(input);
        break;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;  // a message box or a pop-up: the input is not left
        // The focus widget is already the new one; a watched one takes over
        // in its own FocusIn.
        if (!inputOf(QApplication::focusWidget()))
            leave(input);
        break;
    }
    default:
        break;
    }
    return false;
}

}  // namespace platform::ui
