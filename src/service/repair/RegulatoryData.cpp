#include "service/repair/RegulatoryData.h"

#include "data/RecordStamp.h"
#include "data/SeasonGuard.h"
#include "data/SqlNames.h"
#include "data/Vocabularies.h"
#include "documents/engine/CardHold.h"
#include "documents/engine/DetailWrites.h"
#include "documents/engine/WriteChecks.h"
#include "platform/db/UnitOfWork.h"
#include "service/repair/StampedWrite.h"

#include <set>

namespace repair {

using platform::db::Query;
using platform::db::ReadHandle;
using platform::db::UnitOfWork;

namespace regulatorydata {

// Goods the lists show: LISTE_SEKLI not 1, an empty one included.
QString listedGoodsPredicate(const QString& alias)
{
    return QStringLiteral("COALESCE(%1.LISTE_SEKLI, %2) <> %3")
        .arg(alias, data::sql::code(data::ListeSekli::Listed), data::sql::code(data::ListeSekli::NotListed));
}

// The day before which a manufacture date counts as missing.
const QDate kFirstManufactureDay(1900, 12, 30);

const QString kMissingManufacture = QStringLiteral("(K.IMALTARIHI IS NULL OR K.IMALTARIHI < :FIRSTDAY)");

// The lines of a closed season are shown, never changed: the fill leaves
// them out.
QString openSeason()
{
    return data::openSeasonSql(QStringLiteral("K.EKHESAPRECORDNO"));
}

}  // namespace regulatorydata

using namespace regulatorydata;

std::vector<NamedRow> listedGoods(ReadHandle reader)
{
    std::vector<NamedRow> goods;
    Query q(reader, QStringLiteral("SELECT M.RECORD_NO, M.ADI FROM MAL M WHERE M.RECORD_NO > 0 AND %1 ORDER BY %2")
                        .arg(listedGoodsPredicate(QStringLiteral("M")), data::sql::turkishOrder(QStringLiteral("M.ADI"))));
    for (q.exec(); !q.eof(); q.next())
        goods.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), q.asString(QStringLiteral("ADI"))});
    return goods;
}

std::vector<QString> cropNames(ReadHandle reader)
{
    std::vector<QString> crops;
    Query q(reader, QStringLiteral("SELECT DISTINCT GRUP1 FROM EKHESAP WHERE RECORD_NO > 0 ORDER BY ")
                        + data::sql::turkishOrder(QStringLiteral("GRUP1")));
    for (q.exec(); !q.eof(); q.next())
        crops.push_back(q.asString(QStringLiteral("GRUP1")));
    return crops;
}

std::vector<NamedRow> pestsOf(ReadHandle reader, int goods)
{
    std::vector<NamedRow> pests;
    Query q(reader, QStringLiteral("SELECT RECORD_NO, ADI FROM ZARARLI WHERE MALRECORDNO = :G ORDER BY ")
                        + data::sql::turkishOrder(QStringLiteral("ADI")));
    q.bind(QStringLiteral("G"), goods);
    for (q.exec(); !q.eof(); q.next())
        pests.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), q.asString(QStringLiteral("ADI"))});
    return pests;
}

std::vector<BulkFillLine> listBulkFill(ReadHandle reader, const BulkFillFilter& filter)
{
    QString sql = QStringLiteral(
        "SELECT K.RECORD_NO, K.RECORD_DATETIME, M.ADI || ' ' || M.SOYADI AS MUS_ADI, E.GRUP1, K.ISLEMTARIHI, K.ADET, "
        "K.SARZNUMARASI, K.ZARARLI, K.IMALTARIHI, K.SONKULLANIMTARIHI "
        "FROM SATISKALEM K JOIN MUSTERI M ON M.RECORD_NO = K.MUSTERIRECORDNO "
        "JOIN EKHESAP E ON E.RECORD_NO = K.EKHESAPRECORDNO "
        "WHERE K.MALRECORDNO = :G AND K.MUSTERIRECORDNO > 0 AND %1").arg(openSeason());
    if (filter.from.isValid())
        sql += QStringLiteral(" AND K.ISLEMTARIHI BETWEEN :D1 AND :D2");
    if (!filter.crop.isEmpty())
        sql += QStringLiteral(" AND E.GRUP1 = :CROP");
    sql += QStringLiteral(" ORDER BY K.ISLEMTARIHI, K.RECORD_NO");
    Query q(reader, sql);
    q.bind(QStringLiteral("G"), filter.goods);
    if (filter.from.isValid())
        q.bind(QStringLiteral("D1"), filter.from).bind(QStringLiteral("D2"), filter.to.isValid() ? filter.to : filter.from);
    if (!filter.crop.isEmpty())
        q.bind(QStringLiteral("CROP"), filter.crop);
    std::vector<BulkFillLine> lines;
    for (q.exec(); !q.eof(); q.next()) {
        BulkFillLine l;
        l.recordNo = int(q.asInt(QStringLiteral("RECORD_NO")));
        l.stamp = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
        l.customer = q.asString(QStringLiteral("MUS_ADI"));
        l.crop = q.asString(QStringLiteral("GRUP1"));
        l.date = q.asDate(QStringLiteral("ISLEMTARIHI"));
        l.quantity = q.asDouble(QStringLiteral("ADET"));
        l.batch = q.asString(QStringLiteral("SARZNUMARASI"));
        l.pest = q.asString(QStringLiteral("ZARARLI"));
        l.made = q.asDate(QStringLiteral("IMALTARIHI"));
        l.expires = q.asDate(QStringLiteral("SONKULLANIMTARIHI"));
        lines.push_back(l);
    }
    return lines;
}

