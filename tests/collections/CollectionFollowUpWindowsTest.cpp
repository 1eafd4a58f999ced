// The collection follow-up windows as a user drives them: the
// re-distribution, the season end with the season-closed list, and the
// cost panels of the desk collection.
#include "WindowBooks.h"

#include "collections/TahsilatCostPanels.h"
#include "collections/Unit_FazlaTahsilatKapatma.h"
#include "collections/Unit_SezonSonuEkHesap.h"
#include "collections/Unit_SezonSonuIslemi.h"
#include "collections/Unit_Tahsilat.h"
#include "collections/Unit_VadeFarkiSecenekleri.h"

#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace collections;
using platform::ui::MsgButton;

namespace {

class FollowUpWindowsTest : public WindowBooks {};

}  // namespace

TEST_F(FollowUpWindowsTest, RedistributionWindowPicksSavesAndCloses)
{
    const int a = line(60, 60, 0, {}, QDate(2026, 1, 5));
    const int b = line(80, 0, 0, {}, QDate(2026, 1, 6), QDate(2026, 6, 1));
    const int t = collectionRow(100);
    share(t, a, 60);

    // Mode 1 finds the sub-account's oldest collection not fully assigned.
    QPointer<TForm_FazlaTahsilatKapatma> w =
        shown<TForm_FazlaTahsilatKapatma>(makeFazlaTahsilatKapatma({ek, 1}));
    EXPECT_EQ(w->collection().RECORD_NO, t);
    EXPECT_EQ(w->windowTitle(), "e-vorn   Fazla Tahsilat Kapatma İşlemi ");
    EXPECT_EQ(w->Label_Turu->text(), "NAKİT");
    EXPECT_EQ(w->Label_Adi->text(), "Ali Çiftçi");
    EXPECT_EQ(w->PageControl->currentIndex(), 1);
    EXPECT_TRUE(w->BitBtn_OtomatikDagit->isEnabled());
    EXPECT_EQ(w->Label_Kalan->text(), "40,00");
    EXPECT_FALSE(w->DBEdit_Evrak->isEnabled());   // cash keeps its paper boxes
    EXPECT_TRUE(w->DBEdit_FisTarihi->isEnabled());
    // No due date: an empty box, not the zero date.
    EXPECT_EQ(w->DBEdit_FisVadesi->text().trimmed(), "");
    EXPECT_EQ(w->DBEdit_FisTarihi->text(), w->collection().FISTARIHI.toString("dd.MM.yyyy"));

    w->PickPaid(0);
    EXPECT_EQ(w->Label_Kalan->text(), "100,00");
    w->PickUnsettled(0);
    EXPECT_EQ(w->Label_TahsilatToplami->text(), "80,00");
    w->PageControl->setCurrentIndex(0);
    EXPECT_FALSE(w->BitBtn_OtomatikDagit->isEnabled());
    QTest::mouseClick(w->BitBtn_Kaydet, Qt::LeftButton);
    settle();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAHSILATKALEM WHERE SATISKALEMRECORDNO = %1").arg(a)), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TAHSILATTOPLAMI FROM SATISKALEM WHERE RECORD_NO = %1").arg(b)), 80);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT DAGITILANMEBLAG FROM EKHESAPTAHSILAT WHERE RECORD_NO = %1").arg(t)),
                     80);
}

TEST_F(FollowUpWindowsTest, RedistributionWindowStaleSaveReloadsAndAClosedCollectionOpensNothing)
{
    const int a = line(60, 60, 0, {}, QDate(2026, 1, 5));
    line(80, 0, 0, {}, QDate(2026, 1, 6), QDate(2026, 6, 1));
    const int t = collectionRow(100);
    const int s = share(t, a, 60);
    QPointer<TForm_FazlaTahsilatKapatma> w = shown<TForm_FazlaTahsilatKapatma>(makeFazlaTahsilatKapatma({t, 2}));
    w->PickPaid(0);
    w->PickUnsettled(0);
    touch("TAHSILATKALEM", s);
    answerOk.clear();
    w->SaveRedistribution();
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{"İlgili kayıt bir başkası tarafından DEĞİŞTİRİLMİŞ.!!!"});
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    // Both lists as the database has them: a second "Kaydet" adds nothing twice.
    EXPECT_DOUBLE_EQ(w->redistribution().paid()[0].Odenen, 60);
    EXPECT_DOUBLE_EQ(w->redistribution().unsettled()[0].Odenen, 0);
    w->SaveRedistribution();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TAHSILATKALEM"), 1);
    delete w.data();

    // A closed collection: the deleted-row message, nothing shown.
    books::set(db, "EKHESAPTAHSILAT", t, {{"RECORD_CODE", 9}});
    answerOk.clear();
    w = shown<TForm_FazlaTahsilatKapatma>(makeFazlaTahsilatKapatma({t, 2}));
    settle();
    ASSERT_EQ(answerOk.messages().size(), 1u);
    EXPECT_EQ(answerOk.messages()[0].helpContext, 1005);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(makeFazlaTahsilatKapatma({0, 2}), nullptr);
}

