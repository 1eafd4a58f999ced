#include "platform/ui/FieldBinder.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QMetaProperty>
#include <QWidget>

#include <algorithm>

namespace platform::ui {
namespace {

// A text as a value: empty is NULL.
QVariant nullIfEmpty(QVariant v)
{
    if (v.metaType().id() == QMetaType::QString && v.toString().isEmpty())
        return {};
    return v;
}

// Data of a key column and an item's data are equal also when their types
// differ (a whole number read as BIGINT, a key given as int or text).
bool sameKey(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return false;
    return a == b || a.toString() == b.toString();
}

void uncheck(QAbstractButton* button)
{
    if (QButtonGroup* group = button->group()) {
        const bool exclusive = group->exclusive();
        group->setExclusive(false);
        button->setChecked(false);
        group->setExclusive(exclusive);
    } else {
        const bool exclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(exclusive);
    }
}

}  // namespace

FieldBinder::Binding FieldBinder::binding(const QString& column, QWidget* input, bool clearOnNew)
{
    Binding b;
    b.column = column.toUpper();
    b.input = input;
    b.clearOnNew = clearOnNew;
    return b;
}

void FieldBinder::add(Binding entry)
{
    if (!entry.clear) {
        auto write = entry.write;
        entry.clear = [write] { write(QVariant()); };
    }
    const auto it = std::find_if(m_bindings.begin(), m_bindings.end(),
                                 [&](const Binding& b) { return b.column == entry.column; });
    if (it != m_bindings.end())
        *it = std::move(entry);
    else
        m_bindings.push_back(std::move(entry));
}

void FieldBinder::bind(const QString& column, QWidget* input, bool clearOnNew)
{
    if (auto* date = qobject_cast<QDateEdit*>(input)) {
        bindDate(column, date, clearOnNew);
        return;
    }
    Binding b = binding(column, input, clearOnNew);
    if (auto* box = qobject_cast<QCheckBox*>(input)) {
        b.read = [box]() -> QVariant { return box->isChecked() ? 1 : 0; };
        b.write = [box](const QVariant& v) { box->setChecked(v.toDouble() != 0); };
    } else if (auto* combo = qobject_cast<QComboBox*>(input); combo && !combo->isEditable()) {
        b.read = [combo] { return nullIfEmpty(combo->currentText()); };
        b.write = [combo](const QVariant& v) { combo->setCurrentIndex(combo->findText(v.toString())); };
    } else {
        const QMetaProperty user = input->metaObject()->userProperty();
        Q_ASSERT_X(user.isValid(), "FieldBinder::bind", "the input has no user property");
        b.read = [input, user] { return nullIfEmpty(user.read(input)); };
        b.write = [input, user](const QVariant& v) {
            QVariant value = v;
            if (value.isNull() || !value.convert(user.metaType()))
                value = QVariant(user.metaType());
            user.write(input, value);
        };
    }
    add(std::move(b));
}

void FieldBinder::bindKeyedCombo(const QString& column, QComboBox* combo, bool clearOnNew)
{
    Binding b = binding(column, combo, clearOnNew);
    b.read = [combo]() -> QVariant {
        return combo->currentIndex() < 0 ? QVariant() : combo->currentData();
    };
    b.write = [combo](const QVariant& v) {
        int found = -1;
        for (int i = 0; i < combo->count() && found < 0; ++i)
            if (sameKey(combo->itemData(i), v))
                found = i;
        combo->setCurrentIndex(found);
    };
    add(std::move(b));
}

void FieldBinder::bindDate(const QString& column, QDateEdit* edit, bool clearOnNew)
{
    Binding b = binding(column, edit, clearOnNew);
    b.read = [edit]() -> QVariant { return edit->date() == edit->minimumDate() ? QVariant() : QVariant(edit->date()); };
    b.write = [edit](const QVariant& v) {
        const QDate date = v.toDate();
        edit->setDate(date.isValid() ? date : edit->minimumDate());
    };
    b.clear = [edit] { edit->setDate(QDate::currentDate()); };
    add(std::move(b));
}

void FieldBinder::bindRadioGroup(const QString& column, std::vector<std::pair<QAbstractButton*, QVariant>> buttons,
                                 bool clearOnNew)
{
    Binding b = binding(column, buttons.empty() ? nullptr : buttons.front().first, clearOnNew);
    b.read = [buttons]() -> QVariant {
        for (const auto& [button, value] : buttons)
            if (button->isChecked())
                return value;
        return {};
    };
    b.write = [buttons](const QVariant& v) {
        for (const auto& [button, value] : buttons)
            if (sameKey(value, v)) {
                button->setChecked(true);
                return;
            }
        for (const auto& entry : buttons)
            uncheck(entry.first);
    };
    b.clear = [buttons] {
        if (!buttons.empty())
            buttons.front().first->setChecked(true);
    };
    add(std::move(b));
}

void FieldBinder::bindCustom(const QString& column, std::function<QVariant()> read,
                             std::function<void(const QVariant&)> write, std::function<void()> clear)
{
    Binding b = binding(column, nullptr, true);
    b.read = std::move(read);
    b.write = std::move(write);
    b.clear = std::move(clear);
    add(std::move(b));
}

void FieldBinder::clear()
{
    for (const Binding& b : m_bindings)
        if (b.clearOnNew)
            b.clear();
}

void FieldBinder::fill(const QVariantMap& row)
{
    for (const Binding& b : m_bindings) {
        const auto it = row.constFind(b.column);
        if (it != row.constEnd())
            b.write(*it);
        else
            b.clear();
    }
}

QVariantMap FieldBinder::collect() const
{
    QVariantMap row;
    for (const Binding& b : m_bindings)
        row.insert(b.column, b.read());
    return row;
}

QStringList FieldBinder::columns() const
{
    QStringList names;
    for (const Binding& b : m_bindings)
        names << b.column;
    return names;
}

QWidget* FieldBinder::inputOf(const QString& column) const
{
    const QString name = column.toUpper();
    for (const Binding& b : m_bindings)
        if (b.column == name)
            return b.input;
    return nullptr;
}

}  // namespace platform::ui
