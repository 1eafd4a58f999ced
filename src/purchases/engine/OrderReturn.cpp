#include "purchases/engine/OrderReturn.h"

#include "data/RecordStamp.h"
#include "data/Vocabularies.h"
#include "documents/engine/CardHold.h"
#include "documents/engine/Postings.h"
#include "platform/db/UnitOfWork.h"

#include <algorithm>

namespace purchases {

using platform::db::DbError;
using platform::db::Query;
using platform::db::UnitOfWork;
using data::CheckKind;
using documents::detail::message;

const QString kIadeSilSoru = QStringLiteral("İade İşlemini Silmek İstiyor musunuz ?");
const QString kIadeSilindi = QStringLiteral("Silme İşlemi Tamamlandı.");
const QString kIadeBulunamadi = QStringLiteral("Silmek için Aliş Iade İşlemine Ulaşılamıyor ...");
const QString kIadeCariDegismis =
    QStringLiteral("Bu Aliş Iade İşlemine Ait CARIISLEM bir Başka Kullanıcı Tarafından Değiştirimiş ?");
const QString kIadeDepoDegismis =
    QStringLiteral("Bu Aliş İade İşlemine Ait DEPOISLEM bir Başka Kullanıcı Tarafından Değiştirimiş ?");
const QString kIadeOdemeDegismis =
    QStringLiteral("Bu Aliş Iade İşlemine Ait FİRMAODEME bir Başka Kullanıcı Tarafından Değiştirimiş ?");
const QString kIadeAciklama = QStringLiteral("Mal Sipariş İade İşlemi ");

data::Outcome writeOrderReturn(platform::db::Connection& connection, const PurchaseHeader& h,
                               const PurchaseLines& lines, const PurchaseContext& ctx)
{
    const PurchaseTotals totals = recalcTotals(lines, h.costs);
    const double toplam = totals.TOPLAM;
    const QString no = h.faturaNo.trimmed();
    const QDate today = QDate::currentDate();
    try {
        UnitOfWork work(connection);
        // The order purchase's checks (the return's window shows them),
        // whoever calls, and the rows it names as they are in this unit.
        if (const auto refused = refusePurchase(work, Track::Order, h, lines, totals, ctx))
            return data::Outcome::refused(*refused);
        Query head(work, QStringLiteral(
            "INSERT INTO ALISIADE (RECORD_CODE, INSERTDATE, USERADI, FIRMARECORDNO, FIRMACARIRECORDNO, ISLEMTARIHI, "
            "EVRAKNO, TOPLAM, ACIKLAMA) VALUES (%1, :INSERTDATE, :USERADI, :FIRMA, :CARI, :TARIH, :NO, :TOPLAM, "
            ":ACIKLAMA) RETURNING RECORD_NO").arg(data::sql::code(data::kAlisFaturaCode)));
        head.bind(QStringLiteral("INSERTDATE"), today)
            .bind(QStringLiteral("USERADI"), ctx.user)
            .bind(QStringLiteral("FIRMA"), h.firma)
            .bind(QStringLiteral("CARI"), h.firmaCari)
            .bind(QStringLiteral("TARIH"), h.faturaTarihi)
            .bind(QStringLiteral("NO"), no.toInt())
            .bind(QStringLiteral("TOPLAM"), toplam)
            .bind(QStringLiteral("ACIKLAMA"), h.aciklama);
        head.exec();
        const int key = int(head.asInt(QStringLiteral("RECORD_NO")));

        Query line(work, QStringLiteral(
            "INSERT INTO ALISIADEKALEM (RECORD_CODE, USERADI, FIRMARECORDNO, FIRMACARIRECORDNO, ALISIADERECORDNO, "
            "MALRECORDNO, ISLEMTARIHI, SUBE, ADET, FIYAT, TOPLAM) VALUES (%1, :USERADI, :FIRMA, :CARI, :KEY, :MAL, "
            ":TARIH, :SUBE, :ADET, :FIYAT, :TOPLAM) RETURNING RECORD_NO")
            .arg(data::sql::code(data::kAlisIadeKalemCode)));
        for (int n = 1; n <= lines.count(); ++n) {
            const PurchaseLine& l = lines.line(n);
            if (l.empty())
                continue;
            line.bind(QStringLiteral("USERADI"), ctx.user)
                .bind(QStringLiteral("FIRMA"), h.firma)
                .bind(QStringLiteral("CARI"), h.firmaCari)
                .bind(QStringLiteral("KEY"), key)
                .bind(QStringLiteral("MAL"), l.mal)
                .bind(QStringLiteral("TARIH"), h.faturaTarihi)
                .bind(QStringLiteral("SUBE"), ctx.sube)
                .bind(QStringLiteral("ADET"), l.adet)
                .bind(QStringLiteral("FIYAT"), l.fiyat)
                .bind(QStringLiteral("TOPLAM"), l.tutar);
            line.exec();
            documents::DepoPosting stock;
            stock.code = data::code(data::DepoIslemKind::OrderSupplierReturn);
            stock.yon = data::GirisCikis::Out;
            stock.ref = int(line.asInt(QStringLiteral("RECORD_NO")));
            stock.depo = ctx.depoRECORDNO;
            stock.mal = l.mal;
            stock.islemTarihi = h.faturaTarihi;
            stock.adet = l.adet;
            documents::postDepoIslem(work, stock);
        }

        documents::CariPosting cari;
        cari.code = data::CariIslemKind::OrderReturn;
        cari.borclu = h.firmaCari;
        cari.ref1 = key;
        cari.ref2 = h.firma;
        cari.islemTarihi = h.faturaTarihi;
        cari.meblag = toplam;
        cari.evrak = QString::number(no.toInt());
        cari.aciklama = kIadeAciklama;
        const int movement = documents::postCariIslem(work, cari, {ctx.user, ctx.sube, today});

        documents::FirmaPosting odeme;
        odeme.code = data::FirmaOdemeKind::OrderReturnCredit;
        odeme.islemTarihi = h.faturaTarihi;
        odeme.firma = h.firma;
        odeme.firmaCari = h.firmaCari;
        odeme.cariIslem = movement;
        odeme.ref = key;
        odeme.evrakNo = QString::number(key);
        odeme.vade = platform::db::kZeroDate;
        odeme.bankAdi = QStringLiteral("");
        odeme.gercekBorclu = QStringLiteral("");
        odeme.meblag = toplam;
        documents::postFirmaOdeme(work, odeme, ctx.user);

        // The cards it books on, held to the commit: none deleted meanwhile.
        std::vector<documents::HeldCard> cards{{documents::Named::Supplier, h.firma},
                                               {documents::Named::Warehouse, ctx.depoRECORDNO}};
        for (int n = 1; n <= lines.count(); ++n)
            if (!lines.line(n).empty())
                cards.emplace_back(documents::Named::Goods, lines.line(n).mal);
        if (const auto refused = documents::holdCards(work, std::move(cards)))
            return data::Outcome::refused(*refused);
        work.commit();
        return data::Outcome::writtenAs(key);
    } catch (const DbError& e) {
        return data::Outcome::failed(e);
    }
}

std::optional<SavedReturn> readOrderReturn(platform::db::ReadHandle reader, int recordNo)
{
    Query q(reader, QStringLiteral(
        "SELECT A.RECORD_NO, A.RECORD_DATETIME, A.FIRMARECORDNO, A.FIRMACARIRECORDNO, A.ISLEMTARIHI, A.INSERTDATE, "
        "A.EVRAKNO, A.TOPLAM, A.USERADI, A.ACIKLAMA, F.RECORD_ID AS FIRMANO, F.ID AS FIRMAKODU, F.ADI AS FIRMAADI, "
        "F.ADRES, F.ILCE, F.SEHIR FROM ALISIADE A LEFT JOIN FIRMA F ON F.RECORD_NO = A.FIRMARECORDNO "
        "WHERE A.RECORD_NO = :R"));
    q.bind(QStringLiteral("R"), recordNo);
    q.exec();
    if (q.eof())
        return std::nullopt;
    SavedReturn s;
    s.RECORD_NO = recordNo;
    s.RECORD_DATETIME = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
    s.firma = int(q.asInt(QStringLiteral("FIRMARECORDNO")));
    s.firmaCari = int(q.asInt(QStringLiteral("FIRMACARIRECORDNO")));
    s.firmaNo = q.value(QStringLiteral("FIRMANO"));
    s.firmaKodu = q.asString(QStringLiteral("FIRMAKODU"));
    s.firmaAdi = q.asString(QStringLiteral("FIRMAADI"));
    s.adres = q.asString(QStringLiteral("ADRES"));
    s.ilce = q.asString(QStringLiteral("ILCE"));
    s.sehir = q.asString(QStringLiteral("SEHIR"));
    s.ISLEMTARIHI = q.asDate(QStringLiteral("ISLEMTARIHI"));
    s.INSERTDATE = q.asDate(QStringLiteral("INSERTDATE"));
    s.EVRAKNO = int(q.asInt(QStringLiteral("EVRAKNO")));
    s.TOPLAM = q.asDouble(QStringLiteral("TOPLAM"));
    s.USERADI = q.asString(QStringLiteral("USERADI"));
    s.ACIKLAMA = q.asString(QStringLiteral("ACIKLAMA"));

    // IX_ALISIADEKALEM_ALISIADE; the goods by their primary key.
    Query k(reader, QStringLiteral(
        "SELECT K.RECORD_NO, K.RECORD_DATETIME, K.MALRECORDNO, K.ADET, K.FIYAT, K.TOPLAM, M.RECORD_ID, M.ID, M.ADI "
        "FROM ALISIADEKALEM K LEFT JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO "
        "WHERE K.ALISIADERECORDNO = :R ORDER BY K.RECORD_NO"));
    k.bind(QStringLiteral("R"), recordNo);
    for (k.exec(); !k.eof(); k.next()) {
        SavedReturnLine l;
        l.RECORD_NO = int(k.asInt(QStringLiteral("RECORD_NO")));
        l.RECORD_DATETIME = k.asDateTime(QStringLiteral("RECORD_DATETIME"));
        l.mal = int(k.asInt(QStringLiteral("MALRECORDNO")));
        l.malNo = k.value(QStringLiteral("RECORD_ID"));
        l.kodu = k.asString(QStringLiteral("ID"));
        l.adi = k.asString(QStringLiteral("ADI"));
        l.ADET = k.asDouble(QStringLiteral("ADET"));
        l.FIYAT = k.asDouble(QStringLiteral("FIYAT"));
        l.TOPLAM = k.asDouble(QStringLiteral("TOPLAM"));
        s.lines.push_back(l);
    }
    return s;
}

namespace returndelete {

struct Row {
    int recordNo = 0;
    QDateTime stamp;
};

// The rows a statement names, read in the unit with their stamps.
std::vector<Row> rowsOf(UnitOfWork& work, const QString& sql, int key)
{
    Query q(work, sql);
    q.bind(QStringLiteral("K"), key);
    std::vector<Row> rows;
    for (q.exec(); !q.eof(); q.next())
        rows.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), q.asDateTime(QStringLiteral("RECORD_DATETIME"))});
    return rows;
}

