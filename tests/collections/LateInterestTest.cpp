// The interest of a sale line over the options, and the options file.
#include "collections/engine/LateInterest.h"
#include "FileBytes.h"
#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace collections;

namespace {

// Checks computeLateInterest against hand-worked amounts and checks that the options record
// survives loading and saving. The interest cases start from one dated sale line, which small
// builders vary, and a table pairs each variant with a payment date, changed options and the
// expected sum. The file tests share one hand-made record and its decoded twin, so writing and
// reading are each judged against fixed bytes instead of against each other. Each file test works
// in its own temporary folder.
const QDate kSale(2024, 1, 1);
// 2024 is a leap year, so the due date falls 60 days after the sale (31 + 29). The day counts of
// 61 and 90 in the table rest on this.
const QDate kDue(2024, 3, 1);
const QDate kPay(2024, 3, 31);   // 30 days after the due date, 90 after the sale

// 10 x 12 (first price 10) at 3 %, 20 collected: open 100 at the current
// price, 80 at the first price.
InterestLine dated()
{
    InterestLine l;
    l.adet = 10;
    l.fiyat = 12;
    l.ilkSatisFiyati = 10;
    l.vadeFarkiOrani = 3;
    l.islemTarihi = kSale;
    l.vadeTarihi = kDue;
    l.tahsilatToplamiOld = 20;
    return l;
}

// A null due date is what makes the line undated. The table also feeds in 30.12.1899 as a due date
// and expects the same treatment.
InterestLine undated()
{
    InterestLine l = dated();
    l.vadeTarihi = QDate();
    return l;
}

// Interest of 5 charged up to 16.03: open 125 - 20 = 105.
InterestLine charged(QDate lastCharge = QDate(2024, 3, 16))
{
    InterestLine l = dated();
    l.vadeFarkiToplamiOld = 5;
    // The 125 is the goods at the current price plus the interest already charged: 10 x 12 + 5. It
    // must move together with the 5 above, or the worked figures based on 105 no longer hold.
    l.toplamOld = 125;
    l.vadeFarkiTarihi = lastCharge;
    return l;
}

// The table fills this by position, so the order of the members matters. Empty braces in the
// options place stand for the defaults.
struct Case {
    const char* name;
    InterestLine line;
    QDate date;
    InterestOptions options;
    double expected;
};

// Starts from the default options and lets the caller change some of them, so a case names just
// what differs. A changed default therefore shifts the expected sums of the cases that rely on it.
InterestOptions opts(std::function<void(InterestOptions&)> f)
{
    InterestOptions o;
    f(o);
    return o;
}

}  // namespace

