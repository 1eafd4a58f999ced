#include "platform/ui/SpreadsheetExport.h"

#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

#include <xlsxwriter.h>

#include <memory>
#include <vector>

namespace platform::ui {

namespace {

const QString kExcelAcilamiyor = QStringLiteral("Excel Açılamıyor... Lütfen kontrol ediniz.");
const QString kExcelYukluDegil = QStringLiteral("Excel yüklü değil.");

// Colours in RGB (the spreadsheet's own numbers keep red in the low byte).
constexpr lxw_color_t kBlue = 0x0000FF;
constexpr lxw_color_t kTeal = 0x008080;
constexpr lxw_color_t kWhite = 0xFFFFFF;

constexpr int kTitleRow = 2;   // zero-based: row 3
constexpr int kFirstDataRow = 4;

WorkbookOpener& opener()
{
    static WorkbookOpener current;
    return current;
}

bool openWithDesktop(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

// The number format of a column by its tag; nullptr: the sheet's default.
const char* numberFormat(int tag)
{
    if (tag == 3)
        return "#,####0.0000";
    return tag > 0 ? "#,##0.00" : nullptr;
}

struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const
    {
        if (workbook)
            workbook_close(workbook);
    }
};

}  // namespace

bool writeGridWorkbook(DataGrid* grid, const QString& dealerName, const QString& path, const QDateTime& now)
{
    QueryModel* model = grid->queryModel();
    // The columns the grid shows, in its order.
    std::vector<GridColumn> columns;
    for (const GridColumn& column : grid->columns())
        if (column.visible)
            columns.push_back(column);

    // A list whose rows are not all on hand may run over the whole books:
    // its rows are read again one at a time and each sheet row is written
    // out as it comes (the library's constant-memory mode, texts inline),
    // so that neither the grid nor the workbook holds them all.
    const bool streamed = model && model->canFetchMore();
    const QByteArray fileName = QFile::encodeName(path);
    lxw_workbook_options options{};
    options.constant_memory = streamed ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* workbook = workbook_new_opt(fileName.constData(), &options);
    if (!workbook)
        return false;
    std::unique_ptr<lxw_workbook, WorkbookCloser> closer(workbook);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    if (!sheet)
        return false;

    auto text = [&](int row, int column, const QString& value, lxw_format* format) {
        worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), value.toUtf8().constData(), format);
    };
    text(0, 0, dealerName, nullptr);
    text(0, 7, text::FormatDateTime(QStringLiteral("dd/mm/yy"), now), nullptr);
    text(0, 8, text::FormatDateTime(QStringLiteral("hh:nn:ss"), now), nullptr);

    lxw_format* titleFormat = workbook_add_format(workbook);
    format_set_bg_color(titleFormat, kBlue);
    format_set_font_color(titleFormat, kWhite);

    lxw_format* dateFormat = workbook_add_format(workbook);
    format_set_num_format(dateFormat, "dd.mm.yyyy");
    lxw_format* dateTimeFormat = workbook_add_format(workbook);
    format_set_num_format(dateTimeFormat, "dd.mm.yyyy hh:mm:ss");

    // Per column: the format of its cells and that of its sum cell, and
    // where its field stands in a row.
    std::vector<lxw_format*> cellFormats;
    std::vector<lxw_format*> sumFormats;
    std::vector<int> fieldAt;
    for (size_t c = 0; c < columns.size(); ++c) {
        const GridColumn& column = columns[c];
        const char* numFormat = numberFormat(column.tag);
        lxw_format* cellFormat = nullptr;
        if (numFormat) {
            cellFormat = workbook_add_format(workbook);
            format_set_num_format(cellFormat, numFormat);
        }
        lxw_format* sumFormat = workbook_add_format(workbook);
        format_set_bg_color(sumFormat, kTeal);
        format_set_font_color(sumFormat, kWhite);
        if (numFormat)
            format_set_num_format(sumFormat, numFormat);
        cellFormats.push_back(cellFormat);
        sumFormats.push_back(sumFormat);
        fieldAt.push_back(model ? model->fieldIndex(column.field) : -1);

        text(kTitleRow, int(c), column.title, titleFormat);
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), double(int(column.width / 7.5)), cellFormat);
    }

    // The rows, and the sums of the values written (kept as the sum
    // formulas' last results).
    int rowCount = 0;
    std::vector<double> sums(columns.size(), 0.0);
    const auto writeRow = [&](const std::vector<QVariant>& values) {
        const auto row = lxw_row_t(kFirstDataRow + rowCount);
        ++rowCount;
        for (size_t c = 0; c < columns.size(); ++c) {
            if (fieldAt[c] < 0 || size_t(fieldAt[c]) >= values.size())
                continue;
            const QVariant& value = values[size_t(fieldAt[c])];
            if (value.isNull())
                continue;
            if (text::isNumber(value)) {
                sums[c] += value.toDouble();
                worksheet_write_number(sheet, row, lxw_col_t(c), value.toDouble(), cellFormats[c]);
            } else if (value.typeId() == QMetaType::QString) {
                text(int(row), int(c), value.toString(), cellFormats[c]);
            } else if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
                // A date the grid shows empty stays empty; any other is a
                // date of the sheet.
                if (text::formatDisplay(columns[c].displayFormat, value).trimmed().isEmpty())
                    continue;
                const QDateTime at = value.typeId() == QMetaType::QDate ? value.toDate().startOfDay()
                                                                           : value.toDateTime();
                lxw_datetime when{at.date().year(), at.date().month(), at.date().day(), at.time().hour(),
                                  at.time().minute(), double(at.time().second())};
                worksheet_write_datetime(sheet, row, lxw_col_t(c), &when,
                                         at.time() == QTime(0, 0) ? dateFormat : dateTimeFormat);
            } else {
                text(int(row), int(c), text::formatDisplay(columns[c].displayFormat, value), cellFormats[c]);
            }
        }
    };
    if (model)
        model->eachRow(writeRow);

    const auto sumRow = lxw_row_t(kFirstDataRow + rowCount);
    for (size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].tag != 1) {
            worksheet_write_blank(sheet, sumRow, lxw_col_t(c), sumFormats[c]);
            continue;
        }
        if (rowCount == 0) {
            worksheet_write_number(sheet, sumRow, lxw_col_t(c), 0, sumFormats[c]);
            continue;
        }
        const QString letter = excelColumnLetter(int(c) + 1);
        const QString formula =
            QStringLiteral("=SUM(%1%2:%1%3)").arg(letter).arg(kFirstDataRow + 1).arg(kFirstDataRow + rowCount);
        worksheet_write_formula_num(sheet, sumRow, lxw_col_t(c), formula.toUtf8().constData(), sumFormats[c], sums[c]);
    }

    closer.release();
    return workbook_close(workbook) == LXW_NO_ERROR;
}

