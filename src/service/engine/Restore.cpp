#include "service/engine/Restore.h"

#include "data/Backup.h"
#include "data/SchemaVersion.h"
#include "data/StoredRanges.h"
#include "platform/db/Database.h"
#include "platform/db/DbErrorText.h"
#include "platform/db/Services.h"
#include "platform/ini/IniFile.h"

#include "data/AppSettings.h"
#include "platform/os/Process.h"
#include "platform/text/TurkishText.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>


namespace service {

namespace backup_restore {

platform::db::ConnectionParams adminConnection(const QString& database, const QString& adminPassword)
{
    platform::db::ConnectionParams params;
    params.database = database;
    params.user = data::kBackupUser;
    params.password = adminPassword;
    return params;
}

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A file descriptor closed on every path.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    bool close()
    {
        const int fd = std::exchange(m_fd, -1);
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// The new file `path`, made with the mode and owner of `rights` before its
// first byte (another owner only where this user may give it: the
// administrator); -1 with `error` set when it cannot be made.
int createLike(const QString& path, const QString& rights, QString* error)
{
    struct stat ref {};
    if (::stat(QFile::encodeName(rights).constData(), &ref) != 0) {
        *error = systemError();
        return -1;
    }
    Fd made(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (made.get() < 0 || ::fchmod(made.get(), ref.st_mode & 07777) != 0
        || ((ref.st_uid != ::geteuid() || ref.st_gid != ::getegid())
            && ::fchown(made.get(), ref.st_uid, ref.st_gid) != 0 && errno != EPERM)) {
        *error = systemError();
        if (made.get() >= 0)
            ::unlink(QFile::encodeName(path).constData());
        return -1;
    }
    return made.release();
}

// Writes the whole of `data` to `fd`.
bool writeAll(int fd, const char* data, qint64 length)
{
    for (qint64 written = 0; written < length;) {
        const ssize_t w = ::write(fd, data + written, size_t(length - written));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        written += w;
    }
    return true;
}

// Copies `from` into the new file `to`, made with the mode and owner of
// `rights` before its first byte and written through to the disk, the bytes
// read summed into `sum`.  A short write or a read error is a failure.
bool copyWhole(const QString& from, const QString& to, const QString& rights, QString* error, int* number,
               const std::function<void(qint64, qint64)>& progress, data::BackupChecksum& sum,
               const std::function<bool()>& stop)
{
    *number = 0;
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = source.errorString();
        return false;
    }
    Fd target(createLike(to, rights, error));
    if (target.get() < 0)
        return false;
    const qint64 total = source.size();
    qint64 done = 0;
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = source.read(buffer.data(), buffer.size());
        if (n < 0) {
            *error = source.errorString();
            return false;
        }
        if (n == 0)
            break;
        if (stop()) {
            *error = QString();
            *number = ECANCELED;
            return false;
        }
        sum.add(buffer.constData(), n);
        if (!writeAll(target.get(), buffer.constData(), n)) {
            *number = errno;
            *error = systemError();
            return false;
        }
        done += n;
        if (progress)
            progress(done, total);
    }
    if (done != total || ::fsync(target.get()) != 0 || !target.close()) {
        *number = done != total ? 0 : errno;
        *error = done != total ? source.errorString() : systemError();
        return false;
    }
    return true;
}

// The folder's entries written through to the disk (a rename in it, a new
// name).
void syncFolder(const QString& path)
{
    Fd folder(::open(QFile::encodeName(QFileInfo(path).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
}

// The lock on the database's folder that one restore or upgrade at a time
// holds (scripts/upgrade-database takes the same with flock); -1 when
// another holds it.
int lockFolder(const QString& database)
{
    Fd folder(::open(QFile::encodeName(QFileInfo(database).absolutePath()).constData(),
                     O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0 || ::flock(folder.get(), LOCK_EX | LOCK_NB) != 0)
        return -1;
    return folder.release();
}

// The copy of the books in use that a check of the copy `work` reads their
// code from, beside it.
QString booksReadCopy(const QString& work) { return work + QStringLiteral(".kullanilan"); }

// The journal an upgrade keeps beside the database while it works, and
// after it was stopped.
QString upgradeJournal(const QString& database)
{
    const QFileInfo file(database);
    return file.dir().filePath(u'.' + file.fileName() + QStringLiteral(".upgrade"));
}

bool sameFile(const QString& a, const QString& b)
{
    struct stat one {};
    struct stat other {};
    return ::stat(QFile::encodeName(a).constData(), &one) == 0
        && ::lstat(QFile::encodeName(b).constData(), &other) == 0 && S_ISREG(other.st_mode)
        && one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// The engine's shutdown modes (MON$SHUTDOWN_MODE).
constexpr int kOnline = 0;
constexpr int kShutMulti = 1;

// Other attachments to the database than our own (the engine's own system
// attachments left out), and its shutdown mode.
struct DatabaseUse {
    int others = 0;
    int shutdown = kOnline;
};
DatabaseUse databaseUse(const QString& database, const QString& adminPassword)
{
    platform::db::Connection connection(adminConnection(database, adminPassword));
    platform::db::Transaction tr(connection, platform::db::TransactionParams::reader());
    platform::db::Query q(tr, QStringLiteral("SELECT (SELECT COUNT(*) FROM MON$ATTACHMENTS "
                                             "WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0) "
                                             "AS N, MON$SHUTDOWN_MODE AS SHUT FROM MON$DATABASE"));
    q.exec();
    return {int(q.asInt(QStringLiteral("N"))), int(q.asInt(QStringLiteral("SHUT")))};
}

// Opens the database again for everyone when it is shut down as a restore
// shuts it down; one that is shut down otherwise is left.  False when it
// could not be opened or read: it may still be shut down, and the note
// that lets the next start open it must stay.
bool reopenFromRestore(const QString& database, const QString& adminPassword)
{
    try {
        if (databaseUse(database, adminPassword).shutdown == kShutMulti)
            platform::db::Services(database, data::kBackupUser, adminPassword).bringOnline();
        return true;
    } catch (const platform::db::DbError&) {
        return false;
    }
}

// What a stopped restore left, undone; the caller holds the folder's lock.
void undoStoppedRestoreLocked(const QString& database, const QString& adminPassword)
{
    // A stopped upgrade's journal: its next run undoes or finishes it, and
    // its files are left to it.
    if (QFileInfo::exists(upgradeJournal(database)))
        return;
    const QString note = platform::db::restoreNoteOf(database);
    if (QFileInfo::exists(note)) {
        QFile file(note);
        const QString old =
            file.open(QIODevice::ReadOnly) ? QFile::decodeName(file.readLine(4096)).trimmed() : QString();
        file.close();
        bool opened = !QFileInfo::exists(database) || reopenFromRestore(database, adminPassword);
        // Renamed already: the old database under its old name.
        if (!old.isEmpty() && QFileInfo::exists(old) && !sameFile(database, old))
            opened = reopenFromRestore(old, adminPassword) && opened;
        // Kept while one is still shut: the next start tries again.
        if (opened)
            QFile::remove(note);
    }
    // A copy of the books a killed restore was making or checking, and the
    // copy of the books in use its check was reading.
    QFile::remove(restoreWorkFile(database));
    QFile::remove(booksReadCopy(restoreWorkFile(database)));
    // The old name given to the database just before the rename that did
    // not come: a second name of the very same file.
    const QDir folder = QFileInfo(database).dir();
    for (const QString& name : folder.entryList({QStringLiteral("eski*")}, QDir::Files | QDir::Hidden)) {
        const QString path = folder.filePath(name);
        if (sameFile(database, path))
            ::unlink(QFile::encodeName(path).constData());
    }
    syncFolder(database);
}

// Opens the copy and reads from it: it must be a database of the books.
// Answers its structure version.
int openedVersion(const QString& database, const QString& adminPassword)
{
    platform::db::Connection connection(adminConnection(database, adminPassword));
    {
        platform::db::Transaction tr(connection, platform::db::TransactionParams::reader());
        platform::db::Query q(tr, QStringLiteral("SELECT COUNT(*) AS N FROM ZELPAPPOPTIONS"));
        q.exec();
    }
    return data::databaseSchemaVersion(connection);
}

// A check of the copy the caller stopped.
struct Stopped {};

// What could not be loaded or read, and the engine's text.
struct Fault {
    QString what;
    QString engineText;
};

// Has the engine load the stored code of the copy: the triggers of each
// table by its insert, update and delete, every procedure, function and
// view by a statement that uses it (the engine compiles a table's triggers
// with the statement, and a procedure's, a function's or a view's code when
// a statement names it).  The statements are prepared, never run.  Answers
// the first object whose code does not load, or nothing.
std::optional<Fault> unloadableCode(const QString& database, const QString& adminPassword,
                                    const std::function<bool()>& stop)
{
    platform::db::Connection connection(adminConnection(database, adminPassword));
    platform::db::Transaction tr(connection, platform::db::TransactionParams::reader());
    struct Use {
        QString what;
        QString sql;
    };
    std::vector<Use> uses;
    const auto nulls = [](qint64 n) {
        QStringList values;
        for (qint64 i = 0; i < n; ++i)
            values << QStringLiteral("NULL");
        return values.join(QStringLiteral(", "));
    };
    {
        // The triggers first (a procedure that writes a table compiles its
        // triggers too, so damage there is named by its table).  A column
        // to update: the first that is not computed.
        platform::db::Query q(tr, QStringLiteral(
            "SELECT TRIM(r.RDB$RELATION_NAME) AS NAME, (SELECT FIRST 1 TRIM(rf.RDB$FIELD_NAME) "
            "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
            "WHERE rf.RDB$RELATION_NAME = r.RDB$RELATION_NAME AND f.RDB$COMPUTED_BLR IS NULL "
            "ORDER BY rf.RDB$FIELD_POSITION) AS COL FROM RDB$RELATIONS r "
            "WHERE EXISTS (SELECT 1 FROM RDB$TRIGGERS t WHERE t.RDB$RELATION_NAME = r.RDB$RELATION_NAME "
            "AND COALESCE(t.RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(t.RDB$TRIGGER_INACTIVE, 0) = 0) ORDER BY 1"));
        for (q.exec(); !q.eof(); q.next()) {
            const QString table = q.asString(QStringLiteral("NAME"));
            const QString column = q.asString(QStringLiteral("COL"));
            const QString what = table + QStringLiteral(" tablosunun tetikleyicileri");
            uses.push_back({what, QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(table)});
            if (!column.isEmpty())
                uses.push_back({what, QStringLiteral("UPDATE \"%1\" SET \"%2\" = \"%2\"").arg(table, column)});
            uses.push_back({what, QStringLiteral("DELETE FROM \"%1\"").arg(table)});
        }
    }
    {
        platform::db::Query q(tr, QStringLiteral(
            "SELECT TRIM(p.RDB$PROCEDURE_NAME) AS NAME, (SELECT COUNT(*) FROM RDB$PROCEDURE_PARAMETERS a "
            "WHERE a.RDB$PROCEDURE_NAME = p.RDB$PROCEDURE_NAME AND a.RDB$PACKAGE_NAME IS NULL "
            "AND a.RDB$PARAMETER_TYPE = 0) AS INPUTS FROM RDB$PROCEDURES p "
            "WHERE COALESCE(p.RDB$SYSTEM_FLAG, 0) = 0 AND p.RDB$PACKAGE_NAME IS NULL ORDER BY 1"));
        for (q.exec(); !q.eof(); q.next()) {
            const QString name = q.asString(QStringLiteral("NAME"));
            const qint64 inputs = q.asInt(QStringLiteral("INPUTS"));
            uses.push_back({name + QStringLiteral(" yordamı"),
                            QStringLiteral("EXECUTE PROCEDURE \"%1\"").arg(name)
                                + (inputs > 0 ? u'(' + nulls(inputs) + u')' : QString())});
        }
    }
    {
        platform::db::Query q(tr, QStringLiteral(
            "SELECT TRIM(f.RDB$FUNCTION_NAME) AS NAME, (SELECT COUNT(*) FROM RDB$FUNCTION_ARGUMENTS a "
            "WHERE a.RDB$FUNCTION_NAME = f.RDB$FUNCTION_NAME AND a.RDB$PACKAGE_NAME IS NULL "
            "AND a.RDB$ARGUMENT_POSITION <> COALESCE(f.RDB$RETURN_ARGUMENT, 0)) AS INPUTS FROM RDB$FUNCTIONS f "
            "WHERE COALESCE(f.RDB$SYSTEM_FLAG, 0) = 0 AND f.RDB$PACKAGE_NAME IS NULL "
            "AND f.RDB$FUNCTION_BLR IS NOT NULL ORDER BY 1"));
        for (q.exec(); !q.eof(); q.next()) {
            const QString name = q.asString(QStringLiteral("NAME"));
            uses.push_back({name + QStringLiteral(" işlevi"),
                            QStringLiteral("SELECT \"%1\"(%2) FROM RDB$DATABASE")
                                .arg(name, nulls(q.asInt(QStringLiteral("INPUTS"))))});
        }
    }
    {
        platform::db::Query q(tr, QStringLiteral(
            "SELECT TRIM(RDB$RELATION_NAME) AS NAME FROM RDB$RELATIONS "
            "WHERE RDB$VIEW_BLR IS NOT NULL AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
        for (q.exec(); !q.eof(); q.next()) {
            const QString name = q.asString(QStringLiteral("NAME"));
            uses.push_back({name + QStringLiteral(" görünümü"), QStringLiteral("SELECT * FROM \"%1\"").arg(name)});
        }
    }
    for (const Use& use : uses) {
        if (stop())
            throw Stopped();
        try {
            platform::db::Query q(tr, use.sql);
            q.plan();
        } catch (const platform::db::DbError& e) {
            return Fault{use.what, e.message()};
        }
    }
    return std::nullopt;
}

// Reads every row of every stored table of the copy, the engine's own
// included (views, external, temporary and monitoring tables left out);
// answers the table that cannot be read and the engine's text, or nothing.
std::optional<Fault> unreadableTable(const QString& database, const QString& adminPassword,
                                     const std::function<bool()>& stop)
{
    platform::db::Connection connection(adminConnection(database, adminPassword));
    platform::db::Transaction tr(connection, platform::db::TransactionParams::reader());
    QStringList tables;
    {
        platform::db::Query q(tr, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) AS NAME FROM RDB$RELATIONS "
                                                 "WHERE RDB$VIEW_BLR IS NULL AND COALESCE(RDB$RELATION_TYPE, 0) = 0 "
                                                 "ORDER BY RDB$RELATION_NAME"));
        for (q.exec(); !q.eof(); q.next())
            tables << q.asString(QStringLiteral("NAME"));
    }
    for (const QString& table : tables) {
        if (stop())
            throw Stopped();
        try {
            platform::db::Query q(tr, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table));
            q.exec();
        } catch (const platform::db::DbError& e) {
            return Fault{table, e.message()};
        }
    }
    return std::nullopt;
}

// The books' own checks of the copy: each sale line's amounts against the
// cents kept beside them, the running totals of the sub-accounts (EKHESAPTOPLAM_KONTROL) and of the goods and warehouses
// (MALTOPLAMI_KONTROL) against the lines and movements they sum.  A byte
// of a line's amount or quantity, or of a kept total, changed in the file
// makes them disagree.  Answers the first disagreement (the check, its row
// and figure, and both figures), or nothing.  A difference below half a
// thousandth is only the order the doubles were added in (and the cents
// rule of older books' checks at a half cent), never one.
std::optional<Fault> disagreeingBooks(const QString& database, const QString& adminPassword)
{
    platform::db::Connection connection(adminConnection(database, adminPassword));
    platform::db::Transaction tr(connection, platform::db::TransactionParams::reader());
    // Each sale line keeps the cents of its amounts beside them, which the
    // running totals add: a changed amount no longer matches its cents.
    {
        platform::db::Query q(tr, QStringLiteral(
            "SELECT FIRST 1 RECORD_NO, TOPLAM, TOPLAM_KURUS, VADEFARKITOPLAMI, VADEFARKI_KURUS, TAHSILATTOPLAMI, "
            "TAHSILAT_KURUS FROM SATISKALEM WHERE TOPLAM_KURUS IS DISTINCT FROM KURUS(TOPLAM) "
            "OR VADEFARKI_KURUS IS DISTINCT FROM KURUS(VADEFARKITOPLAMI) "
            "OR TAHSILAT_KURUS IS DISTINCT FROM KURUS(TAHSILATTOPLAMI)"));
        q.exec();
        if (!q.eof()) {
            QStringList figures;
            for (const auto& [amount, cents] : {std::pair{"TOPLAM", "TOPLAM_KURUS"},
                                                std::pair{"VADEFARKITOPLAMI", "VADEFARKI_KURUS"},
                                                std::pair{"TAHSILATTOPLAMI", "TAHSILAT_KURUS"}})
                figures << QStringLiteral("%1 %2, tutulan kuruşu %3")
                               .arg(QLatin1String(amount), QString::number(q.asDouble(QLatin1String(amount)), 'f', 4),
                                    q.asString(QLatin1String(cents)).trimmed());
            return Fault{QStringLiteral("SATISKALEM: RECORD_NO ") + q.asString(QStringLiteral("RECORD_NO")).trimmed(),
                         figures.join(QStringLiteral("; "))};
        }
    }
    for (const QString& check : {QStringLiteral("EKHESAPTOPLAM_KONTROL"), QStringLiteral("MALTOPLAMI_KONTROL")}) {
        platform::db::Query there(tr, QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = :P"));
        there.bind(QStringLiteral("P"), check);
        if (there.scalar().toInt() == 0)
            continue;
        platform::db::Query q(tr, QStringLiteral("SELECT * FROM \"%1\"").arg(check));
        for (q.exec(); !q.eof(); q.next()) {
            const double computed = q.asDouble(QStringLiteral("HESAPLANAN"));
            const double kept = q.asDouble(QStringLiteral("TUTULAN"));
            if (!(std::fabs(computed - kept) >= 0.0005) && std::isfinite(computed) && std::isfinite(kept))
                continue;
            QStringList row;
            for (const char* key : {"MUSTERIRECORDNO", "EKHESAPRECORDNO", "MALRECORDNO", "SUBE", "DEPORECORDNO",
                                    "VADETARIHI"}) {
                const QString field = QString::fromLatin1(key);
                if (q.columnIndex(field) >= 0 && !q.isNull(field))
                    row << field + u' ' + q.asString(field).trimmed();
            }
            return Fault{check + QStringLiteral(": ") + row.join(QStringLiteral(", ")) + QStringLiteral(", ")
                             + q.asString(QStringLiteral("RAKAM")).trimmed(),
                         QStringLiteral("satırlardan hesaplanan %1, tutulan %2")
                             .arg(QString::number(computed, 'f', 4), QString::number(kept, 'f', 4))};
        }
    }
    return std::nullopt;
}

// Each row of the copy against what the books' structure asks of it and
// what the programs write, read from the rows themselves (no index, no
// kept total): every NOT NULL column filled, every CHECK constraint met,
// every date the day zero of no date or within 1900-2099 (the years a
// write takes), every rate and figure the programs hold to a range of its
// own within it (data::storedRanges), and every row found again through each unique key's index
// by the values it holds (a byte changed in a key leaves the row out of
// its own key, or gives it another row's).  The rows are read in their
// storage order; each key is asked row by row through its own index.
// Answers the first row that breaks one (its table, its RECORD_NO where
// it has one, and what it breaks), or nothing.
std::optional<Fault> brokenRows(const QString& database, const QString& adminPassword,
                                const std::function<bool()>& stop)
{
    platform::db::Connection connection(adminConnection(database, adminPassword));
    platform::db::Transaction tr(connection, platform::db::TransactionParams::reader());
    struct Rule {
        QString condition;   // true for a row that breaks it
        QString what;        // in Turkish
    };
    struct Table {
        bool recordNo = false;
        std::vector<Rule> rules;
    };
    QMap<QString, Table> tables;
    const auto quoted = [](const QString& name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; };
    {
        constexpr int kDate = 12;
        constexpr int kTimestamp = 35;
        platform::db::Query q(tr, QStringLiteral(
            "SELECT TRIM(rf.RDB$RELATION_NAME) AS T, TRIM(rf.RDB$FIELD_NAME) AS C, "
            "COALESCE(rf.RDB$NULL_FLAG, 0) + COALESCE(f.RDB$NULL_FLAG, 0) AS NN, f.RDB$FIELD_TYPE AS FT "
            "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
            "JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
            "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND r.RDB$VIEW_BLR IS NULL "
            "AND COALESCE(r.RDB$RELATION_TYPE, 0) = 0 AND f.RDB$COMPUTED_BLR IS NULL "
            "ORDER BY rf.RDB$RELATION_NAME, rf.RDB$FIELD_POSITION"));
        for (q.exec(); !q.eof(); q.next()) {
            const QString tableName = q.asString(QStringLiteral("T"));
            Table& table = tables[tableName];
            const QString column = q.asString(QStringLiteral("C"));
            const QString c = quoted(column);
            table.recordNo = table.recordNo || column == QLatin1String("RECORD_NO");
            if (q.asInt(QStringLiteral("NN")) > 0)
                table.rules.push_back({c + QStringLiteral(" IS NULL"), column + QStringLiteral(" sütunu boş")});
            const int type = int(q.asInt(QStringLiteral("FT")));
            const auto date = [](const QDate& d) { return u'\'' + d.toString(Qt::ISODate) + u'\''; };
            if (type == kDate || type == kTimestamp)
                table.rules.push_back(
                    {QStringLiteral("CAST(%1 AS DATE) <> DATE %2 AND (CAST(%1 AS DATE) < DATE %3 "
                                    "OR CAST(%1 AS DATE) > DATE %4)")
                         .arg(c, date(data::kNoDate), date(data::kFirstDocumentDate), date(data::kLastDocumentDate)),
                     column + QStringLiteral(" tarihi %1-%2 dışında")
                                  .arg(data::kFirstDocumentDate.year())
                                  .arg(data::kLastDocumentDate.year())});
            // A figure the programs write within a range of its own (a
            // rate); NaN is within none.
            for (const data::StoredRange& r : data::storedRanges())
                if (tableName == QLatin1String(r.table) && column == QLatin1String(r.column)) {
                    const auto figure = [](double x) { return QString::number(x, 'g', 17); };
                    table.rules.push_back({QStringLiteral("NOT (%1 >= %2 AND %1 <= %3)")
                                               .arg(c, figure(r.range.least), figure(r.range.most)),
                                           QStringLiteral("%1 değeri %2-%3 dışında")
                                               .arg(column, QString::number(r.range.least),
                                                    QString::number(r.range.most).replace(u'.', u','))});
                }
        }
    }
    {
        platform::db::Query q(tr, QStringLiteral(
            "SELECT TRIM(rc.RDB$RELATION_NAME) AS T, TRIM(rc.RDB$CONSTRAINT_NAME) AS K, tr.RDB$TRIGGER_SOURCE AS SRC "
            "FROM RDB$RELATION_CONSTRAINTS rc "
            "JOIN RDB$CHECK_CONSTRAINTS cc ON cc.RDB$CONSTRAINT_NAME = rc.RDB$CONSTRAINT_NAME "
            "JOIN RDB$TRIGGERS tr ON tr.RDB$TRIGGER_NAME = cc.RDB$TRIGGER_NAME "
            "WHERE rc.RDB$CONSTRAINT_TYPE = 'CHECK' AND tr.RDB$TRIGGER_TYPE = 1 ORDER BY 1, 2"));
        for (q.exec(); !q.eof(); q.next()) {
            const QString source = q.asString(QStringLiteral("SRC")).trimmed();
            const qsizetype open = source.indexOf(u'(');
            const QString name = q.asString(QStringLiteral("K"));
            // A source that is no check is damage of its own: told by name.
            const QString condition = open < 0 ? QStringLiteral("1 = 1") : QStringLiteral("NOT ") + source.mid(open);
            tables[q.asString(QStringLiteral("T"))].rules.push_back({condition, name + QStringLiteral(" denetimi")});
        }
    }
    for (auto t = tables.cbegin(); t != tables.cend(); ++t) {
        if (stop())
            throw Stopped();
        if (t.value().rules.empty())
            continue;
        QStringList conditions;
        QString which = QStringLiteral("CASE");
        for (const Rule& rule : t.value().rules) {
            conditions << u'(' + rule.condition + u')';
            which += QStringLiteral(" WHEN %1 THEN '%2'").arg(rule.condition, QString(rule.what).replace(u'\'', QStringLiteral("''")));
        }
        which += QStringLiteral(" END");
        const QString sql = QStringLiteral("SELECT FIRST 1 %1 AS ROW_NO, %2 AS BROKEN FROM %3 WHERE %4")
                                .arg(t.value().recordNo ? QStringLiteral("RECORD_NO") : QStringLiteral("NULL"), which,
                                     quoted(t.key()), conditions.join(QStringLiteral(" OR ")));
        try {
            platform::db::Query q(tr, sql);
            q.exec();
            if (!q.eof()) {
                const QString row = q.isNull(QStringLiteral("ROW_NO"))
                    ? QString()
                    : QStringLiteral(" RECORD_NO ") + q.asString(QStringLiteral("ROW_NO")).trimmed() + u',';
                return Fault{t.key() + u':' + row + u' ' + q.asString(QStringLiteral("BROKEN")).trimmed(), QString()};
            }
        } catch (const platform::db::DbError& e) {
            return Fault{t.key() + QStringLiteral(" tablosunun kuralları"), e.message()};
        }
    }
    // The unique keys (primary and unique constraints, unique indices).
    struct Key {
        QString index;
        QString table;
        QStringList columns;
    };
    std::vector<Key> keys;
    {
        platform::db::Query q(tr, QStringLiteral(
            "SELECT TRIM(i.RDB$INDEX_NAME) AS IX, TRIM(i.RDB$RELATION_NAME) AS T, TRIM(s.RDB$FIELD_NAME) AS C "
            "FROM RDB$INDICES i JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = i.RDB$RELATION_NAME "
            "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = i.RDB$INDEX_NAME "
            "WHERE i.RDB$UNIQUE_FLAG = 1 AND i.RDB$EXPRESSION_BLR IS NULL AND COALESCE(i.RDB$INDEX_INACTIVE, 0) = 0 "
            "AND COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND r.RDB$VIEW_BLR IS NULL "
            "ORDER BY i.RDB$RELATION_NAME, i.RDB$INDEX_NAME, s.RDB$FIELD_POSITION"));
        for (q.exec(); !q.eof(); q.next()) {
            const QString index = q.asString(QStringLiteral("IX"));
            if (keys.empty() || keys.back().index != index)
                keys.push_back({index, q.asString(QStringLiteral("T")), {}});
            keys.back().columns << q.asString(QStringLiteral("C"));
        }
    }
    for (const Key& key : keys) {
        if (stop())
            throw Stopped();
        QStringList filled;
        QStringList same;
        for (const QString& column : key.columns) {
            filled << QStringLiteral("A.%1 IS NOT NULL").arg(quoted(column));
            same << QStringLiteral("B.%1 = A.%1").arg(quoted(column));
        }
        const bool recordNo = tables.value(key.table).recordNo;
        const QString sql =
            QStringLiteral("SELECT FIRST 1 %1 AS ROW_NO FROM %2 A WHERE %3 AND NOT EXISTS (SELECT 1 FROM %2 B "
                           "WHERE %4 AND B.RDB$DB_KEY = A.RDB$DB_KEY PLAN (B INDEX (%5))) PLAN (A NATURAL)")
                .arg(recordNo ? QStringLiteral("A.RECORD_NO") : QStringLiteral("NULL"), quoted(key.table),
                     filled.join(QStringLiteral(" AND ")), same.join(QStringLiteral(" AND ")), quoted(key.index));
        const QString what = QStringLiteral("%1: %2 anahtarı (%3)").arg(key.table, key.index, key.columns.join(QStringLiteral(", ")));
        try {
            platform::db::Query q(tr, sql);
            q.exec();
            if (!q.eof())
                return Fault{what + (q.isNull(QStringLiteral("ROW_NO"))
                                         ? QString()
                                         : QStringLiteral(", RECORD_NO ") + q.asString(QStringLiteral("ROW_NO")).trimmed())
                                 + QStringLiteral(": satır kendi anahtarıyla bulunamıyor"),
                             QString()};
        } catch (const platform::db::DbError& e) {
            return Fault{what, e.message()};
        }
    }
    return std::nullopt;
}

// What the engine runs of each table and view beside their definitions:
// the summary it keeps of each (RDB$RUNTIME), which it reads in place of
// the columns' definitions whenever it loads the table or view (each
// column's expression, the view column's source, its default, NOT NULL and
// domain check; the triggers it loads), and its record formats (how its
// stored rows are read).  A byte changed there changes what runs and none
// of the definitions.  Per column ("TABLE.COLUMN") its summary record, the
// names of its security class left out (numbered as made); per table or
// view the order and names of its columns there, the triggers it names
// (those of CHECK constraints by their constraint and kind: their names
// are numbered as made too), its current format and every format.
struct RunningCopies {
    QHash<QString, QByteArray> columns;
    QHash<QString, QByteArray> relations;
};

RunningCopies runningCopies(platform::db::Transaction& tr)
{
    // The kinds of the summary's records the digest tells apart (the
    // engine's numbering of them).
    enum : char { kFieldId = 0, kFieldName = 1, kSecurityClass = 8, kTriggerName = 9 };
    const auto piece = [](const QByteArray& bytes) { return QByteArray::number(bytes.size()) + ':' + bytes; };
    QHash<QString, QString> checkTriggers;   // trigger name -> "CONSTRAINT/KIND"
    {
        platform::db::Query q(tr, QStringLiteral(
            "SELECT TRIM(cc.RDB$TRIGGER_NAME) AS T, TRIM(rc.RDB$CONSTRAINT_NAME) || '/' || t.RDB$TRIGGER_TYPE AS K "
            "FROM RDB$RELATION_CONSTRAINTS rc "
            "JOIN RDB$CHECK_CONSTRAINTS cc ON cc.RDB$CONSTRAINT_NAME = rc.RDB$CONSTRAINT_NAME "
            "JOIN RDB$TRIGGERS t ON t.RDB$TRIGGER_NAME = cc.RDB$TRIGGER_NAME "
            "WHERE rc.RDB$CONSTRAINT_TYPE = 'CHECK'"));
        for (q.exec(); !q.eof(); q.next())
            checkTriggers.insert(q.asString(QStringLiteral("T")), q.asString(QStringLiteral("K")));
    }
    RunningCopies copies;
    {
        platform::db::Query q(tr, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) AS NAME, RDB$FORMAT AS FMT, "
                                                 "RDB$RUNTIME AS RT FROM RDB$RELATIONS "
                                                 "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        for (q.exec(); !q.eof(); q.next()) {
            const QString relation = q.asString(QStringLiteral("NAME"));
            QByteArray& whole = copies.relations[relation];
            whole += "format " + QByteArray::number(q.asInt(QStringLiteral("FMT"))) + '\n';
            QByteArray* column = nullptr;   // the record of the column read
            QByteArray columnHead;          // its number, until its name comes
            // The triggers it loads, in the order of their names: the
            // engine orders them by their own position.
            QList<QByteArray> triggers;
            for (const QByteArray& segment : q.blobSegments(QStringLiteral("RT"))) {
                const char kind = segment.isEmpty() ? char(-1) : segment.at(0);
                const QByteArray data = segment.mid(1);
                if (kind == kFieldId) {
                    column = nullptr;
                    columnHead = piece(segment);
                    whole += "column " + piece(segment);
                } else if (kind == kFieldName && !columnHead.isEmpty()) {
                    whole += piece(segment) + '\n';
                    QByteArray name = data;
                    while (name.endsWith('\0') || name.endsWith(' '))
                        name.chop(1);
                    column = &copies.columns[relation + u'.' + QString::fromUtf8(name)];
                    *column += columnHead + piece(segment);
                    columnHead.clear();
                } else if (kind == kTriggerName) {
                    column = nullptr;
                    columnHead.clear();
                    QByteArray name = data;
                    while (name.endsWith('\0') || name.endsWith(' '))
                        name.chop(1);
                    const QString check = checkTriggers.value(QString::fromUtf8(name));
                    triggers << "trigger " + (check.isEmpty() ? piece(segment) : "check " + check.toUtf8()) + '\n';
                } else if (kind == kSecurityClass) {
                    continue;
                } else if (column) {
                    *column += piece(segment);
                } else {
                    // A record of no column: the table's own, as it is.
                    whole += "other " + piece(columnHead + segment) + '\n';
                }
            }
            std::sort(triggers.begin(), triggers.end());
            for (const QByteArray& trigger : triggers)
                whole += trigger;
        }
    }
    {
        platform::db::Query q(tr, QStringLiteral(
            "SELECT TRIM(r.RDB$RELATION_NAME) AS NAME, f.RDB$FORMAT AS FMT, f.RDB$DESCRIPTOR AS D "
            "FROM RDB$FORMATS f JOIN RDB$RELATIONS r ON r.RDB$RELATION_ID = f.RDB$RELATION_ID "
            "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, 2"));
        for (q.exec(); !q.eof(); q.next()) {
            QByteArray descriptor;
            for (const QByteArray& segment : q.blobSegments(QStringLiteral("D")))
                descriptor += segment;
            copies.relations[q.asString(QStringLiteral("NAME"))] +=
                "format " + QByteArray::number(q.asInt(QStringLiteral("FMT"))) + ' ' + piece(descriptor) + '\n';
        }
    }
    return copies;
}

// The digests of what the engine runs of a database, one line each, "KIND
// NAME SHA256", by kind and name: procedures (P), functions (F), views (V:
// their select, with what the engine keeps of the view as it runs it:
// runningCopies), tables (R: what the engine keeps of the table as it runs
// it), triggers (T: their table, kind, position and state with their code;
// those of CHECK constraints are K), the columns of tables and views (C: a
// view column's expression or the table it reads, a computed column's
// expression, defaults, NOT NULL and domain checks, and the type the
// engine gives the column's values: a view column's type is what its
// readers get, whatever its expression; each as defined and as the engine
// runs it), indices (I: their table, kind, columns or expression), CHECK
// constraints (K, one line for each of their two triggers) and the
// parameters of procedures and arguments of functions (A: their type,
// default and domain check).  Everything is the code the engine runs (its
// BLR and its summaries), never the source text kept beside it.  A byte
// changed anywhere in any of it changes its line.
QStringList storedCodeDigests(platform::db::Connection& connection)
{
    platform::db::Transaction tr(connection, platform::db::TransactionParams::reader());
    // The type the engine gives a value: of the domain `field`, with the
    // collation its user `owner` may give it.
    const auto typeOf = [](const char* field, const char* owner) {
        return QStringLiteral("COALESCE(%1.RDB$FIELD_TYPE, 0) || '|' || COALESCE(%1.RDB$FIELD_SUB_TYPE, 0) || '|' "
                              "|| COALESCE(%1.RDB$FIELD_LENGTH, 0) || '|' || COALESCE(%1.RDB$FIELD_SCALE, 0) || '|' "
                              "|| COALESCE(%1.RDB$FIELD_PRECISION, 0) || '|' || COALESCE(%1.RDB$CHARACTER_SET_ID, 0) "
                              "|| '|' || COALESCE(%2.RDB$COLLATION_ID, %1.RDB$COLLATION_ID, 0)")
            .arg(QLatin1String(field), QLatin1String(owner));
    };
    struct Kind {
        QChar kind;
        QString sql;   // NAME, HEAD and the code: BLR, BLR2, ... as the kind has them
    };
    const Kind kinds[] = {
        {u'P', QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) AS NAME, '' AS HEAD, RDB$PROCEDURE_BLR AS BLR "
                              "FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS NULL "
                              "ORDER BY 1")},
        {u'F', QStringLiteral("SELECT TRIM(RDB$FUNCTION_NAME) AS NAME, '' AS HEAD, RDB$FUNCTION_BLR AS BLR "
                              "FROM RDB$FUNCTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS NULL "
                              "ORDER BY 1")},
        {u'V', QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) AS NAME, '' AS HEAD, RDB$VIEW_BLR AS BLR "
                              "FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NOT NULL AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                              "ORDER BY 1")},
        {u'T', QStringLiteral("SELECT TRIM(t.RDB$TRIGGER_NAME) AS NAME, COALESCE(TRIM(t.RDB$RELATION_NAME), '') || '|' "
                              "|| t.RDB$TRIGGER_TYPE || '|' || COALESCE(t.RDB$TRIGGER_SEQUENCE, 0) || '|' "
                              "|| COALESCE(t.RDB$TRIGGER_INACTIVE, 0) AS HEAD, t.RDB$TRIGGER_BLR AS BLR "
                              "FROM RDB$TRIGGERS t WHERE COALESCE(t.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS "
                              "(SELECT 1 FROM RDB$CHECK_CONSTRAINTS c WHERE c.RDB$TRIGGER_NAME = t.RDB$TRIGGER_NAME) "
                              "ORDER BY 1")},
        {u'C', QStringLiteral("SELECT TRIM(rf.RDB$RELATION_NAME) || '.' || TRIM(rf.RDB$FIELD_NAME) AS NAME, "
                              "COALESCE(rf.RDB$VIEW_CONTEXT, -1) || '|' || COALESCE(TRIM(rf.RDB$BASE_FIELD), '') || '|' "
                              "|| COALESCE(rf.RDB$NULL_FLAG, 0) || '|' || COALESCE(f.RDB$NULL_FLAG, 0) || '|' || ")
                              + typeOf("f", "rf") + QStringLiteral(" AS HEAD, "
                              "f.RDB$COMPUTED_BLR AS BLR, rf.RDB$DEFAULT_VALUE AS BLR2, f.RDB$DEFAULT_VALUE AS BLR3, "
                              "f.RDB$VALIDATION_BLR AS BLR4 "
                              "FROM RDB$RELATION_FIELDS rf JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
                              "LEFT JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                              "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1")},
        {u'I', QStringLiteral("SELECT TRIM(i.RDB$INDEX_NAME) AS NAME, TRIM(i.RDB$RELATION_NAME) || '|' "
                              "|| COALESCE(i.RDB$UNIQUE_FLAG, 0) || '|' || COALESCE(i.RDB$INDEX_TYPE, 0) || '|' "
                              "|| COALESCE(TRIM(i.RDB$FOREIGN_KEY), '') AS HEAD, i.RDB$EXPRESSION_BLR AS BLR "
                              "FROM RDB$INDICES i JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = i.RDB$RELATION_NAME "
                              "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1")},
        {u'K', QStringLiteral("SELECT TRIM(rc.RDB$CONSTRAINT_NAME) || '/' || t.RDB$TRIGGER_TYPE AS NAME, "
                              "TRIM(rc.RDB$RELATION_NAME) AS HEAD, t.RDB$TRIGGER_BLR AS BLR "
                              "FROM RDB$RELATION_CONSTRAINTS rc "
                              "JOIN RDB$CHECK_CONSTRAINTS cc ON cc.RDB$CONSTRAINT_NAME = rc.RDB$CONSTRAINT_NAME "
                              "JOIN RDB$TRIGGERS t ON t.RDB$TRIGGER_NAME = cc.RDB$TRIGGER_NAME "
                              "WHERE rc.RDB$CONSTRAINT_TYPE = 'CHECK' ORDER BY 1")},
        {u'A', QStringLiteral("SELECT TRIM(p.RDB$PROCEDURE_NAME) || '.' || TRIM(p.RDB$PARAMETER_NAME) AS NAME, "
                              "p.RDB$PARAMETER_TYPE || '|' || p.RDB$PARAMETER_NUMBER || '|' "
                              "|| COALESCE(p.RDB$NULL_FLAG, 0) || '|' || COALESCE(p.RDB$PARAMETER_MECHANISM, 0) || '|' "
                              "|| COALESCE(TRIM(p.RDB$RELATION_NAME), '') || '|' || COALESCE(TRIM(p.RDB$FIELD_NAME), '') "
                              "|| '|' || ") + typeOf("f", "p") + QStringLiteral(" AS HEAD, "
                              "p.RDB$DEFAULT_VALUE AS BLR, f.RDB$DEFAULT_VALUE AS BLR2, f.RDB$VALIDATION_BLR AS BLR3 "
                              "FROM RDB$PROCEDURE_PARAMETERS p LEFT JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = p.RDB$FIELD_SOURCE "
                              "WHERE COALESCE(p.RDB$SYSTEM_FLAG, 0) = 0 AND p.RDB$PACKAGE_NAME IS NULL "
                              "UNION ALL "
                              "SELECT TRIM(a.RDB$FUNCTION_NAME) || '.' || COALESCE(TRIM(a.RDB$ARGUMENT_NAME), "
                              "a.RDB$ARGUMENT_POSITION), 'F|' || a.RDB$ARGUMENT_POSITION || '|' "
                              "|| COALESCE(a.RDB$NULL_FLAG, 0) || '|' || COALESCE(a.RDB$ARGUMENT_MECHANISM, 0) || '|' "
                              "|| COALESCE(a.RDB$MECHANISM, 0) || '|' || COALESCE(TRIM(a.RDB$RELATION_NAME), '') || '|' "
                              "|| COALESCE(TRIM(a.RDB$FIELD_NAME), '') || '|' || COALESCE(a.RDB$FIELD_TYPE, 0) || '|' "
                              "|| COALESCE(a.RDB$FIELD_SCALE, 0) || '|' || COALESCE(a.RDB$FIELD_LENGTH, 0) || '|' "
                              "|| COALESCE(a.RDB$FIELD_SUB_TYPE, 0) || '|' || COALESCE(a.RDB$FIELD_PRECISION, 0) || '|' "
                              "|| COALESCE(a.RDB$CHARACTER_SET_ID, 0) || '|' || ") + typeOf("f", "a") + QStringLiteral(", "
                              "a.RDB$DEFAULT_VALUE, f.RDB$DEFAULT_VALUE, f.RDB$VALIDATION_BLR "
                              "FROM RDB$FUNCTION_ARGUMENTS a LEFT JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = a.RDB$FIELD_SOURCE "
                              "WHERE COALESCE(a.RDB$SYSTEM_FLAG, 0) = 0 AND a.RDB$PACKAGE_NAME IS NULL ORDER BY 1")},
    };
    // The columns of each index, in their order.
    QHash<QString, QString> segments;
    {
        platform::db::Query q(tr, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) AS NAME, TRIM(RDB$FIELD_NAME) AS COL "
                                                 "FROM RDB$INDEX_SEGMENTS ORDER BY RDB$INDEX_NAME, RDB$FIELD_POSITION"));
        for (q.exec(); !q.eof(); q.next())
            segments[q.asString(QStringLiteral("NAME"))] += q.asString(QStringLiteral("COL")) + u',';
    }
    const RunningCopies running = runningCopies(tr);
    const QString codes[] = {QStringLiteral("BLR"), QStringLiteral("BLR2"), QStringLiteral("BLR3"),
                             QStringLiteral("BLR4")};
    // A piece of code: a missing piece and an empty one read apart.
    const auto addCode = [](QCryptographicHash& sum, const QByteArray* bytes) {
        sum.addData(bytes ? QByteArrayView("\n+") : QByteArrayView("\n-"));
        if (bytes) {
            sum.addData(QByteArray::number(bytes->size()) + ':');
            sum.addData(*bytes);
        }
    };
    const auto runningCopy = [](const QHash<QString, QByteArray>& copies, const QString& name) {
        const auto found = copies.constFind(name);
        return found == copies.cend() ? nullptr : &found.value();
    };
    QStringList lines;
    const auto line = [&lines](QChar kind, const QString& name, QCryptographicHash& sum) {
        lines << QStringLiteral("%1 %2 %3").arg(kind, name, QString::fromLatin1(sum.result().toHex()));
    };
    for (const Kind& k : kinds) {
        platform::db::Query q(tr, k.sql);
        for (q.exec(); !q.eof(); q.next()) {
            const QString name = q.asString(QStringLiteral("NAME"));
            QCryptographicHash sum(QCryptographicHash::Sha256);
            sum.addData(q.asString(QStringLiteral("HEAD")).toUtf8());
            if (k.kind == u'I')
                sum.addData(QStringLiteral("|%1").arg(segments.value(name)).toUtf8());
            for (const QString& column : codes) {
                if (q.columnIndex(column) < 0)
                    break;
                const QVariant code = q.value(column);
                const QByteArray bytes =
                    code.typeId() == QMetaType::QString ? code.toString().toUtf8() : code.toByteArray();
                addCode(sum, q.isNull(column) ? nullptr : &bytes);
            }
            // As the engine runs it.
            if (k.kind == u'C')
                addCode(sum, runningCopy(running.columns, name));
            else if (k.kind == u'V')
                addCode(sum, runningCopy(running.relations, name));
            line(k.kind, name, sum);
        }
    }
    // The tables, as the engine runs them.
    {
        platform::db::Query q(tr, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) AS NAME FROM RDB$RELATIONS "
                                                 "WHERE RDB$VIEW_BLR IS NULL AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                                 "ORDER BY 1"));
        for (q.exec(); !q.eof(); q.next()) {
            const QString name = q.asString(QStringLiteral("NAME"));
            QCryptographicHash sum(QCryptographicHash::Sha256);
            addCode(sum, runningCopy(running.relations, name));
            line(u'R', name, sum);
        }
    }
    return lines;
}

// A digest line's parts: its kind letter, the object's name (which may hold
// blanks) and its digest.
struct CodeLine {
    QChar kind;
    QString name;
    QString digest;
};
std::optional<CodeLine> codeLine(const QString& line)
{
    static const QRegularExpression form(QStringLiteral("^([A-Z]) (\\S.*) ([0-9a-f]{64})$"));
    const QRegularExpressionMatch m = form.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    return CodeLine{m.captured(1).at(0), m.captured(2), m.captured(3)};
}

// A piece of what the engine runs, in Turkish: "NAME yordamı".
QString codeName(const CodeLine& line)
{
    switch (line.kind.unicode()) {
    case u'P':
        return line.name + QStringLiteral(" yordamı");
    case u'F':
        return line.name + QStringLiteral(" işlevi");
    case u'V':
        return line.name + QStringLiteral(" görünümü");
    case u'R':
        return line.name + QStringLiteral(" tablosu");
    case u'C':
        return line.name + QStringLiteral(" sütunu");
    case u'I':
        return line.name + QStringLiteral(" dizini");
    case u'K':
        return line.name.section(u'/', 0, 0) + QStringLiteral(" denetim kısıtı");
    case u'A':
        return line.name + QStringLiteral(" parametresi");
    default:
        return line.name + QStringLiteral(" tetikleyicisi");
    }
}

// The digests file of this version's stored code: the digest lines, then
// "# " and the SHA-256 of those lines (each ended by a line feed), so that
// a file changed by one character is told as damaged rather than taken for
// this version's code.  Line ends of either kind read alike.
QByteArray storedCodeFileText(const QStringList& lines)
{
    const QByteArray body = lines.join(u'\n').toUtf8() + '\n';
    return body + "# " + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n';
}

// The digest lines of a digests file; nothing, with `why` set, when it
// cannot be read or is not whole.
std::optional<QStringList> readStoredCodeFile(const QString& path, QString* why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("%1 okunamadı: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return std::nullopt;
    }
    QStringList lines;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.isEmpty())
            lines << line;
    }
    const QString sumLine = lines.isEmpty() ? QString() : lines.takeLast();
    const QByteArray body = lines.join(u'\n').toUtf8() + '\n';
    bool whole = sumLine == QStringLiteral("# ")
        + QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex());
    for (const QString& line : lines)
        whole = whole && codeLine(line).has_value();
    if (!whole) {
        *why = QStringLiteral("%1 bozuk (içeriği kendi sağlama toplamıyla tutmuyor).").arg(QDir::toNativeSeparators(path));
        return std::nullopt;
    }
    return lines;
}

// The first piece of the copy's code that is the same in none of the
// codes it may have (this version's, the books'): changed, missing or not
// in any of them.  A piece one of them has and the copy has alike, or none
// of them has and the copy neither, is as it should be.
struct CodeDifference {
    QString kind;   // "differs", "missing", "extra"
    QString what;
};
std::optional<CodeDifference> differenceFrom(const std::vector<QStringList>& references, const QStringList& copy)
{
    using Keyed = QMap<QString, QString>;   // "KIND NAME" -> the digest line
    const auto keyed = [](const QStringList& lines) {
        Keyed byKey;
        for (const QString& line : lines)
            if (const std::optional<CodeLine> l = codeLine(line))
                byKey.insert(l->kind + u' ' + l->name, line);
        return byKey;
    };
    std::vector<Keyed> theirs;
    for (const QStringList& reference : references)
        theirs.push_back(keyed(reference));
    const Keyed ours = keyed(copy);
    QStringList keys = ours.keys();
    for (const Keyed& reference : theirs)
        keys += reference.keys();
    keys.removeDuplicates();
    // Told in the order of the kinds: a procedure or a view before its
    // columns and indices.
    const QString order = QStringLiteral("PFVRTCIKA");
    std::sort(keys.begin(), keys.end(), [&order](const QString& a, const QString& b) {
        const qsizetype ra = order.indexOf(a.at(0));
        const qsizetype rb = order.indexOf(b.at(0));
        return ra != rb ? ra < rb : platform::text::compareTurkish(a, b) < 0;
    });
    for (const QString& key : keys) {
        const QString line = ours.value(key);
        bool alike = false;
        QString known;
        for (const Keyed& reference : theirs) {
            alike = alike || reference.value(key) == line;
            if (known.isEmpty())
                known = reference.value(key);
        }
        if (alike)
            continue;
        const QString what = codeName(*codeLine(line.isEmpty() ? known : line));
        if (line.isEmpty())
            return CodeDifference{QStringLiteral("missing"), what};
        if (known.isEmpty())
            return CodeDifference{QStringLiteral("extra"), what};
        return CodeDifference{QStringLiteral("differs"), what};
    }
    return std::nullopt;
}

// The check run in the process of its own (runCopyCheck): its answer.
// "denetim" compares the copy's code at the programs' version with this
// version's (the digests file `storedCode`) and the books' in use
// (`books`, when it opens) before any of it is loaded, then runs the
// books' own checks; "yukleme" (a copy whose checksum matched) only loads it
// and reads every table; "yukleme-defter" (one a technician took on with
// different code) loads, reads and runs the books' checks.
QJsonObject checkedCopy(const QString& what, const QString& file, const QString& password, const QString& books,
                        const QString& storedCode)
{
    QJsonObject answer;
    const auto fault = [&answer](const QString& kind, const QString& object, const QString& detail) {
        answer.insert(QStringLiteral("fault"), kind);
        answer.insert(QStringLiteral("what"), object);
        answer.insert(QStringLiteral("detail"), detail);
        return answer;
    };
    int version = 0;
    try {
        version = openedVersion(file, password);
    } catch (const platform::db::DbError& e) {
        return fault(QStringLiteral("open"), QString(), e.message());
    }
    answer.insert(QStringLiteral("version"), version);
    if (what != QLatin1String("denetim") && what != QLatin1String("yukleme") && what != QLatin1String("yukleme-defter"))
        return answer;
    const auto never = [] { return false; };
    try {
        // Damaged code may bring the engine down as it loads: compared
        // first.  An older backup is upgraded, which makes its code afresh.
        if (what == QLatin1String("denetim") && version == data::programSchemaVersion()) {
            platform::db::Connection connection(adminConnection(file, password));
            const QStringList theirs = storedCodeDigests(connection);
            std::vector<QStringList> references;
            QStringList compared;
            QStringList unread;
            QString why;
            if (std::optional<QStringList> ours = readStoredCodeFile(storedCode, &why)) {
                references.push_back(*ours);
                compared << QStringLiteral("programs");
            } else {
                unread << why;
            }
            // The books in use are opened only when this version's code
            // is not the copy's (an update on them, or damage).
            std::optional<CodeDifference> difference =
                references.empty() ? std::optional<CodeDifference>(CodeDifference{}) : differenceFrom(references, theirs);
            // Read from a copy of their bytes: an attachment to the books
            // themselves would write their header, and a refused restore
            // leaves them as they were, byte for byte.
            if (difference && !books.isEmpty() && QFileInfo::exists(books)) {
                const QString read = booksReadCopy(file);
                QFile::remove(read);
                QString error;
                int number = 0;
                data::BackupChecksum sum;
                try {
                    if (!copyWhole(books, read, books, &error, &number, {}, sum, never))
                        throw platform::db::DbError(error, 0, {});
                    platform::db::Connection inUse(adminConnection(read, password));
                    references.push_back(storedCodeDigests(inUse));
                    compared << QStringLiteral("books");
                    difference = differenceFrom(references, theirs);
                } catch (const platform::db::DbError& e) {
                    unread << QStringLiteral("%1 okunamadı: %2").arg(QDir::toNativeSeparators(books), e.message());
                    answer.insert(QStringLiteral("booksUnread"), true);
                }
                QFile::remove(read);
            }
            answer.insert(QStringLiteral("compared"), compared.join(u','));
            if (references.empty())
                return fault(QStringLiteral("nocode"), QString(), unread.join(u'\n'));
            if (difference)
                return fault(difference->kind, difference->what, unread.join(u'\n'));
        }
        if (const auto bad = unloadableCode(file, password, never))
            return fault(QStringLiteral("code"), bad->what, bad->engineText);
        if (const auto bad = unreadableTable(file, password, never))
            return fault(QStringLiteral("table"), bad->what, bad->engineText);
        // The books' own checks, of the programs' version (an older
        // backup's running totals are made afresh by its upgrade), for a
        // backup not known as made: one whose checksum matched goes in as
        // the programs made it.
        if (what != QLatin1String("yukleme") && version == data::programSchemaVersion()) {
            // Each row against the keys, checks and ranges of the books'
            // structure, then the running totals against the rows.
            if (const auto bad = brokenRows(file, password, never))
                return fault(QStringLiteral("rows"), bad->what, bad->engineText);
            if (const auto bad = disagreeingBooks(file, password))
                return fault(QStringLiteral("books"), bad->what, bad->engineText);
        }
    } catch (const platform::db::DbError& e) {
        return fault(QStringLiteral("open"), QString(), e.message());
    }
    return answer;
}

// How long the engine's validation of a file of `bytes` may take: two
// minutes, and one more for every 128 MiB.
std::chrono::seconds validationLimit(qint64 bytes)
{
    return std::chrono::seconds(120 + 60 * (bytes / (qint64(128) << 20)));
}

// Runs the check `what` of the copy in a process of its own (runCopyCheck)
// and answers what it found.  ServiceStopped when `stop` ended it,
// ServiceTimedOut past `limit`, DbError when it could not run or died
// without an answer (the engine brought down by the copy).
QJsonObject checkCopy(const QString& what, const QString& copy, const QString& password,
                      std::chrono::seconds limit, const std::function<bool()>& stop, const QStringList& more = {})
{
    const QString checker = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ZELP_RESTORE"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), data::kBackupUser);
    env.insert(QStringLiteral("ISC_PASSWORD"), password);
    const platform::os::ToolRun run =
        platform::os::runTool(checker, QStringList{QString::fromLatin1(kCopyCheckSwitch), what, copy} + more, env, limit,
                              stop, platform::os::kUncheckedDatabaseMemory);
    const QString where = QDir::toNativeSeparators(copy);
    switch (run.end) {
    case platform::os::ToolRun::End::Stopped:
        throw platform::db::ServiceStopped(QStringLiteral("%1: denetim durduruldu.").arg(where));
    case platform::os::ToolRun::End::TimedOut:
        throw platform::db::ServiceTimedOut(
            QStringLiteral("%1: %2 saniye içinde bitmedi.").arg(where).arg(limit.count()));
    case platform::os::ToolRun::End::NotStarted:
        throw platform::db::DbError(QDir::toNativeSeparators(checker) + QStringLiteral(": ") + run.error, 0, {});
    case platform::os::ToolRun::End::Crashed:
    case platform::os::ToolRun::End::Finished:
        break;
    }
    for (const QByteArray& line : run.output.split('\n')) {
        const QJsonDocument answer = QJsonDocument::fromJson(line.trimmed());
        if (run.end == platform::os::ToolRun::End::Finished && answer.isObject())
            return answer.object();
    }
    throw platform::db::DbError(QStringLiteral("%1: denetim yarıda kesildi.\n").arg(where)
                                    + QString::fromLocal8Bit(run.output).trimmed(),
                                0, {});
}

data::Outcome failed(const QString& message, const QString& detail)
{
    return data::Outcome::failed(data::Check::error(message).withDetail(detail));
}

data::Outcome refused(const QString& message, const QString& detail)
{
    return data::Outcome::refused(data::Check::error(message).withDetail(detail));
}

data::Outcome stopped()
{
    data::Outcome out = data::Outcome::unchanged();
    data::Check told = data::Check::error(kRestoreStoppedText);
    told.kind = data::CheckKind::Information;
    out.check = told;
    return out;
}

// The database shut down, by a stopped upgrade or by hand.
data::Outcome refusedShutDown(const QString& database, const QString& detail)
{
    if (QFileInfo::exists(upgradeJournal(database)))
        return refused(QStringLiteral("Veritabanı kapalı: yükseltmesi yarıda kaldı (scripts/upgrade-database). Önce "
                                      "scripts/upgrade-database komutunu yeniden çalıştırınız. Veritabanı "
                                      "değiştirilmedi."),
                       detail);
    return refused(QStringLiteral("Veritabanı kapatılmış (gfix -shut): programlar ona bağlanamıyor. Kapatan iş "
                                  "bitince ya da \"gfix -online normal %1\" komutuyla açıldıktan sonra yeniden "
                                  "deneyiniz. Veritabanı değiştirilmedi.")
                       .arg(QDir::toNativeSeparators(database)),
                   detail);
}

// A copy's code the same in none of the codes it may have, told as
// different code (not as damage: an update the books went through, or
// damage, may make it), with the piece named; nothing for another answer.
std::optional<QString> differentCodeText(const QJsonObject& answer)
{
    const QString fault = answer.value(QStringLiteral("fault")).toString();
    const QString what = answer.value(QStringLiteral("what")).toString();
    const QStringList compared = answer.value(QStringLiteral("compared")).toString().split(u',', Qt::SkipEmptyParts);
    if (fault == QLatin1String("nocode"))
        return QStringLiteral("Seçilen yedeğin kayıtlı kodu karşılaştırılamadı: programların kod özeti "
                              "(ZELP_RESTORE.kod) yok ya da bozuk, kullanılan veritabanı da yok ya da açılamadı; "
                              "yedeğin sağlama toplamı da yok ya da tutmuyor.");
    const bool programs = compared.contains(QStringLiteral("programs"));
    const bool books = compared.contains(QStringLiteral("books"));
    // Where the piece is as it should be: "programların bu sürümünde",
    // "kullanılan veritabanında" or both.
    const QString in = programs && books
        ? QStringLiteral("programların bu sürümünde de kullanılan veritabanında da")
        : programs ? QStringLiteral("programların bu sürümünde") : QStringLiteral("kullanılan veritabanında");
    const QString from = programs && books
        ? QStringLiteral("programların bu sürümündekinden de kullanılan veritabanındakinden de")
        : programs ? QStringLiteral("programların bu sürümündekinden") : QStringLiteral("kullanılan veritabanındakinden");
    QString how;
    if (fault == QLatin1String("differs"))
        how = QStringLiteral("yedekteki %1, %2 farklı.").arg(what, from);
    else if (fault == QLatin1String("missing"))
        how = QStringLiteral("%1 %2 var, yedekte yok.").arg(what, in);
    else if (fault == QLatin1String("extra"))
        how = QStringLiteral("yedekte %1 olmayan %2 var.").arg(in, what);
    else
        return std::nullopt;
    QString text = QStringLiteral("Seçilen yedeğin kayıtlı kodu farklı: ") + how
        + QStringLiteral(" Yedek başka bir güncellemeden geçmiş ya da bozulmuş olabilir.");
    if (answer.value(QStringLiteral("booksUnread")).toBool())
        text += QStringLiteral(" Kullanılan veritabanının kodu okunamadı (ona bağlı bir program açıksa kapatıp "
                               "yeniden deneyiniz).");
    return text;
}

data::Outcome refusedAttached(int others)
{
    return refused(QStringLiteral("Veritabanına bağlı %1 program var (MON$ATTACHMENTS). Önce E_VORN ve "
                                  "diğer programları kapatınız. Veritabanı değiştirilmedi.")
                       .arg(others),
                   QString());
}

}  // namespace backup_restore

