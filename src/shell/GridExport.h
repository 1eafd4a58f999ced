#pragma once
// The "Excel" command of the list windows: the grid on screen into a new
// workbook headed by the dealer's name.
namespace platform::ui {
class DataGrid;
}

namespace shell {

// For the list grids: the dealer name of the data module's settings row.
void ExportRxDBGridToExcel(platform::ui::DataGrid* grid);
// For the plain grids: the dealer name held in ProgramOptions.
void ExportDBGridToExcel(platform::ui::DataGrid* grid);

}  // namespace shell
