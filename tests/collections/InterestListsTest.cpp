// The due-date difference lists: the two interest variants against cases
// worked by hand, "Uygula" written twice for one base date storing the
// interest once (and the sub-account's balance growing by what the list
// showed), and the slip listing's lines and six totals.
#include "CollectionBooks.h"

#include "collections/engine/InterestLists.h"
#include "collections/engine/SlipListing.h"
#include "platform/text/Money.h"

#include <map>

using namespace collections;

namespace {

ListInterestLine lineOf(double t, double c, double v, const QDate& vt, const QDate& s, const QDate& d,
                        double oran = 3)
{
    return {t, c, v, vt, s, d, oran};
}

InterestOptions options(int baslangic, bool vadeli = true, bool vadesiz = true, bool kontrol = false)
{
    InterestOptions o;
    o.baslangicTarihi = baslangic;
    o.vadeliSatislar = vadeli;
    o.vadesizSatislar = vadesiz;
    o.vadeKontrol = kontrol;
    return o;
}

const QDate kS(2026, 1, 1), kD(2026, 1, 31), kMar2(2026, 3, 2), kApr1(2026, 4, 1);

}  // namespace

TEST(DueDateListInterest, HandWorkedCases)
{
    struct Case {
        const char* what;
        ListInterestLine line;
        QDate base;
        InterestOptions o;
        double interest, total;
        int days;
    };
    const Case cases[] = {
        // 31.01 to 02.03: 31 days counted, 30 whole; 1000 x 30 x 3/30 %.
        {"from the due date", lineOf(1000, 0, 0, {}, kS, kD), kMar2, options(1), 30, 30, 30},
        {"from the sale date", lineOf(1000, 0, 0, {}, kS, kD), kMar2, options(0), 60, 60, 60},
        {"not due, checked", lineOf(1000, 0, 0, {}, kS, kD), QDate(2026, 1, 20), options(1, true, true, true), 0, 0, 0},
        {"not due, unchecked, from the sale date", lineOf(1000, 0, 0, {}, kS, kD), QDate(2026, 1, 11), options(0),
         10, 10, 10},
        {"undated line", lineOf(1000, 0, 0, {}, kS, {}), QDate(2026, 1, 3), options(1), 2, 2, 2},
        {"base on the start date", lineOf(1000, 0, 0, {}, kS, {}), kS, options(1), 0, 0, 0},
        {"dated line, dated lines left out", lineOf(1000, 0, 0, {}, kS, kD), kMar2, options(1, false), 0, 0, 0},
        {"undated line, undated left out", lineOf(1000, 0, 0, {}, kS, {}), kMar2, options(1, true, false), 0, 0, 0},
        // Stored interest with collections: from VT on T - C, added.
        {"stored and collected", lineOf(1030, 500, 30, kMar2, kS, kD), kApr1, options(1), 15.9, 45.9, 30},
        // Stored with its date, nothing collected: from VT on T - V, added.
        {"stored with its date", lineOf(1030, 0, 30, kMar2, kS, kD), kApr1, options(1), 30, 60, 30},
        // Stored without a date: charged again from the start, replacing it.
        {"stored without a date", lineOf(1030, 0, 30, {}, kS, kD), kMar2, options(1), 30, 30, 30},
        // Collected on in part, no interest yet: on the 600 still owed.
        {"collected in part", lineOf(1000, 400, 0, {}, kS, kD), kMar2, options(1), 18, 18, 30},
        {"paid to the cent", lineOf(100.004, 100, 0, {}, kS, kD), kMar2, options(1), 0, 0, 0},
        // 125 x 1 x 3/30 % = 0.125: the half cent goes to the even cent.
        {"half a cent", lineOf(125, 0, 0, {}, kS, {}), QDate(2026, 1, 2), options(1), 0.12, 0.12, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DueDateListInterest i = dueDateListInterest(c.line, c.base, c.o);
        EXPECT_DOUBLE_EQ(i.interest, c.interest);
        EXPECT_DOUBLE_EQ(i.total(), c.total);
        EXPECT_EQ(i.days, c.days);
    }
}

TEST(SubAccountTotalsInterest, HandWorkedCases)
{
    struct Case {
        const char* what;
        ListInterestLine line;
        double rateValue;
        double interest;
    };
    const Case cases[] = {
        // On T - C = 600 for 30 days at the goods' 3 %.
        {"goods rate", lineOf(1000, 400, 0, {}, kS, kD), 0, 18},
        {"fixed rate", lineOf(1000, 400, 0, {}, kS, kD), 6, 36},
        {"negative rate", lineOf(1000, 400, 0, {}, kS, kD), -1, 0},
        // From VT 15.02: 15 whole days on the whole open 1030, whatever C.
        {"stored interest", lineOf(1030, 0, 30, QDate(2026, 2, 15), kS, kD), 0, 15.45},
        {"paid to the cent", lineOf(100.004, 100, 0, {}, kS, kD), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(subAccountTotalsInterest(c.line, kMar2, options(1), c.rateValue), c.interest);
    }
}

namespace {

class InterestListsTest : public CollectionBooks {
protected:
    void SetUp() override
    {
        CollectionBooks::SetUp();
        books::set(db, "MAL", mal, {{"VADEFARKIORANI", 3.0}});
    }

    DueDateList list(const QDate& base)
    {
        DueDateListChoice c;
        c.base = base;
        c.options = options(1, true, true, true);
        return computeDueDateList(readDueDateListLines(reader(), ek), readCollectedSum(reader(), ek), c);
    }

    // Every line's TOPLAM, VADEFARKITOPLAMI and VADEFARKITARIHI.
    QString stored()
    {
        QString s;
        platform::db::Query q(reader(), QStringLiteral(
            "SELECT RECORD_NO, TOPLAM, VADEFARKITOPLAMI, VADEFARKITARIHI FROM SATISKALEM WHERE EKHESAPRECORDNO = :E "
            "ORDER BY RECORD_NO"));
        q.bind(QStringLiteral("E"), ek);
        for (q.exec(); !q.eof(); q.next())
            s += QStringLiteral("%1:%2/%3/%4 ").arg(q.asInt("RECORD_NO")).arg(q.asDouble("TOPLAM"), 0, 'f', 4)
                     .arg(q.asDouble("VADEFARKITOPLAMI"), 0, 'f', 4).arg(q.asDate("VADEFARKITARIHI").toString(Qt::ISODate));
        return s;
    }

    double balance()
    {
        return number(QStringLiteral("SELECT BAKIYE FROM EKHESAP_DURUM(%1, NULL)").arg(ek));
    }
};

}  // namespace

TEST_F(InterestListsTest, ApplyTwiceStoresTheInterestOnce)
{
    line(1000, 0, 0, {}, kS, kD);                               // 30 whole days to 02.03
    line(1030, 500, 30, QDate(2026, 2, 15), kS, QDate(2026, 1, 10));   // 15 days on 530
    line(100, 100, 0, {}, kS, kD);                              // paid
    line(500, 0, 0, {}, kS, QDate(2027, 1, 1));                 // not due
    collectionRow(500);
    const double before = balance();

    const DueDateList first = list(kMar2);
    EXPECT_DOUBLE_EQ(first.computed, 30 + 7.95);
    EXPECT_DOUBLE_EQ(first.previous, 30);
    EXPECT_DOUBLE_EQ(first.goods, 1000 + 1000 + 100 + 500);
    ASSERT_TRUE(applyDueDateList(dm->IBDatabase_ZELP, first, kMar2).written());
    const QString once = stored();
    EXPECT_NEAR(balance() - before, first.computed, 0.001);
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(TOPLAM) FROM SATISKALEM WHERE EKHESAPRECORDNO = %1").arg(ek)),
                first.grandTotal(), 0.001);

    const DueDateList second = list(kMar2);
    EXPECT_DOUBLE_EQ(second.computed, 0);
    EXPECT_DOUBLE_EQ(second.grandTotal(), first.grandTotal());
    ASSERT_TRUE(applyDueDateList(dm->IBDatabase_ZELP, second, kMar2).written());
    EXPECT_EQ(stored(), once);
    EXPECT_NEAR(balance() - before, first.computed, 0.001);
}

TEST_F(InterestListsTest, ApplyStopsAtAChangedLineWithNothingWritten)
{
    const int a = line(1000, 0, 0, {}, kS, kD);
    const int b = line(1000, 0, 0, {}, kS, kD);
    const DueDateList l = list(kMar2);
    const QString before = stored();
    touch("SATISKALEM", b);
    EXPECT_EQ(applyDueDateList(dm->IBDatabase_ZELP, l, kMar2).status, data::Outcome::Status::Changed);
    EXPECT_EQ(stored().section(' ', 0, 0), before.section(' ', 0, 0));
    (void)a;
}

TEST_F(InterestListsTest, SubAccountTotalsOneRowPerSubAccountWithBalance)
{
    line(1000, 400, 0, {}, kS, kD);
    collectionRow(400);
    const int paidUp = ekHesap(musteri);
    line(100, 100, 0, {}, kS, kD, 1, 1, paidUp);
    collectionRow(100, 3, 0, 0, paidUp);

    SubAccountInterestFilter f;
    f.sube = "MERKEZ";
    f.options = options(1);
    f.today = kMar2;
    f.onlyWithBalance = true;
    std::vector<SubAccountInterestRow> rows = readSubAccountInterestTotals(reader(), f);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].EkHesap_Rec, ek);
    EXPECT_DOUBLE_EQ(rows[0].Satis, 1000);
    EXPECT_DOUBLE_EQ(rows[0].VadeFarki, 18);
    EXPECT_DOUBLE_EQ(rows[0].Tahsilat, 400);
    EXPECT_DOUBLE_EQ(rows[0].Bakiye, 618);
    f.onlyWithBalance = false;
    EXPECT_EQ(readSubAccountInterestTotals(reader(), f).size(), 2u);
    f.grup1 = "YOK BÖYLE GRUP";
    EXPECT_TRUE(readSubAccountInterestTotals(reader(), f).empty());
    EXPECT_EQ(subAccountInterestHeading(f), "YOK BÖYLE GRUP, Ait Ek Hesapların Vade Farklı Toplamlar Listesi ");
}

