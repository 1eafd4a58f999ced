#pragma once
// The warehouse split of one purchase line ("e-vorn Depo İşlem"): up to ten
// shares of the line's quantity sent to other warehouses; the rest stays in
// the default warehouse.  The dialog works on a copy of the line's shares
// and writes them into the line only on "Tamam", when they add up to no
// more than the line's quantity (compared in cents).
#include "purchases/engine/EntryReads.h"
#include "purchases/engine/PurchaseLines.h"

#include <QDialog>

class QAction;
class QLabel;
class QPushButton;

namespace platform::ui {
class LineGrid;
}

namespace purchases {

class WarehouseSplitDialog : public QDialog {
    Q_OBJECT
public:
    WarehouseSplitDialog(Track track, PurchaseLine& line, QWidget* parent = nullptr);

    enum Col { ColNo, ColDepo, ColAdet };

    QLabel* ST_MalAdi;
    QLabel* ST_Adet;
    QLabel* ST_Fiyat;
    QLabel* ST_Tutar;
    QLabel* ST_Kalan;
    QLabel* ST_Dagitilan;
    QLabel* Label_DepoStok;   // the heading "Depo Stok"
    QLabel* ST_DepoStok;
    platform::ui::LineGrid* SG_DepoIslem;
    QPushButton* BitBtn_Tamam;
    QPushButton* BitBtn_Cik;
    QAction* Action_Tamam;
    QAction* Action_Cik;
    QAction* Action_Vazgec;

    // The shares as edited so far.
    const WarehouseShares& shares() const { return m_shares; }
    bool changed() const { return m_changed; }
    double distributed() const { return distributedOf(m_shares); }
    double remaining() const { return m_line.adet - distributed(); }

    void Action_TamamExecute();
    void Action_VazgecExecute();
    // "Çık": asks when a share was changed; Yes closes without writing back.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFigures();
    void buildGrid();
    void buildCommands();
    void buildLayout();
    void showShares();
    void showFigures();
    void showStock(int line);
    bool editorEnter(int line, int col, const QString& text);
    void gridEnter(int line, int col);
    void restoreStored();

    Track m_track;
    PurchaseLine& m_line;
    WarehouseShares m_shares;
    std::vector<Warehouse> m_depots;   // the warehouse editor's list
    bool m_changed = false;
};

class TForm_AlisFatura_Depo : public WarehouseSplitDialog {
    Q_OBJECT
public:
    explicit TForm_AlisFatura_Depo(PurchaseLine& line, QWidget* parent = nullptr)
        : WarehouseSplitDialog(Track::Invoiced, line, parent)
    {
    }
};

class TForm_AlisGFatura_Depo : public WarehouseSplitDialog {
    Q_OBJECT
public:
    explicit TForm_AlisGFatura_Depo(PurchaseLine& line, QWidget* parent = nullptr)
        : WarehouseSplitDialog(Track::Order, line, parent)
    {
    }
};

}  // namespace purchases
