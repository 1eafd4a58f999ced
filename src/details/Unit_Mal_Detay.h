#pragma once
// TForm_Mal_Detay ("Mal Detay"): one goods item's sales in this branch as
// amounts with their shares of the sales total, its quantities in the
// invoiced book, the order book and both, its costs by the three methods,
// its last purchase prices and month tables of sales, invoiced sales,
// invoiced purchases and order purchases.  A click on a figure shows the
// page that explains it; a double click opens the list behind it, and the
// figures are computed again after the purchase and invoiced-sale lists.
#include "details/DetailWindow.h"
#include "details/engine/MalFigures.h"

class QGroupBox;
class QLayout;
class QTableWidget;
class QTabWidget;

namespace details {

class TForm_Mal_Detay : public DetailWindow {
    Q_OBJECT
public:
    explicit TForm_Mal_Detay(QWidget* parent = nullptr);

    // The quantity table: rows "Normal", "Sipariş", "Toplam" (1 to 3),
    // columns "Devir", "Alış", "A.İade", "M.İade", "Satış", "Stok" (1 to 6).
    enum Row { Normal = 1, Siparis, Toplam };
    enum Column { Devir = 1, Alis, AIade, MIade, Satis, Stok };
    QString cell(int row, int column) const;
    void clickCell(int row, int column);
    void doubleClickCell(int row, int column);

    // The customer returns list of the item (the window's own, not an opener).
    void ShowMalIadeListeleri();

    QTabWidget* PageControl1;
    QTableWidget* StringGrid1;
    platform::ui::DataGrid* RxDBGrid_Satis;
    platform::ui::DataGrid* RxDBGrid_FaturaliSatis;
    platform::ui::DataGrid* RxDBGrid_Alis;
    platform::ui::DataGrid* RxDBGrid_GAlis;

    // The item's RECORD_ID, which the lists behind the figures take.
    int MalNo = 0;

protected:
    void computeFigures(platform::db::ReadHandle reader) override;

private:
    // The window's parts, made by the constructor.
    QLayout* makeHeader();
    QGroupBox* makeChartBox();
    QGroupBox* makeAnalysisBox();
    void makeQuantityTable();
    void makePages();
    QWidget* makeCostsPage();
    void setUpDrillDowns();

    // The figures into their boxes.
    void showCard(const MalFigures& f);
    void showSales(const MalFigures& f);
    void showCosts(const MalFigures& f);

    void showPage(const QString& title);
    // A list of the item through shell::open.
    std::function<void()> opensByNumber(shell::OpenerId id);
    // A modal list, then every figure again.
    void listThenRecompute(shell::OpenerId id);
    // The invoiced purchases (the remaining-goods option off), then every
    // figure again.
    void openPurchases();
};

QWidget* makeMalDetay(const QVariantList& args);

}  // namespace details
