// The due-date difference lists: the two interest variants against cases
// worked by hand, "Uygula" written twice for one base date storing the
// interest once (and the sub-account's balance growing by what the list
// showed), and the slip listing's lines and six totals.
#include "CollectionBooks.h"

#include "collections/engine/InterestLists.h"
#include "collections/engine/SlipListing.h"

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
