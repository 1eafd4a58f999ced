#include "platform/report/Renderer.h"

#include "platform/report/Fonts.h"

#include "platform/text/NumberFormat.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <unordered_map>

namespace platform::report {

namespace renderer {

FontStyle inherit(const FontStyle& own, const FontStyle& parent)
{
    FontStyle f = own;
    if (f.family.isEmpty())
        f.family = parent.family;
    if (f.pointSize <= 0)
        f.pointSize = parent.pointSize;
    return f;
}

// The detail rows as the layout reads them: by number from a source, or
// the row a stream has just handed over.
class DetailRows {
public:
    virtual ~DetailRows() = default;
    // The text of a field of row `row` (a row laid out already).
    virtual QString text(int row, const QString& field, const QString& displayFormat) const = 0;
};

class SourceRows : public DetailRows {
public:
    explicit SourceRows(const RowSource& source) : m_source(source) {}
    QString text(int row, const QString& field, const QString& displayFormat) const override
    {
        return m_source.displayText(row, field, displayFormat);
    }

private:
    const RowSource& m_source;
};

// The last row a stream handed over stands for every row asked for: the
// layout asks only for the row it places or, after it, for the last.  The
// row is kept (its texts shared), as the stream's own goes with its run.
class StreamedRows : public DetailRows {
public:
    explicit StreamedRows(const QStringList& fields)
    {
        // Each name as the stream gives it and in capitals (a form's field
        // in any case), so that a page's hundreds of fields are found
        // without a name made for each.
        for (int i = 0; i < fields.size(); ++i) {
            m_index.try_emplace(fields[i].toUpper(), i);
            m_index.try_emplace(fields[i], i);
        }
    }
    // The row's values, swapped for the ones held before.
    void take(std::vector<QVariant>& values) { m_values.swap(values); }
    QString text(int, const QString& field, const QString& displayFormat) const override
    {
        auto it = m_index.find(field);
        if (it == m_index.end())
            it = m_index.find(field.toUpper());
        if (it == m_index.end() || size_t(it->second) >= m_values.size())
            return {};
        return platform::text::formatDisplay(displayFormat, m_values[size_t(it->second)]);
    }

private:
    std::map<QString, int> m_index;
    std::vector<QVariant> m_values;
};

// Lays the bands out as the rows come (begin, row after row, end), handing
// each page on when it is done.
class Layout {
public:
    Layout(const PrintForm& form, const RowSources& sources, const RowSource* detailSource,
           const DetailRows& detail, std::optional<int> rowCount, std::function<void(RenderedPage&&)> done)
        : m_form(form), m_sources(sources), m_detailSource(detailSource), m_detailRows(detail),
          m_rowCount(rowCount), m_done(std::move(done))
    {
        m_top = form.page.topMargin;
        const Band* footer = band(BandKind::PageFooter);
        m_footerTop = form.page.pageLength() - form.page.bottomMargin - (footer ? footer->height : 0);
    }

    void begin()
    {
        startPage();
        place(band(BandKind::Title), -1);
        placeColumnHeader();
    }

    // The detail band of row `row` (0, 1, ... in turn).
    void row(int row)
    {
        const Band* detail = band(BandKind::Detail);
        const Continued lines = continued(detail, row);
        if (detail)
            makeRoom(detail->height + lines.growth);
        m_rowsDone = row + 1;
        place(detail, row, &lines);
    }

    void end()
    {
        if (const Band* summary = band(BandKind::Summary)) {
            makeRoom(summary->height);
            place(summary, -1);
        }
        finishPage();
    }

private:
    const Band* band(BandKind kind) const
    {
        const Band* b = m_form.findBand(kind);
        return b && b->enabled ? b : nullptr;
    }

    const RowSource* source(const QString& name) const
    {
        const auto it = m_sources.find(name);
        return it == m_sources.end() ? nullptr : it->second;
    }

    int rowCount() const { return m_rowCount.value_or(m_rowsDone); }

    void startPage()
    {
        m_page = RenderedPage{};
        ++m_pageNumber;
        m_y = m_top;
        place(band(BandKind::PageHeader), -1);
    }

    void placeColumnHeader()
    {
        place(band(BandKind::ColumnHeader), -1);
        m_bodyStart = m_y;
    }

