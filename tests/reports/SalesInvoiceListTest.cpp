// The sales invoice list: both kinds and modes, the open date bounds, the
// rounding in lira, the order of one day's invoices, VIRGUL's decimals from
// PRINTER_SET.INI, the totals and the print form read back from its PDF.
#include "Books.h"
#include "DataModuleFixture.h"
#include "ModalSteps.h"

#include "../platform/report/PdfText.h"
#include "platform/report/Painter.h"
#include "reports/Unit_SatisFaturaListesi.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QTest>

using namespace reports;
using testsupport::typeDate;
using platform::report::PdfTarget;

// Fills a fresh set of books with five invoices, opens the real list window on them and checks
// what a user would see: grid cells, totals boxes, title and the text of the printed PDF. The
// tests drive the window by clicks and typed dates, then read the grid's model again, so filter,
// reload and totals are checked together. Invoice kind 3 is listed as a sale, kind 5 as a return,
// and the number passed when the window is made picks which of them it starts with.
class SalesInvoiceListTest : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below write through its db.
        DataModuleTest::SetUp();
        books::settings(db, {{"FIRMAADI", "YEŞİL TARIM"}});
        // Serial 12 goes in before 11 on the same day, so a list in order of insertion would fail
        // the order checks. The three sales add up to 100 + 200 + 50 = 350 net, 63 VAT, 10
        // discount and 403 in all.
        invoice(3, 12, {2026, 3, 5}, "Ali Yılmaz", 100, 18, 10, 108, 37);
        invoice(3, 11, {2026, 3, 5}, "Veli Kara", 200, 36, 0, 236, 0);
        invoice(3, 13, {2026, 4, 1}, "Ali Yılmaz", 50, 9, 0, 59, 0);
        invoice(5, 90, {2026, 3, 6}, "Agro Kimya", 30, 5.4, 0, 35.4, 0);
        invoice(0, 91, {2026, 3, 7}, "Silinmiş", 40, 7.2, 0, 47.2, 0);   // a deleted invoice: never listed
    }

    void TearDown() override
    {
        // The print target is shared by all list windows and may point at a PdfTarget local to the
        // test just ended, so it is cleared before the next test can print to it.
        lists::ListWindow::setPrintTarget(nullptr);
        DataModuleTest::TearDown();
    }

    // The rounding is a whole number of hundredths, unlike the other amounts: 37 is shown as 0,37.
    void invoice(int kind, int serial, const QDate& date, const QString& name, double toplam, double kdv,
                 double iskonto, double genel, int yuvarlama)
    {
        books::invoice(db, {{"RECORD_CODE", kind}, {"FATURASERINO", serial}, {"FATURATARIHI", date},
                            {"INSERTDATE", date}, {"MUSTERIRECORDNO", 1}, {"MUSTERIADI", name}, {"TOPLAM", toplam},
                            {"ISKONTOTOPLAM", iskonto}, {"TOPLAMKDV", kdv}, {"GENELTOPLAM", genel},
                            {"YUVARLAMA", yuvarlama}});
    }

    // The cells of a column as the grid shows them.
    static QStringList column(lists::ListGrid& g, const char* field)
    {
        // Rows are fetched in full first, so that rowCount covers the whole list and not just a
        // part loaded so far.
        g.model->fetchAll();
        int at = -1;
        for (size_t c = 0; c < g.model->columns().size(); ++c)
            if (g.model->columns()[c].field == QString::fromLatin1(field))
                at = int(c);
        QStringList out;
        for (int row = 0; row < g.model->rowCount(); ++row)
            out << g.model->data(g.model->index(row, at)).toString();
        return out;
    }
};

