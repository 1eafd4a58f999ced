// The details as a user reaches them: the customer card's "Detay" opens the
// customer's detail, the agent detail's "EkHesaplar Listesi (Detay)" opens
// the agent's sub-accounts, whose page is previewed; Esc closes each.
#include "DetailFixture.h"

#include "details/Unit_Komisyoncu_Detay.h"
#include "details/Unit_Komisyoncu_EkHesaplar_Detay.h"
#include "details/Unit_Musteri_Detay.h"
#include "platform/report/Painter.h"
#include "records/Unit_Musteri.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

using namespace detailtest;

namespace {

class DetailTrial : public DetailTest {
protected:
    // Esc on the window closes it (it frees itself).
    static void escape(QWidget* w)
    {
        // A QPointer turns null when its object is destroyed, so the last check proves that the
        // window was freed and not just hidden. The posted delete is sent by hand before it, as
        // the test does not return to an event loop.
        QPointer<QWidget> alive = w;
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(alive);
    }
};

TEST_F(DetailTrial, CustomerCardDetayOpensTheCustomersDetail)
{
    const int m = customer(db, {{"RECORD_ID", 501}, {"ADI", "Ali"}, {"SOYADI", "Veli"}});
    saleLine(db, {{"EKHESAPRECORDNO", subAccount(db, {{"MUSTERIRECORDNO", m}})}, {"TOPLAM", 150.0}});
    makeMainForm();
    auto* card = new records::TForm_Musteri;
    QPointer<QWidget> cardWindow = card;
    card->show();
    card->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(card));
    // Typed into the number box and picked with Enter, as the user does (the
    // search text is no change to keep).
    platform::ui::MessageResponder yes(platform::ui::MsgButton::Yes);
    card->DBEdit_MusteriNO->setFocus();
    // The focus widget is asked for anew at each key, so typing goes on where the focus is, even
    // if a digit moves it.
    for (char c : {'5', '0', '1'})
        QTest::keyClick(QApplication::focusWidget(), c);
    ASSERT_GT(card->grid()->queryModel()->rowCount(), 0);
    QTest::keyClick(card->grid(), Qt::Key_Return);
    ASSERT_EQ(card->mode(), records::CardMode::Edit);
    ASSERT_TRUE(card->Action_Detay->isEnabled());
    card->Action_Detay->trigger();
    auto* w = qobject_cast<details::TForm_Musteri_Detay*>(
        shell::windowReference(QStringLiteral("TForm_Musteri_Detay")).data());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->RecordNo, m);
    EXPECT_TRUE(w->isVisible());
    escape(w);
    // The card was not made by show, so TearDown does not know it. Through the QPointer the delete
    // does nothing if the card has already gone.
    delete cardWindow.data();
}

TEST_F(DetailTrial, AgentDetailOpensItsSubAccountsWhichPreview)
{
    const int k = agent(db, {{"RECORD_ID", 7}, {"ADI", "Kemal"}, {"SOYADI", "Kara"}});
    const int m = customer(db, {{"RECORD_ID", 501}, {"ADI", "Ali"}, {"SOYADI", "Veli"}});
    // The sub-account names both the customer and the agent, and the sale line hangs on it, so the
    // way from the agent to the sale leads through the sub-account.
    saleLine(db, {{"EKHESAPRECORDNO", subAccount(db, {{"MUSTERIRECORDNO", m}, {"KOMISYONCURECORDNO", k}})},
                  {"TOPLAM", 150.0}, {"ADET", 3.0}});
    auto* agentDetail = show<details::TForm_Komisyoncu_Detay>(&details::makeKomisyoncuDetay, k);
    agentDetail->drillAction(QStringLiteral("EkHesaplar Listesi (Detay)"))->trigger();
    auto* list = qobject_cast<details::TForm_Komisyoncu_EkHesaplar_Detay*>(
        shell::windowReference(QStringLiteral("TForm_Komisyoncu_EkHesaplar_Detay")).data());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->RecordNo, k);

    testsupport::TempDir out;
    // Declared after the folder it is given, and so destroyed before it. The list receives its
    // address below, and escape frees the list while pdf is still in scope.
    platform::report::PdfTarget pdf(out.path(), "kms");
    list->setPrintTarget(&pdf);
    // A release of the right button, sent straight to the print button, must show the page once as
    // a preview.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), list->BitBtn_Yazdir->mapToGlobal(QPointF(5, 5)),
                        Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->BitBtn_Yazdir, &release);
    EXPECT_EQ(pdf.previewsShown(), 1);
    // The list was opened from the agent window and is closed first; escape activates the window
    // it is given before it sends the key.
    escape(list);
    escape(agentDetail);
}

}  // namespace