const QString kRestoreStoppedText = QStringLiteral("Geri yükleme durduruldu. Veritabanı değiştirilmedi.");

const QString kDifferentCodeSwitch = QStringLiteral("--farkli-kod");

const QString kDifferentCodeWayOn = QStringLiteral(
    "Yedeğin kodu bir güncellemeden geliyorsa aynı güncellemeyi önce kullanılan veritabanına uygulayınız; yedeğin "
    "kodunu bilen bir teknisyen ZELP_RESTORE programını --farkli-kod seçeneğiyle başlatıp onu yine de geri "
    "yükleyebilir (bütün öteki denetimler yapılır).");

QString restoreBackupFolder(const QString& programFolder)
{
    const platform::ini::IniFile ini(QDir(programFolder).filePath(QStringLiteral("ZELP.INI")));
    return ini.readString(QStringLiteral("Z.E.L.P."), QStringLiteral("YEDEKPATH"), data::defaultBackupFolder());
}

QStringList backupFolderEntries(const QString& folder)
{
    const QDir dir(folder);
    QStringList entries;
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        entries << u'[' + sub + u']';
    for (const QString& file : dir.entryList(QDir::Files, QDir::Name))
        if (data::isBackupName(file))
            entries << file;
    return entries;
}

QString oldDatabaseName(const QDateTime& when) { return QStringLiteral("eski") + data::backupFileName(when); }

