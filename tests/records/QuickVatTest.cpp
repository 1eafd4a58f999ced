// The quick VAT change: one rate replaced on every live goods row in one
// unit of work, its checks, and each "Değiştir" seeing what others have
// committed since the one before.
#include "DataModuleFixture.h"
#include "Books.h"

#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"
#include "records/Unit_HizliKDVDegistirme.h"
#include "records/engine/QuickVat.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace records;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;

namespace {

// The texts are compared whole with what the window shows, so the two blanks before the last word
// are part of the expected question and must stay.
const QString kQuestion18to8 = "KDV Oranı 18 olanları 8 olarak Değiştirmek İstediğinizden  Eminmisiniz ?";

// Goods rows are written and read through the fixture's own db, while the change itself goes
// through the real window, so a test compares the stored rows with what the screen says.
class QuickVatTest : public testsupport::DataModuleTest {
protected:
    // The window goes before the base fixture is torn down, so it does not outlive what that
    // fixture set up. A test that opened no window has a null pointer here, and deleting null does
    // nothing.
    void TearDown() override
    {
        delete window.data();
        // Runs the deletions still queued by deleteLater, which would otherwise wait for an event
        // loop that a finished test no longer runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DataModuleTest::TearDown();
    }
    // Returns the RECORD_NO that rateOf takes. The default code 1 makes a live row; the tests pass
    // 0 and -1 for rows the change must leave alone.
    int addGoods(double rate, int code = 1)
    {
        return books::filledRow(db, "MAL", {{"KDVORANI", rate}, {"RECORD_CODE", code}});
    }
    double rateOf(int recordNo)
    {
        return db.scalar(QStringLiteral("SELECT KDVORANI FROM MAL WHERE RECORD_NO = %1").arg(recordNo)).toDouble();
    }
    // ASSERT_NE returns from the function it stands in, so it needs a void one. The cast gives
    // null if the factory hands back a form of another class.
    void open()
    {
        window = qobject_cast<TForm_HizliKVDDegistirme*>(makeHizliKVDDegistirme({}));
        ASSERT_NE(window, nullptr);
        window->show();
    }
    // Sets the rates as a user does and presses "Değiştir".
    QStringList change(int oldRate, int newRate, MsgButton answer = MsgButton::Yes)
    {
        // A box whose sole button is Ok gets Ok; a real question gets the answer of the test. So
        // with No the notices are still closed normally.
        MessageResponder responder([answer](const platform::ui::Message& m) {
            return m.buttons == unsigned(MsgButton::Ok) ? MsgButton::Ok : answer;
        });
        // The old rate must come first: the new rate's box and the button start disabled and are
        // expected to be enabled by the time each is used.
        window->RxSpinEdit2->setValue(oldRate);
        EXPECT_TRUE(window->RxSpinEdit1->isEnabled());
        window->RxSpinEdit1->setValue(newRate);
        EXPECT_TRUE(window->BitBtn2->isEnabled());
        window->BitBtn2->click();
        // Checked on every path, done, refused or failed: a wait cursor left behind would stay
        // over the whole application.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        return testsupport::texts(responder);
    }
    std::vector<double> listed() const
    {
        std::vector<double> rates;
        for (int r = 0; r < window->RxDBGrid1->rowCount(); ++r)
            rates.push_back(window->RxDBGrid1->item(r, 0)->data(Qt::DisplayRole).toDouble());
        return rates;
    }

    // Turns null by itself when the window is deleted.
    QPointer<TForm_HizliKVDDegistirme> window;
};

}  // namespace

TEST_F(QuickVatTest, EighteenToEightOnLiveGoodsOnly)
{
    const int a = addGoods(18);
    const int b = addGoods(18);
    const int gone = addGoods(18, 0);
    const int eight = addGoods(8);
    addGoods(5, -1);   // a rate only deleted goods use
    open();
    // 5 is listed although its one row has code -1, so the list shows rates that the change will
    // find no live row for.
    EXPECT_EQ(listed(), (std::vector<double>{5, 8, 18}));
    EXPECT_FALSE(window->RxSpinEdit1->isEnabled());
    EXPECT_FALSE(window->BitBtn2->isEnabled());

    // A double-click on the list gives both rates.
    window->RxDBGrid1->setCurrentCell(2, 0);
    window->RxDBGrid1DblClick();
    // Row 2 is the third of 5, 8 and 18, hence 18 in both boxes.
    EXPECT_EQ(window->RxSpinEdit2->value(), 18);
    EXPECT_EQ(window->RxSpinEdit1->value(), 18);

    EXPECT_EQ(change(18, 8), QStringList({kQuestion18to8, kVatDone}));
    EXPECT_EQ(rateOf(a), 8);
    EXPECT_EQ(rateOf(b), 8);
    EXPECT_EQ(rateOf(eight), 8);
    EXPECT_EQ(rateOf(gone), 18);
    // A finished change sets both boxes back to 0, unlike a refused one, which keeps them.
    EXPECT_EQ(window->RxSpinEdit2->value(), 0);
    EXPECT_EQ(window->RxSpinEdit1->value(), 0);
    // 18 stays in the list because the row with code 0 still has it.
    EXPECT_EQ(listed(), (std::vector<double>{5, 8, 18}));

    // The rate of deleted goods only: nothing to write, and done.
    EXPECT_EQ(change(5, 1), QStringList({"KDV Oranı 5 olanları 1 olarak Değiştirmek İstediğinizden  Eminmisiniz ?",
                                         kVatDone}));
    EXPECT_EQ(listed(), (std::vector<double>{5, 8, 18}));
}

