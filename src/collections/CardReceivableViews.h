#pragma once
// What the two card-receivable windows share: the grid of receivables
// ("İşlem Tarihi", "Müşteri", "Vade", "Meblağ"), filled from its statement,
// and the count and total figures of a grid.
#include "collections/engine/CardReceivables.h"
#include "platform/ui/GridColumn.h"

#include <QStringList>
#include <QVariant>

#include <vector>

class QLabel;
class QWidget;

namespace platform::ui {
class DataGrid;
class QueryModel;
}

namespace collections {

// A grid over its own model; `columns` as the window shows them.
platform::ui::DataGrid* makeReceivableGrid(QWidget* parent, const char* name,
                                           std::vector<platform::ui::GridColumn> columns);
std::vector<platform::ui::GridColumn> receivableColumns();

// Lists the receivables of the statement; answers their count and total.
struct ListedTotals {
    int count = 0;
    double total = 0;
};
ListedTotals listReceivables(platform::ui::DataGrid* grid, const data::Statement& statement);

// The in-memory rows of a grid's model; answers the sum of `amountField`.
double showRows(platform::ui::DataGrid* grid, const QStringList& fields, std::vector<std::vector<QVariant>> rows,
                const QString& amountField);

// "Adet" and "Toplam " figures.
void showCountAndTotal(QLabel* count, QLabel* total, int n, double amount);

}  // namespace collections
