/*
 * Records the state of a window's inputs and restores it on request. The constructor walks all
 * descendants of the window, drops grid insides and inner line edits, and stores one record per
 * widget it knows how to read. putBack goes through those records in the same order and changes
 * none of them, so it can run more than once. Both tell the kinds apart by the same chain of
 * casts, so a kind added to one needs its branch in the other, reading the variant as the type
 * stored.
 */
#include "platform/ui/ShownValues.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

namespace platform::ui {

namespace shownvalues {

// Within a grid: its own parts, never the window's values.
bool insideGrid(const QWidget* widget, const QWidget* window)
{
    // The walk starts at the parent and ends before the window, so neither the widget itself nor a
    // window that is a grid counts.
    for (const QWidget* w = widget->parentWidget(); w && w != window; w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(w))
            return true;
    return false;
}

// A combo box's or a spin box's own line edit belongs to it.
bool partOfInput(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return qobject_cast<const QLineEdit*>(widget) && parent
           && (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent));
}

}  // namespace shownvalues

ShownValues::ShownValues(QWidget* window, Taken taken)
{
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        // A typed text or a number is restored through the combo box or spin box that owns the
        // inner edit, so the edit gets no record.
        if (shownvalues::insideGrid(w, window) || shownvalues::partOfInput(w))
            continue;
        Value v;
        if (taken == Taken::Boxes) {
            const auto* edit = qobject_cast<QLineEdit*>(w);
            if (!qobject_cast<QLabel*>(w) && !(edit && edit->isReadOnly()))
                continue;
        }
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            v.value = edit->text();
            v.readOnly = edit->isReadOnly();
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            v.value = label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!button->isCheckable())
                continue;
            v.value = button->isChecked();
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                v.entries << combo->itemText(i);
            v.value = combo->currentIndex();
            // The typed text goes last, after the real entries: "A", "B" with "C" typed is kept as
            // A, B, C, and putBack takes the C off again before comparing entries.
            if (combo->isEditable())
                v.entries << combo->currentText();
        } else if (auto* date = qobject_cast<QDateTimeEdit*>(w)) {
            v.value = date->dateTime();
            v.readOnly = date->isReadOnly();
        } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
            v.value = spin->value();
            v.readOnly = spin->isReadOnly();
        } else if (auto* number = qobject_cast<QDoubleSpinBox*>(w)) {
            v.value = number->value();
            v.readOnly = number->isReadOnly();
        } else {
            continue;
        }
        v.widget = w;
        v.enabled = w->isEnabled();
        v.ownPalette = w->testAttribute(Qt::WA_SetPalette);
        v.palette = w->palette();
        m_values.push_back(std::move(v));
    }
}

void ShownValues::putBack() const
{
    for (const Value& v : m_values) {
        QWidget* w = v.widget.data();
        // The pointer is null once the widget has been deleted since the taking.
        if (!w)
            continue;
        const QSignalBlocker block(w);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // Setting even an equal text would move the cursor and drop the selection and undo
            // history.
            if (edit->text() != v.value.toString())
                edit->setText(v.value.toString());
            edit->setReadOnly(v.readOnly);
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text() != v.value.toString())
                label->setText(v.value.toString());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            button->setChecked(v.value.toBool());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QStringList items = v.entries;
            const QString typed = combo->isEditable() && !items.isEmpty() ? items.takeLast() : QString();
            QStringList now;
            for (int i = 0; i < combo->count(); ++i)
                now << combo->itemText(i);
            // Refilled only when the texts differ, since clear() also drops the data and icons
            // stored with the entries.
            if (now != items) {
                combo->clear();
                combo->addItems(items);
            }
            // The choice comes before the typed text, because choosing an entry overwrites the
            // edit field; -1 stands for no choice.
            combo->setCurrentIndex(v.value.toInt());
            if (combo->isEditable())
                combo->setEditText(typed);
        } else if (auto* date = qobject_cast<QDateTimeEdit*>(w)) {
            date->setDateTime(v.value.toDateTime());
            date->setReadOnly(v.readOnly);
        } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
            spin->setValue(v.value.toInt());
            spin->setReadOnly(v.readOnly);
        } else if (auto* number = qobject_cast<QDoubleSpinBox*>(w)) {
            number->setValue(v.value.toDouble());
            number->setReadOnly(v.readOnly);
        }
        w->setEnabled(v.enabled);
        // A widget coloured only since the taking gets an empty palette, which makes it inherit
        // its colours again.
        if (v.ownPalette)
            w->setPalette(v.palette);
        else if (w->testAttribute(Qt::WA_SetPalette))
            w->setPalette(QPalette());
    }
}

}  // namespace platform::ui
