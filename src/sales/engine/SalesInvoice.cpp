#include "sales/engine/SalesInvoice.h"
#include "documents/engine/CardHold.h"

#include <set>
#include "data/Vocabularies.h"

#include "platform/db/UnitOfWork.h"
#include "platform/text/Money.h"
#include "documents/engine/DetailWrites.h"
#include "documents/engine/InvoiceRows.h"
#include "documents/engine/Postings.h"
#include "documents/engine/PurchaseAllocation.h"
#include "documents/engine/WriteChecks.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace sales {

using platform::db::Query;
using platform::db::ReadHandle;
using platform::db::Transaction;
using platform::text::roundedProduct;
using data::CheckKind;

const QString kMusteriAdiGerekli = QStringLiteral("Müşteri adını girmeniz Gerekmektedir.?");
const QString kMusteriAdresiGerekli = QStringLiteral("Müşteri adresini girmeniz gerekmektdir. ");
const QString kMusteriSehriGerekli = QStringLiteral("Müşteri adresin ait olduğu Şehiri girmeniz gerekmektdir. ");
const QString kFaturaYok = QStringLiteral("Silmek için Satiş Faturasına Ulaşılamıyor ...");
const QString kCariIslemYok = QStringLiteral("Silmek için Satiş Faturasına ait CARIISLEM e Ulaşılamıyor ...");
const QString kFaturaKalemDegisti =
    QStringLiteral("Bu Satis Faturasına ait SATISFATURAKALEM işlemi bir Başka Kullanıcı Tarafından Değiştirimiş ?");
const QString kSilmeOlmadi = QStringLiteral(
    "Silmek istediğiniz Satış Faturaya Ait Kayıtlarda değişiklik olmuş...\r\n Bu nedenle Silme İşlemi Yapılmadı!");
const QString kSilindi = QStringLiteral("SATIŞ FATURASINA AİT TÜM KAYITLAR SİLİNDİ ... ");
const QString kOzelAciklamaYok = QStringLiteral("Ne Faturası kestiğinizi belirtmemişiniz");
const QString kOzelFiyatYok = QStringLiteral("Fiyat belirtmemişiniz");
const QString kOzelKdvYok = QStringLiteral("KDV oranı vermemişiniz");

QString specialInvoiceSavedText(int invoiceNo)
{
    return QStringLiteral("Özel ") + documents::invoiceSavedText(invoiceNo);
}

// --- arithmetic --------------------------------------------------------------------

int invoiceLineCount(int kalem)
{
    return std::clamp(kalem, 1, kInvoiceLines);
}

int invoiceDecimals(int virgul)
{
    return virgul == 4 ? 4 : 2;
}

double roundV(double amount, int virgul)
{
    return invoiceDecimals(virgul) == 4 ? platform::text::roundTenThousandths(amount)
                                        : platform::text::roundCents(amount);
}

double netPrice(double price, double kdvOrani)
{
    return double(roundedProduct(price / (1 + kdvOrani / 100), 100000.0)) / 100000.0;
}

double invoiceLevelPrice(const documents::GoodsItem& goods, int level)
{
    return level >= 1 && level <= 4 ? goods.SATISFIYATI[size_t(level - 1)] : 0;
}

void recomputeAmount(InvoiceLine& line, int virgul)
{
    line.tutar = roundV(line.adet * line.fiyat, virgul);
}

void setInvoiceGoods(InvoiceLine& line, const documents::GoodsItem& goods, double devirMaliyeti, int level, bool kdvDahil,
                     int virgul)
{
    line.goods = goods;
    line.devirMaliyeti = devirMaliyeti;
    const double price = invoiceLevelPrice(goods, level);
    line.fiyat = kdvDahil ? netPrice(price, goods.KDVORANI) : price;
    // The amount follows the new price at once, so that the line saved
    // (FIYAT x ADET) and the totals never disagree.
    recomputeAmount(line, virgul);
}

void setInvoicePrice(InvoiceLine& line, double typed, bool kdvDahil, int virgul)
{
    const double price = kdvDahil ? netPrice(typed, line.goods.KDVORANI) : typed;
    if (price > 0)
        line.fiyat = price;
    recomputeAmount(line, virgul);
}

void setInvoiceQuantity(InvoiceLine& line, double typed, int virgul)
{
    if (typed > 0)
        line.adet = typed;
    recomputeAmount(line, virgul);
}

void setInvoiceDiscount(InvoiceLine& line, double typed, double defaultDiscount)
{
    if (typed > 0)
        line.iskonto = typed;
    else
        line.iskonto = defaultDiscount > 0 ? defaultDiscount : 0;
}

