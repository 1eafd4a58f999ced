#include "service/repair/SubAccountGroups.h"

#include "data/SqlNames.h"
#include "documents/engine/DetailWrites.h"
#include "platform/db/UnitOfWork.h"

namespace repair {

using platform::db::Query;
using platform::db::ReadHandle;
using platform::db::UnitOfWork;

namespace subaccountgroups {

QString groupTable(int group)
{
    Q_ASSERT(group >= 1 && group <= 3);
    return QStringLiteral("EKHESAPGRUP%1").arg(group);
}

}  // namespace subaccountgroups

std::array<QString, 3> groupSourceNames(ReadHandle reader)
{
    std::array<QString, 3> names;
    Query q(reader, QStringLiteral("SELECT FIRST 1 EKHESAPGRUP1TITLE, EKHESAPGRUP2TITLE, EKHESAPGRUP3TITLE "
                                   "FROM ZELPAPPOPTIONS"));
    q.exec();
    for (int i = 0; i < 3; ++i) {
        const QString title = q.eof() ? QString() : q.asString(QStringLiteral("EKHESAPGRUP%1TITLE").arg(i + 1));
        names[size_t(i)] = title.isEmpty() ? QStringLiteral("BOŞ") : title;
    }
    return names;
}

std::vector<RemapRow> readGroupRemap(ReadHandle reader, const std::array<GroupTarget, 3>& targets)
{
    std::vector<RemapRow> rows;
    Query q(reader, QStringLiteral("SELECT RECORD_NO, GRUP1, GRUP2, GRUP3 FROM EKHESAP WHERE RECORD_NO > 0 "
                                   "ORDER BY RECORD_NO"));
    for (q.exec(); !q.eof(); q.next()) {
        RemapRow row;
        row.recordNo = int(q.asInt(QStringLiteral("RECORD_NO")));
        for (size_t n = 0; n < 3; ++n) {
            const GroupTarget& t = targets[n];
            row.groups[n] = t.useDefault ? t.text : q.asString(QStringLiteral("GRUP%1").arg(t.source));
        }
        rows.push_back(row);
    }
    return rows;
}

void writeGroupRemap(platform::db::Connection& connection, const RemapRow& row)
{
    UnitOfWork work(connection);
    Query q(work, QStringLiteral("UPDATE EKHESAP SET GRUP1 = :G1, GRUP2 = :G2, GRUP3 = :G3 WHERE RECORD_NO = :R"));
    q.bind(QStringLiteral("G1"), row.groups[0])
        .bind(QStringLiteral("G2"), row.groups[1])
        .bind(QStringLiteral("G3"), row.groups[2])
        .bind(QStringLiteral("R"), row.recordNo);
    q.execute();
    work.commit();
}

void writeGroupTitles(platform::db::Connection& connection)
{
    UnitOfWork work(connection);
    Query q(work, QStringLiteral("UPDATE ZELPAPPOPTIONS SET EKHESAPGRUP1TITLE = :T1, EKHESAPGRUP2TITLE = :T2, "
                                 "EKHESAPGRUP3TITLE = :T3"));
    q.bind(QStringLiteral("T1"), QStringLiteral("ÜRÜN"))
        .bind(QStringLiteral("T2"), QStringLiteral("SEZON YIL"))
        .bind(QStringLiteral("T3"), QStringLiteral("MEVKİ"));
    q.execute();
    work.commit();
}

void clearGroupTable(platform::db::Connection& connection, int group)
{
    UnitOfWork work(connection);
    Query q(work, QStringLiteral("DELETE FROM %1").arg(subaccountgroups::groupTable(group)));
    q.execute();
    work.commit();
}

std::vector<QString> groupValuesInUse(ReadHandle reader, int group)
{
    std::vector<QString> values;
    const QString column = QStringLiteral("GRUP%1").arg(group);
    Query q(reader, QStringLiteral("SELECT DISTINCT %1 AS G FROM EKHESAP WHERE RECORD_NO > 0 ORDER BY %2")
                        .arg(column, data::sql::turkishOrder(column)));
    for (q.exec(); !q.eof(); q.next())
        values.push_back(q.asString(QStringLiteral("G")));
    return values;
}

data::Outcome addGroupRow(platform::db::Connection& connection, int group, const QString& name, int position)
{
    if (name.trimmed().isEmpty())
        return data::Outcome::refused(data::Check::error(kBosGrupAdi));
    return documents::detail::inUnit(connection, [&](UnitOfWork& work, data::Outcome& out) {
        Query q(work, QStringLiteral("INSERT INTO %1 (RECORD_CODE, RECORD_ID, ADI) VALUES (1, :ID, :A)")
                          .arg(subaccountgroups::groupTable(group)));
        q.bind(QStringLiteral("ID"), position).bind(QStringLiteral("A"), name);
        q.execute();
        out.key = position;
        return true;
    });
}

}  // namespace repair
