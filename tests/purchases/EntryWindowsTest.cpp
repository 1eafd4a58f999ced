// The purchase entry windows as a user drives them: goods by barcode and by
// name, quantities, prices and discounts in the grid, the cost and warehouse
// split dialogs, the save's checks and write, and leaving.
#include "Books.h"
#include "DataModuleFixture.h"
#include "OnScreen.h"

#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/LineGrid.h"
#include "purchases/PurchasesWindows.h"
#include "purchases/Unit_AlisFatura_Depo.h"
#include "purchases/Unit_AlisFaturasi.h"
#include "purchases/Unit_AlisFaturasi_Masraf.h"
#include "documents/engine/WriteChecks.h"
#include "purchases/Unit_FirmaDevir.h"
#include "purchases/Unit_FirmaOdeme.h"
#include "purchases/engine/PurchaseSave.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace purchases;
using platform::ui::LineGrid;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;

namespace {

// Fixture for the tests below: a seeded database, one entry window at a time in w, and helpers
// that drive its grid by keys. The int members hold what the books calls returned, and the tests
// compare them with what the window reports. w is a QPointer because a window may be gone after a
// save or on leaving, so tests check isNull before they touch it. grid is a plain pointer into
// that window and is only good while the window lives.
class EntryTest : public testsupport::DataModuleTest {
protected:
    // One supplier with its account, two goods and two warehouses, the least that lets a line be
    // typed and split. The firm comes first because the account stores its key.
    void seed() override
    {
        firma = books::firm(db, {{"RECORD_ID", 7}, {"ID", "F7"}, {"ADI", "TOHUMCU AŞ"}, {"ADRES", "Sanayi 3"},
                                 {"ILCE", "MERKEZ"}, {"SEHIR", "ANTALYA"}, {"TELEFON", "242 111"}});
        // The account is tied to the firm twice: REFERANSRECORDNO holds the key returned above,
        // and RECORD_ID is the firm's number negated, 7 becoming -7. Suppliers added in a test
        // follow the same pattern.
        cari = books::account(db, {{"RECORD_CODE", 17}, {"RECORD_ID", -7}, {"ID", "F0000007"}, {"ADI", "TOHUMCU AŞ"},
                                   {"REFERANSRECORDNO", firma}});
        // Numbers the goods itself: goodsNo starts at 900 and is raised before use, so ZEHİR gets
        // RECORD_ID 901 and GÜBRE 902.
        auto goods = [this](const char* id, const char* adi, const char* barkod) {
            return books::goods(db, {{"RECORD_ID", ++goodsNo}, {"ID", QString::fromLatin1(id)},
                                     {"ADI", QString::fromUtf8(adi)}, {"BARKOD", QString::fromLatin1(barkod)},
                                     {"SATISFIYATI1", 1.0}, {"SATISFIYATI2", 1.0}, {"SATISFIYATI3", 1.0},
                                     {"SATISFIYATI4", 1.0}, {"LISTE_SEKLI", 0}});
        };
        zehir = goods("Z1", "ZEHİR", "869100");
        gubre = goods("G1", "GÜBRE", "869200");
        depoA = books::warehouse(db, {{"RECORD_ID", 2}, {"ID", "2"}, {"ADI", "A DEPO"}});
        depoB = books::warehouse(db, {{"RECORD_ID", 3}, {"ID", "3"}, {"ADI", "B DEPO"}});
    }

    // The window goes before the base class takes down what lies beneath it. Deleting through the
    // QPointer does nothing if the window has already gone. Deletions put off with deleteLater
    // wait for an event loop, and none runs here, so they are carried out by hand.
    void TearDown() override
    {
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DataModuleTest::TearDown();
    }

    // Opens the invoice or the order window and waits until it is active, since focus and typed
    // keys depend on that. It overwrites w without deleting the window held before, so a test that
    // opens several must delete each one first, or TearDown will reach only the last.
    PurchaseEntryForm* open(Track track)
    {
        w = static_cast<PurchaseEntryForm*>(track == Track::Invoiced ? makeAlisFaturasi({}) : makeAlisGFaturasi({}));
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        grid = w->SG_AlisKalem;
        return w;
    }
    // Picks the supplier by its text rather than by keys. A name that is not in the list gives
    // index -1, which is no choice at all, so the text must match the seeded name exactly.
    void chooseSupplier() { w->RxDBLookupCombo1->setCurrentIndex(w->RxDBLookupCombo1->findText("TOHUMCU AŞ")); }

