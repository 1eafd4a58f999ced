#pragma once
// The correction tool's single-row writes: one unit of work in which the
// row's change stamp is checked (and the row locked) before it is written.
#include "data/RecordStamp.h"
#include "documents/engine/DetailWrites.h"
#include "documents/engine/WriteChecks.h"

namespace repair {

// A row changed or deleted meanwhile: changed, the data module's message its
// check, nothing written.  Then `refuse` looks at what is stored now (the
// row locked): false stops it with its refusal in the outcome, nothing
// written.  Otherwise the write runs (answering the row's new stamp, which
// goes into `stamp` once committed) and the outcome is written with the
// row's key; an engine error fails it.
template <class Refuse, class Write>
data::Outcome stampedWrite(platform::db::Connection& connection, const QString& table, int recordNo,
                           QDateTime& stamp, Refuse refuse, Write write)
{
    QDateTime now;
    data::Outcome out = documents::detail::inUnit(connection, [&](platform::db::UnitOfWork& work, data::Outcome& o) {
        if (const auto stale = data::recordChangedMessage(data::checkRecordChanged(work, table, recordNo, stamp))) {
            o = data::changedOutcome(stale);
            return false;
        }
        if (!refuse(work, o))
            return false;
        now = write(work);
        o.key = recordNo;
        return true;
    });
    if (out.written())
        stamp = now;
    return out;
}

// A check as stampedWrite's `refuse` answers it: true when it found
// nothing, else false with the refusal in the outcome.
inline bool passes(data::Outcome& out, const std::optional<data::Check>& refusal)
{
    if (!refusal)
        return true;
    out = data::Outcome::refused(*refusal);
    return false;
}

// A date the tool writes where the books may keep none: none (null, or the
// zero date 30.12.1899 older books keep for none) passes; any other must be
// a date the books take.
inline std::optional<data::Check> refuseKeptDate(const QDate& date, const QString& input)
{
    if (date.isNull() || date == QDate(1899, 12, 30))
        return std::nullopt;
    return documents::refuseDocumentDate(date, input);
}

}  // namespace repair