TEST_F(FollowUpWindowsTest, SeasonEndWindowClosesTheSubAccountAndItsCollectionWindow)
{
    const int a = line(1000, 1000);
    const int desk = collectionRow(600);
    const int agent = collectionRow(400, 5);
    share(desk, a, 600);
    share(agent, a, 400);
    const int other = ekHesap(musteri);

    QPointer<QWidget> mine = shown<QWidget>(makeTahsilat({ek}));
    QPointer<QWidget> theirs = shown<QWidget>(makeTahsilat({other}));
    QPointer<TForm_SezonSonuIslemi> w = shown<TForm_SezonSonuIslemi>(makeSezonSonuIslemi({ek, "Tahsilat"}));
    settle();
    EXPECT_TRUE(mine.isNull() || !mine->isVisible());
    ASSERT_FALSE(theirs.isNull());
    EXPECT_TRUE(theirs->isVisible());

    EXPECT_EQ(w->Label_Satis->text(), "1.000,00");
    EXPECT_EQ(w->Label_TTahsilat->text(), "1.000,00");
    EXPECT_EQ(w->Label_Bakiye->text(), "0,00");
    EXPECT_EQ(w->Label_Ortak->text(), "Veli");
    w->CheckBox_YeniEkHesap->setChecked(true);
    answerOk.clear();
    QTest::mouseClick(w->BitBtn_SezonSonu, Qt::LeftButton);
    settle();
    EXPECT_EQ(testsupport::texts(answerOk),
              QStringList{"Yeni Ek Hesap Açma İşlemi ve \n\rSEZON SONU İŞLEMİ BAŞARI İLE TAMAMLANDI ..."});
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT RECORD_CODE FROM EKHESAP WHERE RECORD_NO = %1").arg(ek)), 5);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EKHESAP WHERE MUSTERIRECORDNO = %1").arg(musteri)), 3);

    // The season-closed list of the customer.
    auto* list = shown<TForm_SezonSonuEkHesap>(makeSezonSonuEkHesap({musteri}));
    ASSERT_EQ(list->accounts().size(), 1u);
    EXPECT_EQ(list->shownAccount(), ek);
    EXPECT_EQ(list->Label_Satis->text(), "1.000,00");
    EXPECT_EQ(list->Label_EkHesapTahsilat->text(), "600,00");
    EXPECT_EQ(list->Label_KomisyoncuTahsilat->text(), "400,00");
    EXPECT_EQ(list->Label_ToplamTahsilat->text(), "1.000,00");
    EXPECT_EQ(list->Label_FiyatSeviyesi->text(), " 1. Fiyat Seviyesi ");
    EXPECT_EQ(list->Label_SatislarVadesi->text(), "  . .   ");
    EXPECT_TRUE(list->Action_Detay->isEnabled());
    EXPECT_FALSE(list->Action_Iadeler->isEnabled());   // no returns
}

// A sale saved by another clerk after the window read its figures: the
// balance the clerk decided on is no longer the sub-account's, so the
// closing stops with the window's word and the sub-account stays open.
TEST_F(FollowUpWindowsTest, SeasonEndStopsWhenASaleCameAfterItsFigures)
{
    share(collectionRow(150), line(150, 150), 150);
    QPointer<TForm_SezonSonuIslemi> w = shown<TForm_SezonSonuIslemi>(makeSezonSonuIslemi({ek, "Tahsilat"}));
    EXPECT_EQ(w->Label_Bakiye->text(), "0,00");
    const int sold = line(50, 0);
    answerOk.clear();
    QTest::mouseClick(w->BitBtn_SezonSonu, Qt::LeftButton);
    settle();
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{kSezonEkHesapDegismis});
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT RECORD_CODE FROM EKHESAP WHERE RECORD_NO = %1").arg(ek)), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT RECORD_CODE FROM SATISKALEM WHERE RECORD_NO = %1").arg(sold)), 1);
}

