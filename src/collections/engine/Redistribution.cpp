#include "collections/engine/Redistribution.h"
#include "data/Vocabularies.h"

#include "data/SaleLineSql.h"
#include "platform/text/Money.h"
#include "documents/engine/DetailWrites.h"
#include "data/SeasonGuard.h"
#include "documents/engine/Postings.h"
#include "documents/engine/WriteChecks.h"

#include <set>

namespace collections {

using platform::db::Query;
using platform::text::toCents;
using data::CheckKind;

const QString kKapanmisYok = QStringLiteral("Bu Tahsilata Ait Ödenmiş Mal Kayıtı Yok.");
const QString kKapanmamisYok = QStringLiteral("Bu EkHesaba Ait Kapanmamış Satiş Yok.");
const QString kCikisSorusu = QStringLiteral("Kayıt yapmadınız! Çıkmak istediğinizden emin misiniz?");

QString shareMissingText(int shareNo)
{
    return QStringLiteral("Tahsilat Kaleme LOCATE Anında Hataya Rastlandı. TahislatKalem RRN: ") +
           QString::number(shareNo);
}

QString lineMissingText(int lineNo)
{
    return QStringLiteral("Satiş Kaleme LOCATE Anında Hataya Rastlandı.1. TahislatKalem RRN: ") +
           QString::number(lineNo);
}

QString newLineMissingText(int lineNo)
{
    return QStringLiteral("Satis Kaleme LOCATE Anında Hataya Rastlandı. SatisKalem RRN: ") + QString::number(lineNo);
}

namespace {

using platform::db::kZeroDate;
using platform::db::realDate;

// The display fields of a sale line, from a query that names them alike.
void readLine(const Query& q, RedistributionRow& r)
{
    r.SatisKalemNo = int(q.asInt(QStringLiteral("K_NO")));
    r.SatisKalemStamp = q.asDateTime(QStringLiteral("K_STAMP"));
    r.SatisFisRECORDNO = int(q.asInt(QStringLiteral("SATISFISRECORDNO")));
    r.IslemTarihi = realDate(q.asDate(QStringLiteral("ISLEMTARIHI")));
    r.VadeTarihi = realDate(q.asDate(QStringLiteral("VADETARIHI")));
    r.MalAdi = q.asString(QStringLiteral("ADI")).left(20);
    r.Adet = q.asDouble(QStringLiteral("ADET"));
    r.Fiyat = q.asDouble(QStringLiteral("FIYAT"));
    r.Toplam = q.asDouble(QStringLiteral("TOPLAM"));
    r.VadeFarkiToplami = q.asDouble(QStringLiteral("VADEFARKITOPLAMI"));
    r.TahsilatToplami = q.asDouble(QStringLiteral("TAHSILATTOPLAMI"));
}

// The rows of a query over kLineColumns, with the share's columns when
// the query reads shares.
std::vector<RedistributionRow> readRows(Query& q, bool shares)
{
    std::vector<RedistributionRow> rows;
    for (q.exec(); !q.eof(); q.next()) {
        RedistributionRow r;
        readLine(q, r);
        if (shares) {
            r.TahsilatKalemNo = int(q.asInt(QStringLiteral("TK_NO")));
            r.TahsilatKalemStamp = q.asDateTime(QStringLiteral("TK_STAMP"));
            r.Odenen = r.EskiOdenen = q.asDouble(QStringLiteral("TK_MEBLAG"));
        }
        rows.push_back(r);
    }
    return rows;
}

const char* const kLineColumns =
    "K.RECORD_NO AS K_NO, K.RECORD_DATETIME AS K_STAMP, K.SATISFISRECORDNO, K.ISLEMTARIHI, K.VADETARIHI, M.ADI, "
    "K.ADET, K.FIYAT, K.TOPLAM, K.VADEFARKITOPLAMI, K.TAHSILATTOPLAMI";

struct Share {
    bool found = false;
    int line = 0;
    double meblag = 0, vadeFarki = 0, iskonto = 0;
};

Share readShare(platform::db::UnitOfWork& work, int shareNo)
{
    Query q(work, QStringLiteral(
        "SELECT SATISKALEMRECORDNO, MEBLAG, VADEFARKI, ISKONTO FROM TAHSILATKALEM WHERE RECORD_NO = :R"));
    q.bind(QStringLiteral("R"), shareNo);
    q.exec();
    Share s;
    if (q.eof())
        return s;
    s.found = true;
    s.line = int(q.asInt(QStringLiteral("SATISKALEMRECORDNO")));
    s.meblag = q.asDouble(QStringLiteral("MEBLAG"));
    s.vadeFarki = q.asDouble(QStringLiteral("VADEFARKI"));
    s.iskonto = q.asDouble(QStringLiteral("ISKONTO"));
    return s;
}

bool lineExists(platform::db::UnitOfWork& work, int lineNo)
{
    Query q(work, QStringLiteral("SELECT 1 FROM SATISKALEM WHERE RECORD_NO = :R"));
    q.bind(QStringLiteral("R"), lineNo);
    q.exec();
    return !q.eof();
}

}  // namespace

// --- reading ---------------------------------------------------------------------

int firstUnfinishedCollection(platform::db::ReadHandle reader, int ekHesap)
{
    Query q(reader, QStringLiteral("SELECT FIRST 1 FISNO FROM BITMEMISTAHSILAT(:E)"));
    q.bind(QStringLiteral("E"), ekHesap);
    return q.scalar().toInt();
}

RedistributionCollection readRedistributionCollection(platform::db::ReadHandle reader, int tahsilat)
{
    Query q(reader, QStringLiteral(
        "SELECT T.RECORD_NO, T.RECORD_CODE, T.RECORD_DATETIME, T.EKHESAPRECORDNO, T.TAHSILATTURU, T.MEBLAG, "
        "T.ISKONTO, T.FISTARIHI, T.FISVADESI, T.EVRAK, T.BANKA, T.BORCLU, T.ACIKLAMA, T.SUBE, T.USERADI, "
        "T.INSERTDATE, C.RECORD_ID, C.ID, C.ADI, C.SOYADI, C.TELEFON, E.ORTAK, KM.ADI AS K_ADI "
        "FROM EKHESAPTAHSILAT T "
        "JOIN MUSTERI C ON C.RECORD_NO = T.MUSTERIRECORDNO "
        "JOIN EKHESAP E ON E.RECORD_NO = T.EKHESAPRECORDNO "
        "JOIN KOMISYONCU KM ON KM.RECORD_NO = T.KOMISYONCURECORDNO "
        "WHERE T.RECORD_NO = :T"));
    q.bind(QStringLiteral("T"), tahsilat);
    q.exec();
    return q.eof() ? RedistributionCollection{} : collectionOf(q);
}

RedistributionCollection collectionOf(const platform::db::Query& q)
{
    RedistributionCollection c;
    c.found = true;
    c.RECORD_NO = int(q.asInt(QStringLiteral("RECORD_NO")));
    c.RECORD_CODE = int(q.asInt(QStringLiteral("RECORD_CODE")));
    c.RECORD_DATETIME = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
    c.EKHESAP = int(q.asInt(QStringLiteral("EKHESAPRECORDNO")));
    c.TAHSILATTURU = int(q.asInt(QStringLiteral("TAHSILATTURU")));
    c.MEBLAG = q.asDouble(QStringLiteral("MEBLAG"));
    c.ISKONTO = q.asDouble(QStringLiteral("ISKONTO"));
    c.FISTARIHI = q.asDate(QStringLiteral("FISTARIHI"));
    c.FISVADESI = realDate(q.asDate(QStringLiteral("FISVADESI")));
    c.EVRAK = q.asString(QStringLiteral("EVRAK"));
    c.BANKA = q.asString(QStringLiteral("BANKA"));
    c.BORCLU = q.asString(QStringLiteral("BORCLU"));
    c.ACIKLAMA = q.asString(QStringLiteral("ACIKLAMA"));
    c.SUBE = q.asString(QStringLiteral("SUBE"));
    c.USERADI = q.asString(QStringLiteral("USERADI"));
    c.INSERTDATE = q.asDate(QStringLiteral("INSERTDATE"));
    c.MusteriNo = int(q.asInt(QStringLiteral("RECORD_ID")));
    c.MusteriKodu = q.asString(QStringLiteral("ID"));
    c.MusteriAdi = q.asString(QStringLiteral("ADI")) + QLatin1Char(' ') + q.asString(QStringLiteral("SOYADI"));
    c.Telefon = q.asString(QStringLiteral("TELEFON"));
    c.Ortak = q.asString(QStringLiteral("ORTAK"));
    c.Komisyoncu = q.asString(QStringLiteral("K_ADI"));
    return c;
}

bool redistributable(const RedistributionCollection& c)
{
    // Not once the season end has closed it.
    return c.found && c.RECORD_CODE != data::code(data::EkHesapTahsilatKind::DeskSeasonClosed)
        && c.RECORD_CODE != data::code(data::EkHesapTahsilatKind::ThroughAgentSeasonClosed);
}

std::vector<RedistributionRow> readPaidRows(platform::db::ReadHandle reader, int tahsilat)
{
    // NdxTahsilatKalemTahsilat, the lines and goods by key.
    Query q(reader, QStringLiteral("SELECT TK.RECORD_NO AS TK_NO, TK.RECORD_DATETIME AS TK_STAMP, TK.MEBLAG AS "
                                   "TK_MEBLAG, ") + QLatin1String(kLineColumns) + QStringLiteral(
        " FROM TAHSILATKALEM TK "
        "JOIN SATISKALEM K ON K.RECORD_NO = TK.SATISKALEMRECORDNO "
        "LEFT JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO "
        "WHERE TK.TAHSILATRECORDNO = :T AND TK.RECORD_CODE + 0 > 0 "
        "ORDER BY K.ISLEMTARIHI, TK.RECORD_NO"));
    q.bind(QStringLiteral("T"), tahsilat);
    return readRows(q, true);
}

std::vector<RedistributionRow> readUnsettledRows(platform::db::ReadHandle reader, int ekHesap)
{
    // NdxSatisKalemEkHesap; settled is compared in whole cents.
    Query q(reader, QStringLiteral("SELECT ") + QLatin1String(kLineColumns) + QStringLiteral(
        " FROM SATISKALEM K "
        "LEFT JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO "
        "WHERE K.EKHESAPRECORDNO = :E AND K.RECORD_CODE + 0 > 0 AND %1 "
        "ORDER BY K.VADETARIHI, K.ISLEMTARIHI, K.RECORD_NO").arg(data::sql::lineUnpaid(QStringLiteral("K"))));
    q.bind(QStringLiteral("E"), ekHesap);
    return readRows(q, false);
}

// --- picks -----------------------------------------------------------------------

void Redistribution::setRows(double meblag, std::vector<RedistributionRow> paid,
                             std::vector<RedistributionRow> unsettled)
{
    m_meblag = meblag;
    m_paid = std::move(paid);
    m_unsettled = std::move(unsettled);
}

double Redistribution::S1() const
{
    double s = 0;
    for (const auto& r : m_paid)
        s += r.Odenen;
    return s;
}

double Redistribution::S2() const
{
    double s = 0;
    for (const auto& r : m_unsettled)
        s += r.Odenen;
    return s;
}

namespace {

// Sets the row to what is free up to its limit; false when nothing was free.
bool take(RedistributionRow& row, double free, double limit)
{
    if (toCents(row.Odenen) > 0) {
        row.Odenen = 0;
        return true;
    }
    const double f = toCents(free) == 0 ? 0 : free;
    row.Odenen = toCents(f) < toCents(limit) ? f : limit;
    return toCents(f) != 0;
}

}  // namespace

bool Redistribution::pickPaid(int row)
{
    RedistributionRow& r = m_paid.at(std::size_t(row));
    return take(r, Free(), r.EskiOdenen);
}

bool Redistribution::pickUnsettled(int row)
{
    RedistributionRow& r = m_unsettled.at(std::size_t(row));
    return take(r, Free(), r.Kalan());
}

void Redistribution::distribute()
{
    if (m_unsettled.empty())
        return;
    double d = Free();
    for (RedistributionRow& r : m_unsettled) {
        if (toCents(r.Odenen) == toCents(r.Kalan()))
            continue;
        if (toCents(d) == 0)
            break;
        r.Odenen = toCents(d) < toCents(r.Kalan()) ? d : r.Kalan();
        d -= r.Odenen;
    }
}

// --- share steps -----------------------------------------------------------------

ShareStep RemoveShare(platform::db::UnitOfWork& work, int shareNo, const QDateTime& shareStamp,
                      data::Outcome& out, LeftInterestDate whenNoneLeft)
{
    if (!documents::detail::unchanged(work, QStringLiteral("TAHSILATKALEM"), shareNo, shareStamp, out))
        return ShareStep::Changed;
    const Share s = readShare(work, shareNo);
    if (!s.found)
        return ShareStep::ShareMissing;
    if (!lineExists(work, s.line))
        return ShareStep::LineMissing;

    Query up(work, QStringLiteral(
        "UPDATE SATISKALEM SET TAHSILATTOPLAMI = TAHSILATTOPLAMI - :M, ISKONTO = COALESCE(ISKONTO, 0) - :I, "
        "VADEFARKITOPLAMI = VADEFARKITOPLAMI - :VF, TOPLAM = TOPLAM - :VF WHERE RECORD_NO = :R"));
    const double vf = s.vadeFarki > 0 ? s.vadeFarki : 0;
    up.bind(QStringLiteral("M"), s.meblag)
        .bind(QStringLiteral("I"), s.iskonto)
        .bind(QStringLiteral("VF"), vf)
        .bind(QStringLiteral("R"), s.line);
    up.execute();
    if (vf > 0) {
        // The latest interest charge among the line's other shares; none
        // left: the date stays, or is cleared with the line's last interest.
        // NdxTahsilatKalemSatisKalem.
        const bool clear = whenNoneLeft == LeftInterestDate::Clear;
        Query date(work, QStringLiteral(
            "UPDATE SATISKALEM K SET K.VADEFARKITARIHI = COALESCE((SELECT MAX(TK.TAHSILATTARIHI) FROM TAHSILATKALEM "
            "TK WHERE TK.SATISKALEMRECORDNO = K.RECORD_NO AND TK.RECORD_NO <> :S AND TK.VADEFARKI > 0), %1) "
            "WHERE K.RECORD_NO = :R%2")
            .arg(clear ? QStringLiteral("IIF(KURUS(K.VADEFARKITOPLAMI) = 0, NULL, K.VADEFARKITARIHI)")
                       : QStringLiteral("K.VADEFARKITARIHI"),
                 clear ? QString() : QStringLiteral(" AND K.VADEFARKITOPLAMI > 0")));
        date.bind(QStringLiteral("S"), shareNo).bind(QStringLiteral("R"), s.line);
        date.execute();
    }
    Query del(work, QStringLiteral("DELETE FROM TAHSILATKALEM WHERE RECORD_NO = :S"));
    del.bind(QStringLiteral("S"), shareNo);
    del.execute();
    return ShareStep::Done;
}

ShareStep ChangeShare(platform::db::UnitOfWork& work, int shareNo, const QDateTime& shareStamp, double amount,
                      data::Outcome& out)
{
    if (!documents::detail::unchanged(work, QStringLiteral("TAHSILATKALEM"), shareNo, shareStamp, out))
        return ShareStep::Changed;
    const Share s = readShare(work, shareNo);
    if (!s.found)
        return ShareStep::ShareMissing;
    if (!lineExists(work, s.line))
        return ShareStep::LineMissing;

    const double oldVf = s.vadeFarki > 0 ? s.vadeFarki : 0;
    const double newVf = oldVf > 0 && s.meblag != 0 ? amount * oldVf / s.meblag : 0;
    Query up(work, QStringLiteral(
        "UPDATE SATISKALEM SET TAHSILATTOPLAMI = TAHSILATTOPLAMI + :D, VADEFARKITOPLAMI = VADEFARKITOPLAMI + :DV, "
        "TOPLAM = TOPLAM + :DV WHERE RECORD_NO = :R"));
    up.bind(QStringLiteral("D"), amount - s.meblag)
        .bind(QStringLiteral("DV"), newVf - oldVf)
        .bind(QStringLiteral("R"), s.line);
    up.execute();
    Query share(work, oldVf > 0
        ? QStringLiteral("UPDATE TAHSILATKALEM SET MEBLAG = :M, VADEFARKI = :VF WHERE RECORD_NO = :S")
        : QStringLiteral("UPDATE TAHSILATKALEM SET MEBLAG = :M WHERE RECORD_NO = :S"));
    share.bind(QStringLiteral("M"), amount).bind(QStringLiteral("S"), shareNo);
    if (oldVf > 0)
        share.bind(QStringLiteral("VF"), newVf);
    share.execute();
    return ShareStep::Done;
}

ShareStep AddShare(platform::db::UnitOfWork& work, int collectionNo, const QDate& slipDate, int lineNo,
                   const std::optional<QDateTime>& lineStamp, double amount, data::Outcome& out)
{
    if (lineStamp) {
        if (!documents::detail::unchanged(work, QStringLiteral("SATISKALEM"), lineNo, *lineStamp, out))
            return ShareStep::Changed;
    }
    Query up(work, QStringLiteral(
        "UPDATE SATISKALEM SET TAHSILATTOPLAMI = TAHSILATTOPLAMI + :M WHERE RECORD_NO = :R"));
    up.bind(QStringLiteral("M"), amount).bind(QStringLiteral("R"), lineNo);
    if (up.execute() == 0)
        return ShareStep::LineMissing;
    Query ins(work, QStringLiteral(
        "INSERT INTO TAHSILATKALEM (RECORD_CODE, RECORD_DATETIME, TAHSILATRECORDNO, SATISKALEMRECORDNO, "
        "TAHSILATTARIHI, MEBLAG, VADEFARKI, ISKONTO) VALUES (%1, CURRENT_TIMESTAMP, :T, :S, :D, :M, 0, 0)")
        .arg(data::sql::code(data::kTahsilatKalemCode)));
    ins.bind(QStringLiteral("T"), collectionNo)
        .bind(QStringLiteral("S"), lineNo)
        .bind(QStringLiteral("D"), slipDate)
        .bind(QStringLiteral("M"), amount);
    ins.execute();
    return ShareStep::Done;
}

StoredCollection readStoredCollection(platform::db::UnitOfWork& work, int tahsilat)
{
    Query q(work, QStringLiteral("SELECT TAHSILATTURU, RECORD_CODE, MUSTERIRECORDNO, EKHESAPRECORDNO, MEBLAG "
                                 "FROM EKHESAPTAHSILAT WHERE RECORD_NO = :T"));   // PK
    q.bind(QStringLiteral("T"), tahsilat);
    q.exec();
    if (q.eof())
        return {};
    return {int(q.asInt(QStringLiteral("TAHSILATTURU"))), int(q.asInt(QStringLiteral("RECORD_CODE"))),
            int(q.asInt(QStringLiteral("MUSTERIRECORDNO"))), int(q.asInt(QStringLiteral("EKHESAPRECORDNO"))),
            q.asDouble(QStringLiteral("MEBLAG"))};
}

// --- the save --------------------------------------------------------------------

// --- what the stored rows allow ------------------------------------------------------

const QString kPayNegatif = QStringLiteral("Dağıtılan tutar eksi olamaz.! (Sayı Olmalı, Eksi Olamaz)");
const QString kPayBaskaTahsilatin = QStringLiteral("Bu ödeme kalemi bu tahsilata ait değil. Kayıt yapılmadı.");
const QString kKalemBaskaHesabin =
    QStringLiteral("Bu satış kalemi tahsilatın ek hesabına ait değil. Kayıt yapılmadı.");
const QString kKalemdenFazla =
    QStringLiteral("Bir kaleme borcundan fazla tahsilat dağıtılamaz. Kayıt yapılmadı.");
const QString kTahsilattanFazla =
    QStringLiteral("Dağıtılan toplam tahsilat tutarını aşıyor. Kayıt yapılmadı.");

namespace {

// What the caller's rows may ask, before anything is read: shares that are
// real figures, a share kept not below 0 (a new share below 0 gives back
// what an over-collected line holds beyond its total; the stored sums
// decide it).
std::optional<QString> rowsRefusal(const Redistribution& r)
{
    for (const RedistributionRow& row : r.paid())
        if (!documents::finiteAmount(row.Odenen) || toCents(row.Odenen) < 0)
            return kPayNegatif;
    for (const RedistributionRow& row : r.unsettled())
        if (!documents::finiteAmount(row.Odenen))
            return kPayNegatif;
    return std::nullopt;
}

// A share belongs to the collection; a line to its sub-account, live.
bool shareOf(platform::db::UnitOfWork& work, int shareNo, int tahsilat)
{
    Query q(work, QStringLiteral("SELECT TAHSILATRECORDNO FROM TAHSILATKALEM WHERE RECORD_NO = :S"));
    q.bind(QStringLiteral("S"), shareNo);
    q.exec();
    return !q.eof() && q.asInt(QStringLiteral("TAHSILATRECORDNO")) == tahsilat;
}

bool lineOf(platform::db::UnitOfWork& work, int lineNo, int ekHesap)
{
    Query q(work, QStringLiteral("SELECT EKHESAPRECORDNO, RECORD_CODE FROM SATISKALEM WHERE RECORD_NO = :R"));
    q.bind(QStringLiteral("R"), lineNo);
    q.exec();
    return !q.eof() && q.asInt(QStringLiteral("EKHESAPRECORDNO")) == ekHesap
        && q.asInt(QStringLiteral("RECORD_CODE")) == data::kSatisFisCode;
}

// After the steps: no touched line holds more collected than it owes or
// less than nothing, and the collection's shares add to no more than its
// amount (at cents).
std::optional<QString> storedSumsRefusal(platform::db::UnitOfWork& work, const std::set<int>& lines, int tahsilat,
                                         double meblag)
{
    Query line(work, QStringLiteral("SELECT TOPLAM, TAHSILATTOPLAMI FROM SATISKALEM WHERE RECORD_NO = :R"));
    for (const int n : lines) {
        line.bind(QStringLiteral("R"), n);
        line.exec();
        const bool found = !line.eof();
        const double collected = found ? line.asDouble(QStringLiteral("TAHSILATTOPLAMI")) : 0;
        const bool over = found && platform::text::centsGreater(collected, line.asDouble(QStringLiteral("TOPLAM")));
        line.close();
        if (over)
            return kKalemdenFazla;
        if (toCents(collected) < 0)
            return kPayNegatif;
    }
    Query sum(work, QStringLiteral("SELECT COALESCE(SUM(MEBLAG), 0) AS S FROM TAHSILATKALEM "
                                   "WHERE TAHSILATRECORDNO = :T AND RECORD_CODE + 0 > 0"));   // NdxTahsilatKalemTahsilat
    sum.bind(QStringLiteral("T"), tahsilat);
    sum.exec();
    if (platform::text::centsGreater(sum.asDouble(QStringLiteral("S")), meblag))
        return kTahsilattanFazla;
    return std::nullopt;
}

}  // namespace

// --- the save --------------------------------------------------------------------

data::Outcome saveRedistribution(platform::db::Connection& connection, const RedistributionCollection& c,
                                 const Redistribution& r)
{
    if (toCents(r.Free()) < 0) {
        data::Outcome refused;
        refused.status = data::Outcome::Status::Refused;
        return refused;
    }
    const auto refuse = [](const QString& text) {
        return data::Outcome::refused(documents::detail::message(text, CheckKind::Error));
    };
    if (const auto refused = rowsRefusal(r))
        return refuse(*refused);
    if (auto refused = documents::refuseDocumentDate(c.FISTARIHI, {}))
        return data::Outcome::refused(*refused);
    if (auto refused = documents::refuseOptionalDate(c.FISVADESI))
        return data::Outcome::refused(*refused);
    // A failed step: the data module's word on a stale row, else the step's own.
    data::Outcome stale;
    auto fail = [&](const QString& text) {
        return data::Outcome::failed(stale.told.empty() ? documents::detail::message(text, CheckKind::Error)
                                                             : stale.told.front());
    };
    double distributed = 0;
    try {
        platform::db::UnitOfWork work(connection);
        if (data::Outcome closed; !data::seasonOpen(work, QStringLiteral("EKHESAPTAHSILAT"), c.RECORD_NO, closed))
            return closed;
        if (!documents::detail::unchanged(work, QStringLiteral("EKHESAPTAHSILAT"), c.RECORD_NO, c.RECORD_DATETIME, stale))
            return stale.told.empty() ? data::Outcome::failed() : data::Outcome::failed(stale.told.front());
        // The collection as stored decides whose lines and how much.
        const StoredCollection stored = readStoredCollection(work, c.RECORD_NO);
        std::set<int> touched;   // lines already written (and locked) in this unit
        for (const RedistributionRow& row : r.paid()) {
            if (toCents(row.Odenen) == toCents(row.EskiOdenen))
                continue;
            if (!shareOf(work, row.TahsilatKalemNo, c.RECORD_NO))
                return refuse(kPayBaskaTahsilatin);
            const ShareStep step = toCents(row.Odenen) == 0
                ? RemoveShare(work, row.TahsilatKalemNo, row.TahsilatKalemStamp, stale)
                : ChangeShare(work, row.TahsilatKalemNo, row.TahsilatKalemStamp, row.Odenen, stale);
            if (step != ShareStep::Done)
                return fail(step == ShareStep::LineMissing ? lineMissingText(row.SatisKalemNo)
                                                           : shareMissingText(row.TahsilatKalemNo));
            touched.insert(row.SatisKalemNo);
        }
        for (const RedistributionRow& row : r.unsettled()) {
            if (toCents(row.Odenen) == 0)
                continue;
            if (!lineOf(work, row.SatisKalemNo, stored.ekHesap))
                return refuse(kKalemBaskaHesabin);
            const bool seen = touched.count(row.SatisKalemNo) > 0;
            const ShareStep step =
                AddShare(work, c.RECORD_NO, c.FISTARIHI, row.SatisKalemNo,
                         seen ? std::nullopt : std::optional<QDateTime>(row.SatisKalemStamp), row.Odenen, stale);
            if (step != ShareStep::Done)
                return fail(newLineMissingText(row.SatisKalemNo));
            touched.insert(row.SatisKalemNo);
        }
        if (const auto refused = storedSumsRefusal(work, touched, c.RECORD_NO, stored.meblag))
            return refuse(*refused);
        // The slip's boxes as edited, and what its shares now add up to.
        Query sum(work, QStringLiteral(
            "UPDATE EKHESAPTAHSILAT SET FISTARIHI = :FT, FISVADESI = :FV, EVRAK = :EV, BANKA = :BA, BORCLU = :BO, "
            "ACIKLAMA = :AC, DAGITILANMEBLAG = (SELECT COALESCE(SUM(MEBLAG), 0) FROM TAHSILATKALEM "
            "WHERE TAHSILATRECORDNO = :T AND RECORD_CODE + 0 > 0) WHERE RECORD_NO = :T "
            "RETURNING DAGITILANMEBLAG"));
        auto text = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        sum.bind(QStringLiteral("T"), c.RECORD_NO)
            .bind(QStringLiteral("FT"), c.FISTARIHI)
            .bind(QStringLiteral("FV"), c.FISVADESI.isValid() ? QVariant(c.FISVADESI) : QVariant())
            .bind(QStringLiteral("EV"), text(c.EVRAK))
            .bind(QStringLiteral("BA"), text(c.BANKA))
            .bind(QStringLiteral("BO"), text(c.BORCLU))
            .bind(QStringLiteral("AC"), text(c.ACIKLAMA));
        sum.exec();
        distributed = sum.asDouble(QStringLiteral("DAGITILANMEBLAG"));
        // The last step: the sub-account not closed by a season end meanwhile.
        if (data::Outcome closed; !data::holdSeasonOpen(work, stored.ekHesap, closed))
            return closed;
        work.commit();
    } catch (const platform::db::DbError& e) {
        return data::Outcome::failed(e);
    }
    data::Outcome saved = data::Outcome::writtenAs(c.RECORD_NO);
    saved.amount = distributed;
    return saved;
}

}  // namespace collections
