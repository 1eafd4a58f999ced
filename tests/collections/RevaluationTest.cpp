// Revaluation: the price rule with its floor at what was paid, the automatic
// options, the lines and checks of one sub-account, the bulk selection with
// its totals, and both saves, written whole or not at all.
#include "SalesTest.h"
#include "WriteRefusals.h"

#include "data/Unit_ZELPData.h"
#include "ModalSteps.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LineGrid.h"
#include "documents/ui/SubAccountPanels.h"
#include "collections/Unit_GenelYenidenDegerlendirme.h"
#include "collections/Unit_OtomatikYenidenDegerlendirme.h"
#include "collections/Unit_YenidenDegerlendirme.h"
#include "collections/Unit_VadeFarkiSecenekleri.h"
#include "collections/engine/Revaluation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <QThread>

#include <array>
#include <cmath>
#include <functional>

using namespace collections;
using platform::db::Query;

namespace {

// Builds a line as if just read, old and new price being equal. The defaults give the menu prices
// distinct values, 12 for level 1, 8 for the first sale price and 9 for the old price, so a test
// can tell from the result which was used. Level 2 is 0 and stands for a missing price. VadeTarihi
// stays invalid, which makes the line undated.
RevaluationLine line(int no, double adet, double fiyat, double paid = 0)
{
    RevaluationLine l;
    l.RECORDNO = no;
    l.Adet = adet;
    l.FiyatOld = l.FiyatNew = fiyat;
    l.ToplamOld = l.ToplamNew = adet * fiyat;
    l.TahsilatToplami = paid;
    l.IslemTarihi = QDate(2026, 3, 1);
    l.MalRECORDCode = 1;
    l.MalSatisFiyati1 = 12;
    l.MalSatisFiyati2 = 0;
    l.IlkSatisFiyati = 8;
    l.EskiFiyat = 9;
    return l;
}

// Takes the lines by value and moves them in, so a test can build several tables from one base
// list without one affecting the next.
RevaluationLines revaluationTable(std::vector<RevaluationLine> lines)
{
    RevaluationLines t;
    t.setLines(std::move(lines));
    return t;
}

}  // namespace

// --- the rule ---------------------------------------------------------------------

TEST(RevaluationRule, ThePriceNeverBringsTheTotalBelowWhatWasPaid)
{
    // 10 units paid 45.00.
    RevaluationLines t = revaluationTable({line(1, 10, 6, 45)});
    EXPECT_EQ(t.setPrice(0, 4.49), PriceStep::BelowPaid);   // 44.90 < 45.00
    EXPECT_DOUBLE_EQ(t.line(0).FiyatNew, 6);                    // back to the previous price
    // A refused price leaves no trace: neither the line nor the table counts as changed, so there
    // would be nothing to save.
    EXPECT_FALSE(t.line(0).Changed);
    EXPECT_FALSE(t.dirty());

    EXPECT_EQ(t.setPrice(0, 4.5), PriceStep::Changed);      // 45.00: accepted
    EXPECT_DOUBLE_EQ(t.line(0).ToplamNew, 45);
    EXPECT_EQ(t.line(0).ChangedStr(), "§");
    EXPECT_EQ(t.setPrice(0, 4.4), PriceStep::BelowPaid);
    EXPECT_DOUBLE_EQ(t.line(0).FiyatNew, 4.5);                  // the price before this change

    // Back to the read price: unchanged again, the window's flag stays.
    EXPECT_EQ(t.setPrice(0, 6), PriceStep::Unchanged);
    EXPECT_FALSE(t.line(0).Changed);
    EXPECT_DOUBLE_EQ(t.line(0).ToplamNew, 60);
    // dirty() stays set once a price was accepted, while changedCount() compares the lines with
    // what was read. Here the first is true and the second 0.
    EXPECT_TRUE(t.dirty());
    EXPECT_EQ(t.changedCount(), 0);
}

TEST(RevaluationRule, TotalsRoundToCentsHalfToEven)
{
    EXPECT_DOUBLE_EQ(revaluedTotal(1.005, 1), 1.0);   // 1.005 is a little below 1.005
    EXPECT_DOUBLE_EQ(revaluedTotal(0.125, 1), 0.12);  // an exact half goes to even
    // 3 x 3.333 = 9.999, which rounds to 10.00.
    EXPECT_DOUBLE_EQ(revaluedTotal(3.333, 3), 10.0);

    RevaluationLines t = revaluationTable({line(1, 3, 10), line(2, 2, 5, 4)});
    t.setPrice(0, 3.333);
    const RevaluationTotals s = t.totals();
    // The total sums the rounded line totals: 10.00 for the first line and 2 x 5 = 10 for the
    // second. Before the change it was 30 + 10 = 40. Less the 4 paid, a balance of 16 results, and
    // the change is 20 - 40 = -20.
    EXPECT_DOUBLE_EQ(s.newTotal, 20);
    EXPECT_DOUBLE_EQ(s.oldTotal, 40);
    EXPECT_DOUBLE_EQ(s.paid, 4);
    EXPECT_DOUBLE_EQ(s.olusacakBakiye(), 16);
    EXPECT_DOUBLE_EQ(s.degisimFarki(), -20);
}

