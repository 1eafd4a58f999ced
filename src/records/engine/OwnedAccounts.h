#pragma once
// OwnedAccounts: the CARI rows an owner record (an agent, a supplier, a
// bank, a customer) owns, found by their kind (RECORD_CODE) and the owner's
// RECORD_NO in REFERANSRECORDNO.  They are written in the owner's unit of
// work: made with a new owner, named again at every save, deleted with it.
//
// A new account takes n from the sequence all accounts share (the last
// RECORD_NO of CARI + 1, the next one where another workstation took n
// first), RECORD_ID -n and the code of its kind ("K%.7u", "F%.7u",
// "BM%.6u", ...).  A bank's accounts take consecutive numbers.  A code that
// would not fit the eight characters of ID refuses the save before anything
// is written.
#include "data/Vocabularies.h"
#include "records/engine/RowStore.h"

#include <functional>
#include <optional>
#include <vector>

namespace records {

class OwnedAccounts {
public:
    // The accounts' name from the owner's row; none: the database makes and
    // names the accounts itself, they are only deleted here.
    using Namer = std::function<QString(const RecordValues& owner)>;

    OwnedAccounts(RecordBooks books, std::vector<data::CariKind> kinds, Namer name = {});

    const std::vector<data::CariKind>& kinds() const { return m_kinds; }
    bool madeHere() const { return bool(m_name); }

    // The refusing check when the codes of the next accounts would not fit ID.
    std::optional<data::Check> checkWidth() const;
    // Makes the owner's accounts; a refusing check when a code would not fit.
    std::optional<data::Check> create(platform::db::Transaction& work, int owner, const RecordValues& values) const;
    // Names the owner's accounts again; false when one is missing.
    bool rename(platform::db::Transaction& work, int owner, const RecordValues& values) const;
    // Deletes the owner's accounts; false when one is missing.
    bool remove(platform::db::Transaction& work, int owner) const;
    // The RECORD_NOs of the owner's accounts that exist, by one indexed query.
    std::vector<int> accountsOf(platform::db::ReadHandle tr, int owner) const;
    // Whether a movement (CARIISLEM) debits or credits one of the owner's
    // accounts.
    bool moved(platform::db::ReadHandle tr, int owner) const;

    // The message of a code too wide for ID.
    static const QString kWidthRefusal;

private:
    QString kindList() const;   // "33,65,129"

    std::vector<data::CariKind> m_kinds;
    Namer m_name;
    RowStore m_store;
};

}  // namespace records
