// The sales record card of one goods item, the daily purchase lines and the
// list of sales invoice lines beside their purchase lots, on small books:
// the goods chosen by number and barcode (and the messages when none is
// found), the walk-in row, the date range and its title, the group filter,
// totals and the print forms read back from their PDF.
#include "Books.h"
#include "DataModuleFixture.h"

#include "../platform/report/PdfText.h"
#include "platform/report/Painter.h"
#include "reports/Unit_Gunluk_mal_AlislarR.h"
#include "reports/Unit_IlceTarimListesi.h"
#include "reports/Unit_Mal_Satislar_Listesi.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

using namespace reports;
using platform::report::PdfTarget;

namespace {

// Fetches everything first, since a model that loads in steps counts only the rows it has so far.
// The values come back in row order, so each comparison also checks the sorting.
QStringList column(lists::ListGrid& g, const char* field)
{
    g.model->fetchAll();
    QStringList out;
    for (int row = 0; row < g.model->rowCount(); ++row)
        out << g.model->value(row, QString::fromLatin1(field)).toString();
    return out;
}

}  // namespace

// The fixture writes the master records only; each test adds its own sales or purchases through
// the helpers, so the expected rows and totals can be worked out from the test body alone.
class PlantProtectionListsTest : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        books::settings(db, {{"FIRMAADI", "YEŞİL TARIM"}});
        // Records are written in order of dependence: the goods need the firm's number, and the
        // sub-account needs the customer's.
        firma = books::firm(db, {{"RECORD_ID", 7}, {"ID", "F7"}, {"ADI", "Agro Kimya"}});
        ilac = goods(11, "Abamektin", "869001", firma, "İNSEKTİSİT", "SIVI");
        gubre = goods(12, "Üre", "869002", firma, "GÜBRE", "KATI");
        yetim = goods(13, "Firmasız", "869003", 999, "İNSEKTİSİT", "SIVI");   // no firm row
        ali = customer(31, "Ali", "Yılmaz");
        hesap = books::subAccount(db, {{"MUSTERIRECORDNO", ali}, {"ORTAK", "Kardeşi"}, {"BORCDEGERLENDIRMETIPI", 0},
                                       {"DONUM", 12.5}, {"KOMISYONCURECORDNO", QVariant()},
                                       {"DANISMANRECORDNO", QVariant()}});
    }

    void TearDown() override
    {
        lists::ListWindow::setPrintTarget(nullptr);
        DataModuleTest::TearDown();
    }

    // ID becomes "M11" for number 11, while the card is searched by typing plain 11, so a lookup
    // by the wrong column would show up.
    int goods(int no, const QString& adi, const QString& barkod, int firmaNo, const QString& grup1,
              const QString& grup2)
    {
        return books::goods(db, {{"RECORD_ID", no}, {"ID", QStringLiteral("M%1").arg(no)}, {"ADI", adi},
                                 {"BARKOD", barkod}, {"BIRIM", "LT"}, {"FIRMARECORDNO", firmaNo}, {"GRUP1", grup1},
                                 {"GRUP2", grup2}, {"SATISFIYATI1", 1.0}, {"SATISFIYATI2", 1.0},
                                 {"SATISFIYATI3", 1.0}, {"SATISFIYATI4", 1.0}});
    }

    // The fixed zeros give an eight-character ID only for two-digit numbers: 31 becomes 00000031.
    int customer(int no, const QString& adi, const QString& soyadi)
    {
        return books::customer(db, {{"RECORD_ID", no}, {"ID", QStringLiteral("000000%1").arg(no)}, {"ADI", adi},
                                    {"SOYADI", soyadi}});
    }

    // Writes a slip and its one line, tied together by the slip's number. A walk-in sale passes 0
    // for both customer and sub-account, and its aciklama then supplies the name shown in the
    // list. The goods item is fixed to ilac, and at a price of 1 the total equals the quantity. A
    // null QVariant as imal leaves the production date empty.
    void sale(int musteri, int ekHesap, const QDate& date, double adet, const QString& aciklama,
              const QVariant& imal)
    {
        const int fis = books::saleSlip(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekHesap},
                                             {"FISTARIHI", date}, {"INSERTDATE", date}, {"ACIKLAMA", aciklama}});
        books::saleLine(db, {{"SATISFISRECORDNO", fis}, {"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekHesap},
                             {"MALRECORDNO", ilac}, {"ISLEMTARIHI", date}, {"ADET", adet}, {"FIYAT", 1.0},
                             {"TOPLAM", adet}, {"ESKIFIYAT", 1.0}, {"ILKSATISFIYATI", 1.0}, {"SARZNUMARASI", "B-1"},
                             {"ZARARLI", "Yaprak biti"}, {"IMALTARIHI", imal}});
    }

    // Writes an invoice with a single line and returns the number of the line, not of the invoice,
    // because the draws on a lot refer to the line. The total is worked out here: 10 at 12.5 gives
    // 125.
    int purchase(int no, const QDate& date, int mal, double adet, double fiyat, const QString& sarz)
    {
        const int f = books::purchaseInvoice(db, {{"FATURANO", no}, {"FATURATARIHI", date}, {"FIRMARECORDNO", firma},
                                                  {"INSERTDATE", date}});
        return books::purchaseLine(db, {{"ALISFATURARECORDNO", f}, {"FIRMARECORDNO", firma}, {"MALRECORDNO", mal},
                                        {"FATURATARIHI", date}, {"ADET", adet}, {"FIYAT", fiyat}, {"NETFIYAT", fiyat},
                                        {"KDVORANI", 18.0}, {"TOPLAM", adet * fiyat}, {"IMALTARIHI", QDate(2026, 1, 2)},
                                        {"SONKULLANMATARIHI", QDate(2028, 1, 2)}, {"SARZNUMARASI", sarz}});
    }

    // Selecting the old text first makes the typing replace it; Return then starts the lookup, as
    // it would for a user.
    static void typeInto(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    int firma = 0, ilac = 0, gubre = 0, yetim = 0, ali = 0, hesap = 0;
};

