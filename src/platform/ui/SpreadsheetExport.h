#pragma once
// The "Excel" command of the list grids: the grid on screen, with its column
// titles, its rows and a sum row, written into a new workbook that the
// desktop's spreadsheet application then opens.
#include <QString>

namespace platform::ui {

class DataGrid;

// Writes the grid's columns (grid order, hidden ones included) and every
// row of its model into a new workbook and opens it; failures are told in
// the system's messages.  `dealerName` heads the sheet.
void exportGridToSpreadsheet(DataGrid* grid, const QString& dealerName);

// The sheet's letter of column n (1-based): "A".."Z", "AA".."AZ", ...
QString excelColumnLetter(int column);

}  // namespace platform::ui
