// The sub-account detail on a small book, worked out by hand.
//
// Sub-account E of customer 501 "Ali Veli", agent "Kemal Kara", partner
// "Hasan", barcode "B-1", an adviser row that does not exist.  A is the
// month six months back, B three months back (t = today):
//   lines   L1 (A) TOPLAM 100, collected 40, 2 × first price 40, interest 5,
//              due yesterday: overdue 60
//           L2 (B, a closed season's, code 3) TOPLAM 300, 1 × 280, interest
//              10, no due date
//           S = 400, I = 360, V = 15, P = 400 − 375 = 25, G = 60
//   slips   2
//   collections C1 (A) code 3 40 discount 4; C2 (B) code 9 10;
//           C3 (B) code 5 20 discount 3; C4 (B) code 17 30
//           E = 50 (2), K = 50 (2), E + K = 100 (25 %), balance 300 (75 %),
//           D = 4 (1 %: the agent collection's discount is not counted)
//   returns 20 (5 %);  interest 15 (3,75 %);  price increase 25 (6,25 %);
//           overdue 60 (15 %)
//   another sub-account's line, collection and return count nowhere.
#include "DetailFixture.h"

#include "details/Unit_EkHesap_Detay.h"
#include "details/engine/MusteriFigures.h"
#include "platform/text/Money.h"
#include "platform/text/Format.h"
#include "records/Unit_EkHesap.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

using namespace detailtest;
using details::TForm_EkHesap_Detay;

namespace {

// Books two sub-accounts of one customer in SetUp and keeps their record numbers, so each test can
// open the detail window for e and compare it with the hand-worked figures. The second sub-account
// differs in little but its number, so a query that filtered by customer instead of sub-account
// would show up at once in the totals.
class EkHesapDetay : public DetailTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because every insert below goes through db, which
        // this class does not create itself.
        DetailTest::SetUp();
        m = customer(db, {{"RECORD_ID", 501}, {"ADI", "Ali"}, {"SOYADI", "Veli"}});
        k = agent(db, {{"RECORD_ID", 7}, {"ADI", "Kemal"}, {"SOYADI", "Kara"}});
        // No adviser 999 is booked, which is why StaticText16 is expected empty while the agent's
        // name is filled in.
        e = subAccount(db, {{"MUSTERIRECORDNO", m}, {"KOMISYONCURECORDNO", k}, {"DANISMANRECORDNO", 999},
                            {"ORTAK", "Hasan"}, {"BARKODU", "B-1"}});
        other = subAccount(db, {{"MUSTERIRECORDNO", m}});
        const QDate yesterday = QDate::currentDate().addDays(-1);
        // Dated two days into A so that the month table has to group by month and not by exact
        // date. Its share of the price increase is 100 − (2 × 40 + 5) = 15, and its overdue part
        // is 100 − 40 = 60.
        saleLine(db, {{"EKHESAPRECORDNO", e}, {"ISLEMTARIHI", a.addDays(2)}, {"TOPLAM", 100.0},
                      {"TAHSILATTOPLAMI", 40.0}, {"ADET", 2.0}, {"ILKSATISFIYATI", 40.0},
                      {"VADEFARKITOPLAMI", 5.0}, {"VADETARIHI", yesterday}});
        // Code 3 still counts in the sales total here. The line adds 300 − (280 + 10) = 10 to the
        // price increase, and having no due date it stays out of the overdue sum although nothing
        // is collected on it.
        saleLine(db, {{"RECORD_CODE", 3}, {"EKHESAPRECORDNO", e}, {"ISLEMTARIHI", b}, {"TOPLAM", 300.0},
                      {"ILKSATISFIYATI", 280.0}, {"VADEFARKITOPLAMI", 10.0}});
        // Unpaid and past due on purpose: if it leaked in, both the sales total and the overdue
        // sum would jump by 999.
        saleLine(db, {{"EKHESAPRECORDNO", other}, {"ISLEMTARIHI", b}, {"TOPLAM", 999.0}, {"VADETARIHI", yesterday}});
        saleSlip(db, {{"EKHESAPRECORDNO", e}});
        saleSlip(db, {{"EKHESAPRECORDNO", e}, {"RECORD_CODE", 3}});
        saleSlip(db, {{"EKHESAPRECORDNO", other}});
        // The record code decides the column: codes 3 and 9 make up 40 + 10 = 50, codes 5 and 17
        // make up 20 + 30 = 50. Together they are 100 of 400 sold, hence 25,00 and a balance of
        // 75,00.
        collection(db, {{"EKHESAPRECORDNO", e}, {"FISTARIHI", a}, {"MEBLAG", 40.0}, {"ISKONTO", 4.0}});
        collection(db, {{"EKHESAPRECORDNO", e}, {"RECORD_CODE", 9}, {"FISTARIHI", b}, {"MEBLAG", 10.0}});
        collection(db, {{"EKHESAPRECORDNO", e}, {"RECORD_CODE", 5}, {"FISTARIHI", b}, {"MEBLAG", 20.0},
                        {"ISKONTO", 3.0}});
        collection(db, {{"EKHESAPRECORDNO", e}, {"RECORD_CODE", 17}, {"FISTARIHI", b.addDays(9)}, {"MEBLAG", 30.0}});
        collection(db, {{"EKHESAPRECORDNO", other}, {"MEBLAG", 77.0}, {"ISKONTO", 7.0}});
        returnLine(db, {{"EKHESAPRECORDNO", e}, {"TUTAR", 20.0}});
        returnLine(db, {{"EKHESAPRECORDNO", other}, {"TUTAR", 50.0}});
    }

    // Builds a month row in the form monthRows is compared with: year, month name, then the
    // figures. The last two values go in through one arg call, so text put in for the month is not
    // searched for further place marks.
    static QString ym(const QDate& d, const char* rest)
    {
        return QStringLiteral("%1 %2 %3").arg(d.year()).arg(platform::text::monthName(d.month()), QString::fromLatin1(rest));
    }

    // Counted back from the current month, so the expected rows keep their shape whatever day the
    // test runs.
    const QDate a = monthStart(-6), b = monthStart(-3);
    int m = 0, k = 0, e = 0, other = 0;
};

