#pragma once
// What the sale detail windows share: their date inputs (an empty date is
// the zero date shown blank), the rights test of a command and the showing
// of a write's outcome.
#include "sales/engine/SaleSlipDetail.h"

class QDateEdit;
class QWidget;

namespace sales::detailwindow {

QDateEdit* dateEdit(QWidget* parent);
QDate valueOf(const QDateEdit* edit);            // null for the blank date
void setValue(QDateEdit* edit, const QDate& date);

// A right of a command; refused, its text when the user wants messages.
bool granted(const char* flag, const QString& refusal);
// A question answered with Yes.
bool yes(const QString& text, platform::ui::MsgKind kind);
// A message with an OK button.
void tell(const QString& text, platform::ui::MsgKind kind);
// The outcome's messages (the engine's error when none tells it); true
// when the write was done.
bool showOutcome(const DetailOutcome& outcome, QWidget* parent);

}  // namespace sales::detailwindow
