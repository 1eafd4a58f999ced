#pragma once
// The rows of one select, for a list grid.
//
// The window gives the statement text and its parameter values; open() runs
// it and reads the first page of rows, and the view asks for further pages
// (canFetchMore / fetchMore) as it scrolls to the end, so a list over a
// million rows costs one statement and only the rows that were looked at.
// The model reads in a read-only, read-committed transaction of its own on
// the given connection, so no other window's commit or rollback cuts its
// cursor.  The transaction starts with the statement and ends when the model
// is closed, given rows of its own, given new statement text, or destroyed.
#include "platform/db/Database.h"
#include "platform/ui/GridColumn.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class QTemporaryFile;

namespace platform::ui {

// Told once when rows put away in a model's temporary file could not be read
// back and were read from the database again.
extern const QString kRowsReadAgainText;

// Rows the program makes from a statement's rows (a text report written
// line by line): the model gives the maker the cursor's rows one by one
// until a page is made, so a report over the whole books holds only the
// pages looked at.
class RowMaker {
public:
    virtual ~RowMaker() = default;
    // The fields of the rows it makes, in their order.
    virtual QStringList fields() const = 0;
    // A run of the statement begins in this transaction (where the maker
    // may read further rows of its own beside the statement's), before the
    // statement is opened, so such a read may go on while the engine sorts
    // the statement's rows; `toTheEnd`:
    // the run reads every row (a print, an export), not a grid's pages.
    virtual void start(db::ReadHandle reader, bool toTheEnd) = 0;
    // The rows one row of the cursor makes, appended to `into`.
    virtual void take(const db::Query& row, std::vector<std::vector<QVariant>>& into) = 0;
    // At the cursor's end: the rows that close the ones made.
    virtual void finish(std::vector<std::vector<QVariant>>& into) = 0;
    // A maker of the same rows for a run of its own beside this one's.
    virtual std::unique_ptr<RowMaker> fresh() const = 0;
};

class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The connection must outlive the model.
    explicit QueryModel(db::Connection& connection, QObject* parent = nullptr);
    ~QueryModel() override;