// The totals list read from the books: each line in a sub-account of its
// own, so that the row's interest is the line's, as worked by hand and as
// the rule gives it; then every charged line in one sub-account, whose row
// sums them.  Sales are the live lines' totals at their cents.
TEST_F(InterestListsTest, SubAccountTotalsFromTheBooksLineByLine)
{
    const QDate zero(1899, 12, 30), after(2026, 4, 1);
    struct Case {
        const char* what;
        ListInterestLine line;
        InterestOptions o;
        double rateValue;
        double interest;
        int code = 1;
    };
    const Case cases[] = {
        // 600 owed, 30 whole days from the due date at the goods' 3 %.
        {"from the due date", lineOf(1000, 400, 0, {}, kS, kD), options(1), 0, 18},
        {"from the sale date", lineOf(1000, 400, 0, {}, kS, kD), options(0), 0, 36},
        {"fixed rate", lineOf(1000, 400, 0, {}, kS, kD), options(1), 6, 36},
        {"no rate", lineOf(1000, 400, 0, {}, kS, kD), options(1), -1, 0},
        // Stored interest with its date: from that date on the whole open 1030.
        {"stored interest with its date", lineOf(1030, 0, 30, QDate(2026, 2, 15), kS, kD), options(1), 0, 15.45},
        {"stored interest dated after today", lineOf(1030, 0, 30, QDate(2026, 3, 10), kS, kD), options(1), 0, 0},
        // Without its date the line counts from its due date.
        {"stored interest without a date", lineOf(1030, 0, 30, {}, kS, kD), options(1), 0, 30.9},
        {"paid to the cent", lineOf(100.004, 100, 0, {}, kS, kD), options(1), 0, 0},
        {"paid over", lineOf(100, 150, 0, {}, kS, kD), options(1), 0, -1.5},
        {"not due, checked", lineOf(1000, 400, 0, {}, kS, after), options(0, true, true, true), 0, 0},
        {"not due, unchecked, from the sale date", lineOf(1000, 400, 0, {}, kS, after), options(0), 0, 36},
        {"not due, unchecked, from the due date", lineOf(1000, 400, 0, {}, kS, after), options(1), 0, 0},
        {"undated", lineOf(1000, 400, 0, {}, kS, {}), options(1), 0, 36},
        {"undated, undated left out", lineOf(1000, 400, 0, {}, kS, {}), options(1, true, false), 0, 0},
        {"dated, dated left out", lineOf(1000, 400, 0, {}, kS, kD), options(1, false, true), 0, 0},
        {"day zero is no due date", lineOf(1000, 400, 0, {}, kS, zero), options(1, true, false), 0, 0},
        {"day zero, undated charged", lineOf(1000, 400, 0, {}, kS, zero), options(1, false, true), 0, 36},
        {"sold after today", lineOf(1000, 400, 0, {}, QDate(2026, 3, 10), {}), options(1), 0, 0},
        {"sold on day zero", lineOf(1000, 400, 0, {}, zero, {}), options(1), 0, 0},
        // 125 x 1 x 3/30 % = 0.125: the half cent goes to the even cent.
        {"half a cent", lineOf(125, 0, 0, {}, QDate(2026, 3, 1), {}), options(1), 0, 0.12},
        {"deleted line", lineOf(1000, 400, 0, {}, kS, kD), options(1), 0, 0, 0},
    };
    const auto listOf = [&](const InterestOptions& o, double rateValue) {
        SubAccountInterestFilter f;
        f.sube = "MERKEZ";
        f.options = o;
        f.rateValue = rateValue;
        f.today = kMar2;
        f.onlyWithBalance = false;
        std::map<int, SubAccountInterestRow> rows;
        for (const SubAccountInterestRow& r : readSubAccountInterestTotals(reader(), f))
            rows[r.EkHesap_Rec] = r;
        return rows;
    };
    const auto write = [&](const ListInterestLine& l, int code, int e) {
        line(l.toplam, l.tahsilat, l.vadeFarki, l.vadeFarkiTarihi.isValid() ? QVariant(l.vadeFarkiTarihi) : QVariant(),
             l.islemTarihi, l.vadeTarihi.isValid() ? QVariant(l.vadeTarihi) : QVariant(), code, 1, e);
    };
    const int all = ekHesap(musteri);
    double sum = 0, sales = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int e = ekHesap(musteri);
        write(c.line, c.code, e);
        collectionRow(c.line.tahsilat, 3, 0, 0, e);
        const std::map<int, SubAccountInterestRow> rows = listOf(c.o, c.rateValue);
        ASSERT_EQ(rows.count(e), 1u);
        const SubAccountInterestRow& r = rows.at(e);
        ListInterestLine rated = c.line;
        rated.oran = 3;
        EXPECT_DOUBLE_EQ(r.VadeFarki, c.interest);
        EXPECT_DOUBLE_EQ(r.VadeFarki, c.code > 0 ? subAccountTotalsInterest(rated, kMar2, c.o, c.rateValue) : 0);
        EXPECT_DOUBLE_EQ(r.Satis, c.code > 0 ? platform::text::roundCents(c.line.toplam) : 0);
        EXPECT_DOUBLE_EQ(r.Tahsilat, c.line.tahsilat);
        EXPECT_DOUBLE_EQ(r.Toplam, r.Satis + r.VadeFarki);
        EXPECT_NEAR(r.Bakiye, r.Satis + r.VadeFarki - r.Tahsilat, 1e-9);
        // The lines the first options charge, together in one sub-account.
        if (c.o == options(1) && c.rateValue == 0 && c.code > 0) {
            write(c.line, c.code, all);
            sum += c.interest;
            sales += platform::text::roundCents(c.line.toplam);
        }
    }
    const SubAccountInterestRow together = listOf(options(1), 0).at(all);
    EXPECT_NEAR(together.VadeFarki, sum, 1e-9);
    EXPECT_NEAR(together.Satis, sales, 1e-9);
}

