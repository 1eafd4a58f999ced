#pragma once
// TForm_Komisyoncu_EkHesaplar_Listesi ("Komisyoncu Ek Hesaplar Listesi"): the
// sub-accounts one agent serves with their sales, collections, balance and
// overdue amount (PRCDRKOMISYONCUEKHESAPLARI), under the agent's card and
// over the agent's totals.
#include "lists/KomisyoncuBaslik.h"

namespace lists {

class TForm_Komisyoncu_EkHesaplar_Listesi : public KomisyoncuListesi {
    Q_OBJECT
public:
    explicit TForm_Komisyoncu_EkHesaplar_Listesi(int komisyoncuRecordNo, QWidget* parent = nullptr);

    QCheckBox* CB_Bakiye = nullptr;
    QCheckBox* CB_Geciken = nullptr;
    QPushButton* Btn_EkHesaplar = nullptr;   // "Ek hesaplar Listesi"
    QLineEdit* Edit_Satis = nullptr;
    QLineEdit* Edit_EkHesapTahsilat = nullptr;
    QLineEdit* Edit_KomisyoncuTahsilat = nullptr;
    QLineEdit* Edit_Tahsilat = nullptr;
    QLineEdit* Edit_Bakiye = nullptr;
    QLineEdit* Edit_Geciken = nullptr;

protected:
    void buildStatements() override;
    std::optional<platform::report::ListReport> printForm() override;
};

QWidget* makeKomisyoncuEkHesaplarListesi(const QVariantList& args);

}  // namespace lists
