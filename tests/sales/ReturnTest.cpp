// The return of credit sale lines without the window: the rule of a typed
// quantity, the open lines offered, the rows a partial and a full return
// write with the stock books before and after, a collected returnLine kept at
// quantity 0, a failure or a stale returnLine leaving nothing, a returnLine typed and
// reset making no slip; and the return slip detail's date change.
#include "ReturnFixture.h"

#include "documents/Inputs.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

using namespace sales;
using platform::db::Query;
using data::Outcome;

namespace {

// A line as read; its total quantity x price + interest unless given.
ReturnLine returnLine(double adet, double fiyat, double tahsilat = 0, double vadeFarki = 0,
                      std::optional<double> toplam = {})
{
    ReturnLine l;
    l.AdetOld = l.AdetNew = adet;
    l.Fiyat = fiyat;
    l.TahsilatToplami = tahsilat;
    l.VadeFarkiToplami = vadeFarki;
    l.ToplamOld = l.ToplamNew = toplam.value_or(adet * fiyat + vadeFarki);
    return l;
}

}  // namespace

TEST(ReturnRule, TypedQuantities)
{
    struct Case {
        const char* name;
        ReturnLine l;
        double typed;
        ReturnLineStep outcome;
        double adetNew, toplamNew, tutarIade;
    };
    const std::vector<Case> cases = {
        {"zero", returnLine(20, 10), 0, ReturnLineStep::Invalid, 20, 200, 0},
        {"negative", returnLine(20, 10), -1, ReturnLineStep::Invalid, 20, 200, 0},
        {"more than sold", returnLine(20, 10), 21, ReturnLineStep::Invalid, 20, 200, 0},
        {"down to what was paid", returnLine(20, 10, 100), 10, ReturnLineStep::Accepted, 10, 100, 100},
        {"below what was paid", returnLine(20, 10, 100), 11, ReturnLineStep::BelowPaid, 20, 200, 0},
        {"partial", returnLine(20, 10), 5, ReturnLineStep::Accepted, 15, 150, 50},
        {"full", returnLine(20, 10), 20, ReturnLineStep::Accepted, 0, 0, 200},
        {"fraction", returnLine(2.5, 4), 0.5, ReturnLineStep::Accepted, 2, 8, 2},
        {"interest covers the rest", returnLine(10, 10, 100, 30), 3, ReturnLineStep::Accepted, 7, 70, 30},
        {"interest does not", returnLine(10, 10, 100, 30), 4, ReturnLineStep::BelowPaid, 10, 130, 0},
        // 0,5 of 3 x 7,77: the line keeps 2,5 x 7,77 = 19,425, 19,42 at its
        // cents, and the return is what it fell by, 23,31 - 19,42 = 3,89.
        {"half a cent", returnLine(3, 7.77), 0.5, ReturnLineStep::Accepted, 2.5, 7.77 * 2.5, 3.89},
        {"the rest after it", returnLine(2.5, 7.77), 2.5, ReturnLineStep::Accepted, 0, 0, 19.42},
        // A total off its price times its quantity (19,43 for 2,5 x 7,77)
        // is worked afresh: the line keeps 2 x 7,77.
        {"a total off the price", returnLine(2.5, 7.77, 0, 0, 19.43), 0.5, ReturnLineStep::Accepted, 2, 15.54, 3.89},
        // With interest: the line keeps its interest beside the goods left.
        {"half a cent with interest", returnLine(3, 7.77, 0, 1.25), 0.5, ReturnLineStep::Accepted, 2.5, 7.77 * 2.5,
         3.89},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        c.l.AdetIade = c.typed;
        EXPECT_EQ(ApplyReturnLine(c.l), c.outcome);
        EXPECT_EQ(c.l.Changed, c.outcome == ReturnLineStep::Accepted);
        EXPECT_DOUBLE_EQ(c.l.AdetNew, c.adetNew);
        EXPECT_DOUBLE_EQ(c.l.ToplamNew, c.toplamNew);
        EXPECT_DOUBLE_EQ(c.l.TutarIade, c.tutarIade);
        EXPECT_DOUBLE_EQ(c.l.IadeAdet, c.outcome == ReturnLineStep::Accepted ? c.typed : 0);
        if (c.outcome != ReturnLineStep::Accepted) {
            EXPECT_DOUBLE_EQ(c.l.AdetIade, 0);
        }
    }
    EXPECT_EQ(kOdenenAltina, "Toplam Ödenen bedelin altına düşemez.!");
    EXPECT_EQ(kOdenenAltinaHelp, 1131);
}

