#pragma once
// TForm_Komisyoncu_Detay ("Komisyoncu Detay"): one commission agent's
// position over the sub-accounts assigned to the agent: their sales, the
// collections taken at the desk and those taken from the agent, season-end
// collections, balance, overdue debt, discounts, interest and price
// increases, and month tables of sales, collections and discounts.
#include "details/DetailWindow.h"

class QTabWidget;

namespace details {

class TForm_Komisyoncu_Detay : public DetailWindow {
    Q_OBJECT
public:
    explicit TForm_Komisyoncu_Detay(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    platform::ui::DataGrid* RxDBGrid1;   // sales by month
    platform::ui::DataGrid* RxDBGrid2;   // collections by month
    platform::ui::DataGrid* RxDBGrid3;   // discounts by month

protected:
    void computeFigures(platform::db::ReadHandle reader) override;
};

QWidget* makeKomisyoncuDetay(const QVariantList& args);

}  // namespace details
