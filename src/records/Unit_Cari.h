#pragma once
// TForm_Cari: the current-account card, "e-vorn   Cari Tanıtımı".  Creates,
// finds, changes and deletes the general current accounts (CARI rows of kind
// 3: the cash box and the other accounts that money movements debit and
// credit).  The accounts of customers, agents, suppliers and banks are their
// owners' and never shown here.  Whenever a new row is shown, the list below
// holds every general account by name.
#include "records/RecordCard.h"
#include "records/engine/CariRecord.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace records {

class TForm_Cari : public RecordCard {
    Q_OBJECT
public:
    explicit TForm_Cari(QWidget* parent = nullptr);

    QLineEdit* DBEdit_CariNO;    // RECORD_ID
    QLineEdit* DBEdit_CariKODu;  // ID
    QLineEdit* DBEdit_CariADi;
    QComboBox* RxLookupEdit_Grup1;
    QComboBox* RxLookupEdit_Grup2;
    QLabel* Label_Grup1;
    QLabel* Label_Grup2;
    QPlainTextEdit* DBMemo_Aciklama;
    platform::ui::DataGrid* RxDBGrid_Cari;

    void Action_DetayExecute() override;

protected:
    void preparedNewRecord() override;
    void pickedRecord(const RecordValues& row) override;

private:
    CariRecord m_record;
};

}  // namespace records
