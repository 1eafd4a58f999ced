#pragma once
// An amount input: shows its value through a display mask (",0.## YTL")
// while it does not have the focus, and the plain number (decimal comma)
// while it is edited.  It is a number box (platform/ui/NumberInput.h): a
// refused text leaves the value in force and is told.  Its value is its user property, so a FieldBinder
// binds it by value.  A value the user did not edit stays as it was, even
// where it has more decimals than the box takes (a quantity of 12,345 in a
// box of two decimals is not made 12,34 by passing through it).  It is as
// wide as the widest value it may show.
#include "platform/ui/NumberInput.h"

#include <QLineEdit>
#include <QString>

namespace platform::ui {

class CurrencyEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueEdited USER true)
public:
    explicit CurrencyEdit(const QString& displayFormat, int decimals = 2, QWidget* parent = nullptr);

    double value() const;
    void setValue(double value);
    // How many characters may be typed; the shown text (thousands, mask
    // text) is not cut to it.  Use this rather than setMaxLength.
    void setEditMaxLength(int length)
    {
        m_editLength = length;
        setValidatorFor(m_negativeAllowed);
        updateGeometry();
    }
    // The key "+" multiplies the value by the factor (the cash and bank
    // windows' 1000); 0, the default, leaves "+" to the input.
    void setPlusFactor(double factor) { m_plusFactor = factor; }
    // Whether a minus may be typed.  By default none is: no amount, price
    // or quantity typed is below zero, so the key beeps and a paste with a
    // minus is refused; a limit to compare balances with may take one.
    void setNegativeAllowed(bool allowed);
    bool negativeAllowed() const { return m_negativeAllowed; }

    // Wide enough to show whole the widest value it may hold: one typed
    // in its length (or, without one, the largest figure of its mask)
    // through its mask, the mask's text behind it.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user changed the value.
    void valueEdited(double value);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    NumberRules rules() const;
    QString plainText(double value) const;
    // The value the text stands for: the value as it was while the text is
    // the one shown for it, else what is typed.
    double valueOfText() const;
    void showPlain(double value);
    void setValidatorFor(bool negativeAllowed);
    // The width that shows the widest value whole, frame and margins included.
    int widestWidth() const;

    QString m_format;
    int m_decimals;
    int m_editLength = 32767;
    double m_plusFactor = 0;
    double m_value = 0;
    QString m_shownPlain;   // the plain text shown for m_value while edited
    bool m_negativeAllowed = false;
};

}  // namespace platform::ui