// Only the live sub-accounts of the branch are listed, and no line of
// another one counts in a listed row.
TEST_F(InterestListsTest, SubAccountTotalsListTheBranchsOpenSubAccountsOnly)
{
    line(1000, 400, 0, {}, kS, kD);
    const int closed = ekHesap(musteri, 1, 5);
    line(500, 0, 0, {}, kS, kD, 1, 1, closed);
    const int elsewhere = customer();
    books::set(db, "MUSTERI", elsewhere, {{"SUBE", "BATI"}});
    const int other = ekHesap(elsewhere);
    line(700, 0, 0, {}, kS, kD, 1, 1, other);

    SubAccountInterestFilter f;
    f.sube = "MERKEZ";
    f.options = options(1);
    f.today = kMar2;
    f.onlyWithBalance = false;
    const std::vector<SubAccountInterestRow> rows = readSubAccountInterestTotals(reader(), f);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].EkHesap_Rec, ek);
    EXPECT_DOUBLE_EQ(rows[0].Satis, 1000);
    EXPECT_DOUBLE_EQ(rows[0].VadeFarki, 18);
    f.sube = "BATI";
    const std::vector<SubAccountInterestRow> west = readSubAccountInterestTotals(reader(), f);
    ASSERT_EQ(west.size(), 1u);
    EXPECT_EQ(west[0].EkHesap_Rec, other);
    EXPECT_DOUBLE_EQ(west[0].VadeFarki, 21);
}