TEST_F(EkHesapDetay, EveryBoxAndMonthRow)
{
    auto* w = show<TForm_EkHesap_Detay>(&details::makeEkHesapDetay, e);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Ek Hesap Detay"));
    // Box name and the exact text it must show. The percentages are shares of the 400 sold, for
    // example interest 15 / 400 = 3,75 and price increase 25 / 400 = 6,25.
    const std::vector<std::pair<const char*, const char*>> boxes = {
        {"StaticText1", "501"},           {"StaticText3", "00000501"},     {"StaticText4", "Ali Veli"},
        {"StaticText15", "Hasan"},        {"StaticText14", "Kemal Kara"},  {"StaticText16", ""},
        {"StaticText17", "B-1"},          {"Bilgi_ADI", "Ali"},            {"Bilgi_SOYADI", "Veli"},
        {"StaticText30", "400,00 TL"},    {"StaticText9", "2"},
        {"StaticText37", "50,00 TL"},     {"StaticText10", "2"},
        {"StaticText38", "50,00 TL"},     {"StaticText20", "2"},
        {"StaticText31", "100,00 TL"},    {"StaticText6", "25,00"},
        {"StaticText32", "300,00 TL"},    {"StaticText2", "75,00"},
        {"StaticText33", "60,00 TL"},     {"StaticText21", "15,00"},
        {"StaticText_Iskonto", "4,00 TL"}, {"StaticText18", "1,00"},
        {"StaticText12", "20,00 TL"},     {"StaticText13", "5,00"},
        {"StaticText5", "15,00 TL"},      {"StaticText8", "3,75"},
        {"StaticText7", "25,00 TL"},      {"StaticText11", "6,25"},
    };
    // EXPECT lets the loop go on after a mismatch, and the streamed name says which box was wrong.
    for (const auto& [name, text] : boxes)
        EXPECT_EQ(w->boxText(name), QString::fromUtf8(text)) << name;

    // a2 is directly followed by b, so the six rows form an unbroken run that ends with the month
    // before the current one. Months without bookings must appear as zero rows.
    const QDate a1 = a.addMonths(1), a2 = a.addMonths(2), b1 = b.addMonths(1), b2 = b.addMonths(2);
    EXPECT_EQ(monthRows(w->RxDBGrid2), (QStringList{ym(a, "100 40 60"), ym(a1, "0 0 0"), ym(a2, "0 0 0"),
                                                    ym(b, "300 0 300"), ym(b1, "0 0 0"), ym(b2, "0 0 0")}));
    // The columns are desk, agent and their sum: B holds C2's 10 against 20 + 30 from the agent.
    EXPECT_EQ(monthRows(w->RxDBGrid1), (QStringList{ym(a, "40 0 40"), ym(a1, "0 0 0"), ym(a2, "0 0 0"),
                                                    ym(b, "10 50 60"), ym(b1, "0 0 0"), ym(b2, "0 0 0")}));
    // B shows C3's discount of 3 here, although the discount box counts C1's 4 alone.
    EXPECT_EQ(monthRows(w->RxDBGrid3),
              (QStringList{ym(a, "4"), ym(a1, "0"), ym(a2, "0"), ym(b, "3"), ym(b1, "0"), ym(b2, "0")}));
    EXPECT_EQ(w->PageControl1->tabText(w->PageControl1->currentIndex()), QStringLiteral("Satis"));
}

