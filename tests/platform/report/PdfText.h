#pragma once
// The text of a PDF file as pdftotext reads it, pages parted by form feeds.
#include <QProcess>
#include <QString>

inline QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
