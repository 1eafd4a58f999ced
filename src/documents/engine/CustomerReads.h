#pragma once
// What the customer search and the sub-account panels read of customers,
// without widgets: the statements of the customer list (read lazily by the
// grid that shows it), a customer's note and the few columns a panel shows.
#include "data/Statement.h"
#include "platform/db/Database.h"

namespace documents {

// One statement of the customer list with its parameter values.  Whatever
// the user typed travels only as a value.
using CustomerQuery = data::Statement;

// The live customers (RECORD_CODE above 0) whose RECORD_ID is the first 8
// typed characters, ordered by number; all of them when nothing is typed.
// A text that is no number finds nobody.
CustomerQuery customerQueryByNumber(const QString& typed);
// The same on the customer code ID.
CustomerQuery customerQueryByCode(const QString& typed);
// The live customers whose ADI begins with the first 20 characters of `adi`
// and whose SOYADI begins with the first 20 of `soyadi` (an empty input
// matches every name), ordered by ADI, SOYADI; all of them when both are empty.
CustomerQuery customerQueryByName(const QString& adi, const QString& soyadi);
// The one customer of that key, live or not.
CustomerQuery customerQueryByRecordNo(int recordNo);

// The customer's note (ACIKLAMA), read for the one customer whose reminder
// shows it; empty when there is none.
QString readCustomerNote(platform::db::ReadHandle reader, int recordNo);

// What a sub-account window's customer panel shows of a live customer.
struct CustomerHeader {
    bool found = false;
    QString RECORD_ID;
    QString ID;
    QString ADI;
    QString SOYADI;
    QString TELEFON;
};
CustomerHeader readCustomerHeader(platform::db::ReadHandle reader, int musteri);

}  // namespace documents
