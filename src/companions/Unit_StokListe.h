#pragma once
// The stock-at-date list of ZELP_OZEL1 ("Stok Listesi"): each goods item's
// stock as of "Baz Tarih ", by default only the goods of the district list.
#include "companions/CompanionListWindow.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace platform::ui {
class DataGrid;
class DateEdit;
class QueryModel;
}

namespace companions {

class TForm_StokListe : public CompanionListWindow {
    Q_OBJECT
public:
    TForm_StokListe(platform::db::Connection& database, StatusLabels status, QWidget* parent = nullptr);

    QString programsText() const override { return QStringLiteral("Stok Liste"); }
    QString exportTitle() const override { return QStringLiteral("Stok liste"); }
    void Act_LISTExecute() override;

    QComboBox* CB_Grup1 = nullptr;
    QComboBox* CB_Grup2 = nullptr;
    QComboBox* CB_Firma = nullptr;
    platform::ui::DateEdit* DE_Tarih = nullptr;
    QRadioButton* RB_Ilce = nullptr;     // "İlçe Tarım İlaçları"
    QRadioButton* RB_Tumu = nullptr;     // "Tüm İlaçlar"
    QCheckBox* CB_Stokdakiler = nullptr; // "Stokdaki ürünleri Listele"
    platform::ui::DataGrid* Grid = nullptr;
    platform::ui::QueryModel* Model = nullptr;

protected:
    platform::ui::DataGrid* exportGrid() override { return Grid; }

private:
    void FormCreate();
    bool open(bool inStockOnly, const QVariant& firma, const QVariant& grup1, const QVariant& grup2,
              const QDate& tarih, bool ilceOnly);
};

}  // namespace companions
