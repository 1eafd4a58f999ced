// The sales invoice entry as a user drives it: a line typed by hand with its
// net price, discount and totals, VIRGUL 4 with whole-lira rounding, the
// automatic run behind its opener (pull, save, print, close), the save of a
// typed invoice by F2, refused checks with their focus, a duplicate serial
// and a failed write that keeps the entry.
#include "SalesTest.h"

#include "platform/ini/IniFile.h"
#include "platform/ui/LineGrid.h"
#include "details/engine/MusteriFigures.h"
#include "documents/engine/SlipPrintReads.h"
#include "documents/ui/MusteriSearch.h"
#include "reports/engine/VatReport.h"
#include "sales/SalesWindows.h"
#include "documents/ui/SatisFaturasiPrinter.h"
#include "sales/Unit_FaturaliSatis.h"
#include "sales/Unit_SatisFaturaQR.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>

// The cases of this file and their helpers, apart from the other files
// of the batch they are compiled in.
namespace faturali_satis_test {

using namespace sales;
using platform::ui::LineGrid;
using W = TForm_FaturaliSatis;

class FaturaliSatisTest : public SalesTest {
protected:
    void seed() override
    {
        musteri = customer();
        ek = ekHesap(musteri);
        ilac = goods({.adi = "İLAÇ", .barkod = "869001", .f1 = 118});
    }

    void TearDown() override
    {
        shell::setOpenerWatcher({});
        documents::setSatisFaturasiPrinter({});
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::MainForm = nullptr;
        mainForm.reset();
        shell::clearWindowReferences();
        SalesTest::TearDown();
    }

