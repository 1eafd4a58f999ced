#include "sales/engine/SaleSlipDetail.h"
#include "data/RecordStamp.h"
#include "data/Vocabularies.h"
#include "platform/text/Money.h"

#include "documents/engine/DetailWrites.h"
#include "data/SeasonGuard.h"
#include "documents/engine/InvoiceRows.h"
#include "documents/engine/Postings.h"
#include "documents/engine/WriteChecks.h"

#include <algorithm>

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
const QString kOdemeMevcut = QStringLiteral("Ödemesi Mevcut Lütfen Tahsilatını Siliniz.");
const QString kKalemIadeVar = QStringLiteral("Bu Kaleme Ait Alınmış İadeler Var ... \n\rÖnce İadeleri Silmelisiniz ...");
const QString kTekKalem = QStringLiteral("Bu fişte bir Kalem var Fişi siliniz.");
const QString kFisIadeVar =
    QStringLiteral("Bu Fişe Ait Alınmış İadeler Var ... \n\rDiğer Mallarıda İade Almalısınız ...");
const QString kFisTahsilatVar =
    QStringLiteral("Bu Fişten Yapılmış Tahsilatlar Var ... \n\rÖnce Tahsilatları Kaldırmanız Gerekir ...");
const QString kKasaKalemi =
    QStringLiteral("Bu Kalem Yazar Kasaya Gönderilmiş.\n\rFaturalama İşareti Değiştirilemez.!");

