#include "purchases/engine/Openings.h"

#include "data/RecordStamp.h"
#include "data/SqlNames.h"
#include "data/Vocabularies.h"
#include "documents/engine/CardHold.h"
#include "documents/engine/Postings.h"
#include "documents/engine/WriteChecks.h"
#include "platform/db/UnitOfWork.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"

#include <climits>
#include <cmath>

namespace purchases {

using platform::db::Query;
using platform::db::UnitOfWork;
using platform::text::compareCents;
using data::CheckKind;
using documents::detail::message;

const QString kDevirAradaKaydedildi = QStringLiteral(
    "Bu firmanın devir kayıtı siz girerken başka bir kullanıcı tarafından kaydedildi.\n\rKaydınız yapılmadı; "
    "Devir işlemini yeniden açıp kontrol ediniz.");
const QString kGoodsOpeningFailed = QStringLiteral("Kayıt Anında Hata Oluştu ve Kayıt Yapılmadı ...");
const QString kGoodsOpeningRemoveFailed = QStringLiteral("Silme işlminde Hata Oluştu ve İşlem tamamlanamadı ...");

const QString& goodsOpeningCorrectionFailed(Track track)
{
    static const QString invoiced =
        QStringLiteral("Kayıtların Düzeltilmesi  Anında Hata Oluştu \n\r Kayıt işlemi tamamlanamadı ...");
    static const QString order =
        QStringLiteral("Kayıtların Dğzeltilmesi  Anında Hata Oluştu \n\r Kayıt işlemi tamamlanamadı ...");
    return track == Track::Invoiced ? invoiced : order;
}

namespace openings {

const QString kEvrak = QStringLiteral("Devir İşlemi");

struct SideTexts {
    QString added, removed, changed;
};
const SideTexts kBorcTexts{QStringLiteral("Borç Kayıt işlemi yapılamadı. \n\rBir Hata oluştu ."),
                           QStringLiteral("Borç Silme işlemi yapılamadı.\n\r Bir Hata oluştu ."),
                           QStringLiteral("Borç Kayıt değiştirme işlemi yapılamadı.\n\r Bir Hata oluştu .")};
const SideTexts kAlacakTexts{QStringLiteral("Alacak Kayıt işlemi yapılamadı. \n\rBir Hata oluştu ."),
                             QStringLiteral("Alacak Silme işlemi yapılamadı.\n\r Bir Hata oluştu ."),
                             QStringLiteral("Alacak Değiştirme işlemi yapılamadı.\n\r Bir Hata oluştu .")};

OpeningRow readSide(platform::db::ReadHandle reader, int cari, bool debit)
{
    // NdxCariIslemBorclu / NdxCariIslemAlacakli
    Query q(reader, QStringLiteral("SELECT FIRST 1 RECORD_NO, RECORD_DATETIME, MEBLAG, ISLEMTARIHI, ACIKLAMA "
                                   "FROM CARIISLEM WHERE %1 = :C AND RECORD_CODE = %2 ORDER BY RECORD_NO")
                        .arg(debit ? QStringLiteral("BORCLUCARIRECORDNO") : QStringLiteral("ALACAKLICARIRECORDNO"),
                             data::sql::code(data::CariIslemKind::SupplierOpening)));
    q.bind(QStringLiteral("C"), cari);
    q.exec();
    OpeningRow r;
    if (q.eof())
        return r;
    r.RECORD_NO = int(q.asInt(QStringLiteral("RECORD_NO")));
    r.RECORD_DATETIME = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
    r.MEBLAG = q.asDouble(QStringLiteral("MEBLAG"));
    r.ISLEMTARIHI = q.asDate(QStringLiteral("ISLEMTARIHI"));
    r.ACIKLAMA = q.asString(QStringLiteral("ACIKLAMA"));
    return r;
}

// A refusal before anything is written: told, and the outcome's check.
bool refuseWith(data::Outcome& out, const data::Check& refused)
{
    out.told.push_back(refused);
    out.status = data::Outcome::Status::Refused;
    out.check = refused;
    return false;
}

// The supplier and its own account as stored, the account held for the
// unit, then its opening rows read again: a second clerk's save waits for
// the first one's and sees what it wrote.  A side whose row now is another
// than the one the entry read (one saved meanwhile where it read none, or a
// row that is not the side's opening) was changed meanwhile: nothing is
// written, and the clerk is told.  A row the entry read that is gone since
// is left to its stamp.
bool sidesAsRead(UnitOfWork& work, const SupplierOpening& read, data::Outcome& out)
{
    if (read.cari <= 0 && read.borc.RECORD_NO == 0 && read.alacak.RECORD_NO == 0)
        return true;
    if (const auto refused = documents::refuseSupplierAccount(work, read.firma, read.cari))
        return refuseWith(out, *refused);
    Query lock(work, QStringLiteral("SELECT RECORD_NO FROM CARI WHERE RECORD_NO = :C WITH LOCK"));
    lock.bind(QStringLiteral("C"), read.cari);
    lock.exec();
    lock.close();
    const auto moved = [&](const OpeningRow& was, bool debit) {
        const int now = readSide(work, read.cari, debit).RECORD_NO;
        if (now == was.RECORD_NO)
            return false;
        if (now != 0 || was.RECORD_NO == 0)
            return true;
        // No opening of the side now: the row read is gone (its stamp
        // tells), or it is no opening of this side at all.
        Query there(work, QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_NO = :R"));   // PK_CARIISLEM
        there.bind(QStringLiteral("R"), was.RECORD_NO);
        return there.scalar().toInt() != 0;
    };
    if (moved(read.borc, true) || moved(read.alacak, false))
        return refuseWith(out, message(kDevirAradaKaydedildi, CheckKind::Warning));
    return true;
}

// A stale row: the data module's message, then the step's own.
bool stampHolds(UnitOfWork& work, const QString& table, int recordNo, const QDateTime& stamp, data::Outcome& out,
                const QString& failed)
{
    const quint8 code = data::checkRecordChanged(work.transaction(), table, recordNo, stamp);
    if (code == 0)
        return true;
    out.status = data::Outcome::Status::Changed;
    if (const auto m = data::recordChangedMessage(code))
        out.told.push_back(*m);
    out.told.push_back(message(failed, CheckKind::Custom));
    return false;
}

bool saveSide(UnitOfWork& work, const SupplierOpening& read, const OpeningRow& was, double amount,
              const OpeningEdit& edit, bool debit, const QString& user, const QString& sube, data::Outcome& out)
{
    const SideTexts& texts = debit ? kBorcTexts : kAlacakTexts;
    if (amount < 0)
        return true;
    // A row is written on a day that is a document's (none, day zero and
    // 9999 are none); the unit stores nothing of either side then.
    const auto badDay = [&] {
        if (documents::documentDate(edit.tarih))
            return false;
        const data::Check refused = message(documents::kTarihAraligi, CheckKind::Error);
        out.told.push_back(refused);
        out.status = data::Outcome::Status::Refused;
        out.check = refused;
        return true;
    };
    if (was.RECORD_NO == 0) {
        if (amount <= 0)
            return true;
        if (badDay())
            return false;
        if (read.cari <= 0) {
            out.told.push_back(message(texts.added, CheckKind::Custom));
            return false;
        }
        documents::CariPosting add;
        add.code = data::CariIslemKind::SupplierOpening;
        add.borclu = debit ? read.cari : 0;
        add.alacakli = debit ? 0 : read.cari;
        add.ref1 = read.firma;
        add.ref2 = read.firma;
        add.islemTarihi = edit.tarih;
        add.meblag = amount;
        add.evrak = kEvrak;
        add.aciklama = edit.aciklama.left(120);
        documents::postCariIslem(work, add, {user, sube, QDate::currentDate()});
        return true;
    }
    if (amount == 0) {
        if (!stampHolds(work, QStringLiteral("CARIISLEM"), was.RECORD_NO, was.RECORD_DATETIME, out, texts.removed))
            return false;
        if (const auto refused = documents::deleteCariIslem(work, was.RECORD_NO)) {
            out.told.push_back(message(*refused, CheckKind::Error));
            return false;
        }
        return true;
    }
    const auto day = [](const QDate& d) { return platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), d); };
    if (compareCents(amount, was.MEBLAG) == 0 && edit.aciklama.left(120) == was.ACIKLAMA
        && day(edit.tarih) == day(was.ISLEMTARIHI))
        return true;
    if (badDay())
        return false;
    if (!stampHolds(work, QStringLiteral("CARIISLEM"), was.RECORD_NO, was.RECORD_DATETIME, out, texts.changed))
        return false;
    documents::CariChange change;
    change.code = data::CariIslemKind::SupplierOpening;
    change.insertDate = QDate::currentDate();
    change.sube = sube;
    change.user = user;
    change.islemTarihi = edit.tarih;
    change.meblag = amount;
    change.aciklama = edit.aciklama.left(120);
    if (const auto refused = documents::changeCariIslem(work, was.RECORD_NO, change)) {
        out.told.push_back(message(*refused, CheckKind::Error));
        return false;
    }
    return true;
}

struct TrackColumns {
    QString miktar, maliyet;
    int kind;
};
TrackColumns columnsOf(Track track)
{
    if (track == Track::Invoiced)
        return {QStringLiteral("DEVIRMIKTARI"), QStringLiteral("DEVIRMALIYETI"),
                data::code(data::DepoIslemKind::InvoicedOpening)};
    return {QStringLiteral("DEVIRMIKTARIFATURASIZ"), QStringLiteral("DEVIRMALIYETIFATURASIZ"),
            data::code(data::DepoIslemKind::OrderOpening)};
}

}  // namespace openings

