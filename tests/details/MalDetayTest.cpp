// The goods detail on a small book, worked out by hand.  The branch is
// MERKEZ; A is the month three months back, B the month before this one.
//
// Item 301 of supplier "Tohum A.Ş.", VAT 18 %, opening 4 at 12,50.
//   branch lines (code 1)  L1 (A) 600, collected 100, 20 × first price 25,
//                          interest 30, through an agent, due yesterday:
//                          overdue 500
//                          L2 (B) 400, collected 400, 10 × 35, cash, due on
//                          the zero date: not overdue
//   another branch's line of 999 (7 pieces) counts nowhere
//   S = 1000 (2 lines), C = 500, balance 500, G 500, agent 600, direct 400,
//   cash 400, V = 30, P = 1000 − (850 + 30) = 120
//   customer returns  MERKEZ 50 (2 pieces); another branch 70 (1 piece,
//                     quantity only); a carry-over (5 pieces) left out
//   invoice lines     sales 6 (A, 180) and a register line 4 (B, 120): NS 10;
//                     a return to the supplier 5 (B, 150): FR 5
//   purchases         0,5 (A, 10) and 49,5 at 20 (B + 5 days, 990): NA 50;
//                     ordered 20 at 15 (B, 300): GA 20; SS = 30, SI = 0
//   quantity table    Normal   4   50,00  5   ""  10,00  39
//                     Sipariş  0   20,00  0,00 3  30,00  -10
//                     Toplam   4   70     5   3   30     39
#include "DetailFixture.h"

#include "details/Unit_Mal_Detay.h"
#include "platform/text/Format.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

#include <cmath>

using namespace detailtest;
using details::TForm_Mal_Detay;

namespace {

class MalDetay : public DetailTest {
protected:
    int goods()
    {
        const int f = firm(db, {{"RECORD_ID", 9}, {"ADI", "Tohum A.Ş."}});
        return books::goods(db, {{"RECORD_ID", 301}, {"BIRIM", "ADET"}, {"ADI", "DOMATES TOHUMU"}, {"BARKOD", "869"},
                                 {"FIRMARECORDNO", f}, {"GRUP1", "TOHUM"}, {"GRUP2", "SEBZE"}, {"KDVORANI", 18.0},
                                 {"DEVIRMIKTARI", 4.0}, {"DEVIRMALIYETI", 12.5}});
    }
    void purchase(const char* table, int mal, const QDate& date, double adet, double fiyat)
    {
        const Values v = {{"MALRECORDNO", mal}, {"FATURATARIHI", date}, {"ADET", adet}, {"FIYAT", fiyat},
                          {"TOPLAM", adet * fiyat}, {"SUBE", "SUBE2"}};
        if (QByteArray(table) == "ALISKALEM") {
            Values line = v;
            line.insert({{"NETFIYAT", fiyat}, {"KDVORANI", 18.0}, {"IMALTARIHI", date}, {"SONKULLANMATARIHI", date}});
            purchaseLine(db, line);
        } else {
            goodsInvoiceLine(db, v);
        }
    }
    void invoiceLine(int mal, int code, const QDate& date, double adet, double toplam)
    {
        books::invoiceLine(db, {{"KDVORANI", 18.0}, {"SUBE", "SUBE2"}, {"RECORD_CODE", code}, {"MALRECORDNO", mal},
                                {"FATURATARIHI", date}, {"ADET", adet}, {"TOPLAM", toplam}});
    }
    static QString ym(const QDate& d, const char* rest)
    {
        return QStringLiteral("%1 %2 %3").arg(d.year()).arg(platform::text::monthName(d.month()), QString::fromLatin1(rest));
    }
    static QStringList table(TForm_Mal_Detay* w)
    {
        QStringList rows;
        for (int r = 1; r <= 3; ++r) {
            QStringList cells;
            for (int c = 1; c <= 6; ++c)
                cells << w->cell(r, c);
            rows << cells.join(u'|');
        }
        return rows;
    }