// A sub-account never revalued, of half-kuruş lines (0,75 x 250,55 =
// 187,9125 and 2,5 x 65,45 = 163,625, each sold at its first price): no
// price change, neither in the sub-account's nor the customer's detail.
TEST_F(EkHesapDetay, LinesAtTheirFirstPriceShowNoPriceChange)
{
    const int n = customer(db, {{"RECORD_ID", 502}, {"ADI", "Ayşe"}, {"SOYADI", "Çınar"}});
    const int f = subAccount(db, {{"MUSTERIRECORDNO", n}});
    // The stored total is the unrounded product, so the exact sum is 187,9125 + 163,625 =
    // 351,5375. If one side of the price comparison were rounded and the other not, the gap of
    // 0,0075 could surface as a whole kuruş.
    for (const auto& [adet, fiyat] : {std::pair{0.75, 250.55}, std::pair{2.5, 65.45}})
        saleLine(db, {{"MUSTERIRECORDNO", n}, {"EKHESAPRECORDNO", f}, {"ISLEMTARIHI", b}, {"ADET", adet},
                      {"FIYAT", fiyat}, {"ILKSATISFIYATI", fiyat}, {"ESKIFIYAT", fiyat}, {"TOPLAM", adet * fiyat}});
    auto* w = show<TForm_EkHesap_Detay>(&details::makeEkHesapDetay, f);
    EXPECT_EQ(w->boxText("StaticText30"), QStringLiteral("351,53 TL"));
    EXPECT_EQ(w->boxText("StaticText7"), QStringLiteral("0,00 TL"));
    // Reads the customer's figures without a window and compares in whole cents, so a tiny
    // floating-point remainder does not matter.
    const details::MusteriFigures c = details::readMusteriFigures(data::ZELPData->ReadTransaction(), n);
    EXPECT_EQ(platform::text::toCents(c.lines.priceIncrease()), 0);
}

// With nothing sold there is no base for a percentage: those boxes show a plain "0", while money
// boxes keep their "0,00 TL" form and the month table has no rows at all.
TEST_F(EkHesapDetay, NothingToShow)
{
    auto* w = show<TForm_EkHesap_Detay>(&details::makeEkHesapDetay, 424242);
    EXPECT_EQ(w->boxText("StaticText1"), QStringLiteral("0"));
    EXPECT_EQ(w->boxText("StaticText4"), QString());
    EXPECT_EQ(w->boxText("StaticText30"), QStringLiteral("0,00 TL"));
    for (const char* pct : {"StaticText6", "StaticText2", "StaticText21", "StaticText18", "StaticText13",
                            "StaticText8", "StaticText11"})
        EXPECT_EQ(w->boxText(pct), QStringLiteral("0")) << pct;
    EXPECT_TRUE(monthRows(w->RxDBGrid2).isEmpty());
}

