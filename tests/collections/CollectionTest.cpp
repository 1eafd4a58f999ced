// The desk collection: distribution of a payment over open lines (by hand,
// by rate, automatically, with interest), the discount to the balance, the
// slip description in the percentage mode, the checks before the save, and
// the write with what the account procedures make of it afterwards.
#include "SalesTest.h"

#include "data/Unit_ZELPData.h"
#include "collections/engine/Collection.h"
#include "documents/Inputs.h"
#include "documents/engine/PaymentRows.h"
#include "documents/engine/WriteChecks.h"
#include "platform/text/Money.h"

#include <QThread>

#include <cmath>

using namespace collections;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Quantity 1 makes price and total the same figure, so the open amount of the line is toplam less
// tahsilat. The new collection sum is not set here; it is what pick and distribute fill in.
CollectionLine open(int no, double toplam, double tahsilat = 0)
{
    CollectionLine l;
    l.RECORDNO = no;
    l.Adet = 1;
    l.Fiyat = toplam;
    l.IlkSatisFiyati = toplam;
    // Both totals start equal because no interest is charged yet. Picking with interest raises
    // ToplamNew alone, and release brings it back to this figure.
    l.ToplamOld = l.ToplamNew = toplam;
    l.TahsilatToplamiOld = tahsilat;
    return l;
}

// Takes the lines by value and moves them in, so each test works on its own table and no selection
// carries over from another.
CollectionLines table(std::vector<CollectionLine> lines)
{
    CollectionLines t;
    t.setLines(std::move(lines));
    return t;
}

// What can be shared out is amount plus discount: payment(110, 100, 10) covers a line of 110 in
// full. The balance plays no part in the shares; it serves the remaining balance R and the
// discount to the balance.
PickContext payment(double balance, double amount, double discount = 0)
{
    PickContext c;
    c.balance = balance;
    c.amount = amount;
    c.discount = discount;
    return c;
}

// Turns on the percentage mode. The rate is a percentage, so 50 stands for half of a line and not
// for a factor.
PickContext byRate(double balance, double amount, double rate)
{
    PickContext c = payment(balance, amount);
    c.oranli = true;
    c.rate = rate;
    return c;
}

}  // namespace

// --- distribution ----------------------------------------------------------------

TEST(CollectionDistribution, AutomaticPaysInListOrderTheLastInPart)
{
    CollectionLines t = table({open(1, 100), open(2, 80), open(3, 40)});
    const PickContext c = payment(220, 150);
    // The first line takes its full 100, the second the 50 left of the 150, and the third finds
    // nothing left and stays unselected.
    t.distribute(c);
    EXPECT_DOUBLE_EQ(t.line(0).TahsilatToplamiNew, 100);
    EXPECT_DOUBLE_EQ(t.line(1).TahsilatToplamiNew, 50);
    EXPECT_FALSE(t.line(2).Selected);
    const CollectionTotals s = t.totals(c);
    // U is what is still to be shared out, 150 - 100 - 50 = 0. R is the balance after the payment,
    // 220 - 150 = 70.
    EXPECT_DOUBLE_EQ(s.U, 0);
    EXPECT_DOUBLE_EQ(s.P, 150);
    EXPECT_DOUBLE_EQ(s.R, 70);
    // Nothing remains: a second run changes nothing.
    t.distribute(c);
    // Two lines stay selected because distribute leaves picked lines as they are. It must not go
    // through them as pick does, since a pick on a selected line releases it.
    EXPECT_EQ(t.selectedCount(), 2);
}

// pick is a toggle: on an unselected line it takes what it can, on a selected one it releases. The
// outcome therefore depends on the order of the calls, which this test follows step by step.
TEST(CollectionDistribution, PartialPickThenNothingRemainsThenReleaseGivesTheShareBack)
{
    CollectionLines t = table({open(1, 100), open(2, 80)});
    const PickContext c = payment(180, 50);
    EXPECT_EQ(t.pick(0, c), PickStep::Part);
    EXPECT_DOUBLE_EQ(t.line(0).TahsilatToplamiNew, 50);
    // The first line holds all 50, so this pick changes nothing and must not leave the line
    // selected with a share of 0.
    EXPECT_EQ(t.pick(1, c), PickStep::Nothing);
    EXPECT_FALSE(t.line(1).Selected);
    // The same call as the first pick now releases the line, and U goes from 0 back to 50, which
    // the next pick can use.
    EXPECT_EQ(t.pick(0, c), PickStep::Released);
    EXPECT_DOUBLE_EQ(t.totals(c).U, 50);
    EXPECT_EQ(t.pick(1, c), PickStep::Part);   // 50 of 80
    EXPECT_DOUBLE_EQ(t.line(1).TahsilatToplamiNew, 50);
}

TEST(CollectionDistribution, PicksCompareToTheCentSoNoFractionStaysOpen)
{
    // A credit sale line stored unrounded: 3 x 11.217.
    CollectionLines t = table({open(1, 33.651)});
    // The open amount 33.651 and the payment 33.65 are both 3365 cents, so the pick counts as
    // full. The share is nevertheless the unrounded 33.651: a share of 33.65 would leave 0.001
    // open on the stored line.
    const PickContext c = payment(33.651, 33.65);
    EXPECT_EQ(t.pick(0, c), PickStep::Full);
    EXPECT_DOUBLE_EQ(t.line(0).TahsilatToplamiNew, 33.651);
    EXPECT_DOUBLE_EQ(t.totals(c).U, 0);   // Round2(-0.001)
}

// An amount of 0 means that no limit is set. Picks by hand then take the whole open amount of a
// line, while distribute has nothing to share out and selects no line.
TEST(CollectionDistribution, WithoutAnAmountWholeLinesArePickedAndTheRemainderGoesNegative)
{
    CollectionLines t = table({open(1, 100, 30), open(2, 80)});
    const PickContext c = payment(150, 0);
    t.distribute(c);
    EXPECT_EQ(t.selectedCount(), 0);
    EXPECT_EQ(t.pick(0, c), PickStep::Full);
    EXPECT_EQ(t.pick(1, c), PickStep::Full);
    // The open part is taken, 100 - 30 = 70. With the 80 of the second line, U becomes 0 - 150 =
    // -150, which is how much money the picks ask for.
    EXPECT_DOUBLE_EQ(t.line(0).TahsilatToplamiNew, 70);
    EXPECT_DOUBLE_EQ(t.totals(c).U, -150);
}

