/*
 * Keeps one number under two texts: masked without the focus, plain with it. Gaining the focus
 * puts in the plain text and remembers it in m_shownPlain; losing it reads the text back into
 * m_value and masks it again. In between m_value can lag behind the typing, so value() works from
 * the text.
 */
#include "platform/ui/CurrencyEdit.h"

#include "platform/text/NumberFormat.h"
#include "platform/ui/NumberInput.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>

namespace platform::ui {

CurrencyEdit::CurrencyEdit(const QString& displayFormat, int decimals, QWidget* parent)
    : QLineEdit(parent), m_format(displayFormat), m_decimals(decimals)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidatorFor(false);
    connect(this, &QLineEdit::textEdited, this, [this] { emit valueEdited(value()); });
    setText(text::formatFloat(m_format, m_value));
}

NumberRules CurrencyEdit::rules() const
{
    // A length of 32767 or more counts as no limit and goes into the rules as 0.
    return {.decimals = m_decimals, .negative = m_negativeAllowed, .length = m_editLength < 32767 ? m_editLength : 0};
}

void CurrencyEdit::setValidatorFor(bool negativeAllowed)
{
    m_negativeAllowed = negativeAllowed;
    makeNumberBox(this, rules());
}

void CurrencyEdit::setNegativeAllowed(bool allowed) { setValidatorFor(allowed); }

int CurrencyEdit::widestWidth() const
{
    QStringList widest = m_editLength < 32767 ? text::widestTyped(m_format, m_editLength) : text::widestDisplays(m_format);
    if (m_negativeAllowed && m_editLength < 32767)
        for (QString& t : widest)
            t.prepend(u'-');
    // The line edit's own hint holds 17 'x' with its frame and margins: the
    // same around the widest text, and room for the caret.
    const QFontMetrics fm = fontMetrics();
    int across = 0;
    for (const QString& t : widest)
        across = std::max(across, fm.horizontalAdvance(t));
    // The base class's hint is named outright: this class's own sizeHint() calls widestWidth() and
    // would recurse without end.
    return QLineEdit::sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x')) + across + 2;
}

QSize CurrencyEdit::sizeHint() const
{
    QSize s = QLineEdit::sizeHint();
    s.setWidth(std::max(s.width(), widestWidth()));
    return s;
}

QSize CurrencyEdit::minimumSizeHint() const
{
    QSize s = QLineEdit::minimumSizeHint();
    s.setWidth(std::max(s.width(), widestWidth()));
    return s;
}

double CurrencyEdit::value() const
{
    return hasFocus() ? valueOfText() : m_value;
}

double CurrencyEdit::valueOfText() const
{
    if (text() == m_shownPlain || !numberRefusal(text(), rules()).isEmpty())
        return m_value;   // a refused text leaves the value in force
    // An accepted text that yields no number counts as 0, not as the old value.
    return readNumberInput(text(), rules()).value_or(0.0);
}

void CurrencyEdit::showPlain(double value)
{
    // Recorded before setText, whose textChanged may lead a slot to call value(): the comparison
    // there must already see the new text.
    m_shownPlain = plainText(value);
    setText(m_shownPlain);
}

void CurrencyEdit::setValue(double value)
{
    m_value = value;
    if (hasFocus()) {
        showPlain(value);
    } else {
        setText(text::formatFloat(m_format, value));
    }
}

void CurrencyEdit::focusInEvent(QFocusEvent* event)
{
    showPlain(m_value);
    QLineEdit::focusInEvent(event);
    selectAll();
}

void CurrencyEdit::focusOutEvent(QFocusEvent* event)
{
    // Read before setText puts the mask over what was typed, and not through value(), which gives
    // the old m_value once the focus is gone.
    m_value = valueOfText();
    setText(text::formatFloat(m_format, m_value));
    QLineEdit::focusOutEvent(event);
}

void CurrencyEdit::keyPressEvent(QKeyEvent* event)
{
    if (m_plusFactor != 0 && event->text() == QLatin1String("+")) {
        // Thousands of the number typed; of no number, nothing.
        if (tellNumberRefused(this))
            return;
        // With a factor of 1000 a typed 5 becomes 5000. setText emits no textEdited, so
        // valueEdited is emitted by hand.
        setValue(value() * m_plusFactor);
        emit valueEdited(value());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

QString CurrencyEdit::plainText(double value) const
{
    return value == 0 ? QString() : typedText(value, m_decimals);
}

}  // namespace platform::ui
