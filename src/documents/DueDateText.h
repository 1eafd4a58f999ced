#pragma once
// How a grid shows a sale line's date: in the window's format, or "VADESİZ"
// when no date is set (null, or the zero date the tables keep for none).
#include <QDate>
#include <QString>

namespace documents {

inline const QString kVadesiz = QStringLiteral("VADESİZ");

QString dueDateText(const QDate& date, const QString& format);

}  // namespace documents
