// The return window and the return slip detail as a user drives them: the
// window opened on a sub-account, a return typed in the "İade" column and
// saved with F2, the refused quantities, the close question; the detail's
// date change and print.
#include "OnScreen.h"
#include "ReturnFixture.h"

#include "platform/ui/DataGrid.h"
#include "documents/ui/IadeFisiPrinter.h"
#include "documents/ui/MusteriSearch.h"
#include "documents/ui/SubAccountCommands.h"
#include "details/Unit_EkHesap_Detay.h"
#include "documents/ui/SubAccountPanels.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"
#include "sales/Unit_Iade.h"
#include "sales/Unit_IadeFisDetay.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace sales;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;

class IadeTest : public ReturnTest {
protected:
    void SetUp() override
    {
        ReturnTest::SetUp();
        slip = saleSlip();
        l1 = sale(slip, {.adet = 20, .fiyat = 10, .tahsilat = 100});
        l2 = sale(slip, {.adet = 3, .fiyat = 5});
        collection(musteri, ek, 100);
    }
    void TearDown() override
    {
        documents::setIadeFisiPrinter({});
        delete w.data();
        delete d.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ReturnTest::TearDown();
    }

    TForm_Iade* open()
    {
        w = static_cast<TForm_Iade*>(makeIade({ek}));
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    // Types a quantity in the "İade" cell of a row and, unless told not
    // to, presses Enter (the editor hands the value over when the events
    // are processed).
    void typeReturn(int row, const QString& text, bool enter = true)
    {
        auto* grid = w->RxDBGrid_SatisKalem;
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, grid->columnOf("ADETIADE")));
        QTest::keyClick(grid, text.at(0).toLatin1());
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, grid);
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text.mid(1));
        if (!enter)
            return;
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    int slip = 0, l1 = 0, l2 = 0;
    QPointer<TForm_Iade> w;
    QPointer<TForm_IadeFisDetay> d;
};

TEST_F(IadeTest, OpensOnTheSubAccountWithItsOpenLines)
{
    open();
    EXPECT_EQ(w->windowTitle(), "e-vorn  İade");
    EXPECT_TRUE(w->slipBegun());
    EXPECT_EQ(w->Panels->Label_MusteriAdi->text(), "Ali Çiftçi");
    EXPECT_EQ(w->Panels->Label_Satis->text(), "Satış : 215,00 TL");
    EXPECT_EQ(w->Panels->Label_Bakiye->text(), "Bakiye : 115,00 TL");
    EXPECT_EQ(w->Label_Toplam->text(), "Toplam : 0,00 TL");
    ASSERT_EQ(w->lines().size(), 2u);
    auto* model = w->RxDBGrid_SatisKalem->model();
    EXPECT_EQ(model->index(0, w->RxDBGrid_SatisKalem->columnOf("VADETARIHI")).data().toString(), "VADESİZ");
    EXPECT_TRUE(model->flags(model->index(0, w->RxDBGrid_SatisKalem->columnOf("ADETIADE"))) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(0, w->RxDBGrid_SatisKalem->columnOf("ADETNEW"))) & Qt::ItemIsEditable);
}

TEST_F(IadeTest, EachSubAccountCommandOpensItsWindowWithTheAccountsNumbers)
{
    shell::TMainForm main(data::SettingsFolders{working.path(), program.path()});
    shell::MainForm = &main;
    std::vector<std::pair<shell::OpenerId, QVariantList>> opened;
    shell::setOpenerWatcher([&](shell::OpenerId id, const QVariantList& args) { opened.push_back({id, args}); });
    MessageResponder answer(MsgButton::Ok);   // the windows not built here say so
    open();
    w->RxDBGrid_SatisKalem->setCurrentRow(0);

    using shell::OpenerId;
    struct Case {
        const char* name;
        OpenerId opener;
        QVariantList args;
    };
    const Case cases[] = {
        {"Action_Satis", OpenerId::ShowSatisBarkod, {musteri, ek}},
        {"Action_Tahsilat", OpenerId::ShowTahsilat, {ek}},
        {"Action_MusteriDetay", OpenerId::ShowMusteriDetay, {musteri}},
        {"Action_MalDetay", OpenerId::ShowMalDetay, {mal}},
        {"Action_EkHesapListesi", OpenerId::ShowMusteriEkHesaplarListesi, {musteri}},
        {"Action_GecikenlerListesi", OpenerId::ShowEkHesapGecikenler, {ek}},
        {"Action_EkHesapGenelListe", OpenerId::ShowMstEkhKom, {0, ek, 0}},
        {"Action_MusteriGenelListe", OpenerId::ShowMstEkhKom, {musteri, 0, 0}},
        {"Action_SezonSonuIslemi", OpenerId::ShowSezonSonuIslemi, {ek, QStringLiteral("Iade")}},
        {"Action_SezonSonuEkHesapDokumu", OpenerId::ShowSezonSonuEkHesap, {musteri}},
    };
    const QList<QAction*> menu = w->Button_Islemler->menu()->actions();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAction* action = w->findChild<QAction*>(QString::fromLatin1(c.name));
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(menu.contains(action));
        opened.clear();
        if (action->shortcut().isEmpty())
            action->trigger();   // chosen from the menu
        else
            QTest::keySequence(w, action->shortcut());
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].first, c.opener);
        EXPECT_EQ(opened[0].second, c.args);
    }

    // No two commands of the table share a shortcut.
    QList<QKeySequence> keys;
    for (const documents::SubAccountCommandRow& row : documents::subAccountCommandTable())
        if (!row.shortcut.isEmpty()) {
            EXPECT_FALSE(keys.contains(row.shortcut)) << row.objectName;
            keys.append(row.shortcut);
        }

    delete w.data();
    shell::setOpenerWatcher({});
    shell::MainForm = nullptr;
}