data::Outcome transferBulkFill(platform::db::Connection& connection, const std::vector<BulkFillLine>& lines,
                               const BulkFillValues& values)
{
    QStringList sets;
    if (!values.pest.isEmpty())
        sets << QStringLiteral("ZARARLI = :PEST");
    if (!values.batch.isEmpty())
        sets << QStringLiteral("SARZNUMARASI = :BATCH");
    if (values.made.isValid()) {
        sets << QStringLiteral("IMALTARIHI = :MADE");
        if (values.expires.isValid())
            sets << QStringLiteral("SONKULLANIMTARIHI = :EXPIRES");
    }
    if (sets.isEmpty() || lines.empty())
        return data::Outcome::unchanged();
    if (values.made.isValid()) {
        for (const QDate& d : {values.made, values.expires})
            if (auto refused = refuseKeptDate(d, {}))
                return data::Outcome::refused(*refused);
    }
    UnitOfWork work(connection);
    int written = 0;
    std::set<int> subAccounts;
    for (const BulkFillLine& line : lines) {
        // A stale line: the unit of work rolls back.
        if (const auto message = data::recordChangedMessage(
                data::checkRecordChanged(work, QStringLiteral("SATISKALEM"), line.recordNo, line.stamp)))
            return data::Outcome::changed(data::Check::warning(message->text, {}, message->helpContext));
        data::Outcome closed;
        int ekHesap = 0;
        if (!data::seasonOpen(work, QStringLiteral("SATISKALEM"), line.recordNo, closed, ekHesap))
            return closed;
        subAccounts.insert(ekHesap);
        Query q(work, QStringLiteral("UPDATE SATISKALEM SET %1 WHERE RECORD_NO = :R").arg(sets.join(QStringLiteral(", "))));
        if (!values.pest.isEmpty())
            q.bind(QStringLiteral("PEST"), values.pest);
        if (!values.batch.isEmpty())
            q.bind(QStringLiteral("BATCH"), values.batch);
        if (values.made.isValid()) {
            q.bind(QStringLiteral("MADE"), values.made);
            if (values.expires.isValid())
                q.bind(QStringLiteral("EXPIRES"), values.expires);
        }
        q.bind(QStringLiteral("R"), line.recordNo);
        written += q.execute();
    }
    // The last step: no sub-account of them closed by a season end meanwhile.
    for (const int e : subAccounts) {
        data::Outcome closed;
        if (!data::holdSeasonOpen(work, e, closed))
            return closed;
    }
    work.commit();
    return data::Outcome::writtenAs(written);
}

int countMissingManufacture(ReadHandle reader)
{
    Query q(reader, QStringLiteral("SELECT COUNT(*) FROM SATISKALEM K JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO "
                                   "WHERE %1 AND %2 AND %3")
                        .arg(listedGoodsPredicate(QStringLiteral("M")), kMissingManufacture, openSeason()));
    q.bind(QStringLiteral("FIRSTDAY"), kFirstManufactureDay);
    return q.scalar().toInt();
}

data::Outcome assignManufactureDates(platform::db::Connection& connection, const QDate& made, const QDate& expires)
{
    if (made.isNull() || expires.isNull())
        return data::Outcome::refused(data::Check::error(kTarihlerBosOlamaz));
    for (const QDate& d : {made, expires})
        if (auto refused = documents::refuseDocumentDate(d, {}))
            return data::Outcome::refused(*refused);
    return documents::detail::inUnit(connection, [&](UnitOfWork& work, data::Outcome& out) {
        Query q(work, QStringLiteral("UPDATE SATISKALEM K SET K.IMALTARIHI = :MADE, K.SONKULLANIMTARIHI = :EXPIRES "
                                     "WHERE %1 AND %3 AND EXISTS (SELECT 1 FROM MAL M WHERE M.RECORD_NO = K.MALRECORDNO AND %2)")
                          .arg(kMissingManufacture, listedGoodsPredicate(QStringLiteral("M")), openSeason()));
        q.bind(QStringLiteral("MADE"), made).bind(QStringLiteral("EXPIRES"), expires);
        q.bind(QStringLiteral("FIRSTDAY"), kFirstManufactureDay);
        out.key = q.execute();
        return true;
    });
}

QDate proposedExpiry(const QDate& made)
{
    return made.addYears(2);
}

}  // namespace repair