void applyPriceLevel(InvoiceLines& lines, int level, bool kdvDahil, int virgul)
{
    if (level < 1 || level > 4)
        return;
    for (int n = 1; n <= kInvoiceLines; ++n) {
        InvoiceLine& line = lines[size_t(n)];
        if (!line.hasGoods())
            continue;
        const double price = invoiceLevelPrice(line.goods, level);
        line.fiyat = kdvDahil ? netPrice(price, line.goods.KDVORANI) : price;
        recomputeAmount(line, virgul);
    }
}

int InvoiceTotals::yuvarlamaKurus() const
{
    return int(platform::text::toCents(std::fabs(yuvarlama)));
}

InvoiceTotals invoiceTotals(const InvoiceLines& lines, int virgul, bool rounding)
{
    // The sums of the lines' own figures, each line by the one rule.
    const int decimals = invoiceDecimals(virgul);
    qint64 toplam = 0, iskonto = 0, kdv = 0;
    for (int n = 1; n <= kInvoiceLines; ++n) {
        const InvoiceLine& line = lines[size_t(n)];
        if (!line.hasGoods())
            continue;
        const documents::InvoiceLineMoney m =
            documents::invoiceLineMoney(line.adet * line.fiyat, line.iskonto, 0, line.goods.KDVORANI, decimals);
        toplam += m.tutar;
        iskonto += m.iskonto;
        kdv += m.kdv;
    }
    InvoiceTotals t;
    t.virgul = virgul;
    t.rounding = rounding;
    t.toplam = documents::invoiceAmount(toplam, decimals);
    t.iskonto = documents::invoiceAmount(iskonto, decimals);
    t.kdv = documents::invoiceAmount(kdv, decimals);
    const double g = documents::invoiceAmount(toplam + kdv - iskonto, decimals);
    if (rounding) {
        const double r = double(roundedProduct(g, 1.0));
        t.yuvarlama = roundV(std::fabs(g - r), virgul);
        t.genelToplam = r;
    } else {
        t.genelToplam = g;
    }
    return t;
}

// --- the pull ----------------------------------------------------------------------

namespace {

// The sale lines the pull sees; the goods' columns under their own names,
// the sale line's as SK_*.
QString uninvoicedFrom(bool onlyCollected)
{
    QString sql = QStringLiteral(
        " FROM SATISKALEM K JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO"
        " WHERE K.MUSTERIRECORDNO = :MUSTERI AND K.FATURA_KALEM_RECORD_NO IS NULL"
        " AND (M.FATURA_SEKLI IS NULL OR M.FATURA_SEKLI = %1)")   // NdxSatisKalemMusteri
        .arg(data::sql::code(data::FaturaSekli::Invoiced));
    if (onlyCollected)
        sql += QStringLiteral(" AND K.TOPLAM = K.TAHSILATTOPLAMI");
    return sql;
}

// The goods M's invoice stock movements (without its opening quantity):
// purchase-invoice lines in, invoice lines of every kind (sales, supplier
// returns, the cash register's) out.  bindInvoicedStock binds its codes.
QString invoicedStockSql()
{
    return QStringLiteral(
        "COALESCE((SELECT SUM(A.ADET) FROM ALISKALEM A WHERE A.MALRECORDNO = M.RECORD_NO"
        " AND A.RECORD_CODE = :BOUGHT), 0)"
        " - COALESCE((SELECT SUM(F.ADET) FROM SATISFATURAKALEM F WHERE F.MALRECORDNO = M.RECORD_NO"
        " AND F.RECORD_CODE >= :SOLD), 0)");
}

void bindInvoicedStock(Query& q)
{
    q.bind(QStringLiteral("BOUGHT"), data::kAlisKalemCode)
        .bind(QStringLiteral("SOLD"), data::code(data::SatisFaturaKind::SalesInvoice));
}

}  // namespace