TEST(ReturnRule, TotalsAndWhetherAReturnWasEntered)
{
    std::vector<ReturnLine> lines{returnLine(20, 10), returnLine(3, 7.5)};
    lines[0].AdetIade = 5;
    ASSERT_EQ(ApplyReturnLine(lines[0]), ReturnLineStep::Accepted);
    lines[1].AdetIade = 1;
    ASSERT_EQ(ApplyReturnLine(lines[1]), ReturnLineStep::Accepted);
    EXPECT_DOUBLE_EQ(returnTotal(lines), 57.5);
    EXPECT_TRUE(returnEntered(lines));
    // Typed again as nothing: no return stays.
    for (auto& l : lines) {
        l.AdetIade = 0;
        ApplyReturnLine(l);
    }
    EXPECT_FALSE(returnEntered(lines));
    EXPECT_DOUBLE_EQ(returnTotal(lines), 0);
    EXPECT_DOUBLE_EQ(balanceAfterReturn(0.125, 0), 0.12);   // half to even
    EXPECT_DOUBLE_EQ(balanceAfterReturn(100, 57.5), 42.5);
}

TEST(ReturnRule, Checks)
{
    ReturnSubAccountInfo info;
    info.found = true;
    info.EkHesapRECORDCode = 1;
    const QDate today(2026, 3, 10);
    EXPECT_TRUE(validateReturn(info, today, true, today).empty());
    for (const QDate& d : {today.addDays(1), QDate(1899, 12, 30), QDate()}) {
        const data::Checks c = validateReturn(info, d, true, today);
        ASSERT_EQ(c.size(), 1u);
        EXPECT_EQ(c[0].input, documents::kInputSlipDate);
        EXPECT_EQ(c[0].text, kIadeTarihHatasi);
        EXPECT_EQ(c[0].helpContext, 1130);
    }
    EXPECT_FALSE(validateReturn(info, today, false, today).empty());   // nothing entered
    info.EkHesapRECORDCode = 5;
    const data::Checks closed = validateReturn(info, today, true, today);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_TRUE(closed[0].closesWindow);
    EXPECT_EQ(closed[0].text,
              "Bu Ek Hesaba SEZON SONU işlemi Yapılmıştır. İade İşleminden Çıkmanız Gerekmektedir. .!");
    EXPECT_FALSE(validateReturn(ReturnSubAccountInfo{}, today, true, today).empty());
}

TEST_F(ReturnTest, InformationRowAndOpenLines)
{
    const int slip = saleSlip();
    const int open = sale(slip, {.adet = 2, .fiyat = 10});
    sale(slip, {.adet = 1, .fiyat = 10, .tahsilat = 10});   // fully collected: not offered
    const int free = sale(slip, {.adet = 3, .fiyat = 0});   // TOPLAM 0: offered
    const int other = ekHesap(musteri);
    const int otherSlip = saleSlip();
    books::set(db, "SATISFIS", otherSlip, {{"EKHESAPRECORDNO", other}});
    books::set(db, "SATISKALEM", sale(otherSlip, {.adet = 1}), {{"EKHESAPRECORDNO", other}});

    const ReturnSubAccountInfo info = readReturnSubAccountInfo(dm->ReadTransaction(), ek);
    ASSERT_TRUE(info.found);
    EXPECT_EQ(info.EkHesapRECORDNO, ek);
    EXPECT_EQ(info.MusteriRECORDNO, musteri);
    EXPECT_EQ(info.MusteriAdi, "Ali");
    EXPECT_EQ(info.EkHesapOrtak, "Veli");
    EXPECT_EQ(info.BARKODU, "EK1");
    EXPECT_DOUBLE_EQ(info.TumSatislar, 30);
    EXPECT_DOUBLE_EQ(info.TumTahsilatlar, 0);
    EXPECT_DOUBLE_EQ(info.Bakiye, 30);

    const std::vector<ReturnLine> lines = readReturnLines(dm->ReadTransaction(), ek);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].RECORDNO, open);
    EXPECT_EQ(lines[0].MalAdi, "DOMATES İLACI UZUN A");   // 20 characters
    EXPECT_FALSE(lines[0].VadeTarihi.isValid());
    EXPECT_EQ(lines[1].RECORDNO, free);

    // A sub-account whose adviser row is missing has no information row.
    books::set(db, "EKHESAP", ek, {{"DANISMANRECORDNO", 999}});
    EXPECT_FALSE(readReturnSubAccountInfo(dm->ReadTransaction(), ek).found);
}

