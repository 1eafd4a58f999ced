#pragma once
// The prescription list of ZELP_OZEL1 ("Reçete Liste"): the sale slips that
// carry prescription data over a date range, by engineer, producer and crop,
// with the lines of the current slip below them.  A double click on a slip
// brings its edit panel to the front, where the prescription number, date
// and engineer of that slip can be completed ("KAYIT").
#include "companions/CompanionListWindow.h"
#include "companions/engine/CompanionReads.h"

#include <QDate>

#include <optional>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace platform::ui {
class DataGrid;
class DateEdit;
class QueryModel;
}

namespace companions {

class TForm_ReceteListe : public CompanionListWindow {
    Q_OBJECT
public:
    TForm_ReceteListe(platform::db::Connection& database, StatusLabels status, QWidget* parent = nullptr);

    QString programsText() const override { return QStringLiteral("Reçete Liste"); }
    QString exportTitle() const override { return QStringLiteral("Reçete liste"); }
    void Act_LISTExecute() override;

    // The edit panel of the current slip.
    void cxGrid1DBTableView2DblClick();
    void BT_KAYITClick();
    // "Kapat" and "X": false when the user keeps the panel.
    bool closePanel();
    bool panelShown() const;
    bool hasUnsavedChanges() const { return m_dirty; }

    QComboBox* CB_Danisman = nullptr;
    QComboBox* CB_Uretici = nullptr;
    QComboBox* CB_Urun = nullptr;
    QRadioButton* RB_FisTarihi = nullptr;      // "Satış Fiş Tarihinden liste"
    QRadioButton* RB_ReceteTarihi = nullptr;   // "Reçete Tarihinden Liste"
    QButtonGroup* RG_Aralik = nullptr;         // "Bu gün" .. "Tarih Aralığı"
    platform::ui::DateEdit* DE_Ilk = nullptr;
    platform::ui::DateEdit* DE_Son = nullptr;

    platform::ui::DataGrid* Grid = nullptr;        // slips
    platform::ui::QueryModel* Model = nullptr;
    platform::ui::DataGrid* GridLines = nullptr;   // lines of the current slip
    platform::ui::QueryModel* LinesModel = nullptr;
    platform::ui::DataGrid* GridFlat = nullptr;    // never shown: the export's flat list
    platform::ui::QueryModel* FlatModel = nullptr;

    QStackedWidget* Stack = nullptr;               // the grids, or PNL_RECETE in front
    QWidget* PNL_RECETE = nullptr;
    QLineEdit* ED_MusteriAdi = nullptr;
    QLineEdit* ED_Adres = nullptr;
    QLineEdit* ED_Il = nullptr;
    QLineEdit* ED_Ilce = nullptr;
    QLineEdit* ED_VergiDairesi = nullptr;
    QLineEdit* ED_VergiNo = nullptr;
    QLineEdit* ED_Telefon = nullptr;
    QLineEdit* ED_Urun = nullptr;
    QLineEdit* ED_ReceteNo = nullptr;
    platform::ui::DateEdit* ED_ReceteTarih = nullptr;
    QLineEdit* ED_Muhendis = nullptr;
    QLineEdit* ED_FisNo = nullptr;
    QLineEdit* ED_FisTarih = nullptr;
    QPushButton* BT_KAYIT = nullptr;
    QPushButton* BT_Kapat = nullptr;
    QPushButton* BT_X = nullptr;
    platform::ui::DataGrid* GridPanelLines = nullptr;
    platform::ui::QueryModel* PanelLinesModel = nullptr;

protected:
    platform::ui::DataGrid* exportGrid() override { return GridFlat; }
    ExportTable exportTable(ExportKind kind) override;

private:
    void FormCreate();
    void rangeChosen(int choice);
    void fillLookups();
    void showLines();
    void setDirty(bool dirty);

    QDate m_ilk, m_son;
    std::optional<ReceteSlip> m_slip;
    bool m_dirty = false;
};

}  // namespace companions