// With an amount, the share is the rate of the total less what is paid: 500 - 300 = 200. Without
// one it is the rate of the open amount: half of 700 is 350. A line paid up to or beyond the rate
// yields nothing in either mode, even though half of the open 400 would still be 200 when 600 is
// paid.
TEST(CollectionDistribution, PercentageModeSharesAndSkips)
{
    struct Case {
        const char* what;
        double amount;
        double toplam, tahsilat;
        PickStep outcome;
        double share;
    };
    const Case cases[] = {
        {"with an amount: half the total less paid", 1000, 1000, 300, PickStep::Full, 200},
        {"no amount: half the open amount", 0, 1000, 300, PickStep::Full, 350},
        {"amount below the part", 150, 1000, 300, PickStep::Part, 150},
        {"paid beyond the rate, with an amount", 1000, 1000, 600, PickStep::Nothing, 0},
        {"paid beyond the rate, no amount", 0, 1000, 600, PickStep::Nothing, 0},
        {"paid exactly to the rate", 1000, 1000, 500, PickStep::Nothing, 0},
        {"rate part rounded to cents", 1000, 100.02, 0.01, PickStep::Full, 50.0},   // Round2(50.01 - 0.01)
    };
    // Each case gets its own table with one line, since a line left selected would be released by
    // the next pick. The balance passed is the open amount of that line.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CollectionLines t = table({open(1, k.toplam, k.tahsilat)});
        EXPECT_EQ(t.pick(0, byRate(k.toplam - k.tahsilat, k.amount, 50)), k.outcome);
        EXPECT_NEAR(t.line(0).TahsilatToplamiNew, k.share, 1e-9);
        EXPECT_EQ(t.line(0).Selected, k.outcome != PickStep::Nothing);
    }

    // Automatic distribution passes over the line paid up to the rate.
    CollectionLines t = table({open(1, 1000, 600), open(2, 1000, 300), open(3, 400)});
    // At 50 % the first line is skipped, 500 - 600 being below 0. The second gives 500 - 300 = 200
    // and the third half of 400, also 200. So 600 of the 1000 stays undistributed: in this mode
    // the distribution may end with money left over.
    const PickContext c = byRate(1500, 1000, 50);
    t.distribute(c);
    EXPECT_FALSE(t.line(0).Selected);
    EXPECT_DOUBLE_EQ(t.line(1).TahsilatToplamiNew, 200);
    EXPECT_DOUBLE_EQ(t.line(2).TahsilatToplamiNew, 200);
    EXPECT_DOUBLE_EQ(t.totals(c).U, 600);
}

// Interest is added to the line before the share is worked out, so the payment is measured against
// the raised total of 103.33 and not against 100.
TEST(CollectionDistribution, InterestIsRoundedToCentsAndRaisesTheLine)
{
    CollectionLine l = open(1, 100);
    l.IslemTarihi = QDate(2026, 1, 1);
    l.VadeTarihi = QDate(2026, 2, 1);
    CollectionLines t = table({l, open(2, 50)});
    // 60 is less than the raised line. That makes the pick partial and shows that the interest is
    // booked in full even when the line is paid only in part.
    PickContext c = payment(150, 60);
    c.applyInterest = true;
    c.options.vadeFarkiSuresi = 1;   // once for the delay
    c.options.oranBelirleme = 1;     // the fixed rate
    c.fixedRate = 3.333;             // 100 x 3.333 % = 3.333
    c.interestDate = QDate(2026, 3, 1);
    // The interest can be asked for before any pick. It is rounded per line, 3.333 to 3.33, so
    // that the line totals and their sum stay in whole cents.
    EXPECT_DOUBLE_EQ(t.interestFor(0, c), 3.33);
    EXPECT_EQ(t.pick(0, c), PickStep::Part);
    EXPECT_DOUBLE_EQ(t.line(0).VadeFarkiToplamiNew, 3.33);
    EXPECT_DOUBLE_EQ(t.line(0).ToplamNew, 103.33);
    EXPECT_DOUBLE_EQ(t.line(0).TahsilatToplamiNew, 60);
    EXPECT_DOUBLE_EQ(t.InterestTotal(), 3.33);
    EXPECT_DOUBLE_EQ(t.totals(c).R, 93.33);   // 150 + 3.33 - 60
    // The undated line yields none (undated sales not charged).
    EXPECT_DOUBLE_EQ(t.interestFor(1, c), 0);
    // Release takes the interest back together with the share. Otherwise the line would keep
    // 103.33, and a later pick would start from a total that is already raised.
    t.release(0);
    EXPECT_DOUBLE_EQ(t.line(0).ToplamNew, 100);
    EXPECT_DOUBLE_EQ(t.InterestTotal(), 0);
    // With the switch off even the overdue line yields 0, whatever rate and dates are still set in
    // the context.
    c.applyInterest = false;
    EXPECT_DOUBLE_EQ(t.interestFor(0, c), 0);
}

// The discount closes the gap between what is to be settled and the amount paid. With no line
// selected that is the whole balance, 500 - 450 = 50; with lines selected it is the sum of their
// shares. Without an amount there is no result, which differs from a discount of 0.
TEST(CollectionDistribution, DiscountToTheBalance)
{
    CollectionLines t = table({open(1, 300), open(2, 200)});
    EXPECT_EQ(t.discountToBalance(payment(500, 450)), 50.0);
    EXPECT_EQ(t.discountToBalance(payment(500, 0)), std::nullopt);
    const PickContext c = payment(500, 450);
    t.pick(0, payment(500, 0));   // whole lines: 300 + 170 picked by hand
    // The share of 170 is set on a copy and put back through setLines, which must keep the
    // selection and the shares it is given. The picked sum is then 300 + 170 = 470, and 470 - 450
    // gives 20.
    CollectionLine second = t.line(1);
    second.Selected = true;
    second.TahsilatToplamiNew = 170;
    t.setLines({t.line(0), second});
    EXPECT_EQ(t.discountToBalance(c), 20.0);
}

// --- description, rate, invoice ------------------------------------------------------

TEST(CollectionDescription, PercentagePrefix)
{
    // The prefix is put in front of the user's own text, which must survive ticking and unticking
    // unchanged.
    EXPECT_EQ(oranTicked("ABC", "30"), "ORAN(%30) ABC");
    EXPECT_EQ(oranUnticked("ORAN(%30) ABC"), "ABC");
    EXPECT_EQ(oranTicked(oranUnticked(oranTicked("ABC", "30")), "30"), "ORAN(%30) ABC");
    // Ticking twice does not double the prefix; one that is already there is recognised.
    EXPECT_EQ(oranTicked("ORAN(%30) ABC", "30"), "ORAN(%30) ABC");
    EXPECT_EQ(oranRateChanged("ORAN(%30) ABC", "40"), "ORAN(%40) ABC");
    EXPECT_EQ(oranRateChanged("ABC", "40"), "ORAN (40) ABC");      // blank, no "%"
    // The form with a blank and no percent sign is recognised as a prefix too. It is replaced by
    // the usual form, not placed in front a second time.
    EXPECT_EQ(oranRateChanged("ORAN (40) ABC", "45"), "ORAN(%45) ABC");
    EXPECT_EQ(oranUnticked("ABC"), "ABC");
    EXPECT_EQ(oranUnticked("ORANLI"), "RANLI");   // no ")": one character goes
    // The blank after the bracket belongs to the prefix, so it is there even when no text follows.
    EXPECT_EQ(oranTicked("", "50"), "ORAN(%50) ");
}

// Comma and point both serve as the decimal sign, blanks around the number are ignored, and the
// result is kept to four decimals. Text that is no number gives no value instead of 0, so the
// caller can tell a wrong entry from a rate of zero.
TEST(CollectionDescription, RateTextAndConversionError)
{
    EXPECT_EQ(parseCollectionRate("50"), 50.0);
    EXPECT_EQ(parseCollectionRate("12,5"), 12.5);
    EXPECT_EQ(parseCollectionRate("12.5"), 12.5);
    EXPECT_EQ(parseCollectionRate(" 7 "), 7.0);
    EXPECT_EQ(parseCollectionRate("33,333333"), 33.3333);
    EXPECT_EQ(parseCollectionRate("abc"), std::nullopt);
    EXPECT_EQ(parseCollectionRate(""), std::nullopt);
    EXPECT_EQ(parseCollectionRate("1,2,3"), std::nullopt);
    // The message repeats the text as it was typed, between quotes.
    EXPECT_EQ(rateConversionError("abc"), "'abc' geçerli bir sayı değil.");
}