std::vector<UninvoicedSaleLine> readUninvoicedSaleLines(ReadHandle reader, int musteri, bool onlyCollected,
                                                        bool withStock)
{
    std::vector<UninvoicedSaleLine> rows;
    if (musteri <= 0)
        return rows;
    QStringList goodsColumns = documents::GoodsItem::kColumns.split(QStringLiteral(", "));
    for (QString& c : goodsColumns)
        c = QStringLiteral("M.") + c;
    QString sql = QStringLiteral("SELECT K.RECORD_NO AS SK_NO, K.ADET AS SK_ADET, K.FIYAT AS SK_FIYAT, ")
        + goodsColumns.join(QStringLiteral(", "));
    // The invoiced stock: opening quantity + invoiced purchases - invoiced sales.
    if (withStock)
        sql += QStringLiteral(", M.DEVIRMIKTARI + ") + invoicedStockSql() + QStringLiteral(" AS STOK");
    sql += uninvoicedFrom(onlyCollected);
    Query q(reader, sql);
    q.bind(QStringLiteral("MUSTERI"), musteri);
    if (withStock)
        bindInvoicedStock(q);
    for (q.exec(); !q.eof(); q.next()) {
        UninvoicedSaleLine r;
        r.recordNo = int(q.asInt(QStringLiteral("SK_NO")));
        r.adet = q.asDouble(QStringLiteral("SK_ADET"));
        r.fiyat = q.asDouble(QStringLiteral("SK_FIYAT"));
        r.goods = documents::GoodsItem::fromRow(q);
        if (withStock)
            r.stock = q.asDouble(QStringLiteral("STOK"));
        rows.push_back(std::move(r));
    }
    return rows;
}

int countUninvoicedSaleLines(ReadHandle reader, int musteri, bool onlyCollected)
{
    if (musteri <= 0)
        return 0;
    Query q(reader, QStringLiteral("SELECT COUNT(*)") + uninvoicedFrom(onlyCollected));
    q.bind(QStringLiteral("MUSTERI"), musteri);
    return q.scalar().toInt();
}

int fillPulledLines(InvoiceLines& lines, const std::vector<UninvoicedSaleLine>& sales, const PullSettings& settings)
{
    const int last = invoiceLineCount(settings.kalem);
    int n = 0;
    for (const UninvoicedSaleLine& s : sales) {
        if (n >= last)
            break;
        if (settings.stockTest && s.adet > s.stock)
            continue;
        InvoiceLine& line = lines[size_t(++n)];
        line.goods = s.goods;
        line.devirMaliyeti = 0;
        if (settings.defaultDiscount > 0)
            line.iskonto = settings.defaultDiscount;
        else if (settings.karOraniIskonto)
            line.iskonto = s.goods.KARORANI;
        const double kar = s.goods.KARORANI;
        const double p = settings.kariFiyattanDus && kar > 0 ? s.fiyat - s.fiyat * kar / 100 : s.fiyat;
        line.fiyat = netPrice(p, s.goods.KDVORANI);
        line.adet = s.adet;
        line.tutar = platform::text::roundCents(line.adet * line.fiyat);
        line.satisKalem = s.recordNo;
    }
    return n;
}

// --- what the entry window reads ------------------------------------------------------

InvoiceCustomer readInvoiceCustomer(ReadHandle reader, int musteri)
{
    InvoiceCustomer c;
    Query q(reader, QStringLiteral("SELECT RECORD_ID, ID, ADI, SOYADI, ADRES, ILCE, SEHIR, VERGIDAIRESI, VERGINO,"
                                   " CIFTCIBELGENO FROM MUSTERI WHERE RECORD_NO = :M"));
    q.bind(QStringLiteral("M"), musteri);
    q.exec();
    if (!q.eof()) {
        c.found = true;
        c.recordId = int(q.asInt(QStringLiteral("RECORD_ID")));
        c.id = q.asString(QStringLiteral("ID"));
        c.adi = q.asString(QStringLiteral("ADI")) + QStringLiteral(" ") + q.asString(QStringLiteral("SOYADI"));
        c.adres = q.asString(QStringLiteral("ADRES"));
        c.ilce = q.asString(QStringLiteral("ILCE"));
        c.sehir = q.asString(QStringLiteral("SEHIR"));
        c.vergiDairesi = q.asString(QStringLiteral("VERGIDAIRESI"));
        c.vergiNo = q.asString(QStringLiteral("VERGINO"));
        c.ciftciBelgeNo = q.asString(QStringLiteral("CIFTCIBELGENO"));
    }
    Query t(reader, QStringLiteral("SELECT SUM(GENELTOPLAM) FROM SATISFATURA WHERE MUSTERIRECORDNO = :M"
                                   " AND RECORD_CODE = :KIND"));
    t.bind(QStringLiteral("M"), musteri).bind(QStringLiteral("KIND"), data::code(data::SatisFaturaKind::SalesInvoice));
    c.invoicedTotal = t.scalar().toDouble();
    return c;
}

double invoicedStock(ReadHandle reader, const documents::GoodsItem& goods)
{
    Query q(reader, QStringLiteral("SELECT ") + invoicedStockSql() + QStringLiteral(" FROM MAL M WHERE M.RECORD_NO = :MAL"));
    q.bind(QStringLiteral("MAL"), goods.RECORD_NO);
    bindInvoicedStock(q);
    return q.scalar().toDouble() + goods.DEVIRMIKTARI;
}

