#pragma once
// The two cost panels of the desk collection: the cost list ("Maliyet
// Listesi": a net and a gross page over the sold lines) and the cost
// totals ("Maliyet Toplam": one row per cost basis with the margin "Oran"
// and the "Tahsilat" buttons that propose a payment).  Both read
// EKHESAP_MAL_MALIYET through sales/engine/CostViews.h.
#include "collections/engine/CostViews.h"

#include <QFrame>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace platform::ui {
class DataGrid;
class QueryModel;
}  // namespace platform::ui

namespace collections {

class TMaliyetListesiPanel : public QFrame {
    Q_OBJECT
public:
    explicit TMaliyetListesiPanel(QWidget* parent);

    QTabWidget* PageControl;    // "NET MALIYET", "BRUT MALIYET"
    platform::ui::DataGrid* Grid_Net;
    platform::ui::DataGrid* Grid_Brut;
    QCheckBox* CheckBox1;       // "Ödenmemiş" of the net page
    QCheckBox* CheckBox2;       // the same on the gross page
    QLabel *Label_NetSatis, *Label_NetMaliyet, *Label_NetFark, *Label_NetYuzde;
    QLabel *Label_BrutSatis, *Label_BrutMaliyet, *Label_BrutFark, *Label_BrutYuzde;

    // Shows or refreshes the list of the sub-account; false (the message
    // shown, the panel hidden) when a cost sum is 0 or the rows cannot be read.
    bool Action_Maliyet_listesiExecute(int ekHesap);
    int rowCount() const;

private:
    void ticked(bool unpaid);

    platform::ui::QueryModel* m_net = nullptr;
    platform::ui::QueryModel* m_brut = nullptr;
    int m_ekHesap = 0;
};

class TMaliyetToplamPanel : public QFrame {
    Q_OBJECT
public:
    explicit TMaliyetToplamPanel(QWidget* parent);

    QLabel *Label_Bakiye;
    QLabel *Label_NetMaliyet, *Label_NetYuzde, *Label_NetFark, *Label_NetHesap, *Label_NetFark2;
    QLabel *Label_BrutMaliyet, *Label_BrutYuzde, *Label_BrutFark, *Label_BrutHesap, *Label_BrutFark2;
    QDoubleSpinBox* EDT_YUZDE;  // "Oran"
    QPushButton* BitBtn3;       // "Tahsilat" of the net row
    QPushButton* BitBtn4;       // "Tahsilat" of the gross row
    QPushButton* BitBtn2;       // "Kapat"

    // F10: hides a shown panel; otherwise computes and shows it.  false when
    // it failed (the message shown).
    bool Action_MaliyetToplamlarExecute(int ekHesap);
    const CostTotals& totals() const { return m_t; }

signals:
    // "Tahsilat": the amount to put into the payment box.
    void amountProposed(double amount);

private:
    void EDT_YUZDEChange();

    CostTotals m_t;
};

}  // namespace collections