TEST_F(SalesInvoiceListTest, KindsDatesTotalsAndPrint)
{
    auto* w = static_cast<TForm_SatisFaturaListesi*>(makeSatisFaturaListesi({1}));
    w->show();
    EXPECT_EQ(w->windowTitle(), "Faturalı Satışan Mallar Listesi");
    lists::ListGrid& g = w->grid();
    // No dates: every sales invoice, one day's by serial number.
    EXPECT_EQ(column(g, "FATURASERINO"), (QStringList{"11", "12", "13"}));
    // Row 1 is serial 12, the one sale stored with a rounding.
    EXPECT_EQ(g.model->value(1, "F_1").toDouble(), 0.37);
    EXPECT_EQ(w->Edit_Adet->text(), "3");
    EXPECT_EQ(w->Edit_Matrah->text(), "350,00");
    EXPECT_EQ(w->Edit_Kdv->text(), "63,00");
    EXPECT_EQ(w->Edit_Iskonto->text(), "10,00");
    EXPECT_EQ(w->Edit_Toplam->text(), "403,00");
    EXPECT_EQ(w->title(), " Satiş faturaları Listesi ");

    // The first date stays open; the last one keeps both invoices of 5 March and drops serial 13
    // of 1 April.
    typeDate(w->Tarihler.last, "31032026");
    EXPECT_EQ(column(g, "FATURASERINO"), (QStringList{"11", "12"}));
    // Returns join the sales instead of replacing them, and 90 of 6 March sorts after the 5th.
    QTest::mouseClick(w->CB_Iade, Qt::LeftButton);
    EXPECT_EQ(column(g, "FATURASERINO"), (QStringList{"11", "12", "90"}));
    EXPECT_EQ(w->title(), "31-03-2026  Satiş faturaları Listesi ");

    PdfTarget pdf(working.path());
    lists::ListWindow::setPrintTarget(&pdf);
    QTest::mouseClick(w->Btn_Yazdir, Qt::LeftButton);
    // An assertion that stops the test, since jobs()[0] is read next.
    ASSERT_EQ(pdf.jobs().size(), 1u);
    const QString text = pdfText(pdf.jobs()[0].path);
    for (const char* part : {"YEŞİL TARIM", "31-03-2026   Satiş faturaları Listesi", "Müşteri Adı", "Agro Kimya",
                             "Yuvarlama", "0,37", "35,40"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();

    // Neither kind: nothing.
    QTest::mouseClick(w->CB_Normal, Qt::LeftButton);
    // Both boxes were ticked by now, so these two clicks leave neither.
    QTest::mouseClick(w->CB_Iade, Qt::LeftButton);
    EXPECT_EQ(g.model->rowCount(), 0);
    EXPECT_EQ(w->Edit_Toplam->text(), "0,00");
}

TEST_F(SalesInvoiceListTest, ReturnsModeAndFourDecimals)
{
    // Written before the window is made, so the setting is there whenever the window reads it.
    QFile ini(QDir::current().filePath(QStringLiteral("PRINTER_SET.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[FATURA]\r\nVIRGUL=4\r\n");
    ini.close();
    auto* w = static_cast<TForm_SatisFaturaListesi*>(makeSatisFaturaListesi({2}));
    w->show();
    EXPECT_EQ(w->windowTitle(), "Firma İade Faturalar Listesi");
    EXPECT_EQ(column(w->grid(), "FATURASERINO"), QStringList{"90"});
    // 5.4 gets four decimals in the grid and in the totals box, while the invoice count stays a
    // plain whole number.
    EXPECT_EQ(column(w->grid(), "TOPLAMKDV"), QStringList{"5,4000"});
    EXPECT_EQ(w->Edit_Kdv->text(), "5,4000");
    EXPECT_EQ(w->Edit_Adet->text(), "1");
}

// No default printer: told in Turkish, and a PDF file offered in its
// place; "Hayır" prints nothing, "Evet" and a file name print into it.
TEST_F(SalesInvoiceListTest, PrintWithNoDefaultPrinterIsToldAndAPdfFileOffered)
{
    // With a default printer the window would have no reason to ask, so the messages below could
    // not be tested.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    testsupport::ModalWatchdog watchdog;
    auto* w = static_cast<TForm_SatisFaturaListesi*>(makeSatisFaturaListesi({1}));
    w->show();
    {
        // The inner block ends this responder before the one answering Yes is made, so that the
        // two never overlap.
        platform::ui::MessageResponder responder(platform::ui::MsgButton::No);
        QTest::mouseClick(w->Btn_Yazdir, Qt::LeftButton);
        ASSERT_EQ(responder.messages().size(), 1u);
        const platform::ui::Message& m = responder.messages()[0];
        EXPECT_EQ(m.kind, platform::ui::MsgKind::Confirmation);
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("Bu bilgisayarda varsayılan yazıcı seçilmemiş.")));
        EXPECT_TRUE(m.text.endsWith(QStringLiteral("Rapor bir PDF dosyasına yazdırılsın mı?")));
        EXPECT_TRUE(testsupport::englishWords(m.text).isEmpty()) << m.text.toStdString();
        // The Turkish text says it all: no line of the printing layer's own.
        EXPECT_TRUE(m.detail.isEmpty()) << m.detail.toStdString();
    }
    testsupport::TempDir dir;
    platform::ui::MessageResponder responder(platform::ui::MsgButton::Yes);
    // Set up before the click, because the click opens the file dialog and does not return until
    // it is closed. The lambda holds dir by reference, so dir has to outlive the click.
    testsupport::onNextModal([&](QWidget* modal) { testsupport::saveFileAs(modal, dir.path(), "faturalar"); });
    QTest::mouseClick(w->Btn_Yazdir, Qt::LeftButton);
    EXPECT_EQ(responder.messages().size(), 1u);
    // The name was typed without an ending, yet the file is found with .pdf. 13 is the serial of
    // the April invoice, listed because no dates are set.
    EXPECT_TRUE(pdfText(dir.file(QStringLiteral("faturalar.pdf"))).contains(QStringLiteral("13")));
}
