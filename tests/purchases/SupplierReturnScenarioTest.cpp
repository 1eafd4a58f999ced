// The return to a supplier, the statement and the openings as a user drives
// them through the main window: the return entry typed line by line and its
// failed save keeping the entry; then one round as a new user takes it:
// a supplier's opening balance, an order purchase, two of its goods given
// back, a payment, the statement read and the return deleted from it, and
// "İade Faturası" from the menu.  The supplier's balance (CARIBAKIYE) is
// checked after each step.
#include "platform/ui/Progress.h"
#include "Books.h"
#include "DataModuleFixture.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumberInput.h"
#include "purchases/PurchasesWindows.h"
#include "purchases/Unit_AlisFaturasi.h"
#include "purchases/Unit_AlisIadeDetay.h"
#include "purchases/Unit_FirmaDevir.h"
#include "purchases/Unit_FirmaDevirIslemi.h"
#include "purchases/Unit_FirmaMutabakat.h"
#include "purchases/engine/OrderReturn.h"
#include "purchases/engine/PurchaseSave.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace purchases;
using testsupport::choose;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;

namespace supplier_return_scenario {

class ReturnWindowsTest : public testsupport::DataModuleTest {
protected:
    QByteArray iniSettings() const override { return "[Z.E.L.P.]\r\nSube=MERKEZ\r\nDepoRECORDNO=1\r\n"; }

    void seed() override
    {
        firma = books::firm(db, {{"RECORD_ID", 7}, {"ID", "F7"}, {"ADI", "TOHUMCU AŞ"}, {"ADRES", "Sanayi 3"},
                                 {"ILCE", "MERKEZ"}, {"SEHIR", "ANTALYA"}, {"TELEFON", "242 111"}});
        cari = books::account(db, {{"RECORD_CODE", 17}, {"RECORD_ID", -7}, {"ID", "F0000007"}, {"ADI", "TOHUMCU AŞ"},
                                   {"REFERANSRECORDNO", firma}});
        auto goods = [this](const char* id, const char* adi, const char* barkod) {
            return books::goods(db, {{"RECORD_ID", ++goodsNo}, {"ID", QString::fromLatin1(id)},
                                     {"ADI", QString::fromUtf8(adi)}, {"BARKOD", QString::fromLatin1(barkod)},
                                     {"SATISFIYATI1", 1.0}, {"SATISFIYATI2", 1.0}, {"SATISFIYATI3", 1.0},
                                     {"SATISFIYATI4", 1.0}, {"LISTE_SEKLI", 0}});
        };
        zehir = goods("Z1", "ZEHİR", "869100");
        gubre = goods("G1", "GÜBRE", "869200");
    }

    void TearDown() override
    {
        // The main window goes without closing: closing it would ask for the backup.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main.get())
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::MainForm = nullptr;
        main.reset();
        DataModuleTest::TearDown();
    }

    void startMain()
    {
        purchases::registerPurchaseWindows();
        main = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
        shell::MainForm = main.get();
    }

    // The supplier's balance, debits less credits.
    double balance()
    {
        return db.scalar(QStringLiteral("SELECT C_BORC - C_ALACAK FROM CARIBAKIYE(%1)").arg(cari)).toDouble();
    }
    int count(const QString& sql) { return db.scalar(sql).toInt(); }

