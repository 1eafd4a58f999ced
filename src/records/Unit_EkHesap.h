#pragma once
// TForm_EkHesap: the sub-account card, "e-vorn   Ek Hesap Tanıtımı".  Creates,
// changes and deletes the sub-accounts (EKHESAP) of one customer, and starts
// sales, collections, revaluations and returns for them.  The list below
// always shows the customer's open sub-accounts (RECORD_CODE below 5); there
// is no search while typing.
//
// Changing a sub-account's commission agent moves its open sale lines to the
// new agent (PRCDREKHESAPKomisyoncuDegistir); the card runs that procedure
// and writes the row in its own transaction and commits both or neither.
#include "records/RecordCard.h"
#include "records/engine/EkHesapRecord.h"

#include <QVariantList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace records {

class TForm_EkHesap : public RecordCard {
    Q_OBJECT
public:
    explicit TForm_EkHesap(QWidget* parent = nullptr);

    // RECORD_NO of the customer whose sub-accounts the card shows; set by
    // the opener before PrepareNewRecord.
    int MusteriRecordNo = 0;

    QLineEdit* EDT_KODU;          // BARKODU
    QLineEdit* DBEdit_Ortak;      // ORTAK
    QComboBox* EDT_TARLATURU;     // ACIK_ALAN
    QComboBox* EDT_DANISMAN;      // DANISMANRECORDNO
    QComboBox* RxDBLookupCombo_Komisyoncu;  // KOMISYONCURECORDNO
    QLineEdit* DBEdit_Adres;
    QComboBox* RxLookupEdit_Sehir;
    QComboBox* RxLookupEdit_Grup1;
    QComboBox* RxLookupEdit_Grup2;
    QComboBox* RxLookupEdit_Grup3;
    QLabel* Label_Grup1;
    QLabel* Label_Grup2;
    QLabel* Label_Grup3;
    QComboBox* RxDBComboBox_SatisFiyatSeviyesi;  // "1. Fiyat" .. "4. Fiyat"
    QDateEdit* DBDateEdit_SatislarVadesi;        // the earliest date shows empty
    QSpinBox* RxSpinEdit_VadeGun;
    QDateEdit* DBDateEdit_HesapVadesi;
    CurrencyEdit* CurrencyEdit_Donum;
    QGroupBox* DBRadioGroup_BorcDegerlendirmeTipi;
    QButtonGroup* BorcDegerlendirmeTipi;  // ids 1 to 3
    QCheckBox* CheckBox_Hatirlat;
    QPlainTextEdit* DBMemo_Aciklama;
    platform::ui::DataGrid* RxDBGrid_EkHesap;

    QAction* Action_KomisyoncuNIOEOD;      // Ctrl+K
    QAction* Action_Satis;                 // Ctrl+F7
    QAction* Action_Tahsilat;              // Ctrl+F8
    QAction* Action_YenidenDegerlendirme;  // Ctrl+F9
    QAction* Action_Iade;                  // Ctrl+F10

    void Action_DetayExecute() override;
    void Action_KomisyoncuNIOEODExecute();
    void Action_SatisExecute();
    void Action_TahsilatExecute();
    void Action_YenidenDegerlendirmeExecute();
    void Action_IadeExecute();

    // Reads the customer's open sub-accounts into the list again.
    void rebuildList();

protected:
    void applyTitles() override;
    void preparedNewRecord() override;
    void pickedRecord(const RecordValues& row) override;
    bool deleteAllowed(int recordNo) override;
    bool CheckRequired() override;
    QString deleteQuestion() const override;

    void showEvent(QShowEvent* event) override;

private:
    // What the card is: its table, rights, texts, inputs and searches.
    CardDescription describe();
    EkHesapRecord m_record;
    void bindChoices();
    void loadAgents();
    void loadAdvisers();
};

// The opener's factory: args are the customer's RECORD_NO, number, first
// name and surname (the opener sets the caption from the last three).
QWidget* makeEkHesap(const QVariantList& args);

}  // namespace records