    // The grid's columns: one model column each, in this order.  The rows
    // read so far are kept.
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return m_columns; }
    void setColumnTitle(int column, const QString& title);

    // The statement; parameter values are kept until the next setSql.  The
    // text it had already (the list read anew) keeps its prepared statement
    // until the model is closed or given other text.
    void setSql(const QString& sql);
    QString sql() const { return m_sql; }
    void bind(const QString& name, const QVariant& value);
    // The column that names a row, for refresh(); empty: none.
    void setKeyField(const QString& field) { m_keyField = field; }
    // Rows made by the program from the statement's (none: the statement's
    // own); a page is then pageSize() made rows, or more where the last
    // row of the statement read makes many.
    void setRowMaker(std::unique_ptr<RowMaker> maker) { m_maker = std::move(maker); }
    void setPageSize(int rows) { m_pageSize = rows > 0 ? rows : 1; }
    int pageSize() const { return m_pageSize; }

    // Runs the statement and reads the first page.  DbError passes to the caller.
    void open();
    // No rows; the cursor is closed and the model's transaction ends.
    void close();
    bool isOpen() const { return m_open; }
    // Runs the statement again and answers the row that holds the key the
    // row `currentRow` held (reading on until it comes), else 0 when there
    // are rows, else -1.
    int refresh(int currentRow = -1);
    // The first row whose `field` equals value, reading on until it comes; -1.
    int locate(const QString& field, const QVariant& value);
    // Reads every remaining row.  A read the user stops throws the stopped
    // error (DbError::isCancelled), the rows read so far kept.
    void fetchAll();
    // A read of further rows (the view's page while scrolling, fetchRows,
    // fetchAll) that fails keeps the rows read so far and ends the cursor;
    // the error is shown once control is back in the event loop, or, with
    // a handler given here, handed to it then instead.
    void setReadFailureHandler(std::function<void(const db::DbError&)> handler)
    {
        m_readFailed = std::move(handler);
    }
    // Reads up to `count` further rows, added to the grid at once (a long
    // read to the end goes by larger parts than the view's pages).
    void fetchRows(int count);
    // Reads every remaining row and puts the rows in the order of the fields
    // (all ascending or all descending; ties keep their order), as the
    // statement's order line would, without running it again: NULL first,
    // text in Turkish order as the database sorts names (capitals and small
    // letters together, Ç after C, I before İ, ...).  False (nothing
    // changed) when the result has no such field.
    bool sortRows(const QStringList& fields, bool descending);

    // Every row of the result in the grid's order, one at a time, without
    // the model holding them (a print or an export of a long list): the rows
    // on hand when the model has them all (in memory, sorted, or read to the
    // end); else the statement runs again from its start in a cursor of its
    // own beside the grid's (made rows through a fresh maker), the grid's
    // rows left as they are.  DbError passes to the caller.
    void eachRow(const std::function<void(const std::vector<QVariant>& values)>& take);
    // The same rows handed one at a time as they are asked for (a preview
    // laying out the pages it shows): the rows on hand, or the statement
    // again in a read-only transaction of the walk's own, which ends with
    // the walk, so the grid may be read anew meanwhile.
    class RowWalk {
    public:
        virtual ~RowWalk() = default;
        // The next row's values; false after the last.  DbError passes to the caller.
        virtual bool next(std::vector<QVariant>& values) = 0;
    };
    std::unique_ptr<RowWalk> walkRows() const;

    // What the model shows, taken aside while the grid is read anew and put
    // back if that read is stopped (a list left as it was): the rows, the
    // columns of the result, the order, and, where the grid had more rows
    // to read, its statement's cursor with the transaction it reads in.
    class Held {
    public:
        ~Held();
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;

    private:
        friend class QueryModel;
        Held();
        struct Data;
        std::unique_ptr<Data> d;
    };
    // The model is left empty and closed, ready for its next statement;
    // its row maker, if any, is the held one's fresh copy meanwhile.
    std::unique_ptr<Held> hold();
    // Everything held comes back; what the model read since goes, its
    // transaction ended.
    void restore(std::unique_ptr<Held> held);

    // Rows the program made (an in-memory table): the fields and the rows of
    // values in that order.  No statement runs; the model is open with
    // every row read.  A later open() runs the statement again.  Nothing
    // could read such rows again, so they stay in memory as given.
    void setRows(const QStringList& fields, std::vector<std::vector<QVariant>> rows);
    // Every row read so far (in-memory rows: all of them), copied out.
    std::vector<std::vector<QVariant>> rows() const;
    // Rows read beyond this many are held packed (compressed, a block of
    // rows at a time) in a temporary file of the model's own (the system's
    // temporary folder; removed with the model) and read back a block at a
    // time when asked for, so a grid scrolled to the end of a list over the
    // whole books holds a few blocks and a place in the file for each other
    // one; fewer rows stay in memory as they are.  A block the file does not
    // take stays in memory, packed.  A block that cannot be read back (a
    // disk error, packed bytes that do not unpack) is read again from the
    // database, in the order on hand, and the user is told once.
    void setLooseRows(int rows);

    // A column of the query's result (any case), -1 when it has none.
    int fieldIndex(const QString& field) const;
    QStringList fieldNames() const { return m_fieldNames; }
    // The raw value of a field of a row read so far (NULL when out of range).
    QVariant value(int row, const QString& field) const;
    // The values of a row read so far (0 <= row < rowCount()).
    std::vector<QVariant> heldRow(int row) const;

    // Colours of a whole row, asked for each painted row; invalid colours
    // leave the column's own.
    struct RowStyle {
        QColor background;
        QColor text;
    };
    void setRowStyle(std::function<RowStyle(const QueryModel&, int row)> style);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

