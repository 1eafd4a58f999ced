#pragma once
// DepoRecord: the dealer's warehouses (DEPO): number, eight-character code
// and name, each unique among the warehouses.  A warehouse is offered for
// deletion while no stock movement, transfer slip, purchase line or sale
// line names it.
#include "records/engine/RecordEngine.h"

namespace records {

class DepoRecord : public RecordEngine {
public:
    // The card's required-inputs message.
    static QString requiredText();
    explicit DepoRecord(RecordBooks books);

    bool deletable(int recordNo) override;
    std::optional<data::Check> deleteRefusal(platform::db::ReadHandle tr, int recordNo) override;

protected:
    void completeInsert(RecordValues& values) override;
    Numbered checkNew(int n, RecordValues& values, data::Check& refusal) override;
    std::optional<data::Check> checkChanged(const RecordValues& stored, const RecordValues& now) override;
    std::optional<data::Check> checkRow(platform::db::Transaction& work, const RecordValues& stored,
                                        const RecordValues& row) override;
};

// The refusal of deleting a warehouse that movements name.
extern const QString kDepoHareketliSilinemez;

}  // namespace records