TEST(RevaluationRule, MenuPriceOnlyAboveZeroAndCoveringWhatWasPaid)
{
    // The line starts out with 85 paid on a total of 60. Prices from the menu are measured against
    // the paid sum alone, not against the present total, so 90 is accepted and the slip's own 60
    // is not.
    RevaluationLines t = revaluationTable({line(1, 10, 6, 85)});
    EXPECT_FALSE(t.menuPrice(0, RevaluationPrice::Level2));     // 0: no such level
    EXPECT_FALSE(t.menuPrice(0, RevaluationPrice::IlkSatis));   // 80 < 85 paid
    EXPECT_TRUE(t.menuPrice(0, RevaluationPrice::Eski));        // 90
    EXPECT_DOUBLE_EQ(t.line(0).FiyatNew, 9);
    EXPECT_FALSE(t.menuPrice(0, RevaluationPrice::Fis));        // the slip's own 60 no longer covers it
    EXPECT_DOUBLE_EQ(t.line(0).FiyatNew, 9);
}

// The automatic options over five lines: changed by hand, exempt goods,
// undated, overdue, due later.  Expected: the new price of each line.
TEST(RevaluationRule, AutomaticOptions)
{
    // Five lines of one unit at price 10, so a result of 10 means not touched, 11 means the hand
    // change was kept and 12 means the default price level was applied.
    const QDate today(2026, 6, 15);
    std::vector<RevaluationLine> base;
    RevaluationLine hand = line(1, 1, 10);
    RevaluationLine exempt = line(2, 1, 10);
    exempt.MalRECORDCode = 3;
    RevaluationLine undated = line(3, 1, 10);
    undated.IslemTarihi = QDate(2026, 2, 1);
    RevaluationLine overdue = line(4, 1, 10);
    overdue.VadeTarihi = QDate(2026, 5, 1);
    RevaluationLine later = line(5, 1, 10);
    // Due exactly today, which places the line on the border: it counts as not yet overdue and it
    // is the last day of the due date range tested below.
    later.VadeTarihi = today;
    later.IslemTarihi = QDate(2026, 4, 1);
    base = {hand, exempt, undated, overdue, later};

    using K = RevaluationLineKind;
    struct Case {
        const char* what;
        AutoRevaluationOptions o;
        std::array<double, 5> prices;
    };
    AutoRevaluationOptions keep;
    AutoRevaluationOptions overwrite;
    overwrite.keepChanges = false;
    const auto kind = [](K k, bool keepChanges = true) {
        AutoRevaluationOptions o;
        o.lineKind = k;
        o.keepChanges = keepChanges;
        return o;
    };
    // Sets both ends as given, including invalid dates, since an open first or last date is among
    // the cases.
    const auto range = [](K k, bool byDue, QDate first, QDate last) {
        AutoRevaluationOptions o;
        o.lineKind = k;
        o.dateRange = true;
        o.byDueDate = byDue;
        o.first = first;
        o.last = last;
        return o;
    };
    AutoRevaluationOptions level2;
    level2.price = RevaluationPrice::Level2;
    AutoRevaluationOptions ilk;
    ilk.price = RevaluationPrice::IlkSatis;
    // The prices are listed in the order of the base lines. The exempt line, second in each row,
    // is expected to stay at 10 throughout.
    const Case cases[] = {
        {"keep: the hand change stays, exempt goods never", keep, {11, 10, 12, 12, 12}},
        {"overwrite the hand change", overwrite, {12, 10, 12, 12, 12}},
        {"undated lines", kind(K::Vadesiz), {11, 10, 12, 10, 10}},
        {"dated lines", kind(K::Vadeli), {11, 10, 10, 12, 12}},
        {"overdue lines", kind(K::VadesiGecen), {11, 10, 10, 12, 10}},
        {"lines due today or later", kind(K::VadesiGecmemis), {11, 10, 10, 10, 12}},
        {"undated by due date range: none", range(K::Vadesiz, true, QDate(1900, 1, 1), QDate(2030, 1, 1)),
         {11, 10, 10, 10, 10}},
        {"undated by sale date range", range(K::Vadesiz, false, QDate(2026, 1, 1), QDate(2026, 2, 1)),
         {11, 10, 12, 10, 10}},
        {"all by due date range, ends included", range(K::Tum, true, QDate(2026, 5, 1), today),
         {11, 10, 10, 12, 12}},
        {"all by sale date, no first date", range(K::Tum, false, QDate(), QDate(2026, 3, 1)),
         {11, 10, 12, 12, 10}},
        {"no last date counts as 0", range(K::Tum, false, QDate(2026, 1, 1), QDate()), {11, 10, 10, 10, 10}},
        {"price 0 changes nothing", level2, {11, 10, 10, 10, 10}},
        {"first sale price", ilk, {11, 10, 8, 8, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RevaluationLines t = revaluationTable(base);
        // The hand change goes through setPrice(), so the line is marked as changed before the
        // options run. That mark is what keepChanges protects.
        t.setPrice(0, 11);   // by hand
        t.autoRevalue(c.o, today);
        for (int i = 0; i < 5; ++i)
            EXPECT_DOUBLE_EQ(t.line(i).FiyatNew, c.prices[std::size_t(i)]) << "line " << i + 1;
    }

    // A line whose paid part the price would not cover is skipped.
    RevaluationLines t = revaluationTable({line(1, 2, 10, 20)});
    EXPECT_EQ(t.autoRevalue(ilk, today), 0);
    EXPECT_FALSE(t.line(0).Changed);
}

// --- the database -----------------------------------------------------------------

class RevaluationTest : public SalesTest {
protected:
    // The base set-up comes first because the rows below need its database. Level 2 of the goods
    // is 0 on purpose, for the tests of a missing price. The levels 7 and 6 fall below the usual
    // sale price of 10, so revaluing can also lower a total.
    void SetUp() override
    {
        SalesTest::SetUp();
        mus = customer();
        ek = ekHesap(mus);
        mal = goods({.adi = "Fungisit", .barkod = "8690001", .f1 = 12, .f2 = 0, .f3 = 7, .f4 = 6});
    }

    // Values a test does not name describe a plain open line: one unit at 10, unpaid, undated and
    // live. A 0 in ek, mal or musteri means the fixture's own record.
    struct Line {
        int ek = 0;
        int mal = 0;
        double adet = 1;
        double fiyat = 10;
        double paid = 0;
        QDate vade{};
        double interest = 0;
        int code = 1;
        QDate islem{2026, 3, 1};
        int musteri = 0;
    };
    // TOPLAM is quantity times price plus interest, the way a stored line carries it. A missing
    // due date is written as 30.12.1899, the zero date, and not as NULL. ESKIFIYAT starts at 4, a
    // value no test price uses, so a save that writes it can be told from one that does not.
    int saleLine(const Line& l)
    {
        return books::saleLine(db, {{"RECORD_CODE", l.code}, {"SATISFISRECORDNO", 7},
                                    {"MUSTERIRECORDNO", l.musteri ? l.musteri : mus}, {"EKHESAPRECORDNO", l.ek ? l.ek : ek},
                                    {"MALRECORDNO", l.mal ? l.mal : mal}, {"ISLEMTARIHI", l.islem},
                                    {"VADETARIHI", l.vade.isValid() ? l.vade : QDate(1899, 12, 30)}, {"ADET", l.adet},
                                    {"FIYAT", l.fiyat}, {"TOPLAM", l.adet * l.fiyat + l.interest}, {"ESKIFIYAT", 4.0},
                                    {"ILKSATISFIYATI", 8.0}, {"VADEFARKITOPLAMI", l.interest},
                                    {"TAHSILATTOPLAMI", l.paid}});
    }

    // Reads one column straight from the table, without the code under test. The name goes into
    // the SQL text, since a column cannot be a bound parameter, so it has to be a literal from the
    // test.
    double column(int recordNo, const char* name)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM SATISKALEM WHERE RECORD_NO = %2")
                             .arg(QLatin1String(name))
                             .arg(recordNo))
            .toDouble();
    }

    RevaluationLines read(int e)
    {
        RevaluationLines t;
        t.setLines(readRevaluationLines(dm->ReadTransaction(), e));
        return t;
    }

    int mus = 0;
    int ek = 0;
    int mal = 0;
};

