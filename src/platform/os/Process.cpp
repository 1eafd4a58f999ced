#include "platform/os/Process.h"

#include <QDir>
#include <QProcess>

namespace platform::os {

bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    if (program.isEmpty())
        return false;
    // The path is made absolute here so that it is never looked up in PATH.
    const QString path = QDir(workingFolder).absoluteFilePath(program);
    return QProcess::startDetached(path, arguments, workingFolder);
}

}  // namespace platform::os
