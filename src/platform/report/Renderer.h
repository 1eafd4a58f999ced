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
// bands and items outside every band take no part.
#include "platform/report/PrintForm.h"

#include <functional>
#include <memory>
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

// A report laid out whole (`pages`), or one laid out as it is drawn: then
// `pageMaker` lays its pages out from the start and hands each on as it is
// done, keeping none (a list too long to hold), and `pages` stays empty.
struct RenderedReport {
    PageSetup page;
    QString title;
    std::vector<RenderedPage> pages;
    std::function<void(const std::function<void(const RenderedPage&)>& take)> pageMaker;

    // Every page in its order, held or laid out now.
    void eachPage(const std::function<void(const RenderedPage&)>& take) const;
    // The same report with every page held (for tests and checks).
    RenderedReport held() const;
    // The texts of one held page in item order (for tests and checks).
    QStringList texts(int page) const;
};

RenderedReport render(const PrintForm& form, const RowSources& sources);
// The form over rows read one after another: a report whose pages are laid
// out each time it is drawn, the rows read anew, none kept.  A row count
// item prints the rows laid out so far.  The sources and the stream must
// outlive the report's drawing.
RenderedReport renderStreamed(const PrintForm& form, const RowSources& sources,
                              std::shared_ptr<const RowStream> detail);

}  // namespace platform::report
