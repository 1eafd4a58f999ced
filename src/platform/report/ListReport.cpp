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
// The share of a column a code's longest value and a name's longest word
// fill at most: the rest is for the devices that round otherwise.
constexpr double kCodeRoom = 0.98;
constexpr double kWordRoom = 0.99;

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
    // A column of codes or names keeps its longest value (word) whole: the
    // width that text takes at a size, with the room the painter keeps and,
    // for a word, the indent of a further line.
    const auto longestNeeds = [&](const ListReportColumn& c, double pointSize) {
        const FontStyle style{plain.family, pointSize, false, false};
        if (c.field.isEmpty())
            return 0.0;
        if (c.codeLength > 0)
            return charactersWidthMm(style, c.codeLength) / kCodeRoom;
        if (c.wordLength <= 0)
            return 0.0;
        const double word = charactersWidthMm(style, c.wordLength) / kWordRoom;
        return word + kContinuedIndent >= 4 * kContinuedIndent ? word + kContinuedIndent : word * 4 / 3;
    };
    const auto keepsWhole = [](const ListReportColumn& c) {
        return !c.field.isEmpty() && (c.codeLength > 0 || c.wordLength > 0);
    };
    // The one size such a column prints at: the largest, up to the form's,
    // at which its longest value fits its width, never below the smallest.
    const auto printSize = [&](const ListReportColumn& c, double columnWidth) {
        const double needs = longestNeeds(c, plain.pointSize);
        if (needs <= columnWidth)
            return plain.pointSize;
        double size = std::max(smallest.pointSize, std::floor(plain.pointSize * columnWidth / needs * 20) / 20);
        while (size > smallest.pointSize && longestNeeds(c, size) > columnWidth)
            size = std::max(smallest.pointSize, size - 0.05);
        return size;
    };
    const auto widthsOf = [&](const std::vector<ListReportColumn>& line) {
        const size_t count = line.size();
        std::vector<double> widths, floors, titles;
        double used = 0;
        for (const ListReportColumn& c : line) {
            // At least as wide as its title, a column of dates as its widest
            // date, a column of codes or names as its longest value (word) at
            // the smallest size: a figure may be drawn smaller, a date, a
            // code or a word is not broken.
            double title = widthOf(plain, c.title);
            if (!c.displayFormat.isEmpty() && !c.displayFormat.contains(u'0') && !c.displayFormat.contains(u'#'))
                for (const QString& date : text::widestDisplays(c.displayFormat))
                    title = std::max(title, widthOf(plain, date));
            const double floor = std::max(title, longestNeeds(c, smallest.pointSize));
            widths.push_back(std::max(c.width, floor));
            floors.push_back(floor);
            titles.push_back(title);
            used += widths.back();
        }
        const double room = width - kGap * double(std::max<size_t>(count, 1) - 1);
        if (used > room && used > 0) {
            // Past the right margin.  The codes and names give up first their
            // room beyond their longest value at the smallest size, then down
            // to the width the form gives them (the other columns keep theirs:
            // a date or a figure written into a text column must stay whole);
            // then the other columns their room beyond their titles, then the
            // codes and names theirs, and all are narrowed together only when
            // that is not enough.
            double excess = used - room;
            const auto giveUp = [&](const std::vector<double>& gives) {
                double all = 0;
                for (const double g : gives)
                    all += g;
                if (all <= 0 || excess <= 0)
                    return;
                const double share = std::min(1.0, excess / all);
                for (size_t i = 0; i < count; ++i)
                    widths[i] -= gives[i] * share;
                excess -= all * share;
            };
            std::vector<double> gives(count, 0);
            for (size_t i = 0; i < count; ++i)
                gives[i] = keepsWhole(line[i]) ? widths[i] - floors[i] : 0;
            giveUp(gives);
            for (size_t i = 0; i < count; ++i)
                gives[i] = keepsWhole(line[i]) ? std::max(0.0, widths[i] - std::max(titles[i], line[i].width)) : 0;
            giveUp(gives);
            for (const bool whole : {false, true}) {
                for (size_t i = 0; i < count; ++i)
                    gives[i] = keepsWhole(line[i]) == whole ? std::max(0.0, widths[i] - titles[i]) : 0;
                giveUp(gives);
            }
            if (excess > 0)
                for (double& w : widths)
                    w *= room / (room + excess);
            return widths;
        }
        // Columns that ask for room (`asks`, mm each) take what the page has
        // left, then what the givers (`spares`) have, the widest giving
        // first, as far as it reaches; what each gave comes off its spare.
        const auto grow = [&](const std::vector<double>& asks, std::vector<double>& spares) {
            double askedFor = 0, now = 0;
            for (size_t i = 0; i < count; ++i) {
                askedFor += asks[i];
                now += widths[i];
            }
            if (askedFor <= 0)
                return;
            const double free = std::max(0.0, room - now);
            const double wanted = std::max(0.0, askedFor - free);
            // The level down to which the spares give: each gives what it has above it.
            std::vector<double> sorted = spares;
            std::sort(sorted.begin(), sorted.end(), std::greater<>());
            double level = 0, above = 0;
            for (size_t k = 0; k < sorted.size(); ++k) {
                const double next = k + 1 < sorted.size() ? sorted[k + 1] : 0;
                above += sorted[k];
                if (above - double(k + 1) * next >= wanted) {
                    level = (above - wanted) / double(k + 1);
                    break;
                }
            }
            double taken = 0;
            for (size_t i = 0; i < count; ++i) {
                const double give = std::max(0.0, spares[i] - level);
                widths[i] -= give;
                spares[i] -= give;
                taken += give;
            }
            const double given = std::min(1.0, (free + taken) / askedFor);
            for (size_t i = 0; i < count; ++i)
                widths[i] += asks[i] * given;
        };
        // A column of plain text gives its room beyond its title, no more
        // than half its width.  A column of codes or names gives to the
        // totals alone, and only where that gives every one of them its
        // room: first its room beyond its longest value at the smallest
        // size, then, as plain text does, down to its title or half its
        // width (a code may then go on under its row, a name's longest
        // word may no longer stand whole).
        std::vector<double> plainSpares(count, 0), keptSpares(count, 0), keptMore(count, 0);
        std::vector<double> totalAsks(count, 0), keptAsks(count, 0);
        double totalsAsk = 0, plainRoom = 0, keptRoom = 0, keptMoreRoom = 0;
        for (size_t i = 0; i < count; ++i) {
            const ListReportColumn& c = line[i];
            const auto total = totalWidths.find(c.field.toUpper());
            if (total != totalWidths.end())
                totalsAsk += totalAsks[i] = std::max(0.0, total->second - widths[i]);
            const double asPlain = std::max(0.0, std::min(widths[i] - titles[i], widths[i] / 2));
            if (keepsWhole(c)) {
                keptRoom += keptSpares[i] = widths[i] - floors[i];
                keptMoreRoom += keptMore[i] = std::max(0.0, asPlain - keptSpares[i]);
            } else if (total == totalWidths.end() && c.displayFormat.isEmpty() && c.align == Align::Left
                       && !c.continues)
                plainRoom += plainSpares[i] = asPlain;
        }
        // The figures and totals first, then the codes and names for their
        // longest value at the form's size.
        const double short_ = totalsAsk - (room - used) - plainRoom;
        const bool keptGive = short_ > 0 && short_ <= keptRoom + keptMoreRoom;
        std::vector<double> spares = plainSpares;
        if (keptGive)
            for (size_t i = 0; i < count; ++i)
                spares[i] += keptSpares[i];
        grow(totalAsks, spares);
        // Codes before names: a code that no longer fits goes on whole on
        // the line under its row, a name would be broken.
        for (const bool codes : {true, false})
            if (keptGive && short_ > keptRoom) {
                std::vector<double> more(count, 0);
                for (size_t i = 0; i < count; ++i) {
                    if (const auto total = totalWidths.find(line[i].field.toUpper()); total != totalWidths.end())
                        totalAsks[i] = std::max(0.0, total->second - widths[i]);
                    if ((line[i].codeLength > 0) == codes)
                        more[i] = keptMore[i];
                }
                grow(totalAsks, more);
            }
        for (size_t i = 0; i < count; ++i)
            if (keepsWhole(line[i])) {
                keptAsks[i] = std::max(0.0, longestNeeds(line[i], plain.pointSize) - widths[i]);
                spares[i] = 0;
            }
        grow(keptAsks, spares);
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
            value.continues = c.continues || (keepsWhole(c) && c.wordLength > 0);
            value.unbroken = keepsWhole(c) && c.codeLength > 0;
            if (keepsWhole(c))
                value.font = FontStyle{{}, printSize(c, widths[i])};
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
