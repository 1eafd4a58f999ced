#include "collections/engine/RevaluationReads.h"

#include "data/SqlNames.h"

namespace collections {

using platform::db::Query;

namespace {

QString tableName(GroupTable table)
{
    switch (table) {
    case GroupTable::MstrGrup1: return QStringLiteral("MSTRGRUP1");
    case GroupTable::MstrGrup2: return QStringLiteral("MSTRGRUP2");
    case GroupTable::MstrGrup3: return QStringLiteral("MSTRGRUP3");
    case GroupTable::EkHesapGrup1: return QStringLiteral("EKHESAPGRUP1");
    case GroupTable::EkHesapGrup2: return QStringLiteral("EKHESAPGRUP2");
    case GroupTable::EkHesapGrup3: return QStringLiteral("EKHESAPGRUP3");
    case GroupTable::MalGrup1: return QStringLiteral("MALGRUP1");
    case GroupTable::MalGrup2: return QStringLiteral("MALGRUP2");
    }
    return {};
}

QString keyedSql(KeyedTable table)
{
    switch (table) {
    case KeyedTable::Komisyoncu:
        return QStringLiteral("SELECT RECORD_NO, TRIM(ADI) || ' ' || TRIM(SOYADI) || ' ' || HALNO AS TEXT FROM KOMISYONCU "
                              "WHERE RECORD_CODE > 0 ORDER BY %1, %2")
            .arg(data::sql::turkishOrder(QStringLiteral("ADI")), data::sql::turkishOrder(QStringLiteral("SOYADI")));
    case KeyedTable::Firma:
        return QStringLiteral("SELECT RECORD_NO, ADI AS TEXT FROM FIRMA WHERE RECORD_CODE > 0 ORDER BY ")
               + data::sql::turkishOrder(QStringLiteral("ADI"));
    case KeyedTable::Mal:
        return QStringLiteral("SELECT RECORD_NO, ADI AS TEXT FROM MAL WHERE RECORD_CODE > 0 ORDER BY ")
               + data::sql::turkishOrder(QStringLiteral("ADI"));
    }
    return {};
}

}  // namespace

ChoiceEntries readGroupChoices(platform::db::ReadHandle reader, GroupTable table)
{
    Query q(reader, QStringLiteral("SELECT ADI FROM %1 WHERE RECORD_CODE > 0 ORDER BY %2")
                        .arg(tableName(table), data::sql::turkishOrder(QStringLiteral("ADI"))));
    ChoiceEntries e;
    for (q.exec(); !q.eof(); q.next())
        e.emplace_back(q.asString(QStringLiteral("ADI")), q.asString(QStringLiteral("ADI")));
    return e;
}

ChoiceEntries readKeyedChoices(platform::db::ReadHandle reader, KeyedTable table)
{
    Query q(reader, keyedSql(table));
    ChoiceEntries e;
    for (q.exec(); !q.eof(); q.next())
        e.emplace_back(q.asString(QStringLiteral("TEXT")), q.asInt(QStringLiteral("RECORD_NO")));
    return e;
}

}  // namespace collections
