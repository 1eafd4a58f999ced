#pragma once
// TFORM_MAL_SARZ_LISTESI2 ("Mal Listesi "): plant-protection goods followed
// through their batches (reports/engine/BatchLists.h).  "İLAÇLAR" lists the
// goods with what came in, went out and is left; "GİRİŞ" the purchase lines
// of the current goods item, each with what went out of its batch;
// "ÇIKIŞ" the sale lines of every batch of the goods item (goods mode),
// or of the chosen purchase line's batch (batch mode) with the batch
// columns hidden.  The dealer's details head the window.  A right press on a
// grid shows the choice of its columns.
#include "lists/frame/ListWindow.h"

#include <QPointer>

class QCheckBox;
class QFrame;
class QRadioButton;
class QSplitter;

namespace reports {

// The column choice of one grid: a panel of check boxes and "Tamam".
struct ColumnChoice {
    QFrame* panel = nullptr;
    std::vector<std::pair<QCheckBox*, int>> boxes;   // box, grid column
    QPushButton* Tamam = nullptr;
};

class TFORM_MAL_SARZ_LISTESI2 : public lists::ListWindow {
    Q_OBJECT
public:
    TFORM_MAL_SARZ_LISTESI2();

    lists::ListGrid& Mallar() { return grid(0); }
    lists::ListGrid& Alislar() { return grid(1); }
    lists::ListGrid& Satislar() { return grid(2); }
    bool batchMode() const { return m_batchMode; }

    QLineEdit* Edit_ToplamAlislar = nullptr;
    QLineEdit* Edit_ToplamSatislar = nullptr;
    QRadioButton* RB_Stokdaki = nullptr;
    QRadioButton* RB_Tamami = nullptr;
    QRadioButton* RB_Yatay = nullptr;
    QRadioButton* RB_Dikey = nullptr;
    QSplitter* Splitter = nullptr;
    QLabel* Title_Ilaclar = nullptr;
    QLabel* Title_Giris = nullptr;
    QLabel* Title_Cikis = nullptr;
    ColumnChoice Choice_Mal, Choice_Giris, Choice_Cikis;
    QLineEdit* DBEdit_BAYI_ADI = nullptr;

protected:
    void buildStatements() override;
    void afterOpen() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void goodsChanged();
    void purchaseChosen(int row);
    // False when the user stopped the sales' read.
    bool loadSales(const std::optional<int>& purchaseRow);
    // The batch columns of the sales shown or hidden as the mode says.
    void showBatchColumns(bool batchMode);
    void showChoice(ColumnChoice& choice, lists::ListGrid& g);
    void arrange();

    std::vector<QLineEdit*> m_dealerBoxes;
    std::vector<const char*> m_dealerColumns;
    bool m_batchMode = false;
    // The goods row whose purchases and sales are shown: a read of another
    // row's that the user stops goes back to it.
    int m_goodsRow = -1;
    bool m_all = false;
    bool m_registered = true;   // the start's list, until a radio button is chosen
};

extern QPointer<TFORM_MAL_SARZ_LISTESI2> FORM_MAL_SARZ_LISTESI2;

QWidget* makeMalSarzListesi2(const QVariantList& args);

}  // namespace reports
