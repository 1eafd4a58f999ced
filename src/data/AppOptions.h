#pragma once
// The settings row of ZELPAPPOPTIONS as the settings window edits it, read
// and written without widgets.  The program uses the table's last row in
// its natural order, the row the data module's settings table stands on;
// the table has no key, so the write finds that row by its DB key inside
// its own unit of work.
#include "data/Outcome.h"
#include "platform/db/Database.h"

#include <optional>
#include <vector>

namespace data {

struct AppOptionsRow {
    bool BARKODLUSATIS = false;   // stored as 1 / 0
    double INDIRIM = 0;
    int BACKGROUNDCOLOR = 0;      // Windows colour values
    int FOCUSEDCOLOR = 65535;
    double KDV = 0;
    double KAR = 0;
    double VADEFARKIORANI = 0;
    QString MUSTERIGRUP1TITLE;
    QString MUSTERIGRUP2TITLE;
    QString MUSTERIGRUP3TITLE;
    QString EKHESAPGRUP1TITLE;    // shown, never written here
    QString EKHESAPGRUP2TITLE;
    QString EKHESAPGRUP3TITLE;
    QString MALGRUP1TITLE;
    QString MALGRUP2TITLE;
    QString FIRMAGRUPTITLE;
    QString KOMISYONCUGRUPTITLE;

    bool operator==(const AppOptionsRow&) const = default;
};

// The group title columns and their fields, in the row's order; the
// sub-account titles are not `editable` here.
struct TitleColumn {
    const char* column;
    QString AppOptionsRow::*field;
    bool editable;
};
const std::vector<TitleColumn>& titleColumns();

// The settings row; nothing when the table is empty.  NULL reads 0 or "".
std::optional<AppOptionsRow> readAppOptions(platform::db::ReadHandle reader);

// The dealer name (FIRMAADI) of the settings row, as it is now; empty when
// the table has no row.
QString readDealerName(platform::db::ReadHandle reader);

// The DB key of the settings row (the last row in natural order), read in
// `transaction`; empty when the table has no row.
QByteArray settingsRowKey(platform::db::Transaction& transaction);

// The first figure of the row outside what the window's inputs take (the
// discount and VAT 0 to 100, the profit 0 to 999, the late-payment rate 0
// to 999.9, the colours Windows colour values): its refusal at the column.
std::optional<Check> appOptionsRefusal(const AppOptionsRow& row);

// Writes the editable columns (all but the sub-account group titles) into
// the settings row: one unit of work, one UPDATE, one hard commit.  Refused
// (nothing written) for a figure appOptionsRefusal refuses; failed when the
// table has no row.
Outcome writeAppOptions(platform::db::Connection& connection, const AppOptionsRow& row);

}  // namespace data
