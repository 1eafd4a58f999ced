#include "shell/GridExport.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/SpreadsheetExport.h"

namespace shell {

void ExportRxDBGridToExcel(platform::ui::DataGrid* grid)
{
    platform::ui::exportGridToSpreadsheet(
        grid, data::ZELPData->IBTable_ZELPAppOptions.value(QStringLiteral("FIRMAADI")).toString());
}

void ExportDBGridToExcel(platform::ui::DataGrid* grid)
{
    platform::ui::exportGridToSpreadsheet(grid, data::ZELPData->ProgramOptions.FIRMAADI);
}

}  // namespace shell
