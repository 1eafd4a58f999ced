#pragma once
// Installs the factories of the regulatory and paper reports in the opener
// table.
namespace reports {

void registerReportWindows();

}  // namespace reports
