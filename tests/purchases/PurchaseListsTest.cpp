// The purchase lists on a few purchases written by hand: supplier and date
// filters with their title pieces, the figures, the drill-downs' reload, the
// print form read back from its PDF, and the two lists of one goods item
// (remaining lines, cost figures, the order list's average cost).
#include "Books.h"
#include "DataModuleFixture.h"

#include "../platform/report/PdfText.h"
#include "platform/report/Painter.h"
#include "purchases/Unit_AlisFaturaListesi.h"
#include "purchases/Unit_MalFaturaliAlislar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace purchases;
using lists::ListGrid;
using lists::ListWindow;
using platform::report::PdfTarget;

namespace {

// The rows are fetched to the end before they are counted, so the result covers the whole list and
// not just the part the grid has loaded so far. The order is that of the list, which lets a test
// check the sorting along with the filter.
std::vector<int> column(ListGrid& g, const QString& field)
{
    g.model->fetchAll();
    std::vector<int> out;
    for (int row = 0; row < g.model->rowCount(); ++row)
        out.push_back(g.model->value(row, field).toInt());
    return out;
}

}  // namespace

class PurchaseListsTest : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        // The base class comes first, because the database and the data module used below are set
        // up by it.
        DataModuleTest::SetUp();
        books::settings(db, {{"FIRMAADI", "YEŞİL TARIM"}});
        dm->ProgramOptions.MALGRUP1TITLE = QStringLiteral("Cinsi");
        acme = firm(1, "Acme Tarım", 1);
        beta = firm(2, "Beta Kimya", 1);
        // RECORD_CODE 0 marks a deleted supplier. Its key isn't kept, since the tests only check
        // that the supplier is not offered.
        firm(3, "Silinmiş", 0);
        // Hand-worked figures of the three invoices: Σ TOPLAM 1500.50,
        // Σ ISKONTO 60.25 (base 1440.25), Σ KDV 259.25, Σ GENELTOPLAM 1699.50.
        a1 = invoice(101, {2024, 5, 10}, acme, 1000.00, 50.00, 171.00, 1121.00);
        // Numbers and dates run in different orders on purpose. Invoice 102 of 1 March is the
        // oldest, so a list sorted by date gives a2, a1, a3, while one sorted by key or number
        // would give a1, a2, a3. The two orders below are reversed in the same way.
        a2 = invoice(102, {2024, 3, 1}, beta, 200.00, 0.00, 36.00, 236.00);
        a3 = invoice(103, {2024, 6, 20}, acme, 300.50, 10.25, 52.25, 342.50);
        g1 = order(201, {2024, 4, 1}, beta, 500.00);
        g2 = order(202, {2024, 2, 1}, acme, 120.00);
    }

    // The print target and the preview handler are static in ListWindow and outlive a test. They
    // may still refer to a PdfTarget or a vector local to the test body, which is gone by now, so
    // they have to be reset before another window could use them.
    void TearDown() override
    {
        ListWindow::setPrintTarget(nullptr);
        ListWindow::setPreviewHandler(nullptr);
        DataModuleTest::TearDown();
    }

    int firm(int no, const QString& adi, int code)
    {
        return books::firm(db, {{"RECORD_CODE", code}, {"RECORD_ID", no}, {"ID", QStringLiteral("F%1").arg(no)},
                                {"ADI", adi}, {"SEHIR", "ANTALYA"}});
    }

    // Returns the key of the new row, which is not the invoice number passed in as FATURANO. Lists
    // are compared by key, and the detail window is opened by key.
    int invoice(int no, const QDate& date, int firma, double toplam, double iskonto, double kdv, double genel)
    {
        return books::purchaseInvoice(db, {{"FATURANO", no}, {"FATURATARIHI", date}, {"FIRMARECORDNO", firma},
                                           {"TOPLAM", toplam}, {"ISKONTO", iskonto}, {"KDV", kdv},
                                           {"GENELTOPLAM", genel}, {"INSERTDATE", date}});
    }

    int order(int no, const QDate& date, int firma, double genel)
    {
        return books::goodsInvoice(db, {{"FATURANO", no}, {"FATURATARIHI", date}, {"FIRMARECORDNO", firma},
                                        {"TOPLAM", genel}, {"GENELTOPLAM", genel}, {"INSERTDATE", date}});
    }

    int goods(int no, double devirMiktari, double devirMaliyeti, double devirMiktariF, double devirMaliyetiF)
    {
        return books::goods(db, {{"RECORD_ID", no}, {"ID", QStringLiteral("M%1").arg(no)},
                                 {"ADI", QStringLiteral("Mal %1").arg(no)}, {"FIRMARECORDNO", acme}, {"GRUP2", "SIVI"},
                                 {"DEVIRMIKTARI", devirMiktari}, {"DEVIRMALIYETI", devirMaliyeti},
                                 {"DEVIRMIKTARIFATURASIZ", devirMiktariF}, {"DEVIRMALIYETIFATURASIZ", devirMaliyetiF}});
    }

    // The net price equals the price, as these lines have no discount. faturalanan is a QVariant
    // so that a test can also store null, meaning that no sales invoice has drawn on the line yet.
    // The supplier on the line is acme, whichever supplier the invoice itself has.
    int line(int fatura, int mal, const QDate& date, double adet, double fiyat, const QVariant& faturalanan)
    {
        return books::purchaseLine(db, {{"ALISFATURARECORDNO", fatura}, {"FIRMARECORDNO", acme}, {"MALRECORDNO", mal},
                                        {"FATURATARIHI", date}, {"ADET", adet}, {"FIYAT", fiyat}, {"NETFIYAT", fiyat},
                                        {"KDVORANI", 18.0}, {"TOPLAM", adet * fiyat},
                                        {"IMALTARIHI", QDate(1899, 12, 30)}, {"SONKULLANMATARIHI", QDate(2026, 1, 1)},
                                        {"SARZNUMARASI", "S1"}, {"FATURALANANMIKTAR", faturalanan}});
    }

    // The unit price is derived from the line total, so adet must not be 0.
    int orderLine(int fatura, int mal, const QDate& date, double adet, double toplam)
    {
        return books::goodsInvoiceLine(db, {{"ALISGFATURARECORDNO", fatura}, {"FIRMARECORDNO", beta},
                                            {"MALRECORDNO", mal}, {"FATURATARIHI", date}, {"ADET", adet},
                                            {"FIYAT", toplam / adet}, {"TOPLAM", toplam}});
    }

    // The cast is not checked at run time: W has to be the class that the make function really
    // creates.
    template <class W>
    W* open(QWidget* w)
    {
        w->show();
        return static_cast<W*>(w);
    }

    // A QDateEdit can't hold an empty date. These windows take the minimum date as "no limit" and
    // show it as blank text.
    static void clear(QDateEdit* e) { e->setDate(e->minimumDate()); }

    int acme = 0, beta = 0;
    int a1 = 0, a2 = 0, a3 = 0, g1 = 0, g2 = 0;
};

