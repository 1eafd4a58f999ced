#pragma once
// TForm_HizliFiyatTanitimi: the four sale prices of all goods of one
// supplier recomputed at once over a working list (records/engine/
// QuickPrice.h), saved in one unit of work with each row's stamp compared.
// Modeless, made by its opener for every opening, freed on close.
#include "records/engine/QuickPrice.h"

#include <QWidget>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace records {

class TForm_HizliFiyatTanitimi : public QWidget {
    Q_OBJECT
public:
    explicit TForm_HizliFiyatTanitimi(QWidget* parent = nullptr);

    // The grid's columns.
    enum Column { ColNo, ColAdi, ColReferans, ColFiyat1, ColFiyat2, ColFiyat3, ColFiyat4, ColumnCount };

    QComboBox* RxDBLookupCombo_Firma;             // supplier; item data RECORD_NO
    std::array<QDoubleSpinBox*, 4> RxSpinEdit;    // "Artırım % :" of prices 1..4
    std::array<QCheckBox*, 4> CB;                 // "SIFIR" of prices 1..4
    QComboBox* ComboBox1;                         // "Manuel", "1. Fiyat" .. "4. Fiyat"
    QSpinBox* Rx_Se;                              // level percentage
    QLabel* Label_Se;                             // "%"
    QTableWidget* RxDBGrid_Mal;                   // the working list
    QLabel* StatusLine;                           // "%d : %d"
    QPushButton* Bt_Kaydet;                       // "Kaydet", F2
    QPushButton* Bt_Vazgec;                       // "Vazgeç", Ctrl+Z
    QPushButton* Bt_Yardim;                       // "Yardım"
    QPushButton* Bt_Cik;                          // "Çık", Esc
    QAction* Action_Kaydet;
    QAction* Action_Vazgec;
    QAction* Action_Cik;

    const PriceList& list() const { return m_list; }
    bool pendingChanges() const { return m_list.pricesChanged; }

    // Reset: settings reloaded, the inputs cleared, the supplier list read
    // again, the working list emptied.
    void FormShow();
    void RxDBLookupCombo_FirmaChange(int index);
    void Action_KaydetExecute();
    void Action_VazgecExecute();
    void Action_CikExecute();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readSuppliers();
    void showRows();
    void showRow(int row);
    void showStatus();
    void cellEdited(int row, int column);
    void percentChanged(int k);
    void zeroClicked(int k);
    void levelChanged(int index);
    void levelPercentChanged(int value);
    static void beepFor(int silentRows);

    PriceList m_list;
    bool m_filling = false;   // the window's own assignments start nothing
};

QWidget* makeHizliFiyatTanitimi(const QVariantList& args);

}  // namespace records
