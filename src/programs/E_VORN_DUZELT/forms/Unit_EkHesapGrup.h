#pragma once
// TForm_EkHesapGrup ("Ek Hesap Grup Düzelt"): the sub-accounts' groups put
// into their fixed meaning (crop, season year, location) from the chosen
// sources or typed texts, then the group tables rebuilt from the values in
// use (RebuildSubAccountGroups).
#include "Unit_Datamodule.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace duzelt {

class TForm_EkHesapGrup : public QDialog {
    Q_OBJECT
public:
    explicit TForm_EkHesapGrup(TDataModule2& data, QWidget* parent = nullptr);

    QStackedWidget* Notebook;           // pages "Default" and "Grup"
    QPushButton* Bt_Tamam;              // "Tamam": to page "Grup"
    QPushButton* Bt_DefaultCikis;       // "Çıkış"
    // Per target group 1..3: the source list, "Default" and its text.
    std::array<QComboBox*, 3> ComboBox_Kaynak;
    std::array<QCheckBox*, 3> CheckBox_Default;
    std::array<QLineEdit*, 3> Edit_Default;
    QLabel* Label_Durum;                // "Aktarma İşlemi "
    QProgressBar* ProgressBar1;
    QPushButton* Button4;               // "Başla" of the remap
    std::array<QLabel*, 3> Label_Son;   // the last group name made
    QPlainTextEdit* Memo_Log;
    QPushButton* Bt_Basla;              // "Başla" of the rebuild
    QPushButton* Bt_Cikis;              // "Çıkış"
    QPushButton* Bt_Islemler;           // "İşlemler"

    void Button4Click();
    void Bt_BaslaClick();
    // Empties and refills EKHESAPGRUP1..3; false when stopped by "Hayır".
    bool RebuildSubAccountGroups();

private:
    bool askGoOn(const QString& text, bool error);

    TDataModule2& m_data;
};

}  // namespace duzelt