TEST_F(ReturnTest, PartialAndFullReturnsWriteTheirRowsAndKeepTheStockRight)
{
    const int slipA = saleSlip();
    const int a1 = sale(slipA, {.adet = 20, .fiyat = 10, .vadeFarki = 5});
    const int a2 = sale(slipA, {.adet = 5, .fiyat = 2});
    const int slipB = saleSlip();
    const int b1 = sale(slipB, {.adet = 4, .fiyat = 3});
    EXPECT_DOUBLE_EQ(stock(), 71);
    EXPECT_DOUBLE_EQ(stock(1), 100);
    EXPECT_DOUBLE_EQ(stock(2), -29);

    const ReturnSlip slip{musteri, ek, QDate(2026, 3, 5), QStringLiteral("geri geldi")};
    const ReturnContext ctx{"İADECİ", "MERKEZ", 1};
    auto lines = readReturnLines(dm->ReadTransaction(), ek);
    ASSERT_EQ(lines.size(), 3u);
    lines[0].AdetIade = 5;   // a1, partial
    ASSERT_EQ(ApplyReturnLine(lines[0]), ReturnLineStep::Accepted);
    lines[2].AdetIade = 4;   // b1, the only returnLine of its slip, in full
    ASSERT_EQ(ApplyReturnLine(lines[2]), ReturnLineStep::Accepted);
    const data::Outcome r = WriteReturn(dm->IBDatabase_ZELP, slip, lines, ctx);
    ASSERT_TRUE(r.written());

    platform::db::Transaction tr(db.connection());
    Query h(tr, "SELECT * FROM IADEFIS");
    h.exec();
    ASSERT_FALSE(h.eof());
    EXPECT_EQ(h.asInt("RECORD_NO"), r.key);
    EXPECT_EQ(h.asInt("RECORD_CODE"), 1);
    EXPECT_EQ(h.asInt("MUSTERIRECORDNO"), musteri);
    EXPECT_EQ(h.asInt("EKHESAPRECORDNO"), ek);
    EXPECT_EQ(h.asDate("FISTARIHI"), slip.fisTarihi);
    EXPECT_EQ(h.asDate("INSERTDATE"), QDate::currentDate());
    EXPECT_EQ(h.asString("USERADI"), "İADECİ");
    EXPECT_EQ(h.asString("SUBE"), "MERKEZ");
    EXPECT_EQ(h.asString("ACIKLAMA"), "geri geldi");
    EXPECT_EQ(h.asInt("DEVIRKODU"), 0);
    h.close();
    Query k(tr, "SELECT K.*, D.RECORD_CODE AS D_CODE, D.GIRISCIKIS, D.DEPORECORDNO AS D_DEPO, D.ADET AS D_ADET, "
                "D.ISLEMTARIHI AS D_TARIH FROM IADEKALEM K JOIN DEPOISLEM D ON D.REFERANSRECORDNO = K.RECORD_NO "
                "AND D.RECORD_CODE = 17 ORDER BY K.RECORD_NO");
    k.exec();
    ASSERT_FALSE(k.eof());
    EXPECT_EQ(k.asInt("IADEFISRECORDNO"), r.key);
    EXPECT_EQ(k.asInt("SATISKALEMRECORDNO"), a1);
    EXPECT_EQ(k.asInt("MALRECORDNO"), mal);
    EXPECT_EQ(k.asInt("DEPORECORDNO"), 1);
    EXPECT_EQ(k.asDate("ISLEMTARIHI"), slip.fisTarihi);
    EXPECT_DOUBLE_EQ(k.asDouble("ADET"), 5);
    EXPECT_DOUBLE_EQ(k.asDouble("FIYAT"), 10);
    EXPECT_DOUBLE_EQ(k.asDouble("TUTAR"), 50);
    EXPECT_EQ(k.asInt("GIRISCIKIS"), 1);
    EXPECT_EQ(k.asInt("D_DEPO"), 1);
    EXPECT_DOUBLE_EQ(k.asDouble("D_ADET"), 5);
    EXPECT_EQ(k.asDate("D_TARIH"), slip.fisTarihi);
    ASSERT_TRUE(k.next());
    EXPECT_EQ(k.asInt("SATISKALEMRECORDNO"), b1);
    EXPECT_DOUBLE_EQ(k.asDouble("TUTAR"), 12);
    EXPECT_FALSE(k.next());
    k.close();
    Query s(tr, "SELECT ADET, IADEMIKTARI, TOPLAM, TAHSILATTOPLAMI FROM SATISKALEM WHERE RECORD_NO = :R");
    s.bind("R", a1).exec();
    EXPECT_DOUBLE_EQ(s.asDouble("ADET"), 15);
    EXPECT_DOUBLE_EQ(s.asDouble("IADEMIKTARI"), 5);
    EXPECT_DOUBLE_EQ(s.asDouble("TOPLAM"), 5 + 150);
    s.close();
    tr.commit();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SATISKALEM WHERE RECORD_NO = %1").arg(b1)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SATISFIS WHERE RECORD_NO = %1").arg(slipB)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SATISFIS WHERE RECORD_NO = %1").arg(slipA)), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM"), 0);
    // Sold 29, back 9: the returns came into the default warehouse.
    EXPECT_DOUBLE_EQ(stock(), 80);
    EXPECT_DOUBLE_EQ(stock(1), 109);
    EXPECT_DOUBLE_EQ(stock(2), -29);

    // Again on the same returnLine, and a2 in full: slip A keeps a1.
    lines = readReturnLines(dm->ReadTransaction(), ek);
    ASSERT_EQ(lines.size(), 2u);
    lines[0].AdetIade = 15;
    lines[1].AdetIade = 5;
    ASSERT_EQ(ApplyReturnLine(lines[0]), ReturnLineStep::Accepted);
    ASSERT_EQ(ApplyReturnLine(lines[1]), ReturnLineStep::Accepted);
    lines[0].AdetIade = 3;   // typed again
    ASSERT_EQ(ApplyReturnLine(lines[0]), ReturnLineStep::Accepted);
    ASSERT_EQ(WriteReturn(dm->IBDatabase_ZELP, slip, lines, ctx).status, Outcome::Status::Written);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT IADEMIKTARI FROM SATISKALEM WHERE RECORD_NO = %1").arg(a1))
                         .toDouble(), 8);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT TOPLAM FROM SATISKALEM WHERE RECORD_NO = %1").arg(a1))
                         .toDouble(), 5 + 120);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SATISKALEM WHERE RECORD_NO = %1").arg(a2)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SATISFIS WHERE RECORD_NO = %1").arg(slipA)), 1);
    EXPECT_DOUBLE_EQ(stock(), 88);
    EXPECT_DOUBLE_EQ(stock(1), 117);
    EXPECT_DOUBLE_EQ(stock(2), -29);
}