TEST_F(PlantProtectionListsTest, SalesRecordCardByNumberBarcodeAndDates)
{
    const QDate today = QDate::currentDate();
    sale(ali, hesap, today, 3, "", QVariant());
    sale(ali, hesap, today.addDays(-10), 4, "", QDate(2026, 1, 2));
    sale(0, 0, today, 2, "Mehmet Bey", QVariant());   // walk-in

    auto* w = static_cast<TForm_Mal_Satislar_Listesi*>(makeMalSatislarListesi({}));
    w->show();
    EXPECT_EQ(w->windowTitle(), "e-vorn İlaç Satış Kayıt Kartı");
    typeInto(w->EDT_MAL, "11");
    EXPECT_EQ(w->ST_MALAD->text(), "Abamektin");
    EXPECT_EQ(w->ST_FIRMA->text(), "Agro Kimya");
    EXPECT_EQ(w->EDT_MALKODU->text(), "869001");
    lists::ListGrid& g = w->grid();
    EXPECT_EQ(column(g, "MUS_ADI"), (QStringList{"Ali Yılmaz", "Ali Yılmaz", "Mehmet Bey"}));
    // Sub-account 0 reads as a cash sale, while the customer's lines show the partner's name from
    // the sub-account.
    EXPECT_EQ(column(g, "ORT_AD"), (QStringList{"Kardeşi", "Kardeşi", "Peşin Satış"}));
    EXPECT_EQ(w->title(), "İlaç Satış Kayıt Kartı");
    // Read through data(), the text the cell displays, and not through value() by field name; with
    // no date to show only the separators remain.
    EXPECT_EQ(g.model->data(g.model->index(0, 9)).toString(), " / / ");

    // Today's lines only, and the title with the dates.
    QTest::mouseClick(w->Tarihler.check, Qt::LeftButton);
    // No date is typed after ticking the box: the range starts out as today to today. The sale of
    // 4 from ten days ago drops out, leaving 3 and 2.
    EXPECT_EQ(column(g, "ADET"), (QStringList{"3", "2"}));
    const QString d = today.toString(QStringLiteral("dd.MM.yy"));
    EXPECT_EQ(w->title(), d + " / " + d + " Tarihleri Arası İlaç Satış Kayıt Kartı");

    // Not found by number (a goods item without a firm row) or barcode: the
    // card keeps what it shows.
    typeInto(w->EDT_MAL, "13");
    typeInto(w->EDT_MALKODU, "yok");
    // Both messages are checked together, so their order must follow the order of the two lookups.
    EXPECT_EQ(testsupport::texts(answerOk),
              (QStringList{"İlgili Numarada Mal Kaydına Rastlanmadı", "İlgili barkodda Mal Kaydına Rastlanmadı"}));
    EXPECT_EQ(w->ST_MALAD->text(), "Abamektin");
    // By barcode.
    typeInto(w->EDT_MALKODU, "869002");
    EXPECT_EQ(w->ST_MALAD->text(), "Üre");
    EXPECT_EQ(w->EDT_MAL->text(), "12");
    // The lookup succeeds but the list is empty, since every sale here is of the other item; rows
    // left over from the previous item would be caught.
    EXPECT_EQ(g.model->rowCount(), 0);

    // Back to the item that has sales before printing. The date box is still ticked, which is why
    // the printed title carries the range.
    typeInto(w->EDT_MAL, "11");
    PdfTarget pdf(working.path());
    lists::ListWindow::setPrintTarget(&pdf);
    QTest::mouseClick(w->Btn_Yazdir, Qt::LeftButton);
    ASSERT_EQ(pdf.jobs().size(), 1u);
    const QString text = pdfText(pdf.jobs()[0].path);
    for (const char* part : {"YEŞİL TARIM", "Tarihleri Arası İlaç Satış Kayıt Kartı", "Mal No : 11", "Adı : Abamektin",
                             "Firma Adı : Agro Kimya", "Ali Yılmaz", "Mehmet Bey", "Yaprak biti", "SARZ NUMARASI"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
}

TEST_F(PlantProtectionListsTest, DailyPurchasesByGroupWithTotalsAndPrint)
{
    const QDate today = QDate::currentDate();
    purchase(501, today, ilac, 10, 12.5, "B-1");
    purchase(502, today, gubre, 4, 100, "G-1");
    // Yesterday's line has a large quantity, so that letting it in would be plain: 113 pieces
    // instead of 14.
    purchase(503, today.addDays(-1), ilac, 99, 1, "B-0");
    // The group names are stored before the window is made. A combo box that is not editable
    // ignores setCurrentText for a text missing from its list, and the filter would then stay
    // unset.
    books::groupName(db, "MALGRUP1", 1, "GÜBRE");
    books::groupName(db, "MALGRUP1", 2, "İNSEKTİSİT");

    auto* w = static_cast<TForm_GunlukMalAlislarR*>(makeGunlukMalAlislarR({}));
    w->show();
    EXPECT_EQ(w->windowTitle(), "Günlük Mal Alışlar Listesi");
    EXPECT_EQ(column(w->grid(), "MALAD"), (QStringList{"Abamektin", "Üre"}));
    EXPECT_EQ(w->Edit_Sayisi->text(), "2");
    // 10 × 12.5 + 4 × 100 = 525; the VAT rate of 18 on the lines adds nothing to it.
    EXPECT_EQ(w->Edit_GenelToplam->text(), "525,00");
    EXPECT_EQ(w->Edit_Adet->text(), "14");
    w->Grup1Sec->setCurrentText(QStringLiteral("GÜBRE"));
    EXPECT_EQ(column(w->grid(), "MALAD"), QStringList{"Üre"});
    EXPECT_EQ(w->Edit_GenelToplam->text(), "400,00");

    PdfTarget pdf(working.path());
    lists::ListWindow::setPrintTarget(&pdf);
    QTest::mouseClick(w->Btn_Yazdir, Qt::LeftButton);
    ASSERT_EQ(pdf.jobs().size(), 1u);
    const QString text = pdfText(pdf.jobs()[0].path);
    // The form prints the filtered list, so count and total are those of the one remaining line.
    for (const char* part : {"tarihleri arası mal alışlarının listesi", "Üre", "G-1", "Sayı : 1", "TOPLAM : 400,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
}

TEST_F(PlantProtectionListsTest, SaleLinesBesideTheirPurchaseLots)
{
    const int lot1 = purchase(601, {2026, 3, 1}, ilac, 10, 1, "L-1");
    const int lot2 = purchase(602, {2026, 3, 2}, ilac, 10, 1, "L-2");
    const QDate day(2026, 3, 5);
    const int fatura = books::invoice(db, {{"RECORD_CODE", 3}, {"FATURASERINO", 7001}, {"FATURATARIHI", day},
                                           {"INSERTDATE", day}, {"MUSTERIRECORDNO", ali}, {"MUSTERIADI", "Ali Yılmaz"}});
    // One sale line of 15, more than either lot of 10 holds, so it has to draw on both.
    const int kalem = books::invoiceLine(db, {{"RECORD_CODE", 3}, {"SATISFATURARECORDNO", fatura}, {"MUSTERIRECORDNO", ali},
                                              {"MALRECORDNO", ilac}, {"FATURATARIHI", day}, {"ADET", 15.0},
                                              {"FIYAT", 1.0}, {"KDVORANI", 18.0}, {"TOPLAM", 15.0}});
    // The draws tie the sale line to its lots: 10 from the first and 5 from the second make up the
    // 15 sold. Each draw becomes a row of the list.
    for (const auto& [lot, adet, sarz] : {std::tuple{lot1, 10.0, "L-1"}, std::tuple{lot2, 5.0, "L-2"}})
        books::purchaseDraw(db, {{"RECORD_CODE", 1}, {"SATISKALEMRECORDNO", kalem}, {"ALISKALEMRECORDNO", lot},
                                 {"MALRECORDNO", ilac}, {"ADET", adet}, {"FATURATARIHI", day},
                                 {"IMALTARIHI", QDate(2026, 1, 2)}, {"SONKULLANMATARIHI", QDate(2028, 1, 2)},
                                 {"SARZNUMARASI", QString::fromLatin1(sarz)}});

    // The menu command tests no right: a user without the plant-protection
    // right opens the list too.
    shell::setWindowFactory(shell::OpenerId::Action_IlceTarimListesi, &makeIlceTarimListesi);
    auto mainForm = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
    // The global is a plain pointer; ownership stays with the unique_ptr above.
    shell::MainForm = mainForm.get();
    grantOnly({"MESAJ_VER"});
    mainForm->open(shell::OpenerId::Action_IlceTarimListesi);
    EXPECT_TRUE(answerOk.messages().empty());
    // Stops the test here if no window was opened, before the pointer is used below.
    ASSERT_TRUE(Form_IlceTarimListesi);
    TForm_IlceTarimListesi* w = Form_IlceTarimListesi;
    EXPECT_EQ(w->windowTitle(), "İlçe Tarım Listesi");
    EXPECT_EQ(column(w->grid(), "SARZNUMARASI"), (QStringList{"L-1", "L-2"}));
    EXPECT_EQ(column(w->grid(), "FATURASERINO"), (QStringList{"7001", "7001"}));
    // The serial number repeats because both rows belong to one sales invoice, while FATURANO
    // comes from the purchase invoice of each lot.
    EXPECT_EQ(column(w->grid(), "FATURANO"), (QStringList{"601", "602"}));
    // Taken down in this order: the list goes while the main form still exists, then the global is
    // cleared so that it never points to a destroyed form, and only then is the form freed.
    delete w;
    shell::MainForm = nullptr;
    mainForm.reset();
    shell::clearWindowReferences();
}
