#pragma once
// Thin RAII layer over Firebird's C++ interface.
//
// Connection  - one attachment (embedded by path, or "host:path" to a server)
// Transaction - parameters by name, commit/rollback with or without retaining
// ReadHandle  - a transaction lent for reading: queries run in it, nothing
//               ends it through the handle
// Query       - SQL with :NAME parameters, typed binds, rows read by column name
// DbError     - the engine's message, SQLCODE and error codes
// UsageError  - a programming mistake (a missing bind, an unknown column...),
//               kept apart from what the engine refuses
//
// A connection, its transactions and queries belong to the thread that
// opened the connection; another thread reads on a connection of its own.
//
// Each connection keeps its prepared statements for reuse: a Query made again
// with the same text takes the one prepared before instead of a new one.
//
// Text crosses the boundary in the connection's character set (WIN1254 by
// default) and arrives as QString.  Statement text is built only from code;
// whatever the user typed always travels as a parameter value.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <stdexcept>
#include <vector>

namespace platform::db {

// Engine error codes the programs test for.
namespace fbcode {
constexpr long UniqueKeyViolation = 335544665;     // with SQLCODE -803
constexpr long UniqueKeyViolationDetail = 335545072;
constexpr long Deadlock = 335544336;               // with SQLCODE -913
constexpr long UpdateConflict = 335544451;
constexpr long ConcurrentTransaction = 335544878;
constexpr long LockConflict = 335544345;           // lock conflict on no wait transaction
// A connection that is gone.
constexpr long BadDbHandle = 335544324;            // invalid database handle (no active connection)
constexpr long ShutdownInProgress = 335544506;
constexpr long DatabaseShutdown = 335544528;
constexpr long Unavailable = 335544375;            // unavailable database
constexpr long ConnectionLost = 335544648;         // connection lost to pipe server
constexpr long NetworkError = 335544721;
constexpr long NetReadError = 335544726;
constexpr long NetWriteError = 335544727;
constexpr long LostDbConnection = 335544741;
constexpr long AttachmentShutdown = 335544856;     // connection shut down
constexpr long ServerShutdown = 335544971;
// A write the disk refused, or no room left for temporary data.
constexpr long IoError = 335544344;                // with the OS error (ENOSPC: the disk is full)
constexpr long IoWriteError = 335544737;
constexpr long OutOfTempSpace = 335544985;
// Text that the connection's character set cannot hold.
constexpr long ArithmeticException = 335544321;   // with SQLCODE -802
constexpr long TransliterationFailed = 335544565;
// A statement cancelled on request (IAttachment::cancelOperation), or a
// read refused after its watch was stopped (ReadWatch).
constexpr long Cancelled = 335544794;
// Ours, not the engine's: a value refused before the statement ran (text
// outside the character set or longer than its column, no real date, a
// number that is none).  The error's message is the Turkish one.
constexpr long ValueRefused = -1;
}  // namespace fbcode

class DbError : public std::runtime_error {
public:
    // `osErrors`: the operating system's error numbers the engine reported
    // (errno of a failed write).
    DbError(const QString& message, int sqlCode, std::vector<long> codes, std::vector<long> osErrors = {});

    QString message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    const std::vector<long>& codes() const { return m_codes; }
    const std::vector<long>& osErrors() const { return m_osErrors; }
    bool hasCode(long code) const;

    // A duplicate on a primary or unique key (SQLCODE -803, 335544665).
    bool isDuplicateKey() const;
    // A row that another transaction holds, met by a no-wait transaction.
    bool isLockConflict() const;
    // The connection is gone: network error, lost connection, the database
    // or the attachment shut down.  Only closing the connection is left.
    bool isConnectionLost() const;
    // The disk holding the database (or the engine's temporary space) is full.
    bool isDiskFull() const;
    // Text that the connection's character set cannot hold: refused, never
    // stored with '?' in place of its characters.
    bool isTextOutsideCharset() const;
    // A value of a write that the database could not hold, refused before
    // the engine saw the statement, told in Turkish by message(): text
    // outside the character set or longer than its column, a date that is
    // none or beyond the engine's years, a number that is not finite.
    bool isValueRefused() const;
    // A read the user stopped (ReadWatch::stop): nothing failed, and
    // nothing is to be told.
    bool isCancelled() const;

private:
    QString m_message;
    int m_sqlCode;
    std::vector<long> m_codes;
    std::vector<long> m_osErrors;
};

// A mistake in the calling code, never an engine error: a parameter left
// unbound, a name the statement does not have, an unknown column, a read with
// no current row.  Handlers of DbError do not catch it.
class UsageError : public std::logic_error {
public:
    explicit UsageError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

struct ConnectionParams {
    QString database;               // a path, or "host:path" for a server
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString role;
    QString charset = QStringLiteral("WIN1254");
};

class Connection;

// Transaction parameters as the windows declare them.
struct TransactionParams {
    bool readCommitted = true;      // "read_committed"
    bool recVersion = true;         // "rec_version"
    bool wait = true;               // "wait" or "nowait"
    bool readOnly = false;