    // Types a key into the cell, the rest into its editor, and Enter.
    void type(int line, int col, const QString& text)
    {
        grid->moveTo(line, col);
        // The first key only opens the editor; setEditorText then replaces its content, so that
        // character is not doubled. toLatin1 gives 0 for letters outside Latin-1, so a text must
        // not begin with one such as İ or Ş.
        QTest::keyClick(grid, text.at(0).toLatin1());
        // A failed assertion leaves only this helper, not the test that called it, so later checks
        // may fail as a consequence of the one reported here.
        ASSERT_TRUE(grid->editorOpen()) << text.toStdString();
        grid->setEditorText(text);
        QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
    }
    std::pair<int, int> cursor() const { return {grid->currentLine(), grid->currentCol()}; }
    const PurchaseLine& line(int n) const { return w->lines().line(n); }

    int goodsNo = 900;
    int firma = 0, cari = 0, zehir = 0, gubre = 0, depoA = 0, depoB = 0;
    QPointer<PurchaseEntryForm> w;
    LineGrid* grid = nullptr;
};

}  // namespace

// The supplier choices of the purchase, the order, the order return and
// the supplier payment list the suppliers as Turkish is read, and a letter
// typed in them goes to the first supplier beginning with it in Turkish
// case; the return invoice's supplier picker lists and finds them alike.
TEST_F(EntryTest, SuppliersInTurkishOrderFoundByATypedLetter)
{
    // Counting goes on from the seeded supplier's 7, so the new ones get 8 to 12. The account's ID
    // is padded to seven digits, 8 becoming F0000008.
    int no = 7;
    for (const char* adi : {"İSTANBUL KİMYA", "ILGIN TARIM", "ÇİFTÇİ AŞ", "Ziraat Ltd", "CEYHAN TOHUM"}) {
        ++no;
        const int f = books::firm(db, {{"RECORD_ID", no}, {"ID", QStringLiteral("F%1").arg(no)},
                                       {"ADI", QString::fromUtf8(adi)}});
        books::account(db, {{"RECORD_CODE", 17}, {"RECORD_ID", -no}, {"ID", QStringLiteral("F%1").arg(no, 7, 10, QChar(u'0'))},
                            {"ADI", QString::fromUtf8(adi)}, {"REFERANSRECORDNO", f}});
    }
    const QStringList order{"CEYHAN TOHUM", "ÇİFTÇİ AŞ", "ILGIN TARIM", "İSTANBUL KİMYA", "TOHUMCU AŞ", "Ziraat Ltd"};
    // The first two pairs are the telling ones: in Turkish case i belongs to İ and ı to I, where
    // the usual case rules would take i to ILGIN TARIM.
    const std::pair<const char*, const char*> typed[] = {
        {"i", "İSTANBUL KİMYA"}, {"ı", "ILGIN TARIM"}, {"ç", "ÇİFTÇİ AŞ"}, {"z", "Ziraat Ltd"}};
    const int interval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(0);   // each letter, a moment later, a search of its own

    // Shared by the four windows with a supplier combo box. Its assertions return from the lambda
    // alone, so the keyboard interval is still put back further down when one of them fails.
    const auto check = [&](QWidget* window, QComboBox* choice) {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QStringList items;
        // Blank entries are left out, so the comparison is about the suppliers and their order.
        for (int i = 0; i < choice->count(); ++i)
            if (!choice->itemText(i).isEmpty())
                items << choice->itemText(i);
        EXPECT_EQ(items, order);
        choice->setFocus();
        for (const auto& [letter, name] : typed) {
            SCOPED_TRACE(letter);
            QTest::qWait(5);
            // The letter travels as the event's text with no key code, because ı and ç have none
            // that QTest could derive from a plain char. The wait before it lets the interval of 0
            // run out, or the letters would join into one search text.
            QTest::sendKeyEvent(QTest::Click, choice, Qt::Key_unknown, QString::fromUtf8(letter), Qt::NoModifier);
            EXPECT_EQ(choice->currentText(), QString::fromUtf8(name));
        }
    };
    for (auto make : {&makeAlisFaturasi, &makeAlisGFaturasi, &makeAlisIade}) {
        w = static_cast<PurchaseEntryForm*>(make({}));
        SCOPED_TRACE(w->windowTitle().toStdString());
        check(w, w->RxDBLookupCombo1);
        // Each window is deleted before the next is made, as w can hold only one.
        delete w.data();
    }
    {
        std::unique_ptr<TForm_FirmaOdeme> payment(static_cast<TForm_FirmaOdeme*>(makeFirmaOdeme({})));
        check(payment.get(), payment->ComboBox_Firma);
    }
    QApplication::setKeyboardInputInterval(interval);

    std::unique_ptr<TForm_FirmaDevir> picker(static_cast<TForm_FirmaDevir*>(makeFirmaDevir({2})));
    picker->show();
    QStringList listed;
    platform::ui::QueryModel* model = picker->DBGrid1->queryModel();
    // The picker shows its suppliers in a grid, so the order is read from the model's rows instead
    // of combo box items.
    for (int row = 0; row < model->rowCount(); ++row)
        listed << model->value(row, QStringLiteral("ADI")).toString();
    EXPECT_EQ(listed, order);
    picker->Edit_Adi->setFocus();
    QTest::sendKeyEvent(QTest::Click, picker->Edit_Adi, Qt::Key_unknown, QStringLiteral("ı"), Qt::NoModifier);
    // Typing in the picker narrows the list rather than moving a selection: of six suppliers one
    // row is left.
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->value(0, QStringLiteral("ADI")).toString(), QStringLiteral("ILGIN TARIM"));
}