    void finishPage()
    {
        m_y = m_footerTop;
        place(band(BandKind::PageFooter), -1);
        m_done(std::move(m_page));
    }

    // A new page when the band does not fit under what this page holds.
    void makeRoom(double height)
    {
        if (m_y + height <= m_footerTop + 1e-9 || m_y <= m_bodyStart + 1e-9)
            return;
        finishPage();
        startPage();
        placeColumnHeader();
    }

    // A band as it prints for one row: each item's text, the items left out,
    // the lines of the texts that continue, by item, the wrapped texts'
    // boxes grown, how far each item moves down for those above it, and
    // what the band grows by.
    struct Continued {
        std::vector<QString> texts;       // none for a system item (told as placed)
        std::vector<bool> omitted;
        std::map<size_t, QStringList> lines;
        std::vector<double> taller;       // a wrapped text's box grown by
        std::vector<double> shift;
        double growth = 0;
    };

    FontStyle itemFont(const Band& band, const PrintItem& item) const
    {
        const FontStyle bandFont = inherit(band.font, m_form.page.font);
        return item.font ? inherit(*item.font, bandFont) : bandFont;
    }

    // What an item's font measures, made once per item of the form.
    struct Measure {
        QFontMetricsF metrics;
        double widestChar;   // mm
        // The share of its own size the painter may draw the item at: none
        // for a text that continues, down to the smallest size otherwise.
        double smallest;
    };

    const Measure& measure(const Band& band, const PrintItem& item) const
    {
        auto it = m_measures.find(&item);
        if (it == m_measures.end()) {
            const FontStyle font = itemFont(band, item);
            QFontMetricsF metrics = printMetrics(font);
            const double widest = widestCharacter(metrics) * kMmPerPrintDot;
            const double smallest = item.continues ? 1.0 : std::min(1.0, kSmallestPointSize / font.pointSize);
            it = m_measures.emplace(&item, Measure{std::move(metrics), widest, smallest}).first;
        }
        return it->second;
    }

    // Whether the text stands on one line of the item's box: at its own size
    // or, unless it continues, drawn smaller but not below the smallest
    // size (room kept for devices that round otherwise and for the steps
    // the painter shrinks by).
    bool standsOnItsLine(const Band& band, const PrintItem& item, const QString& text) const
    {
        const Measure& m = measure(band, item);
        const double room = item.box.width() * (m.smallest < 1.0 ? 0.98 : 0.995) / m.smallest;
        const QString shown = text.trimmed();
        return double(shown.size()) * m.widestChar <= room
               || m.metrics.horizontalAdvance(shown) * kMmPerPrintDot <= room;
    }

    // The height a word-wrapped text needs in its box: its box's own when
    // its lines stand in it at the smallest size or more (the painter draws
    // them smaller), else as tall as its lines are at its own size.
    double wrappedHeight(const Band& band, const PrintItem& item, const QString& text) const
    {
        const FontStyle font = itemFont(band, item);
        const auto height = [&](const FontStyle& style, double width) {
            const QFontMetricsF metrics = printMetrics(style);
            const double dots = width / kMmPerPrintDot;
            return metrics.boundingRect(QRectF(0, 0, dots, 1e9), int(Qt::AlignLeft | Qt::TextWordWrap), text.trimmed())
                       .height()
                   * kMmPerPrintDot;
        };
        FontStyle smallest = font;
        smallest.pointSize = std::min(font.pointSize, kSmallestPointSize);
        if (height(smallest, item.box.width() * 0.98) <= item.box.height() * 0.98)
            return item.box.height();
        return std::max(item.box.height(), height(font, item.box.width() * 0.98));
    }

    // The items a slip leaves out: on each line of the band (the items at
    // one top) whose fields all print nothing, and on a line of labels alone
    // right above such a line.
    std::vector<bool> blankLines(const std::vector<PrintItem>& items, const std::vector<QString>& texts) const
    {
        std::vector<bool> omitted(items.size(), false);
        if (!m_form.leaveOutBlankLines)
            return omitted;
        // Lines from the bottom up: whether each has fields and prints none.
        std::map<qint64, std::vector<size_t>> lines;
        for (size_t i = 0; i < items.size(); ++i)
            lines[qRound64(items[i].box.top() * 100)].push_back(i);
        bool belowLeftOut = false;
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
            bool fields = false, printed = false;
            for (size_t i : line->second) {
                if (items[i].kind == PrintItem::Kind::Label)
                    continue;
                fields = true;
                printed = printed || items[i].kind == PrintItem::Kind::System || !texts[i].trimmed().isEmpty();
            }
            const bool leaveOut = fields ? !printed : belowLeftOut;
            if (leaveOut)
                for (size_t i : line->second)
                    omitted[i] = true;
            belowLeftOut = fields && leaveOut;
        }
        return omitted;
    }

