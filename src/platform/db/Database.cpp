#include "platform/db/Database.h"

#include "platform/text/Cp1254.h"

#include <QFile>
#include <QHash>
#include <QTimeZone>

#include <firebird/Interface.h>
#include <ibase.h>

#include <algorithm>
#include <cstring>
#include <set>

using namespace Firebird;

namespace platform::db {

namespace {

IMaster* master()
{
    static IMaster* m = fb_get_master_interface();
    return m;
}

IProvider* provider()
{
    static IProvider* p = master()->getDispatcher();
    return p;
}

// A status wrapper that throws FbException and gives its status back.
class Status {
public:
    Status() : m_raw(master()->getStatus()), m_wrapper(m_raw) {}
    ~Status() { m_wrapper.dispose(); }
    ThrowStatusWrapper* operator&() { return &m_wrapper; }

private:
    IStatus* m_raw;
    ThrowStatusWrapper m_wrapper;
};

DbError toDbError(const FbException& e)
{
    IStatus* status = e.getStatus();
    char buffer[2048];
    master()->getUtilInterface()->formatStatus(buffer, sizeof buffer, status);
    const ISC_STATUS* vector = status->getErrors();
    const int sqlCode = int(isc_sqlcode(vector));
    std::vector<long> codes;
    for (const ISC_STATUS* v = vector; v && *v != isc_arg_end;) {
        switch (v[0]) {
        case isc_arg_gds:
            codes.push_back(long(v[1]));
            v += 2;
            break;
        case isc_arg_cstring:
            v += 3;
            break;
        default:
            v += 2;
            break;
        }
    }
    return DbError(QString::fromUtf8(buffer), sqlCode, std::move(codes));
}

// Every call into the engine goes through here so that its errors arrive as DbError.
template <typename F>
auto guarded(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const FbException& e) {
        throw toDbError(e);
    }
}

constexpr int kJulianDayOfIscEpoch = 2400001;  // 17.11.1858, day 0 of ISC_DATE
constexpr unsigned kCharsetOctets = 1;

ISC_DATE encodeDate(const QDate& d) { return ISC_DATE(d.toJulianDay() - kJulianDayOfIscEpoch); }
QDate decodeDate(ISC_DATE d) { return QDate::fromJulianDay(qint64(d) + kJulianDayOfIscEpoch); }
ISC_TIME encodeTime(const QTime& t) { return ISC_TIME(t.msecsSinceStartOfDay()) * 10; }
QTime decodeTime(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(int(t / 10)); }

// INSERT, UPDATE, DELETE and MERGE return a row only for what they changed;
// EXECUTE PROCEDURE always returns one.
bool changesRows(const QString& sql)
{
    const QString head = sql.trimmed().section(u' ', 0, 0).toUpper();
    return head == QLatin1String("INSERT") || head == QLatin1String("UPDATE")
           || head == QLatin1String("DELETE") || head == QLatin1String("MERGE");
}

}  // namespace

// ---------------------------------------------------------------- DbError

DbError::DbError(const QString& message, int sqlCode, std::vector<long> codes)
    : std::runtime_error(message.toStdString()),
      m_message(message),
      m_sqlCode(sqlCode),
      m_codes(std::move(codes))
{
}

bool DbError::hasCode(long code) const
{
    return std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end();
}

bool DbError::isDuplicateKey() const
{
    return m_sqlCode == -803 || hasCode(fbcode::UniqueKeyViolation);
}

bool DbError::isLockConflict() const
{
    return hasCode(fbcode::LockConflict) || hasCode(fbcode::Deadlock)
           || hasCode(fbcode::UpdateConflict) || hasCode(fbcode::ConcurrentTransaction);
}

// ------------------------------------------------------- TransactionParams