    void printerIni(const QByteArray& text)
    {
        QFile f(QDir::current().filePath(QStringLiteral("PRINTER_SET.INI")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[FATURA]\r\n" + text);
    }

    void mainWindow()
    {
        mainForm = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
        shell::MainForm = mainForm.get();
        shell::setOpenerWatcher([this](shell::OpenerId id, const QVariantList& args) {
            openers.push_back({id, args});
        });
    }

    W* open(int customerNo)
    {
        mainWindow();
        w = static_cast<W*>(makeFaturaliSatis({customerNo, 0}));
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        w->CB_STOK->setChecked(false);   // no stock warnings while lines are typed
        grid = w->SG_SATISKALEM;
        return w;
    }

    // Types into a cell and presses Enter in its editor.
    void type(int line, int col, const QString& text)
    {
        grid->moveTo(line, col);
        QTest::keyClick(grid, text.at(0).toLatin1());
        ASSERT_TRUE(grid->editorOpen()) << text.toStdString();
        grid->setEditorText(text);
        QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
    }
    std::pair<int, int> cursor() const { return {grid->currentLine(), grid->currentCol()}; }
    QStringList totalTexts() const
    {
        return {w->ST_Toplam->text(), w->ST_Iskonto->text(), w->ST_KDV->text(), w->ST_Yuvarlama->text(),
                w->ST_GenelToplam->text()};
    }

    int invoice(int seri, const QDate& tarih, int kind = 3)
    {
        return books::invoice(db, {{"RECORD_CODE", kind}, {"FATURASERINO", seri}, {"FATURATARIHI", tarih},
                                   {"INSERTDATE", tarih}, {"MUSTERIADI", "Eski"}, {"MUSTERIBABAADI", " "},
                                   {"MUSTERICIFTCIBELGENO", " "}, {"MUSTERIADRESI", "Adres"}, {"MUSTERIILCE", " "},
                                   {"MUSTERISEHIR", "ANTALYA"}, {"MUSTERIVERGIDAIRESI", " "}, {"MUSTERIVERGINO", " "},
                                   {"TOPLAM", 10.0}, {"GENELTOPLAM", 10.0}, {"USERADI", "AYŞE"}});
    }

    int musteri = 0, ek = 0, ilac = 0;
    std::unique_ptr<shell::TMainForm> mainForm;
    QPointer<W> w;
    LineGrid* grid = nullptr;
    std::vector<std::pair<shell::OpenerId, QVariantList>> openers;
};

TEST_F(FaturaliSatisTest, TypedLineGivesTheNetPriceDiscountAndTotalsAndTheChoicesAreKeptOnClose)
{
    printerIni("fiyat=1. Fiyat\r\n");
    QFile kdv(QDir::current().filePath(QStringLiteral("Fatura.ZELP")));
    ASSERT_TRUE(kdv.open(QIODevice::WriteOnly));
    kdv.write(QByteArray(1, 1));
    kdv.close();
    open(musteri);

    EXPECT_EQ(w->windowTitle(), "Fatura Satış");
    EXPECT_EQ(w->Edit_Adi->text(), "Ali Çiftçi");
    // The code box shows a whole code of eight wide letters at the window's own size.
    EXPECT_GE(w->Edit_Kodu->width(), w->Edit_Kodu->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWW")) + 8);
    EXPECT_EQ(w->CB_Sehir->currentText(), "ANTALYA");
    EXPECT_EQ(w->ST_SonFaturaTarih->text(), "İlk Fatura");
    EXPECT_EQ(w->Edit_FaturaNo->text(), "0");
    EXPECT_EQ(w->ST_ToplamFatura->text(), "0");
    EXPECT_EQ(w->BT_MALLAR->text(), "(0) Müşteri Malları");
    EXPECT_TRUE(w->CB_KDV->isChecked());
    EXPECT_EQ(w->CB_FTY->currentText(), "1. Fiyat");
    EXPECT_FALSE(w->ST_Yuvarlama->isVisible());   // rounding is off ("Yok")
    EXPECT_EQ(grid->lineCount(), 48);
    EXPECT_EQ(grid->horizontalHeaderItem(W::ColIsk)->text(), " Isk ");

    // 118 with VAT 18 inside is 100 net; three of them less 10 %.
    type(1, W::ColBarkod, "869001");
    EXPECT_DOUBLE_EQ(w->lines()[1].fiyat, 100.0);
    EXPECT_EQ(cursor(), std::make_pair(1, int(W::ColAdet)));
    type(1, W::ColAdet, "3");
    EXPECT_EQ(cursor(), std::make_pair(1, int(W::ColIsk)));
    type(1, W::ColIsk, "10");
    EXPECT_EQ(cursor(), std::make_pair(1, int(W::ColFiyat)));
    EXPECT_EQ(grid->cellText(1, W::ColAdi), QStringLiteral("İLAÇ").leftJustified(24));
    EXPECT_EQ(grid->cellText(1, W::ColKdv).trimmed(), "18");
    EXPECT_EQ(grid->cellText(1, W::ColFiyat).trimmed(), "100");
    EXPECT_EQ(grid->cellText(1, W::ColTutar).trimmed(), "300,0000");
    EXPECT_EQ(totalTexts(), (QStringList{"300,00", "30,00", "48,60", "0,00", "318,60"}));

    // A typed price is made net too and the cursor goes to the next line.
    type(1, W::ColFiyat, "59");
    EXPECT_DOUBLE_EQ(w->lines()[1].fiyat, 50.0);
    EXPECT_EQ(cursor(), std::make_pair(2, int(W::ColBarkod)));
    EXPECT_EQ(totalTexts(), (QStringList{"150,00", "15,00", "24,30", "0,00", "159,30"}));

    // A discount of 0 takes the default discount; a read-only column beeps.
    w->Edit_ISK->setText("5");
    type(1, W::ColIsk, "0");
    EXPECT_DOUBLE_EQ(w->lines()[1].iskonto, 5.0);
    const int beeps = grid->beepCount();
    grid->moveTo(1, W::ColKdv);
    QTest::keyClick(grid, '4');
    grid->moveTo(2, W::ColAdet);   // no goods on line 2
    QTest::keyClick(grid, '4');
    EXPECT_EQ(grid->beepCount(), beeps + 2);

    // Backspace empties the line.
    grid->moveTo(1, W::ColAdi);
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_FALSE(w->lines()[1].hasGoods());
    EXPECT_EQ(grid->cellText(1, W::ColBarkod), "");
    EXPECT_EQ(totalTexts().last(), "0,00");

    w->CB_KDV->setChecked(false);
    w->CB_TAHSILAT->setChecked(true);
    w->CB_FTY->setCurrentIndex(3);
    w->close();
    ASSERT_TRUE(kdv.open(QIODevice::ReadOnly));
    EXPECT_EQ(kdv.readAll(), QByteArray(1, 0));
    platform::ini::IniFile ini(QDir::current().filePath(QStringLiteral("PRINTER_SET.INI")));
    EXPECT_EQ(ini.readString("FATURA", "fiyat", ""), "3. Fiyat");
    EXPECT_EQ(ini.readString("FATURA", "TAHSILAT_DURUM", ""), "1");
}

class FaturaliSatisVirgulTest : public FaturaliSatisTest {
protected:
    FaturaliSatisVirgulTest() { m_ini = "Yuvarlama=VAR\r\n"; }
};

TEST_F(FaturaliSatisVirgulTest, FourDecimalsAndTheGrandTotalInWholeLira)
{
    printerIni("VIRGUL=4\r\n");
    open(musteri);
    EXPECT_TRUE(w->ST_Yuvarlama->isVisible());
    type(1, W::ColKodu, db.scalar(QStringLiteral("SELECT ID FROM MAL WHERE RECORD_NO = %1").arg(ilac)).toString());
    EXPECT_DOUBLE_EQ(w->lines()[1].fiyat, 0.0);   // "Normal Fiyat": priced by hand
    type(1, W::ColAdet, "2");
    type(1, W::ColFiyat, "5,20005");
    // 10.4001 + VAT 1.8720 = 12.2721: 12 shown, 0.2721 rounded away.
    EXPECT_EQ(grid->cellText(1, W::ColTutar).trimmed(), "10,4001");
    EXPECT_EQ(totalTexts(), (QStringList{"10,4001", "0,0000", "1,8720", "0,2721", "12,0000"}));
    EXPECT_EQ(w->totals().yuvarlamaKurus(), 27);
}

TEST_F(FaturaliSatisTest, AutomaticRunPullsTheCustomersOpenSaleLinesSavesPrintsAndCloses)
{
    const int bos = goods({.adi = "STOKSUZ", .barkod = "869009"});
    purchase(ilac, "S1", 5, {2025, 1, 1}, {2027, 1, 1});
    invoice(41, QDate::currentDate().addDays(-1));
    const int acik = saleLine(musteri, ek, ilac, 236, 0);
    const int stoksuz = saleLine(musteri, ek, bos, 50, 0);   // more than its invoiced stock: left out
    const int kasa = saleLine(musteri, ek, ilac, 118, 0);    // went to the cash register
    books::set(db, "SATISKALEM", kasa, {{"FATURA_KALEM_RECORD_NO", -2}});
    const int baska = saleLine(customer(), 0, ilac, 118, 0);   // another customer's

    mainWindow();
    registerSalesWindows();
    std::vector<int> printed;
    documents::setSatisFaturasiPrinter([&](int no) { printed.push_back(no); });
    mainForm->open(shell::OpenerId::ShowFaturaliSatis, {musteri, 1});   // modal: returns when the window has closed

    const int no = db.scalar("SELECT MAX(RECORD_NO) FROM SATISFATURA").toInt();
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{documents::invoiceSavedText(no)});
    EXPECT_EQ(printed, std::vector<int>{no});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT FATURASERINO FROM SATISFATURA WHERE RECORD_NO = %1").arg(no)).toInt(), 42);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT GENELTOPLAM FROM SATISFATURA WHERE RECORD_NO = %1").arg(no))
                         .toDouble(),
                     236.0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MUSTERIADI FROM SATISFATURA WHERE RECORD_NO = %1").arg(no)).toString(),
              "Ali Çiftçi");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SATISFATURAKALEM WHERE SATISFATURARECORDNO = %1").arg(no))
                  .toInt(),
              1);
    EXPECT_DOUBLE_EQ(
        db.scalar(QStringLiteral("SELECT FIYAT FROM SATISFATURAKALEM WHERE SATISFATURARECORDNO = %1").arg(no)).toDouble(),
        200.0);
    const auto mark = [&](int line) {
        return db.scalar(QStringLiteral("SELECT FATURA_KALEM_RECORD_NO FROM SATISKALEM WHERE RECORD_NO = %1").arg(line));
    };
    EXPECT_EQ(mark(acik).toInt(), 42);
    EXPECT_TRUE(mark(stoksuz).isNull());
    EXPECT_EQ(mark(kasa).toInt(), -2);
    EXPECT_TRUE(mark(baska).isNull());
    EXPECT_DOUBLE_EQ(db.scalar("SELECT SUM(ADET) FROM ALISSATISKALEM").toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(db.scalar("SELECT FATURALANANMIKTAR FROM ALISKALEM").toDouble(), 1.0);
}