TEST_F(EntryTest, LinesByBarcodeAndByNameWithQuantityPriceAndDiscounts)
{
    open(Track::Invoiced);
    EXPECT_EQ(w->windowTitle(), "Alış Faturası");
    EXPECT_EQ(grid->lineCount(), 100);
    EXPECT_EQ(grid->columnCount(), 15);
    EXPECT_EQ(grid->horizontalHeaderItem(14)->text(), "D");
    chooseSupplier();
    EXPECT_EQ(w->supplier(), firma);
    EXPECT_EQ(w->supplierAccount(), cari);
    EXPECT_EQ(w->ST_Sehir->text(), "ANTALYA");
    EXPECT_EQ(w->ST_Bakiye->text(), "0,00");

    type(1, 1, "869100");
    EXPECT_EQ(line(1).mal, zehir);
    // A known barcode fills in the goods and sends the cursor from column 1 straight to the
    // quantity in column 5, past code and name.
    EXPECT_EQ(cursor(), std::make_pair(1, 5));
    type(1, 5, "10");
    EXPECT_EQ(cursor(), std::make_pair(1, 6));
    // "+" in the price editor multiplies by 1000.
    QTest::keyClick(grid, '2');
    QTest::keyClick(grid->editorWidget(), '+');
    EXPECT_EQ(grid->editorText(), "2000");
    QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(line(1).fiyat, 2000);
    EXPECT_DOUBLE_EQ(line(1).tutar, 20000);
    EXPECT_EQ(cursor(), std::make_pair(1, 7));
    type(1, 7, "10");
    EXPECT_EQ(cursor(), std::make_pair(1, 8));
    type(1, 8, "10");
    type(1, 9, "10");
    // Column 10 is passed over: after the third discount the cursor lands on the batch in column
    // 11.
    EXPECT_EQ(cursor(), std::make_pair(1, 11));
    // The discounts apply one after the other, not as a sum: 2000 x 0.9 x 0.9 x 0.9 = 1458, where
    // 30 percent at once would give 1400. The discount total is (2000 - 1458) x 10 = 5420, while
    // ST_Toplam stays at the amount before discount.
    EXPECT_DOUBLE_EQ(line(1).netFiyat, 1458);
    EXPECT_EQ(w->ST_IskontoTop->text(), "5.420,000");
    EXPECT_EQ(w->ST_Toplam->text(), "20.000,00");
    // Enter walks the rest of the line and on to the next line's column 1.
    QTest::keyClick(grid, Qt::Key_Return);   // batch empty: beeps
    type(1, 11, "S1");
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(cursor(), std::make_pair(1, 13));
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(cursor(), std::make_pair(2, 1));

    // By name; unknown barcode and code are told.
    grid->moveTo(2, 3);
    QTest::keyClick(grid, 'G');
    auto* combo = qobject_cast<QComboBox*>(grid->editorWidget());
    ASSERT_TRUE(combo);
    // The list offers both seeded goods although G was typed; the letter only selects the one that
    // Enter then takes.
    EXPECT_EQ(combo->count(), 2);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(line(2).mal, gubre);
    EXPECT_EQ(cursor(), std::make_pair(2, 5));
    type(3, 1, "000");
    type(3, 2, "XX");
    // Two messages in the order the cells were typed: column 1 looks up barcodes and column 2
    // codes, each with its own wording.
    EXPECT_EQ(testsupport::texts(answerOk),
              (QStringList{"Bu barkodda kayıtlı mal bilgisine rastlanmadı.!", "Bu kodda kayıtlı mal bilgisine rastlanmadı.!"}));
    EXPECT_EQ(answerOk.messages().back().helpContext, 1121);
    grid->closeEditor();

    // Another goods item keeps quantity and price, resets discounts and batch.
    type(1, 2, "G1");
    EXPECT_EQ(line(1).mal, gubre);
    // Quantity and price belong to what the user typed for the line, so they outlast the change of
    // goods. Discounts and batch belonged to the old item and are dropped.
    EXPECT_DOUBLE_EQ(line(1).adet, 10);
    EXPECT_DOUBLE_EQ(line(1).fiyat, 2000);
    EXPECT_DOUBLE_EQ(line(1).isk1, 0);
    EXPECT_TRUE(line(1).sarzNo.isEmpty());
    EXPECT_EQ(line(1).sonKul, expiryFrom(line(1).imal));

    // Discount 1 of 100 goes to the batch; discounts 2 and 3 then refuse.
    type(1, 7, "100");
    EXPECT_EQ(cursor(), std::make_pair(1, 11));
    // Earlier keys have beeped already, as on the empty batch, so the count is taken here and only
    // the difference of two is checked, one for each refused key.
    const int beeps = grid->beepCount();
    grid->moveTo(1, 8);
    QTest::keyClick(grid, '5');
    grid->moveTo(1, 9);
    QTest::keyClick(grid, ' ');
    EXPECT_FALSE(grid->editorOpen());
    EXPECT_EQ(grid->beepCount(), beeps + 2);
    EXPECT_DOUBLE_EQ(line(1).netFiyat, 0);

    // Backspace clears the line.
    grid->moveTo(1, 5);
    // No editor is open, so Backspace acts on the whole line and not on the quantity cell alone;
    // the total falls back to zero with it.
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_TRUE(line(1).empty());
    EXPECT_TRUE(grid->cellText(1, 3).isEmpty());
    EXPECT_EQ(w->ST_Toplam->text(), "0,00");
}

