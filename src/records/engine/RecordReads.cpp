#include "records/engine/RecordReads.h"

#include "data/SqlNames.h"
#include "data/Vocabularies.h"

namespace records {

using platform::db::Query;

namespace {

template <typename Make>
std::vector<KeyedName> keyedNames(platform::db::ReadHandle reader, const QString& sql, Make text)
{
    std::vector<KeyedName> rows;
    Query q(reader, sql);
    for (q.exec(); !q.eof(); q.next())
        rows.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), text(q)});
    return rows;
}

}  // namespace

QStringList readNames(platform::db::ReadHandle reader, const QString& table, bool liveOnly)
{
    QStringList names;
    // Names in Turkish order (the tables are small: no index is needed).
    const QString byName = data::sql::turkishOrder(QStringLiteral("ADI"));
    Query q(reader, liveOnly ? QStringLiteral("SELECT ADI FROM %1 WHERE RECORD_CODE > 0 ORDER BY %2").arg(table, byName)
                             : QStringLiteral("SELECT ADI FROM %1 ORDER BY %2").arg(table, byName));
    for (q.exec(); !q.eof(); q.next())
        names << q.value(0).toString();
    return names;
}

std::vector<KeyedName> readAgentChoices(platform::db::ReadHandle reader)
{
    return keyedNames(reader,
                      QStringLiteral("SELECT RECORD_NO, ADI, SOYADI, HALNO, TELEFON FROM KOMISYONCU "
                                     "WHERE RECORD_CODE > 0 ORDER BY %1, %2")
                          .arg(data::sql::turkishOrder(QStringLiteral("ADI")),
                               data::sql::turkishOrder(QStringLiteral("SOYADI"))),
                      [](const Query& q) {
                          return QStringList{q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                             q.value(4).toString()}
                              .join(QLatin1Char(' '));
                      });
}

std::vector<KeyedName> readAdviserChoices(platform::db::ReadHandle reader)
{
    return keyedNames(reader,
                      QStringLiteral("SELECT RECORD_NO, DANISMAN_IS_ADI, DANISMAN_ADI FROM DANISMAN "
                                     "WHERE RECORD_NO > 0 ORDER BY ")
                          + data::sql::turkishOrder(QStringLiteral("DANISMAN_ADI")),
                      [](const Query& q) { return q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString(); });
}

std::vector<KeyedName> readFirmChoices(platform::db::ReadHandle reader)
{
    return keyedNames(reader,
                      QStringLiteral("SELECT RECORD_NO, ADI FROM FIRMA WHERE RECORD_CODE > 0 ORDER BY ")
                          + data::sql::turkishOrder(QStringLiteral("ADI")),
                      [](const Query& q) { return q.asString(QStringLiteral("ADI")); });
}

data::Statement searchStatement(const QString& table, const QString& columns, const QString& condition,
                                const std::vector<TypedTerm>& terms, const QString& orderBy)
{
    data::Statement s;
    QStringList conditions{condition};
    for (const TypedTerm& t : terms) {
        const QString text = t.text.left(t.maxChars);
        if (text.isEmpty())
            continue;
        const QString name = QStringLiteral("P%1").arg(s.binds.size());
        const QString param = QLatin1Char(':') + name;
        switch (t.match) {
        case SearchMatch::Number: {
            bool ok = false;
            const qlonglong n = text.toLongLong(&ok);
            if (!ok) {
                conditions << QStringLiteral("1 = 0");
                continue;
            }
            conditions << QStringLiteral("%1 = %2").arg(t.column, param);
            s.binds.insert(name, n);
            break;
        }
        case SearchMatch::Equals:
            conditions << QStringLiteral("%1 = CAST(%2 AS VARCHAR(%3))").arg(t.column, param).arg(t.maxChars);
            s.binds.insert(name, text);
            break;
        case SearchMatch::StartsWith:
            conditions << QStringLiteral("%1 STARTING WITH CAST(%2 AS VARCHAR(%3))").arg(t.column, param).arg(t.maxChars);
            s.binds.insert(name, text);
            break;
        case SearchMatch::Name:
            conditions << data::sql::startsWithTurkish(t.column, param, t.maxChars);
            s.binds.insert(name, text);
            break;
        }
    }
    s.sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                .arg(columns, table, conditions.join(QStringLiteral(" AND ")), orderBy);
    return s;
}

// --- the customer and sub-account search ------------------------------------------