    template <class W>
    static W* find()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<W*>(w); found && found->isVisible())
                return found;
        return nullptr;
    }
    // Runs `step` on the modal window W that `open` shows, as soon as it is up.
    template <class W>
    static void whileModal(std::function<void(W*)> step, const std::function<void()>& open)
    {
        waitFor<W>(std::move(step), 500);
        open();
    }
    template <class W>
    static void waitFor(std::function<void(W*)> step, int tries)
    {
        QTimer::singleShot(10, [step = std::move(step), tries]() mutable {
            // The window's own read goes on with the loop turning: the
            // step waits for its end, as the user's keys do.
            W* w = find<W>();
            if ((!w || platform::ui::ReadProgress::anyRunning()) && tries > 0) {
                waitFor<W>(std::move(step), tries - 1);
                return;
            }
            ASSERT_TRUE(w) << W::staticMetaObject.className();
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            step(w);
        });
    }

    void type(QWidget* input, const QString& text)
    {
        input->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(input))
            e->selectAll();
        QTest::keyClicks(input, text);
    }
    // A key into the grid cell and the rest into its editor, then Enter.
    void typeCell(platform::ui::LineGrid* grid, int line, int col, const QString& text)
    {
        grid->moveTo(line, col);
        QTest::keyClick(grid, text.at(0).toLatin1());
        ASSERT_TRUE(grid->editorOpen()) << text.toStdString();
        QTest::keyClicks(grid->editorWidget(), text.mid(1));
        QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
    }
    // Lines typed into an entry of the order track: (barcode, quantity, price).
    void typeLines(PurchaseEntryForm* w, const std::vector<std::tuple<QString, QString, QString>>& lines)
    {
        int n = 1;
        for (const auto& [barkod, adet, fiyat] : lines) {
            typeCell(w->SG_AlisKalem, n, 1, barkod);
            typeCell(w->SG_AlisKalem, n, 4, adet);
            typeCell(w->SG_AlisKalem, n, 5, fiyat);
            ++n;
        }
    }
    PurchaseEntryForm* entry(shell::OpenerId id)
    {
        main->open(id);
        auto* w = find<PurchaseEntryForm>();
        EXPECT_TRUE(w);
        if (w) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }

    int goodsNo = 900;
    int firma = 0, cari = 0, zehir = 0, gubre = 0;
    std::unique_ptr<shell::TMainForm> main;
};

// The database refuses every return line of GÜBRE.
class ReturnFailureTest : public ReturnWindowsTest {
protected:
    void seed() override
    {
        ReturnWindowsTest::seed();
        db.execAsOwner(QStringLiteral("CREATE TRIGGER T_TEST_IADE2 FOR ALISIADEKALEM BEFORE INSERT AS BEGIN "
                                      "IF (NEW.MALRECORDNO = %1) THEN NEW.ADET = 1 / 0; END").arg(gubre));
    }
};

TEST_F(ReturnFailureTest, TheReturnEntryTypedAndAFailedSaveKeepsIt)
{
    startMain();
    MessageResponder answer(MsgButton::Ok);
    PurchaseEntryForm* w = entry(shell::OpenerId::Action_AlisIade);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Alış İade (Sipariş)");
    EXPECT_EQ(w->SG_AlisKalem->columnCount(), 7);
    EXPECT_EQ(w->SG_AlisKalem->lineCount(), 48);
    EXPECT_EQ(w->SG_AlisKalem->horizontalHeaderItem(1)->text(), " Barkodu ");
    EXPECT_EQ(w->Action_Masraf, nullptr);
    choose(w->RxDBLookupCombo1, "TOHUMCU AŞ");
    type(w->Edit_FaturaNo, "12");

    // The price's Enter leads to the next line's barcode.
    typeLines(w, {{"869100", "3", "5"}});
    EXPECT_EQ(w->SG_AlisKalem->currentLine(), 2);
    EXPECT_EQ(w->SG_AlisKalem->currentCol(), 1);
    // An unknown barcode is told with the return's words.
    w->SG_AlisKalem->moveTo(2, 1);
    QTest::keyClick(w->SG_AlisKalem, '9');
    QTest::keyClick(w->SG_AlisKalem->editorWidget(), Qt::Key_Return);
    ASSERT_FALSE(answer.messages().empty());
    EXPECT_EQ(answer.messages().back().text, "Bu Barkodda kayıtlı Mal Bilgisine Rastlanmadı.!");
    EXPECT_EQ(answer.messages().back().helpContext, 1121);
    QTest::keyClick(w->SG_AlisKalem->editorWidget(), Qt::Key_Escape);
    // A goods item without quantity or price: the line check names it.
    typeCell(w->SG_AlisKalem, 2, 1, "869200");
    answer.clear();
    QTest::keyClick(w, Qt::Key_F2);
    ASSERT_EQ(answer.messages().size(), 1u);
    EXPECT_EQ(answer.messages()[0].text, kAdetSifir);
    EXPECT_EQ(w->ST_GenelToplam->text(), "15,00");

    // The database refuses the second line: nothing is written, the entry stays.
    typeCell(w->SG_AlisKalem, 2, 4, "1");
    typeCell(w->SG_AlisKalem, 2, 5, "2");
    answer.clear();
    QTest::keyClick(w, Qt::Key_F2);
    ASSERT_FALSE(answer.messages().empty());
    EXPECT_EQ(answer.messages().back().text, kKayitHatasi);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->lines().line(2).mal, gubre);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ALISIADE"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DEPOISLEM"), 0);

    // Backspace empties the refused line; the rest is saved.
    w->SG_AlisKalem->moveTo(2, 2);
    QTest::keyClick(w->SG_AlisKalem, Qt::Key_Backspace);
    answer.clear();
    QTest::keyClick(w, Qt::Key_F2);
    ASSERT_FALSE(answer.messages().empty());
    EXPECT_EQ(answer.messages().back().text, kKayitTamam);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ALISIADEKALEM"), 1);
    EXPECT_DOUBLE_EQ(balance(), 15);
}

