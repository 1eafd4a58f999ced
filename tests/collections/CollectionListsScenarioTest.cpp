// Tried as a new user would: two collections taken at the desk (cash, then
// card), the first opened from the sub-account's collection list and its
// date corrected, the second deleted; the late-payment interest applied
// with "Uygula" and the sub-account's balance grown by exactly the listed
// interest; applied again, nothing changes.
#include "CollectionBooks.h"
#include "ModalSteps.h"

#include "collections/CollectionsWindows.h"
#include "collections/Unit_EkHesapTahsilatListesi.h"
#include "collections/Unit_Tahsilat.h"
#include "collections/Unit_TahsilatinOdedigiMallarListesi.h"
#include "collections/Unit_VadeFarkiSecenekleri.h"
#include "collections/Unit_VadeFarkliListe.h"
#include "documents/ui/MusteriSearch.h"
#include "documents/ui/TahsilatFisiPrinter.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DataGrid.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <iostream>

using namespace collections;
using platform::ui::MsgButton;

namespace {

// Drives the real windows with keys and clicks through one continuous story on one sub-account,
// and checks the database after each step. The two helpers that operate windows hand back what the
// test needs next: takeCollection the new record's number, applyInterest the sum listed before it
// was applied. balance() is read in between, so each step starts from the balance the former one
// left. The steps cannot be reordered, as every expected figure builds on the one before. Main
// form and options dialog live from SetUp to TearDown and keep their state between steps.
class CollectionListsScenarioTest : public CollectionBooks {
protected:
    void SetUp() override
    {
        // The base comes first, because the rows below are written through its db and to its goods
        // mal.
        CollectionBooks::SetUp();
        books::bank(db, {{"RECORD_ID", 3}, {"ID", "B3"}, {"ADI", "ZİRAAT"}, {"SUBEADI", "MERKEZ"}, {"SUBEKODU", "1"},
                         {"HESAPNO", "2"}, {"\"GUN SAYISI\"", 30}, {"POST_VAR", 1}});
        // A rate of 3 lets the overdue lines earn the interest above zero that the test expects.
        books::set(db, "MAL", mal, {{"VADEFARKIORANI", 3.0}});
        mainForm = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
        // The shell gets a bare pointer only; mainForm keeps the ownership, so TearDown has to
        // clear this pointer.
        shell::MainForm = mainForm.get();
        collections::registerCollectionWindows();
        documents::setTahsilatFisiPrinter({});
        // applyInterest uses this dialog without a null check, so it must exist before the test
        // body runs.
        createInterestOptionsDialog(working.path());
    }

    void TearDown() override
    {
        // The other windows go while the main form still exists, and the shell's pointer is
        // cleared before the form it points to is destroyed.
        testsupport::deleteWindowsBut(mainForm.get());
        shell::MainForm = nullptr;
        mainForm.reset();
        shell::clearWindowReferences();
        delete Form_VadeFarkiSecenekleri.data();
        CollectionBooks::TearDown();
    }

    // Asks the database anew on each call instead of reading a window, so the checks concern what
    // was stored.
    double balance()
    {
        return number(QStringLiteral("SELECT BAKIYE FROM EKHESAP_DURUM(%1, NULL)").arg(ek));
    }

    // The desk collection typed in: the amount, the kind, F4 and F2.
    int takeCollection(const char* amount, bool card)
    {
        mainForm->open(shell::OpenerId::ShowTahsilat, {ek});
        QCoreApplication::processEvents();
        // The active window may be another one or none at all; then the visible top-level windows
        // are searched. The loop does not stop at a hit, so the last match counts.
        auto* w = qobject_cast<TForm_Tahsilat*>(QApplication::activeWindow());
        if (!w)
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TForm_Tahsilat*>(t); f && f->isVisible())
                    w = f;
        // EXPECT with a return of its own, because a gtest ASSERT cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(w);
        if (!w)
            return 0;
        w->Edit_Meblag->setFocus();
        // Selected first, so that the typed digits replace the text in the field instead of
        // joining it.
        w->Edit_Meblag->selectAll();
        QTest::keyClicks(w->Edit_Meblag, amount);
        if (card)
            QTest::mouseClick(w->Radio_Post, Qt::LeftButton);
        QTest::keyClick(w, Qt::Key_F4);
        QTest::keyClick(w, Qt::Key_F2);
        // Carries out pending deleteLater calls now, so that a window closed that way is not found
        // by the next call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The highest number is taken for the new collection. Had nothing been saved, the former
        // number would come back, which the test catches by comparing card with cash.
        return db.scalar("SELECT MAX(RECORD_NO) FROM EKHESAPTAHSILAT").toInt();
    }

