#pragma once
// The customer balance list of ZELP_OZEL1 ("Müşteri Bakiye Listesi"): each
// customer's sales, collections, balance and overdue amount, filtered by
// the three customer groups; empty until "Listele".
#include "companions/CompanionListWindow.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

namespace platform::ui {
class CurrencyEdit;
class DataGrid;
class QueryModel;
}

namespace companions {

class TForm_MusteriListe : public CompanionListWindow {
    Q_OBJECT
public:
    TForm_MusteriListe(platform::db::Connection& database, StatusLabels status, QWidget* parent = nullptr);

    QString programsText() const override { return QStringLiteral("Müşteri Bakiye Listesi"); }
    QString exportTitle() const override { return QStringLiteral("Stok liste"); }
    void Act_LISTExecute() override;

    QGroupBox* Grup1 = nullptr;
    QGroupBox* Grup2 = nullptr;
    QGroupBox* Grup3 = nullptr;
    QComboBox* CB_Grup1 = nullptr;
    QComboBox* CB_Grup2 = nullptr;
    QComboBox* CB_Grup3 = nullptr;
    platform::ui::CurrencyEdit* CE_Limit = nullptr;   // "Bakiye Alt Limit "
    QCheckBox* CB_Sifir = nullptr;                    // "Sıfır olanları Listeleme"
    platform::ui::DataGrid* Grid = nullptr;
    platform::ui::QueryModel* Model = nullptr;
    // Footer: count of customers, sums of balance, sales, collections, overdue.
    QLabel* LB_Adet = nullptr;
    QLabel* LB_Bakiye = nullptr;
    QLabel* LB_Satis = nullptr;
    QLabel* LB_Tahsilat = nullptr;
    QLabel* LB_Geciken = nullptr;

protected:
    platform::ui::DataGrid* exportGrid() override { return Grid; }

private:
    void FormCreate();
};

}  // namespace companions
