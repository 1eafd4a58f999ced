#pragma once
// TForm_Musteri_Detay ("Müşteri Detay"): one customer's figures over all of
// the customer's sub-accounts: active and season-closed sub-accounts, the
// sales invoices, and the current season's sales, collections (desk and
// agent), discounts, balance, overdue debt, interest and price increases.
#include "details/DetailWindow.h"

class QGroupBox;

namespace details {

class TForm_Musteri_Detay : public DetailWindow {
    Q_OBJECT
public:
    explicit TForm_Musteri_Detay(QWidget* parent = nullptr);

    QAction* Action_EkHesap;      // Ctrl+L
    QAction* Action_SSHesaplar;
    QAction* FaturaListesi;       // the "Fatura Listesi" entry
    QGroupBox* GroupBox_EkHesap;  // "Ek Hesap Toplam ve Yüzdeleri "

    // The number of season-closed sub-accounts found on show.
    int SezonSonuHesapSayisi = 0;

protected:
    void computeFigures(platform::db::ReadHandle reader) override;
};

QWidget* makeMusteriDetay(const QVariantList& args);

}  // namespace details
