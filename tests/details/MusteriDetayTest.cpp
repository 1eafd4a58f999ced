// The customer detail on a small book, worked out by hand.
//
// Customer 502 "Ayşe Kaya": sub-accounts E1 (open), E3 (code 3, active) and
// E2 (season-closed).  Lines of the current season (code 1):
//   L1 TOPLAM 1000, collected 300, 10 × first price 90, interest 40, due
//      yesterday: overdue 700;  L2 TOPLAM 500, 5 × 90, interest 10.
//   A closed season's line (code 3) of 800 counts nowhere.
//   S = 1500, I = 1350, V = 50, P = 100, G = 700
// Collections: desk (3) 300,40 with discount 20 -> C = 280,40, D3 = 20;
//   agent (5) 150 with discount 10 -> A = 140, D5 = 10; after season end
//   (9: 1000, 17: 500) not counted.
//   D = 30, T = 450,40 ("450"), B = 1049,60
//   shares of S: G 46,67  B 69,97  V 3,33  P 6,67  D 2,00  T 30,03
//   shares of T: C 62,26  A 31,08
// Sales invoices (code 3): 100 + 200, VAT 18 + 36, total 118 + 236; a
// return invoice (code 5) is left out.
#include "DetailFixture.h"

#include "details/Unit_Musteri_Detay.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>

using namespace detailtest;
using details::TForm_Musteri_Detay;

namespace {

class MusteriDetay : public DetailTest {
protected:
    int invoice(int musteri, int code, double toplam, double kdv)
    {
        return books::invoice(db, {{"FATURASERINO", ++serial}, {"RECORD_CODE", code}, {"MUSTERIRECORDNO", musteri},
                                   {"TOPLAM", toplam}, {"TOPLAMKDV", kdv}, {"GENELTOPLAM", toplam + kdv}});
    }
    int serial = 0;   // each invoice has its own
};

TEST_F(MusteriDetay, EveryBox)
{
    const int m = customer(db, {{"RECORD_ID", 502}, {"ADI", "Ayşe"}, {"SOYADI", "Kaya"}, {"UNVAN", "Kaya Tarım"},
                                {"TELEFON", "111"}, {"CEPTLFN", "222"}});
    const int e1 = subAccount(db, {{"MUSTERIRECORDNO", m}});
    subAccount(db, {{"MUSTERIRECORDNO", m}, {"RECORD_CODE", 3}});
    subAccount(db, {{"MUSTERIRECORDNO", m}, {"RECORD_CODE", 5}});
    const QDate yesterday = QDate::currentDate().addDays(-1);
    saleLine(db, {{"MUSTERIRECORDNO", m}, {"EKHESAPRECORDNO", e1}, {"TOPLAM", 1000.0}, {"TAHSILATTOPLAMI", 300.0},
                  {"ADET", 10.0}, {"ILKSATISFIYATI", 90.0}, {"VADEFARKITOPLAMI", 40.0}, {"VADETARIHI", yesterday}});
    saleLine(db, {{"MUSTERIRECORDNO", m}, {"EKHESAPRECORDNO", e1}, {"TOPLAM", 500.0}, {"ADET", 5.0},
                  {"ILKSATISFIYATI", 90.0}, {"VADEFARKITOPLAMI", 10.0}});
    saleLine(db, {{"MUSTERIRECORDNO", m}, {"RECORD_CODE", 3}, {"TOPLAM", 800.0}, {"VADETARIHI", yesterday}});
    collection(db, {{"MUSTERIRECORDNO", m}, {"MEBLAG", 300.4}, {"ISKONTO", 20.0}});
    collection(db, {{"MUSTERIRECORDNO", m}, {"RECORD_CODE", 5}, {"MEBLAG", 150.0}, {"ISKONTO", 10.0}});
    collection(db, {{"MUSTERIRECORDNO", m}, {"RECORD_CODE", 9}, {"MEBLAG", 1000.0}, {"ISKONTO", 1.0}});
    collection(db, {{"MUSTERIRECORDNO", m}, {"RECORD_CODE", 17}, {"MEBLAG", 500.0}, {"ISKONTO", 1.0}});
    invoice(m, 3, 100, 18);
    invoice(m, 3, 200, 36);
    invoice(m, 5, 999, 1);

    auto* w = show<TForm_Musteri_Detay>(&details::makeMusteriDetay, m);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Müşteri Detay"));
    const std::vector<std::pair<const char*, const char*>> boxes = {
        {"StaticText1", "502"},          {"StaticText3", "00000502"},      {"StaticText4", "Ayşe Kaya"},
        {"StaticText16", "Kaya Tarım"},  {"StaticText15", "111"},          {"StaticText14", "222"},
        {"StaticText17", "2"},           {"StaticText18", "1"},
        {"ST_FADET", "2"},               {"ST_FMATRAH", "300,00 TL"},      {"ST_FKDV", "54,00 TL"},
        {"ST_FTOPLAM", "354,00 TL"},
        {"StaticText29", "1.500,00 TL"}, {"StaticText2", "100"},
        {"StaticText33", "700,00 TL"},   {"StaticText6", "46,67"},
        {"StaticText32", "1.049,60 TL"}, {"StaticText7", "69,97"},
        {"StaticText20", "50,00 TL"},    {"StaticText21", "3,33"},
        {"StaticText22", "100,00 TL"},   {"StaticText23", "6,67"},
        {"StaticText31", "280,40 TL"},   {"StaticText10", "62,26"},
        {"StaticText30", "140,00 TL"},   {"StaticText9", "31,08"},
        {"StaticText25", "30,00 TL"},    {"StaticText24", "2,00"},
        {"StaticText34", "450"},         {"StaticText8", "30,03"},
    };
    for (const auto& [name, text] : boxes)
        EXPECT_EQ(w->boxText(name), QString::fromUtf8(text)) << name;
    EXPECT_TRUE(w->Action_EkHesap->isEnabled());
    EXPECT_TRUE(w->Action_SSHesaplar->isEnabled());
    EXPECT_TRUE(w->FaturaListesi->isEnabled());
    EXPECT_EQ(w->box("ST_FTOPLAM")->cursor().shape(), Qt::PointingHandCursor);

    QStringList menu;
    for (QAction* act : w->ListelerMenu->actions())
        menu << (act->isSeparator() ? QStringLiteral("-") : act->text());
    EXPECT_EQ(menu, (QStringList{"EkHesap Listesi", "Fatura Listesi", "Müşteri Tüm Hareketleri", "-",
                                 "Sezon Sonu Hesaplar"}));
    EXPECT_EQ(w->BitBtn_Listeler->text(), QStringLiteral("Listeler  "));

    using shell::OpenerId;
    const auto lastCall = [this] { return calls.empty() ? OpenerId::Count : calls.back().id; };
    doubleClick(w->box("StaticText34"));
    EXPECT_EQ(lastCall(), OpenerId::ShowMusteriEkHesaplarListesi);
    calls.clear();
    doubleClick(w->GroupBox_EkHesap);
    EXPECT_EQ(lastCall(), OpenerId::ShowMusteriEkHesaplarListesi);
    calls.clear();
    doubleClick(w->box("StaticText18"));
    EXPECT_EQ(lastCall(), OpenerId::ShowSezonSonuEkHesap);
    calls.clear();
    w->drillAction(QStringLiteral("Müşteri Tüm Hareketleri"))->trigger();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (QVariantList{m, 0, 0}));
}