// The second figure is taken off the first, and the percentage contained in the rest is then
// removed: (118 - 59) / 1.18 = 50. Where nothing or less than nothing is left, as with 10 and 12,
// there is no net amount at all, not one of 0 or below.
TEST(CollectionDescription, InterestInvoiceNet)
{
    EXPECT_EQ(interestInvoiceNet(118, 0, 18), 100.0);
    EXPECT_EQ(interestInvoiceNet(118, 59, 18), 50.0);
    EXPECT_EQ(interestInvoiceNet(10, 10, 18), std::nullopt);
    EXPECT_EQ(interestInvoiceNet(10, 12, 18), std::nullopt);
    EXPECT_EQ(interestInvoiceNet(0, 0, 18), std::nullopt);
}

// --- checks ----------------------------------------------------------------------

TEST(CollectionChecks, RulesAndEntriesInTheirOrder)
{
    // One row is a slip, the state of the account and the single finding expected. The two members
    // with default values stand last so that most rows can leave them out.
    struct Case {
        const char* what;
        CollectionPayment kind;
        double amount, discount, balance, distributed;
        int recordCode;
        QString evrak, banka;
        QDate vade;
        bool ok;
        QString message;
        QString input;
        int help;
        int postBanka = 0;
        QDate fisTarihi = QDate(2026, 3, 1);
    };
    const QDate due(2026, 5, 1);
    // 30 December 1899 is day zero of the date type used by Delphi and OLE. The checks treat it as
    // an empty date, just like an invalid QDate.
    const QDate zero(1899, 12, 30);
    const auto N = CollectionPayment::Nakit, C = CollectionPayment::Cek, S = CollectionPayment::Senet,
               P = CollectionPayment::Post;
    const QString none;
    // G is amount plus discount. Accepted are a distribution equal to G, one equal to the balance
    // with the rest as credit, or none when the balance is below 0. Each failing row satisfies the
    // rules tested before its own: a discount of -10 goes with 110, so that G is 100 and matches
    // the distribution. 110 shared out of 100 is refused although it equals the balance. A bank of
    // one blank counts as empty, and 100.004 against 100 is equal in cents.
    const Case cases[] = {
        {"all distributed (a)", N, 100, 0, 300, 100, 1, {}, {}, {}, true, {}, none, 0},
        {"discount counts in G (a)", N, 100, 10, 300, 110, 1, {}, {}, {}, true, {}, none, 0},
        {"whole balance, rest is credit (b)", N, 500, 0, 450, 450, 1, {}, {}, {}, true, {}, none, 0},
        {"account in credit (c)", N, 50, 0, -100, 0, 1, {}, {}, {}, true, {}, none, 0},
        {"season closed", N, 100, 0, 300, 100, 5, {}, {}, {}, false, kSezonSonuYapilmis, none, 0},
        {"over-distributed", N, 100, 0, 300, 110, 1, {}, {}, {}, false, kFazlaDagitilan, none, 0},
        {"over-distributed beats (b)", N, 100, 0, 110, 110, 1, {}, {}, {}, false, kFazlaDagitilan, none, 0},
        {"not distributed", N, 100, 0, 300, 90, 1, {}, {}, {}, false, kDagitimYapilmamis, none, 1122},
        {"differs by a fraction of a cent only", N, 100, 0, 300, 100.004, 1, {}, {}, {}, true, {}, none, 0},
        {"no amount, only discount", N, 0, 100, 300, 100, 1, {}, {}, {}, false, kBosAlanVar,
         kInputMeblag, 1124},
        {"cheque without number", C, 100, 0, 300, 100, 1, {}, "ZİRAAT", due, false, kBosAlanVar,
         kInputEvrak, 1124},
        {"cheque without due date", C, 100, 0, 300, 100, 1, "12", "ZİRAAT", zero, false, kBosAlanVar,
         documents::kInputDueDate, 1124},
        {"cheque without bank", C, 100, 0, 300, 100, 1, "12", " ", due, false, kBosAlanVar,
         kInputBanka, 1124},
        {"cheque complete", C, 100, 0, 300, 100, 1, "12", "ZİRAAT", due, true, {}, none, 0},
        {"note without number or bank", S, 100, 0, 300, 100, 1, {}, {}, due, true, {}, none, 0},
        {"note without due date", S, 100, 0, 300, 100, 1, {}, {}, {}, false, kBosAlanVar,
         documents::kInputDueDate, 1124},
        {"discount below 0", N, 110, -10, 300, 100, 1, {}, {}, {}, false, kIskontoEksi,
         kInputMeblag, 0},
        {"card without its bank", P, 100, 0, 300, 100, 1, {}, {}, {}, false, documents::kPostBankasiYok,
         kInputPostBanka, 0},
        {"card with its bank", P, 100, 0, 300, 100, 1, {}, {}, {}, true, {}, none, 0, 7},
        {"no slip date", N, 100, 0, 300, 100, 1, {}, {}, {}, false, kBosAlanVar, documents::kInputSlipDate, 1124, 0,
         zero},
        {"slip dated 9999", P, 100, 0, 300, 100, 1, {}, {}, {}, false, documents::kTarihAraligi,
         documents::kInputSlipDate, 0, 7, QDate(9999, 1, 1)},
        {"note due in 9999", S, 100, 0, 300, 100, 1, {}, {}, QDate(9999, 1, 1), false, documents::kTarihAraligi,
         documents::kInputDueDate, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The line is larger than any distributed sum in the table and just carries the share. The
        // balance reaches the check as its own argument and need not match this line.
        CollectionLine l = open(1, 1000);
        // Where nothing is distributed the line stays unselected, as after a pick that found
        // nothing.
        l.Selected = k.distributed > 0;
        l.TahsilatToplamiNew = k.distributed;
        CollectionSlip slip;
        slip.kind = k.kind;
        slip.amount = k.amount;
        slip.discount = k.discount;
        slip.evrak = k.evrak;
        slip.banka = k.banka;
        slip.fisVadesi = k.vade;
        slip.postBanka = k.postBanka;
        slip.fisTarihi = k.fisTarihi;
        const data::Checks r = validateCollection(slip, table({l}), k.balance, k.recordCode);
        EXPECT_EQ(r.empty(), k.ok);
        // Checking stops at the first rule that fails, so the user gets one message at a time. The
        // order of the rules is therefore part of the behaviour.
        ASSERT_LE(r.size(), 1u);
        // For an accepted slip the default Check stands in. Its empty texts, help context 0 and
        // unset closesWindow match what the accepted rows expect.
        const data::Check c = r.empty() ? data::Check{} : r.front();
        EXPECT_EQ(c.text, k.message);
        EXPECT_EQ(c.input, k.input);
        EXPECT_EQ(c.helpContext, k.help);
        // Record code 5, the closed season, is the one finding in the table that also closes the
        // window; after the others the user can correct the entry.
        EXPECT_EQ(c.closesWindow, k.recordCode == 5);
        if (!k.message.isEmpty()) {
            const platform::ui::Message m = data::messageOf(c);
            EXPECT_EQ(m.kind, platform::ui::MsgKind::Error);
            // The Help button appears only where the finding has a help context, such as 1122 for
            // a missing distribution. With context 0 there is Ok alone.
            EXPECT_EQ(m.buttons, k.help ? (platform::ui::MsgButton::Ok | platform::ui::MsgButton::Help)
                                        : unsigned(platform::ui::MsgButton::Ok));
        }
    }
}

// --- the database ----------------------------------------------------------------

class CollectionTest : public SalesTest {
protected:
    // The base set-up comes first, then the customer, because the sub-account is created with the
    // customer's number.
    void SetUp() override
    {
        SalesTest::SetUp();
        musteri = customer();
        // The last argument, 7, is the adviser, which comes back as KOMISYONCU when the
        // sub-account is read. The slip carries the same number.
        ek = ekHesap(musteri, 1, 1, 7);
        mal = goods({.adi = "GÜBRE", .barkod = "869100"});
        // The 30 days given here decide the due date of a card payment: a slip of 1 March falls
        // due on 31 March.
        banka = books::bank(db, {{"RECORD_ID", 3}, {"ID", "B3"}, {"ADI", "ZİRAAT"}, {"SUBEADI", "MERKEZ"},
                                 {"SUBEKODU", "1"}, {"HESAPNO", "2"}, {"\"GUN SAYISI\"", 30}, {"POST_VAR", 1}});
        cashBox(kCtx.kasaCari);
    }

    // A credit sale line of the sub-account; vade null for none.
    int line(int e, double toplam, double tahsilat, const QVariant& vade, const QDate& islem = QDate(2026, 1, 10),
             int code = 1)
    {
        // The price columns and the total all get the same figure, so interest worked out from
        // price or from total starts from the same base. A record code of 0 makes the line a
        // removed one.
        return books::saleLine(db, {{"RECORD_CODE", code}, {"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", e},
                                    {"KOMISYONCURECORDNO", 7}, {"MALRECORDNO", mal}, {"ISLEMTARIHI", islem},
                                    {"VADETARIHI", vade}, {"FIYAT", toplam}, {"TOPLAM", toplam}, {"ESKIFIYAT", toplam},
                                    {"ILKSATISFIYATI", toplam}, {"TAHSILATTOPLAMI", tahsilat}});
    }

    // Reads the lines from the database anew on each call. A test calls it again after a write,
    // since a table it already holds does not follow the stored rows.
    CollectionLines read(int e, CollectionListing listing = CollectionListing::TumOdenmemis)
    {
        return table(readOpenLines(dm->ReadTransaction(), e, listing));
    }

    documents::SubAccountState state(int e)
    {
        return documents::readSubAccountState(dm->ReadTransaction(), e);
    }

    // Uses the fixture's current ek, so a test that switches to another sub-account gets slips for
    // that one without passing it.
    CollectionSlip slip(CollectionPayment kind, double amount, double discount = 0) const
    {
        CollectionSlip s;
        s.ekHesap = ek;
        s.musteri = musteri;
        s.komisyoncu = 7;
        s.kind = kind;
        s.fisTarihi = QDate(2026, 3, 1);
        s.amount = amount;
        s.discount = discount;
        s.aciklama = "Mart tahsilatı";
        // A cheque and a note both carry a due date, a number and a debtor. The bank name below
        // belongs to the cheque alone.
        if (kind == CollectionPayment::Cek || kind == CollectionPayment::Senet) {
            s.fisVadesi = QDate(2026, 4, 15);
            s.evrak = "CK-77";
            s.borclu = "Mehmet Borçlu";
        }
        if (kind == CollectionPayment::Cek)
            s.banka = "HALK";
        // Filled for every kind of payment. A cash slip that writes no card row thus shows that
        // the kind decides, and not whether this field is set.
        s.postBanka = banka;
        return s;
    }

    // The table may also be a selectable procedure with its arguments, and where must bring its
    // own WHERE. Both go into the SQL text as they are, so they have to be texts built in the
    // tests.
    int count(const QString& table, const QString& where = QString())
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 %2").arg(table, where)).toInt();
    }

    // Initialised with the fixture object, hence already usable in SetUp. The write stores the
    // first text as USERADI, the second as SUBE, and the number as the cash account of a cash
    // payment.
    const CollectionContext kCtx{"VEZNE", "ŞUBE", 4};
    int musteri = 0, ek = 0, mal = 0, banka = 0;
};

