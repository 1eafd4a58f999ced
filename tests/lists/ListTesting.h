#pragma once
// What the list window tests read off a window: a grid's column with every
// row read, and the text of what "Yazdır" prints.
#include "../platform/report/PdfText.h"
#include "lists/frame/ListWindow.h"
#include "platform/report/Painter.h"

#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QVariant>

#include <vector>

namespace listtesting {

// The values of a field in every row, the rest of the rows read first.
inline std::vector<QVariant> columnValues(lists::ListGrid& g, const QString& field)
{
    g.model->fetchAll();
    std::vector<QVariant> out;
    for (int row = 0; row < g.model->rowCount(); ++row)
        out.push_back(g.model->value(row, field));
    return out;
}

// A field's cells as the grid shows them, in its display format, every row
// read first.
inline QStringList shownColumn(lists::ListGrid& g, const QString& field)
{
    g.model->fetchAll();
    QStringList out;
    const int column = g.grid->columnOf(field);
    for (int row = 0; row < g.grid->model()->rowCount(); ++row)
        out << g.grid->model()->index(row, column).data().toString();
    return out;
}

inline std::vector<int> intColumn(lists::ListGrid& g, const QString& field)
{
    std::vector<int> out;
    for (const QVariant& v : columnValues(g, field))
        out.push_back(v.toInt());
    return out;
}

inline QStringList textColumn(lists::ListGrid& g, const QString& field)
{
    QStringList out;
    for (const QVariant& v : columnValues(g, field))
        out << v.toString();
    return out;
}

// A left click on "Yazdır" printing to PDF in the folder, read back; empty
// unless it printed exactly one job.
inline QString printedText(lists::ListWindow* w, const QString& folder)
{
    platform::report::PdfTarget pdf(folder);
    lists::ListWindow::setPrintTarget(&pdf);
    QTest::mouseClick(w->Btn_Yazdir, Qt::LeftButton);
    lists::ListWindow::setPrintTarget(nullptr);
    return pdf.jobs().size() == 1 ? pdfText(pdf.jobs()[0].path) : QString();
}

}  // namespace listtesting
