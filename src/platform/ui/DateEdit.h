#pragma once
// DateEdit: the date input of the windows, "dd.MM.yyyy".  A box that may be
// empty holds the zero date (30.12.1899) and shows nothing for it.
//
// Typing follows the usual order whatever the box holds and wherever it was
// clicked: the first digit begins a new date (as when the box is empty or
// Tab selected its whole text), digits fill day, month and year one after
// the other and the dots come by themselves; a dot typed before any digit
// does nothing (it never moves the focus on); a dot or comma after a single digit of the day or month pads
// it with a zero; Backspace takes back the last digit, Delete empties the
// box, Esc brings back what the box held before.  The eighth digit sets the
// date.  A date that cannot be (31.02.2026) or is unfinished is told
// ("'31.02.2026' geçerli bir tarih değil.") and the box goes back to the
// date in force, the one it held before the typing (Enter and Tab leave the
// focus in the box); the box is left with the zero date only when it was
// left empty, or with its former date when it may not be empty.  Tab and
// Shift+Tab leave the box, never walk its sections.
#include <QDate>
#include <QDateEdit>
#include <QString>

namespace platform::ui {

class DateEdit : public QDateEdit {
public:
    static QDate zeroDate() { return QDate(1899, 12, 30); }

    // An empty-allowed box starts empty, any other one at today.
    explicit DateEdit(QWidget* parent = nullptr, bool emptyAllowed = true);

    bool emptyAllowed() const { return m_emptyAllowed; }
    bool isEmpty() const { return date() <= zeroDate(); }
    // The date, or a null date for an empty box.
    QDate value() const { return isEmpty() ? QDate() : date(); }
    // A null or zero date empties the box (when it may be empty).
    void setValue(const QDate& date);
    // Only dates from `first` to `last` (and the empty date) are taken: one
    // typed outside them is told as no date, the calendar and the arrow
    // keys stop at `last`.
    void takeOnly(const QDate& first, const QDate& last);
    // True while digits are being typed and no date has come of them yet.
    bool typing() const;

    // The message for a typed text that is no date.
    static QString invalidDateText(const QString& typed);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void wheelEvent(QWheelEvent* event) override;
    // While digits are typed the spin box's own parser keeps out: it would
    // turn "31.02.2026" into another date.
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    void startTyping();
    void showTyped();
    // Ends the typing on leaving or Enter: true when a date was set (or the
    // box emptied); otherwise the box shows the date in force again and the
    // message is shown when `tell`.
    bool finishTyping(bool tell);
    void backToDateInForce();
    // Enter: the spin box's own (the typed text taken, editingFinished, the
    // key passed on), the date told only when it changes.
    void confirm(QKeyEvent* event);
    QString typedText() const;
    QDate typedDate() const;

    bool m_emptyAllowed;
    bool m_typing = false;
    QString m_digits;     // up to eight
    QString m_shown;      // what the box shows for them
    QDate m_before;       // the date before the typing began
    QDate m_first;        // the earliest date taken; none: any after the zero date
};

}  // namespace platform::ui
