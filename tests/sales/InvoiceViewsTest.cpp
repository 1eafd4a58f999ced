// The customer's invoice list and the two purchase-line views of invoicing
// on invoices, purchase lines and allocations written by hand: rows, figures
// and header boxes, the kinds each view takes, the first-in-first-out count
// of what is left of each purchase line, and the double clicks to the
// invoice detail.
#include "SalesTest.h"

#include "sales/Unit_AlisKalemSatilanMallar.h"
#include "sales/Unit_MusteriFaturaListesi.h"
#include "platform/text/Format.h"
#include "sales/Unit_SatisFaturaKalanMallar.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

using namespace sales;
using lists::ListGrid;

namespace {

// The invoice detail's opener, as the lists call it.
std::vector<int> g_detailCalls;
std::function<void()> g_duringDetail;

QWidget* fakeDetail(const QVariantList& args)
{
    g_detailCalls.push_back(args.value(0).toInt());
    if (g_duringDetail)
        g_duringDetail();
    return nullptr;
}

std::vector<QVariant> column(ListGrid& g, const QString& field)
{
    g.model->fetchAll();
    std::vector<QVariant> out;
    for (int row = 0; row < g.model->rowCount(); ++row)
        out.push_back(g.model->value(row, field));
    return out;
}

std::vector<double> numbers(ListGrid& g, const QString& field)
{
    std::vector<double> out;
    for (const QVariant& v : column(g, field))
        out.push_back(v.toDouble());
    return out;
}

}  // namespace

class InvoiceViewsTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        dm->ProgramOptions.MALGRUP1TITLE = QStringLiteral("Cinsi");
        dm->ProgramOptions.MALGRUP2TITLE = QStringLiteral("Şekli");
        acme = firm(1, "Acme Tarım");
        beta = firm(2, "Beta Kimya");
        musteri = customer();
        mal = goods({.adi = "ZEHİR", .barkod = "869100"});
        books::set(db, "MAL", mal, {{"FIRMARECORDNO", acme}, {"GRUP2", "SIVI"}});
        previousDetail = shell::openerRow(shell::OpenerId::ShowSatisFaturasiDetay).factory;
        shell::setWindowFactory(shell::OpenerId::ShowSatisFaturasiDetay, &fakeDetail);
        g_detailCalls.clear();
        g_duringDetail = {};
        mainForm = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
        shell::MainForm = mainForm.get();
    }

    void TearDown() override
    {
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::setWindowFactory(shell::OpenerId::ShowSatisFaturasiDetay, previousDetail);
        g_duringDetail = {};
        shell::MainForm = nullptr;
        mainForm.reset();
        shell::clearWindowReferences();
        SalesTest::TearDown();
    }

    int firm(int no, const QString& adi)
    {
        return books::firm(db, {{"RECORD_ID", no}, {"ID", QStringLiteral("F%1").arg(no)}, {"ADI", adi},
                                {"SEHIR", "ANTALYA"}});
    }

    int alisFatura(int no, const QDate& date, int firma)
    {
        return books::purchaseInvoice(db, {{"FATURANO", no}, {"FATURATARIHI", date}, {"FIRMARECORDNO", firma},
                                           {"INSERTDATE", date}});
    }

    struct Alis {
        int fatura = 0;
        int firma = 0;
        QDate tarih{};
        double adet = 0, fiyat = 0, netFiyat = 0;
        double isk1 = 0, isk2 = 0;
    };
    int alisKalem(int malNo, const Alis& a)
    {
        return books::purchaseLine(db, {{"ALISFATURARECORDNO", a.fatura}, {"FIRMARECORDNO", a.firma},
                                        {"MALRECORDNO", malNo}, {"FATURATARIHI", a.tarih}, {"ADET", a.adet},
                                        {"FIYAT", a.fiyat}, {"ISKONTO1", a.isk1}, {"ISKONTO2", a.isk2},
                                        {"NETFIYAT", a.netFiyat}, {"KDVORANI", 8.0}, {"TOPLAM", a.adet * a.fiyat},
                                        {"IMALTARIHI", QDate(2025, 6, 1)}, {"SONKULLANMATARIHI", QDate(2027, 6, 30)},
                                        {"SARZNUMARASI", "S-77"}, {"FATURALANANMIKTAR", 0}});
    }

    struct Fatura {
        int kind = 3;
        int musteri = 0;
        int seri = 0;
        QDate tarih{2026, 3, 1};
        double toplam = 0, iskonto = 0, kdv = 0, genel = 0;
        int yuvarlama = 0;
        QString adi = QStringLiteral("Ali Çiftçi");
    };
    int satisFatura(const Fatura& f)
    {
        return books::invoice(db, {{"RECORD_CODE", f.kind}, {"FATURASERINO", f.seri}, {"FATURATARIHI", f.tarih},
                                   {"INSERTDATE", f.tarih}, {"MUSTERIRECORDNO", f.musteri}, {"MUSTERIADI", f.adi},
                                   {"MUSTERIBABAADI", "."}, {"MUSTERICIFTCIBELGENO", "."}, {"MUSTERIADRESI", "Adres"},
                                   {"MUSTERIILCE", "KUMLUCA"}, {"MUSTERISEHIR", "ANTALYA"},
                                   {"MUSTERIVERGIDAIRESI", "."}, {"MUSTERIVERGINO", "."}, {"TOPLAM", f.toplam},
                                   {"ISKONTOTOPLAM", f.iskonto}, {"TOPLAMKDV", f.kdv}, {"GENELTOPLAM", f.genel},
                                   {"YUVARLAMA", f.yuvarlama}, {"USERADI", "AYŞE"}});
    }

    // A line of an invoice (kind 3 sale, 5 supplier return, 7 cash register
    // output with invoice 0); goods 0 is the special invoice's free line.
    int faturaKalem(int fatura, int kind, int malNo, double adet, double fiyat, double kdv = 18)
    {
        return books::invoiceLine(db, {{"RECORD_CODE", kind}, {"SATISFATURARECORDNO", fatura},
                                       {"MUSTERIRECORDNO", musteri}, {"MALRECORDNO", malNo},
                                       {"FATURATARIHI", QDate::currentDate()}, {"ADET", adet}, {"FIYAT", fiyat},
                                       {"KDVORANI", kdv}, {"TOPLAM", adet * fiyat}, {"KALEM_ADI", "Kalem"}});
    }

    // A draw of an invoice line on a purchase line (code 3 sale, 5 return).
    void draw(int kalem, int alis, double adet, int code = 3)
    {
        books::purchaseDraw(db, {{"RECORD_CODE", code}, {"SATISKALEMRECORDNO", kalem}, {"ALISKALEMRECORDNO", alis},
                                 {"MALRECORDNO", mal}, {"ADET", adet}, {"FATURATARIHI", QDate::currentDate()},
                                 {"IMALTARIHI", QDate(2025, 6, 1)}, {"SONKULLANMATARIHI", QDate(2027, 6, 30)}});
    }

    template <class W>
    W* show(QWidget* made)
    {
        w = made;
        made->show();
        return static_cast<W*>(made);
    }

    void setDevir(double miktar, double maliyet)
    {
        books::set(db, "MAL", mal, {{"DEVIRMIKTARI", miktar}, {"DEVIRMALIYETI", maliyet}});
    }

    int acme = 0, beta = 0, musteri = 0, mal = 0;
    shell::WindowFactory previousDetail = nullptr;
    std::unique_ptr<shell::TMainForm> mainForm;
    QPointer<QWidget> w;
};

