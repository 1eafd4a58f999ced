#pragma once
// EkHesapRecord: the sub-accounts (EKHESAP) of one customer as the
// sub-account card writes them.  A new sub-account takes the customer and
// the defaults of an empty partner, agent and adviser; a new commission agent
// moves the sub-account's open sale lines to the agent
// (PRCDREKHESAPKomisyoncuDegistir) in the save's unit of work; a sub-account
// with collections, sale lines or return lines is not deleted.  A save
// checks what the card checks, against the rows as stored: the customer,
// agent and adviser there, the area, rule, price level, groups and field
// kind given, the sales due date not past; a season-closed sub-account is
// neither changed nor deleted.
#include "records/engine/RecordEngine.h"

#include <QDate>

namespace records {

class EkHesapRecord : public RecordEngine {
public:
    explicit EkHesapRecord(RecordBooks books);

    // RECORD_NO of the customer whose sub-accounts are written.
    void setMusteri(int recordNo) { m_musteri = recordNo; }
    int musteri() const { return m_musteri; }

    // The card's required-inputs message, with the group-1 and -2 titles.
    static QString requiredText(const QString& grup1Title, const QString& grup2Title);

    // The read-only list of the customer's open sub-accounts (:M).
    static const QString& listSql();

    std::optional<data::Check> deleteRefusal(platform::db::ReadHandle tr, int recordNo) override;
    // Collections made through the agent of the sub-account.
    int agentCollections(int recordNo) const;
    static bool agentChanged(const RecordValues& stored, const RecordValues& now);

protected:
    void completeInsert(RecordValues& values) override;
    void completeUpdate(RecordValues& values) override;
    bool writeWith(platform::db::Transaction& work, int recordNo, const RecordValues& values,
                   const RecordValues& stored) override;
    std::optional<data::Check> checkRow(platform::db::Transaction& work, const RecordValues& stored,
                                        const RecordValues& row) override;
    std::vector<documents::HeldCard> namedCards(const RecordValues& row) const override;

private:
    int m_musteri = 0;
};

// The card's texts: the end of its required-inputs message (after the
// field kind and the two group titles), a sales due date in the past.
extern const QString kEkHesapRequiredTail;
extern const QString kSatislarVadesiGecmis;
extern const QString kVadeGunAraligi;
extern const QString kDanismanBulunamadi;
// A sub-account with sales, collections or returns is not deleted.
extern const QString kEkHesapHistoryRefusal;

}  // namespace records