// Checked (and locked) against its stamp, then deleted.  A row gone since
// it was named is skipped; a refusal gives the data module's message, then
// `changed` when there is one, or `missing` alone for a row that must be
// there.
bool checkedDelete(UnitOfWork& work, const QString& table, const Row& row, data::Outcome& out,
                   const QString& changed, const QString& missing = {})
{
    const quint8 code = data::checkRecordChanged(work.transaction(), table, row.recordNo, row.stamp);
    if (code == 255 && missing.isEmpty())
        return true;
    if (code == 255) {
        out.told.push_back(message(missing, CheckKind::Error));
        return false;
    }
    if (code != 0) {
        out.status = data::Outcome::Status::Changed;
        if (const auto m = data::recordChangedMessage(code))
            out.told.push_back(*m);
        if (!changed.isEmpty())
            out.told.push_back(message(changed, CheckKind::Error));
        return false;
    }
    // Money movements and payment rows go through the ledger's own deletion.
    std::optional<QString> refused;
    if (table == QLatin1String("CARIISLEM")) {
        refused = documents::deleteCariIslem(work, row.recordNo);
    } else if (table == QLatin1String("FIRMAODEME")) {
        refused = documents::deleteFirmaOdeme(work, row.recordNo);
    } else {
        Query d(work, QStringLiteral("DELETE FROM %1 WHERE RECORD_NO = :R").arg(table));
        d.bind(QStringLiteral("R"), row.recordNo);
        d.execute();
    }
    if (refused) {
        out.told.push_back(message(*refused, CheckKind::Error));
        return false;
    }
    return true;
}

}  // namespace returndelete

