/*
 * Runs SQL on Firebird through its object interface and hands the results out as Qt values. A
 * Connection holds the attachment, a Transaction starts when its handle is first needed, and a
 * Query prepares at its first exec() or plan(), sends its bound values in one message and reads
 * rows from one buffer. Two per-thread maps tie them together: one holds a connection's
 * transactions and idle statements, the other the queries of each transaction, so that the end of
 * either can close cursors and free statements in order. Engine errors pass through guarded(),
 * which throws them as DbError and marks a lost connection.
 */
#include "platform/db/Database.h"
#include "platform/db/DbErrorText.h"
#include "platform/db/FbInterface.h"
#include "platform/db/ReadWatch.h"

#include "platform/text/Cp1254.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTimeZone>

#include <sys/stat.h>

#include <firebird/Interface.h>
#include <ibase.h>

#include <algorithm>
#include <cstring>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <list>
#include <set>
#include <unordered_map>
#include <utility>

using namespace Firebird;

namespace platform::db {

using detail::master;
using detail::provider;
using detail::Ref;
using detail::Status;
using detail::Xpb;

namespace {

DbError toDbError(const FbException& e, const Connection& connection)
{
    // The engine's texts (an exception's message, a value in a key) come in
    // the connection's character set.
    return detail::toDbError(e, [&connection](const QByteArray& text) { return connection.decode(text); });
}

}  // namespace

// A prepared statement and what the layer reads from it once.
struct Prepared {
    // One output column: where its value and its null flag lie in the row buffer, and how to read
    // them. The type is kept without its lowest bit, which in Firebird marks a nullable column, so
    // it compares directly with the SQL_ constants.
    struct Column {
        unsigned offset, nullOffset, type, length, charset, subType;
        int scale;
    };

    QString key;  // the statement text after parameter translation
    // Compared with the registry's count when the statement is handed back, so that one prepared
    // on an earlier attachment is freed, not cached.
    unsigned generation = 0;  // of the connection's attachment it belongs to
    Ref<IStatement> stmt;
    Ref<IMessageMetadata> inMeta;   // the parameters as the engine describes them
    Ref<IMessageMetadata> outMeta;
    unsigned type = 0;
    unsigned inCount = 0;
    // Also without the nullable bit, like Column::type.
    std::vector<unsigned> inTypes;
    // Negative for decimals: a NUMERIC(15,2) parameter has scale -2.
    std::vector<int> inScales;
    // The size in bytes of one row; acquire() sizes the query's buffer by it.
    unsigned outLength = 0;
    std::vector<Column> columns;
    QStringList aliases;
    QHash<QString, int> columnIndex;  // upper-case alias -> first index with it

    // Data statements are kept for reuse; DDL would hold metadata locks.
    bool cacheable() const
    {
        return type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd
               || type == isc_info_sql_stmt_insert || type == isc_info_sql_stmt_update
               || type == isc_info_sql_stmt_delete || type == isc_info_sql_stmt_exec_procedure;
    }

