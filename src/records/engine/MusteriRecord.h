#pragma once
// MusteriRecord: the customers (MUSTERI) as the customer card writes them.
// A new customer is numbered with its code, takes the branch it is given and
// a title made of its names when none is typed; a deletion removes its
// account row in CARI (kind 5) and is refused while the customer or one of
// its sub-accounts has sales, collections, returns or account movements,
// or while it has an open sub-account (season-closed ones stay behind).
#include "records/engine/RecordEngine.h"

namespace records {

class MusteriRecord : public RecordEngine {
public:
    // sube: the branch new customers are written in (Sube of ZELP.INI).
    MusteriRecord(RecordBooks books, QString sube);

    // The card's required-inputs message, with the group-1 title.
    static QString requiredText(const QString& grup1Title);

    // The customer's open sub-accounts keep it from deletion.
    bool deletable(int recordNo) override;
    std::optional<data::Check> deleteRefusal(platform::db::ReadHandle tr, int recordNo) override;
    // The customer's sub-accounts: open (RECORD_CODE below 5) or season-closed (5).
    int openSubAccounts(int recordNo) const;
    int seasonClosedSubAccounts(int recordNo) const;

protected:
    void completeInsert(RecordValues& values) override;
    void completeUpdate(RecordValues& values) override;
    std::optional<data::Check> checkRow(platform::db::Transaction& work, const RecordValues& stored,
                                        const RecordValues& row) override;

private:
    QString m_sube;
};

}  // namespace records