namespace {

// The open sub-accounts (codes below the season end's) with their agent's
// name and their adviser's business name.  A sub-account without agent or
// adviser names the placeholder rows numbered 0.
const QString kEkHesapSelect = QStringLiteral(
    "SELECT E.RECORD_NO, E.RECORD_CODE, E.MUSTERIRECORDNO, E.BARKODU, E.ORTAK, E.GRUP1, E.GRUP2,"
    " E.GRUP3, E.DONUM, E.SEHIR, E.ADRES, E.ACIKLAMA, K.ADI || ' ' || K.SOYADI AS F_1,"
    " D.DANISMAN_IS_ADI"
    " FROM EKHESAP E"
    " JOIN KOMISYONCU K ON K.RECORD_NO = E.KOMISYONCURECORDNO"
    " JOIN DANISMAN D ON D.RECORD_NO = E.DANISMANRECORDNO");

}  // namespace

data::Statement openSubAccountsOfCustomer(int musteri)
{
    return {kEkHesapSelect
                + QStringLiteral(" WHERE E.MUSTERIRECORDNO = :MUSTERI AND E.RECORD_CODE + 0 < :CLOSED ORDER BY E.RECORD_NO"),
            {{QStringLiteral("MUSTERI"), musteri}, {QStringLiteral("CLOSED"), data::kEkHesapClosed}}};
}

data::Statement openSubAccountsOfCode(const QString& code)
{
    return {kEkHesapSelect + QStringLiteral(" WHERE E.BARKODU = :KOD AND E.RECORD_CODE + 0 < :CLOSED ORDER BY E.RECORD_NO"),
            {{QStringLiteral("KOD"), code}, {QStringLiteral("CLOSED"), data::kEkHesapClosed}}};
}

int countClosedSubAccounts(platform::db::ReadHandle reader, int musteri)
{
    Query q(reader, QStringLiteral("SELECT COUNT(*) FROM EKHESAP WHERE MUSTERIRECORDNO = :REC AND RECORD_CODE + 0 = :CLOSED"));
    q.bind(QStringLiteral("REC"), musteri).bind(QStringLiteral("CLOSED"), data::kEkHesapClosed);
    return q.scalar().toInt();
}

CustomerFigures readCustomerFigures(platform::db::ReadHandle reader, int musteri)
{
    Query q(reader, QStringLiteral("SELECT SATIS, T_TAHSILAT, BAKIYE, GECIKEN FROM EKHESAP_DURUM(:EKHESAP, :MUSTERI)"));
    q.bind(QStringLiteral("EKHESAP"), QVariant());
    q.bind(QStringLiteral("MUSTERI"), musteri);
    q.exec();
    return {q.asDouble(QStringLiteral("SATIS")), q.asDouble(QStringLiteral("T_TAHSILAT")),
            q.asDouble(QStringLiteral("BAKIYE")), q.asDouble(QStringLiteral("GECIKEN"))};
}

SubAccountTotals readSubAccountTotals(platform::db::ReadHandle reader, int ekHesap)
{
    Query q(reader, QStringLiteral("SELECT TUMSATISLAR, TUMTAHSILATLAR, BAKIYE, GECIKEN FROM PRCDREKHESAPTOPLAMLARI(:DD)"));
    q.bind(QStringLiteral("DD"), ekHesap);
    q.exec();
    return {q.asDouble(QStringLiteral("TUMSATISLAR")), q.asDouble(QStringLiteral("TUMTAHSILATLAR")),
            q.asDouble(QStringLiteral("BAKIYE")), q.asDouble(QStringLiteral("GECIKEN"))};
}

data::Statement partnerSearch(const QString& text)
{
    // CONTAINING reads every sub-account: no index helps a search inside a name.
    return {QStringLiteral("SELECT M.RECORD_ID, M.ADI || ' ' || M.SOYADI AS F_1, E.RECORD_NO, E.ORTAK, E.GRUP1, E.GRUP2,"
                           " E.GRUP3, E.DONUM"
                           " FROM EKHESAP E JOIN MUSTERI M ON M.RECORD_NO = E.MUSTERIRECORDNO"
                           " WHERE E.ORTAK CONTAINING :ORT AND E.RECORD_CODE + 0 IN (:PLAIN, :REMINDED)"
                           " ORDER BY ")
                + data::sql::turkishOrder(QStringLiteral("M.ADI")),
            {{QStringLiteral("ORT"), text},
             {QStringLiteral("PLAIN"), data::kPlainRecordCode},
             {QStringLiteral("REMINDED"), data::withReminder(data::kPlainRecordCode, true)}}};
}

