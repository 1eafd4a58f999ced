#include "documents/engine/BalanceText.h"

#include "platform/text/Format.h"
#include "platform/text/Money.h"

#include <cmath>

namespace documents {

BalanceText balanceText(double balance)
{
    const qint64 cents = platform::text::toCents(balance);
    if (cents == 0)
        return {QStringLiteral("0"), BalanceSide::Even};
    const QString amount = platform::text::Format(QStringLiteral("%0.2n"), {std::fabs(balance)});
    if (cents > 0)
        return {amount + QStringLiteral(" B"), BalanceSide::Debit};
    return {amount + QStringLiteral(" A"), BalanceSide::Credit};
}

BalanceText creditMarkedText(double balance)
{
    const qint64 cents = platform::text::toCents(balance);
    const QString amount = platform::text::Format(QStringLiteral("%0.2n"), {std::fabs(balance)});
    if (cents < 0)
        return {QStringLiteral("(A) ") + amount, BalanceSide::Credit};
    return {amount, cents > 0 ? BalanceSide::Debit : BalanceSide::Even};
}

AccountFigures readAccountFigures(platform::db::ReadHandle reader, int cari)
{
    AccountFigures f;
    if (cari <= 0)
        return f;
    platform::db::Query q(reader, QStringLiteral("SELECT C_BORC, C_ALACAK FROM CARIBAKIYE(:C)"));
    q.bind(QStringLiteral("C"), cari);
    q.exec();
    if (!q.eof()) {
        f.borc = q.asDouble(QStringLiteral("C_BORC"));
        f.alacak = q.asDouble(QStringLiteral("C_ALACAK"));
    }
    return f;
}

}  // namespace documents