    const QDate a = monthStart(-3), b = monthStart(-1);
};

TEST_F(MalDetay, EveryBoxCellAndMonthRow)
{
    const int g = goods();
    saleLine(db, {{"MALRECORDNO", g}, {"ISLEMTARIHI", a}, {"TOPLAM", 600.0}, {"TAHSILATTOPLAMI", 100.0},
                  {"ADET", 20.0}, {"ILKSATISFIYATI", 25.0}, {"VADEFARKITOPLAMI", 30.0}, {"KOMISYONCURECORDNO", 5},
                  {"VADETARIHI", QDate::currentDate().addDays(-1)}});
    saleLine(db, {{"MALRECORDNO", g}, {"ISLEMTARIHI", b}, {"TOPLAM", 400.0}, {"TAHSILATTOPLAMI", 400.0},
                  {"ADET", 10.0}, {"ILKSATISFIYATI", 35.0}, {"PESIN", 1}, {"VADETARIHI", QDate(1899, 12, 30)}});
    saleLine(db, {{"MALRECORDNO", g}, {"SUBE", "SUBE2"}, {"ISLEMTARIHI", b}, {"TOPLAM", 999.0}, {"ADET", 7.0}});
    returnLine(db, {{"MALRECORDNO", g}, {"TUTAR", 50.0}, {"ADET", 2.0}});
    returnLine(db, {{"MALRECORDNO", g}, {"SUBE", "SUBE2"}, {"TUTAR", 70.0}, {"ADET", 1.0}});
    returnLine(db, {{"MALRECORDNO", g}, {"SUBE", "SUBE2"}, {"DEVIRKODU", 1}, {"ADET", 5.0}});
    invoiceLine(g, 3, a, 6, 180);
    invoiceLine(g, 7, b, 4, 120);
    invoiceLine(g, 5, b, 5, 150);
    purchase("ALISKALEM", g, a, 0.5, 20);
    purchase("ALISKALEM", g, b.addDays(5), 49.5, 20);
    purchase("ALISGKALEM", g, b, 20, 15);

    auto* w = show<TForm_Mal_Detay>(&details::makeMalDetay, g);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Mal Detay"));
    EXPECT_EQ(w->MalNo, 301);
    platform::db::Query cost(dm->ReadTransaction(), QStringLiteral("SELECT FIFOMALIYET FROM MALMALIYET(:M)"));
    cost.bind(QStringLiteral("M"), g);
    cost.exec();
    const double fifo = cost.asDouble("FIFOMALIYET");
    const auto money = [](double v) { return platform::text::Format(QStringLiteral("%0.2n"), {v}); };
    const std::vector<std::pair<const char*, QString>> boxes = {
        {"StaticText_MalNo", "301"},
        {"StaticText_Kodu", "00000301"},
        {"StaticText_Adi", "DOMATES TOHUMU"},
        {"StaticText_Barkod", "869"},
        {"StaticText_FirmaAdi", "Tohum A.Ş."},
        {"StaticText_Grup1", "TOHUM"},
        {"StaticText_Grup2", "SEBZE"},
        {"StaticText_KomisyonculuSatis", "600,00"},
        {"StaticText_KomisyonculuYuzde", "60,00"},
        {"StaticText_KomisyoncusuzSatis", "400,00"},
        {"StaticText_KomisyoncusuzYuzde", "40,00"},
        {"StaticText_SatisToplami", "1.000,00"},
        {"StaticText_FisSayisi", "2"},
        {"StaticText_Tahsilat", "500,00"},
        {"StaticText_TahsilatYuzde", "50,00"},
        {"StaticText_Bakiye", "500,00"},
        {"StaticText_BakiyeYuzde", "50,00"},
        {"StaticText_Gecikmis", "500,00"},
        {"StaticText_GecikmisYuzde", "50,00"},
        {"StaticText_PesinSatis", "400,00"},
        {"StaticText_PesinYuzde", "40,00"},
        {"StaticText_Iade", "50,00"},
        {"StaticText_IadeYuzde", "5,00"},
        {"StaticText_VadeFarki", "30,00"},
        {"StaticText_VadeFarkiYuzde", "3,00"},
        {"StaticText_FiyatArtisi", "120,00"},
        {"StaticText_FiyatArtisiYuzde", "12,00"},
        {"StaticText_Fifo", money(fifo)},
        {"StaticText_FifoKdv", money(fifo * 1.18)},
        {"StaticText_SonAlisTarihi", b.addDays(5).toString(QStringLiteral("dd-MM-yyyy"))},
        {"StaticText_SonAlisFiyati", "20,00"},
        {"StaticText_SonGAlisTarihi", b.toString(QStringLiteral("dd-MM-yyyy"))},
        {"StaticText_SonGAlisFiyati", "15,00"},
        {"StaticText_DevirMiktari", "4"},
        {"StaticText_DevirMaliyeti", "12,50"},
        {"StaticText_DevirTutari", "50"},
        {"StaticText_AlisMiktari", "50"},
        {"StaticText_GAlisMiktari", "20"},
    };
    for (const auto& [name, text] : boxes)
        EXPECT_EQ(w->boxText(name), text) << name;
    EXPECT_EQ(table(w), (QStringList{"4|50|5||10|39", "0|20|0|3|30|-10", "4|70|5|3|30|39"}));

    const QDate a1 = a.addMonths(1);
    EXPECT_EQ(monthRows(w->RxDBGrid_Satis), (QStringList{ym(a, "600 100 500"), ym(a1, "0 0 0"), ym(b, "400 400 0")}));
    // Quantity, average, total: half a piece has no average.
    EXPECT_EQ(monthRows(w->RxDBGrid_Alis), (QStringList{ym(a, "0.5 0 10"), ym(a1, "0 0 0"), ym(b, "49.5 20 990")}));
    EXPECT_EQ(monthRows(w->RxDBGrid_FaturaliSatis), (QStringList{ym(a, "6 30 180"), ym(a1, "0 0 0"), ym(b, "9 30 270")}));
    EXPECT_EQ(monthRows(w->RxDBGrid_GAlis), (QStringList{ym(b, "20 15 300")}));
    EXPECT_EQ(w->PageControl1->tabText(w->PageControl1->currentIndex()), QStringLiteral("Maliyetler"));

    // A click shows the page behind a cell; a double click on the invoiced
    // purchases opens their list and computes everything again.
    w->clickCell(TForm_Mal_Detay::Normal, TForm_Mal_Detay::Satis);
    EXPECT_EQ(w->PageControl1->tabText(w->PageControl1->currentIndex()), QStringLiteral("Faturali Satiş"));
    purchase("ALISKALEM", g, b, 10, 20);
    w->doubleClickCell(TForm_Mal_Detay::Normal, TForm_Mal_Detay::Alis);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, shell::OpenerId::ShowMalFaturaliAlislar);
    EXPECT_EQ(calls[0].args, (QVariantList{301, false}));
    EXPECT_EQ(w->cell(TForm_Mal_Detay::Normal, TForm_Mal_Detay::Alis), QStringLiteral("60"));
    EXPECT_EQ(w->cell(TForm_Mal_Detay::Normal, TForm_Mal_Detay::Stok), QStringLiteral("49"));