SupplierOpening readSupplierOpening(platform::db::ReadHandle reader, int firma)
{
    SupplierOpening s;
    s.firma = firma;
    // The supplier with its account of kind 17 (IX_CARI_REF_CODE).
    Query q(reader, QStringLiteral(
        "SELECT F.RECORD_ID, F.ID, F.ADI, (SELECT FIRST 1 C.RECORD_NO FROM CARI C WHERE C.REFERANSRECORDNO = "
        "F.RECORD_NO AND C.RECORD_CODE = %1 ORDER BY C.RECORD_NO) AS CARI FROM FIRMA F WHERE F.RECORD_NO = :F")
        .arg(data::sql::code(data::CariKind::Supplier)));
    q.bind(QStringLiteral("F"), firma);
    q.exec();
    if (q.eof())
        return s;
    s.found = true;
    s.firmaNo = q.value(QStringLiteral("RECORD_ID"));
    s.kodu = q.asString(QStringLiteral("ID"));
    s.adi = q.asString(QStringLiteral("ADI"));
    s.cari = int(q.asInt(QStringLiteral("CARI")));
    if (s.cari > 0) {
        s.borc = openings::readSide(reader, s.cari, true);
        s.alacak = openings::readSide(reader, s.cari, false);
    }
    return s;
}

