#include "documents/GoodsReads.h"
#include "data/SqlNames.h"
#include "data/Vocabularies.h"
#include "documents/engine/CardHold.h"
#include "documents/engine/WriteChecks.h"

#include "platform/db/UnitOfWork.h"
#include "platform/text/NumberFormat.h"

namespace documents {

using platform::db::Query;

namespace {

using platform::db::kZeroDate;
using platform::db::realDate;

}  // namespace

std::optional<GoodsItem> findGoods(platform::db::ReadHandle reader, const QString& column, const QString& value)
{
    // NdxMalBarkod / NdxMalId / UQ_MAL_ADI / the key: one indexed read.
    Query q(reader, QStringLiteral("SELECT ") + GoodsItem::kColumns + QStringLiteral(" FROM MAL WHERE ") + column +
                        QStringLiteral(" = :V AND RECORD_CODE + 0 > 0"));
    q.bind(QStringLiteral("V"), value);
    q.exec();
    if (q.eof())
        return std::nullopt;
    return GoodsItem::fromRow(q);
}

std::vector<Batch> goodsBatches(platform::db::ReadHandle reader, int malRecordNo)
{
    std::vector<Batch> out;
    Query q(reader, QStringLiteral("SELECT SARJ_NO, IMAL_TARIH, SON_TARIH, STOK FROM MAL_SARJ_DOKUM(:M)"));
    q.bind(QStringLiteral("M"), malRecordNo);
    for (q.exec(); !q.eof(); q.next())
        out.push_back({q.asString(QStringLiteral("SARJ_NO")), realDate(q.asDate(QStringLiteral("IMAL_TARIH"))),
                       realDate(q.asDate(QStringLiteral("SON_TARIH"))), q.asDouble(QStringLiteral("STOK"))});
    return out;
}

std::vector<Batch> proposedBatches(platform::db::ReadHandle reader, const GoodsItem& goods,
                                   const QString& satisSarj)
{
    if (satisSarj == QLatin1String("ALIS")) {
        std::vector<Batch> all = goodsBatches(reader, goods.RECORD_NO);
        std::erase_if(all, [](const Batch& b) { return b.STOK <= 0; });
        return all;
    }
    Query q(reader, QStringLiteral("SELECT FIRST 1 SARZNUMARASI, IMALTARIHI, SONKULLANIMTARIHI FROM SATISKALEM "
                                   "WHERE MALRECORDNO = :M ORDER BY MALRECORDNO DESC, RECORD_DATETIME DESC"));
    q.bind(QStringLiteral("M"), goods.RECORD_NO);
    q.exec();
    if (q.eof())
        return {};
    return {{q.asString(QStringLiteral("SARZNUMARASI")), realDate(q.asDate(QStringLiteral("IMALTARIHI"))),
             realDate(q.asDate(QStringLiteral("SONKULLANIMTARIHI"))), 0}};
}

QStringList goodsPests(platform::db::ReadHandle reader, int malRecordNo)
{
    QStringList out;
    Query q(reader, QStringLiteral("SELECT ADI FROM ZARARLI WHERE MALRECORDNO = :M ORDER BY ")
                        + data::sql::turkishOrder(QStringLiteral("ADI")));
    q.bind(QStringLiteral("M"), malRecordNo);
    for (q.exec(); !q.eof(); q.next())
        out << q.asString(QStringLiteral("ADI"));
    return out;
}

QString lastSoldPest(platform::db::ReadHandle reader, int malRecordNo)
{
    Query q(reader, QStringLiteral("SELECT FIRST 1 ZARARLI FROM SATISKALEM WHERE MALRECORDNO = :M "
                                   "AND ZARARLI IS NOT NULL AND ZARARLI <> '.' ORDER BY MALRECORDNO DESC, RECORD_DATETIME DESC"));
    q.bind(QStringLiteral("M"), malRecordNo);
    q.exec();
    return q.eof() ? QString() : q.asString(QStringLiteral("ZARARLI"));
}

double goodsStock(platform::db::ReadHandle reader, int malRecordNo, int depo)
{
    Query q(reader, QStringLiteral("SELECT STOK FROM MAL_GENEL_STOK(:M, :D)"));
    q.bind(QStringLiteral("M"), malRecordNo).bind(QStringLiteral("D"), depo);
    q.exec();
    return q.eof() ? 0.0 : q.asDouble(QStringLiteral("STOK"));
}

QString costStatus(platform::db::ReadHandle reader, const GoodsItem& goods)
{
    auto cost = [&](const QString& proc) {
        Query q(reader, QStringLiteral("SELECT ORTMALIYET, FIFOMALIYET, LIFOMALIYET FROM ") + proc +
                            QStringLiteral("(:M)"));
        q.bind(QStringLiteral("M"), goods.RECORD_NO);
        q.exec();
        if (q.eof())
            return 0.0;
        switch (goods.MALIYETTIPI) {
        case 1: return q.asDouble(QStringLiteral("ORTMALIYET"));
        case 2: return q.asDouble(QStringLiteral("FIFOMALIYET"));
        case 3: return q.asDouble(QStringLiteral("LIFOMALIYET"));
        default: return 0.0;
        }
    };
    const double vat = 1 + goods.KDVORANI / 100;
    auto amount = [](double v) { return platform::text::formatFloat(QStringLiteral(",0.##"), v); };
    return QStringLiteral("[ BRUT :") + amount(cost(QStringLiteral("MALMALIYET")) * vat) +
           QStringLiteral(" ]    [ NET : ") + amount(cost(QStringLiteral("NETMALMALIYET")) * vat) + QStringLiteral(" ]");
}

const QString kZararliAdiBos = QStringLiteral("Zararlı adını boş geçemezsiniz.");

data::Outcome addPest(platform::db::Connection& connection, int malRecordNo, const QString& name)
{
    constexpr int kPestNameLength = 50;   // ZARARLI.ADI
    if (name.trimmed().isEmpty())
        return data::Outcome::refused(data::Check::error(kZararliAdiBos, QStringLiteral("ADI")));
    if (malRecordNo <= 0)
        return data::Outcome::refused(data::Check::error(kMalBulunamadi));
    platform::db::UnitOfWork work(connection);
    if (auto refused = holdCards(work, {{Named::Goods, malRecordNo}}))
        return data::Outcome::refused(*refused);
    platform::db::Query q(work, QStringLiteral("INSERT INTO ZARARLI (RECORD_CODE, ADI, MALRECORDNO) VALUES (%1, :ADI, :M) "
                                               "RETURNING RECORD_NO")
                                    .arg(data::sql::code(data::kPlainRecordCode)));
    q.bind(QStringLiteral("ADI"), name.left(kPestNameLength)).bind(QStringLiteral("M"), malRecordNo);
    q.exec();
    const int recordNo = int(q.asInt(QStringLiteral("RECORD_NO")));
    q.close();
    work.commit();
    return data::Outcome::writtenAs(recordNo);
}

QStringList readGoodsNames(platform::db::ReadHandle reader)
{
    QStringList names;
    // IX_MAL_AD: the names in Turkish order straight from the index.
    platform::db::Query q(reader, QStringLiteral("SELECT ADI FROM MAL WHERE RECORD_CODE + 0 > 0 ORDER BY ")
                                      + data::sql::turkishOrder(QStringLiteral("ADI")));
    for (q.exec(); !q.eof(); q.next())
        names << q.asString(QStringLiteral("ADI"));
    return names;
}

std::vector<IngredientMatch> goodsByIngredient(platform::db::ReadHandle reader, const QString& text)
{
    std::vector<IngredientMatch> found;
    platform::db::Query q(reader,
        QStringLiteral("SELECT RECORD_NO, ADI, ETKILIMADDE FROM MAL WHERE ETKILIMADDE LIKE :P ORDER BY ")
            + data::sql::turkishOrder(QStringLiteral("ADI")));
    q.bind(QStringLiteral("P"), QStringLiteral("%") + text + QStringLiteral("%"));
    for (q.exec(); !q.eof(); q.next())
        found.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), q.asString(QStringLiteral("ADI")),
                         q.asString(QStringLiteral("ETKILIMADDE"))});
    return found;
}

double goodsCriticalLevel(platform::db::ReadHandle reader, int malRecordNo)
{
    platform::db::Query k(reader, QStringLiteral("SELECT KRITIKSEVIYE FROM MAL WHERE RECORD_NO = :M"));
    k.bind(QStringLiteral("M"), malRecordNo);
    k.exec();
    return k.eof() ? 0 : k.asDouble(QStringLiteral("KRITIKSEVIYE"));
}

}  // namespace documents
