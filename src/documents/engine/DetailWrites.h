#pragma once
// What the writes of the detail windows share: the header values a slip
// detail edits, one unit of work per action answering an Outcome, the
// change-stamp check of a row read at open, and the deletion of a sale line
// with the rows the database made for it.
#include "platform/db/Database.h"
#include "platform/db/UnitOfWork.h"
#include "data/Outcome.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace documents {

// The header values the detail edits.
struct SavedSlipHeader {
    QDate FISTARIHI;
    QDate FISVADESI;   // null: no due date
    QString ACIKLAMA;
    QString URUN;
    int TARLA_TUR = -1;
    double ALAN = 0;
    QDate RECETE_TARIH;
    QString RECETE_NO;
    QString RECETE_MUHENDIS;
};

}  // namespace documents

namespace documents::detail {

// The header's dates as a document takes them (the slip date, and the due
// and prescription dates when given); the first that is not, refused.
std::optional<data::Check> headerDateRefusal(const SavedSlipHeader& header);

// What a step tells: its text as a box of that kind (help: a help context).
data::Check message(const QString& text, data::CheckKind kind, int help = 0);
// The same told with a single "Evet" (the older boxes).
data::Check yesMessage(const QString& text);

// The row's stamp checked (and the row locked) in the unit; a stale row
// makes the outcome changed and tells the data module's message.
bool unchanged(platform::db::UnitOfWork& work, const QString& table, int recordNo, const QDateTime& stamp,
               data::Outcome& out);

// A stale row's outcome as an entry window tells it: changed, the data
// module's word (the first told) its check.
data::Outcome changedWithCheck(const data::Outcome& stale);

// One unit of work: the write answers false to stop (nothing stays
// written; the outcome failed unless the write said otherwise), an engine
// error fails the outcome with it.  What the write told stays told.
template <class Write>
data::Outcome inUnit(platform::db::Connection& connection, Write write)
{
    data::Outcome out;
    try {
        platform::db::UnitOfWork work(connection);
        if (!write(work, out))
            return out;
        work.commit();
        out.status = data::Outcome::Status::Written;
    } catch (const platform::db::DbError& e) {
        data::failWith(out, e);
    }
    return out;
}

// The line, its stock movement and its cash-register row.
void deleteMovementAndLine(platform::db::UnitOfWork& work, int lineNo);

// The cash-register row the database made for a line sent to the register
// takes the line's quantity, price, amount (without interest) and date
// again after the line was corrected.
void carryRegisterRow(platform::db::UnitOfWork& work, int lineNo);

// The RECORD_NOs of the live rows (code above 0) of `table` whose
// `parentColumn` names `parent`, in order: a slip's lines, a collection's
// shares.  One read down the parent's index.
std::vector<int> storedRows(platform::db::ReadHandle reader, const QString& table, const QString& parentColumn,
                            int parent);
// The RECORD_NOs of the caller's rows (a slip's lines, a collection's
// shares), as sameRows and rowsUnchanged take them.
template <class Rows>
std::vector<int> recordNos(const Rows& rows)
{
    std::vector<int> nos;
    nos.reserve(rows.size());
    for (const auto& r : rows)
        nos.push_back(r.RECORD_NO);
    return nos;
}
// Whether the caller's rows are those stored rows, one for one (any order).
// A write that walks the caller's rows checks it first: a row added since
// the read would be left out, a row missing from the copy left behind.
bool sameRows(platform::db::ReadHandle reader, const QString& table, const QString& parentColumn, int parent,
              std::vector<int> given);
// The same, telling a difference as a row changed by another user: the
// outcome changed, the data module's message told.
bool rowsUnchanged(platform::db::UnitOfWork& work, const QString& table, const QString& parentColumn, int parent,
                   std::vector<int> given, data::Outcome& out);

}  // namespace documents::detail