class FaturaliSatisKurusTest : public FaturaliSatisTest {
protected:
    FaturaliSatisKurusTest() { m_ini = "Yuvarlama=YOK\r\n"; }
};

// An invoice of three slip lines, one of 0,045 kg at a net 7,77 with 10 %
// VAT (0,34965): each line's VAT is its net as shown, in cents, times its
// rate (0,35 x 10 % = 0,035, VAT 0,04; of the unrounded 0,34965 it would
// be 0,03), and the invoice's net, VAT and total are the sums of its lines
// (833,33 + 0,35 + 750,00; 166,67 + 0,04 + 150,00), alike in the invoice,
// its print, the customer's figures and the VAT report.
TEST_F(FaturaliSatisKurusTest, ALinesVatIsItsNetAsShownTimesItsRateEverywhere)
{
    const int gubre = goods({.adi = "GÜBRE", .barkod = "869002"});
    const int tohum = goods({.adi = "TOHUM", .barkod = "869003"});
    books::set(db, "MAL", ilac, {{"KDVORANI", 20.0}});
    books::set(db, "MAL", gubre, {{"KDVORANI", 10.0}});
    books::set(db, "MAL", tohum, {{"KDVORANI", 20.0}});
    for (int mal : {ilac, gubre, tohum})
        purchase(mal, "S1", 5, {2025, 1, 1}, {2027, 1, 1});
    invoice(41, QDate::currentDate().addDays(-1));
    saleLine(musteri, ek, ilac, 1000, 0);
    const int kg = saleLine(musteri, ek, gubre, 0.38, 0);
    books::set(db, "SATISKALEM", kg, {{"ADET", 0.045}, {"FIYAT", 8.547}});   // net 7,77
    saleLine(musteri, ek, tohum, 900, 0);

    mainWindow();
    registerSalesWindows();
    documents::setSatisFaturasiPrinter([](int) {});
    mainForm->open(shell::OpenerId::ShowFaturaliSatis, {musteri, 1});
    const int no = db.scalar("SELECT MAX(RECORD_NO) FROM SATISFATURA").toInt();
    ASSERT_EQ(testsupport::texts(answerOk), QStringList{documents::invoiceSavedText(no)});
    const auto cents = [&](const char* column) {
        return db.scalar(QStringLiteral("SELECT KURUS(%1) FROM SATISFATURA WHERE RECORD_NO = %2")
                             .arg(QLatin1String(column)).arg(no))
            .toLongLong();
    };
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT FIYAT FROM SATISFATURAKALEM WHERE MALRECORDNO = %1").arg(gubre))
                         .toDouble(), 7.77);
    EXPECT_EQ(cents("TOPLAM"), 158368);
    EXPECT_EQ(cents("TOPLAMKDV"), 31671);
    EXPECT_EQ(cents("GENELTOPLAM"), 190039);

    // The print's VAT by rate, from the stored lines.
    platform::db::ReadHandle reader = dm->ReadTransaction();
    const auto kdv = kdvBreakdown(documents::readInvoiceLines(reader, no), QStringLiteral("SATISFATURAKALEM."));
    ASSERT_EQ(kdv.size(), 2u);
    const auto rate = [&](double oran) {
        return *std::find_if(kdv.begin(), kdv.end(), [oran](const KdvRow& k) { return k.KDVORAN == oran; });
    };
    EXPECT_NEAR(rate(20).KDVTOPLAM, 1583.33, 1e-9);
    EXPECT_NEAR(rate(20).KDV, 316.67, 1e-9);
    EXPECT_NEAR(rate(10).KDVTOPLAM, 0.35, 1e-9);
    EXPECT_NEAR(rate(10).KDV, 0.04, 1e-9);
    EXPECT_TRUE(kdvTexts(kdv, 2)[2].contains("% 10 =   0,04 ")) << kdvTexts(kdv, 2)[2].toStdString();

    // The customer's figures.
    const details::MusteriFigures f = details::readMusteriFigures(reader, musteri);
    EXPECT_NEAR(f.faturaMatrah, 1583.68, 1e-9);
    EXPECT_NEAR(f.faturaKdv, 316.71, 1e-9);
    EXPECT_NEAR(f.faturaToplam, 1900.39, 1e-9);

    // The VAT report's sales.
    const reports::KdvRaporu r = reports::readKdvRaporu(reader, QDate::currentDate(), QDate::currentDate(), 0, false);
    const auto ten = std::find_if(r.rows.begin(), r.rows.end(), [](const reports::KdvSatiri& k) { return k.Oran == 10; });
    ASSERT_NE(ten, r.rows.end());
    EXPECT_NEAR(ten->SatisMatrah, 0.35, 1e-9);
    EXPECT_NEAR(ten->SatisKDV, 0.04, 1e-9);
    EXPECT_NEAR(r.totals.SatisMatrah, 1583.68, 1e-9);
    EXPECT_NEAR(r.totals.SatisKDV, 316.71, 1e-9);
}

