#pragma once
// TForm_Musteri: the customer card, "e-vorn  Müşteri Tanıtımı".  Creates,
// finds, changes and deletes the customers (growers) of MUSTERI.  Saving a
// new customer opens the sub-account card for it; sales and collections are
// booked on sub-accounts.  Each customer's account row in CARI (kind 5) is
// made by the database; the card deletes it with the customer.
#include "records/RecordCard.h"
#include "records/engine/MusteriRecord.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace records {

class TForm_Musteri : public RecordCard {
    Q_OBJECT
public:
    explicit TForm_Musteri(QWidget* parent = nullptr);

    QLineEdit* DBEdit_MusteriNO;       // RECORD_ID
    QLineEdit* DBEdit_MusteriKODu;     // ID
    QLineEdit* DBEdit_MusteriADi;
    QLineEdit* DBEdit_MusteriSOYADi;
    QLineEdit* DBEdit_MusteriUnvan;
    QLineEdit* DBEdit_VergiDairesi;
    QLineEdit* DBEdit_VergiNo;
    QComboBox* RxLookupEdit_Grup1;
    QComboBox* RxLookupEdit_Grup2;
    QComboBox* RxLookupEdit_Grup3;
    QLabel* Label_Grup1;
    QLabel* Label_Grup2;
    QLabel* Label_Grup3;
    QLineEdit* DBEdit_Adres;
    QComboBox* RxLookupEdit_Ilce;
    QComboBox* RxLookupEdit_Sehir;
    QLineEdit* DBEdit_Telefon;
    QLineEdit* DBEdit_Fax;
    QLineEdit* DBEdit_CepTlfn;
    QLineEdit* DBEdit_CiftciBelgeNo;
    QLineEdit* DBEdit_BabaAdi;
    CurrencyEdit* CurrencyEdit_Risk;
    QCheckBox* CheckBox_Hatirlat;
    QPlainTextEdit* DBMemo_Aciklama;
    QCheckBox* CB_ILCETARIM;
    platform::ui::DataGrid* RxDBGrid_Musteri;

    QAction* Action_EkHesap;              // Ctrl+E
    QAction* Action_EkHesapListesi;       // Ctrl+L
    QAction* Action_SezonSonuEkHesaplar;  // the season-closed sub-accounts

    void Action_DetayExecute() override;
    void Action_EkHesapExecute();
    void Action_EkHesapListesiExecute();
    void Action_SezonSonuEkHesaplarExecute();

protected:
    void preparedNewRecord() override;
    void pickedRecord(const RecordValues& row) override;
    void newRecordSaved(int recordNo, const RecordValues& values) override;

private:
    // What the card is: its table, rights, texts, inputs and searches.
    CardDescription describe();
    void bindIlceTarim();
    MusteriRecord m_record;
    bool m_ilceTarimClicked = false;  // ILCETARIM stays as it was until the box is used
};

}  // namespace records
