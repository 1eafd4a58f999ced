#pragma once
// The "Excel" command of the list grids: the grid on screen, with its column
// titles, its rows and a sum row, written into a new workbook that the
// desktop's spreadsheet application then opens.
//
// The sheet (rows and columns from 1): row 1 the dealer name in column 1,
// the date ("dd.mm.yy") in column 8 and the time in column 9; row 3 the
// column titles, blue with white letters; from row 5 one row per model row;
// under them the sum row, teal with white letters, with "=SUM(B5:Bn)" in the
// columns whose tag is 1.  Column widths are the grid's pixels / 7.5, cut
// to whole characters; a column whose tag is above 0 has the format
// "#,##0.00", tag 3 "#,####0.0000".
//
// Numbers go into the sheet as numbers in the column's format, so the
// spreadsheet can add them up; dates as dates ("dd.mm.yyyy", with the time
// when they have one; a date the grid shows empty stays empty); text as the
// grid shows it.  Columns the grid hides stay out.
// A list without rows gets 0 in its sum cells rather than a formula: a sum
// over rows 5 to 4 would take in the sum cell itself.
#include <QDateTime>
#include <QString>

#include <functional>

namespace platform::ui {

class DataGrid;

// Writes the grid's shown columns (grid order) and every row of its model
// (QueryModel::eachRow: a list not all read is read again row by row and
// written in the library's constant-memory mode, texts inline, nothing of it
// held) into a new workbook in the temporary
// folder and opens it; failures are told in the system's messages.
// `dealerName` heads the sheet.  When nothing opens it, the workbook is
// moved to the user's documents folder and the message names the file.
void exportGridToSpreadsheet(DataGrid* grid, const QString& dealerName);

// The workbook of the grid written to `path`; `now` gives the date and time
// of the first row.  False when the file cannot be written.
bool writeGridWorkbook(DataGrid* grid, const QString& dealerName, const QString& path,
                       const QDateTime& now = QDateTime::currentDateTime());

// How a written workbook is opened: by default the desktop's application
// registered for it.  Answers false when nothing could open it.  Installing
// a function (tests do) answers the one before; an empty one restores the
// desktop's.
using WorkbookOpener = std::function<bool(const QString& path)>;
WorkbookOpener setWorkbookOpener(WorkbookOpener opener);

// The sheet's letter of column n (1-based): "A".."Z", "AA".."AZ", ...
QString excelColumnLetter(int column);

}  // namespace platform::ui