std::optional<InvoiceGoodsCost> readInvoiceGoodsCost(ReadHandle reader, const documents::GoodsItem& goods)
{
    Query c(reader, QStringLiteral("SELECT NOSU, ORTMALIYET, FIFOMALIYET FROM MALMALIYET(:M)"));
    c.bind(QStringLiteral("M"), goods.RECORD_NO);
    c.exec();
    if (c.eof() || c.asInt(QStringLiteral("NOSU")) < 1)
        return std::nullopt;
    InvoiceGoodsCost out;
    out.cost = c.asDouble(goods.MALIYETTIPI == data::code(data::MaliyetTipi::Average) ? QStringLiteral("ORTMALIYET")
                                                                                        : QStringLiteral("FIFOMALIYET"));
    const double b = out.cost + out.cost * goods.KARORANI / 100;
    out.advised = double(roundedProduct(b + b * goods.KDVORANI / 100, 1.0));
    return out;
}

// --- serial ------------------------------------------------------------------------

// --- checks ------------------------------------------------------------------------

data::Checks validateSalesInvoice(ReadHandle reader, const SalesInvoiceHeader& header, const InvoiceLines& lines,
                                  const InvoiceTotals& totals, const documents::InvoiceCheckSettings& settings,
                                  const QDateTime& now)
{
    std::vector<documents::InvoiceCheck> checks;
    const auto error = [](const QString& text) { return documents::detail::message(text, CheckKind::Error); };
    if (totals.toplam == 0 && documents::noGoodsLines(lines, kInvoiceLines))
        checks.push_back({error(documents::kKalemYokFatura), documents::InvoiceFocus::Grid});
    else if (!(header.seriNo > 0))
        checks.push_back({error(documents::kSeriNoYok), documents::InvoiceFocus::Grid});
    else if (header.faturaTarihi > now.date())
        checks.push_back({error(documents::kTarihIleride), documents::InvoiceFocus::Date});
    else if (!documents::documentDate(header.faturaTarihi))
        checks.push_back({error(documents::kTarihAraligi), documents::InvoiceFocus::Date});
    else if (header.vadeTarihi.isValid() && !documents::documentDate(header.vadeTarihi))
        checks.push_back({error(documents::kTarihAraligi), documents::InvoiceFocus::DueDate});
    else if (settings.dateCheck && settings.newest.exists && header.faturaTarihi < settings.newest.faturaTarihi)
        checks.push_back({error(documents::kTarihGeride), documents::InvoiceFocus::Date});
    else if (header.adi.isEmpty())
        checks.push_back({error(kMusteriAdiGerekli), documents::InvoiceFocus::Name});
    else if (header.adres.isEmpty())
        checks.push_back({error(kMusteriAdresiGerekli), documents::InvoiceFocus::Address});
    else if (header.sehir.isEmpty())
        checks.push_back({error(kMusteriSehriGerekli), documents::InvoiceFocus::City});
    else if (header.seriNo > 0 && documents::serialExists(reader, header.seriNo)) {
        checks.push_back({documents::detail::message(documents::kSeriNoMevcut, CheckKind::Confirmation), documents::InvoiceFocus::Serial});
        return documents::toChecks(checks);
    }
    documents::checkInvoiceLines(lines, kInvoiceLines, checks, error);
    return documents::toChecks(checks);
}

// --- saving ------------------------------------------------------------------------

