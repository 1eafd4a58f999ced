#include "purchases/engine/SupplierReturn.h"
#include "data/Vocabularies.h"
#include "documents/engine/Postings.h"
#include "documents/engine/WriteChecks.h"

#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "platform/text/NumberFormat.h"
#include "documents/engine/DetailWrites.h"
#include "documents/engine/InvoiceRows.h"
#include "documents/engine/PurchaseAllocation.h"
#include "documents/engine/CardHold.h"

#include <cmath>

namespace purchases {

using platform::db::Query;
using platform::db::ReadHandle;
using platform::db::Transaction;
using platform::text::Format;
using platform::text::formatFloat;

const QString kFirmaAdiGerekli = QStringLiteral("Firma adını girmeniz Gerekmektedir.?");
const QString kFirmaAdresiGerekli = QStringLiteral("Firma adresini girmeniz gerekmektdir. ");
const QString kFirmaSehriGerekli = QStringLiteral("Firma adresin ait olduğu Şehiri girmeniz gerekmektdir. ");
const QString kFirmaVergiDairesiYok = QStringLiteral("Firma Vergi Dairesini Girmediniz. ");
const QString kFirmaVergiNoYok = QStringLiteral("Firma Vergi Numarasını Girmediniz. ");
const QString kTarihCokKucuk = QStringLiteral("Fatura Tarihini çok küçük girdiniz.?");
const QString kIadeTarihYok = QStringLiteral("Fatura Tarihini girmediniz.?");
const QString kFirmayaIadeFaturasi = QStringLiteral("Firmaya İade Faturası");

namespace {

using platform::text::roundCents;

void valueLine(ReturnInvoiceLine& line)
{
    line.tutar = roundCents(line.adet * line.fiyat);
}

}  // namespace

// --- the lines ------------------------------------------------------------------------

void setReturnGoods(ReturnInvoiceLine& line, const documents::GoodsItem& goods)
{
    line.goods = goods;
}

void setReturnQuantity(ReturnInvoiceLine& line, double typed)
{
    if (typed > 0)
        line.adet = typed;
    valueLine(line);
}

void setReturnPrice(ReturnInvoiceLine& line, double typed)
{
    if (typed > 0) {
        line.kdvliFiyat = typed + typed * line.goods.KDVORANI / 100;
        line.fiyat = typed;
    }
    valueLine(line);
}

void repriceReturnLines(ReturnInvoiceLines& lines)
{
    for (int n = 1; n <= kReturnLines; ++n) {
        ReturnInvoiceLine& l = lines[size_t(n)];
        l.fiyat = roundCents(l.kdvliFiyat / (1 + l.goods.KDVORANI / 100));
        l.tutar = l.adet * l.fiyat;
    }
}

ReturnTotals returnTotals(const ReturnInvoiceLines& lines)
{
    // The sums of the lines' own figures, each line in cents as any
    // invoice's (its VAT Round(amount x rate) / 100 on the amount in cents,
    // as a purchase words the same line).
    qint64 toplam = 0, kdv = 0;
    for (int n = 1; n <= kReturnLines; ++n) {
        const ReturnInvoiceLine& l = lines[size_t(n)];
        const documents::InvoiceLineMoney m = documents::invoiceLineMoney(l.tutar, 0, 0, l.goods.KDVORANI);
        toplam += m.tutar;
        kdv += m.kdv;
    }
    ReturnTotals t;
    t.toplam = documents::invoiceAmount(toplam);
    t.kdv = documents::invoiceAmount(kdv);
    t.genelToplam = documents::invoiceAmount(toplam + kdv);
    return t;
}

std::array<QString, 7> returnLineCells(const ReturnInvoiceLine& l)
{
    if (!l.hasGoods())
        return {};
    const auto right = [](const QString& mask, const char* width, double v) {
        return Format(QString::fromLatin1(width), {formatFloat(mask, v)});
    };
    return {l.goods.BARKOD,
            l.goods.ID,
            Format(QStringLiteral("%-24s"), {l.goods.ADI}),
            right(QString::fromLatin1(platform::text::kQuantityMask), "%7s", l.adet),
            right(QStringLiteral(",0"), "%3s", l.goods.KDVORANI),
            right(QStringLiteral(",0.#####"), "%20s", l.fiyat),
            right(QStringLiteral(",0.00"), "%20s", l.tutar)};
}

// --- reads ----------------------------------------------------------------------------

std::optional<ReturnSupplier> readReturnSupplier(ReadHandle reader, int firma)
{
    // PK_FIRMA, IX_CARI_REF_CODE; the balance beside the account.
    Query q(reader, QStringLiteral(
        "SELECT F.RECORD_CODE, F.RECORD_ID, F.ID, F.ADI, F.ADRES, F.ILCE, F.SEHIR, F.VERGIDAIRESI, F.VERGINO,"
        " F.ACIKLAMA, C.RECORD_NO AS RECORD_NO1, B.C_BAKIYE, B.C_B_A"
        " FROM FIRMA F JOIN CARI C ON C.REFERANSRECORDNO = F.RECORD_NO AND C.RECORD_CODE = %1"
        " LEFT JOIN CARIBAKIYE(C.RECORD_NO) B ON 1 = 1"
        " WHERE F.RECORD_NO = :REC AND F.RECORD_CODE > 0 ORDER BY C.RECORD_NO ROWS 1")
        .arg(data::sql::code(data::CariKind::Supplier)));
    q.bind(QStringLiteral("REC"), firma);
    q.exec();
    if (q.eof())
        return std::nullopt;
    ReturnSupplier s;
    s.recordNo = firma;
    s.RECORD_CODE = int(q.asInt(QStringLiteral("RECORD_CODE")));
    s.RECORD_ID = int(q.asInt(QStringLiteral("RECORD_ID")));
    s.ID = q.asString(QStringLiteral("ID"));
    s.ADI = q.asString(QStringLiteral("ADI"));
    s.ADRES = q.asString(QStringLiteral("ADRES"));
    s.ILCE = q.asString(QStringLiteral("ILCE"));
    s.SEHIR = q.asString(QStringLiteral("SEHIR"));
    s.VERGIDAIRESI = q.asString(QStringLiteral("VERGIDAIRESI"));
    s.VERGINO = q.asString(QStringLiteral("VERGINO"));
    s.ACIKLAMA = q.asString(QStringLiteral("ACIKLAMA"));
    s.cari = int(q.asInt(QStringLiteral("RECORD_NO1")));
    s.C_BAKIYE = q.asDouble(QStringLiteral("C_BAKIYE"));
    s.C_B_A = q.asString(QStringLiteral("C_B_A")).trimmed();
    return s;
}

QString supplierBalanceText(const ReturnSupplier& s)
{
    const QString amount = Format(QStringLiteral("%0.2n"), {s.C_BAKIYE});
    return s.C_B_A == QLatin1String("A") ? QStringLiteral("(A) ") + amount : amount;
}

ReturnGoodsInfo readReturnGoodsInfo(ReadHandle reader, const documents::GoodsItem& goods)
{
    ReturnGoodsInfo info;
    if (goods.RECORD_NO <= 0)
        return info;
    // NdxAlisKalemMal, NdxSatisFaturaKalemMal: the invoiced purchases, the
    // invoiced sales and returns, and the newest purchase line.
    Query q(reader, QStringLiteral(
        "SELECT (SELECT SUM(ADET) FROM ALISKALEM WHERE MALRECORDNO = :MAL AND RECORD_CODE = %1) AS P,"
        " (SELECT SUM(ADET) FROM SATISFATURAKALEM WHERE MALRECORDNO = :MAL AND RECORD_CODE >= %2) AS I,"
        " L.FIYAT, L.KDVORANI"
        " FROM RDB$DATABASE LEFT JOIN (SELECT FIRST 1 FIYAT, KDVORANI FROM ALISKALEM WHERE MALRECORDNO = :MAL"
        " ORDER BY FATURATARIHI DESC) L ON 1 = 1")
        .arg(data::sql::code(data::kAlisKalemCode), data::sql::code(data::SatisFaturaKind::SalesInvoice)));
    q.bind(QStringLiteral("MAL"), goods.RECORD_NO);
    q.exec();
    const double p = std::max(0.0, q.asDouble(QStringLiteral("P")));
    const double i = std::max(0.0, q.asDouble(QStringLiteral("I")));
    info.stock = p + goods.DEVIRMIKTARI - i;
    const double fiyat = q.asDouble(QStringLiteral("FIYAT"));
    if (fiyat > 0) {
        info.sonAlisFiyati = fiyat;
        info.kdvliSonAlisFiyati = fiyat + fiyat * q.asDouble(QStringLiteral("KDVORANI")) / 100;
    }
    return info;
}

// --- the save -------------------------------------------------------------------------

namespace {

// The serial another invoice holds: told at the serial, and the checks end.
documents::InvoiceCheck serialTaken()
{
    return {documents::detail::message(documents::kSeriNoMevcut, data::CheckKind::Confirmation), documents::InvoiceFocus::Serial};
}

}  // namespace

data::Checks validateSupplierReturn(ReadHandle reader, const SupplierReturnHeader& header,
                                                 const ReturnInvoiceLines& lines, const documents::InvoiceCheckSettings& settings,
                                                 const QDateTime& now)
{
    std::vector<documents::InvoiceCheck> checks;
    const auto error = [](const QString& text) {
        return documents::detail::yesMessage(text);
    };
    // The zero date of the system: 30.12.1899.
    const QDate zero(1899, 12, 30);
    if (returnTotals(lines).toplam == 0 && documents::noGoodsLines(lines, kReturnLines))
        checks.push_back({error(documents::kKalemYokFatura), documents::InvoiceFocus::Grid});
    else if (header.seriNo == 0)
        checks.push_back({error(documents::kSeriNoYok), documents::InvoiceFocus::Grid});
    else if (header.faturaTarihi.isValid() && header.faturaTarihi > now.date())
        checks.push_back({error(documents::kTarihIleride), documents::InvoiceFocus::Date});
    else if (header.faturaTarihi.isValid() && header.faturaTarihi < documents::kFirstDocumentDate
             && header.faturaTarihi != zero)
        checks.push_back({error(kTarihCokKucuk), documents::InvoiceFocus::Date});
    else if (!header.faturaTarihi.isValid() || header.faturaTarihi == zero)
        checks.push_back({error(kIadeTarihYok), documents::InvoiceFocus::Date});
    else if (settings.dateCheck && settings.newest.exists && header.faturaTarihi < settings.newest.faturaTarihi)
        checks.push_back({error(documents::kTarihGeride), documents::InvoiceFocus::Date});
    else if (header.adi.isEmpty())
        checks.push_back({error(kFirmaAdiGerekli), documents::InvoiceFocus::Name});
    else if (header.adres.isEmpty())
        checks.push_back({error(kFirmaAdresiGerekli), documents::InvoiceFocus::Address});
    else if (header.sehir.isEmpty())
        checks.push_back({error(kFirmaSehriGerekli), documents::InvoiceFocus::City});
    else if (header.vergiDairesi.isEmpty())
        checks.push_back({error(kFirmaVergiDairesiYok), documents::InvoiceFocus::TaxOffice});
    else if (header.vergiNo.isEmpty())
        checks.push_back({error(kFirmaVergiNoYok), documents::InvoiceFocus::TaxNumber});
    else if (documents::serialExists(reader, header.seriNo)) {
        checks.push_back(serialTaken());
        return documents::toChecks(checks);
    }
    const size_t before = checks.size();
    documents::checkInvoiceLines(lines, kReturnLines, checks, error);
    // The line's own figures beside its quantity and price: below 0 or not a number.
    const auto bad = [](double x) { return !documents::finiteAmount(x) || x < 0; };
    for (int n = 1; n <= kReturnLines && checks.size() == before; ++n) {
        const ReturnInvoiceLine& l = lines[size_t(n)];
        if (l.hasGoods() && (bad(l.kdvliFiyat) || bad(l.tutar)))
            checks.push_back({error(documents::kMeblagGecersiz), documents::InvoiceFocus::Price, n});
        // The totals add the lines' amounts, the lines store quantity times
        // price: the two must be one figure.
        else if (l.hasGoods() && !documents::amountOfLine(l.tutar, l.adet, l.fiyat))
            checks.push_back({error(documents::kToplamUyusmuyor), documents::InvoiceFocus::Price, n});
    }
    return documents::toChecks(checks);
}

data::Outcome writeSupplierReturn(platform::db::Connection& connection, const SupplierReturnHeader& header,
                                  const ReturnInvoiceLines& lines, const documents::InvoiceContext& context)
{
    const ReturnTotals totals = returnTotals(lines);
    const data::Check taken = toCheck(serialTaken());
    return documents::invoiceUnit(connection, [&](Transaction& work, data::Outcome& r) {
        // The window's checks, whoever calls, on the books as they are in
        // this unit (the serial another invoice holds among them).
        documents::InvoiceCheckSettings settings;
        settings.dateCheck = context.dateCheck;
        settings.newest = documents::newestInvoiceByDate(work);
        const QDateTime now = context.now.isValid() ? context.now : QDateTime::currentDateTime();
        std::optional<data::Check> refused =
            data::firstRefusal(validateSupplierReturn(work, header, lines, settings, now));
        if (!refused)
            refused = documents::missing(work, documents::Named::Supplier, header.firma);
        if (!refused)
            refused = documents::missing(work, documents::Named::Warehouse, header.depo);
        for (int n = 1; n <= kReturnLines && !refused; ++n)
            if (lines[size_t(n)].hasGoods())
                if (auto missing = documents::missing(work, documents::Named::Goods, lines[size_t(n)].goods.RECORD_NO,
                                                      documents::kInputGrid))
                    refused = missing->at(n, 1);
        if (refused) {
            r = data::Outcome::refused(*refused);
            return false;
        }
        const int cari = documents::ownedAccount(work, header.firma, data::CariKind::Supplier);
        if (cari <= 0) {
            r = data::Outcome::refused(data::Check::error(documents::kFirmaCariYok));
            return false;
        }
        const auto orBlank = [](const QString& s) { return s.isEmpty() ? QStringLiteral(" ") : s; };
        documents::HeaderRow h;
        h.code = data::code(data::SatisFaturaKind::SupplierReturnInvoice);
        h.musteri = header.firma;
        h.adi = header.adi;
        h.adres = header.adres;
        h.ilce = orBlank(header.ilce);
        h.sehir = header.sehir;
        h.vergiDairesi = orBlank(header.vergiDairesi);
        h.vergiNo = orBlank(header.vergiNo);
        h.ciftciBelgeNo = QStringLiteral(" ");
        h.babaAdi = QStringLiteral(" ");
        h.aciklama = header.aciklama;
        h.faturaTarihi = header.faturaTarihi;
        h.seriNo = header.seriNo;
        h.toplam = totals.toplam;
        h.kdv = totals.kdv;
        h.genelToplam = totals.genelToplam;
        r.key = insertHeader(work, h, context);

        documents::CariPosting cariIslem;
        cariIslem.code = data::CariIslemKind::ReturnInvoice;
        cariIslem.borclu = cari;
        cariIslem.ref1 = r.key;
        cariIslem.ref2 = header.firma;
        cariIslem.islemTarihi = header.faturaTarihi;
        cariIslem.meblag = totals.genelToplam;
        cariIslem.evrak = header.evrak.left(16);
        cariIslem.aciklama = kFirmayaIadeFaturasi;
        documents::postCariIslem(work, cariIslem, {context.user, context.sube, context.today});

        for (int n = 1; n <= kReturnLines; ++n) {
            const ReturnInvoiceLine& line = lines[size_t(n)];
            if (!line.hasGoods())
                continue;
            documents::LineRow l;
            l.code = data::code(data::SatisFaturaKind::SupplierReturnInvoice);
            l.mal = line.goods.RECORD_NO;
            l.adet = line.adet;
            l.fiyat = line.fiyat;
            l.kdvOrani = line.goods.KDVORANI;
            l.adi = line.goods.ADI.left(40);
            const int lineNo = insertLine(work, r.key, header.firma, header.faturaTarihi, l, context);
            // Quantity beyond the open purchase lines stays unallocated.
            if (!documents::allocateToPurchaseLines(work, l.mal, line.adet, l.code,
                                                    {lineNo, header.faturaTarihi, context.user})) {
                r = data::Outcome::refused(data::Check::error(documents::kAlisKalemiBaskaFaturada));
                return false;
            }
            // The goods leave the warehouse.
            documents::DepoPosting stock;
            stock.code = data::code(data::DepoIslemKind::InvoicedSupplierReturn);
            stock.yon = data::GirisCikis::Out;
            stock.ref = lineNo;
            stock.depo = header.depo;
            stock.mal = l.mal;
            stock.islemTarihi = header.faturaTarihi;
            stock.adet = line.adet;
            documents::postDepoIslem(work, stock);
        }
        // The cards it books on, held to the commit: none deleted meanwhile.
        std::vector<documents::HeldCard> cards{{documents::Named::Supplier, header.firma},
                                               {documents::Named::Warehouse, header.depo}};
        for (int n = 1; n <= kReturnLines; ++n)
            if (lines[size_t(n)].hasGoods())
                cards.emplace_back(documents::Named::Goods, lines[size_t(n)].goods.RECORD_NO);
        if (const auto refusedCard = documents::holdCards(work, std::move(cards))) {
            r = data::Outcome::refused(*refusedCard);
            return false;
        }
        return true;
    }, taken);
}

}  // namespace purchases