TransactionParams TransactionParams::fromNames(const QStringList& names)
{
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

struct ConnectionRegistry {
    std::set<Transaction*> transactions;
};

static QHash<const Connection*, ConnectionRegistry>& registries()
{
    static QHash<const Connection*, ConnectionRegistry> r;
    return r;
}

Connection::Connection() = default;

Connection::Connection(const ConnectionParams& params) { open(params); }

Connection::~Connection()
{
    try {
        close();
    } catch (const DbError&) {
        // Nothing sensible is left to do with a connection that will not close.
    }
    registries().remove(this);
}

void Connection::open(const ConnectionParams& params)
{
    close();
    m_params = params;
    guarded([&] {
        Status st;
        IXpbBuilder* dpb = master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, params.user.toUtf8().constData());
        if (!params.password.isEmpty())
            dpb->insertString(&st, isc_dpb_password, params.password.toUtf8().constData());
        if (!params.role.isEmpty())
            dpb->insertString(&st, isc_dpb_sql_role_name, params.role.toUtf8().constData());
        if (!params.charset.isEmpty())
            dpb->insertString(&st, isc_dpb_lc_ctype, params.charset.toUtf8().constData());
        const QByteArray path = QFile::encodeName(params.database);
        try {
            m_att = provider()->attachDatabase(&st, path.constData(), dpb->getBufferLength(&st),
                                               dpb->getBuffer(&st));
        } catch (...) {
            dpb->dispose();
            throw;
        }
        dpb->dispose();
    });
    registries()[this];
}

void Connection::close()
{
    if (!m_att)
        return;
    // Whatever is still open is rolled back before the connection goes.
    auto& reg = registries()[this];
    const auto open = reg.transactions;
    for (Transaction* t : open) {
        try {
            if (t->isActive())
                t->rollback();
        } catch (const DbError&) {
        }
    }
    auto* att = static_cast<IAttachment*>(m_att);
    m_att = nullptr;
    try {
        guarded([&] {
            Status st;
            att->detach(&st);
        });
    } catch (const DbError&) {
        att->release();
        throw;
    }
}

QByteArray Connection::encode(const QString& text) const
{
    const QString cs = m_params.charset.toUpper();
    if (cs == QLatin1String("UTF8") || cs == QLatin1String("UNICODE_FSS"))
        return text.toUtf8();
    if (cs == QLatin1String("WIN1254") || cs.isEmpty() || cs == QLatin1String("NONE"))
        return text::toCp1254(text);
    return text.toLatin1();
}

QString Connection::decode(const QByteArray& bytes) const
{
    const QString cs = m_params.charset.toUpper();
    if (cs == QLatin1String("UTF8") || cs == QLatin1String("UNICODE_FSS"))
        return QString::fromUtf8(bytes);
    if (cs == QLatin1String("WIN1254") || cs.isEmpty() || cs == QLatin1String("NONE"))
        return text::fromCp1254(bytes);
    return QString::fromLatin1(bytes);
}

// ------------------------------------------------------------ Transaction

struct TransactionQueries {
    std::set<Query*> queries;
};

static QHash<const Transaction*, TransactionQueries>& transactionQueries()
{
    static QHash<const Transaction*, TransactionQueries> r;
    return r;
}

Transaction::Transaction(Connection& connection, TransactionParams params)
    : m_connection(connection), m_params(params)
{
    registries()[&m_connection].transactions.insert(this);
}

Transaction::~Transaction()
{
    try {
        if (isActive())
            rollback();
    } catch (const DbError&) {
    }
    if (registries().contains(&m_connection))
        registries()[&m_connection].transactions.erase(this);
    transactionQueries().remove(this);
}

bool Transaction::isActive() const { return m_tra != nullptr; }

void Transaction::start()
{
    if (m_tra)
        return;
    if (!m_connection.isOpen())
        throw DbError(QStringLiteral("Veritabanı bağlantısı açık değil."), 0, {});
    guarded([&] {
        Status st;
        IXpbBuilder* tpb = master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(&st, m_params.readOnly ? isc_tpb_read : isc_tpb_write);
        if (m_params.readCommitted) {
            tpb->insertTag(&st, isc_tpb_read_committed);
            tpb->insertTag(&st, m_params.recVersion ? isc_tpb_rec_version : isc_tpb_no_rec_version);
        } else {
            tpb->insertTag(&st, isc_tpb_concurrency);
        }
        tpb->insertTag(&st, m_params.wait ? isc_tpb_wait : isc_tpb_nowait);
        auto* att = static_cast<IAttachment*>(m_connection.handle());
        try {
            m_tra = att->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        } catch (...) {
            tpb->dispose();
            throw;
        }
        tpb->dispose();
    });
}

void* Transaction::handle()
{
    start();
    return m_tra;
}

// Cursors do not survive the end of their transaction.
static void dropCursors(const Transaction* t);

