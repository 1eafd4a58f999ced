// The agent detail and KOMISYONCUTUMTAHSILATLAR on a small book, worked out
// by hand.  A is the month four months back, B two months back.
//
// Agent K 7 "Kemal Kara", Hal No 12: sub-accounts open, code 3 (both
// counted) and season-closed; another agent's rows count nowhere.
//   lines     L1 (A) TOPLAM 1000, collected 200, 10 × first price 95,
//                interest 20, due yesterday: overdue 800
//             L2 (B, a closed season's) 400, collected 100: only in the
//                month table
//             S = 1000, V = 20, P = 1000 − 970 = 30, G = 800
//   desk      C1 (A) code 3 150, discount 5; C2 (B) code 5 60, discount 2;
//             C3 code 9 100 (not counted):  E = 150, D = 7
//   agent     A1 (B) 250,75 with a season-end part of 50,75:  K = 200,
//             SS = 50,75 ("51"); a deleted row (code 0) is left out
//   E + K = 350 (35 %), shares 42,86 / 57,14, balance 650 (65 %),
//   G 80 %, D 0,70 %, V 2 %, P 3 %
#include "DetailFixture.h"

#include "details/Unit_Komisyoncu_Detay.h"
#include "platform/text/Format.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

using namespace detailtest;
using details::TForm_Komisyoncu_Detay;

namespace {

// Books one agent whose rows carry different record codes, beside a second agent with rows of the
// same kinds. The tests compare the detail window, and the stored procedure read directly, with
// sums in which some codes count and others do not.
class KomisyoncuDetay : public DetailTest {
protected:
    void SetUp() override
    {
        DetailTest::SetUp();
        k = agent(db, {{"RECORD_ID", 7}, {"ADI", "Kemal"}, {"SOYADI", "Kara"}, {"HALNO", 12}, {"SIRKETADI", "Kara Ltd"},
                       {"TELEFON", "111"}, {"CEPTLFN", "222"}});
        const int otherAgent = agent(db, {{"RECORD_ID", 8}, {"ADI", "Cemil"}, {"SOYADI", "Ak"}});
        const int m = customer(db, {{"RECORD_ID", 501}, {"ADI", "Ali"}, {"SOYADI", "Veli"}});
        const int e1 = subAccount(db, {{"MUSTERIRECORDNO", m}, {"KOMISYONCURECORDNO", k}});
        // Codes 3 and 5 sit side by side to fix the rule for the count: the first is included, the
        // second is not, so StaticText15 shows 2.
        subAccount(db, {{"MUSTERIRECORDNO", m}, {"KOMISYONCURECORDNO", k}, {"RECORD_CODE", 3}});
        subAccount(db, {{"MUSTERIRECORDNO", m}, {"KOMISYONCURECORDNO", k}, {"RECORD_CODE", 5}});
        subAccount(db, {{"MUSTERIRECORDNO", m}, {"KOMISYONCURECORDNO", otherAgent}});
        // Price increase 1000 − (10 × 95 + 20) = 30 and overdue 1000 − 200 = 800, both taken as
        // shares of the 1000 sold: 3,00 and 80,00.
        saleLine(db, {{"KOMISYONCURECORDNO", k}, {"EKHESAPRECORDNO", e1}, {"ISLEMTARIHI", a}, {"TOPLAM", 1000.0},
                      {"TAHSILATTOPLAMI", 200.0}, {"ADET", 10.0}, {"ILKSATISFIYATI", 95.0},
                      {"VADEFARKITOPLAMI", 20.0}, {"VADETARIHI", QDate::currentDate().addDays(-1)}});
        // Left out of the sales box, which stays at 1.000,00, yet shown in the month table as 400
        // 100 300. In the sub-account detail a line with this code does count in the total.
        saleLine(db, {{"KOMISYONCURECORDNO", k}, {"RECORD_CODE", 3}, {"ISLEMTARIHI", b}, {"TOPLAM", 400.0},
                      {"TAHSILATTOPLAMI", 100.0}});
        saleLine(db, {{"KOMISYONCURECORDNO", otherAgent}, {"ISLEMTARIHI", b}, {"TOPLAM", 999.0}});
        collection(db, {{"KOMISYONCURECORDNO", k}, {"FISTARIHI", a}, {"MEBLAG", 150.0}, {"ISKONTO", 5.0}});
        // The amount and the discount part ways here: the 60 enters neither collection column,
        // while the discount of 2 is added to C1's 5 to make 7.
        collection(db, {{"KOMISYONCURECORDNO", k}, {"RECORD_CODE", 5}, {"FISTARIHI", b}, {"MEBLAG", 60.0},
                        {"ISKONTO", 2.0}});
        collection(db, {{"KOMISYONCURECORDNO", k}, {"RECORD_CODE", 9}, {"FISTARIHI", b}, {"MEBLAG", 100.0},
                        {"ISKONTO", 1.0}});
        collection(db, {{"KOMISYONCURECORDNO", otherAgent}, {"FISTARIHI", b}, {"MEBLAG", 70.0}, {"ISKONTO", 1.0}});
        // The season-end part is taken off before the amount counts: 250,75 − 50,75 = 200. The
        // date three days into B checks the grouping by month.
        agentCollection(db, {{"KOMISYONCURECORDNO", k}, {"FISTARIHI", b.addDays(3)}, {"MEBLAG", 250.75},
                             {"SEZONSONUMEBLAG", 50.75}});
        // Large enough to be noticed: counting it would lift the agent's collections from 200 to
        // 700.
        agentCollection(db, {{"KOMISYONCURECORDNO", k}, {"RECORD_CODE", 0}, {"FISTARIHI", b}, {"MEBLAG", 500.0}});
        agentCollection(db, {{"KOMISYONCURECORDNO", otherAgent}, {"FISTARIHI", b}, {"MEBLAG", 80.0}});
    }