TEST_F(FaturaliSatisTest, AutomaticRunWithoutOpenLinesRefusesAndClosesWithoutAnInvoice)
{
    invoice(41, QDate::currentDate());
    mainWindow();
    registerSalesWindows();
    mainForm->open(shell::OpenerId::ShowFaturaliSatis, {musteri, 1});
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{documents::kKalemYokFatura});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SATISFATURA").toInt(), 1);
}

TEST_F(FaturaliSatisTest, F2SavesATypedInvoiceAndPrintsItTheRightButtonSavesWithoutPrint)
{
    purchase(ilac, "S1", 2, {2025, 1, 1}, {2026, 6, 1});
    purchase(ilac, "S2", 10, {2025, 1, 1}, {2027, 6, 1});
    invoice(41, QDate::currentDate());
    std::vector<int> printed;
    documents::setSatisFaturasiPrinter([&](int no) { printed.push_back(no); });
    open(musteri);
    // The name lookup, opened with a blank.
    grid->moveTo(1, W::ColAdi);
    QTest::keyClick(grid, Qt::Key_Space);
    ASSERT_TRUE(grid->editorOpen());
    grid->setEditorText(QStringLiteral("İL"));
    QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
    ASSERT_EQ(w->lines()[1].goods.RECORD_NO, ilac);
    type(1, W::ColAdet, "3");
    type(1, W::ColFiyat, "10");
    w->CB_Ilce->setEditText("KUMLUCA");
    QTest::keyClick(w, Qt::Key_F2);

    const int no = db.scalar("SELECT MAX(RECORD_NO) FROM SATISFATURA").toInt();
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{documents::invoiceSavedText(no)});
    EXPECT_EQ(printed, std::vector<int>{no});
    const auto head = [&](const char* column) {
        return db.scalar(QStringLiteral("SELECT %1 FROM SATISFATURA WHERE RECORD_NO = %2").arg(column).arg(no));
    };
    EXPECT_EQ(head("FATURASERINO").toInt(), 42);
    EXPECT_EQ(head("MUSTERIRECORDNO").toInt(), musteri);
    EXPECT_EQ(head("MUSTERIILCE").toString(), "KUMLUCA");
    EXPECT_EQ(head("MUSTERIVERGINO").toString(), " ");
    EXPECT_EQ(head("USERADI").toString(), data::CurrentUser);
    EXPECT_DOUBLE_EQ(head("TOPLAM").toDouble(), 30.0);
    EXPECT_DOUBLE_EQ(head("TOPLAMKDV").toDouble(), 5.4);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SUBE FROM SATISFATURAKALEM WHERE SATISFATURARECORDNO = %1").arg(no))
                  .toString(),
              "MERKEZ");
    // FIFO by expiry: 2 from the first purchase line, 1 from the second.
    EXPECT_EQ(db.scalar("SELECT LIST(CAST(ADET AS INTEGER), ';') FROM (SELECT ADET FROM ALISSATISKALEM"
                        " ORDER BY SONKULLANMATARIHI)")
                  .toString(),
              "2;1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());

    // The right button saves the next one without printing.
    answerOk.clear();
    open(musteri);
    type(1, W::ColBarkod, "869001");
    type(1, W::ColAdet, "1");
    type(1, W::ColFiyat, "10");
    QTest::mouseClick(w->BitBtn1, Qt::RightButton);
    EXPECT_EQ(db.scalar("SELECT MAX(FATURASERINO) FROM SATISFATURA").toInt(), 43);
    EXPECT_EQ(printed.size(), 1u);
    EXPECT_EQ(testsupport::texts(answerOk).size(), 1);
}