private:
    bool cursorHasRows() const;
    // Reads up to `count` rows from the cursor and appends them to `into`.
    void readRows(int count, std::vector<std::vector<QVariant>>& into);
    void mapColumns();
    // Gives the statement back (or, `keepStatement`, closes only its
    // cursor) and ends the model's transaction; quiet over a lost connection.
    void endReading(bool keepStatement = false);
    // The statement again from its start, in a cursor of its own beside the
    // grid's: each row of its result (made rows through a fresh maker) goes
    // to `take` until it answers false.  DbError passes to the caller.
    void statementAgain(const std::function<bool(std::vector<QVariant>& row)>& take);
    // The rows [first, first + count) of the rows on hand, read again from
    // the database: the statement's, in the order the last sortRows gave
    // them.  Fewer where the result has become shorter.
    std::vector<std::vector<QVariant>> readAgain(size_t first, size_t count);

    db::Connection& m_connection;
    // The model's transaction (declared before the query: it outlives it).
    std::unique_ptr<db::Transaction> m_reads;
    std::unique_ptr<db::Query> m_query;
    // A read of rows is under way (a long read lets events in meanwhile):
    // the view asks for no further rows until it has ended.
    bool m_reading = false;
    // A read of further rows was stopped by the user (fetchAll gives up).
    bool m_readStopped = false;
    QString m_sql;
    QVariantMap m_binds;
    QString m_keyField;
    int m_pageSize = 200;
    std::function<void(const db::DbError&)> m_readFailed;
    bool m_open = false;
    // The order sortRows put the rows on hand in (no fields: the statement's).
    QStringList m_sortFields;
    bool m_sortDescending = false;

    std::vector<GridColumn> m_columns;
    std::vector<int> m_columnField;   // model column -> result column, -1
    QStringList m_fieldNames;         // result columns as the engine names them
    QHash<QString, int> m_fieldIndex; // upper-case name -> result column
    // The rows read, in blocks; blocks far from use are packed and put in
    // a file of their own.
    class RowStore {
    public:
        RowStore();
        ~RowStore();
        size_t size() const { return m_size; }
        bool empty() const { return m_size == 0; }
        bool given() const { return m_given; }
        // The row (reading its block back); valid until another block is asked for.
        const std::vector<QVariant>& at(size_t row) const;
        void append(std::vector<std::vector<QVariant>>&& rows);
        // `given`: rows nothing could read again, never put away.
        void assign(std::vector<std::vector<QVariant>>&& rows, bool given = false);
        std::vector<std::vector<QVariant>> takeAll();
        void clear();
        // Exchanges the rows (not the way back to the database) with another store.
        void swapRows(RowStore& other);
        void setLooseRows(size_t rows) { m_looseRows = rows; }
        // Where a block that cannot be read back comes from again: the rows
        // [first, first + count), read from the database.
        using ReadAgain = std::function<std::vector<std::vector<QVariant>>(size_t first, size_t count)>;
        // How the user is told of such a block: the technical text of the
        // failure (empty: told already), and the error of the database when
        // reading the rows again failed as well.
        using Tell = std::function<void(const QString& detail, const db::DbError* error)>;
        void setReadAgain(ReadAgain readAgain, Tell tell)
        {
            m_readAgain = std::move(readAgain);
            m_tell = std::move(tell);
        }

    private:
        struct Block {
            std::vector<std::vector<QVariant>> rows;   // empty while put away
            QByteArray packed;                         // the packed rows the file did not take
            qint64 offset = -1;                        // the packed rows' place in the file, -1: none
            qint64 length = 0;
        };
        static constexpr size_t kBlockRows = 256;
        static constexpr size_t kUnpackedBlocks = 8;   // the blocks in use kept unpacked
        void unpack(size_t block) const;
        // The block's rows from its packed bytes; empty: they do not unpack
        // into a full block of rows as wide as the store's.
        std::vector<std::vector<QVariant>> unpacked(const QByteArray& packed) const;
        // The block's rows read again from the database (blank rows where
        // that fails too or the result has become shorter), told once.
        void readBlockAgain(size_t block, const QString& detail) const;
        void putAway(size_t block) const;
        // Appends packed rows to the file (made at the first); false when it cannot.
        bool spill(Block& block, const QByteArray& packed) const;
        mutable std::vector<Block> m_blocks;
        mutable std::vector<size_t> m_inUse;   // unpacked blocks, last used last
        size_t m_size = 0;
        size_t m_width = 0;                    // the values of a row
        size_t m_looseRows = 20000;
        mutable std::unique_ptr<QTemporaryFile> m_file;
        mutable qint64 m_fileEnd = 0;
        mutable bool m_fileFailed = false;     // no more tries until the store is cleared
        bool m_given = false;                  // rows nothing could read again
        mutable bool m_told = false;           // a block read again has been told
        ReadAgain m_readAgain;
        Tell m_tell;
    };
    RowStore m_rows;
    std::function<RowStyle(const QueryModel&, int)> m_rowStyle;
    std::unique_ptr<RowMaker> m_maker;
};

}  // namespace platform::ui
