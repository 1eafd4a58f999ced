#include "purchases/engine/PurchaseSave.h"
#include "documents/engine/CardHold.h"
#include "data/Vocabularies.h"
#include "documents/Inputs.h"
#include "documents/engine/Postings.h"
#include "documents/engine/WriteChecks.h"
#include "documents/engine/InvoiceRows.h"

#include "platform/db/UnitOfWork.h"
#include "platform/text/Money.h"
#include "documents/GoodsReads.h"

#include <algorithm>
#include <stdexcept>

namespace purchases {

using platform::db::Query;
using platform::text::compareCents;

const QString kFirmaSecilmedi = QStringLiteral("Faturanın ait olduğu Firmayı Seçmemişsiniz.?");
const QString kTarihYok = QStringLiteral("Fatura Tarihini Girmeniz Gerekmektedir. ?");
const QString kFaturaNoYok = QStringLiteral("Fatura Numarasını Girmeniz Gerektedir. ?");
const QString kFaturaNoUzun = QStringLiteral("Fatura Numarası En Fazla 9 Rakamdan Oluşabilir. ?");
const QString kKalemYok = QStringLiteral("Fatura Kalemlerini Girmeniz Gerektedir. ?");
const QString kTarihIleride = QStringLiteral("Fatura Tarihini Bu günden büyük olamaz.?");
const QString kTarihKucuk = QStringLiteral("Fatura Tarihini çok küçük girdiniz.?");
const QString kAdetSifir = QStringLiteral("Mal Belirlenmiş ama Adet Sıfır (0) girilmiş. !\n\rLütfen Adeti Belirleyiniz.");
const QString kFiyatSifir =
    QStringLiteral("Mal Belirlenmiş Ama Fiyat Sıfır (0) girilmiş. !\n\r Lütfen Fiyatı belirleyiniz. ");
const QString kKayitTamam = QStringLiteral("Alış Faturası Kayıt İşlemi Tamamlandı..");
const QString kDagitilanFazla = QStringLiteral("Depolara Dağıtılan Miktar Alınan Adetten Fazla Olamaz! ");
const QString kKayitHatasi = QStringLiteral("Bilinmeyen Bir Hata Oluştu...\r\n Kayıt anında hata Oluştu... ");

namespace {

// The date the system counts from; a date column holding it names no date.
using platform::db::kZeroDate;
using platform::db::dateOrZero;

const QString kAciklama = QStringLiteral("Mal Aliş İşlemi ");

bool invoiced(Track track)
{
    return track == Track::Invoiced;
}

// A refusal as the purchase entry shows it: an error box with one "Evet".
data::Check refusal(const QString& text, const QString& input)
{
    data::Check c = data::Check::error(text, input);
    c.yesButton = true;
    return c;
}

// The header chain: the first failure only.
std::optional<data::Check> headerCheck(Track track, const PurchaseHeader& h, const PurchaseTotals& totals,
                                        const QDateTime& now)
{
    if (h.firma <= 0)
        return refusal(kFirmaSecilmedi, kInputSupplier);
    if (!h.faturaTarihi.isValid() || h.faturaTarihi == kZeroDate)
        return refusal(kTarihYok, documents::kInputSlipDate);
    const QString no = h.faturaNo.trimmed();
    if (no.isEmpty())
        return refusal(kFaturaNoYok, kInputInvoiceNo);
    // FATURANO is a 32-bit integer: digits only, at most nine of them.
    const bool digits = std::all_of(no.cbegin(), no.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (no.size() > kFaturaNoDigits || !digits)
        return refusal(kFaturaNoUzun, kInputInvoiceNo);
    // The order track asks for at least 1.00, the invoiced one for a cent.
    const double least = invoiced(track) ? 0.01 : 1.00;
    if (compareCents(totals.TOPLAM, least) < 0 || documents::belowAsStored(totals.TOPLAM, least))
        return refusal(kKalemYok, documents::kInputGrid);
    // The date holds no time of day: the day itself always passes.
    if (h.faturaTarihi > now.date())
        return refusal(kTarihIleride, documents::kInputSlipDate);
    // Before the first date a document takes is "too small" as well.
    if (h.faturaTarihi < documents::kFirstDocumentDate)
        return refusal(kTarihKucuk, documents::kInputSlipDate);
    // A cost is a real amount, its VAT rate a real rate.
    for (const CostSlot& c : h.costs)
        if (!documents::validAmount(c.meblag) || !documents::validAmount(c.kdv))
            return refusal(documents::kMeblagGecersiz, {});
    if (!documents::validAmount(totals.genelToplam()))
        return refusal(documents::kMeblagGecersiz, documents::kInputGrid);
    return std::nullopt;
}

// The first faulty line: a quantity or price of 0, or one that is not a
// figure (negative, not a number); a line figure that is not a number.
std::optional<data::Check> lineCheck(const PurchaseLine& l, int n, int adetColumn)
{
    const auto bad = [](double x) { return !documents::finiteAmount(x) || x < 0; };
    if (bad(l.adet))
        return refusal(documents::kAdetGecersiz, documents::kInputGrid).at(n, adetColumn);
    if (l.adet == 0)
        return refusal(kAdetSifir, documents::kInputGrid).at(n, adetColumn);
    if (bad(l.fiyat) || bad(l.tutar) || bad(l.netFiyat) || bad(l.kdv) || !documents::finiteAmount(l.isk1)
        || !documents::finiteAmount(l.isk2) || !documents::finiteAmount(l.isk3))
        return refusal(documents::kMeblagGecersiz, documents::kInputGrid).at(n, adetColumn + 1);
    if (l.fiyat == 0)
        return refusal(kFiyatSifir, documents::kInputGrid).at(n, adetColumn + 1);
    for (const WarehouseShare& share : l.shares)
        if (!share.empty() && bad(share.adet))
            return refusal(documents::kAdetGecersiz, documents::kInputGrid).at(n, adetColumn);
    // What the split dialog refuses: more given to other warehouses than
    // was bought.
    if (documents::compareQuantities(l.distributed(), l.adet) > 0)
        return refusal(kDagitilanFazla, documents::kInputGrid).at(n, adetColumn);
    // The line's amount is its quantity times its price, to the cent.
    if (!documents::amountOfLine(l.tutar, l.adet, l.fiyat))
        return refusal(documents::kToplamUyusmuyor, documents::kInputGrid).at(n, adetColumn + 1);
    // Rates as the grid's editors and the goods card take them.
    if (!documents::validPercentage(l.isk1) || !documents::validPercentage(l.isk2)
        || !documents::validPercentage(l.isk3))
        return refusal(documents::kIskontoAraligi, documents::kInputGrid).at(n, adetColumn + 2);
    if (!documents::validPercentage(l.kdv))
        return refusal(documents::kKdvOraniAraligi, documents::kInputGrid).at(n, adetColumn - 1);
    if (documents::refuseOptionalDate(l.imal) || documents::refuseOptionalDate(l.sonKul))
        return refusal(documents::kTarihAraligi, documents::kInputGrid).at(n, adetColumn);
    return std::nullopt;
}

// A cost name as its 16-character column takes it; " " for none.
QString costNameColumn(const QString& adi)
{
    return adi.isEmpty() ? QStringLiteral(" ") : adi.left(16);
}

}  // namespace

data::Checks checkInvoice(Track track, const PurchaseHeader& header, const PurchaseLines& lines,
                          const PurchaseTotals& totals, const QDateTime& now)
{
    data::Checks failures;
    if (auto f = headerCheck(track, header, totals, now))
        failures.push_back(*f);
    // Quantity and price columns of the grid.
    const int adetColumn = invoiced(track) ? 5 : 4;
    for (int n = 1; n <= lines.count(); ++n) {
        const PurchaseLine& l = lines.line(n);
        if (l.empty())
            continue;
        if (auto f = lineCheck(l, n, adetColumn)) {
            failures.push_back(*f);
            break;
        }
    }
    return failures;
}

std::optional<data::Check> refusePurchase(platform::db::ReadHandle reader, Track track, const PurchaseHeader& h,
                                          const PurchaseLines& lines, const PurchaseTotals& totals,
                                          const PurchaseContext& ctx)
{
    if (auto refused = data::firstRefusal(checkInvoice(track, h, lines, totals, QDateTime::currentDateTime())))
        return refused;
    // The supplier and its own account: the movement books to no other.
    if (auto refused = documents::refuseSupplierAccount(reader, h.firma, h.firmaCari, kInputSupplier))
        return refused;
    using documents::Named;
    if (auto refused = documents::missing(reader, Named::Warehouse, ctx.depoRECORDNO))
        return refused;
    for (int n = 1; n <= lines.count(); ++n) {
        const PurchaseLine& l = lines.line(n);
        if (l.empty())
            continue;
        if (auto refused = documents::missing(reader, Named::Goods, l.mal, documents::kInputGrid))
            return refused->at(n, 1);
        for (const WarehouseShare& share : l.shares)
            if (!share.empty())
                if (auto refused = documents::missing(reader, Named::Warehouse, share.depo, documents::kInputGrid))
                    return refused->at(n, 1);
    }
    return std::nullopt;
}

data::Outcome writePurchase(platform::db::Connection& connection, Track track, const PurchaseHeader& h,
                            const PurchaseLines& lines, const PurchaseContext& ctx)
{
    if (lines.track() != track)
        throw std::invalid_argument("writePurchase: lines of the other track");
    data::Outcome result;
    const bool inv = invoiced(track);
    const PurchaseTotals t = recalcTotals(lines, h.costs);
    // Both the header and the account movement carry this very double.
    const double genelToplam = t.genelToplam();
    const QString no = h.faturaNo.trimmed();
    const QDate today = QDate::currentDate();
    try {
        platform::db::UnitOfWork work(connection);
        // The invoice's checks, whoever calls, and the rows it names as
        // they are in this unit.
        if (const auto refused = refusePurchase(work, track, h, lines, t, ctx))
            return data::Outcome::refused(*refused);

        Query head(work, inv ? QStringLiteral(
            "INSERT INTO ALISFATURA (RECORD_CODE, INSERTDATE, USERADI, FIRMARECORDNO, FATURATARIHI, FATURANO, "
            "MASRAF1ADI, MASRAF2ADI, MASRAF1MEBLAG, MASRAF2MEBLAG, MASRAF1KDV, MASRAF2KDV, TOPLAM, ISKONTO, KDV, "
            "GENELTOPLAM, ODENEN, YUVARLAMA, ACIKLAMA) VALUES (%1, :INSERTDATE, :USERADI, :FIRMA, :TARIH, :NO, "
            ":M1ADI, :M2ADI, :M1, :M2, :M1KDV, :M2KDV, :TOPLAM, :ISKONTO, :KDV, :GENEL, 0, 0, :ACIKLAMA) "
            "RETURNING RECORD_NO").arg(data::sql::code(data::kAlisFaturaCode))
                                     : QStringLiteral(
            "INSERT INTO ALISGFATURA (RECORD_CODE, INSERTDATE, USERADI, FIRMARECORDNO, FATURATARIHI, FATURANO, "
            "MASRAF1ADI, MASRAF2ADI, MASRAF1MEBLAG, MASRAF2MEBLAG, TOPLAM, GENELTOPLAM, ODENEN, YUVARLAMA, "
            "ACIKLAMA) VALUES (%1, :INSERTDATE, :USERADI, :FIRMA, :TARIH, :NO, :M1ADI, :M2ADI, :M1, :M2, :TOPLAM, "
            ":GENEL, 0, 0, :ACIKLAMA) RETURNING RECORD_NO").arg(data::sql::code(data::kAlisFaturaCode)));
        head.bind(QStringLiteral("INSERTDATE"), today)
            .bind(QStringLiteral("USERADI"), ctx.user)
            .bind(QStringLiteral("FIRMA"), h.firma)
            .bind(QStringLiteral("TARIH"), h.faturaTarihi)
            .bind(QStringLiteral("NO"), no.toInt())
            .bind(QStringLiteral("M1ADI"), costNameColumn(h.costs[0].adi))
            .bind(QStringLiteral("M2ADI"), costNameColumn(h.costs[1].adi))
            .bind(QStringLiteral("M1"), h.costs[0].meblag)
            .bind(QStringLiteral("M2"), h.costs[1].meblag)
            .bind(QStringLiteral("TOPLAM"), t.TOPLAM)
            .bind(QStringLiteral("GENEL"), genelToplam)
            .bind(QStringLiteral("ACIKLAMA"), h.aciklama);
        if (inv) {
            head.bind(QStringLiteral("M1KDV"), h.costs[0].kdv)
                .bind(QStringLiteral("M2KDV"), h.costs[1].kdv)
                .bind(QStringLiteral("ISKONTO"), t.ISKONTO)
                .bind(QStringLiteral("KDV"), t.kdv);
        }
        head.exec();
        const int key = int(head.asInt(QStringLiteral("RECORD_NO")));

        Query line(work, inv ? QStringLiteral(
            "INSERT INTO ALISKALEM (RECORD_CODE, USERADI, FIRMARECORDNO, ALISFATURARECORDNO, MALRECORDNO, "
            "DEPORECORDNO, FATURATARIHI, SUBE, ADET, FIYAT, NETFIYAT, KDVORANI, ISKONTO1, ISKONTO2, ISKONTO3, TOPLAM, "
            "SARZNUMARASI, IMALTARIHI, SONKULLANMATARIHI, FATURALANANMIKTAR) VALUES (%1, :USERADI, :FIRMA, :KEY, "
            ":MAL, 0, :TARIH, :SUBE, :ADET, :FIYAT, :NET, :KDV, :I1, :I2, :I3, :TOPLAM, :SARZ, :IMAL, :SON, 0) "
            "RETURNING RECORD_NO").arg(data::sql::code(data::kAlisKalemCode))
                                     : QStringLiteral(
            "INSERT INTO ALISGKALEM (RECORD_CODE, USERADI, FIRMARECORDNO, ALISGFATURARECORDNO, MALRECORDNO, "
            "DEPORECORDNO, FATURATARIHI, SUBE, ADET, FIYAT, TOPLAM) VALUES (%1, :USERADI, :FIRMA, :KEY, :MAL, 0, "
            ":TARIH, :SUBE, :ADET, :FIYAT, :TOPLAM) RETURNING RECORD_NO").arg(data::sql::code(data::kAlisKalemCode)));
        const int stockCode = data::code(inv ? data::DepoIslemKind::InvoicedPurchase : data::DepoIslemKind::OrderPurchase);
        const auto stockRow = [&](int ref, int depo, int mal, double adet) {
            documents::DepoPosting stock;
            stock.code = stockCode;
            stock.ref = ref;
            stock.depo = depo;
            stock.mal = mal;
            stock.islemTarihi = h.faturaTarihi;
            stock.adet = adet;
            documents::postDepoIslem(work, stock);
        };

        for (int n = 1; n <= lines.count(); ++n) {
            const PurchaseLine& l = lines.line(n);
            if (l.empty())
                continue;
            line.bind(QStringLiteral("USERADI"), ctx.user)
                .bind(QStringLiteral("FIRMA"), h.firma)
                .bind(QStringLiteral("KEY"), key)
                .bind(QStringLiteral("MAL"), l.mal)
                .bind(QStringLiteral("TARIH"), h.faturaTarihi)
                .bind(QStringLiteral("SUBE"), ctx.sube)
                .bind(QStringLiteral("ADET"), l.adet)
                .bind(QStringLiteral("FIYAT"), l.fiyat)
                .bind(QStringLiteral("TOPLAM"), l.tutar);
            if (inv) {
                line.bind(QStringLiteral("NET"), l.netFiyat)
                    .bind(QStringLiteral("KDV"), l.kdv)
                    .bind(QStringLiteral("I1"), l.isk1)
                    .bind(QStringLiteral("I2"), l.isk2)
                    .bind(QStringLiteral("I3"), l.isk3)
                    .bind(QStringLiteral("SARZ"), l.sarzNo.left(16))
                    .bind(QStringLiteral("IMAL"), dateOrZero(l.imal))
                    .bind(QStringLiteral("SON"), dateOrZero(l.sonKul));
            }
            line.exec();
            const int lineKey = int(line.asInt(QStringLiteral("RECORD_NO")));

            // One in-movement per share with a warehouse, in slot order,
            // then the rest to the default warehouse: the quantity as it
            // stands, never rounded to cents.
            for (const WarehouseShare& s : l.shares)
                if (!s.empty())
                    stockRow(lineKey, s.depo, l.mal, s.adet);
            if (documents::compareQuantities(l.distributed(), l.adet) < 0)
                stockRow(lineKey, ctx.depoRECORDNO, l.mal, l.remaining());
        }

        documents::CariPosting cari;
        cari.code = inv ? data::CariIslemKind::InvoicedPurchase : data::CariIslemKind::OrderPurchase;
        cari.alacakli = h.firmaCari;
        cari.ref1 = key;
        cari.ref2 = h.firma;
        cari.islemTarihi = h.faturaTarihi;
        cari.meblag = genelToplam;
        cari.evrak = no.isEmpty() ? QStringLiteral(" ") : no.left(16);
        cari.aciklama = kAciklama;
        documents::postCariIslem(work, cari, {ctx.user, ctx.sube, today});

        // The cards it books on, held to the commit: none deleted meanwhile.
        std::vector<documents::HeldCard> cards{{documents::Named::Supplier, h.firma},
                                               {documents::Named::Warehouse, ctx.depoRECORDNO}};
        for (int n = 1; n <= lines.count(); ++n)
            if (lines.line(n).mal > 0)
                cards.emplace_back(documents::Named::Goods, lines.line(n).mal);
        if (const auto refused = documents::holdCards(work, std::move(cards)))
            return data::Outcome::refused(*refused);
        work.commit();
        result = data::Outcome::writtenAs(key);
    } catch (const platform::db::DbError& e) {
        result = data::Outcome::failed(e);
    }
    return result;
}

std::optional<SupplierAccount> readSupplierAccount(platform::db::ReadHandle reader, int firma)
{
    // IX_CARI_REF_CODE; the balance beside the account in the same statement.
    Query q(reader, QStringLiteral(
        "SELECT C.RECORD_NO, B.C_BORC, B.C_ALACAK, B.C_BAKIYE, B.C_B_A FROM CARI C "
        "LEFT JOIN CARIBAKIYE(C.RECORD_NO) B ON 1 = 1 "
        "WHERE C.REFERANSRECORDNO = :F AND C.RECORD_CODE = %1 ORDER BY C.RECORD_NO ROWS 1")
        .arg(data::sql::code(data::CariKind::Supplier)));
    q.bind(QStringLiteral("F"), firma);
    q.exec();
    if (q.eof())
        return std::nullopt;
    SupplierAccount a;
    a.cari = int(q.asInt(QStringLiteral("RECORD_NO")));
    a.C_BORC = q.asDouble(QStringLiteral("C_BORC"));
    a.C_ALACAK = q.asDouble(QStringLiteral("C_ALACAK"));
    a.C_BAKIYE = q.asDouble(QStringLiteral("C_BAKIYE"));
    a.C_B_A = q.asString(QStringLiteral("C_B_A")).trimmed();
    return a;
}

double warehouseStock(platform::db::ReadHandle reader, int mal, int depo)
{
    // Warehouse 0 would sum every warehouse: an empty share has no stock.
    if (depo <= 0 || mal <= 0)
        return 0;
    return documents::goodsStock(reader, mal, depo);
}

}  // namespace purchases