TEST(LateInterest, FormulaOverTheOptions)
{
    const std::vector<Case> cases = {
        // Defaults: current price, from the due date, goods' rate, monthly.
        {"due date start, 30 days: 100 x (30 x 3 / 30) / 100", dated(), kPay, {}, 3.0},
        {"first sale price: 80 x 3 / 100", dated(), kPay, opts([](auto& o) { o.fiyatSeviyesi = 0; }), 2.4},
        {"fixed rate 6 %", dated(), kPay, opts([](auto& o) { o.oranBelirleme = 1; o.oran = 6; }), 6.0},
        {"sale date start with Vadeli: 90 days", dated(), kPay,
         opts([](auto& o) { o.baslangicTarihi = 0; o.vadeliSatislar = true; }), 9.0},
        {"sale date start with Vadesiz only, dated line: 90 days", dated(), kPay,
         opts([](auto& o) { o.baslangicTarihi = 0; o.vadesizSatislar = true; }), 9.0},
        {"sale date start, both off", dated(), kPay, opts([](auto& o) { o.baslangicTarihi = 0; }), 0},
        {"undated, Vadesiz off", undated(), kPay, opts([](auto& o) { o.vadeliSatislar = true; }), 0},
        {"undated zero date, Vadesiz off", [] { auto l = dated(); l.vadeTarihi = QDate(1899, 12, 30); return l; }(),
         kPay, {}, 0},
        {"undated, Vadesiz on, due date start: from the sale date", undated(), kPay,
         opts([](auto& o) { o.vadesizSatislar = true; }), 9.0},
        {"undated, Vadesiz on, sale date start", undated(), kPay,
         opts([](auto& o) { o.baslangicTarihi = 0; o.vadesizSatislar = true; }), 9.0},
        {"paid on the due date: n = 0", dated(), kDue, {}, 0},
        {"one day late: 100 x 3 / 30 / 100", dated(), kDue.addDays(1), {}, 0.1},
        {"paid before the due date: n = -1", dated(), QDate(2024, 2, 15), {}, 0},
        {"Vade Kontrolü, due today", dated(), kDue,
         opts([](auto& o) { o.vadeKontrol = true; o.baslangicTarihi = 0; o.vadeliSatislar = true; }), 0},
        {"Vade Kontrolü, due yesterday, due date start", dated(), kDue.addDays(1),
         opts([](auto& o) { o.vadeKontrol = true; }), 0.1},
        {"Vade Kontrolü, due yesterday, sale date start: 61 days", dated(), kDue.addDays(1),
         opts([](auto& o) { o.vadeKontrol = true; o.baslangicTarihi = 0; o.vadeliSatislar = true; }), 6.1},
        {"Vade Kontrolü, undated line passes", undated(), kPay,
         opts([](auto& o) { o.vadeKontrol = true; o.vadesizSatislar = true; }), 9.0},
        {"earlier interest: open 105 from 16.03, 15 days", charged(), kPay, {}, 1.575},
        {"earlier interest ignores the price basis and the start", charged(), kPay,
         opts([](auto& o) { o.fiyatSeviyesi = 0; o.baslangicTarihi = 0; }), 1.575},
        {"earlier interest charged up to today: monthly 0", charged(kPay), kPay, {}, 0},
        {"earlier interest charged up to today: fixed period charges again", charged(kPay), kPay,
         opts([](auto& o) { o.vadeFarkiSuresi = 1; }), 3.15},
        {"fixed period: 100 x 3 / 100", dated(), kPay, opts([](auto& o) { o.vadeFarkiSuresi = 1; }), 3.0},
        {"fixed period, paid before the due date still charged", dated(), QDate(2024, 2, 15),
         opts([](auto& o) { o.vadeFarkiSuresi = 1; }), 3.0},
        {"0.009 becomes 0", dated(), kPay,
         opts([](auto& o) { o.vadeFarkiSuresi = 1; o.oranBelirleme = 1; o.oran = 0.009; }), 0},
        {"0.01 stays", dated(), kPay,
         opts([](auto& o) { o.vadeFarkiSuresi = 1; o.oranBelirleme = 1; o.oran = 0.01; }), 0.01},
        {"negative base, fixed period", [] { auto l = dated(); l.tahsilatToplamiOld = 130; return l; }(), kPay,
         opts([](auto& o) { o.vadeFarkiSuresi = 1; }), 0},
        // Open -100 and the last charge after the date: n = -1 would give
        // -100 x (-3 / 30) / 100 = 0.1 without the rule.
        {"negative base and negative days", [] {
             // The last charge lies ten days after the payment date, and 25 - 125 leaves -100
             // open. Both factors are negative, so their product would be positive; a check on the
             // final sign alone would miss it.
             auto l = charged(QDate(2024, 4, 10));
             l.tahsilatToplamiOld = 125;
             l.toplamOld = 25;
             return l;
         }(), kPay, {}, 0},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure message, since all cases share the one expectation
        // below.
        SCOPED_TRACE(c.name);
        // The tolerance absorbs binary rounding in sums such as 1.575, yet is far too small to
        // blur the cut between 0.009 and 0.01. With no fourth argument, a fixed rate is taken from
        // the options.
        EXPECT_NEAR(computeLateInterest(c.line, c.date, c.options), c.expected, 1e-9);
    }
}

TEST(LateInterest, FixedRateComesFromTheRateBoxNotTheCopy)
{
    InterestOptions o;
    o.oranBelirleme = 1;
    o.oran = 6;
    // The fourth argument beats the 6 held in the options: 100 x 1.5 / 100 = 1.5.
    EXPECT_NEAR(computeLateInterest(dated(), kPay, o, 1.5), 1.5, 1e-9);
    // With the goods' rate chosen, neither the 1.5 nor the 6 counts; the line's own 3 % gives 3.0.
    o.oranBelirleme = 0;
    EXPECT_NEAR(computeLateInterest(dated(), kPay, o, 1.5), 3.0, 1e-9);
}

