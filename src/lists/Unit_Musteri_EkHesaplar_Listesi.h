#pragma once
// TForm_Musteri_EkHesaplar_Listesi ("Çiftçi Ek Hesaplar Listesi"): one
// customer's sub-accounts under his card: their figures from EKHESAPLISTE
// with the customer's totals and the discount share ("Ek Hesap Hesaplar
// Listesi"), and their card data ("Ek Hesap Bilgi Listesi").
#include "lists/frame/ListWindow.h"

namespace lists {

class TForm_Musteri_EkHesaplar_Listesi : public ListWindow {
    Q_OBJECT
public:
    explicit TForm_Musteri_EkHesaplar_Listesi(int musteriRecordNo, QWidget* parent = nullptr);

    QLineEdit* Edit_No = nullptr;
    QLineEdit* Edit_Kodu = nullptr;
    QLineEdit* Edit_Adi = nullptr;
    QLineEdit* Edit_Telefon = nullptr;
    QLineEdit* Edit_Cep = nullptr;
    QLineEdit* Edit_Unvan = nullptr;
    QLineEdit* Edit_Adres = nullptr;
    QLineEdit* Edit_IlIlce = nullptr;
    QLineEdit* Edit_HesapSayisi = nullptr;
    QWidget* TabSheet_Hesaplar = nullptr;
    QWidget* TabSheet_Bilgi = nullptr;
    QLineEdit* Edit_Satis = nullptr;
    QLineEdit* Edit_EkHesapTahsilat = nullptr;
    QLineEdit* Edit_KomisyoncuTahsilat = nullptr;
    QLineEdit* Edit_Tahsilat = nullptr;
    QLineEdit* Edit_Bakiye = nullptr;
    QLineEdit* Edit_Geciken = nullptr;
    QLineEdit* Edit_Iskonto = nullptr;
    QLineEdit* Edit_IskontoOrani = nullptr;   // beside "%"

    ListGrid& hesaplar() { return grid(0); }
    ListGrid& bilgi() { return grid(1); }

protected:
    void fillHeader() override;
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;

private:
    void showPrintButton();

    int m_musteri;
    int m_hesapSayisi = 0;
    QString m_unvan;
};

QWidget* makeMusteriEkHesaplarListesi(const QVariantList& args);

}  // namespace lists
