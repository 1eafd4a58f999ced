#pragma once
// E_VORN's windows: each subsystem installs the factories of its windows in
// the main window's opener table.  The program calls it at start; the tests
// that walk the whole table call it too.
#include "collections/CollectionsWindows.h"
#include "details/DetailsWindows.h"
#include "lists/ListsWindows.h"
#include "purchases/PurchasesWindows.h"
#include "records/RecordsWindows.h"
#include "reports/ReportsWindows.h"
#include "sales/SalesWindows.h"

namespace e_vorn {

inline void registerEveryWindow()
{
    records::registerRecordWindows();
    sales::registerSalesWindows();
    collections::registerCollectionWindows();
    lists::registerListWindows();
    purchases::registerPurchaseWindows();
    details::registerDetailWindows();
    reports::registerReportWindows();
}

}  // namespace e_vorn