// No invoices, no sales, only a season-closed sub-account and a payment that
// is all discount.
TEST_F(MusteriDetay, EmptyCustomer)
{
    const int m = customer(db, {{"RECORD_ID", 503}, {"ADI", "Veli"}, {"SOYADI", "Ak"}});
    subAccount(db, {{"MUSTERIRECORDNO", m}, {"RECORD_CODE", 5}});
    collection(db, {{"MUSTERIRECORDNO", m}, {"MEBLAG", 10.0}, {"ISKONTO", 10.0}});

    auto* w = show<TForm_Musteri_Detay>(&details::makeMusteriDetay, m);
    for (const char* name : {"ST_FADET", "ST_FMATRAH", "ST_FKDV", "ST_FTOPLAM", "StaticText17", "StaticText2",
                             "StaticText6", "StaticText7", "StaticText21", "StaticText23", "StaticText24",
                             "StaticText8", "StaticText9"})
        EXPECT_EQ(w->boxText(name), QStringLiteral("0")) << name;
    EXPECT_EQ(w->boxText("StaticText18"), QStringLiteral("1"));
    EXPECT_EQ(w->boxText("StaticText10"), QStringLiteral("0,00"));
    EXPECT_EQ(w->boxText("StaticText34"), QStringLiteral("10"));
    EXPECT_EQ(w->boxText("StaticText29"), QStringLiteral("0,00 TL"));
    EXPECT_FALSE(w->FaturaListesi->isEnabled());
    EXPECT_FALSE(w->Action_EkHesap->isEnabled());
    EXPECT_TRUE(w->Action_SSHesaplar->isEnabled());

    // The invoice boxes still lead to the invoice list.
    doubleClick(w->box("ST_FADET"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, shell::OpenerId::ShowMusteriFaturaListesi);
    EXPECT_EQ(calls[0].args, QVariantList{m});
}

}  // namespace
