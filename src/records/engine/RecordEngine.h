#pragma once
// RecordEngine: what a card does to the database for one kind of master
// record, without widgets.  A save or a deletion is one unit of work: the
// checks that need the database, the numbering, the row and the rows written
// or deleted with it, one hard commit, a rollback on any error.  A picked
// row's change stamp is checked (and the row locked) inside the unit of
// work, so that another user's change is never silently overwritten.
//
// A kind of record (MusteriRecord, EkHesapRecord, MalRecord) fills in the
// steps in which it differs.  Database errors reach the caller as
// platform::db::DbError, an exhausted numbering as data::NumberingExhausted.
//
// A save or a deletion answers a data::Outcome: written (its key the
// row's RECORD_NO), refused by a check (its input the column the check is
// about), changed by another user (the data module's message) or failed
// (the save- or deletion-failed message).
#include "documents/engine/CardHold.h"
#include "records/engine/OwnedAccounts.h"
#include "records/engine/RowStore.h"

#include <initializer_list>
#include <vector>

namespace records {

// The deletion-failed message (help context 1115).
extern const QString kSilmeHatasiMesaji;

// A number (RECORD_ID) and code (ID) given to every new row, typed or
// numbered from the last key, and their messages.
struct NumberAndCode {
    bool code = true;
    QString numberTakenText;   // a new row's typed number exists (help 1109)
    QString codeTakenText;     // ... its typed code (help 1110)
    QString numberChangeText;  // a changed number exists or is empty (1109)
    QString codeChangeText;    // ... code (1110)

    // The four messages of the cards, of a kind of record ("müşteri", "mal").
    static NumberAndCode named(const QString& noun);
};

class RecordEngine {
public:
    RecordEngine(RecordBooks books, QString table, QStringList numberingKeys);
    virtual ~RecordEngine();
    RecordEngine(const RecordEngine&) = delete;
    RecordEngine& operator=(const RecordEngine&) = delete;

    const RowStore& store() const { return m_store; }

    // The row as the card picks it, read committed; empty when gone.
    RecordValues read(int recordNo) const { return m_store.read(recordNo); }

    // A new row.  RECORD_ID and ID NULL: numbered (the code "%.8u" of the
    // number, checked like a typed one).  Written: `written` (when given)
    // receives the row as written, with its number and code.
    data::Outcome insert(RecordValues values, RecordValues* written = nullptr);
    // A picked row: `stored` as read at the pick (its stamp), `now` the row
    // as the user left it, `before` the row as shown after the pick.  Only
    // the columns that differ from `before` are written; `written` (when
    // given) receives the row as saved.
    data::Outcome update(const RecordValues& stored, RecordValues now, const RecordValues& before,
                         RecordValues* written = nullptr);
    // Deletes a picked row with the rows it owns.
    data::Outcome remove(const RecordValues& stored);

    // Whether deletion is offered for the row (nothing names it).
    virtual bool deletable(int recordNo) { return !deleteRefusal(m_store.reader(), recordNo); }
    // The check that keeps the row from deletion; none: it may go.
    virtual std::optional<data::Check> deleteRefusal(platform::db::ReadHandle tr, int recordNo);

protected:
    // Columns a new or changed row takes besides what was typed.
    virtual void completeInsert(RecordValues& values) {}
    virtual void completeUpdate(RecordValues& values) {}
    // Checks of a new row offered the number n; may set columns.
    virtual Numbered checkNew(int n, RecordValues& values, data::Check& refusal) { return Numbered::Use; }
    // Checks of a changed row; a refusing check stops the save.
    virtual std::optional<data::Check> checkChanged(const RecordValues& stored, const RecordValues& now)
    {
        return {};
    }
    // Checks of the row as it is to be stored, in the save's unit of work:
    // a new row as completed, a picked row as stored now (`stored`, read
    // and locked in the unit) with the changed columns over it (`row`).
    // The card's required inputs, its figures' ranges, the rows it names.
    virtual std::optional<data::Check> checkRow(platform::db::Transaction& work, const RecordValues& stored,
                                                const RecordValues& row)
    {
        return {};
    }
    // The cards the row names (its customer, agent, supplier), held from
    // the save's last step to its commit so that none is deleted under it.
    virtual std::vector<documents::HeldCard> namedCards(const RecordValues& row) const { return {}; }
    // The first of the columns that is NULL or an empty text; empty when
    // every one is given.
    static QString missingColumn(const RecordValues& row, std::initializer_list<const char*> columns);
    // Rows written with the row, in its unit of work (`stored` empty for a
    // new row); false: the save fails.
    virtual bool writeWith(platform::db::Transaction& work, int recordNo, const RecordValues& values,
                           const RecordValues& stored) { return true; }

    // The refusal of a value another user's save took meanwhile, by the
    // name of the unique key the engine found it on (the check of the
    // card's own text for it): a save that raced another is told as the
    // card tells the value already there.
    std::vector<std::pair<QString, data::Check>> m_uniqueKeyTexts;

    // Number and code numbering; none: the rows are not numbered.
    std::optional<NumberAndCode> m_numbering;
    // The CARI rows the row owns: made with a new row (before anything is
    // written their codes must fit), named again at every save (a missing
    // one fails the save), deleted with it (a missing one fails the
    // deletion).
    std::optional<OwnedAccounts> m_owned;

    RowStore m_store;

private:
    std::optional<data::Check> uniqueKeyRefusal(const platform::db::DbError& error) const;
    data::Outcome insertChecked(RecordValues values, RecordValues* written);
    data::Outcome updateChecked(const RecordValues& stored, RecordValues now, const RecordValues& before,
                                RecordValues* written);
    Numbered numberNew(int n, RecordValues& values, data::Check& refusal);
    std::optional<data::Check> checkNumberAndCode(const RecordValues& stored, const RecordValues& now) const;
};

// The first of the statements ("SELECT COUNT(*) ... :<param>") that finds a
// row for the key.
bool anyRows(platform::db::ReadHandle tr, const QStringList& statements, const QString& param, int key);
bool anyRows(platform::db::ReadHandle tr, const char* const* statements, size_t count, const QString& param,
             int key);
template <size_t N>
bool anyRows(platform::db::ReadHandle tr, const char* const (&statements)[N], const QString& param, int key)
{
    return anyRows(tr, statements, N, param, key);
}

}  // namespace records
