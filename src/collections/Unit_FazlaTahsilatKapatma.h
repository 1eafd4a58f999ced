#pragma once
// TForm_FazlaTahsilatKapatma: "e-vorn   Fazla Tahsilat Kapatma İşlemi ".
// The re-distribution of one collection: the lines it paid ("Kapanmış")
// and the sub-account's unsettled lines ("Ödenmemiş"); picks and
// "Otomatik Dağıt" move the free amount, "Kaydet" rewrites the shares in
// one unit of work (collections::saveRedistribution).  Reads go through the data
// module's reader.
#include "collections/CollectionViews.h"
#include "collections/engine/Redistribution.h"

#include <QVariantList>
#include <QWidget>

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;

namespace platform::ui {
class DataGrid;
class QueryModel;
}  // namespace platform::ui

namespace collections {

class TForm_FazlaTahsilatKapatma : public QWidget, public CollectionHeader {
    Q_OBJECT
public:
    explicit TForm_FazlaTahsilatKapatma(QWidget* parent = nullptr);

    // Set by the opener: a sub-account (mode 1) or a collection (mode 2).
    int TargetNo = 0;
    int OpenMode = 0;

    QTabWidget* PageControl;
    platform::ui::DataGrid* Grid_Kapanmis;
    platform::ui::DataGrid* Grid_Odenmemis;
    QLabel* Label_FisBilgi;   // branch, user and day of the slip
    QLabel* Label_ToplamMeblag;
    QLabel* Label_TahsilatToplami;
    QLabel* Label_Kalan;
    QPushButton* BitBtn_OtomatikDagit;
    QPushButton* BitBtn_Kaydet;
    QPushButton* BitBtn_Cik;
    QAction* Action_Cik;

    const Redistribution& redistribution() const { return m_r; }
    const RedistributionCollection& collection() const { return m_c; }

    // Double click on a row of the paid or the unsettled grid.
    void PickPaid(int row);
    void PickUnsettled(int row);
    void OtomatikDagitClick();
    void SaveRedistribution();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void fillHeader();
    void refreshGrids();
    void showTotals();
    void readEdits();

    Redistribution m_r;
    RedistributionCollection m_c;
    platform::ui::QueryModel* m_paidModel = nullptr;
    platform::ui::QueryModel* m_openModel = nullptr;
    bool m_started = false;
    bool m_edited = false;
    bool m_done = false;
};

// The opener's factory: number and mode; nothing for number 0.
QWidget* makeFazlaTahsilatKapatma(const QVariantList& args);

}  // namespace collections