namespace {

QString orBlank(const QString& s, const QString& blank)
{
    return s.isEmpty() ? blank : s;
}

QDate orToday(const QDate& d, const QDate& today)
{
    return d.isValid() ? d : today;
}

// Marks a pulled sale line with the serial while it is still the
// customer's and not invoiced (the guard holds against a save committed
// meanwhile); false when it is not, or when another save holds the row.
bool markSaleLine(Transaction& work, int satisKalem, int musteri, int seriNo)
{
    Query mark(work, QStringLiteral(
        "UPDATE SATISKALEM SET FATURA_KALEM_RECORD_NO = :SERI WHERE RECORD_NO = :NO"
        " AND MUSTERIRECORDNO = :M AND FATURA_KALEM_RECORD_NO IS NULL"));
    mark.bind(QStringLiteral("SERI"), seriNo).bind(QStringLiteral("NO"), satisKalem).bind(QStringLiteral("M"), musteri);
    try {
        return mark.execute() == 1;
    } catch (const platform::db::DbError& e) {
        if (e.isLockConflict())
            return false;
        throw;
    }
}

// The same figures at the invoice's decimals.
bool sameTotals(const InvoiceTotals& a, const InvoiceTotals& b)
{
    const double units = invoiceDecimals(b.virgul) == 4 ? 10000.0 : 100.0;
    const auto same = [units](double x, double y) {
        return std::isfinite(x) && roundedProduct(x, units) == roundedProduct(y, units);
    };
    return same(a.toplam, b.toplam) && same(a.iskonto, b.iskonto) && same(a.kdv, b.kdv)
           && same(a.genelToplam, b.genelToplam) && same(a.yuvarlama, b.yuvarlama);
}

// What a sales invoice's save refuses, whoever calls, on the books as the
// unit sees them; `own` are the lines' totals.
std::optional<data::Check> refuseSalesInvoice(Transaction& work, const SalesInvoiceHeader& header,
                                              const InvoiceLines& lines, const InvoiceTotals& given,
                                              const InvoiceTotals& own, const documents::InvoiceContext& context)
{
    documents::InvoiceCheckSettings settings;
    settings.dateCheck = context.dateCheck;
    settings.newest = documents::newestInvoice(work);
    const QDateTime now = context.now.isValid() ? context.now : QDateTime::currentDateTime();
    if (auto refused = data::firstRefusal(validateSalesInvoice(work, header, lines, own, settings, now)))
        return refused;
    if (!sameTotals(given, own))
        return data::Check::error(documents::kToplamUyusmuyor, documents::kInputGrid);
    if (header.musteri > 0)
        if (auto refused = documents::missing(work, documents::Named::Customer, header.musteri))
            return refused;
    std::set<int> pulled;   // the sale lines named so far
    for (int n = 1; n <= kInvoiceLines; ++n) {
        const InvoiceLine& line = lines[size_t(n)];
        if (!line.hasGoods())
            continue;
        if (auto refused = documents::missing(work, documents::Named::Goods, line.goods.RECORD_NO, documents::kInputGrid))
            return refused->at(n, 1);
        if (line.satisKalem <= 0)
            continue;
        // One sale line on two invoice lines is the invoice's own fault, not
        // another invoice's.
        if (!pulled.insert(line.satisKalem).second)
            return data::Check::error(documents::kSatisKalemiIkiKez, documents::kInputGrid).at(n, 1);
        // The pulled sale line: the customer's own, not invoiced yet.
        Query q(work, QStringLiteral(
            "SELECT MUSTERIRECORDNO, FATURA_KALEM_RECORD_NO FROM SATISKALEM WHERE RECORD_NO = :NO"));   // PK
        q.bind(QStringLiteral("NO"), line.satisKalem);
        q.exec();
        if (q.eof() || header.musteri <= 0 || q.asInt(QStringLiteral("MUSTERIRECORDNO")) != header.musteri)
            return data::Check::error(documents::kSatisKalemiBaskasinin, documents::kInputGrid).at(n, 1);
        if (!q.isNull(QStringLiteral("FATURA_KALEM_RECORD_NO")))
            return data::Check::error(documents::kSatisKalemiFaturalanmis, documents::kInputGrid).at(n, 1);
    }
    return std::nullopt;
}

}  // namespace