// Returned in two steps, 0,5 of 3 x 7,77 and then the rest: the line keeps
// the price times the quantity left (2,5 x 7,77 = 19,425, 19,42 at its
// cents) and each return is what the line fell by in cents (3,89, then
// 19,42), so that the returns add up to the line's first total, 23,31.
TEST_F(ReturnTest, APartialReturnKeepsPriceTimesQuantityAndTheReturnsAddUpInCents)
{
    const int slip = saleSlip();
    const int line = sale(slip, {.adet = 3, .fiyat = 7.77});
    sale(slip, {.adet = 1, .fiyat = 5});   // the slip stays with it
    const ReturnSlip head{musteri, ek, QDate(2026, 3, 5), {}};
    const ReturnContext ctx{"İADECİ", "MERKEZ", 1};
    const auto returnOf = [&](double adet) {
        auto lines = readReturnLines(dm->ReadTransaction(), ek);
        const auto it = std::find_if(lines.begin(), lines.end(), [&](const ReturnLine& l) { return l.RECORDNO == line; });
        EXPECT_NE(it, lines.end());
        it->AdetIade = adet;
        EXPECT_EQ(ApplyReturnLine(*it), ReturnLineStep::Accepted);
        EXPECT_TRUE(WriteReturn(dm->IBDatabase_ZELP, head, lines, ctx).written());
    };
    const auto cents = [&](const QString& sql) { return db.scalar(sql).toLongLong(); };

    returnOf(0.5);
    // To the thousandth of a cent: the return 3,89, the line 19,425.
    EXPECT_EQ(cents("SELECT KURUS(TUTAR * 1000) FROM IADEKALEM"), 389000);
    EXPECT_EQ(cents(QStringLiteral("SELECT KURUS(TOPLAM * 1000) FROM SATISKALEM WHERE RECORD_NO = %1").arg(line)),
              1942500);
    EXPECT_EQ(cents(QStringLiteral("SELECT TOPLAM_KURUS FROM SATISKALEM WHERE RECORD_NO = %1").arg(line)), 1942);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT ADET FROM SATISKALEM WHERE RECORD_NO = %1").arg(line)).toDouble(),
                     2.5);
    // A return is no later change of the line: its own rows show it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SATISKALEMDEGISIKLIK"), 0);

    returnOf(2.5);
    EXPECT_EQ(cents("SELECT SUM(KURUS(TUTAR * 1000)) FROM IADEKALEM"), 2331000);
    EXPECT_EQ(cents("SELECT MAX(KURUS(TUTAR * 1000)) FROM IADEKALEM"), 1942000);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SATISKALEM WHERE RECORD_NO = %1").arg(line)), 0);
}