TEST_F(InvoiceViewsTest, CustomerListShowsTheCustomersSalesInvoicesWithTheirFigures)
{
    books::set(db, "MUSTERI", musteri, {{"ILCE", "KUMLUCA   "}, {"SEHIR", "ANTALYA"}});
    const int f1 = satisFatura({.musteri = musteri, .seri = 501, .toplam = 1000, .iskonto = 50, .kdv = 171,
                                .genel = 1121.37, .yuvarlama = 37});
    // The special invoice: kind 3 with one free line of goods 0.
    const int ozel = satisFatura({.musteri = musteri, .seri = 502, .toplam = 200, .kdv = 36, .genel = 236});
    faturaKalem(ozel, 3, 0, 1, 200);
    const int f3 = satisFatura({.musteri = musteri, .seri = 503, .tarih = {2026, 1, 5}, .toplam = 0.5, .kdv = 0.09,
                                .genel = 0.59, .yuvarlama = -1});
    // Not listed: a supplier return invoice to the same number, another customer's invoice.
    satisFatura({.kind = 5, .musteri = musteri, .seri = 504, .toplam = 999, .genel = 999});
    satisFatura({.musteri = customer(), .seri = 505, .toplam = 777, .genel = 777});

    auto* l = show<TForm_MusteriFaturaListesi>(makeMusteriFaturaListesi({musteri}));
    EXPECT_EQ(l->windowTitle(), "Müşteri Fatura Listesi");
    EXPECT_EQ(l->Edit_Adi->text(), "Ali");
    EXPECT_EQ(l->Edit_Soyadi->text(), "Çiftçi");
    EXPECT_EQ(l->Edit_Tel->text(), "555 1234");
    EXPECT_EQ(l->Edit_IlceSehir->text(), "KUMLUCA / ANTALYA");

    ListGrid& g = l->liste();
    EXPECT_EQ(column(g, "RECORD_NO"), (std::vector<QVariant>{f1, ozel, f3}));
    EXPECT_EQ(numbers(g, "FATURASERINO"), (std::vector<double>{501, 502, 503}));
    // YUVARLAMA is kept in cents.
    EXPECT_EQ(numbers(g, "F_1"), (std::vector<double>{0.37, 0, -0.01}));
    EXPECT_EQ(l->Edit_Sayi->text(), "3");
    EXPECT_EQ(l->Edit_Toplam->text(), "1.200,50");
    EXPECT_EQ(l->Edit_KdvToplam->text(), "207,09");
    EXPECT_EQ(l->Edit_GenelToplam->text(), "1.357,96");
    EXPECT_EQ(l->Edit_IskontoToplam->text(), "50,00");

    // A double click opens the invoice's detail; the list is read again when
    // it closes, so an invoice deleted or added meanwhile shows as it is.
    g_duringDetail = [&] {
        db.exec(QStringLiteral("DELETE FROM SATISFATURA WHERE RECORD_NO = %1").arg(f3));
        satisFatura({.musteri = musteri, .seri = 506});
    };
    l->openRow(g, 1);
    EXPECT_EQ(g_detailCalls, (std::vector<int>{ozel}));
    EXPECT_EQ(numbers(g, "FATURASERINO"), (std::vector<double>{501, 502, 506}));

    // "Yardım" closes it.
    l->Btn_Yardim->click();
    EXPECT_FALSE(l->isVisible());
}

TEST_F(InvoiceViewsTest, CustomerListOfACustomerWithoutInvoicesIsEmpty)
{
    auto* l = show<TForm_MusteriFaturaListesi>(makeMusteriFaturaListesi({musteri}));
    EXPECT_EQ(l->liste().model->rowCount(), 0);
    EXPECT_EQ(l->Edit_Sayi->text(), "0");
    EXPECT_EQ(l->Edit_GenelToplam->text(), "0,00");
}

TEST_F(InvoiceViewsTest, FirstInFirstOutCountOfWhatIsLeft)
{
    const std::vector<AlisKalemi> lines{{.faturaTarihi = {2026, 1, 10}, .adet = 5},
                                        {.faturaTarihi = {2026, 3, 10}, .adet = 8}};
    struct Case {
        double satis, devir;
        std::vector<double> kalan;      // the rows shown
        std::vector<double> adet;
    };
    const std::vector<Case> cases{
        {4, 10, {6, 5, 8}, {10, 5, 8}},   // the opening stock covers the sales
        {12, 10, {3, 8}, {5, 8}},         // 2 left over for the January line
        {20, 0, {}, {}},                  // everything used up
        {15, 10, {0, 8}, {5, 8}},         // the January line just used up still shows
        {0, 0, {5, 8}, {5, 8}},
    };
    for (const Case& c : cases) {
        const auto rows = kalanMallar(c.satis, c.devir, 2.5, 18, lines);
        std::vector<double> kalan, adet;
        for (const KalanMal& r : rows) {
            kalan.push_back(r.kalan);
            adet.push_back(r.kalem.adet);
        }
        EXPECT_EQ(kalan, c.kalan) << c.satis << " / " << c.devir;
        EXPECT_EQ(adet, c.adet) << c.satis << " / " << c.devir;
    }
    const auto devir = kalanMallar(4, 10, 2.5, 18, lines).front();
    EXPECT_EQ(devir.kalem.firmaAdi, "Devredilen Mal");
    EXPECT_EQ(devir.kalem.faturaNo.toInt(), 0);
    EXPECT_EQ(devir.kalem.faturaTarihi, QDate(1899, 12, 30));
    EXPECT_EQ(devir.kalem.fiyat, 2.5);
    EXPECT_EQ(devir.kalem.netFiyat, 2.5);
    EXPECT_EQ(devir.kalem.kdv, 18);
    EXPECT_EQ(devir.toplam, 25);
}

