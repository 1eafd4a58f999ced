#pragma once
// What the collection slip and the promissory note print from, read into
// memory as row sources (joined tables kept apart, see data::readRows).
// No widgets.
#include "platform/db/Database.h"
#include "platform/report/PrintForm.h"

#include <QVariant>

namespace sales {

// The live collection slip with its customer, sub-account, agent and the
// sub-account's adviser; inner joins, so a missing agent or adviser row
// gives no row at all.
platform::report::VectorRowSource readTahsilatFisiHeader(platform::db::ReadHandle reader, int tahsilatRecordNo);
// The sub-account's totals (PRCDREKHESAPTOPLAMLARI).
platform::report::VectorRowSource readEkHesapTotals(platform::db::ReadHandle reader, const QVariant& ekHesap);
// The debtor of a note: the customer's row with "name surname" as F_1.
platform::report::VectorRowSource readSenetBorclu(platform::db::ReadHandle reader, int musteri);

}  // namespace sales