// One line typed, the grid narrower than its fifteen columns: walked with
// the arrows, End and Home, its scroll bar and a resize, every column in view
// shows its figures whole and current (the expiry once read "7-12-2028" for
// 17-12-2028 after a few arrows to the right).
TEST_F(EntryTest, EveryColumnInViewShowsCurrentAsTheLineIsWalkedSideways)
{
    open(Track::Invoiced);
    chooseSupplier();
    type(1, 1, "869100");
    type(1, 5, "1000,5");
    type(1, 6, "99999,99");
    grid->closeEditor();
    type(1, 11, "CA12345625");
    grid->closeEditor();
    // The expiry was not typed; it must have been filled in already, or the walk would have no
    // figures to show in that column.
    ASSERT_FALSE(grid->cellText(1, 13).trimmed().isEmpty());
    w->resize(std::max(w->minimumWidth(), 700), w->height());
    QCoreApplication::processEvents();
    // Without a range to scroll, every column would stay in view and the walk would prove nothing.
    ASSERT_GT(grid->horizontalScrollBar()->maximum(), 0);
    const QStringList stale = testsupport::staleAfterScrolls(w, grid);
    EXPECT_TRUE(stale.isEmpty()) << stale.join(QStringLiteral("; ")).toStdString();
}

// On a 1024x768 screen (the fixture runs on one): a supplier whose address
// fills much or all of its column, with telephones of every digit its
// columns hold, chosen as a user types its first letter, and a line typed:
// the window stays within the screen, its body does not scroll sideways
// (which cut the captions on the left), the address lies on further lines,
// and the account and totals stand whole in the window ("Genel Toplam" read
// "53.716,8" beside an address of 50 characters; beside one of 88 the
// account and totals lay beyond the window's edge).
class SupplierTextsOnScreen : public EntryTest {};

