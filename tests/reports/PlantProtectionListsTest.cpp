// The sales record card of one goods item, the daily purchase lines and the
// list of sales invoice lines beside their purchase lots, on small books:
// the goods chosen by number and barcode (and the messages when none is
// found), the walk-in row, the date range and its title, the group filter,
// totals and the print forms read back from their PDF.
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

QStringList column(lists::ListGrid& g, const char* field)
{
    g.model->fetchAll();
    QStringList out;
    for (int row = 0; row < g.model->rowCount(); ++row)
        out << g.model->value(row, QString::fromLatin1(field)).toString();
    return out;
}

}  // namespace

class PlantProtectionListsTest : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        db.exec(QStringLiteral("UPDATE ZELPAPPOPTIONS SET FIRMAADI = 'YEŞİL TARIM'"));
        firma = db.insert("INSERT INTO FIRMA (RECORD_CODE, RECORD_ID, ID, ADI, ADRES, SEHIR) VALUES"
                          " (1, 7, 'F7', 'Agro Kimya', '', '')",
                          {});
        ilac = goods(11, "Abamektin", "869001", firma, "İNSEKTİSİT", "SIVI");
        gubre = goods(12, "Üre", "869002", firma, "GÜBRE", "KATI");
        yetim = goods(13, "Firmasız", "869003", 999, "İNSEKTİSİT", "SIVI");   // no firm row
        ali = customer(31, "Ali", "Yılmaz");
        hesap = db.insert("INSERT INTO EKHESAP (RECORD_CODE, MUSTERIRECORDNO, ORTAK, GRUP1, GRUP2,"
                          " SATISFIYATSEVIYESI, BORCDEGERLENDIRMETIPI, DONUM) VALUES (1, :M, 'Kardeşi', 'DOMATES',"
                          " '2026', 1, 0, 12.5)",
                          {{"M", ali}});
    }

    void TearDown() override
    {
        lists::ListWindow::setPrintTarget(nullptr);
        DataModuleTest::TearDown();
    }

    int goods(int no, const QString& adi, const QString& barkod, int firmaNo, const QString& grup1,
              const QString& grup2)
    {
        return db.insert("INSERT INTO MAL (RECORD_CODE, RECORD_ID, ID, ADI, BARKOD, BIRIM, FIRMARECORDNO, GRUP1, GRUP2,"
                         " KDVORANI, VADEFARKIORANI, KARORANI, KRITIKSEVIYE, SATISFIYATI1, SATISFIYATI2,"
                         " SATISFIYATI3, SATISFIYATI4, MALIYETTIPI, DEVIRMIKTARI, DEVIRMALIYETI,"
                         " DEVIRMIKTARIFATURASIZ, DEVIRMALIYETIFATURASIZ) VALUES (1, :NO, :ID, :ADI, :B, 'LT', :F,"
                         " :G1, :G2, 18, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0)",
                         {{"NO", no}, {"ID", QStringLiteral("M%1").arg(no)}, {"ADI", adi}, {"B", barkod},
                          {"F", firmaNo}, {"G1", grup1}, {"G2", grup2}});
    }

    int customer(int no, const QString& adi, const QString& soyadi)
    {
        return db.insert("INSERT INTO MUSTERI (RECORD_CODE, RECORD_ID, ID, SUBE, ADI, SOYADI, UNVAN, GRUP1, ADRES,"
                         " SEHIR, RISK, OZEL) VALUES (1, :NO, :ID, 'MERKEZ', :ADI, :SOYADI, '', '', '', '', 0, 0)",
                         {{"NO", no}, {"ID", QStringLiteral("000000%1").arg(no)}, {"ADI", adi}, {"SOYADI", soyadi}});
    }

    void sale(int musteri, int ekHesap, const QDate& date, double adet, const QString& aciklama,
              const QVariant& imal)
    {
        const int fis = db.insert("INSERT INTO SATISFIS (RECORD_CODE, MUSTERIRECORDNO, EKHESAPRECORDNO,"
                                  " KOMISYONCURECORDNO, FISTARIHI, INSERTDATE, USERADI, ACIKLAMA) VALUES (1, :M, :E,"
                                  " 0, :T, :T, 'TEST', :A)",
                                  {{"M", musteri}, {"E", ekHesap}, {"T", date}, {"A", aciklama}});
        db.insert("INSERT INTO SATISKALEM (RECORD_CODE, SATISFISRECORDNO, MUSTERIRECORDNO, EKHESAPRECORDNO,"
                  " KOMISYONCURECORDNO, MALRECORDNO, DEPORECORDNO, ISLEMTARIHI, SUBE, USERADI, ADET, FIYAT,"
                  " TOPLAM, ESKIFIYAT, ILKSATISFIYATI, IADEMIKTARI, FATURALANMISMALMIKTARI,"
                  " VADEFARKITOPLAMI, TAHSILATTOPLAMI, SARZNUMARASI, ZARARLI, IMALTARIHI)"
                  " VALUES (1, :FIS, :M, :E, 0, :MAL, 1, :T, 'MERKEZ', 'TEST', :ADET, 1, :ADET, 1, 1, 0, 0, 0, 0,"
                  " 'B-1', 'Yaprak biti', :IMAL)",
                  {{"FIS", fis}, {"M", musteri}, {"E", ekHesap}, {"MAL", ilac}, {"T", date}, {"ADET", adet},
                   {"IMAL", imal}});
    }

    int purchase(int no, const QDate& date, int mal, double adet, double fiyat, const QString& sarz)
    {
        const int f = db.insert("INSERT INTO ALISFATURA (RECORD_CODE, FATURANO, FATURATARIHI, FIRMARECORDNO, TOPLAM,"
                                " ISKONTO, KDV, GENELTOPLAM, ODENEN, MASRAF1ADI, MASRAF2ADI, MASRAF1MEBLAG,"
                                " MASRAF2MEBLAG, MASRAF1KDV, MASRAF2KDV, YUVARLAMA, INSERTDATE, USERADI) VALUES (1,"
                                " :NO, :T, :F, 0, 0, 0, 0, 0, '', '', 0, 0, 0, 0, 0, :T, 'TEST')",
                                {{"NO", no}, {"T", date}, {"F", firma}});
        return db.insert("INSERT INTO ALISKALEM (RECORD_CODE, ALISFATURARECORDNO, FIRMARECORDNO, MALRECORDNO,"
                         " DEPORECORDNO, FATURATARIHI, ADET, FIYAT, ISKONTO1, ISKONTO2, ISKONTO3, NETFIYAT, KDVORANI,"
                         " TOPLAM, IMALTARIHI, SONKULLANMATARIHI, SUBE, USERADI, SARZNUMARASI) VALUES (1, :FAT, :F,"
                         " :MAL, 1, :T, :ADET, :FIYAT, 0, 0, 0, :FIYAT, 18, :TOPLAM, '2026-01-02', '2028-01-02',"
                         " 'MERKEZ', 'TEST', :SARZ)",
                         {{"FAT", f}, {"F", firma}, {"MAL", mal}, {"T", date}, {"ADET", adet}, {"FIYAT", fiyat},
                          {"TOPLAM", adet * fiyat}, {"SARZ", sarz}});
    }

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
    EXPECT_EQ(column(g, "ORT_AD"), (QStringList{"Kardeşi", "Kardeşi", "Peşin Satış"}));
    EXPECT_EQ(w->title(), "İlaç Satış Kayıt Kartı");
    EXPECT_EQ(g.model->data(g.model->index(0, 9)).toString(), " / / ");

    // Today's lines only, and the title with the dates.
    QTest::mouseClick(w->Tarihler.check, Qt::LeftButton);
    EXPECT_EQ(column(g, "ADET"), (QStringList{"3", "2"}));
    const QString d = today.toString(QStringLiteral("dd.MM.yy"));
    EXPECT_EQ(w->title(), d + " / " + d + " Tarihleri Arası İlaç Satış Kayıt Kartı");

    // Not found by number (a goods item without a firm row) or barcode: the
    // card keeps what it shows.
    typeInto(w->EDT_MAL, "13");
    typeInto(w->EDT_MALKODU, "yok");
    EXPECT_EQ(testsupport::texts(answerOk),
              (QStringList{"İlgili Numarada Mal Kaydına Rastlanmadı", "İlgili barkodda Mal Kaydına Rastlanmadı"}));
    EXPECT_EQ(w->ST_MALAD->text(), "Abamektin");
    // By barcode.
    typeInto(w->EDT_MALKODU, "869002");
    EXPECT_EQ(w->ST_MALAD->text(), "Üre");
    EXPECT_EQ(w->EDT_MAL->text(), "12");
    EXPECT_EQ(g.model->rowCount(), 0);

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
    purchase(503, today.addDays(-1), ilac, 99, 1, "B-0");
    db.insert("INSERT INTO MALGRUP1 (RECORD_CODE, RECORD_ID, ADI) VALUES (1, 1, 'GÜBRE')", {});
    db.insert("INSERT INTO MALGRUP1 (RECORD_CODE, RECORD_ID, ADI) VALUES (1, 2, 'İNSEKTİSİT')", {});

    auto* w = static_cast<TForm_GunlukMalAlislarR*>(makeGunlukMalAlislarR({}));
    w->show();
    EXPECT_EQ(w->windowTitle(), "Günlük Mal Alışlar Listesi");
    EXPECT_EQ(column(w->grid(), "MALAD"), (QStringList{"Abamektin", "Üre"}));
    EXPECT_EQ(w->Edit_Sayisi->text(), "2");
    EXPECT_EQ(w->Edit_GenelToplam->text(), "525,00");
    EXPECT_EQ(w->Edit_Adet->text(), "14,00");
    w->Grup1Sec->setCurrentText(QStringLiteral("GÜBRE"));
    EXPECT_EQ(column(w->grid(), "MALAD"), QStringList{"Üre"});
    EXPECT_EQ(w->Edit_GenelToplam->text(), "400,00");

    PdfTarget pdf(working.path());
    lists::ListWindow::setPrintTarget(&pdf);
    QTest::mouseClick(w->Btn_Yazdir, Qt::LeftButton);
    ASSERT_EQ(pdf.jobs().size(), 1u);
    const QString text = pdfText(pdf.jobs()[0].path);
    for (const char* part : {"tarihleri arası mal alışlarının listesi", "Üre", "G-1", "Sayı : 1", "TOPLAM : 400,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
}

TEST_F(PlantProtectionListsTest, SaleLinesBesideTheirPurchaseLots)
{
    const int lot1 = purchase(601, {2026, 3, 1}, ilac, 10, 1, "L-1");
    const int lot2 = purchase(602, {2026, 3, 2}, ilac, 10, 1, "L-2");
    const int fatura = db.insert(
        "INSERT INTO SATISFATURA (RECORD_CODE, FATURASERINO, FATURATARIHI, INSERTDATE, MUSTERIRECORDNO, MUSTERIADI,"
        " MUSTERIBABAADI, MUSTERICIFTCIBELGENO, MUSTERIADRESI, MUSTERIILCE, MUSTERISEHIR, MUSTERIVERGIDAIRESI,"
        " MUSTERIVERGINO, TOPLAM, ISKONTOTOPLAM, TOPLAMKDV, GENELTOPLAM, YUVARLAMA, USERADI) VALUES (3, 7001,"
        " '2026-03-05', '2026-03-05', :M, 'Ali Yılmaz', '', '', '', '', '', '', '', 0, 0, 0, 0, 0, 'TEST')",
        {{"M", ali}});
    const int kalem = db.insert("INSERT INTO SATISFATURAKALEM (RECORD_CODE, SATISFATURARECORDNO, MUSTERIRECORDNO,"
                                " MALRECORDNO, FATURATARIHI, ADET, FIYAT, ISKONTO1, ISKONTO2, KDVORANI, TOPLAM, SUBE,"
                                " USERADI) VALUES (3, :F, :M, :MAL, '2026-03-05', 15, 1, 0, 0, 18, 15, 'MERKEZ',"
                                " 'TEST')",
                                {{"F", fatura}, {"M", ali}, {"MAL", ilac}});
    for (const auto& [lot, adet, sarz] : {std::tuple{lot1, 10.0, "L-1"}, std::tuple{lot2, 5.0, "L-2"}})
        db.insert("INSERT INTO ALISSATISKALEM (RECORD_CODE, SATISKALEMRECORDNO, ALISKALEMRECORDNO, MALRECORDNO, ADET,"
                  " FATURATARIHI, IMALTARIHI, SONKULLANMATARIHI, ONAY, USERADI, SARZNUMARASI) VALUES (1, :K, :A, :MAL,"
                  " :ADET, '2026-03-05', '2026-01-02', '2028-01-02', 1, 'TEST', :S)",
                  {{"K", kalem}, {"A", lot}, {"MAL", ilac}, {"ADET", adet}, {"S", QString::fromLatin1(sarz)}});

    // Without the plant-protection right the menu command refuses, with it
    // the list opens.
    shell::setWindowFactory(shell::OpenerId::Action_IlceTarimListesi, &makeIlceTarimListesi);
    auto mainForm = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
    shell::MainForm = mainForm.get();
    grantOnly({"MESAJ_VER"});
    mainForm->open(shell::OpenerId::Action_IlceTarimListesi);
    EXPECT_FALSE(Form_IlceTarimListesi);
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{"İlçe Tarım Listesini Görme Hakkınız Verilmemiştir."});
    grantOnly({"MESAJ_VER", "GENEL_ILCE_TAR"});
    mainForm->open(shell::OpenerId::Action_IlceTarimListesi);
    ASSERT_TRUE(Form_IlceTarimListesi);
    TForm_IlceTarimListesi* w = Form_IlceTarimListesi;
    EXPECT_EQ(w->windowTitle(), "İlçe Tarım Listesi");
    EXPECT_EQ(column(w->grid(), "SARZNUMARASI"), (QStringList{"L-1", "L-2"}));
    EXPECT_EQ(column(w->grid(), "FATURASERINO"), (QStringList{"7001", "7001"}));
    EXPECT_EQ(column(w->grid(), "FATURANO"), (QStringList{"601", "602"}));
    delete w;
    shell::MainForm = nullptr;
    mainForm.reset();
    shell::clearWindowReferences();
}