TEST_F(CollectionTest, ListingsOrderAndWhatCountsAsOpen)
{
    // The listings compare due dates with the current day, so the lines are dated relative to
    // today. Fixed dates would move from one listing to another as time passes.
    const QDate today = QDate::currentDate();
    const int undated = line(ek, 100, 0, QVariant());
    const int zero = line(ek, 100, 40, QDate(1899, 12, 30), QDate(2026, 1, 5));
    // This line was sold before the next one but falls due after it. The order expected below
    // therefore comes from the due date and not from the date of sale.
    const int overdueLate = line(ek, 100, 0, today.addDays(-3), QDate(2026, 1, 2));
    const int overdueEarly = line(ek, 100, 0, today.addDays(-10), QDate(2026, 1, 9));
    const int dueToday = line(ek, 100, 0, today);
    const int future = line(ek, 33.651, 0, today.addDays(10));
    line(ek, 100, 100, today.addDays(-5));            // paid
    line(ek, 100.004, 100, today.addDays(-5));        // open by a fraction of a cent
    line(ek, 100, 0, today.addDays(-5), QDate(2026, 1, 1), 0);   // removed
    line(ekHesap(musteri), 100, 0, today.addDays(-5));  // another sub-account

    auto numbers = [&](CollectionListing listing) {
        std::vector<int> n;
        const CollectionLines t = read(ek, listing);
        for (const CollectionLine& l : t.lines())
            n.push_back(l.RECORDNO);
        return n;
    };
    // Firebird puts a null due date first.
    EXPECT_EQ(numbers(CollectionListing::TumOdenmemis),
              (std::vector<int>{undated, zero, overdueEarly, overdueLate, dueToday, future}));
    // A null due date and day zero both count as undated, and neither shows up among the overdue
    // lines, although 1899 lies far in the past.
    EXPECT_EQ(numbers(CollectionListing::Vadesiz), (std::vector<int>{undated, zero}));
    // Overdue means due before today. The line due today is still in time and belongs to the
    // listing of lines not yet due.
    EXPECT_EQ(numbers(CollectionListing::VadesiGecen), (std::vector<int>{overdueEarly, overdueLate}));
    EXPECT_EQ(numbers(CollectionListing::VadesiGelmemis), (std::vector<int>{dueToday, future}));

    // The rate is set on the goods after the lines were written and still reaches them, because
    // the listing takes it from the goods record.
    books::set(db, "MAL", mal, {{"VADEFARKIORANI", 2.5}});
    const CollectionLines all = read(ek);
    const CollectionLine& z = all.line(1);
    // Day zero is turned into an invalid date on reading. Kept as a real date it would count as
    // more than a century of delay in the interest.
    EXPECT_FALSE(z.VadeTarihi.isValid());
    EXPECT_FALSE(z.VadeFarkiTarihi.isValid());
    EXPECT_EQ(z.IslemTarihi, QDate(2026, 1, 5));
    EXPECT_EQ(z.MalAdi, "GÜBRE");
    EXPECT_EQ(z.MalRecordNo, mal);
    EXPECT_DOUBLE_EQ(z.VadeFarkiOrani, 2.5);
    EXPECT_DOUBLE_EQ(z.ToplamOld, 100);
    EXPECT_DOUBLE_EQ(z.ToplamNew, 100);
    // What was paid before goes into the old sum, and the new sum starts at 0. The open amount is
    // ToplamOld less TahsilatToplamiOld, here 60.
    EXPECT_DOUBLE_EQ(z.TahsilatToplamiOld, 40);
    EXPECT_DOUBLE_EQ(z.TahsilatToplamiNew, 0);
    EXPECT_FALSE(z.Selected);
    EXPECT_TRUE(z.RECORDDateTime.isValid());
    EXPECT_DOUBLE_EQ(all.line(5).ToplamOld, 33.651);
}

