#include "platform/ui/SpreadsheetExport.h"

#include "platform/ui/DataGrid.h"

namespace platform::ui {

void exportGridToSpreadsheet(DataGrid*, const QString&) {}

QString excelColumnLetter(int column)
{
    QString letters;
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

}  // namespace platform::ui
