#pragma once
// TForm_Musteri_Listesi: the customers of the working branch, narrowed by up
// to three customer group values, on two tabs: "Bilgi Listesi" (card data)
// and "Bakiye Listesi" (MUSTERILISTE's sales, collections, balance and
// overdue amount, with their totals).  The balance options ("E") take
// effect with "Listele" and stay for the window's life.
#include "lists/frame/ListWindow.h"

class QCheckBox;
class QPushButton;

namespace platform::ui {
class CurrencyEdit;
}

namespace lists {

class BalanceOptionsPanel;

class TForm_Musteri_Listesi : public ListWindow {
    Q_OBJECT
public:
    explicit TForm_Musteri_Listesi(QWidget* parent = nullptr);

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
    QPushButton* Btn_E = nullptr;
    QWidget* Panel_Bakiye = nullptr;
    platform::ui::CurrencyEdit* CE_LIMIT = nullptr;
    QCheckBox* CB_BAKIYE = nullptr;
    QCheckBox* CB_BAKIYE_2 = nullptr;
    QPushButton* Btn_Listele = nullptr;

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
    BalanceOptionsPanel* m_options = nullptr;
};

extern QPointer<TForm_Musteri_Listesi> Form_Musteri_Listesi;

// The print forms of the two tabs.
platform::report::ListReport TForm_MusteriListesiQR(const TForm_Musteri_Listesi& list);
platform::report::ListReport TForm_MusteriListesiADRQR();

QWidget* makeMusteriListesi(const QVariantList& args);

}  // namespace lists
