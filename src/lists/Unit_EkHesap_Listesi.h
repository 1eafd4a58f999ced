#pragma once
// TForm_EkHesap_Listesi ("EkHesap Listesi"): the sub-accounts of the working
// branch by sub-account group, on a general tab (card data) and a balance
// tab (EKHESAPLISTE's sales, collections, balance and overdue amount, with
// their totals and count), with the balance options of the customer list.
#include "lists/frame/ListWindow.h"

class QCheckBox;

namespace platform::ui {
class CurrencyEdit;
}

namespace lists {

class BalanceOptionsPanel;

class TForm_EkHesap_Listesi : public ListWindow {
    Q_OBJECT
public:
    explicit TForm_EkHesap_Listesi(QWidget* parent = nullptr);

    QComboBox* Grup1Sec = nullptr;
    QComboBox* Grup2Sec = nullptr;
    QComboBox* Grup3Sec = nullptr;
    QLabel* Label_Grup1 = nullptr;
    QLabel* Label_Grup2 = nullptr;
    QLabel* Label_Grup3 = nullptr;
    QWidget* TabSheet_Genel = nullptr;
    QWidget* TabSheet_Bakiye = nullptr;
    QLineEdit* Edit_Satis = nullptr;
    QLineEdit* Edit_Tahsilat = nullptr;
    QLineEdit* Edit_Bakiye = nullptr;
    QLineEdit* Edit_Geciken = nullptr;
    QLineEdit* Edit_Adet = nullptr;
    BalanceOptionsPanel* Options = nullptr;

    ListGrid& genel() { return grid(0); }
    ListGrid& bakiye() { return grid(1); }
    QString genelTitle() const { return m_genelTitle; }
    QString bakiyeTitle() const { return m_bakiyeTitle; }

    // "Listele" of the balance options.
    void Listele();

protected:
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;

private:
    QString m_genelTitle;
    QString m_bakiyeTitle;
};

extern QPointer<TForm_EkHesap_Listesi> Form_EkHesap_Listesi;

// The print forms of the two tabs.
platform::report::ListReport TForm_EkHesapListesiQR(const TForm_EkHesap_Listesi& list);
// The balance form from the texts of the count and total boxes (the agent's
// sub-account list prints it too).
platform::report::ListReport TForm_EkHesapListesiQR(const QString& adet, const QString& satis, const QString& tahsilat,
                                                    const QString& bakiye);
platform::report::ListReport TForm_EkHesapListesiGNLQR();

QWidget* makeEkHesapListesi(const QVariantList& args);

}  // namespace lists
