#include "sales/engine/CashSale.h"
#include "data/SeasonGuard.h"
#include "documents/engine/CardHold.h"
#include "data/Vocabularies.h"

#include "documents/Inputs.h"
#include "documents/engine/Postings.h"
#include "documents/engine/WriteChecks.h"
#include "platform/db/UnitOfWork.h"
#include "documents/engine/PaymentRows.h"
#include "platform/text/Money.h"

#include <cmath>

namespace sales {

using platform::db::Query;
using platform::text::compareCents;
using platform::text::roundCents;
using platform::text::toCents;

const QString kTahsilatSatistanFazla = QStringLiteral("Tahsilat Meblağı Satış Toplamından Fazla Olamaz.?");
const QString kTahsilatYok = QStringLiteral("Tahsilat Meblağı Yazılmamış. Peşin Satış  Yapılamaz .?");
const QString kVadeYok = QStringLiteral("Vade Tarihi girilmemiş .?");
const QString kVadeGecmis = QStringLiteral("Vade Tarihi bu günden küçük olmaz .?");
const QString kBorcluYok = QStringLiteral("Borçlunun adını yazmanız gerekiyor ... ");
const QString kMusteriAdiYok = QStringLiteral("Müşteri Adını yazmanız gerekiyor ... ");
const QString kMusteriAdresiYok = QStringLiteral("Müşteri Adresi yazmanız gerekiyor ... ");
const QString kUrunYok = QStringLiteral("Ürünü Seçmelisiniz... ");
const QString kTarlaYok = QStringLiteral("Tarla Türünü Seçmelisiniz... ");
const QString kAlanYok = QStringLiteral("Alanı Girmelisiniz... ");
const QString kCekBankasiYok = QStringLiteral("Çekin Bankasını yazmanız gerekiyor ... ");
const QString kCekNoYok = QStringLiteral("Çekin Numarasını yazmanız gerekiyor ... ");
const QString kPesinMusteriYazilmaz =
    QStringLiteral("Müşterisiz peşin satış bir müşteriye ya da ek hesaba yazılamaz. Kayıt yapılamadı.");

namespace {

using platform::db::kZeroDate;
using platform::db::dateOrZero;
using platform::db::textOrNull;

}  // namespace

// --- prices ----------------------------------------------------------------------

double cashLevelPrice(const documents::GoodsItem& goods, int level)
{
    return goods.SATISFIYATI[size_t(level >= 1 && level <= 4 ? level - 1 : 0)];
}

double discountedPrice(double listPrice, double discount)
{
    if (discount <= 0)
        return listPrice;
    return listPrice - double(platform::text::roundedProduct(listPrice, discount)) / 100;
}

double listPriceOf(double price, double discount)
{
    return discount > 0 ? roundCents(price / (1 - discount / 100)) : price;
}

double cashLineTotal(double quantity, double price)
{
    const double product = quantity * price;
    return roundCents(product);
}

void setCashGoods(documents::GoodsLines& lines, int n, const documents::GoodsItem& goods, int level, double discount, bool keepExtras)
{
    documents::GoodsLine& l = lines.line(n);
    if (!keepExtras && l.goods.RECORD_NO != goods.RECORD_NO) {
        l.pest.clear();
        l.batch.clear();
        l.manufacture = QDate();
        l.expiry = QDate();
    }
    l.goods = goods;
    l.quantity = 1;
    l.listPrice = cashLevelPrice(goods, level);
    l.price = discountedPrice(l.listPrice, discount);
    l.total = l.price;
}

void updateCashLine(documents::GoodsLines& lines, int n, const documents::LineChange& c, double discount)
{
    documents::GoodsLine& l = lines.line(n);
    documents::LineChange rest = c;
    rest.price = 0;
    lines.update(n, rest);
    if (c.price > 0 && c.price != l.price) {
        l.price = c.price;
        l.listPrice = listPriceOf(c.price, discount);
    }
    l.total = cashLineTotal(l.quantity, l.price);
}

void applyDiscount(documents::GoodsLines& lines, double discount)
{
    for (int n = 1; n <= lines.count(); ++n) {
        documents::GoodsLine& l = lines.line(n);
        if (l.empty())
            continue;
        l.price = discountedPrice(l.listPrice, discount);
        l.total = cashLineTotal(l.quantity, l.price);
    }
}

double changeOf(double received, double amount) { return roundCents(received - amount); }

// --- checks ----------------------------------------------------------------------

data::Checks validateCashSale(const CashSale& sale, const documents::GoodsLines& lines, const QDate& today)
{
    using data::Check;
    data::Checks checks;
    auto stop = [&](const QString& text, const QString& input) {
        checks.push_back(Check::error(text, input));
        return checks;
    };

    for (int n = 1; n <= lines.count(); ++n) {
        const documents::GoodsLine& l = lines.line(n);
        if (!l.empty() && l.batch.trimmed().isEmpty())
            return {batchMissing(lines, n)};
    }
    // A quantity or price that is not a figure above 0 stops everything too.
    if (const auto refused = documents::refuseGoodsLine(lines, documents::kInputGrid, documents::kSaleQuantityColumn,
                                                        documents::kSalePriceColumn))
        return {*refused};
    const SlipHeader& h = sale.header;
    if (!h.fisTarihi.isValid() || h.fisTarihi < kZeroDate)
        checks.push_back(Check::focusOnly(documents::kInputSlipDate));
    else if (const auto refused = documents::refuseDocumentDate(h.fisTarihi, documents::kInputSlipDate))
        checks.push_back(*refused);
    if (!lines.anyGoods())
        checks.push_back(Check::focusOnly(documents::kInputGrid));
    if (auto refused = data::refuseOptionalDate(h.receteTarih, data::kReceteTarihi, documents::kInputPrescriptionDate))
        return stop(refused->text, documents::kInputPrescriptionDate);
    // A customer's sale books to one of its sub-accounts.
    if (!sale.walkIn && h.ekHesap <= 0)
        return stop(documents::kEkHesapBulunamadi, {});

    const CashPayment& p = sale.payment;
    if (!documents::finiteAmount(p.amount))
        return stop(kTahsilatYok, kInputAmount);
    if (compareCents(p.amount, lines.total()) > 0)
        return stop(kTahsilatSatistanFazla, kInputAmount);
    if (toCents(p.amount) <= 0)
        return stop(kTahsilatYok, kInputAmount);
    if (p.kind == PaymentKind::Post && p.postBanka < 1)
        return stop(documents::kPostBankasiYok, kInputPostBank);

    if (p.kind == PaymentKind::Cek || p.kind == PaymentKind::Senet) {
        if (!p.vade.isValid() || p.vade <= kZeroDate)
            return stop(kVadeYok, documents::kInputDueDate);
        if (p.vade < today)
            return stop(kVadeGecmis, documents::kInputDueDate);
        if (!documents::documentDate(p.vade))
            return stop(documents::kTarihAraligi, documents::kInputDueDate);
        if (p.borclu.trimmed().isEmpty())
            return stop(kBorcluYok, kInputDebtor);
        // A customer's own name and address stand for the walk-in buyer's.
        if (sale.walkIn && sale.pesinAdi.trimmed().isEmpty())
            return stop(kMusteriAdiYok, kInputBuyerName);
        if (sale.walkIn && sale.pesinAdres.trimmed().isEmpty())
            return stop(kMusteriAdresiYok, kInputBuyerAddress);
        if (h.urun.trimmed().isEmpty())
            return stop(kUrunYok, documents::kInputCrop);
        if (h.tarlaTur < 0)
            return stop(kTarlaYok, documents::kInputFieldKind);
        if (toCents(h.alan) <= 0)
            return stop(kAlanYok, documents::kInputArea);
    }
    if (p.kind == PaymentKind::Cek) {
        if (p.banka.trimmed().isEmpty())
            return stop(kCekBankasiYok, kInputBank);
        if (p.evrak.trimmed().isEmpty())
            return stop(kCekNoYok, kInputDocumentNo);
    }
    return checks;
}

// --- writing ---------------------------------------------------------------------

data::Outcome writeCashSale(platform::db::Connection& connection, const CashSale& sale, const documents::GoodsLines& lines,
                            const CashContext& ctx)
{
    data::Outcome result;
    const SlipHeader& h = sale.header;
    const CashPayment& p = sale.payment;
    const double total = lines.total();
    const double amount = roundCents(p.amount);
    const QDate today = QDate::currentDate();
    // The sale's checks, whoever calls: these very values are written.
    if (const auto refused = data::firstRefusal(validateCashSale(sale, lines, today)))
        return data::Outcome::refused(*refused);
    try {
        platform::db::UnitOfWork work(connection);
        // What the sale names, as the books hold it in this unit.
        using documents::Named;
        std::optional<data::Check> refused;
        if (!sale.walkIn)
            refused = documents::refuseSubAccount(work, h.musteri, h.ekHesap);
        else if (h.musteri != 0 || h.ekHesap != 0)
            refused = data::Check::error(kPesinMusteriYazilmaz);
        // A sub-account closed at season end takes no new sale.
        if (!refused && !sale.walkIn && data::subAccountClosed(work, h.ekHesap))
            refused = data::seasonEndedRefusal(kSezonSonu);
        if (!refused)
            refused = documents::refuseSaleAgent(work, sale.walkIn ? 0 : h.ekHesap, h.komisyoncu);
        if (!refused)
            refused = documents::missingGoods(work, lines, documents::kInputGrid, 1);
        if (!refused)
            refused = documents::missing(work, Named::Warehouse, ctx.depo);
        if (!refused && p.kind == PaymentKind::Nakit)
            refused = documents::missing(work, Named::Account, ctx.kasaCari);
        if (!refused && p.kind == PaymentKind::Post)
            refused = documents::refusePostBank(work, p.postBanka, kInputPostBank);
        if (refused)
            return data::Outcome::refused(*refused);

        const int slipNo = insertSlipHeader(work, h, ctx.user, kZeroDate);

        const bool paper = p.kind == PaymentKind::Cek || p.kind == PaymentKind::Senet;
        Query col(work, QStringLiteral(
            "INSERT INTO EKHESAPTAHSILAT (RECORD_CODE, RECORD_DATETIME, INSERTDATE, SUBE, USERADI, MUSTERIRECORDNO, "
            "EKHESAPRECORDNO, KOMISYONCURECORDNO, DEVIRKODU, KASACARIRECORDNO, TAHSILATTURU, FISTARIHI, MEBLAG, "
            "ISKONTO, DAGITILANMEBLAG, ACIKLAMA, EVRAK, FISVADESI, BANKA, BORCLU) VALUES (%1, CURRENT_TIMESTAMP, "
            ":INSERTDATE, :SUBE, :USERADI, :M, :E, :K, %2, :KASA, :TUR, :FISTARIHI, :MEBLAG, :ISKONTO, :MEBLAG, "
            ":ACIKLAMA, :EVRAK, :FISVADESI, :BANKA, :BORCLU) RETURNING RECORD_NO")
            .arg(data::sql::code(data::EkHesapTahsilatKind::Desk), data::sql::code(data::DevirKodu::Normal)));
        col.bind(QStringLiteral("INSERTDATE"), today)
            .bind(QStringLiteral("SUBE"), ctx.sube)
            .bind(QStringLiteral("USERADI"), ctx.user)
            .bind(QStringLiteral("M"), h.musteri)
            .bind(QStringLiteral("E"), h.ekHesap)
            .bind(QStringLiteral("K"), h.komisyoncu)
            .bind(QStringLiteral("KASA"), p.kind == PaymentKind::Nakit ? ctx.kasaCari : 0)
            .bind(QStringLiteral("TUR"), int(p.kind))
            .bind(QStringLiteral("FISTARIHI"), h.fisTarihi)
            .bind(QStringLiteral("MEBLAG"), total)
            .bind(QStringLiteral("ISKONTO"), roundCents(total - amount))
            .bind(QStringLiteral("ACIKLAMA"), QStringLiteral("Peşin Satış Tahsilatı "))
            .bind(QStringLiteral("EVRAK"), textOrNull(p.evrak))
            .bind(QStringLiteral("FISVADESI"), paper && p.vade.isValid() ? QVariant(p.vade) : QVariant())
            .bind(QStringLiteral("BANKA"), p.kind == PaymentKind::Cek ? textOrNull(p.banka) : QVariant())
            .bind(QStringLiteral("BORCLU"), paper ? textOrNull(p.borclu) : QVariant());
        col.exec();
        const int collectionNo = int(col.asInt(QStringLiteral("RECORD_NO")));

        documents::PaymentRow row;
        row.kind = int(p.kind);
        row.collectionNo = collectionNo;
        row.musteri = h.musteri;
        row.fisTarihi = h.fisTarihi;
        row.amount = amount;
        row.kasaCari = ctx.kasaCari;
        row.cashAciklama = QStringLiteral("Peşin Satış İşlemi");
        row.vade = p.vade;
        row.evrak = p.evrak;
        row.banka = p.kind == PaymentKind::Cek ? p.banka : QString();
        row.borclu = p.borclu;
        row.paperAciklama = QStringLiteral("Peşin Satış İşlemi");
        row.postBanka = p.postBanka;
        if (!documents::writePaymentRow(work, row, {ctx.user, ctx.sube}))   // its bank gone meanwhile
            return data::Outcome::refused(data::Check::error(documents::kPostBankasiYok, kInputPostBank));

        if (sale.walkIn) {
            Query buyer(work, QStringLiteral(
                "INSERT INTO PESIN (PESIN_SATISFIS_NO, PESIN_ADI, PESIN_ADRES) VALUES (:F, :ADI, :ADRES)"));
            buyer.bind(QStringLiteral("F"), slipNo)
                .bind(QStringLiteral("ADI"), textOrNull(sale.pesinAdi))
                .bind(QStringLiteral("ADRES"), textOrNull(sale.pesinAdres));
            buyer.execute();
        }

        Query line(work, QStringLiteral(
            "INSERT INTO SATISKALEM (RECORD_CODE, USERADI, MUSTERIRECORDNO, EKHESAPRECORDNO, KOMISYONCURECORDNO, "
            "SATISFISRECORDNO, DEPORECORDNO, ISLEMTARIHI, VADETARIHI, SUBE, IADEMIKTARI, VADEFARKITOPLAMI, DEVIRKODU, "
            "PESIN, FATURALANMISMALMIKTARI, FATURA_KALEM_RECORD_NO, MALRECORDNO, ADET, FIYAT, TOPLAM, ESKIFIYAT, "
            "ILKSATISFIYATI, TAHSILATTOPLAMI, ZARARLI, SARZNUMARASI, IMALTARIHI, SONKULLANIMTARIHI, GONDERMENUMARASI) "
            "VALUES (%1, :USERADI, :M, :E, :K, :F, :DEPO, :ISLEMTARIHI, :VADETARIHI, :SUBE, 0, 0, %2, %3, :FMM, :FKR, "
            ":MAL, :ADET, :FIYAT, :TOPLAM, :FIYAT, :FIYAT, :TOPLAM, :ZARARLI, :SARZ, :IMAL, :SON, 0) "
            "RETURNING RECORD_NO")
            .arg(data::sql::code(data::kSatisFisCode), data::sql::code(data::DevirKodu::Normal),
                 data::sql::code(data::kSatisKalemPesin)));
        Query share(work, QStringLiteral(
            "INSERT INTO TAHSILATKALEM (RECORD_CODE, RECORD_DATETIME, TAHSILATRECORDNO, SATISKALEMRECORDNO, "
            "TAHSILATTARIHI, MEBLAG, VADEFARKI, DEVIRKODU) VALUES (%1, CURRENT_TIMESTAMP, :T, :S, :TARIH, :MEBLAG, 0, %2)")
            .arg(data::sql::code(data::kTahsilatKalemCode), data::sql::code(data::DevirKodu::Normal)));
        for (int n = 1; n <= lines.count(); ++n) {
            const documents::GoodsLine& l = lines.line(n);
            if (l.empty())
                continue;
            const bool mark = sale.walkIn && sale.yazarKasa && l.goods.faturasiz == 0;
            line.bind(QStringLiteral("USERADI"), ctx.user)
                .bind(QStringLiteral("M"), h.musteri)
                .bind(QStringLiteral("E"), h.ekHesap)
                .bind(QStringLiteral("K"), h.komisyoncu)
                .bind(QStringLiteral("F"), slipNo)
                .bind(QStringLiteral("DEPO"), ctx.depo)
                .bind(QStringLiteral("ISLEMTARIHI"), h.fisTarihi)
                .bind(QStringLiteral("VADETARIHI"), kZeroDate)
                .bind(QStringLiteral("SUBE"), ctx.sube)
                .bind(QStringLiteral("FMM"), mark ? -2.0 : 0.0)
                .bind(QStringLiteral("FKR"), mark ? QVariant(-2) : QVariant())
                .bind(QStringLiteral("MAL"), l.goods.RECORD_NO)
                .bind(QStringLiteral("ADET"), l.quantity)
                .bind(QStringLiteral("FIYAT"), l.price)
                .bind(QStringLiteral("TOPLAM"), roundCents(l.total))
                .bind(QStringLiteral("ZARARLI"), l.pest.isEmpty() ? QStringLiteral(".") : l.pest)
                .bind(QStringLiteral("SARZ"), l.batch)
                .bind(QStringLiteral("IMAL"), dateOrZero(l.manufacture))
                .bind(QStringLiteral("SON"), dateOrZero(l.expiry));
            line.exec();
            share.bind(QStringLiteral("T"), collectionNo)
                .bind(QStringLiteral("S"), int(line.asInt(QStringLiteral("RECORD_NO"))))
                .bind(QStringLiteral("TARIH"), h.fisTarihi)
                .bind(QStringLiteral("MEBLAG"), l.total);
            share.execute();
        }
        // The cards it books on, held to the commit: none deleted meanwhile,
        // the sub-account not closed by a season end meanwhile.
        std::vector<documents::HeldCard> cards = documents::goodsCards(lines);
        cards.insert(cards.end(), {{Named::Customer, h.musteri}, {Named::SubAccount, h.ekHesap},
                                   {Named::Warehouse, ctx.depo}});
        if (const auto refusal = documents::holdCards(work, std::move(cards), data::seasonEndedRefusal(kSezonSonu)))
            return data::Outcome::refused(*refusal);
        work.commit();
        result = data::Outcome::writtenAs(slipNo);
        result.otherKey = collectionNo;
    } catch (const platform::db::DbError& e) {
        data::failWith(result, e);
    }
    return result;
}

}  // namespace sales
