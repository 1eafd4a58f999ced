// The invoice detail on invoices saved by the engine: its boxes, lines and
// amounts at VIRGUL decimals, a line without goods, the supplier return
// invoice's look, the delete undoing the save (purchase lines given back,
// sale lines open again) and refused when a row changed meanwhile, and the
// opening from the customer's invoice list.
#include "SalesTest.h"

#include "ModalSteps.h"
#include "data/Rights.h"
#include "documents/ui/SatisFaturasiPrinter.h"
#include "sales/Unit_MusteriFaturaListesi.h"
#include "sales/Unit_SatisFaturasiDetay.h"
#include "sales/engine/SalesInvoice.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// The cases of this file and their helpers, apart from the other files
// of the batch they are compiled in.
namespace satis_faturasi_detay_test {

using namespace sales;
using platform::ui::Message;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using W = TForm_SatisFaturasiDetay;

class SatisFaturasiDetayTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        musteri = customer();
        const int ek = ekHesap(musteri);
        mal = goods({.adi = "ILAC", .barkod = "1"});
        lineA = purchase(mal, "A", 10, {2024, 5, 1}, {2026, 5, 1});
        lineB = purchase(mal, "B", 20, {2024, 9, 1}, {2026, 9, 1});
        books::set(db, "ALISKALEM", lineA, {{"FATURALANANMIKTAR", 9.0}});
        books::set(db, "ALISKALEM", lineB, {{"FATURALANANMIKTAR", 0.0}});
        saleLine(musteri, ek, mal, 118, 0);
        saleLine(musteri, ek, mal, 59, 0);

        InvoiceLines lines{};
        {
            platform::db::Transaction tr(db.connection(), platform::db::TransactionParams::reader());
            ASSERT_EQ(fillPulledLines(lines, readUninvoicedSaleLines(tr, musteri, false, false), {}), 2);
        }
        SalesInvoiceHeader h;
        h.musteri = musteri;
        h.adi = QStringLiteral("Ali Çiftçi");
        h.adres = QStringLiteral("Adres");
        h.ilce = QStringLiteral("Merkez");
        h.sehir = QStringLiteral("ANTALYA");
        h.vergiDairesi = QStringLiteral("Kalekapı");
        h.vergiNo = QStringLiteral("123");
        h.ciftciBelgeNo = QStringLiteral("ÇB-7");
        h.aciklama = QStringLiteral("Mart");
        h.faturaTarihi = kDate;
        h.seriNo = 501;
        const data::Outcome r =
            writeSalesInvoice(db.connection(), h, lines, invoiceTotals(lines, 2, true), context());
        ASSERT_TRUE(r.written());
        invoiceNo = r.key;
    }

    void TearDown() override
    {
        documents::setSatisFaturasiPrinter({});
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SalesTest::TearDown();
    }

    documents::InvoiceContext context() const { return {QStringLiteral("TEST"), QStringLiteral("MERKEZ"), kDate, QDateTime::currentDateTime()}; }

    W* open(int no)
    {
        w = static_cast<W*>(makeSatisFaturasiDetay({no}));
        w->show();
        return w;
    }
    QString cell(int row, int col) { return w->Grid_Kalemler->item(row, col)->text(); }
    int count(const QString& sql) { return db.scalar(sql.arg(invoiceNo)).toInt(); }
    double invoiced(int alisKalem)
    {
        return db.scalar(QStringLiteral("SELECT FATURALANANMIKTAR FROM ALISKALEM WHERE RECORD_NO = %1").arg(alisKalem))
            .toDouble();
    }
    int uninvoiced()
    {
        platform::db::Transaction tr(db.connection(), platform::db::TransactionParams::reader());
        return countUninvoicedSaleLines(tr, musteri, false);
    }
    void clickSil() { QTest::mouseClick(w->BitBtn_Sil, Qt::LeftButton); }

    const QDate kDate{2026, 3, 10};
    MessageResponder answerYes{[](const Message& m) {
        return platform::ui::has(m.buttons, MsgButton::Yes) ? MsgButton::Yes : MsgButton::Ok;
    }};
    int musteri = 0, mal = 0, lineA = 0, lineB = 0, invoiceNo = 0;
    QPointer<W> w;
};

