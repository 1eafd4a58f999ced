#pragma once
// TForm_Firma: the supplier card, "e-vorn   Firma Tanıtımı".  Creates,
// finds, changes and deletes the supplier firms of FIRMA.  Each supplier owns
// one current account (CARI kind 17) carrying its name: made with it, named
// again at every save and deleted with it, all by the engine.  A supplier's
// name is unique; a supplier that goods name is not offered for deletion.
#include "records/RecordCard.h"
#include "records/engine/FirmaRecord.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace records {

class TForm_Firma : public RecordCard {
    Q_OBJECT
public:
    explicit TForm_Firma(QWidget* parent = nullptr);

    QLineEdit* DBEdit_FirmaNO;    // RECORD_ID
    QLineEdit* DBEdit_FirmaKODu;  // ID
    QLineEdit* DBEdit_FirmaADi;
    QComboBox* RxLookupEdit_Grup;
    QLabel* Label_Grup;
    QLineEdit* DBEdit_VergiDairesi;
    QLineEdit* DBEdit_VergiNo;
    QLineEdit* DBEdit_Adres;
    QComboBox* RxLookupEdit_Ilce;
    QComboBox* RxLookupEdit_Sehir;
    QLineEdit* DBEdit_Telefon;
    QLineEdit* DBEdit_Fax;
    QLineEdit* DBEdit_CepTlfn;
    QLineEdit* DBEdit_IlgiliKisiAdi;
    QLineEdit* DBEdit_IlgiliKisiTelefon;
    QLineEdit* DBEdit_IlgiliKisiCepTlfn;
    QCheckBox* CheckBox_Hatirlat;
    QPlainTextEdit* DBMemo_Aciklama;
    platform::ui::DataGrid* RxDBGrid_Firma;

    QAction* Ack_DevirIslemi;  // "Devir İşlemi": the opening balance of the listed supplier

    void Action_DetayExecute() override;
    void Ack_DevirIslemiClick();

private:
    // What the card is: its table, rights, texts, inputs and searches.
    CardDescription describe();
    FirmaRecord m_record;
};

}  // namespace records
