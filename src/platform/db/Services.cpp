#include "platform/db/Services.h"

#include "platform/db/DbErrorText.h"
#include "platform/db/FbInterface.h"
#include "platform/os/Process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace Firebird;

namespace platform::db {

using namespace detail;

namespace {

// Paths and the engine's texts are in the system's encoding.
QString systemText(const QByteArray& text)
{
    return QString::fromLocal8Bit(text).trimmed();
}

DbError engineError(const FbException& e)
{
    return detail::toDbError(e, systemText);
}

// A file operation's failure, with its error number: a full disk is told
// as one (DbError::isDiskFull).
DbError fileError(const QString& path, const QString& text, int number)
{
    return DbError(path + QStringLiteral(": ") + text, 0, {fbcode::IoWriteError}, {long(number)});
}

DbError fileError(const QString& path, const std::error_code& ec)
{
    return fileError(path, QString::fromLocal8Bit(ec.message().c_str()), ec.value());
}

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

void removeQuietly(const QString& path)
{
    std::error_code ec;
    std::filesystem::remove(fsPath(path), ec);
}

// The room left for this user on the disk of `folder`, in bytes; -1 when
// it cannot be told.
qint64 roomOnDisk(const QString& folder)
{
    struct statvfs disk {};
    if (::statvfs(QFile::encodeName(folder).constData(), &disk) != 0)
        return -1;
    // The administrator may write into the room kept back from others.
    const unsigned long long blocks = ::geteuid() == 0 ? disk.f_bfree : disk.f_bavail;
    return qint64(blocks * disk.f_frsize);
}

qint64 fileSize(const QString& path)
{
    struct stat file {};
    return ::stat(QFile::encodeName(path).constData(), &file) == 0 ? qint64(file.st_size) : -1;
}

}  // namespace

ServiceTimedOut::ServiceTimedOut(const QString& message) : DbError(message, 0, {}) {}

ServiceStopped::ServiceStopped(const QString& message) : DbError(message, 0, {}) {}

ServiceToolMissing::ServiceToolMissing(QString tool, QString package, const QString& message)
    : DbError(message, 0, {}), m_tool(std::move(tool)), m_package(std::move(package))
{
}

ServiceTarget serviceTarget(const QString& database)
{
    if (isLocalDatabase(database))
        return {QStringLiteral("service_mgr"), database};
    // "host:path" and "host/port:path" name a server.
    const qsizetype colon = database.indexOf(QLatin1Char(':'));
    return {database.left(colon) + QStringLiteral(":service_mgr"), database.mid(colon + 1)};
}

struct Services::Impl {
    QString database;
    QString user;
    QString password;
    QString path;
    bool remote = false;  // a server's manager, not the embedded engine's
    Ref<IService> service;

    // Starts an action and waits until the engine has finished it; an
    // error of the action is thrown by the query that ends it.
    // `sink`, when given, takes the action's output streamed to "stdout"
    // (isc_info_svc_to_eof) in place of its text lines; `lines`, when
    // given, takes the text lines.
    void run(const std::function<void(Status&, Xpb&)>& fill,
             const std::function<void(const char*, unsigned)>& sink = {}, QStringList* lines = nullptr)
    {
        Status st;
        Xpb spb(st, IXpbBuilder::SPB_START);
        fill(st, spb);
        service->start(&st, spb->getBufferLength(&st), spb->getBuffer(&st));
        const unsigned char items[] = {static_cast<unsigned char>(sink ? isc_info_svc_to_eof : isc_info_svc_line)};
        std::vector<unsigned char> storage(sink ? 65000 : 1024);
        unsigned char* const buffer = storage.data();
        const size_t size = storage.size();
        for (;;) {
            service->query(&st, 0, nullptr, sizeof items, items, unsigned(size), buffer);
            const unsigned char* p = buffer;
            bool more = false;
            const unsigned char* const end = buffer + size;
            while (p < end && *p != isc_info_end) {
                const unsigned char item = *p++;
                if (item == isc_info_svc_line || item == isc_info_svc_to_eof) {
                    // Two bytes, low first, unsigned: a streamed block may exceed 32767.
                    if (end - p < 2)
                        break;
                    const unsigned length = std::min(unsigned(p[0]) | unsigned(p[1]) << 8, unsigned(end - p - 2));
                    if (sink && length > 0)
                        sink(reinterpret_cast<const char*>(p + 2), length);
                    else if (lines && length > 0)
                        lines->append(systemText(QByteArray(reinterpret_cast<const char*>(p + 2), int(length))));
                    p += 2 + length;
                    more = more || length > 0;
                } else if (item == isc_info_data_not_ready || item == isc_info_svc_timeout) {
                    more = true;
                } else if (item == isc_info_truncated) {
                    more = true;
                    break;
                } else {
                    break;
                }
            }
            if (!more)
                return;
        }
    }