// A line of 10.125 paid 10.12 owes nothing: both are 1012 cents (1012.5 to
// the even 1012), as in the lists.  One of 10.135 paid 10.13 owes a cent
// (1014 against 1013).
TEST_F(CollectionTest, OpenIsDecidedInTheCentsOfTheRule)
{
    // Four days overdue, so both lines could appear in either listing and in the overdue figure.
    // That they are open or not is decided by the cents alone.
    const QDate due = QDate::currentDate().addDays(-4);
    line(ek, 10.125, 10.12, due);
    const int owing = line(ek, 10.135, 10.13, due);
    for (CollectionListing listing : {CollectionListing::TumOdenmemis, CollectionListing::VadesiGecen}) {
        const CollectionLines t = read(ek, listing);
        ASSERT_EQ(t.count(), 1);
        EXPECT_EQ(t.line(0).RECORDNO, owing);
    }
    EXPECT_DOUBLE_EQ(state(ek).GECIKEN, 0.01);   // the cent it owes, as its figures show
}

// A sub-account counts as found only if it is usable itself and both its adviser and a customer
// not marked as removed can be read with it.
TEST_F(CollectionTest, SubAccountIsFoundWithItsAdviserAndLiveCustomer)
{
    const platform::db::ReadHandle r = dm->ReadTransaction();
    CollectionSubAccount s = readCollectionSubAccount(r, ek);
    ASSERT_TRUE(s.found);
    EXPECT_EQ(s.MUSTERI, musteri);
    EXPECT_EQ(s.KOMISYONCU, 7);
    EXPECT_EQ(s.RECORD_CODE, 1);

    const int closed = ekHesap(musteri, 1, 0);
    const int noAdviser = ekHesap(musteri);
    // Points the sub-account to adviser 99, a number this test creates no record for, while the
    // customer stays intact.
    books::set(db, "EKHESAP", noAdviser, {{"DANISMANRECORDNO", 99}});
    const int other = customer();
    const int removedCustomer = ekHesap(other);
    books::set(db, "MUSTERI", other, {{"RECORD_CODE", 0}});
    for (int e : {closed, noAdviser, removedCustomer, 12345})
        EXPECT_FALSE(readCollectionSubAccount(r, e).found) << e;
}

