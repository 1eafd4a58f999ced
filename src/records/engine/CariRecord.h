#pragma once
// CariRecord: the general current accounts (CARI rows of kind 3: the cash
// box and the other accounts money movements debit and credit) as the
// current-account card writes them.  A new account takes its number from the
// sequence the owners' account rows share (the last RECORD_NO + 1) and the
// code "%.8u" of it; it has no owner.  An account is not deleted while a
// money movement, a collection's cash side or the cash-account setting (the
// account it is given) names it, and only accounts of kind 3 are deleted here.
#include "records/engine/RecordEngine.h"

namespace records {

class CariRecord : public RecordEngine {
public:
    // The card's required-inputs message.
    static QString requiredText();
    // kasaCari: the cash account the money windows book into
    // (KasaCariRECORDNO of ZELP.INI).
    CariRecord(RecordBooks books, int kasaCari);

    // The rows the card lists and writes.
    static int kind();

    std::optional<data::Check> deleteRefusal(platform::db::ReadHandle tr, int recordNo) override;

protected:
    void completeInsert(RecordValues& values) override;
    std::optional<data::Check> checkRow(platform::db::Transaction& work, const RecordValues& stored,
                                        const RecordValues& row) override;

private:
    int m_kasaCari;
};

}  // namespace records