TEST_F(ReturnTest, FullReturnOfACollectedLineKeepsItAtQuantityZero)
{
    const int slip = saleSlip();
    const int l = sale(slip, {.adet = 10, .fiyat = 10, .tahsilat = 30, .vadeFarki = 30});
    auto lines = readReturnLines(dm->ReadTransaction(), ek);
    ASSERT_EQ(lines.size(), 1u);
    lines[0].AdetIade = 10;
    ASSERT_EQ(ApplyReturnLine(lines[0]), ReturnLineStep::Accepted);
    ASSERT_EQ(WriteReturn(dm->IBDatabase_ZELP, {musteri, ek, QDate(2026, 3, 5), {}}, lines, {"TEST", "MERKEZ", 1})
                  .status,
              Outcome::Status::Written);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT ADET FROM SATISKALEM WHERE RECORD_NO = %1").arg(l)).toDouble(), 0);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT TOPLAM FROM SATISKALEM WHERE RECORD_NO = %1").arg(l)).toDouble(),
                     30);
    EXPECT_DOUBLE_EQ(
        db.scalar(QStringLiteral("SELECT TAHSILATTOPLAMI FROM SATISKALEM WHERE RECORD_NO = %1").arg(l)).toDouble(), 30);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SATISFIS WHERE RECORD_NO = %1").arg(slip)), 1);
    EXPECT_DOUBLE_EQ(stock(), 100);
}