data::Outcome deleteOrderReturn(platform::db::Connection& connection, const SavedReturn& saved)
{
    using returndelete::checkedDelete;
    using returndelete::Row;
    using returndelete::rowsOf;
    return documents::detail::inUnit(connection, [&](UnitOfWork& work, data::Outcome& out) {
        // The lines deleted are the return's lines as stored: each of them
        // among the caller's (none left without its return), and a line of
        // the caller's not among them gone (none of another return taken).
        std::vector<int> stored;
        for (const Row& l : rowsOf(work, QStringLiteral(
                 "SELECT RECORD_NO, RECORD_DATETIME FROM ALISIADEKALEM WHERE ALISIADERECORDNO = :K "
                 "ORDER BY RECORD_NO"), saved.RECORD_NO))   // IX_ALISIADEKALEM_ALISIADE
            stored.push_back(l.recordNo);
        const auto given = [&](int key) {
            return std::any_of(saved.lines.cbegin(), saved.lines.cend(),
                               [key](const SavedReturnLine& l) { return l.RECORD_NO == key; });
        };
        bool same = std::all_of(stored.cbegin(), stored.cend(), given);
        for (const SavedReturnLine& l : saved.lines) {
            if (!same || std::find(stored.cbegin(), stored.cend(), l.RECORD_NO) != stored.cend())
                continue;
            Query there(work, QStringLiteral("SELECT COUNT(*) FROM ALISIADEKALEM WHERE RECORD_NO = :R"));
            there.bind(QStringLiteral("R"), l.RECORD_NO);
            same = there.scalar().toInt() == 0;
        }
        if (!same) {
            out.status = data::Outcome::Status::Changed;
            if (const auto m = data::recordChangedMessage(1))
                out.told.push_back(*m);
            return false;
        }
        // NdxCariIslemReferans1
        for (const Row& a : rowsOf(work, QStringLiteral(
                 "SELECT RECORD_NO, RECORD_DATETIME FROM CARIISLEM WHERE REFERANS1RECORDNO = :K AND RECORD_CODE = %1 "
                 "ORDER BY RECORD_NO").arg(data::sql::code(data::CariIslemKind::OrderReturn)), saved.RECORD_NO))
            if (!checkedDelete(work, QStringLiteral("CARIISLEM"), a, out, kIadeCariDegismis))
                return false;
        if (!checkedDelete(work, QStringLiteral("ALISIADE"), {saved.RECORD_NO, saved.RECORD_DATETIME}, out, {},
                           kIadeBulunamadi))
            return false;
        for (const SavedReturnLine& l : saved.lines) {
            // IX_DEPOISLEM_REF_CODE
            for (const Row& s : rowsOf(work, QStringLiteral(
                     "SELECT RECORD_NO, RECORD_DATETIME FROM DEPOISLEM WHERE REFERANSRECORDNO = :K AND RECORD_CODE = %1 "
                     "AND GIRISCIKIS = %2 ORDER BY RECORD_NO + 0")
                     .arg(data::sql::code(data::DepoIslemKind::OrderSupplierReturn),
                          data::sql::code(data::GirisCikis::Out)), l.RECORD_NO))
                if (!checkedDelete(work, QStringLiteral("DEPOISLEM"), s, out, kIadeDepoDegismis))
                    return false;
            if (!checkedDelete(work, QStringLiteral("ALISIADEKALEM"), {l.RECORD_NO, l.RECORD_DATETIME}, out, {}))
                return false;
        }
        // IX_FIRMAODEME_REFERANS
        for (const Row& p : rowsOf(work, QStringLiteral(
                 "SELECT RECORD_NO, RECORD_DATETIME FROM FIRMAODEME WHERE REFERANSRECORDNO = :K AND RECORD_CODE = %1 "
                 "ORDER BY RECORD_NO").arg(data::sql::code(data::FirmaOdemeKind::OrderReturnCredit)), saved.RECORD_NO))
            if (!checkedDelete(work, QStringLiteral("FIRMAODEME"), p, out, kIadeOdemeDegismis))
                return false;
        return true;
    });
}

