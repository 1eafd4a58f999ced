#pragma once
// FieldBinder: a window's inputs bound to the columns of a row, so that
// clearing for a new row, filling from a read row and collecting the row to
// write are written once.  Values are QVariants by upper-case column name; a
// NULL is an invalid QVariant.
//
// bind() goes through the widget's user property (QLineEdit text,
// QPlainTextEdit plainText, QComboBox currentText, spin box value,
// CurrencyEdit value ...):
// - an empty text reads as NULL; NULL writes the property's empty value
//   (empty text, 0);
// - a QCheckBox reads 1 or 0 and is checked by any non-zero number;
// - a combo that is not editable selects the item with the text (none when
//   absent);
// - a QDateEdit is bound as bindDate() binds it.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <utility>
#include <vector>

class QAbstractButton;
class QComboBox;
class QDateEdit;
class QWidget;

namespace platform::ui {

class FieldBinder {
public:
    // clearOnNew false: a new row keeps what the input showed last.
    void bind(const QString& column, QWidget* input, bool clearOnNew = true);
    // The value is the current item's data (its key); NULL with no item
    // chosen.  Filling chooses the item whose data equals the value, none
    // when no item has it.
    void bindKeyedCombo(const QString& column, QComboBox* combo, bool clearOnNew = true);
    // A date; the edit's minimumDate is the empty date: it reads as NULL, and
    // a NULL fills it.  Clearing for a new row sets today's date.
    void bindDate(const QString& column, QDateEdit* edit, bool clearOnNew = true);
    // The value of the checked button; NULL when none is checked (a value no
    // button has unchecks them all).  Clearing checks the first.
    void bindRadioGroup(const QString& column, std::vector<std::pair<QAbstractButton*, QVariant>> buttons,
                        bool clearOnNew = true);
    // Anything else; without `clear`, clearing writes NULL.
    void bindCustom(const QString& column, std::function<QVariant()> read,
                    std::function<void(const QVariant&)> write, std::function<void()> clear = {});

    // A new row: the inputs bound with clearOnNew are emptied.
    void clear();
    // A read row, by upper-case column name; an input whose column the row
    // lacks is cleared.
    void fill(const QVariantMap& row);
    QVariantMap collect() const;
    // Upper-case column names in the order bound.
    QStringList columns() const;
    QWidget* inputOf(const QString& column) const;

private:
    struct Binding {
        QString column;  // upper case
        QWidget* input = nullptr;
        bool clearOnNew = true;
        std::function<QVariant()> read;
        std::function<void(const QVariant&)> write;
        std::function<void()> clear;
    };
    static Binding binding(const QString& column, QWidget* input, bool clearOnNew);
    void add(Binding entry);

    std::vector<Binding> m_bindings;
};

}  // namespace platform::ui
