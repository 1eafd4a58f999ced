#pragma once
// What the sale detail windows share: their date inputs (an empty date is
// the zero date shown blank), the rights test of a command and the showing
// of a write's outcome.
#include "documents/engine/DetailWrites.h"
#include "platform/ui/Messages.h"

#include <QString>

#include <utility>
#include <vector>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace platform::ui {
class CurrencyEdit;
}  // namespace platform::ui

namespace documents::detailwindow {

QDateEdit* dateEdit(QWidget* parent);
QDate valueOf(const QDateEdit* edit);            // null for the blank date
void setValue(QDateEdit* edit, const QDate& date);

// The inputs of a slip's header: date, description, field kind, crop,
// area and the "Reçete Bilgisi " box with the prescription's date, number
// and giver.  The window lays them out.
struct SlipHeaderInputs {
    QDateEdit* fisTarihi = nullptr;
    QLineEdit* aciklama = nullptr;
    QComboBox* tarlaTur = nullptr;
    QComboBox* urun = nullptr;
    platform::ui::CurrencyEdit* alan = nullptr;
    QDateEdit* receteTarih = nullptr;
    QLineEdit* receteNo = nullptr;
    QLineEdit* receteMuhendis = nullptr;
    QGroupBox* recete = nullptr;

    void fill(const SavedSlipHeader& header) const;
    // The edited values over `base`: its due date stays, and so does its
    // date when the date input is blank.
    SavedSlipHeader edited(SavedSlipHeader base) const;
    // The crop list (EKHESAPGRUP1); a database error is shown.
    void readCrops() const;
};
SlipHeaderInputs makeSlipHeaderInputs(QWidget* parent);

// A read-only grid of whole rows with these column titles, one line a row.
QTableWidget* lineGrid(QWidget* parent, const QStringList& titles);
// A cell's text, its column widened to show it whole.
void setCell(QTableWidget* grid, int row, int col, const QString& text, bool right = true);
// The window's total boxes, each right-aligned with its title on its left,
// in a row that wraps onto a further line where the window is narrower.
QWidget* totalsRow(QWidget* parent, const std::vector<std::pair<QString, QLineEdit*>>& totals);

// A right of a command; refused, its text when the user wants messages.
bool granted(const char* flag, const QString& refusal);
// A question answered with Yes.
bool yes(const QString& text, platform::ui::MsgKind kind);
// A message with an OK button.
void tell(const QString& text, platform::ui::MsgKind kind);
// What the outcome tells, in order, then its check (the engine's error when
// nothing tells it); true when the write was done.
bool showOutcome(const data::Outcome& outcome, QWidget* parent);

}  // namespace documents::detailwindow
