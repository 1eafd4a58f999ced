// The collection follow-ups walked one after another as a user walks them,
// every window reached through the main window's openers: a partly assigned
// collection spread by "Otomatik Dağıt", one line re-priced from the price
// menu, the rest paid at the desk, and the season end that follows it
// opening a new sub-account.
#include "CollectionBooks.h"

#include "ModalSteps.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/LineGrid.h"
#include "documents/ui/MusteriSearch.h"
#include "collections/CollectionsWindows.h"
#include "sales/SalesWindows.h"
#include "documents/ui/SubAccountPanels.h"
#include "documents/ui/TahsilatFisiPrinter.h"
#include "collections/Unit_FazlaTahsilatKapatma.h"
#include "collections/Unit_SezonSonuEkHesap.h"
#include "collections/Unit_SezonSonuIslemi.h"
#include "collections/Unit_Tahsilat.h"
#include "collections/Unit_VadeFarkiSecenekleri.h"
#include "collections/Unit_YenidenDegerlendirme.h"
#include "collections/engine/Revaluation.h"
#include "collections/engine/SeasonEnd.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace collections;
using platform::ui::MsgButton;

namespace {

class CollectionFollowUpTrialTest : public CollectionBooks {
protected:
    void SetUp() override
    {
        CollectionBooks::SetUp();
        sales::registerSalesWindows();
        collections::registerCollectionWindows();
        documents::setTahsilatFisiPrinter([this](int slip) { printed.push_back(slip); });
        mainForm = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
        shell::MainForm = mainForm.get();
    }

    void TearDown() override
    {
        testsupport::deleteWindowsBut(mainForm.get());
        documents::setTahsilatFisiPrinter({});
        shell::MainForm = nullptr;
        mainForm.reset();
        shell::clearWindowReferences();
        delete Form_VadeFarkiSecenekleri.data();
        CollectionBooks::TearDown();
    }

    template <class W>
    W* opened(const char* windowClass)
    {
        QCoreApplication::processEvents();
        return qobject_cast<W*>(shell::windowReference(QLatin1String(windowClass)).data());
    }

    double lineColumn(int line, const char* column)
    {
        return number(QStringLiteral("SELECT %1 FROM SATISKALEM WHERE RECORD_NO = %2").arg(QLatin1String(column)).arg(line));
    }
    double sharesOf(int tahsilat, int line)
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(MEBLAG), 0) FROM TAHSILATKALEM"
                                     " WHERE TAHSILATRECORDNO = %1 AND SATISKALEMRECORDNO = %2")
                          .arg(tahsilat)
                          .arg(line));
    }

    std::unique_ptr<shell::TMainForm> mainForm;
    std::vector<int> printed;
};

}  // namespace

