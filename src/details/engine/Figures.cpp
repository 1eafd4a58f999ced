/*
 * Holds the small building blocks that the detail readers share: writing amounts as text, running
 * a statement with named values, and reading the sums of sale lines or the balance of a ledger
 * account. The functions keep no state between calls. Readers pass their statement and their bind
 * list through run, which readSaleLineFigures uses as well.
 */
#include "details/engine/Figures.h"

#include "data/SaleLineSql.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"

namespace details {

QString amountText(double value) { return platform::text::Format(QStringLiteral("%0.2n TL"), {value}); }

QString percentText(double value, double base)
{
    // Written as a negation so that a NaN base is caught along with 0 and negative ones. 25 of 200
    // gives 12.5.
    if (!(base > 0))
        return QStringLiteral("0");
    return platform::text::Format(QStringLiteral("%0.2n"), {value * 100 / base});
}

// The result is the same object that came in, so it may be used only while the caller's query
// lives. A parameter for which the list has no entry is left unbound.
platform::db::Query& run(platform::db::Query& query, const Binds& binds)
{
    const QStringList names = query.parameterNames();
    for (const auto& [name, value] : binds)
        if (names.contains(name, Qt::CaseInsensitive))
            query.bind(name, value);
    query.exec();
    return query;
}

// The condition is appended after arg has filled the markers, so a percent sign in it is left
// alone. Dividing by 100e0 keeps the fraction: 12345 cents become 123.45. The aggregate gives one
// row even when no line matches, with 0 in each sum.
SaleLineFigures readSaleLineFigures(platform::db::ReadHandle reader, const QString& where, const Binds& binds)
{
    // Each line's money at the cents it keeps, as the account's running
    // totals count it; the first prices too, each line's quantity times its
    // first price at its cents, so that an account never revalued shows no
    // price change.
    platform::db::Query q(reader,
                          QStringLiteral("SELECT COUNT(*) AS N, COALESCE(SUM(TOPLAM_KURUS), 0) / 100e0 AS S,"
                                         " COALESCE(SUM(TAHSILAT_KURUS), 0) / 100e0 AS C,"
                                         " COALESCE(SUM(IIF(%1, TOPLAM_KURUS - TAHSILAT_KURUS, 0)), 0) / 100e0 AS G,"
                                         " COALESCE(SUM(VADEFARKI_KURUS), 0) / 100e0 AS V,"
                                         " COALESCE(SUM(%2), 0) / 100e0 AS I FROM SATISKALEM WHERE ")
                                  .arg(data::sql::lineOverdue(),
                                       data::sql::centsInStatement(QStringLiteral("ADET * ILKSATISFIYATI")))
                              + where);
    run(q, binds);
    SaleLineFigures f;
    f.lines = int(q.asInt(QStringLiteral("N")));
    f.sales = q.asDouble(QStringLiteral("S"));
    f.collected = q.asDouble(QStringLiteral("C"));
    f.overdue = q.asDouble(QStringLiteral("G"));
    f.interest = q.asDouble(QStringLiteral("V"));
    f.firstPrice = q.asDouble(QStringLiteral("I"));
    return f;
}

AccountBalance readAccountBalance(platform::db::ReadHandle reader, int cariRecordNo)
{
    platform::db::Query q(reader, QStringLiteral("SELECT C_BORC, C_ALACAK, C_BAKIYE, C_B_A FROM CARIBAKIYE(:CariREC)"));
    q.bind(QStringLiteral("CariREC"), cariRecordNo);
    q.exec();
    AccountBalance b;
    // No row leaves the zeros and credit false.
    if (!q.eof()) {
        b.borc = q.asDouble("C_BORC");
        b.alacak = q.asDouble("C_ALACAK");
        b.bakiye = q.asDouble("C_BAKIYE");
        b.credit = q.asString("C_B_A") == QLatin1String("A");
    }
    return b;
}

// The side is shown by the prefix alone; the amount is printed with whatever sign it has.
QString creditBalanceText(double amount, bool credit)
{
    const QString text = platform::text::Format(QStringLiteral("%0.2n"), {amount});
    return credit ? QStringLiteral("(A) ") + text : text;
}

}  // namespace details
