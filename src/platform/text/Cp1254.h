#pragma once
// Windows code page 1254 (Turkish), the character set of the database and of
// the system's text files.
#include <QByteArray>
#include <QString>

namespace platform::text {

QString fromCp1254(const QByteArray& bytes);
QString fromCp1254(const char* bytes, qsizetype size);
// Characters the code page lacks become '?'.
QByteArray toCp1254(const QString& text);

}  // namespace platform::text
