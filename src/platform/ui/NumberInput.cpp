#include "platform/ui/NumberInput.h"

#include "platform/text/ErrorText.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

int g_refused = 0;

void refused()
{
    ++g_refused;
    QApplication::beep();
}

// A grid column's editor whose refusal was told as it closed.
constexpr char kTold[] = "zelpNumberTold";

// No number typed is longer: a key beyond it is refused.
constexpr int kLongestTyped = 64;

bool isSeparator(QChar c) { return c == u'.' || c == u','; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The separators of a text being typed as the program writes them: a lone
// one is the decimal comma; of two or more the first is the thousands dot
// when three digits lie between it and the next, else the comma, and the
// others stand as typed.  Typing key by key and typing (or pasting) the
// whole text at once give the same.
void showSeparators(QString& t)
{
    qsizetype first = -1;
    qsizetype second = -1;
    for (qsizetype i = 0; i < t.size() && second < 0; ++i) {
        if (!isSeparator(t.at(i)))
            continue;
        (first < 0 ? first : second) = i;
    }
    if (first < 0)
        return;
    bool three = second - first == 4;
    for (qsizetype i = first + 1; three && i < second; ++i)
        three = isDigit(t.at(i));
    t[first] = three ? u'.' : u',';
}

bool isEnter(const QKeyEvent* k)
{
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
           && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isTab(const QKeyEvent* k)
{
    return (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
           && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool leavesForGood(const QFocusEvent* e)
{
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

void tellLater(QWidget* input, const QString& why)
{
    QTimer::singleShot(0, input, [input, why] {
        if (input->isVisible())
            messageDlg(why, MsgKind::Error, unsigned(MsgButton::Ok));
    });
}

// A number box's own end of typing: the text it held before the typing,
// Enter and Tab at a refused text, and leaving it.
class BoxEnd : public QObject {
public:
    explicit BoxEnd(QLineEdit* edit) : QObject(edit), m_edit(edit), m_inForce(edit->text())
    {
        setObjectName(kName);
        edit->installEventFilter(this);
    }

    // The box's own, if it is a number box.
    static BoxEnd* of(const QWidget* input)
    {
        return input ? static_cast<BoxEnd*>(input->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) : nullptr;
    }

    void takeBack()
    {
        m_edit->setText(m_inForce);
        m_edit->selectAll();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            // Back from a message box or a pop-up the typing goes on; any
            // other coming in begins it afresh.
            if (!m_paused) {
                m_inForce = m_edit->text();
                m_fresh = true;
            }
            m_paused = false;
            break;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            // The text before the first key, as the box shows it for typing.
            if (m_fresh) {
                m_inForce = m_edit->text();
                m_fresh = false;
            }
            if ((isEnter(k) || isTab(k)) && tellNumberRefused(m_edit))
                return true;
            break;
        }
        case QEvent::FocusOut:
            m_paused = !leavesForGood(static_cast<QFocusEvent*>(event));
            if (!m_paused) {
                const QString why = numberRefusalOf(m_edit);
                if (!why.isEmpty()) {
                    m_edit->setText(m_inForce);
                    tellLater(m_edit, why);
                }
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    static constexpr char kName[] = "zelpNumberBoxEnd";

    QLineEdit* m_edit;
    QString m_inForce;
    bool m_fresh = false;
    bool m_paused = false;
};

}  // namespace

QString numberRefusal(const QString& text, const NumberRules& rules)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const bool minus = t.startsWith(u'-');
    if (!text::readTypedNumber(t) || (minus && !rules.negative))
        return text::notANumberText(t);
    // The decimal separator: the lone one, or the comma after thousands dots.
    const qsizetype separators = std::count_if(t.begin(), t.end(), isSeparator);
    const qsizetype comma = separators == 1 ? std::find_if(t.begin(), t.end(), isSeparator) - t.begin() : t.indexOf(u',');
    QString whole = comma < 0 ? t : t.left(comma);
    whole.remove(u'-').remove(u'.');
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    QString fraction = comma < 0 ? QString() : t.mid(comma + 1);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (rules.decimals >= 0 && fraction.size() > rules.decimals)
        return rules.decimals == 0 ? text::notAWholeNumberText(t) : text::tooManyDecimalsText(t, rules.decimals);
    const qsizetype length =
        (minus ? 1 : 0) + std::max<qsizetype>(1, whole.size()) + (fraction.isEmpty() ? 0 : 1 + fraction.size());
    if (rules.length > 0 && length > rules.length)
        return text::numberTooLongText(t, rules.length);
    return {};
}

std::optional<double> readNumberInput(const QString& text, const NumberRules& rules)
{
    if (text.trimmed().isEmpty() || !numberRefusal(text, rules).isEmpty())
        return std::nullopt;
    return text::readTypedNumber(text);
}

QString typedText(double value, int decimals)
{
    int places = decimals;
    if (places < 0) {
        // Fifteen significant digits, as many as a double keeps.
        const double size = std::fabs(value);
        const int whole = size < 1 ? 1 : int(std::floor(std::log10(size))) + 1;
        places = std::clamp(15 - whole, 0, 15);
    }
    QString s = QString::number(value, 'f', places);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s.replace(u'.', u',');
}

QValidator::State NumberValidator::validate(QString& input, int& pos) const
{
    if (input.size() > kLongestTyped || (!m_rules.negative && input.contains(u'-')))
        return Invalid;
    pos = std::min(pos, int(input.size()));
    if (input.trimmed().isEmpty())
        return Acceptable;
    return numberRefusal(input, m_rules).isEmpty() ? Acceptable : Intermediate;
}

void makeNumberInput(QLineEdit* edit, NumberRules rules)
{
    // One validator per input, taken again where an editor shared between
    // columns (a line grid's) had another meanwhile.
    auto* own = edit->findChild<NumberValidator*>(QString(), Qt::FindDirectChildrenOnly);
    QValidator* old = const_cast<QValidator*>(edit->validator());
    if (own) {
        own->setRules(rules);
    } else {
        own = new NumberValidator(rules, edit);
    }
    if (old != own) {
        edit->setValidator(own);
        if (old && old->parent() == edit)
            delete old;
    }
    edit->setMaxLength(32767);
    if (!edit->property("zelpNumberInput").toBool()) {
        edit->setProperty("zelpNumberInput", true);
        QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit] {
            if (qobject_cast<NumberValidator*>(const_cast<QValidator*>(edit->validator())))
                refused();
        });
        // What is typed or pasted shows its separators as the program
        // writes them; a text the program sets (a figure through its mask)
        // stays as it is.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] {
            if (!qobject_cast<NumberValidator*>(const_cast<QValidator*>(edit->validator())))
                return;
            QString t = edit->text();
            showSeparators(t);
            if (t == edit->text())
                return;
            const int pos = edit->cursorPosition();
            edit->setText(t);
            edit->setCursorPosition(pos);
            edit->setModified(true);
        });
    }
}