data::Outcome saveSupplierOpening(platform::db::Connection& connection, const SupplierOpening& read,
                                  const OpeningEdit& edit, const QString& user, const QString& sube)
{
    return documents::detail::inUnit(connection, [&](UnitOfWork& work, data::Outcome& out) {
        // An amount is a figure; a negative one writes nothing for its side.
        if (!documents::finiteAmount(edit.borc) || !documents::finiteAmount(edit.alacak))
            return openings::refuseWith(out, message(documents::kMeblagGecersiz, CheckKind::Error));
        if (!openings::sidesAsRead(work, read, out))
            return false;
        if (!openings::saveSide(work, read, read.borc, edit.borc, edit, true, user, sube, out)
            || !openings::saveSide(work, read, read.alacak, edit.alacak, edit, false, user, sube, out))
            return false;
        // The supplier it books on, held to the commit: not deleted meanwhile.
        if (read.cari > 0)
            if (const auto refused = documents::holdCards(work, {{documents::Named::Supplier, read.firma}}))
                return openings::refuseWith(out, *refused);
        return true;
    });
}

bool openingIsCredit(double borc, double alacak)
{
    return compareCents(borc, alacak) < 0;
}

QString openingBalanceText(double borc, double alacak)
{
    const QString amount = platform::text::money(std::fabs(borc - alacak));
    return openingIsCredit(borc, alacak) ? QStringLiteral("(A) ") + amount : amount;
}

