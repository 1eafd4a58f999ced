#include "shell/GridExport.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/SpreadsheetExport.h"

namespace shell {

void ExportRxDBGridToExcel(platform::ui::DataGrid* grid)
{
    platform::ui::exportGridToSpreadsheet(grid, data::ZELPData->DealerName());
}

}  // namespace shell