TEST_F(ReturnWindowsTest, TheDeleteNeedsTheOrderPurchaseDeleteRight)
{
    PurchaseHeader h;
    h.firma = firma;
    h.firmaCari = cari;
    h.faturaTarihi = QDate::currentDate();
    h.faturaNo = "5";
    PurchaseLines lines(Track::Order);
    lines.line(1).mal = zehir;
    lines.line(1).adet = 1;
    lines.line(1).fiyat = 4;
    lines.line(1).tutar = 4;
    const int key = writeOrderReturn(db.connection(), h, lines, {"TEST", "MERKEZ", 1}).key;
    grantOnly({"ALIS_G_DETAY"});
    QPointer<TForm_AlisIadeDetay> d = static_cast<TForm_AlisIadeDetay*>(makeAlisIadeDetay({key}));
    d->show();
    EXPECT_FALSE(d->BT_Sil->isEnabled());
    EXPECT_EQ(d->ST_FirmaAdi->text(), "TOHUMCU AŞ");
    EXPECT_EQ(d->ST_Toplam->text(), "4,00");
    EXPECT_EQ(d->RxDBGrid1->item(0, TForm_AlisIadeDetay::ColMalAdi)->text(), "ZEHİR");
    d->close();
    grantOnly({"ALIS_G_SIL"});
    d = static_cast<TForm_AlisIadeDetay*>(makeAlisIadeDetay({key}));
    d->show();
    EXPECT_TRUE(d->BT_Sil->isEnabled());
    // "No" to the question keeps the return.
    MessageResponder no(MsgButton::No);
    QTest::mouseClick(d->BT_Sil, Qt::LeftButton);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ALISIADE"), 1);
    ASSERT_EQ(no.messages().size(), 1u);
    EXPECT_EQ(no.messages()[0].text, kIadeSilSoru);
}