QString oldDatabasePath(const QString& database, const QDateTime& when)
{
    return QDir(QFileInfo(database).path()).filePath(oldDatabaseName(when));
}

QString restoreWorkFile(const QString& database) { return database + QStringLiteral(".restore.part"); }

QString restoreDatabasePath(const QString& programFolder)
{
    const QString found = data::defaultDatabasePath(programFolder);
    if (QFileInfo::exists(found))
        return found;
    return QDir(programFolder).filePath(QStringLiteral("ZELPDATA.GDB"));
}

QString storedCodeFile(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("ZELP_RESTORE.kod"));
}

int runCopyCheck(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4 || argc > 6)
        return 2;
    const QString what = QString::fromLatin1(argv[2]);
    const QString file = QFile::decodeName(argv[3]);
    const QString password = qEnvironmentVariable("ISC_PASSWORD");
    // The digests of a database made from db/, for the programs (the build).
    if (what == QLatin1String("ozet") && argc == 5) {
        platform::db::Connection connection(backup_restore::adminConnection(file, password));
        QSaveFile out(QFile::decodeName(argv[4]));
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        out.write(backup_restore::storedCodeFileText(backup_restore::storedCodeDigests(connection)));
        return out.commit() ? 0 : 1;
    }
    // For the tests: a check that waits without end and lets no
    // termination signal end it, as the engine may on a damaged file (the
    // full check, or the one ZELP_RESTORE_CHECK_HOLD_STEP names).
    const QString hold = qEnvironmentVariable("ZELP_RESTORE_CHECK_HOLD");
    const QString holdStep = qEnvironmentVariable("ZELP_RESTORE_CHECK_HOLD_STEP", QStringLiteral("denetim"));
    const bool held = what == holdStep || (holdStep == QLatin1String("denetim") && what.startsWith(QLatin1String("yukleme")));
    if (held && !hold.isEmpty()) {
        for (const int signo : {SIGTERM, SIGINT, SIGHUP})
            ::signal(signo, SIG_IGN);
        QSaveFile pid(hold);
        if (pid.open(QIODevice::WriteOnly)) {
            pid.write(QByteArray::number(qint64(::getpid())) + '\n');
            pid.commit();
        }
        for (;;)
            ::pause();
    }
    // "denetim" COPY BOOKS DIGESTS: the books in use (may be missing) and
    // this version's digests file.
    const QJsonObject answer = backup_restore::checkedCopy(what, file, password,
                                                           argc > 4 ? QFile::decodeName(argv[4]) : QString(),
                                                           argc > 5 ? QFile::decodeName(argv[5]) : QString());
    std::printf("%s\n", QJsonDocument(answer).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    return 0;
}