// A customer whose name and surname fill their 24 characters each: the name
// box shows the 48 the invoice holds, and the invoice is saved.
TEST_F(FaturaliSatisTest, ACustomerWithAFullLengthNameIsInvoiced)
{
    const QString adi(24, QChar(u'Ş')), soyadi(24, QChar(u'Ç'));
    books::set(db, "MUSTERI", musteri, {{"ADI", adi}, {"SOYADI", soyadi}});
    purchase(ilac, "S1", 10, {2025, 1, 1}, {2027, 6, 1});
    invoice(41, QDate::currentDate());
    documents::setSatisFaturasiPrinter([](int) {});
    open(musteri);
    const QString name = (adi + u' ' + soyadi).left(48);
    EXPECT_EQ(w->Edit_Adi->text(), name);
    type(1, W::ColBarkod, "869001");
    type(1, W::ColAdet, "1");
    type(1, W::ColFiyat, "10");
    QTest::keyClick(w, Qt::Key_F2);
    const int no = db.scalar("SELECT MAX(RECORD_NO) FROM SATISFATURA").toInt();
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{documents::invoiceSavedText(no)});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MUSTERIADI FROM SATISFATURA WHERE RECORD_NO = %1").arg(no)).toString(),
              name);
}

TEST_F(FaturaliSatisTest, RefusedChecksKeepTheWindowWithTheFocusOnTheFieldAtFault)
{
    invoice(41, QDate::currentDate());
    open(0);   // a buyer without a customer record
    EXPECT_EQ(w->Edit_No->text(), "PEŞİN");
    EXPECT_EQ(w->Edit_Kodu->text(), "PEŞİN");
    EXPECT_FALSE(w->BT_MALLAR->isVisible());
    EXPECT_FALSE(w->ST_ToplamFatura->isEnabled());
    EXPECT_FALSE(w->Action_Detay->isEnabled());

    type(1, W::ColBarkod, "869001");
    type(1, W::ColFiyat, "10");   // no quantity
    w->Edit_Adres->setText("Köy");
    w->CB_Sehir->setEditText("ANTALYA");
    w->Action_Kaydet->trigger();
    // A line of goods without quantity is told by its line, not as no
    // lines: the header's first fault, then the line's.
    EXPECT_EQ(testsupport::texts(answerOk), (QStringList{kMusteriAdiGerekli, documents::kAdetSifir}));
    EXPECT_EQ(cursor(), std::make_pair(1, int(W::ColAdet)));
    EXPECT_EQ(QApplication::focusWidget(), grid);

    answerOk.clear();
    type(1, W::ColAdet, "1");
    w->Action_Kaydet->trigger();   // now the name is missing
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{kMusteriAdiGerekli});
    EXPECT_EQ(QApplication::focusWidget(), w->Edit_Adi);
    EXPECT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SATISFATURA").toInt(), 1);
}

