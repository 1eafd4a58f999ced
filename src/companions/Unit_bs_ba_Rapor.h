#pragma once
// The BS-BA report ("BS-BA Raporu"): for a date range, the suppliers whose
// purchase invoices (BA) and the customers, by tax number, whose sales
// invoices (BS) add up to more than a lower limit.  A double click on a row
// brings the invoices of that firm or tax number to the front, whatever
// their dates; "Kapat" puts them back.
#include "companions/CompanionListWindow.h"

#include <QStringList>

#include <functional>
#include <vector>

class QLabel;
class QStackedWidget;
class QTabWidget;

namespace lists {
class ListStatement;
}
namespace platform::ui {
class CurrencyEdit;
class DataGrid;
class DateEdit;
class QueryModel;
struct GridColumn;
}

namespace companions {

// A grid with its footer: the count of rows and the sums of some columns,
// which come with the rows.
struct FooterGrid {
    platform::ui::DataGrid* grid = nullptr;
    platform::ui::QueryModel* model = nullptr;
    QLabel* count = nullptr;             // "Adet : n"
    QStringList sumFields;
    QStringList sumFormats;
    std::vector<QLabel*> sums;
    void open(const lists::ListStatement& statement);
    void showFooter();
};

class TForm_bs_ba_Rapor : public CompanionListWindow {
    Q_OBJECT
public:
    TForm_bs_ba_Rapor(platform::db::Connection& database, StatusLabels status, QWidget* parent = nullptr);

    QString exportTitle() const override;
    void Act_LISTExecute() override;

    platform::ui::DateEdit* ILK_TARIH = nullptr;
    platform::ui::DateEdit* SON_TARIH = nullptr;
    platform::ui::CurrencyEdit* SINIR = nullptr;     // "Alt sınır"
    QTabWidget* Pages = nullptr;
    QStackedWidget* BaStack = nullptr;   // the BA grid, or the purchase invoices in front
    QStackedWidget* BsStack = nullptr;
    FooterGrid Ba, Bs, BaInvoices, BsInvoices;

    // The drill-downs of the current rows.
    void cxGridDBTableView1DblClick();
    void cxGrid2DBTableView1DblClick();

protected:
    platform::ui::DataGrid* exportGrid() override;

private:
    void FormCreate();
    // Opens a list; when it fails because its procedure is missing, installs
    // the procedure and opens it again.  False when it stays closed.
    bool openFirst(FooterGrid& list, const lists::ListStatement& statement, const QString& procedure,
                   const QString& building, const QString& updating);
    QWidget* makePage(FooterGrid& list, FooterGrid& invoices, QStackedWidget** stack, const QString& panelCaption,
                      std::vector<platform::ui::GridColumn> columns, std::vector<platform::ui::GridColumn> invoiceColumns,
                      const QStringList& invoiceSums);
    // The invoices behind the list's current row (one with a total) in front
    // of the list.
    void showInvoices(FooterGrid& list, FooterGrid& invoices, QStackedWidget* stack,
                      const std::function<lists::ListStatement(int row)>& statement);
};

}  // namespace companions
