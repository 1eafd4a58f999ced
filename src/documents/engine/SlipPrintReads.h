#pragma once
// What the slip and invoice prints read, without widgets: each statement's
// rows in memory, ready as a print's row source.  Joined tables keep their
// columns apart as "TABLE.COLUMN" (data::readRows).  A number that finds no
// row gives no row.
#include "platform/db/Database.h"
#include "platform/report/PrintForm.h"

namespace documents {

using platform::report::VectorRowSource;

// A sale slip with its customer, sub-account, agent and the sub-account's
// adviser (F_1 the customer's name, F_2 the agent's).
VectorRowSource readSaleSlipHeader(platform::db::ReadHandle reader, int slip);
// A walk-in or customer cash sale slip with its customer, sub-account, agent
// and the collection given (F_3 its amount less the discount).
VectorRowSource readCashSaleSlipHeader(platform::db::ReadHandle reader, int slip, int collection);
// The slip's lines with their goods, by line number.
VectorRowSource readSaleSlipLines(platform::db::ReadHandle reader, int slip);
// The sum of the slip's stored line totals (F_1).
VectorRowSource readSaleSlipSum(platform::db::ReadHandle reader, int slip);

// A return slip with its customer, sub-account, the sub-account's agent and
// adviser.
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