TEST_F(CollectionFollowUpTrialTest, RedistributeRevalueCollectTheRestAndCloseTheSeason)
{
    // Three open lines; a collection of 150 of which only 30 went to the
    // first line.
    const int a = line(100, 30, 0, {}, QDate(2026, 1, 5), {}, 1, 10);   // price 10
    const int b = line(200, 0, 0, {}, QDate(2026, 1, 6), {}, 1, 10);    // price 20
    const int c = line(50, 0, 0, {}, QDate(2026, 1, 7), {}, 1, 5);      // price 10
    const int t = collectionRow(150);
    share(t, a, 30);
    books::set(db, "EKHESAPTAHSILAT", t, {{"DAGITILANMEBLAG", 30.0}});

    // Yes to every question, OK to the rest.
    platform::ui::MessageResponder answers([](const platform::ui::Message& m) {
        return platform::ui::has(m.buttons, MsgButton::Yes) ? MsgButton::Yes : MsgButton::Ok;
    });
    testsupport::ModalWatchdog watchdog(15000);

    // 1. The re-distribution of the collection: "Otomatik Dağıt" spends the
    //    free 120 in list order (70 closes the first line, 50 to the second).
    QString freeBefore, freeAfter;
    testsupport::onNextModal([&](QWidget* modal) {
        auto* w = qobject_cast<TForm_FazlaTahsilatKapatma*>(modal);
        ASSERT_NE(w, nullptr);
        freeBefore = w->Label_Kalan->text();
        EXPECT_EQ(w->PageControl->currentIndex(), 1);
        QTest::mouseClick(w->BitBtn_OtomatikDagit, Qt::LeftButton);
        freeAfter = w->Label_Kalan->text();
        QTest::mouseClick(w->BitBtn_Kaydet, Qt::LeftButton);
    });
    mainForm->open(shell::OpenerId::ShowFazlaTahsilatKapatma, {t, 2});
    EXPECT_EQ(freeBefore, "120,00");
    EXPECT_EQ(freeAfter, "0,00");
    EXPECT_DOUBLE_EQ(sharesOf(t, a), 100);
    EXPECT_DOUBLE_EQ(sharesOf(t, b), 50);
    EXPECT_DOUBLE_EQ(sharesOf(t, c), 0);
    EXPECT_DOUBLE_EQ(lineColumn(a, "TAHSILATTOPLAMI"), 100);
    EXPECT_DOUBLE_EQ(lineColumn(b, "TAHSILATTOPLAMI"), 50);
    EXPECT_DOUBLE_EQ(lineColumn(c, "TAHSILATTOPLAMI"), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT DAGITILANMEBLAG FROM EKHESAPTAHSILAT WHERE RECORD_NO = %1").arg(t)),
                     150);

    // 2. The revaluation: the settled line is gone from the list; the third
    //    line takes "2. Fiyat" (20) from the price menu: 5 x 20 = 100.
    answers.clear();
    mainForm->open(shell::OpenerId::ShowYenidenDegerlendirme, {ek});
    QPointer<TForm_YenidenDegerlendirme> rev = opened<TForm_YenidenDegerlendirme>("TForm_YenidenDegerlendirme");
    ASSERT_FALSE(rev.isNull());
    EXPECT_TRUE(testsupport::texts(answers).isEmpty());   // every collected amount lies on the lines
    ASSERT_EQ(rev->lines().count(), 2);
    int row = -1;
    for (int r = 0; r < rev->lines().count(); ++r)
        if (rev->lines().line(r).RECORDNO == c)
            row = r;
    ASSERT_GE(row, 0);
    rev->RxDBGrid_Kalemler->moveTo(row + 1, 5);   // its "Fiyat"
    EXPECT_EQ(rev->MenuItem_Fiyat[1]->text(), "&2. Fiyat = 20");
    rev->MenuItem_Fiyat[1]->trigger();
    EXPECT_DOUBLE_EQ(rev->lines().line(row).ToplamNew, 100);
    rev->Action_Kaydet->trigger();
    EXPECT_EQ(testsupport::texts(answers), QStringList{kYdKaydedildi});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(rev.isNull());
    EXPECT_DOUBLE_EQ(lineColumn(c, "TOPLAM"), 100);
    EXPECT_DOUBLE_EQ(lineColumn(c, "FIYAT"), 20);
    EXPECT_DOUBLE_EQ(lineColumn(c, "ESKIFIYAT"), 10);
    EXPECT_DOUBLE_EQ(lineColumn(b, "TOPLAM"), 200);   // untouched

    // 3. The desk collection: the rest, 150 + 100, in cash with F4 and F2;
    //    the season end it offers opens a new sub-account.
    answers.clear();
    mainForm->open(shell::OpenerId::ShowTahsilat, {ek});
    QPointer<TForm_Tahsilat> desk = opened<TForm_Tahsilat>("TForm_Tahsilat");
    ASSERT_FALSE(desk.isNull());
    desk->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(desk));
    EXPECT_EQ(desk->Panels->Label_Bakiye->text(), "Bakiye : 250,00");
    desk->Edit_Meblag->setFocus();
    desk->Edit_Meblag->selectAll();
    QTest::keyClicks(desk->Edit_Meblag, "250");
    QTest::keyClick(desk, Qt::Key_F4);
    EXPECT_EQ(desk->Label_Kalan->text(), "0,00");

    QString seasonSales, seasonBalance;
    testsupport::onNextModal([&](QWidget* modal) {
        auto* w = qobject_cast<TForm_SezonSonuIslemi*>(modal);
        ASSERT_NE(w, nullptr);
        seasonSales = w->Label_Satis->text();
        seasonBalance = w->Label_Bakiye->text();
        QTest::mouseClick(w->CheckBox_YeniEkHesap, Qt::LeftButton);
        EXPECT_TRUE(w->CheckBox_YeniEkHesap->isChecked());
        QTest::mouseClick(w->BitBtn_SezonSonu, Qt::LeftButton);
    });
    QTest::keyClick(desk, Qt::Key_F2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(desk.isNull());

    const int slip = db.scalar("SELECT MAX(RECORD_NO) FROM EKHESAPTAHSILAT").toInt();
    ASSERT_GT(slip, t);
    EXPECT_EQ(printed, std::vector<int>{slip});
    EXPECT_EQ(testsupport::texts(answers),
              (QStringList{QStringLiteral("Yeni Tahsilat Kaydedildi.\r\nYeni Tahsilat Fiş NO : %1").arg(slip),
                           "Bu EkHesaba SEZON SONU işlemi Yapmak İstiyor musunuz ?", kSezonYeniEkHesapTamam}));
    EXPECT_EQ(seasonSales, "400,00");
    EXPECT_EQ(seasonBalance, "0,00");
    EXPECT_DOUBLE_EQ(sharesOf(slip, b), 150);
    EXPECT_DOUBLE_EQ(sharesOf(slip, c), 100);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT MEBLAG FROM CARIISLEM WHERE RECORD_CODE = 3"
                                           " AND REFERANS1RECORDNO = %1").arg(slip)),
                     250);

    // 4. The old sub-account is closed (5) and listed among the customer's
    //    season-closed accounts; its collections and lines are recoded; the
    //    new one is the customer's only open sub-account.
    EXPECT_EQ(count(QStringLiteral("SELECT RECORD_CODE FROM EKHESAP WHERE RECORD_NO = %1").arg(ek)), 5);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EKHESAPTAHSILAT WHERE EKHESAPRECORDNO = %1"
                                   " AND RECORD_CODE <> 9").arg(ek)),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SATISKALEM WHERE EKHESAPRECORDNO = %1"
                                   " AND RECORD_CODE <> 3").arg(ek)),
              0);

    mainForm->open(shell::OpenerId::ShowSezonSonuEkHesap, {musteri});
    auto* closedList = opened<TForm_SezonSonuEkHesap>("TForm_SezonSonuEkHesap");
    ASSERT_NE(closedList, nullptr);
    ASSERT_EQ(closedList->accounts().size(), 1u);
    EXPECT_EQ(closedList->accounts()[0].RECORD_NO, ek);
    EXPECT_EQ(closedList->shownAccount(), ek);
    EXPECT_EQ(closedList->Label_Satis->text(), "400,00");
    EXPECT_EQ(closedList->Label_ToplamTahsilat->text(), "400,00");

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EKHESAP WHERE MUSTERIRECORDNO = %1 AND RECORD_CODE = 1")
                        .arg(musteri)),
              1);
    const int successor = count(
        QStringLiteral("SELECT RECORD_NO FROM EKHESAP WHERE MUSTERIRECORDNO = %1 AND RECORD_CODE = 1").arg(musteri));
    EXPECT_NE(successor, ek);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ORTAK FROM EKHESAP WHERE RECORD_NO = %1").arg(successor)).toString(),
              "Veli");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SATISKALEM WHERE EKHESAPRECORDNO = %1").arg(successor)), 0);
}
