/*
 * Turns a grid into a plain table of texts and writes it as tab-separated text, HTML or XML; a
 * workbook is written straight from the grid instead. tableOfGrid() fixes the columns and rows,
 * and the writers know nothing of the grid after that. HTML and XML also nest a row's detail
 * table, by recursion. Each writer answers an empty string for success and an error text
 * otherwise, and the three table writers replace the target only at a successful commit.
 */
#include "companions/GridExport.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/SpreadsheetExport.h"

#include <QFile>
#include <QHeaderView>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamWriter>

namespace companions {

namespace grid_export {

// Tab-separated text: no cell holds a tab or a line break.
QString plainCell(QString text)
{
    // Each character becomes one space, so a CR LF pair leaves two.
    text.replace(u'\t', u' ');
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// An XML element name of a field: letters, digits and '_' only.
QString xmlName(const QString& field)
{
    QString name;
    // The limit of 128 shuts out letters such as İ, which isLetterOrNumber() alone would accept:
    // "FİYAT 1" becomes "F_YAT_1".
    for (const QChar c : field)
        name += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'_' ? c : u'_';
    // An XML name cannot begin with a digit, so "2FIYAT" becomes "F2FIYAT". A leading underscore
    // gets the letter too, and an empty field name becomes "F".
    if (name.isEmpty() || !name.at(0).isLetter())
        name.prepend(u'F');
    return name;
}

void htmlTable(QTextStream& out, const ExportTable& table)
{
    out << "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n<tr>";
    for (const QString& t : table.titles)
        out << "<th>" << t.toHtmlEscaped() << "</th>";
    out << "</tr>\n";
    for (size_t r = 0; r < table.rows.size(); ++r) {
        out << "<tr>";
        for (const QString& cell : table.rows[r])
            out << "<td>" << cell.toHtmlEscaped() << "</td>";
        out << "</tr>\n";
        // details may be shorter than rows or have no table for a row, so the index is tested
        // before the entry. The nested table gets a row of its own behind an empty first cell:
        // with five titles it spans four columns, and qMax keeps the span at 1 or more for narrow
        // tables.
        if (r < table.details.size() && table.details[r] && !table.details[r]->rows.empty()) {
            out << "<tr><td></td><td colspan=\"" << qMax(1, int(table.titles.size()) - 1) << "\">\n";
            htmlTable(out, *table.details[r]);
            out << "</td></tr>\n";
        }
    }
    out << "</table>\n";
}

// Writes one element per row with one child per field, then any detail rows as LINE elements
// inside LINES, at whatever depth they nest. The writer escapes the cell texts itself, so they are
// passed as they are.
void xmlRows(QXmlStreamWriter& xml, const ExportTable& table, const QString& element)
{
    for (size_t r = 0; r < table.rows.size(); ++r) {
        xml.writeStartElement(element);
        // Stops at the shorter of the two lists, so a row with fewer cells than fields is written
        // without the missing ones.
        for (int c = 0; c < table.fields.size() && c < table.rows[r].size(); ++c)
            xml.writeTextElement(xmlName(table.fields[c]), table.rows[r][c]);
        if (r < table.details.size() && table.details[r] && !table.details[r]->rows.empty()) {
            xml.writeStartElement(QStringLiteral("LINES"));
            xmlRows(xml, *table.details[r], QStringLiteral("LINE"));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
}

// QSaveFile collects the output in a temporary file and commit() moves it to the path. If it
// fails, or is never reached, an existing file there stays as it was.
QString commit(QSaveFile& file)
{
    if (!file.commit())
        return file.errorString();
    return {};
}

}  // namespace grid_export

// The grid must not be null; one without a query model gives an empty table.
ExportTable tableOfGrid(platform::ui::DataGrid* grid)
{
    ExportTable table;
    platform::ui::QueryModel* model = grid->queryModel();
    if (!model)
        return table;
    // The model may hold only the rows loaded so far. This has to come before rowCount() is read,
    // or the export would end at the last row loaded.
    if (model->isOpen())
        model->fetchAll();
    QHeaderView* header = grid->horizontalHeader();
    std::vector<int> columns;
    // Goes by visual position, so the file has the columns in the order the user sees and without
    // hidden ones. The logical numbers are kept in columns so that each row's cells line up with
    // fields and titles.
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (grid->isColumnHidden(logical))
            continue;
        columns.push_back(logical);
        table.fields << model->columns().at(size_t(logical)).field;
        table.titles << model->headerData(logical, Qt::Horizontal).toString();
    }
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        for (const int c : columns)
            row << model->data(model->index(r, c)).toString();
        table.rows.push_back(row);
    }
    return table;
}

// Each pattern has to agree with exportSuffix(), which supplies the ending for a name typed
// without one.
QString exportFilter(ExportKind kind)
{
    switch (kind) {
    case ExportKind::etXLS: return QStringLiteral("XLS Dosya (*.xlsx)");
    case ExportKind::etXML: return QStringLiteral("XML Dosya (*.xml)");
    case ExportKind::etHTML: return QStringLiteral("HTML Dosya (*.html)");
    case ExportKind::etTXT: return QStringLiteral("TXT Dosya (*.txt)");
    case ExportKind::etPDF: return QStringLiteral("PDF Dosya (*.pdf)");
    case ExportKind::etDOC: return QStringLiteral("DOC Dosya (*.doc)");
    }
    return {};
}

QString exportSuffix(ExportKind kind)
{
    switch (kind) {
    case ExportKind::etXLS: return QStringLiteral("xlsx");
    case ExportKind::etXML: return QStringLiteral("xml");
    case ExportKind::etHTML: return QStringLiteral("html");
    case ExportKind::etTXT: return QStringLiteral("txt");
    case ExportKind::etPDF: return QStringLiteral("pdf");
    case ExportKind::etDOC: return QStringLiteral("doc");
    }
    return {};
}

// The file is not opened in text mode, so the CR LF written after each line reaches the disk
// unchanged on every platform.
QString writeText(const ExportTable& table, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QTextStream out(&file);
    auto line = [&out](const QStringList& cells) {
        QStringList plain;
        for (const QString& c : cells)
            plain << grid_export::plainCell(c);
        out << plain.join(u'\t') << "\r\n";
    };
    line(table.titles);
    for (const QStringList& row : table.rows)
        line(row);
    // The stream buffers its text; without the flush the commit could leave out the last part.
    out.flush();
    return grid_export::commit(file);
}

QString writeHtml(const ExportTable& table, const QString& title, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QTextStream out(&file);
    out << "<!DOCTYPE html>\n<html>\n<head><meta charset=\"utf-8\"><title>" << title.toHtmlEscaped()
        << "</title></head>\n<body>\n";
    grid_export::htmlTable(out, table);
    out << "</body>\n</html>\n";
    // Needed before the commit for the same reason as in writeText().
    out.flush();
    return grid_export::commit(file);
}

QString writeXml(const ExportTable& table, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    // XML allows a single root element, so the rows need this one around them, even when there are
    // none.
    xml.writeStartElement(QStringLiteral("ROWS"));
    grid_export::xmlRows(xml, table, QStringLiteral("ROW"));
    xml.writeEndElement();
    xml.writeEndDocument();
    return grid_export::commit(file);
}

// writeGridWorkbook() answers only yes or no, so the error text is made here to fit the convention
// of the other writers.
QString writeWorkbook(platform::ui::DataGrid* grid, const QString& dealerName, const QString& path)
{
    if (!platform::ui::writeGridWorkbook(grid, dealerName, path))
        return QStringLiteral("%1 dosyası yazılamadı.").arg(path);
    return {};
}

}  // namespace companions
