#include "service/repair/GoodsCorrection.h"

#include "data/GoodsUse.h"
#include "data/SqlNames.h"
#include "platform/db/UnitOfWork.h"
#include "service/repair/StampedWrite.h"

namespace repair {

using platform::db::Query;
using platform::db::UnitOfWork;

const QStringList& goodsColumns()
{
    static const QStringList columns = {
        QStringLiteral("ADI"),          QStringLiteral("AMBALAJI"),        QStringLiteral("BARKOD"),
        QStringLiteral("KDVORANI"),     QStringLiteral("ETKILIMADDE"),     QStringLiteral("RUHSAT_FIRMASI"),
        QStringLiteral("RUHSAT_TARIHI"), QStringLiteral("RUHSAT_NUMARASI"), QStringLiteral("FORMULASYON"),
        QStringLiteral("FATURA_SEKLI"), QStringLiteral("LISTE_SEKLI")};
    return columns;
}

std::vector<GoodsRow> readGoods(platform::db::ReadHandle reader)
{
    std::vector<GoodsRow> rows;
    Query q(reader, QStringLiteral("SELECT RECORD_NO, RECORD_ID, RECORD_DATETIME, %1 FROM MAL ORDER BY %2")
                        .arg(goodsColumns().join(QStringLiteral(", ")), data::sql::turkishOrder(QStringLiteral("ADI"))));
    for (q.exec(); !q.eof(); q.next()) {
        GoodsRow row;
        row.recordNo = int(q.asInt(QStringLiteral("RECORD_NO")));
        row.recordId = int(q.asInt(QStringLiteral("RECORD_ID")));
        row.stamp = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
        for (const QString& c : goodsColumns())
            row.values.push_back(q.value(c));
        rows.push_back(std::move(row));
    }
    return rows;
}

data::Outcome saveGoods(platform::db::Connection& connection, GoodsRow& row)
{
    return stampedWrite(connection, QStringLiteral("MAL"), row.recordNo, row.stamp, [&](UnitOfWork& work) {
        QStringList sets;
        for (int i = 0; i < goodsColumns().size(); ++i)
            sets << QStringLiteral("%1 = :P%2").arg(goodsColumns().at(i)).arg(i);
        Query q(work, QStringLiteral("UPDATE MAL SET %1 WHERE RECORD_NO = :R RETURNING RECORD_DATETIME")
                          .arg(sets.join(QStringLiteral(", "))));
        for (int i = 0; i < goodsColumns().size(); ++i) {
            const QVariant& v = row.values[size_t(i)];
            if (v.isNull())
                q.bindNull(QStringLiteral("P%1").arg(i));
            else
                q.bind(QStringLiteral("P%1").arg(i), v);
        }
        q.bind(QStringLiteral("R"), row.recordNo);
        q.exec();
        const QDateTime stamp = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
        q.close();
        return stamp;
    });
}

data::Outcome deleteGoods(platform::db::Connection& connection, int recordNo)
{
    return documents::detail::inUnit(connection, [&](UnitOfWork& work, data::Outcome& o) {
        if (data::goodsHasMovements(work, recordNo)) {
            o = data::Outcome::refused(data::Check::error(data::kGoodsInUseRefusal));
            return false;
        }
        Query q(work, QStringLiteral("DELETE FROM MAL WHERE RECORD_NO = :R"));
        q.bind(QStringLiteral("R"), recordNo);
        q.execute();
        o.key = recordNo;
        return true;
    });
}

}  // namespace repair
