#pragma once
// TForm_Depo: the warehouse card, "e-vorn   Depo Tanıtımı".  Adds, finds,
// changes and deletes the dealer's warehouses (DEPO): number, code and name,
// each unique.  The list beside the inputs filters by what is typed; a
// warehouse that stock movements name cannot be deleted.  "Stok" (Ctrl+F5)
// opens the picked warehouse's stock list.
#include "records/RecordCard.h"
#include "records/engine/DepoRecord.h"

class QLineEdit;

namespace records {

class TForm_Depo : public RecordCard {
    Q_OBJECT
public:
    explicit TForm_Depo(QWidget* parent = nullptr);

    QLineEdit* DBEdit_DepoNO;    // RECORD_ID
    QLineEdit* DBEdit_DepoKODu;  // ID
    QLineEdit* DBEdit_DepoADi;   // ADI
    platform::ui::DataGrid* RxDBGrid_Depo;
    QAction* Action_Stok;        // "Stok" of the "İşlemler" menu: Action_Detay

    void Action_DetayExecute() override;

protected:
    void preparedNewRecord() override;
    void pickedRecord(const RecordValues& row) override;

private:
    CardDescription describe();

    DepoRecord m_record;
};

}  // namespace records