// One payment of 100 with a discount of 10 is written once per kind. The slip, the share and the
// sales line come out alike; the kind decides whether a cash movement, a cheque or note, or a card
// row goes with them.
TEST_F(CollectionTest, EachPaymentKindWritesItsRows)
{
    for (CollectionPayment kind :
         {CollectionPayment::Nakit, CollectionPayment::Cek, CollectionPayment::Senet, CollectionPayment::Post}) {
        SCOPED_TRACE(int(kind));
        // A new sub-account per kind keeps the list down to the one line written next, and slip()
        // picks up the changed ek.
        ek = ekHesap(musteri, 1, 1, 7);
        const int l = line(ek, 110, 0, QDate(2026, 2, 1));
        CollectionLines t = read(ek);
        const PickContext c = payment(110, 100, 10);
        t.distribute(c);
        const CollectionSlip s = slip(kind, 100, 10);
        ASSERT_TRUE(validateCollection(s, t, 110, 1).empty());
        const data::Outcome w = writeCollection(dm->IBDatabase_ZELP, s, t, kCtx);
        ASSERT_TRUE(w.written());
        ASSERT_GT(w.key, 0);

        // Opened after the write and on the test's own connection, so it shows what
        // writeCollection has really committed.
        Transaction tr(db.connection());
        Query h(tr, "SELECT * FROM EKHESAPTAHSILAT WHERE RECORD_NO = :N");
        // exec leaves the query on its first row, so the columns can be read at once; next() moves
        // on to the second.
        h.bind("N", w.key).exec();
        EXPECT_EQ(h.asInt("RECORD_CODE"), 3);
        EXPECT_EQ(h.asDate("INSERTDATE"), QDate::currentDate());
        EXPECT_EQ(h.asString("SUBE"), "ŞUBE");
        EXPECT_EQ(h.asString("USERADI"), "VEZNE");
        EXPECT_EQ(h.asInt("MUSTERIRECORDNO"), musteri);
        EXPECT_EQ(h.asInt("EKHESAPRECORDNO"), ek);
        EXPECT_EQ(h.asInt("KOMISYONCURECORDNO"), 7);
        EXPECT_EQ(h.asInt("KASACARIRECORDNO"), kind == CollectionPayment::Nakit ? 4 : 0);
        // The value of the enumeration is stored as it is, so renumbering CollectionPayment would
        // change the meaning of rows already saved.
        EXPECT_EQ(h.asInt("TAHSILATTURU"), int(kind));
        // The slip row holds amount plus discount, 110. The cash, cheque and card rows further
        // down hold 100, the money actually received.
        EXPECT_DOUBLE_EQ(h.asDouble("MEBLAG"), 110);
        EXPECT_DOUBLE_EQ(h.asDouble("ISKONTO"), 10);
        EXPECT_DOUBLE_EQ(h.asDouble("DAGITILANMEBLAG"), 110);
        EXPECT_EQ(h.asInt("DEVIRKODU"), 0);
        EXPECT_EQ(h.asDate("FISTARIHI"), QDate(2026, 3, 1));
        EXPECT_EQ(h.asString("ACIKLAMA"), "Mart tahsilatı");
        const bool paper = kind == CollectionPayment::Cek || kind == CollectionPayment::Senet;
        EXPECT_EQ(h.value("FISVADESI"), paper ? QVariant(QDate(2026, 4, 15)) : QVariant());
        EXPECT_EQ(h.value("BANKA"), kind == CollectionPayment::Cek ? QVariant("HALK") : QVariant());

        const QString mine = QStringLiteral("WHERE REFERANS1RECORDNO = %1").arg(w.key);
        EXPECT_EQ(count("CARIISLEM", mine), kind == CollectionPayment::Nakit ? 1 : 0);
        EXPECT_EQ(count("CEKSENET", QStringLiteral("WHERE TAHSILATRECORDNO = %1").arg(w.key)), paper ? 1 : 0);
        EXPECT_EQ(count("POST_TAHSILAT", QStringLiteral("WHERE TAHSILAT_ID = %1").arg(w.key)),
                  kind == CollectionPayment::Post ? 1 : 0);
        if (kind == CollectionPayment::Nakit) {
            Query m(tr, "SELECT * FROM CARIISLEM WHERE REFERANS1RECORDNO = :N");
            m.bind("N", w.key).exec();
            EXPECT_EQ(m.asInt("RECORD_CODE"), 3);
            // The cash box is the debtor of the movement because it receives the money. The
            // customer is not entered as creditor but kept in the second reference.
            EXPECT_EQ(m.asInt("BORCLUCARIRECORDNO"), 4);
            EXPECT_EQ(m.asInt("ALACAKLICARIRECORDNO"), 0);
            EXPECT_EQ(m.asInt("REFERANS2RECORDNO"), musteri);
            EXPECT_EQ(m.asDate("ISLEMTARIHI"), QDate(2026, 3, 1));
            EXPECT_DOUBLE_EQ(m.asDouble("MEBLAG"), 100);
            EXPECT_TRUE(m.isNull("ACIKLAMA"));
            EXPECT_EQ(m.asInt("DEVIRKODU"), 0);
        } else if (paper) {
            Query p(tr, "SELECT * FROM CEKSENET WHERE TAHSILATRECORDNO = :N");
            p.bind("N", w.key).exec();
            // Cheques and notes share a table and are told apart by this code, 3 for a cheque and
            // 5 for a note.
            EXPECT_EQ(p.asInt("RECORD_CODE"), kind == CollectionPayment::Cek ? 3 : 5);
            EXPECT_EQ(p.asInt("DURUMU"), 1);
            EXPECT_EQ(p.asInt("REFERANS1RECORDNO"), musteri);
            EXPECT_EQ(p.asInt("REFERANS2RECORDNO"), 0);
            EXPECT_EQ(p.asDate("VADESI"), QDate(2026, 4, 15));
            EXPECT_DOUBLE_EQ(p.asDouble("MEBLAG"), 100);
            EXPECT_DOUBLE_EQ(p.asDouble("ODENENMEBLAG"), 0);
            EXPECT_EQ(p.asString("EVRAK"), "CK-77");
            EXPECT_EQ(p.asString("BANKA"), kind == CollectionPayment::Cek ? "HALK" : "");
            EXPECT_EQ(p.asString("BORCLU"), "Mehmet Borçlu");
            EXPECT_EQ(p.asString("ACIKLAMA"), "Mart tahsilatı");
            EXPECT_EQ(p.asInt("DEVIRKODU"), 0);
        } else {
            Query p(tr, "SELECT * FROM POST_TAHSILAT WHERE TAHSILAT_ID = :N");
            p.bind("N", w.key).exec();
            EXPECT_EQ(p.asInt("RECORD_CODE"), 1);
            EXPECT_EQ(p.asDate("ISLEM_TARIH"), QDate(2026, 3, 1));
            EXPECT_EQ(p.asDate("VADE_TARIHI"), QDate(2026, 3, 31));
            EXPECT_EQ(p.asInt("BANKA_ID"), banka);
            EXPECT_EQ(p.asInt("MUSTERI_ID"), musteri);
            EXPECT_DOUBLE_EQ(p.asDouble("MEBLAG"), 100);
        }

        Query sh(tr, "SELECT * FROM TAHSILATKALEM WHERE TAHSILATRECORDNO = :N");
        sh.bind("N", w.key).exec();
        ASSERT_FALSE(sh.eof());
        EXPECT_EQ(sh.asInt("RECORD_CODE"), 3);
        EXPECT_EQ(sh.asInt("SATISKALEMRECORDNO"), l);
        EXPECT_EQ(sh.asDate("TAHSILATTARIHI"), QDate(2026, 3, 1));
        EXPECT_DOUBLE_EQ(sh.asDouble("MEBLAG"), 110);
        EXPECT_DOUBLE_EQ(sh.asDouble("VADEFARKI"), 0);
        // The discount is spread over the shares in proportion. The single share of 110 carries
        // the whole 10.
        EXPECT_DOUBLE_EQ(sh.asDouble("ISKONTO"), 10);
        EXPECT_EQ(sh.asInt("DEVIRKODU"), 0);
        EXPECT_FALSE(sh.next());

        Query k(tr, "SELECT * FROM SATISKALEM WHERE RECORD_NO = :N");
        k.bind("N", l).exec();
        EXPECT_DOUBLE_EQ(k.asDouble("TAHSILATTOPLAMI"), 110);
        EXPECT_DOUBLE_EQ(k.asDouble("ISKONTO"), 10);
        // The discount does not lower the total of the line. It is part of the 110 collected and
        // is kept beside it in its own column.
        EXPECT_DOUBLE_EQ(k.asDouble("TOPLAM"), 110);
        EXPECT_DOUBLE_EQ(k.asDouble("VADEFARKITOPLAMI"), 0);
        // Without interest the date stays null; a date here would move the start of a later
        // interest calculation.
        EXPECT_TRUE(k.isNull("VADEFARKITARIHI"));
    }
}

TEST_F(CollectionTest, SharesCarryTheirDiscountPartAndInterestRaisesTheLine)
{
    const int a = line(ek, 60, 0, QDate(2026, 1, 1));
    const int b = line(ek, 100, 20, QDate(2026, 2, 1));
    // The discount already on the line shows whether the write adds its own part or overwrites the
    // column: 1.5 + 6.8 = 8.3.
    books::set(db, "SATISKALEM", b, {{"ISKONTO", 1.5}});
    CollectionLines t = read(ek);
    // 80 in money and 20 of discount give 100 to share out, against open amounts of 60 and 80.
    PickContext c = payment(140, 80, 20);
    c.applyInterest = true;
    c.options.vadeFarkiSuresi = 1;
    c.options.oranBelirleme = 1;
    c.fixedRate = 10;                       // once: 10 % of quantity x price less paid
    c.interestDate = QDate(2026, 3, 1);
    // Interest 6 and 8: line a owes 66 (all of it), line b 34 of its 88.
    t.distribute(c);
    ASSERT_EQ(t.selectedCount(), 2);
    EXPECT_DOUBLE_EQ(t.line(0).TahsilatToplamiNew, 66);
    EXPECT_DOUBLE_EQ(t.line(1).TahsilatToplamiNew, 34);
    const data::Outcome w = writeCollection(dm->IBDatabase_ZELP, slip(CollectionPayment::Nakit, 80, 20), t,
                                                    kCtx);
    ASSERT_TRUE(w.written());

    Transaction tr(db.connection());
    // Ordered by record number, the shares come in the order they were written, which is that of
    // the list.
    Query sh(tr, "SELECT * FROM TAHSILATKALEM WHERE TAHSILATRECORDNO = :N ORDER BY RECORD_NO");
    sh.bind("N", w.key).exec();
    EXPECT_EQ(sh.asInt("SATISKALEMRECORDNO"), a);
    EXPECT_DOUBLE_EQ(sh.asDouble("MEBLAG"), 66);
    EXPECT_DOUBLE_EQ(sh.asDouble("VADEFARKI"), 6);
    EXPECT_DOUBLE_EQ(sh.asDouble("ISKONTO"), 13.2);   // r = 20 / 100
    sh.next();
    EXPECT_EQ(sh.asInt("SATISKALEMRECORDNO"), b);
    EXPECT_DOUBLE_EQ(sh.asDouble("ISKONTO"), 6.8);
    EXPECT_DOUBLE_EQ(sh.asDouble("VADEFARKI"), 8);

    Query k(tr, "SELECT * FROM SATISKALEM WHERE RECORD_NO = :N");
    k.bind("N", b).exec();
    // The share is added to what was paid before: 20 + 34 = 54.
    EXPECT_DOUBLE_EQ(k.asDouble("TAHSILATTOPLAMI"), 54);
    EXPECT_DOUBLE_EQ(k.asDouble("ISKONTO"), 8.3);
    // All 8 of the interest is booked although the line is paid only in part, and the total rises
    // to 108 with it. The date stored beside it marks how far interest has been charged.
    EXPECT_DOUBLE_EQ(k.asDouble("VADEFARKITOPLAMI"), 8);
    EXPECT_EQ(k.asDate("VADEFARKITARIHI"), QDate(2026, 3, 1));
    EXPECT_DOUBLE_EQ(k.asDouble("TOPLAM"), 108);
    // Binding a new number and executing again reuses the same query for the other line, 60 + 6 =
    // 66.
    k.bind("N", a).exec();
    EXPECT_DOUBLE_EQ(k.asDouble("TOPLAM"), 66);
    EXPECT_DOUBLE_EQ(k.asDouble("TAHSILATTOPLAMI"), 66);
}

