#include "data/SaleLineSql.h"

namespace data::sql {

namespace {

QString prefix(const QString& alias) { return alias.isEmpty() ? QString() : alias + QLatin1Char('.'); }

}  // namespace

QString cents(const QString& expression) { return QStringLiteral("KURUS(%1)").arg(expression); }

QString lineRemaining(const QString& alias) { return QStringLiteral("%1TOPLAM - %1TAHSILATTOPLAMI").arg(prefix(alias)); }

QString lineOpen(const QString& alias)
{
    return QStringLiteral("SATIS_ACIK(%1TOPLAM, %1TAHSILATTOPLAMI)").arg(prefix(alias));
}

QString lineUnpaid(const QString& alias)
{
    return QStringLiteral("SATIS_ODENMEMIS(%1TOPLAM, %1TAHSILATTOPLAMI)").arg(prefix(alias));
}

QString lineOverdue(const QString& alias)
{
    return QStringLiteral("SATIS_GECIKMIS(%1TOPLAM, %1TAHSILATTOPLAMI, %1VADETARIHI)").arg(prefix(alias));
}

QString lineOverdueAmount(const QString& alias)
{
    return QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END").arg(lineOverdue(alias), lineRemaining(alias));
}

}  // namespace data::sql