data::Statement goodsContentsList()
{
    // IX_MAL_AD, the goods in Turkish name order.
    return {QStringLiteral("SELECT RECORD_NO, BARKOD, ADI, RUHSAT_FIRMASI, GRUP1, FORMULASYON, ETKILIMADDE"
                           " FROM MAL ORDER BY ")
                + data::sql::turkishOrder(QStringLiteral("ADI")),
            {}};
}

// --- the account statement ------------------------------------------------------

void readAccountStatement(platform::db::ReadHandle reader, const StatementOwner& owner, AccountStatement& into)
{
    into = AccountStatement{};
    auto readMusteri = [&](int musteri) {
        Query q(reader, QStringLiteral("SELECT RECORD_ID, ADI, SOYADI FROM MUSTERI WHERE RECORD_NO = :MstrRN AND RECORD_CODE > 0"));
        q.bind(QStringLiteral("MstrRN"), musteri);
        q.exec();
        // A customer that is not found leaves the parts empty.
        into.baslik1 = QStringLiteral("Musteri No : ") + (q.eof() ? QString() : QString::number(q.asInt("RECORD_ID")))
                       + QStringLiteral(" ADI :") + (q.eof() ? QString() : q.asString("ADI")) + QStringLiteral(" ")
                       + (q.eof() ? QString() : q.asString("SOYADI"));
    };
    QVariant musteri, ekHesap, komisyoncu;
    if (owner.musteri != 0) {
        readMusteri(owner.musteri);
        musteri = owner.musteri;
    } else if (owner.ekHesap != 0) {
        Query q(reader, QStringLiteral("SELECT E.MUSTERIRECORDNO, E.ORTAK, E.GRUP1, D.DANISMAN_IS_ADI FROM EKHESAP E"
                                       " JOIN DANISMAN D ON D.RECORD_NO = E.DANISMANRECORDNO"
                                       " WHERE E.RECORD_NO = :EkHspRN AND E.RECORD_CODE > 0"));
        q.bind(QStringLiteral("EkHspRN"), owner.ekHesap);
        q.exec();
        readMusteri(q.eof() ? 0 : int(q.asInt("MUSTERIRECORDNO")));
        into.baslik2 = QStringLiteral("Ortak : ") + (q.eof() ? QString() : q.asString("ORTAK"))
                       + QStringLiteral(" URUN :") + (q.eof() ? QString() : q.asString("GRUP1"));
        ekHesap = owner.ekHesap;
    } else if (owner.komisyoncu != 0) {
        komisyoncu = owner.komisyoncu;
    } else {
        return;
    }
    // Sales first and collections after them within a day, each by number;
    // a sale's later changes of one day by their text.
    Query q(reader, QStringLiteral("SELECT ISLEM_TUR, ISLEM_FIS, ISLEM_TARIH, ACIKLAMA, SATIS_TOPLAM, TAHSILAT_TOPLAM"
                                   " FROM PROC_MEK_DOKUM(:MUSTERI, :EKHESAP, :KOMISYONCU)"
                                   " ORDER BY ISLEM_TARIH, ISLEM_TUR, ISLEM_FIS, ")
                        + data::sql::turkishOrder(QStringLiteral("ACIKLAMA")));
    q.bind(QStringLiteral("MUSTERI"), musteri);
    q.bind(QStringLiteral("EKHESAP"), ekHesap);
    q.bind(QStringLiteral("KOMISYONCU"), komisyoncu);
    for (q.exec(); !q.eof(); q.next()) {
        StatementRow row;
        row.FIS_NO = q.value("ISLEM_FIS");
        row.TARIH = q.value("ISLEM_TARIH");
        row.ACIKLAMA = q.value("ACIKLAMA");
        row.SATIS = q.asDouble("SATIS_TOPLAM");
        row.TAHSILAT = q.asDouble("TAHSILAT_TOPLAM");
        into.satisToplam += row.SATIS;
        into.tahsilatToplam += row.TAHSILAT;
        into.bakiye = into.satisToplam - into.tahsilatToplam;
        row.BAKIYE = into.bakiye;
        into.rows.push_back(std::move(row));
    }
}

}  // namespace records
