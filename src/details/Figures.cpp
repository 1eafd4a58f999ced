/*
 * Writes amounts and percentages as box text and sums a chosen set of SATISKALEM lines in a single
 * query.
 */
#include "details/Figures.h"

#include "data/SaleLineSql.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"

namespace details {

QString amountText(double value) { return platform::text::Format(QStringLiteral("%0.2n TL"), {value}); }

QString percentText(double value, double base)
{
    // The negated test also catches a base that is not a number, which base <= 0 would let through
    // to the division.
    if (!(base > 0))
        return QStringLiteral("0");
    // For example, 25 of a base of 200 gives 25 * 100 / 200 = 12.5, written with two decimals.
    return platform::text::Format(QStringLiteral("%0.2n"), {value * 100 / base});
}

SaleLineFigures readSaleLineFigures(platform::db::ReadHandle reader, const QString& where, const Binds& binds)
{
    platform::db::Query q(reader,
                          QStringLiteral("SELECT COUNT(*) AS N, COALESCE(SUM(TOPLAM), 0) AS S,"
                                         " COALESCE(SUM(TAHSILATTOPLAMI), 0) AS C, COALESCE(SUM(")
                              + data::sql::lineOverdueAmount()
                              + QStringLiteral("), 0) AS G, COALESCE(SUM(VADEFARKITOPLAMI), 0) AS V,"
                                               " COALESCE(SUM(ADET * ILKSATISFIYATI), 0) AS I"
                                               " FROM SATISKALEM WHERE ")
                              + where);
    for (const auto& [name, value] : binds)
        q.bind(name, value);
    // An aggregate without GROUP BY returns one row even when no line matches; COALESCE then turns
    // the empty sums into 0, so the fields are read without a row test.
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
