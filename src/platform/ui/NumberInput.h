#pragma once
// The one rule of every number typed in (grid cell editors, amount boxes,
// list filters, grid columns, spin boxes of rates):
// - The text stands as typed, its separators shown as the program writes
//   numbers: a lone "." or "," is the decimal comma; when a second one
//   comes, the first is the thousands dot if three digits lie between
//   them ("1.000,5", "9.999.999,999", "1.000.000"), else stays the comma.
//   What stands is read by platform::text::readTypedNumber, so what is seen
//   while typing is what will be kept.
// - A minus is refused at its key where the input takes no negatives (a
//   paste with one is refused whole); every other key stands.
// - The typing ends (Enter, Tab, leaving the input, a command of the
//   window) with the whole text read: a text that is no number, has more
//   decimals than the input shows or is longer than it holds is refused
//   whole with a word, never turned into another number.
// - A paste goes the way of the same characters typed.
#include <QDoubleSpinBox>
#include <QStyledItemDelegate>
#include <QValidator>

#include <optional>

class QLineEdit;

namespace platform::ui {

struct NumberRules {
    int decimals = -1;       // at most this many after the comma (trailing zeros aside); -1: any; 0: none
    bool negative = false;   // a minus may lead
    int length = 0;          // characters at the most, minus and comma included, thousands dots and
                             // trailing decimal zeros aside; 0: any
};

// A whole percent typed (a discount of 0 to 100).
inline constexpr NumberRules kWholePercent{.decimals = 0, .length = 3};

// The sentence that refuses the text by the rules (no number, too many
// decimals, too long); empty for a text they take, and for a blank one.
QString numberRefusal(const QString& text, const NumberRules& rules);

// The number the text stands for when the rules take it; none for a blank
// or refused text.
std::optional<double> readNumberInput(const QString& text, const NumberRules& rules);

// A number as it is typed into an input: digits, the decimal comma and at
// most `decimals` decimals without trailing zeros, no thousands dots.
QString typedText(double value, int decimals);

// The validator of every number input: refuses a minus where the rules
// take none, and answers Acceptable for a text the rules take, Intermediate
// for any other.  (makeNumberInput shows the separators of what is typed.)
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
// when called again); its own length limit is lifted.  The end of the
// typing is its owner's (a grid's cell editor reads the text at its Enter).
void makeNumberInput(QLineEdit* edit, NumberRules rules);

// A box of its own: a number input that ends its typing itself.  Enter and
// Tab with a refused text tell why and keep the focus in the box, the text
// selected; leaving it otherwise brings back the text it held before the
// typing, and tells why.
void makeNumberBox(QLineEdit* edit, NumberRules rules);

// The sentence refusing what a number input (a number box or a line edit
// made a number input, a DecimalSpinBox) holds; empty when it takes it or
// is no number input.
QString numberRefusalOf(const QWidget* input);
// The typing of a number input ends at a command: a refused text is told
// (the input keeps the focus, its text selected) and true answered.
bool tellNumberRefused(QWidget* input);
// Esc at a refused text: the input shows what it held before the typing.
void takeBackNumberTyping(QWidget* input);

// The editor of a grid column of numbers: a number input by the rules,
// opened with the cell's edit text in its typed form.  Enter or Tab with a
// refused text tells why and keeps the editor; leaving it otherwise keeps
// the cell's value.  The model gets the number read (a blank is 0).
class NumberDelegate : public QStyledItemDelegate {
public:
    NumberDelegate(NumberRules rules, QObject* parent) : QStyledItemDelegate(parent), m_rules(rules) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NumberRules m_rules;
};

// A spin box of fractions (a rate) typed as every other number input, its
// decimals and range its rules: a value beyond the range is refused whole
// with a word as well.  Enter and Tab with a refused text keep the focus;
// leaving it brings back the value it held.
class DecimalSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit DecimalSpinBox(QWidget* parent = nullptr);
    // The sentence refusing the text typed; empty when taken.
    QString refusal() const;
    // Back to the value in force before the typing (the keys' values on the
    // way were shown as they came), its text selected.
    void takeBack();
    // Characters typed at the most, as NumberRules counts them; 0: any.
    void setTypedLength(int length) { m_length = length; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    NumberRules rules() const;

    double m_inForce = 0;
    bool m_paused = false;   // left for a message box or a pop-up
    int m_length = 0;
};

// A number as an input shows it shown to be typed over: the digits, the
// minus and the comma of a figure written through a display mask, without
// thousands dots or mask text ("1.000,5 TL" gives "1000,5").
QString typedFormOf(const QString& shown);

// How many keys and pastes number inputs refused since the program started
// (each with a beep).
int refusedNumberKeys();

}  // namespace platform::ui
