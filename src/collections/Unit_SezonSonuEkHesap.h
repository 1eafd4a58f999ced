#pragma once
// TForm_SezonSonuEkHesap: "Sezon Sonu Ek Hesapları".  A customer's
// sub-accounts closed at season end with their settings and final figures;
// read-only, modeless.  The details follow the grid on double click, Enter
// or Space.
#include "collections/engine/SeasonEnd.h"

#include <QVariantList>
#include <QWidget>

class QAction;
class QLabel;

namespace platform::ui {
class DataGrid;
class QueryModel;
}  // namespace platform::ui

namespace collections {

class TForm_SezonSonuEkHesap : public QWidget {
    Q_OBJECT
public:
    explicit TForm_SezonSonuEkHesap(QWidget* parent = nullptr);

    int CustomerNo = 0;   // set by the opener

    platform::ui::DataGrid* Grid_EkHesap;
    QLabel *Label_No, *Label_Adi, *Label_Soyadi, *Label_Kodu, *Label_Adres, *Label_Ilce, *Label_Sehir, *Label_Tel,
        *Label_Cep;
    QLabel *Label_Ortak, *Label_Komisyoncu, *Label_EkAdres, *Label_EkSehir, *Label_Grup1, *Label_Grup2, *Label_Grup3,
        *Label_FiyatSeviyesi, *Label_SatislarVadesi, *Label_VadeGun, *Label_HesapVadesi, *Label_Donum,
        *Label_SezonSonuTarihi, *Label_BorcTipi, *Label_Aciklama;
    QLabel *Label_Satis, *Label_EkHesapTahsilat, *Label_KomisyoncuTahsilat, *Label_Iskonto, *Label_ToplamTahsilat,
        *Label_Iade;
    QAction* Action_Detay;
    QAction* Action_Satislar;
    QAction* Action_Tahsilatlar;
    QAction* Action_Fisler;
    QAction* Action_Iadeler;
    QAction* Action_Cik;

    const std::vector<SeasonClosedAccount>& accounts() const { return m_accounts; }
    // The sub-account the details show (0: none).
    int shownAccount() const { return m_shown; }
    const SeasonClosedTotals& totals() const { return m_totals; }

    // Shows the row's sub-account in the detail panels.
    void ShowSeasonClosedAccount(int row);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();

    std::vector<SeasonClosedAccount> m_accounts;
    SeasonClosedTotals m_totals;
    platform::ui::QueryModel* m_model = nullptr;
    int m_shown = 0;
    bool m_started = false;
};

QWidget* makeSezonSonuEkHesap(const QVariantList& args);

}  // namespace collections