    void doubleClickRow(platform::ui::DataGrid* grid, int row)
    {
        // visualRect answers in viewport coordinates, so the clicks go to the viewport and not to
        // the grid.
        const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

    // The interest list of the sub-account, its options ticked as a user
    // does in the options window; answers the listed new interest.
    double applyInterest()
    {
        mainForm->open(shell::OpenerId::ShowVadeFarkliListe, {ek});
        QCoreApplication::processEvents();
        QPointer<TForm_VadeFarkliListe> v = Form_VadeFarkliListe.data();
        EXPECT_TRUE(v);
        if (!v)
            return 0;
        // The dialog outlives the list, so on the second call the box is still ticked; another
        // Space would untick it.
        if (!Form_VadeFarkiSecenekleri->CB_VadeliSatislar->isChecked()) {
            // Prepared before the click, since the click does not return until the modal dialog is
            // closed.
            testsupport::onNextModal([](QWidget* dialog) {
                auto* o = static_cast<TForm_VadeFarkiSecenekleri*>(dialog);
                o->CB_VadeliSatislar->setFocus();
                QTest::keyClick(o->CB_VadeliSatislar, Qt::Key_Space);
                QTest::mouseClick(o->BitBtn_Tamam, Qt::LeftButton);
            });
            QTest::mouseClick(v->Btn_Secenekler, Qt::LeftButton);
        }
        EXPECT_TRUE(Form_VadeFarkiSecenekleri->CB_VadeliSatislar->isChecked());
        // Read before "Uygula", as the window may be gone afterwards; the QPointer then turns
        // null.
        const double listed = v->list().computed;
        EXPECT_EQ(v->Edit_Hesaplanan->text(), platform::text::money(listed));
        QTest::mouseClick(v->Btn_Uygula, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(v.isNull() || !v->isVisible());
        return listed;
    }

    std::unique_ptr<shell::TMainForm> mainForm;
};

}  // namespace

TEST_F(CollectionListsScenarioTest, TwoCollectionsCorrectedDeletedAndInterestAppliedTwice)
{
    testsupport::ModalWatchdog watchdog(20000);
    // Accepts every message that offers Yes and acknowledges the rest with Ok. It has to live to
    // the end, because the questions inside applyInterest are answered by it too.
    platform::ui::MessageResponder yes([](const platform::ui::Message& m) {
        return (m.buttons & unsigned(MsgButton::Yes)) ? MsgButton::Yes : MsgButton::Ok;
    });
    const QDate today = QDate::currentDate();
    // Counted from today, so both lines are overdue, by 60 and 30 days, on whatever day the test
    // runs.
    line(300, 0, 0, {}, today.addDays(-90), today.addDays(-60));
    line(200, 0, 0, {}, today.addDays(-50), today.addDays(-30));
    const double start = balance();
    EXPECT_DOUBLE_EQ(start, 500);

    const int cash = takeCollection("120", false);
    EXPECT_DOUBLE_EQ(balance(), 380);
    const int card = takeCollection("50", true);
    ASSERT_NE(card, cash);
    EXPECT_DOUBLE_EQ(balance(), 330);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM POST_TAHSILAT WHERE TAHSILAT_ID = %1").arg(card)), 1);

    // The collection list; the first collection opened and its date corrected.
    mainForm->open(shell::OpenerId::ShowEkHesapTahsilatListesi, {ek});
    QCoreApplication::processEvents();
    QPointer<TForm_EkHesapTahsilatListesi> list = Form_EkHesapTahsilatListesi.data();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->grid().model->rowCount(), 2);
    // 120 in cash and 50 by card.
    EXPECT_EQ(list->Edit_Musteri->text(), "170,00 TL");
    const QDate corrected = today.addDays(-1);
    // Runs inside the double click below, so capturing locals by reference holds. A failing ASSERT
    // in it leaves only the lambda, not the test.
    testsupport::onNextModal([&](QWidget* modal) {
        auto* w = qobject_cast<TForm_TahsilatinOdedigiMallarListesi*>(modal);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->collection().RECORD_NO, cash);
        EXPECT_EQ(w->Label_Turu->text(), "NAKİT");
        typeDate(w->DBEdit_FisTarihi, corrected);
        QTest::mouseClick(w->BitBtn_Kaydet, Qt::LeftButton);
    });
    doubleClickRow(list->grid().grid, 0);
    // The new date has to reach three places: the collection, its account entry and its payment
    // rows. The amounts stay, so the balance remains 330.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT FISTARIHI FROM EKHESAPTAHSILAT WHERE RECORD_NO = %1").arg(cash)).toDate(),
              corrected);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ISLEMTARIHI FROM CARIISLEM WHERE REFERANS1RECORDNO = %1 AND "
                                       "RECORD_CODE = 3").arg(cash)).toDate(),
              corrected);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAHSILATKALEM WHERE TAHSILATRECORDNO = %1 AND "
                                   "TAHSILATTARIHI <> '%2'").arg(cash).arg(corrected.toString(Qt::ISODate))), 0);
    EXPECT_DOUBLE_EQ(balance(), 330);

    // The card collection deleted, its open receivable with it.
    testsupport::onNextModal([&](QWidget* modal) {
        auto* w = qobject_cast<TForm_TahsilatinOdedigiMallarListesi*>(modal);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->collection().RECORD_NO, card);
        EXPECT_EQ(w->Label_Turu->text(), "POS");
        QTest::mouseClick(w->BitBtn_Sil, Qt::LeftButton);
    });
    doubleClickRow(list->grid().grid, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EKHESAPTAHSILAT WHERE RECORD_NO = %1").arg(card)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM POST_TAHSILAT WHERE TAHSILAT_ID = %1").arg(card)), 0);
    // The deleted 50 is owed again: 330 + 50.
    EXPECT_DOUBLE_EQ(balance(), 380);
    EXPECT_EQ(list->grid().model->rowCount(), 1);   // listed again after the drill-down
    list->close();

    // The interest, applied twice.
    const double before = balance();
    const double listed = applyInterest();
    // Without this check the comparison below could pass with zero on both sides.
    EXPECT_GT(listed, 0);
    const double after = balance();
    // Compared in cents, because the difference of two doubles may be off in the last digits.
    EXPECT_EQ(platform::text::toCents(after - before), platform::text::toCents(listed));
    RecordProperty("interest", platform::text::money(listed).toStdString());
    // 380 and 330 are fixed text here; the other figures are the values read.
    std::cout << "balances: start " << start << ", after cash 380, after card 330, after deletion 380, "
              << "interest listed " << listed << ", after Uygula " << after << '\n';

    // Interest already applied must not be listed a second time, so the second run adds nothing.
    const double again = applyInterest();
    EXPECT_DOUBLE_EQ(again, 0);
    EXPECT_DOUBLE_EQ(balance(), after);
}