TEST_F(FaturaliSatisTest, DuplicateSerialWarnsAndLinesInvoicedMeanwhileAreToldAndKept)
{
    invoice(41, QDate::currentDate(), 5);   // a supplier return's serial counts too
    purchase(ilac, "S1", 5, {2025, 1, 1}, {2027, 1, 1});
    saleLine(musteri, ek, ilac, 118, 118);
    open(musteri);
    EXPECT_EQ(w->BT_MALLAR->text(), "(1) Müşteri Malları");

    answerOk.clear();
    w->Edit_FaturaNo->clear();
    QTest::keyClicks(w->Edit_FaturaNo, "41");
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{documents::kSeriNoMevcut});
    EXPECT_EQ(QApplication::focusWidget(), w->Edit_FaturaNo);

    // Pulled, but invoiced by another clerk before the save: told so,
    // nothing is written and the lines stay.
    w->Edit_FaturaNo->setText("50");
    w->BT_MALLAR->click();
    ASSERT_TRUE(w->lines()[1].hasGoods());
    EXPECT_FALSE(w->BT_MALLAR->isEnabled());
    db.exec("UPDATE SATISKALEM SET FATURA_KALEM_RECORD_NO = 7");
    answerOk.clear();
    w->Action_Kaydet->trigger();
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{documents::kSatisKalemiFaturalanmis});
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->lines()[1].hasGoods());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SATISFATURA").toInt(), 1);
}