TEST_F(EkHesapDetay, DrillDowns)
{
    auto* w = show<TForm_EkHesap_Detay>(&details::makeEkHesapDetay, e);
    QStringList menu;
    // Separators are written as "-" so that the grouping of the menu is compared along with its
    // texts.
    for (QAction* act : w->ListelerMenu->actions())
        menu << (act->isSeparator() ? QStringLiteral("-") : act->text());
    EXPECT_EQ(menu, (QStringList{"Satışlar Listesi", "Tahsilatlar Listesi", "Genel Liste", "-", "Fişler Listesi",
                                 "-", "İadeler Listesi", "Geciken Borclar Listesi", "-", "Vade Farklı Liste"}));
    using shell::OpenerId;
    const std::vector<std::pair<const char*, OpenerId>> boxes = {
        {"StaticText30", OpenerId::ShowSatilanMallarListesi}, {"StaticText38", OpenerId::ShowEkHesapTahsilatListesi},
        {"StaticText32", OpenerId::ShowEkHesapFisListesi},    {"StaticText12", OpenerId::ShowEkHesapIadeler},
        {"StaticText33", OpenerId::ShowEkHesapGecikenler}};
    for (const auto& [name, id] : boxes) {
        // Cleared for each box, so a size of 1 means that this double click made exactly one
        // opener call. The ASSERT also guards the calls[0] reads that follow.
        calls.clear();
        doubleClick(w->box(name));
        ASSERT_EQ(calls.size(), 1u) << name;
        EXPECT_EQ(calls[0].id, id) << name;
        EXPECT_EQ(calls[0].args, QVariantList{e}) << name;
    }
    calls.clear();
    w->drillAction(QStringLiteral("Genel Liste"))->trigger();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, OpenerId::ShowMstEkhKom);
    // This opener takes three numbers, and the sub-account goes in the middle place; the agent
    // detail passes its own number in the third.
    EXPECT_EQ(calls[0].args, (QVariantList{0, e, 0}));
    calls.clear();
    doubleClick(w->box("StaticText9"));   // the slip count leads nowhere
    EXPECT_TRUE(calls.empty());
}

// From the sub-account card: "Detay" opens the detail of the listed
// sub-account through the opener; Esc closes it.
TEST_F(EkHesapDetay, OpenedFromTheCardAndClosedWithEsc)
{
    makeMainForm();
    auto* card = static_cast<records::TForm_EkHesap*>(
        records::makeEkHesap({m, 501, QStringLiteral("Ali"), QStringLiteral("Veli")}));
    // A guarded pointer, so the delete at the end does nothing if the card has already gone.
    QPointer<QWidget> cardWindow = card;
    card->show();
    const auto rows = card->grid()->queryModel()->rows();
    // The customer has two sub-accounts, so the row is looked up by record number; −1 survives if
    // e is not listed and stops the test before the grid is touched.
    int row = -1;
    for (int i = 0; i < int(rows.size()); ++i)
        if (card->grid()->queryModel()->value(i, "RECORD_NO").toInt() == e)
            row = i;
    ASSERT_GE(row, 0);
    card->grid()->setCurrentRow(row);
    card->PickRecord();
    // Triggering a disabled QAction does nothing, so a failed pick is caught here and not as a
    // missing window further down.
    ASSERT_TRUE(card->Action_Detay->isEnabled());
    card->Action_Detay->trigger();
    QPointer<QWidget> detail = shell::windowReference(QStringLiteral("TForm_EkHesap_Detay")).data();
    ASSERT_TRUE(detail);
    auto* w = qobject_cast<TForm_EkHesap_Detay*>(detail.data());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->RecordNo, e);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->boxText("StaticText30"), QStringLiteral("400,00 TL"));
    w->activateWindow();
    // The key press is sent only once the window is active, since Qt matches shortcuts against the
    // active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_Escape);
    // Runs pending deferred deletes, which wait for the event loop otherwise. From here w may
    // dangle, so the check looks at the guarded pointer, which turns null when the window is
    // destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(detail);
    delete cardWindow.data();
}

}  // namespace