TEST_F(ReturnTest, AFailureOrAStaleLineLeavesNothing)
{
    const int slip = saleSlip();
    sale(slip, {.adet = 5, .fiyat = 10});
    const int bad = goods({.adi = "BOZUK", .barkod = "869102"});
    sale(slip, {.adet = 2, .fiyat = 10, .mal = bad});
    db.execAsOwner("CREATE EXCEPTION E_TEST_IADE 'iade reddedildi'");
    db.execAsOwner(QStringLiteral("CREATE TRIGGER T_TEST_IADE FOR DEPOISLEM BEFORE INSERT AS BEGIN "
                                  "IF (NEW.RECORD_CODE = 17 AND NEW.MALRECORDNO = %1) THEN EXCEPTION E_TEST_IADE; END")
                       .arg(bad));
    db.execAsOwner("GRANT USAGE ON EXCEPTION E_TEST_IADE TO TRIGGER T_TEST_IADE");
    const auto snapshot = [&] {
        return QStringList{db.scalar("SELECT COUNT(*) FROM SATISKALEM").toString(),
                           db.scalar("SELECT SUM(ADET) FROM SATISKALEM").toString(),
                           db.scalar("SELECT SUM(TOPLAM) FROM SATISKALEM").toString(),
                           db.scalar("SELECT SUM(IADEMIKTARI) FROM SATISKALEM").toString()}
            .join(u'/');
    };
    const QString before = snapshot();
    auto lines = readReturnLines(dm->ReadTransaction(), ek);
    ASSERT_EQ(lines.size(), 2u);
    for (auto& l : lines) {
        l.AdetIade = l.AdetOld;   // both in full: the slip would go
        ASSERT_EQ(ApplyReturnLine(l), ReturnLineStep::Accepted);
    }
    data::Outcome r = WriteReturn(dm->IBDatabase_ZELP, {musteri, ek, QDate(2026, 3, 5), {}}, lines,
                                      {"TEST", "MERKEZ", 1});
    EXPECT_EQ(r.status, Outcome::Status::Failed);
    ASSERT_TRUE(r.error.has_value());
    EXPECT_TRUE(r.error->message().contains("iade reddedildi"));
    const auto nothing = [&] {
        EXPECT_EQ(count("SELECT COUNT(*) FROM IADEFIS"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM IADEKALEM"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DEPOISLEM WHERE RECORD_CODE = 17"), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SATISFIS WHERE RECORD_NO = %1").arg(slip)), 1);
        EXPECT_EQ(snapshot(), before);
        EXPECT_DOUBLE_EQ(stock(), 95);
    };
    nothing();

    // The good returnLine alone, but changed by someone else since it was read.
    lines.pop_back();
    db.exec(QStringLiteral("UPDATE SATISKALEM SET ZARARLI = 'x' WHERE RECORD_NO = %1").arg(lines[0].RECORDNO));
    const QString changedBefore = snapshot();
    r = WriteReturn(dm->IBDatabase_ZELP, {musteri, ek, QDate(2026, 3, 5), {}}, lines, {"TEST", "MERKEZ", 1});
    EXPECT_EQ(r.status, Outcome::Status::Changed);
    ASSERT_TRUE(r.check.has_value());
    EXPECT_EQ(r.check->helpContext, 1006);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IADEFIS"), 0);
    EXPECT_EQ(snapshot(), changedBefore);
}

TEST_F(ReturnTest, ALineTypedThenResetMakesNoSlip)
{
    const int slip = saleSlip();
    sale(slip, {.adet = 5, .fiyat = 10});
    auto lines = readReturnLines(dm->ReadTransaction(), ek);
    lines[0].AdetIade = 2;
    ASSERT_EQ(ApplyReturnLine(lines[0]), ReturnLineStep::Accepted);
    lines[0].AdetIade = 9;   // more than sold: reset
    ASSERT_EQ(ApplyReturnLine(lines[0]), ReturnLineStep::Invalid);
    const data::Outcome nothing =
        WriteReturn(dm->IBDatabase_ZELP, {musteri, ek, QDate(2026, 3, 5), {}}, lines, {"TEST", "MERKEZ", 1});
    EXPECT_EQ(nothing.status, Outcome::Status::Refused);
    ASSERT_TRUE(nothing.check.has_value());
    EXPECT_EQ(nothing.check->text, kIadeTarihHatasi);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IADEFIS"), 0);
}

// A caller that fills the lines itself is held to the grid's rules: a
// quantity not above 0, above the line's, not a number, or one that would
// leave less than was collected (30 of the line's 50) is refused with
// nothing written.
TEST_F(ReturnTest, TheWriteRefusesReturnsTheGridRefuses)
{
    const int slip = saleSlip();
    sale(slip, {.adet = 5, .fiyat = 10, .tahsilat = 30});
    struct Case {
        const char* what;
        double adetIade;
    };
    const std::vector<Case> cases = {
        {"negative", -3}, {"above the line", 9}, {"not a number", std::numeric_limits<double>::quiet_NaN()},
        {"below what was collected", 4},
    };
    for (const Case& c : cases) {
        auto lines = readReturnLines(dm->ReadTransaction(), ek);
        lines[0].Changed = true;
        lines[0].AdetIade = c.adetIade;
        lines[0].TutarIade = 10;
        const data::Outcome out =
            WriteReturn(dm->IBDatabase_ZELP, {musteri, ek, QDate(2026, 3, 5), {}}, lines, {"TEST", "MERKEZ", 1});
        EXPECT_EQ(out.status, Outcome::Status::Refused) << c.what;
        EXPECT_EQ(count("SELECT COUNT(*) FROM IADEFIS"), 0) << c.what;
        EXPECT_EQ(count("SELECT COUNT(*) FROM DEPOISLEM WHERE RECORD_CODE = 17"), 0) << c.what;
    }
}

// --- the return slip detail ---------------------------------------------------------

class ReturnDetailTest : public ReturnTest {
protected:
    void SetUp() override
    {
        ReturnTest::SetUp();
        const int slip = saleSlip();
        for (double adet : {4.0, 6.0, 8.0})
            sale(slip, {.adet = adet, .fiyat = 2.5});
        auto lines = readReturnLines(dm->ReadTransaction(), ek);
        for (auto& l : lines) {
            l.AdetIade = 1;
            ApplyReturnLine(l);
        }
        const data::Outcome r =
            WriteReturn(dm->IBDatabase_ZELP, {musteri, ek, kDate, QStringLiteral("ilk")}, lines, {"TEST", "ŞUBE", 1});
        ASSERT_TRUE(r.written());
        slipNo = r.key;
    }

    int datedLines(const QDate& d)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM IADEKALEM WHERE ISLEMTARIHI = '%1'").arg(d.toString(Qt::ISODate)));
    }
    int datedMovements(const QDate& d)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM DEPOISLEM WHERE RECORD_CODE = 17 AND ISLEMTARIHI = '%1'")
                         .arg(d.toString(Qt::ISODate)));
    }

    const QDate kDate{2026, 3, 5};
    int slipNo = 0;
};

