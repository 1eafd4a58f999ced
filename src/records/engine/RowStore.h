#pragma once
// RowStore: the rows of one master table as a card writes them.  It reads a
// row and checks through the reader of its books, and writes inside the unit
// of work it is given: a new row by one INSERT ... RETURNING RECORD_NO
// (numbered from the last key, with a bounded retry when another workstation
// takes the number first), a changed row by one UPDATE of the changed columns
// only, a deletion by its RECORD_NO, and the check of the change stamp read
// when the row was picked.  No widget here.
#include "data/Unit_ZELPData.h"
#include "data/Outcome.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace records {

// Column values of one row, by upper-case column name; NULL is an invalid
// QVariant.
using RecordValues = QVariantMap;

// Where a record engine reads and writes: the connection its units of work
// start on, and the read-only read-committed reader of its reads (the
// window passes the data module's).
struct RecordBooks {
    platform::db::Connection& connection;
    platform::db::ReadHandle reader;
};

// The data module's connection and reader, as the cards pass them.
inline RecordBooks booksOf(data::TZELPData& dm) { return {dm.IBDatabase_ZELP, dm.ReadTransaction()}; }

// What the numbering of a new row does with the number it offers.
enum class Numbered {
    Use,      // write the row with it
    Skip,     // taken already: try the next number
    Refused,  // the row is not written (the refusing check says why: its
              // input is the column the check is about)
};

class RowStore {
public:
    // numberingKeys: the unique keys (constraint names) on which a new row's
    // duplicate is tried again with the next number.
    RowStore(RecordBooks books, QString table, QStringList numberingKeys = {});

    const QString& table() const { return m_table; }

    platform::db::Connection& connection() const { return m_books.connection; }
    platform::db::ReadHandle reader() const { return m_books.reader; }
    const RecordBooks& books() const { return m_books; }

    // The row by its RECORD_NO, read committed (or in the given
    // transaction); empty when it is gone.
    RecordValues read(int recordNo) const { return read(reader(), recordNo); }
    RecordValues read(platform::db::ReadHandle tr, int recordNo) const;
    int lastRecordNo() const;
    // Rows whose column equals the text; -1 for an empty text.
    int valueExists(const QString& column, const QString& text) const;

    // Writes a new row; answers its RECORD_NO.
    int insert(platform::db::Transaction& work, const RecordValues& values) const;
    // Numbers and writes a new row: n runs from the last key + 1; `number`
    // puts n (or what the user typed) into the values and says whether to
    // use it.  A duplicate on a numbering key tries the next n.  Answers the
    // RECORD_NO, or 0 when refused (`refusal` then says why).  Throws
    // data::NumberingExhausted after TZELPData::kNumberingAttempts numbers.
    using Numberer = std::function<Numbered(int n, RecordValues& values, data::Check& refusal)>;
    int insertNumbered(platform::db::Transaction& work, RecordValues& values, const Numberer& number,
                       data::Check& refusal) const;
    // The same, n running from `last` + 1 (rows written earlier in the same
    // unit of work are not yet seen by the reader).
    int insertNumbered(platform::db::Transaction& work, RecordValues& values, const Numberer& number,
                       data::Check& refusal, int last) const;
    // Writes the given columns of the row (none: the row is posted unchanged
    // and its stamp moves on); answers the rows written (0: the row is gone).
    int update(platform::db::Transaction& work, int recordNo, const RecordValues& columns) const;
    int remove(platform::db::Transaction& work, int recordNo) const;
    // The row picked with the stamp is still as it was: nothing.  Changed or
    // deleted by someone else: the message to show.  The row stays locked
    // in the unit of work until it ends.  Given the columns about to be
    // written, a row changed meanwhile is stale only when another user
    // changed one of those columns too: changes of other columns stand
    // side by side.
    std::optional<data::Check> staleness(platform::db::Transaction& work, const RecordValues& stored,
                                         const RecordValues* writing = nullptr) const;
    bool isNumberingDuplicate(const platform::db::DbError& error) const;

    // The columns of `now` whose value differs from `before`.
    static RecordValues changedColumns(const RecordValues& now, const RecordValues& before);
    // The values of a query's current row; empty at its end.
    static RecordValues currentRow(const platform::db::Query& q);
    // The change stamp of a row as read.
    static QDateTime stampOf(const RecordValues& row);

private:
    RecordBooks m_books;
    QString m_table;
    QStringList m_numberingKeys;
};

}  // namespace records