TEST_F(FaturaliSatisTest, EnterInTheDueDateOpensTheGridAndTheLineShowsItsStockCostAndWarnings)
{
    purchase(ilac, "S1", 2, {2025, 1, 1}, {2027, 1, 1});
    const int bos = goods({.adi = "STOKSUZ", .barkod = "869009"});
    open(musteri);
    w->CB_STOK->setChecked(true);
    w->EDT_VADE->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(cursor(), std::make_pair(1, int(W::ColBarkod)));
    ASSERT_TRUE(grid->editorOpen());
    grid->setEditorText("869009");
    answerOk.clear();
    QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
    EXPECT_EQ(w->lines()[1].goods.RECORD_NO, bos);
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{"Mevcut Stok Mikatrınız Sıfır Satış YAPAMAZSINIZ ?"});
    EXPECT_EQ(w->ST_Stok->text(), "0");

    // Two in stock, three on the line.
    answerOk.clear();
    type(2, W::ColBarkod, "869001");
    type(2, W::ColAdet, "3");
    EXPECT_EQ(w->ST_Stok->text(), "2");
    EXPECT_NE(w->ST_Maliyet->text(), "0");
    EXPECT_EQ(testsupport::texts(answerOk).last(),
              "Bu maldan satış yapmakta olduğunuz miktar ile \r\nStok seviyeniz Aşılmaktadır.\n\rBu nedenle Satış "
              "YAPAMAZSINIZ ?");
    grid->moveTo(3, W::ColBarkod);   // an empty line
    EXPECT_EQ(w->ST_Stok->text(), "0");
    EXPECT_EQ(w->ST_Maliyet->text(), "0");
}

// The customer's invoice total is money in the invoice's decimals: two by
// default, four with VIRGUL=4.
TEST_F(FaturaliSatisTest, TheCustomersInvoiceTotalShowsInTheInvoicesDecimals)
{
    const int prior = invoice(41, QDate::currentDate().addDays(-1));
    books::set(db, "SATISFATURA", prior, {{"MUSTERIRECORDNO", musteri}, {"GENELTOPLAM", 177.0}});
    open(musteri);
    EXPECT_EQ(w->ST_ToplamFatura->text(), "177,00");
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    printerIni("VIRGUL=4\r\n");
    open(musteri);
    EXPECT_EQ(w->ST_ToplamFatura->text(), "177,0000");
}

}  // namespace faturali_satis_test
