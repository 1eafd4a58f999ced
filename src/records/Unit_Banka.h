#pragma once
// TForm_Banka: the bank card, "e-vorn  Banka Tanıtımı".  Creates, finds,
// changes and deletes the dealer's banks (BANKA): one row per bank account,
// with its branch and, when the dealer has a card terminal there, the
// terminal's device number and the days until card payments arrive.  Each
// bank owns three accounts in CARI (33 "BM", 65 "BK", 129 "BT"), which its
// engine makes, names and deletes with it.  Whenever a new row is shown, the
// list below holds every bank by name.
#include "records/RecordCard.h"
#include "records/engine/BankaRecord.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace records {

class TForm_Banka : public RecordCard {
    Q_OBJECT
public:
    explicit TForm_Banka(QWidget* parent = nullptr);

    QLineEdit* DBEdit_BankaNO;    // RECORD_ID
    QLineEdit* DBEdit_BankaKODu;  // ID
    QLineEdit* DBEdit_BankaADi;
    QLineEdit* DBEdit_SubeAdi;
    QLineEdit* DBEdit_SubeKodu;
    QLineEdit* DBEdit_HesapNo;
    QGroupBox* DBRadioGroup1;  // "Post Cihaz": POST_VAR
    QRadioButton* RadioButton_Var;  // 1
    QRadioButton* RadioButton_Yok;  // 0
    QLineEdit* DBEdit_CIHAZ_NO;
    QSpinBox* DBEdit_GUN;  // "GUN SAYISI"; a new row keeps the count shown last
    QLabel* Label_CihazNo;
    QLabel* Label_Gun;  // a click closes the card as Çık does
    platform::ui::DataGrid* RxDBGrid_Banka;

    void Action_DetayExecute() override;

protected:
    void preparedNewRecord() override;
    void pickedRecord(const RecordValues& row) override;
    bool CheckRequired() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the card is: its table, rights, texts, inputs and searches.
    CardDescription describe();
    // The terminal's inputs and their labels follow the "Post Cihaz" choice.
    void postCihazChanged();

    BankaRecord m_record;
};

}  // namespace records