    Continued continued(const Band* band, int row) const
    {
        Continued out;
        if (!band)
            return out;
        const std::vector<PrintItem>& items = band->items;
        out.texts.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].kind != PrintItem::Kind::System)
                out.texts[i] = text(items[i], row);
        out.omitted = blankLines(items, out.texts);
        std::vector<double> grows(items.size(), 0);
        out.taller.assign(items.size(), 0);
        for (size_t i = 0; i < items.size(); ++i) {
            const PrintItem& item = items[i];
            const QString& value = out.texts[i];
            if (out.omitted[i] || item.kind == PrintItem::Kind::System || value.trimmed().isEmpty()
                || item.box.width() <= 0 || item.box.height() <= 0)
                continue;
            if (item.wordWrap) {
                out.taller[i] = wrappedHeight(*band, item, value) - item.box.height();
                grows[i] = out.taller[i];
                continue;
            }
            if (standsOnItsLine(*band, item, value))
                continue;
            if (item.kind == PrintItem::Kind::Field
                && (item.unbroken || (text::isNumberMask(item.displayFormat) && !item.continues))) {
                // A figure or a code is never broken: it goes on whole on
                // the line under its row, from its column's aligned edge.
                grows[i] = item.box.height();
                out.lines.emplace(i, QStringList{QString(), value.trimmed()});
                continue;
            }
            const double indent = continuedIndent(item.box.width());
            QStringList lines = continuedLines(itemFont(*band, item), value, item.box.width(), item.box.width() - indent);
            if (lines.size() > 1) {
                grows[i] = item.box.height() * double(lines.size() - 1);
                out.lines.emplace(i, std::move(lines));
            }
        }
        out.shift.assign(items.size(), 0);
        if (out.lines.empty() && std::all_of(grows.begin(), grows.end(), [](double g) { return g <= 0; }))
            return out;
        // From the top down: an item moves by what the items ending above it
        // grew and moved.
        std::vector<size_t> order(items.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return items[a].box.top() < items[b].box.top(); });
        for (size_t j : order) {
            for (size_t i : order)
                if (i != j && items[i].box.bottom() <= items[j].box.top() + 1e-9)
                    out.shift[j] = std::max(out.shift[j], out.shift[i] + grows[i]);
            out.growth = std::max(out.growth, out.shift[j] + grows[j]);
        }
        return out;
    }

    // `row`: the detail row the band prints, -1 outside the detail band.
    void place(const Band* band, int row, const Continued* given = nullptr)
    {
        if (!band)
            return;
        const Continued own = given ? Continued{} : continued(band, row);
        const Continued& lines = given ? *given : own;
        for (size_t i = 0; i < band->items.size(); ++i) {
            const PrintItem& item = band->items[i];
            if (lines.omitted[i])
                continue;
            PageItem out;
            out.box = item.box.translated(m_form.page.leftMargin, m_y + lines.shift[i]);
            out.box.setHeight(out.box.height() + lines.taller[i]);
            out.font = itemFont(*band, item);
            out.align = item.align;
            out.wordWrap = item.wordWrap;
            const auto it = lines.lines.find(i);
            if (it == lines.lines.end()) {
                out.text = item.kind == PrintItem::Kind::System ? text(item, row) : lines.texts[i];
                m_page.items.push_back(std::move(out));
                continue;
            }
            // The first line in the item's box, the others under it, indented;
            // a figure or a code whole under its box, reaching from its
            // aligned edge (a figure's right, a code's left) as it needs.
            const double indent = continuedIndent(item.box.width());
            const QRectF first = out.box;
            const bool whole = it->second.size() == 2 && it->second[0].isEmpty();
            for (qsizetype n = 0; n < it->second.size(); ++n) {
                PageItem line = out;
                line.text = it->second[n];
                if (whole && n == 0)
                    continue;
                if (whole) {
                    const bool right = item.align == Align::Right;
                    const double pageRight = m_form.page.pageWidth() - m_form.page.rightMargin;
                    const double reach = right ? first.right() - m_form.page.leftMargin : pageRight - first.left();
                    const double width =
                        std::max(first.width(), std::min(reach, textWidthMm(out.font, line.text) * 1.01 + 1));
                    line.box = QRectF(right ? first.right() - width : first.left(), first.top() + first.height(),
                                      width, first.height());
                    line.align = right ? Align::Right : Align::Left;
                } else if (n > 0) {
                    line.box = QRectF(first.left() + indent, first.top() + first.height() * double(n),
                                      first.width() - indent, first.height());
                }
                m_page.items.push_back(std::move(line));
            }
        }
        m_y += band->height + lines.growth;
    }

    QString text(const PrintItem& item, int row) const
    {
        switch (item.kind) {
        case PrintItem::Kind::Label:
            return item.text;
        case PrintItem::Kind::Field: {
            const RowSource* src = source(item.source);
            if (item.source == m_form.detailSource || (src && src == m_detailSource)) {
                // Outside the detail band: the last row laid out (none: the first).
                const int at = row >= 0 ? row : std::max(0, std::min(m_rowsDone, rowCount()) - 1);
                return m_detailRows.text(at, item.field, item.displayFormat);
            }
            return src ? src->displayText(0, item.field, item.displayFormat) : QString();
        }
        case PrintItem::Kind::System:
            switch (item.system) {
            case SystemKind::PageNumber:
                return QString::number(m_pageNumber);
            case SystemKind::RowNumber:
                return QString::number(row >= 0 ? row + 1 : m_rowsDone);
            case SystemKind::RowCount:
                return QString::number(rowCount());
            }
        }
        return {};
    }

    const PrintForm& m_form;
    mutable std::unordered_map<const PrintItem*, Measure> m_measures;
    const RowSources& m_sources;
    const RowSource* m_detailSource;   // none when the rows are streamed (or missing)
    const DetailRows& m_detailRows;
    std::optional<int> m_rowCount;     // none: not known before the end
    std::function<void(RenderedPage&&)> m_done;
    RenderedPage m_page;
    int m_pageNumber = 0;
    int m_rowsDone = 0;
    double m_top = 0;
    double m_footerTop = 0;
    double m_y = 0;
    double m_bodyStart = 0;
};

