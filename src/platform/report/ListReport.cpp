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
// The characters of the widest figure a column of figures is made to hold
// (99999999,99 or 9999999,999), without its minus and thousands dots.
constexpr int kWidestTypedFigure = 11;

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
    const FontStyle smallest{plain.family, std::min(plain.pointSize, kSmallestPointSize), false, false};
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
    // all narrowed together.  Columns whose totals need it are widened by
    // the room left on the page and by the widest columns' room beyond
    // their titles.
    constexpr double kGap = 2;
    std::map<QString, double> totalWidths;   // by field, upper case
    // A total with a caption of its own ("Genel Toplam : ...") reaches to
    // the left as it needs and takes no other column's room.
    for (const auto* line : {&totals, &secondTotals})
        for (const auto& [field, text] : *line) {
            double& w = totalWidths[field.toUpper()];
            w = std::max(w, text.contains(u':') ? 0.0 : widthOf(bold, text));
        }
    // A column of amounts or quantities asks, as a total does, for the room
    // of the widest the books hold (-99.999.999,99, 9.999.999,999) at the
    // smallest size the painter draws down to; where the page has none, a
    // figure wider than its column goes on whole on the line under its row.
    for (const auto* line : {&columns, &secondLine})
        for (const ListReportColumn& c : *line)
            if (text::isNumberMask(c.displayFormat) && c.displayFormat.contains(u'.') && !c.continues
                && !c.field.isEmpty())
                for (const QString& figure : text::widestTyped(c.displayFormat, kWidestTypedFigure)) {
                    double& w = totalWidths[c.field.toUpper()];
                    w = std::max(w, widthOf(smallest, u'-' + figure));
                }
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
        if (used <= room || used <= 0) {
            // The columns whose totals are wider than they are take the room
            // the page has left, then what the widest columns have beyond
            // their titles, the widest giving first, as far as it reaches.
            std::vector<double> short_(line.size(), 0);
            double shortBy = 0;
            for (size_t i = 0; i < line.size(); ++i)
                if (const auto total = totalWidths.find(line[i].field.toUpper()); total != totalWidths.end())
                    shortBy += short_[i] = std::max(0.0, total->second - widths[i]);
            if (shortBy <= 0)
                return widths;
            // A column gives no more than half its width, and a column of
            // dates, figures or continued text nothing.
            std::vector<double> spares;
            for (size_t i = 0; i < line.size(); ++i) {
                const ListReportColumn& c = line[i];
                const bool gives = !totalWidths.count(c.field.toUpper()) && c.displayFormat.isEmpty()
                                && c.align == Align::Left && !c.continues;
                spares.push_back(gives ? std::max(0.0, std::min(widths[i] - floors[i], widths[i] / 2)) : 0.0);
            }
            const double free = room - used;
            double wanted = std::max(0.0, shortBy - free);
            // The level down to which the spares give: each gives what it has above it.
            std::vector<double> sorted = spares;
            std::sort(sorted.begin(), sorted.end(), std::greater<>());
            double level = 0, above = 0;
            for (size_t k = 0; k < sorted.size(); ++k) {
                const double next = k + 1 < sorted.size() ? sorted[k + 1] : 0;
                above += sorted[k];
                const double givenAt = above - double(k + 1) * next;
                if (givenAt >= wanted) {
                    level = (above - wanted) / double(k + 1);
                    break;
                }
            }
            double taken = 0;
            for (size_t i = 0; i < line.size(); ++i) {
                const double give = std::max(0.0, spares[i] - level);
                widths[i] -= give;
                taken += give;
            }
            const double given = std::min(1.0, (free + taken) / shortBy);
            for (size_t i = 0; i < line.size(); ++i)
                widths[i] += short_[i] * given;
            return widths;
        }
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

    if (!summaryLabel.isEmpty() || !totals.empty() || !secondTotals.empty() || !summaryLines.isEmpty()) {
        Band& summary = f.band(BandKind::Summary);
        summary.font.bold = true;
        // Each total stands right-aligned under its own column, in the
        // column's box.  A total wider than its column still ends under it,
        // reaching to the left, on the first line of its kind where it
        // meets no other total: never cut, never smaller, never under
        // another column alone.
        const auto columnsOf = [&](const std::map<QString, QString>& line) {
            std::vector<std::pair<QRectF, QString>> placed;
            for (const auto& [field, text] : line)
                if (const auto it = boxes.find(field.toUpper()); it != boxes.end())
                    placed.emplace_back(it->second, text);
            std::sort(placed.begin(), placed.end(),
                      [](const auto& a, const auto& b) { return a.first.right() < b.first.right(); });
            return placed;
        };
        const auto firstRow = columnsOf(totals);
        const auto secondRow = columnsOf(secondTotals);
        const FontStyle& totalFont = bold;
        // The label opens the first line where no total of it stands over
        // its place; otherwise it takes a line of its own above them.  A
        // label wider than the page goes below, across the page.
        const double labelNeeds = widthOf(totalFont, summaryLabel);
        const bool labelFits = labelNeeds <= width;
        double firstTotal = x;
        for (const auto& [column, text] : firstRow)
            firstTotal = std::min(firstTotal, column.left());
        const bool labelBeside = labelFits && labelNeeds + 1 <= firstTotal;
        double top = 1;
        if (labelFits && labelNeeds > 0) {
            const double labelWidth = labelBeside ? std::max(labelNeeds, std::min(firstTotal - 1, 25.0)) : labelNeeds;
            f.addItem(BandKind::Summary, PrintItem::label({0, top, labelWidth, kLine}, summaryLabel));
            if (!labelBeside)
                top += kLine;
        }
        const double labelEnd = labelBeside ? labelNeeds + 1 : 0;
        bool firstLines = true;
        for (const auto* row : {&firstRow, &secondRow}) {
            std::vector<double> free;   // of each line of this kind: where the next total may begin
            for (const auto& [column, text] : *row) {
                const double boxWidth = std::min(column.right(), std::max(column.width(), widthOf(totalFont, text)));
                const double left = column.right() - boxWidth;
                size_t at = 0;
                while (at < free.size() && left < free[at])
                    ++at;
                if (at == free.size())
                    free.push_back(firstLines && at == 0 ? labelEnd : 0);
                if (left < free[at] && at + 1 == free.size()) {
                    ++at;
                    free.push_back(0);
                }
                f.addItem(BandKind::Summary, PrintItem::label({left, top + kLine * double(at), boxWidth, kLine}, text,
                                                              Align::Right));
                free[at] = column.right() + 1;
            }
            top += kLine * double(free.size());
            if (!row->empty())
                firstLines = false;
        }
        if (top == 1 && labelBeside)
            top += kLine;   // the label alone
        QStringList lines = summaryLines;
        if (!labelFits)
            lines.prepend(summaryLabel);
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
