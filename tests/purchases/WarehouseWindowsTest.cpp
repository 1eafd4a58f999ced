// The warehouse windows as a user drives them: the transfer slip typed and
// saved, its print to PDF, its detail deleting it again, and the stock lists
// of a warehouse and of a goods item with the movement list behind them.
#include "Books.h"
#include "DataModuleFixture.h"
#include "GridTyping.h"
#include "SlipPrintTesting.h"

#include "platform/report/Painter.h"
#include "platform/ui/LineGrid.h"
#include "documents/engine/WriteChecks.h"
#include "purchases/Unit_DepoHareket.h"
#include "purchases/Unit_DepoHareketDetay.h"
#include "purchases/Unit_DepoHareketQR.h"
#include "purchases/Unit_DepoStokListesi.h"
#include "purchases/engine/Transfer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace purchases;
using platform::ui::LineGrid;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;

namespace warehouse_windows {

// A PDF target that writes each preview to a file and keeps its report.
class PreviewPdf : public platform::report::PdfTarget {
public:
    using PdfTarget::PdfTarget;
    // The report is stored before its file is named, so the number is the new count: the first
    // preview becomes preview1.pdf, the second preview2.pdf. The base still does its own part
    // first.
    void preview(const platform::report::RenderedReport& report, QWidget* parent) override
    {
        PdfTarget::preview(report, parent);
        reports.push_back(report);
        platform::report::writePdf(report, m_dir + QStringLiteral("/preview%1.pdf").arg(reports.size()));
    }
    // Folder for the numbered files. It has to be set before the first preview, as the path is put
    // together from it.
    QString m_dir;
    std::vector<platform::report::RenderedReport> reports;
};

// Two goods items and two warehouses under the transfer windows. Some tests type a slip into the
// entry window, others write one with transfer() and only look at the windows that show it.
// stock() asks the engine directly, which gives the tests a figure that does not pass through any
// window's display.
class WarehouseWindows : public testsupport::DataModuleTest {
protected:
    // Goods are known by two values here: zehir and gubre hold the keys the movements refer to,
    // while 901 and 902 are the numbers typed or shown in the windows.
    void seed() override
    {
        // The name is read as UTF-8 because it holds Turkish letters; the code is plain Latin.
        auto goods = [this](int no, const char* id, const char* adi) {
            return books::goods(db, {{"RECORD_ID", no}, {"ID", QString::fromLatin1(id)}, {"ADI", QString::fromUtf8(adi)},
                                     {"SATISFIYATI1", 1.0}, {"SATISFIYATI2", 1.0}, {"SATISFIYATI3", 1.0},
                                     {"SATISFIYATI4", 1.0}, {"LISTE_SEKLI", 0}});
        };
        zehir = goods(901, "Z1", "ZEHİR");
        gubre = goods(902, "G1", "GÜBRE");
        sera = books::warehouse(db, {{"RECORD_ID", 2}, {"ADI", "SERA DEPO"}});
        // 30 of ZEHİR and 4 of GÜBRE in the main warehouse, 4 of GÜBRE out again.
        movement(zehir, 1, 3, 1, 30);
        movement(gubre, 1, 3, 1, 4);
        // Brings GÜBRE to 4 - 4 = 0. The item then has movements but no stock, which the
        // zero-stock box of the stock list needs to have something to hide.
        movement(gubre, 1, 9, 2, 4);
    }
    // inOut is 1 for goods coming in and 2 for goods going out; adet is positive in both cases.
    void movement(int mal, int depo, int code, int inOut, double adet)
    {
        books::stockMovement(db, {{"RECORD_CODE", code}, {"MALRECORDNO", mal}, {"DEPORECORDNO", depo},
                                  {"GIRISCIKIS", inOut}, {"ADET", adet}, {"ISLEMTARIHI", QDate(2026, 3, 1)}});
    }
    // The printer handler may refer to locals of a finished test, so it is removed first. Windows
    // waiting for deletion then go while the base fixture still stands.
    void TearDown() override
    {
        setDepoFisiPrinter({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DataModuleTest::TearDown();
    }
    // Reads in a new transaction at each call, so it sees what a window has committed in the
    // meantime.
    double stock(int depo, int mal)
    {
        return transferPanelStock(dm->ReadTransaction(), depo, mal);
    }
    static void pick(QComboBox* c, const QString& text)
    {
        c->setFocus();
        c->setCurrentIndex(c->findText(text));
        // A failed ASSERT leaves only this helper; the test itself goes on with nothing chosen.
        ASSERT_GE(c->currentIndex(), 0) << text.toStdString();
    }
    static void type(LineGrid* grid, int line, int col, const QString& text)
    {
        gridtyping::typeInCell(grid, line, col, text);
    }

    // A transfer from the main warehouse into SERA DEPO, written as the
    // entry writes it: ZEHİR (and GÜBRE when its quantity is above 0).
    int transfer(double zehirAdet, double gubreAdet, int fisNo, const QString& aciklama = {},
                 const QDate& insertDate = QDate(2026, 3, 10))
    {
        // Slip lines are counted from 1, as in the grid of the entry window.
        TransferLines lines;
        setTransferGoods(lines[1], zehir, 901, 1, "Z1", "ZEHİR");
        setTransferQuantity(lines[1], zehirAdet);
        if (gubreAdet > 0) {
            setTransferGoods(lines[2], gubre, 902, 1, "G1", "GÜBRE");
            setTransferQuantity(lines[2], gubreAdet);
        }
        TransferHeader h;
        h.giren = sera;
        h.cikan = 1;
        // The slip's own date is fixed, while the date of entry is a parameter. A test can thus
        // give them different values and see which one a window shows.
        h.tarih = QDate(2026, 3, 10);
        h.fisNo = fisNo;
        h.aciklama = aciklama;
        // The key of the slip, for the tests that print it, open it or look for it in a list.
        return WriteTransfer(dm->IBDatabase_ZELP, h, lines, "AHMET", insertDate).key;
    }

    int zehir = 0, gubre = 0, sera = 0;
};

}  // namespace warehouse_windows

using namespace warehouse_windows;

// Goes through one entry from typing to stock: the cursor's path in the grid, the three refusals
// of an incomplete slip, the save with its print, and the stock of both goods in both warehouses
// afterwards.
TEST_F(WarehouseWindows, TransferTypedCheckedSavedAndPrinted)
{
    std::vector<int> printed;
    // Only notes the key it is called with, so the test can see that a print was asked for without
    // printing.
    setDepoFisiPrinter([&](int key, QWidget*) { printed.push_back(key); });
    // The QPointer turns null when the window is deleted, which is how the test later sees that a
    // saved entry has closed itself.
    QPointer<TForm_DepoHareket> w = static_cast<TForm_DepoHareket*>(makeDepoHareket({}));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(w->windowTitle(), "Depo Hareket İşlemleri");
    EXPECT_EQ(w->RxDBLookupComboGirisDepo->count(), 2);
    LineGrid* g = w->SG_DepoIslem;
    EXPECT_EQ(g->lineCount(), 47);

    // Goods by number and by code; a new goods item on a line starts at 0.
    type(g, 1, 1, "901");
    // A known number sends the cursor straight to the quantity in column 4, and the quantity sends
    // it on to the next line.
    EXPECT_EQ(g->currentCol(), 4);
    type(g, 1, 4, "10");
    EXPECT_EQ(g->currentLine(), 2);
    type(g, 2, 2, "G1");
    type(g, 2, 4, "3");
    // No goods item has the number 999: the window says so and the line stays out of the total.
    type(g, 3, 1, "999");
    EXPECT_EQ(testsupport::texts(answerOk).value(0), "Bu numarada kayıtlı mal bilgisine rastlanmadı.!");
    // The refused cell may still be in edit, so its editor is closed before the grid is used
    // again.
    g->closeEditor();
    // 10 + 3 from the two accepted lines.
    EXPECT_EQ(w->ST_Toplam->text(), "13");
    // The stock panel: ZEHİR has nothing in a warehouse not chosen yet.
    g->moveTo(1, 2);
    EXPECT_EQ(w->ST_CDepoStok->text(), "0");

    struct Step {
        const char* giren;
        const char* cikan;
        QString message;
    };
    {
        // Each save stops at the first check that fails, so three saves give three messages: no
        // receiving warehouse, then no giving one, then the same warehouse on both sides.
        MessageResponder checks(MsgButton::Yes);
        w->Action_Kaydet->trigger();
        pick(w->RxDBLookupComboGirisDepo, "SERA DEPO");
        w->Action_Kaydet->trigger();
        pick(w->RxDBLookupComboCikisDepo, "SERA DEPO");
        w->Action_Kaydet->trigger();
        EXPECT_EQ(testsupport::texts(checks),
                  (QStringList{"Giriş yapılacak depoyu seçmemişsiniz...?", "Çıkış yapılan  depoyu seçmemişsiniz...?",
                               "Giren Ve Çıkan Depolar Aynı depo Olamaz.?"}));
        // After the last refusal the focus is back on the receiving warehouse, ready to be
        // corrected.
        EXPECT_EQ(QApplication::focusWidget(), w->RxDBLookupComboGirisDepo);
    }
    pick(w->RxDBLookupComboCikisDepo, "MERKEZ DEPO");
    // The stock panel of line 1: 30 in the giving warehouse, nothing in the other.
    g->moveTo(2, 2);
    g->moveTo(1, 2);
    EXPECT_EQ(w->ST_CDepoStok->text(), "30");
    EXPECT_EQ(w->ST_GDepoStok->text(), "0");

    MessageResponder saved(MsgButton::Ok);
    w->Action_Kaydet->trigger();
    const int key = db.scalar("SELECT MAX(RECORD_NO) FROM DEPOFIS").toInt();
    ASSERT_GT(key, 0);
    // One message and no more: the checks passed without a question.
    EXPECT_EQ(testsupport::texts(saved),
              QStringList{QStringLiteral("Depo Fişi %1 Numara İle Kayıtı Gerçekleştirildi.").arg(key)});
    EXPECT_EQ(printed, std::vector<int>{key});
    // The window is deleted through a posted event, which has to be delivered before the pointer
    // can be tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(db.scalar("SELECT FISNO FROM DEPOFIS").toInt(), 0);   // an empty document number
    // 30 - 10 = 20 stay in the giving warehouse, and the 10 arrive in the other one.
    EXPECT_EQ(stock(1, zehir), 20);
    EXPECT_EQ(stock(sera, zehir), 10);
    // GÜBRE stood at 0 and 3 were moved out. The entry does not refuse a transfer beyond the
    // stock; the giving warehouse goes below zero.
    EXPECT_EQ(stock(1, gubre), -3);
    EXPECT_EQ(stock(sera, gubre), 3);
}

// A quantity of three decimals shows as 12,35 in its cell; a blank opens it
// as it stands and Enter keeps 12,345: no quantity is rounded on its way.
TEST_F(WarehouseWindows, ATransferQuantityOpenedWithABlankKeepsItsDecimals)
{
    QPointer<TForm_DepoHareket> w = static_cast<TForm_DepoHareket*>(makeDepoHareket({}));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    LineGrid* g = w->SG_DepoIslem;
    type(g, 1, 1, "901");
    type(g, 1, 4, "12,345");
    // Makes sure the full value is held before the cell is reopened; otherwise the later checks
    // would say nothing about the reopening.
    ASSERT_DOUBLE_EQ(w->lines()[1].adet, 12.345);
    g->moveTo(1, 4);
    QTest::keyClick(g, ' ');
    ASSERT_TRUE(g->editorOpen());
    EXPECT_EQ(g->editorText(), "12,345");
    // Return stores what the editor holds. Had it opened with the rounded 12,35 of the cell, the
    // line would now be 12.35.
    QTest::keyClick(g->editorWidget(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(w->lines()[1].adet, 12.345);
    // Nothing was saved, so the window has not closed itself and is deleted here.
    delete w.data();
}

// A write refused by the engine (the receiving warehouse gone since it was
// picked) is told in the engine's own words, not as an unknown failure.
TEST_F(WarehouseWindows, ARefusedWriteIsToldInTheEnginesWords)
{
    QPointer<TForm_DepoHareket> w = static_cast<TForm_DepoHareket*>(makeDepoHareket({}));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    pick(w->RxDBLookupComboGirisDepo, "SERA DEPO");
    pick(w->RxDBLookupComboCikisDepo, "MERKEZ DEPO");
    type(w->SG_DepoIslem, 1, 1, "901");
    type(w->SG_DepoIslem, 1, 4, "5");
    // Removed only after both warehouses were picked. The window's own checks still pass with the
    // old choice, and the refusal comes from the write.
    db.exec(QStringLiteral("DELETE FROM DEPO WHERE RECORD_NO = %1").arg(sera));
    MessageResponder refused(MsgButton::Yes);
    w->Action_Kaydet->trigger();
    EXPECT_EQ(testsupport::texts(refused), QStringList{documents::kDepoBulunamadi});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Pending deletions were delivered just before, so a window that had closed itself would be
    // null by now. It is still there with the entry.
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM DEPOFIS").toInt(), 0);
    w->close();
}

// A trigger makes the database refuse the movement rows while the slip is being written. The
// failure must leave no slip behind, and the typed lines must still be there for another try.
TEST_F(WarehouseWindows, AFailedWriteKeepsTheEntryOnScreen)
{
    db.execAsOwner("CREATE EXCEPTION E_TEST_DEPO 'depo yazılamadı'");
    db.execAsOwner("CREATE TRIGGER T_TEST_DEPO FOR DEPOISLEM BEFORE INSERT AS BEGIN "
                   "IF (NEW.RECORD_CODE = 33) THEN EXCEPTION E_TEST_DEPO; END");
    // The trigger needs the right to use the exception before it can raise it.
    db.execAsOwner("GRANT USAGE ON EXCEPTION E_TEST_DEPO TO TRIGGER T_TEST_DEPO");
    QPointer<TForm_DepoHareket> w = static_cast<TForm_DepoHareket*>(makeDepoHareket({}));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    pick(w->RxDBLookupComboGirisDepo, "SERA DEPO");
    pick(w->RxDBLookupComboCikisDepo, "MERKEZ DEPO");
    type(w->SG_DepoIslem, 1, 1, "901");
    type(w->SG_DepoIslem, 1, 4, "5");
    MessageResponder failed(MsgButton::Ok);
    w->Action_Kaydet->trigger();
    ASSERT_EQ(failed.messages().size(), 1u);
    // The user reads a general sentence, while the database's own text travels in the detail of
    // the message.
    EXPECT_EQ(failed.messages()[0].text, "Bilinmiyen bir hata oldu. \n\rKayıtı Kontrol Ediniz.");
    EXPECT_TRUE(failed.messages()[0].detail.contains("depo yazılamadı"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->lines()[1].adet, 5);
    // No slip header remains without its lines: the failed write is undone as a whole.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM DEPOFIS").toInt(), 0);
    w->close();
}

// Prints a slip written by the engine with the layout as shipped, first with two copies and then
// with the dialog cancelled.
TEST_F(WarehouseWindows, SlipPrintsFromTheShippedLayoutToPdf)
{
    QFile shipped(testsupport::sourceDir() + QStringLiteral("/layouts/DepoHareket.ZELP"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray bytes = shipped.readAll();
    // Compares the tags used in the layout with those the slip declares, so a tag without a
    // counterpart shows up here and not as a gap on paper.
    slipprint::expectKnownTags(bytes, TForm_DepoHareketQR::DepoFisiTags());
    QFile layout(dm->AppSettings.SlipLayoutPaths.DepoHareket);
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly | QIODevice::Truncate));
    layout.write(bytes);
    // Closed by hand because the object lives to the end of the test; the print reads the file
    // from disk and needs it complete.
    layout.close();

    // The quantities are chosen for their notation: 12.5 has to appear as 12,5 and 1000.5 as
    // 1.000,5, with a point for thousands and a comma for decimals.
    const int key = transfer(12.5, 1000.5, 77, "Sera için");

    PreviewPdf pdf(working.path(), QStringLiteral("depo"));
    pdf.m_dir = working.path();
    pdf.answerDialog = [](platform::report::JobSettings& s) {
        s.copies = 2;
        return true;
    };
    // Here only to show that the print raises no message.
    MessageResponder none;
    printDepoFisi(key, nullptr, &pdf);
    EXPECT_TRUE(none.messages().empty());
    // Asked once, then one preview per copy.
    EXPECT_EQ(pdf.dialogsShown(), 1);
    ASSERT_EQ(pdf.reports.size(), 2u);
    EXPECT_EQ(pdf.reports[0].title, "ZELP.DepoHareket");
    const QStringList texts = pdf.reports[0].texts(0);
    for (const char* part : {"SERA DEPO", "MERKEZ DEPO", "77", "Sera için", "AHMET", "ZEHİR", "GÜBRE", "12,5",
                             "1.000,5", "901", "KUTU"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(part))) << part << "\n" << texts.join('|').toStdString();
    // Each line once: the detail runs over the out-movements.
    EXPECT_EQ(texts.count("ZEHİR"), 1);
    QFile written(working.path() + QStringLiteral("/preview1.pdf"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5).startsWith("%PDF"));

    // Cancelled dialog: nothing shown.
    pdf.answerDialog = [](platform::report::JobSettings&) { return false; };
    printDepoFisi(key, nullptr, &pdf);
    // Still the two reports of the first print.
    EXPECT_EQ(pdf.reports.size(), 2u);
}

// Shows a written slip in its detail window, then tries to delete it twice: once without the
// right, which must change nothing, and once with it, which must bring the stock back.
TEST_F(WarehouseWindows, DetailShowsTheSlipAndDeletesItWithItsRight)
{
    // Entered a day after the slip's own date, so the two date fields below cannot be mistaken for
    // each other: 10.03 is the slip, 11.03 the entry.
    const int key = transfer(10, 1, 5, {}, QDate(2026, 3, 11));
    EXPECT_EQ(stock(sera, zehir), 10);

    auto open = [&] {
        auto* d = static_cast<TForm_DepoHareketDetay*>(makeDepoHareketDetay({key}));
        d->show();
        // EXPECT and not ASSERT, because an ASSERT cannot leave a lambda that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        return QPointer<TForm_DepoHareketDetay>(d);
    };
    QPointer<TForm_DepoHareketDetay> d = open();
    EXPECT_EQ(d->windowTitle(), "Depo Hareket Fişi Detay");
    EXPECT_EQ(d->ST_GirenDepo->text(), "SERA DEPO");
    EXPECT_EQ(d->ST_CikanDepo->text(), "MERKEZ DEPO");
    EXPECT_EQ(d->ST_IslemTarihi->text(), "10.03.2026");
    EXPECT_EQ(d->ST_EvrakNo->text(), "5");
    EXPECT_EQ(d->ST_KayitTarihi->text(), "11.03.2026 (Çar)");
    EXPECT_EQ(d->ST_Kullanici->text(), "AHMET");
    // Required before a cell is read; item() gives null for a row that does not exist.
    ASSERT_EQ(d->DBGrid_Kalem->rowCount(), 2);
    EXPECT_EQ(d->DBGrid_Kalem->item(0, 2)->text(), "ZEHİR");

    // Without the warehouse change right: refused, nothing deleted.
    grantOnly({"MESAJ_VER"});
    {
        MessageResponder refused(MsgButton::Ok);
        QTest::mouseClick(d->Bt_Sil, Qt::LeftButton);
        // A single message: the refusal comes before the question whether to delete.
        EXPECT_EQ(testsupport::texts(refused), QStringList{"Depo Hareket Fişi Silme Hakkınız Verilmemiştir."});
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM DEPOFIS").toInt(), 1);

    grantOnly({"DEPO_DEG", "MESAJ_VER"});
    {
        MessageResponder yes(MsgButton::Yes);
        QTest::mouseClick(d->Bt_Sil, Qt::LeftButton);
        EXPECT_EQ(testsupport::texts(yes), (QStringList{"BU DEPO İŞLEM FİŞİNİ SİLMEK İstediğinizden Emin misiniz?",
                                                        "Silme İşlemi Başarı İle Tamamlandı."}));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM DEPOFIS").toInt(), 0);
    // The movements written for the slip go with it, not only its header; they are what the stock
    // is counted from.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM DEPOISLEM WHERE RECORD_CODE = 33").toInt(), 0);
    // The 10 moved out are back: 20 + 10 = 30, and SERA DEPO holds nothing again.
    EXPECT_EQ(stock(1, zehir), 30);
    EXPECT_EQ(stock(sera, zehir), 0);
}

// Follows the same stock through three windows: the list of one warehouse, the distribution of one
// goods item over the warehouses, and the movements behind one figure. All three have to agree on
// 30 in, 10 out and 20 left in MERKEZ DEPO.
TEST_F(WarehouseWindows, StockListsAndTheMovementsBehindThem)
{
    // Moves ZEHİR only, as a quantity of 0 adds no second line; GÜBRE therefore stays at 0.
    const int key = transfer(10, 0, 0);

    auto* list = static_cast<TForm_DepoStokListesi*>(makeDepoStokListesi({1}));
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    EXPECT_EQ(list->Edit_DepoAdi->text(), "MERKEZ DEPO");
    auto* m = list->liste().model;
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->value(0, "MALADI").toString().trimmed(), "ZEHİR");
    EXPECT_EQ(m->value(0, "STOK").toDouble(), 20);
    EXPECT_EQ(m->value(1, "STOK").toDouble(), 0);
    // Takes the rows without stock off the list: GÜBRE at 0 goes, ZEHİR at 20 stays.
    QTest::mouseClick(list->CB_SifirStok, Qt::LeftButton);
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->value(0, "NOSU").toInt(), 901);
    // "Yazdır": the right button previews, the left prints; the list stays.
    platform::report::PdfTarget pdf(working.path());
    // The print target and the preview handler belong to the class and not to this window. Both
    // refer to locals of the test and are reset right after the two clicks.
    lists::ListWindow::setPrintTarget(&pdf);
    std::vector<platform::report::RenderedReport> previews;
    lists::ListWindow::setPreviewHandler([&](const platform::report::RenderedReport& r) { previews.push_back(r); });
    QTest::mouseClick(list->Btn_Yazdir, Qt::RightButton);
    QTest::mouseClick(list->Btn_Yazdir, Qt::LeftButton);
    lists::ListWindow::setPrintTarget(nullptr);
    lists::ListWindow::setPreviewHandler(nullptr);
    // One click each: the right one reached the preview handler alone, the left one became a print
    // job.
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(pdf.jobs().size(), 1u);
    EXPECT_TRUE(list->isVisible());
    const QStringList printed = previews[0].texts(0);
    for (const char* part : {"MERKEZ DEPO Stok Listesi ", "     Giren Miktar    ", "ZEHİR", "901", "30", "10", "20"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(part))) << part << "\n" << printed.join('|').toStdString();
    list->close();

    auto* dist = static_cast<TForm_MalDepoStok*>(makeMalDepoStok({901}));
    dist->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dist));
    EXPECT_EQ(dist->Edit_MalKodu->text(), "Z1");
    ASSERT_EQ(dist->liste().model->rowCount(), 2);
    EXPECT_EQ(dist->liste().model->value(1, "DEPOADI").toString(), "SERA DEPO");
    // 20 in MERKEZ DEPO and 10 in SERA DEPO; the transfer leaves the sum at 30.
    EXPECT_EQ(dist->Edit_Toplam->text(), "30");
    dist->close();

    // Takes the warehouse and the key of the goods item, unlike the distribution window above,
    // which is given the number 901.
    auto* moves = static_cast<TForm_DepoMalHareketListesi*>(makeDepoMalHareketListesi({1, zehir}));
    moves->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(moves));
    auto* mm = moves->liste().model;
    // The 30 brought in by the seed and the 10 of the transfer.
    ASSERT_EQ(mm->rowCount(), 2);
    EXPECT_EQ(moves->Edit_Giren->text(), "30");
    EXPECT_EQ(moves->Edit_Cikan->text(), "10");
    EXPECT_EQ(moves->Edit_Stok->text(), "20");
    // The transfer out names the receiving warehouse, under "Çıkan".
    int transferRow = mm->value(0, "RX_ISLEM").toString() == "Depodan Transfer İşlemi" ? 0 : 1;
    // The order of the two rows is left open, so the transfer is found by its label first.
    EXPECT_EQ(mm->value(transferRow, "RX_CARIADI").toString(), "SERA DEPO");
    EXPECT_EQ(mm->value(transferRow, "RX_CIKAN").toDouble(), 10);
    EXPECT_EQ(mm->value(transferRow, "RX_EVRAKNO").toInt(), key);
    EXPECT_EQ(mm->value(transferRow, "RX_USER").toString(), "AHMET");
    QTest::mouseClick(moves->CB_DepoIslem, Qt::LeftButton);
    // With the transfer box off only the seeded row of 30 is left.
    EXPECT_EQ(mm->rowCount(), 1);
    moves->close();
}