// The write is all or nothing. The conflict lies on the second line, so whatever was done for the
// slip and the first line must be undone as well.
TEST_F(CollectionTest, ALineChangedOrRemovedMeanwhileLeavesNothingBehind)
{
    const int a = line(ek, 100, 0, QDate(2026, 1, 1));
    const int b = line(ek, 50, 0, QDate(2026, 2, 1));
    struct Case {
        const char* what;
        QString change;
        QString message;
    };
    // The deletion has to stay the last case. The reset at the end of the loop is an UPDATE, which
    // finds no row after a deletion, and the next pass would fail for want of two lines.
    const Case cases[] = {
        {"changed", QStringLiteral("UPDATE SATISKALEM SET TAHSILATTOPLAMI = 10 WHERE RECORD_NO = %1"),
         "İlgili kayıt bir başkası tarafından DEĞİŞTİRİLMİŞ.!!!"},
        {"removed", QStringLiteral("DELETE FROM SATISKALEM WHERE RECORD_NO = %1"),
         "İlgili kayıt bir başkası tarafından SİLİNMİŞ.!!!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CollectionLines t = read(ek);
        ASSERT_EQ(t.count(), 2);
        // 150 covers both lines, so the line the other user touches is certain to be among those
        // written.
        t.distribute(payment(150, 150));
        // Another user, on the test's own connection, after the list was read.
        QThread::msleep(5);
        db.exec(k.change.arg(b));

        const data::Outcome w = writeCollection(dm->IBDatabase_ZELP, slip(CollectionPayment::Nakit, 150), t,
                                                        kCtx);
        // Changed sets this apart from a write refused by a rule. The text further tells an
        // altered line from a deleted one.
        EXPECT_EQ(w.status, data::Outcome::Status::Changed);
        ASSERT_TRUE(w.check.has_value());
        EXPECT_EQ(w.check->text, k.message);
        for (const char* table : {"EKHESAPTAHSILAT", "TAHSILATKALEM", "CARIISLEM", "CEKSENET", "POST_TAHSILAT"})
            EXPECT_EQ(count(table), 0) << table;
        EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT TAHSILATTOPLAMI FROM SATISKALEM WHERE RECORD_NO = %1")
                                       .arg(a))
                             .toDouble(),
                         0);
        // The other user's change undone for the next case.
        db.exec(QStringLiteral("UPDATE SATISKALEM SET TAHSILATTOPLAMI = 0 WHERE RECORD_NO = %1").arg(b));
    }
}

// Follows one account through a part payment, the final payment and a payment too large for it.
// After each save the figures are read back from the database and not worked out from the lines in
// memory.
TEST_F(CollectionTest, AfterTheSaveTheAccountProceduresAgree)
{
    const QDate today = QDate::currentDate();
    line(ek, 100, 0, today.addDays(-20));
    line(ek, 80, 0, today.addDays(-5));
    line(ek, 50, 0, today.addDays(15));
    documents::SubAccountState s = state(ek);
    EXPECT_DOUBLE_EQ(s.balance(), 230);
    // Two of the three lines are past due, 100 + 80 = 180. The third counts in the balance but is
    // not yet overdue.
    EXPECT_DOUBLE_EQ(s.GECIKEN, 180);
    EXPECT_FALSE(s.settled());

    // 150 over the two overdue lines: 100 and 50 of 80.
    CollectionLines t = read(ek);
    PickContext c = payment(s.balance(), 150);
    t.distribute(c);
    ASSERT_TRUE(validateCollection(slip(CollectionPayment::Nakit, 150), t, s.balance(), 1).empty());
    data::Outcome w = writeCollection(dm->IBDatabase_ZELP, slip(CollectionPayment::Nakit, 150), t, kCtx);
    ASSERT_TRUE(w.written());

    s = state(ek);
    EXPECT_DOUBLE_EQ(s.SATIS, 230);
    EXPECT_DOUBLE_EQ(s.E_TAHSILAT, 150);
    EXPECT_DOUBLE_EQ(s.T_TAHSILAT, 150);
    EXPECT_DOUBLE_EQ(s.BAKIYE, 80);
    // The overdue lines come first in the list and take all 150, leaving 80 - 50 = 30 overdue and
    // 230 - 150 = 80 in all.
    EXPECT_DOUBLE_EQ(s.GECIKEN, 30);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT BAKIYE FROM PRCDREKHESAPTOPLAMLARI(%1)").arg(ek)).toDouble(), 80);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT GECIKEN FROM PRCDREKHESAPTOPLAMLARI(%1)").arg(ek)).toDouble(), 30);
    // The procedure lists slips whose amount is not fully distributed. This one gave out all of
    // its 150.
    EXPECT_EQ(count(QStringLiteral("BITMEMISTAHSILAT(%1)").arg(ek)), 0);
    const double statement = db.scalar(QStringLiteral("SELECT SUM(SATIS_TOPLAM) - SUM(TAHSILAT_TOPLAM) FROM "
                                                      "PROC_MEK_DOKUM(0, %1, 0)")
                                           .arg(ek))
                                 .toDouble();
    EXPECT_DOUBLE_EQ(statement, 80);
    EXPECT_EQ(read(ek).count(), 2);   // 30 left on the second line, the third untouched

    // The rest pays it off: settled, nothing left to list.
    t = read(ek);
    // s was read again after the first save, so the balance passed is 80, and the payment covers
    // the 30 and the 50 still open.
    c = payment(s.balance(), 80);
    t.distribute(c);
    w = writeCollection(dm->IBDatabase_ZELP, slip(CollectionPayment::Nakit, 80), t, kCtx);
    ASSERT_TRUE(w.written());
    s = state(ek);
    EXPECT_TRUE(s.settled());
    EXPECT_DOUBLE_EQ(s.BAKIYE, 0);
    EXPECT_DOUBLE_EQ(s.GECIKEN, 0);
    EXPECT_EQ(read(ek).count(), 0);
    EXPECT_EQ(count(QStringLiteral("BITMEMISTAHSILAT(%1)").arg(ek)), 0);

    // A payment distributed only in part stays unfinished.
    line(ek, 40, 0, today);
    t = read(ek);
    // 40 of the 100 goes to the line and 60 has no line to go to. The slip is saved all the same
    // and stays listed as unfinished under its own number.
    t.pick(0, payment(40, 100));
    w = writeCollection(dm->IBDatabase_ZELP, slip(CollectionPayment::Nakit, 100), t, kCtx);
    ASSERT_TRUE(w.written());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT FISNO FROM BITMEMISTAHSILAT(%1)").arg(ek)).toInt(), w.key);
    // The balance counts the whole payment, not just the distributed part: 40 - 100 = -60, a
    // credit for the customer.
    EXPECT_DOUBLE_EQ(state(ek).BAKIYE, -60);
}

