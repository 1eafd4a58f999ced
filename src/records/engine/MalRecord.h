#pragma once
// MalRecord: the goods items (MAL) as the goods card writes them, with the
// item's registration row (MAL_RUHSAT, written with the item) and its pests
// (ZARARLI, each change its own unit of work).  A new item is numbered with
// its code and, when none is typed, a barcode made of its number; names and
// barcodes are unique; an item with stock, sale, purchase or invoice lines is
// not deleted.
#include "records/engine/RecordEngine.h"

#include <vector>

namespace records {

struct Pest {
    int recordNo = 0;
    QString name;
};

class MalRecord : public RecordEngine {
public:
    explicit MalRecord(RecordBooks books);

    std::optional<data::Check> deleteRefusal(platform::db::ReadHandle tr, int recordNo) override;
    // The card's required-inputs message, with the group-1 title.
    static QString requiredText(const QString& grup1Title);

    // The item's registration row (RUHSAT_FIRMASI, RUHSAT_NUMARASI,
    // RUHSAT_TARIHI); empty when it has none.
    RecordValues registration(int recordNo) const;

    std::vector<Pest> pests(int malRecordNo) const;
    // Each is its own unit of work: written, its key the pest's RECORD_NO;
    // refused for an empty name or a goods item that is gone; a pest gone
    // meanwhile is told as deleted by someone else.
    data::Outcome addPest(int malRecordNo, const QString& name);
    data::Outcome renamePest(int pestRecordNo, const QString& name);
    data::Outcome removePest(int pestRecordNo);

protected:
    void completeInsert(RecordValues& values) override;
    Numbered checkNew(int n, RecordValues& values, data::Check& refusal) override;
    std::optional<data::Check> checkChanged(const RecordValues& stored, const RecordValues& now) override;
    std::optional<data::Check> checkRow(platform::db::Transaction& work, const RecordValues& stored,
                                        const RecordValues& row) override;
    std::vector<documents::HeldCard> namedCards(const RecordValues& row) const override;
    bool writeWith(platform::db::Transaction& work, int recordNo, const RecordValues& values,
                   const RecordValues& stored) override;
};

// A pest row's name left empty.

}  // namespace records