void exportGridToSpreadsheet(DataGrid* grid, const QString& dealerName)
{
    if (!grid)
        return;
    // A name of its own in the temporary folder (none when that folder does
    // not exist); the file is kept for the user.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    QTemporaryFile reserve(QDir(folder).filePath(QStringLiteral("ZELP-XXXXXX.xlsx")));
    reserve.setAutoRemove(false);
    bool written = false;
    try {
        written = !folder.isEmpty() && reserve.open();
        if (written) {
            reserve.close();
            written = writeGridWorkbook(grid, dealerName, reserve.fileName());
        }
    } catch (const db::DbError& error) {
        QFile::remove(reserve.fileName());
        showDbError(error);
        return;
    }
    if (!written) {
        if (!reserve.fileName().isEmpty())
            QFile::remove(reserve.fileName());
        showInfo(kExcelAcilamiyor);
        return;
    }
    const WorkbookOpener& open = opener();
    if (open ? open(reserve.fileName()) : openWithDesktop(reserve.fileName()))
        return;
    // Nothing opens it: the workbook goes where the user keeps files, out of
    // the temporary folder, and the message says where.
    QString kept = reserve.fileName();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir().mkpath(documents)) {
        const QString target = QDir(documents).filePath(
            QStringLiteral("ZELP-%1.xlsx").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"))));
        if (!QFileInfo::exists(target) && QFile::rename(kept, target))
            kept = target;
    }
    showInfo(kExcelYukluDegil + QStringLiteral("\r\nÇalışma kitabı şu dosyaya yazıldı:\r\n")
             + QDir::toNativeSeparators(kept));
}

WorkbookOpener setWorkbookOpener(WorkbookOpener replacement)
{
    WorkbookOpener previous = std::move(opener());
    opener() = std::move(replacement);
    return previous;
}

QString excelColumnLetter(int column)
{
    QString letters;
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

}  // namespace platform::ui