    // Puts year, month name and figures together in the same form as the rows read from the grid.
    static QString ym(const QDate& d, const char* rest)
    {
        return QStringLiteral("%1 %2 %3").arg(d.year()).arg(platform::text::monthName(d.month()), QString::fromLatin1(rest));
    }

    const QDate a = monthStart(-4), b = monthStart(-2);
    int k = 0;
};

TEST_F(KomisyoncuDetay, EveryBoxAndMonthRow)
{
    auto* w = show<TForm_Komisyoncu_Detay>(&details::makeKomisyoncuDetay, k);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Komisyoncu Detay"));
    // The two collection shares are taken of the 350 collected, not of sales: 150 / 350 = 42,86
    // and 200 / 350 = 57,14. StaticText31 shows the season-end 50,75 rounded to a whole number and
    // without a currency.
    const std::vector<std::pair<const char*, const char*>> boxes = {
        {"StaticText18", "7"},            {"StaticText17", "00000007"},   {"StaticText4", "Kemal"},
        {"StaticText10", "Kara"},         {"StaticText9", "Kara Ltd"},    {"StaticText19", "12"},
        {"StaticText20", "111"},          {"StaticText21", "222"},        {"StaticText15", "2"},
        {"StaticText1", "1.000,00 TL"},
        {"StaticText8", "150,00 TL"},     {"StaticText5", "42,86"},
        {"StaticText6", "200,00 TL"},     {"StaticText7", "57,14"},
        {"StaticText11", "350,00 TL"},    {"StaticText16", "35,00"},
        {"StaticText31", "51"},
        {"StaticText12", "650,00 TL"},    {"StaticText2", "65,00"},
        {"StaticText14", "800,00 TL"},    {"StaticText13", "80,00"},
        {"StaticText_Iskonto", "7,00 TL"}, {"StaticText27", "0,70"},
        {"StaticText22", "20,00 TL"},     {"StaticText23", "2,00"},
        {"StaticText25", "30,00 TL"},     {"StaticText24", "3,00"},
    };
    for (const auto& [name, text] : boxes)
        EXPECT_EQ(w->boxText(name), QString::fromUtf8(text)) << name;

    // With A four and B two months back, these four months follow each other without a gap and end
    // with the month before the current one.
    const QDate a1 = a.addMonths(1), b1 = b.addMonths(1);
    EXPECT_EQ(monthRows(w->RxDBGrid1),
              (QStringList{ym(a, "1000 200 800"), ym(a1, "0 0 0"), ym(b, "400 100 300"), ym(b1, "0 0 0")}));
    // Agent, sub-accounts, total: the columns add up to K and E.
    EXPECT_EQ(monthRows(w->RxDBGrid2),
              (QStringList{ym(a, "0 150 150"), ym(a1, "0 0 0"), ym(b, "200 0 200"), ym(b1, "0 0 0")}));
    // Same column order as the collections. C2's 2 stands in the agent column and C3's discount of
    // 1 appears nowhere, so the rows add up to the 7 in the discount box.
    EXPECT_EQ(monthRows(w->RxDBGrid3), (QStringList{ym(a, "0 5 5"), ym(a1, "0 0 0"), ym(b, "2 0 2"), ym(b1, "0 0 0")}));
    EXPECT_EQ(w->PageControl1->tabText(w->PageControl1->currentIndex()), QStringLiteral("Iskonto"));

    QStringList menu;
    // Separators become "-", which makes their position part of the comparison.
    for (QAction* act : w->ListelerMenu->actions())
        menu << (act->isSeparator() ? QStringLiteral("-") : act->text());
    EXPECT_EQ(menu, (QStringList{"EkHesaplar Listesi", "EkHesaplar Listesi (Detay)", "-", "Komisyocnu Tahsilatları",
                                 "EkHesap Tahsilatları", "-", "Geciken Borclar Listesi", "Genel Hareketler"}));
    using shell::OpenerId;
    const std::vector<std::pair<const char*, OpenerId>> drills = {
        {"StaticText15", OpenerId::ShowKomisyoncuEkHesaplarListesi},
        {"StaticText8", OpenerId::ShowKomisyoncuEkHesapTahsilatlari},
        {"StaticText14", OpenerId::ShowKomisyoncuGecikenler}};
    for (const auto& [name, id] : drills) {
        // Emptied before each double click, so that the single recorded call belongs to the box
        // named in the message.
        calls.clear();
        doubleClick(w->box(name));
        ASSERT_EQ(calls.size(), 1u) << name;
        EXPECT_EQ(calls[0].id, id) << name;
        EXPECT_EQ(calls[0].args, QVariantList{k}) << name;
    }
    calls.clear();
    w->drillAction(QStringLiteral("Genel Hareketler"))->trigger();
    ASSERT_EQ(calls.size(), 1u);
    // The agent's number goes in the third place; the first two, which this window does not know,
    // are passed as 0.
    EXPECT_EQ(calls[0].args, (QVariantList{0, 0, k}));
}

// Reads the procedure without the window, so a wrong figure can be traced to the query or to the
// display. TUR is 2 for the desk collection and 1 for the agent's, whose amount already lacks the
// season-end part. Of the agent's five bookings two come back: the collections with codes 5 and 9
// and the deleted row do not.
TEST_F(KomisyoncuDetay, Procedure)
{
    QStringList rows;
    platform::db::Query q(dm->ReadTransaction(),
                          QStringLiteral("SELECT FISTARIHI, MEBLAG, TUR FROM KOMISYONCUTUMTAHSILATLAR(:K)"));
    q.bind(QStringLiteral("K"), k);
    // The rows are compared in the order the procedure returns them.
    for (q.exec(); !q.eof(); q.next())
        rows << QStringLiteral("%1 %2 %3").arg(q.asDate("FISTARIHI").toString(Qt::ISODate)).arg(q.asDouble("MEBLAG")).arg(q.asInt("TUR"));
    EXPECT_EQ(rows, (QStringList{QStringLiteral("%1 150 2").arg(a.toString(Qt::ISODate)),
                                 QStringLiteral("%1 200 1").arg(b.addDays(3).toString(Qt::ISODate))}));
}

// An agent without sales or collections, and a number that names no agent.
TEST_F(KomisyoncuDetay, NothingToShow)
{
    // Both cases must look alike: an agent that exists but has no bookings, inserted while the
    // list is built, and a number without a record.
    for (const int rec : {agent(db, {{"RECORD_ID", 9}, {"ADI", "Boş"}, {"SOYADI", "Ajan"}}), 424242}) {
        auto* w = show<TForm_Komisyoncu_Detay>(&details::makeKomisyoncuDetay, rec);
        for (const char* name : {"StaticText5", "StaticText7", "StaticText16", "StaticText2", "StaticText13",
                                 "StaticText27", "StaticText23", "StaticText24", "StaticText31", "StaticText15"})
            EXPECT_EQ(w->boxText(name), QStringLiteral("0")) << name;
        EXPECT_EQ(w->boxText("StaticText1"), QStringLiteral("0,00 TL"));
        EXPECT_TRUE(monthRows(w->RxDBGrid1).isEmpty());
        EXPECT_TRUE(monthRows(w->RxDBGrid2).isEmpty());
        // Each window is removed before the next is opened, so the second round cannot read the
        // first one's boxes.
        delete w;
    }
}

}  // namespace
