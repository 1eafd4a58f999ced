#pragma once
// The batch lists of plant-protection goods: the goods with their bought,
// sold and remaining quantities (MAL_SARJ_DOKUM2), the purchase lines of a
// goods item with what went out of each line's batch, and the sale lines of
// a goods item (every batch) or of one batch, with the grower and the
// sub-account.  No widget.
#include "lists/engine/ListStatement.h"
#include "platform/db/Database.h"

#include <QDate>

#include <optional>
#include <utility>
#include <vector>

namespace reports {

// Which goods: at the start those with movements and a LISTE_SEKLI set and
// not 1; "Stokdaki Mallar" those with movements; "Tamamı" every row.
enum class BatchGoods { Registered, WithMovements, All };
lists::ListStatement batchGoodsStatement(BatchGoods which);

// The purchase lines of a goods item (every row code), in the order they
// were written: invoice, supplier, quantity and batch, with SATIS the
// quantity sold of the same batch (number, manufacture and expiry date; a
// purchase line without a date matches sale lines of day zero) and KALAN
// what is left of the line.
lists::ListStatement batchPurchasesStatement(int malRecordNo);

// One purchase line's batch.
struct Batch {
    QString sarzNumarasi;
    QDate imalTarihi;           // invalid: day zero
    QDate sonKullanmaTarihi;    // invalid: day zero
};

// The sale lines of a goods item that carry a batch number (no batch: every
// batch), or of one batch, oldest slip first, with the grower's name
// (MUSTERIADI), the sub-account's partner name (EKHESAPADI), crop (URUN),
// season (SEZON) and area (DONUM).
lists::ListStatement batchSalesStatement(int malRecordNo, const std::optional<Batch>& batch);

// The invoiced purchase lines of a date range (inclusive) with invoice,
// supplier, goods and batch, of the goods groups chosen ("Hepsi": any),
// oldest invoice first.
lists::ListStatement dailyPurchasesStatement(const QDate& ilk, const QDate& son, const QString& grup1,
                                             const QString& grup2);

// Every link of a sales invoice line to the purchase line it was taken from
// (ALISSATISKALEM): the goods, the purchase invoice and the batch, and the
// sales invoice with its customer.
lists::ListStatement saleLinkStatement();

// The goods item of the sales record card with its firm's name (a goods item
// without a firm row is not found), by its number or its barcode.
struct KartMal {
    int RECORD_NO = 0;
    int RECORD_ID = 0;
    QString BARKOD, ADI, FIRMA_ADI, GRUP1, GRUP2;
};
std::vector<KartMal> readKartMalByNumber(platform::db::ReadHandle reader, int recordId);
std::vector<KartMal> readKartMalByBarcode(platform::db::ReadHandle reader, const QString& barkod);
// Every goods name with its number, by name.
std::vector<std::pair<QString, int>> readMalAdlari(platform::db::ReadHandle reader);

// The sale lines of a goods item (every row code), all or of a date range
// (ISLEMTARIHI, inclusive), in the order written, with the grower (MUS_ADI;
// for the walk-in customer "Peşin Satış" the slip's description), the
// partner (ORT_AD; "Peşin Satış" for the walk-in) and the sub-account's
// crop data.
lists::ListStatement salesCardStatement(int malRecordNo, const std::optional<std::pair<QDate, QDate>>& range);

// The sales invoice headers (normal: kind 3) and the return invoices to
// suppliers (returns: kind 5) by invoice date (an invalid date: no bound),
// with F_1 the rounding in lira, by date and serial number.  Neither kind:
// no row.
lists::ListStatement salesInvoiceListStatement(bool normal, bool returns, const QDate& ilk, const QDate& son);

// The received cheques and notes in one state (CEKDOKUM: 1 in hand, 2
// collected, 3 endorsed), by due date, within the due dates given (none: all),
// with CEK_ and SENET_ the amount split by kind (CEK_SAYI_ and SENET_SAYI_
// 1 for its kind), ADSOY the real debtor or
// else the giver, and CIRO_ADI the account the paper was endorsed to.
lists::ListStatement papersStatement(int durum, const std::optional<std::pair<QDate, QDate>>& vade);

}  // namespace reports
