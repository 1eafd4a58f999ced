#include "platform/report/ListReport.h"

#include "platform/text/Format.h"
#include "platform/ui/GridQueryModel.h"

#include <algorithm>
#include <vector>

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

    // Column header and detail: the columns side by side, narrowed together
    // when they would reach past the right margin.
    constexpr double kGap = 2;
    const auto scaleOf = [&](const std::vector<ListReportColumn>& line) {
        double used = 0;
        for (const ListReportColumn& c : line)
            used += c.width;
        const double room = width - kGap * double(std::max<size_t>(line.size(), 1) - 1);
        return used > room && used > 0 ? room / used : 1.0;
    };
    Band& columnHeader = f.band(BandKind::ColumnHeader);
    columnHeader.height = kLine + 1;
    columnHeader.font.underline = true;
    f.band(BandKind::Detail).height = kLine - 0.5;
    std::map<QString, QRectF> boxes;
    double x = 0;
    const auto placeLine = [&](const std::vector<ListReportColumn>& line, double top) {
        const double scale = scaleOf(line);
        double at = 0;
        for (const ListReportColumn& c : line) {
            const QRectF box{at, top, c.width * scale, kLine - 0.5};
            f.addItem(BandKind::ColumnHeader, PrintItem::label(box, c.title, c.align));
            f.addItem(BandKind::Detail, PrintItem::fieldText(box, detailSource, c.field, c.align, c.displayFormat));
            if (!c.field.isEmpty())
                boxes.try_emplace(c.field.toUpper(), box);
            at += box.width() + kGap;
        }
        return at;
    };
    x = placeLine(columns, 0);
    if (!secondLine.empty()) {
        columnHeader.height += kLine;
        f.band(BandKind::Detail).height += kLine;
        x = std::max(x, placeLine(secondLine, kLine));
    }

    const int totalLines = secondTotals.empty() ? 1 : 2;
    if (!summaryLabel.isEmpty() || !totals.empty() || !secondTotals.empty() || !summaryLines.isEmpty()) {
        Band& summary = f.band(BandKind::Summary);
        summary.height = kLine * totalLines + 2 + kLine * double(summaryLines.size());
        summary.font.bold = true;
        double firstTotal = x;
        const auto placeTotals = [&](const std::map<QString, QString>& line, double top) {
            // From the left, each total right-aligned under its column; a long
            // text may reach to the left, never over the total before it.
            std::vector<std::pair<QRectF, QString>> placed;
            for (const auto& [field, text] : line) {
                const auto it = boxes.find(field.toUpper());
                if (it != boxes.end())
                    placed.emplace_back(it->second, text);
            }
            std::sort(placed.begin(), placed.end(),
                      [](const auto& a, const auto& b) { return a.first.right() < b.first.right(); });
            double free = 0;
            for (const auto& [column, text] : placed) {
                const double left = std::max(column.right() - std::max(column.width(), 40.0), free);
                const QRectF box{left, top, column.right() - left, kLine};
                f.addItem(BandKind::Summary, PrintItem::label(box, text, Align::Right));
                firstTotal = std::min(firstTotal, box.left());
                free = box.right() + 1;
            }
        };
        placeTotals(totals, 1);
        placeTotals(secondTotals, 1 + kLine);
        f.addItem(BandKind::Summary, PrintItem::label({0, 1, std::max(firstTotal - 1, 25.0), kLine}, summaryLabel));
        for (int i = 0; i < summaryLines.size(); ++i)
            f.addItem(BandKind::Summary, PrintItem::label({0, 1 + kLine * double(totalLines + i), std::max(x, 60.0), kLine},
                                                          summaryLines[i]));
    }
    return f;
}

RenderedReport ListReport::render(const RowSource& rows) const
{
    const QString name = QStringLiteral("LIST");
    return platform::report::render(form(name), RowSources{{name, &rows}});
}

RenderedReport ListReport::renderStreamed(std::shared_ptr<const RowStream> rows) const
{
    const QString name = QStringLiteral("LIST");
    static const RowSources none;
    return platform::report::renderStreamed(form(name), none, std::move(rows));
}

QStringList QueryRowStream::fields() const { return m_model.fieldNames(); }

namespace listreport {

class ModelCursor : public RowCursor {
public:
    explicit ModelCursor(std::unique_ptr<platform::ui::QueryModel::RowWalk> walk) : m_walk(std::move(walk)) {}
    bool next(std::vector<QVariant>& values) override { return m_walk->next(values); }

private:
    std::unique_ptr<platform::ui::QueryModel::RowWalk> m_walk;
};

}  // namespace listreport

std::unique_ptr<RowCursor> QueryRowStream::open() const
{
    return std::make_unique<listreport::ModelCursor>(m_model.walkRows());
}

}  // namespace platform::report
