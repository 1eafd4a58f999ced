#pragma once
// TForm_EkHesap_Detay ("Ek Hesap Detay"): one sub-account's owner, partner,
// agent, adviser and barcode; its sales, collections, balance, overdue debt,
// discounts, returns, interest and price increases with their shares of the
// sales; month tables of sales, collections and discounts.
#include "details/DetailWindow.h"

#include <QPointer>

class QGroupBox;
class QLayout;
class QTabWidget;

namespace details {

class TForm_EkHesap_Detay : public DetailWindow {
    Q_OBJECT
public:
    explicit TForm_EkHesap_Detay(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    platform::ui::DataGrid* RxDBGrid2;   // sales by month
    platform::ui::DataGrid* RxDBGrid1;   // collections by month
    platform::ui::DataGrid* RxDBGrid3;   // discounts by month

protected:
    void computeFigures(platform::db::ReadHandle reader) override;

private:
    // The window's parts, made by the constructor.
    QLayout* makeHeader();
    void makePages();
    QWidget* makeCustomerPage();
    QGroupBox* makeChartBox();
    QGroupBox* makeAnalysisBox();
    void setUpDrillDowns();
};

QWidget* makeEkHesapDetay(const QVariantList& args);

}  // namespace details
