#pragma once
// KomisyoncuRecord: the commission agents (KOMISYONCU) with their account
// of kind 9, named "ADI SOYADI" cut to the account's 48 characters.  An
// agent is offered for deletion while no sub-account (season-closed ones
// included) and no agent collection names it; its sale slips and lines,
// collections and account movements keep it too.
#include "records/engine/RecordEngine.h"

namespace records {

class KomisyoncuRecord : public RecordEngine {
public:
    explicit KomisyoncuRecord(RecordBooks books);

    // The card's required-inputs message, with the agent group title.
    static QString requiredText(const QString& grupTitle);

    // The account's name for an agent's row.
    static QString accountName(const RecordValues& agent);

    bool deletable(int recordNo) override;
    std::optional<data::Check> deleteRefusal(platform::db::ReadHandle tr, int recordNo) override;

protected:
    std::optional<data::Check> checkRow(platform::db::Transaction& work, const RecordValues& stored,
                                        const RecordValues& row) override;
};

// A hall number beyond the four digits its input takes.
extern const QString kHalNoAraligi;

}  // namespace records