TEST_F(SupplierTextsOnScreen, ALongAddressKeepsTheAccountAndTotalsWholeInTheWindow)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    const QString words = QStringLiteral("ÇUKUROVA SANAYİ SİTESİ ÜZÜMLÜ SOKAK MÜŞAVİRLER İŞ MERKEZİ KAT 5 NO 12 ");
    const QString telephone = QStringLiteral("0(532) 123 45 67");
    for (const int length : {50, 88, 128}) {
        // The phrase is 70 characters with its closing blank, so two copies are enough for 128. A
        // cut just behind a word leaves a blank that trimmed removes: 50 gives an address of 49
        // characters and 128 one of 127, while 88 stays 88.
        const QString address = words.repeated(2).left(length).trimmed();
        // Written before the windows are opened, so both tracks are tried with the same texts for
        // this length.
        books::set(db, QStringLiteral("FIRMA"), firma,
                   {{"ADRES", address}, {"ILCE", QStringLiteral("MÜŞAVİRLİK ŞİRK")}, {"SEHIR", QStringLiteral("GÜMÜŞHANE ÖĞÜT")},
                    {"TELEFON", telephone}, {"FAX", telephone}, {"CEPTLFN", telephone}});
        for (const Track track : {Track::Invoiced, Track::Order}) {
            open(track);
            SCOPED_TRACE(QStringLiteral("%1, an address of %2").arg(w->windowTitle()).arg(length).toStdString());
            w->RxDBLookupCombo1->setFocus();
            QTest::sendKeyEvent(QTest::Click, w->RxDBLookupCombo1, Qt::Key_unknown, QStringLiteral("t"), Qt::NoModifier);
            ASSERT_EQ(w->supplier(), firma);
            const bool invoiced = track == Track::Invoiced;
            type(1, 1, "869100");
            // The order grid has fewer columns, so quantity and price stand one column further
            // left than on the invoice.
            type(1, invoiced ? 5 : 4, "9999");
            type(1, invoiced ? 6 : 5, "99999,99");
            grid->closeEditor();
            testsupport::settle();
            EXPECT_EQ(w->ST_Adres->text(), address);
            EXPECT_TRUE(testsupport::withinScreen(w));
            EXPECT_EQ(testsupport::bodiesScrollingSideways(w), QStringList());
            std::vector<QLabel*> figures{w->ST_Borc, w->ST_Alacak, w->ST_Bakiye, w->ST_GenelToplam};
            if (invoiced)
                figures.push_back(w->ST_Kdv);
            for (QLabel* figure : figures)
                EXPECT_TRUE(testsupport::reachable(w, figure))
                    << figure->objectName().toStdString() << " \"" << figure->text().toStdString() << "\"";
            EXPECT_EQ(testsupport::cutLabels(w), QStringList());
            testsupport::saveShot(w, QStringLiteral("%1 address %2").arg(w->windowTitle()).arg(length));
            // open would otherwise replace w and leave this window standing behind the next one.
            delete w.data();
        }
    }
}

TEST_F(EntryTest, OrderTrackHasItsEightColumnsAndMovesFromTheSplitColumnToTheNextLine)
{
    open(Track::Order);
    EXPECT_EQ(w->windowTitle(), "Alış Faturası (Sipariş)");
    EXPECT_EQ(grid->lineCount(), 48);
    EXPECT_EQ(grid->columnCount(), 8);
    EXPECT_EQ(w->Action_FirmaFaturalari->text(), "Firma Faturalar Listesi");
    type(1, 1, "869200");
    EXPECT_EQ(cursor(), std::make_pair(1, 4));
    type(1, 4, "2");
    type(1, 5, "0,125");
    EXPECT_EQ(cursor(), std::make_pair(1, 7));
    // The amount is worked out from the price with all three decimals: 2 x 0.125 = 0.25. A price
    // rounded to 0.13 first would give 0.26.
    EXPECT_DOUBLE_EQ(line(1).tutar, 0.25);
    EXPECT_EQ(w->ST_GenelToplam->text(), "0,25");

    // A blank on the split column opens the line's split dialog; the mark follows its shares.
    QTimer::singleShot(0, [] {
        // Runs while the split dialog is up, which is why the timer is set before the key that
        // opens it. The dialog has to be closed from in here.
        auto* d = qobject_cast<WarehouseSplitDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        EXPECT_EQ(d->ST_Adet->text(), "2");
        d->SG_DepoIslem->moveTo(1, 1);
        QTest::keyClick(d->SG_DepoIslem, 'A');
        QTest::keyClick(d->SG_DepoIslem->editorWidget(), Qt::Key_Return);
        // Only 1 of the 2 is given to a warehouse: a partial split is accepted and still earns the
        // line its "+".
        QTest::keyClick(d->SG_DepoIslem, '1');
        QTest::keyClick(d->SG_DepoIslem->editorWidget(), Qt::Key_Return);
        d->Action_Tamam->trigger();
    });
    // This press returns only after the timer's code has filled in the dialog and closed it, so
    // the shares can be checked on the very next line.
    QTest::keyClick(grid, ' ');
    EXPECT_EQ(line(1).shares[0].depo, depoA);
    EXPECT_EQ(grid->cellText(1, 7), "+");
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(cursor(), std::make_pair(2, 1));
}