namespace {

// The refusal of a line an invoice holds: its serial and, when known, the
// invoice's number.
QString invoicedText(int serial, std::optional<int> invoice)
{
    QString text = QStringLiteral("Fatura Seri No : ") + QString::number(serial);
    if (invoice)
        text += QStringLiteral("  Fatura No : ") + QString::number(*invoice);
    return QStringLiteral("Bu Kalem Faturalanmış ... ") + text + QStringLiteral("\n\rÖnce Faturayı Silmelisiniz ...");
}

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

namespace {

// A line with its goods, as the detail reads it.
const QString kLineSelect = QStringLiteral(
    "SELECT K.RECORD_NO, K.RECORD_DATETIME, K.MALRECORDNO, M.RECORD_ID AS MAL_ID, M.ID AS MAL_KOD, M.ADI AS MAL_ADI, "
    "K.ADET, "
    "K.FIYAT, K.TOPLAM, K.VADEFARKITOPLAMI, K.TAHSILATTOPLAMI, K.IADEMIKTARI, K.ZARARLI, K.SARZNUMARASI, "
    "K.IMALTARIHI, K.SONKULLANIMTARIHI, K.FATURA_KALEM_RECORD_NO, K.SUBE "
    "FROM SATISKALEM K JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO ");

SavedSlipLine lineOf(const Query& q)
{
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
    return l;
}

}  // namespace

std::optional<SavedSlipLine> readStoredLine(platform::db::ReadHandle tr, int lineNo)
{
    Query q(tr, kLineSelect + QStringLiteral("WHERE K.RECORD_NO = :R AND K.RECORD_CODE + 0 > 0"));   // PK
    q.bind(QStringLiteral("R"), lineNo);
    q.exec();
    if (q.eof())
        return std::nullopt;
    return lineOf(q);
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
    Query q(reader, kLineSelect + QStringLiteral("WHERE K.SATISFISRECORDNO = :F AND K.RECORD_CODE + 0 > 0 ORDER BY K.RECORD_NO"));
    q.bind(QStringLiteral("F"), slipNo);
    for (q.exec(); !q.eof(); q.next())
        s.lines.push_back(lineOf(q));
    return s;
}

data::Outcome saveSlipHeader(platform::db::Connection& connection, const SavedSlip& slip,
                             const documents::SavedSlipHeader& edited,
                             const std::function<bool(platform::db::UnitOfWork&, data::Outcome&)>& alsoWrite)
{
    const bool datesChanged =
        edited.FISTARIHI != slip.header.FISTARIHI || edited.FISVADESI != slip.header.FISVADESI;
    return inUnit(connection, [&](platform::db::UnitOfWork& work, data::Outcome& out) {
        int ekHesap = 0;
        if (!data::seasonOpen(work, QStringLiteral("SATISFIS"), slip.RECORD_NO, out, ekHesap))
            return false;
        if (!unchanged(work, QStringLiteral("SATISFIS"), slip.RECORD_NO, slip.RECORD_DATETIME, out))
            return false;
        if (const auto refused = documents::detail::headerDateRefusal(edited)) {
            out = data::Outcome::refused(*refused);
            return false;
        }
        if (datesChanged) {
            if (slip.lines.empty()) {
                out.told.push_back(yesMessage(kKalemYok));
                return false;
            }
            // Every line of the slip as stored follows the dates: a line the
            // caller's copy lacks would keep the old ones.
            if (!documents::detail::rowsUnchanged(work, QStringLiteral("SATISKALEM"), QStringLiteral("SATISFISRECORDNO"),
                                                  slip.RECORD_NO, documents::detail::recordNos(slip.lines), out))
                return false;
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
        if (alsoWrite && !alsoWrite(work, out))
            return false;
        return data::holdSeasonOpen(work, ekHesap, out);
    });
}

data::Outcome saveSlipLine(platform::db::Connection& connection, const SavedSlipLine& line,
                           const LineCorrection& c)
{
    return inUnit(connection, [&](platform::db::UnitOfWork& work, data::Outcome& out) {
        int ekHesap = 0;
        if (!data::seasonOpen(work, QStringLiteral("SATISKALEM"), line.RECORD_NO, out, ekHesap))
            return false;
        if (!unchanged(work, QStringLiteral("SATISKALEM"), line.RECORD_NO, line.RECORD_DATETIME, out))
            return false;
        // Checked on the line as stored, whatever the caller's copy holds.
        const std::optional<SavedSlipLine> stored = readStoredLine(work.transaction(), line.RECORD_NO);
        if (!stored) {
            out = data::changedOutcome(data::recordChangedMessage(255));
            return false;
        }
        if (const auto refusal = lineCorrectionRefusal(*stored, c)) {
            out = data::Outcome::refused(*refusal);
            return false;
        }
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
            .bind(QStringLiteral("TOPLAM"), correctedLineTotal(*stored, c.ADET, c.FIYAT))
            .bind(QStringLiteral("ZARARLI"), c.ZARARLI)
            .bind(QStringLiteral("IMAL"), dateOrZero(c.IMALTARIHI))
            .bind(QStringLiteral("SON"), dateOrZero(c.SONKULLANIMTARIHI))
            .bind(QStringLiteral("SARZ"), c.SARZNUMARASI)
            .bind(QStringLiteral("R"), line.RECORD_NO);
        if (c.keepOutOfInvoicing)
            q.bind(QStringLiteral("FKR"),
                   *c.keepOutOfInvoicing ? QVariant(data::kFaturaKalemKeptOut) : QVariant());
        q.execute();
        carryRegisterRow(work, line.RECORD_NO);
        return data::holdSeasonOpen(work, ekHesap, out);
    });
}

// --- what the stored rows allow ---------------------------------------------------------

double correctedLineTotal(const SavedSlipLine& stored, double adet, double fiyat)
{
    if (adet == stored.ADET && fiyat == stored.FIYAT)
        return stored.TOPLAM;
    return fiyat * adet + stored.VADEFARKITOPLAMI;
}

std::optional<data::Check> lineCorrectionRefusal(const SavedSlipLine& stored, const LineCorrection& c)
{
    using data::Check;
    if (!documents::finiteAmount(c.ADET) || !(c.ADET >= 0))
        return Check::error(documents::kAdetGecersiz);
    if (c.ADET == 0)
        return Check::error(documents::kAdetSifir);
    if (!documents::finiteAmount(c.FIYAT) || !(c.FIYAT >= 0))
        return Check::error(documents::kMeblagGecersiz);
    if (c.FIYAT == 0)
        return Check::error(documents::kFiyatSifir);
    const double total = correctedLineTotal(stored, c.ADET, c.FIYAT);
    if (!documents::finiteAmount(total))
        return Check::error(documents::kMeblagGecersiz);
    for (const QDate& d : {c.IMALTARIHI, c.SONKULLANIMTARIHI})
        if (auto refused = documents::refuseOptionalDate(d))
            return refused;
    // Quantity and price as stored leave the total as stored: nothing to
    // compare.  Else at cents, as the clerk reads both figures.
    if (platform::text::centsGreater(stored.TAHSILATTOPLAMI, total))
        return Check::warning(kTahsilatFazla);
    if (c.keepOutOfInvoicing && !stored.invoiceMarkEditable()) {
        // An invoice's serial: the invoice's refusal; the cash register's
        // line: its own.
        const int serial = stored.FATURA_KALEM_RECORD_NO.toInt();
        if (serial > 0)
            return Check::warning(invoicedText(serial, std::nullopt));
        return Check::warning(kKasaKalemi);
    }
    return std::nullopt;
}

namespace {

// The line's collections and returns as stored: at cents, or a share or a
// return line still naming it (NdxTahsilatKalemSatisKalem,
// NdxIadeKalemSatisKalem).
const QString kLineState = QStringLiteral(
    "SELECT K.RECORD_NO, K.SATISFISRECORDNO, K.TAHSILATTOPLAMI, K.IADEMIKTARI, "
    "(SELECT COUNT(*) FROM TAHSILATKALEM T WHERE T.SATISKALEMRECORDNO = K.RECORD_NO AND T.RECORD_CODE + 0 > 0) "
    "AS PAYLAR, "
    "(SELECT COUNT(*) FROM IADEKALEM I WHERE I.SATISKALEMRECORDNO = K.RECORD_NO AND I.RECORD_CODE + 0 > 0) "
    "AS IADELER FROM SATISKALEM K ");

bool collectedOn(const Query& q)
{
    return platform::text::toCents(q.asDouble(QStringLiteral("TAHSILATTOPLAMI"))) != 0
        || q.asInt(QStringLiteral("PAYLAR")) > 0;
}

bool returnedOf(const Query& q)
{
    return q.asDouble(QStringLiteral("IADEMIKTARI")) > 0 || q.asInt(QStringLiteral("IADELER")) > 0;
}

}  // namespace

std::optional<QString> lineDeleteRefusal(platform::db::ReadHandle tr, int lineNo)
{
    Query q(tr, kLineState + QStringLiteral("WHERE K.RECORD_NO = :R AND K.RECORD_CODE + 0 > 0"));
    q.bind(QStringLiteral("R"), lineNo);
    q.exec();
    if (q.eof())
        return std::nullopt;   // gone: the stamp check tells it
    if (collectedOn(q))
        return kOdemeMevcut;
    if (returnedOf(q))
        return kKalemIadeVar;
    const int slip = int(q.asInt(QStringLiteral("SATISFISRECORDNO")));
    q.close();
    if (auto invoiced = invoicedLineRefusal(tr, lineNo))
        return invoiced;
    if (documents::detail::storedRows(tr, QStringLiteral("SATISKALEM"), QStringLiteral("SATISFISRECORDNO"), slip).size()
        < 2)   // NdxSatisKalemSatisFis
        return kTekKalem;
    return std::nullopt;
}

std::optional<QString> slipDeleteRefusal(platform::db::ReadHandle tr, int slipNo)
{
    // One read of the slip's lines down NdxSatisKalemSatisFis.
    Query q(tr, kLineState + QStringLiteral("WHERE K.SATISFISRECORDNO = :F AND K.RECORD_CODE + 0 > 0"));
    q.bind(QStringLiteral("F"), slipNo);
    bool returned = false, collected = false;
    for (q.exec(); !q.eof(); q.next()) {
        returned = returned || returnedOf(q);
        collected = collected || collectedOn(q);
    }
    if (returned)
        return kFisIadeVar;
    if (collected)
        return kFisTahsilatVar;
    return invoicedSlipRefusal(tr, slipNo);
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
    return invoicedText(int(q.asInt(QStringLiteral("SERI"))),
                        q.isNull(QStringLiteral("FATURA")) ? std::nullopt
                                                           : std::optional<int>(int(q.asInt(QStringLiteral("FATURA")))));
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
        int ekHesap = 0;
        if (!data::seasonOpen(work, QStringLiteral("SATISKALEM"), line.RECORD_NO, out, ekHesap))
            return false;
        if (!unchanged(work, QStringLiteral("SATISKALEM"), line.RECORD_NO, line.RECORD_DATETIME, out))
            return false;
        // Shares, returns and an invoice would go on naming a line no longer
        // there; a slip keeps at least one line.
        if (const auto refusal = lineDeleteRefusal(work.transaction(), line.RECORD_NO)) {
            out = data::Outcome::refused(message(*refusal, CheckKind::Warning));
            return false;
        }
        deleteMovementAndLine(work, line.RECORD_NO);
        return data::holdSeasonOpen(work, ekHesap, out);
    });
}