TEST_F(PurchaseListsTest, InvoicedListFiltersFiguresAndTitles)
{
    auto* w = open<TForm_AlisFaturaListesi>(makeAlisFaturaListesi({}));
    EXPECT_EQ(w->windowTitle(), "Alış Fatura Listesi");
    EXPECT_EQ(column(w->liste(), "RECORD_NO"), (std::vector<int>{a2, a1, a3}));
    // Suppliers by name after "Hepsi"; a deleted one is not offered.
    QStringList offered;
    for (int i = 0; i < w->FirmaSec->count(); ++i)
        offered << w->FirmaSec->itemText(i);
    EXPECT_EQ(offered, (QStringList{"Hepsi", "Acme Tarım", "Beta Kimya"}));

    struct Case {
        QString firma;
        QDate ilk, son;
        std::vector<int> rows;
        QStringList figures;   // Adet, Matrah, Kdv, Iskonto, Toplam
        QString title;
    };
    // Both limits are inclusive: 10 May as the start keeps the invoice of that day, while 29
    // February as the end just misses Beta's invoice of 1 March. Matrah is total less discount,
    // 1300.50 - 60.25 = 1240.25 in the second case. In the title a single date looks the same
    // whether it is the start or the end, and "Hepsi" adds no name.
    const Case cases[] = {
        {"Hepsi", {}, {}, {a2, a1, a3}, {"3", "1.440,25", "259,25", "60,25", "1.699,50"}, " Alis faturaları Listesi "},
        {"Hepsi", {2024, 5, 10}, {}, {a1, a3}, {"2", "1.240,25", "223,25", "60,25", "1.463,50"},
         "10-05-2024 -  Alis faturaları Listesi "},
        {"Acme Tarım", {2024, 5, 1}, {2024, 5, 31}, {a1}, {"1", "950,00", "171,00", "50,00", "1.121,00"},
         "01-05-2024 - 31-05-2024 - Acme Tarım Alis faturaları Listesi "},
        {"Beta Kimya", {}, {2024, 2, 29}, {}, {"0", "0,00", "0,00", "0,00", "0,00"},
         "29-02-2024 - Beta Kimya Alis faturaları Listesi "},
    };
    for (const Case& c : cases) {
        const std::string at = c.title.toStdString();
        w->FirmaSec->setCurrentText(c.firma);
        // The window is reused for all cases, so a limit the case doesn't have must be cleared, or
        // the one from the case before would still filter.
        c.ilk.isValid() ? w->DateEdit1->setDate(c.ilk) : clear(w->DateEdit1);
        c.son.isValid() ? w->DateEdit2->setDate(c.son) : clear(w->DateEdit2);
        EXPECT_EQ(column(w->liste(), "RECORD_NO"), c.rows) << at;
        EXPECT_EQ((QStringList{w->Edit_Adet->text(), w->Edit_Matrah->text(), w->Edit_Kdv->text(),
                               w->Edit_Iskonto->text(), w->Edit_Toplam->text()}),
                  c.figures)
            << at;
        EXPECT_EQ(w->title(), c.title);
        // What was chosen travels as values, never in the text.
        EXPECT_FALSE(w->liste().statement.text().contains(c.firma.left(4))) << at;
    }
}

