#include "lists/engine/MusteriListReads.h"

#include "data/SqlNames.h"

namespace lists {

QString customerNameOrder() { return data::sql::turkishOrder(QStringLiteral("(ADI || ' ' || SOYADI)")); }

using platform::db::Query;

QStringList readCustomerGroupNames(platform::db::ReadHandle reader, int group)
{
    // The group tables are small: their names sorted in Turkish order.
    const QString sql = (group == 1 ? QStringLiteral("Select ADI From MSTRGRUP1 Where RECORD_CODE > 0 Order By ")
                         : group == 2 ? QStringLiteral("Select ADI From MSTRGRUP2 Order By ")
                                      : QStringLiteral("Select ADI From MSTRGRUP3 Order By "))
                        + data::sql::turkishOrder(QStringLiteral("ADI"));
    QStringList names;
    Query q(reader, sql);
    for (q.exec(); !q.eof(); q.next())
        names << q.value(0).toString();
    return names;
}

ListStatement customerCardsStatement(const CustomerFilter& filter)
{
    ListStatement s(QStringLiteral("Select MUSTERI.*, Cast(ADI || ' ' || SOYADI As VarChar(49)) As F_1\n"
                                   "From MUSTERI"));
    s.where(QStringLiteral("RECORD_CODE > 0")).where(QStringLiteral("RECORD_NO > 0"));
    s.where(QStringLiteral("SUBE = :SUBE"), QStringLiteral("SUBE"), filter.sube);
    s.whereChosen(QStringLiteral("GRUP1"), QStringLiteral("GRUP1"), filter.grup1);
    s.whereChosen(QStringLiteral("GRUP2"), QStringLiteral("GRUP2"), filter.grup2);
    s.whereChosen(QStringLiteral("GRUP3"), QStringLiteral("GRUP3"), filter.grup3);
    s.orderBy({{customerNameOrder()}});
    return s;
}

namespace {

// The limit input of the by-name procedures: NULL leaves no row out.
QPair<QString, QVariant> limitArgument(const BalanceOptions& options)
{
    return {QStringLiteral("LIMIT"), options.leaveOutBelowLimit ? QVariant(options.limit) : QVariant()};
}

}  // namespace

ListStatement balancesByName(const QString& procedure, QList<QPair<QString, QVariant>> arguments,
                             const BalanceOptions& options, const QString& numberColumn, QList<SortOrder> orders)
{
    // Every row in the list's order, the first page at once (the procedure
    // reads the card rows through the name index), and so in the other
    // orders of the titles (the procedure sorts the card rows before their
    // figures); a balance left out is left out as the rows are read.
    const SortOrder order = orders.first();
    arguments.append({QStringLiteral("SIRA"), 0});
    arguments.append(limitArgument(options));
    ListStatement s = ListStatement::procedure(procedure, arguments);
    s.where(numberColumn + QStringLiteral(" > 0"));
    s.orderBy(order).sourceOrders(QStringLiteral("SIRA"), std::move(orders));
    return s;
}

ListStatement balancesByBalance(const QString& procedure, QList<QPair<QString, QVariant>> arguments,
                                const BalanceOptions& options, const QString& numberColumn,
                                const QString& balanceColumn)
{
    arguments.append(limitArgument(options));
    ListStatement s = ListStatement::procedure(procedure, arguments);
    s.where(numberColumn + QStringLiteral(" > 0"));
    const SortOrder order{{balanceColumn}, true};
    s.orderBy(order).sourceOrder(order);
    return s;
}

ListStatement balanceSums(const QString& procedure, QList<QPair<QString, QVariant>> arguments,
                          const BalanceOptions& options)
{
    arguments.append(limitArgument(options));
    return ListStatement::procedure(procedure, arguments);
}

ListStatement customerBalancesStatement(const CustomerFilter& filter, const BalanceOptions& options)
{
    if (byName(options)) {
        const SortOrder name{{data::sql::turkishOrder(QStringLiteral("ADI_"))}};
        const QString no = QStringLiteral("NO_"), kodu = data::sql::turkishOrder(QStringLiteral("KODU_"));
        return balancesByName(QStringLiteral("MUSTERILISTE_ADA_GORE"), groupAndBranchArguments(filter), options, no,
                              {name, {name.columns, true}, {{no}}, {{no}, true}, {{kodu}}, {{kodu}, true}});
    }
    // A title click reads the same rows again by name or number.
    BalanceOptions named = options;
    named.byBalance = false;
    return balancesByBalance(QStringLiteral("MUSTERILISTE_BAKIYEYE_GORE"), groupAndBranchArguments(filter), options,
                             QStringLiteral("NO_"), QStringLiteral("TOPBAKIYE"))
        .otherSource(customerBalancesStatement(filter, named), customerBalanceTotalsStatement(filter, named));
}

ListStatement customerBalanceTotalsStatement(const CustomerFilter& filter, const BalanceOptions& options)
{
    return balanceSums(QStringLiteral("MUSTERILISTE_TOPLAM"), groupAndBranchArguments(filter), options);
}

}  // namespace lists
