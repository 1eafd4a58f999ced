#include "service/repair/GoodsCorrection.h"

#include "data/GoodsUse.h"
#include "data/SqlNames.h"
#include "data/Vocabularies.h"
#include "documents/engine/WriteChecks.h"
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

namespace goodscorrection {

QVariant valueOf(const GoodsRow& row, const char* column)
{
    const qsizetype i = goodsColumns().indexOf(QLatin1String(column));
    return i >= 0 && size_t(i) < row.values.size() ? row.values[size_t(i)] : QVariant();
}

// A mark of 0 or 1 (empty: 0).
bool validMark(const QVariant& v)
{
    if (v.isNull())
        return true;
    bool whole = false;
    const int mark = v.toInt(&whole);
    return whole && (mark == 0 || mark == 1);
}

std::optional<data::Check> figuresRefusal(const GoodsRow& row)
{
    const QVariant kdv = valueOf(row, "KDVORANI");
    bool number = false;
    const double rate = kdv.toDouble(&number);
    if (kdv.isNull() || !number || !documents::validPercentage(rate))
        return data::Check::error(documents::kKdvOraniAraligi, QStringLiteral("KDVORANI"));
    if (auto refused = refuseKeptDate(valueOf(row, "RUHSAT_TARIHI").toDate(), QStringLiteral("RUHSAT_TARIHI")))
        return refused;
    if (!validMark(valueOf(row, "FATURA_SEKLI")))
        return data::Check::error(kFaturalamaGecersiz, QStringLiteral("FATURA_SEKLI"));
    if (!validMark(valueOf(row, "LISTE_SEKLI")))
        return data::Check::error(kListelemeGecersiz, QStringLiteral("LISTE_SEKLI"));
    return std::nullopt;
}

}  // namespace goodscorrection

std::optional<data::Check> goodsNamesRefusal(platform::db::ReadHandle reader, int recordNo, const QString& adi,
                                             const QString& barkod)
{
    if (adi.trimmed().isEmpty())
        return data::Check::error(kMalAdiAyniYaDaBos, QStringLiteral("ADI"));
    // UQ_MAL_ADI and UQ_MAL_BARKOD: one step down each.
    const auto taken = [&](const QString& column, const QString& value) {
        Query q(reader, QStringLiteral("SELECT COUNT(*) FROM MAL WHERE %1 = :V AND RECORD_NO <> :R").arg(column));
        q.bind(QStringLiteral("V"), value).bind(QStringLiteral("R"), recordNo);
        return q.scalar().toInt() > 0;
    };
    if (taken(QStringLiteral("ADI"), adi))
        return data::Check::error(kMalAdiAyniYaDaBos, QStringLiteral("ADI"));
    if (taken(QStringLiteral("BARKOD"), barkod))
        return data::Check::error(kMalBarkoduAyni, QStringLiteral("BARKOD"));
    return std::nullopt;
}

data::Outcome saveGoods(platform::db::Connection& connection, GoodsRow& row)
{
    if (row.values.size() != size_t(goodsColumns().size()))
        return data::Outcome::failed(data::Check::error(data::kKayitHatasiMesaji));
    const auto refuse = [&](UnitOfWork& work, data::Outcome& out) {
        if (!passes(out, goodscorrection::figuresRefusal(row)))
            return false;
        return passes(out, goodsNamesRefusal(work, row.recordNo, goodscorrection::valueOf(row, "ADI").toString(),
                                             goodscorrection::valueOf(row, "BARKOD").toString()));
    };
    return stampedWrite(connection, QStringLiteral("MAL"), row.recordNo, row.stamp, refuse, [&](UnitOfWork& work) {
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
        // Locked first, as the goods card's delete: a sale booking on the
        // item holds it until its commit, and is history once committed.
        Query lock(work, QStringLiteral("SELECT RECORD_NO FROM MAL WHERE RECORD_NO = :R WITH LOCK"));
        lock.bind(QStringLiteral("R"), recordNo);
        lock.exec();
        const bool there = !lock.eof();
        lock.close();
        if (!there) {
            o = data::changedOutcome(quint8(255));  // deleted meanwhile
            return false;
        }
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