TEST_F(RevaluationTest, ListsLiveLinesWithoutInterestThatAreOpenOrOfTotalZero)
{
    const int open = saleLine({.fiyat = 10, .paid = 4, .islem = QDate(2026, 3, 2)});
    const int zero = saleLine({.fiyat = 0, .islem = QDate(2026, 3, 1)});
    saleLine({.fiyat = 10, .paid = 10});              // paid
    // 0.001 is still open, but that is below a cent and the line is treated as paid.
    saleLine({.fiyat = 10, .paid = 9.999});           // open by a fraction of a cent only
    saleLine({.fiyat = 10, .interest = 2});           // carries interest
    saleLine({.fiyat = 10, .code = 3});               // closed at season end
    const int other = ekHesap(mus);
    saleLine({.ek = other, .fiyat = 10});

    const RevaluationLines t = read(ek);
    ASSERT_EQ(t.count(), 2);
    // The line of total 0 was written second yet comes first, its sale date being 1 March against
    // 2 March.
    EXPECT_EQ(t.line(0).RECORDNO, zero);   // by sale date
    EXPECT_EQ(t.line(1).RECORDNO, open);
    const RevaluationLine& l = t.line(1);
    EXPECT_DOUBLE_EQ(l.TahsilatToplami, 4);
    EXPECT_DOUBLE_EQ(l.MalSatisFiyati1, 12);
    EXPECT_DOUBLE_EQ(l.MalSatisFiyati3, 7);
    EXPECT_DOUBLE_EQ(l.IlkSatisFiyati, 8);
    EXPECT_DOUBLE_EQ(l.EskiFiyat, 4);
    EXPECT_FALSE(l.VadeTarihi.isValid());   // the zero date reads as none
    EXPECT_EQ(l.MalAdi, "Fungisit");

    // The paid total counts every line of the sub-account.
    EXPECT_DOUBLE_EQ(readPaidTotal(dm->ReadTransaction(), ek), 4 + 10 + 9.999);
    // A difference of 0.009 counts as undistributed and one of 0.001 does not, so small rounding
    // remainders raise no message.
    EXPECT_TRUE(undistributedCollection(23.999, 23.99));
    EXPECT_FALSE(undistributedCollection(24.001, 24));
}

TEST_F(RevaluationTest, TheAccountsDueDateAndExemptionGateTheWindow)
{
    const QDate today = QDate::currentDate();
    books::set(db, "EKHESAP", ek, {{"HESAPVADESI", today}});
    RevaluationSubAccount s = readRevaluationSubAccount(dm->ReadTransaction(), ek);
    ASSERT_TRUE(s.found);
    EXPECT_EQ(s.ORTAK, "Veli");
    // The due date itself still belongs to the time allowed; the window opens from the day after.
    RevaluationGate g = revaluationGate(s, today);
    ASSERT_TRUE(g.refusal.has_value());   // due today: not yet
    EXPECT_EQ(g.refusal->helpContext, 1128);
    EXPECT_EQ(g.refusal->text, QStringLiteral("Ek Hesaba %1 tarihine kadar vade tanınmıştır\r\n"
                                              "Yeniden değerlendirme yapamazsınız.!")
                                   .arg(today.toString(QStringLiteral("dd.MM.yyyy"))));

    // From here on only the copy in memory is altered, which is enough because the gate decides
    // from the values handed to it. The date has to pass first, or the refusal would come before
    // the question about the exempt account.
    s.HESAPVADESI = today.addDays(-1);
    EXPECT_FALSE(revaluationGate(s, today).refusal.has_value());
    s.BORCDEGERLENDIRMETIPI = 3;
    g = revaluationGate(s, today);
    ASSERT_TRUE(g.question.has_value());
    EXPECT_EQ(g.question->helpContext, 1129);
}

