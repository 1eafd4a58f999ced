/*
 * Spreads a customer's payment over the open sale lines of one sub-account and saves it. The lines
 * are read with their stored figures; CollectionLines then marks the picked ones in memory, each
 * with its share and late-payment interest, and works out from those marks what is left of the
 * payment. validateCollection judges the slip and the shares against the balance, and
 * writeCollection repeats that on stored data before it inserts the slip, its payment row and the
 * shares in one unit of work. bookLineShare carries each share onto its sale line and can stop the
 * whole save. Money is held in doubles, so the checks compare it through toCents and a fraction of
 * a cent does not tip a result.
 */
#include "collections/engine/Collection.h"
#include "documents/engine/CardHold.h"
#include "collections/engine/Redistribution.h"

#include "documents/Inputs.h"
#include "documents/engine/Postings.h"
#include "documents/engine/WriteChecks.h"

#include "data/SaleLineSql.h"
#include "data/SeasonGuard.h"
#include "data/Vocabularies.h"
#include "platform/db/UnitOfWork.h"
#include "platform/text/ErrorText.h"
#include "platform/text/Money.h"
#include "platform/text/NumberFormat.h"
#include "documents/engine/PaymentRows.h"

#include <cmath>

namespace collections {

using platform::db::Query;
using platform::text::roundCents;
using platform::text::toCents;

const QString kSezonSonuYapilmis = QStringLiteral(
    "Bu Ek Hesaba SEZON SONU işlemi Yapılmıştır. Tahsilat İşleminden Çıkmanız Gerekmektedir. .!");
const QString kFazlaDagitilan = QStringLiteral("Fazla dağıtılan tahsilat var. Oluşacak bakiye eksi olamaz!");
const QString kBosAlanVar = QStringLiteral("Girilmesi gereken alanlardan boş bıraktığınız var.!");
const QString kDagitimYapilmamis = QStringLiteral("Mala dağıtımı yapılmamış tahsilat var.!");
const QString kIskontoEksi = QStringLiteral(
    "Iskonto Eksi değerli olamaz.\n\rLütfen Tahsilat meblağı ile bakiyeyi kontrol ediniz .!");
const QString kYeniTahsilat = QStringLiteral("Yeni Tahsilat Kaydedildi.\r\nYeni Tahsilat Fiş NO : %s");
const QString kKayitGerceklesmedi = QStringLiteral(
    "KAYIT İŞLEMİ GERÇEKLEŞTİRİLEMEDİ.!\r\nBİLİNMEYEN BİR HATA OLUŞTU.?");
const QString kSezonSonuSorusu = QStringLiteral("Bu EkHesaba SEZON SONU işlemi Yapmak İstiyor musunuz ?");

namespace {

using platform::db::kZeroDate;

// Null and the zero date both read as "not set".
using platform::db::realDate;
using platform::db::textOrNull;

}  // namespace

// Hands over only stored figures, none of the New fields, so the interest worked out for a line is
// the same whether or not it is picked at the moment.
InterestLine CollectionLine::interestLine() const
{
    InterestLine l;
    l.adet = Adet;
    l.fiyat = Fiyat;
    l.ilkSatisFiyati = IlkSatisFiyati;
    l.vadeFarkiOrani = VadeFarkiOrani;
    l.islemTarihi = IslemTarihi;
    l.vadeTarihi = VadeTarihi;
    l.vadeFarkiTarihi = VadeFarkiTarihi;
    l.vadeFarkiToplamiOld = VadeFarkiToplamiOld;
    l.toplamOld = ToplamOld;
    l.tahsilatToplamiOld = TahsilatToplamiOld;
    return l;
}

// --- reading ---------------------------------------------------------------------

std::vector<CollectionLine> readOpenLines(platform::db::ReadHandle reader, int ekHesap, CollectionListing listing)
{
    const QString alias = QStringLiteral("K");
    QString filter = data::sql::lineOpen(alias);
    switch (listing) {
    case CollectionListing::TumOdenmemis:
        break;
    case CollectionListing::Vadesiz:
        // Undated lines exist in two stored forms, null and 30.12.1899, and both must match here
        // because collectionLineOf turns both into an invalid date.
        filter += QStringLiteral(" AND (K.VADETARIHI IS NULL OR K.VADETARIHI = DATE '1899-12-30')");
        break;
    case CollectionListing::VadesiGecen:
        // Replaces the filter instead of extending it, so lineOverdue has to carry the open-line
        // condition itself; the other listings keep lineOpen and add to it.
        filter = data::sql::lineOverdue(alias);
        break;
    case CollectionListing::VadesiGelmemis:
        filter += QStringLiteral(" AND K.VADETARIHI >= CURRENT_DATE");
        break;
    }
    // NdxSatisKalemEkHesap, then the goods by key.  Open is compared in
    // whole cents, as EKHESAP_DURUM and the lists do, so that a line left
    // open by a fraction of a cent is not offered.
    Query q(reader, QStringLiteral("SELECT ") + kCollectionLineColumns + QStringLiteral(
        " FROM SATISKALEM K JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO "
        "WHERE K.EKHESAPRECORDNO = :E AND K.RECORD_CODE + 0 = %1 AND ").arg(data::sql::code(data::kSatisFisCode))
        + filter + QStringLiteral(" ORDER BY K.VADETARIHI, K.ISLEMTARIHI, K.RECORD_NO"));
    // The + 0 on RECORD_CODE keeps an index on that column out of the plan, leaving the search to
    // the sub-account's. The sort order matters beyond display: distribute serves the lines in
    // this order, so the earlier due dates are paid first.
    q.bind(QStringLiteral("E"), ekHesap);
    q.exec();
    std::vector<CollectionLine> lines;
    for (; !q.eof(); q.next())
        lines.push_back(collectionLineOf(q));
    return lines;
}

// A query that uses these columns must name the sale line K and the goods M. collectionLineOf
// reads them back by bare column name, so a column added there has to be added here too, and a
// second column of the same name would be ambiguous.
const QString kCollectionLineColumns = QStringLiteral(
    "K.RECORD_NO, K.RECORD_DATETIME, K.SATISFISRECORDNO, K.ISLEMTARIHI, K.VADETARIHI, M.ADI, K.ADET, "
    "K.FIYAT, K.TOPLAM, K.VADEFARKITOPLAMI, K.TAHSILATTOPLAMI, K.ILKSATISFIYATI, K.VADEFARKITARIHI, "
    "M.VADEFARKIORANI, K.MALRECORDNO");

CollectionLine collectionLineOf(const platform::db::Query& q)
{
    CollectionLine l;
    l.RECORDNO = int(q.asInt(QStringLiteral("RECORD_NO")));
    l.RECORDDateTime = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
    l.SatisFisRECORDNO = int(q.asInt(QStringLiteral("SATISFISRECORDNO")));
    l.IslemTarihi = realDate(q.asDate(QStringLiteral("ISLEMTARIHI")));
    l.VadeTarihi = realDate(q.asDate(QStringLiteral("VADETARIHI")));
    l.MalAdi = q.asString(QStringLiteral("ADI"));
    l.Adet = q.asDouble(QStringLiteral("ADET"));
    l.Fiyat = q.asDouble(QStringLiteral("FIYAT"));
    l.ToplamOld = q.asDouble(QStringLiteral("TOPLAM"));
    // With nothing picked the new total equals the stored one; release restores the same state.
    // The other New fields keep their zero defaults.
    l.ToplamNew = l.ToplamOld;
    l.VadeFarkiToplamiOld = q.asDouble(QStringLiteral("VADEFARKITOPLAMI"));
    l.TahsilatToplamiOld = q.asDouble(QStringLiteral("TAHSILATTOPLAMI"));
    l.IlkSatisFiyati = q.asDouble(QStringLiteral("ILKSATISFIYATI"));
    l.VadeFarkiTarihi = realDate(q.asDate(QStringLiteral("VADEFARKITARIHI")));
    l.VadeFarkiOrani = q.asDouble(QStringLiteral("VADEFARKIORANI"));
    l.MalRecordNo = int(q.asInt(QStringLiteral("MALRECORDNO")));
    return l;
}

// Nothing is selected from DANISMAN: its inner join is there as a condition, and without the
// adviser's row the query returns no row. The result then keeps found at false and every number at
// 0, so callers must test found before using the rest.
CollectionSubAccount readCollectionSubAccount(platform::db::ReadHandle reader, int ekHesap)
{
    Query q(reader, QStringLiteral(
        "SELECT E.RECORD_NO, E.RECORD_CODE, E.KOMISYONCURECORDNO, M.RECORD_NO AS MUSTERI FROM EKHESAP E "
        "JOIN DANISMAN D ON D.RECORD_NO = E.DANISMANRECORDNO JOIN MUSTERI M ON M.RECORD_NO = E.MUSTERIRECORDNO "
        "WHERE E.RECORD_NO = :E AND E.RECORD_CODE > 0 AND M.RECORD_CODE > 0"));
    q.bind(QStringLiteral("E"), ekHesap);
    q.exec();
    CollectionSubAccount s;
    if (q.eof())
        return s;
    s.found = true;
    s.EKHESAP = int(q.asInt(QStringLiteral("RECORD_NO")));
    s.RECORD_CODE = int(q.asInt(QStringLiteral("RECORD_CODE")));
    s.MUSTERI = int(q.asInt(QStringLiteral("MUSTERI")));
    s.KOMISYONCU = int(q.asInt(QStringLiteral("KOMISYONCURECORDNO")));
    return s;
}

// --- distribution ----------------------------------------------------------------

void CollectionLines::setLines(std::vector<CollectionLine> lines) { m_lines = std::move(lines); }

CollectionTotals CollectionLines::totals(const PickContext& c) const
{
    CollectionTotals t;
    for (const CollectionLine& l : m_lines) {
        if (!l.Selected)
            continue;
        // The shares as the grid shows them: a line's exact share closes it,
        // the slip counts its cents.
        t.I += roundCents(l.VadeFarkiToplamiNew);
        t.P += roundCents(l.TahsilatToplamiNew);
    }
    t.R = roundCents(c.balance + t.I - c.G());
    t.U = roundCents(c.G() - t.P);
    return t;
}

// Adds the interest as it stands, while totals rounds each line first. A pick stores interest
// already rounded by interestFor, so for picked lines the two sums agree in cents.
double CollectionLines::InterestTotal() const
{
    double i = 0;
    for (const CollectionLine& l : m_lines)
        if (l.Selected)
            i += l.VadeFarkiToplamiNew;
    return i;
}

int CollectionLines::selectedCount() const
{
    int n = 0;
    for (const CollectionLine& l : m_lines)
        n += l.Selected ? 1 : 0;
    return n;
}

double CollectionLines::interestFor(int row, const PickContext& c) const
{
    if (!c.applyInterest)
        return 0;
    // Rounded here, once, so that the line's new total, its share and the interest later booked
    // all rest on the same cents.
    return roundCents(computeLateInterest(line(row).interestLine(), c.interestDate, c.options, c.fixedRate));
}

// Works as a toggle: a selected row is given back, any other is offered money. First comes the
// interest, then what the line owes with it, then how much of that the payment can still cover.
// The line is written to only at the end, so the outcome Nothing leaves it untouched. A row
// outside the list throws from at().
PickStep CollectionLines::pick(int row, const PickContext& c)
{
    CollectionLine& l = m_lines.at(std::size_t(row));
    if (l.Selected) {
        release(row);
        return PickStep::Released;
    }
    const double v = interestFor(row, c);
    // The interest raises the total before the debt is taken from it. By rate, a new total of 200
    // with 30 already paid at 50 percent owes 100 - 30 = 70; without the rate it owes 170.
    const double toplamNew = l.ToplamOld + v;
    // What the line owes: all it owes, or by rate its part less what it paid.
    const double d = c.oranli ? roundCents(c.rate / 100 * toplamNew - l.TahsilatToplamiOld)
                              : toplamNew - l.TahsilatToplamiOld;
    // A line paid up to (or beyond) its part gives nothing, never a negative share.
    if (toCents(d) <= 0)
        return PickStep::Nothing;
    double share = 0;
    PickStep outcome = PickStep::Full;
    // Only the amount decides here, not the discount. With an amount entered, the share is limited
    // by what remains of amount plus discount; without one there is no limit and the line takes
    // what it owes.
    if (toCents(c.amount) > 0) {
        const double f = roundCents(totals(c).U);
        // Compared in cents but assigned exactly: when 33.34 remains and the line owes 33.336, the
        // share becomes 33.336, which closes the line without a leftover fraction.
        if (toCents(f) >= toCents(d)) {
            share = d;
        } else if (toCents(f) > 0) {
            // The line takes the rest of the payment: with 40 left and 70 owed the share is 40.
            // Its interest is still charged in full below, so the unpaid 30 stays open on the new
            // total.
            share = f;
            outcome = PickStep::Part;
        } else {
            return PickStep::Nothing;
        }
    } else {
        // Without an amount the rate applies to the open remainder, not to the whole total: 200
        // with 30 paid at 50 percent gives 170 * 0.5 = 85, where the branch above works with 70.
        share = c.oranli ? roundCents((toplamNew - l.TahsilatToplamiOld) * c.rate / 100)
                         : toplamNew - l.TahsilatToplamiOld;
        if (toCents(share) <= 0)
            return PickStep::Nothing;
    }
    l.Selected = true;
    l.VadeFarkiToplamiNew = v;
    // Set even when the interest is 0; bookLineShare stores the date only together with interest
    // of at least a cent.
    l.VadeFarkiTarihiNew = c.interestDate;
    l.ToplamNew = toplamNew;
    l.TahsilatToplamiNew = share;
    return outcome;
}

// Puts every New field back to its state after reading, so the next pick computes interest and
// share afresh. Calling it on a row that is not selected changes nothing.
void CollectionLines::release(int row)
{
    CollectionLine& l = m_lines.at(std::size_t(row));
    l.Selected = false;
    l.VadeFarkiToplamiNew = 0;
    l.VadeFarkiTarihiNew = {};
    l.ToplamNew = l.ToplamOld;
    l.TahsilatToplamiNew = 0;
}

void CollectionLines::distribute(const PickContext& c)
{
    for (int row = 0; row < count(); ++row) {
        // Asked again before each row, because every successful pick lowers what remains. The loop
        // ends as soon as less than a cent is left, and the later lines stay unpicked.
        if (toCents(totals(c).U) <= 0)
            break;
        const CollectionLine& l = line(row);
        // Needed because pick toggles: calling it on a selected line would release a share the
        // user had set by hand.
        if (l.Selected)
            continue;
        // Measured on the stored total, without new interest. At 50 percent a line of 200 with 100
        // paid is skipped here, although a pick by hand with 10 of interest would still find 105 -
        // 100 = 5 to collect.
        if (c.oranli && toCents(l.TahsilatToplamiOld) >= toCents(c.rate / 100 * l.ToplamOld))
            continue;
        pick(row, c);
    }
}

// If the shares exceed the payment, the answer is the excess: G 100 and shares of 120 give 20.
// Otherwise it is the balance that would remain: balance 130, no interest, G 100 and shares of 100
// give 30. That balance can be negative, and slipFieldChecks refuses a negative discount.
std::optional<double> CollectionLines::discountToBalance(const PickContext& c) const
{
    if (toCents(c.G()) == 0)
        return std::nullopt;
    const CollectionTotals t = totals(c);
    const double f = roundCents(c.G() - t.P);
    return f < 0 ? -f : t.R;
}

// Infinity and not-a-number are turned away as if no number had been typed, since either would
// spread into every share worked out by rate. A typed 33.33333 becomes 33.3333.
std::optional<double> parseCollectionRate(const QString& text)
{
    const std::optional<double> v = platform::text::readTypedNumber(text);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return platform::text::roundTenThousandths(*v);
}

QString rateConversionError(const QString& text)
{
    return platform::text::notANumberText(text);
}

namespace {

// Only this word is looked for at the start of a description, so both written forms, with and
// without the percent sign, are recognised as a prefix.
const QString kOran = QStringLiteral("ORAN");

// The text after the first ")" and the one character after it (the old
// prefix's closing blank).
QString withoutOranPrefix(const QString& aciklama) { return aciklama.mid(aciklama.indexOf(QLatin1Char(')')) + 2); }
QString oranPrefix(const QString& rateText) { return QStringLiteral("ORAN(%") + rateText + QStringLiteral(") "); }

}  // namespace

// An existing prefix is replaced, not stacked: "ORAN(%50) Mart" ticked with 60 becomes "ORAN(%60)
// Mart". The cut falls two characters after the first closing bracket, so the prefix must keep its
// closing blank.
QString oranTicked(const QString& aciklama, const QString& rateText)
{
    return oranPrefix(rateText) + (aciklama.startsWith(kOran) ? withoutOranPrefix(aciklama) : aciklama);
}

QString oranUnticked(const QString& aciklama)
{
    return aciklama.startsWith(kOran) ? withoutOranPrefix(aciklama) : aciklama;
}

QString oranRateChanged(const QString& aciklama, const QString& rateText)
{
    // A description without the prefix gets the form with a blank and no percent sign: "Mart" at
    // 50 becomes "ORAN (50) Mart". The next change to 60 finds the word, cuts that prefix off and
    // writes "ORAN(%60) Mart".
    if (!aciklama.startsWith(kOran))
        return QStringLiteral("ORAN (") + rateText + QStringLiteral(") ") + aciklama;
    return oranPrefix(rateText) + withoutOranPrefix(aciklama);
}

// --- checks ----------------------------------------------------------------------

data::Checks validateCollection(const CollectionSlip& slip, const CollectionLines& lines, double balance,
                                int subAccountRecordCode)
{
    using data::Check;
    auto refuse = [](const QString& text, const QString& input = {}, int help = 0) {
        return data::Checks{Check::error(text, input, help)};
    };
    // Tested before any figure, so a closed sub-account gives this answer whatever else is wrong
    // with the slip.
    if (subAccountRecordCode == data::kEkHesapClosed) {
        return {data::seasonEndedRefusal(kSezonSonuYapilmis)};
    }

    const double b = balance;
    const double g = slip.amount + slip.discount;
    const CollectionTotals t = lines.totals({});
    const double p = t.P;
    const double i = t.I;

    // Three ways to pass: the whole payment is spread; the shares cover the balance with its
    // interest and the rest is overpaid, as with balance 80, interest 5, payment 100 and shares of
    // 85; or the account is already in credit, where money may come in with nothing spread.
    const bool allDistributed = toCents(p) == toCents(g);
    const bool balanceCovered = toCents(p) == toCents(b + i) && toCents(b + i - g) <= 0 && toCents(g - p) >= 0;
    const bool inCredit = toCents(b) < 0 && toCents(g) > 0;
    const bool acceptable = allDistributed || balanceCovered || inCredit;

    // Comes before the test of acceptable, since an account in credit would otherwise pass with
    // more spread than was paid.
    if (toCents(g) < toCents(p))
        return refuse(kFazlaDagitilan);
    if (!acceptable) {
        // An account that owes money gets the message. With a balance of 0, a payment of 100 and
        // shares of 40 the refusal carries no text, and writeCollection has to supply one.
        if (toCents(b) > 0)
            return refuse(kDagitimYapilmamis, {}, 1122);
        return {Check::focusOnly({})};
    }
    return slipFieldChecks(slip);
}

// Stops at the first refusal, so the order decides which input is named. A cheque needs its
// number, due date and bank, a note only the due date. The amount itself must be above 0, so a
// slip made of discount alone is refused.
data::Checks slipFieldChecks(const CollectionSlip& slip)
{
    using data::Check;
    auto refuse = [](const QString& text, const QString& input = {}, int help = 0) {
        return data::Checks{Check::error(text, input, help)};
    };
    const bool cek = slip.kind == CollectionPayment::Cek;
    const bool paper = cek || slip.kind == CollectionPayment::Senet;
    // Must stay first: the cent comparisons below mean something only for finite figures.
    if (!documents::finiteAmount(slip.amount) || !documents::finiteAmount(slip.discount))
        return refuse(documents::kMeblagGecersiz, kInputMeblag);
    if (toCents(slip.amount) <= 0)
        return refuse(kBosAlanVar, kInputMeblag, 1124);
    if (cek && slip.evrak.trimmed().isEmpty())
        return refuse(kBosAlanVar, kInputEvrak, 1124);
    if (paper && !realDate(slip.fisVadesi).isValid())
        return refuse(kBosAlanVar, documents::kInputDueDate, 1124);
    if (cek && slip.banka.trimmed().isEmpty())
        return refuse(kBosAlanVar, kInputBanka, 1124);
    // The slip's date, and a paper's due date, are a document's: none (day
    // zero) is an empty entry, one outside 1900-2099 no date at all.
    if (!realDate(slip.fisTarihi).isValid())
        return refuse(kBosAlanVar, documents::kInputSlipDate, 1124);
    if (auto refused = documents::refuseDocumentDate(slip.fisTarihi, documents::kInputSlipDate))
        return {*refused};
    if (paper)
        if (auto refused = documents::refuseDocumentDate(slip.fisVadesi, documents::kInputDueDate))
            return {*refused};
    // Tests only that a bank was chosen; whether it exists in the books is asked by
    // writeCollection inside its unit.
    if (slip.kind == CollectionPayment::Post && slip.postBanka < 1)
        return refuse(documents::kPostBankasiYok, kInputPostBanka);
    if (toCents(slip.discount) < 0)
        return refuse(kIskontoEksi, kInputMeblag);
    return {};
}

// --- writing ---------------------------------------------------------------------

std::optional<data::Check> sharesRefusal(const CollectionLines& lines)
{
    // Has to run before totals: a single share that is not a number would make the sum one too,
    // and the comparison with the payment would prove nothing. The sign is left to bookLineShare.
    for (const CollectionLine& l : lines.lines())
        if (l.Selected && (!documents::finiteAmount(l.TahsilatToplamiNew) || !documents::finiteAmount(l.VadeFarkiToplamiNew)))
            return data::Check::error(kPayNegatif);
    return std::nullopt;
}

// Checks what needs no database first, then opens the unit, checks again on stored data, and
// inserts the slip, the payment row and the shares in that order, because the later rows carry the
// slip's number. Every return before the commit abandons all of it.
data::Outcome writeCollection(platform::db::Connection& connection, const CollectionSlip& slip,
                              const CollectionLines& lines, const CollectionContext& ctx)
{
    // The window's checks that stand without the sub-account's balance,
    // whoever calls: the slip's fields, and no more spread than collected.
    if (const auto refused = data::firstRefusal(slipFieldChecks(slip)))
        return data::Outcome::refused(*refused);
    if (const auto refused = sharesRefusal(lines))
        return data::Outcome::refused(*refused);
    if (toCents(slip.amount + slip.discount) < toCents(lines.totals({}).P))
        return data::Outcome::refused(data::Check::error(kFazlaDagitilan));
    data::Outcome result;
    // The discount is spread in proportion to the shares: discount 10 over shares of 100 gives r =
    // 0.1, so a share of 40 carries 4 of it. If nothing was spread, r stays 0, which avoids
    // dividing by zero; no share is then written either.
    const double p = lines.totals({}).P;
    // The discount's part of every share.
    const double r = slip.discount > 0 && p > 0 ? slip.discount / p : 0;
    const bool cash = slip.kind == CollectionPayment::Nakit;
    try {
        platform::db::UnitOfWork work(connection);
        int agent = 0;   // the sub-account's agent as stored, whatever the slip says
        // What the slip names, as the books hold it in this unit: the
        // customer with its own sub-account, still open; the cash box of a
        // cash payment, the card terminal's bank of a card payment.
        {
            std::optional<data::Check> refused = documents::refuseSubAccount(work, slip.musteri, slip.ekHesap);
            if (!refused) {
                // The window's checks on the sub-account as stored now: its
                // code (closed at season end) and the balance the payment
                // is spread against.
                Query sub(work, QStringLiteral("SELECT RECORD_CODE, COALESCE(KOMISYONCURECORDNO, 0) AS K FROM EKHESAP "
                                               "WHERE RECORD_NO = :E"));   // PK_EKHESAP
                sub.bind(QStringLiteral("E"), slip.ekHesap);
                sub.exec();
                const int code = sub.eof() ? 0 : int(sub.asInt(QStringLiteral("RECORD_CODE")));
                agent = sub.eof() ? 0 : int(sub.asInt(QStringLiteral("K")));
                sub.close();
                // Read in this unit instead of taken from the window, so a payment or sale booked
                // since the window opened counts in the verdict.
                const double balance = documents::readSubAccountState(work, slip.ekHesap).balance();
                refused = data::firstRefusal(validateCollection(slip, lines, balance, code));
                // Not spread as the balance asks: told, where the window
                // only keeps the focus.
                if (refused && refused->text.isEmpty())
                    refused = data::Check::error(kDagitimYapilmamis, {}, 1122);
            }
            // Each further check runs only while nothing is refused, so the first reason is the
            // one reported. The cash box matters only for cash and the bank only for a card
            // payment.
            if (!refused && cash)
                refused = documents::missing(work, documents::Named::Account, ctx.kasaCari);
            if (!refused && slip.kind == CollectionPayment::Post)
                refused = documents::refusePostBank(work, slip.postBanka, kInputPostBanka);
            if (refused)
                return data::Outcome::refused(*refused);
        }

        Query col(work, QStringLiteral(
            "INSERT INTO EKHESAPTAHSILAT (RECORD_CODE, RECORD_DATETIME, INSERTDATE, SUBE, USERADI, MUSTERIRECORDNO, "
            "EKHESAPRECORDNO, KOMISYONCURECORDNO, KASACARIRECORDNO, TAHSILATTURU, MEBLAG, ISKONTO, DAGITILANMEBLAG, "
            "DEVIRKODU, FISTARIHI, FISVADESI, EVRAK, BANKA, BORCLU, ACIKLAMA) VALUES (%1, CURRENT_TIMESTAMP, "
            ":INSERTDATE, :SUBE, :USERADI, :M, :E, :K, :KASA, :TUR, :MEBLAG, :ISKONTO, :P, %2, :FISTARIHI, "
            ":FISVADESI, :EVRAK, :BANKA, :BORCLU, :ACIKLAMA) RETURNING RECORD_NO")
            .arg(data::sql::code(data::EkHesapTahsilatKind::Desk), data::sql::code(data::DevirKodu::Normal)));
        // MEBLAG takes amount plus discount, the full sum credited to the customer, and ISKONTO
        // tells how much of it was discount. The cash box is stored as 0 for anything but cash,
        // and an unset due date goes in as null.
        col.bind(QStringLiteral("INSERTDATE"), QDate::currentDate())
            .bind(QStringLiteral("SUBE"), ctx.sube)
            .bind(QStringLiteral("USERADI"), ctx.user)
            .bind(QStringLiteral("M"), slip.musteri)
            .bind(QStringLiteral("E"), slip.ekHesap)
            .bind(QStringLiteral("K"), agent)
            .bind(QStringLiteral("KASA"), cash ? ctx.kasaCari : 0)
            .bind(QStringLiteral("TUR"), int(slip.kind))
            .bind(QStringLiteral("MEBLAG"), slip.amount + slip.discount)
            .bind(QStringLiteral("ISKONTO"), slip.discount)
            .bind(QStringLiteral("P"), p)
            .bind(QStringLiteral("FISTARIHI"), slip.fisTarihi)
            .bind(QStringLiteral("FISVADESI"), realDate(slip.fisVadesi).isValid() ? QVariant(slip.fisVadesi)
                                                                                   : QVariant())
            .bind(QStringLiteral("EVRAK"), textOrNull(slip.evrak))
            .bind(QStringLiteral("BANKA"), textOrNull(slip.banka))
            .bind(QStringLiteral("BORCLU"), textOrNull(slip.borclu))
            .bind(QStringLiteral("ACIKLAMA"), textOrNull(slip.aciklama));
        col.exec();
        const int k = int(col.asInt(QStringLiteral("RECORD_NO")));

        documents::PaymentRow row;
        row.kind = int(slip.kind);
        row.collectionNo = k;
        row.musteri = slip.musteri;
        row.fisTarihi = slip.fisTarihi;
        // Only the money actually received: with 90 paid and 10 of discount the slip holds 100 and
        // this row 90.
        row.amount = slip.amount;
        row.kasaCari = ctx.kasaCari;
        row.vade = slip.fisVadesi;
        row.evrak = slip.evrak;
        row.banka = slip.banka;
        row.borclu = slip.borclu;
        row.paperAciklama = slip.aciklama;
        row.postBanka = slip.postBanka;
        if (!documents::writePaymentRow(work, row, {ctx.user, ctx.sube}))   // its bank gone meanwhile
            return data::Outcome::refused(data::Check::error(documents::kPostBankasiYok, kInputPostBanka));

        Query share(work, QStringLiteral(
            "INSERT INTO TAHSILATKALEM (RECORD_CODE, RECORD_DATETIME, TAHSILATRECORDNO, SATISKALEMRECORDNO, "
            "TAHSILATTARIHI, MEBLAG, VADEFARKI, DEVIRKODU, ISKONTO) VALUES (%1, CURRENT_TIMESTAMP, :T, :S, :TARIH, "
            ":MEBLAG, :VF, %2, :ISKONTO)")
            .arg(data::sql::code(data::kTahsilatKalemCode), data::sql::code(data::DevirKodu::Normal)));
        // One prepared insert serves all picked lines, so every parameter that differs by line
        // must be bound again on each turn. An empty selection writes no shares, which the checks
        // allow for an account in credit.
        for (const CollectionLine& l : lines.lines()) {
            if (!l.Selected)
                continue;
            share.bind(QStringLiteral("T"), k)
                .bind(QStringLiteral("S"), l.RECORDNO)
                .bind(QStringLiteral("TARIH"), slip.fisTarihi)
                .bind(QStringLiteral("MEBLAG"), l.TahsilatToplamiNew)
                .bind(QStringLiteral("VF"), l.VadeFarkiToplamiNew)
                .bind(QStringLiteral("ISKONTO"), l.TahsilatToplamiNew * r);
            share.execute();
            // A line deleted or changed since the window read it, or one the
            // share does not fit as stored, stops the save; the unit rolls back.
            if (auto stopped = bookLineShare(work, l, slip.ekHesap, slip.fisTarihi, l.TahsilatToplamiNew * r))
                return *stopped;
        }
        // The cards it books on, held to the commit: none deleted meanwhile,
        // the sub-account not closed by a season end meanwhile.
        if (const auto refused = documents::holdCards(
                work, {{documents::Named::Customer, slip.musteri}, {documents::Named::SubAccount, slip.ekHesap}},
                data::seasonEndedRefusal(kSezonSonuYapilmis)))
            return data::Outcome::refused(*refused);
        // The only commit, placed after the cards are held so that none can vanish between that
        // check and the save. The slip's number is reported only once this has succeeded; a
        // database error here ends as a failed outcome.
        work.commit();
        result = data::Outcome::writtenAs(k);
    } catch (const platform::db::DbError& e) {
        result = data::Outcome::failed(e);
    }
    return result;
}

// Tries one guarded update first, which books the line in a single statement when nothing has
// changed. If it matches no row, the line is read under lock to find the reason, or to book it
// after all. An outcome returned here obliges the caller to leave without committing.
std::optional<data::Outcome> bookLineShare(platform::db::UnitOfWork& work, const CollectionLine& l, int ekHesap,
                                           const QDate& interestDate, std::optional<double> discount)
{
    const auto refuse = [](const QString& text) { return data::Outcome::refused(data::Check::error(text)); };
    const double share = l.TahsilatToplamiNew;
    const double interest = l.VadeFarkiToplamiNew;
    // The finite tests stand before the cent conversions, so those never see infinity or
    // not-a-number. A share must reach at least one cent, while the interest may be 0.
    const bool sound = documents::finiteAmount(share) && toCents(share) > 0 && documents::finiteAmount(interest)
                       && toCents(interest) >= 0 && (!discount || documents::finiteAmount(*discount));
    // Interest below a cent is not booked, and the stored interest date then stays as it is, so
    // the next collection still charges from the old date.
    const bool charged = sound && toCents(interest) > 0;
    const QDate interestUpTo = l.VadeFarkiTarihiNew.isValid() ? l.VadeFarkiTarihiNew : interestDate;
    // Adds to the stored figures instead of writing the window's totals. Both updates below use
    // this same text, so they cannot book differently.
    QString set = QStringLiteral("TAHSILATTOPLAMI = TAHSILATTOPLAMI + :T");
    if (discount)
        set += QStringLiteral(", ISKONTO = COALESCE(ISKONTO, 0) + :I");
    // The interest runs up to its date (a cheque's or note's due date), so
    // the next collection charges from there, not again.
    if (charged)
        set += QStringLiteral(", VADEFARKITOPLAMI = VADEFARKITOPLAMI + :VF, VADEFARKITARIHI = :VT, TOPLAM = TOPLAM + :VF");
    // The conditions must mirror those that built the SET text, so that just the parameters
    // present in it are bound.
    const auto bindShare = [&](Query& update) {
        update.bind(QStringLiteral("T"), share).bind(QStringLiteral("R"), l.RECORDNO);
        if (discount)
            update.bind(QStringLiteral("I"), *discount);
        if (charged)
            update.bind(QStringLiteral("VF"), interest).bind(QStringLiteral("VT"), interestUpTo);
    };
    if (sound) {
        // The line as the window read it, live, of the sub-account and owing
        // the share with its new interest (in cents, as the lists count it):
        // booked by one statement, which holds it to the commit.
        Query update(work, QStringLiteral("UPDATE SATISKALEM SET %1 WHERE RECORD_NO = :R AND RECORD_DATETIME = :STAMP "
                                          "AND EKHESAPRECORDNO = :E AND RECORD_CODE = %2 AND :PAY <= %3")
                               .arg(set, data::sql::code(data::kSatisFisCode),
                                    data::sql::centsInStatement(QStringLiteral("TOPLAM + :VF - TAHSILATTOPLAMI"))));
        bindShare(update);
        // VF is bound here in any case because the WHERE clause uses it even when no interest is
        // charged. With a total of 200, 150 collected and 5 of interest, 55.00 is open: a share of
        // 55.00 passes, one of 55.01 matches no row.
        update.bind(QStringLiteral("STAMP"), l.RECORDDateTime)
            .bind(QStringLiteral("E"), ekHesap)
            .bind(QStringLiteral("PAY"), toCents(share))
            .bind(QStringLiteral("VF"), interest);
        if (update.execute() == 1)
            return std::nullopt;
    }
    // Otherwise the line read as stored, held, says why; one whose stamp
    // was kept finer than the window read it is booked from there.
    Query stored(work, QStringLiteral("SELECT RECORD_DATETIME, EKHESAPRECORDNO, RECORD_CODE, TOPLAM, TAHSILATTOPLAMI "
                                      "FROM SATISKALEM WHERE RECORD_NO = :R WITH LOCK"));
    stored.bind(QStringLiteral("R"), l.RECORDNO);
    stored.exec();
    // The order of the answers counts: gone, changed, another account's line, unsound figures, too
    // much. A stale line is therefore reported as changed even if its share is wrong as well.
    if (stored.eof())
        return data::changedOutcome(quint8(255));
    if (stored.asDateTime(QStringLiteral("RECORD_DATETIME")) != l.RECORDDateTime)
        return data::changedOutcome(quint8(1));
    if (stored.asInt(QStringLiteral("EKHESAPRECORDNO")) != ekHesap
        || stored.asInt(QStringLiteral("RECORD_CODE")) != data::kSatisFisCode)
        return refuse(kKalemBaskaHesabin);
    if (!sound)
        return refuse(kPayNegatif);
    const double toplam = stored.asDouble(QStringLiteral("TOPLAM"));
    const double collected = stored.asDouble(QStringLiteral("TAHSILATTOPLAMI"));
    stored.close();
    // What it owes as the lists count it, in cents, the new interest added.
    if (toCents(share) > toCents(toplam + interest - collected))
        return refuse(kKalemdenFazla);
    // Needs no guards of its own: the row is locked, and its stamp, account, code and open amount
    // have just been tested one by one.
    Query update(work, QStringLiteral("UPDATE SATISKALEM SET %1 WHERE RECORD_NO = :R").arg(set));
    bindShare(update);
    update.execute();
    return std::nullopt;
}

// The interest includes VAT, and vat is a percentage: interest 125 less discount 5 at 20 percent
// gives 120 / 1.2 = 100. A discount that eats up the interest yields nothing, so no invoice of
// zero or less can result.
std::optional<double> interestInvoiceNet(double interestTotal, double discount, double vat)
{
    if (toCents(interestTotal - discount) <= 0)
        return std::nullopt;
    return roundCents((interestTotal - discount) / (1 + vat / 100));
}

}  // namespace collections
