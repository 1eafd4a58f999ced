#include "platform/ui/NumberInput.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace platform::ui {

namespace {

int g_refused = 0;

void refused()
{
    ++g_refused;
    QApplication::beep();
}

// Turns the "." key into the decimal sign of the spin box's locale (the
// Turkish ",") for the spin box it watches.
class DotAsComma : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QWidget*>(watched);
        if (box && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
            auto* key = static_cast<QKeyEvent*>(event);
            const QString decimal = box->locale().decimalPoint();
            if (key->text() == QLatin1String(".") && decimal != QLatin1String(".")) {
                QKeyEvent comma(key->type(), Qt::Key_Comma, key->modifiers() & ~Qt::KeypadModifier, decimal,
                                key->isAutoRepeat(), ushort(key->count()));
                QCoreApplication::sendEvent(watched, &comma);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void takeDotAsComma(QAbstractSpinBox* box)
{
    box->installEventFilter(new DotAsComma(box));
}

QValidator::State NumberValidator::validate(QString& input, int& pos) const
{
    input.replace(u'.', u',');
    int i = input.startsWith(u'-') ? 1 : 0;
    if (i == 1 && !m_rules.negative)
        return Invalid;
    int comma = -1;
    for (; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (c == u',' && comma < 0)
            comma = i;
        else if (c < u'0' || c > u'9')
            return Invalid;
    }
    if (comma >= 0 && (m_rules.decimals == 0 || (m_rules.decimals > 0 && input.size() - comma - 1 > m_rules.decimals)))
        return Invalid;
    if (m_rules.length > 0 && input.size() > m_rules.length)
        return Invalid;
    pos = std::min(pos, int(input.size()));
    return Acceptable;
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
    }
}

QString typedFormOf(const QString& shown)
{
    QString out;
    for (const QChar c : shown)
        if ((c >= u'0' && c <= u'9') || c == u',' || c == u'-')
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
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(typedFormOf(index.data(Qt::EditRole).toString()));
}

void NumberDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

int refusedNumberKeys() { return g_refused; }

}  // namespace platform::ui