TEST_F(EntryTest, SplitDialogKeepsWhatIsLeftAndRefusesMoreThanTheQuantity)
{
    PurchaseLine l;
    l.mal = zehir;
    l.adi = "ZEHİR";
    l.adet = 100;
    TForm_AlisFatura_Depo d(l);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.windowTitle(), "e-vorn Depo İşlem");
    LineGrid* g = d.SG_DepoIslem;
    // Enters one share as a user would: warehouse in column 1, Enter, quantity in column 2, Enter.
    // The cursor is checked after each step, so that a refused entry is noticed where it happens.
    auto share = [&](int row, const QString& depo, const QString& adet) {
        g->moveTo(row, 1);
        QTest::keyClick(g, depo.at(0).toLatin1());
        g->setEditorText(depo);
        QTest::keyClick(g->editorWidget(), Qt::Key_Return);
        ASSERT_EQ(g->currentCol(), 2);
        QTest::keyClick(g, adet.at(0).toLatin1());
        g->setEditorText(adet);
        QTest::keyClick(g->editorWidget(), Qt::Key_Return);
        ASSERT_EQ(g->currentCol(), 1);
    };
    share(1, "A DEPO", "30");
    share(2, "B DEPO", "20");
    EXPECT_EQ(d.shares()[0].depo, depoA);
    // 30 + 20 of 100 are given out, which leaves 50 as well.
    EXPECT_EQ(d.ST_Kalan->text(), "50");
    EXPECT_EQ(d.ST_Dagitilan->text(), "50");
    EXPECT_EQ(d.ST_Kalan->palette().color(QPalette::Window), QColor(0xD0, 0xC9, 0xC6));   // $00C6C9D0
    EXPECT_EQ(d.ST_DepoStok->text(), "0");   // share 2's warehouse holds nothing yet
    EXPECT_EQ(d.ST_DepoStok->palette().color(QPalette::Window), QColor(Qt::red));

    share(1, "A DEPO", "60");   // a new warehouse resets the quantity, then 60
    share(2, "B DEPO", "50");
    // 100 - 60 - 50 = -10. Going over the quantity is allowed while typing and only shown in red;
    // the refusal comes with Tamam.
    EXPECT_EQ(d.ST_Kalan->text(), "-10");
    EXPECT_EQ(d.ST_Kalan->palette().color(QPalette::Window), QColor(Qt::red));
    d.Action_TamamExecute();
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{"Depolara Dağıtılan Miktar Alınan Adetten Fazla Olamaz! "});
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(g->currentCol(), 2);
    EXPECT_TRUE(l.shares[0].empty());   // nothing reached the line

    g->moveTo(2, 2);
    QTest::keyClick(g, Qt::Key_Backspace);
    // Clearing share 2 gives its 50 back, so 100 - 60 leaves 40 and Tamam goes through.
    EXPECT_EQ(d.ST_Kalan->text(), "40");
    d.Action_TamamExecute();
    EXPECT_FALSE(d.isVisible());
    EXPECT_DOUBLE_EQ(l.shares[0].adet, 60);
    EXPECT_TRUE(l.shares[1].empty());

    // Shares compare as quantities, never in cents: 0.1 + 0.2 splits 0.3
    // (0.30000000000000004 as a double), 2,004 is more than 2.
    PurchaseLine small;
    small.mal = zehir;
    small.adet = 0.3;
    small.shares[0] = {depoA, "A DEPO", 0.1};
    small.shares[1] = {depoB, "B DEPO", 0.2};
    TForm_AlisGFatura_Depo o(small);
    o.show();
    EXPECT_EQ(o.ST_Kalan->palette().color(QPalette::Window), QColor(0xD0, 0xC9, 0xC6));
    o.Action_TamamExecute();
    EXPECT_EQ(o.result(), QDialog::Accepted);
    PurchaseLine two;
    two.mal = zehir;
    two.adet = 2;
    two.shares[0] = {depoA, "A DEPO", 2.004};
    TForm_AlisFatura_Depo over(two);
    over.show();
    EXPECT_EQ(over.ST_Kalan->palette().color(QPalette::Window), QColor(Qt::red));
    // The first dialog drew the same message, so the list is emptied to show that this one was
    // told anew.
    answerOk.clear();
    over.Action_TamamExecute();
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{"Depolara Dağıtılan Miktar Alınan Adetten Fazla Olamaz! "});
    EXPECT_TRUE(over.isVisible());
    EXPECT_NE(over.result(), QDialog::Accepted);
}

TEST_F(EntryTest, SplitDialogAsksBeforeDroppingChanges)
{
    PurchaseLine l;
    l.mal = zehir;
    l.adet = 5;
    TForm_AlisFatura_Depo d(l);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.SG_DepoIslem->moveTo(1, 2);
    QTest::keyClick(d.SG_DepoIslem, '3');   // no warehouse: no quantity
    EXPECT_FALSE(d.SG_DepoIslem->editorOpen());
    d.SG_DepoIslem->moveTo(1, 1);
    QTest::keyClick(d.SG_DepoIslem, 'B');
    QTest::keyClick(d.SG_DepoIslem->editorWidget(), Qt::Key_Return);
    EXPECT_EQ(d.shares()[0].depo, depoB);
    MessageResponder no(MsgButton::No);
    // Answering No keeps the dialog open, but the warehouse just chosen is dropped all the same.
    d.reject();
    EXPECT_EQ(no.messages().at(0).text, "Kayıt yapmadınız! Çıkmak istediğinizden emin misiniz?");
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.shares()[0].empty());   // the line's stored shares again
}

