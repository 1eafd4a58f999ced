#pragma once
// TForm_TahsilatinOdedigiMallarListesi: "e-vorn   Tahsilatın Ödediği Mallar
// Listesi (Düzeltme - Silme İşlemleri)".  One desk collection with the sale
// lines it paid.  With TAHSILAT_DUZLET its date and document fields are
// corrected ("Kaydet") and its distribution is redone ("Mal Dağıtım
// Düzelt"); with TAHSILAT_SIL it is deleted with everything it wrote
// ("Sil").  Each write is one unit of work of collections::CollectionUndo; no
// transaction stays open while the window is on screen.
#include "collections/CollectionViews.h"
#include "collections/engine/CollectionUndo.h"

#include <QVariantList>
#include <QWidget>

class QAction;
class QLabel;
class QPushButton;

namespace platform::ui {
class DataGrid;
class QueryModel;
}  // namespace platform::ui

namespace collections {

class TForm_TahsilatinOdedigiMallarListesi : public QWidget, public CollectionHeader {
    Q_OBJECT
public:
    explicit TForm_TahsilatinOdedigiMallarListesi(QWidget* parent = nullptr);

    // Set by the opener: EKHESAPTAHSILAT.RECORD_NO.
    int TahsilatRecordNo = 0;

    QLabel* Label_Sube;
    QLabel* Label_Kullanici;
    QLabel* Label_Tarih;
    QLabel* Label_PosBanka;
    QLabel* Label_TahsilOlundu;
    platform::ui::DataGrid* RxDBGrid1;
    QPushButton* BitBtn_Kaydet;
    QPushButton* BitBtn_Sil;
    QPushButton* BitBtn_MalDagitim;
    QPushButton* BitBtn_Yazdir;
    QPushButton* BitBtn_Yardim;
    QPushButton* BitBtn_Cik;
    QAction* Action_Cik;

    const ShownCollection& collection() const { return m_c; }
    const std::vector<RedistributionRow>& shares() const { return m_shares; }

    void BitBtn_KaydetClick();
    void BitBtn_SilClick();
    void BitBtn_MalDagitimClick();
    void BitBtn_YazdirClick();
    // A click on a column title: that column ascending, again descending.
    void sortBy(int column);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void fillHeader();
    void fillGrid();
    void enableByRights();
    CollectionCorrection typed() const;
    bool edited() const;

    ShownCollection m_c;
    std::vector<RedistributionRow> m_shares;
    platform::ui::QueryModel* m_model = nullptr;
    int m_sortColumn = 2;
    bool m_sortDescending = false;
    bool m_started = false;
    bool m_done = false;
};

// The opener's factory: the collection number; nothing for 0.
QWidget* makeTahsilatinOdedigiMallarListesi(const QVariantList& args);

}  // namespace collections