TEST_F(IadeTest, RefusedQuantitiesResetTheRowAndATypedThenResetReturnSavesNothing)
{
    open();
    MessageResponder ok(MsgButton::Ok);
    typeReturn(0, "11");   // 9 x 10 stays below the 100 paid
    ASSERT_EQ(ok.messages().size(), 1u);
    EXPECT_EQ(ok.messages()[0].text, "Toplam Ödenen bedelin altına düşemez.!");
    EXPECT_EQ(ok.messages()[0].helpContext, 1131);
    EXPECT_FALSE(w->lines()[0].Changed);
    EXPECT_DOUBLE_EQ(w->lines()[0].AdetNew, 20);

    typeReturn(1, "2");
    EXPECT_TRUE(w->lines()[1].Changed);
    EXPECT_EQ(w->Label_Toplam->text(), "Toplam : 10,00 TL");
    EXPECT_EQ(w->Label_OlusacakBakiye->text(), "Oluşacak Bakiye : 105,00 TL");
    typeReturn(1, "4");   // more than sold
    EXPECT_FALSE(w->lines()[1].Changed);
    EXPECT_TRUE(w->ReturnEntered());

    ok.clear();
    QTest::keyClick(w, Qt::Key_F2);
    ASSERT_EQ(ok.messages().size(), 1u);
    EXPECT_EQ(ok.messages()[0].text,
              "İade tarihinde probleminiz var veya\r\nİade girişi yapmadan kayıt işlemini yapamazsınız.!");
    EXPECT_EQ(count("SELECT COUNT(*) FROM IADEFIS"), 0);
    EXPECT_TRUE(w->isVisible());

    // Leaving asks, since a return was typed; No keeps the window.
    MessageResponder no(MsgButton::No);
    w->close();
    ASSERT_EQ(no.messages().size(), 1u);
    EXPECT_EQ(no.messages()[0].text, "Kayıt yapmadınız! Çıkmak istediğinizden emin misiniz?");
    EXPECT_TRUE(w->isVisible());
}

TEST_F(IadeTest, AReturnTypedAndSavedIsWrittenPrintedAndTheWindowCloses)
{
    std::vector<int> printed;
    documents::setIadeFisiPrinter([&](int n) { printed.push_back(n); });
    open();
    w->DBEdit_Aciklama->setText("bozuk kutu");
    typeReturn(1, "3");
    typeReturn(0, "10", false);   // still in its editor: the save applies it
    MessageResponder ok(MsgButton::Ok);
    QTest::keyClick(w, Qt::Key_F2);
    const int iadeFis = db.scalar("SELECT MAX(RECORD_NO) FROM IADEFIS").toInt();
    ASSERT_GT(iadeFis, 0);
    ASSERT_EQ(ok.messages().size(), 1u);
    EXPECT_EQ(ok.messages()[0].text, QStringLiteral("Yeni İade Kaydedildi.\r\nYeni İade Fiş NO : %1").arg(iadeFis));
    EXPECT_EQ(printed, std::vector<int>{iadeFis});
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(db.scalar("SELECT ACIKLAMA FROM IADEFIS").toString(), "bozuk kutu");
    EXPECT_EQ(count("SELECT COUNT(*) FROM IADEKALEM"), 2);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT ADET FROM SATISKALEM WHERE RECORD_NO = %1").arg(l1)).toDouble(),
                     10);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SATISKALEM WHERE RECORD_NO = %1").arg(l2)), 0);
    EXPECT_DOUBLE_EQ(stock(), 100 - 23 + 13);
}

