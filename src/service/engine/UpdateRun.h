#pragma once
// What E_VORN_TXT_UPDATE does around a script: the backup made before it,
// the connection, each statement in a transaction of its own, the run's row
// in ZELPUPDATE and the file UPDATE.LOG.  No widget.
#include "platform/db/Database.h"

#include <QDateTime>
#include <QFile>
#include <QString>

#include <functional>

namespace service {

// The folder "UPDATE" beside the program: the backups before updates and
// UPDATE.LOG.
QString updateFolder(const QString& programFolder);
QString updateLogPath(const QString& programFolder);

// The database copied by the engine into the UPDATE folder under
// "yyyy-mm-dd_hh-mm-ss.gdb" of `when`; answers the copy's path.  Throws
// platform::db::DbError when the folder cannot be made (its message is the
// folder followed by "\UPDATE Dosya Oluşturulamadı") or the copy fails:
// then the script must not run.
QString backupBeforeUpdate(const QString& programFolder, const QString& database,
                           const QString& adminPassword, const QDateTime& when,
                           const std::function<void(int step)>& step = {});

// The last message of a run the user cut at a failed item: which item
// failed, that the items before it stay applied, and the backup made before
// the run with the way back to it (ZELP_RESTORE, which lists `backupFolder`).
QString cutRunMessage(const QString& failedItem, const QString& backup, const QString& backupFolder);

// The connection of the runner: the engine's administrator with the
// installation's password, WIN1254.
platform::db::ConnectionParams updateConnection(const QString& database, const QString& adminPassword);

// One statement of a script, exactly as gathered, in a transaction of its
// own and committed; a failure rolls it back and throws.
void runScriptStatement(platform::db::Connection& connection, const QString& statement);

// The run's row in ZELPUPDATE, in one unit of work.
void recordUpdateRun(platform::db::Connection& connection, const QString& name, const QString& resultWord);

// UPDATE.LOG: appended to, or made when missing; ANSI text, CRLF lines.
class UpdateLogFile {
public:
    // False when the file can be neither appended to nor made.
    bool open(const QString& path);
    bool isOpen() const { return m_file.isOpen(); }
    void writeLine(const QString& line);
    void close();

private:
    QFile m_file;
};

}  // namespace service
