#include "platform/ui/DateEdit.h"

#include "platform/ui/Messages.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QWheelEvent>

namespace platform::ui {

namespace {

bool isAsciiDigit(const QString& t) { return t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9'); }

bool isSeparator(const QString& t)
{
    return t == QLatin1String(".") || t == QLatin1String(",") || t == QLatin1String("/") || t == QLatin1String("-");
}

bool isStepKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

}  // namespace

DateEdit::DateEdit(QWidget* parent, bool emptyAllowed) : QDateEdit(parent), m_emptyAllowed(emptyAllowed)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setMinimumDate(zeroDate());
    if (emptyAllowed)
        setSpecialValueText(QStringLiteral(" "));
    setDate(emptyAllowed ? zeroDate() : QDate::currentDate());
}

void DateEdit::setValue(const QDate& d)
{
    m_typing = false;
    setDate(d.isValid() && d > zeroDate() ? d : (m_emptyAllowed ? zeroDate() : QDate::currentDate()));
}

void DateEdit::takeOnly(const QDate& first, const QDate& last)
{
    m_first = first;
    setMaximumDate(last);
}

bool DateEdit::typing() const { return m_typing && lineEdit()->text() == m_shown; }

QString DateEdit::invalidDateText(const QString& typed)
{
    return QLatin1Char('\'') + typed + QStringLiteral("' geçerli bir tarih değil.");
}

QString DateEdit::typedText() const
{
    QString s;
    for (qsizetype i = 0; i < m_digits.size(); ++i) {
        s += m_digits.at(i);
        if (i == 1 || i == 3)
            s += QLatin1Char('.');
    }
    return s;
}

QDate DateEdit::typedDate() const
{
    if (m_digits.size() != 8)
        return {};
    const QDate d(m_digits.mid(4, 4).toInt(), m_digits.mid(2, 2).toInt(), m_digits.left(2).toInt());
    const bool taken = d >= (m_first.isValid() ? m_first : zeroDate()) && d <= maximumDate();
    return d.isValid() && taken ? d : QDate();
}

void DateEdit::startTyping()
{
    m_before = date();
    m_digits.clear();
    m_typing = true;
}

void DateEdit::showTyped()
{
    m_shown = typedText();
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(m_shown);
    lineEdit()->setCursorPosition(int(m_shown.size()));
}

bool DateEdit::finishTyping(bool tell)
{
    if (!typing()) {
        m_typing = false;
        return true;
    }
    if (m_digits.isEmpty()) {
        m_typing = false;
        setDate(m_emptyAllowed ? zeroDate() : m_before);
        return true;
    }
    const QDate d = typedDate();
    if (d.isValid()) {
        m_typing = false;
        setDate(d);
        return true;
    }
    const QString refused = m_shown;
    backToDateInForce();
    if (tell)
        messageDlg(invalidDateText(refused), MsgKind::Error, unsigned(MsgButton::Ok));
    return false;
}

void DateEdit::backToDateInForce()
{
    m_typing = false;
    m_digits.clear();
    // The date is the one in force all along: the text alone is redrawn.
    const QSignalBlocker quiet(this);
    setDate(m_before.addDays(1));
    setDate(m_before);
    lineEdit()->selectAll();
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    if (m_typing && lineEdit()->text() != m_shown)
        m_typing = false;   // the box was given a date meanwhile
    const QString t = event->text();
    const int key = event->key();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));

    if (!m_typing) {
        const bool allSelected = lineEdit()->hasSelectedText() && lineEdit()->selectedText() == lineEdit()->text();
        if (plain && isAsciiDigit(t)) {
            // Wherever the box was clicked, a digit begins a new date: the
            // spin box's own editing would change one section and send a
            // dot on to the next input.
            startTyping();
        } else if (plain && isSeparator(t)) {
            event->accept();   // no date being typed: a dot walks nowhere
            return;
        } else if (isEmpty() && isStepKey(key)) {
            event->accept();   // nothing to step from
            return;
        } else if (m_emptyAllowed && plain && allSelected && (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
            setDate(zeroDate());
            event->accept();
            return;
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            confirm(event);
            return;
        } else {
            QDateEdit::keyPressEvent(event);
            return;
        }
    }

    if (plain && isAsciiDigit(t)) {
        if (m_digits.size() >= 8) {
            QApplication::beep();
        } else {
            m_digits += t;
            showTyped();
            if (m_digits.size() == 8)
                finishTyping(true);
        }
    } else if (plain && isSeparator(t)) {
        // "1." is the first of the month, "1.2." February.
        if (m_digits.size() == 1 || m_digits.size() == 3)
            m_digits.insert(m_digits.size() - 1, QLatin1Char('0'));
        showTyped();
    } else if (key == Qt::Key_Backspace) {
        m_digits.chop(1);
        showTyped();
    } else if (key == Qt::Key_Delete) {
        m_digits.clear();
        showTyped();
    } else if (key == Qt::Key_Escape) {
        m_typing = false;
        setDate(m_before);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (finishTyping(true))
            confirm(event);
        return;
    } else if (!t.isEmpty() || isStepKey(key) || key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home
               || key == Qt::Key_End) {
        // The typed text grows at its end only.
    } else {
        event->ignore();
        return;
    }
    event->accept();
}

void DateEdit::confirm(QKeyEvent* event)
{
    // The date edit tells its date once more on Enter, changed or not; the
    // date set by the typing was told already, and a list would load a
    // second time for it.  Its own handling runs quiet, then a date it
    // changed is told, and the end of the editing.
    const QDate before = date();
    {
        const QSignalBlocker quiet(this);
        QDateEdit::keyPressEvent(event);
    }
    if (date() != before) {
        emit dateTimeChanged(dateTime());
        emit dateChanged(date());
        emit userDateChanged(date());
    }
    emit editingFinished();
}

void DateEdit::focusInEvent(QFocusEvent* event)
{
    const bool wasTyping = typing();
    QDateEdit::focusInEvent(event);
    if (wasTyping) {
        showTyped();
        return;
    }
    m_typing = false;
    const Qt::FocusReason r = event->reason();
    if (r != Qt::MouseFocusReason && r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason)
        lineEdit()->selectAll();
}

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    if (typing()) {
        const Qt::FocusReason r = event->reason();
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason) {
            // A message box or a pop-up: the typing goes on afterwards.
            QDateEdit::focusOutEvent(event);
            showTyped();
            return;
        }
        const QString refused = m_shown;
        if (!finishTyping(false)) {
            // Left with no date: back to the date in force, and told.
            QDateEdit::focusOutEvent(event);
            QTimer::singleShot(0, this, [this, refused] {
                if (isVisible())
                    messageDlg(invalidDateText(refused), MsgKind::Error, unsigned(MsgButton::Ok));
            });
            return;
        }
    }
    QDateEdit::focusOutEvent(event);
}

bool DateEdit::focusNextPrevChild(bool next)
{
    if (typing() && !finishTyping(true))
        return true;   // stays, at the date in force
    return QWidget::focusNextPrevChild(next);
}

QValidator::State DateEdit::validate(QString& input, int& pos) const
{
    return m_typing ? QValidator::Intermediate : QDateEdit::validate(input, pos);
}

void DateEdit::fixup(QString& input) const
{
    if (!m_typing)
        QDateEdit::fixup(input);
}

void DateEdit::wheelEvent(QWheelEvent* event)
{
    if (typing() || isEmpty()) {
        event->accept();
        return;
    }
    QDateEdit::wheelEvent(event);
}

}  // namespace platform::ui
