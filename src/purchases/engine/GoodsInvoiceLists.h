#pragma once
// The invoice lines that took one goods item out, without widgets: its
// sales and supplier return invoice lines, its cash-register lines, its
// supplier return lines alone, and their totals.
#include "lists/engine/ListStatement.h"
#include "platform/db/Database.h"

namespace purchases {

// Invoice lines of kinds 3 and 5 with their invoice (FATURA_RECORD_NO,
// FATURASERINO, FATURATARIHI, MUSTERIADI), by invoice date; with
// `returnsOnly` the kind-5 lines alone.
lists::ListStatement goodsInvoiceLinesStatement(int mal, bool returnsOnly);
// Cash-register lines (kind 7) that name their sale line, with the sale
// line's ISLEMTARIHI, by that date.
lists::ListStatement goodsRegisterLinesStatement(int mal);

struct GoodsInvoiceTotals {
    double faturaAdet = 0, faturaTutar = 0;   // Q, A of the invoice lines (3 and 5)
    double kasaAdet = 0, kasaTutar = 0;       // R, B of the register lines
    double kdv = 0;                           // VAT added on the invoice lines + contained in the register lines
};
GoodsInvoiceTotals readGoodsInvoiceTotals(platform::db::ReadHandle reader, int mal);

struct GoodsReturnTotals {
    int satir = 0;
    double adet = 0, toplam = 0, kdvli = 0;   // kdvli: the total with VAT
};
GoodsReturnTotals readGoodsReturnTotals(platform::db::ReadHandle reader, int mal);

}  // namespace purchases