TEST_F(RevaluationTest, SaveWritesOldPriceNewPriceAndTotalOfChangedLinesOnly)
{
    // Both lines share a sale date, so index 0 being this one relies on equal dates coming in the
    // order of the record numbers.
    const int a = saleLine({.adet = 10, .fiyat = 6, .paid = 45});
    const int b = saleLine({.adet = 3, .fiyat = 10});
    RevaluationLines t = read(ek);
    ASSERT_EQ(t.count(), 2);
    t.setPrice(0, 4.5);
    const data::Outcome w = writeRevaluation(dm->IBDatabase_ZELP, t);
    ASSERT_TRUE(w.written());
    // key carries the number of lines written here, not a record number.
    EXPECT_EQ(w.key, 1);
    // The price before the change moves to ESKIFIYAT, 6 in place of the stored 4, while
    // ILKSATISFIYATI keeps its 8.
    EXPECT_DOUBLE_EQ(column(a, "ESKIFIYAT"), 6);
    EXPECT_DOUBLE_EQ(column(a, "FIYAT"), 4.5);
    EXPECT_DOUBLE_EQ(column(a, "TOPLAM"), 45);
    EXPECT_DOUBLE_EQ(column(a, "ILKSATISFIYATI"), 8);
    EXPECT_DOUBLE_EQ(column(b, "ESKIFIYAT"), 4);   // untouched
    EXPECT_DOUBLE_EQ(column(b, "TOPLAM"), 30);
}

// Whoever hands the lines, each is written only as the stored line allows:
// its total the new price times its stored quantity, not below what was
// paid on it, a real price above 0, a live line without interest.
TEST_F(RevaluationTest, TheSaveChecksEachLineAsStored)
{
    saleLine({.adet = 10, .fiyat = 6, .paid = 45});
    const int withInterest = saleLine({.adet = 1, .fiyat = 10, .interest = 2});
    const int closed = saleLine({.adet = 1, .fiyat = 10, .code = 3});
    std::vector<RevaluationLine> good = read(ek).lines();
    ASSERT_EQ(good.size(), 1u);
    // The price is set through the table so that the line carries its changed mark; a line without
    // it would not be written, and the bad cases would prove nothing.
    RevaluationLines priced;
    priced.setLines(good);
    ASSERT_EQ(priced.setPrice(0, 4.5), PriceStep::Changed);
    good = priced.lines();
    // The reader does not list these two lines, so the copy is built by hand from the good one. It
    // takes the stored RECORD_DATETIME, so that the line is not refused as changed by someone
    // else, and gets a consistent 1 x 12 = 12 with nothing paid. What remains to refuse is the
    // interest or the record code.
    const auto other = [&](int recordNo) {
        RevaluationLine l = good[0];
        l.RECORDNO = recordNo;
        l.RECORDDateTime = db.scalar(QStringLiteral("SELECT RECORD_DATETIME FROM SATISKALEM WHERE RECORD_NO = %1")
                                         .arg(recordNo)).toDateTime();
        l.Adet = 1;
        l.FiyatNew = 12;
        l.ToplamNew = 12;
        l.TahsilatToplami = 0;
        return l;
    };
    using Lines = std::vector<RevaluationLine>;
    const std::vector<books::BadInput<Lines>> cases = {
        {"a total of 99,00 for 10 × 4,50", [](Lines& l) { l[0].ToplamNew = 99; }},
        {"a total under the 45,00 paid, the copy saying nothing was",
         [](Lines& l) {
             // 10 x 4 = 40 agrees with the copy's own figures, which claim that nothing was paid.
             // Only the stored 45 shows that the price is too low.
             l[0].FiyatNew = 4;
             l[0].ToplamNew = 40;
             l[0].TahsilatToplami = 0;
         }},
        {"the copy's quantity 100 for a line of 10",
         [](Lines& l) {
             // 100 x 1 = 100 is consistent and covers the 45 paid, but the stored quantity is 10,
             // which makes the real total 10.
             l[0].Adet = 100;
             l[0].FiyatNew = 1;
             l[0].ToplamNew = 100;
         }},
        {"price 0", [](Lines& l) { l[0].FiyatNew = 0; l[0].ToplamNew = 0; l[0].TahsilatToplami = 0; }},
        {"price -4,5", [](Lines& l) { l[0].FiyatNew = -4.5; l[0].ToplamNew = -45; }},
        {"price not a number", [](Lines& l) { l[0].FiyatNew = std::nan(""); }},
        {"a line with interest", [&](Lines& l) { l.push_back(other(withInterest)); }},
        {"a line closed at season end", [&](Lines& l) { l.push_back(other(closed)); }},
    };
    // The unspoiled lines are saved as well, through the same call, which shows that the refusals
    // come from the spoiled values and not from the way the lines are handed over.
    books::expectRefusedThenWritten<Lines>(db, good, cases, [&](const Lines& l) {
        return writeRevaluation(dm->IBDatabase_ZELP, revaluationTable(l));
    });
}

