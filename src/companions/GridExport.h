#pragma once
// The file export of the companions' list windows: one grid (or a grid of
// slips with their lines) written as a workbook, text, HTML or XML.
//
// A table is what the grid shows: its visible columns in grid order with
// their titles, every row (all read first) as the cells' display texts, and
// for a two-level grid the rows of each row's own lines.
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace platform::ui {
class DataGrid;
}

namespace companions {

enum class ExportKind { etXLS, etXML, etHTML, etTXT, etPDF, etDOC };

struct ExportTable {
    QStringList fields;   // one per column, the grid's field names
    QStringList titles;
    std::vector<QStringList> rows;
    // Lines of each row (two-level grids); empty, or one entry per row
    // (null: the row has none).
    std::vector<std::shared_ptr<ExportTable>> details;
};

// The grid's visible columns and all its rows (read to the end first).
ExportTable tableOfGrid(platform::ui::DataGrid* grid);

// The save dialog's filter and default suffix of a kind.  The workbook is a
// real .xlsx file.
QString exportFilter(ExportKind kind);
QString exportSuffix(ExportKind kind);

// Writes the table; the workbook through the spreadsheet export of the
// grid.  Answers an error text, empty on success.
QString writeText(const ExportTable& table, const QString& path);
QString writeHtml(const ExportTable& table, const QString& title, const QString& path);
QString writeXml(const ExportTable& table, const QString& path);
QString writeWorkbook(platform::ui::DataGrid* grid, const QString& dealerName, const QString& path);

}  // namespace companions