TEST_F(FollowUpWindowsTest, SeasonEndQuestionsAndRefusal)
{
    line(1000, 990);
    collectionRow(990);
    // Balance 10: the warning question; No closes nothing.
    {
        platform::ui::MessageResponder no(MsgButton::No);
        auto* w = shown<TForm_SezonSonuIslemi>(makeSezonSonuIslemi({ek, "Satis"}));
        w->SezonSonuClick();
        ASSERT_EQ(no.messages().size(), 1u);
        EXPECT_EQ(no.messages()[0].text, kSezonBakiyeSorusu);
        EXPECT_EQ(count(QStringLiteral("SELECT RECORD_CODE FROM EKHESAP WHERE RECORD_NO = %1").arg(ek)), 1);
        delete w;
    }
    // Neither sales nor collections: refused.
    const int empty = ekHesap(musteri);
    auto* w = shown<TForm_SezonSonuIslemi>(makeSezonSonuIslemi({empty, "Iade"}));
    answerOk.clear();
    w->SezonSonuClick();
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{kSezonHareketYok});
    EXPECT_EQ(count(QStringLiteral("SELECT RECORD_CODE FROM EKHESAP WHERE RECORD_NO = %1").arg(empty)), 1);

    // A customer without closed sub-accounts: empty grid, commands off.
    auto* list = shown<TForm_SezonSonuEkHesap>(makeSezonSonuEkHesap({musteri}));
    EXPECT_TRUE(list->accounts().empty());
    EXPECT_FALSE(list->Action_Satislar->isEnabled());
    EXPECT_EQ(list->Label_Adi->text(), "Ali");
}

TEST_F(FollowUpWindowsTest, CostPanelsOfTheDeskCollection)
{
    // 1 at 1000 net, 1000 gross before VAT 18 would be 1180: use VAT 0.
    books::set(db, "MAL", mal, {{"KDVORANI", 0.0}});
    books::purchaseLine(db, {{"MALRECORDNO", mal}, {"FATURATARIHI", QDate::currentDate()}, {"FIYAT", 1000.0},
                             {"NETFIYAT", 617.0}, {"IMALTARIHI", QDate(1899, 12, 30)},
                             {"SONKULLANMATARIHI", QDate(1899, 12, 30)}});
    line(1500, 0, 0, {}, QDate(2026, 1, 5), {}, 1, 2);   // 2 units: net 1234, gross 2000
    line(300, 300, 0, {}, QDate(2026, 1, 6), {}, 1, 1);  // paid

    auto* w = shown<TForm_Tahsilat>(makeTahsilat({ek}));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));

    // F10 opens the totals; "Tahsilat" of the net row proposes 1230.
    QTest::keyClick(w, Qt::Key_F10);
    TMaliyetToplamPanel* t = w->Panel_MaliyetToplam;
    ASSERT_TRUE(t->isVisible());
    EXPECT_EQ(t->Label_Bakiye->text(), "1.500,00");
    EXPECT_EQ(t->Label_NetMaliyet->text(), "1.234,00");
    EXPECT_EQ(t->Label_BrutHesap->text(), "2.000,00");
    QTest::mouseClick(t->BitBtn3, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(w->Edit_Meblag->value(), 1230);
    t->EDT_YUZDE->setValue(10);
    EXPECT_EQ(t->Label_BrutHesap->text(), "2.200,00");
    EXPECT_EQ(t->Label_BrutFark2->text(), "-700,00");
    QTest::mouseClick(t->BitBtn4, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(w->Edit_Meblag->value(), 2200);
    QTest::keyClick(w, Qt::Key_F10);
    EXPECT_FALSE(t->isVisible());

    // Shift+F4: the list, gross page in front, unpaid rows; unticking one
    // page's box shows every row on both.
    QTest::keyClick(w, Qt::Key_F4, Qt::ShiftModifier);
    TMaliyetListesiPanel* l = w->Panel_MaliyetListesi;
    ASSERT_TRUE(l->isVisible());
    EXPECT_EQ(l->PageControl->currentIndex(), 1);
    EXPECT_EQ(l->rowCount(), 1);
    EXPECT_EQ(l->Label_BrutMaliyet->text(), "2.000,00");
    EXPECT_EQ(l->Label_BrutYuzde->text(), "-25,00");
    QTest::mouseClick(l->CheckBox2, Qt::LeftButton);
    EXPECT_FALSE(l->CheckBox1->isChecked());
    EXPECT_EQ(l->rowCount(), 2);
    EXPECT_EQ(l->Label_NetSatis->text(), "1.800,00");

    // Costs summing to 0: the message, both panels closed.
    db.exec("DELETE FROM ALISKALEM");
    answerOk.clear();
    QTest::keyClick(w, Qt::Key_F10);
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{"Alış Faturası Olmayan Ürün Mevcut."});
    EXPECT_FALSE(l->isVisible());
    EXPECT_FALSE(t->isVisible());
}