TEST_F(InvoiceViewsTest, PurchaseLinesWindowCountsTheGoodsSalesAgainstItsPurchases)
{
    setDevir(10, 2.5);
    const int janInvoice = alisFatura(7001, {2026, 1, 10}, acme);
    const int marInvoice = alisFatura(7002, {2026, 3, 10}, beta);
    // Written in the other order: the count goes by purchase date.
    alisKalem(mal, {.fatura = marInvoice, .firma = beta, .tarih = {2026, 3, 10}, .adet = 8, .fiyat = 4,
                    .netFiyat = 3.61, .isk1 = 5, .isk2 = 5});
    alisKalem(mal, {.fatura = janInvoice, .firma = acme, .tarih = {2026, 1, 10}, .adet = 5, .fiyat = 3,
                    .netFiyat = 3});
    const int sale = satisFatura({.musteri = musteri, .seri = 1});
    faturaKalem(sale, 3, mal, 3, 6);
    faturaKalem(0, 7, mal, 1, 6);            // cash register output counts as sold
    faturaKalem(sale, 3, 0, 1, 100);         // the special invoice's free line is no goods'
    const int other = goods({.adi = "GÜBRE", .barkod = "869200"});
    faturaKalem(sale, 3, other, 50, 1);
    const int iade = satisFatura({.kind = 5, .musteri = acme, .seri = 2});
    faturaKalem(iade, 5, mal, 2, 3);

    auto* k = show<TForm_SatisFaturaKalanMallar>(makeSatisFaturaKalanMallar({mal, 0}));
    EXPECT_EQ(k->windowTitle(), "Mal Alislari Listesi");
    EXPECT_EQ(k->Edit_MalAdi->text(), "ZEHİR");
    EXPECT_EQ(k->Edit_Firma->text(), "Acme Tarım");
    EXPECT_EQ(k->Edit_Grup1->text(), "ILAC");
    EXPECT_EQ(k->Edit_Grup2->text(), "SIVI");
    QStringList labels;
    for (QLabel* label : k->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("Cinsi :"));
    EXPECT_TRUE(labels.contains("Şekli :"));

    ListGrid& g = k->liste();
    // Sold 4 and sent back 2: 6 out of the opening stock first, so the rows
    // add up to "Mevcut".
    EXPECT_EQ(numbers(g, "KALAN"), (std::vector<double>{4, 5, 8}));
    EXPECT_EQ(column(g, "FIRMAADI"),
              (std::vector<QVariant>{QStringLiteral("Devredilen Mal"), QStringLiteral("Acme Tarım"),
                                     QStringLiteral("Beta Kimya")}));
    EXPECT_EQ(numbers(g, "FATURANO"), (std::vector<double>{0, 7001, 7002}));
    EXPECT_EQ(numbers(g, "TOPLAM"), (std::vector<double>{25, 15, 32}));
    EXPECT_EQ(numbers(g, "NETFIYAT"), (std::vector<double>{2.5, 3, 3.61}));
    EXPECT_EQ(numbers(g, "ISK1"), (std::vector<double>{0, 0, 5}));
    EXPECT_EQ(numbers(g, "KDV"), (std::vector<double>{18, 8, 8}));

    EXPECT_EQ(k->Edit_Alis->text(), "23");
    EXPECT_EQ(k->Edit_Satis->text(), "4");
    EXPECT_EQ(k->Edit_Iade->text(), "2");
    EXPECT_EQ(k->Edit_Mevcut->text(), "17");
    EXPECT_EQ(k->Edit_Devir->text(), "10");
    EXPECT_EQ(k->Edit_DevirMaliyeti->text(), "2,5000");
    EXPECT_EQ(k->Edit_DevirToplam->text(), "25");
    platform::db::Query c(dm->ReadTransaction(), QStringLiteral("Select FIFOMALIYET From MALMALIYET(:M)"));
    c.bind(QStringLiteral("M"), mal);
    c.exec();
    EXPECT_EQ(k->Edit_Fifo->text(), platform::text::Format(QStringLiteral("%0.4n"), {c.asDouble("FIFOMALIYET")}));
    QStringList groups;
    for (QGroupBox* box : k->findChildren<QGroupBox*>())
        groups << box->title();
    EXPECT_EQ(groups, (QStringList{"ADETLER", "MALİYETLER", "DEVİRLER"}));

    // Sales invoiced while it is open count when it is activated again.
    faturaKalem(sale, 3, mal, 9, 6);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(k, &activate);
    EXPECT_EQ(numbers(g, "KALAN"), (std::vector<double>{0, 8}));
    EXPECT_EQ(k->Edit_Satis->text(), "13");
    EXPECT_EQ(k->Edit_Mevcut->text(), "8");
}