// Another user changes or removes a line between the read and the save.
TEST_F(RevaluationTest, BothSavesWriteWholeOrNothing)
{
    // Each case on a sub-account and goods of its own.
    const auto stale = [&](const char* what, const std::function<data::Outcome(int e, int g, int second)>& run) {
        SCOPED_TRACE(what);
        const int e = ekHesap(mus);
        const int g = goods({.adi = what, .barkod = what});
        const int a = saleLine({.ek = e, .mal = g, .adet = 2, .fiyat = 10, .vade = QDate(2026, 1, 1)});
        const int b = saleLine({.ek = e, .mal = g, .adet = 2, .fiyat = 10, .vade = QDate(2026, 1, 1)});
        const data::Outcome w = run(e, g, b);
        EXPECT_EQ(w.status, data::Outcome::Status::Changed);
        ASSERT_TRUE(w.check.has_value());
        EXPECT_EQ(w.check->text, "İlgili kayıt bir başkası tarafından DEĞİŞTİRİLMİŞ.!!!");
        EXPECT_DOUBLE_EQ(column(a, "FIYAT"), 10);     // the first line, written before, is gone too
        EXPECT_DOUBLE_EQ(column(a, "ESKIFIYAT"), 4);
        EXPECT_DOUBLE_EQ(column(b, "FIYAT"), 10);
    };
    // The short wait lets the time of the update differ from the time the row was written, which a
    // comparison by RECORD_DATETIME depends on. The 1 paid is far below the new total of 24, so
    // the price rule gives no reason to refuse.
    const auto meanwhile = [&](int recordNo) {
        QThread::msleep(5);
        db.exec(QStringLiteral("UPDATE SATISKALEM SET TAHSILATTOPLAMI = 1 WHERE RECORD_NO = %1").arg(recordNo));
    };
    stale("one sub-account", [&](int e, int, int second) {
        RevaluationLines t = read(e);
        t.setPrice(0, 12);
        t.setPrice(1, 12);
        meanwhile(second);
        return writeRevaluation(dm->IBDatabase_ZELP, t);
    });
    stale("bulk", [&](int, int g, int second) {
        // The goods belong to this case alone, so selecting by them keeps lines of the other case
        // out of the save.
        const auto lines = readBulkRevaluation(dm->ReadTransaction(), {.mal = g, .sube = "MERKEZ",
                                                                       .today = QDate::currentDate()});
        EXPECT_EQ(lines.size(), 2u);
        meanwhile(second);
        return writeBulkRevaluation(dm->IBDatabase_ZELP, lines);
    });
}

// --- bulk -------------------------------------------------------------------------

TEST_F(RevaluationTest, BulkSelection)
{
    const QDate today = QDate::currentDate();
    const QDate past = today.addDays(-10);
    const QDate future = today.addDays(10);
    // The type decides which lines of the account take part: 1 takes undated and overdue lines, 2
    // only undated ones, and 3 and 0 take none.
    const auto account = [&](int type, const QString& grup1 = "DOMATES", int komisyoncu = 0,
                             const QVariant& hesapVadesi = {}) {
        const int e = ekHesap(mus, 1, 1, komisyoncu);
        books::set(db, "EKHESAP", e, {{"BORCDEGERLENDIRMETIPI", type}, {"GRUP1", grup1}, {"HESAPVADESI", hesapVadesi}});
        return e;
    };
    const int type1 = account(1);
    const int type2 = account(2);
    const int exempt = account(3);
    const int none = account(0);
    const int apostrophe = account(1, "KÖY'ÜN");
    const int agent = account(1, "DOMATES", 1);
    const int dueLater = account(1, "DOMATES", 0, future);
    const int exemptGoods = goods({.adi = "Muaf", .barkod = "MUAF", .f1 = 12});
    books::set(db, "MAL", exemptGoods, {{"RECORD_CODE", 3}});

    // The named lines are those expected in at least one selection; the unnamed ones each break
    // one rule and must stay out of the results below.
    const int t1Overdue = saleLine({.ek = type1, .vade = past});
    const int t1Undated = saleLine({.ek = type1});
    saleLine({.ek = type1, .vade = future});                      // due later: never
    const int t2Undated = saleLine({.ek = type2});
    saleLine({.ek = type2, .vade = past});                        // type 2: undated only
    saleLine({.ek = exempt});
    saleLine({.ek = none});
    saleLine({.ek = type1, .mal = exemptGoods});
    const int paid3x20 = saleLine({.ek = type1, .adet = 3, .fiyat = 10, .paid = 20});
    const int quoted = saleLine({.ek = apostrophe});
    const int agents = saleLine({.ek = agent, .vade = past});
    saleLine({.ek = dueLater});
    saleLine({.ek = type1, .interest = 1});
    saleLine({.ek = type1, .code = 0});

    // Branch and day are filled in here, so a case states only the criterion it tests. The numbers
    // are compared as a list, which makes the order of the result part of the check.
    const auto select = [&](BulkRevaluationCriteria c) {
        c.sube = "MERKEZ";
        c.today = today;
        std::vector<int> nos;
        for (const BulkRevaluationLine& l : readBulkRevaluation(dm->ReadTransaction(), c))
            nos.push_back(l.RECORD_NO);
        return nos;
    };
    using V = std::vector<int>;
    EXPECT_EQ(select({}), (V{t1Overdue, t1Undated, t2Undated, paid3x20, quoted, agents}));
    // Level 4 is 6.00, so three units come to 18.00 against 20.00 paid and this line drops out.
    // Level 3 at 7.00 gives 21.00 and keeps it.
    EXPECT_EQ(select({.level = 4}), (V{t1Overdue, t1Undated, t2Undated, quoted, agents}));   // 18.00 < 20.00
    EXPECT_EQ(select({.level = 3}), (V{t1Overdue, t1Undated, t2Undated, paid3x20, quoted, agents}));   // 21.00
    EXPECT_EQ(select({.level = 2}), V{});                                     // no second price
    // The apostrophe inside the group name would end a quoted SQL text early, so this finds its
    // line only if the value reaches the query intact.
    EXPECT_EQ(select({.ekHesapGrup1 = "KÖY'ÜN"}), V{quoted});
    // The same agent number works both ways: with komisyonculuMuaf set the agent's lines are left
    // out, and without it, in the next check, only they are selected.
    EXPECT_EQ(select({.komisyonculuMuaf = true, .komisyoncu = 1}),
              (V{t1Overdue, t1Undated, t2Undated, paid3x20, quoted}));
    EXPECT_EQ(select({.komisyoncu = 1}), V{agents});
    EXPECT_EQ(select({.vadeliHaric = true}), (V{t1Undated, t2Undated, paid3x20, quoted}));
    // Naming the goods does not lift their exemption; the criterion only narrows the selection.
    EXPECT_EQ(select({.mal = exemptGoods}), V{});
    EXPECT_EQ(select({.musteriGrup1 = "KÖY", .malGrup1 = "ILAC", .firma = 0}).size(), 6u);
    EXPECT_EQ(select({.musteriGrup2 = "YOK"}), V{});
    // Built without select(), because that would overwrite the branch with MERKEZ.
    BulkRevaluationCriteria otherBranch;
    otherBranch.sube = "ŞUBE2";
    otherBranch.today = today;
    EXPECT_TRUE(readBulkRevaluation(dm->ReadTransaction(), otherBranch).empty());
}