TEST_F(EntryTest, CostDialogShowsItsVatAndWritesBackOnlyOnTamam)
{
    CostSlots costs;
    TForm_AlisFaturasi_Masraf d(costs, 1);
    EXPECT_EQ(d.windowTitle(), "Masraf Tanımları");
    d.E_Masraf1Adi->setText("NAKLİYE ÜCRETİ ÇOK UZUN");
    d.CE_Masraf1->setValue(10);
    d.CE_Masraf1Kdv->setValue(18);
    d.CE_Masraf2->setValue(5.55);
    d.CE_Masraf2Kdv->setValue(8);
    // The totals follow the edited signal, sent by hand here because the values are set in code
    // and not typed. VAT is 10 x 18% + 5.55 x 8% = 1.8 + 0.444 = 2.244, shown as 2,24; the costs
    // themselves add up to 15.55.
    emit d.CE_Masraf2Kdv->valueEdited(8);
    EXPECT_EQ(d.ST_KDV->text(), "2,24");
    EXPECT_EQ(d.ST_MasrafToplam->text(), "15,55");
    d.Action_VazgecExecute();   // back to the holder
    EXPECT_EQ(d.ST_MasrafToplam->text(), "0,00");
    d.E_Masraf1Adi->setText("NAKLİYE ÜCRETİ ÇOK UZUN");
    d.CE_Masraf1->setValue(10);
    d.Action_tamamExecute();
    // The name is cut to 16 characters, and the cut is made on writing back: the edit field took
    // the longer text.
    EXPECT_EQ(costs[0].adi, "NAKLİYE ÜCRETİ Ç");
    EXPECT_DOUBLE_EQ(costs[0].meblag, 10);

    TForm_AlisGFaturasi_Masraf order(costs, 2);
    // The order's dialog has no VAT fields and leaves these pointers null, so code shared by both
    // dialogs must test them before use.
    EXPECT_EQ(order.CE_Masraf1Kdv, nullptr);
    EXPECT_EQ(order.ST_KDV, nullptr);
    EXPECT_EQ(order.E_Masraf1Adi->text(), "NAKLİYE ÜCRETİ Ç");
}

TEST_F(EntryTest, SaveChecksThenWritesTheWholeInvoiceAndCloses)
{
    open(Track::Invoiced);
    type(1, 1, "869100");
    type(1, 5, "4");
    type(1, 6, "2,5");
    w->Action_Kaydet->trigger();
    ASSERT_FALSE(answerOk.messages().empty());
    // Only the first message is looked at: the missing supplier is told before anything else, and
    // the focus then goes to its combo box.
    EXPECT_EQ(answerOk.messages().front().text, kFirmaSecilmedi);
    EXPECT_EQ(answerOk.messages().front().buttons, unsigned(MsgButton::Yes));   // one "Evet"
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->RxDBLookupCombo1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM ALISFATURA").toInt(), 0);

    answerOk.clear();
    chooseSupplier();
    w->Edit_FaturaNo->setText("000123");
    w->Action_Kaydet->trigger();
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{kKayitTamam});
    // Closing may delete the window or only hide it, so both count as closed.
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    // The number is stored as a value, so the leading zeros of 000123 are lost. The line's total
    // is 4 x 2.5 = 10.
    EXPECT_EQ(db.scalar("SELECT FATURANO FROM ALISFATURA").toInt(), 123);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM ALISKALEM").toInt(), 1);
    EXPECT_DOUBLE_EQ(db.scalar("SELECT TOPLAM FROM ALISKALEM").toDouble(), 10);
}