TEST_F(QuickVatTest, ChecksRefuseBeforeAnythingIsWritten)
{
    const int g = addGoods(18);
    open();
    struct Case {
        int oldRate;
        int newRate;
        MsgButton answer;
        QStringList shown;
    };
    // Each case expects exactly one text, so the first check that stops the change must also be
    // the last box shown. With 18 to 0 answered No, the general question may not follow.
    const std::vector<Case> cases = {
        {18, -1, MsgButton::Yes, {" Yeni KDV Oranı - (Eksi) Değerinde Olamaz. Lütfen Kontrol Ediniz..."}},
        {18, 0, MsgButton::No, {" KDV Oranını Sıfırlıyorsunuz Eminmisiniz"}},
        {18, 18, MsgButton::Yes, {" Yeni ve Eski KDV Oranları Aynı Değerde, Lütfen Kontrol Ediniz..."}},
        {33, 8, MsgButton::Yes, {"33 Değerinde KDV Oranında Kayıtınız Yok. Lütfen Kontrol Ediniz..."}},
        {18, 8, MsgButton::No, {kQuestion18to8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.join("|").toStdString());
        EXPECT_EQ(change(c.oldRate, c.newRate, c.answer), c.shown);
        EXPECT_EQ(window->RxSpinEdit2->value(), c.oldRate);   // the boxes keep their values
        EXPECT_EQ(window->RxSpinEdit1->value(), c.newRate);
        // One row serves all the cases, which works because each must leave it at 18.
        EXPECT_EQ(rateOf(g), 18);
    }
    // A new rate of 0 asked and answered Yes goes on.
    EXPECT_EQ(change(18, 0), QStringList({" KDV Oranını Sıfırlıyorsunuz Eminmisiniz",
                                          "KDV Oranı 18 olanları 0 olarak Değiştirmek İstediğinizden  Eminmisiniz ?",
                                          kVatDone}));
    EXPECT_EQ(rateOf(g), 0);
}

TEST_F(QuickVatTest, OneOfTwentyHeldByAnotherUserChangesNone)
{
    std::vector<int> goods;
    for (int i = 0; i < 20; ++i)
        goods.push_back(addGoods(18));
    open();
    // A second connection with the same parameters plays the other user; its update stays
    // uncommitted while the window tries to write.
    platform::db::Connection other(db.params());
    platform::db::Transaction tr(other);
    platform::db::Query q(tr, "UPDATE MAL SET ADI = 'TUTULAN' WHERE RECORD_NO = :R");
    q.bind("R", goods[13]).execute();
    const QStringList shown = change(18, 8);
    // Fatal on a wrong count, since the three texts are read by index next.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], kQuestion18to8);
    EXPECT_EQ(shown[1], platform::ui::kSaveConflictText);  // the held row, in Turkish
    EXPECT_EQ(shown[2], kVatFailed);
    tr.rollback();
    for (int g : goods)
        EXPECT_EQ(rateOf(g), 18);
}

TEST_F(QuickVatTest, EachChangeSeesGoodsAddedSinceTheOneBefore)
{
    const int first = addGoods(18);
    open();
    EXPECT_EQ(change(18, 8), QStringList({kQuestion18to8, kVatDone}));
    // Another workstation adds an item at 8 meanwhile.
    const int late = books::goods(db, {{"ADI", "YENİ GELEN"}, {"KDVORANI", 8.0}});
    EXPECT_EQ(change(8, 1), QStringList({"KDV Oranı 8 olanları 1 olarak Değiştirmek İstediğinizden  Eminmisiniz ?",
                                         kVatDone}));
    // Went from 18 to 8 to 1, while the late row went from 8 to 1. A second change still reading
    // the data as the first saw it would miss the late row.
    EXPECT_EQ(rateOf(first), 1);
    EXPECT_EQ(rateOf(late), 1);
}
