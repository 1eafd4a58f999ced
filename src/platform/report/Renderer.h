#pragma once
// Lays a print form out into pages of positioned items.
//
// Each page: the page header at the top margin, the title band on the first
// page only, the column header, detail bands (one per row of the form's
// detail source) while they fit above the page footer, and the page footer at
// the bottom margin, on every page including the last.  The summary follows
// the last row (on a page of its own when it does not fit).  With no rows the
// report still prints its bands.  A band taller than the room a page has is
// placed once per page all the same, so the layout always ends.  Disabled
// bands and items outside every band take no part.  A band whose texts
// continue on further lines (PrintItem::continues) is as tall as they make it.
#include "platform/report/PrintForm.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::report {

// One text in its box, in mm from the paper's top left corner.
struct PageItem {
    QRectF box;
    QString text;
    FontStyle font;   // resolved: family and size always set
    Align align = Align::Left;
    bool wordWrap = false;
};

struct RenderedPage {
    std::vector<PageItem> items;
};

// The pages of a report one after another from the first, each laid out
// as it is asked for.
class PageStream {
public:
    virtual ~PageStream() = default;
    // The next page; false after the last.
    virtual bool next(RenderedPage& page) = 0;
};

// A report laid out whole (`pages`), or one laid out as it is drawn: then
// `streamPages` begins a walk of its pages from the first, the rows read
// anew, each page laid out as the walk is asked for it and none kept (a
// list too long to hold), and `pages` stays empty.
struct RenderedReport {
    PageSetup page;
    QString title;
    std::vector<RenderedPage> pages;
    std::function<std::unique_ptr<PageStream>()> streamPages;

    // A walk of every page in its order, held or laid out as it goes.
    std::unique_ptr<PageStream> walk() const;
    // Every page in its order, held or laid out now.
    void eachPage(const std::function<void(const RenderedPage&)>& take) const;
    // The same report with every page held (for tests and checks).
    RenderedReport held() const;
    // The texts of one held page in item order (for tests and checks).
    QStringList texts(int page) const;
};

// The pages of a report as a preview shows them: whichever page is asked
// for, laid out by a walk from where it stands, or from the first page
// again for a page it has passed; the pages last asked for, and those just
// before each, are kept, a few of them, so what it holds does not grow
// with the report's length.
class PageBrowser {
public:
    explicit PageBrowser(RenderedReport report, int kept = 24);
    // The page at `index` (0: the first), valid until the browser is asked
    // for another; null past the last.  A database error of the rows passes
    // to the caller.
    const RenderedPage* page(int index);
    // Lays the report out to its end, telling `going` the pages laid out
    // so far between pages (false stops it).  The number of pages, or
    // nothing when stopped.
    std::optional<int> toEnd(const std::function<bool(int)>& going = {});
    // The number of pages: a held report's at once, a streamed one's once
    // a walk has come to the end.
    std::optional<int> pageCount() const { return m_count; }
    // The pages the walk has laid out so far.
    int walked() const { return m_walked; }
    int heldPages() const { return int(m_kept.size()); }
    const RenderedReport& report() const { return m_report; }

private:
    // Walks on to the page at `index`, keeping it and the pages before it
    // that are kept; false at the end.
    bool walkTo(int index);
    void keep(int index, RenderedPage&& page);

    RenderedReport m_report;
    int m_keep;
    std::unique_ptr<PageStream> m_walk;
    int m_walked = 0;                 // pages the walk has laid out
    std::optional<int> m_count;
    std::vector<std::pair<int, RenderedPage>> m_kept;   // the last used last
};

RenderedReport render(const PrintForm& form, const RowSources& sources);
// The form over rows read one after another: a report whose pages are laid
// out each time it is drawn, the rows read anew, none kept.  A row count
// item prints the rows laid out so far.  The sources and the stream must
// outlive the report's drawing.
RenderedReport renderStreamed(const PrintForm& form, const RowSources& sources,
                              std::shared_ptr<const RowStream> detail);

}  // namespace platform::report