void undoStoppedRestore(const QString& database, const QString& adminPassword)
{
    const int lock = backup_restore::lockFolder(database);
    if (lock < 0)
        return;
    backup_restore::undoStoppedRestoreLocked(database, adminPassword);
    ::close(lock);
}

QString olderBackupMessage(int backupVersion, const QString& database)
{
    return QStringLiteral("Seçilen yedek programın bu sürümünden eski bir veritabanı (yedeğin sürümü %1, gereken "
                          "sürüm %2).\r\nGeri yüklenirse programlar onu açmaz: geri yüklemeden sonra bütün "
                          "programları kapatıp şu komutla yükseltiniz:\r\n%3 %4")
        .arg(backupVersion)
        .arg(data::programSchemaVersion())
        .arg(data::kUpgradeCommand, QDir::toNativeSeparators(database));
}

BackupRestore::BackupRestore(QString backup, QString database, QString adminPassword)
    : m_backup(std::move(backup)),
      m_database(std::move(database)),
      m_password(std::move(adminPassword)),
      m_work(restoreWorkFile(m_database)),
      m_storedCode(storedCodeFile(QCoreApplication::applicationDirPath()))
{
}

BackupRestore::~BackupRestore()
{
    if (m_copied)
        QFile::remove(m_work);
    if (m_folderLock >= 0)
        ::close(m_folderLock);
}