TEST_F(PurchaseListsTest, OrderListAndReloadAfterDetail)
{
    auto* w = open<TForm_AlisGFaturaListesi>(makeAlisGFaturaListesi({}));
    EXPECT_EQ(w->windowTitle(), "Alış S Fatura Listesi");
    // The dates start empty: every header is listed, the oldest first.
    EXPECT_EQ(w->DateEdit1->text().trimmed(), "");
    EXPECT_EQ(w->DateEdit2->text().trimmed(), "");
    EXPECT_EQ(column(w->liste(), "RECORD_NO"), (std::vector<int>{g2, g1}));
    EXPECT_EQ(w->Edit_Adet->text(), "2");
    EXPECT_EQ(w->Edit_Toplam->text(), "620,00");
    EXPECT_EQ(w->title(), " Alis S Faturaları Listesi ");

    // The detail gets the header's number; what it changed shows after it.
    std::vector<int> opened;
    // Stands in for the detail window and changes the order in the database while it is "open".
    // Order 202 goes from 120 to 130, so the sum can reach 630,00 only if the list reads its rows
    // again after the handler returns.
    w->liste().drillDown = [&](int no) {
        opened.push_back(no);
        db.exec("UPDATE ALISGFATURA SET GENELTOPLAM = 130 WHERE FATURANO = 202");
        return 0;
    };
    w->openRow(w->liste(), 0);
    // The handler receives the key of the oldest header, not its number 202.
    EXPECT_EQ(opened, (std::vector<int>{g2}));
    EXPECT_EQ(w->Edit_Toplam->text(), "630,00");
}