lists::ListStatement orderReturnsStatement(const QVariant& firma, const QDate& ilk, const QDate& son)
{
    // IX_ALISIADE_TARIH (and the supplier's index when one is chosen).
    lists::ListStatement s(QStringLiteral("Select AF.RECORD_NO, AF.EVRAKNO, AF.ISLEMTARIHI, FR.ADI, AF.TOPLAM\n"
                                          "From ALISIADE AF\n"
                                          "Join FIRMA FR On FR.RECORD_NO = AF.FIRMARECORDNO"));
    if (!firma.isNull())
        s.where(QStringLiteral("AF.FIRMARECORDNO = :FIRMA"), QStringLiteral("FIRMA"), firma);
    if (ilk.isValid())
        s.where(QStringLiteral("AF.ISLEMTARIHI >= :ILKTARIH"), QStringLiteral("ILKTARIH"), ilk);
    if (son.isValid())
        s.where(QStringLiteral("AF.ISLEMTARIHI <= :SONTARIH"), QStringLiteral("SONTARIH"), son);
    s.orderBy({{QStringLiteral("AF.ISLEMTARIHI"), QStringLiteral("AF.RECORD_NO")}});
    return s;
}

lists::ListStatement goodsReturnLinesStatement(int mal)
{
    // IX_ALISIADEKALEM_MAL; header and supplier by their primary keys.
    lists::ListStatement s(QStringLiteral(
        "Select AI.RECORD_NO, AI.EVRAKNO, AI.ISLEMTARIHI, FR.ADI, K.ADET, K.FIYAT, K.TOPLAM\n"
        "From ALISIADEKALEM K\n"
        "Join ALISIADE AI On AI.RECORD_NO = K.ALISIADERECORDNO\n"
        "Left Join FIRMA FR On FR.RECORD_NO = AI.FIRMARECORDNO"));
    s.where(QStringLiteral("K.MALRECORDNO = :MAL"), QStringLiteral("MAL"), mal);
    s.where(QStringLiteral("K.RECORD_CODE = %1").arg(data::sql::code(data::kAlisIadeKalemCode)));
    s.orderBy({{QStringLiteral("AI.ISLEMTARIHI"), QStringLiteral("K.RECORD_NO")}});
    return s;
}

}  // namespace purchases