TEST_F(RevaluationTest, BulkTotalsAndSave)
{
    const int a = saleLine({.adet = 3, .fiyat = 10, .paid = 20});   // level 7.00
    const int b = saleLine({.adet = 1.5, .fiyat = 5.555});
    const auto lines = readBulkRevaluation(dm->ReadTransaction(),
                                           {.level = 3, .sube = "MERKEZ", .today = QDate::currentDate()});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].F_1, "Ali Çiftçi");
    EXPECT_EQ(lines[0].ORTAK, "Veli");
    EXPECT_EQ(lines[0].MalAdi, "Fungisit");
    // Both totals are balances, with the paid 20 taken off: old 10 + 8.3325 = 18.3325, new 1 +
    // 10.5 = 11.5. The difference of -6.8325 is rounded to cents only at the end.
    const BulkRevaluationTotals s = bulkRevaluationTotals(lines);
    EXPECT_EQ(s.count, 2);
    EXPECT_NEAR(s.oldTotal, 30 - 20 + 1.5 * 5.555, 1e-9);
    EXPECT_NEAR(s.newTotal, 21 - 20 + 10.5, 1e-9);
    EXPECT_DOUBLE_EQ(s.fark(), -6.83);   // 11.5 - 18.3325

    const data::Outcome w = writeBulkRevaluation(dm->IBDatabase_ZELP, lines);
    ASSERT_TRUE(w.written());
    EXPECT_EQ(w.key, 2);
    EXPECT_DOUBLE_EQ(column(a, "ESKIFIYAT"), 10);
    EXPECT_DOUBLE_EQ(column(a, "FIYAT"), 7);
    EXPECT_DOUBLE_EQ(column(a, "TOPLAM"), 21);
    EXPECT_DOUBLE_EQ(column(a, "ILKSATISFIYATI"), 8);
    EXPECT_DOUBLE_EQ(column(b, "ESKIFIYAT"), 5.555);
    EXPECT_DOUBLE_EQ(column(b, "TOPLAM"), 10.5);

    // Nothing selected: the save commits nothing and says so.
    const data::Outcome empty = writeBulkRevaluation(dm->IBDatabase_ZELP, {});
    EXPECT_TRUE(empty.written());
    EXPECT_EQ(empty.key, 0);
}

// --- the windows ------------------------------------------------------------------

namespace {

// Answers Yes to questions (No to the exempt account's), OK to the rest.
platform::ui::MsgButton answer(const platform::ui::Message& m, bool exemptAnswer = true)
{
    using platform::ui::MsgButton;
    // A message without a Yes button has nothing to decide and is confirmed with OK.
    if (!(m.buttons & unsigned(MsgButton::Yes)))
        return MsgButton::Ok;
    // 1129 is the help number of the question about the exempt account, the one question a test
    // may want answered with No.
    if (m.helpContext == 1129)
        return exemptAnswer ? MsgButton::Yes : MsgButton::No;
    return MsgButton::Yes;
}

// Copies only the texts, in the order shown, so a test can compare the whole sequence and notice a
// message too many.
std::vector<QString> texts(const platform::ui::MessageResponder& r)
{
    std::vector<QString> t;
    for (const auto& m : r.messages())
        t.push_back(m.text);
    return t;
}

}  // namespace

