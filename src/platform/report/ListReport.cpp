#include "platform/report/ListReport.h"

#include "platform/text/Format.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/GridQueryModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::report {

namespace {

constexpr double kLine = 5;   // mm per text line

// The lines a text takes, word-wrapped in a box of the width (a few more
// than the bare ratio, for the words that do not fill a line).
int wrappedLines(double textWidth, double boxWidth)
{
    if (textWidth <= boxWidth)
        return 1;
    return int(std::ceil(textWidth / (boxWidth * 0.85)));
}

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

    // Texts are printed at the form's size: a text wider than its place gets
    // a wider box or further lines, never a smaller font (the painter would
    // shrink it).
    const FontStyle plain{font.family, font.pointSize > 0 ? font.pointSize : 10, false, false};
    const FontStyle bold{plain.family, plain.pointSize, true, false};
    const auto widthOf = [](const FontStyle& style, const QString& text) {
        return text.trimmed().isEmpty() ? 0.0 : textWidthMm(style, text.trimmed()) + 1;
    };

    // Page header: three fixed lines, then the record's lines.  The heading
    // stands between the dealer's name and the branch, on as many lines as
    // it takes.
    Band& header = f.band(BandKind::PageHeader);
    const double third = width / 3;
    const double side = std::min(third, std::max(widthOf(plain, dealerName), widthOf(plain, branch)) + 2);
    const double headingWidth = std::max(third, width - 2 * side);
    const int headingLines = wrappedLines(widthOf(plain, heading), headingWidth);
    const double shift = kLine * (headingLines - 1);
    header.height = kLine * (4 + headerLines.size()) + shift;
    f.addItem(BandKind::PageHeader, PrintItem::label({0, 0, third, kLine}, dealerName));
    PrintItem headingItem =
        PrintItem::label({(width - headingWidth) / 2, 0, headingWidth, kLine * headingLines}, heading, Align::Center);
    headingItem.wordWrap = headingLines > 1;
    f.addItem(BandKind::PageHeader, headingItem);
    f.addItem(BandKind::PageHeader, PrintItem::label({2 * third, 0, third, kLine}, branch, Align::Right));
    f.addItem(BandKind::PageHeader,
              PrintItem::label({0, shift + kLine, third, kLine}, text::FormatDateTime(timeFormat, printedAt)));
    f.addItem(BandKind::PageHeader, PrintItem::label({width - 40, shift + kLine, 25, kLine}, pageLabel,
                                                     Align::Right));
    f.addItem(BandKind::PageHeader,
              PrintItem::systemItem({width - 15, shift + kLine, 15, kLine}, SystemKind::PageNumber));
    PrintItem titleItem = PrintItem::label({0, shift + 2 * kLine, width, kLine}, title, Align::Center);
    titleItem.font = FontStyle{{}, 0, true};
    f.addItem(BandKind::PageHeader, titleItem);
    for (int i = 0; i < headerLines.size(); ++i)
        f.addItem(BandKind::PageHeader,
                  PrintItem::label({0, shift + (3 + i) * kLine, width, kLine}, headerLines[i]));

