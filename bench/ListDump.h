#pragma once
// A list window's grid (the first unless named) as it shows it, written to a file: every row
// (the rest read first), each column's text as drawn and the row's record
// number, then the text of each figure box of the window and the width of
// each column as drawn.  Two builds' files
// of the same books compare the lists row by row.  Written only when the
// environment names a folder (BENCH_DUMP), the file named after the case.
#include "lists/frame/ListWindow.h"
#include "platform/ui/GridQueryModel.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextStream>

namespace bench {

// The file of the case `name` in BENCH_DUMP, opened afresh; false when no
// folder is named or the file cannot be written.
inline bool openDump(QFile& f, const QString& name)
{
    const QString folder = qEnvironmentVariable("BENCH_DUMP");
    if (folder.isEmpty())
        return false;
    QString file = name;
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    f.setFileName(QDir(folder).filePath(file + QStringLiteral(".txt")));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

// A grid model's rows, all read, each column's text as shown.
inline void dumpModel(platform::ui::QueryModel& model, const QString& name)
{
    QFile f;
    if (!openDump(f, name))
        return;
    QTextStream s(&f);
    model.fetchAll();
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int c = 0; c < model.columnCount(); ++c)
            s << model.data(model.index(row, c), Qt::DisplayRole).toString() << '\t';
        s << '\n';
    }
}

inline void dumpList(lists::ListWindow* w, const QString& name, int gridIndex = 0)
{
    QFile f;
    if (!openDump(f, name))
        return;
    QTextStream s(&f);
    lists::ListGrid& g = w->grid(gridIndex);
    g.model->fetchAll();
    for (int row = 0; row < g.model->rowCount(); ++row) {
        for (int c = 0; c < g.model->columnCount(); ++c)
            s << g.model->data(g.model->index(row, c), Qt::DisplayRole).toString() << '\t';
        if (!g.recordField.isEmpty())
            s << g.model->value(row, g.recordField).toString();
        s << '\n';
    }
    for (QLineEdit* e : w->findChildren<QLineEdit*>())
        s << e->objectName() << '=' << e->text() << '\n';
    // The columns as drawn: a width changed is a text cut or spread otherwise.
    for (int c = 0; c < g.model->columnCount(); ++c)
        s << g.model->columns()[size_t(c)].field << " width " << g.grid->columnWidth(c) << '\n';
}

}  // namespace bench
