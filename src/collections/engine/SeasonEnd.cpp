#include "collections/engine/SeasonEnd.h"
#include "data/Vocabularies.h"

#include "platform/db/UnitOfWork.h"
#include "platform/text/Money.h"
#include "documents/engine/CardHold.h"
#include "documents/engine/DetailWrites.h"
#include "data/SeasonGuard.h"

namespace collections {

using platform::db::Query;
using platform::text::roundCents;
using platform::text::toCents;

const QString kSezonBakiyeSorusu = QStringLiteral(
    "Ek Hesabın Bakiyesi Sıfır (0) Olması Gerekmektedir. \r\n Yinede Ek Hesaba Sezon sonu yapmak istermisiniz.!");
const QString kSezonHareketYok = QStringLiteral(
    "Bu ekhesaba ait satış ve tahsilat hareketi yok.\n\r Sezon sonu yapamazsınız...!");
const QString kSezonTamam = QStringLiteral("SEZON SONU İŞLEMİ BAŞARI İLE TAMAMLANDI ...");
const QString kSezonYeniEkHesapTamam = QStringLiteral(
    "Yeni Ek Hesap Açma İşlemi ve \n\rSEZON SONU İŞLEMİ BAŞARI İLE TAMAMLANDI ...");
const QString kSezonEkHesapYok = QStringLiteral("Bu EkHesaba Ait bilgilere Ulaşamıyorum. İşlem Sonlandırılacak ?");
const QString kSezonEkHesapDegismis = QStringLiteral(
    " Ek Hesap bir başka kullanıcı tarafından değiştirilmiş ? \n\r İşlem sonlandırılacak ?");

namespace {
using platform::db::kZeroDate;
using platform::db::realDate;
}  // namespace

double SeasonFigures::collections() const { return roundCents(C1 + C2); }
double SeasonFigures::balance() const { return roundCents(S - collections()); }

SeasonFigures readSeasonFigures(platform::db::ReadHandle reader, int ekHesap)
{
    // NdxSatisKalemEkHesap, NdxEkHesapTahsilatEkHesap.
    Query q(reader, QStringLiteral(
        "SELECT (SELECT COALESCE(SUM(TOPLAM), 0) FROM SATISKALEM WHERE EKHESAPRECORDNO = :E AND RECORD_CODE + 0 > 0) "
        "AS S, (SELECT COALESCE(SUM(IIF(RECORD_CODE = %1, MEBLAG, 0)), 0) FROM EKHESAPTAHSILAT "
        "WHERE EKHESAPRECORDNO = :E AND RECORD_CODE + 0 > 0) AS C1, "
        "(SELECT COALESCE(SUM(IIF(RECORD_CODE = %2, MEBLAG, 0)), 0) FROM EKHESAPTAHSILAT "
        "WHERE EKHESAPRECORDNO = :E AND RECORD_CODE + 0 > 0) AS C2 FROM RDB$DATABASE")
        .arg(data::sql::code(data::EkHesapTahsilatKind::Desk), data::sql::code(data::EkHesapTahsilatKind::ThroughAgent)));
    q.bind(QStringLiteral("E"), ekHesap);
    q.exec();
    SeasonFigures f;
    f.S = roundCents(q.asDouble(QStringLiteral("S")));
    f.C1 = roundCents(q.asDouble(QStringLiteral("C1")));
    f.C2 = roundCents(q.asDouble(QStringLiteral("C2")));
    return f;
}

SeasonCheck checkSeason(const SeasonFigures& f)
{
    if (toCents(f.balance()) != 0)
        return SeasonCheck::AskBalance;
    if (toCents(f.S) == 0 || toCents(f.collections()) == 0)
        return SeasonCheck::Refuse;
    return SeasonCheck::Close;
}

data::Outcome closeSeason(platform::db::Connection& connection, int ekHesap, const QDateTime& stamp,
                          const SeasonFigures& shown, bool openNew)
{
    int newSubAccount = 0;
    try {
        platform::db::UnitOfWork work(connection);
        // The sub-account held first, before its lines are read: a document
        // on it holds it as its last step, so the closing waits for one
        // being saved and counts what it committed, and one saved later
        // finds it closed.
        const std::optional<int> code = documents::lockCard(work, documents::Named::SubAccount, ekHesap);
        if (!code || *code <= 0)
            return data::Outcome::refused(data::Check::error(kSezonEkHesapYok));
        Query row(work, QStringLiteral("SELECT * FROM EKHESAP WHERE RECORD_NO = :E"));
        row.bind(QStringLiteral("E"), ekHesap);
        row.exec();
        data::Outcome out;
        if (!documents::detail::unchanged(work, QStringLiteral("EKHESAP"), ekHesap, stamp, out)) {
            out.check = data::Check::error(kSezonEkHesapDegismis);
            return out;
        }
        // As stored now, held by the stamp check: a season is closed once,
        // and never on a sub-account without sales or collections.
        if (*code == data::kEkHesapClosed)
            return data::Outcome::refused(data::Check::error(data::kSezonKapaliDegismez));
        const SeasonFigures now = readSeasonFigures(work, ekHesap);
        if (checkSeason(now) == SeasonCheck::Refuse)
            return data::Outcome::refused(data::Check::error(kSezonHareketYok));
        // A sale or collection saved since the clerk read the figures: what
        // he decided on (the balance question asked or not) no longer holds.
        if (toCents(now.S) != toCents(shown.S) || toCents(now.C1) != toCents(shown.C1)
            || toCents(now.C2) != toCents(shown.C2))
            return data::Outcome::changed(data::Check::error(kSezonEkHesapDegismis));

        Query proc(work, QStringLiteral("EXECUTE PROCEDURE SEZON_SONU_ISLEM(:E)"));
        proc.bind(QStringLiteral("E"), ekHesap);
        proc.execute();

        Query mark(work, QStringLiteral(
            "UPDATE EKHESAP SET RECORD_CODE = %1, SEZONSONUISLEMTARIHI = CURRENT_DATE WHERE RECORD_NO = :E")
            .arg(data::sql::code(data::kEkHesapClosed)));
        mark.bind(QStringLiteral("E"), ekHesap);
        mark.execute();

        if (openNew) {
            // The row as it was before the closing, without agent.
            Query copy(work, QStringLiteral(
                "INSERT INTO EKHESAP (RECORD_CODE, RECORD_DATETIME, MUSTERIRECORDNO, KOMISYONCURECORDNO, ORTAK, ADRES, "
                "SEHIR, GRUP1, GRUP2, GRUP3, SATISFIYATSEVIYESI, SATISLARVADESI, VADEGUN, HESAPVADESI, DONUM, "
                "BORCDEGERLENDIRMETIPI, SEZONSONUISLEMTARIHI, SEZONSONUISKONTOMIKTARI, ACIKLAMA, ACIK_ALAN, "
                "DANISMANRECORDNO, BARKODU) VALUES (:RECORD_CODE, CURRENT_TIMESTAMP, :MUSTERIRECORDNO, 0, :ORTAK, "
                ":ADRES, :SEHIR, :GRUP1, :GRUP2, :GRUP3, :SATISFIYATSEVIYESI, :SATISLARVADESI, :VADEGUN, "
                ":HESAPVADESI, :DONUM, :BORCDEGERLENDIRMETIPI, :SEZONSONUISLEMTARIHI, :SEZONSONUISKONTOMIKTARI, "
                ":ACIKLAMA, :ACIK_ALAN, :DANISMANRECORDNO, :BARKODU) RETURNING RECORD_NO"));
            for (const char* c : {"RECORD_CODE", "MUSTERIRECORDNO", "ORTAK", "ADRES", "SEHIR", "GRUP1", "GRUP2",
                                  "GRUP3", "SATISFIYATSEVIYESI", "SATISLARVADESI", "VADEGUN", "HESAPVADESI", "DONUM",
                                  "BORCDEGERLENDIRMETIPI", "SEZONSONUISLEMTARIHI", "SEZONSONUISKONTOMIKTARI",
                                  "ACIKLAMA", "ACIK_ALAN", "DANISMANRECORDNO", "BARKODU"}) {
                const QString name = QLatin1String(c);
                copy.bind(name, row.isNull(name)          ? QVariant()
                                : name == QLatin1String("ACIKLAMA") ? QVariant(row.asString(name))
                                                                    : row.value(name));
            }
            copy.exec();
            newSubAccount = int(copy.asInt(QStringLiteral("RECORD_NO")));
        }
        work.commit();
    } catch (const platform::db::DbError& e) {
        return data::Outcome::failed(e);
    }
    return data::Outcome::writtenAs(newSubAccount);
}

// --- the season-closed list ------------------------------------------------------

std::vector<SeasonClosedAccount> readSeasonClosedAccounts(platform::db::ReadHandle reader, int musteri)
{
    // NdxEkHesapMusteri, the agent by key.
    Query q(reader, QStringLiteral(
        "SELECT E.RECORD_NO, E.ORTAK, K.ADI, K.SOYADI, E.ADRES, E.SEHIR, E.GRUP1, E.GRUP2, E.GRUP3, "
        "E.SATISFIYATSEVIYESI, E.SATISLARVADESI, E.VADEGUN, E.HESAPVADESI, E.DONUM, E.SEZONSONUISLEMTARIHI, "
        "E.BORCDEGERLENDIRMETIPI, E.ACIKLAMA FROM EKHESAP E "
        "JOIN KOMISYONCU K ON K.RECORD_NO = COALESCE(E.KOMISYONCURECORDNO, 0) "
        "WHERE E.MUSTERIRECORDNO = :M AND E.RECORD_CODE + 0 = %1 ORDER BY E.RECORD_NO")
        .arg(data::sql::code(data::kEkHesapClosed)));
    q.bind(QStringLiteral("M"), musteri);
    std::vector<SeasonClosedAccount> rows;
    for (q.exec(); !q.eof(); q.next()) {
        SeasonClosedAccount a;
        a.RECORD_NO = int(q.asInt(QStringLiteral("RECORD_NO")));
        a.ORTAK = q.asString(QStringLiteral("ORTAK"));
        a.Komisyoncu = q.asString(QStringLiteral("ADI")) + QLatin1Char(' ') + q.asString(QStringLiteral("SOYADI"));
        a.ADRES = q.asString(QStringLiteral("ADRES"));
        a.SEHIR = q.asString(QStringLiteral("SEHIR"));
        a.GRUP1 = q.asString(QStringLiteral("GRUP1"));
        a.GRUP2 = q.asString(QStringLiteral("GRUP2"));
        a.GRUP3 = q.asString(QStringLiteral("GRUP3"));
        a.SATISFIYATSEVIYESI = int(q.asInt(QStringLiteral("SATISFIYATSEVIYESI")));
        a.SATISLARVADESI = realDate(q.asDate(QStringLiteral("SATISLARVADESI")));
        a.VADEGUN = int(q.asInt(QStringLiteral("VADEGUN")));
        a.HESAPVADESI = realDate(q.asDate(QStringLiteral("HESAPVADESI")));
        a.DONUM = q.asDouble(QStringLiteral("DONUM"));
        a.SEZONSONUISLEMTARIHI = q.asDate(QStringLiteral("SEZONSONUISLEMTARIHI"));
        a.BORCDEGERLENDIRMETIPI = int(q.asInt(QStringLiteral("BORCDEGERLENDIRMETIPI")));
        a.ACIKLAMA = q.asString(QStringLiteral("ACIKLAMA"));
        rows.push_back(a);
    }
    return rows;
}

SeasonClosedTotals readSeasonClosedTotals(platform::db::ReadHandle reader, int ekHesap)
{
    Query q(reader, QStringLiteral(
        "SELECT (SELECT COALESCE(SUM(TOPLAM), 0) FROM SATISKALEM WHERE EKHESAPRECORDNO = :E AND RECORD_CODE + 0 > 0) "
        "AS SATIS, T.EK, T.KOM, T.ISK, "
        "(SELECT COALESCE(SUM(TUTAR), 0) FROM IADEKALEM WHERE EKHESAPRECORDNO = :E AND RECORD_CODE + 0 > 0) AS IADE "
        "FROM (SELECT COALESCE(SUM(IIF(RECORD_CODE = %1, MEBLAG - ISKONTO, 0)), 0) AS EK, "
        "COALESCE(SUM(IIF(RECORD_CODE = %2, MEBLAG - ISKONTO, 0)), 0) AS KOM, COALESCE(SUM(ISKONTO), 0) AS ISK "
        "FROM EKHESAPTAHSILAT WHERE EKHESAPRECORDNO = :E AND RECORD_CODE + 0 IN (%1, %2)) T")
        .arg(data::sql::code(data::EkHesapTahsilatKind::DeskSeasonClosed),
             data::sql::code(data::EkHesapTahsilatKind::ThroughAgentSeasonClosed)));
    q.bind(QStringLiteral("E"), ekHesap);
    q.exec();
    SeasonClosedTotals t;
    t.Satis = q.asDouble(QStringLiteral("SATIS"));
    t.EkHesapTahsilat = q.asDouble(QStringLiteral("EK"));
    t.KomisyoncuTahsilat = q.asDouble(QStringLiteral("KOM"));
    t.Iskonto = q.asDouble(QStringLiteral("ISK"));
    t.Iade = q.asDouble(QStringLiteral("IADE"));
    return t;
}

QString seasonDate(const QDate& d)
{
    return realDate(d).isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QStringLiteral("  . .   ");
}

QString priceLevelText(int level)
{
    return level >= 1 && level <= 4 ? QStringLiteral(" %1. Fiyat Seviyesi ").arg(level) : QString();
}

QString debtTypeText(int type)
{
    switch (type) {
    case 1: return QStringLiteral("Vadesigeçen Satışları Değerlendir ");
    case 2: return QStringLiteral("Vadeli Satışlar Değerlendirmeden Muaf ");
    case 3: return QStringLiteral("YENİDEN DEĞERLENDİRMEDEN MUAF ");
    default: return QString();
    }
}

}  // namespace collections