    // Reads the Delphi-style list ("read_committed", "rec_version", "nowait", ...).
    static TransactionParams fromNames(const QStringList& names);
    static TransactionParams shared() { return {}; }
    static TransactionParams noWait()
    {
        TransactionParams p;
        p.wait = false;
        return p;
    }
    // Read only, read committed: what lists, lookups and the windows' reads
    // use.  It holds back no garbage collection, even when long-lived.
    static TransactionParams reader()
    {
        TransactionParams p;
        p.readOnly = true;
        return p;
    }
};

class Transaction {
public:
    explicit Transaction(Connection& connection, TransactionParams params = {});
    ~Transaction();  // rolls back what is still active
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void start();
    bool isActive() const;
    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();

    Connection& connection() const { return m_connection; }
    const TransactionParams& params() const { return m_params; }

    // Engine handle for the Query class; starts the transaction when idle.
    void* handle();

private:
    Connection& m_connection;
    TransactionParams m_params;
    void* m_tra = nullptr;  // Firebird::ITransaction*
};

// A transaction lent for reading.  Queries run in it, and that is all: it
// cannot be started, committed or rolled back through the handle, so a
// window that holds one cannot cut the cursors of others reading in the same
// transaction.  Every Transaction, and every unit of work, lends itself this
// way.
class UnitOfWork;
class ReadHandle {
public:
    ReadHandle(Transaction& transaction) : m_transaction(&transaction) {}  // NOLINT(google-explicit-constructor)
    ReadHandle(UnitOfWork& work);                                          // NOLINT(google-explicit-constructor)

    Connection& connection() const { return m_transaction->connection(); }

private:
    friend class Query;
    Transaction* m_transaction;
};

class Connection {
public:
    Connection();
    explicit Connection(const ConnectionParams& params);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void open(const ConnectionParams& params);
    void close();
    bool isOpen() const { return m_att != nullptr; }
    const ConnectionParams& params() const { return m_params; }

    // Text conversion in the connection's character set.
    // Characters WIN1254 lacks become '?' here; a bound parameter with
    // such text is refused (DbError::isTextOutsideCharset) before this.
    QByteArray encode(const QString& text) const;
    bool isSingleByteWin1254() const;
    QString decode(const QByteArray& bytes) const;
    QString decode(const char* bytes, qsizetype size) const;

    void* handle() const { return m_att; }  // Firebird::IAttachment*

    // A file attached by its local path (embedded engine) must still be the
    // file at that path: removed or replaced, writes would go nowhere.  Throws
    // a lost connection then (one stat); does nothing for a server's database.
    void checkFileStillThere();

private:
    // The text conversion the character set asks for, found when the
    // connection opens rather than for each text read.
    enum class TextKind { Utf8, Cp1254, Latin1 };
    static TextKind textKind(const QString& charset);

    ConnectionParams m_params;
    TextKind m_text = TextKind::Cp1254;
    void* m_att = nullptr;
};

class Query {
public:
    Query(ReadHandle transaction, const QString& sql = QString());
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Sets new statement text; parameters and results are cleared.
    void prepare(const QString& sql);
    QString sql() const { return m_sql; }

    // Binds by name (without the colon, any case).  A NULL QVariant binds NULL.
    // A name the statement does not have throws UsageError.  A double bound
    // to a NUMERIC/DECIMAL parameter is rounded half away from zero to its
    // scale.
    Query& bind(const QString& name, const QVariant& value);
    Query& bindNull(const QString& name);
    QStringList parameterNames() const { return m_paramNames; }