data::Outcome writeSalesInvoice(platform::db::Connection& connection, const SalesInvoiceHeader& header,
                                const InvoiceLines& lines, const InvoiceTotals& totals,
                                const documents::InvoiceContext& context)
{
    // The figures stored are the lines' own, worked as the window works them.
    const InvoiceTotals own = invoiceTotals(lines, totals.virgul, totals.rounding);
    return documents::invoiceUnit(connection, [&](Transaction& work, data::Outcome& r) {
        SalesInvoiceHeader checked = header;
        checked.faturaTarihi = orToday(header.faturaTarihi, context.today);
        checked.vadeTarihi = orToday(header.vadeTarihi, context.today);
        if (const auto refused = refuseSalesInvoice(work, checked, lines, totals, own, context)) {
            r = data::Outcome::refused(*refused);
            return false;
        }
        documents::HeaderRow h;
        h.musteri = header.musteri;
        h.adi = header.adi;
        h.adres = header.adres;
        h.ilce = orBlank(header.ilce, QStringLiteral(" "));
        h.sehir = header.sehir;
        h.vergiDairesi = orBlank(header.vergiDairesi, QStringLiteral(" "));
        h.vergiNo = orBlank(header.vergiNo, QStringLiteral(" "));
        h.ciftciBelgeNo = orBlank(header.ciftciBelgeNo, QStringLiteral(" "));
        h.babaAdi = QStringLiteral(" ");
        h.aciklama = header.aciklama;
        h.faturaTarihi = checked.faturaTarihi;
        h.vadeTarihi = checked.vadeTarihi;
        h.seriNo = header.seriNo;
        h.toplam = own.toplam;
        h.iskonto = own.iskonto;
        h.kdv = own.kdv;
        h.genelToplam = own.genelToplam;
        h.yuvarlama = own.yuvarlamaKurus();
        r.key = insertHeader(work, h, context);

        std::vector<documents::HeldCard> cards{{documents::Named::Customer, header.musteri}};
        for (int n = 1; n <= kInvoiceLines; ++n) {
            const InvoiceLine& line = lines[size_t(n)];
            if (!line.hasGoods())
                continue;
            documents::LineRow l;
            l.mal = line.goods.RECORD_NO;
            l.adet = line.adet;
            l.iskonto = line.iskonto;
            l.fiyat = line.fiyat;
            l.kdvOrani = line.goods.KDVORANI;
            l.adi = line.goods.ADI.left(24);
            if (line.satisKalem > 0)
                l.satisKalem = line.satisKalem;
            const int lineNo = insertLine(work, r.key, header.musteri, h.faturaTarihi, l, context);
            if (line.satisKalem > 0 && !markSaleLine(work, line.satisKalem, header.musteri, header.seriNo)) {
                // Another clerk's invoice took it since the check above, or
                // holds it in a save not committed yet.
                r = data::Outcome::refused(
                    data::Check::error(documents::kSatisKalemiFaturalanmis, documents::kInputGrid).at(n, 1));
                return false;
            }
            if (!documents::allocateToPurchaseLines(work, l.mal, line.adet, l.code,
                                                    {lineNo, h.faturaTarihi, context.user})) {
                r = data::Outcome::refused(data::Check::error(documents::kAlisKalemiBaskaFaturada));
                return false;
            }
            cards.emplace_back(documents::Named::Goods, l.mal);
        }
        // The cards it books on, held to the commit: none deleted meanwhile.
        if (const auto refused = documents::holdCards(work, std::move(cards))) {
            r = data::Outcome::refused(*refused);
            return false;
        }
        return true;
    });
}

// --- deleting ----------------------------------------------------------------------

