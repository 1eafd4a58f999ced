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

struct RenderedReport {
    PageSetup page;
    QString title;
    std::vector<RenderedPage> pages;

    // The texts of one page in item order (for tests and checks).
    QStringList texts(int page) const;
};

RenderedReport render(const PrintForm& form, const RowSources& sources);

}  // namespace platform::report
