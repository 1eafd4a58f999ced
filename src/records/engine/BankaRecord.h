#pragma once
// BankaRecord: the dealer's banks (BANKA) with their three accounts: the
// bank account (kind 33, "BM"), the papers given on the bank (65, "BK") and
// the papers endorsed to it (129, "BT"), numbered consecutively and named
// as the bank.  A bank is offered for deletion while no movement names one
// of its accounts; papers given on it and card-terminal receivables keep it
// too.
#include "records/engine/RecordEngine.h"

namespace records {

class BankaRecord : public RecordEngine {
public:
    // The card's required-inputs message.
    static QString requiredText();
    explicit BankaRecord(RecordBooks books);

    bool deletable(int recordNo) override;
    std::optional<data::Check> deleteRefusal(platform::db::ReadHandle tr, int recordNo) override;

protected:
    void completeInsert(RecordValues& values) override;
    std::optional<data::Check> checkRow(platform::db::Transaction& work, const RecordValues& stored,
                                        const RecordValues& row) override;
};

// The card's refusals of a terminal without its device number or days.
extern const QString kCihazNoYok;
extern const QString kGunSayisiYok;
// The day count beyond the four digits its input takes.
extern const QString kGunSayisiAraligi;

}  // namespace records
