#pragma once
// FirmaRecord: the supplier firms (FIRMA) with their account of kind 17,
// named as the firm.  A firm's name is unique among all firms, hidden ones
// included.  A firm is offered for deletion while no goods item names it;
// its purchases, purchase returns, payments, given papers and the movements
// of its account keep it too.
#include "records/engine/RecordEngine.h"

namespace records {

class FirmaRecord : public RecordEngine {
public:
    // The card's required-inputs message.
    static QString requiredText();
    explicit FirmaRecord(RecordBooks books);

    bool deletable(int recordNo) override;
    std::optional<data::Check> deleteRefusal(platform::db::ReadHandle tr, int recordNo) override;

protected:
    Numbered checkNew(int n, RecordValues& values, data::Check& refusal) override;
    std::optional<data::Check> checkChanged(const RecordValues& stored, const RecordValues& now) override;
    std::optional<data::Check> checkRow(platform::db::Transaction& work, const RecordValues& stored,
                                        const RecordValues& row) override;
};

}  // namespace records
