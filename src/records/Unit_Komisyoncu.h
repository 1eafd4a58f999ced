#pragma once
// TForm_Komisyoncu: the commission agent card, "e-vorn   Komisyoncu
// Tanıtımı".  Creates, finds, changes and deletes the agents of KOMISYONCU,
// who sell and collect on the dealer's behalf.  Each agent owns one account
// in CARI (kind 9), made, named again and deleted with it by the engine.
// The card tests no user right: every user may add, change and delete
// agents.
#include "records/RecordCard.h"
#include "records/engine/KomisyoncuRecord.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace records {

class TForm_Komisyoncu : public RecordCard {
    Q_OBJECT
public:
    explicit TForm_Komisyoncu(QWidget* parent = nullptr);

    QLineEdit* DBEdit_KomisyoncuNO;    // RECORD_ID
    QLineEdit* DBEdit_KomisyoncuKODu;  // ID
    QLineEdit* DBEdit_KomisyoncuADi;
    QLineEdit* DBEdit_KomisyoncuSOYADi;
    QLineEdit* DBEdit_KomisyoncuHalNo;
    QComboBox* RxLookupEdit_Grup;
    QLabel* Label_Grup;
    QLineEdit* DBEdit_SirketAdi;
    QLineEdit* DBEdit_VergiDairesi;
    QLineEdit* DBEdit_VergiNo;
    QLineEdit* DBEdit_Adres;
    QComboBox* RxLookupEdit_Ilce;
    QComboBox* RxLookupEdit_Sehir;
    QLineEdit* DBEdit_Telefon;
    QLineEdit* DBEdit_Fax;
    QLineEdit* DBEdit_CepTlfn;
    QPlainTextEdit* DBMemo_Aciklama;
    QCheckBox* CheckBox_Hatirlat;
    QCheckBox* CheckBox_SatisDurdur;
    platform::ui::DataGrid* RxDBGrid_Komisyoncu;

    QAction* Action_EkHesapListesi;          // Ctrl+L: the agent's sub-accounts
    QAction* Action_Komisyoncu_Tah_Listesi;  // collections from the agent's sub-accounts
    QAction* Action_EkHesap_Tah_Listesi;     // collections taken from the agent

    void Action_DetayExecute() override;
    void Action_EkHesapListesiExecute();
    void Action_Komisyoncu_Tah_ListesiExecute();
    void Action_EkHesap_Tah_ListesiExecute();

private:
    // What the card is: its table, rights, texts, inputs and searches.
    CardDescription describe();
    // Hands the agent in hand to an opener of the main window.

    KomisyoncuRecord m_record;
};

}  // namespace records