// Half a unit of 3 x 7,77 (23,31) typed back: the line keeps 2,5 x 7,77 =
// 19,425 (19,42 at its cents), the return is 3,89, what the line falls by,
// and the balance the window promises is the balance the books then show.
// The line is at its first price, so the sub-account shows no price change.
TEST_F(IadeTest, APartialReturnKeepsThePriceTimesTheQuantityLeft)
{
    const int l3 = sale(slip, {.adet = 3, .fiyat = 7.77});
    documents::setIadeFisiPrinter([](int) {});
    open();
    EXPECT_EQ(w->Panels->Label_Bakiye->text(), "Bakiye : 138,31 TL");
    ASSERT_EQ(w->lines().size(), 3u);
    ASSERT_EQ(w->lines()[2].RECORDNO, l3);
    typeReturn(2, "0,5");
    EXPECT_EQ(w->Label_Toplam->text(), "Toplam : 3,89 TL");
    EXPECT_EQ(w->Label_OlusacakBakiye->text(), "Oluşacak Bakiye : 134,42 TL");
    MessageResponder ok(MsgButton::Ok);
    QTest::keyClick(w, Qt::Key_F2);
    ASSERT_EQ(count("SELECT COUNT(*) FROM IADEKALEM"), 1);
    EXPECT_DOUBLE_EQ(db.scalar("SELECT TUTAR FROM IADEKALEM").toDouble(), 3.89);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT TOPLAM FROM SATISKALEM WHERE RECORD_NO = %1").arg(l3)).toDouble(),
                     7.77 * 2.5);

    open();
    EXPECT_EQ(w->Panels->Label_Bakiye->text(), "Bakiye : 134,42 TL");
    auto* detail = static_cast<details::TForm_EkHesap_Detay*>(details::makeEkHesapDetay({ek}));
    detail->show();
    EXPECT_EQ(detail->boxText(QStringLiteral("StaticText12")), QStringLiteral("3,89 TL"));   // "Toplam İade Tutarı"
    EXPECT_EQ(detail->boxText(QStringLiteral("StaticText7")), QStringLiteral("0,00 TL"));    // "Uygulanan Fiyat Artış Farkı"
    delete detail;
}

TEST_F(IadeTest, DetailMovesTheDateAndPrints)
{
    auto lines = readReturnLines(dm->ReadTransaction(), ek);
    lines[1].AdetIade = 1;
    ApplyReturnLine(lines[1]);
    const int iadeFis = WriteReturn(dm->IBDatabase_ZELP, {musteri, ek, QDate(2026, 3, 5), "ilk"}, lines,
                                    {"TEST", "MERKEZ", 1})
                            .key;
    std::vector<int> printed;
    documents::setIadeFisiPrinter([&](int n) { printed.push_back(n); });
    d = static_cast<TForm_IadeFisDetay*>(makeIadeFisDetay({iadeFis}));
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    EXPECT_EQ(d->windowTitle(), "İade Fişi Detayı");
    EXPECT_EQ(testsupport::cutLabels(d), QStringList());
    EXPECT_EQ(testsupport::cutCells(d->RxDBGrid1), QStringList());
    EXPECT_EQ(d->Label_MusteriAdi->text(), "Ali Çiftçi");
    EXPECT_EQ(d->Label_Toplam->text(), "5,00");
    EXPECT_TRUE(d->BtKaydet->isEnabled());
    QTest::mouseClick(d->BtYazici, Qt::LeftButton);
    EXPECT_EQ(printed, std::vector<int>{iadeFis});

    d->DBDateEdit1->setDate(QDate(2026, 3, 4));
    MessageResponder yes(MsgButton::Yes);
    QTest::mouseClick(d->BtKaydet, Qt::LeftButton);
    ASSERT_EQ(yes.messages().size(), 1u);
    EXPECT_EQ(yes.messages()[0].text, "KAYIT YAPMAK İstediğinizden Emin misiniz?");
    EXPECT_TRUE(d.isNull() || !d->isVisible());
    EXPECT_EQ(db.scalar("SELECT ISLEMTARIHI FROM IADEKALEM").toDate(), QDate(2026, 3, 4));
    EXPECT_EQ(db.scalar("SELECT ISLEMTARIHI FROM DEPOISLEM WHERE RECORD_CODE = 17").toDate(), QDate(2026, 3, 4));

    // A season-closed slip shows but cannot be saved, nor typed into.
    books::set(db, "IADEFIS", iadeFis, {{"RECORD_CODE", 3}});
    d = static_cast<TForm_IadeFisDetay*>(makeIadeFisDetay({iadeFis}));
    d->show();
    EXPECT_FALSE(d->BtKaydet->isEnabled());
    EXPECT_FALSE(d->DBDateEdit1->isEnabled());
    EXPECT_FALSE(d->DBEdit1->isEnabled());
    EXPECT_EQ(d->RxDBGrid1->rowCount(), 1);
}
