#include "sales/engine/Return.h"
#include "data/Vocabularies.h"
#include "documents/Inputs.h"
#include "documents/engine/Postings.h"
#include "documents/engine/WriteChecks.h"

#include "data/SaleLineSql.h"
#include "data/RecordStamp.h"
#include "platform/text/Money.h"
#include "documents/engine/DetailWrites.h"
#include "documents/engine/CardHold.h"
#include "data/SeasonGuard.h"

#include <algorithm>

namespace sales {

using platform::db::DbError;
using platform::db::Query;
using platform::db::ReadHandle;
using platform::db::Transaction;
using platform::db::UnitOfWork;
using data::CheckKind;

const QString kOdenenAltina = QStringLiteral("Toplam Ödenen bedelin altına düşemez.!");
const QString kIadeSezonSonu = QStringLiteral(
    "Bu Ek Hesaba SEZON SONU işlemi Yapılmıştır. İade İşleminden Çıkmanız Gerekmektedir. .!");
const QString kIadeTarihHatasi = QStringLiteral(
    "İade tarihinde probleminiz var veya\r\nİade girişi yapmadan kayıt işlemini yapamazsınız.!");
const QString kYeniIade = QStringLiteral("Yeni İade Kaydedildi.\r\nYeni İade Fiş NO : %s");
const QString kIadeEkHesapYok = QStringLiteral("Ek hesap bulunamadı. İade yapılamaz.!");
const QString kIadeKalemBaskaHesabin = QStringLiteral("İade edilen satış kalemi bu ek hesapta bulunamadı.!");
const QString kIadeKalemYok = QStringLiteral("Bu fisle ilgili Kalemlere Rastlanmadı.");
const QString kIadeKalemBulunamadi = QStringLiteral("İlgili IadeKalem Kayıtına ulaşılamıyor. IadeKalem RRN:");
const QString kIadeDepoIslemYok =
    QStringLiteral("İlgili IadeKalemin Depo İşlem Kayıtına ulaşılamıyor. SatisKalem RRN:");

namespace {

using documents::detail::message;
using documents::detail::yesMessage;

using platform::db::realDate;

}  // namespace

// --- the return window ----------------------------------------------------------------

ReturnSubAccountInfo readReturnSubAccountInfo(ReadHandle reader, int ekHesap)
{
    // The procedure reads the sub-account by its key; the adviser row is
    // an inner join, as the window's information row always was.
    Query q(reader, QStringLiteral(
        "SELECT P.*, E.BARKODU, D.DANISMAN_IS_ADI FROM PRCDREKHESAPGENELBILGILER(:EKHSPRCRDNO) P "
        "JOIN EKHESAP E ON E.RECORD_NO = :EKHSPRCRDNO "
        "JOIN DANISMAN D ON D.RECORD_NO = E.DANISMANRECORDNO"));
    q.bind(QStringLiteral("EKHSPRCRDNO"), ekHesap);
    q.exec();
    ReturnSubAccountInfo r;
    if (q.eof())
        return r;
    const auto s = [&](const char* name) { return q.asString(QString::fromLatin1(name)); };
    const auto d = [&](const char* name) { return q.asDouble(QString::fromLatin1(name)); };
    const auto i = [&](const char* name) { return int(q.asInt(QString::fromLatin1(name))); };
    r.found = true;
    r.EkHesapRECORDNO = i("EKHESAPRECORDNO");
    r.EkHesapRECORDCode = i("EKHESAPRECORDCODE");
    r.EkHesapOrtak = s("EKHESAPORTAK");
    r.EkHesapGrup1 = s("EKHESAPGRUP1");
    r.EkHesapGrup2 = s("EKHESAPGRUP2");
    r.MusteriRECORDNO = i("MUSTERIRECORDNO");
    r.MusteriRECORDID = i("MUSTERIRECORDID");
    r.MusteriID = s("MUSTERIID");
    r.MusteriAdi = s("MUSTERIADI");
    r.MusteriSoyadi = s("MUSTERISOYADI");
    r.MusteriTelefon = s("MUSTERITELEFON");
    r.KomisyoncuAdiSoyadi = s("KOMISYONCUADISOYADI");
    r.TumSatislar = d("TUMSATISLAR");
    r.MusteridenTahsilatlar = d("MUSTERIDENTAHSILATLAR");
    r.KomisyoncudanTahsilatlar = d("KOMISYONCUDANTAHSILATLAR");
    r.TumTahsilatlar = d("TUMTAHSILATLAR");
    r.Bakiye = d("BAKIYE");
    r.Geciken = d("GECIKEN");
    r.DANISMAN_IS_ADI = s("DANISMAN_IS_ADI");
    r.BARKODU = s("BARKODU");
    return r;
}

void ReturnLine::reset()
{
    Changed = false;
    AdetNew = AdetOld;
    AdetIade = 0;
    ToplamNew = ToplamOld;
    TutarIade = 0;
    IadeAdet = 0;
}

std::vector<ReturnLine> readReturnLines(ReadHandle reader, int ekHesap)
{
    // NdxSatisKalemEkHesap, the goods by their key.
    Query q(reader, QStringLiteral(
        "SELECT K.RECORD_NO, K.RECORD_DATETIME, K.SATISFISRECORDNO, K.MALRECORDNO, K.ISLEMTARIHI, K.VADETARIHI, "
        "M.ADI AS MALADI, K.ADET, K.FIYAT, K.TOPLAM, K.TAHSILATTOPLAMI, K.VADEFARKITOPLAMI "
        "FROM SATISKALEM K JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO "
        "WHERE K.EKHESAPRECORDNO = :E AND K.RECORD_CODE + 0 = %1 "
        "AND (%2 OR K.TOPLAM = 0) "
        "ORDER BY K.ISLEMTARIHI, K.SATISFISRECORDNO, K.RECORD_NO")
                        .arg(data::sql::code(data::kSatisFisCode), data::sql::lineOpen(QStringLiteral("K"))));
    q.bind(QStringLiteral("E"), ekHesap);
    std::vector<ReturnLine> lines;
    for (q.exec(); !q.eof(); q.next()) {
        ReturnLine l;
        l.RECORDNO = int(q.asInt(QStringLiteral("RECORD_NO")));
        l.RECORDDateTime = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
        l.SatisFisRECORDNO = int(q.asInt(QStringLiteral("SATISFISRECORDNO")));
        l.MalRECORDNO = int(q.asInt(QStringLiteral("MALRECORDNO")));
        l.IslemTarihi = realDate(q.asDate(QStringLiteral("ISLEMTARIHI")));
        l.VadeTarihi = realDate(q.asDate(QStringLiteral("VADETARIHI")));
        l.MalAdi = q.asString(QStringLiteral("MALADI")).left(20);
        l.AdetOld = l.AdetNew = q.asDouble(QStringLiteral("ADET"));
        l.Fiyat = q.asDouble(QStringLiteral("FIYAT"));
        l.ToplamOld = l.ToplamNew = q.asDouble(QStringLiteral("TOPLAM"));
        l.TahsilatToplami = q.asDouble(QStringLiteral("TAHSILATTOPLAMI"));
        l.VadeFarkiToplami = q.asDouble(QStringLiteral("VADEFARKITOPLAMI"));
        lines.push_back(std::move(l));
    }
    return lines;
}

ReturnLineStep ApplyReturnLine(ReturnLine& l)
{
    const double q = l.AdetIade;
    if (!(q > 0) || q > l.AdetOld) {
        l.reset();
        return ReturnLineStep::Invalid;
    }
    // The goods left on the line are worth their price times their
    // quantity, the interest beside them.  The return is what the line falls
    // by in cents, so that the return and the line add up to the line's
    // total as it was, as every figure counts them; a return of all that is
    // left takes the rest of the line but its interest.
    const double adetNew = l.AdetOld - q;
    const double goods = l.Fiyat * adetNew;
    // What stays of the line, its interest with it, must still cover what
    // was collected on it.
    if (platform::text::compareCents(l.TahsilatToplami, l.VadeFarkiToplami + goods) > 0) {
        l.reset();
        return ReturnLineStep::BelowPaid;
    }
    using platform::text::toCents;
    l.Changed = true;
    l.AdetNew = adetNew;
    l.ToplamNew = goods;
    l.TutarIade = double(toCents(l.ToplamOld) - toCents(l.VadeFarkiToplami + goods)) / 100;
    l.IadeAdet = q;
    return ReturnLineStep::Accepted;
}

double returnTotal(const std::vector<ReturnLine>& lines)
{
    double s = 0;
    for (const auto& l : lines)
        s += l.TutarIade;
    return s;
}

bool returnEntered(const std::vector<ReturnLine>& lines)
{
    for (const auto& l : lines)
        if (l.Changed && l.AdetIade > 0)
            return true;
    return false;
}

double balanceAfterReturn(double bakiye, double total) { return platform::text::roundCents(bakiye - total); }

data::Checks validateReturn(const ReturnSubAccountInfo& now, const QDate& fisTarihi, bool entered,
                            const QDate& today)
{
    using data::Check;
    if (!now.found)
        return {Check::error(kIadeEkHesapYok)};
    if (now.seasonClosed()) {
        return {data::seasonEndedRefusal(kIadeSezonSonu)};
    }
    if (!documents::documentDate(fisTarihi) || fisTarihi > today || !entered)
        return {Check::error(kIadeTarihHatasi, documents::kInputSlipDate, kIadeTarihHatasiHelp)};
    return {};
}

namespace return_write {

// The sale line a return is typed on, as it is stored now (read after its
// stamp was checked and the row locked): the return is applied to these
// figures, never to the caller's copy of them.  Nothing when the row is not
// a live sale line of the customer's sub-account.
std::optional<ReturnLine> storedLine(UnitOfWork& work, int recordNo, int musteri, int ekHesap)
{
    Query q(work, QStringLiteral(
        "SELECT RECORD_NO, RECORD_DATETIME, SATISFISRECORDNO, MALRECORDNO, MUSTERIRECORDNO, EKHESAPRECORDNO, "
        "RECORD_CODE, ADET, FIYAT, TOPLAM, TAHSILATTOPLAMI, VADEFARKITOPLAMI FROM SATISKALEM WHERE RECORD_NO = :R"));
    q.bind(QStringLiteral("R"), recordNo);
    q.exec();
    if (q.eof() || q.asInt(QStringLiteral("EKHESAPRECORDNO")) != ekHesap
        || q.asInt(QStringLiteral("MUSTERIRECORDNO")) != musteri
        || q.asInt(QStringLiteral("RECORD_CODE")) != data::kSatisFisCode)
        return std::nullopt;
    ReturnLine l;
    l.RECORDNO = recordNo;
    l.RECORDDateTime = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
    l.SatisFisRECORDNO = int(q.asInt(QStringLiteral("SATISFISRECORDNO")));
    l.MalRECORDNO = int(q.asInt(QStringLiteral("MALRECORDNO")));
    l.AdetOld = l.AdetNew = q.asDouble(QStringLiteral("ADET"));
    l.Fiyat = q.asDouble(QStringLiteral("FIYAT"));
    l.ToplamOld = l.ToplamNew = q.asDouble(QStringLiteral("TOPLAM"));
    l.TahsilatToplami = q.asDouble(QStringLiteral("TAHSILATTOPLAMI"));
    l.VadeFarkiToplami = q.asDouble(QStringLiteral("VADEFARKITOPLAMI"));
    return l;
}

}  // namespace return_write

data::Outcome WriteReturn(platform::db::Connection& connection, const ReturnSlip& slip,
                          const std::vector<ReturnLine>& lines, const ReturnContext& ctx)
{
    using data::Outcome;
    try {
        UnitOfWork work(connection);
        // The return window's checks, whoever calls, on the sub-account as
        // it is in this unit.
        const ReturnSubAccountInfo info = readReturnSubAccountInfo(work, slip.ekHesap);
        if (const auto refused = data::firstRefusal(
                validateReturn(info, slip.fisTarihi, returnEntered(lines), QDate::currentDate())))
            return Outcome::refused(*refused);
        if (info.MusteriRECORDNO != slip.musteri)
            return Outcome::refused(data::Check::error(documents::kEkHesapBaskaMusterinin));
        if (const auto refused = documents::missing(work, documents::Named::Warehouse, ctx.depo))
            return Outcome::refused(*refused);

        // Each return as the grid accepts it, applied to its sale line as
        // stored: a quantity above 0 and not above the line's, leaving what
        // was collected covered.  What is written below is what came of it.
        std::vector<ReturnLine> returned;
        for (const ReturnLine& typed : lines) {
            if (!typed.Changed)
                continue;
            const quint8 code = data::checkRecordChanged(work.transaction(), QStringLiteral("SATISKALEM"), typed.RECORDNO,
                                                         typed.RECORDDateTime);
            if (code != 0) {
                if (const auto m = data::recordChangedMessage(code))
                    return Outcome::changed(*m);
                return Outcome::changed(data::Check::focusOnly({}));
            }
            const bool twice = std::any_of(returned.begin(), returned.end(),
                                           [&](const ReturnLine& r) { return r.RECORDNO == typed.RECORDNO; });
            std::optional<ReturnLine> l;
            if (!twice)
                l = return_write::storedLine(work, typed.RECORDNO, slip.musteri, slip.ekHesap);
            if (!l)
                return Outcome::refused(data::Check::error(kIadeKalemBaskaHesabin, documents::kInputGrid));
            l->AdetIade = typed.AdetIade;
            const ReturnLineStep o = documents::finiteAmount(l->AdetIade) ? ApplyReturnLine(*l) : ReturnLineStep::Invalid;
            if (o == ReturnLineStep::BelowPaid)
                return Outcome::refused(data::Check::error(kOdenenAltina, documents::kInputGrid, kOdenenAltinaHelp));
            if (o != ReturnLineStep::Accepted)
                return Outcome::refused(data::Check::error(documents::kAdetGecersiz, documents::kInputGrid));
            returned.push_back(*l);
        }

        Query head(work, QStringLiteral(
            "INSERT INTO IADEFIS (RECORD_CODE, INSERTDATE, SUBE, USERADI, MUSTERIRECORDNO, EKHESAPRECORDNO, "
            "FISTARIHI, ACIKLAMA, DEVIRKODU) VALUES (%1, CURRENT_DATE, :SUBE, :USERADI, :M, :E, :D, :ACIKLAMA, %2) "
            "RETURNING RECORD_NO")
            .arg(data::sql::code(data::kIadeFisCode), data::sql::code(data::DevirKodu::Normal)));
        head.bind(QStringLiteral("SUBE"), ctx.sube)
            .bind(QStringLiteral("USERADI"), ctx.user)
            .bind(QStringLiteral("M"), slip.musteri)
            .bind(QStringLiteral("E"), slip.ekHesap)
            .bind(QStringLiteral("D"), slip.fisTarihi)
            .bind(QStringLiteral("ACIKLAMA"), slip.aciklama.isEmpty() ? QVariant() : QVariant(slip.aciklama));
        head.exec();
        const int slipNo = int(head.asInt(QStringLiteral("RECORD_NO")));
        head.close();

        Query kalem(work, QStringLiteral(
            "INSERT INTO IADEKALEM (RECORD_CODE, SUBE, USERADI, MUSTERIRECORDNO, EKHESAPRECORDNO, MALRECORDNO, "
            "SATISKALEMRECORDNO, DEPORECORDNO, IADEFISRECORDNO, ISLEMTARIHI, ADET, FIYAT, TUTAR, DEVIRKODU) "
            "VALUES (%1, :SUBE, :USERADI, :M, :E, :MAL, :SK, :DEPO, :F, :D, :ADET, :FIYAT, :TUTAR, %2) "
            "RETURNING RECORD_NO")
            .arg(data::sql::code(data::kIadeFisCode), data::sql::code(data::DevirKodu::Normal)));
        Query lower(work, QStringLiteral(
            "UPDATE SATISKALEM SET ADET = :ADET, IADEMIKTARI = IADEMIKTARI + :IADE, "
            "TOPLAM = VADEFARKITOPLAMI + :KALAN WHERE RECORD_NO = :R"));
        Query collected(work, QStringLiteral(
            "SELECT COUNT(*) AS N FROM TAHSILATKALEM WHERE SATISKALEMRECORDNO = :R"));   // NdxTahsilatKalemSatisKalem
        Query live(work, QStringLiteral(
            "SELECT COUNT(*) AS N FROM SATISKALEM WHERE SATISFISRECORDNO = :F AND RECORD_CODE + 0 > 0"));   // NdxSatisKalemSatisFis
        Query removeLine(work, QStringLiteral("DELETE FROM SATISKALEM WHERE RECORD_NO = :R"));
        Query removeSlip(work, QStringLiteral("DELETE FROM SATISFIS WHERE RECORD_NO = :F"));

        for (const ReturnLine& l : returned) {
            kalem.bind(QStringLiteral("SUBE"), ctx.sube)
                .bind(QStringLiteral("USERADI"), ctx.user)
                .bind(QStringLiteral("M"), slip.musteri)
                .bind(QStringLiteral("E"), slip.ekHesap)
                .bind(QStringLiteral("MAL"), l.MalRECORDNO)
                .bind(QStringLiteral("SK"), l.RECORDNO)
                .bind(QStringLiteral("DEPO"), ctx.depo)
                .bind(QStringLiteral("F"), slipNo)
                .bind(QStringLiteral("D"), slip.fisTarihi)
                .bind(QStringLiteral("ADET"), l.AdetIade)
                .bind(QStringLiteral("FIYAT"), l.Fiyat)
                .bind(QStringLiteral("TUTAR"), l.TutarIade);
            kalem.exec();
            const int kalemNo = int(kalem.asInt(QStringLiteral("RECORD_NO")));
            kalem.close();
            documents::DepoPosting depo;
            depo.code = data::code(data::DepoIslemKind::CustomerReturn);
            depo.ref = kalemNo;
            depo.depo = ctx.depo;
            depo.mal = l.MalRECORDNO;
            depo.islemTarihi = slip.fisTarihi;
            depo.adet = l.AdetIade;
            documents::postDepoIslem(work, depo);

            bool keep = l.AdetNew != 0;
            if (!keep) {
                // A line with collection shares stays, with quantity 0.
                collected.bind(QStringLiteral("R"), l.RECORDNO);
                collected.exec();
                keep = l.TahsilatToplami > 0 || collected.asInt(QStringLiteral("N")) > 0;
                collected.close();
            }
            if (keep) {
                lower.bind(QStringLiteral("ADET"), l.AdetNew)
                    .bind(QStringLiteral("IADE"), l.AdetIade)
                    .bind(QStringLiteral("KALAN"), l.ToplamNew)
                    .bind(QStringLiteral("R"), l.RECORDNO);
                lower.execute();
                continue;
            }
            // Returned in full: the line goes; its out-movement stays beside
            // the return's in-movement.  The sale slip goes with its last line.
            live.bind(QStringLiteral("F"), l.SatisFisRECORDNO);
            live.exec();
            const qint64 liveLines = live.asInt(QStringLiteral("N"));
            live.close();
            removeLine.bind(QStringLiteral("R"), l.RECORDNO);
            removeLine.execute();
            if (liveLines <= 1) {
                removeSlip.bind(QStringLiteral("F"), l.SatisFisRECORDNO);
                removeSlip.execute();
            }
        }
        // The cards it books on, held to the commit: none deleted meanwhile,
        // the sub-account not closed by a season end meanwhile.
        std::vector<documents::HeldCard> cards{{documents::Named::Customer, slip.musteri},
                                               {documents::Named::SubAccount, slip.ekHesap},
                                               {documents::Named::Warehouse, ctx.depo}};
        for (const ReturnLine& l : returned)
            cards.emplace_back(documents::Named::Goods, l.MalRECORDNO);
        if (const auto refused =
                documents::holdCards(work, std::move(cards), data::seasonEndedRefusal(kIadeSezonSonu)))
            return Outcome::refused(*refused);
        work.commit();
        return Outcome::writtenAs(slipNo);
    } catch (const DbError& e) {
        return Outcome::failed(e);
    }
}

// --- the return slip detail ------------------------------------------------------------

double SavedReturn::total() const
{
    double t = 0;
    for (const auto& l : lines)
        t += platform::text::roundCents(l.TUTAR);
    return t;
}

SavedReturn readSavedReturn(ReadHandle reader, int slipNo)
{
    SavedReturn s;
    s.RECORD_NO = slipNo;
    // The slip with its customer box, by primary keys.
    Query h(reader, QStringLiteral(
        "SELECT I.*, E.ORTAK, E.RECORD_CODE AS E_CODE, M.RECORD_ID AS M_ID, M.ID AS M_KOD, M.ADI || ' ' || M.SOYADI AS F_1, M.UNVAN, "
        "M.TELEFON, K.ADI || ' ' || K.SOYADI AS F_2 "
        "FROM IADEFIS I LEFT JOIN EKHESAP E ON E.RECORD_NO = I.EKHESAPRECORDNO "
        "LEFT JOIN MUSTERI M ON M.RECORD_NO = I.MUSTERIRECORDNO "
        "LEFT JOIN KOMISYONCU K ON K.RECORD_NO = E.KOMISYONCURECORDNO "
        "WHERE I.RECORD_NO = :SFR AND I.RECORD_CODE + 0 > 0"));
    h.bind(QStringLiteral("SFR"), slipNo);
    h.exec();
    if (h.eof())
        return s;
    s.found = true;
    s.RECORD_CODE = int(h.asInt(QStringLiteral("RECORD_CODE")));
    s.RECORD_DATETIME = h.asDateTime(QStringLiteral("RECORD_DATETIME"));
    s.closedSubAccount = h.asInt(QStringLiteral("E_CODE")) == data::kEkHesapClosed;
    s.FISTARIHI = h.asDate(QStringLiteral("FISTARIHI"));
    s.INSERTDATE = h.asDate(QStringLiteral("INSERTDATE"));
    s.USERADI = h.asString(QStringLiteral("USERADI"));
    s.ACIKLAMA = h.asString(QStringLiteral("ACIKLAMA"));
    s.musteriId = int(h.asInt(QStringLiteral("M_ID")));
    s.musteriKodu = h.asString(QStringLiteral("M_KOD"));
    s.musteriAdi = h.asString(QStringLiteral("F_1"));
    s.unvan = h.asString(QStringLiteral("UNVAN"));
    s.telefon = h.asString(QStringLiteral("TELEFON"));
    s.ortak = h.asString(QStringLiteral("ORTAK"));
    s.komisyoncu = h.asString(QStringLiteral("F_2"));
    h.close();

    // NdxIadeKalemIadeFis.
    Query q(reader, QStringLiteral(
        "SELECT K.RECORD_NO, K.RECORD_DATETIME, K.ADET, K.FIYAT, K.TUTAR, K.SUBE, M.RECORD_ID AS MAL_ID, "
        "M.ADI AS MAL_ADI FROM IADEKALEM K LEFT JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO "
        "WHERE K.IADEFISRECORDNO = :SFR AND K.RECORD_CODE + 0 > 0 ORDER BY K.RECORD_NO"));
    q.bind(QStringLiteral("SFR"), slipNo);
    for (q.exec(); !q.eof(); q.next()) {
        SavedReturnLine l;
        l.RECORD_NO = int(q.asInt(QStringLiteral("RECORD_NO")));
        l.RECORD_DATETIME = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
        l.ADET = q.asDouble(QStringLiteral("ADET"));
        l.FIYAT = q.asDouble(QStringLiteral("FIYAT"));
        l.TUTAR = q.asDouble(QStringLiteral("TUTAR"));
        l.SUBE = q.asString(QStringLiteral("SUBE"));
        l.malRecordId = int(q.asInt(QStringLiteral("MAL_ID")));
        l.malAdi = q.asString(QStringLiteral("MAL_ADI"));
        s.lines.push_back(std::move(l));
    }
    return s;
}

data::Outcome saveReturnSlipEdit(platform::db::Connection& connection, const SavedReturn& slip,
                                 const QDate& fisTarihi, const QString& aciklama)
{
    return documents::detail::inUnit(connection, [&](UnitOfWork& work, data::Outcome& out) {
        int ekHesap = 0;
        if (!data::seasonOpen(work, QStringLiteral("IADEFIS"), slip.RECORD_NO, out, ekHesap))
            return false;
        if (!documents::detail::unchanged(work, QStringLiteral("IADEFIS"), slip.RECORD_NO, slip.RECORD_DATETIME, out))
            return false;
        if (const auto refused = documents::refuseDocumentDate(fisTarihi, {})) {
            out = data::Outcome::refused(*refused);
            return false;
        }
        if (fisTarihi != slip.FISTARIHI) {
            if (slip.lines.empty()) {
                out.told.push_back(yesMessage(kIadeKalemYok));
                return false;
            }
            // Every line of the slip as stored follows the date: a line the
            // caller's copy lacks would keep the old one.
            if (!documents::detail::rowsUnchanged(work, QStringLiteral("IADEKALEM"), QStringLiteral("IADEFISRECORDNO"),
                                                  slip.RECORD_NO, documents::detail::recordNos(slip.lines),
                                                  out))   // NdxIadeKalemIadeFis
                return false;
            Query line(work, QStringLiteral("UPDATE IADEKALEM SET ISLEMTARIHI = :D WHERE RECORD_NO = :R"));
            Query movement(work, QStringLiteral(
                "UPDATE DEPOISLEM SET ISLEMTARIHI = :D WHERE REFERANSRECORDNO = :R AND RECORD_CODE = %1")   // IX_DEPOISLEM_REF_CODE
                .arg(data::sql::code(data::DepoIslemKind::CustomerReturn)));
            for (const auto& l : slip.lines) {
                if (!documents::detail::unchanged(work, QStringLiteral("IADEKALEM"), l.RECORD_NO, l.RECORD_DATETIME, out))
                    return false;
                line.bind(QStringLiteral("D"), fisTarihi).bind(QStringLiteral("R"), l.RECORD_NO);
                if (line.execute() == 0) {
                    out.told.push_back(
                        message(kIadeKalemBulunamadi + QString::number(l.RECORD_NO), CheckKind::Error));
                    return false;
                }
                movement.bind(QStringLiteral("D"), fisTarihi).bind(QStringLiteral("R"), l.RECORD_NO);
                if (movement.execute() == 0) {
                    out.told.push_back(message(kIadeDepoIslemYok + QString::number(l.RECORD_NO), CheckKind::Error));
                    return false;
                }
            }
        }
        Query head(work, QStringLiteral("UPDATE IADEFIS SET FISTARIHI = :D, ACIKLAMA = :A WHERE RECORD_NO = :F"));
        head.bind(QStringLiteral("D"), fisTarihi)
            .bind(QStringLiteral("A"), aciklama.isEmpty() ? QVariant() : QVariant(aciklama))
            .bind(QStringLiteral("F"), slip.RECORD_NO);
        head.execute();
        return data::holdSeasonOpen(work, ekHesap, out);
    });
}

}  // namespace sales