void Transaction::commit()
{
    if (!m_tra)
        return;
    dropCursors(this);
    guarded([&] {
        Status st;
        static_cast<ITransaction*>(m_tra)->commit(&st);
    });
    m_tra = nullptr;
}

void Transaction::commitRetaining()
{
    if (!m_tra)
        return;
    guarded([&] {
        Status st;
        static_cast<ITransaction*>(m_tra)->commitRetaining(&st);
    });
}

void Transaction::rollback()
{
    if (!m_tra)
        return;
    dropCursors(this);
    auto* tra = static_cast<ITransaction*>(m_tra);
    m_tra = nullptr;
    try {
        guarded([&] {
            Status st;
            tra->rollback(&st);
        });
    } catch (const DbError&) {
        tra->release();
        throw;
    }
}

void Transaction::rollbackRetaining()
{
    if (!m_tra)
        return;
    guarded([&] {
        Status st;
        static_cast<ITransaction*>(m_tra)->rollbackRetaining(&st);
    });
}

// ------------------------------------------------------------------ Query

// PSQL bodies name their own variables with a colon; they take no parameters.
static bool isPsqlStatement(const QString& sql)
{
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
    auto isIdentStart = [](QChar c) { return c.isLetter() || c == u'_'; };
    auto isIdent = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            // Quoted text or identifier; a doubled quote stays inside.
            int j = i + 1;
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

struct Query::Impl {
    IStatement* stmt = nullptr;
    IMessageMetadata* outMeta = nullptr;
    IResultSet* cursor = nullptr;
    unsigned type = 0;
    std::vector<unsigned char> outBuf;
    QHash<QString, int> columns;  // upper-case alias -> first index with it
    int columnCount = 0;
    QHash<QString, QVariant> binds;
    bool hasRow = false;
    bool singleRow = false;  // a RETURNING or EXECUTE PROCEDURE result
    unsigned affected = 0;

    void releaseCursor()
    {
        if (cursor) {
            try {
                guarded([&] {
                    Status st;
                    cursor->close(&st);
                });
            } catch (const DbError&) {
                cursor->release();
            }
            cursor = nullptr;
        }
        hasRow = false;
        singleRow = false;
    }

    void forgetCursor()
    {
        // The transaction ended under the cursor: the engine closed it.
        if (cursor)
            cursor->release();
        cursor = nullptr;
        hasRow = false;
        singleRow = false;
    }

    void freeStatement()
    {
        releaseCursor();
        if (outMeta) {
            outMeta->release();
            outMeta = nullptr;
        }
        if (stmt) {
            try {
                guarded([&] {
                    Status st;
                    stmt->free(&st);
                });
            } catch (const DbError&) {
                stmt->release();
            }
            stmt = nullptr;
        }
        columns.clear();
        columnCount = 0;
    }
};

static void dropCursors(const Transaction* t)
{
    auto it = transactionQueries().find(t);
    if (it == transactionQueries().end())
        return;
    for (Query* q : it->queries)
        q->close();
}

Query::Query(Transaction& transaction, const QString& sql) : d(std::make_unique<Impl>()), m_transaction(transaction)
{
    transactionQueries()[&m_transaction].queries.insert(this);
    if (!sql.isEmpty())
        prepare(sql);
}

Query::~Query()
{
    d->freeStatement();
    auto it = transactionQueries().find(&m_transaction);
    if (it != transactionQueries().end())
        it->queries.erase(this);
}

void Query::prepare(const QString& sql)
{
    d->freeStatement();
    d->binds.clear();
    m_paramNames.clear();
    m_sql = translateNamedParameters(sql, &m_paramNames);
}

Query& Query::bind(const QString& name, const QVariant& value)
{
    d->binds.insert(name.toUpper(), value);
    return *this;
}

Query& Query::bindNull(const QString& name) { return bind(name, QVariant()); }

bool Query::isOpen() const { return d->cursor != nullptr || d->singleRow; }
bool Query::eof() const { return !d->hasRow; }

void Query::close()
{
    if (m_transaction.isActive())
        d->releaseCursor();
    else
        d->forgetCursor();
}

void Query::exec()
{
    d->releaseCursor();
    auto* tra = static_cast<ITransaction*>(m_transaction.handle());
    auto* att = static_cast<IAttachment*>(m_transaction.connection().handle());
    const Connection& conn = m_transaction.connection();

    guarded([&] {
        Status st;
        if (!d->stmt) {
            const QByteArray text = conn.encode(m_sql);
            d->stmt = att->prepare(&st, tra, text.size(), text.constData(), SQL_DIALECT_V6,
                                   IStatement::PREPARE_PREFETCH_METADATA);
            d->type = d->stmt->getType(&st);
            d->outMeta = d->stmt->getOutputMetadata(&st);
            d->columns.clear();
            const unsigned count = d->outMeta->getCount(&st);
            d->columnCount = int(count);
            for (unsigned i = 0; i < count; ++i) {
                const QString alias = QString::fromUtf8(d->outMeta->getAlias(&st, i)).trimmed().toUpper();
                if (!d->columns.contains(alias))
                    d->columns.insert(alias, int(i));
            }
            d->outBuf.assign(d->outMeta->getMessageLength(&st), 0);
        }

        // Input message: each parameter typed after the value bound to it.
        IMessageMetadata* described = d->stmt->getInputMetadata(&st);
        const unsigned inCount = described->getCount(&st);
        IMessageMetadata* inMeta = nullptr;
        std::vector<unsigned char> inBuf;
        struct Pending {
            unsigned index;
            QVariant value;
            unsigned type;
        };
        std::vector<Pending> pending;
        std::vector<QByteArray> texts(inCount);
        try {
            if (inCount > 0) {
                if (unsigned(m_paramNames.size()) != inCount)
                    throw DbError(QStringLiteral("Parametre sayısı uyuşmuyor: ") + m_sql, 0, {});
                IMetadataBuilder* builder = described->getBuilder(&st);
                for (unsigned i = 0; i < inCount; ++i) {
                    const QString& name = m_paramNames.at(int(i));
                    auto it = d->binds.constFind(name);
                    if (it == d->binds.constEnd())
                        throw DbError(QStringLiteral("Parametreye değer verilmedi: ") + name, 0, {});
                    const QVariant& v = *it;
                    const unsigned descType = described->getType(&st, i) & ~1u;
                    unsigned type = descType;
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
                            builder->setType(&st, i, SQL_INT64);
                            builder->setScale(&st, i, 0);
                            builder->setLength(&st, i, sizeof(ISC_INT64));
                            break;
                        case QMetaType::Double:
                        case QMetaType::Float:
                            type = SQL_DOUBLE;
                            builder->setType(&st, i, SQL_DOUBLE);
                            builder->setScale(&st, i, 0);
                            builder->setLength(&st, i, sizeof(double));
                            break;
                        case QMetaType::QDate:
                            type = SQL_TYPE_DATE;
                            builder->setType(&st, i, SQL_TYPE_DATE);
                            builder->setLength(&st, i, sizeof(ISC_DATE));
                            break;
                        case QMetaType::QDateTime:
                            type = SQL_TIMESTAMP;
                            builder->setType(&st, i, SQL_TIMESTAMP);
                            builder->setLength(&st, i, sizeof(ISC_TIMESTAMP));
                            break;
                        default: {
                            // Text (or anything else, as text).
                            texts[i] = v.metaType().id() == QMetaType::QByteArray ? v.toByteArray()
                                                                                  : conn.encode(v.toString());
                            if (descType == SQL_BLOB) {
                                type = SQL_BLOB;
                            } else {
                                type = SQL_VARYING;
                                const bool descText = descType == SQL_TEXT || descType == SQL_VARYING;
                                builder->setType(&st, i, SQL_VARYING);
                                if (!descText)
                                    builder->setCharSet(&st, i, 0);
                                builder->setLength(&st, i, unsigned(std::max<qsizetype>(texts[i].size(), 1)));
                            }
                            break;
                        }
                        }
                    }
                    pending.push_back({i, v, type});
                }
                inMeta = builder->getMetadata(&st);
                builder->release();
                inBuf.assign(inMeta->getMessageLength(&st), 0);
                for (const Pending& p : pending) {
                    unsigned char* field = inBuf.data() + inMeta->getOffset(&st, p.index);
                    auto* nullFlag = reinterpret_cast<short*>(inBuf.data() + inMeta->getNullOffset(&st, p.index));
                    if (p.value.isNull()) {
                        *nullFlag = -1;
                        continue;
                    }
                    *nullFlag = 0;
                    switch (p.type) {
                    case SQL_INT64: {
                        const ISC_INT64 x = p.value.toLongLong();
                        std::memcpy(field, &x, sizeof x);
                        break;
                    }
                    case SQL_DOUBLE: {
                        const double x = p.value.toDouble();
                        std::memcpy(field, &x, sizeof x);
                        break;
                    }
                    case SQL_TYPE_DATE: {
                        const ISC_DATE x = encodeDate(p.value.toDate());
                        std::memcpy(field, &x, sizeof x);
                        break;
                    }
                    case SQL_TIMESTAMP: {
                        const QDateTime dt = p.value.toDateTime();
                        ISC_TIMESTAMP x;
                        x.timestamp_date = encodeDate(dt.date());
                        x.timestamp_time = encodeTime(dt.time());
                        std::memcpy(field, &x, sizeof x);
                        break;
                    }
                    case SQL_BLOB: {
                        ISC_QUAD id;
                        IBlob* blob = att->createBlob(&st, tra, &id, 0, nullptr);
                        const QByteArray& bytes = texts[p.index];
                        for (qsizetype pos = 0; pos < bytes.size(); pos += 32768) {
                            const auto len = unsigned(std::min<qsizetype>(32768, bytes.size() - pos));
                            blob->putSegment(&st, len, bytes.constData() + pos);
                        }
                        blob->close(&st);
                        std::memcpy(field, &id, sizeof id);
                        break;
                    }
                    case SQL_VARYING: {
                        const QByteArray& bytes = texts[p.index];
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
            described->release();
            described = nullptr;

            const unsigned outCount = d->outMeta->getCount(&st);
            const bool isSelect = d->type == isc_info_sql_stmt_select
                                  || d->type == isc_info_sql_stmt_select_for_upd;
            if (isSelect) {
                d->cursor = d->stmt->openCursor(&st, tra, inMeta, inCount ? inBuf.data() : nullptr,
                                                d->outMeta, 0);
                d->hasRow = d->cursor->fetchNext(&st, d->outBuf.data()) == IStatus::RESULT_OK;
                d->affected = 0;
            } else {
                d->stmt->execute(&st, tra, inMeta, inCount ? inBuf.data() : nullptr,
                                 outCount ? d->outMeta : nullptr, outCount ? d->outBuf.data() : nullptr);
                d->affected = unsigned(d->stmt->getAffectedRecords(&st));
                d->singleRow = outCount > 0;
                d->hasRow = outCount > 0;
                if (outCount > 0 && d->affected == 0 && changesRows(m_sql)) {
                    // An UPDATE ... RETURNING that matched no row returns nothing.
                    d->hasRow = false;
                }
            }
            if (inMeta)
                inMeta->release();
        } catch (...) {
            if (described)
                described->release();
            if (inMeta)
                inMeta->release();
            throw;
        }
    });
}

int Query::execute()
{
    exec();
    const int n = int(d->affected);
    if (d->cursor)
        d->releaseCursor();
    return n;
}

bool Query::next()
{
    if (d->singleRow) {
        d->hasRow = false;
        return false;
    }
    if (!d->cursor) {
        d->hasRow = false;
        return false;
    }
    guarded([&] {
        Status st;
        d->hasRow = d->cursor->fetchNext(&st, d->outBuf.data()) == IStatus::RESULT_OK;
    });
    return d->hasRow;
}

int Query::columnCount() const { return d->columnCount; }

QString Query::columnName(int index) const
{
    if (!d->outMeta)
        return {};
    return guarded([&] {
        Status st;
        return QString::fromUtf8(d->outMeta->getAlias(&st, unsigned(index))).trimmed();
    });
}

int Query::columnIndex(const QString& name) const
{
    return d->columns.value(name.toUpper(), -1);
}

QVariant Query::value(const QString& column) const
{
    const int index = columnIndex(column);
    if (index < 0)
        throw DbError(QStringLiteral("Sütun bulunamadı: ") + column, 0, {});
    return value(index);
}

QVariant Query::value(int index) const
{
    if (!d->hasRow)
        throw DbError(QStringLiteral("Okunacak kayıt yok."), 0, {});
    const Connection& conn = m_transaction.connection();
    return guarded([&]() -> QVariant {
        Status st;
        IMessageMetadata* m = d->outMeta;
        const auto i = unsigned(index);
        const unsigned char* field = d->outBuf.data() + m->getOffset(&st, i);
        const short nullFlag = *reinterpret_cast<const short*>(d->outBuf.data() + m->getNullOffset(&st, i));
        if (nullFlag)
            return QVariant();
        const unsigned type = m->getType(&st, i) & ~1u;
        const int scale = m->getScale(&st, i);
        auto scaled = [&](qint64 raw) -> QVariant {
            if (scale == 0)
                return QVariant::fromValue(raw);
            double x = double(raw);
            for (int s = scale; s < 0; ++s)
                x /= 10.0;
            return x;
        };
        switch (type) {
        case SQL_VARYING: {
            unsigned short len;
            std::memcpy(&len, field, sizeof len);
            const QByteArray bytes(reinterpret_cast<const char*>(field + sizeof len), len);
            if (m->getCharSet(&st, i) == kCharsetOctets)
                return bytes;
            return conn.decode(bytes);
        }
        case SQL_TEXT: {
            QByteArray bytes(reinterpret_cast<const char*>(field), int(m->getLength(&st, i)));
            if (m->getCharSet(&st, i) == kCharsetOctets)
                return bytes;
            // Fixed-length text comes padded with blanks.
            while (!bytes.isEmpty() && bytes.back() == ' ')
                bytes.chop(1);
            return conn.decode(bytes);
        }
        case SQL_SHORT: {
            short x;
            std::memcpy(&x, field, sizeof x);
            return scale ? scaled(x) : QVariant(int(x));
        }
        case SQL_LONG: {
            ISC_LONG x;
            std::memcpy(&x, field, sizeof x);
            return scale ? scaled(x) : QVariant(int(x));
        }
        case SQL_INT64: {
            ISC_INT64 x;
            std::memcpy(&x, field, sizeof x);
            return scaled(x);
        }
        case SQL_FLOAT: {
            float x;
            std::memcpy(&x, field, sizeof x);
            return double(x);
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double x;
            std::memcpy(&x, field, sizeof x);
            return x;
        }
        case SQL_TYPE_DATE: {
            ISC_DATE x;
            std::memcpy(&x, field, sizeof x);
            return decodeDate(x);
        }
        case SQL_TYPE_TIME: {
            ISC_TIME x;
            std::memcpy(&x, field, sizeof x);
            return decodeTime(x);
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP x;
            std::memcpy(&x, field, sizeof x);
            return QDateTime(decodeDate(x.timestamp_date), decodeTime(x.timestamp_time));
        }
        case SQL_BOOLEAN:
            return bool(*field);
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, field, sizeof id);
            auto* att = static_cast<IAttachment*>(conn.handle());
            auto* tra = static_cast<ITransaction*>(m_transaction.handle());
            IBlob* blob = att->openBlob(&st, tra, &id, 0, nullptr);
            QByteArray bytes;
            char chunk[32768];
            for (;;) {
                unsigned got = 0;
                const int rc = blob->getSegment(&st, sizeof chunk, chunk, &got);
                if (rc == IStatus::RESULT_NO_DATA)
                    break;
                bytes.append(chunk, qsizetype(got));
            }
            blob->close(&st);
            if (m->getSubType(&st, i) == 1)
                return conn.decode(bytes);
            return bytes;
        }
        default:
            return QVariant();
        }
    });
}

bool Query::isNull(const QString& column) const { return value(column).isNull(); }

qint64 Query::asInt(const QString& column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return 0;
    if (v.metaType().id() == QMetaType::Double)
        return qint64(v.toDouble());
    return v.toLongLong();
}

double Query::asDouble(const QString& column) const
{
    const QVariant v = value(column);
    return v.isNull() ? 0.0 : v.toDouble();
}

QString Query::asString(const QString& column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

QDate Query::asDate(const QString& column) const { return value(column).toDate(); }

QDateTime Query::asDateTime(const QString& column) const { return value(column).toDateTime(); }

QVariant Query::scalar()
{
    exec();
    QVariant v = d->hasRow ? value(0) : QVariant();
    close();
    return v;
}

}  // namespace platform::db
