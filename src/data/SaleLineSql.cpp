#include "data/SaleLineSql.h"

namespace data::sql {

namespace {

QString prefix(const QString& alias) { return alias.isEmpty() ? QString() : alias + QLatin1Char('.'); }

}  // namespace

QString cents(const QString& expression) { return QStringLiteral("KURUS(%1)").arg(expression); }

// Away from a half, the nearest whole number is the floor of the product
// or one above it; near a half KURUS decides, a tie to the even one.
QString centsInStatement(const QString& expression)
{
    const QString p = QStringLiteral("(%1) * 100").arg(expression);
    return QStringLiteral("CASE WHEN ABS(%1 - FLOOR(%1) - 0.5) < 1e-6 THEN KURUS(%2)"
                          " WHEN %1 - FLOOR(%1) > 0.5 THEN FLOOR(%1) + 1 ELSE FLOOR(%1) END")
        .arg(p, expression);
}

QString lineRemaining(const QString& alias) { return QStringLiteral("%1TOPLAM - %1TAHSILATTOPLAMI").arg(prefix(alias)); }

// The rules written in the statement, as the view SATISKALEM_KURAL has them
// (db/45_money.sql): amounts whose products with 100 differ by more than 1
// differ in cents for certain, equal amounts never do, and only a line
// within a cent of paid calls the function.
QString lineOpen(const QString& alias)
{
    return QStringLiteral("(%1TOPLAM * 100 - %1TAHSILATTOPLAMI * 100 > 1 OR (%1TOPLAM > %1TAHSILATTOPLAMI"
                          " AND SATIS_ACIK(%1TOPLAM, %1TAHSILATTOPLAMI)))")
        .arg(prefix(alias));
}

QString lineUnpaid(const QString& alias)
{
    return QStringLiteral("(ABS(%1TOPLAM * 100 - %1TAHSILATTOPLAMI * 100) > 1 OR (%1TOPLAM <> %1TAHSILATTOPLAMI"
                          " AND SATIS_ODENMEMIS(%1TOPLAM, %1TAHSILATTOPLAMI)))")
        .arg(prefix(alias));
}

QString lineOverdue(const QString& alias)
{
    return QStringLiteral("(%1VADETARIHI + 0 > DATE '1899-12-30' AND %1VADETARIHI + 0 < CURRENT_DATE AND %2)")
        .arg(prefix(alias), lineOpen(alias));
}

QString lineOverdueAmount(const QString& alias)
{
    return QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END").arg(lineOverdue(alias), lineRemaining(alias));
}

}  // namespace data::sql
