// What the restorer lets in of a damaged backup: one byte flipped per copy
// of a backup the programs made (data::backupDatabase), in the rows of the
// money ledger (CARIISLEM), of the sale lines (SATISKALEM), of the settings
// (ZELPAPPOPTIONS) and in the index pages, each copy restored with its
// checksum beside it and without one, as ZELP_RESTORE restores it
// (service::restoreBackup, every check).  For each copy that goes in, the
// books are read as the programs read them, every table whole and every
// index walked, in a process of their own (a damaged index may bring the
// engine down), and compared with the books as they were backed up.
//
//   bench_restore_flips [--per-kind N] [--seed S] BOOKS
//
// BOOKS is a database with books in it, for example small books made by
// "bench_procedures --customers 40 /tmp/zelp-flips/ZELPDATA.GDB".  N bytes
// (default 40) are chosen at random in each kind of place.  Prints one line
// per kind and checksum: flips tried, installed, and of those installed
// how many change a figure (a row or an index read otherwise) or fail to
// be read.  Run by hand; never part of the tests.
#include "data/Backup.h"
#include "platform/db/Database.h"
#include "platform/os/FirebirdRoot.h"
#include "service/engine/Restore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <map>
#include <vector>

using namespace platform::db;

namespace {

QTextStream out(stdout);

ConnectionParams admin(const QString& database)
{
    ConnectionParams p;
    p.database = database;
    p.user = QStringLiteral("SYSDBA");
    return p;
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The figures of the books, one line each: every user table read whole in
// its stored order, and every index of a column list walked in its order
// (PLAN ... ORDER), each as the SHA-256 of its rows.  Printed by the
// "--figures" run of this program.
int printFigures(const QString& database)
{
    Connection c(admin(database));
    Transaction t(c, TransactionParams::reader());
    const auto digestOf = [&t](const QString& sql) {
        QCryptographicHash sum(QCryptographicHash::Sha256);
        try {
            Query q(t, sql);
            for (q.exec(); !q.eof(); q.next())
                for (int i = 0; i < q.columnCount(); ++i)
                    sum.addData(q.value(i).toString().toUtf8() + '|');
        } catch (const DbError& e) {
            return QStringLiteral("error ") + e.message().left(60).simplified();
        }
        return QString::fromLatin1(sum.result().toHex());
    };
    QStringList tables;
    {
        Query q(t, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NULL "
                                  "AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(RDB$RELATION_TYPE, 0) = 0 "
                                  "ORDER BY 1"));
        for (q.exec(); !q.eof(); q.next())
            tables << q.asString(0);
    }
    for (const QString& table : tables)
        std::printf("T %s %s\n", qPrintable(table), qPrintable(digestOf(QStringLiteral("SELECT * FROM \"%1\"").arg(table))));
    struct Index {
        QString name, table;
        bool descending = false;
        QStringList columns;
    };
    std::vector<Index> indexes;
    {
        Query q(t, QStringLiteral(
            "SELECT TRIM(i.RDB$INDEX_NAME), TRIM(i.RDB$RELATION_NAME), COALESCE(i.RDB$INDEX_TYPE, 0), "
            "TRIM(s.RDB$FIELD_NAME) FROM RDB$INDICES i JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = i.RDB$INDEX_NAME "
            "JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = i.RDB$RELATION_NAME "
            "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND i.RDB$EXPRESSION_BLR IS NULL "
            "AND COALESCE(i.RDB$INDEX_INACTIVE, 0) = 0 ORDER BY 1, s.RDB$FIELD_POSITION"));
        for (q.exec(); !q.eof(); q.next()) {
            if (indexes.empty() || indexes.back().name != q.asString(0))
                indexes.push_back({q.asString(0), q.asString(1), q.asInt(2) == 1, {}});
            indexes.back().columns << u'"' + q.asString(3) + u'"' + (indexes.back().descending ? " DESC" : "");
        }
    }
    for (const Index& i : indexes)
        std::printf("I %s %s\n", qPrintable(i.name),
                    qPrintable(digestOf(QStringLiteral("SELECT * FROM \"%1\" PLAN (\"%1\" ORDER \"%2\") ORDER BY %3")
                                            .arg(i.table, i.name, i.columns.join(QStringLiteral(", "))))));
    std::fflush(stdout);
    return 0;
}

// The figures of `database` as the "--figures" run of this program prints
// them; empty when that run did not end (the engine brought down).
QStringList figuresOf(const QString& database)
{
    QProcess run;
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--figures"), database});
    if (!run.waitForFinished(600000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return {};
    return QString::fromUtf8(run.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// The pages of the file: its page size, and per page its type and the
// relation of a data page.
quint16 u16(const QByteArray& b, qsizetype at) { return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8); }

// The byte ranges of the rows of relation `relation` (the records on its
// data pages), or of the index pages when `relation` is -1.
std::vector<std::pair<qsizetype, qsizetype>> places(const QByteArray& file, int relation)
{
    const qsizetype pageSize = u16(file, 16);
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    for (qsizetype page = 0; page + pageSize <= file.size(); page += pageSize) {
        const int type = quint8(file[page]);
        if (relation < 0) {
            // A b-tree page: its used length (btr_length) from its start.
            if (type == 7)
                ranges.push_back({page, qMin<qsizetype>(u16(file, page + 30), pageSize)});
            continue;
        }
        if (type != 5 || u16(file, page + 20) != relation)
            continue;
        const int count = u16(file, page + 22);
        for (int slot = 0; slot < count; ++slot) {
            const qsizetype offset = u16(file, page + 24 + 4 * slot);
            const qsizetype length = u16(file, page + 26 + 4 * slot);
            if (offset > 0 && length > 0 && offset + length <= pageSize)
                ranges.push_back({page + offset, length});
        }
    }
    return ranges;
}

}  // namespace

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--figures"))
        return printFigures(args[1]);
    int perKind = 40;
    quint32 seed = 91;
    while (args.size() > 2 && args[0].startsWith(QLatin1String("--"))) {
        if (args[0] == QLatin1String("--per-kind"))
            perKind = args[1].toInt();
        else if (args[0] == QLatin1String("--seed"))
            seed = args[1].toUInt();
        args = args.mid(2);
    }
    if (args.size() != 1 || perKind < 1) {
        out << "usage: bench_restore_flips [--per-kind N] [--seed S] BOOKS\n";
        return 1;
    }
    QTemporaryDir work;
    const QString backup = QDir(work.path()).filePath(QStringLiteral("2026-12-18_00-00-00.gdb"));
    data::backupDatabase(args[0], QString(), backup);
    const QByteArray made = contents(backup);
    const QByteArray checksum = contents(data::backupChecksumPath(backup));
    const QStringList original = figuresOf(backup);
    if (original.isEmpty()) {
        out << "the backup's figures could not be read\n";
        return 1;
    }
    std::map<QString, int> relations;
    {
        Connection c(admin(backup));
        Transaction t(c, TransactionParams::reader());
        Query q(t, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), RDB$RELATION_ID FROM RDB$RELATIONS"));
        for (q.exec(); !q.eof(); q.next())
            relations[q.asString(0)] = int(q.asInt(1));
    }
    struct Kind {
        const char* name;
        int relation;
    };
    const Kind kinds[] = {{"CARIISLEM rows", relations["CARIISLEM"]},
                          {"SATISKALEM rows", relations["SATISKALEM"]},
                          {"settings row (ZELPAPPOPTIONS)", relations["ZELPAPPOPTIONS"]},
                          {"index pages", -1}};
    QRandomGenerator random(seed);
    out << "backup of " << args[0] << ": " << made.size() / 1024 << " KiB, page size " << u16(made, 16) << "\n";
    out.flush();
    for (const Kind& kind : kinds) {
        const auto ranges = places(made, kind.relation);
        qsizetype bytes = 0;
        for (const auto& r : ranges)
            bytes += r.second;
        if (bytes == 0) {
            out << kind.name << ": none in the backup\n";
            continue;
        }
        // The same flips with and without the checksum.
        std::vector<std::pair<qsizetype, char>> flips;
        for (int n = 0; n < perKind; ++n) {
            qsizetype pick = qsizetype(random.bounded(quint64(bytes)));
            for (const auto& r : ranges) {
                if (pick < r.second) {
                    flips.push_back({r.first + pick, char(1 + random.bounded(255))});
                    break;
                }
                pick -= r.second;
            }
        }
        for (const bool withChecksum : {true, false}) {
            int installed = 0, changed = 0, unreadable = 0;
            for (const auto& [at, mask] : flips) {
                QTemporaryDir round;
                const QString copy = QDir(round.path()).filePath(QFileInfo(backup).fileName());
                QByteArray damaged = made;
                damaged[at] = char(damaged[at] ^ mask);
                writeFile(copy, damaged);
                if (withChecksum)
                    writeFile(data::backupChecksumPath(copy), checksum);
                const QString books = QDir(round.path()).filePath(QStringLiteral("ZELPDATA.GDB"));
                const data::Outcome result =
                    service::restoreBackup(copy, books, QString(), QDateTime::currentDateTime());
                if (!result.written())
                    continue;
                ++installed;
                const QStringList now = figuresOf(books);
                if (now.isEmpty())
                    ++unreadable;
                else if (now != original)
                    ++changed;
            }
            out << QStringLiteral("%1, %2: %3 flips, %4 installed, %5 of them change a figure, %6 cannot be read\n")
                       .arg(QString::fromLatin1(kind.name), withChecksum ? QStringLiteral("with checksum")
                                                                          : QStringLiteral("without checksum"))
                       .arg(flips.size())
                       .arg(installed)
                       .arg(changed)
                       .arg(unreadable);
            out.flush();
        }
    }
    return 0;
}
