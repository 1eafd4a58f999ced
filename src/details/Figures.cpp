#include "details/Figures.h"

#include "platform/db/Database.h"
#include "platform/text/Format.h"

namespace details {

QString amountText(double value) { return platform::text::Format(QStringLiteral("%0.2n TL"), {value}); }

QString percentText(double value, double base)
{
    if (!(base > 0))
        return QStringLiteral("0");
    return platform::text::Format(QStringLiteral("%0.2n"), {value * 100 / base});
}

QString overdueAmountSql(const QString& alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("CASE WHEN %1VADETARIHI > DATE '1899-12-30' AND %1VADETARIHI < CURRENT_DATE"
                          " AND ROUND(%1TOPLAM * 100) > ROUND(%1TAHSILATTOPLAMI * 100)"
                          " THEN %1TOPLAM - %1TAHSILATTOPLAMI ELSE 0 END")
        .arg(a);
}

SaleLineFigures readSaleLineFigures(platform::db::ReadHandle reader, const QString& where, const Binds& binds)
{
    platform::db::Query q(reader,
                          QStringLiteral("SELECT COUNT(*) AS N, COALESCE(SUM(TOPLAM), 0) AS S,"
                                         " COALESCE(SUM(TAHSILATTOPLAMI), 0) AS C, COALESCE(SUM(")
                              + overdueAmountSql()
                              + QStringLiteral("), 0) AS G, COALESCE(SUM(VADEFARKITOPLAMI), 0) AS V,"
                                               " COALESCE(SUM(ADET * ILKSATISFIYATI), 0) AS I"
                                               " FROM SATISKALEM WHERE ")
                              + where);
    for (const auto& [name, value] : binds)
        q.bind(name, value);
    q.exec();
    SaleLineFigures f;
    f.lines = int(q.asInt(QStringLiteral("N")));
    f.sales = q.asDouble(QStringLiteral("S"));
    f.collected = q.asDouble(QStringLiteral("C"));
    f.overdue = q.asDouble(QStringLiteral("G"));
    f.interest = q.asDouble(QStringLiteral("V"));
    f.firstPrice = q.asDouble(QStringLiteral("I"));
    return f;
}

}  // namespace details
