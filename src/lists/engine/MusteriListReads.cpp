#include "lists/engine/MusteriListReads.h"

namespace lists {

QString customerNameOrder() { return QStringLiteral("(ADI || ' ' || SOYADI) COLLATE PXW_TURK"); }

using platform::db::Query;

QStringList readCustomerGroupNames(platform::db::ReadHandle reader, int group)
{
    // Through the group tables' name indexes.
    const QString sql = group == 1 ? QStringLiteral("Select ADI From MSTRGRUP1 Where RECORD_CODE > 0 Order By ADI")
                        : group == 2 ? QStringLiteral("Select ADI From MSTRGRUP2 Order By ADI")
                                     : QStringLiteral("Select ADI From MSTRGRUP3 Order By ADI");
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

ListStatement customerBalancesStatement(const CustomerFilter& filter, const BalanceOptions& options)
{
    const SortOrder byName{{QStringLiteral("ADI_")}};
    if (byNameOnly(options)) {
        // Every row by name, the first page at once (the procedure reads the
        // customers through the name index), and so in the other orders of
        // the titles (the procedure sorts the customers before their figures).
        auto arguments = groupAndBranchArguments(filter);
        arguments.append({QStringLiteral("SIRA"), 0});
        ListStatement s = ListStatement::procedure(QStringLiteral("MUSTERILISTE_ADA_GORE"), arguments);
        s.where(QStringLiteral("NO_ > 0"));
        const QString no = QStringLiteral("NO_"), kodu = QStringLiteral("KODU_");
        s.orderBy(byName).sourceOrders(QStringLiteral("SIRA"), {byName, {byName.columns, true}, {{no}}, {{no}, true},
                                                                {{kodu}}, {{kodu}, true}});
        return s;
    }
    ListStatement s = ListStatement::procedure(QStringLiteral("MUSTERILISTE"), groupAndBranchArguments(filter));
    s.where(QStringLiteral("NO_ > 0"));
    if (options.leaveOutBelowLimit)
        s.where(QStringLiteral("TOPBAKIYE > :LIMIT"), QStringLiteral("LIMIT"), options.limit);
    // By name in Turkish order, as the list by name without options has it.
    s.orderBy(options.byBalance ? SortOrder{{QStringLiteral("TOPBAKIYE")}, true}
                                : SortOrder{{QStringLiteral("ADI_ COLLATE PXW_TURK")}});
    return s;
}

ListStatement customerBalanceTotalsStatement(const CustomerFilter& filter, const BalanceOptions& options)
{
    if (!byNameOnly(options))
        return {};
    return ListStatement::procedure(QStringLiteral("MUSTERILISTE_TOPLAM"), groupAndBranchArguments(filter));
}

}  // namespace lists