    // The database's shutdown (`what` isc_spb_prp_shutdown_mode) or online
    // mode (isc_spb_prp_online_mode).  A shutdown waits for no attachment:
    // with another one there, it fails.
    void setMode(unsigned char what, unsigned char mode)
    {
        try {
            run([&](Status& st, Xpb& spb) {
                spb->insertTag(&st, isc_action_svc_properties);
                spb->insertString(&st, isc_spb_dbname, QFile::encodeName(path).constData());
                spb->insertBytes(&st, what, &mode, 1);
                if (what == isc_spb_prp_shutdown_mode)
                    spb->insertInt(&st, isc_spb_prp_attachments_shutdown, 0);
            });
        } catch (const FbException& e) {
            throw engineError(e);
        }
    }
};

Services::Services(const QString& database, const QString& user, const QString& password) : m(new Impl)
{
    if (pathTakenForServer(database))
        throw DbError(colonPathText(database), 0, {fbcode::Unavailable});
    const ServiceTarget target = serviceTarget(database);
    m->database = database;
    m->user = user;
    m->password = password;
    m->path = target.path;
    m->remote = target.manager != QLatin1String("service_mgr");
    try {
        Status st;
        Xpb spb(st, IXpbBuilder::SPB_ATTACH);
        spb->insertString(&st, isc_spb_user_name, user.toUtf8().constData());
        if (!password.isEmpty())
            spb->insertString(&st, isc_spb_password, password.toUtf8().constData());
        if (!m->remote)
            spb->insertString(&st, isc_spb_config, kEmbeddedEngineOnly);
        m->service.reset(provider()->attachServiceManager(&st, target.manager.toUtf8().constData(),
                                                          spb->getBufferLength(&st), spb->getBuffer(&st)));
    } catch (const FbException& e) {
        throw engineError(e);
    }
}

Services::~Services()
{
    if (!m->service)
        return;
    try {
        Status st;
        m->service->detach(&st);
        m->service.take();
    } catch (const FbException&) {
        // Released by the reference.
    }
}

void Services::nbackup(const QString& file)
{
    try {
        m->run([&](Status& st, Xpb& spb) {
            spb->insertTag(&st, isc_action_svc_nbak);
            spb->insertString(&st, isc_spb_dbname, QFile::encodeName(m->path).constData());
            spb->insertString(&st, isc_spb_nbk_file, QFile::encodeName(file).constData());
            spb->insertInt(&st, isc_spb_nbk_level, 0);
            spb->insertInt(&st, isc_spb_options, isc_spb_nbk_no_triggers);
        });
    } catch (const FbException& e) {
        throw engineError(e);
    }
}

void Services::nrestore(const QString& backupFile, const QString& database)
{
    try {
        m->run([&](Status& st, Xpb& spb) {
            spb->insertTag(&st, isc_action_svc_nrest);
            spb->insertString(&st, isc_spb_dbname, QFile::encodeName(database).constData());
            spb->insertString(&st, isc_spb_nbk_file, QFile::encodeName(backupFile).constData());
        });
    } catch (const FbException& e) {
        throw engineError(e);
    }
}

QStringList Services::validate(std::chrono::seconds limit, const std::function<bool()>& stopRequested)
{
    const auto outOfTime = [&] {
        return ServiceTimedOut(QStringLiteral("%1: %2 saniye içinde bitmedi.")
                                   .arg(QDir::toNativeSeparators(m->path))
                                   .arg(limit.count()));
    };
    const auto stopped = [&] {
        return ServiceStopped(QStringLiteral("%1: denetim durduruldu.").arg(QDir::toNativeSeparators(m->path)));
    };
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The engine validates within the start of the action, and neither that
    // start nor its wait for the file to itself can be stopped; a validation
    // that never ended also held the process at its exit.  A file here is
    // validated by the engine's own tool in a process of its own, which is
    // killed when its time is out or the caller stops it (the tool lets no
    // other signal end it); the password goes by its environment, never on
    // its command line.
    if (!m->remote) {
        const QString program = QStringLiteral("gfix");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ISC_USER"), m->user);
        env.insert(QStringLiteral("ISC_PASSWORD"), m->password);
        const os::ToolRun tool =
            os::runTool(program, {QStringLiteral("-validate"), QStringLiteral("-full"), m->path}, env,
                        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()),
                        stopRequested, os::kUncheckedDatabaseMemory);
        switch (tool.end) {
        case os::ToolRun::End::NotStarted:
            throw ServiceToolMissing(program, QStringLiteral("firebird3.0-utils"), program + QStringLiteral(": ") + tool.error);
        case os::ToolRun::End::Stopped:
            throw stopped();
        case os::ToolRun::End::TimedOut:
            throw outOfTime();
        case os::ToolRun::End::Crashed:
        case os::ToolRun::End::Finished:
            break;
        }
        QStringList lines = QString::fromLocal8Bit(tool.output).split(u'\n');
        for (QString& line : lines)
            line = line.trimmed();
        lines.removeAll(QString());
        // The tool's verdict is its report and its status together: a status
        // of failure with nothing said is no clean report.
        if (tool.end != os::ToolRun::End::Finished || tool.exitCode != 0)
            throw DbError(QStringLiteral("gfix -validate -full: %1\n")
                                  .arg(tool.end == os::ToolRun::End::Finished
                                           ? QStringLiteral("çıkış kodu %1").arg(tool.exitCode)
                                           : QStringLiteral("yarıda kesildi"))
                              + lines.join(u'\n'),
                          0, {});
        return lines;
    }
    throw UsageError(QStringLiteral("Only a database file of this machine is validated: ") + m->database);
}

