#include "sales/engine/SaleSlipDetail.h"
#include "data/Vocabularies.h"
#include "platform/text/Money.h"

#include "documents/engine/DetailWrites.h"
#include "data/SeasonGuard.h"

namespace sales {

using platform::db::DbError;
using platform::db::Query;
using platform::db::ReadHandle;
using platform::db::Transaction;
using data::CheckKind;

const QString kTahsilatFazla = QStringLiteral(
    "Verilen Fiyat ve Adetle \n\rÖdenen Kısımdan Daha Az Bedel Oluşmaktadır.\n\rLütfen tahsilatını Düzenleyiniz.");
const QString kSilmeBasarisiz = QStringLiteral("SİLME İŞLEMİ BAŞARILAMADI ..... Bilginize");
const QString kKalemYok = QStringLiteral("Bu fisle ilgili Kaleme Rastlanmadı.");
const QString kDepoIslemYok =
    QStringLiteral("İlgili SatisKalemin Depo İşlem Kayıtına ulaşılamıyor. SatisKalem RRN:");

namespace {

using documents::detail::inUnit;
using documents::detail::message;
using documents::detail::yesMessage;
using documents::detail::unchanged;
using documents::detail::deleteMovementAndLine;
using documents::detail::carryRegisterRow;

using platform::db::kZeroDate;

using platform::db::realDate;
using platform::db::dateOrZero;
using platform::db::dateOrNull;
using platform::db::textOrNull;

}  // namespace

bool SavedSlipLine::invoiceMarkEditable() const
{
    if (FATURA_KALEM_RECORD_NO.isNull())
        return true;
    const int mark = FATURA_KALEM_RECORD_NO.toInt();
    return mark == 0 || mark < -2;
}

double SavedSlipLine::kalan() const
{
    return platform::text::roundCents(TOPLAM) - platform::text::roundCents(TAHSILATTOPLAMI);
}

double SavedSlip::total() const
{
    double t = 0;
    for (const auto& l : lines)
        t += platform::text::roundCents(l.TOPLAM);
    return t;
}

double SavedSlip::collected() const
{
    double t = 0;
    for (const auto& l : lines)
        t += platform::text::roundCents(l.TAHSILATTOPLAMI);
    return t;
}

double SavedSlip::returned() const
{
    double t = 0;
    for (const auto& l : lines)
        t += l.IADEMIKTARI;
    return t;
}

const SavedSlipLine* SavedSlip::line(int recordNo) const
{
    for (const auto& l : lines)
        if (l.RECORD_NO == recordNo)
            return &l;
    return nullptr;
}

std::optional<SavedSlip> readSavedSlip(ReadHandle reader, int slipNo)
{
    // The slip with its customer box: one row through the primary keys.
    Query h(reader, QStringLiteral(
        "SELECT S.*, E.ORTAK, E.BARKODU, E.RECORD_CODE AS E_CODE, M.RECORD_ID AS M_ID, M.ID AS M_KOD, M.ADI || ' ' || M.SOYADI AS M_ADI, "
        "M.UNVAN, M.TELEFON, K.ADI || ' ' || K.SOYADI AS K_ADI, D.DANISMAN_IS_ADI "
        "FROM SATISFIS S JOIN EKHESAP E ON E.RECORD_NO = S.EKHESAPRECORDNO "
        "JOIN MUSTERI M ON M.RECORD_NO = S.MUSTERIRECORDNO "
        "LEFT JOIN KOMISYONCU K ON K.RECORD_NO = S.KOMISYONCURECORDNO "
        "LEFT JOIN DANISMAN D ON D.RECORD_NO = E.DANISMANRECORDNO "
        "WHERE S.RECORD_NO = :F AND S.RECORD_CODE + 0 > 0"));
    h.bind(QStringLiteral("F"), slipNo);
    h.exec();
    if (h.eof())
        return std::nullopt;
    SavedSlip s;
    s.RECORD_NO = slipNo;
    s.RECORD_CODE = int(h.asInt(QStringLiteral("RECORD_CODE")));
    s.RECORD_DATETIME = h.asDateTime(QStringLiteral("RECORD_DATETIME"));
    s.closedSubAccount = h.asInt(QStringLiteral("E_CODE")) == data::kEkHesapClosed;
    s.USERADI = h.asString(QStringLiteral("USERADI"));
    s.INSERTDATE = h.asDate(QStringLiteral("INSERTDATE"));
    s.header.FISTARIHI = h.asDate(QStringLiteral("FISTARIHI"));
    s.header.FISVADESI = realDate(h.asDate(QStringLiteral("FISVADESI")));
    s.header.ACIKLAMA = h.asString(QStringLiteral("ACIKLAMA"));
    s.header.URUN = h.asString(QStringLiteral("URUN"));
    s.header.TARLA_TUR = h.isNull(QStringLiteral("TARLA_TUR")) ? -1 : int(h.asInt(QStringLiteral("TARLA_TUR")));
    s.header.ALAN = h.asDouble(QStringLiteral("ALAN"));
    s.header.RECETE_TARIH = realDate(h.asDate(QStringLiteral("RECETE_TARIH")));
    s.header.RECETE_NO = h.asString(QStringLiteral("RECETE_NO"));
    s.header.RECETE_MUHENDIS = h.asString(QStringLiteral("RECETE_MUHENDIS"));
    s.musteriId = int(h.asInt(QStringLiteral("M_ID")));
    s.musteriKodu = h.asString(QStringLiteral("M_KOD"));
    s.musteriAdi = h.asString(QStringLiteral("M_ADI"));
    s.unvan = h.asString(QStringLiteral("UNVAN"));
    s.telefon = h.asString(QStringLiteral("TELEFON"));
    s.ortak = h.asString(QStringLiteral("ORTAK"));
    s.barkodu = h.asString(QStringLiteral("BARKODU"));
    s.komisyoncu = h.asString(QStringLiteral("K_ADI"));
    s.danisman = h.asString(QStringLiteral("DANISMAN_IS_ADI"));
    h.close();

    // The lines: one query down NdxSatisKalemSatisFis.
    Query q(reader, QStringLiteral(
        "SELECT K.RECORD_NO, K.RECORD_DATETIME, K.MALRECORDNO, M.RECORD_ID AS MAL_ID, M.ID AS MAL_KOD, M.ADI AS MAL_ADI, "
        "K.ADET, "
        "K.FIYAT, K.TOPLAM, K.VADEFARKITOPLAMI, K.TAHSILATTOPLAMI, K.IADEMIKTARI, K.ZARARLI, K.SARZNUMARASI, "
        "K.IMALTARIHI, K.SONKULLANIMTARIHI, K.FATURA_KALEM_RECORD_NO, K.SUBE "
        "FROM SATISKALEM K JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO "
        "WHERE K.SATISFISRECORDNO = :F AND K.RECORD_CODE + 0 > 0 ORDER BY K.RECORD_NO"));
    q.bind(QStringLiteral("F"), slipNo);
    for (q.exec(); !q.eof(); q.next()) {
        SavedSlipLine l;
        l.RECORD_NO = int(q.asInt(QStringLiteral("RECORD_NO")));
        l.RECORD_DATETIME = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
        l.MALRECORDNO = int(q.asInt(QStringLiteral("MALRECORDNO")));
        l.malRecordId = int(q.asInt(QStringLiteral("MAL_ID")));
        l.malKodu = q.asString(QStringLiteral("MAL_KOD"));
        l.malAdi = q.asString(QStringLiteral("MAL_ADI"));
        l.ADET = q.asDouble(QStringLiteral("ADET"));
        l.FIYAT = q.asDouble(QStringLiteral("FIYAT"));
        l.TOPLAM = q.asDouble(QStringLiteral("TOPLAM"));
        l.VADEFARKITOPLAMI = q.asDouble(QStringLiteral("VADEFARKITOPLAMI"));
        l.TAHSILATTOPLAMI = q.asDouble(QStringLiteral("TAHSILATTOPLAMI"));
        l.IADEMIKTARI = q.asDouble(QStringLiteral("IADEMIKTARI"));
        l.ZARARLI = q.asString(QStringLiteral("ZARARLI"));
        l.SARZNUMARASI = q.asString(QStringLiteral("SARZNUMARASI"));
        l.IMALTARIHI = realDate(q.asDate(QStringLiteral("IMALTARIHI")));
        l.SONKULLANIMTARIHI = realDate(q.asDate(QStringLiteral("SONKULLANIMTARIHI")));
        l.FATURA_KALEM_RECORD_NO = q.value(QStringLiteral("FATURA_KALEM_RECORD_NO"));
        l.SUBE = q.asString(QStringLiteral("SUBE"));
        s.lines.push_back(std::move(l));
    }
    return s;
}

data::Outcome saveSlipHeader(platform::db::Connection& connection, const SavedSlip& slip,
                             const documents::SavedSlipHeader& edited,
                             const std::function<void(platform::db::UnitOfWork&)>& alsoWrite)
{
    const bool datesChanged =
        edited.FISTARIHI != slip.header.FISTARIHI || edited.FISVADESI != slip.header.FISVADESI;
    return inUnit(connection, [&](platform::db::UnitOfWork& work, data::Outcome& out) {
        if (!data::seasonOpen(work, QStringLiteral("SATISFIS"), slip.RECORD_NO, out))
            return false;
        if (!unchanged(work, QStringLiteral("SATISFIS"), slip.RECORD_NO, slip.RECORD_DATETIME, out))
            return false;
        if (datesChanged) {
            if (slip.lines.empty()) {
                out.told.push_back(yesMessage(kKalemYok));
                return false;
            }
            // Line by line: its stamp, then its stock movement, which the
            // database moves with the line's date; a line without one stops
            // the save, the movement would keep the old date.
            Query movement(work, QStringLiteral(
                "SELECT COUNT(*) AS N FROM DEPOISLEM WHERE REFERANSRECORDNO = :R AND RECORD_CODE = %1")   // IX_DEPOISLEM_REF_CODE
                .arg(data::sql::code(data::DepoIslemKind::Sale)));
            Query line(work, QStringLiteral(
                "UPDATE SATISKALEM SET ISLEMTARIHI = :D, VADETARIHI = :V WHERE RECORD_NO = :R"));
            for (const auto& l : slip.lines) {
                if (!unchanged(work, QStringLiteral("SATISKALEM"), l.RECORD_NO, l.RECORD_DATETIME, out))
                    return false;
                movement.bind(QStringLiteral("R"), l.RECORD_NO);
                movement.exec();
                const bool found = movement.asInt(QStringLiteral("N")) > 0;
                movement.close();
                if (!found) {
                    out.told.push_back(message(kDepoIslemYok + QString::number(l.RECORD_NO), CheckKind::Error));
                    return false;
                }
                line.bind(QStringLiteral("D"), edited.FISTARIHI)
                    .bind(QStringLiteral("V"), dateOrZero(edited.FISVADESI))
                    .bind(QStringLiteral("R"), l.RECORD_NO);
                line.execute();
                carryRegisterRow(work, l.RECORD_NO);
            }
        }
        Query head(work, QStringLiteral(
            "UPDATE SATISFIS SET FISTARIHI = :FISTARIHI, FISVADESI = :FISVADESI, ACIKLAMA = :ACIKLAMA, URUN = :URUN, "
            "TARLA_TUR = :TARLA_TUR, ALAN = :ALAN, RECETE_TARIH = :RECETE_TARIH, RECETE_NO = :RECETE_NO, "
            "RECETE_MUHENDIS = :RECETE_MUHENDIS WHERE RECORD_NO = :F"));
        head.bind(QStringLiteral("FISTARIHI"), edited.FISTARIHI)
            .bind(QStringLiteral("FISVADESI"), dateOrNull(edited.FISVADESI))
            .bind(QStringLiteral("ACIKLAMA"), textOrNull(edited.ACIKLAMA))
            .bind(QStringLiteral("URUN"), textOrNull(edited.URUN))
            .bind(QStringLiteral("TARLA_TUR"), edited.TARLA_TUR >= 0 ? QVariant(edited.TARLA_TUR) : QVariant())
            .bind(QStringLiteral("ALAN"), edited.ALAN)
            .bind(QStringLiteral("RECETE_TARIH"), dateOrNull(edited.RECETE_TARIH))
            .bind(QStringLiteral("RECETE_NO"), textOrNull(edited.RECETE_NO))
            .bind(QStringLiteral("RECETE_MUHENDIS"), textOrNull(edited.RECETE_MUHENDIS))
            .bind(QStringLiteral("F"), slip.RECORD_NO);
        head.execute();
        if (alsoWrite)
            alsoWrite(work);
        return true;
    });
}

data::Outcome saveSlipLine(platform::db::Connection& connection, const SavedSlipLine& line,
                           const LineCorrection& c)
{
    data::Outcome out;
    const double total = c.FIYAT * c.ADET + line.VADEFARKITOPLAMI;
    if (line.TAHSILATTOPLAMI > total) {
        out.told.push_back(message(kTahsilatFazla, CheckKind::Warning));
        return out;
    }
    return inUnit(connection, [&](platform::db::UnitOfWork& work, data::Outcome& out) {
        if (!data::seasonOpen(work, QStringLiteral("SATISKALEM"), line.RECORD_NO, out))
            return false;
        if (!unchanged(work, QStringLiteral("SATISKALEM"), line.RECORD_NO, line.RECORD_DATETIME, out))
            return false;
        // The database moves the line's stock movement with its quantity.
        QString sql = QStringLiteral(
            "UPDATE SATISKALEM SET ADET = :ADET, FIYAT = :FIYAT, TOPLAM = :TOPLAM, ZARARLI = :ZARARLI, "
            "IMALTARIHI = :IMAL, SONKULLANIMTARIHI = :SON, SARZNUMARASI = :SARZ");
        if (c.keepOutOfInvoicing)
            sql += QStringLiteral(", FATURA_KALEM_RECORD_NO = :FKR");
        sql += QStringLiteral(" WHERE RECORD_NO = :R");
        Query q(work, sql);
        q.bind(QStringLiteral("ADET"), c.ADET)
            .bind(QStringLiteral("FIYAT"), c.FIYAT)
            .bind(QStringLiteral("TOPLAM"), total)
            .bind(QStringLiteral("ZARARLI"), c.ZARARLI)
            .bind(QStringLiteral("IMAL"), dateOrZero(c.IMALTARIHI))
            .bind(QStringLiteral("SON"), dateOrZero(c.SONKULLANIMTARIHI))
            .bind(QStringLiteral("SARZ"), c.SARZNUMARASI)
            .bind(QStringLiteral("R"), line.RECORD_NO);
        if (c.keepOutOfInvoicing)
            q.bind(QStringLiteral("FKR"), *c.keepOutOfInvoicing ? QVariant(-3) : QVariant());
        q.execute();
        carryRegisterRow(work, line.RECORD_NO);
        return true;
    });
}

namespace {

// The first line matching `where` (code's text, one parameter :N) that a
// sales invoice holds, as the refusal naming that invoice.
std::optional<QString> invoicedRefusal(platform::db::ReadHandle tr, const QString& where, int n)
{
    Query q(tr, QStringLiteral(
        "SELECT FIRST 1 K.FATURA_KALEM_RECORD_NO AS SERI, (SELECT FIRST 1 F.RECORD_NO FROM SATISFATURA F"
        " WHERE F.FATURASERINO = K.FATURA_KALEM_RECORD_NO AND F.RECORD_CODE = :CODE ORDER BY F.RECORD_NO) AS FATURA"
        " FROM SATISKALEM K WHERE ") + where + QStringLiteral(" AND K.FATURA_KALEM_RECORD_NO > 0 ORDER BY K.RECORD_NO"));
    q.bind(QStringLiteral("N"), n).bind(QStringLiteral("CODE"), int(data::SatisFaturaKind::SalesInvoice));
    q.exec();
    if (q.eof())
        return std::nullopt;
    QString invoice = QStringLiteral("Fatura Seri No : ") + QString::number(q.asInt(QStringLiteral("SERI")));
    if (!q.isNull(QStringLiteral("FATURA")))
        invoice += QStringLiteral("  Fatura No : ") + QString::number(q.asInt(QStringLiteral("FATURA")));
    return QStringLiteral("Bu Kalem Faturalanmış ... ") + invoice +
           QStringLiteral("\n\rÖnce Faturayı Silmelisiniz ...");
}

}  // namespace

std::optional<QString> invoicedLineRefusal(platform::db::ReadHandle tr, int lineNo)
{
    return invoicedRefusal(tr, QStringLiteral("K.RECORD_NO = :N"), lineNo);
}

std::optional<QString> invoicedSlipRefusal(platform::db::ReadHandle tr, int slipNo)
{
    return invoicedRefusal(tr, QStringLiteral("K.SATISFISRECORDNO = :N"), slipNo);   // NdxSatisKalemSatisFis
}

data::Outcome deleteSlipLine(platform::db::Connection& connection, const SavedSlipLine& line)
{
    return inUnit(connection, [&](platform::db::UnitOfWork& work, data::Outcome& out) {
        if (!data::seasonOpen(work, QStringLiteral("SATISKALEM"), line.RECORD_NO, out))
            return false;
        if (!unchanged(work, QStringLiteral("SATISKALEM"), line.RECORD_NO, line.RECORD_DATETIME, out))
            return false;
        // The invoice would go on billing goods no longer owed.
        if (const auto refusal = invoicedLineRefusal(work.transaction(), line.RECORD_NO)) {
            out.told.push_back(message(*refusal, CheckKind::Warning));
            return false;
        }
        deleteMovementAndLine(work, line.RECORD_NO);
        return true;
    });
}

data::Outcome deleteSavedSlip(platform::db::Connection& connection, const SavedSlip& slip)
{
    data::Outcome out;
    const auto stop = [&](const QString& text) {
        out.told.push_back(message(text, CheckKind::Error));
        out.told.push_back(message(kSilmeBasarisiz, CheckKind::Information));
        return out;
    };
    const int lastLine = slip.lines.empty() ? 0 : slip.lines.back().RECORD_NO;
    int failingLine = 0;   // the line being deleted; 0 once the lines are gone
    try {
        platform::db::UnitOfWork work(connection);
        if (!data::seasonOpen(work, QStringLiteral("SATISFIS"), slip.RECORD_NO, out))
            return out;
        // A line a sales invoice holds stays with the invoice.
        if (const auto refusal = invoicedSlipRefusal(work.transaction(), slip.RECORD_NO))
            return stop(*refusal);
        for (const auto& l : slip.lines) {
            failingLine = l.RECORD_NO;
            if (!unchanged(work, QStringLiteral("SATISKALEM"), l.RECORD_NO, l.RECORD_DATETIME, out))
                return stop(QStringLiteral(
                    "Satis Kalem Bir Başka Kullanıcı Tarafından Değiştirilmiş Silme İşlemi yapılamaz "));
            deleteMovementAndLine(work, l.RECORD_NO);
        }
        failingLine = 0;
        if (!unchanged(work, QStringLiteral("SATISFIS"), slip.RECORD_NO, slip.RECORD_DATETIME, out))
            return stop(QStringLiteral(
                "SATIŞ FİŞİ Bir Başka Kullanıcı Tarafından Değiştirilmiş Silme İşlemi yapılamaz "));
        Query head(work, QStringLiteral("DELETE FROM SATISFIS WHERE RECORD_NO = :F"));
        head.bind(QStringLiteral("F"), slip.RECORD_NO);
        head.execute();
        work.commit();
        out.status = data::Outcome::Status::Written;
    } catch (const DbError& e) {
        out.status = data::Outcome::Status::Failed;
        out.error = e;
        if (failingLine > 0)
            return stop(QStringLiteral("Satis Kalem SİLİNMESİ Anında hataya Rastlandı.2. SatişKalem RRN:") +
                        QString::number(failingLine));
        return stop(QStringLiteral("SATIŞ FİŞİ SİLİNMESİ Anında hataya Rastlandı.1. SatisKalem RRN:") +
                    QString::number(lastLine));
    }
    return out;
}

}  // namespace sales