TEST_F(PurchaseListsTest, PrintFormToPdfAndPreview)
{
    auto* w = open<TForm_AlisFaturaListesi>(makeAlisFaturaListesi({}));
    w->DateEdit1->setDate({2024, 5, 10});
    clear(w->DateEdit2);

    // The column captions keep their blanks.
    const auto form = TForm_AlisFaturaListesiQR(*w);
    QStringList captions;
    for (const auto& c : form.columns)
        captions << c.title;
    EXPECT_EQ(captions, (QStringList{"Fatura No", "Tarihi", "                       Müşteri Adı                        ",
                                     "          Toplam         ", "     Toplam KDV       ",
                                     "    Toplam İskonto     ", "   Genel Toplam   "}));
    QStringList orderCaptions;
    for (const auto& c : TForm_AlisGFaturaListesiQR(*open<TForm_AlisGFaturaListesi>(makeAlisGFaturaListesi({}))).columns)
        orderCaptions << c.title;
    // The order form has four columns and shares the padded supplier and grand total captions with
    // the invoice form.
    EXPECT_EQ(orderCaptions, (QStringList{"Fatura No", "Tarihi", captions[2], captions[6]}));

    PdfTarget pdf(working.path());
    ListWindow::setPrintTarget(&pdf);
    std::vector<platform::report::RenderedReport> previews;
    ListWindow::setPreviewHandler([&](const platform::report::RenderedReport& r) { previews.push_back(r); });
    // The right button must end in the preview handler and leave the print target untouched; the
    // left button then produces the one job. The job count is asserted, since the next step reads
    // the first job's path.
    QTest::mouseClick(w->Btn_Yazdir, Qt::RightButton);
    EXPECT_EQ(previews.size(), 1u);
    EXPECT_TRUE(pdf.jobs().empty());
    QTest::mouseClick(w->Btn_Yazdir, Qt::LeftButton);
    ASSERT_EQ(pdf.jobs().size(), 1u);
    const QString text = pdfText(pdf.jobs()[0].path);
    // The parts are regular expressions, because the blanks between texts in a PDF depend on the
    // layout. The figures are those of the filter from 10 May: two invoices, 101 and 103.
    for (const char* part : {"YEŞİL TARIM", "MERKEZ", "Sayfa No:", "10-05-2024 -\\s+Alis faturaları Listesi",
                             "Müşteri Adı", "Toplam İskonto", "Acme Tarım", "101", "103", "10\\.05\\.2024", "342,50",
                             "TOPLAMLAR\\s+:", "Adet\\s+:\\s+2", "1\\.240,25", "223,25", "1\\.463,50"})
        EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(part)))) << part << "\n" << text.toStdString();
    // Beta's only invoice is from March, before the start date, so its name on paper would mean
    // that the form ignores the window's filter.
    EXPECT_FALSE(text.contains("Beta Kimya"));
}

TEST_F(PurchaseListsTest, GoodsInvoicedPurchasesRemainingAndCosts)
{
    const int mal = goods(500, 0, 0, 0, 0);
    goods(501, 0, 0, 0, 0);   // nothing bought, no opening
    const int used = line(a2, mal, {2024, 3, 1}, 10, 5, 10.0);   // all drawn on by sales invoices
    const int left = line(a1, mal, {2024, 5, 10}, 10, 6, 4.0);   // 6 still in hand
    // Null instead of a quantity: the line counts as not drawn on and must stay when the list is
    // limited to what is in hand.
    const int fresh = line(a3, mal, {2024, 6, 20}, 5, 8, QVariant());

    auto* w = open<TForm_MalFaturaliAlislar>(makeMalFaturaliAlislar({500, false}));
    EXPECT_EQ(w->windowTitle(), "Mal Alislari Listesi");
    // The window was opened with 500, the RECORD_ID of the goods item, and not with the key that
    // goods() returned in mal.
    EXPECT_EQ((QStringList{w->Edit_MalNo->text(), w->Edit_MalKodu->text(), w->Edit_MalAdi->text(),
                           w->Edit_Grup1->text(), w->Edit_Firma->text()}),
              (QStringList{"500", "M500", "Mal 500", "ILAC", "Acme Tarım"}));
    EXPECT_FALSE(w->CB_EldeKalan->isChecked());
    EXPECT_EQ(column(w->liste(), "RECORD_NO"), (std::vector<int>{used, left, fresh}));
    EXPECT_EQ(column(w->liste(), "FATURANO"), (std::vector<int>{102, 101, 103}));
    EXPECT_EQ(w->Edit_Adet->text(), "25");
    // (50 + 60 + 40) / 25 from MALMALIYET.
    EXPECT_EQ(w->Edit_Ortalama->text(), "6,00");
    EXPECT_EQ(w->Edit_Devir->text(), "0");

    // "Yazdır" prints the list under the goods, the right button previews it.
    PdfTarget pdf(working.path());
    ListWindow::setPrintTarget(&pdf);
    std::vector<platform::report::RenderedReport> previews;
    ListWindow::setPreviewHandler([&](const platform::report::RenderedReport& r) { previews.push_back(r); });
    QTest::mouseClick(w->Btn_Yazdir, Qt::RightButton);
    EXPECT_EQ(previews.size(), 1u);
    QTest::mouseClick(w->Btn_Yazdir, Qt::LeftButton);
    ASSERT_EQ(pdf.jobs().size(), 1u);
    const QString text = pdfText(pdf.jobs()[0].path);
    for (const char* part : {"YEŞİL TARIM", "Mal Alislari Listesi", "Mal No : 500", "Mal 500", "Fatura No",
                             "Firma Adı", "Acme Tarım", "102", "101", "103", "Toplam[^\\n]*\\b25\\b"})
        EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(part)))) << part << "\n" << text.toStdString();
    ListWindow::setPrintTarget(nullptr);
    ListWindow::setPreviewHandler({});

    // Only what is still in hand: the line drawn on in full goes.
    w->CB_EldeKalan->setChecked(true);
    EXPECT_EQ(column(w->liste(), "RECORD_NO"), (std::vector<int>{left, fresh}));
    // The sum is of the quantities bought on the listed lines, 10 + 5, not of the 6 + 5 that are
    // still in hand.
    EXPECT_EQ(w->Edit_Adet->text(), "15");
    w->close();

    // The opener's choice ticks the box; a goods item with nothing shows "0".
    auto* none = open<TForm_MalFaturaliAlislar>(makeMalFaturaliAlislar({501, true}));
    EXPECT_TRUE(none->CB_EldeKalan->isChecked());
    EXPECT_EQ(none->liste().model->rowCount(), 0);
    EXPECT_EQ(none->Edit_Adet->text(), "0");
    // Without any quantity there is nothing to divide by, and the average reads "0" instead of
    // "0,00".
    EXPECT_EQ(none->Edit_Ortalama->text(), "0");
    // "Yardım" closes it.
    QPointer<QWidget> alive(none);
    none->Btn_Yardim->click();
    // A widget released with deleteLater is destroyed only when its deferred delete event is
    // handled. No event loop runs here, so the event is delivered by hand; QPointer then turns
    // null, and the global window pointer must be cleared as well.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(Form_MalFaturaliAlislar);
}