data::Outcome deleteSalesInvoice(platform::db::Connection& connection, const ShownInvoice& invoice)
{
    data::Outcome out = documents::detail::inUnit(connection, [&](platform::db::UnitOfWork& work, data::Outcome& o) {
        data::SatisFaturaKind kind{};
        int musteri = 0, seriNo = 0;
        {
            Query q(work, QStringLiteral(
                "SELECT RECORD_CODE, MUSTERIRECORDNO, FATURASERINO FROM SATISFATURA WHERE RECORD_NO = :F"));
            q.bind(QStringLiteral("F"), invoice.recordNo);
            q.exec();
            if (q.eof()) {
                o.told.push_back(documents::detail::message(kFaturaYok, CheckKind::Error));
                return false;
            }
            kind = static_cast<data::SatisFaturaKind>(q.asInt(QStringLiteral("RECORD_CODE")));
            musteri = int(q.asInt(QStringLiteral("MUSTERIRECORDNO")));
            seriNo = int(q.asInt(QStringLiteral("FATURASERINO")));
        }
        if (!documents::detail::unchanged(work, QStringLiteral("SATISFATURA"), invoice.recordNo, invoice.stamp, o))
            return false;
        for (const auto& [lineNo, stamp] : invoice.lines)
            if (!documents::detail::unchanged(work, QStringLiteral("SATISFATURAKALEM"), lineNo, stamp, o)) {
                o.told.push_back(documents::detail::message(kFaturaKalemDegisti, CheckKind::Error));
                return false;
            }
        const bool returnInvoice = kind == data::SatisFaturaKind::SupplierReturnInvoice;
        if (returnInvoice) {
            // The supplier's account movement of the return invoice, deleted
            // unless a counter-entry has taken it out.
            std::vector<int> movements;
            {
                Query cari(work, QStringLiteral(
                    "SELECT RECORD_NO FROM CARIISLEM WHERE RECORD_CODE = %1 AND REFERANS1RECORDNO = :F"
                    " AND REFERANS2RECORDNO = :M")   // IX_CARIISLEM_REFERANS2
                    .arg(data::sql::code(data::CariIslemKind::ReturnInvoice)));
                cari.bind(QStringLiteral("F"), invoice.recordNo).bind(QStringLiteral("M"), musteri);
                for (cari.exec(); !cari.eof(); cari.next())
                    movements.push_back(int(cari.asInt(QStringLiteral("RECORD_NO"))));
            }
            if (movements.empty()) {
                o.told.push_back(documents::detail::message(kCariIslemYok, CheckKind::Error));
                return false;
            }
            for (int movement : movements)
                if (const auto refused = documents::deleteCariIslem(work, movement)) {
                    o.told.push_back(documents::detail::message(
                        *refused == documents::kDevirZatenIptal ? *refused : kCariIslemYok, CheckKind::Error));
                    return false;
                }
        }
        std::vector<std::pair<int, int>> lines;   // the line and its pulled sale line
        {
            Query q(work, QStringLiteral(
                "SELECT RECORD_NO, SATISKALEMRECORDNO FROM SATISFATURAKALEM WHERE SATISFATURARECORDNO = :F"));
            q.bind(QStringLiteral("F"), invoice.recordNo);
            for (q.exec(); !q.eof(); q.next())
                lines.emplace_back(int(q.asInt(QStringLiteral("RECORD_NO"))),
                                   int(q.asInt(QStringLiteral("SATISKALEMRECORDNO"))));
        }
        // Each invoice kind drew on the purchases under its own code.
        const int code = data::code(returnInvoice ? data::SatisFaturaKind::SupplierReturnInvoice
                                                  : data::SatisFaturaKind::SalesInvoice);
        // The goods a return invoice sent back left the warehouse by one
        // movement per line (IX_DEPOISLEM_REF_CODE); they come back with it.
        Query dropMovements(work, QStringLiteral(
            "DELETE FROM DEPOISLEM WHERE REFERANSRECORDNO = :L AND RECORD_CODE = %1 AND GIRISCIKIS = %2")
            .arg(data::sql::code(data::DepoIslemKind::InvoicedSupplierReturn), data::sql::code(data::GirisCikis::Out)));
        for (const auto& [lineNo, satisKalem] : lines) {
            if (returnInvoice)
                dropMovements.bind(QStringLiteral("L"), lineNo).execute();
            documents::undoPurchaseAllocations(work, lineNo, code);
            if (satisKalem > 0) {
                // Released only while it still carries this invoice's mark.
                Query release(work, QStringLiteral(
                    "UPDATE SATISKALEM SET FATURA_KALEM_RECORD_NO = NULL WHERE RECORD_NO = :NO"
                    " AND FATURA_KALEM_RECORD_NO = :SERI"));
                release.bind(QStringLiteral("NO"), satisKalem).bind(QStringLiteral("SERI"), seriNo);
                release.execute();
            }
        }
        if (kind == data::SatisFaturaKind::SalesInvoice && musteri > 0 && seriNo > 0) {
            // An earlier installation marked the sale lines with the serial
            // alone, its invoice lines name none: the customer's lines with
            // this serial go free too, unless another invoice's line names
            // them.  NdxSatisKalemMusteri.
            Query release(work, QStringLiteral(
                "UPDATE SATISKALEM K SET K.FATURA_KALEM_RECORD_NO = NULL WHERE K.MUSTERIRECORDNO = :M"
                " AND K.FATURA_KALEM_RECORD_NO = :SERI AND NOT EXISTS (SELECT 1 FROM SATISFATURAKALEM L"
                " WHERE L.SATISKALEMRECORDNO = K.RECORD_NO AND L.RECORD_CODE = :CODE AND L.SATISFATURARECORDNO <> :F)"));
            release.bind(QStringLiteral("M"), musteri)
                .bind(QStringLiteral("CODE"), int(data::SatisFaturaKind::SalesInvoice))
                .bind(QStringLiteral("SERI"), seriNo)
                .bind(QStringLiteral("F"), invoice.recordNo);
            release.execute();
        }
        Query dropLines(work, QStringLiteral("DELETE FROM SATISFATURAKALEM WHERE SATISFATURARECORDNO = :F"));
        dropLines.bind(QStringLiteral("F"), invoice.recordNo);
        dropLines.execute();
        Query dropHeader(work, QStringLiteral("DELETE FROM SATISFATURA WHERE RECORD_NO = :F"));
        dropHeader.bind(QStringLiteral("F"), invoice.recordNo);
        dropHeader.execute();
        return true;
    });
    if (!out.written())
        out.told.push_back(documents::detail::message(kSilmeOlmadi, CheckKind::Error));
    return out;
}

// --- the special invoice -----------------------------------------------------------

double specialInvoiceVat(double fiyat, double kdvOrani)
{
    return documents::invoiceAmount(documents::invoiceLineMoney(fiyat, 0, 0, kdvOrani).kdv);
}