namespace {

// 0, 1, 1, 0, 12.5, on, off, on, reserved 1..5.
const QByteArray kRecord = QByteArray::fromHex("00000000" "01000000" "01000000" "00000000"
                                               "0000000000002940" "010001" "0102030405");

// The same values as kRecord, field by field; change the two together. The reserved bytes are
// non-zero so that losing them on a save would show in the file.
InterestOptions recordOptions()
{
    InterestOptions o;
    o.fiyatSeviyesi = 0;
    o.baslangicTarihi = 1;
    o.oranBelirleme = 1;
    o.vadeFarkiSuresi = 0;
    o.oran = 12.5;
    o.vadeliSatislar = true;
    o.vadesizSatislar = false;
    o.vadeKontrol = true;
    o.reserved = {1, 2, 3, 4, 5};
    return o;
}

}  // namespace

TEST(InterestOptionsFile, WritesTheRecordByteForByteOverAnExistingFile)
{
    testsupport::TempDir dir;
    const QString path = dir.file(kInterestOptionsFile);
    // A longer file keeps what lies beyond the record.
    writeFileBytes(path, QByteArray(40, '\xAA'));
    ASSERT_TRUE(saveInterestOptions(path, recordOptions()));
    // The record takes 32 bytes, so 8 of the 40 filler bytes must remain behind it. A save that
    // truncated the file first would fail here.
    EXPECT_EQ(readFileBytes(path), kRecord + QByteArray(8, '\xAA'));

    // A missing file is made with the record alone; a folder that is not
    // there cannot take it.
    const QString missing = dir.file(QStringLiteral("yok.ZELP"));
    EXPECT_TRUE(saveInterestOptions(missing, recordOptions()));
    EXPECT_EQ(readFileBytes(missing), kRecord);
    EXPECT_FALSE(saveInterestOptions(dir.file(QStringLiteral("yok/VFSecenek.ZELP")), recordOptions()));
}

TEST(InterestOptionsFile, ReadsAHandMadeRecord)
{
    testsupport::TempDir dir;
    const QString path = dir.file(kInterestOptionsFile);
    writeFileBytes(path, kRecord);
    EXPECT_EQ(loadInterestOptions(path), recordOptions());
    // Any non-zero flag byte reads as on; saving writes it back as 1 and
    // keeps the reserved bytes as they were read.
    QByteArray odd = kRecord;
    // Four integers of 4 bytes and a double of 8 put the flags at offsets 24 to 26, so 25 is the
    // middle one, vadesizSatislar, which kRecord holds as off.
    odd[25] = char(0x7F);
    writeFileBytes(path, odd);
    const InterestOptions o = loadInterestOptions(path);
    EXPECT_TRUE(o.vadesizSatislar);
    // Saves the very object that was loaded, because it carries the reserved bytes from the file.
    ASSERT_TRUE(saveInterestOptions(path, o));
    QByteArray expected = kRecord;
    expected[25] = 1;
    EXPECT_EQ(readFileBytes(path), expected);
}

TEST(InterestOptionsFile, MissingEmptyAndShortFiles)
{
    testsupport::TempDir dir;
    const QString path = dir.file(kInterestOptionsFile);
    // Must run before the first write, while the file does not exist yet. Missing and empty files
    // both give the defaults.
    EXPECT_EQ(loadInterestOptions(path), InterestOptions{});
    writeFileBytes(path, QByteArray());
    EXPECT_EQ(loadInterestOptions(path), InterestOptions{});
    // A short file fills the record from its start; the rest reads as zero.
    writeFileBytes(path, QByteArray::fromHex("00000000" "00000000" "01000000"));
    // Twelve bytes cover just the first three integers. The zeros read from the file must win over
    // the defaults, unlike with an empty file, and vadeFarkiSuresi is the first field past the
    // end.
    InterestOptions expected;
    expected.fiyatSeviyesi = 0;
    expected.baslangicTarihi = 0;
    expected.oranBelirleme = 1;
    expected.vadeFarkiSuresi = 0;
    EXPECT_EQ(loadInterestOptions(path), expected);
}
