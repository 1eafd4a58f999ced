#pragma once
// A saved walk-in cash sale read back, corrected and deleted, without
// widgets: the slip with its lines (SaleSlipDetail.h), the walk-in buyer,
// the collection with its shares on the lines and its payment row (cash
// movement, cheque or note, card-terminal receivable).  Each write is one
// unit of work checked against the change stamps read at open.
#include "sales/engine/SaleSlipDetail.h"

#include <map>

namespace sales {

struct StampedRow {
    int RECORD_NO = 0;
    QDateTime RECORD_DATETIME;
};

// The collection (EKHESAPTAHSILAT) a cash sale wrote.
struct CashSaleCollection {
    int RECORD_NO = 0;
    QDateTime RECORD_DATETIME;
    int TAHSILATTURU = 0;
    double MEBLAG = 0;
    double ISKONTO = 0;
    QString EVRAK, BANKA, BORCLU;
    QDate FISVADESI;   // null: none
    double collected() const { return MEBLAG - ISKONTO; }
};

// The walk-in buyer (PESIN) of the slip.
struct WalkInBuyer {
    int PESIN_ID = 0;
    QString PESIN_ADI;
    QString PESIN_ADRES;
};

struct SavedCashSale {
    SavedSlip slip;
    std::optional<WalkInBuyer> buyer;
    std::optional<CashSaleCollection> collection;
    std::vector<StampedRow> collectionLines;   // TAHSILATKALEM of the collection
    std::optional<StampedRow> cashMovement;    // CARIISLEM code 3 of a cash payment
    std::optional<StampedRow> paper;           // CEKSENET code 3 or 5 of a cheque or note
    std::map<int, StampedRow> movements;       // DEPOISLEM code 9 by the line's RECORD_NO

    double total() const;                      // the lines' TOPLAM
};

// The collection of a cash sale: the highest collection that holds a share
// of one of the slip's lines; 0 when none does.
int cashSaleCollectionNo(platform::db::ReadHandle reader, int slipNo);
// Its statement (:F the slip).
QString cashSaleCollectionSql();

// The slip (code above 0) with everything above; nothing when it is gone.
std::optional<SavedCashSale> readSavedCashSale(platform::db::ReadHandle reader, int slipNo);

// The slip's header as edited and the buyer's name and address.  A new slip
// date goes to every line and its stock movement; the collection and its
// payment keep their dates.
data::Outcome saveCashSaleHeader(platform::db::Connection& connection, const SavedCashSale& sale,
                                 const documents::SavedSlipHeader& edited, const QString& pesinAdi,
                                 const QString& pesinAdres);

// The whole sale in one unit: the collection's shares, its payment row (the
// cash movement; the cheque or note while it is in hand and nothing of it
// cashed; the card-terminal receivable while it is open), the collection,
// each line with its stock movement, the buyer and the slip.  A paper no
// longer in hand or a receivable the bank has paid refuses the delete.
data::Outcome deleteCashSale(platform::db::Connection& connection, const SavedCashSale& sale);

extern const QString kPesinSilmeBasarisiz;   // the delete's failure
extern const QString kKagitEldeDegil;        // refusal: the cheque or note is no longer in hand
extern const QString kPosTahsilEdildi;       // refusal: the card receivable was paid

}  // namespace sales
