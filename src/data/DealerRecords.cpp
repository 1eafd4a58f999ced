#include "data/DealerRecords.h"

#include "data/DocumentDates.h"
#include "data/AppOptions.h"
#include "platform/db/UnitOfWork.h"

namespace data {

using platform::db::Query;

const std::vector<DealerInput>& dealerInputs()
{
    static const std::vector<DealerInput> inputs = {
        {"Bayi Adı :", "BAYI_ADI"},           {"Adresi :", "BAYI_ADRESI"},
        {"İlçe :", "BAYI_ILCE"},              {"İl :", "BAYI_IL"},
        {"Vergi Dairesi :", "VERGI_DAIRE"},   {"Vergi No :", "VERGI_NO"},
        {"Telefon :", "TELEFON"},             {"Fax :", "FAX"},
        {"Bayilik İzin No :", "BAYILIK_IZIN_NO"}, {"İzin Tarih :", "BAYILIK_IZIN_TARIH"},
        {"Sorumlu Adı :", "BAYI_MUDUR_ADI"},
    };
    return inputs;
}

namespace {

QStringList dealerColumns()
{
    QStringList columns;
    for (const DealerInput& i : dealerInputs())
        columns << QLatin1String(i.column);
    return columns;
}

// The first row in natural order, by its DB key; empty when none.
QByteArray firstRowKey(platform::db::Transaction& transaction)
{
    Query q(transaction, QStringLiteral("SELECT FIRST 1 RDB$DB_KEY AS K FROM BAYI_BILGILERI"));
    q.exec();
    return q.eof() ? QByteArray() : q.value(0).toByteArray();
}

}  // namespace

std::optional<QVariantMap> readDealerDetails(platform::db::ReadHandle reader)
{
    Query q(reader, QStringLiteral("SELECT FIRST 1 ") + dealerColumns().join(QStringLiteral(", "))
                        + QStringLiteral(" FROM BAYI_BILGILERI"));
    q.exec();
    if (q.eof())
        return std::nullopt;
    QVariantMap row;
    for (const QString& c : dealerColumns())
        row.insert(c, q.value(c));
    return row;
}

void writeDealerDetails(platform::db::Connection& connection, const QVariantMap& row)
{
    const QStringList columns = dealerColumns();
    platform::db::UnitOfWork work(connection);
    // The settings row, which this save changes too, is held first: a
    // second save waits its turn and then finds the row the first one made.
    const QByteArray settingsKey = data::settingsRowKey(work);
    if (!settingsKey.isEmpty()) {
        Query hold(work, QStringLiteral("SELECT FIRMAADI FROM ZELPAPPOPTIONS WHERE RDB$DB_KEY = :K WITH LOCK"));
        hold.bind(QStringLiteral("K"), settingsKey);
        hold.exec();
    }
    const QByteArray key = firstRowKey(work);
    QString sql;
    if (key.isEmpty()) {
        QStringList params;
        for (const QString& c : columns)
            params << QLatin1Char(':') + c;
        sql = QStringLiteral("INSERT INTO BAYI_BILGILERI (") + columns.join(QStringLiteral(", "))
            + QStringLiteral(") VALUES (") + params.join(QStringLiteral(", ")) + QLatin1Char(')');
    } else {
        QStringList sets;
        for (const QString& c : columns)
            sets << c + QStringLiteral(" = :") + c;
        sql = QStringLiteral("UPDATE BAYI_BILGILERI SET ") + sets.join(QStringLiteral(", "))
            + QStringLiteral(" WHERE RDB$DB_KEY = :K");
    }
    Query dealer(work, sql);
    for (const QString& c : columns)
        dealer.bind(c, row.value(c));
    if (!key.isEmpty())
        dealer.bind(QStringLiteral("K"), key);
    dealer.execute();

    if (!settingsKey.isEmpty()) {
        Query firma(work, QStringLiteral("UPDATE ZELPAPPOPTIONS SET FIRMAADI = :F WHERE RDB$DB_KEY = :K"));
        firma.bind(QStringLiteral("F"), row.value(QStringLiteral("BAYI_ADI")).toString())
            .bind(QStringLiteral("K"), settingsKey);
        firma.execute();
    }
    work.commit();
}

namespace {

constexpr int kIcerikLength = 100;      // MAL_RUHSAT.ICERIK
constexpr int kAktifMaddeLength = 40;   // MAL_RUHSAT.AKTIF_MADDE_ADI

using platform::db::dateOrNull;
using platform::db::textOrNull;

}  // namespace

std::optional<UrunRuhsatGoods> readUrunRuhsat(platform::db::ReadHandle reader, int malRecordNo)
{
    Query q(reader, QStringLiteral("SELECT ADI, BARKOD, GRUP1, AMBALAJI, RUHSAT_FIRMASI, RUHSAT_NUMARASI, "
                                   "RUHSAT_TARIHI, ETKILIMADDE, FORMULASYON, RECORD_DATETIME FROM MAL "
                                   "WHERE RECORD_NO = :R"));
    q.bind(QStringLiteral("R"), malRecordNo);
    q.exec();
    if (q.eof())
        return std::nullopt;
    UrunRuhsatGoods g;
    g.ADI = q.asString(QStringLiteral("ADI"));
    g.BARKOD = q.asString(QStringLiteral("BARKOD"));
    g.GRUP1 = q.asString(QStringLiteral("GRUP1"));
    g.AMBALAJI = q.asString(QStringLiteral("AMBALAJI"));
    g.ruhsat.RUHSAT_FIRMASI = q.asString(QStringLiteral("RUHSAT_FIRMASI"));
    g.ruhsat.RUHSAT_NUMARASI = q.asString(QStringLiteral("RUHSAT_NUMARASI"));
    if (!q.isNull(QStringLiteral("RUHSAT_TARIHI")))
        g.ruhsat.RUHSAT_TARIHI = q.asDate(QStringLiteral("RUHSAT_TARIHI"));
    g.ruhsat.ETKILIMADDE = q.asString(QStringLiteral("ETKILIMADDE"));
    g.ruhsat.FORMULASYON = q.asString(QStringLiteral("FORMULASYON"));
    g.stamp = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
    return g;
}

data::Outcome writeUrunRuhsat(data::TZELPData& dm, int malRecordNo, const QDateTime& stamp, const UrunRuhsat& v)
{
    if (auto refused = refuseOptionalDate(v.RUHSAT_TARIHI, QStringLiteral("Ruhsat Tarihi"), QStringLiteral("RUHSAT_TARIHI")))
        return Outcome::refused(*refused);
    platform::db::UnitOfWork work(dm.IBDatabase_ZELP);
    if (const auto m = data::recordChangedMessage(dm.CheckRecordChanged(QStringLiteral("MAL"), malRecordNo, stamp,
                                                                        &work.transaction())))
        return data::Outcome::changed(*m);

    Query goods(work, QStringLiteral("UPDATE MAL SET RUHSAT_FIRMASI = :F, RUHSAT_NUMARASI = :N, RUHSAT_TARIHI = :T, "
                                     "ETKILIMADDE = :E, FORMULASYON = :FO WHERE RECORD_NO = :R"));
    goods.bind(QStringLiteral("F"), textOrNull(v.RUHSAT_FIRMASI))
        .bind(QStringLiteral("N"), textOrNull(v.RUHSAT_NUMARASI))
        .bind(QStringLiteral("T"), dateOrNull(v.RUHSAT_TARIHI))
        .bind(QStringLiteral("E"), textOrNull(v.ETKILIMADDE))
        .bind(QStringLiteral("FO"), textOrNull(v.FORMULASYON))
        .bind(QStringLiteral("R"), malRecordNo);
    goods.execute();

    auto bindRuhsat = [&](Query& q) {
        q.bind(QStringLiteral("R"), malRecordNo)
            .bind(QStringLiteral("T"), dateOrNull(v.RUHSAT_TARIHI))
            .bind(QStringLiteral("F"), textOrNull(v.RUHSAT_FIRMASI))
            .bind(QStringLiteral("N"), textOrNull(v.RUHSAT_NUMARASI))
            .bind(QStringLiteral("I"), textOrNull(v.ETKILIMADDE.left(kIcerikLength)))
            .bind(QStringLiteral("A"), textOrNull(v.ETKILIMADDE.left(kAktifMaddeLength)))
            .bind(QStringLiteral("FO"), textOrNull(v.FORMULASYON));
    };
    Query update(work, QStringLiteral("UPDATE MAL_RUHSAT SET RUHSAT_TARIHI = :T, RUHSAT_FIRMASI = :F, "
                                      "RUHSAT_NUMARASI = :N, ICERIK = :I, AKTIF_MADDE_ADI = :A, FORMULASYONU = :FO "
                                      "WHERE MAL_RECORD_NO = :R"));
    bindRuhsat(update);
    if (update.execute() == 0) {
        Query insert(work, QStringLiteral("INSERT INTO MAL_RUHSAT (MAL_RECORD_NO, RUHSAT_TARIHI, RUHSAT_FIRMASI, "
                                          "RUHSAT_NUMARASI, ICERIK, AKTIF_MADDE_ADI, FORMULASYONU) "
                                          "VALUES (:R, :T, :F, :N, :I, :A, :FO)"));
        bindRuhsat(insert);
        insert.execute();
    }
    work.commit();
    return data::Outcome::writtenAs(malRecordNo);
}

}  // namespace data