// Lines kept unrounded count at their cents: the balance shown is the sum
// of the open amounts shown, and collecting it leaves the account at
// exactly nothing, in the running totals and as the lines give them.
TEST_F(CollectionTest, CollectingTheShownBalanceLeavesExactlyNothing)
{
    // 163.625 lies halfway between two cents and goes to the even one, 163.62. Adding first and
    // rounding afterwards would give 380.49625 and so 380.50, one cent more than the lines shown.
    for (double toplam : {20.51875, 32.7275, 163.625, 163.625})
        line(ek, toplam, 0, QVariant());
    documents::SubAccountState s = state(ek);
    EXPECT_DOUBLE_EQ(s.balance(), 380.49);   // 20,52 + 32,73 + 163,62 + 163,62
    CollectionLines t = read(ek);
    // The sum is kept in whole cents, so adding up the rows brings in no floating-point error.
    qint64 shown = 0;
    for (int row = 0; row < t.count(); ++row)
        shown += platform::text::toCents(t.line(row).ToplamOld - t.line(row).TahsilatToplamiOld);
    EXPECT_EQ(shown, 38049);

    t.distribute(payment(s.balance(), 380.49));
    // The shares are unrounded, so their sum differs from 380.49 by a fraction of a cent. Only the
    // comparison in cents tells that nothing is left.
    EXPECT_EQ(platform::text::toCents(t.totals(payment(s.balance(), 380.49)).U), 0);
    ASSERT_TRUE(validateCollection(slip(CollectionPayment::Nakit, 380.49), t, s.balance(), 1).empty());
    ASSERT_TRUE(writeCollection(dm->IBDatabase_ZELP, slip(CollectionPayment::Nakit, 380.49), t, kCtx).written());

    s = state(ek);
    EXPECT_TRUE(s.settled());
    // The running total comes from adding and subtracting doubles, so a tiny remainder is allowed,
    // far below the fraction of a cent that the unrounded lines could leave.
    EXPECT_LT(std::fabs(s.BAKIYE), 1e-9) << s.BAKIYE;
    EXPECT_EQ(read(ek).count(), 0);
    EXPECT_LT(std::fabs(db.scalar(QStringLiteral("SELECT SUM(SATIS_TOPLAM) - SUM(TAHSILAT_TOPLAM) FROM "
                                                 "PROC_MEK_DOKUM(0, %1, 0)").arg(ek)).toDouble()), 1e-9);
    // The totals the triggers kept are those made afresh from the lines.
    EXPECT_EQ(count(QStringLiteral("EKHESAPTOPLAM_KONTROL")), 0);
}

// The check before the save receives no database and accepts any bank number given, as its case
// with 7 shows. Whether the bank exists comes out at the write, which must then leave neither slip
// nor shares.
TEST_F(CollectionTest, AMissingCardTerminalBankWritesNothingAndSaysSo)
{
    line(ek, 100, 0, QDate(2026, 1, 1));
    CollectionLines t = read(ek);
    t.distribute(payment(100, 100));
    CollectionSlip s = slip(CollectionPayment::Post, 100);
    // Replaces the valid bank that slip() fills in, so the bank is the one thing wrong with this
    // payment.
    s.postBanka = 999;
    const data::Outcome w = writeCollection(dm->IBDatabase_ZELP, s, t, kCtx);
    EXPECT_EQ(w.status, data::Outcome::Status::Refused);
    EXPECT_EQ(w.check ? w.check->text : QString(), documents::kBankaBulunamadi);
    EXPECT_EQ(count("EKHESAPTAHSILAT"), 0);
    EXPECT_EQ(count("TAHSILATKALEM"), 0);
}

// A cheque's interest runs up to the cheque's due date: the line keeps that
// date as its interest date, so a collection on that day charges nothing
// more, and one a month later charges only that month.
TEST_F(CollectionTest, AChequeChargesInterestUpToItsDueDateAndNoDayTwice)
{
    // Due on 1 January, a month after the sale. The 104 days up to 15 April are counted from the
    // due date, not from the sale.
    const int a = line(ek, 1000, 0, QDate(2026, 1, 1), QDate(2025, 12, 1));
    PickContext c = payment(1000, 500);
    c.applyInterest = true;
    c.options.oranBelirleme = 1;   // 3 % per 30 days from the due date
    c.fixedRate = 3;
    const CollectionSlip cek = slip(CollectionPayment::Cek, 500);   // dated 1 March, due 15 April
    // The interest date is set by the caller. For a cheque it is the day the money is due, later
    // than the slip date of 1 March.
    c.interestDate = cek.fisVadesi;
    CollectionLines t = read(ek);
    t.distribute(c);
    ASSERT_EQ(t.selectedCount(), 1);
    EXPECT_DOUBLE_EQ(t.line(0).VadeFarkiToplamiNew, 104);   // 1000 x 3 % x 104 / 30 days
    ASSERT_TRUE(writeCollection(dm->IBDatabase_ZELP, cek, t, kCtx).written());
    // The line keeps 15 April, the end of the period already charged. The next calculation starts
    // there instead of at the due date, so no day is charged twice.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT VADEFARKITARIHI FROM SATISKALEM WHERE RECORD_NO = %1").arg(a)).toDate(),
              QDate(2026, 4, 15));

    struct Next {
        QDate on;
        double interest;
    };
    // On 15 April no day has passed since the date kept, and 20 March lies before it, which gives
    // 0 and not a negative interest. 15 May is 30 days later.
    for (const Next& next : {Next{{2026, 4, 15}, 0}, Next{{2026, 3, 20}, 0}, Next{{2026, 5, 15}, 18.12}}) {
        SCOPED_TRACE(next.on.toString(Qt::ISODate).toStdString());
        // The open amount is the raised total less the payment, 1000 + 104 - 500 = 604, so the
        // interest booked earlier is itself part of the base for the next.
        PickContext cash = payment(604, 100);
        cash.applyInterest = true;
        cash.options = c.options;
        cash.fixedRate = 3;
        cash.interestDate = next.on;
        // 604 open x 3 % x 30 / 30 days on the later one.
        EXPECT_DOUBLE_EQ(read(ek).interestFor(0, cash), next.interest);
    }
}
