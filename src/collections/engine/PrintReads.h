#pragma once
// What the collection slip and the promissory note print from, read into
// memory as row sources (joined tables kept apart, see data::readRows).
// No widgets.
#include "platform/db/Database.h"
#include "platform/report/PrintForm.h"

#include <QVariant>

namespace collections {

// The live collection slip with its customer, sub-account, agent and the
// sub-account's adviser; inner joins, so a missing agent or adviser row
// gives no row at all; no agent or adviser (their rows numbered 0): their
// columns empty.
platform::report::VectorRowSource readTahsilatFisiHeader(platform::db::ReadHandle reader, int tahsilatRecordNo);
// The live agent collection slip with its agent ("name surname" as F_1).
platform::report::VectorRowSource readAgentSlipHeader(platform::db::ReadHandle reader, int slip);
// The slip's shares per sub-account (PRCDRKOMISYONCUDANTAHSILATLAR of the
// agent and that slip).
platform::report::VectorRowSource readAgentSlipShares(platform::db::ReadHandle reader, int agent, int slip);
// The agent's totals (PRCDRKOMISYONCUTOPLAMLARI).
platform::report::VectorRowSource readAgentTotals(platform::db::ReadHandle reader, int agent);
// The debtor of a note: the customer's row with "name surname" as F_1.
platform::report::VectorRowSource readSenetBorclu(platform::db::ReadHandle reader, int musteri);

}  // namespace collections