// A source that has no rows and no fields (a detail source the print lacks).
class NoRows : public RowSource {
public:
    int rowCount() const override { return 0; }
    bool hasField(const QString&) const override { return false; }
    QVariant value(int, const QString&) const override { return {}; }
};

}  // namespace renderer

QStringList RenderedReport::texts(int page) const
{
    QStringList out;
    if (page >= 0 && page < int(pages.size()))
        for (const PageItem& item : pages[size_t(page)].items)
            out << item.text;
    return out;
}

namespace renderer {

// The pages a report holds, handed on one after another.
class HeldPages : public PageStream {
public:
    explicit HeldPages(const std::vector<RenderedPage>& pages) : m_pages(pages) {}
    bool next(RenderedPage& page) override
    {
        if (m_at >= m_pages.size())
            return false;
        page = m_pages[m_at++];
        return true;
    }

private:
    const std::vector<RenderedPage>& m_pages;
    size_t m_at = 0;
};

}  // namespace renderer

std::unique_ptr<PageStream> RenderedReport::walk() const
{
    if (streamPages)
        return streamPages();
    return std::make_unique<renderer::HeldPages>(pages);
}

void RenderedReport::eachPage(const std::function<void(const RenderedPage&)>& take) const
{
    if (!streamPages) {
        for (const RenderedPage& p : pages)
            take(p);
        return;
    }
    const std::unique_ptr<PageStream> pages = streamPages();
    RenderedPage page;
    while (pages->next(page))
        take(page);
}

RenderedReport RenderedReport::held() const
{
    RenderedReport out;
    out.page = page;
    out.title = title;
    eachPage([&](const RenderedPage& p) { out.pages.push_back(p); });
    return out;
}

PageBrowser::PageBrowser(RenderedReport report, int kept) : m_report(std::move(report)), m_keep(std::max(kept, 1))
{
    if (!m_report.streamPages)
        m_count = int(m_report.pages.size());
}