    QStringList menu;
    for (QAction* act : w->ListelerMenu->actions())
        menu << (act->isSeparator() ? QStringLiteral("-") : act->text());
    EXPECT_EQ(menu, (QStringList{"Satılan Mallar Listesi", "İadeler Listesi", "-", "Mal Alışlar Listesi",
                                 "Mal Alış Sipariş Listesi", "-", "Depolar Stok Listesi", "-", "Faturalı Satışlar",
                                 "Firmaya İadeler", "Sipariş İadeler"}));
    calls.clear();
    doubleClick(w->box("StaticText_KomisyoncusuzSatis"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, shell::OpenerId::ShowMalSatis2Listeleri);
    EXPECT_EQ(calls[0].args, QVariantList{301});
}

TEST_F(MalDetay, ItemWithoutLines)
{
    const int g = goods();
    auto* w = show<TForm_Mal_Detay>(&details::makeMalDetay, g);
    for (const char* name : {"StaticText_SatisToplami", "StaticText_Gecikmis", "StaticText_Iade"})
        EXPECT_EQ(w->boxText(name), QStringLiteral("0,00")) << name;
    for (const char* name : {"StaticText_KomisyonculuYuzde", "StaticText_TahsilatYuzde", "StaticText_GecikmisYuzde",
                             "StaticText_IadeYuzde", "StaticText_FiyatArtisiYuzde", "StaticText_FisSayisi"})
        EXPECT_EQ(w->boxText(name), QStringLiteral("0")) << name;
    for (const char* name : {"StaticText_SonAlisTarihi", "StaticText_SonAlisFiyati", "StaticText_SonGAlisTarihi"})
        EXPECT_EQ(w->boxText(name), QString()) << name;
    EXPECT_EQ(table(w), (QStringList{"4|0|||0|4", "0|0|0|0|0|0", "4|0|0|0|0|4"}));
    for (auto* grid : {w->RxDBGrid_Satis, w->RxDBGrid_Alis, w->RxDBGrid_FaturaliSatis, w->RxDBGrid_GAlis})
        EXPECT_TRUE(monthRows(grid).isEmpty());
}

// The reader takes the branch it is given, not the program's: another
// program reads the same item's figures for any branch.
TEST_F(MalDetay, ReaderOfAnotherBranch)
{
    const int g = goods();
    saleLine(db, {{"MALRECORDNO", g}, {"ISLEMTARIHI", a}, {"TOPLAM", 600.0}, {"ADET", 20.0}});
    saleLine(db, {{"MALRECORDNO", g}, {"SUBE", "SUBE2"}, {"ISLEMTARIHI", b}, {"TOPLAM", 999.0}, {"ADET", 7.0},
                  {"KOMISYONCURECORDNO", 5}});
    const details::MalFigures f =
        details::readMalFigures(dm->ReadTransaction(), g, QStringLiteral("SUBE2"), QDate::currentDate());
    EXPECT_EQ(f.malNo, 301);
    EXPECT_EQ(f.lines.lines, 1);
    EXPECT_EQ(f.lines.sales, 999.0);
    EXPECT_EQ(f.komisyonculu, 999.0);
    EXPECT_EQ(f.satis, 7.0);
    ASSERT_EQ(f.satisAylari.size(), 1u);
    EXPECT_EQ(f.quantityCells()[1][4], QStringLiteral("7"));
}

// The customer returns list asks for its own right.
TEST_F(MalDetay, ReturnsListRight)
{
    const int g = goods();
    grantOnly({"MAL_DETAY", "MESAJ_VER"});
    auto* w = show<TForm_Mal_Detay>(&details::makeMalDetay, g);
    platform::ui::MessageResponder responder(platform::ui::MsgButton::Ok);
    w->doubleClickCell(TForm_Mal_Detay::Siparis, TForm_Mal_Detay::MIade);
    EXPECT_EQ(testsupport::texts(responder), QStringList{QStringLiteral("Mala Ait İadeleri Görme Hakkınız Verilmemiştir.")});
}

}  // namespace

