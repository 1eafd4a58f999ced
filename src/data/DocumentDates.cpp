#include "data/DocumentDates.h"

namespace data {

bool documentDate(const QDate& date)
{
    return date.isValid() && date >= kFirstDocumentDate && date <= kLastDocumentDate;
}

QString dateRangeText(const QString& what)
{
    return what + QStringLiteral(" 01.01.1900 ile 31.12.2099 arasında olmalıdır.!");
}

std::optional<Check> refuseOptionalDate(const QDate& date, const QString& what, const QString& input)
{
    if (date.isNull() || date == QDate(1899, 12, 30) || documentDate(date))
        return std::nullopt;
    return Check::error(dateRangeText(what), input);
}

}  // namespace data
