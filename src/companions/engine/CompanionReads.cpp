#include "companions/engine/CompanionReads.h"

#include "data/DocumentDates.h"
#include "data/RecordStamp.h"
#include "data/SeasonGuard.h"
#include "data/SqlNames.h"
#include "data/Vocabularies.h"
#include "platform/db/UnitOfWork.h"

#include <QRegularExpression>

namespace companions {

namespace procedure_texts {
extern const char* const kSchemaFiles[];
extern const int kSchemaFileCount;
}  // namespace procedure_texts

namespace companion_reads {

QStringList readNames(platform::db::ReadHandle reader, const QString& sql)
{
    QStringList names;
    platform::db::Query q(reader, sql);
    q.exec();
    for (; !q.eof(); q.next())
        if (!q.isNull(q.columnName(0)))
            names << q.value(0).toString();
    return names;
}

}  // namespace companion_reads

using companion_reads::readNames;

data::Statement stockAtDateStatement(const StokFilter& f)
{
    // The columns the list shows, not MALSTOKLISTE_TARIH's every figure:
    // each further column costs every row its handing over.
    static const QString columns =
        QStringLiteral(" select KAYIT_NO, NOSU, KODU, BARKOD, MALADI, RUH_FIRMA, ETKEN, RUH_TARIH, RUH_NO, STOK_G ");
    const QVariant ilce = f.ilceOnly ? QVariant(0) : QVariant();
    data::Statement s;
    s.sql = columns + QStringLiteral(" from MALSTOKLISTE_TARIH(:FIRMA, :GRUP1, :GRUP2, :TARIH, :ILCE) ");
    // The date as text the procedure reads back whatever the locale.
    s.binds = {{QStringLiteral("TARIH"), f.tarih.toString(QStringLiteral("dd.MM.yyyy"))}};
    if (f.inStockOnly)
        s.sql += QStringLiteral(" Where STOK_G > 0 ");
    s.binds.insert(QStringLiteral("FIRMA"), f.firma);
    s.binds.insert(QStringLiteral("GRUP1"), f.grup1);
    s.binds.insert(QStringLiteral("GRUP2"), f.grup2);
    s.binds.insert(QStringLiteral("ILCE"), ilce);
    return s;
}

QStringList readGoodsGroups(platform::db::ReadHandle reader, int n)
{
    return readNames(reader, (n == 1 ? QStringLiteral("select ADI from MALGRUP1 order by ")
                                     : QStringLiteral("select ADI from MALGRUP2 order by "))
                                 + data::sql::turkishOrder(QStringLiteral("ADI")));
}

QStringList readLicenceFirms(platform::db::ReadHandle reader)
{
    return readNames(reader, QStringLiteral("select distinct RUHSAT_FIRMASI as FIRMA from MAL "
                                            "where RUHSAT_FIRMASI is not null order by ")
                                 + data::sql::turkishOrder(QStringLiteral("RUHSAT_FIRMASI")));
}

lists::ListStatement customerBalanceStatement(const MusteriFilter& f)
{
    lists::ListStatement s(QStringLiteral("select * from MUSTERILISTE(:GRUP1, :GRUP2, :GRUP3, NULL)"));
    s.bind(QStringLiteral("GRUP1"), f.grup1).bind(QStringLiteral("GRUP2"), f.grup2).bind(QStringLiteral("GRUP3"), f.grup3);
    s.where(QStringLiteral("(NO_ > 0)"));
    if (f.lowerLimit > 0)
        s.where(QStringLiteral("(TOPBAKIYE > :LIMIT)"), QStringLiteral("LIMIT"), f.lowerLimit);
    if (f.skipZero)
        s.where(QStringLiteral("(TOPBAKIYE > 0)"));
    s.orderBy({{data::sql::turkishOrder(QStringLiteral("ADI_"))}});
    return s;
}

QStringList readCustomerGroups(platform::db::ReadHandle reader, int n)
{
    static const QString tables[] = {QStringLiteral("MSTRGRUP1"), QStringLiteral("MSTRGRUP2"),
                                     QStringLiteral("MSTRGRUP3")};
    return readNames(reader, QStringLiteral("select ADI from %1 order by %2")
                                 .arg(tables[qBound(1, n, 3) - 1], data::sql::turkishOrder(QStringLiteral("ADI"))));
}

QStringList readCustomerGroupTitles(platform::db::ReadHandle reader)
{
    platform::db::Query q(reader, QStringLiteral("select MUSTERIGRUP1TITLE, MUSTERIGRUP2TITLE, "
                                                 "MUSTERIGRUP3TITLE from ZELPAPPOPTIONS"));
    q.exec();
    if (q.eof())
        return {QString(), QString(), QString()};
    return {q.asString(QStringLiteral("MUSTERIGRUP1TITLE")), q.asString(QStringLiteral("MUSTERIGRUP2TITLE")),
            q.asString(QStringLiteral("MUSTERIGRUP3TITLE"))};
}

lists::ListStatement receteLinesFlatStatement(const lists::ReceteFilter& f)
{
    return lists::ListStatement::procedure(
        QStringLiteral("RECETE_FIS_LISTE_DETAY"),
        {{QStringLiteral("ILK_TARIH"), f.ilk},
         {QStringLiteral("SON_TARIH"), f.son},
         {QStringLiteral("DANISMAN"), f.danisman},
         {QStringLiteral("URETICI"), f.uretici},
         {QStringLiteral("URUN"), f.urun},
         {QStringLiteral("TUR"), f.receteTarihi ? 2 : 1}});
}

std::optional<ReceteSlip> readReceteSlip(platform::db::ReadHandle reader, int recordNo)
{
    platform::db::Query q(reader, QStringLiteral("select RECORD_NO, RECORD_DATETIME, EKHESAPRECORDNO, FISTARIHI, "
                                                 "URUN, RECETE_NO, RECETE_TARIH, RECETE_MUHENDIS "
                                                 "from SATISFIS where RECORD_NO = :R"));
    q.bind(QStringLiteral("R"), recordNo).exec();
    if (q.eof())
        return std::nullopt;
    ReceteSlip s;
    s.recordNo = int(q.asInt(QStringLiteral("RECORD_NO")));
    s.stamp = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
    s.ekHesap = int(q.asInt(QStringLiteral("EKHESAPRECORDNO")));
    s.fisTarihi = q.asDate(QStringLiteral("FISTARIHI"));
    s.urun = q.asString(QStringLiteral("URUN"));
    s.receteNo = q.asString(QStringLiteral("RECETE_NO"));
    s.receteTarih = q.isNull(QStringLiteral("RECETE_TARIH")) ? QDate() : q.asDate(QStringLiteral("RECETE_TARIH"));
    s.muhendis = q.asString(QStringLiteral("RECETE_MUHENDIS"));
    return s;
}

std::optional<ReceteCustomer> readReceteCustomer(platform::db::ReadHandle reader, int ekHesap)
{
    platform::db::Query q(reader, QStringLiteral("select M.ADI || ' ' || M.SOYADI as ADSOY, M.ADRES, M.TELEFON, "
                                                 "M.CEPTLFN, M.SEHIR, M.ILCE, M.VERGIDAIRESI, M.VERGINO, "
                                                 "E.DONUM, E.ACIK_ALAN from EKHESAP E "
                                                 "join MUSTERI M on M.RECORD_NO = E.MUSTERIRECORDNO "
                                                 "where E.RECORD_NO = :E"));
    q.bind(QStringLiteral("E"), ekHesap).exec();
    if (q.eof())
        return std::nullopt;
    ReceteCustomer c;
    c.adSoy = q.asString(QStringLiteral("ADSOY"));
    c.adres = q.asString(QStringLiteral("ADRES"));
    c.telefon = q.asString(QStringLiteral("TELEFON"));
    c.cepTlfn = q.asString(QStringLiteral("CEPTLFN"));
    c.sehir = q.asString(QStringLiteral("SEHIR"));
    c.ilce = q.asString(QStringLiteral("ILCE"));
    c.vergiDairesi = q.asString(QStringLiteral("VERGIDAIRESI"));
    c.vergiNo = q.asString(QStringLiteral("VERGINO"));
    c.donum = q.asDouble(QStringLiteral("DONUM"));
    c.acikAlan = int(q.asInt(QStringLiteral("ACIK_ALAN")));
    return c;
}

data::Outcome saveRecete(platform::db::Connection& connection, const ReceteSlip& read, const QString& receteNo,
                         const QDate& receteTarih, const QString& muhendis)
                         {
    if (auto refused = data::refuseOptionalDate(receteTarih, data::kReceteTarihi, {}))
        return data::Outcome::refused(*refused);
    platform::db::UnitOfWork work(connection);
    const quint8 changed = data::checkRecordChanged(work.transaction(), QStringLiteral("SATISFIS"), read.recordNo,
                                                    read.stamp);
    if (auto message = data::recordChangedMessage(changed))
        return data::Outcome::changed(*message);
    // A slip of a season closed at its end is shown, never changed.
    data::Outcome closed;
    int ekHesap = 0;
    if (!data::seasonOpen(work, QStringLiteral("SATISFIS"), read.recordNo, closed, ekHesap))
        return closed;
    platform::db::Query q(work.transaction(),
                          QStringLiteral("update SATISFIS set RECETE_NO = :NO, RECETE_TARIH = :TARIH, "
                                         "RECETE_MUHENDIS = :MUHENDIS where RECORD_NO = :R"));
    q.bind(QStringLiteral("NO"), platform::db::textOrNull(receteNo))
        .bind(QStringLiteral("TARIH"), platform::db::dateOrNull(receteTarih))
        .bind(QStringLiteral("MUHENDIS"), platform::db::textOrNull(muhendis))
        .bind(QStringLiteral("R"), read.recordNo);
    q.execute();
    if (!data::holdSeasonOpen(work, ekHesap, closed))
        return closed;
    work.commit();
    return data::Outcome::writtenAs(read.recordNo);
}

lists::ListStatement baStatement(const QDate& ilk, const QDate& son, double limit)
{
    lists::ListStatement s(QStringLiteral("select FIRMA_ID, FIRMA_ADI, FIRMA_VERGI_NO, SAYI, TOPLAM\n"
                                          "from BA_RAPOR (:ILK, :SON, :DEGER)"));
    s.bind(QStringLiteral("ILK"), ilk).bind(QStringLiteral("SON"), son).bind(QStringLiteral("DEGER"), limit);
    s.orderBy({{data::sql::turkishOrder(QStringLiteral("FIRMA_ADI"))}});
    return s;
}

lists::ListStatement bsStatement(const QDate& ilk, const QDate& son, double limit)
{
    lists::ListStatement s(QStringLiteral("select FIRMA_ADI, FIRMA_VERGI_NO, SAYI, TOPLAM\n"
                                          "from BS_RAPOR (:ILK, :SON, :DEGER)"));
    s.bind(QStringLiteral("ILK"), ilk).bind(QStringLiteral("SON"), son).bind(QStringLiteral("DEGER"), limit);
    s.orderBy({{data::sql::turkishOrder(QStringLiteral("FIRMA_ADI"))}});
    return s;
}

lists::ListStatement firmInvoicesStatement(int firma)
{
    lists::ListStatement s(QStringLiteral("select RECORD_NO, FATURATARIHI, FATURANO, TOPLAM, ISKONTO, KDV, GENELTOPLAM\n"
                                          "from ALISFATURA"));
    s.where(QStringLiteral("FIRMARECORDNO = :REC"), QStringLiteral("REC"), firma);
    return s;
}

lists::ListStatement customerInvoicesStatement(const QString& vergiNo)
{
    lists::ListStatement s(QStringLiteral("select RECORD_NO, FATURATARIHI, FATURASERINO, ISKONTOTOPLAM, YUVARLAMA, "
                                          "TOPLAM, TOPLAMKDV, GENELTOPLAM\nfrom SATISFATURA"));
    s.where(QStringLiteral("MUSTERIVERGINO = :REC"), QStringLiteral("REC"), vergiNo);
    return s;
}

data::Statement batchGoodsStatement(bool stockOnly)
{
    QString sql = QStringLiteral("select D.*, M.* from MAL_SARJ_DOKUM2(1) D "
                                 "join MAL M on M.RECORD_NO = D.MAL_REC "
                                 "where coalesce(M.LISTE_SEKLI, %1) <> %2")
                      .arg(data::sql::code(data::ListeSekli::Listed), data::sql::code(data::ListeSekli::NotListed));
    if (stockOnly)
        sql += QStringLiteral(" and (D.ALISMIKTAR <> 0 or D.SATISMIKTAR <> 0)");
    sql += QStringLiteral(" order by ") + data::sql::turkishOrder(QStringLiteral("D.MAL_ADI_"));
    return {sql, {}};
}

data::Statement batchPurchasesStatement(int mal)
{
    return {QStringLiteral("select A.RECORD_NO, A.FATURANO, A.FATURATARIHI, F.*, K.ADET, K.SARZNUMARASI, "
                           "K.SONKULLANMATARIHI, K.IMALTARIHI, A.FIRMARECORDNO "
                           "from ALISKALEM K "
                           "join ALISFATURA A on A.RECORD_NO = K.ALISFATURARECORDNO "
                           "join FIRMA F on F.RECORD_NO = A.FIRMARECORDNO "
                           "where K.MALRECORDNO = :MAL"),
            {{QStringLiteral("MAL"), mal}}};
}

data::Statement batchSalesStatement(int mal, const std::optional<QString>& batch)
{
    data::Statement s{QStringLiteral("select * from SATIS_MALLAR(:MAL) sm"), {{QStringLiteral("MAL"), mal}}};
    if (batch) {
        s.sql += QStringLiteral(" where sm.SARZNUMARASI = :SARJ");
        s.binds.insert(QStringLiteral("SARJ"), *batch);
    }
    return s;
}

QString fieldKindText(const QVariant& tarla)
{
    if (tarla.isNull())
        return {};
    switch (tarla.toInt()) {
    case 0: return QStringLiteral("Kapalı Sera");
    case 1: return QStringLiteral("Açık Tarla");
    case 2: return QStringLiteral("Açık Ağaç");
    case 3: return QStringLiteral("Kapalı Depo");
    default: return {};
    }
}

QString procedureCreationText(const QString& name)
{
    const QRegularExpression start(QStringLiteral("^CREATE OR ALTER PROCEDURE %1 \\(")
                                       .arg(QRegularExpression::escape(name)),
                                   QRegularExpression::MultilineOption);
    for (int i = 0; i < procedure_texts::kSchemaFileCount; ++i) {
        const QString text = QString::fromUtf8(procedure_texts::kSchemaFiles[i]);
        const QRegularExpressionMatch m = start.match(text);
        if (!m.hasMatch())
            continue;
        const qsizetype end = text.indexOf(QStringLiteral("\nEND^"), m.capturedStart());
        if (end < 0)
            return {};
        return text.mid(m.capturedStart(), end + 4 - m.capturedStart());
    }
    return {};
}

bool procedureExists(platform::db::ReadHandle reader, const QString& name)
{
    platform::db::Query q(reader, QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = :N"));
    q.bind(QStringLiteral("N"), name);
    return q.scalar().toInt() > 0;
}

data::Outcome installMissingProcedure(platform::db::Connection& connection, const QString& name)
{
    const QString text = procedureCreationText(name);
    std::optional<platform::db::UnitOfWork> work;
    try {
        work.emplace(connection);
        if (procedureExists(work->transaction(), name) || text.isEmpty())
            return data::Outcome::unchanged();
    } catch (const platform::db::DbError& e) {
        // Not its absence: the database cannot be read at all.
        return data::Outcome::failed(data::Check::error(QStringLiteral("Veritabanı okunamadı.")).withDetail(e.message()));
    }
    try {
        platform::db::Query q(work->transaction(), text);
        q.execute();
        work->commit();
    } catch (const platform::db::DbError& e) {
        return data::Outcome::failed(
            data::Check::error(
                QStringLiteral("Veritabanında %1 yordamı bulunmuyor ve bu kullanıcı onu kuramıyor.\r\n"
                               "Veritabanı güncellemesini yapınız veya program satıcınızla irtibata geçiniz.")
                    .arg(name))
                .withDetail(e.message()));
    }
    return data::Outcome::writtenAs(0);
}

}  // namespace companions