namespace {

// The caller's lines are the slip's lines as stored, one for one.
bool sameLines(platform::db::ReadHandle tr, const SavedSlip& slip)
{
    return !slip.lines.empty()
        && documents::detail::sameRows(tr, QStringLiteral("SATISKALEM"), QStringLiteral("SATISFISRECORDNO"),
                                       slip.RECORD_NO, documents::detail::recordNos(slip.lines));   // NdxSatisKalemSatisFis
}

}  // namespace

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
        int ekHesap = 0;
        if (!data::seasonOpen(work, QStringLiteral("SATISFIS"), slip.RECORD_NO, out, ekHesap))
            return out;
        // Returns, collections and an invoice keep the slip; checked on the
        // stored lines, which are the lines deleted.
        if (const auto refusal = slipDeleteRefusal(work.transaction(), slip.RECORD_NO)) {
            if (*refusal == kFisIadeVar || *refusal == kFisTahsilatVar)
                return data::Outcome::refused(message(*refusal, CheckKind::Confirmation));
            return stop(*refusal);
        }
        if (!sameLines(work.transaction(), slip))
            return stop(QStringLiteral(
                "Satis Kalem Bir Başka Kullanıcı Tarafından Değiştirilmiş Silme İşlemi yapılamaz "));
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
        if (!data::holdSeasonOpen(work, ekHesap, out))
            return out;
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
