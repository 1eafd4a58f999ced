#pragma once
// The customer list's statements and pick lists, without widgets: the
// customers of a branch narrowed by up to three group values, as card data
// and as MUSTERILISTE's balances.
#include "lists/engine/ListStatement.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace lists {

// The customers by name in Turkish order, as IX_MUSTERI_AD_SOYAD holds them
// (the engine reads the first page straight from that index).
QString customerNameOrder();

// The names of customer group 1, 2 or 3 by name (group 1: live rows only).
QStringList readCustomerGroupNames(platform::db::ReadHandle reader, int group);

// The chosen group values ("Hepsi" or empty: any) and the branch.
struct CustomerFilter {
    QString sube;
    QString grup1, grup2, grup3;
};

// The live customers (number above 0) of the branch with the card's columns
// and F_1 = "ADI SOYADI", by name.
ListStatement customerCardsStatement(const CustomerFilter& filter);

// The balance options of the customer list.
struct BalanceOptions {
    bool leaveOutBelowLimit = false;   // only balances above the limit
    double limit = 0;
    bool byBalance = false;            // by balance, highest first; else by name
};
// By name (not by balance): the balance lists read by name as they are
// shown, the balances below the limit left out by the procedure itself.
inline bool byName(const BalanceOptions& options) { return !options.byBalance; }
// The three group values ("Hepsi" or empty: NULL) and the branch of a
// customer or sub-account filter as the arguments GRUP1, GRUP2, GRUP3, SUBE.
template <typename Filter>
QList<QPair<QString, QVariant>> groupAndBranchArguments(const Filter& filter)
{
    return {{QStringLiteral("GRUP1"), choice(filter.grup1)},
            {QStringLiteral("GRUP2"), choice(filter.grup2)},
            {QStringLiteral("GRUP3"), choice(filter.grup3)},
            {QStringLiteral("SUBE"), filter.sube}};
}

// A balance list by name as it is shown, shared by the customer and the
// sub-account lists: `procedure` (the by-name procedure) given `arguments`
// (groupAndBranchArguments), then SIRA, the i-th of `orders` (the first is
// the list's own order), and LIMIT, the limit while the balances below it
// are left out (else NULL); only the rows whose `numberColumn` is above 0.
ListStatement balancesByName(const QString& procedure, QList<QPair<QString, QVariant>> arguments,
                             const BalanceOptions& options, const QString& numberColumn, QList<SortOrder> orders);
// A balance list by balance, the largest first, as the procedure gives its
// rows (`procedure`, the by-balance one: only numbers and balances sorted
// before the first page); `arguments` and LIMIT as above.
ListStatement balancesByBalance(const QString& procedure, QList<QPair<QString, QVariant>> arguments,
                                const BalanceOptions& options, const QString& numberColumn,
                                const QString& balanceColumn);
// The sums of those rows, either way: `procedure` given `arguments` and LIMIT.
ListStatement balanceSums(const QString& procedure, QList<QPair<QString, QVariant>> arguments,
                          const BalanceOptions& options);

// MUSTERILISTE's rows (number above 0) of the branch.  By name, from
// MUSTERILISTE_ADA_GORE, read as they are shown; by balance, from
// MUSTERILISTE_BAKIYEYE_GORE (a title click's order read again from the
// by-name one); a balance not above the limit left out by either when asked.  Their sums come from customerBalanceTotalsStatement.
ListStatement customerBalancesStatement(const CustomerFilter& filter, const BalanceOptions& options);
// The sums of the rows (MUSTERILISTE_TOPLAM with the same limit: TOPSATIS,
// TOPTAHSILAT, TOPBAKIYE, TOPGECIKEN).
ListStatement customerBalanceTotalsStatement(const CustomerFilter& filter, const BalanceOptions& options);

}  // namespace lists