void BackupRestore::step(RestoreStep s) const
{
    if (m_step)
        m_step(s);
}

data::Outcome BackupRestore::copy(const std::function<void(qint64, qint64)>& progress)
{
    using namespace backup_restore;
    // Books the engine cannot open where they are take no backup either.
    if (platform::db::pathTakenForServer(m_database))
        return refused(platform::db::colonPathText(m_database), QString());
    if (m_folderLock < 0)
        m_folderLock = lockFolder(m_database);
    if (m_folderLock < 0)
        return refused(QStringLiteral("Veritabanının klasöründe başka bir geri yükleme ya da yükseltme "
                                      "(scripts/upgrade-database) sürüyor. O bitince yeniden deneyiniz. Veritabanı "
                                      "değiştirilmedi."),
                       QDir::toNativeSeparators(QFileInfo(m_database).absolutePath()));
    QFile::remove(m_work);
    undoStoppedRestoreLocked(m_database, m_password);
    step(RestoreStep::Copy);
    // The copy is a copy of the books: it takes the rights of the database
    // it replaces (a missing one: of the backup) from its first byte.
    const QString rights = QFileInfo::exists(m_database) ? m_database : m_backup;
    QString error;
    int number = 0;
    data::BackupChecksum sum;
    if (!copyWhole(m_backup, m_work, rights, &error, &number, progress, sum, [this] { return stopRequested(); })) {
        QFile::remove(m_work);
        if (number == ECANCELED)
            return stopped();
        if (number == ENOSPC || number == EDQUOT)
            return failed(QStringLiteral("Yedek dosyası kopyalanamadı: disk dolu. Veritabanı değiştirilmedi; "
                                         "veritabanının diskinde yer açıp yeniden deneyiniz."),
                          error);
        return failed(QStringLiteral("Yedek dosyası kopyalanamadı. Veritabanı değiştirilmedi."), error);
    }
    m_copied = true;
    // The checksum written when the backup was made, before the copy is
    // opened: the programs' backups are read-only databases that no
    // program changes by opening them, so a byte changed since then
    // anywhere in the file is damage, and the backup is refused.
    const std::optional<QString> recorded = data::recordedBackupChecksum(m_backup);
    m_verified = recorded && *recorded == sum.hex();
    if (recorded && *recorded != sum.hex()) {
        m_copied = false;
        QFile::remove(m_work);
        const QString checksum = data::backupChecksumPath(m_backup);
        const QString format = QStringLiteral("dd.MM.yyyy hh:mm:ss");
        return refused(QStringLiteral("Seçilen yedek bozuk: baytları, alındığında yanına yazılan sağlama toplamıyla "
                                      "(%1) tutmuyor. Yedek alındıktan sonra değişmiş; geri yüklenmez. Başka bir "
                                      "yedek seçiniz. Veritabanı değiştirilmedi.")
                           .arg(QFileInfo(checksum).fileName()),
                       QStringLiteral("%1: %2 (%3)\nYedeğin şimdiki sağlama toplamı: %4 (dosya en son %5 tarihinde "
                                      "değişmiş)")
                           .arg(QDir::toNativeSeparators(checksum), *recorded,
                                QFileInfo(checksum).lastModified().toString(format), sum.hex(),
                                QFileInfo(m_backup).lastModified().toString(format)));
    }
    m_verified = recorded.has_value();
    return openCopy();
}

