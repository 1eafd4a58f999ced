#pragma once
// TForm_Mal: the goods card, "e-vorn  Mal Tanıtımı".  Creates, finds, changes
// and deletes the goods items of MAL (plant-protection products, fertilisers,
// seeds and the other inputs the dealer buys and sells).  Besides the
// commercial data the card keeps the product's registration row (MAL_RUHSAT,
// one per item) and the pests the product is used against (ZARARLI, many per
// item; sale lines offer them).
#include "records/RecordCard.h"
#include "records/engine/MalRecord.h"

#include <QVariantList>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;
class QTabWidget;

namespace records {

// The cost methods of MALIYETTIPI, in the order the card lists them.
struct CostMethod {
    int code;
    QString name;
};
const std::vector<CostMethod>& costMethods();

class TForm_Mal : public RecordCard {
    Q_OBJECT
public:
    explicit TForm_Mal(QWidget* parent = nullptr);

    QTabWidget* PageControl;
    QLineEdit* DBEdit_MalNO;     // RECORD_ID
    QLineEdit* DBEdit_MalKODu;   // ID
    QLineEdit* DBEdit_MalADi;
    QLineEdit* DBEditAmbalaj;
    QLineEdit* DBEdit_MalBARKOD;
    QComboBox* RxLookupEdit_Grup1;
    QComboBox* RxLookupEdit_Grup2;
    QLabel* Label_Grup1;
    QLabel* Label_Grup2;
    QLabel* Label_Ambalaj;
    QComboBox* RxDBLookupCombo_Firma;  // FIRMARECORDNO, chosen by name
    QComboBox* RxLookupEdit_Birim;
    QDoubleSpinBox* RxSpinEdit_KDVOrani;
    QDoubleSpinBox* RxSpinEdit_VadeFarkiOrani;
    QDoubleSpinBox* RxSpinEdit_KarOrani;
    QSpinBox* RxSpinEdit_KritikSeviye;
    CurrencyEdit* CurrencyEdit_SatisFiyati1;
    CurrencyEdit* CurrencyEdit_SatisFiyati2;
    CurrencyEdit* CurrencyEdit_SatisFiyati3;
    CurrencyEdit* CurrencyEdit_SatisFiyati4;
    QComboBox* EDT_MALIYET;  // MALIYETTIPI
    QCheckBox* EDT_FATURA;
    QCheckBox* CheckBox_YDIM;
    QCheckBox* EDT_ILCE_TARIM;
    QLineEdit* DBEdit_KullanilisSekli;
    // Registration tab.
    QLineEdit* DBEdit1;      // MAL_RUHSAT.RUHSAT_FIRMASI
    QLineEdit* DBEdit3;      // MAL_RUHSAT.RUHSAT_NUMARASI
    QLineEdit* DBDateEdit1;  // MAL_RUHSAT.RUHSAT_TARIHI, dd.MM.yyyy
    QLineEdit* DBEdit5;      // ETKILIMADDE
    QLineEdit* DBEdit7;      // FORMULASYON
    QGroupBox* Panel_Zararli;
    QTableWidget* DBGrid_Zararli;
    QPushButton* BitBtn_ZararliYeni;
    QPushButton* BitBtn_ZararliSil;
    platform::ui::DataGrid* RxDBGrid_Mal;

    QAction* Action_FirmaNIOEOD;  // Ctrl+F
    QAction* Ack_MalDevir;
    QAction* Ack_SiparisDevir;
    QAction* Ruhsatlemleri1;

    void Action_DetayExecute() override;
    void Action_FirmaNIOEODExecute();
    void Ack_MalDevirClick();
    void Ack_SiparisDevirClick();
    void Ruhsatlemleri1Click();
    // Pests of the loaded item.
    void BitBtn_ZararliYeniClick();
    void BitBtn_ZararliSilClick();
    // Reads the live suppliers again, keeping the chosen one.
    void loadFirms();

protected:
    void preparedNewRecord() override;
    void pickedRecord(const RecordValues& row) override;
    bool deleteAllowed(int recordNo) override;
    bool CheckRequired() override;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the card is: its table, rights, texts, inputs and searches.
    CardDescription describe();
    // The tabs' inputs: prices and marks; registration and pests.
    void buildGeneralPage(QWidget* page);
    void buildRegistrationPage(QWidget* page);
    // Pests list: opened for a picked item, closed otherwise.
    void openPests(int malRecordNo);
    void closePests();
    void postPest(QTableWidgetItem* item);
    void commitPestEditor();
    void bindChoices();

    MalRecord m_record;
    int m_pestsOf = 0;  // the item whose pests the list shows; 0: closed
    bool m_loadingPests = false;
};

// The main window's goods-card command: a new card each time; nullptr when
// the user may not add goods (the card has said so).
QWidget* makeMal(const QVariantList& args);

}  // namespace records
