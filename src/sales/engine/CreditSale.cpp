#include "sales/engine/CreditSale.h"

#include "data/SeasonGuard.h"
#include "documents/engine/CardHold.h"
#include "data/Vocabularies.h"

#include "documents/Inputs.h"
#include "documents/engine/WriteChecks.h"
#include "platform/db/Database.h"
#include "platform/db/UnitOfWork.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"

namespace sales {

using platform::db::Query;

const QString kSarzYok = QStringLiteral(" Şarz numarasını vermemişsiniz...");

data::Check batchMissing(const documents::GoodsLines& lines, int line)
{
    // Which line lacks it, by its number and goods, and the cursor on its cell.
    const QString name = lines.line(line).goods.ADI.trimmed();
    QString where = QStringLiteral("\n\r%1. satır").arg(line);
    if (!name.isEmpty())
        where += QStringLiteral(": ") + name;
    return data::Check::warning(kSarzYok + where, documents::kInputGrid).at(line, documents::kSaleBatchColumn);
}
const QString kSezonSonu = QStringLiteral(
    "Bu Ek Hesaba SEZON SONU İşlemi Yapılmıştır. Satış İşleminden Çıkmanız Gerekmektedir. .!");
const QString kEksikBilgi = QStringLiteral(
    "İşlem tarihi boş bırakılamaz, vade tarihi işlem tarihinden küçük olamaz\r\n"
    "ve/veya satış kalemlerinde eksik bilginiz var.!");
const QString kYeniSatisKaydedildi = QStringLiteral("Yeni Satış Kaydedildi.\r\nYeni Satış Fiş NO : %s");
const QString kVadeUzun = QStringLiteral("Fiş Tarihi ile Vade tarihi arası 1000 günden fazla olamaz.!");

namespace {

using platform::db::dateOrNull;
using platform::db::dateOrZero;

}  // namespace

InvoiceMode invoiceModeOf(const QString& faturaIslem)
{
    if (faturaIslem == QLatin1String("FATURA"))
        return InvoiceMode::Fatura;
    if (faturaIslem == QLatin1String("YAZARKASA"))
        return InvoiceMode::YazarKasa;
    return InvoiceMode::None;
}

namespace {

// Open debt of the sale lines whose column (an indexed key of SATISKALEM)
// holds the number.
double openDebt(platform::db::ReadHandle reader, const QString& column, int key)
{
    Query q(reader, QStringLiteral("SELECT SUM(TOPLAM) - SUM(TAHSILATTOPLAMI) AS BORC FROM SATISKALEM WHERE ") +
                        column + QStringLiteral(" = :K AND RECORD_CODE + 0 = %1").arg(data::sql::code(data::kSatisFisCode)));
    q.bind(QStringLiteral("K"), key);
    q.exec();
    return q.asDouble(QStringLiteral("BORC"));
}

}  // namespace

double openDebtOfCustomer(platform::db::ReadHandle reader, int musteri)
{
    return openDebt(reader, QStringLiteral("MUSTERIRECORDNO"), musteri);   // NdxSatisKalemMusteri
}

double openDebtOfSubAccount(platform::db::ReadHandle reader, int ekHesap)
{
    return openDebt(reader, QStringLiteral("EKHESAPRECORDNO"), ekHesap);   // NdxSatisKalemEkHesap
}

data::Checks validateSlip(platform::db::ReadHandle reader, const SlipHeader& h,
                              const documents::GoodsLines& lines, bool satisRisk)
{
    using data::Check;
    data::Checks checks;

    // The first goods line that needs a batch and has none stops everything.
    for (int n = 1; n <= lines.count(); ++n) {
        const documents::GoodsLine& l = lines.line(n);
        if (!l.empty() && l.goods.LISTE_SEKLI != data::code(data::ListeSekli::NotListed) && l.batch.trimmed().isEmpty()) {
            checks.push_back(batchMissing(lines, n));
            return checks;
        }
    }

    // A quantity or price that is not a figure above 0 stops everything too.
    if (const auto refused = documents::refuseGoodsLine(lines, documents::kInputGrid, documents::kSaleQuantityColumn,
                                                        documents::kSalePriceColumn)) {
        checks.push_back(*refused);
        return checks;
    }

    // Dates and lines, told after the season check; each fault moves the
    // focus, the last one keeps it.  A date is a document's (1900 to 2099).
    bool datesOk = true;
    if (!documents::documentDate(h.fisTarihi)) {
        checks.push_back(Check::focusOnly(documents::kInputSlipDate));
        datesOk = false;
    }
    if (h.fisVadesi.isValid()
        && (!documents::documentDate(h.fisVadesi) || (h.fisTarihi.isValid() && h.fisVadesi <= h.fisTarihi))) {
        checks.push_back(Check::focusOnly(documents::kInputDueDate));
        datesOk = false;
    }
    if (!lines.anyGoods()) {
        checks.push_back(Check::focusOnly(documents::kInputGrid));
        datesOk = false;
    }

    // The customer, its sub-account and the goods as they are now.
    if (auto refused = documents::refuseSubAccount(reader, h.musteri, h.ekHesap)) {
        checks.push_back(*refused);
        return checks;
    }
    if (auto refused = documents::missingGoods(reader, lines, documents::kInputGrid, 1)) {
        checks.push_back(*refused);
        return checks;
    }

    // The sub-account read again: closed at season end meanwhile?
    {
        Query q(reader, QStringLiteral("SELECT RECORD_CODE FROM EKHESAP WHERE RECORD_NO = :E"));
        q.bind(QStringLiteral("E"), h.ekHesap);
        q.exec();
        if (!q.eof() && q.asInt(QStringLiteral("RECORD_CODE")) == data::kEkHesapClosed) {
            checks.push_back(data::seasonEndedRefusal(kSezonSonu));
            return checks;
        }
    }

    if (auto refused = data::refuseOptionalDate(h.receteTarih, data::kReceteTarihi, documents::kInputPrescriptionDate)) {
        checks.push_back(*refused);
        return checks;
    }
    if (!datesOk) {
        checks.push_back(Check::error(kEksikBilgi, {}, 1120));
    } else {
        Query q(reader, QStringLiteral("SELECT RISK FROM MUSTERI WHERE RECORD_NO = :M"));
        q.bind(QStringLiteral("M"), h.musteri);
        q.exec();
        const double risk = q.eof() ? 0 : q.asDouble(QStringLiteral("RISK"));
        if (risk > 0) {
            const double newDebt = openDebtOfCustomer(reader, h.musteri) + lines.total();
            if (platform::text::compareCents(risk, newDebt) < 0) {
                const QString excess = platform::text::Format(QStringLiteral("%0.2n TL"), {newDebt - risk});
                const QString head =
                    QStringLiteral("Bu satışla risk limiti ") + excess + QStringLiteral(" aşılmıştır.\r\n");
                if (satisRisk) {
                    checks.push_back(Check::ask(head + QStringLiteral("İşleme devam etmek istiyormusunuz.?"),
                                                data::CheckKind::Warning, 1123));
                } else {
                    checks.push_back(Check::warning(head + QStringLiteral("        Satış İşlemini Yapamazsınız      ")));
                }
            }
        }
    }

    // At most 999 days between the slip and its due date.
    if (h.fisVadesi.isValid() && h.fisTarihi.isValid()) {
        const qint64 days = std::max<qint64>(0, h.fisTarihi.daysTo(h.fisVadesi) + 1);
        if (days > 1000)
            checks.push_back(Check::error(kVadeUzun, documents::kInputDueDate));
    }
    return checks;
}

bool needsInvoice(const documents::GoodsLines& lines)
{
    for (int n = 1; n <= lines.count(); ++n)
        if (!lines.line(n).empty() && lines.line(n).goods.faturasiz == 0)
            return true;
    return false;
}

int insertSlipHeader(platform::db::UnitOfWork& work, const SlipHeader& h, const QString& user,
                     const QVariant& fisVadesi)
{
    Query head(work, QStringLiteral(
        "INSERT INTO SATISFIS (RECORD_CODE, INSERTDATE, USERADI, MUSTERIRECORDNO, EKHESAPRECORDNO, "
        "KOMISYONCURECORDNO, DEVIRKODU, FISTARIHI, FISVADESI, ACIKLAMA, URUN, TARLA_TUR, ALAN, RECETE_TARIH, "
        "RECETE_NO, RECETE_MUHENDIS) VALUES (%1, :INSERTDATE, :USERADI, :M, :E, :K, %2, :FISTARIHI, :FISVADESI, "
        ":ACIKLAMA, :URUN, :TARLA_TUR, :ALAN, :RECETE_TARIH, :RECETE_NO, :RECETE_MUHENDIS) RETURNING RECORD_NO")
        .arg(data::sql::code(data::kSatisFisCode), data::sql::code(data::DevirKodu::Normal)));
    auto text = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    head.bind(QStringLiteral("INSERTDATE"), QDate::currentDate())
        .bind(QStringLiteral("USERADI"), user)
        .bind(QStringLiteral("M"), h.musteri)
        .bind(QStringLiteral("E"), h.ekHesap)
        .bind(QStringLiteral("K"), h.komisyoncu)
        .bind(QStringLiteral("FISTARIHI"), h.fisTarihi)
        .bind(QStringLiteral("FISVADESI"), fisVadesi)
        .bind(QStringLiteral("ACIKLAMA"), text(h.aciklama))
        .bind(QStringLiteral("URUN"), text(h.urun))
        .bind(QStringLiteral("TARLA_TUR"), h.tarlaTur >= 0 ? QVariant(h.tarlaTur) : QVariant())
        .bind(QStringLiteral("ALAN"), h.alan)
        .bind(QStringLiteral("RECETE_TARIH"), dateOrNull(h.receteTarih))
        .bind(QStringLiteral("RECETE_NO"), text(h.receteNo))
        .bind(QStringLiteral("RECETE_MUHENDIS"), text(h.receteMuhendis));
    head.exec();
    return int(head.asInt(QStringLiteral("RECORD_NO")));
}

data::Outcome writeSlip(platform::db::Connection& connection, const SlipHeader& h, const documents::GoodsLines& lines,
                      const WriteContext& ctx)
{
    data::Outcome result;
    try {
        platform::db::UnitOfWork work(connection);
        // The slip's checks, whoever calls, against the books as they are in
        // this unit; the risk question is the window's to ask.
        if (const auto refused = data::firstRefusal(validateSlip(work, h, lines, true)))
            return data::Outcome::refused(*refused);
        if (const auto refused = documents::missing(work, documents::Named::Warehouse, ctx.depo))
            return data::Outcome::refused(*refused);
        if (const auto refused = documents::refuseSaleAgent(work, h.ekHesap, h.komisyoncu))
            return data::Outcome::refused(*refused);
        const int slipNo = insertSlipHeader(work, h, ctx.user, dateOrNull(h.fisVadesi));

        Query line(work, QStringLiteral(
            "INSERT INTO SATISKALEM (RECORD_CODE, USERADI, MUSTERIRECORDNO, EKHESAPRECORDNO, KOMISYONCURECORDNO, "
            "SATISFISRECORDNO, DEPORECORDNO, DEVIRKODU, ISLEMTARIHI, VADETARIHI, SUBE, IADEMIKTARI, VADEFARKITOPLAMI, "
            "TAHSILATTOPLAMI, MALRECORDNO, ADET, FIYAT, ESKIFIYAT, ILKSATISFIYATI, TOPLAM, FATURALANMISMALMIKTARI, "
            "FATURA_KALEM_RECORD_NO, ZARARLI, SARZNUMARASI, IMALTARIHI, SONKULLANIMTARIHI, GONDERMENUMARASI) "
            "VALUES (%1, :USERADI, :M, :E, :K, :F, :DEPO, %2, :ISLEMTARIHI, :VADETARIHI, :SUBE, 0, 0, 0, :MAL, :ADET, "
            ":FIYAT, :FIYAT, :FIYAT, :TOPLAM, :FMM, :FKR, :ZARARLI, :SARZ, :IMAL, :SON, 0)")
            .arg(data::sql::code(data::kSatisFisCode), data::sql::code(data::DevirKodu::Normal)));
        for (int n = 1; n <= lines.count(); ++n) {
            const documents::GoodsLine& l = lines.line(n);
            if (l.empty())
                continue;
            const bool kasa = ctx.mode == InvoiceMode::YazarKasa && l.goods.faturasiz == 0;
            line.bind(QStringLiteral("USERADI"), ctx.user)
                .bind(QStringLiteral("M"), h.musteri)
                .bind(QStringLiteral("E"), h.ekHesap)
                .bind(QStringLiteral("K"), h.komisyoncu)
                .bind(QStringLiteral("F"), slipNo)
                .bind(QStringLiteral("DEPO"), ctx.depo)
                .bind(QStringLiteral("ISLEMTARIHI"), h.fisTarihi)
                .bind(QStringLiteral("VADETARIHI"), dateOrZero(h.fisVadesi))
                .bind(QStringLiteral("SUBE"), ctx.sube)
                .bind(QStringLiteral("MAL"), l.goods.RECORD_NO)
                .bind(QStringLiteral("ADET"), l.quantity)
                .bind(QStringLiteral("FIYAT"), l.price)
                .bind(QStringLiteral("TOPLAM"), l.total)
                .bind(QStringLiteral("FMM"), kasa ? -2.0 : 0.0)
                .bind(QStringLiteral("FKR"), kasa ? QVariant(-2) : QVariant())
                .bind(QStringLiteral("ZARARLI"), l.pest.isEmpty() ? QStringLiteral(".") : l.pest)
                .bind(QStringLiteral("SARZ"), l.batch)
                .bind(QStringLiteral("IMAL"), dateOrZero(l.manufacture))
                .bind(QStringLiteral("SON"), dateOrZero(l.expiry));
            line.execute();
        }
        // The cards it books on, held to the commit: none deleted meanwhile,
        // the sub-account not closed by a season end meanwhile.
        std::vector<documents::HeldCard> cards = documents::goodsCards(lines);
        cards.insert(cards.end(), {{documents::Named::Customer, h.musteri}, {documents::Named::SubAccount, h.ekHesap},
                                   {documents::Named::Warehouse, ctx.depo}});
        if (const auto refused = documents::holdCards(work, std::move(cards), data::seasonEndedRefusal(kSezonSonu)))
            return data::Outcome::refused(*refused);
        work.commit();
        result = data::Outcome::writtenAs(slipNo);
    } catch (const platform::db::DbError& e) {
        data::failWith(result, e);
    }
    return result;
}

bool hasUnfinishedCollection(platform::db::ReadHandle reader, int ekHesap)
{
    Query q(reader, QStringLiteral("SELECT COUNT(*) AS N FROM BITMEMISTAHSILAT(:E)"));
    q.bind(QStringLiteral("E"), ekHesap);
    q.exec();
    if (q.asInt(QStringLiteral("N")) <= 0)
        return false;
    return openDebtOfSubAccount(reader, ekHesap) > 0;
}

}  // namespace sales