TEST_F(ReturnWindowsTest, ANegativeOpeningAmountIsToldAndNothingIsWritten)
{
    MessageResponder ok(MsgButton::Ok);
    QPointer<TForm_FirmaDevirIslemi> e = new TForm_FirmaDevirIslemi(firma);
    e->show();
    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e));
    type(e->CE_Borc, "100");
    // The minus is refused at its key: an opening is a debit or a credit,
    // never below zero.
    const int refused = platform::ui::refusedNumberKeys();
    type(e->CE_Alacak, "-40");
    EXPECT_EQ(e->CE_Alacak->text(), "40");
    EXPECT_EQ(platform::ui::refusedNumberKeys() - refused, 1);
    // A negative amount the box was given all the same is told, and
    // nothing is written; the entry stays at the amount to mend.
    e->CE_Borc->setFocus();
    e->CE_Alacak->setValue(-40);
    QTest::mouseClick(e->BitBtn_Kaydet, Qt::LeftButton);
    EXPECT_EQ(testsupport::texts(ok), QStringList{"Devir Alacak" + kDevirEksi});
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 60"), 0);
    ASSERT_FALSE(e.isNull());
    EXPECT_TRUE(e->isVisible());
    EXPECT_TRUE(e->CE_Alacak->hasFocus());
    ok.clear();
    type(e->CE_Alacak, "40");
    QTest::mouseClick(e->BitBtn_Kaydet, Qt::LeftButton);
    EXPECT_TRUE(ok.messages().empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 60"), 2);
    EXPECT_DOUBLE_EQ(balance(), 60);
}

