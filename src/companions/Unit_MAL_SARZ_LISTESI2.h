#pragma once
// The one window of ZELP_ILCE, "Bitki Koruma Genel Görünüm": the regulated
// plant-protection goods with their stock, the purchase lines (batches) of
// the current goods item with the supplier, and the sale lines that went out
// to growers, of all its batches or of the current purchase line's batch,
// under the dealer's registration data.  It only reads.
#include "data/CompanionSettings.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform::db {
class Connection;
}
namespace platform::ui {
class DataGrid;
class QueryModel;
}

namespace companions {

// The first argument holds the launch switch somewhere in it (with case).
bool containsLaunchSwitch(const QStringList& arguments);

// Reads ZELP.INI of the working folder and connects.  A missing database
// under the default path and a refused connection show their messages and
// answer false: the program ends.
bool ReadConnectionSettings(const data::SettingsFolders& folders, platform::db::Connection& connection);

extern const QString kDataMissingMessage;

class TFORM_MAL_SARZ_LISTESI2 : public QWidget {
    Q_OBJECT
public:
    explicit TFORM_MAL_SARZ_LISTESI2(platform::db::Connection& database, QWidget* parent = nullptr);

    void FormShow();
    void ReloadGoods();
    void LoadPurchaseLines();
    // The sale lines of the current goods item; with the current purchase
    // line's batch only that batch's.
    void LoadSaleLines(bool ofBatch);

    platform::ui::DataGrid* GridMal = nullptr;
    platform::ui::QueryModel* IBQ_MAL = nullptr;
    platform::ui::DataGrid* GridAlis = nullptr;
    platform::ui::QueryModel* IBQ_Alislar = nullptr;
    platform::ui::DataGrid* GridSatis = nullptr;
    platform::ui::QueryModel* IBQ_Satislar = nullptr;
    QRadioButton* RB_Stokdaki = nullptr;   // "Stokdaki Mallar"
    QRadioButton* RB_Tamami = nullptr;     // "Tamamı"
    QPushButton* BT_Cikis = nullptr;

    // Dealer panel.
    QLineEdit *ED_BayiAdi = nullptr, *ED_Mudur = nullptr, *ED_Adres = nullptr, *ED_Ilce = nullptr, *ED_Il = nullptr,
              *ED_VergiDaire = nullptr, *ED_VergiNo = nullptr, *ED_Telefon = nullptr, *ED_IzinNo = nullptr,
              *ED_IzinTarih = nullptr;
    // Goods details.
    QLineEdit *ED_Etken = nullptr, *ED_Formulasyon = nullptr, *ED_Grup = nullptr, *ED_Firma = nullptr,
              *ED_RuhsatNo = nullptr, *ED_RuhsatTarih = nullptr;
    // Supplier of the purchase line.
    QLineEdit *ED_FirmaAdi = nullptr, *ED_FirmaAdres = nullptr, *ED_FirmaTelefon = nullptr, *ED_FirmaFax = nullptr;
    // Grower of the sale line.
    QLineEdit *ED_Uretici = nullptr, *ED_UreticiAdres = nullptr, *ED_Urun = nullptr, *ED_Alan = nullptr,
              *ED_Arazi = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void goodsRowChanged();
    void purchaseRowChanged();
    void showGoodsDetails();
    void showPurchaseDetails();
    void showSaleDetails();
    void loadDealer();

    platform::db::Connection& m_db;
    bool m_shown = false;
};

}  // namespace companions