TEST_F(SatisFaturasiDetayTest, ShowsTheInvoiceItsLinesAndALineWithoutGoods)
{
    const QString malNo = db.scalar(QStringLiteral("SELECT RECORD_ID FROM MAL WHERE RECORD_NO = %1").arg(mal)).toString();
    const QString malKodu = db.scalar(QStringLiteral("SELECT ID FROM MAL WHERE RECORD_NO = %1").arg(mal)).toString();
    open(invoiceNo);
    EXPECT_EQ(w->windowTitle(), "Satis Faturasi Detay");
    EXPECT_EQ(w->DBEdit_MusteriAdi->text(), "Ali Çiftçi");
    EXPECT_EQ(w->DBEdit_Ilce->text(), "Merkez");
    EXPECT_EQ(w->DBEdit_VergiDairesi->text(), "Kalekapı");
    EXPECT_EQ(w->DBEdit_CiftciBelgeNo->text(), "ÇB-7");
    EXPECT_EQ(w->DBEdit_SeriNo->text(), "501");
    EXPECT_EQ(w->Edit_FaturaTarihi->text(), "10-03-2026");
    EXPECT_EQ(w->Edit_VadeTarihi->text(), "10-03-2026");
    EXPECT_EQ(w->Edit_KesimTarihi->text(), "10-03-2026 (Sal)");
    EXPECT_EQ(w->DBEdit_Aciklama->text(), "Mart");
    EXPECT_EQ(w->DBEdit_User->text(), "TEST");
    // 100 + 50 net, VAT 27.
    EXPECT_EQ(w->Edit_Toplam->text(), "150,00");
    EXPECT_EQ(w->Edit_Kdv->text(), "27,00");
    EXPECT_EQ(w->Edit_GenelToplam->text(), "177,00");
    EXPECT_EQ(w->Edit_Iskonto->text(), "0,00");
    EXPECT_EQ(w->Edit_Yuvarlama->text(), "0,00");
    ASSERT_EQ(w->Grid_Kalemler->rowCount(), 2);
    EXPECT_EQ(cell(0, W::ColMalNo), malNo);
    EXPECT_EQ(cell(0, W::ColKodu), malKodu);
    EXPECT_EQ(cell(0, W::ColKodu2), malKodu);
    EXPECT_EQ(cell(0, W::ColMalAdi), "ILAC");
    EXPECT_EQ(cell(0, W::ColAdet), "1");
    EXPECT_EQ(cell(0, W::ColKdv), "18");
    EXPECT_EQ(cell(0, W::ColFiyat), "100,00");
    EXPECT_EQ(cell(1, W::ColToplam), "50,00");
    EXPECT_TRUE(w->BitBtn_Sil->isEnabled());
    EXPECT_FALSE(w->DBEdit_BabaAdi->isHidden());

    // Four decimals with VIRGUL 4; the special invoice's line has no goods row and shows all the same.
    QFile ini(working.path() + "/PRINTER_SET.INI");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[FATURA]\r\nSECIM=YOK\r\nVIRGUL=4\r\n");
    ini.close();
    SpecialInvoice s;
    s.musteri = musteri;
    s.adi = "Ali Çiftçi";
    s.kalemAdi = "Vade Farkı";
    s.fiyat = 12.5;
    s.kdvOrani = 18;
    s.seriNo = 502;
    const data::Outcome special = writeSpecialInvoice(db.connection(), s, context());
    ASSERT_TRUE(special.written());
    delete w.data();
    open(special.key);
    EXPECT_EQ(w->Edit_Toplam->text(), "12,5000");
    EXPECT_EQ(w->Edit_Kdv->text(), "2,2500");
    ASSERT_EQ(w->Grid_Kalemler->rowCount(), 1);
    EXPECT_EQ(cell(0, W::ColMalNo), "");
    EXPECT_EQ(cell(0, W::ColKodu), "");
    EXPECT_EQ(cell(0, W::ColMalAdi), "Vade Farkı");
    EXPECT_EQ(cell(0, W::ColFiyat), "12,5000");

    // "Yazdir" prints the invoice shown.
    std::vector<int> printed;
    documents::setSatisFaturasiPrinter([&](int n) { printed.push_back(n); });
    QTest::mouseClick(w->BitBtn_Yazdir, Qt::LeftButton);
    EXPECT_EQ(printed, std::vector<int>{special.key});
}