TEST_F(ReturnWindowsTest, ANewUsersRoundWithTheSupplier)
{
    startMain();
    MessageResponder answer([](const platform::ui::Message& m) {
        return m.buttons & unsigned(MsgButton::Yes) ? MsgButton::Yes : MsgButton::Ok;
    });

    // 1. The supplier's opening debit of 1.500,00 from the menu's picker.
    whileModal<TForm_FirmaDevir>(
        [this](TForm_FirmaDevir* picker) {
            EXPECT_EQ(picker->windowTitle(), "Firma Cari Devir İşlemi");
            type(picker->Edit_Adi, "TOH");
            whileModal<TForm_FirmaDevirIslemi>(
                [this](TForm_FirmaDevirIslemi* e) {
                    EXPECT_EQ(e->ST_FirmaAdi->text(), "TOHUMCU AŞ");
                    type(e->CE_Borc, "1500");
                    type(e->Edit_Aciklama, "Eski bakiye");
                    EXPECT_EQ(e->ST_Bakiye->text(), "1.500,00");
                    QTest::mouseClick(e->BitBtn_Kaydet, Qt::LeftButton);
                },
                [picker] {
                    QTest::keyClick(picker->Edit_Adi, Qt::Key_Return);   // to the list
                    QTest::keyClick(picker->DBGrid1, Qt::Key_Return);    // "Tamam"
                });
            QTest::mouseClick(picker->BitBtn_Cik, Qt::LeftButton);
        },
        [this] { main->command(shell::OpenerId::Action_FirmaDevir)->trigger(); });
    EXPECT_DOUBLE_EQ(balance(), 1500);

    // 2. Bought on order: 10 ZEHİR at 5,00 and 4 GÜBRE at 3,00.
    PurchaseEntryForm* buy = entry(shell::OpenerId::Action_AlisGFatura);
    ASSERT_TRUE(buy);
    choose(buy->RxDBLookupCombo1, "TOHUMCU AŞ");
    type(buy->Edit_FaturaNo, "100");
    typeLines(buy, {{"869100", "10", "5"}, {"869200", "4", "3"}});
    QTest::keyClick(buy, Qt::Key_F2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_DOUBLE_EQ(balance(), 1500 - 62);

    // 3. Two of its goods given back: 2 ZEHİR and 1 GÜBRE.
    PurchaseEntryForm* iade = entry(shell::OpenerId::Action_AlisIade);
    ASSERT_TRUE(iade);
    choose(iade->RxDBLookupCombo1, "TOHUMCU AŞ");
    type(iade->Edit_FaturaNo, "7");
    typeLines(iade, {{"869100", "2", "5"}, {"869200", "1", "3"}});
    EXPECT_EQ(iade->ST_GenelToplam->text(), "13,00");
    QTest::keyClick(iade, Qt::Key_F2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_DOUBLE_EQ(balance(), 1438 + 13);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT STOK FROM MAL_GENEL_STOK(%1, 1)").arg(zehir)).toDouble(), 8);

    // 4. A cash payment of 200,00 to the supplier.
    const QDate today = QDate::currentDate();
    const int odeme = books::movement(db, {{"RECORD_CODE", 303}, {"BORCLUCARIRECORDNO", cari},
                                           {"REFERANS2RECORDNO", firma}, {"MEBLAG", 200.0}, {"ISLEMTARIHI", today},
                                           {"INSERTDATE", today}, {"ACIKLAMA", "Nakit"}});
    books::supplierPayment(db, {{"FIRMARECORDNO", firma}, {"FIRMACARIRECORDNO", cari}, {"CARIISLEMRECORDNO", odeme},
                                {"MEBLAG", 200.0}, {"ISLEMTARIHI", today}});
    EXPECT_DOUBLE_EQ(balance(), 1651);

    // 5. The statement: opening, order, return, payment; the return deleted
    // from its line.
    QStringList kinds;
    whileModal<TForm_FirmaMutabakat>(
        [&](TForm_FirmaMutabakat* s) {
            EXPECT_EQ(s->ST_Bakiye->text(), "1.651,00");
            for (const StatementLine& l : s->lines())
                if (l.Tur != StatementTur::None || l.Str.startsWith(" NAKİT"))
                    if (!l.Str.startsWith("          "))
                        kinds << l.Str.left(8).trimmed();
            int returnRow = -1;
            for (int i = 0; i < int(s->lines().size()); ++i)
                if (s->lines()[std::size_t(i)].Tur == StatementTur::OrderReturn && returnRow < 0)
                    returnRow = i;
            ASSERT_GE(returnRow, 0);
            platform::ui::DataGrid* grid = s->grid().grid;
            const QModelIndex cell = grid->model()->index(returnRow, 0);
            grid->scrollTo(cell);
            QCoreApplication::processEvents();
            const QPoint at = grid->visualRect(cell).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            ASSERT_EQ(grid->currentIndex().row(), returnRow);
            whileModal<TForm_AlisIadeDetay>(
                [](TForm_AlisIadeDetay* d) {
                    EXPECT_EQ(d->ST_Toplam->text(), "13,00");
                    QTest::mouseClick(d->BT_Sil, Qt::LeftButton);
                },
                [&] { QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at); });
            // Built again: the return is gone from the statement and the panels.
            for (const StatementLine& l : s->lines())
                EXPECT_NE(l.Tur, StatementTur::OrderReturn);
            EXPECT_EQ(s->ST_Bakiye->text(), "1.638,00");
            s->close();
        },
        [this] { main->open(shell::OpenerId::ShowFirmaMutabakat, {cari}); });
    EXPECT_EQ(kinds, (QStringList{"Devir", "S_ALIŞ", "S_İADE", "NAKİT"}));
    EXPECT_DOUBLE_EQ(balance(), 1638);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT STOK FROM MAL_GENEL_STOK(%1, 1)").arg(zehir)).toDouble(), 10);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FIRMAODEME WHERE RECORD_CODE = 17"), 0);

    // 6. "İade Faturası" from the menu: the picker leads to the return invoice.
    whileModal<TForm_FirmaDevir>(
        [this](TForm_FirmaDevir* picker) {
            EXPECT_EQ(picker->windowTitle(), " Firmaya İade Faturası");
            type(picker->Edit_No, "7");
            QTest::keyClick(picker->Edit_No, Qt::Key_Return);
            QTest::keyClick(picker->DBGrid1, Qt::Key_Return);
        },
        [this] { main->command(shell::OpenerId::Action_FaturaliIade)->trigger(); });
    QCoreApplication::processEvents();
    QWidget* invoice = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && QString::fromLatin1(w->metaObject()->className()).endsWith("TForm_FaturaliIade"))
            invoice = w;
    ASSERT_TRUE(invoice);
    EXPECT_FALSE(find<TForm_FirmaDevir>());
}

}  // namespace supplier_return_scenario
