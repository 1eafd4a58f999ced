#include "service/repair/LineCorrection.h"

#include "data/SeasonGuard.h"
#include "data/Vocabularies.h"
#include "documents/engine/WriteChecks.h"
#include "service/repair/GoodsCorrection.h"
#include "platform/db/UnitOfWork.h"
#include "service/repair/StampedWrite.h"

namespace repair {

using platform::db::Query;
using platform::db::UnitOfWork;

namespace linecorrection {

// Goods the regulatory lists take: LISTE_SEKLI below 1, an empty one as 0.
QString listedBelowOne()
{
    return QStringLiteral("COALESCE(M.LISTE_SEKLI, %1) < %2")
        .arg(data::sql::code(data::ListeSekli::Listed), data::sql::code(data::ListeSekli::NotListed));
}

void bindDate(Query& q, const QString& name, const QDate& d)
{
    if (d.isValid())
        q.bind(name, d);
    else
        q.bindNull(name);
}

}  // namespace linecorrection

QString saleLinesSql()
{
    return QStringLiteral("SELECT K.RECORD_NO, K.RECORD_DATETIME, K.MALRECORDNO, K.EKHESAPRECORDNO, K.SATISFISRECORDNO, "
                          "M.ADI AS MAL_ADI, "
                          "K.ADET, K.ISLEMTARIHI, K.FIYAT, K.ZARARLI, K.SARZNUMARASI, K.IMALTARIHI, K.SONKULLANIMTARIHI "
                          "FROM SATISKALEM K JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO "
                          "WHERE K.ISLEMTARIHI > :AFTER AND %1 AND %2 ORDER BY K.ISLEMTARIHI, K.RECORD_NO")
        .arg(linecorrection::listedBelowOne(), data::openSeasonSql(QStringLiteral("K.EKHESAPRECORDNO")));
}

QString purchaseLinesSql()
{
    return QStringLiteral("SELECT K.RECORD_NO, K.RECORD_DATETIME, K.MALRECORDNO, F.FATURANO, K.FATURATARIHI, "
                          "M.ADI AS MAL_ADI, K.ADET, K.FIYAT, K.SARZNUMARASI, K.IMALTARIHI, K.SONKULLANMATARIHI "
                          "FROM ALISKALEM K JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO "
                          "JOIN ALISFATURA F ON F.RECORD_NO = K.ALISFATURARECORDNO "
                          "WHERE K.FATURATARIHI > :AFTER AND %1 ORDER BY K.FATURATARIHI, K.RECORD_NO")
        .arg(linecorrection::listedBelowOne());
}

data::Outcome saveLineData(platform::db::Connection& connection, LineTable table, int recordNo,
                           QDateTime& stamp, const LineData& values)
{
    const bool sale = table == LineTable::Sale;
    const QString name = sale ? QStringLiteral("SATISKALEM") : QStringLiteral("ALISKALEM");
    const auto refuse = [&](UnitOfWork& work, data::Outcome& out) {
        // A closed season's sale line is shown, never changed: its
        // sub-account held to the commit, none closed meanwhile.
        int ekHesap = 0;
        if (sale && (!data::seasonOpen(work, name, recordNo, out, ekHesap) || !data::holdSeasonOpen(work, ekHesap, out)))
            return false;
        if (!passes(out, refuseKeptDate(values.made, QStringLiteral("IMALTARIHI"))))
            return false;
        return passes(out, refuseKeptDate(values.expires,
                                                         sale ? QStringLiteral("SONKULLANIMTARIHI")
                                                              : QStringLiteral("SONKULLANMATARIHI")));
    };
    return stampedWrite(connection, name, recordNo, stamp, refuse, [&](UnitOfWork& work) {
        Query q(work, sale ? QStringLiteral("UPDATE SATISKALEM SET ZARARLI = :P, SARZNUMARASI = :B, IMALTARIHI = :M, "
                                            "SONKULLANIMTARIHI = :E WHERE RECORD_NO = :R RETURNING RECORD_DATETIME")
                           : QStringLiteral("UPDATE ALISKALEM SET SARZNUMARASI = :B, IMALTARIHI = :M, "
                                            "SONKULLANMATARIHI = :E WHERE RECORD_NO = :R RETURNING RECORD_DATETIME"));
        if (sale)
            q.bind(QStringLiteral("P"), values.pest);
        q.bind(QStringLiteral("B"), values.batch);
        // The purchase line's dates may not be empty: the null date stands for none.
        const QDate none = sale ? QDate() : QDate(1899, 12, 30);
        linecorrection::bindDate(q, QStringLiteral("M"), values.made.isValid() ? values.made : none);
        linecorrection::bindDate(q, QStringLiteral("E"), values.expires.isValid() ? values.expires : none);
        q.bind(QStringLiteral("R"), recordNo);
        q.exec();
        const QDateTime now = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
        q.close();
        return now;
    });
}

GoodsPanel readGoodsPanel(platform::db::ReadHandle reader, int goods)
{
    GoodsPanel p;
    p.goods = goods;
    Query q(reader, QStringLiteral("SELECT M.RECORD_DATETIME, M.ADI, M.BARKOD, M.AMBALAJI, M.FORMULASYON, M.ETKILIMADDE, "
                                   "R.MAL_RECORD_NO, R.RUHSAT_FIRMASI, R.RUHSAT_NUMARASI, R.RUHSAT_TARIHI "
                                   "FROM MAL M LEFT JOIN MAL_RUHSAT R ON R.MAL_RECORD_NO = M.RECORD_NO "
                                   "WHERE M.RECORD_NO = :G"));
    q.bind(QStringLiteral("G"), goods);
    q.exec();
    if (q.eof())
        return p;
    p.stamp = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
    p.adi = q.asString(QStringLiteral("ADI"));
    p.barkod = q.asString(QStringLiteral("BARKOD"));
    p.ambalaj = q.asString(QStringLiteral("AMBALAJI"));
    p.formulasyon = q.asString(QStringLiteral("FORMULASYON"));
    p.etkiliMadde = q.asString(QStringLiteral("ETKILIMADDE"));
    p.registered = !q.isNull(QStringLiteral("MAL_RECORD_NO"));
    p.ruhsatFirmasi = q.asString(QStringLiteral("RUHSAT_FIRMASI"));
    p.ruhsatNumarasi = q.asString(QStringLiteral("RUHSAT_NUMARASI"));
    p.ruhsatTarihi = q.asDate(QStringLiteral("RUHSAT_TARIHI"));
    return p;
}

data::Outcome saveGoodsPanel(platform::db::Connection& connection, GoodsPanel& p)
{
    const auto refuse = [&](UnitOfWork& work, data::Outcome& out) {
        if (!passes(out, goodsNamesRefusal(work, p.goods, p.adi, p.barkod)))
            return false;
        return passes(out, refuseKeptDate(p.ruhsatTarihi, QStringLiteral("RUHSAT_TARIHI")));
    };
    data::Outcome out = stampedWrite(connection, QStringLiteral("MAL"), p.goods, p.stamp, refuse, [&](UnitOfWork& work) {
        Query goods(work, QStringLiteral("UPDATE MAL SET ADI = :A, BARKOD = :B, AMBALAJI = :P, FORMULASYON = :F, "
                                         "ETKILIMADDE = :E WHERE RECORD_NO = :G RETURNING RECORD_DATETIME"));
        goods.bind(QStringLiteral("A"), p.adi).bind(QStringLiteral("B"), p.barkod).bind(QStringLiteral("P"), p.ambalaj);
        goods.bind(QStringLiteral("F"), p.formulasyon).bind(QStringLiteral("E"), p.etkiliMadde).bind(QStringLiteral("G"), p.goods);
        goods.exec();
        const QDateTime stamp = goods.asDateTime(QStringLiteral("RECORD_DATETIME"));
        goods.close();
        Query reg(work, p.registered
                            ? QStringLiteral("UPDATE MAL_RUHSAT SET RUHSAT_FIRMASI = :F, RUHSAT_NUMARASI = :N, "
                                             "RUHSAT_TARIHI = :T WHERE MAL_RECORD_NO = :G")
                            : QStringLiteral("INSERT INTO MAL_RUHSAT (MAL_RECORD_NO, RUHSAT_FIRMASI, RUHSAT_NUMARASI, "
                                             "RUHSAT_TARIHI) VALUES (:G, :F, :N, :T)"));
        reg.bind(QStringLiteral("F"), p.ruhsatFirmasi).bind(QStringLiteral("N"), p.ruhsatNumarasi);
        linecorrection::bindDate(reg, QStringLiteral("T"), p.ruhsatTarihi);
        reg.bind(QStringLiteral("G"), p.goods);
        reg.execute();
        return stamp;
    });
    if (out.written())
        p.registered = true;
    return out;
}

SaleLineContext readSaleLineContext(platform::db::ReadHandle reader, int subAccount)
{
    SaleLineContext c;
    Query q(reader, QStringLiteral("SELECT M.ADI || ' ' || M.SOYADI AS MUS_ADI, E.GRUP1, E.GRUP2, E.GRUP3, E.ORTAK, E.DONUM "
                                   "FROM EKHESAP E JOIN MUSTERI M ON M.RECORD_NO = E.MUSTERIRECORDNO "
                                   "WHERE E.RECORD_NO = :E"));
    q.bind(QStringLiteral("E"), subAccount);
    q.exec();
    if (q.eof())
        return c;
    c.customer = q.asString(QStringLiteral("MUS_ADI"));
    c.grup1 = q.asString(QStringLiteral("GRUP1"));
    c.grup2 = q.asString(QStringLiteral("GRUP2"));
    c.grup3 = q.asString(QStringLiteral("GRUP3"));
    c.ortak = q.asString(QStringLiteral("ORTAK"));
    c.donum = q.asDouble(QStringLiteral("DONUM"));
    return c;
}

QString goodsPurchasesSql()
{
    return QStringLiteral("SELECT RECORD_NO, FATURATARIHI, ADET, SARZNUMARASI, IMALTARIHI, SONKULLANMATARIHI "
                          "FROM ALISKALEM WHERE MALRECORDNO = :G ORDER BY FATURATARIHI, RECORD_NO");
}

QString slipLinesSql()
{
    return QStringLiteral("SELECT K.RECORD_NO, M.ADI AS MAL_ADI, K.ADET, K.ZARARLI, K.SARZNUMARASI "
                          "FROM SATISKALEM K JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO "
                          "WHERE K.SATISFISRECORDNO = :S ORDER BY K.RECORD_NO");
}

void deletePest(platform::db::Connection& connection, int pestRecordNo)
{
    UnitOfWork work(connection);
    Query q(work, QStringLiteral("DELETE FROM ZARARLI WHERE RECORD_NO = :R"));
    q.bind(QStringLiteral("R"), pestRecordNo);
    q.execute();
    work.commit();
}

}  // namespace repair