// A write refused by the engine (the supplier's account gone since it was
// chosen) is told in the engine's own words, the entry kept for another try.
TEST_F(EntryTest, ARefusedWriteIsToldInTheEnginesWords)
{
    open(Track::Invoiced);
    chooseSupplier();
    w->Edit_FaturaNo->setText("78");
    type(1, 1, "869100");
    type(1, 5, "2");
    type(1, 6, "3");
    // Taken away behind the window's back: the supplier is still chosen on screen, so the form's
    // own checks pass and the refusal comes from the engine.
    db.exec(QStringLiteral("DELETE FROM CARI WHERE RECORD_NO = %1").arg(cari));
    answerOk.clear();
    w->Action_Kaydet->trigger();
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{documents::kFirmaCariYok});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM ALISFATURA").toInt(), 0);
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(EntryTest, AFailedWriteIsToldInOneBoxWithTheEnginesTextAndKeepsTheEntry)
{
    db.execAsOwner("CREATE EXCEPTION E_TEST_ALIS 'alış satırı reddedildi'");
    // The trigger rejects a quantity of 2 and nothing else, so the same entry can be saved once
    // the quantity is changed to 3.
    db.execAsOwner("CREATE TRIGGER T_TEST_ALIS FOR ALISKALEM BEFORE INSERT AS BEGIN "
                   "IF (NEW.ADET = 2) THEN EXCEPTION E_TEST_ALIS; END");
    db.execAsOwner("GRANT USAGE ON EXCEPTION E_TEST_ALIS TO TRIGGER T_TEST_ALIS");
    open(Track::Invoiced);
    chooseSupplier();
    w->Edit_FaturaNo->setText("77");
    type(1, 1, "869100");
    type(1, 5, "2");
    type(1, 6, "3");
    answerOk.clear();
    w->Action_Kaydet->trigger();
    ASSERT_EQ(answerOk.messages().size(), 1u);
    EXPECT_EQ(answerOk.messages()[0].text, kKayitHatasi);
    EXPECT_TRUE(answerOk.messages()[0].detail.contains("alış satırı reddedildi"));
    // The line was refused, yet no invoice head remains either: head and lines are written
    // together or not at all.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM ALISFATURA").toInt(), 0);
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->supplier(), firma);
    EXPECT_DOUBLE_EQ(line(1).adet, 2);

    // The entry kept, corrected and saved again.
    answerOk.clear();
    type(1, 5, "3");
    w->Action_Kaydet->trigger();
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{kKayitTamam});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM ALISKALEM WHERE ADET = 3").toInt(), 1);
}

// Esc on the open supplier list closes the list alone: the invoice stays
// on screen, unasked, with its supplier and line.  Esc on the window asks,
// and Enter there answers "Hayır"; so does the question of "Vazgeç".
TEST_F(EntryTest, EscOnTheOpenSupplierListClosesTheListAlone)
{
    open(Track::Invoiced);
    chooseSupplier();
    type(1, 1, "869100");
    ASSERT_EQ(line(1).mal, zehir);
    answerOk.clear();

    EXPECT_TRUE(testsupport::escapeFromOpenList(w->RxDBLookupCombo1));
    QCoreApplication::processEvents();
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(answerOk.messages().empty()) << testsupport::texts(answerOk).join(" | ").toStdString();
    EXPECT_EQ(w->supplier(), firma);
    EXPECT_EQ(line(1).mal, zehir);

    // The list is closed by now, so the same key reaches the window and asks about leaving. Vazgeç
    // asks its own question, which makes two messages in this order.
    QTest::keyClick(w->RxDBLookupCombo1, Qt::Key_Escape);
    w->Action_Vazgec->trigger();
    ASSERT_EQ(answerOk.messages().size(), 2u);
    EXPECT_EQ(answerOk.messages()[0].text, "Kayıt yapmadınız! Çıkmak istediğinizden emin misiniz?");
    EXPECT_EQ(answerOk.messages()[1].text,
              "Yaptığınız Değişiklikleri kaybedeceksiniz!\n\rVazgeçmek istediğinizden emin misiniz?");
    for (const platform::ui::Message& m : answerOk.messages())
        EXPECT_EQ(m.defaultAnswer, MsgButton::No) << m.text.toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(line(1).mal, zehir);
}

TEST_F(EntryTest, EscAsksOnlyWhenSomethingWasEntered)
{
    open(Track::Invoiced);
    chooseSupplier();
    {
        MessageResponder no(MsgButton::No);
        // A chosen supplier alone, without any line, already counts as something entered.
        w->Action_Cik->trigger();
        EXPECT_EQ(no.messages().size(), 1u);
        EXPECT_TRUE(w->isVisible());
        w->Action_Vazgec->trigger();   // No again: the entry stays
        EXPECT_EQ(no.messages().at(1).text,
                  "Yaptığınız Değişiklikleri kaybedeceksiniz!\n\rVazgeçmek istediğinizden emin misiniz?");
        EXPECT_EQ(w->supplier(), firma);
    }
    MessageResponder yes(MsgButton::Yes);
    // Yes empties the entry but leaves the window open, so the next attempt to leave finds nothing
    // to lose and asks nothing.
    w->Action_Vazgec->trigger();
    EXPECT_EQ(w->supplier(), 0);
    EXPECT_EQ(w->ST_Borc->text(), "0");
    // Drops the question just answered, so that an empty list afterwards means leaving was not
    // questioned.
    yes.clear();
    w->Action_Cik->trigger();
    EXPECT_TRUE(yes.messages().empty());
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}