GoodsOpening readGoodsOpening(platform::db::ReadHandle reader, Track track, int mal)
{
    const openings::TrackColumns c = openings::columnsOf(track);
    GoodsOpening g;
    g.track = track;
    g.mal = mal;
    Query q(reader, QStringLiteral("SELECT RECORD_ID, ID, ADI, RECORD_DATETIME, %1 AS MIKTAR, %2 AS MALIYET FROM MAL "
                                   "WHERE RECORD_NO = :M").arg(c.miktar, c.maliyet));
    q.bind(QStringLiteral("M"), mal);
    q.exec();
    if (q.eof())
        return g;
    g.found = true;
    g.malNo = q.value(QStringLiteral("RECORD_ID"));
    g.kodu = q.asString(QStringLiteral("ID"));
    g.adi = q.asString(QStringLiteral("ADI"));
    g.RECORD_DATETIME = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
    g.miktar = q.asDouble(QStringLiteral("MIKTAR"));
    g.maliyet = q.asDouble(QStringLiteral("MALIYET"));
    return g;
}

std::optional<data::Check> goodsOpeningRefusal(platform::db::ReadHandle tr, int mal, double miktar, double maliyet,
                                               int depo)
{
    if (!documents::finiteAmount(miktar))   // an order-track opening may be below 0
        return message(documents::kAdetGecersiz, CheckKind::Error);
    if (!documents::finiteAmount(maliyet) || !(maliyet >= 0) || !documents::finiteAmount(miktar * maliyet))
        return message(documents::kMeblagGecersiz, CheckKind::Error);
    if (const auto refused = documents::missing(tr, documents::Named::Goods, mal))
        return refused;
    if (miktar == 0)
        return std::nullopt;
    return documents::missing(tr, documents::Named::Warehouse, depo);
}

data::Outcome saveGoodsOpening(platform::db::Connection& connection, const GoodsOpening& read, double miktar,
                               double maliyet, int defaultDepo, const QDate& today)
{
    if (miktar == 0 && read.miktar == 0) {
        data::Outcome nothing;
        nothing.status = data::Outcome::Status::Written;
        return nothing;
    }
    const openings::TrackColumns c = openings::columnsOf(read.track);
    const QString& failed = read.miktar == 0 ? kGoodsOpeningFailed
                          : miktar == 0      ? kGoodsOpeningRemoveFailed
                                             : goodsOpeningCorrectionFailed(read.track);
    data::Outcome result = documents::detail::inUnit(connection, [&](UnitOfWork& work, data::Outcome& out) {
        // The cards it books on, held to the commit: none deleted meanwhile.
        const auto held = [&] {
            const auto refused = documents::holdCards(
                work, {{documents::Named::Goods, read.mal}, {documents::Named::Warehouse, miktar != 0 ? defaultDepo : 0}});
            if (!refused)
                return true;
            out = data::Outcome::refused(*refused);
            out.told.push_back(*refused);
            return false;
        };
        // The goods and the warehouse named, and figures the books take,
        // before the stamp: a goods number never there is no one's delete.
        if (const auto refused = goodsOpeningRefusal(work.transaction(), read.mal, miktar, maliyet, defaultDepo)) {
            out = data::Outcome::refused(*refused);
            out.told.push_back(*refused);
            return false;
        }
        if (!openings::stampHolds(work, QStringLiteral("MAL"), read.mal, read.RECORD_DATETIME, out, failed))
            return false;
        Query mal(work, QStringLiteral("UPDATE MAL SET %1 = :Q, %2 = :C WHERE RECORD_NO = :M").arg(c.miktar, c.maliyet));
        mal.bind(QStringLiteral("Q"), miktar).bind(QStringLiteral("C"), miktar == 0 ? 0.0 : maliyet)
            .bind(QStringLiteral("M"), read.mal);
        mal.execute();
        if (read.miktar == 0) {
            documents::DepoPosting add;
            add.code = c.kind;
            add.depo = defaultDepo;
            add.mal = read.mal;
            add.islemTarihi = today;
            add.adet = miktar;
            documents::postDepoIslem(work, add);
            return held();
        }
        // The movement of this kind and goods item (IX_DEPOISLEM_MAL_DEPO), locked.
        Query find(work, QStringLiteral("SELECT FIRST 1 RECORD_NO, ADET FROM DEPOISLEM WHERE MALRECORDNO = :M AND "
                                        "RECORD_CODE = %1 ORDER BY RECORD_NO WITH LOCK").arg(c.kind));
        find.bind(QStringLiteral("M"), read.mal);
        find.exec();
        if (find.eof()) {
            out.told.push_back(message(failed, CheckKind::Custom));
            return false;
        }
        const int row = int(find.asInt(QStringLiteral("RECORD_NO")));
        if (miktar == 0) {
            Query del(work, QStringLiteral("DELETE FROM DEPOISLEM WHERE RECORD_NO = :R"));
            del.bind(QStringLiteral("R"), row);
            del.execute();
        } else if (find.asDouble(QStringLiteral("ADET")) != miktar) {
            Query upd(work, QStringLiteral(
                "UPDATE DEPOISLEM SET RECORD_CODE = %1, GIRISCIKIS = %2, REFERANSRECORDNO = 0, DEPORECORDNO = :DEPO, "
                "MALRECORDNO = :M, ISLEMTARIHI = :TARIH, ADET = :ADET WHERE RECORD_NO = :R")
                .arg(QString::number(c.kind), data::sql::code(data::GirisCikis::In)));
            upd.bind(QStringLiteral("DEPO"), defaultDepo).bind(QStringLiteral("M"), read.mal)
                .bind(QStringLiteral("TARIH"), today).bind(QStringLiteral("ADET"), miktar)
                .bind(QStringLiteral("R"), row);
            upd.execute();
        }
        return held();
    });
    if (result.error)
        result.told.push_back(message(failed, CheckKind::Custom));
    return result;
}

