#pragma once
// The "Excel" command of the list windows: the grid on screen into a new
// workbook headed by the dealer's name.
namespace platform::ui {
class DataGrid;
}

namespace shell {

// For the list grids and the plain grids alike: the dealer name of the
// settings row as it is at the export.
void ExportRxDBGridToExcel(platform::ui::DataGrid* grid);

}  // namespace shell