data::Outcome BackupRestore::openCopy()
{
    using namespace backup_restore;
    const auto notOpened = [this](const QString& detail) {
        m_copied = false;
        QFile::remove(m_work);
        return refused(QStringLiteral("Seçilen yedek bir ZELP veritabanı olarak açılamadı. Veritabanı değiştirilmedi."),
                       detail);
    };
    QJsonObject answer;
    try {
        answer = checkCopy(QStringLiteral("surum"), m_work, m_password, validationLimit(QFileInfo(m_work).size()),
                           [this] { return stopRequested(); });
    } catch (const platform::db::ServiceStopped&) {
        m_copied = false;
        QFile::remove(m_work);
        return stopped();
    } catch (const platform::db::DbError& e) {
        return notOpened(e.message());
    }
    if (answer.contains(QStringLiteral("fault")))
        return notOpened(answer.value(QStringLiteral("detail")).toString());
    const int version = answer.value(QStringLiteral("version")).toInt();
    // Books of a later version than the programs (or a version damaged
    // upwards): these programs would work on a structure they do not know.
    if (version > data::programSchemaVersion()) {
        m_copied = false;
        QFile::remove(m_work);
        return refused(QStringLiteral("Seçilen yedeğin sürümü (%1) programların bu sürümünden (%2) yeni: bu "
                                      "programlarla geri yüklenemez. Veritabanı değiştirilmedi.")
                           .arg(version)
                           .arg(data::programSchemaVersion()),
                       QDir::toNativeSeparators(m_backup));
    }
    m_version = version;
    return data::Outcome::writtenAs(0);
}

