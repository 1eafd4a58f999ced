#include "collections/engine/Revaluation.h"
#include "documents/engine/Postings.h"
#include "data/Vocabularies.h"

#include "data/SeasonGuard.h"
#include "data/SaleLineSql.h"
#include "data/Vocabularies.h"
#include "platform/db/UnitOfWork.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "documents/engine/DetailWrites.h"

#include <algorithm>
#include <set>

namespace collections {

using platform::db::Query;
using platform::text::roundCents;
using platform::text::toCents;

const QString kYdOdenenAltina = QStringLiteral("Toplam Ödenen bedelin altına düşemez.!");
const QString kYdYapilmadi = QStringLiteral("Yeniden değerlendirme işlemi yapmadınız.!");
const QString kYdSezonSonu = QStringLiteral(
    "Bu Ek Hesaba SEZON SONU işlemi Yapılmıştır. Yeniden Değerlendirme İşleminden Çıkmanız Gerekmektedir. .!");
const QString kYdFiyatGecersiz = QStringLiteral("Fiyat Geçersiz.! (Sayı Olmalı, Sıfır veya Eksi Olamaz)");
const QString kYdToplamFiyatAdet =
    QStringLiteral("Yeni toplam, yeni fiyat ile kalemin adedinin çarpımı değil. Kayıt yapılmadı.");
const QString kYdKalemUygunDegil =
    QStringLiteral("Bu satış kalemi yeniden değerlendirilemez (vade farkı var veya kalem kapalı). Kayıt yapılmadı.");
const QString kYdKaydedildi = QStringLiteral("Değişiklikler Kaydedildi.");
const QString kYdDagitilmamis = QStringLiteral(
    "Bu Ek hesabın Dağıtılmamış Tahsilatı var. \n\rBunu mutlaka mallara dağıtmalısınız ... !");
const QString kYdKayitYapilmadi = QStringLiteral("Kayıt yapmadınız! Çıkmak istediğinizden emin misiniz?");

namespace {

using platform::db::kZeroDate;

// Null and the zero date both read as "not set".
using platform::db::realDate;
// An empty date counts as 0, the zero date.
using platform::db::dateOrZero;

bool within(const QDate& d, const QDate& first, const QDate& last)
{
    return dateOrZero(d) >= dateOrZero(first) && dateOrZero(d) <= dateOrZero(last);
}

// One unit of work over the lines: each is checked against its stamp, then
// written by key.  Row gives (number, stamp, old price, new price, total).
struct RowWrite {
    int recordNo;
    QDateTime stamp;
    double oldPrice;
    double newPrice;
    double total;
};

// Why the row may not be written on the line as stored: a live line
// without interest, a new price that is a real figure above 0, a total that
// is the new price times the stored quantity at cents and not below what
// was paid on it.  Its sub-account goes into subAccounts.
std::optional<QString> storedLineRefusal(platform::db::UnitOfWork& work, const RowWrite& r, std::set<int>& subAccounts)
{
    if (!documents::finiteAmount(r.newPrice) || !(r.newPrice > 0) || !documents::finiteAmount(r.total))
        return kYdFiyatGecersiz;
    Query q(work, QStringLiteral("SELECT RECORD_CODE, EKHESAPRECORDNO, ADET, VADEFARKITOPLAMI, TAHSILATTOPLAMI "
                                 "FROM SATISKALEM WHERE RECORD_NO = :R"));
    q.bind(QStringLiteral("R"), r.recordNo);
    q.exec();
    if (q.eof() || q.asInt(QStringLiteral("RECORD_CODE")) != data::kSatisFisCode
        || toCents(q.asDouble(QStringLiteral("VADEFARKITOPLAMI"))) != 0)
        return kYdKalemUygunDegil;
    subAccounts.insert(int(q.asInt(QStringLiteral("EKHESAPRECORDNO"))));
    if (toCents(r.total) != toCents(revaluedTotal(r.newPrice, q.asDouble(QStringLiteral("ADET")))))
        return kYdToplamFiyatAdet;
    if (belowPaid(q.asDouble(QStringLiteral("TAHSILATTOPLAMI")), r.total))
        return kYdOdenenAltina;
    return std::nullopt;
}

template <class Rows>
data::Outcome writeRows(platform::db::Connection& connection, const Rows& rows)
{
    data::Outcome result;
    try {
        platform::db::UnitOfWork work(connection);
        Query update(work, QStringLiteral(
            "UPDATE SATISKALEM SET ESKIFIYAT = :ESKI, FIYAT = :FIYAT, TOPLAM = :TOPLAM WHERE RECORD_NO = :R"));
        int written = 0;
        std::set<int> subAccounts;
        for (const RowWrite& r : rows) {
            data::Outcome stale;
            if (!documents::detail::unchanged(work, QStringLiteral("SATISKALEM"), r.recordNo, r.stamp, stale)) {
                return documents::detail::changedWithCheck(stale);   // the unit rolls back: nothing stays
            }
            if (const auto refused = storedLineRefusal(work, r, subAccounts))
                return data::Outcome::refused(data::Check::error(*refused));
            update.bind(QStringLiteral("ESKI"), r.oldPrice)
                .bind(QStringLiteral("FIYAT"), r.newPrice)
                .bind(QStringLiteral("TOPLAM"), r.total)
                .bind(QStringLiteral("R"), r.recordNo);
            update.execute();
            ++written;
        }
        // The last step: no sub-account of them closed by a season end meanwhile.
        for (const int e : subAccounts)
            if (data::Outcome closed; !data::holdSeasonOpen(work, e, closed))
                return closed;
        work.commit();
        result = data::Outcome::writtenAs(written);
    } catch (const platform::db::DbError& e) {
        result = data::Outcome::failed(e);
    }
    return result;
}

}  // namespace

// --- the rule ---------------------------------------------------------------------

double revaluedTotal(double price, double adet)
{
    return roundCents(price * adet);
}

bool belowPaid(double paid, double total) { return platform::text::centsGreater(paid, total); }

bool exemptGoods(int malRecordCode) { return (malRecordCode & 2) != 0; }

QString RevaluationLine::ChangedStr() const { return Changed ? QStringLiteral("§") : QString(); }

double RevaluationLine::price(RevaluationPrice source) const
{
    switch (source) {
    case RevaluationPrice::Level1: return MalSatisFiyati1;
    case RevaluationPrice::Level2: return MalSatisFiyati2;
    case RevaluationPrice::Level3: return MalSatisFiyati3;
    case RevaluationPrice::Level4: return MalSatisFiyati4;
    case RevaluationPrice::IlkSatis: return IlkSatisFiyati;
    case RevaluationPrice::Eski: return EskiFiyat;
    case RevaluationPrice::Fis: return FiyatOld;
    }
    return 0;
}

double RevaluationTotals::degisimFarki() const { return roundCents(newTotal - oldTotal); }

// --- the line table ---------------------------------------------------------------

void RevaluationLines::setLines(std::vector<RevaluationLine> lines)
{
    m_lines = std::move(lines);
    m_dirty = false;
}

int RevaluationLines::changedCount() const
{
    return int(std::count_if(m_lines.begin(), m_lines.end(), [](const RevaluationLine& l) { return l.Changed; }));
}

PriceStep RevaluationLines::setPrice(int row, double price)
{
    RevaluationLine& l = m_lines.at(std::size_t(row));
    const double total = revaluedTotal(price, l.Adet);
    if (belowPaid(l.TahsilatToplami, total))
        return PriceStep::BelowPaid;   // FiyatNew keeps its value before the change
    l.FiyatNew = price;
    if (price != l.FiyatOld) {
        l.Changed = true;
        l.ToplamNew = total;
        m_dirty = true;
        return PriceStep::Changed;
    }
    l.Changed = false;
    l.ToplamNew = l.ToplamOld;
    return PriceStep::Unchanged;
}

bool RevaluationLines::menuPrice(int row, RevaluationPrice source)
{
    const RevaluationLine& l = m_lines.at(std::size_t(row));
    const double x = l.price(source);
    if (x <= 0 || belowPaid(l.TahsilatToplami, revaluedTotal(x, l.Adet)))
        return false;
    setPrice(row, x);
    return true;
}

int RevaluationLines::autoRevalue(const AutoRevaluationOptions& o, const QDate& today)
{
    int set = 0;
    for (int row = 0; row < count(); ++row) {
        const RevaluationLine& l = m_lines[std::size_t(row)];
        const double x = l.price(o.price);
        if (x <= 0 || belowPaid(l.TahsilatToplami, revaluedTotal(x, l.Adet)))
            continue;
        // Kept: a line changed by hand while "Önceki Değişiklikleri Koru" is
        // ticked; never: exempt goods.
        const int skip = (o.keepChanges ? 1 : 0) + (l.Changed ? 2 : 0) + (exemptGoods(l.MalRECORDCode) ? 4 : 0);
        if (skip >= 3)
            continue;
        const bool dated = l.VadeTarihi.isValid();
        bool take = false;
        switch (o.lineKind) {
        case RevaluationLineKind::Tum: take = true; break;
        case RevaluationLineKind::Vadesiz: take = !dated; break;
        case RevaluationLineKind::Vadeli: take = dated; break;
        case RevaluationLineKind::VadesiGecen: take = dated && l.VadeTarihi < today; break;
        case RevaluationLineKind::VadesiGecmemis: take = dated && l.VadeTarihi >= today; break;
        }
        if (!take)
            continue;
        if (o.dateRange) {
            // Undated lines are limited by their sale date only.
            if (o.lineKind == RevaluationLineKind::Vadesiz && o.byDueDate)
                continue;
            if (!within(o.byDueDate ? l.VadeTarihi : l.IslemTarihi, o.first, o.last))
                continue;
        }
        if (setPrice(row, x) != PriceStep::BelowPaid)
            ++set;
    }
    return set;
}

RevaluationTotals RevaluationLines::totals() const
{
    RevaluationTotals t;
    for (const RevaluationLine& l : m_lines) {
        t.newTotal += l.ToplamNew;
        t.oldTotal += l.ToplamOld;
        t.paid += l.TahsilatToplami;
    }
    return t;
}

// --- reading ----------------------------------------------------------------------

RevaluationSubAccount readRevaluationSubAccount(platform::db::ReadHandle reader, int ekHesap)
{
    Query q(reader, QStringLiteral(
        "SELECT E.RECORD_CODE, E.MUSTERIRECORDNO, E.KOMISYONCURECORDNO, E.ORTAK, E.BARKODU, E.GRUP1, E.GRUP2, "
        "E.HESAPVADESI, E.BORCDEGERLENDIRMETIPI, D.DANISMAN_IS_ADI, "
        "(SELECT K.ADI || ' ' || K.SOYADI FROM KOMISYONCU K WHERE K.RECORD_NO = E.KOMISYONCURECORDNO "
        "AND K.RECORD_CODE >= 0) AS KOMISYONCU_ADI "
        "FROM EKHESAP E LEFT JOIN DANISMAN D ON D.RECORD_NO = E.DANISMANRECORDNO "
        "WHERE E.RECORD_NO = :E AND E.RECORD_CODE > 0"));
    q.bind(QStringLiteral("E"), ekHesap);
    q.exec();
    RevaluationSubAccount s;
    if (q.eof())
        return s;
    s.found = true;
    s.RECORD_CODE = int(q.asInt(QStringLiteral("RECORD_CODE")));
    s.MUSTERIRECORDNO = int(q.asInt(QStringLiteral("MUSTERIRECORDNO")));
    s.KOMISYONCURECORDNO = int(q.asInt(QStringLiteral("KOMISYONCURECORDNO")));
    s.ORTAK = q.asString(QStringLiteral("ORTAK"));
    s.BARKODU = q.asString(QStringLiteral("BARKODU"));
    s.GRUP1 = q.asString(QStringLiteral("GRUP1"));
    s.GRUP2 = q.asString(QStringLiteral("GRUP2"));
    s.HESAPVADESI = realDate(q.asDate(QStringLiteral("HESAPVADESI")));
    s.BORCDEGERLENDIRMETIPI = int(q.asInt(QStringLiteral("BORCDEGERLENDIRMETIPI")));
    s.DANISMAN_IS_ADI = q.asString(QStringLiteral("DANISMAN_IS_ADI"));
    s.KomisyoncuAdi = q.asString(QStringLiteral("KOMISYONCU_ADI"));
    return s;
}

std::vector<RevaluationLine> readRevaluationLines(platform::db::ReadHandle reader, int ekHesap)
{
    // NdxSatisKalemEkHesap, then the goods by key.  Open is compared in whole
    // cents, as EKHESAP_DURUM counts it.
    Query q(reader, QStringLiteral(
        "SELECT K.RECORD_NO, K.RECORD_DATETIME, K.SATISFISRECORDNO, K.ISLEMTARIHI, K.VADETARIHI, K.ADET, K.FIYAT, "
        "K.TOPLAM, K.TAHSILATTOPLAMI, K.VADEFARKITOPLAMI, K.VADEFARKITARIHI, K.ILKSATISFIYATI, K.ESKIFIYAT, "
        "K.MALRECORDNO, M.ADI, M.RECORD_CODE AS MAL_CODE, M.SATISFIYATI1, M.SATISFIYATI2, M.SATISFIYATI3, "
        "M.SATISFIYATI4, M.VADEFARKIORANI FROM SATISKALEM K JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO "
        "WHERE K.EKHESAPRECORDNO = :E AND K.RECORD_CODE + 0 = %1 AND K.VADEFARKITOPLAMI = 0 "
        "AND (%2 OR K.TOPLAM = 0) "
        "ORDER BY K.ISLEMTARIHI, K.SATISFISRECORDNO, K.RECORD_NO")
                        .arg(data::sql::code(data::kSatisFisCode), data::sql::lineOpen(QStringLiteral("K"))));
    q.bind(QStringLiteral("E"), ekHesap);
    q.exec();
    std::vector<RevaluationLine> lines;
    for (; !q.eof(); q.next()) {
        RevaluationLine l;
        l.RECORDNO = int(q.asInt(QStringLiteral("RECORD_NO")));
        l.RECORDDateTime = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
        l.SatisFisRECORDNO = int(q.asInt(QStringLiteral("SATISFISRECORDNO")));
        l.IslemTarihi = realDate(q.asDate(QStringLiteral("ISLEMTARIHI")));
        l.VadeTarihi = realDate(q.asDate(QStringLiteral("VADETARIHI")));
        l.MalAdi = q.asString(QStringLiteral("ADI")).left(20);
        l.MalRECORDNO = int(q.asInt(QStringLiteral("MALRECORDNO")));
        l.MalRECORDCode = int(q.asInt(QStringLiteral("MAL_CODE")));
        l.MalSatisFiyati1 = q.asDouble(QStringLiteral("SATISFIYATI1"));
        l.MalSatisFiyati2 = q.asDouble(QStringLiteral("SATISFIYATI2"));
        l.MalSatisFiyati3 = q.asDouble(QStringLiteral("SATISFIYATI3"));
        l.MalSatisFiyati4 = q.asDouble(QStringLiteral("SATISFIYATI4"));
        l.Adet = q.asDouble(QStringLiteral("ADET"));
        l.FiyatOld = q.asDouble(QStringLiteral("FIYAT"));
        l.FiyatNew = l.FiyatOld;
        l.ToplamOld = q.asDouble(QStringLiteral("TOPLAM"));
        l.ToplamNew = l.ToplamOld;
        l.TahsilatToplami = q.asDouble(QStringLiteral("TAHSILATTOPLAMI"));
        l.VadeFarkiToplamiOld = q.asDouble(QStringLiteral("VADEFARKITOPLAMI"));
        l.VadeFarkiTarihi = realDate(q.asDate(QStringLiteral("VADEFARKITARIHI")));
        l.VadeFarkiOrani = q.asDouble(QStringLiteral("VADEFARKIORANI"));
        l.IlkSatisFiyati = q.asDouble(QStringLiteral("ILKSATISFIYATI"));
        l.EskiFiyat = q.asDouble(QStringLiteral("ESKIFIYAT"));
        lines.push_back(l);
    }
    return lines;
}

double readPaidTotal(platform::db::ReadHandle reader, int ekHesap)
{
    Query q(reader, QStringLiteral(
        "SELECT COALESCE(SUM(TAHSILATTOPLAMI), 0) AS ODENEN FROM SATISKALEM WHERE EKHESAPRECORDNO = :E"));
    q.bind(QStringLiteral("E"), ekHesap);
    q.exec();
    return q.eof() ? 0 : q.asDouble(QStringLiteral("ODENEN"));
}

bool undistributedCollection(double paidTotal, double tTahsilat) { return toCents(paidTotal) != toCents(tTahsilat); }

RevaluationGate revaluationGate(const RevaluationSubAccount& sub, const QDate& today)
{
    RevaluationGate g;
    if (sub.HESAPVADESI.isValid() && today <= sub.HESAPVADESI) {
        g.refusal = documents::detail::message(
            QStringLiteral("Ek Hesaba ") + platform::text::FormatDateTime(QStringLiteral("dd.mm.yyyy"), sub.HESAPVADESI)
                + QStringLiteral(" tarihine kadar vade tanınmıştır\r\nYeniden değerlendirme yapamazsınız.!"),
            data::CheckKind::Error, 1128);
    } else if (sub.BORCDEGERLENDIRMETIPI == data::code(data::BorcDegerlendirmeTipi::NoRevaluation)) {
        g.question = data::Check::ask(
            QStringLiteral("Ek Hesap tanıtımında yeniden değerlendirmeden muaf seçeneği seçilmiş,\r\n"
                           "İşleme devam etmek istermisiniz.?"),
            data::CheckKind::Warning, 1129);
    }
    return g;
}

// --- writing ----------------------------------------------------------------------

data::Checks revaluationChecks(const RevaluationSubAccount& now, const RevaluationLines& lines)
{
    if (now.RECORD_CODE == data::kEkHesapClosed) {
        return {data::seasonEndedRefusal(kYdSezonSonu)};
    }
    if (!lines.dirty())
        return {data::Check::error(kYdYapilmadi, {}, 1126)};
    return {};
}

data::Outcome writeRevaluation(platform::db::Connection& connection, const RevaluationLines& lines)
{
    std::vector<RowWrite> rows;
    for (const RevaluationLine& l : lines.lines())
        if (l.Changed)
            rows.push_back({l.RECORDNO, l.RECORDDateTime, l.FiyatOld, l.FiyatNew, l.ToplamNew});
    return writeRows(connection, rows);
}

// --- bulk -------------------------------------------------------------------------

std::vector<BulkRevaluationLine> readBulkRevaluation(platform::db::ReadHandle reader,
                                                     const BulkRevaluationCriteria& c)
{
    const QString level = QStringLiteral("M.SATISFIYATI%1").arg(std::clamp(c.level, 1, 4));
    // The qualifying sub-accounts (NdxEkHesapRecordCode) with their customer,
    // then their lines through NdxSatisKalemEkHesap and the goods by key: the
    // outer joins hold that order, which the optimizer would otherwise turn
    // round to walk every line from the goods.  With one goods item chosen
    // its lines come first (IX_SATISKALEM_MAL_ZAMAN).  "+ 0" keeps the
    // lines' other indexes out of the plan.
    const QString join = c.mal ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN");
    QString sql = QStringLiteral(
        "SELECT K.RECORD_NO, K.RECORD_CODE, K.RECORD_DATETIME, K.ADET, K.FIYAT, K.TAHSILATTOPLAMI, K.TOPLAM, "
        "K.SATISFISRECORDNO, K.ISLEMTARIHI, %1 AS SEVIYE, MU.ADI || ' ' || MU.SOYADI AS F_1, E.ORTAK, "
        "M.ADI AS MAL_ADI FROM EKHESAP E "
        "JOIN MUSTERI MU ON MU.RECORD_NO = E.MUSTERIRECORDNO "
        "%2 SATISKALEM K ON K.EKHESAPRECORDNO = E.RECORD_NO "
        "%2 MAL M ON M.RECORD_NO = K.MALRECORDNO "
        "WHERE E.RECORD_CODE IN (%4) AND E.BORCDEGERLENDIRMETIPI IN (%5, %6) "
        "AND (E.HESAPVADESI IS NULL OR E.HESAPVADESI = DATE '1899-12-30' OR E.HESAPVADESI < :TODAY) "
        "AND MU.SUBE = :SUBE "
        "AND K.RECORD_CODE + 0 > 0 AND K.VADEFARKITOPLAMI = 0 "
        "AND %3 "
        "AND ((E.BORCDEGERLENDIRMETIPI = %5 AND (K.VADETARIHI IS NULL OR K.VADETARIHI + 0 < :TODAY)) "
        "OR (E.BORCDEGERLENDIRMETIPI = %6 AND (K.VADETARIHI IS NULL OR K.VADETARIHI + 0 = DATE '1899-12-30'))) "
        "AND BIN_AND(M.RECORD_CODE, %7) = 0 "
        "AND %1 > 0 AND K.ADET * %1 >= K.TAHSILATTOPLAMI")
                      .arg(level, join, data::sql::lineOpen(QStringLiteral("K")),
                           // open sub-accounts, with or without the reminder bit
                           data::sql::codes(data::kPlainRecordCode, data::withReminder(data::kPlainRecordCode, true)),
                           data::sql::code(data::BorcDegerlendirmeTipi::AllOverdueSales),
                           data::sql::code(data::BorcDegerlendirmeTipi::SkipSalesWithDueDate),
                           data::sql::code(data::kRevaluationExemptBit));
    std::vector<std::pair<QString, QVariant>> params{{QStringLiteral("TODAY"), c.today},
                                                     {QStringLiteral("SUBE"), c.sube}};
    // A chosen value adds its fixed condition; the value is a parameter.
    const auto text = [&](const QString& value, const char* column, const char* name) {
        if (value.isEmpty())
            return;
        sql += QStringLiteral(" AND %1 = :%2").arg(QLatin1String(column), QLatin1String(name));
        params.emplace_back(QLatin1String(name), value);
    };
    text(c.musteriGrup1, "MU.GRUP1", "MG1");
    text(c.musteriGrup2, "MU.GRUP2", "MG2");
    text(c.musteriGrup3, "MU.GRUP3", "MG3");
    text(c.ekHesapGrup1, "E.GRUP1", "EG1");
    text(c.ekHesapGrup2, "E.GRUP2", "EG2");
    text(c.ekHesapGrup3, "E.GRUP3", "EG3");
    text(c.malGrup1, "M.GRUP1", "AG1");
    text(c.malGrup2, "M.GRUP2", "AG2");
    if (c.komisyonculuMuaf) {
        sql += QStringLiteral(" AND E.KOMISYONCURECORDNO = 0");
    } else if (c.komisyoncu) {
        sql += QStringLiteral(" AND E.KOMISYONCURECORDNO = :KOM");
        params.emplace_back(QStringLiteral("KOM"), *c.komisyoncu);
    }
    if (c.firma) {
        sql += QStringLiteral(" AND M.FIRMARECORDNO = :FIRMA");
        params.emplace_back(QStringLiteral("FIRMA"), *c.firma);
    }
    if (c.mal) {
        sql += QStringLiteral(" AND K.MALRECORDNO = :MAL");
        params.emplace_back(QStringLiteral("MAL"), *c.mal);
    }
    if (c.vadeliHaric)
        sql += QStringLiteral(" AND (K.VADETARIHI IS NULL OR K.VADETARIHI + 0 = DATE '1899-12-30')");
    sql += QStringLiteral(" ORDER BY K.RECORD_NO + 0");

    Query q(reader, sql);
    for (const auto& [name, value] : params)
        q.bind(name, value);
    q.exec();
    std::vector<BulkRevaluationLine> lines;
    for (; !q.eof(); q.next()) {
        BulkRevaluationLine l;
        l.RECORD_NO = int(q.asInt(QStringLiteral("RECORD_NO")));
        l.RECORD_CODE = int(q.asInt(QStringLiteral("RECORD_CODE")));
        l.RECORD_DATETIME = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
        l.ADET = q.asDouble(QStringLiteral("ADET"));
        l.FIYAT = q.asDouble(QStringLiteral("FIYAT"));
        l.TAHSILATTOPLAMI = q.asDouble(QStringLiteral("TAHSILATTOPLAMI"));
        l.levelPrice = q.asDouble(QStringLiteral("SEVIYE"));
        l.SATISFISRECORDNO = int(q.asInt(QStringLiteral("SATISFISRECORDNO")));
        l.ISLEMTARIHI = realDate(q.asDate(QStringLiteral("ISLEMTARIHI")));
        l.F_1 = q.asString(QStringLiteral("F_1"));
        l.ORTAK = q.asString(QStringLiteral("ORTAK"));
        l.MalAdi = q.asString(QStringLiteral("MAL_ADI"));
        l.TOPLAM = q.asDouble(QStringLiteral("TOPLAM"));
        lines.push_back(l);
    }
    return lines;
}

double BulkRevaluationTotals::fark() const { return roundCents(newTotal - oldTotal); }

BulkRevaluationTotals bulkRevaluationTotals(const std::vector<BulkRevaluationLine>& lines)
{
    BulkRevaluationTotals t;
    t.count = int(lines.size());
    for (const BulkRevaluationLine& l : lines) {
        t.oldTotal += l.ADET * l.FIYAT - l.TAHSILATTOPLAMI;
        t.newTotal += l.ADET * l.levelPrice - l.TAHSILATTOPLAMI;
    }
    return t;
}

data::Checks bulkRevaluationChecks(const BulkRevaluationTotals& totals)
{
    const QString question =
        QStringLiteral("Bakiyelerde ") + platform::text::Format(QStringLiteral("%0.2n TL"), {totals.fark()})
        + QStringLiteral(" TL.lik Fark Oluşacak \n\rİşleme Devam Etmek İstediğinizden Emin Misiniz?");
    return {data::Check::ask(question, data::CheckKind::Information)};
}

data::Outcome writeBulkRevaluation(platform::db::Connection& connection,
                                   const std::vector<BulkRevaluationLine>& lines)
{
    std::vector<RowWrite> rows;
    rows.reserve(lines.size());
    for (const BulkRevaluationLine& l : lines)
        rows.push_back({l.RECORD_NO, l.RECORD_DATETIME, l.FIYAT, l.levelPrice, revaluedTotal(l.levelPrice, l.ADET)});
    return writeRows(connection, rows);
}

}  // namespace collections