namespace {

// At the window's own size the quantity table shows its four rows whole, and
// a column that does not fit is reached through the table's scroll bar.
TEST_F(MalDetay, QuantityTableShowsEveryCell)
{
    const int g = goods();
    auto* w = show<TForm_Mal_Detay>(&details::makeMalDetay, g);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTableWidget* t = w->StringGrid1;
    const QRect view = t->viewport()->rect();
    for (int r = 0; r < t->rowCount(); ++r)
        EXPECT_TRUE(view.contains(t->visualRect(t->model()->index(r, 0)))) << "row " << r;

    const QModelIndex last = t->model()->index(t->rowCount() - 1, t->columnCount() - 1);
    if (!view.contains(t->visualRect(last))) {
        QScrollBar* bar = t->horizontalScrollBar();
        ASSERT_TRUE(bar->isVisible());
        // Clicks in the groove beside the right arrow page to the right.
        for (int i = 0; i < 10 && bar->value() < bar->maximum(); ++i)
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - bar->height() - 4, bar->height() / 2));
        EXPECT_TRUE(view.contains(t->visualRect(last)));
    }
    EXPECT_EQ(w->cell(TForm_Mal_Detay::Toplam, TForm_Mal_Detay::Stok), QStringLiteral("4"));
}

}  // namespace
