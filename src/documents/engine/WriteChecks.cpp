/*
 * Answers whether a document may be written, one rule per function: the refusing functions return
 * nothing when the rule holds, or a data::Check with the text and the input it belongs to. The
 * look-ups build on each other, from exists through missing to the checks of ownership and kind,
 * which first make sure the row is there so that the text names the real reason. The checks of
 * goods lines also mark the line and column. Nothing is written or locked by the statements here,
 * so a caller has to ask in the same transaction that writes.
 */
#include "documents/engine/WriteChecks.h"

#include "documents/engine/InvoiceRows.h"
#include "documents/engine/Postings.h"
#include "platform/text/Money.h"

#include <cmath>

namespace documents {

using platform::db::Query;

const QString kTarihAraligi = data::dateRangeText(QStringLiteral("Tarih"));

const QString kCariBulunamadi = QStringLiteral("Cari hesap bulunamadı. Kayıt yapılamadı.");
const QString kFirmaBulunamadi = QStringLiteral("Firma bulunamadı. Kayıt yapılamadı.");
const QString kBankaBulunamadi = QStringLiteral("Banka bulunamadı. Kayıt yapılamadı.");
const QString kDepoBulunamadi = QStringLiteral("Depo bulunamadı. Kayıt yapılamadı.");
const QString kMalBulunamadi = QStringLiteral("Mal bulunamadı. Kayıt yapılamadı.");
const QString kMusteriBulunamadi = QStringLiteral("Müşteri bulunamadı. Kayıt yapılamadı.");
const QString kEkHesapBulunamadi = QStringLiteral("Ek hesap bulunamadı. Kayıt yapılamadı.");
const QString kKomisyoncuBulunamadi = QStringLiteral("Komisyoncu bulunamadı. Kayıt yapılamadı.");
const QString kEkHesapBaskaMusterinin = QStringLiteral("Ek hesap bu müşteriye ait değil. Kayıt yapılamadı.");
const QString kFirmaCariYok = QStringLiteral("Firmanın cari hesabı bulunamadı. Kayıt yapılamadı.");
const QString kIskontoAraligi = QStringLiteral("İskonto Oranı 0 ile 100 arasında olmalıdır.!");
const QString kKdvOraniAraligi = QStringLiteral("KDV Oranı 0 ile 100 arasında olmalıdır.!");
const QString kKasaKarsiHesapOlamaz = QStringLiteral("Kasa hesabı karşı hesap olarak belirlenemez.!");

namespace write_checks {

// Pairs a table with a pointer to its refusal text, so that the look-up and the message for a kind
// come from one place.
struct NamedTable {
    const char* table;
    const QString* text;
};

// The table name is put into the SQL text by exists, so it has to come from this fixed list and
// never from input. A new kind in Named needs its case here; otherwise it falls through to the
// CARI pair at the end.
NamedTable tableOf(Named kind)
{
    switch (kind) {
    case Named::Account: return {"CARI", &kCariBulunamadi};
    case Named::Supplier: return {"FIRMA", &kFirmaBulunamadi};
    case Named::Bank: return {"BANKA", &kBankaBulunamadi};
    case Named::Warehouse: return {"DEPO", &kDepoBulunamadi};
    case Named::Goods: return {"MAL", &kMalBulunamadi};
    case Named::Customer: return {"MUSTERI", &kMusteriBulunamadi};
    case Named::SubAccount: return {"EKHESAP", &kEkHesapBulunamadi};
    case Named::Agent: return {"KOMISYONCU", &kKomisyoncuBulunamadi};
    }
    return {"CARI", &kCariBulunamadi};
}

}  // namespace write_checks

std::pair<QString, QString> namedTable(Named kind)
{
    const write_checks::NamedTable t = write_checks::tableOf(kind);
    return {QLatin1String(t.table), *t.text};
}

std::optional<data::Check> refuseDocumentDate(const QDate& date, const QString& input)
{
    if (documentDate(date))
        return std::nullopt;
    return data::Check::error(kTarihAraligi, input);
}

std::optional<data::Check> refuseOptionalDate(const QDate& date, const QString& input)
{
    if (date.isNull())
        return std::nullopt;
    return refuseDocumentDate(date, input);
}

bool exists(platform::db::ReadHandle reader, Named kind, int recordNo)
{
    // Refused before any read: the rows numbered 0 do exist in the tables and must not pass as a
    // choice.
    if (recordNo <= 0)
        return false;
    // The primary key of the table.
    Query q(reader, QStringLiteral("SELECT RECORD_CODE FROM %1 WHERE RECORD_NO = :R")
                        .arg(QLatin1String(write_checks::tableOf(kind).table)));
    q.bind(QStringLiteral("R"), recordNo);
    q.exec();
    // The row alone is not enough; a RECORD_CODE of 0 or below counts as not there.
    return !q.eof() && q.asInt(QStringLiteral("RECORD_CODE")) > 0;
}

std::optional<data::Check> missing(platform::db::ReadHandle reader, Named kind, int recordNo, const QString& input)
{
    if (exists(reader, kind, recordNo))
        return std::nullopt;
    return data::Check::error(*write_checks::tableOf(kind).text, input);
}

std::optional<data::Check> refuseSubAccount(platform::db::ReadHandle reader, int musteri, int ekHesap,
                                            const QString& input)
{
    if (const auto refused = missing(reader, Named::Customer, musteri, input))
        return refused;
    // PK_EKHESAP
    Query q(reader, QStringLiteral("SELECT RECORD_CODE, MUSTERIRECORDNO FROM EKHESAP WHERE RECORD_NO = :E"));
    q.bind(QStringLiteral("E"), ekHesap);
    q.exec();
    // The number is tested here as well as the row, since a sub-account 0 can be found by the
    // query and still is no choice. Absence is settled before ownership, so a missing sub-account
    // is not reported as another customer's.
    if (ekHesap <= 0 || q.eof() || q.asInt(QStringLiteral("RECORD_CODE")) <= 0)
        return data::Check::error(kEkHesapBulunamadi, input);
    if (q.asInt(QStringLiteral("MUSTERIRECORDNO")) != musteri)
        return data::Check::error(kEkHesapBaskaMusterinin, input);
    return std::nullopt;
}

bool accountIs(platform::db::ReadHandle reader, int cari, data::CariKind kind)
{
    if (cari <= 0)
        return false;
    // PK_CARI
    Query q(reader, QStringLiteral("SELECT RECORD_CODE FROM CARI WHERE RECORD_NO = :C"));
    q.bind(QStringLiteral("C"), cari);
    q.exec();
    // The code must equal that of the kind exactly, so an account of another kind answers false
    // just as a missing one does.
    return !q.eof() && q.asInt(QStringLiteral("RECORD_CODE")) == data::code(kind);
}

// Ordering by RECORD_NO makes the answer the same on each call when an owner has several accounts
// of the kind. Callers must treat 0 as no account.
int ownedAccount(platform::db::ReadHandle reader, int owner, data::CariKind kind)
{
    if (owner <= 0)
        return 0;
    // IX_CARI_REF_CODE
    Query q(reader, QStringLiteral("SELECT FIRST 1 RECORD_NO FROM CARI WHERE REFERANSRECORDNO = :O AND RECORD_CODE = %1 "
                                   "ORDER BY RECORD_NO").arg(data::sql::code(kind)));
    q.bind(QStringLiteral("O"), owner);
    q.exec();
    return q.eof() ? 0 : int(q.asInt(QStringLiteral("RECORD_NO")));
}

std::optional<data::Check> refuseSupplierAccount(platform::db::ReadHandle reader, int firma, int cari,
                                                 const QString& input)
{
    if (const auto refused = missing(reader, Named::Supplier, firma, input))
        return refused;
    if (cari <= 0)
        return data::Check::error(kFirmaCariYok, input);
    // PK_CARI: the account names the supplier as its owner.
    Query q(reader, QStringLiteral("SELECT RECORD_CODE, REFERANSRECORDNO FROM CARI WHERE RECORD_NO = :C"));
    q.bind(QStringLiteral("C"), cari);
    q.exec();
    // An account that is missing, of another kind or owned by another supplier gets the same text,
    // because to the user each means that this supplier has no such account.
    if (q.eof() || q.asInt(QStringLiteral("RECORD_CODE")) != data::code(data::CariKind::Supplier)
        || q.asInt(QStringLiteral("REFERANSRECORDNO")) != firma)
        return data::Check::error(kFirmaCariYok, input);
    return std::nullopt;
}

std::optional<data::Check> missingGoods(platform::db::ReadHandle reader, const GoodsLines& lines, const QString& input,
                                        int column)
{
    for (int n = 1; n <= lines.count(); ++n) {
        const GoodsLine& l = lines.line(n);
        if (l.empty())
            continue;
        if (auto refused = missing(reader, Named::Goods, l.goods.RECORD_NO, input))
            return refused->at(n, column);
    }
    return std::nullopt;
}

std::optional<data::Check> refuseGoodsLine(const GoodsLines& lines, const QString& input, int quantityColumn,
                                           int priceColumn)
{
    // The order of tests decides the text: a quantity of -1 is caught as invalid before the test
    // for zero, and 0 gets its own message. Writing !(x >= 0) instead of x < 0 also catches NaN,
    // for which every ordered comparison is false. The first failing line ends the search,
    // quantity before price.
    for (int n = 1; n <= lines.count(); ++n) {
        const GoodsLine& l = lines.line(n);
        if (l.empty())
            continue;
        // Compared as stored: 0.001 is a quantity, -0.001 is not.
        if (!finiteAmount(l.quantity) || !(l.quantity >= 0))
            return data::Check::error(kAdetGecersiz, input).at(n, quantityColumn);
        if (l.quantity == 0)
            return data::Check::error(kAdetSifir, input).at(n, quantityColumn);
        // The total is only required to be finite here; whether it agrees with quantity and price
        // is the question of amountOfLine.
        if (!finiteAmount(l.price) || !(l.price >= 0) || !finiteAmount(l.total))
            return data::Check::error(kMeblagGecersiz, input).at(n, priceColumn);
        if (l.price == 0)
            return data::Check::error(kFiyatSifir, input).at(n, priceColumn);
    }
    return std::nullopt;
}

bool belowAsStored(double amount, double least)
{
    // To the millionth a typed figure is kept to: 0.999 is below 1.00, while
    // cents that add up to 0.9999999999999999 as a double are not.
    if (!finiteAmount(amount) || !finiteAmount(least))
        return !(amount >= least);
    // Worked through with a least of 1.00: 0.999 becomes 999000 against 1000000 and is below,
    // whereas 0.9999999999999999 rounds to 1000000 and is not.
    return platform::text::roundedProduct(amount, 1e6) < platform::text::roundedProduct(least, 1e6);
}

bool validPercentage(double rate)
{
    return data::kPercentage.holds(rate);
}

const QString kKomisyoncuEkHesabinDegil =
    QStringLiteral("Komisyoncu bu ek hesabın komisyoncusu değil. Kayıt yapılamadı.");

std::optional<data::Check> refuseSaleAgent(platform::db::ReadHandle reader, int ekHesap, int komisyoncu,
                                           const QString& input)
{
    // Stays 0 for a walk-in sale and also when the sub-account is not found, so in both cases only
    // agent 0 passes. Whether the sub-account is live is not asked here; refuseSubAccount does
    // that.
    int own = 0;
    if (ekHesap > 0) {
        // PK_EKHESAP
        Query q(reader, QStringLiteral("SELECT KOMISYONCURECORDNO FROM EKHESAP WHERE RECORD_NO = :E"));
        q.bind(QStringLiteral("E"), ekHesap);
        q.exec();
        if (!q.eof())
            own = int(q.asInt(QStringLiteral("KOMISYONCURECORDNO")));
    }
    if (komisyoncu != own)
        return data::Check::error(kKomisyoncuEkHesabinDegil, input);
    return std::nullopt;
}

const QString kCariTuruUygunDegil = QStringLiteral("Seçilen Cari Hesap bu işlemde kullanılamaz.!");

std::optional<data::Check> refuseAccountKind(platform::db::ReadHandle reader, int cari, data::CariKind kind,
                                             const QString& input)
{
    // The usual case costs one read. Only after a failure does the second look-up tell an absent
    // account from one of the wrong kind.
    if (accountIs(reader, cari, kind))
        return std::nullopt;
    if (const auto refused = missing(reader, Named::Account, cari, input))
        return refused;
    return data::Check::error(kCariTuruUygunDegil, input);
}

bool amountOfLine(double amount, double quantity, double price)
{
    const double product = quantity * price;
    // For 3 at 1.115 the product is 3.345, so both 3.34 and 3.35 pass and 3.36 does not. The added
    // 1e-9 absorbs the error of binary fractions, which could otherwise push an exact half cent
    // over the limit.
    return finiteAmount(amount) && finiteAmount(product) && std::fabs(amount - product) <= 0.005 + 1e-9;
}

}  // namespace documents
