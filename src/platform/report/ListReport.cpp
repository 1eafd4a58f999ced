#include "platform/report/ListReport.h"

#include "platform/text/Format.h"
#include "platform/ui/GridQueryModel.h"

namespace platform::report {

namespace {

constexpr double kLine = 5;   // mm per text line

}  // namespace

PrintForm ListReport::form(const QString& detailSource) const
{
    PrintForm f;
    f.title = jobTitle.isEmpty() ? heading : jobTitle;
    f.detailSource = detailSource;
    if (paper == PaperSize::Letter) {
        f.page.width = 215.9;
        f.page.length = 279.4;
    } else {
        f.page.width = 210;
        f.page.length = 297;
    }
    f.page.orientation = orientation;
    f.page.font = font;
    const double width = f.page.pageWidth() - f.page.leftMargin - f.page.rightMargin;

    // Page header: three fixed lines, then the record's lines.
    Band& header = f.band(BandKind::PageHeader);
    header.height = kLine * (4 + headerLines.size());
    const double third = width / 3;
    f.addItem(BandKind::PageHeader, PrintItem::label({0, 0, third, kLine}, dealerName));
    f.addItem(BandKind::PageHeader, PrintItem::label({third, 0, third, kLine}, heading, Align::Center));
    f.addItem(BandKind::PageHeader, PrintItem::label({2 * third, 0, third, kLine}, branch, Align::Right));
    f.addItem(BandKind::PageHeader,
              PrintItem::label({0, kLine, third, kLine}, text::FormatDateTime(timeFormat, printedAt)));
    f.addItem(BandKind::PageHeader, PrintItem::label({width - 40, kLine, 25, kLine}, pageLabel,
                                                     Align::Right));
    f.addItem(BandKind::PageHeader, PrintItem::systemItem({width - 15, kLine, 15, kLine}, SystemKind::PageNumber));
    PrintItem titleItem = PrintItem::label({0, 2 * kLine, width, kLine}, title, Align::Center);
    titleItem.font = FontStyle{{}, 0, true};
    f.addItem(BandKind::PageHeader, titleItem);
    for (int i = 0; i < headerLines.size(); ++i)
        f.addItem(BandKind::PageHeader, PrintItem::label({0, (3 + i) * kLine, width, kLine}, headerLines[i]));

    // Column header and detail: the columns side by side.
    Band& columnHeader = f.band(BandKind::ColumnHeader);
    columnHeader.height = kLine + 1;
    columnHeader.font.underline = true;
    f.band(BandKind::Detail).height = kLine - 0.5;
    std::map<QString, QRectF> boxes;
    double x = 0;
    for (const ListReportColumn& c : columns) {
        const QRectF box{x, 0, c.width, kLine - 0.5};
        f.addItem(BandKind::ColumnHeader, PrintItem::label(box, c.title, c.align));
        f.addItem(BandKind::Detail, PrintItem::fieldText(box, detailSource, c.field, c.align, c.displayFormat));
        boxes[c.field.toUpper()] = box;
        x += c.width + 2;
    }

    if (!summaryLabel.isEmpty() || !totals.empty() || !summaryLines.isEmpty()) {
        Band& summary = f.band(BandKind::Summary);
        summary.height = kLine * (1 + summaryLines.size()) + 2;
        for (qsizetype i = 0; i < summaryLines.size(); ++i)
            f.addItem(BandKind::Summary,
                      PrintItem::label({0, 1 + kLine * double(i + 1), std::max(x, 25.0), kLine}, summaryLines[i]));
        summary.font.bold = true;
        double firstTotal = x;
        for (const auto& [field, text] : totals) {
            const auto it = boxes.find(field.toUpper());
            if (it == boxes.end())
                continue;
            // Right-aligned under the column; a long text may run to the left.
            const double w = std::max(it->second.width(), 40.0);
            const QRectF box{it->second.right() - w, 1, w, kLine};
            f.addItem(BandKind::Summary, PrintItem::label(box, text, Align::Right));
            firstTotal = std::min(firstTotal, box.left());
        }
        f.addItem(BandKind::Summary, PrintItem::label({0, 1, std::max(firstTotal - 1, 25.0), kLine}, summaryLabel));
    }
    return f;
}

RenderedReport ListReport::render(const RowSource& rows) const
{
    const QString name = QStringLiteral("LIST");
    return platform::report::render(form(name), RowSources{{name, &rows}});
}

QueryRowSource::QueryRowSource(platform::ui::QueryModel& model) : m_model(model)
{
    m_model.fetchAll();
}

int QueryRowSource::rowCount() const { return int(m_model.rows().size()); }

bool QueryRowSource::hasField(const QString& field) const { return m_model.fieldIndex(field) >= 0; }

QVariant QueryRowSource::value(int row, const QString& field) const { return m_model.value(row, field); }

}  // namespace platform::report