void makeNumberBox(QLineEdit* edit, NumberRules rules)
{
    makeNumberInput(edit, rules);
    if (!BoxEnd::of(edit))
        new BoxEnd(edit);
}

QString numberRefusalOf(const QWidget* input)
{
    if (auto* spin = qobject_cast<const DecimalSpinBox*>(input))
        return spin->refusal();
    auto* edit = qobject_cast<const QLineEdit*>(input);
    auto* validator = edit ? qobject_cast<const NumberValidator*>(edit->validator()) : nullptr;
    return validator ? numberRefusal(edit->text(), validator->rules()) : QString();
}

bool tellNumberRefused(QWidget* input)
{
    const QString why = numberRefusalOf(input);
    if (why.isEmpty())
        return false;
    // What the input held before stands again, and the clerk reads why.
    takeBackNumberTyping(input);
    messageDlg(why, MsgKind::Error, unsigned(MsgButton::Ok));
    return true;
}

void takeBackNumberTyping(QWidget* input)
{
    if (auto* spin = qobject_cast<DecimalSpinBox*>(input)) {
        spin->takeBack();
    } else if (BoxEnd* end = BoxEnd::of(input)) {
        end->takeBack();
    }
}

QString typedFormOf(const QString& shown)
{
    QString out;
    for (const QChar c : shown)
        if (isDigit(c) || c == u',' || c == u'-')
            out += c;
    return out;
}

QWidget* NumberDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* edit = new QLineEdit(parent);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    makeNumberInput(edit, m_rules);
    return edit;
}

void NumberDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        const QVariant v = index.data(Qt::EditRole);
        edit->setText(text::isNumber(v) ? typedText(v.toDouble(), m_rules.decimals) : typedFormOf(v.toString()));
    }
}

void NumberDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit || !numberRefusal(edit->text(), m_rules).isEmpty())
        return;   // the cell keeps its value
    model->setData(index, readNumberInput(edit->text(), m_rules).value_or(0.0), Qt::EditRole);
}

bool NumberDelegate::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusOut)) {
        const QString why = numberRefusal(edit->text(), m_rules);
        if (!why.isEmpty()) {
            if (event->type() == QEvent::KeyPress) {
                auto* k = static_cast<QKeyEvent*>(event);
                if (isEnter(k) || isTab(k)) {
                    // The cell keeps its value; the editor goes, the clerk reads why.
                    edit->setProperty(kTold, true);
                    emit closeEditor(edit, QAbstractItemDelegate::RevertModelCache);
                    messageDlg(why, MsgKind::Error, unsigned(MsgButton::Ok));
                    return true;
                }
            } else if (leavesForGood(static_cast<QFocusEvent*>(event)) && !edit->property(kTold).toBool()) {
                if (QWidget* view = edit->parentWidget())
                    tellLater(view, why);
            }
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

DecimalSpinBox::DecimalSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    connect(lineEdit(), &QLineEdit::inputRejected, this, [] { refused(); });
}

void DecimalSpinBox::takeBack()
{
    setValue(m_inForce);
    selectAll();
}

void DecimalSpinBox::focusInEvent(QFocusEvent* event)
{
    if (!m_paused)
        m_inForce = value();
    m_paused = false;
    QDoubleSpinBox::focusInEvent(event);
}

NumberRules DecimalSpinBox::rules() const
{
    return {.decimals = decimals(), .negative = minimum() < 0, .length = m_length};
}

QString DecimalSpinBox::refusal() const
{
    const QString t = cleanText();
    QString why = numberRefusal(t, rules());
    if (!why.isEmpty())
        return why;
    const double v = text::readTypedNumber(t).value_or(0.0);
    if (v < minimum() || v > maximum())
        return text::numberOutOfRangeText(t.isEmpty() ? QStringLiteral("0") : t, textFromValue(minimum()),
                                          textFromValue(maximum()));
    return {};
}

QValidator::State DecimalSpinBox::validate(QString& input, int& pos) const
{
    if (input.size() > kLongestTyped || (minimum() >= 0 && input.contains(u'-')))
        return QValidator::Invalid;
    showSeparators(input);
    pos = std::min(pos, int(input.size()));
    QString t = input;
    if (!prefix().isEmpty() && t.startsWith(prefix()))
        t.remove(0, prefix().size());
    if (!suffix().isEmpty() && t.endsWith(suffix()))
        t.chop(suffix().size());
    t = t.trimmed();
    if (t.isEmpty() || !numberRefusal(t, rules()).isEmpty())
        return QValidator::Intermediate;
    const double v = text::readTypedNumber(t).value_or(0.0);
    return v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void DecimalSpinBox::fixup(QString&) const {}

double DecimalSpinBox::valueFromText(const QString& text) const
{
    QString t = text;
    if (!prefix().isEmpty() && t.startsWith(prefix()))
        t.remove(0, prefix().size());
    if (!suffix().isEmpty() && t.endsWith(suffix()))
        t.chop(suffix().size());
    return text::readTypedNumber(t).value_or(0.0);
}

QString DecimalSpinBox::textFromValue(double value) const
{
    QString s = QString::number(value, 'f', decimals());
    if (s.startsWith(u'-') && s.mid(1).toDouble() == 0)
        s.remove(0, 1);
    return s.replace(u'.', u',');
}

void DecimalSpinBox::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(event) && tellNumberRefused(this))
        return;
    QDoubleSpinBox::keyPressEvent(event);
    // What Enter took is in force from now on.
    if (isEnter(event))
        m_inForce = value();
}

void DecimalSpinBox::focusOutEvent(QFocusEvent* event)
{
    m_paused = !leavesForGood(event);
    if (!m_paused) {
        const QString why = refusal();
        if (!why.isEmpty()) {
            // The value in force, not the last that the keys made on the way.
            setValue(m_inForce);
            tellLater(this, why);
        }
    }
    QDoubleSpinBox::focusOutEvent(event);
}

bool DecimalSpinBox::focusNextPrevChild(bool next)
{
    if (tellNumberRefused(this))
        return true;
    return QDoubleSpinBox::focusNextPrevChild(next);
}

int refusedNumberKeys() { return g_refused; }

}  // namespace platform::ui
