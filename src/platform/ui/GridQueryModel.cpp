#include "platform/ui/GridQueryModel.h"

#include "platform/db/ReadWatch.h"

#include "platform/text/NumberFormat.h"
#include "platform/text/TurkishText.h"

#include "platform/ui/Colors.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"

#include <algorithm>
#include <optional>

#include <QDataStream>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPalette>
#include <QScopedValueRollback>
#include <QTemporaryFile>

namespace platform::ui {

extern const QString kRowsReadAgainText =
    QStringLiteral("Listenin geçici dosyada tutulan satırları okunamadı; bu satırlar veritabanından yeniden okundu.");

QueryModel::QueryModel(db::Connection& connection, QObject* parent)
    : QAbstractTableModel(parent),
      m_connection(connection),
      m_reads(std::make_unique<db::Transaction>(connection, db::TransactionParams::reader()))
{
    m_rows.setReadAgain([this](size_t first, size_t count) { return readAgain(first, count); },
                        [this](const QString& detail, const db::DbError* error) {
                            // Asked while the grid paints: the boxes come after it.
                            std::optional<Message> told;
                            if (!detail.isEmpty()) {
                                told = technicalFailure(kRowsReadAgainText, detail);
                                told->kind = MsgKind::Warning;
                            }
                            QMetaObject::invokeMethod(
                                this,
                                [told, error = error ? std::optional<db::DbError>(*error) : std::nullopt] {
                                    if (told)
                                        showMessage(*told);
                                    if (error)
                                        showDbError(*error);
                                },
                                Qt::QueuedConnection);
                        });
}

QueryModel::~QueryModel() { endReading(); }

void QueryModel::endReading(bool keepStatement)
{
    // The statement goes back to the connection's cache while its
    // transaction still runs (or stays prepared in the model, its cursor
    // closed); a read-only transaction has nothing to keep, so a failed
    // commit is only rolled back.
    if (keepStatement && m_query)
        m_query->close();
    else
        m_query.reset();
    try {
        m_reads->commit();
    } catch (const db::DbError&) {
        try {
            m_reads->rollback();
        } catch (const db::DbError&) {
        }
    }
}

void QueryModel::setColumns(std::vector<GridColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    mapColumns();
    endResetModel();
}

void QueryModel::setColumnTitle(int column, const QString& title)
{
    if (column < 0 || column >= int(m_columns.size()))
        return;
    m_columns[size_t(column)].title = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void QueryModel::setSql(const QString& sql)
{
    if (m_query && sql == m_sql) {
        // The same statement read anew (a list loaded again, a title click
        // whose order an input chooses): the rows and the transaction go as
        // for another statement, and the statement stays prepared for the
        // next open(), which does not wait for the engine to prepare it
        // again.  close() frees it.
        beginResetModel();
        m_rows.clear();
        m_open = false;
        endReading(true);
        endResetModel();
    } else {
        close();
        m_sql = sql;
    }
    m_binds.clear();
}

void QueryModel::bind(const QString& name, const QVariant& value)
{
    m_binds.insert(name, value);
}

void QueryModel::open()
{
    const QScopedValueRollback reading(m_reading, true);
    beginResetModel();
    m_rows.clear();
    m_open = false;
    m_sortFields.clear();
    try {
        if (!m_query)
            m_query = std::make_unique<db::Query>(*m_reads, m_sql);
        for (auto it = m_binds.cbegin(); it != m_binds.cend(); ++it)
            m_query->bind(it.key(), it.value());
        // The maker starts first: what it reads beside the statement then
        // goes on while the engine sorts.
        if (m_maker)
            m_maker->start(*m_reads, false);
        m_query->exec();
        m_fieldNames.clear();
        m_fieldIndex.clear();
        if (m_maker) {
            m_fieldNames = m_maker->fields();
        } else {
            for (int i = 0; i < m_query->columnCount(); ++i)
                m_fieldNames << m_query->columnName(i);
        }
        for (int i = 0; i < m_fieldNames.size(); ++i)
            if (!m_fieldIndex.contains(m_fieldNames[i].toUpper()))
                m_fieldIndex.insert(m_fieldNames[i].toUpper(), i);
        mapColumns();
        m_open = true;
        std::vector<std::vector<QVariant>> first;
        readRows(m_pageSize, first);
        m_rows.append(std::move(first));
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

void QueryModel::close()
{
    beginResetModel();
    m_rows.clear();
    m_open = false;
    endReading();
    endResetModel();
}

int QueryModel::refresh(int currentRow)
{
    QVariant key;
    if (!m_keyField.isEmpty() && currentRow >= 0 && currentRow < int(m_rows.size()))
        key = value(currentRow, m_keyField);
    open();
    if (!key.isNull()) {
        const int row = locate(m_keyField, key);
        if (row >= 0)
            return row;
    }
    return m_rows.empty() ? -1 : 0;
}

int QueryModel::locate(const QString& field, const QVariant& wanted)
{
    const int column = fieldIndex(field);
    if (column < 0)
        return -1;
    size_t row = 0;
    m_readStopped = false;
    for (;;) {
        for (; row < m_rows.size(); ++row)
            if (m_rows.at(row)[size_t(column)] == wanted)
                return int(row);
        if (!canFetchMore())
            return -1;
        fetchMore();
        if (std::exchange(m_readStopped, false))
            throw db::ReadWatch::stoppedError();
    }
}

void QueryModel::eachRow(const std::function<void(const std::vector<QVariant>& values)>& take)
{
    const std::unique_ptr<RowWalk> walk = walkRows();
    std::vector<QVariant> row;
    while (walk->next(row))
        take(row);
}

void QueryModel::statementAgain(const std::function<bool(std::vector<QVariant>& row)>& take)
{
    db::Query query(*m_reads, m_sql);
    for (auto it = m_binds.cbegin(); it != m_binds.cend(); ++it)
        query.bind(it.key(), it.value());
    const std::unique_ptr<RowMaker> maker = m_maker ? m_maker->fresh() : nullptr;
    if (maker)
        maker->start(*m_reads, true);
    query.exec();
    const size_t width = size_t(m_fieldNames.size());
    if (!maker) {
        std::vector<QVariant> row;
        for (; !query.eof(); query.next()) {
            row.resize(width);   // a row `take` moved away is made again
            for (size_t i = 0; i < width; ++i)
                row[i] = query.value(int(i));
            if (!take(row))
                return;
        }
        return;
    }
    std::vector<std::vector<QVariant>> made;
    const auto hand = [&] {
        for (std::vector<QVariant>& row : made) {
            row.resize(width);
            if (!take(row))
                return false;
        }
        made.clear();
        return true;
    };
    for (; !query.eof(); query.next()) {
        maker->take(query, made);
        if (!hand())
            return;
    }
    maker->finish(made);
    hand();
}

namespace gridquerymodel {

// The rows the model holds, by their place.
class HeldWalk : public QueryModel::RowWalk {
public:
    explicit HeldWalk(const QueryModel& model) : m_model(model) {}
    bool next(std::vector<QVariant>& values) override
    {
        if (m_row >= m_model.rowCount())
            return false;
        values = m_model.heldRow(m_row++);
        return true;
    }

private:
    const QueryModel& m_model;
    int m_row = 0;
};

// The statement run again, its rows (or the rows a fresh maker makes of
// them) handed on one by one.
class StatementWalk : public QueryModel::RowWalk {
public:
    StatementWalk(db::Connection& connection, const QString& sql, const QVariantMap& binds, size_t width,
                  std::unique_ptr<RowMaker> maker)
        : m_reads(connection, db::TransactionParams::reader()), m_query(m_reads, sql), m_width(width),
          m_maker(std::move(maker))
    {
        for (auto it = binds.cbegin(); it != binds.cend(); ++it)
            m_query.bind(it.key(), it.value());
        if (m_maker)
            m_maker->start(m_reads, true);
        m_query.exec();
    }

    bool next(std::vector<QVariant>& values) override
    {
        if (!m_maker) {
            if (m_query.eof())
                return false;
            values.resize(m_width);
            for (size_t i = 0; i < m_width; ++i)
                values[i] = m_query.value(int(i));
            m_query.next();
            return true;
        }
        while (m_at >= m_made.size()) {
            m_made.clear();
            m_at = 0;
            if (m_finished)
                return false;
            if (m_query.eof()) {
                m_maker->finish(m_made);
                m_finished = true;
            } else {
                m_maker->take(m_query, m_made);
                m_query.next();
            }
        }
        values = std::move(m_made[m_at++]);
        values.resize(m_width);
        return true;
    }

private:
    db::Transaction m_reads;   // declared before the query: it outlives it
    db::Query m_query;
    size_t m_width;
    std::unique_ptr<RowMaker> m_maker;
    std::vector<std::vector<QVariant>> m_made;
    size_t m_at = 0;
    bool m_finished = false;
};

}  // namespace gridquerymodel

std::unique_ptr<QueryModel::RowWalk> QueryModel::walkRows() const
{
    if (!cursorHasRows())
        return std::make_unique<gridquerymodel::HeldWalk>(*this);
    return std::make_unique<gridquerymodel::StatementWalk>(m_connection, m_sql, m_binds,
                                                           size_t(m_fieldNames.size()),
                                                           m_maker ? m_maker->fresh() : nullptr);
}

std::vector<QVariant> QueryModel::heldRow(int row) const { return m_rows.at(size_t(row)); }

void QueryModel::fetchAll()
{
    m_readStopped = false;
    while (canFetchMore()) {
        fetchMore();
        if (std::exchange(m_readStopped, false))
            throw db::ReadWatch::stoppedError();
    }
}

namespace {

// Rows in the order of the columns `at`, all ascending or all descending;
// ties keep their order.
void sortValues(std::vector<std::vector<QVariant>>& rows, const std::vector<int>& at, bool descending)
{
    std::stable_sort(rows.begin(), rows.end(), [&](const std::vector<QVariant>& x, const std::vector<QVariant>& y) {
        for (int i : at) {
            const int c = platform::text::compareValues(x[size_t(i)], y[size_t(i)]);
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        return false;
    });
}

}  // namespace

bool QueryModel::sortRows(const QStringList& fields, bool descending)
{
    std::vector<int> at;
    for (const QString& f : fields) {
        const int i = fieldIndex(f);
        if (i < 0)
            return false;
        at.push_back(i);
    }
    fetchAll();
    beginResetModel();
    // Rows the program gave stay its own; the statement's may be read again
    // in this order.
    const bool given = m_rows.given();
    std::vector<std::vector<QVariant>> rows = m_rows.takeAll();
    sortValues(rows, at, descending);
    if (!given) {
        m_sortFields = fields;
        m_sortDescending = descending;
    }
    m_rows.assign(std::move(rows), given);
    endResetModel();
    return true;
}

std::vector<std::vector<QVariant>> QueryModel::readAgain(size_t first, size_t count)
{
    std::vector<std::vector<QVariant>> rows;
    if (m_sortFields.isEmpty()) {
        size_t at = 0;
        statementAgain([&](std::vector<QVariant>& row) {
            if (at++ >= first)
                rows.push_back(std::move(row));
            return rows.size() < count;
        });
        return rows;
    }
    // Sorted rows: every row again, sorted as before, the block cut out.
    statementAgain([&](std::vector<QVariant>& row) {
        rows.push_back(std::move(row));
        return true;
    });
    std::vector<int> at;
    for (const QString& f : m_sortFields)
        at.push_back(fieldIndex(f));
    sortValues(rows, at, m_sortDescending);
    if (first >= rows.size())
        return {};
    std::vector<std::vector<QVariant>> block;
    const size_t end = std::min(rows.size(), first + count);
    block.reserve(end - first);
    std::move(rows.begin() + std::ptrdiff_t(first), rows.begin() + std::ptrdiff_t(end), std::back_inserter(block));
    return block;
}

struct QueryModel::Held::Data {
    // Only where the grid had more rows to read: its cursor, and the
    // transaction it reads in (declared first: it outlives the query).
    std::unique_ptr<db::Transaction> reads;
    std::unique_ptr<db::Query> query;
    QString sql;
    QVariantMap binds;
    RowStore rows;
    QStringList fieldNames;
    QHash<QString, int> fieldIndex;
    bool open = false;
    QStringList sortFields;
    bool sortDescending = false;
    std::unique_ptr<RowMaker> maker;
};

QueryModel::Held::Held() : d(std::make_unique<Data>()) {}

QueryModel::Held::~Held()
{
    // The cursor goes before its transaction, which ends quietly.
    if (!d)
        return;
    d->query.reset();
    if (d->reads) {
        try {
            d->reads->rollback();
        } catch (const db::DbError&) {
        }
    }
}

std::unique_ptr<QueryModel::Held> QueryModel::hold()
{
    std::unique_ptr<Held> held(new Held);
    Held::Data& h = *held->d;
    beginResetModel();
    if (cursorHasRows()) {
        // More rows to read: the cursor is taken aside with its
        // transaction, and the model reads in a new one.
        h.reads = std::move(m_reads);
        h.query = std::move(m_query);
        m_reads = std::make_unique<db::Transaction>(m_connection, db::TransactionParams::reader());
    }
    h.sql = m_sql;
    h.binds = m_binds;
    h.rows.swapRows(m_rows);
    h.fieldNames = std::exchange(m_fieldNames, {});
    h.fieldIndex = std::exchange(m_fieldIndex, {});
    h.open = std::exchange(m_open, false);
    h.sortFields = std::exchange(m_sortFields, {});
    h.sortDescending = m_sortDescending;
    // A maker goes aside only with a cursor that reads on: its rows so far
    // count in what it makes next.  Otherwise the window's own maker (the
    // one that hands the window its sums) makes the new read's rows.
    if (m_maker && h.query) {
        h.maker = std::move(m_maker);
        m_maker = h.maker->fresh();
    }
    mapColumns();
    endResetModel();
    return held;
}

void QueryModel::restore(std::unique_ptr<Held> held)
{
    if (!held || !held->d)
        return;
    Held::Data& h = *held->d;
    beginResetModel();
    // What the model read since goes; a statement of the held text stays
    // prepared for the next read.
    endReading(!h.reads && m_sql == h.sql);
    if (h.reads) {
        m_query = std::move(h.query);
        m_reads = std::move(h.reads);
    }
    m_sql = h.sql;
    m_binds = h.binds;
    m_rows.clear();
    m_rows.swapRows(h.rows);
    m_fieldNames = h.fieldNames;
    m_fieldIndex = h.fieldIndex;
    m_open = h.open;
    m_sortFields = h.sortFields;
    m_sortDescending = h.sortDescending;
    if (h.maker)
        m_maker = std::move(h.maker);
    mapColumns();
    endResetModel();
}

void QueryModel::setRows(const QStringList& fields, std::vector<std::vector<QVariant>> rows)
{
    beginResetModel();
    endReading();
    m_fieldNames = fields;
    m_fieldIndex.clear();
    for (int i = 0; i < fields.size(); ++i)
        if (!m_fieldIndex.contains(fields[i].toUpper()))
            m_fieldIndex.insert(fields[i].toUpper(), i);
    for (auto& row : rows)
        row.resize(size_t(fields.size()));
    m_sortFields.clear();
    m_rows.assign(std::move(rows), true);
    mapColumns();
    m_open = true;
    endResetModel();
}

int QueryModel::fieldIndex(const QString& field) const
{
    return m_fieldIndex.value(field.toUpper(), -1);
}

QVariant QueryModel::value(int row, const QString& field) const
{
    const int column = fieldIndex(field);
    if (column < 0 || row < 0 || row >= int(m_rows.size()))
        return {};
    return m_rows.at(size_t(row))[size_t(column)];
}

void QueryModel::setRowStyle(std::function<RowStyle(const QueryModel&, int)> style)
{
    m_rowStyle = std::move(style);
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int QueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int QueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()) || index.column() >= int(m_columns.size()))
        return {};
    const GridColumn& column = m_columns[size_t(index.column())];
    const int field = m_columnField[size_t(index.column())];
    const QVariant raw = field < 0 ? QVariant() : m_rows.at(size_t(index.row()))[size_t(field)];
    switch (role) {
    case Qt::DisplayRole:
        return text::formatDisplay(column.displayFormat, raw);
    case Qt::EditRole:
        return raw;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(cellAlignment(column, raw));
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        // The row's colours before the column's.
        RowStyle style;
        if (m_rowStyle)
            style = m_rowStyle(*this, index.row());
        const QColor back = style.background.isValid() ? style.background : column.color;
        const QColor text = style.text.isValid() ? style.text : column.textColor;
        if (role == Qt::BackgroundRole)
            return back.isValid() ? QVariant(back) : QVariant();
        if (text.isValid())
            return text;
        // A coloured cell's text reads on its colour, whatever the palette's.
        return back.isValid() ? QVariant(readableText(back, QGuiApplication::palette().color(QPalette::Text)))
                              : QVariant();
    }
    case Qt::FontRole:
        if (column.bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < int(m_columns.size()))
        return m_columns[size_t(section)].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags QueryModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool QueryModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_reading && cursorHasRows();
}

void QueryModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid())
        fetchRows(m_pageSize);
}

void QueryModel::fetchRows(int count)
{
    if (!cursorHasRows())
        return;
    const int first = int(m_rows.size());
    std::vector<std::vector<QVariant>> page;
    std::optional<db::DbError> failure;
    try {
        const QScopedValueRollback reading(m_reading, true);
        readRows(count, page);
    } catch (const db::DbError& e) {
        if (e.isCancelled()) {
            // A read the user stopped: the rows read so far stay, and so
            // does the cursor for a later read; fetchAll gives up.
            m_readStopped = true;
        } else {
            // The view asked for rows while scrolling: the message comes
            // after the scroll, and the rows read so far stay.
            failure = e;
            m_query->close();
        }
    }
    if (!page.empty()) {
        beginInsertRows({}, first, first + int(page.size()) - 1);
        m_rows.append(std::move(page));
        endInsertRows();
    }
    if (failure)
        QMetaObject::invokeMethod(
            this,
            [error = *failure, handler = m_readFailed] {
                if (handler)
                    handler(error);
                else
                    showDbError(error);
            },
            Qt::QueuedConnection);
}

bool QueryModel::cursorHasRows() const
{
    return m_open && m_query && m_query->isOpen() && !m_query->eof();
}

void QueryModel::readRows(int count, std::vector<std::vector<QVariant>>& into)
{
    if (m_maker) {
        const size_t first = into.size();
        while (into.size() < first + size_t(count) && !m_query->eof()) {
            m_maker->take(*m_query, into);
            m_query->next();
        }
        if (m_query->eof()) {
            m_maker->finish(into);
            m_query->close();
        }
        for (size_t i = first; i < into.size(); ++i)
            into[i].resize(size_t(m_fieldNames.size()));
        return;
    }
    const int columns = m_query->columnCount();
    for (int n = 0; n < count && !m_query->eof(); ++n) {
        std::vector<QVariant> row;
        row.reserve(size_t(columns));
        for (int i = 0; i < columns; ++i)
            row.push_back(m_query->value(i));
        into.push_back(std::move(row));
        m_query->next();
    }
    if (m_query->eof())
        m_query->close();  // the last row is read: the cursor goes back to the engine
}

std::vector<std::vector<QVariant>> QueryModel::rows() const
{
    std::vector<std::vector<QVariant>> out;
    out.reserve(m_rows.size());
    for (size_t row = 0; row < m_rows.size(); ++row)
        out.push_back(m_rows.at(row));
    return out;
}

void QueryModel::setLooseRows(int rows) { m_rows.setLooseRows(size_t(std::max(rows, 0))); }

// --- RowStore ---------------------------------------------------------------------------------

namespace {

// The file of the blocks put away, written and read without a buffer of
// its own: a write that fails leaves nothing pending that would fail the
// reads of the blocks written before it.
class BlockFile : public QTemporaryFile {
public:
    using QTemporaryFile::QTemporaryFile;
    bool open() { return QTemporaryFile::open(QIODevice::ReadWrite | QIODevice::Unbuffered); }
};

}  // namespace

QueryModel::RowStore::RowStore() = default;

QueryModel::RowStore::~RowStore() = default;

const std::vector<QVariant>& QueryModel::RowStore::at(size_t row) const
{
    const size_t block = row / kBlockRows;
    unpack(block);
    // The block goes to the end of the blocks in use; the one used longest
    // ago leaves them, put away once the store holds more than the loose rows.
    const auto it = std::find(m_inUse.begin(), m_inUse.end(), block);
    if (it == m_inUse.end()) {
        m_inUse.push_back(block);
        if (m_inUse.size() > kUnpackedBlocks) {
            const size_t leaving = m_inUse.front();
            m_inUse.erase(m_inUse.begin());
            if (m_size > m_looseRows)
                putAway(leaving);
        }
    } else if (it + 1 != m_inUse.end()) {
        std::rotate(it, it + 1, m_inUse.end());
    }
    return m_blocks[block].rows[row % kBlockRows];
}

void QueryModel::RowStore::append(std::vector<std::vector<QVariant>>&& rows)
{
    for (std::vector<QVariant>& row : rows) {
        if (m_size % kBlockRows == 0) {
            m_blocks.emplace_back();
            m_blocks.back().rows.reserve(kBlockRows);
        }
        if (m_size == 0)
            m_width = row.size();
        // The block filled is the last: unpacked (it is never put away before it is full).
        m_blocks.back().rows.push_back(std::move(row));
        ++m_size;
        if (m_size % kBlockRows == 0)
            at(m_size - 1);   // a full block joins the blocks in use, the oldest may be put away
    }
}

void QueryModel::RowStore::assign(std::vector<std::vector<QVariant>>&& rows, bool given)
{
    clear();
    m_given = given;
    append(std::move(rows));
}

std::vector<std::vector<QVariant>> QueryModel::RowStore::takeAll()
{
    std::vector<std::vector<QVariant>> out;
    out.reserve(m_size);
    for (size_t block = 0; block < m_blocks.size(); ++block) {
        unpack(block);
        for (std::vector<QVariant>& row : m_blocks[block].rows)
            out.push_back(std::move(row));
        m_blocks[block] = Block{};
    }
    clear();
    return out;
}

void QueryModel::RowStore::swapRows(RowStore& other)
{
    std::swap(m_blocks, other.m_blocks);
    std::swap(m_inUse, other.m_inUse);
    std::swap(m_size, other.m_size);
    std::swap(m_width, other.m_width);
    std::swap(m_file, other.m_file);
    std::swap(m_fileEnd, other.m_fileEnd);
    std::swap(m_fileFailed, other.m_fileFailed);
    std::swap(m_given, other.m_given);
    std::swap(m_told, other.m_told);
}

void QueryModel::RowStore::clear()
{
    m_blocks.clear();
    m_inUse.clear();
    m_size = 0;
    m_width = 0;
    // The file goes with the rows it holds; the next rows put away start another.
    m_file.reset();
    m_fileEnd = 0;
    m_fileFailed = false;
    m_given = false;
    m_told = false;
}

void QueryModel::RowStore::unpack(size_t block) const
{
    Block& b = m_blocks[block];
    if (!b.rows.empty() || (b.packed.isEmpty() && b.offset < 0))
        return;
    QByteArray packed = b.packed;
    if (b.offset >= 0) {
        packed.clear();
        if (m_file->seek(b.offset))
            packed = m_file->read(b.length);
        if (packed.size() != b.length) {
            const QString error = m_file->errorString();
            readBlockAgain(block, error.isEmpty() || m_file->error() == QFileDevice::NoError
                                      ? QStringLiteral("%1 bytes read of %2").arg(packed.size()).arg(b.length)
                                      : error);
            return;
        }
    }
    b.rows = unpacked(packed);
    if (b.rows.empty())
        readBlockAgain(block, QStringLiteral("packed rows that do not unpack"));
}

std::vector<std::vector<QVariant>> QueryModel::RowStore::unpacked(const QByteArray& packed) const
{
    const QByteArray bytes = qUncompress(packed);
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count != kBlockRows)
        return {};
    std::vector<std::vector<QVariant>> rows(count);
    for (std::vector<QVariant>& row : rows) {
        quint32 width = 0;
        in >> width;
        if (in.status() != QDataStream::Ok || width != m_width)
            return {};
        row.resize(width);
        for (QVariant& value : row)
            in >> value;
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return {};
    return rows;
}

void QueryModel::RowStore::readBlockAgain(size_t block, const QString& detail) const
{
    Block& b = m_blocks[block];
    // Its place in the file is given up, and the file takes no further block.
    b.packed.clear();
    b.offset = -1;
    b.length = 0;
    m_fileFailed = true;
    std::vector<std::vector<QVariant>> rows;
    std::optional<db::DbError> error;
    if (m_readAgain) {
        try {
            rows = m_readAgain(block * kBlockRows, kBlockRows);
        } catch (const db::DbError& e) {
            rows.clear();
            error = e;
        }
    }
    rows.resize(kBlockRows);
    for (std::vector<QVariant>& row : rows)
        row.resize(m_width);
    b.rows = std::move(rows);
    // The file's failure is told once; a failed read of the database every time.
    const bool tellFile = !m_told;
    m_told = true;
    if (m_tell && (tellFile || error))
        m_tell(tellFile ? detail : QString(), error ? &*error : nullptr);
}

void QueryModel::RowStore::putAway(size_t block) const
{
    Block& b = m_blocks[block];
    if (b.rows.size() < kBlockRows || m_given)
        return;   // the block still filling stays as it is, and so do rows given
    if (b.packed.isEmpty() && b.offset < 0) {
        // Rows never change once read (a sort gives the store new rows), so
        // a block is packed and written once and its rows dropped each time
        // it leaves use.
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << quint32(b.rows.size());
        for (const std::vector<QVariant>& row : b.rows) {
            out << quint32(row.size());
            for (const QVariant& value : row)
                out << value;
        }
        QByteArray packed = qCompress(bytes, 1);
        if (!spill(b, packed)) {
            b.packed = std::move(packed);
            b.packed.squeeze();   // qCompress leaves room for the uncompressed size
        }
    }
    std::vector<std::vector<QVariant>>().swap(b.rows);
}

bool QueryModel::RowStore::spill(Block& block, const QByteArray& packed) const
{
    if (m_fileFailed)
        return false;
    if (!m_file) {
        // An unknown temporary folder answers no path: the rows stay in memory.
        const QString folder = QDir::tempPath();
        auto file = std::make_unique<BlockFile>(folder + QStringLiteral("/grid-rows-XXXXXX"));
        if (folder.isEmpty() || !file->open()) {
            m_fileFailed = true;
            return false;
        }
        m_file = std::move(file);
    }
    if (!m_file->seek(m_fileEnd) || m_file->write(packed) != packed.size()) {
        m_fileFailed = true;   // a full disk: what it took is never read
        return false;
    }
    block.offset = m_fileEnd;
    block.length = packed.size();
    m_fileEnd += packed.size();
    return true;
}

void QueryModel::mapColumns()
{
    m_columnField.clear();
    for (const GridColumn& c : m_columns)
        m_columnField.push_back(fieldIndex(c.field));
}

}  // namespace platform::ui