void Services::shutDown() { m->setMode(isc_spb_prp_shutdown_mode, isc_spb_prp_sm_multi); }

void Services::bringOnline() { m->setMode(isc_spb_prp_online_mode, isc_spb_prp_sm_normal); }

void Services::setReadOnly(bool readOnly)
{
    m->setMode(isc_spb_prp_access_mode, readOnly ? isc_spb_prp_am_readonly : isc_spb_prp_am_readwrite);
}

void Services::streamBackup(const QString& file)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw fileError(file, out.errorString(), errno);
    bool written = true;
    int number = 0;
    try {
        m->run(
            [&](Status& st, Xpb& spb) {
                spb->insertTag(&st, isc_action_svc_backup);
                spb->insertString(&st, isc_spb_dbname, QFile::encodeName(m->path).constData());
                spb->insertString(&st, isc_spb_bkp_file, "stdout");
            },
            [&](const char* data, unsigned length) {
                if (written && out.write(data, qint64(length)) != qint64(length)) {
                    written = false;
                    number = errno;
                }
            });
    } catch (const FbException& e) {
        throw engineError(e);
    }
    if (written && !out.flush()) {
        written = false;
        number = errno;
    }
    if (!written)
        throw fileError(file, out.errorString(), number);
}

void Services::restoreLocally(const QString& backupFile, const QString& database)
{
    Services local(database, QStringLiteral("SYSDBA"), QString());
    try {
        local.m->run([&](Status& st, Xpb& spb) {
            spb->insertTag(&st, isc_action_svc_restore);
            spb->insertString(&st, isc_spb_bkp_file, QFile::encodeName(backupFile).constData());
            spb->insertString(&st, isc_spb_dbname, QFile::encodeName(database).constData());
            spb->insertInt(&st, isc_spb_options, isc_spb_res_create);
        });
    } catch (const FbException& e) {
        throw engineError(e);
    }
}

void Services::copyDatabase(const QString& target, const std::function<void(int step)>& step)
{
    if (pathTakenForServer(target))
        throw DbError(colonBackupPathText(target), 0, {fbcode::Unavailable});
    const QString backupFile = target + QStringLiteral(".nbk.part");
    const QString restored = target + QStringLiteral(".part");
    // Left-overs of an earlier failed copy would make the engine refuse.
    removeQuietly(backupFile);
    removeQuietly(restored);
    try {
        if (m->remote) {
            // The server's files are out of reach: its backup streams here
            // and the embedded engine makes the copy from it.
            streamBackup(backupFile);
            if (step)
                step(1);
            restoreLocally(backupFile, restored);
        } else {
            nbackup(backupFile);
            if (step)
                step(1);
            nrestore(backupFile, restored);
            // A copy of the books is readable by no one the database is not:
            // it takes the database's mode and, where this user may give
            // it, its owner.
            struct stat source {};
            if (::stat(QFile::encodeName(m->path).constData(), &source) == 0) {
                const QByteArray copy = QFile::encodeName(restored);
                ::chmod(copy.constData(), source.st_mode & 07777);
                if (::chown(copy.constData(), source.st_uid, source.st_gid) != 0) {
                    // Not permitted to this user: the copy stays its own.
                }
            }
        }
        // A copy nobody writes into, the engine's own header included:
        // its bytes stay those its checksum is made of.
        Services(restored, QStringLiteral("SYSDBA"), QString()).setReadOnly(true);
        removeQuietly(backupFile);
        if (step)
            step(2);
        std::error_code ec;
        std::filesystem::rename(fsPath(restored), fsPath(target), ec);
        if (ec)
            throw fileError(target, ec);
    } catch (const DbError& e) {
        // A write the full disk cut short is told by the engine's tools with
        // the error number of an earlier call ("Invalid argument"), and its
        // part removed: the disk, before the work files go, tells whether
        // it had room for what the failed step was to write (the engine's
        // copy for the database made from it, the database for that copy).
        const qint64 copy = fileSize(backupFile);
        const qint64 needed = copy >= 0 ? copy : m->remote ? -1 : fileSize(m->path);
        const qint64 room = roomOnDisk(QFileInfo(target).absolutePath());
        const bool full = !e.isDiskFull() && needed > 0 && room >= 0 && room < needed;
        removeQuietly(backupFile);
        removeQuietly(restored);
        if (!full)
            throw;
        std::vector<long> osErrors = e.osErrors();
        osErrors.push_back(ENOSPC);
        throw DbError(e.message(), e.sqlCode(), e.codes(), osErrors);
    } catch (...) {
        removeQuietly(backupFile);
        removeQuietly(restored);
        throw;
    }
}

}  // namespace platform::db