// Drives the real windows over the rows of RevaluationTest. Both windows are held by QPointer
// because they can delete themselves after a save or a refusal; the pointer then turns null, which
// the tests use as proof of the closing and which makes the delete in TearDown() harmless.
class RevaluationWindowTest : public RevaluationTest {
protected:
    void TearDown() override
    {
        delete window.data();
        delete bulk.data();
        // Objects handed to deleteLater() are removed here, while the database of the base class
        // still exists. RevaluationTest::TearDown() therefore has to come last.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RevaluationTest::TearDown();
    }

    // The checks run inside this call and may show messages or close the window, so a test that
    // expects messages must have its MessageResponder in place beforehand.
    TForm_YenidenDegerlendirme* open(int e)
    {
        window = static_cast<TForm_YenidenDegerlendirme*>(makeYenidenDegerlendirme({e}));
        window->show();
        QApplication::processEvents();   // the checks of the window becoming active
        return window;
    }

    // Types a price in the current line's "Fiyat" and presses Enter.
    void typePrice(const QString& text)
    {
        platform::ui::LineGrid* grid = window->RxDBGrid_Kalemler;
        // Column 5 is the price. The first character typed opens the editor, as it does for a
        // user; the full text then replaces it and Enter hands it to the price rule. Going through
        // the keys covers the parsing of the decimal comma as well.
        grid->moveTo(grid->currentLine(), 5);
        QTest::keyClick(grid, text.at(0).toLatin1());
        ASSERT_TRUE(grid->editorOpen());
        grid->setEditorText(text);
        QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
    }

