#pragma once
// TForm_Komisyoncu_Listesi ("Komisyoncu Listesi"): every live agent of the
// chosen agent group with his card data ("Bilgi Listesi") and the sales,
// collections, balance and overdue amount of the sub-accounts he serves
// ("Bakiye Listesi"), both from KOMISYONCULISTE.
#include "lists/frame/ListWindow.h"

namespace lists {

class TForm_Komisyoncu_Listesi : public ListWindow {
    Q_OBJECT
public:
    explicit TForm_Komisyoncu_Listesi(QWidget* parent = nullptr);

    QComboBox* GrupSec = nullptr;
    QLabel* Label_Grup = nullptr;
    QWidget* TabSheet_Genel = nullptr;
    QWidget* TabSheet_Bakiye = nullptr;
    QLineEdit* Edit_Satis = nullptr;
    QLineEdit* Edit_Tahsilat = nullptr;
    QLineEdit* Edit_Bakiye = nullptr;
    QLineEdit* Edit_Geciken = nullptr;
    QLineEdit* Edit_Adet = nullptr;

    ListGrid& genel() { return grid(0); }
    ListGrid& bakiye() { return grid(1); }
    QString genelTitle() const { return m_genelTitle; }
    QString bakiyeTitle() const { return m_bakiyeTitle; }

protected:
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;

private:
    QString m_genelTitle;
    QString m_bakiyeTitle;
};

extern QPointer<TForm_Komisyoncu_Listesi> Form_Komisyoncu_Listesi;

platform::report::ListReport TForm_KomisyoncuListesiQR(const TForm_Komisyoncu_Listesi& list);
platform::report::ListReport TForm_KomisyoncuListesiADRQR();

QWidget* makeKomisyoncuListesi(const QVariantList& args);

}  // namespace lists