// --- the slip listing ---------------------------------------------------------------

TEST_F(InterestListsTest, SlipListingLinesAndItsSixTotals)
{
    auto slip = [&](const QDate& d, const QVariant& vade, const QString& aciklama) {
        return books::saleSlip(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ek}, {"FISTARIHI", d},
                                    {"INSERTDATE", d}, {"FISVADESI", vade}, {"ACIKLAMA", aciklama}});
    };
    const int s1 = slip(QDate(2026, 1, 10), QDate(2026, 2, 1), "Ocak");
    const int s2 = slip(QDate(2026, 2, 10), QVariant(), "Şubat");
    const int a = line(300, 100, 0, {}, QDate(2026, 1, 10), QDate(2026, 2, 1));          // overdue 200
    const int b = line(150.5, 0, 0, {}, QDate(2026, 2, 10), QVariant(), 1, 2.5);          // undated
    const int c = line(99, 99, 0, {}, QDate(2026, 1, 10), QDate(2026, 2, 1));             // paid
    for (int l : {a, c})
        books::set(db, "SATISKALEM", l, {{"SATISFISRECORDNO", s1}});
    books::set(db, "SATISKALEM", b, {{"SATISFISRECORDNO", s2}});
    const int cash = collectionRow(120);
    const int agent = collectionRow(80.25, 5);
    books::set(db, "EKHESAPTAHSILAT", agent, {{"TAHSILATTURU", 4}});
    const int cek = collectionRow(50);
    books::set(db, "EKHESAPTAHSILAT", cek,
               {{"TAHSILATTURU", 2}, {"FISVADESI", QDate(2026, 5, 20)}, {"BANKA", "HALK"}});
    const int iade = books::returnSlip(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ek},
                                            {"FISTARIHI", QDate(2026, 2, 15)}, {"INSERTDATE", QDate(2026, 2, 15)},
                                            {"ACIKLAMA", "İade"}});

    const SlipListing l = readSlipListing(reader(), ek, true, "Vade Farkı", QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
    EXPECT_DOUBLE_EQ(l.satis, 300 + 150.5 + 99);
    EXPECT_DOUBLE_EQ(l.musteriTahsilat, 170);
    EXPECT_DOUBLE_EQ(l.komisyoncuTahsilat, 80.25);
    EXPECT_DOUBLE_EQ(l.tahsilat(), 250.25);
    EXPECT_DOUBLE_EQ(l.bakiye(), 549.5 - 250.25);
    EXPECT_DOUBLE_EQ(l.geciken, 200);

    auto find = [](const std::vector<SlipListingLine>& tab, int value, SlipLineKind kind) {
        for (const SlipListingLine& x : tab)
            if (x.value == value && x.kind == kind)
                return x.text;
        return QString();
    };
    // The slip with the procedure's totals; a slip without due date.
    EXPECT_TRUE(find(l.slips, s1, SlipLineKind::Sale).contains("399,00")) << find(l.slips, s1, SlipLineKind::Sale).toStdString();
    EXPECT_TRUE(find(l.slips, s2, SlipLineKind::Sale).contains(" Vadesiz  "));
    // A fractional quantity shows one decimal.
    EXPECT_TRUE(find(l.lines, s2, SlipLineKind::Sale).contains("   2,5 ")) << find(l.lines, s2, SlipLineKind::Sale).toStdString();
    // Cash: no due date; cheque: its due date.
    EXPECT_EQ(find(l.lines, cash, SlipLineKind::Collection).mid(22, 8), "        ");
    EXPECT_EQ(find(l.slips, cek, SlipLineKind::Collection).mid(16, 14), " ÇEK  20-05-26");
    EXPECT_TRUE(find(l.slips, iade, SlipLineKind::Return).startsWith(QStringLiteral("%1").arg(iade, 6, 10, QChar('0'))));
    EXPECT_EQ(find(l.lines, -1, SlipLineKind::Sale).trimmed(), "EK HESAP SATILAN MALLAR LİSTESİ");

    const SlipListing noReturns = readSlipListing(reader(), ek, false, "Vade Farkı", QDateTime::currentDateTime());
    EXPECT_TRUE(find(noReturns.slips, -3, SlipLineKind::Return).isEmpty());

    // Without sales: no sales heading, the balance minus the collections.
    ek = ekHesap(musteri);
    collectionRow(10);
    const SlipListing empty = readSlipListing(reader(), ek, true, "Vade Farkı", QDateTime::currentDateTime());
    EXPECT_TRUE(find(empty.lines, -1, SlipLineKind::Sale).isEmpty());
    EXPECT_DOUBLE_EQ(empty.bakiye(), -10);
}