TEST_F(ReturnDetailTest, ReadsTheSlipAndCarriesADateChangeToLinesAndMovements)
{
    SavedReturn s = readSavedReturn(dm->ReadTransaction(), slipNo);
    ASSERT_TRUE(s.found);
    EXPECT_EQ(s.FISTARIHI, kDate);
    EXPECT_EQ(s.ACIKLAMA, "ilk");
    EXPECT_EQ(s.musteriAdi, "Ali Çiftçi");
    EXPECT_EQ(s.ortak, "Veli");
    ASSERT_EQ(s.lines.size(), 3u);
    EXPECT_EQ(s.lines[0].SUBE, "ŞUBE");
    EXPECT_DOUBLE_EQ(s.total(), 7.5);
    EXPECT_TRUE(s.editable());

    // The description alone: dates stay.
    ASSERT_TRUE(saveReturnSlipEdit(dm->IBDatabase_ZELP, s, kDate, QStringLiteral("ikinci")).written());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ACIKLAMA FROM IADEFIS WHERE RECORD_NO = %1").arg(slipNo)).toString(),
              "ikinci");
    EXPECT_EQ(datedLines(kDate), 3);
    // The old stamp is stale now.
    const data::Outcome stale = saveReturnSlipEdit(dm->IBDatabase_ZELP, s, kDate.addDays(-1), "x");
    EXPECT_FALSE(stale.written());
    ASSERT_EQ(stale.told.size(), 1u);
    EXPECT_EQ(stale.told[0].helpContext, 1006);

    s = readSavedReturn(dm->ReadTransaction(), slipNo);
    const QDate moved = kDate.addDays(-2);
    ASSERT_TRUE(saveReturnSlipEdit(dm->IBDatabase_ZELP, s, moved, s.ACIKLAMA).written());
    EXPECT_EQ(datedLines(moved), 3);
    EXPECT_EQ(datedMovements(moved), 3);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT FISTARIHI FROM IADEFIS WHERE RECORD_NO = %1").arg(slipNo)).toDate(), moved);
}

TEST_F(ReturnDetailTest, AMissingMovementBlocksTheDateChange)
{
    const SavedReturn s = readSavedReturn(dm->ReadTransaction(), slipNo);
    const int last = s.lines.back().RECORD_NO;
    db.exec(QStringLiteral("DELETE FROM DEPOISLEM WHERE RECORD_CODE = 17 AND REFERANSRECORDNO = %1").arg(last));
    const data::Outcome out = saveReturnSlipEdit(dm->IBDatabase_ZELP, s, kDate.addDays(-1), s.ACIKLAMA);
    EXPECT_FALSE(out.written());
    ASSERT_EQ(out.told.size(), 1u);
    EXPECT_EQ(out.told[0].text, kIadeDepoIslemYok + QString::number(last));
    EXPECT_EQ(datedLines(kDate), 3);
    EXPECT_EQ(datedMovements(kDate), 2);

    // An unknown slip fails at the change check.
    EXPECT_FALSE(saveReturnSlipEdit(dm->IBDatabase_ZELP, readSavedReturn(dm->ReadTransaction(), 9999), kDate, {}).written());
}