lists::ListStatement goodsOpeningsStatement(Track track, bool onlyWithOpening)
{
    const openings::TrackColumns c = openings::columnsOf(track);
    // IX_MAL_AD, the goods in Turkish name order; goods of every code.
    lists::ListStatement s(QStringLiteral("Select ml.RECORD_NO, ml.RECORD_ID, ml.ID, ml.ADI, ml.%1 As MIKTAR, "
                                          "ml.%2 As MALIYET, ml.%1 * ml.%2 As F_1\nFrom MAL ml").arg(c.miktar, c.maliyet));
    if (onlyWithOpening)
        s.where(QStringLiteral("ml.%1 <> 0").arg(c.miktar));
    s.orderBy({{data::sql::turkishOrder(QStringLiteral("ml.ADI"))}});
    return s;
}

lists::ListStatement pickStatement(const QString& table, PickBy by, const QString& typed)
{
    const bool goods = table == QLatin1String("MAL");
    lists::ListStatement s(
        QStringLiteral("Select T.RECORD_NO, T.RECORD_ID, T.ID, T.ADI%1\nFrom %2 T")
            .arg(goods ? QStringLiteral(", T.DEVIRMIKTARI, T.DEVIRMALIYETI, T.DEVIRMIKTARIFATURASIZ, "
                                        "T.DEVIRMALIYETIFATURASIZ")
                       : QStringLiteral(", T.ADRES, T.ILCE, T.SEHIR"),
                 goods ? QStringLiteral("MAL") : QStringLiteral("FIRMA")));
    s.where(QStringLiteral("T.RECORD_CODE > 0"));
    switch (by) {
    case PickBy::Number:
    {
        // A number beyond RECORD_ID's 32 bits names no row.
        bool ok = false;
        const qint64 no = typed.toLongLong(&ok);
        s.where(QStringLiteral("T.RECORD_ID = :NO"), QStringLiteral("NO"),
                ok && no >= INT_MIN && no <= INT_MAX ? int(no) : -1);
        break;
    }
    case PickBy::Code:
        s.where(QStringLiteral("T.ID = :KOD"), QStringLiteral("KOD"), typed);
        break;
    case PickBy::Name:
        s.where(data::sql::startsWithTurkish(QStringLiteral("T.ADI"), QStringLiteral(":ADI"), goods ? 24 : 48),
                QStringLiteral("ADI"), typed);
        break;
    case PickBy::All:
        break;
    }
    s.orderBy({{by == PickBy::All ? data::sql::turkishOrder(QStringLiteral("T.ADI")) : QStringLiteral("T.RECORD_ID")}});
    return s;
}

}  // namespace purchases