    void gone()
    {
        // deleteLater() acts only when its event is delivered, and no event loop runs in the test.
        // Delivering it here is what lets the QPointer turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QPointer<TForm_YenidenDegerlendirme> window;
    QPointer<TForm_GenelYenidenDegerlendirme> bulk;
};

TEST_F(RevaluationWindowTest, APriceFromTheMenuIsSaved)
{
    const int a = saleLine({.adet = 10, .fiyat = 6, .paid = 45});
    // The responder answers the messages in place of a user and records them. Without it the
    // window's message on opening would have nobody to answer it.
    platform::ui::MessageResponder r([](const platform::ui::Message& m) { return answer(m); });
    open(ek);
    // Paid on the lines but no collection behind it: told once.
    EXPECT_EQ(texts(r), std::vector<QString>{kYdDagitilmamis});
    ASSERT_EQ(window->lines().count(), 1);
    EXPECT_EQ(window->RxDBGrid_Kalemler->cellText(1, 2), "VADESİZ");
    EXPECT_EQ(window->MenuItem_Fiyat[0]->text(), "&1. Fiyat = 12");
    // The goods' second price is 0, so the entry is disabled and shows dots in place of an amount.
    EXPECT_FALSE(window->MenuItem_Fiyat[1]->isEnabled());
    EXPECT_EQ(window->MenuItem_Fiyat[1]->text(), "2. Fiyat = ...");
    EXPECT_EQ(window->MenuItem_Fiyat[6]->text(), "&7. Fiş Fiyatı = 6");
    // The sub-account's figures carry " TL".
    EXPECT_EQ(window->Panels->Label_Satis->text(), "Satış : 60,00 TL");
    for (QLabel* l : {window->Panels->Label_ETahsilat, window->Panels->Label_KTahsilat,
                      window->Panels->Label_TTahsilat, window->Panels->Label_Bakiye, window->Panels->Label_Geciken})
        EXPECT_TRUE(l->text().endsWith(",00 TL")) << l->text().toStdString();

    r.clear();
    typePrice("4,49");   // 44.90 below the 45.00 paid
    ASSERT_EQ(r.messages().size(), 1u);
    EXPECT_EQ(r.messages()[0].text, kYdOdenenAltina);
    EXPECT_EQ(r.messages()[0].helpContext, 1127);
    EXPECT_DOUBLE_EQ(window->lines().line(0).FiyatNew, 6);

    window->MenuItem_Fiyat[0]->trigger();
    // 10 x 12 = 120 against the former 60. With 45 paid, the balance to come is 75.
    EXPECT_DOUBLE_EQ(window->lines().line(0).ToplamNew, 120);
    EXPECT_EQ(window->RxDBGrid_Kalemler->cellText(1, 6), "§");
    EXPECT_EQ(window->Label_YeniToplam->text(), "120,00 TL");
    EXPECT_EQ(window->Label_DegisimFarki->text(), "60,00 TL");
    EXPECT_EQ(window->Label_OlusacakBakiye->text(), "75,00 TL");

    r.clear();
    window->Action_Kaydet->trigger();
    EXPECT_EQ(texts(r), std::vector<QString>{kYdKaydedildi});
    // The window closes itself after the save, but is only destroyed once the pending deletion is
    // delivered.
    gone();
    EXPECT_TRUE(window.isNull());
    EXPECT_DOUBLE_EQ(column(a, "FIYAT"), 12);
    EXPECT_DOUBLE_EQ(column(a, "ESKIFIYAT"), 6);
    EXPECT_DOUBLE_EQ(column(a, "TOPLAM"), 120);
}

TEST_F(RevaluationWindowTest, AutomaticOptionsFromTheWindow)
{
    saleLine({.adet = 2, .fiyat = 10});
    saleLine({.adet = 2, .fiyat = 10, .vade = QDate::currentDate().addDays(-3)});
    open(ek);
    testsupport::ModalWatchdog watchdog;
    // The steps are registered before the click, because click() returns only after the modal
    // window has closed. Registered later they would not run in time.
    testsupport::onNextModal([](QWidget* modal) {
        auto* o = qobject_cast<TForm_OtomatikYenidenDegerlendirme*>(modal);
        ASSERT_NE(o, nullptr);
        o->RadioGroup_FisTurleri->setItemIndex(3);         // "Vadesi Geçen Satışlara"
        o->RadioGroup_FiyatSeviyeleri->setItemIndex(2);    // "3. Fiyat Seviyesi": 7
        // Switching the range on and off again has to leave the options without dates, so the
        // overdue line is still found by its kind alone.
        o->CB_TarihAraligi->setChecked(true);
        EXPECT_TRUE(o->DateEdit_IlkTarih->isEnabled());
        o->CB_TarihAraligi->setChecked(false);              // empties and greys the dates again
        EXPECT_FALSE(o->DateEdit_IlkTarih->isEnabled());
        o->BitBtn_Tamam->click();
    });
    window->BitBtn_Otomatik->click();
    ASSERT_EQ(window->lines().count(), 2);
    EXPECT_DOUBLE_EQ(window->lines().line(0).FiyatNew, 10);   // undated
    EXPECT_DOUBLE_EQ(window->lines().line(1).FiyatNew, 7);
    // The undated line stays at 2 x 10 = 20 and the overdue one becomes 2 x 7 = 14.
    EXPECT_EQ(window->Label_YeniToplam->text(), "34,00 TL");
}

TEST_F(RevaluationWindowTest, NothingChangedDueDateNotPassedExemptAccount)
{
    saleLine({.fiyat = 10});
    platform::ui::MessageResponder r([](const platform::ui::Message& m) { return answer(m, false); });
    open(ek);
    // Nothing is paid on the line, so opening raises no message and the one counted here comes
    // from the save.
    window->Action_Kaydet->trigger();
    ASSERT_EQ(r.messages().size(), 1u);
    EXPECT_EQ(r.messages()[0].text, kYdYapilmadi);
    EXPECT_TRUE(window->isVisible());   // the window stays
    window->close();
    gone();

    struct Case {
        const char* what;
        books::Values change;
        int help;
    };
    for (const Case& c :
         {Case{"due today", {{"HESAPVADESI", QDate::currentDate()}}, 1128},
          Case{"exempt, answered No", {{"HESAPVADESI", QVariant()}, {"BORCDEGERLENDIRMETIPI", 3}}, 1129}}) {
        SCOPED_TRACE(c.what);
        books::set(db, "EKHESAP", ek, c.change);
        r.clear();
        open(ek);
        ASSERT_FALSE(r.messages().empty());
        EXPECT_EQ(r.messages().back().helpContext, c.help);
        // Both cases end with the window closing itself, once through the refusal and once through
        // the answer No.
        gone();
        EXPECT_TRUE(window.isNull());
    }
}

TEST_F(RevaluationWindowTest, BulkWindowComputesListsAndSaves)
{
    const int a = saleLine({.adet = 3, .fiyat = 10, .paid = 20});
    platform::ui::MessageResponder r([](const platform::ui::Message& m) { return answer(m); });
    bulk = static_cast<TForm_GenelYenidenDegerlendirme*>(makeGenelYenidenDegerlendirme({}));
    bulk->show();
    // The window computes on being shown, with level 1 selected, so a result is there before a
    // button is pressed.
    EXPECT_EQ(bulk->selection().size(), 1u);
    EXPECT_EQ(bulk->Label_Fark->text(), "6,00 TL");   // level 1: 12 x 3 - 20 against 30 - 20
    EXPECT_EQ(bulk->ComboBox_Mal->count(), 2);         // "Hepsi" and the goods
    EXPECT_FALSE(bulk->BitBtn_Hesapla->isEnabled());

    // Changing a criterion makes the shown result outdated: the difference gives way to a prompt
    // and the compute button, disabled while the result was current, becomes available.
    bulk->ComboBox_FiyatSeviyesi->setCurrentIndex(2);   // "3. Fiyat": 7
    EXPECT_EQ(bulk->Label_Fark->text(), "Hesaplatınız");
    EXPECT_TRUE(bulk->BitBtn_Hesapla->isEnabled());

    testsupport::ModalWatchdog watchdog;
    // Listing does not compute anew; the report shows the one line found under the previous level,
    // although level 3 is already selected. The handler must be registered before the click that
    // opens the report.
    testsupport::onNextModal([](QWidget* modal) {
        auto* report = qobject_cast<TForm_YenidenDegerlendirmeRaporu*>(modal);
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->windowTitle(), "Yeniden Değerlendirme Raporu");
        EXPECT_EQ(report->DBGrid_Rapor->model()->rowCount(), 1);   // the lines of the last computation
        report->BitBtn_Cik->click();
    });
    bulk->BitBtn_Listele->click();

    // The save computes first and asks with the new difference.
    bulk->Action_Kaydet->trigger();
    // The first message is the question, the second the confirmation. At 7 the balance is 21 - 20
    // = 1 in place of 10, hence the -9,00 in the question, which shows that the save had computed
    // with the new level.
    ASSERT_EQ(r.messages().size(), 2u);
    EXPECT_EQ(r.messages()[0].text,
              "Bakiyelerde -9,00 TL TL.lik Fark Oluşacak \n\rİşleme Devam Etmek İstediğinizden Emin Misiniz?");
    EXPECT_EQ(r.messages()[1].text, kYdKaydedildi);
    gone();
    EXPECT_TRUE(bulk.isNull());
    EXPECT_DOUBLE_EQ(column(a, "FIYAT"), 7);
    EXPECT_DOUBLE_EQ(column(a, "TOPLAM"), 21);
}
