#pragma once
// What the slip and invoice prints read, without widgets: each statement's
// rows in memory, ready as a print's row source.  Joined tables keep their
// columns apart as "TABLE.COLUMN" (data::readRows).  A number that finds no
// row gives no row.
#include "platform/db/Database.h"
#include "platform/report/PrintForm.h"

#include <map>

namespace documents {

using platform::report::VectorRowSource;

// The rows numbered 0 (no agent, no adviser, the walk-in customer and his
// sub-account; db/40_seed.sql) stand for a record a document lacks: in
// each row where "TABLE.RECORD_NO" of a table named is 0, that table's
// columns and the fields made of them (F_2 of the agent) are cleared, so
// that a slip prints nothing of the record (and leaves its block out).
// By default the tables a slip's record may lack: the agent (and F_2, his
// name), the adviser and the sub-account.
inline const std::map<QString, QStringList> kMissableSlipRecords = {
    {QStringLiteral("KOMISYONCU"), {QStringLiteral("F_2")}},
    {QStringLiteral("DANISMAN"), {}},
    {QStringLiteral("EKHESAP"), {}},
};
void clearMissingRecords(VectorRowSource& rows, const std::map<QString, QStringList>& tables = kMissableSlipRecords);

// A sale slip with its customer, sub-account, agent and the sub-account's
// adviser (F_1 the customer's name, F_2 the agent's); no agent or adviser:
// their columns empty.
VectorRowSource readSaleSlipHeader(platform::db::ReadHandle reader, int slip);
// A walk-in or customer cash sale slip with its customer, sub-account, agent
// and the collection given (F_3 its amount less the discount).  A walk-in
// buyer's name typed on the sale is F_1 (none typed: the walk-in customer's
// "Peşin Satış") and his address the customer's ADRES; the walk-in
// customer's other columns, his sub-account's and a missing agent's are
// empty.
VectorRowSource readCashSaleSlipHeader(platform::db::ReadHandle reader, int slip, int collection);
// The slip's lines with their goods, by line number.
VectorRowSource readSaleSlipLines(platform::db::ReadHandle reader, int slip);
// The sum of the slip's stored line totals (F_1).
VectorRowSource readSaleSlipSum(platform::db::ReadHandle reader, int slip);

// A return slip with its customer, sub-account, the sub-account's agent and
// adviser (no agent or adviser: their columns empty).
VectorRowSource readReturnSlipHeader(platform::db::ReadHandle reader, int slip);
VectorRowSource readReturnSlipLines(platform::db::ReadHandle reader, int slip);
// The sum of the return lines' amounts (F_1).
VectorRowSource readReturnSlipSum(platform::db::ReadHandle reader, int slip);

// PRCDREKHESAPTOPLAMLARI of one sub-account, every column.
VectorRowSource readSubAccountTotalRows(platform::db::ReadHandle reader, int ekHesap);

// A sales invoice's row, every column.
VectorRowSource readInvoiceHeader(platform::db::ReadHandle reader, const QVariant& invoice);
// Its lines with their goods; a line without goods (the special invoice's)
// is kept.
VectorRowSource readInvoiceLines(platform::db::ReadHandle reader, const QVariant& invoice);
// The live invoice row with its grand total (GENELTOPLAM1) and its rounding
// in currency units (YUVARLAMA2).
VectorRowSource readInvoiceSum(platform::db::ReadHandle reader, const QVariant& invoice);
// The customer's figures over all his sub-accounts: SATIS, T_TAHSILAT,
// BAKIYE, GECIKEN of EKHESAP_DURUM.
VectorRowSource readCustomerAccountRows(platform::db::ReadHandle reader, int musteri);

}  // namespace documents
