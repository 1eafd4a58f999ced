/*
 * Makes grids of receivables and works out the figures that go with them. Each grid carries its
 * own model over the shared database connection, and its rows come either from a statement, run by
 * listReceivables, or from memory, handed over by showRows. Both answer the sum of the amounts,
 * which a window can pass on to showCountAndTotal for its labels.
 */
#include "collections/CardReceivableViews.h"

#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridQueryModel.h"

#include <QLabel>

namespace collections {

platform::ui::DataGrid* makeReceivableGrid(QWidget* parent, const char* name,
                                           std::vector<platform::ui::GridColumn> columns)
{
    auto* grid = new platform::ui::DataGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    // The grid is the model's parent, so the model is deleted with it.
    auto* model = new platform::ui::QueryModel(data::dm().IBDatabase_ZELP, grid);
    grid->setColumns(std::move(columns));
    grid->setQueryModel(model);
    return grid;
}

std::vector<platform::ui::GridColumn> receivableColumns()
{
    return {
        {.field = "ISLEM_TARIH", .title = "İşlem Tarihi", .width = 80, .displayFormat = "dd.MM.yy"},
        {.field = "MUSTERI", .title = "Müşteri", .width = 200},
        {.field = "VADE_TARIHI", .title = "Vade", .width = 80, .displayFormat = "dd.MM.yy"},
        {.field = "MEBLAG", .title = "Meblağ", .width = 100, .displayFormat = ",0.00", .tag = 1},
    };
}

ListedTotals listReceivables(platform::ui::DataGrid* grid, const data::Statement& statement)
{
    platform::ui::QueryModel* model = grid->queryModel();
    data::applyStatement(*model, statement);
    model->open();
    // An opened model may hold its first page alone; without this, count and total would leave out
    // the rows not yet read.
    model->fetchAll();
    ListedTotals t;
    t.count = model->rowCount();
    for (int r = 0; r < t.count; ++r)
        t.total += model->value(r, QStringLiteral("MEBLAG")).toDouble();
    return t;
}

double showRows(platform::ui::DataGrid* grid, const QStringList& fields, std::vector<std::vector<QVariant>> rows,
                const QString& amountField)
{
    // amountField must be among `fields`, as its position indexes every row unchecked. The sum is
    // taken before the rows are moved into the model: 10 and 2.5 answer 12.5, no rows 0.
    const int amount = int(fields.indexOf(amountField));
    double sum = 0;
    for (const auto& row : rows)
        sum += row[size_t(amount)].toDouble();
    grid->queryModel()->setRows(fields, std::move(rows));
    return sum;
}

void showCountAndTotal(QLabel* count, QLabel* total, int n, double amount)
{
    count->setText(QString::number(n));
    total->setText(platform::text::Format(QStringLiteral("%0.2n"), {amount}));
}

}  // namespace collections
