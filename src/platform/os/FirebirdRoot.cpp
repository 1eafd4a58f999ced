/*
 * Hands the engine its root folder through this process's FIREBIRD environment variable, set only
 * when a configuration file is found there.
 */
#include "platform/os/FirebirdRoot.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>

namespace platform::os {

void setFirebirdRoot(const QString& root)
{
    ::setenv("FIREBIRD", QFile::encodeName(root).constData(), 1);
}

void useProgramFirebirdRoot(const char* argv0)
{
    // An empty FIREBIRD counts as unset.
    if (const char* set = std::getenv("FIREBIRD"); set && *set)
        return;
    // /proc/self/exe names the running file even when started through a link.
    QFileInfo exe(QStringLiteral("/proc/self/exe"));
    // Without /proc, a bare argv0 resolves against the current directory, not PATH.
    QString folder = exe.exists() ? QFileInfo(exe.symLinkTarget()).absolutePath()
                                  : QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
    const QString root = QDir(folder).filePath(QStringLiteral("firebird"));
    // For /opt/app/prog this tests /opt/app/firebird/firebird.conf; when absent, the environment
    // stays unchanged.
    if (QFileInfo(root + QStringLiteral("/firebird.conf")).exists())
        setFirebirdRoot(root);
}

}  // namespace platform::os
