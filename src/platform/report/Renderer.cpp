#include "platform/report/Renderer.h"

#include <algorithm>

namespace platform::report {

namespace {

FontStyle inherit(const FontStyle& own, const FontStyle& parent)
{
    FontStyle f = own;
    if (f.family.isEmpty())
        f.family = parent.family;
    if (f.pointSize <= 0)
        f.pointSize = parent.pointSize;
    return f;
}

class Layout {
public:
    Layout(const PrintForm& form, const RowSources& sources) : m_form(form), m_sources(sources)
    {
        m_report.page = form.page;
        m_report.title = form.title;
        m_detail = source(form.detailSource);
        m_rowCount = m_detail ? m_detail->rowCount() : 0;
        m_top = form.page.topMargin;
        const Band* footer = band(BandKind::PageFooter);
        m_footerTop = form.page.pageLength() - form.page.bottomMargin - (footer ? footer->height : 0);
    }

    RenderedReport run()
    {
        startPage();
        place(band(BandKind::Title), -1);
        placeColumnHeader();
        const Band* detail = band(BandKind::Detail);
        for (int row = 0; row < m_rowCount; ++row) {
            if (detail)
                makeRoom(detail->height);
            m_rowsDone = row + 1;
            place(detail, row);
        }
        if (const Band* summary = band(BandKind::Summary)) {
            makeRoom(summary->height);
            place(summary, -1);
        }
        finishPage();
        return std::move(m_report);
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

    void startPage()
    {
        m_report.pages.emplace_back();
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

    // `row`: the detail row the band prints, -1 outside the detail band.
    void place(const Band* band, int row)
    {
        if (!band)
            return;
        const FontStyle bandFont = inherit(band->font, m_form.page.font);
        auto& page = m_report.pages.back();
        for (const PrintItem& item : band->items) {
            PageItem out;
            out.box = item.box.translated(m_form.page.leftMargin, m_y);
            out.font = item.font ? inherit(*item.font, bandFont) : bandFont;
            out.align = item.align;
            out.wordWrap = item.wordWrap;
            out.text = text(item, row);
            page.items.push_back(std::move(out));
        }
        m_y += band->height;
    }

    QString text(const PrintItem& item, int row) const
    {
        switch (item.kind) {
        case PrintItem::Kind::Label:
            return item.text;
        case PrintItem::Kind::Field: {
            const RowSource* src = source(item.source);
            if (!src)
                return {};
            int at = 0;
            if (src == m_detail)
                at = row >= 0 ? row : std::max(0, std::min(m_rowsDone, m_rowCount) - 1);
            return src->displayText(at, item.field, item.displayFormat);
        }
        case PrintItem::Kind::System:
            switch (item.system) {
            case SystemKind::PageNumber:
                return QString::number(m_report.pages.size());
            case SystemKind::RowNumber:
                return QString::number(row >= 0 ? row + 1 : m_rowsDone);
            case SystemKind::RowCount:
                return QString::number(m_rowCount);
            }
        }
        return {};
    }

    const PrintForm& m_form;
    const RowSources& m_sources;
    RenderedReport m_report;
    const RowSource* m_detail = nullptr;
    int m_rowCount = 0;
    int m_rowsDone = 0;
    double m_top = 0;
    double m_footerTop = 0;
    double m_y = 0;
    double m_bodyStart = 0;
};

}  // namespace

QStringList RenderedReport::texts(int page) const
{
    QStringList out;
    if (page >= 0 && page < int(pages.size()))
        for (const PageItem& item : pages[size_t(page)].items)
            out << item.text;
    return out;
}

RenderedReport render(const PrintForm& form, const RowSources& sources)
{
    return Layout(form, sources).run();
}

}  // namespace platform::report
