#pragma once
// The one rule of every number typed in (grid cell editors, amount boxes,
// list filters): digits and one decimal comma, a "." typed is the decimal
// comma and shows as one at once, a minus only where the input takes one.
// A key or a paste that would leave a text the input cannot read or hold
// (a second comma, more decimals or characters than it takes) is refused
// whole with a beep: nothing is cut or changed silently.  The text is read
// back by platform::text::readTypedNumber.
#include <QStyledItemDelegate>
#include <QValidator>

class QAbstractSpinBox;
class QLineEdit;

namespace platform::ui {

struct NumberRules {
    int decimals = -1;       // at most this many after the comma; -1: any; 0: none
    bool negative = false;   // a minus may lead
    int length = 0;          // characters at the most, minus and comma included; 0: any
};

class NumberValidator : public QValidator {
    Q_OBJECT
public:
    NumberValidator(NumberRules rules, QObject* parent) : QValidator(parent), m_rules(rules) {}
    void setRules(NumberRules rules) { m_rules = rules; }
    const NumberRules& rules() const { return m_rules; }
    State validate(QString& input, int& pos) const override;

private:
    NumberRules m_rules;
};

// Makes the line edit a number input by the rules (again with other rules
// when called again); its own length limit is lifted, the rules' holds.
void makeNumberInput(QLineEdit* edit, NumberRules rules);

// The editor of a grid column of numbers: a number input by the rules,
// opened with the cell's edit text in its typed form; the model gets the
// text as typed.
class NumberDelegate : public QStyledItemDelegate {
public:
    NumberDelegate(NumberRules rules, QObject* parent) : QStyledItemDelegate(parent), m_rules(rules) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    NumberRules m_rules;
};

// A spin box of fractions (a rate) takes the "." key as the decimal comma
// too, as every other number input does (its locale would take it for a
// thousands dot: "1.5" would read 15).
void takeDotAsComma(QAbstractSpinBox* box);

// A number as an input shows it shown to be typed over: the digits, the
// minus and the comma of a figure written through a display mask, without
// thousands dots or mask text ("1.000,5 TL" gives "1000,5").
QString typedFormOf(const QString& shown);

// How many keys and pastes number inputs refused since the program started
// (each with a beep).
int refusedNumberKeys();

}  // namespace platform::ui