std::optional<data::Outcome> BackupRestore::refusedCopy()
{
    using namespace backup_restore;
    const auto stop = [this] { return stopRequested(); };
    // A backup whose pages were damaged may still open and read its first
    // rows: the engine checks every page, the stored code is loaded and
    // every table is read, before the current file is touched.
    const QString damaged = QStringLiteral("Seçilen yedek bozuk: veritabanı denetiminde hatalar bulundu. "
                                           "Veritabanı değiştirilmedi.");
    // The engine may wait on a damaged file without end: a validation that
    // has not ended in its time refuses the backup like a damaged one.
    const std::chrono::seconds limit = validationLimit(QFileInfo(m_work).size());
    try {
        const QStringList report =
            platform::db::Services(m_work, data::kBackupUser, m_password).validate(limit, stop);
        if (!report.isEmpty())
            return refused(damaged, report.join(u'\n'));
    } catch (const platform::db::ServiceStopped&) {
        return stopped();
    } catch (const platform::db::ServiceToolMissing& e) {
        return failed(QStringLiteral("Veritabanı denetim aracı %1 bu bilgisayarda yok: %2 paketini kurunuz "
                                     "(apt-get install %2). Yedek denetlenemedi. Veritabanı değiştirilmedi.")
                          .arg(e.tool(), e.package()),
                      e.message());
    } catch (const platform::db::ServiceTimedOut& e) {
        return refused(QStringLiteral("Seçilen yedek bozuk ya da denetlenemiyor: veritabanı denetimi %1 saniyede "
                                      "bitmedi. Veritabanı değiştirilmedi.")
                           .arg(limit.count()),
                       e.message());
    } catch (const platform::db::DbError& e) {
        return refused(damaged, e.message());
    }
    // Then, in a process of its own that "Vazgeç", Esc or a signal ends at
    // once: the stored code compared (a backup whose checksum matched is
    // the programs' own, as they made it: its code is theirs), loaded, and
    // every table read.
    const auto run = [&](const QString& what, const QStringList& more) -> std::variant<QJsonObject, data::Outcome> {
        try {
            return checkCopy(what, m_work, m_password, limit, stop, more);
        } catch (const platform::db::ServiceStopped&) {
            return stopped();
        } catch (const platform::db::ServiceTimedOut& e) {
            return refused(QStringLiteral("Seçilen yedek bozuk ya da denetlenemiyor: denetimi %1 saniyede bitmedi. "
                                          "Veritabanı değiştirilmedi.")
                               .arg(limit.count()),
                           e.message());
        } catch (const platform::db::DbError& e) {
            return refused(damaged, e.message());
        }
    };
    const QString books = QFileInfo::exists(m_database) ? m_database : QString();
    std::variant<QJsonObject, data::Outcome> checked =
        m_verified ? run(QStringLiteral("yukleme"), {}) : run(QStringLiteral("denetim"), {books, m_storedCode});
    // The copy of the books in use a check stopped or killed did not remove.
    QFile::remove(booksReadCopy(m_work));
    if (auto* outcome = std::get_if<data::Outcome>(&checked))
        return *outcome;
    QJsonObject answer = std::get<QJsonObject>(checked);
    if (std::optional<QString> different = differentCodeText(answer)) {
        if (!m_allowDifferentCode)
            return refused(*different + QStringLiteral(" Veritabanı değiştirilmedi.\r\n") + kDifferentCodeWayOn,
                           answer.value(QStringLiteral("detail")).toString());
        // Taken on by the technician: loaded and read all the same.
        m_differentCode = *different;
        checked = run(QStringLiteral("yukleme-defter"), {});
        if (auto* outcome = std::get_if<data::Outcome>(&checked))
            return *outcome;
        answer = std::get<QJsonObject>(checked);
    }
    const QString fault = answer.value(QStringLiteral("fault")).toString();
    const QString what = answer.value(QStringLiteral("what")).toString();
    const QString detail = answer.value(QStringLiteral("detail")).toString();
    if (fault.isEmpty())
        return std::nullopt;
    const QHash<QString, QString> refusals{
        {QStringLiteral("code"), QStringLiteral("Seçilen yedek bozuk: %1 yüklenemedi.")},
        {QStringLiteral("table"), QStringLiteral("Seçilen yedek bozuk: %1 tablosu okunamadı.")},
        {QStringLiteral("books"),
         QStringLiteral("Seçilen yedek bozuk: defterin tutulan toplamları satırlarıyla tutmuyor (%1).")},
        {QStringLiteral("rows"),
         QStringLiteral("Seçilen yedek bozuk: bir satırı veritabanının kurallarına uymuyor (%1).")},
    };
    if (refusals.contains(fault))
        return refused(refusals.value(fault).arg(what) + QStringLiteral(" Veritabanı değiştirilmedi."), detail);
    return refused(damaged, detail);
}

