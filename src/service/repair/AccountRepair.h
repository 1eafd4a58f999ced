#pragma once
// The account repair: every customer and every supplier firm owns exactly
// one CARI row of its kind (5 a customer, 17 a firm) naming it in
// REFERANSRECORDNO.  A run makes the missing rows, deletes the surplus ones
// and the rows whose owner is gone, lists what it did and answers how it
// ended.
//
// An account that a money movement (CARIISLEM) names is never deleted: of
// an owner's several accounts the one with movements is kept, and a surplus
// or ownerless account with movements stays and is listed as kept.  Each
// step looks again at the rows as stored at that moment: an owner that got
// its account or went meanwhile gets none, an owner is never left without
// one, and an account owned again stays.  Each
// row made or deleted is its own unit of work, so a run stopped halfway
// keeps what it did.
#include "data/Vocabularies.h"
#include "data/Outcome.h"
#include "platform/db/Database.h"

#include <functional>
#include <optional>
#include <vector>

namespace repair {

enum class RepairVersion { Customer, Firm };

// What a version reads and writes.
struct RepairVersionInfo {
    QString ownerTable;         // MUSTERI, FIRMA
    QString ownerName;          // the owner's name as a select expression
    data::CariKind kind;        // the accounts' RECORD_CODE
    QString orphanPrefix;       // the questions about ownerless accounts begin with it
};
RepairVersionInfo repairVersionInfo(RepairVersion version);

struct RepairLine {
    int recordNo = 0;   // the owner's (made, surplus) or the account's own (ownerless)
    QString name;
    bool kept = false;  // named by movements: left in place
};

// "%5d, %30s": the number right-aligned in 5 places, the name in 30.
QString repairListLine(const RepairLine& line);

// What a run did, in the window's three lists; a run stopped halfway lists
// what it did before it stopped.
struct RepairLists {
    std::vector<RepairLine> created;   // left list
    std::vector<RepairLine> surplus;   // middle list
    std::vector<RepairLine> orphans;   // right list
};

class AccountRepair {
public:
    // Asks the question (Yes and No) and answers true for Yes.
    using Ask = std::function<bool(const QString& question)>;

    AccountRepair(platform::db::Connection& connection, RepairVersion version);

    // Fills lists with what it does.  Written: the run went through; refused
    // (an empty check): stopped by "Hayır"; failed: the check is the message
    // to show (with the engine's error, when the database failed).
    data::Outcome run(const Ask& ask, RepairLists& lists) const;

    // The questions after a failed deletion or a row no longer there.
    static QString deleteQuestion(const QString& prefix);
    static QString locateQuestion(const QString& prefix);
    static const QString kSurplusPrefix;   // "(SİLME)"
    static const QString kNoFreeNumber;

private:
    // Needed: the account stays, being its owner's last (surplus) or owned
    // again (ownerless) as stored now.
    enum class Removal { Deleted, Kept, Needed, Gone };
    Removal removeAccount(int recordNo, bool surplus) const;
    // Makes the owner's account while the owner is there without one, as
    // stored now: true when made; throws DbError, data::NumberingExhausted.
    bool createAccount(int owner, const QString& name) const;
    // Deletes one account, asking on failure; false when the run must stop.
    bool removeListed(int recordNo, const RepairLine& line, const QString& prefix, const Ask& ask,
                      std::vector<RepairLine>& list) const;

    platform::db::Connection& m_connection;
    RepairVersionInfo m_info;
};

}  // namespace repair