TEST_F(PurchaseListsTest, GoodsOrderPurchasesAverageCost)
{
    // An opening of 10 units at a unit cost of 10, order lines of 10 units
    // for 120: (10 x 10 + 120) / 20.
    const int mal = goods(600, 10, 10, 3, 7);
    // The lines add up to 10 units for 120. With the opening that makes 220 / 20 = 11,00. The
    // second opening pair, 3 units at 7, is shown in its own two fields and stays out of the
    // average.
    const int l1 = orderLine(g1, mal, {2024, 4, 1}, 6, 70);
    const int l2 = orderLine(g2, mal, {2024, 2, 1}, 4, 50);
    auto* w = open<TForm_MalFaturaliGAlislar>(makeMalFaturaliGAlislar({600}));
    // This window has no supplier field, so the pointer is null and code working on both goods
    // windows has to allow for that.
    EXPECT_EQ(w->Edit_Firma, nullptr);
    EXPECT_EQ(column(w->liste(), "RECORD_NO"), (std::vector<int>{l2, l1}));
    EXPECT_EQ((QStringList{w->Edit_Adet->text(), w->Edit_Ortalama->text(), w->Edit_Fifo->text(),
                           w->Edit_Lifo->text(), w->Edit_Devir->text(), w->Edit_DevirMaliyeti->text()}),
              (QStringList{"10", "11,00", "0,00", "0,00", "3", "7,00"}));

    // A double click opens the order purchase the line belongs to.
    std::vector<int> opened;
    w->liste().drillDown = [&](int no) {
        opened.push_back(no);
        return 0;
    };
    // Row 1 is the April line l1, but the handler must get g1, the key of its header, because a
    // line has no window of its own.
    w->openRow(w->liste(), 1);
    EXPECT_EQ(opened, (std::vector<int>{g1}));

    EXPECT_EQ(siparisOrtalamaMaliyet(0, 0, 0, 0), "0");
    EXPECT_EQ(siparisOrtalamaMaliyet(0, 25, 0, 0), "0");
    EXPECT_EQ(siparisOrtalamaMaliyet(4, 2.5, 0, 0), "2,50");
}