const RenderedPage* PageBrowser::page(int index)
{
    if (index < 0 || (m_count && index >= *m_count))
        return nullptr;
    const auto at = std::find_if(m_kept.begin(), m_kept.end(), [&](const auto& p) { return p.first == index; });
    if (at != m_kept.end()) {
        // The last used goes last.
        std::rotate(at, at + 1, m_kept.end());
        return &m_kept.back().second;
    }
    if (!walkTo(index))
        return nullptr;
    return &m_kept.back().second;
}

std::optional<int> PageBrowser::toEnd(const std::function<bool(int)>& going)
{
    while (!m_count) {
        if (going && !going(m_walked))
            return std::nullopt;
        walkTo(m_walked);
    }
    return m_count;
}

bool PageBrowser::walkTo(int index)
{
    if (!m_walk || index < m_walked) {
        m_walk = m_report.walk();
        m_walked = 0;
    }
    RenderedPage page;
    while (m_walked <= index) {
        if (!m_walk->next(page)) {
            m_count = m_walked;
            m_walk.reset();
            return false;
        }
        const int number = m_walked++;
        // The pages just before the one asked for are kept too: the way
        // back from it needs no walk from the first page.
        if (index - number < m_keep)
            keep(number, std::move(page));
    }
    return true;
}

void PageBrowser::keep(int index, RenderedPage&& page)
{
    const auto at = std::find_if(m_kept.begin(), m_kept.end(), [&](const auto& p) { return p.first == index; });
    if (at != m_kept.end())
        m_kept.erase(at);
    if (int(m_kept.size()) >= m_keep)
        m_kept.erase(m_kept.begin());
    m_kept.emplace_back(index, std::move(page));
}

RenderedReport render(const PrintForm& form, const RowSources& sources)
{
    RenderedReport report;
    report.page = form.page;
    report.title = form.title;
    const auto it = sources.find(form.detailSource);
    static const renderer::NoRows none;
    const RowSource& detail = it != sources.end() && it->second ? *it->second : none;
    const renderer::SourceRows rows(detail);
    renderer::Layout layout(form, sources, &detail, rows, detail.rowCount(),
                  [&](RenderedPage&& page) { report.pages.push_back(std::move(page)); });
    layout.begin();
    for (int row = 0, n = detail.rowCount(); row < n; ++row)
        layout.row(row);
    layout.end();
    return report;
}

namespace renderer {

// The pages of a form over streamed rows, each laid out as it is asked for:
// the rows are read until the layout has finished a page.
class StreamedPages : public PageStream {
public:
    StreamedPages(const PrintForm& form, const RowSources& sources, std::shared_ptr<const RowStream> detail)
        : m_form(form), m_detail(std::move(detail)), m_rows(m_detail->fields()),
          m_layout(m_form, sources, nullptr, m_rows, std::nullopt,
                   [this](RenderedPage&& page) { m_done.push_back(std::move(page)); }),
          m_cursor(m_detail->open())
    {
        m_layout.begin();
    }

    bool next(RenderedPage& page) override
    {
        while (m_done.empty() && m_cursor) {
            if (m_cursor->next(m_values)) {
                m_rows.take(m_values);
                m_layout.row(m_row++);
            } else {
                m_cursor.reset();   // the rows' reading ends with the rows
                m_layout.end();
            }
        }
        if (m_done.empty())
            return false;
        page = std::move(m_done.front());
        m_done.pop_front();
        return true;
    }

private:
    PrintForm m_form;                          // before the layout, which reads it
    std::shared_ptr<const RowStream> m_detail;
    StreamedRows m_rows;
    Layout m_layout;
    std::unique_ptr<RowCursor> m_cursor;       // none once the rows are all laid out
    std::vector<QVariant> m_values;
    std::deque<RenderedPage> m_done;
    int m_row = 0;
};

}  // namespace renderer

RenderedReport renderStreamed(const PrintForm& form, const RowSources& sources,
                              std::shared_ptr<const RowStream> detail)
{
    RenderedReport report;
    report.page = form.page;
    report.title = form.title;
    report.streamPages = [form, &sources, detail]() -> std::unique_ptr<PageStream> {
        return std::make_unique<renderer::StreamedPages>(form, sources, detail);
    };
    return report;
}

}  // namespace platform::report