data::Outcome BackupRestore::install(const QDateTime& when)
{
    if (!m_copied)
        return backup_restore::failed(QStringLiteral("Yedek dosyası kopyalanamadı. Veritabanı değiştirilmedi."),
                                      QString());
    // Whatever stops the restore from here, the copy goes with the object.
    step(RestoreStep::Check);
    if (std::optional<data::Outcome> refusal = refusedCopy())
        return *refusal;
    if (stopRequested())
        return backup_restore::stopped();
    const data::Outcome writable = madeWritable();
    if (!writable.written())
        return writable;
    data::Outcome out = moveIntoPlace(when);
    if (out.written() && !m_differentCode.isEmpty()) {
        data::Check told = data::Check::warning(m_differentCode
                                                + QStringLiteral(" Teknisyenin isteğiyle (--farkli-kod) geri "
                                                                 "yüklendi."));
        told.stops = false;
        out.told.push_back(told);
    }
    return out;
}

data::Outcome BackupRestore::madeWritable()
{
    // The programs' backups are read-only databases: the copy, checked,
    // becomes the books the programs write into.
    try {
        platform::db::Services(m_work, data::kBackupUser, m_password).setReadOnly(false);
    } catch (const platform::db::DbError& e) {
        return backup_restore::failed(QStringLiteral("Yedeğin kopyası yazılabilir yapılamadı. Veritabanı "
                                                     "değiştirilmedi."),
                                      e.message());
    }
    return data::Outcome::writtenAs(0);
}

data::Outcome BackupRestore::moveIntoPlace(const QDateTime& when)
{
    using namespace backup_restore;
    const bool current = QFileInfo::exists(m_database);
    const QString old = oldDatabasePath(m_database, when);
    // Shut down by this restore: opened again, whatever comes.
    bool shut = false;
    const QString note = platform::db::restoreNoteOf(m_database);
    // Answers how the failure leaves the database: as it was, or shut
    // still, when it did not open again (the note then stays, for the
    // next start of ZELP_RESTORE to open it).
    const auto reopen = [&]() -> QString {
        if (shut && !reopenFromRestore(m_database, m_password))
            return QStringLiteral(" Veritabanının içeriği değiştirilmedi, ama veritabanı programlara kapalı kaldı: "
                                  "ZELP_RESTORE programını yeniden açınız (kapalı kalanı açar) ya da \"gfix -online "
                                  "normal %1\" komutunu çalıştırınız.")
                .arg(QDir::toNativeSeparators(m_database));
        QFile::remove(note);
        return QStringLiteral(" Veritabanı değiştirilmedi.");
    };
    if (current) {
        DatabaseUse use;
        bool opens = true;
        try {
            use = databaseUse(m_database, m_password);
        } catch (const platform::db::DbError& e) {
            using namespace platform::db::fbcode;
            if (e.hasCode(DatabaseShutdown) || e.hasCode(ShutdownInProgress))
                return refusedShutDown(m_database, e.message());
            // A current file that does not open as a database is replaced;
            // one that is held by another program is not.
            if (e.isLockConflict())
                return refused(QStringLiteral("Veritabanı başka bir program tarafından kullanılıyor. "
                                              "Veritabanı değiştirilmedi."),
                               e.message());
            opens = false;
        }
        if (use.shutdown != kOnline)
            return refusedShutDown(m_database, QString());
        if (use.others > 0)
            return refusedAttached(use.others);
        if (opens) {
            // Programs are kept out from here to the rename (the engine's
            // shutdown mode, as the upgrade keeps them out): one starting
            // meanwhile is refused, and none can work on the file that is
            // put aside.  The note beside the database lets the next
            // restore open it again after a kill.
            QString error;
            const QByteArray line = QFile::encodeName(old) + '\n';
            Fd noted(createLike(note, m_database, &error));
            if (noted.get() < 0 || !writeAll(noted.get(), line.constData(), line.size()) || ::fsync(noted.get()) != 0
                || !noted.close()) {
                if (error.isEmpty())
                    error = systemError();
                QFile::remove(note);
                return failed(QStringLiteral("Geri yükleme notu yazılamadı. Veritabanı değiştirilmedi."), error);
            }
            syncFolder(m_database);
            try {
                platform::db::Services(m_database, data::kBackupUser, m_password).shutDown();
                shut = true;
            } catch (const platform::db::DbError& e) {
                QFile::remove(note);
                // A program that attached meanwhile.
                try {
                    use = databaseUse(m_database, m_password);
                } catch (const platform::db::DbError&) {
                }
                if (use.others > 0)
                    return refusedAttached(use.others);
                return refused(QStringLiteral("Veritabanı geri yükleme için kapatılamadı. Veritabanı "
                                              "değiştirilmedi."),
                               e.message());
            }
        }
        // The old file keeps a second name; the database's own name is
        // never without a file.
        step(RestoreStep::Link);
        if (::link(QFile::encodeName(m_database).constData(), QFile::encodeName(old).constData()) != 0) {
            const QString error = errno == EEXIST ? QStringLiteral("%1 zaten var.").arg(QDir::toNativeSeparators(old))
                                                  : systemError();
            return failed(QStringLiteral("Mevcut veritabanı eski adına taşınamadı.") + reopen(), error);
        }
    }
    step(RestoreStep::Rename);
    if (::rename(QFile::encodeName(m_work).constData(), QFile::encodeName(m_database).constData()) != 0) {
        const QString error = systemError();
        if (current)
            ::unlink(QFile::encodeName(old).constData());
        return failed(QStringLiteral("Yedek yerine konulamadı.") + reopen(), error);
    }
    m_copied = false;
    syncFolder(m_database);
    // The old database opens again under its old name.
    // Its note stays while it is shut still: the next start opens it.
    if (shut && reopenFromRestore(old, m_password)) {
        QFile::remove(note);
        syncFolder(m_database);
    }
    return data::Outcome::writtenAs(0);
}

data::Outcome restoreBackup(const QString& backup, const QString& database, const QString& adminPassword,
                            const QDateTime& when, const std::function<void(qint64, qint64)>& progress)
{
    BackupRestore restore(backup, database, adminPassword);
    const data::Outcome copied = restore.copy(progress);
    if (!copied.written())
        return copied;
    return restore.install(when);
}

}  // namespace service