    // Runs the statement.  For a select (or selectable procedure, or a
    // statement with RETURNING) the first row is fetched when there is one.
    void exec();
    // Runs a statement that returns no rows; answers the rows it changed.
    int execute();

    bool isOpen() const;        // a cursor is open
    bool eof() const;           // no current row
    bool next();                // moves to the following row; false at the end
    void close();               // closes the cursor

    // Current row.  An unknown column, or reading with no current row,
    // throws UsageError.  NUMERIC/DECIMAL with a scale read as the double
    // nearest the exact decimal value.
    int columnCount() const;
    QString columnName(int index) const;   // the alias as the engine reports it
    int columnIndex(const QString& name) const;  // -1 when absent
    bool isNull(const QString& column) const;
    QVariant value(const QString& column) const;
    QVariant value(int index) const;
    qint64 asInt(const QString& column) const;      // NULL reads 0
    double asDouble(const QString& column) const;   // NULL reads 0
    QString asString(const QString& column) const;  // NULL reads ""
    QDate asDate(const QString& column) const;
    QDateTime asDateTime(const QString& column) const;
    // The same by the column's place (columnIndex), for a loop over many
    // rows that finds its columns once: no name is looked up, and numbers,
    // dates and texts are read from the row without a QVariant between.
    bool isNull(int index) const;
    qint64 asInt(int index) const;
    double asDouble(int index) const;
    QString asString(int index) const;
    QDate asDate(int index) const;
    // A text column's bytes as the row holds them, not decoded (the
    // connection's character set; a fixed-length text without its padding),
    // valid until the next row; NULL reads empty.  asString is the same
    // bytes decoded.  Another type throws UsageError.
    QByteArrayView asBytes(int index) const;
    // A blob column's segments as the engine stored them, one entry each
    // (the engine's own summaries are records of one segment each); an
    // empty list for NULL.  Another type throws UsageError.
    QList<QByteArray> blobSegments(const QString& column) const;
    QList<QByteArray> blobSegments(int index) const;

    // Convenience: runs the statement and returns the first column of the
    // first row (NULL QVariant when there is none).
    QVariant scalar();

    // The engine's plan for the statement as it stands ("PLAN ..."; a line
    // for each select of it), prepared when it is not yet: what a check of
    // a statement's plan compares.
    QString plan();

private:
    friend class Connection;
    // The place of a column by name; an unknown one throws UsageError.
    int requiredColumn(const QString& column) const;
    // The column's bytes in the current row, or null when it is NULL; an
    // index out of range, or no current row, throws UsageError.
    const unsigned char* field(int index) const;
    struct Impl;
    std::unique_ptr<Impl> d;
    Transaction& m_transaction;
    QString m_sql;
    QStringList m_paramNames;
};

// Runs statement text exactly as given in the transaction: no parameter
// translation, no statement cache (an update script's DDL and DML).
void executeText(Transaction& transaction, const QString& sql);

// A database named by a local path, opened by the embedded engine; not
// "host:path", "host/port:path" or "inet://...".
bool isLocalDatabase(const QString& database);

// A local path the engine cannot open: a colon past a drive letter
// ("/srv/kasa:2024/ZELPDATA.GDB").  The engine reads what stands before
// the colon as a server's name, and reaches such a file by no other name
// either (a relative one, a link to its folder, an alias): the attachment
// and the service manager refuse it at once with colonPathText
// (fbcode::Unavailable), before the engine's English.
bool pathTakenForServer(const QString& database);

// Rewrites ":NAME" parameters as "?" and lists the names in order.  Quoted
// strings, quoted identifiers and comments are left alone, and so are whole
// PSQL statements (EXECUTE BLOCK, CREATE/ALTER/RECREATE), whose ":name" are
// their own variables.
QString translateNamedParameters(const QString& sql, QStringList* names);

// The date a date column holds for "no date" (day zero of the stored
// dates), and the conversions the statements use around it.
inline const QDate kZeroDate{1899, 12, 30};
// A date read from a column: day zero (or before it) is no date.
QDate realDate(const QDate& d);
// A date to write where the column takes day zero for no date.
QDate dateOrZero(const QDate& d);
// Values to bind: null for no date, null for no text.
QVariant dateOrNull(const QDate& d);
QVariant textOrNull(const QString& s);

}  // namespace platform::db