    ~Prepared()
    {
        inMeta.reset();
        outMeta.reset();
        if (!stmt)
            return;
        // A successful free() also releases the interface, so take() then gives up the pointer
        // without a second release. When free() throws, take() is skipped and the Ref still has
        // its reference to release.
        try {
            Status st;
            stmt->free(&st);
            stmt.take();
        } catch (...) {
            // A statement of a lost connection: releasing it is all there is.
        }
    }
};

// What the layer keeps for each open connection.
struct ConnectionRegistry {
    // The Transaction objects made on this connection and not yet destroyed, whether started or
    // not. giveBack() also uses the set to learn whether a transaction still exists.
    std::set<Transaction*> transactions;
    // Idle prepared statements, the most recently used first.
    std::list<std::unique_ptr<Prepared>> idle;
    unsigned generation = 0;  // counts attachments
    // Set by guarded() and checkFileStillThere(), reset by open() and close(). While it is set,
    // giveBack() caches nothing and close() ignores a failing detach.
    bool lost = false;        // an error said the connection is gone
    // The file attached by a local path, as it was at the attachment.
    bool localFile = false;
    QByteArray path;  // absolute, so a later change of folder does not matter
    // Device and inode together identify the file itself, so another file put at the same path is
    // noticed.
    dev_t device = 0;
    ino_t inode = 0;
};

// Kept per thread: a connection, its transactions and its queries are used
// in the thread that opened it, and a thread that reads beside the others
// opens a connection of its own.
static std::unordered_map<const Connection*, ConnectionRegistry>& registries()
{
    // Each thread sees its own map: code in another thread would not find the entry of a
    // connection opened here.
    static thread_local std::unordered_map<const Connection*, ConnectionRegistry> r;
    return r;
}

namespace {

// Every call into the engine goes through here so that its errors arrive as
// DbError, its text decoded in the connection's character set.
template <typename F>
auto guarded(const Connection& connection, F&& f) -> decltype(f())
{
    // Translates engine exceptions alone; a UsageError or a DbError thrown inside f passes through
    // unchanged.
    try {
        return f();
    } catch (const FbException& e) {
        DbError error = toDbError(e, connection);
        if (error.isConnectionLost()) {
            // Looked up with find() so that no entry is created here. When open() fails inside the
            // constructor, the destructor does not run, and a new entry would stay behind under a
            // dead address.
            auto it = registries().find(&connection);
            if (it != registries().end())
                it->second.lost = true;
        }
        throw error;
    }
}

// Idle cached statements live until a transaction of their connection ends:
// a unit of work reuses its statements, but none lingers past it to hold
// the metadata locks that would keep the owner from changing a table.
void releaseIdleStatements(Connection& connection)
{
    auto reg = registries().find(&connection);
    if (reg != registries().end())
        reg->second.idle.clear();
}

// A cached statement kept idle per connection; more are freed, oldest first.
constexpr size_t kCachedStatements = 64;

constexpr int kJulianDayOfIscEpoch = 2400001;  // 17.11.1858, day 0 of ISC_DATE
constexpr unsigned kCharsetOctets = 1;

// Days are counted from the epoch: 18.11.1858 has Julian day 2400002 and is stored as 1, and
// earlier dates come out negative.
ISC_DATE encodeDate(const QDate& d) { return ISC_DATE(d.toJulianDay() - kJulianDayOfIscEpoch); }
QDate decodeDate(ISC_DATE d) { return QDate::fromJulianDay(qint64(d) + kJulianDayOfIscEpoch); }
// ISC_TIME counts tenths of a millisecond, hence the factor: one second after midnight is 1000 ms
// and is stored as 10000.
ISC_TIME encodeTime(const QTime& t) { return ISC_TIME(t.msecsSinceStartOfDay()) * 10; }
// The integer division drops what is finer than a millisecond: 12345 units become 1234 ms.
QTime decodeTime(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(int(t / 10)); }

// The years the engine keeps a date in.
bool engineDate(const QDate& d)
{
    return d.isValid() && d.year() >= 1 && d.year() <= 9999;
}

// For values this layer refuses itself: SQL code 0 and the one code that isValueRefused() looks
// for.
DbError valueRefused(const QString& text)
{
    return DbError(text, 0, {fbcode::ValueRefused});
}

// The column a parameter ('?', counted from 0) is stored in or compared
// with: "COLUMN = ?" (an alias before it dropped), or its place in the
// column list of "INSERT INTO T (...) VALUES (...)".  Empty when the
// statement does not say.
QString columnOfParameter(const QString& sql, unsigned index)
{
    const int n = int(sql.size());
    int pos = -1;
    unsigned seen = 0;
    // Returns the index of the closing quote, stepping over a doubled quote as a pair: from the
    // first quote of 'a''b' at index 0 it returns 5. With no closing quote it returns n, which
    // ends the scan of the caller.
    const auto skipQuoted = [&](int i) {
        const QChar q = sql.at(i);
        int j = i + 1;
        while (j < n && !(sql.at(j) == q && !(j + 1 < n && sql.at(j + 1) == q)))
            j += sql.at(j) == q ? 2 : 1;
        return j;   // at the closing quote
    };
    // Finds the placeholder with the wanted number. Quoted text and both kinds of comment are
    // jumped over, because a question mark inside them is no parameter and would shift the count.
    for (int i = 0; i < n && pos < 0; ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"')
            i = skipQuoted(i);
        else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-')
            i = sql.indexOf(u'\n', i) < 0 ? n : int(sql.indexOf(u'\n', i));
        else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*')
            i = sql.indexOf(QLatin1String("*/"), i + 2) < 0 ? n : int(sql.indexOf(QLatin1String("*/"), i + 2)) + 1;
        else if (c == u'?' && seen++ == index)
            pos = i;
    }
    if (pos < 0)
        return {};
    // Brings a name to the form the engine stores: t.ad becomes AD, while a quoted "Ad" loses its
    // quotes and keeps its case.
    const auto plain = [](QString name) {
        name = name.trimmed();
        if (name.startsWith(u'"') && name.endsWith(u'"') && name.size() > 1)
            return name.mid(1, name.size() - 2);
        return name.section(u'.', -1).toUpper();
    };
    int j = pos - 1;
    while (j >= 0 && sql.at(j).isSpace())
        --j;
    // The pattern is anchored at the end of the text before the equals sign: "WHERE T.AD = ?"
    // gives AD. With ">=" that text ends in ">", the pattern does not match and the name stays
    // empty.
    if (j >= 0 && sql.at(j) == u'=') {
        static const QRegularExpression before(QStringLiteral(R"re(((?:[A-Za-z_][\w$]*\.)?(?:[A-Za-z_][\w$]*|"[^"]+"))\s*$)re"));
        const QRegularExpressionMatch m = before.match(sql.left(j));
        return m.hasMatch() ? plain(m.captured(1)) : QString();
    }
    // Matches from the start of the text up to the parenthesis that opens the values; the first
    // group is the column list, which may hold no closing parenthesis of its own.
    static const QRegularExpression insert(
        QStringLiteral(R"re(^\s*INSERT\s+INTO\s+\S+\s*\(([^)]*)\)\s*VALUES\s*\()re"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = insert.match(sql);
    // A placeholder ahead of the value list belongs to no column that can be told from here.
    if (!m.hasMatch() || pos < m.capturedEnd(0))
        return {};
    // The commas outside inner parentheses, counted from the start of the values to the
    // placeholder, give the column's place. For (A, B, C) VALUES (1, F(2, 3), ?) the comma inside
    // F is left out, two remain, and the column is C.
    int depth = 0;
    int commas = 0;
    for (int k = int(m.capturedEnd(0)); k < pos; ++k) {
        const QChar c = sql.at(k);
        if (c == u'\'' || c == u'"')
            k = skipQuoted(k);
        else if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == u',' && depth == 0)
            ++commas;
    }
    const QStringList columns = m.captured(1).split(u',');
    // With more values than listed columns there is no name to give. The index is checked first,
    // as QStringList::at() must not be called past the end.
    return commas < columns.size() ? plain(columns.at(commas)) : QString();
}

// Text longer than the parameter's column (its blanks at the end aside, as
// the engine cuts them without a word), told with the column's name.
void refuseLongText(const QByteArray& bytes, unsigned declared, const QString& column)
{
    // Both lengths are in bytes of the encoded text. With 5 declared, "abc" followed by four
    // blanks counts as 3 and passes, while "abcdef" counts as 6 and is refused.
    qsizetype length = bytes.size();
    while (length > 0 && bytes.at(length - 1) == ' ')
        --length;
    if (length > qsizetype(declared))
        throw valueRefused(textTooLongText(declared, int(length), column));
}

// Statements that store what they are given, by the prepared statement's
// own kind: whatever their text begins with (a comment, a parenthesis).
// EXECUTE PROCEDURE and EXECUTE BLOCK count as writes.
bool storesRows(unsigned type)
{
    return type == isc_info_sql_stmt_insert || type == isc_info_sql_stmt_update
        || type == isc_info_sql_stmt_delete || type == isc_info_sql_stmt_exec_procedure;
}

// INSERT, UPDATE, DELETE and MERGE return a row only for what they changed;
// EXECUTE PROCEDURE always returns one.  The statement's first word after
// any comments tells them apart: the prepared statement's kind cannot, as a
// MERGE ... RETURNING is prepared as an EXECUTE PROCEDURE.
bool changesRows(const QString& sql)
{
    // The dot has to match line breaks too, or a block comment running over several lines would
    // hide the first word behind it.
    static const QRegularExpression head(QStringLiteral(R"re(^(?:\s|--[^\n]*\n|/\*.*?\*/)*(\w+))re"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QString word = head.match(sql).captured(1).toUpper();
    return word == QLatin1String("INSERT") || word == QLatin1String("UPDATE")
           || word == QLatin1String("DELETE") || word == QLatin1String("MERGE");
}

// Exact powers of ten: every one up to 10^22 is a double without rounding.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                             1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
// Whole numbers up to this size (2 to the power of 53) each have an exact double, so below it the
// division in decimalToDouble() is the one step that rounds.
constexpr qint64 kExactInDouble = qint64(1) << 53;

// A scaled integer (NUMERIC/DECIMAL) as the double nearest its decimal value:
// one correctly rounded division while the integer is exact in a double,
// beyond that through its decimal text.
double decimalToDouble(qint64 raw, int scale)
{
    // A positive scale stands for zeros left off the end: 5 with scale 2 is 500. The cap keeps the
    // index inside the table, whose last entry is 10^18.
    if (scale >= 0)
        return double(raw) * kPow10[std::min(scale, 18)];
    const int digits = std::min(-scale, 18);
    // Both operands are exact here, so the quotient is the double nearest the decimal value: 12345
    // with scale -2 gives 123.45.
    if (raw > -kExactInDouble && raw < kExactInDouble)
        return double(raw) / kPow10[digits];
    // Converting such a large integer to double would already round, and dividing would round
    // again. Instead 9007199254740993 with scale -2 becomes the text "9007199254740993e-2", and
    // from_chars() rounds it once.
    char text[48];
    char* end = std::to_chars(text, text + sizeof text, raw).ptr;
    std::snprintf(end, size_t(text + sizeof text - end), "e-%d", digits);
    double x = 0;
    std::from_chars(text, text + std::strlen(text), x);
    return x;
}

// A double as an integer count of 10^-digits units, rounded half away from
// zero on its shortest decimal form (1.005 at two digits is 101, as written).
// False when it does not fit.
bool doubleToDecimal(double x, int digits, qint64* out)
{
    // 18 is the largest number of digits for which 10^digits still fits a qint64.
    if (!std::isfinite(x) || digits < 0 || digits > 18)
        return false;
    // In fixed notation the largest double has 309 digits, and the tiniest ones need fewer than
    // 330 characters, so the buffer holds any finite value.
    char text[400];
    const auto r = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed);
    if (r.ec != std::errc())
        return false;
    const char* p = text;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    // Wider than the result, so that one more digit or the added zeros cannot overflow before the
    // range is checked.
    __int128 value = 0;
    int fraction = -1;  // digits taken after the point; -1 before it
    bool roundUp = false;
    // Collects the digits as one integer, leaving out the point. 2.675 at two digits runs through
    // 2, 26 and 267, then meets the 5 and ends as 268; the double itself lies slightly below
    // 2.675, so multiplying by 100 and rounding could not be relied on.
    for (; p < r.ptr; ++p) {
        if (*p == '.') {
            fraction = 0;
            continue;
        }
        // The first digit past the wanted ones alone decides. The sign is kept apart, so rounding
        // up the magnitude moves negative values away from zero as well.
        if (fraction == digits) {
            roundUp = *p >= '5';
            break;
        }
        value = value * 10 + (*p - '0');
        if (fraction >= 0)
            ++fraction;
        // Checked at each digit, since a number of some 300 digits would overflow even the 128-bit
        // integer.
        if (value > std::numeric_limits<qint64>::max())
            return false;
    }
    // Fills up the digits the text did not have: 1.5 at four digits is 15 here and becomes 15000,
    // and 7 at two digits, with no point at all, becomes 700.
    for (int f = std::max(fraction, 0); f < digits; ++f)
        value *= 10;
    if (roundUp)
        ++value;
    // Checked once more, because the added zeros or the rounding may have passed the limit.
    if (value > std::numeric_limits<qint64>::max())
        return false;
    *out = negative ? -qint64(value) : qint64(value);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- DbError

DbError::DbError(const QString& message, int sqlCode, std::vector<long> codes, std::vector<long> osErrors)
    : std::runtime_error(message.toStdString()),
      m_message(message),
      m_sqlCode(sqlCode),
      m_codes(std::move(codes)),
      m_osErrors(std::move(osErrors))
{
}

// Searches the whole list: an engine error can carry several codes, and the telling one need not
// come first.
bool DbError::hasCode(long code) const
{
    return std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end();
}

bool DbError::isDuplicateKey() const
{
    // Either sign is enough: SQL code -803, Firebird's code for a duplicate value in a unique
    // index, or the code of a violated unique key.
    return m_sqlCode == -803 || hasCode(fbcode::UniqueKeyViolation);
}

bool DbError::isLockConflict() const
{
    return hasCode(fbcode::LockConflict) || hasCode(fbcode::Deadlock)
           || hasCode(fbcode::UpdateConflict) || hasCode(fbcode::ConcurrentTransaction);
}

bool DbError::isConnectionLost() const
{
    // A code in this list has effects beyond the answer given here: guarded() marks the connection
    // lost on it, after which statements are no longer cached and close() does not report a
    // failing detach.
    static constexpr long kLost[] = {
        fbcode::BadDbHandle,   fbcode::ShutdownInProgress, fbcode::DatabaseShutdown,
        fbcode::ConnectionLost, fbcode::NetworkError,      fbcode::NetReadError,
        fbcode::NetWriteError, fbcode::LostDbConnection,   fbcode::AttachmentShutdown,
        fbcode::ServerShutdown,
    };
    return std::any_of(std::begin(kLost), std::end(kLost), [this](long code) { return hasCode(code); });
}

bool DbError::isDiskFull() const
{
    // The engine's backup (nbackup) tells a write its file refused by a
    // code of its own.
    constexpr long kNbackupWriteError = 337117224;
    if (hasCode(fbcode::OutOfTempSpace))
        return true;
    // An I/O error alone can have many causes. It counts as a full disk when the operating
    // system's error with it is ENOSPC (no space left) or EDQUOT (quota used up).
    if (!hasCode(fbcode::IoError) && !hasCode(fbcode::IoWriteError) && !hasCode(kNbackupWriteError))
        return false;
    return std::any_of(m_osErrors.begin(), m_osErrors.end(),
                       [](long e) { return e == ENOSPC || e == EDQUOT; });
}

bool DbError::isTextOutsideCharset() const { return hasCode(fbcode::TransliterationFailed); }
bool DbError::isValueRefused() const { return hasCode(fbcode::ValueRefused); }
bool DbError::isCancelled() const { return hasCode(fbcode::Cancelled); }

bool isLocalDatabase(const QString& database)
{
    if (database.contains(QLatin1String("://")))
        return false;
    // The one decision of what is local: the attachment, the service
    // manager (serviceTarget) and the companions' settings follow it.  A
    // path of this machine may hold colons anywhere ("/srv/a:b/ZELPDATA.GDB");
    // a single letter before the first one is a drive ("c:\zelp").
    const qsizetype colon = database.indexOf(u':');
    // "server:/data/a.gdb" has its first colon at index 6 and is remote; "c:\a.gdb" has it at 1
    // and is local; "./a:b.gdb" is local for its leading dot.
    return colon < 0 || colon == 1 || database.startsWith(u'/') || database.startsWith(u'.');
}

bool pathTakenForServer(const QString& database)
{
    // Starting at index 2 passes over a drive's colon: "/srv/a:b.gdb" gives true, "c:\a.gdb"
    // false. The client library would take the part before such a colon for a server's name, so
    // open() refuses these paths.
    return isLocalDatabase(database) && database.indexOf(u':', 2) >= 0;
}

// ------------------------------------------------------------ UsageError

UsageError::UsageError(const QString& message) : std::logic_error(message.toStdString()), m_message(message) {}

// ------------------------------------------------------- TransactionParams

TransactionParams TransactionParams::fromNames(const QStringList& names)
{
    // Names are applied in order, so of two that contradict each other the later one wins, and
    // unknown names are passed over. Read committed is switched off first: a list that names no
    // isolation gives a snapshot. Waiting and write access keep the struct's defaults unless
    // named.
    TransactionParams p;
    p.readCommitted = false;
    p.recVersion = false;
    for (const QString& raw : names) {
        const QString n = raw.trimmed().toLower();
        if (n == QLatin1String("read_committed"))
            p.readCommitted = true;
        else if (n == QLatin1String("rec_version"))
            p.recVersion = true;
        else if (n == QLatin1String("no_rec_version"))
            p.recVersion = false;
        else if (n == QLatin1String("wait"))
            p.wait = true;
        else if (n == QLatin1String("nowait"))
            p.wait = false;
        else if (n == QLatin1String("read"))
            p.readOnly = true;
        else if (n == QLatin1String("write"))
            p.readOnly = false;
        else if (n == QLatin1String("concurrency") || n == QLatin1String("snapshot"))
            p.readCommitted = false;
    }
    return p;
}

// ------------------------------------------------------------- Connection

// The queries made on each transaction.
static std::unordered_map<const Transaction*, std::set<Query*>>& transactionQueries()
{
    // Lets the end of a transaction reach its queries: commit() and rollback() close their cursors
    // through it, and Connection::close() drops their statements. It is kept per thread, like
    // registries().
    static thread_local std::unordered_map<const Transaction*, std::set<Query*>> r;
    return r;
}

// The state of one query. `prep` is empty from prepare() until the first exec() or plan(); from
// then on the query holds the statement alone, until giveBack() or dropStatement() takes it away.
struct Query::Impl {
    Connection* connection = nullptr;  // where the statement was prepared
    std::unique_ptr<Prepared> prep;
    Ref<IResultSet> cursor;
    // One row in the layout of Prepared::outMeta. Each fetch writes over it, so pointers and views
    // into it hold until the next one.
    std::vector<unsigned char> outBuf;
    // Keyed by upper-case name. The values stay after exec(), so a repeated run needs to bind just
    // what has changed; prepare() clears them.
    QHash<QString, QVariant> binds;
    bool hasRow = false;
    bool singleRow = false;  // a RETURNING or EXECUTE PROCEDURE result
    bool slowFetch = false;  // a fetch of the statement took long (ReadWatch)
    // Rows changed by the last exec(); 0 after a SELECT.
    unsigned affected = 0;
    // One status for every fetch of the query: a long list fetches each row
    // with one call, and a status made afresh for each cost a tenth of it.
    Status fetchStatus;

    void releaseCursor()
    {
        // After a successful close() the engine has released the cursor, and take() gives up the
        // pointer. A failure is swallowed and reset() releases the reference, so the query ends up
        // closed in both cases.
        if (cursor) {
            try {
                Status st;
                cursor->close(&st);
                cursor.take();
            } catch (...) {
            }
            cursor.reset();
        }
        hasRow = false;
        singleRow = false;
    }

    void forgetCursor()
    {
        // The transaction ended under the cursor: the engine closed it.
        cursor.reset();
        hasRow = false;
        singleRow = false;
    }

    // The connection closes: the statement goes with it.
    void dropStatement()
    {
        // The cursor goes before the statement it was opened on.
        releaseCursor();
        prep.reset();
    }

    // Takes an idle prepared statement of the same text, or prepares one.
    void acquire(Connection& conn, IAttachment* att, ITransaction* tra, const QString& sql, Status& st)
    {
        auto& reg = registries()[&conn];
        // The statement is taken out of the list, not shared: a second query with the same text,
        // alive at the same time, prepares its own and so has its own cursor. Keys are compared
        // after translation, so "A = :X" and "A = :Y" can use the same statement.
        for (auto it = reg.idle.begin(); it != reg.idle.end(); ++it) {
            if ((*it)->key == sql) {
                prep = std::move(*it);
                reg.idle.erase(it);
                break;
            }
        }
        if (!prep) {
            // Filled in a local pointer and moved to `prep` at the end: if a call below throws,
            // the query is left without a statement and the half-described one is freed by its
            // destructor.
            auto p = std::make_unique<Prepared>();
            p->key = sql;
            p->generation = reg.generation;
            const QByteArray text = conn.encode(sql);
            p->stmt.reset(att->prepare(&st, tra, unsigned(text.size()), text.constData(), SQL_DIALECT_V6,
                                       IStatement::PREPARE_PREFETCH_METADATA));
            p->type = p->stmt->getType(&st);
            p->inMeta.reset(p->stmt->getInputMetadata(&st));
            p->inCount = p->inMeta->getCount(&st);
            for (unsigned i = 0; i < p->inCount; ++i) {
                // Clears the nullable bit, leaving the base type.
                p->inTypes.push_back(p->inMeta->getType(&st, i) & ~1u);
                p->inScales.push_back(p->inMeta->getScale(&st, i));
            }
            p->outMeta.reset(p->stmt->getOutputMetadata(&st));
            IMessageMetadata* m = p->outMeta.get();
            const unsigned count = m->getCount(&st);
            for (unsigned i = 0; i < count; ++i) {
                p->columns.push_back({m->getOffset(&st, i), m->getNullOffset(&st, i), m->getType(&st, i) & ~1u,
                                      m->getLength(&st, i), m->getCharSet(&st, i), unsigned(m->getSubType(&st, i)),
                                      m->getScale(&st, i)});
                const QString alias = QString::fromUtf8(m->getAlias(&st, i)).trimmed();
                p->aliases.append(alias);
                // Of two columns with the same alias the later one can be read by index alone.
                if (!p->columnIndex.contains(alias.toUpper()))
                    p->columnIndex.insert(alias.toUpper(), int(i));
            }
            p->outLength = m->getMessageLength(&st);
            prep = std::move(p);
        }
        connection = &conn;
        // Done for cached statements too: the buffer belongs to the query, while the layout
        // belongs to the statement.
        outBuf.assign(prep->outLength, 0);
    }

    // Hands the statement back to its connection's cache for the next Query
    // of the same text; what the cache cannot keep is freed.
    // `tr`: the transaction the statement ran in; once it has ended the
    // statement is freed, not kept.
    void giveBack(Transaction* tr)
    {
        // An idle statement must not have an open cursor, or its next user could not open one on
        // it.
        releaseCursor();
        if (!prep)
            return;
        auto reg = registries().find(connection);
        // The order of these tests matters, as the connection or the transaction may already be
        // destroyed. Each is first looked up by its address, in the registry and in the set of
        // transactions, and only then asked isOpen() or isActive(); a destroyed one has removed
        // itself from there.
        if (reg == registries().end() || !connection->isOpen() || reg->second.generation != prep->generation
            || reg->second.lost || !prep->cacheable() || !reg->second.transactions.count(tr) || !tr->isActive()) {
            prep.reset();
            return;
        }
        auto& idle = reg->second.idle;
        // The front is the most recently used, so the trimming below frees from the back: the 65th
        // statement pushes out the one unused for longest.
        idle.push_front(std::move(prep));
        while (idle.size() > kCachedStatements)
            idle.pop_back();
    }
};

Connection::Connection() = default;

Connection::Connection(const ConnectionParams& params) { open(params); }

Connection::~Connection()
{
    try {
        close();
    } catch (...) {
        // Nothing sensible is left to do with a connection that will not close.
    }
    // Erased after close(), which still works on the entry. If it stayed, a later connection
    // placed at the same address would inherit its state.
    registries().erase(this);
}

void Connection::open(const ConnectionParams& params)
{
    // Opening again closes the present attachment first. The character set is settled before the
    // attach, because guarded() decodes the text of a failing attach with it.
    close();
    m_params = params;
    m_text = textKind(params.charset);
    if (pathTakenForServer(params.database))
        throw DbError(colonPathText(params.database), 0, {fbcode::Unavailable});
    guarded(*this, [&] {
        Status st;
        Xpb dpb(st, IXpbBuilder::DPB);
        dpb->insertString(&st, isc_dpb_user_name, params.user.toUtf8().constData());
        if (!params.password.isEmpty())
            dpb->insertString(&st, isc_dpb_password, params.password.toUtf8().constData());
        if (!params.role.isEmpty())
            dpb->insertString(&st, isc_dpb_sql_role_name, params.role.toUtf8().constData());
        if (!params.charset.isEmpty())
            dpb->insertString(&st, isc_dpb_lc_ctype, params.charset.toUtf8().constData());
        // A file of this machine is opened by the embedded engine alone: the
        // client would otherwise try the machine's server after a failure
        // (a missing file), and wait seconds for its answer.
        if (isLocalDatabase(params.database))
            dpb->insertString(&st, isc_dpb_config, detail::kEmbeddedEngineOnly);
        const QByteArray path = QFile::encodeName(params.database);
        // m_att stays null when the attach throws, so a later close() finds nothing to do.
        m_att = provider()->attachDatabase(&st, path.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    });
    // Reached after a successful attach. The new generation keeps statements of an earlier
    // attachment out of the cache.
    auto& reg = registries()[this];
    reg.lost = false;
    ++reg.generation;
    // When the database is remote or stat() fails, localFile is false and checkFileStillThere()
    // does not test anything.
    struct stat file {};
    reg.path = QFile::encodeName(QFileInfo(params.database).absoluteFilePath());
    reg.localFile = isLocalDatabase(params.database) && ::stat(reg.path.constData(), &file) == 0;
    reg.device = file.st_dev;
    reg.inode = file.st_ino;
}

void Connection::checkFileStillThere()
{
    auto reg = registries().find(this);
    if (!m_att || reg == registries().end() || !reg->second.localFile)
        return;
    // The engine keeps a removed file open, so its inode cannot pass to a new file meanwhile:
    // equal device and inode mean it is still the same file.
    struct stat file {};
    if (::stat(reg->second.path.constData(), &file) == 0 && file.st_dev == reg->second.device
        && file.st_ino == reg->second.inode)
        return;
    // Set by hand, since this error does not pass through guarded().
    reg->second.lost = true;
    throw DbError(QStringLiteral("Veritabanı dosyası açıldıktan sonra kaldırılmış ya da değiştirilmiş: ")
                      + m_params.database,
                  -902, {fbcode::LostDbConnection});
}

void Connection::close()
{
    if (!m_att)
        return;
    auto& reg = registries()[this];
    // Whatever is still open is rolled back, and every prepared statement
    // freed, before the connection goes.
    const auto open = reg.transactions;
    // A failing rollback is swallowed so that the remaining transactions still get their turn. The
    // Transaction and Query objects themselves stay registered: after a new open() a transaction
    // can start again, and a query prepares its statement afresh.
    for (Transaction* t : open) {
        try {
            if (t->isActive())
                t->rollback();
        } catch (...) {
        }
        auto queries = transactionQueries().find(t);
        if (queries != transactionQueries().end())
            for (Query* q : queries->second)
                q->d->dropStatement();
    }
    reg.idle.clear();
    // m_att is cleared before the detach, so the connection counts as closed even if that throws.
    // The local Ref then releases the attachment; after a successful detach take() keeps it from
    // doing so a second time.
    Ref<IAttachment> att(static_cast<IAttachment*>(m_att));
    m_att = nullptr;
    // Saved before it is reset for the next attachment, as the handler below needs the old value.
    const bool lost = reg.lost;
    reg.lost = false;
    try {
        guarded(*this, [&] {
            Status st;
            att->detach(&st);
            att.take();
        });
    } catch (const DbError& e) {
        // A connection already gone has nothing left to give back.
        if (!lost && !e.isConnectionLost())
            throw;
    }
}

Connection::TextKind Connection::textKind(const QString& charset)
{
    // A missing character set and NONE are treated as Windows-1254; any name other than those
    // tested here falls to Latin-1. The result governs both encode() and decode().
    const QString cs = charset.toUpper();
    if (cs == QLatin1String("UTF8") || cs == QLatin1String("UNICODE_FSS"))
        return TextKind::Utf8;
    if (cs == QLatin1String("WIN1254") || cs.isEmpty() || cs == QLatin1String("NONE"))
        return TextKind::Cp1254;
    return TextKind::Latin1;
}

QByteArray Connection::encode(const QString& text) const
{
    switch (m_text) {
    case TextKind::Utf8:
        return text.toUtf8();
    case TextKind::Cp1254:
        return text::toCp1254(text);
    case TextKind::Latin1:
        break;
    }
    return text.toLatin1();
}

// exec() asks this to know whether an unencodable character can be found by counting question
// marks.
bool Connection::isSingleByteWin1254() const { return m_text == TextKind::Cp1254; }

QString Connection::decode(const QByteArray& bytes) const { return decode(bytes.constData(), bytes.size()); }

QString Connection::decode(const char* bytes, qsizetype size) const
{
    switch (m_text) {
    case TextKind::Utf8:
        return QString::fromUtf8(bytes, size);
    case TextKind::Cp1254:
        return text::fromCp1254(bytes, size);
    case TextKind::Latin1:
        break;
    }
    return QString::fromLatin1(bytes, size);
}

// ------------------------------------------------------------ Transaction

Transaction::Transaction(Connection& connection, TransactionParams params)
    : m_connection(connection), m_params(params)
{
    // Registers the object without starting anything in the engine; that happens at the first
    // handle() or start().
    registries()[&m_connection].transactions.insert(this);
}

Transaction::~Transaction()
{
    try {
        // Work that was not committed is undone when the object goes out of scope.
        if (isActive())
            rollback();
    } catch (...) {
        // A lost connection has already dropped the transaction.
    }
    // Uses the connection's address alone, and find() so that a connection already destroyed does
    // not get a new entry.
    auto reg = registries().find(&m_connection);
    if (reg != registries().end())
        reg->second.transactions.erase(this);
    transactionQueries().erase(this);
}

bool Transaction::isActive() const { return m_tra != nullptr; }

void Transaction::start()
{
    // Starting an active transaction does nothing, which lets handle() call this each time.
    if (m_tra)
        return;
    if (!m_connection.isOpen())
        throw DbError(QStringLiteral("Veritabanı bağlantısı açık değil."), 0, {});
    guarded(m_connection, [&] {
        Status st;
        Xpb tpb(st, IXpbBuilder::TPB);
        tpb->insertTag(&st, m_params.readOnly ? isc_tpb_read : isc_tpb_write);
        // The record-version tag belongs to read committed: with rec_version a reader gets the
        // last committed version of a row that another transaction is changing. A snapshot reads
        // the state at its start and takes no such tag.
        if (m_params.readCommitted) {
            tpb->insertTag(&st, isc_tpb_read_committed);
            tpb->insertTag(&st, m_params.recVersion ? isc_tpb_rec_version : isc_tpb_no_rec_version);
        } else {
            tpb->insertTag(&st, isc_tpb_concurrency);
        }
        // On a conflict with another active transaction, wait holds the call until that one ends,
        // while nowait reports the conflict at once.
        tpb->insertTag(&st, m_params.wait ? isc_tpb_wait : isc_tpb_nowait);
        auto* att = static_cast<IAttachment*>(m_connection.handle());
        m_tra = att->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
    });
}

void* Transaction::handle()
{
    start();
    return m_tra;
}

// Cursors do not survive the end of their transaction.
static void dropCursors(const Transaction* t)
{
    auto it = transactionQueries().find(t);
    if (it == transactionQueries().end())
        return;
    // commit() and rollback() call this while m_tra is still set, so Query::close() finds the
    // transaction active and closes the cursor in the engine instead of merely forgetting it.
    for (Query* q : it->second)
        q->close();
}

void Transaction::commit()
{
    if (!m_tra)
        return;
    dropCursors(this);
    // If the commit fails, the exception leaves m_tra set: the transaction still counts as active
    // and can be rolled back. On success the engine releases the interface, so the pointer is just
    // cleared.
    guarded(m_connection, [&] {
        Status st;
        static_cast<ITransaction*>(m_tra)->commit(&st);
    });
    m_tra = nullptr;
    releaseIdleStatements(m_connection);
}

void Transaction::commitRetaining()
{
    if (!m_tra)
        return;
    // Makes the work so far permanent but keeps the engine's transaction, so m_tra, open cursors
    // and idle statements are left alone.
    guarded(m_connection, [&] {
        Status st;
        static_cast<ITransaction*>(m_tra)->commitRetaining(&st);
    });
}

void Transaction::rollback()
{
    if (!m_tra)
        return;
    dropCursors(this);
    // Unlike in commit(), m_tra is cleared before the call: the transaction counts as ended even
    // when the rollback fails, and the local Ref then releases it.
    Ref<ITransaction> tra(static_cast<ITransaction*>(m_tra));
    m_tra = nullptr;
    guarded(m_connection, [&] {
        Status st;
        tra->rollback(&st);
        tra.take();
    });
    releaseIdleStatements(m_connection);
}

void Transaction::rollbackRetaining()
{
    if (!m_tra)
        return;
    // Undoes the work so far while the same transaction goes on; cursors and idle statements are
    // not touched here.
    guarded(m_connection, [&] {
        Status st;
        static_cast<ITransaction*>(m_tra)->rollbackRetaining(&st);
    });
}

// ------------------------------------------------------------------ Query

// PSQL bodies name their own variables with a colon; they take no parameters.
static bool isPsqlStatement(const QString& sql)
{
    // simplified() folds line breaks and repeated blanks, so "execute" and "block" on separate
    // lines are recognized too. The first 40 characters are enough for the words looked for.
    const QString head = sql.trimmed().left(40).simplified().toUpper();
    return head.startsWith(QLatin1String("EXECUTE BLOCK")) || head.startsWith(QLatin1String("CREATE "))
           || head.startsWith(QLatin1String("ALTER ")) || head.startsWith(QLatin1String("RECREATE "));
}

QString translateNamedParameters(const QString& sql, QStringList* names)
{
    if (isPsqlStatement(sql))
        return sql;
    QString out;
    out.reserve(sql.size());
    const int n = int(sql.size());
    int i = 0;
    // A colon starts a parameter when a letter or an underscore follows it; ":1" is copied as it
    // stands.
    auto isIdentStart = [](QChar c) { return c.isLetter() || c == u'_'; };
    auto isIdent = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            // Quoted text or identifier; a doubled quote stays inside.
            int j = i + 1;
            // A doubled quote is stepped over as a pair, so a colon anywhere in the quoted text
            // stays text. With no closing quote j ends at n, mid() stops at the end of the text,
            // and the outer loop finishes.
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            int j = sql.indexOf(u'\n', i);
            if (j < 0)
                j = n;
            // Comments are copied unchanged, so a colon name in them does not become a parameter.
            out += sql.mid(i, j - i);
            i = j;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            int j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out += sql.mid(i, j - i);
            i = j;
        } else if (c == u':' && i + 1 < n && isIdentStart(sql.at(i + 1))) {
            int j = i + 1;
            while (j < n && isIdent(sql.at(j)))
                ++j;
            // One name is added per placeholder, repeats included: "A = :x OR B = :x" becomes "A =
            // ? OR B = ?" with the names X, X. exec() relies on this to find the value for each
            // position.
            if (names)
                names->append(sql.mid(i + 1, j - i - 1).toUpper());
            out += u'?';
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

Query::Query(ReadHandle transaction, const QString& sql)
    : d(std::make_unique<Impl>()), m_transaction(*transaction.m_transaction)
{
    transactionQueries()[&m_transaction].insert(this);
    if (!sql.isEmpty())
        prepare(sql);
}

Query::~Query()
{
    try {
        d->giveBack(&m_transaction);
    } catch (...) {
    }
    auto it = transactionQueries().find(&m_transaction);
    if (it != transactionQueries().end())
        it->second.erase(this);
}

void Query::prepare(const QString& sql)
{
    // Hands back the old statement and drops its values. The new text goes to the engine at the
    // next exec() or plan(), so errors in the SQL show up there, not here.
    d->giveBack(&m_transaction);
    d->binds.clear();
    m_paramNames.clear();
    m_sql = translateNamedParameters(sql, &m_paramNames);
}

Query& Query::bind(const QString& name, const QVariant& value)
{
    // Names match whatever their case, and binding again replaces the earlier value. A null
    // variant counts as a value given, so exec() accepts it and sends NULL.
    const QString key = name.toUpper();
    if (!m_paramNames.contains(key))
        throw UsageError(QStringLiteral("Sorguda böyle bir parametre yok: ") + name);
    d->binds.insert(key, value);
    return *this;
}

Query& Query::bindNull(const QString& name) { return bind(name, QVariant()); }

// A RETURNING or procedure row has no cursor, so it is counted separately.
bool Query::isOpen() const { return d->cursor || d->singleRow; }
// exec() already fetches the first row, so this can be asked right after it; a reading loop calls
// next() at its end, not at its start.
bool Query::eof() const { return !d->hasRow; }

void Query::close()
{
    // Just the result is dropped. The prepared statement and the bound values stay, so exec() can
    // be called again.
    if (m_transaction.isActive())
        d->releaseCursor();
    else
        d->forgetCursor();
}

QString Query::plan()
{
    // Preparing needs a transaction, and handle() starts one if none is active. No values need to
    // be bound, and the statement prepared here is kept for a later exec().
    Connection& conn = m_transaction.connection();
    auto* tra = static_cast<ITransaction*>(m_transaction.handle());
    auto* att = static_cast<IAttachment*>(conn.handle());
    QString out;
    guarded(conn, [&] {
        Status st;
        if (!d->prep)
            d->acquire(conn, att, tra, m_sql, st);
        const char* text = d->prep->stmt->getPlan(&st, false);
        out = text ? QString::fromUtf8(text).trimmed() : QString();
    });
    return out;
}

void Query::exec()
{
    d->releaseCursor();
    // Mistakes of the calling code, found before the engine is asked anything.
    for (const QString& name : std::as_const(m_paramNames))
        if (!d->binds.contains(name))
            throw UsageError(QStringLiteral("Parametreye değer verilmedi: ") + name);
    Connection& conn = m_transaction.connection();
    // Asked before the attachment: start() throws when the connection is closed, so the lines
    // below do not run with a null attachment.
    auto* tra = static_cast<ITransaction*>(m_transaction.handle());
    auto* att = static_cast<IAttachment*>(conn.handle());

    guarded(conn, [&] {
        Status st;
        if (!d->prep)
            d->acquire(conn, att, tra, m_sql, st);
        const Prepared& p = *d->prep;
        const unsigned inCount = p.inCount;
        // A question mark written directly in the SQL has a place in the engine's count but no
        // name, and ends up here.
        if (unsigned(m_paramNames.size()) != inCount)
            throw UsageError(QStringLiteral("Parametre sayısı uyuşmuyor: ") + m_sql);

        // Input message: each parameter typed after the value bound to it.
        Ref<IMessageMetadata> inMeta;
        std::vector<unsigned char> inBuf;
        if (inCount > 0) {
            struct Pending {
                QVariant value;
                unsigned type;
                qint64 whole;  // a whole number, or a decimal in units of its scale
            };
            // Two passes are needed. The first chooses a type for each parameter and describes it
            // to the builder; the offsets are known once that description is complete, and the
            // second pass writes the values to them.
            std::vector<Pending> pending;
            pending.reserve(inCount);
            std::vector<QByteArray> texts(inCount);
            // Begins as the engine's own description, so a NULL keeps the type the engine expects.
            Ref<IMetadataBuilder> builder(p.inMeta->getBuilder(&st));
            // What a write stores is checked before the engine sees it.
            const bool writes = storesRows(p.type);
            for (unsigned i = 0; i < inCount; ++i) {
                const QVariant& v = *d->binds.constFind(m_paramNames.at(int(i)));
                const unsigned descType = p.inTypes[i];
                unsigned type = descType;
                qint64 whole = 0;
                if (!v.isNull()) {
                    switch (v.metaType().id()) {
                    case QMetaType::Bool:
                    case QMetaType::Int:
                    case QMetaType::UInt:
                    case QMetaType::Long:
                    case QMetaType::LongLong:
                    case QMetaType::Short:
                    case QMetaType::UShort:
                    case QMetaType::ULongLong:
                        type = SQL_INT64;
                        whole = v.toLongLong();
                        builder->setType(&st, i, SQL_INT64);
                        builder->setScale(&st, i, 0);
                        builder->setLength(&st, i, sizeof(ISC_INT64));
                        break;
                    case QMetaType::Double:
                    case QMetaType::Float: {
                        // A comparison lets such values through to the engine; only a statement
                        // that stores rows refuses them.
                        if (writes && !std::isfinite(v.toDouble()))
                            throw valueRefused(kNotANumberValueText);
                        // A NUMERIC/DECIMAL takes the value rounded to its scale.
                        const int scale = p.inScales[i];
                        // An integer type with a negative scale is a NUMERIC or DECIMAL. 12.345
                        // for a column of two decimals is sent as the integer 1235 with scale -2,
                        // so the rounding happens here on the decimal digits. A value that does
                        // not fit goes as a double and is left to the engine.
                        const bool exact = descType == SQL_SHORT || descType == SQL_LONG || descType == SQL_INT64;
                        if (exact && scale < 0 && doubleToDecimal(v.toDouble(), -scale, &whole)) {
                            type = SQL_INT64;
                            builder->setType(&st, i, SQL_INT64);
                            builder->setScale(&st, i, scale);
                            builder->setLength(&st, i, sizeof(ISC_INT64));
                        } else {
                            type = SQL_DOUBLE;
                            builder->setType(&st, i, SQL_DOUBLE);
                            builder->setScale(&st, i, 0);
                            builder->setLength(&st, i, sizeof(double));
                        }
                        break;
                    }
                    case QMetaType::QDate:
                        // Checked for reads as well: an invalid date has no usable Julian day, and
                        // encodeDate() would make an arbitrary day of it.
                        if (!engineDate(v.toDate()))
                            throw valueRefused(kNoRealDateText);
                        type = SQL_TYPE_DATE;
                        builder->setType(&st, i, SQL_TYPE_DATE);
                        builder->setLength(&st, i, sizeof(ISC_DATE));
                        break;
                    case QMetaType::QDateTime:
                        if (!v.toDateTime().isValid() || !engineDate(v.toDateTime().date()))
                            throw valueRefused(kNoRealDateText);
                        type = SQL_TIMESTAMP;
                        builder->setType(&st, i, SQL_TIMESTAMP);
                        builder->setLength(&st, i, sizeof(ISC_TIMESTAMP));
                        break;
                    default: {
                        // Text (or anything else, as text).
                        texts[i] = v.metaType().id() == QMetaType::QByteArray ? v.toByteArray()
                                                                              : conn.encode(v.toString());
                        // Relies on the encoder writing '?' for a character the set lacks. "a?"
                        // has one in the text and one in the bytes and passes; a Chinese character
                        // gives none in the text but one in the bytes, and is refused instead of
                        // being stored as a question mark.
                        if (v.metaType().id() != QMetaType::QByteArray && conn.isSingleByteWin1254()
                            && texts[i].count('?') != v.toString().count(u'?'))
                            throw DbError(kTextOutsideCharsetText, -802,
                                          {fbcode::ArithmeticException, fbcode::TransliterationFailed,
                                           fbcode::ValueRefused});
                        // A text too long for the column is refused when it would be stored; in a
                        // comparison it goes through, described with its own length.
                        if (writes && (descType == SQL_TEXT || descType == SQL_VARYING))
                            refuseLongText(texts[i], p.inMeta->getLength(&st, i), columnOfParameter(m_sql, i));
                        // A blob keeps the engine's description, because the message will carry an
                        // id and not the text itself.
                        if (descType == SQL_BLOB) {
                            type = SQL_BLOB;
                        } else {
                            type = SQL_VARYING;
                            const bool descText = descType == SQL_TEXT || descType == SQL_VARYING;
                            builder->setType(&st, i, SQL_VARYING);
                            // The description of a date or number carries no text character set,
                            // so 0, Firebird's NONE, is given; the engine then converts the text
                            // to the target's type.
                            if (!descText)
                                builder->setCharSet(&st, i, 0);
                            // At least 1, so that an empty text does not describe a field of no
                            // length.
                            builder->setLength(&st, i, unsigned(std::max<qsizetype>(texts[i].size(), 1)));
                        }
                        break;
                    }
                    }
                }
                pending.push_back({v, type, whole});
            }
            inMeta.reset(builder->getMetadata(&st));
            inBuf.assign(inMeta->getMessageLength(&st), 0);
            for (unsigned i = 0; i < inCount; ++i) {
                const Pending& b = pending[i];
                unsigned char* field = inBuf.data() + inMeta->getOffset(&st, i);
                auto* nullFlag = reinterpret_cast<short*>(inBuf.data() + inMeta->getNullOffset(&st, i));
                // The flag alone tells the engine of the NULL; the value's bytes stay zero.
                if (b.value.isNull()) {
                    *nullFlag = -1;
                    continue;
                }
                *nullFlag = 0;
                switch (b.type) {
                case SQL_INT64: {
                    const ISC_INT64 x = b.whole;
                    std::memcpy(field, &x, sizeof x);
                    break;
                }
                case SQL_DOUBLE: {
                    const double x = b.value.toDouble();
                    std::memcpy(field, &x, sizeof x);
                    break;
                }
                case SQL_TYPE_DATE: {
                    const ISC_DATE x = encodeDate(b.value.toDate());
                    std::memcpy(field, &x, sizeof x);
                    break;
                }
                case SQL_TIMESTAMP: {
                    // Written as the QDateTime shows it, with no conversion to another time zone.
                    const QDateTime dt = b.value.toDateTime();
                    ISC_TIMESTAMP x;
                    x.timestamp_date = encodeDate(dt.date());
                    x.timestamp_time = encodeTime(dt.time());
                    std::memcpy(field, &x, sizeof x);
                    break;
                }
                case SQL_BLOB: {
                    // The content is stored first, as a new blob in the same transaction, and the
                    // field receives its id. 70000 bytes are written as segments of 32768, 32768
                    // and 4464; an empty text makes a blob without segments.
                    ISC_QUAD id;
                    Ref<IBlob> blob(att->createBlob(&st, tra, &id, 0, nullptr));
                    const QByteArray& bytes = texts[i];
                    for (qsizetype pos = 0; pos < bytes.size(); pos += 32768) {
                        const auto len = unsigned(std::min<qsizetype>(32768, bytes.size() - pos));
                        blob->putSegment(&st, len, bytes.constData() + pos);
                    }
                    blob->close(&st);
                    blob.take();
                    std::memcpy(field, &id, sizeof id);
                    break;
                }
                case SQL_VARYING: {
                    const QByteArray& bytes = texts[i];
                    // A VARYING field is a two-byte length followed by the bytes, with no
                    // terminator: "abc" is the number 3 and then three bytes.
                    const auto len = static_cast<unsigned short>(bytes.size());
                    std::memcpy(field, &len, sizeof len);
                    std::memcpy(field + sizeof len, bytes.constData(), size_t(bytes.size()));
                    break;
                }
                default:
                    break;
                }
            }
        }

        const auto outCount = unsigned(p.columns.size());
        const bool isSelect = p.type == isc_info_sql_stmt_select || p.type == isc_info_sql_stmt_select_for_upd;
        d->slowFetch = false;
        // The engine's work, up to the first row: where a read takes long,
        // and what a watched thread runs aside (ReadWatch).
        ReadWatch::runStatement(conn, [&] {
            // The work has a status of its own rather than sharing `st`, as ReadWatch may run it
            // aside.
            Status run;
            if (isSelect) {
                d->cursor.reset(p.stmt->openCursor(&run, tra, inMeta.get(), inCount ? inBuf.data() : nullptr,
                                                   p.outMeta.get(), 0));
                // Fetching the first row here is what makes hasRow and eof() valid as soon as
                // exec() returns.
                d->hasRow = d->cursor->fetchNext(&run, d->outBuf.data()) == IStatus::RESULT_OK;
                d->affected = 0;
            } else {
                p.stmt->execute(&run, tra, inMeta.get(), inCount ? inBuf.data() : nullptr,
                                outCount ? p.outMeta.get() : nullptr, outCount ? d->outBuf.data() : nullptr);
                d->affected = unsigned(p.stmt->getAffectedRecords(&run));
            }
        });
        if (!isSelect) {
            // The row came with execute() and already lies in outBuf; there is no cursor to fetch
            // more from.
            d->singleRow = outCount > 0;
            d->hasRow = outCount > 0;
            // The buffer then holds no real row. A procedure is left out of this test: it may
            // change nothing and still return its values.
            if (outCount > 0 && d->affected == 0 && changesRows(m_sql)) {
                // An UPDATE ... RETURNING that matched no row returns nothing.
                d->hasRow = false;
            }
        }
    });
}

int Query::execute()
{
    exec();
    const int n = int(d->affected);
    // Closes the cursor a SELECT opened, for which the result is 0. A RETURNING row has no cursor
    // and stays readable after this call.
    if (d->cursor)
        d->releaseCursor();
    return n;
}

void executeText(Transaction& transaction, const QString& sql)
{
    Connection& conn = transaction.connection();
    auto* att = static_cast<IAttachment*>(conn.handle());
    // Tested before the transaction's handle is asked for, so a closed connection is reported as a
    // UsageError and not as the DbError of start().
    if (!att)
        throw UsageError(QStringLiteral("executeText: the connection is closed"));
    auto* tra = static_cast<ITransaction*>(transaction.handle());
    const QByteArray text = conn.encode(sql);
    guarded(conn, [&] {
        Status st;
        // Prepared and run in one step, with neither parameters nor a result. Colon names are not
        // translated, and no statement enters the cache.
        att->execute(&st, tra, unsigned(text.size()), text.constData(), SQL_DIALECT_V6, nullptr, nullptr,
                     nullptr, nullptr);
    });
}

bool Query::next()
{
    // A single-row result ends here after its one row. singleRow itself stays set, so isOpen()
    // remains true until close().
    if (d->singleRow || !d->cursor) {
        d->hasRow = false;
        return false;
    }
    Connection& conn = m_transaction.connection();
    guarded(conn, [&] {
        ReadWatch::runFetch(conn, d->slowFetch, [&] {
            d->hasRow = d->cursor->fetchNext(&d->fetchStatus, d->outBuf.data()) == IStatus::RESULT_OK;
        });
    });
    return d->hasRow;
}

// 0 until the first exec() or plan(), since the columns become known when the statement is
// prepared.
int Query::columnCount() const { return d->prep ? int(d->prep->columns.size()) : 0; }

QString Query::columnName(int index) const
{
    if (!d->prep || index < 0 || index >= d->prep->aliases.size())
        return {};
    return d->prep->aliases.at(index);
}

int Query::columnIndex(const QString& name) const
{
    // An unprepared statement and an unknown name both give -1; requiredColumn() turns that into
    // an error for the methods that read by name.
    if (!d->prep)
        return -1;
    return d->prep->columnIndex.value(name.toUpper(), -1);
}

namespace {

// A value of the row's buffer, which need not be aligned for it.
template <class T>
T stored(const unsigned char* field)
{
    T x;
    std::memcpy(&x, field, sizeof x);
    return x;
}

}  // namespace

int Query::requiredColumn(const QString& column) const
{
    const int index = columnIndex(column);
    if (index < 0)
        throw UsageError(QStringLiteral("Sütun bulunamadı: ") + column);
    return index;
}

QVariant Query::value(const QString& column) const { return value(requiredColumn(column)); }

// The way into the row for the methods that read a value: it throws when there is no current row
// or no such column, and returns a null pointer for an SQL NULL, which each caller turns into its
// own empty value.
const unsigned char* Query::field(int index) const
{
    if (!d->hasRow)
        throw UsageError(QStringLiteral("Okunacak kayıt yok."));
    if (index < 0 || index >= columnCount())
        throw UsageError(QStringLiteral("Sütun bulunamadı: ") + QString::number(index));
    const Prepared::Column& c = d->prep->columns[size_t(index)];
    if (*reinterpret_cast<const short*>(d->outBuf.data() + c.nullOffset))
        return nullptr;
    return d->outBuf.data() + c.offset;
}

namespace {

// A text field's bytes as the row holds them: a fixed-length text (not of
// octets) without the blanks it comes padded with.
QByteArrayView textBytes(const unsigned char* field, const Prepared::Column& c)
{
    // A VARYING text carries its length, so blanks at its end are data and stay. For a
    // fixed-length text the full width is known: "AB" in a five-byte column gives 2 bytes, whereas
    // octets give all 5, because there a byte equal to a blank may be data.
    if (c.type == SQL_VARYING) {
        unsigned short len;
        std::memcpy(&len, field, sizeof len);
        return {reinterpret_cast<const char*>(field + sizeof len), qsizetype(len)};
    }
    const char* bytes = reinterpret_cast<const char*>(field);
    qsizetype len = qsizetype(c.length);
    if (c.charset != kCharsetOctets)
        while (len > 0 && bytes[len - 1] == ' ')
            --len;
    return {bytes, len};
}

}  // namespace

QVariant Query::value(int index) const
{
    const unsigned char* field = this->field(index);
    if (!field)
        return QVariant();
    const Connection& conn = m_transaction.connection();
    const Prepared::Column& c = d->prep->columns[size_t(index)];
    switch (c.type) {
    case SQL_VARYING:
    case SQL_TEXT: {
        const QByteArrayView bytes = textBytes(field, c);
        if (c.charset == kCharsetOctets)
            return bytes.toByteArray();
        return conn.decode(bytes.data(), bytes.size());
    }
    case SQL_SHORT: {
        const auto x = stored<short>(field);
        // The scale decides the type of the result: 1999 with scale -2 comes as the double 19.99,
        // with scale 0 as the int 1999.
        return c.scale ? QVariant(decimalToDouble(x, c.scale)) : QVariant(int(x));
    }
    case SQL_LONG: {
        const auto x = stored<ISC_LONG>(field);
        return c.scale ? QVariant(decimalToDouble(x, c.scale)) : QVariant(int(x));
    }
    case SQL_INT64: {
        const auto x = stored<ISC_INT64>(field);
        return c.scale ? QVariant(decimalToDouble(x, c.scale)) : QVariant::fromValue(qint64(x));
    }
    case SQL_FLOAT:
        return double(stored<float>(field));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return stored<double>(field);
    case SQL_TYPE_DATE:
        return decodeDate(stored<ISC_DATE>(field));
    case SQL_TYPE_TIME:
        return decodeTime(stored<ISC_TIME>(field));
    case SQL_TIMESTAMP: {
        const auto x = stored<ISC_TIMESTAMP>(field);
        return QDateTime(decodeDate(x.timestamp_date), decodeTime(x.timestamp_time));
    }
    case SQL_BOOLEAN:
        return bool(*field);
    case SQL_BLOB: {
        // The segments are joined before decoding, because a character of several bytes may be
        // split between two of them. Sub-type 1 is Firebird's text blob; other kinds are returned
        // as raw bytes.
        QByteArray bytes;
        for (const QByteArray& segment : blobSegments(index))
            bytes += segment;
        if (c.subType == 1)
            return conn.decode(bytes);
        return bytes;
    }
    // A type not handled above also gives an empty QVariant, so isNull(), which looks at the flag,
    // is what tells a real NULL.
    default:
        return QVariant();
    }
}

QList<QByteArray> Query::blobSegments(int index) const
{
    const unsigned char* field = this->field(index);
    if (!field)
        return {};
    if (d->prep->columns[size_t(index)].type != SQL_BLOB)
        throw UsageError(QStringLiteral("Blob olmayan sütun: ") + columnName(index));
    // The row holds the blob's id, not its content, which is read here in the query's transaction.
    ISC_QUAD id;
    std::memcpy(&id, field, sizeof id);
    const Connection& conn = m_transaction.connection();
    auto* att = static_cast<IAttachment*>(conn.handle());
    auto* tra = static_cast<ITransaction*>(m_transaction.handle());
    return guarded(conn, [&] {
        Status st;
        Ref<IBlob> blob(att->openBlob(&st, tra, &id, 0, nullptr));
        QList<QByteArray> segments;
        bool whole = true;   // the last piece read ended its segment
        char chunk[32768];
        // A segment of 40000 bytes arrives as 32768 bytes with RESULT_SEGMENT and then as 7232.
        // `whole` is false in between, so the second piece joins the same entry; otherwise the
        // segment's borders would be lost. An empty segment still gets an entry.
        for (;;) {
            unsigned got = 0;
            const int rc = blob->getSegment(&st, sizeof chunk, chunk, &got);
            if (rc == IStatus::RESULT_NO_DATA)
                break;
            // A segment longer than the chunk comes in pieces.
            if (whole)
                segments.append(QByteArray());
            segments.last().append(chunk, qsizetype(got));
            whole = rc != IStatus::RESULT_SEGMENT;
        }
        blob->close(&st);
        blob.take();
        return segments;
    });
}

QList<QByteArray> Query::blobSegments(const QString& column) const { return blobSegments(requiredColumn(column)); }

bool Query::isNull(const QString& column) const { return isNull(requiredColumn(column)); }

qint64 Query::asInt(const QString& column) const { return asInt(requiredColumn(column)); }

double Query::asDouble(const QString& column) const { return asDouble(requiredColumn(column)); }

QString Query::asString(const QString& column) const { return asString(requiredColumn(column)); }

QDate Query::asDate(const QString& column) const { return asDate(requiredColumn(column)); }

QDateTime Query::asDateTime(const QString& column) const { return value(column).toDateTime(); }

bool Query::isNull(int index) const { return field(index) == nullptr; }

qint64 Query::asInt(int index) const
{
    const unsigned char* field = this->field(index);
    if (!field)
        return 0;
    const Prepared::Column& c = d->prep->columns[size_t(index)];
    // Unscaled integers are read straight from the buffer, without a QVariant made for each; other
    // types go through value(). NULL has already given 0.
    if (c.scale == 0) {
        switch (c.type) {
        case SQL_SHORT:
            return stored<short>(field);
        case SQL_LONG:
            return stored<ISC_LONG>(field);
        case SQL_INT64:
            return stored<ISC_INT64>(field);
        default:
            break;
        }
    }
    const QVariant v = value(index);
    // The cast cuts toward zero, so 19.99 gives 19 and -19.99 gives -19; QVariant's own conversion
    // would round to the nearest integer.
    if (v.metaType().id() == QMetaType::Double)
        return qint64(v.toDouble());
    return v.toLongLong();
}

double Query::asDouble(int index) const
{
    const unsigned char* field = this->field(index);
    if (!field)
        return 0.0;
    const Prepared::Column& c = d->prep->columns[size_t(index)];
    // Doubles are copied directly; scaled integers and the rest are converted by value(). NULL
    // gives 0.0, so a caller who must tell it from a stored zero asks isNull().
    if (c.type == SQL_DOUBLE || c.type == SQL_D_FLOAT)
        return stored<double>(field);
    return value(index).toDouble();
}

QString Query::asString(int index) const
{
    const unsigned char* field = this->field(index);
    if (!field)
        return QString();
    const Prepared::Column& c = d->prep->columns[size_t(index)];
    // Decodes from the row's buffer without the detour through a QVariant. Octets are left to
    // value(), as they are not in the connection's character set.
    if ((c.type == SQL_VARYING || c.type == SQL_TEXT) && c.charset != kCharsetOctets) {
        const QByteArrayView bytes = textBytes(field, c);
        return m_transaction.connection().decode(bytes.data(), bytes.size());
    }
    return value(index).toString();
}

QByteArrayView Query::asBytes(int index) const
{
    const unsigned char* field = this->field(index);
    // The result is a view into the row's buffer, in the connection's character set and not
    // decoded. It holds until the next fetch or exec(), so a caller who needs it longer must copy
    // it.
    if (!field)
        return {};
    const Prepared::Column& c = d->prep->columns[size_t(index)];
    if (c.type == SQL_VARYING || c.type == SQL_TEXT)
        return textBytes(field, c);
    throw UsageError(QStringLiteral("Metin olmayan sütun metin olarak okunamaz: ") + columnName(index));
}

QDate Query::asDate(int index) const
{
    const unsigned char* field = this->field(index);
    // The quick path is for plain dates. A timestamp goes through value() and gives its date part,
    // and NULL gives an invalid QDate.
    if (field && d->prep->columns[size_t(index)].type == SQL_TYPE_DATE)
        return decodeDate(stored<ISC_DATE>(field));
    return value(index).toDate();
}

QVariant Query::scalar()
{
    exec();
    // The value is taken into the QVariant before close() discards the row. No row and a NULL in
    // the first column give the same empty result.
    QVariant v = d->hasRow ? value(0) : QVariant();
    close();
    return v;
}

// The reverse of dateOrZero(): kZeroDate, and any date before it, is read as no date and becomes
// an invalid QDate.
QDate realDate(const QDate& d) { return d.isValid() && d > kZeroDate ? d : QDate(); }
QDate dateOrZero(const QDate& d) { return d.isValid() ? d : kZeroDate; }
// In Qt 6 a QVariant holding an invalid QDate is not null, so exec() would refuse it; the empty
// QVariant made here is sent as NULL.
QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
// An empty text becomes NULL; bound as it is, it would be sent as a text of length 0.
QVariant textOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

}  // namespace platform::db
