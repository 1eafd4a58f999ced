#pragma once
// The slip inputs of the field a sale is for: crop, field kind, area and the
// prescription (date, number, giver), as the entry windows show them.  The
// window lays them out and keeps its own names for them; these make them
// alike, fill their lists and read them into a slip.
#include <QString>

#include <tuple>

class QComboBox;
class QDate;
class QDateEdit;
class QLineEdit;
class QWidget;

namespace platform::db {
class ReadHandle;
}  // namespace platform::db
namespace platform::ui {
class CurrencyEdit;
}  // namespace platform::ui

namespace documents {

class EntryFrame;

struct SlipFieldInputs {
    QComboBox* urun = nullptr;                 // the crop (EKHESAPGRUP1), editable, 24
    QComboBox* tarlaTur = nullptr;             // "Kapalı Sera", "Açık Tarla", "Açık Ağaç", "Kapalı Depo"; none chosen
    platform::ui::CurrencyEdit* alan = nullptr;
    QDateEdit* receteTarih = nullptr;          // may stay empty
    QLineEdit* receteNo = nullptr;             // 15
    QComboBox* receteMuhendis = nullptr;       // the giver, editable, 40; Enter is the window's

    // For std::tie into a window's own names, in the order above.
    auto widgets() const { return std::tuple{urun, tarlaTur, alan, receteTarih, receteNo, receteMuhendis}; }
    // The crops in name order.
    void readCrops(platform::db::ReadHandle reader) const;
    // The givers named on slips before, in order; the typed text stays.
    void readGivers(platform::db::ReadHandle reader) const;
    // The checks reach crop, field kind and area under their keys; with
    // marks, any edit marks the entry changed.
    void attach(EntryFrame& frame, bool marks) const;
};

// Made with `window` as parent; Enter in the giver goes to `window`'s event
// filter.
SlipFieldInputs makeSlipFieldInputs(QWidget* window);

}  // namespace documents