TEST_F(InvoiceViewsTest, SoldLinesWindowShowsTheSalesLinesThatDrewOnThePurchaseLine)
{
    const int alisF = alisFatura(8123, {2026, 2, 14}, acme);
    const int alis = alisKalem(mal, {.fatura = alisF, .firma = acme, .tarih = {2026, 2, 14}, .adet = 40,
                                     .fiyat = 12.5, .netFiyat = 12.5});
    const int baska = alisKalem(mal, {.fatura = alisF, .firma = acme, .tarih = {2026, 2, 14}, .adet = 10,
                                      .fiyat = 12.5, .netFiyat = 12.5});
    const int mart = satisFatura({.musteri = musteri, .seri = 31, .tarih = {2026, 3, 5}, .adi = "Mart Alıcı"});
    const int subat = satisFatura({.musteri = musteri, .seri = 21, .tarih = {2026, 2, 20}, .adi = "Şubat Alıcı"});
    // A line of 5 that drew 2 here and 3 elsewhere shows with its whole quantity.
    const int k1 = faturaKalem(mart, 3, mal, 5, 20, 18);
    draw(k1, alis, 2);
    draw(k1, baska, 3);
    const int k2 = faturaKalem(subat, 3, mal, 4, 10, 8);
    draw(k2, alis, 4);
    // A supplier return drew here too, and a sale only elsewhere: neither shows.
    const int iade = satisFatura({.kind = 5, .musteri = acme, .seri = 41, .tarih = {2026, 2, 1}});
    draw(faturaKalem(iade, 5, mal, 6, 12.5), alis, 6, 5);
    draw(faturaKalem(mart, 3, mal, 7, 20), baska, 7);

    auto* s = show<TForm_AlisKalemSatilanMallar>(makeAlisKalemSatilanMallar({alis}));
    EXPECT_EQ(s->windowTitle(), "Alis Fatura Kalem Satışlar Listesi");
    EXPECT_EQ(s->Edit_FirmaAdi->text(), "Acme Tarım");
    EXPECT_EQ(s->Edit_FaturaNo->text(), "8123");
    EXPECT_EQ(s->Edit_FatTarihi->text(), "14-02-2026");
    EXPECT_EQ(s->Edit_MalAdi->text(), "ZEHİR");
    EXPECT_EQ(s->Edit_Adet->text(), "40");
    EXPECT_EQ(s->Edit_Fiyat->text(), "12,50");
    EXPECT_EQ(s->Edit_Toplam->text(), "500,00");
    EXPECT_EQ(s->Edit_Kdv->text(), "8,00");
    EXPECT_EQ(s->Edit_Sarj->text(), "S-77");
    EXPECT_EQ(s->Edit_Imal->text(), "01-06-2025");
    EXPECT_EQ(s->Edit_SonKullanma->text(), "30-06-2027");

    ListGrid& g = s->liste();
    EXPECT_EQ(column(g, "MUSTERIADI"),
              (std::vector<QVariant>{QStringLiteral("Şubat Alıcı"), QStringLiteral("Mart Alıcı")}));
    EXPECT_EQ(numbers(g, "FATURASERINO"), (std::vector<double>{21, 31}));
    EXPECT_EQ(numbers(g, "ADET"), (std::vector<double>{4, 5}));
    EXPECT_EQ(s->Edit_SatisAdet->text(), "2");
    EXPECT_EQ(s->Edit_TopAdet->text(), "9");
    EXPECT_EQ(s->Edit_TopToplam->text(), "140,00");
    // 40 × 1.08 + 100 × 1.18
    EXPECT_EQ(s->Edit_TopKdv->text(), "161,20");

    // A double click opens the line's invoice and lists again.
    g_duringDetail = [&] { draw(faturaKalem(mart, 3, mal, 1, 20), alis, 1); };
    s->openRow(g, 1);
    EXPECT_EQ(g_detailCalls, (std::vector<int>{mart}));
    EXPECT_EQ(g.model->rowCount(), 3);
    EXPECT_EQ(s->Edit_TopAdet->text(), "10");
}
