#pragma once
// The accounts of one group value, opened from the group totals:
// TForm_EkHesap_Toplamlar_Listesi (the sub-accounts of a sub-account group
// value, levels 1 to 3, or of a customer group value, levels 4 to 6) and
// TForm_Komisyoncu_Toplamlar_Listesi (the agents of an agent group value),
// each with its choices under "Seçimler " / "Listeleme Seçenekleri " and its
// totals.
#include "lists/frame/ListWindow.h"

namespace lists {

class TForm_EkHesap_Toplamlar_Listesi : public ListWindow {
    Q_OBJECT
public:
    TForm_EkHesap_Toplamlar_Listesi(const QString& value, int level, QWidget* parent = nullptr);

    QLabel* Label_Baslik = nullptr;
    QCheckBox* CB_Bakiye = nullptr;
    QCheckBox* CB_Komisyoncusuz = nullptr;
    QCheckBox* CB_Geciken = nullptr;
    QLineEdit* Edit_Satis = nullptr;
    QLineEdit* Edit_EkHesapTahsilat = nullptr;
    QLineEdit* Edit_KomisyoncuTahsilat = nullptr;
    QLineEdit* Edit_Tahsilat = nullptr;
    QLineEdit* Edit_Bakiye = nullptr;
    QLineEdit* Edit_Geciken = nullptr;

    QString heading() const { return m_heading; }

protected:
    void buildStatements() override;
    QString buildTitle() override { return m_heading; }
    std::optional<platform::report::ListReport> printForm() override;

private:
    QString m_value;
    int m_level;
    QString m_heading;
};

class TForm_Komisyoncu_Toplamlar_Listesi : public ListWindow {
    Q_OBJECT
public:
    explicit TForm_Komisyoncu_Toplamlar_Listesi(const QString& value, QWidget* parent = nullptr);

    QLabel* Label_Baslik = nullptr;
    QCheckBox* CB_Bakiye = nullptr;
    QCheckBox* CB_Geciken = nullptr;
    QLineEdit* Edit_Satis = nullptr;
    QLineEdit* Edit_EkHesapTahsilat = nullptr;
    QLineEdit* Edit_KomisyoncuTahsilat = nullptr;
    QLineEdit* Edit_Tahsilat = nullptr;
    QLineEdit* Edit_Bakiye = nullptr;
    QLineEdit* Edit_Geciken = nullptr;
    QLineEdit* Edit_EkHesap = nullptr;

    QString heading() const { return m_heading; }

protected:
    void buildStatements() override;
    QString buildTitle() override { return m_heading; }
    std::optional<platform::report::ListReport> printForm() override;

private:
    QString m_value;
    QString m_heading;
};

QWidget* makeEkHesapToplamlarListesi(const QVariantList& args);
QWidget* makeKomisyoncuToplamlarListesi(const QVariantList& args);

}  // namespace lists