TEST_F(SatisFaturasiDetayTest, SupplierReturnInvoiceLooksAndRightsItsOwn)
{
    books::set(db, "SATISFATURA", invoiceNo, {{"RECORD_CODE", 5}});
    grantOnly({"SATISF_SIL"});
    open(invoiceNo);
    EXPECT_EQ(w->windowTitle(), "Firmaya İade Faturası ");
    EXPECT_TRUE(w->Label_BabaAdi->isHidden());
    EXPECT_TRUE(w->DBEdit_CiftciBelgeNo->isHidden());
    EXPECT_EQ(w->DBEdit_MusteriAdi->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_FALSE(w->BitBtn_Sil->isEnabled());
    delete w.data();
    grantOnly({"IADEF_SIL"});
    open(invoiceNo);
    EXPECT_TRUE(w->BitBtn_Sil->isEnabled());
    // And a sales invoice without SATISF_SIL cannot be deleted.
    books::set(db, "SATISFATURA", invoiceNo, {{"RECORD_CODE", 3}});
    delete w.data();
    open(invoiceNo);
    EXPECT_FALSE(w->BitBtn_Sil->isEnabled());
}

TEST_F(SatisFaturasiDetayTest, DeleteUndoesTheWholeSave)
{
    // The save drew A's last one and one of B, and marked both sale lines.
    EXPECT_DOUBLE_EQ(invoiced(lineA), 10.0);
    EXPECT_DOUBLE_EQ(invoiced(lineB), 1.0);
    EXPECT_EQ(uninvoiced(), 0);
    open(invoiceNo);
    clickSil();
    const auto& m = answerYes.messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].text, "Bu Satış Faturasını Silmek istediğinizden emin misiniz?");
    EXPECT_EQ(m[0].kind, platform::ui::MsgKind::Confirmation);
    EXPECT_EQ(m[1].text, kSilindi);
    EXPECT_EQ(m[1].kind, platform::ui::MsgKind::Information);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM SATISFATURA WHERE RECORD_NO = %1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SATISFATURAKALEM WHERE SATISFATURARECORDNO = %1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ALISSATISKALEM"), 0);
    EXPECT_DOUBLE_EQ(invoiced(lineA), 9.0);
    EXPECT_DOUBLE_EQ(invoiced(lineB), 0.0);
    EXPECT_EQ(uninvoiced(), 2);
}

TEST_F(SatisFaturasiDetayTest, DeleteRefusedWhenARowChanged)
{
    const std::vector<std::pair<const char*, QString>> changes = {
        {"header", "UPDATE SATISFATURA SET ACIKLAMA = 'başka' WHERE RECORD_NO = %1"},
        {"line", "UPDATE SATISFATURAKALEM SET KALEM_ADI = 'başka' WHERE SATISFATURARECORDNO = %1"},
    };
    for (const auto& [name, sql] : changes) {
        SCOPED_TRACE(name);
        answerYes.clear();
        open(invoiceNo);
        db.exec(sql.arg(invoiceNo));
        clickSil();
        const auto& m = answerYes.messages();
        ASSERT_GE(m.size(), 3u);
        EXPECT_EQ(m.back().text, kSilmeOlmadi);
        EXPECT_EQ(m.back().kind, platform::ui::MsgKind::Error);
        if (std::string(name) == "line") {
            EXPECT_EQ(m[m.size() - 2].text, kFaturaKalemDegisti);
        }
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(count("SELECT COUNT(*) FROM SATISFATURAKALEM WHERE SATISFATURARECORDNO = %1"), 2);
        EXPECT_DOUBLE_EQ(invoiced(lineA), 10.0);
        EXPECT_EQ(uninvoiced(), 0);
        delete w.data();
    }
}

TEST_F(SatisFaturasiDetayTest, OpenedFromTheCustomersInvoiceList)
{
    auto* previous = shell::openerRow(shell::OpenerId::ShowSatisFaturasiDetay).factory;
    shell::setWindowFactory(shell::OpenerId::ShowSatisFaturasiDetay, &makeSatisFaturasiDetay);
    auto main = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
    shell::MainForm = main.get();
    testsupport::ModalWatchdog watchdog;
    int rows = -1, shownNo = 0;
    testsupport::onNextModal([&](QWidget* modal) {
        auto* detail = qobject_cast<W*>(modal);
        ASSERT_NE(detail, nullptr);
        shownNo = detail->SatisFaturaRecordNo;
        rows = detail->Grid_Kalemler->rowCount();
        QTest::mouseClick(detail->BitBtn_Cik, Qt::LeftButton);
    });
    openSatisFaturasiDetay(invoiceNo);
    EXPECT_EQ(shownNo, invoiceNo);
    EXPECT_EQ(rows, 2);
    shell::MainForm = nullptr;
    main.reset();
    shell::setWindowFactory(shell::OpenerId::ShowSatisFaturasiDetay, previous);
    shell::clearWindowReferences();
}

}  // namespace satis_faturasi_detay_test
