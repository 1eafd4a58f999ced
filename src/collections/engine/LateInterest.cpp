/*
 * Stores the interest options as a 32-byte little-endian record and works out late-payment
 * interest on sale lines by three separate calculations. Loading goes from file to bytes to
 * decoding; saving passes the refusal test first, then encodes and writes. The calculations get
 * the options as an argument and share no state. They first turn dates into day numbers, with 0
 * for an unset date, and count through daysBetween, which includes both end days, so one is taken
 * off afterwards. The two list calculations also share the helpers in listinterest and round to
 * cents.
 */
#include "collections/engine/LateInterest.h"

#include <cmath>

#include <QFile>

#include <algorithm>
#include <cstring>

namespace collections {

namespace {

void putInt32(std::uint8_t* p, std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

std::int32_t getInt32(const std::uint8_t* p)
{
    std::uint32_t u = 0;
    // Each byte is widened to 32 unsigned bits before the shift: as a plain int, a last byte of
    // 128 or more would be shifted into the sign bit.
    for (int i = 0; i < 4; ++i)
        u |= std::uint32_t(p[i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

void putDouble(std::uint8_t* p, double v)
{
    std::uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

double getDouble(const std::uint8_t* p)
{
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i)
        u |= std::uint64_t(p[i]) << (8 * i);
    double v = 0;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

// max(0, whole days of b - whole days of a + 1), dates as day numbers.
int daysBetween(int a, int b)
{
    return std::max(0, b - a + 1);
}

}  // namespace

// The offsets here and in decodeInterestOptions are the file layout and must change together: four
// integers from 0, the rate at 16, the flags from 24, the reserved bytes from 27.
std::array<std::uint8_t, kInterestRecordSize> encodeInterestOptions(const InterestOptions& o)
{
    std::array<std::uint8_t, kInterestRecordSize> r{};
    putInt32(&r[0], o.fiyatSeviyesi);
    putInt32(&r[4], o.baslangicTarihi);
    putInt32(&r[8], o.oranBelirleme);
    putInt32(&r[12], o.vadeFarkiSuresi);
    putDouble(&r[16], o.oran);
    r[24] = o.vadeliSatislar ? 1 : 0;
    r[25] = o.vadesizSatislar ? 1 : 0;
    r[26] = o.vadeKontrol ? 1 : 0;
    std::copy(o.reserved.begin(), o.reserved.end(), r.begin() + 27);
    return r;
}

// Copies at most 32 bytes over a zeroed record, so a short one can differ from the defaults: with
// 4 bytes baslangicTarihi reads 0, not 1. Nothing is range-checked here; the calculations take a
// choice other than 1 as 0.
InterestOptions decodeInterestOptions(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    std::array<std::uint8_t, kInterestRecordSize> r{};
    std::memcpy(r.data(), bytes.constData(), std::min<size_t>(bytes.size(), r.size()));
    InterestOptions o;
    o.fiyatSeviyesi = getInt32(&r[0]);
    o.baslangicTarihi = getInt32(&r[4]);
    o.oranBelirleme = getInt32(&r[8]);
    o.vadeFarkiSuresi = getInt32(&r[12]);
    o.oran = getDouble(&r[16]);
    o.vadeliSatislar = r[24] != 0;
    o.vadesizSatislar = r[25] != 0;
    o.vadeKontrol = r[26] != 0;
    std::copy(r.begin() + 27, r.end(), o.reserved.begin());
    return o;
}

InterestOptions loadInterestOptions(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeInterestOptions(file.read(kInterestRecordSize));
}

const QString kVadeFarkiSecenekGecersiz = QStringLiteral(
    "Vade farkı seçenekleri geçersiz: seçimler listedekilerden, oran 0 ile 100 arasında olmalı. Kaydedilmedi.");

std::optional<QString> interestOptionsRefusal(const InterestOptions& o)
{
    const auto choice = [](int index) { return index == 0 || index == 1; };
    // The finite test catches NaN, which would slip through both comparisons; 0 and 100 themselves
    // are accepted.
    if (!choice(o.fiyatSeviyesi) || !choice(o.baslangicTarihi) || !choice(o.oranBelirleme)
        || !choice(o.vadeFarkiSuresi) || !std::isfinite(o.oran) || o.oran < 0 || o.oran > 100)
        return kVadeFarkiSecenekGecersiz;
    return std::nullopt;
}

bool saveInterestOptions(const QString& path, const InterestOptions& o)
{
    // Tested before the file is opened, so refused options do not even create it.
    if (interestOptionsRefusal(o))
        return false;
    QFile file(path);
    // A missing file is made: no installation ships one, and without it the
    // choices could never be kept.
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const auto r = encodeInterestOptions(o);
    return file.seek(0) && file.write(reinterpret_cast<const char*>(r.data()), r.size()) == qint64(r.size());
}

int interestDayNumber(const QDate& date)
{
    // With this zero day, 31.12.1899 is 1 and 1.1.1900 is 2, and the zero date falls together with
    // an invalid one at 0.
    static const QDate zero(1899, 12, 30);
    return date.isValid() ? int(zero.daysTo(date)) : 0;
}

double computeLateInterest(const InterestLine& line, const QDate& interestDate, const InterestOptions& o,
                           double fixedRate)
{
    const int d = interestDayNumber(interestDate);
    const int vade = interestDayNumber(line.vadeTarihi);
    const int islem = interestDayNumber(line.islemTarihi);
    const double price = o.fiyatSeviyesi == 1 ? line.fiyat : line.ilkSatisFiyati;
    const double rate = o.oranBelirleme == 1 ? fixedRate : line.vadeFarkiOrani;

    if (o.vadeKontrol && vade >= d)
        return 0;
    if (!o.vadesizSatislar && vade == 0)
        return 0;

    // A line that carries interest is charged on its open amount including
    // it, from the date of its last charge; a line without on quantity x price.
    const bool charged = line.vadeFarkiToplamiOld > 0;
    const double base = charged ? line.toplamOld - line.tahsilatToplamiOld
                                : line.adet * price - line.tahsilatToplamiOld;
    if (base < 0)
        return 0;

    double result = 0;
    if (o.vadeFarkiSuresi == 1) {
        result = base * rate / 100;
    } else {
        int n = 0;
        if (charged) {
            // Taking one off the inclusive count leaves the days elapsed: day 10 to day 40 gives
            // 31 - 1 = 30. A start after the interest date gives -1, which the test below turns
            // into no interest.
            n = daysBetween(interestDayNumber(line.vadeFarkiTarihi), d) - 1;
        } else if (o.baslangicTarihi == 1) {
            if (vade != 0)
                n = daysBetween(vade, d) - 1;
            else if (o.vadesizSatislar)
                n = daysBetween(islem, d) - 1;
        } else if (o.vadesizSatislar || o.vadeliSatislar) {
            n = daysBetween(islem, d) - 1;
        }
        if (n <= 0)
            return 0;
        // 1000 at 3 percent over 45 days: 45 * 3 / 30 is 4.5 percent, so 45.
        result = base * ((n * rate) / 30) / 100;
    }
    return result < 0.01 ? 0 : result;
}

}  // namespace collections

#include "platform/text/Money.h"

namespace collections {

namespace listinterest {

bool isSet(const QDate& d)
{
    return interestDayNumber(d) != 0;
}

// The option tests both lists make first.
bool optionsCharge(const ListInterestLine& l, const InterestOptions& o)
{
    // A line with a due date needs vadeliSatislar and one without needs vadesizSatislar, so with
    // the default options neither list charges anything new.
    if (!o.vadeliSatislar && isSet(l.vadeTarihi))
        return false;
    if (!o.vadesizSatislar && !isSet(l.vadeTarihi))
        return false;
    return true;
}

// Turns the inclusive count of daysBetween into elapsed days without going below 0: 31 gives 30,
// while 1 and 0 both give 0.
int whole(int days)
{
    return days > 0 ? days - 1 : 0;
}

}  // namespace listinterest

DueDateListInterest dueDateListInterest(const ListInterestLine& l, const QDate& base, const InterestOptions& o)
{
    using namespace listinterest;
    DueDateListInterest r;
    const bool dated = l.vadeFarki > 0 && isSet(l.vadeFarkiTarihi);
    const bool collected = l.vadeFarki > 0 && l.tahsilat > 0;
    // Undated interest on a line never collected on is the case not kept: stored becomes 0 and the
    // new interest replaces it.
    r.keepsStored = l.vadeFarki > 0 && (collected || dated);
    r.stored = r.keepsStored ? l.vadeFarki : 0;
    if (platform::text::compareCents(l.toplam, l.tahsilat) == 0 || !optionsCharge(l, o)) {
        // Nothing new: what the line carries stays.
        r.stored = std::max(l.vadeFarki, 0.0);
        r.keepsStored = l.vadeFarki > 0;
        return r;
    }
    const int b = interestDayNumber(base);
    const int s = interestDayNumber(l.islemTarihi);
    const int d = interestDayNumber(l.vadeTarihi);
    int n = 0;
    if (r.keepsStored) {
        const int vt = interestDayNumber(l.vadeFarkiTarihi);
        n = b > vt ? daysBetween(vt, b) : 0;
    } else if (d != 0) {
        // With vadeKontrol on, nothing is charged until the base date is past the due date; from
        // then on, counting from the sale date takes in the days before the due date too.
        if (b > d || !o.vadeKontrol)
            n = daysBetween(o.baslangicTarihi == 1 ? d : s, b);
    } else if (s != 0 && b > s) {
        n = daysBetween(s, b);
    }
    r.days = whole(n);
    // What is still owed: a line collected on in part is charged on its
    // remainder, one never collected on without the interest it carries.
    const double amount = l.tahsilat > 0 ? l.toplam - l.tahsilat : l.toplam - l.vadeFarki;
    // T 1000, V 100 and nothing collected leaves 900, and 30 days at 3 percent give 27.00. With
    // 200 collected the amount is 800 and the interest 24.00.
    r.interest = platform::text::roundCents(amount * r.days * (l.oran / 30) / 100);
    return r;
}

double subAccountTotalsInterest(const ListInterestLine& l, const QDate& today, const InterestOptions& o,
                                double rateValue)
{
    using namespace listinterest;
    if (platform::text::compareCents(l.toplam, l.tahsilat) == 0 || !optionsCharge(l, o) || rateValue < 0)
        return 0;
    const int t = interestDayNumber(today);
    const int s = interestDayNumber(l.islemTarihi);
    const int d = interestDayNumber(l.vadeTarihi);
    int n = 0;
    // Unlike in dueDateListInterest, the date is required here whatever was collected; a line with
    // undated interest counts from its due or sale date.
    if (l.vadeFarki > 0 && isSet(l.vadeFarkiTarihi)) {
        const int vt = interestDayNumber(l.vadeFarkiTarihi);
        n = t > vt ? daysBetween(vt, t) : 0;
    } else if (d != 0) {
        if (t > d || !o.vadeKontrol)
            n = daysBetween(o.baslangicTarihi == 1 ? d : s, t);
    } else if (s != 0 && t > s) {
        n = daysBetween(s, t);
    }
    const double rate = rateValue > 0 ? rateValue : l.oran;
    return platform::text::roundCents((l.toplam - l.tahsilat) * whole(n) * rate / 30 / 100);
}

}  // namespace collections