SpecialInvoice readSpecialInvoiceCustomer(ReadHandle reader, int musteri)
{
    const auto orDot = [](const QString& text) { return text.isEmpty() ? QStringLiteral(".") : text; };
    Query q(reader, QStringLiteral(
        "SELECT ADI, SOYADI, ADRES, ILCE, SEHIR, VERGIDAIRESI, VERGINO FROM MUSTERI WHERE RECORD_NO = :M"));
    q.bind(QStringLiteral("M"), musteri);
    q.exec();
    SpecialInvoice s;
    s.musteri = musteri;
    if (q.eof())
        return s;
    // Cut to the invoice's columns: a name and surname of 24 each make 49.
    s.adi = (q.asString(QStringLiteral("ADI")) + u' ' + q.asString(QStringLiteral("SOYADI"))).left(48);
    s.adres = q.asString(QStringLiteral("ADRES"));
    s.ilce = q.asString(QStringLiteral("ILCE"));
    s.sehir = q.asString(QStringLiteral("SEHIR"));
    s.vergiDairesi = orDot(q.asString(QStringLiteral("VERGIDAIRESI")));
    s.vergiNo = orDot(q.asString(QStringLiteral("VERGINO")));
    return s;
}

data::Checks validateSpecialInvoice(const SpecialInvoice& invoice)
{
    using data::Check;
    if (invoice.kalemAdi.trimmed().isEmpty())
        return {Check::warning(kOzelAciklamaYok, kInputSpecialText)};
    if (invoice.fiyat == 0)
        return {Check::warning(kOzelFiyatYok, documents::kInputPrice)};
    if (invoice.kdvOrani == 0)
        return {Check::warning(kOzelKdvYok, kInputSpecialVat)};
    if (!documents::finiteAmount(invoice.fiyat) || !(invoice.fiyat > 0))
        return {Check::warning(documents::kMeblagGecersiz, documents::kInputPrice)};
    if (!documents::validPercentage(invoice.kdvOrani))
        return {Check::warning(documents::kKdvOraniAraligi, kInputSpecialVat)};
    if (invoice.faturaTarihi.isValid() && !documents::documentDate(invoice.faturaTarihi))
        return {Check::warning(documents::kTarihAraligi)};
    return {};
}

data::Outcome writeSpecialInvoice(platform::db::Connection& connection, const SpecialInvoice& invoice,
                                  const documents::InvoiceContext& context)
{
    return documents::invoiceUnit(connection, [&](Transaction& work, data::Outcome& r) {
        // The window's checks, whoever calls.
        std::optional<data::Check> refused = data::firstRefusal(validateSpecialInvoice(invoice));
        if (!refused && invoice.musteri > 0)   // a customer it names is there, as the sales invoice's
            refused = documents::missing(work, documents::Named::Customer, invoice.musteri);
        if (refused) {
            r = data::Outcome::refused(*refused);
            return false;
        }
        if (documents::serialExists(work, invoice.seriNo)) {
            r = data::Outcome::refused(documents::serialTakenCheck());
            return false;
        }
        // Its one line's figures, as any invoice's.
        const documents::InvoiceLineMoney m = documents::invoiceLineMoney(invoice.fiyat, 0, 0, invoice.kdvOrani);
        documents::HeaderRow h;
        h.musteri = invoice.musteri;
        h.adi = invoice.adi;
        h.adres = invoice.adres;
        h.ilce = invoice.ilce;
        h.sehir = invoice.sehir;
        h.vergiDairesi = orBlank(invoice.vergiDairesi, QStringLiteral("."));
        h.vergiNo = orBlank(invoice.vergiNo, QStringLiteral("."));
        h.ciftciBelgeNo = QStringLiteral(".");
        h.babaAdi = QStringLiteral(".");
        h.aciklama = invoice.aciklama;
        h.faturaTarihi = orToday(invoice.faturaTarihi, context.today);
        h.seriNo = invoice.seriNo;
        h.toplam = documents::invoiceAmount(m.tutar);
        h.kdv = documents::invoiceAmount(m.kdv);
        h.genelToplam = documents::invoiceAmount(m.tutar + m.kdv);
        r.key = insertHeader(work, h, context);
        documents::LineRow l;
        l.adet = 1;
        l.fiyat = invoice.fiyat;
        l.kdvOrani = invoice.kdvOrani;
        l.adi = invoice.kalemAdi.left(50);
        insertLine(work, r.key, invoice.musteri, h.faturaTarihi, l, context);
        // The customer it names, held to the commit: not deleted meanwhile.
        if (const auto held = documents::holdCards(work, {{documents::Named::Customer, invoice.musteri}})) {
            r = data::Outcome::refused(*held);
            return false;
        }
        return true;
    });
}

}  // namespace sales