    // Column header and detail: the columns side by side, each at least as
    // wide as its title.  Where they would reach past the right margin, the
    // columns with room beyond their titles give it up first; only then are
    // all narrowed together.
    constexpr double kGap = 2;
    const auto widthsOf = [&](const std::vector<ListReportColumn>& line) {
        std::vector<double> widths, floors;
        double used = 0, spare = 0;
        for (const ListReportColumn& c : line) {
            // At least as wide as its title, and a column of dates as its
            // widest date: a figure may be drawn smaller, a date is not broken.
            double floor = widthOf(plain, c.title);
            if (!c.displayFormat.isEmpty() && !c.displayFormat.contains(u'0') && !c.displayFormat.contains(u'#'))
                for (const QString& date : text::widestDisplays(c.displayFormat))
                    floor = std::max(floor, widthOf(plain, date));
            widths.push_back(std::max(c.width, floor));
            floors.push_back(std::min(floor, widths.back()));
            used += widths.back();
            spare += widths.back() - floors.back();
        }
        const double room = width - kGap * double(std::max<size_t>(line.size(), 1) - 1);
        if (used <= room || used <= 0)
            return widths;
        const double excess = used - room;
        if (excess <= spare) {
            for (size_t i = 0; i < widths.size(); ++i)
                widths[i] -= (widths[i] - floors[i]) * excess / spare;
            return widths;
        }
        for (double& w : widths)
            w *= room / used;
        return widths;
    };
    Band& columnHeader = f.band(BandKind::ColumnHeader);
    columnHeader.height = kLine + 1;
    columnHeader.font.underline = true;
    f.band(BandKind::Detail).height = kLine - 0.5;
    std::map<QString, QRectF> boxes;
    double x = 0;
    const auto placeLine = [&](const std::vector<ListReportColumn>& line, double top) {
        const std::vector<double> widths = widthsOf(line);
        double at = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            const ListReportColumn& c = line[i];
            const QRectF box{at, top, widths[i], kLine - 0.5};
            f.addItem(BandKind::ColumnHeader, PrintItem::label(box, c.title, c.align));
            PrintItem value = PrintItem::fieldText(box, detailSource, c.field, c.align, c.displayFormat);
            value.continues = c.continues;
            f.addItem(BandKind::Detail, value);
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
        summary.font.bold = true;
        // The label opens the first line; no total reaches over it.
        const double labelNeeds = widthOf(bold, summaryLabel);
        const bool labelFirst = labelNeeds <= width;
        double firstTotal = x;
        // Totals too wide for their place, each on a line of its own below.
        std::vector<std::pair<QRectF, QString>> ownLines;
        const auto placeTotals = [&](const std::map<QString, QString>& line, double top, double free) {
            // From the left, each total right-aligned under its column; a long
            // text may reach to the left, never over the text before it.
            std::vector<std::pair<QRectF, QString>> placed;
            for (const auto& [field, text] : line) {
                const auto it = boxes.find(field.toUpper());
                if (it != boxes.end())
                    placed.emplace_back(it->second, text);
            }
            std::sort(placed.begin(), placed.end(),
                      [](const auto& a, const auto& b) { return a.first.right() < b.first.right(); });
            for (const auto& [column, text] : placed) {
                const double needed = widthOf(bold, text);
                const double left = std::max(column.right() - std::max({column.width(), 40.0, needed}), free);
                if (column.right() - left < needed) {
                    ownLines.emplace_back(column, text);
                    continue;
                }
                const QRectF box{left, top, column.right() - left, kLine};
                f.addItem(BandKind::Summary, PrintItem::label(box, text, Align::Right));
                if (top < kLine)
                    firstTotal = std::min(firstTotal, box.left());
                free = box.right() + 1;
            }
        };
        placeTotals(totals, 1, labelFirst && labelNeeds > 0 ? labelNeeds + 1 : 0);
        placeTotals(secondTotals, 1 + kLine, 0);
        // A label wider than the page takes the first of the lines across
        // the page below the totals.
        QStringList lines = summaryLines;
        if (labelFirst)
            f.addItem(BandKind::Summary,
                      PrintItem::label({0, 1, std::max({firstTotal - 1, labelNeeds, 25.0}), kLine}, summaryLabel));
        else
            lines.prepend(summaryLabel);
        double top = 1 + kLine * totalLines;
        for (const auto& [column, text] : ownLines) {
            // Still ending under its column where the page lets it.
            const double needed = std::min(widthOf(bold, text), width);
            const double right = std::max(column.right(), needed);
            f.addItem(BandKind::Summary, PrintItem::label({right - needed, top, needed, kLine}, text, Align::Right));
            top += kLine;
        }
        // The further lines across the page, wrapped where one is not enough.
        for (const QString& text : lines) {
            const double room = std::max(x, 60.0);
            const double needed = widthOf(bold, text);
            const double boxWidth = needed <= room ? room : width;
            const int taken = wrappedLines(needed, boxWidth);
            PrintItem item = PrintItem::label({0, top, boxWidth, kLine * taken}, text);
            item.wordWrap = taken > 1;
            f.addItem(BandKind::Summary, item);
            top += kLine * taken;
        }
        summary.height = top + 1;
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
