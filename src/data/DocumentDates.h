#pragma once
// The dates the books take: 1 January 1900 to 31 December 2099, whatever
// writes them (a document, a card, a companion program).  A date outside
// them is refused in the words of its input.
#include "data/Outcome.h"

#include <QDate>
#include <QString>

#include <optional>

namespace data {

inline const QDate kFirstDocumentDate{1900, 1, 1};
inline const QDate kLastDocumentDate{2099, 12, 31};

// The caption of a sale slip's prescription date in every check of it.
inline const QString kReceteTarihi = QStringLiteral("Reçete Tarihi");

// A valid date within them.
bool documentDate(const QDate& date);

// "<what> 01.01.1900 ile 31.12.2099 arasında olmalıdır.!": the refusal of a
// date outside them, named as its input is captioned ("Tarih", "Satışlar
// Vadesi", "Ruhsat Tarihi").
QString dateRangeText(const QString& what);

// A date that may be left empty (a null date, or the zero date 30.12.1899
// the books keep for none): none when empty or within them, else
// dateRangeText(what) at the input.
std::optional<Check> refuseOptionalDate(const QDate& date, const QString& what, const QString& input);

}  // namespace data
